// The tool itself, compiled to WebAssembly: the page runs it as a shell
// would run `sufixada EXPR` and reads what it wrote from the module's memory.

import {indexa} from "../logica/traco.js";

// Thrown by proc_exit to leave the module the way exit leaves a process.
class Fim {
	constructor(estado) {
		this.estado = estado;
	}
}

// The module's memory never shrinks. Past this size, a conversion of an
// expression less than half as long as the last, whose trace is then less
// than a quarter as large, runs in a fresh instance, and the old memory
// goes; a longer one reuses it, which is faster than growing anew.
const MEMORIA_GRANDE = 8 << 20;

let modulo = null;
let instancia = null;
let erro = [];
let ultimo_n = 0; // the length of the last expression run

// The four WASI calls the C library makes: standard error is kept, seeking
// is refused, and exit ends the call in progress.
function importacoes(memoria) {
	return {
		wasi_snapshot_preview1: {
			fd_write(fd, iovs, k, escritos) {
				const v = new DataView(memoria().buffer);
				let total = 0;
				for (let i = 0; i < k; i++) {
					const p = v.getUint32(iovs + 8 * i, true);
					const m = v.getUint32(iovs + 8 * i + 4, true);
					if (fd === 2)
						for (const b of new Uint8Array(v.buffer, p, m))
							erro.push(b);
					total += m;
				}
				v.setUint32(escritos, total, true);
				return 0;
			},
			fd_seek: () => 70, // ESPIPE: standard error is no file
			fd_close: () => 0,
			proc_exit(estado) {
				throw new Fim(estado);
			},
		},
	};
}

// Compiles the module from its bytes in base64, as the page carries it.
export async function compila_modulo(base64) {
	modulo = await WebAssembly.compile(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
}

// An instance to run an expression of n bytes in.
export async function prepara_instancia(n) {
	const grande = instancia !== null && instancia.memory.buffer.byteLength > MEMORIA_GRANDE;
	if (instancia !== null && !(grande && n < ultimo_n / 2))
		return;
	instancia = null;
	let x;
	const r = await WebAssembly.instantiate(modulo, importacoes(() => x.memory));
	x = r.exports;
	x._initialize();
	instancia = x;
}

// Runs the tool on the bytes b, as `sufixada b` would be run; gives the exit
// status, what went to standard output and what went to standard error.
export function corre(b) {
	const x = instancia;
	let estado;
	erro = [];
	ultimo_n = b.length;
	try {
		const p = x.reserva_infixa(b.length);
		new Uint8Array(x.memory.buffer, p, b.length).set(b);
		estado = x.converte();
	} catch (e) {
		if (!(e instanceof Fim))
			throw e;
		// An exit may leave the module's state half-way: start afresh.
		estado = e.estado;
		instancia = null;
	}
	return {
		estado,
		traco: new Uint8Array(x.memory.buffer, x.saida_texto(), x.saida_tamanho()),
		erro: new TextDecoder().decode(new Uint8Array(erro)),
	};
}

// The steps of the text s and its bytes, {t, b}, kept apart: what corre
// gives lasts only until its next run.
export function passos_de(s) {
	const b = new TextEncoder().encode(s);
	return {t: indexa(corre(b).traco.slice(), b.length), b};
}
