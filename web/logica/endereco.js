// The expression as the address carries it, and what the page must say of
// it: the box must show what is converted, or a notice must say why not.

import {enumera, hex} from "./explica.js";

const MAIS_NOMES = 6; // pieces named in one notice

const utf8 = new TextDecoder("utf-8", {fatal: true});

// How many bytes the UTF-8 sequence led by the byte c has (0: none).
const comprimento = (c) => (c < 0x80 ? 1 : c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0);

function lista(nomes) {
	const mais = nomes.length - MAIS_NOMES;
	return enumera(nomes.slice(0, MAIS_NOMES), Math.max(0, mais));
}

// The text of the fragment h, percent-decoded as UTF-8. Each "%" that does
// not start a well-formed escape, and each escaped byte that is no part of
// a UTF-8 character, is taken as it stands, and the notices name them.
export function do_fragmento(h) {
	let texto = "";
	const soltos = [];
	let i = 0;
	try {
		// Well formed throughout, as nearly always.
		texto = decodeURIComponent(h);
		i = h.length;
	} catch {
		// decoded piece by piece below
	}
	while (i < h.length) {
		if (h[i] !== "%") {
			texto += h[i++];
			continue;
		}
		const b = [];
		while (/^%[0-9A-Fa-f]{2}/.test(h.slice(i, i + 3))) {
			b.push(parseInt(h.slice(i + 1, i + 3), 16));
			i += 3;
		}
		if (b.length === 0) {
			soltos.push(h.slice(i, i + 3));
			texto += h[i++];
			continue;
		}
		for (let p = 0; p < b.length;) {
			const m = comprimento(b[p]);
			let c = null;
			try {
				c = m > 0 && p + m <= b.length ? utf8.decode(new Uint8Array(b.slice(p, p + m))) : null;
			} catch {
				// not UTF-8: taken as it stands below
			}
			if (c === null) {
				const x = `%${hex(b[p])}`;
				soltos.push(x);
				texto += x;
				p++;
			} else {
				texto += c;
				p += m;
			}
		}
	}
	const avisos = [];
	if (soltos.length > 0)
		avisos.push(`O endereço tem ${soltos.length === 1 ? "um “%” que não forma" : `${soltos.length} “%” que não formam`} um código válido (%XX, em UTF-8), tomado como está na expressão: ${lista(soltos.map((x) => `“${x}”`))}.`);
	const [resto, aviso] = corta_no_nulo(texto);
	if (aviso !== "")
		avisos.push(aviso);
	// A text box keeps no carriage return: the expression keeps it.
	if (resto.includes("\r"))
		avisos.push("A caixa de texto não guarda o retorno de carro (U+000D, %0D) e mostra uma quebra de linha no lugar dele, mas a expressão convertida é a do endereço, com ele. Se a caixa for editada, ele sai da expressão.");
	return {texto: resto, avisos};
}

// A piece of the expression, quoted in a notice: what is not seen as it is
// shows by its code, so that no override turns the notice around.
const trecho = (s) => `“${a_vista(s.length > 20 ? `${s.slice(0, 20)}…` : s)}”`;

// A command line ends at its first NUL: what follows it is never converted.
// Gives the text up to there, and the notice that says so.
export function corta_no_nulo(texto) {
	const i = texto.indexOf("\0");
	if (i < 0)
		return [texto, ""];
	const depois = texto.slice(i + 1).replaceAll("\0", "");
	return [
		texto.slice(0, i),
		`A expressão tinha um caractere nulo (U+0000, %00)${i > 0 ? ` depois de ${trecho(texto.slice(0, i))}` : " no começo"}: a linha de comando de um programa termina nele, por isso o que vinha depois${depois === "" ? "" : `, ${trecho(depois)},`} ficou de fora.`,
	];
}

// Characters that cannot be seen, or that change how the text around them
// is shown, and what each does. They are operands like any other.
export const DIRECAO = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/u;
const INVISIVEL = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cn}]|(?!\u0020)\p{Zs}/u;

const codigo = (c) => `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")}`;

// The text with each such character (or only those that change the
// direction) shown by its code, as in [U+202E].
export const a_vista = (texto, quais = INVISIVEL) => texto.replace(new RegExp(quais, "gu"), (c) => `[${codigo(c)}]`);

function o_que_faz(c) {
	if (c === "\n")
		return "quebra de linha";
	if (c === "\r")
		return "retorno de carro";
	if (c === "\t")
		return "tabulação, que não separa como o espaço";
	if (DIRECAO.test(c))
		return "muda a direção em que o texto é mostrado";
	if (/\p{Zs}/u.test(c))
		return "parece um espaço, mas não é o espaço que separa";
	return /\p{Cc}/u.test(c) ? "caractere de controle" : "invisível";
}

// Names each such character of the expression, with the steps of its bytes.
export function avisos_do_texto(texto) {
	if (!INVISIVEL.test(texto))
		return [];
	const nomes = [];
	let byte = 0;
	for (const c of texto) {
		const u = c.codePointAt(0);
		const m = u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; // its bytes in UTF-8
		if (INVISIVEL.test(c)) {
			const passos = m === 1 ? `passo ${byte + 1}` : `passos ${byte + 1} a ${byte + m}`;
			nomes.push(`${codigo(c)} (${o_que_faz(c)}; ${passos})`);
		}
		byte += m;
	}
	if (nomes.length === 0)
		return [];
	const um = nomes.length === 1;
	return [`A expressão tem ${um ? "um caractere que não se vê como é" : `${nomes.length} caracteres que não se veem como são`}, e ${um ? "ele é um operando" : "cada um é um operando"} como os outros: ${lista(nomes)}.`];
}
