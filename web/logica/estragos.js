// What a code suffers on its way to the teacher that one reading can
// mend: a character typed for the symbol it looks like ("0" for "O", "1"
// for "I" or "L", "8" for "B"), blanks put inside it, or its two halves
// joined with some text between them. Each is named only where the code
// mended passes its check, so the name is no guess; and the code is not
// read all the same, as no code with a slip is: the teacher mends it.
//
// A line break inside a code is what a mail program's wrap makes: the
// class view joins those lines as it finds them (turma.js), and names
// nothing.

import {VERSAO, cita, passa, tamanho_do_codigo} from "./relatorio.js";

// The symbols that a character outside the code's letters stands for, by
// its look.
export const PARECIDOS = {"0": "O", "1": "IL", "8": "B"};
const SIMBOLOS = /[A-Za-z2-7]+/y;
const SIMBOLO = /[A-Za-z2-7]/;
const BRANCOS = /[ \t\u00a0\u3000]+/y;
// The most characters between two halves of one code: more is some other
// sentence.
const MAIS_ENTRE = 80;
const MAIS_ESTRAGOS = 2; // kinds of damage mended in one code

const ordinal = (i) => `${i}º`;
const cabeca = (v) => `SUFIXADA${v}-`;

// Reads on from the place de of linha, where the symbols s of a code of
// version v stopped short of its length. Gives {s, fim, estragos}: the
// mended symbols, where in linha they end, and each damage, {tipo, texto}
// ("parecido", "espaco" or "unido", and in words, naming the character and
// its place in the whole code); or null where no mend passes the check.
export function emenda(v, linha, de, s) {
	if (Number(v) !== VERSAO)
		return null;
	const antes = cabeca(v).length;
	const achados = [];
	function le(de, s, estragos) {
		if (s.length >= tamanho_do_codigo(s))
			return s.length === tamanho_do_codigo(s) && passa(s) ? {s, fim: de, estragos} : null;
		if (de >= linha.length || estragos.length === MAIS_ESTRAGOS)
			return null;
		const aqui = ordinal(antes + s.length + 1);
		const mais = (x, k, estrago) => {
			SIMBOLOS.lastIndex = k;
			const m = SIMBOLOS.exec(linha);
			const t = s + x + (m?.[0] ?? "");
			return le(m === null ? k : SIMBOLOS.lastIndex, t.toUpperCase(), [...estragos, estrago]);
		};
		const c = linha[de];
		for (const x of PARECIDOS[c] ?? "") {
			const r = mais(x, de + 1, {tipo: "parecido", texto: `tem “${c}” no lugar de “${x}”, que se parece com ele, no ${aqui} caractere`});
			if (r !== null)
				return r;
		}
		BRANCOS.lastIndex = de;
		if (BRANCOS.test(linha) && SIMBOLO.test(linha[BRANCOS.lastIndex] ?? "")) {
			const n = BRANCOS.lastIndex - de;
			const r = mais("", BRANCOS.lastIndex, {tipo: "espaco", texto: `tem ${n === 1 ? "um espaço" : `${n} espaços`} no meio, antes do ${aqui} caractere`});
			if (r !== null)
				return r;
		}
		// The rest further on, where a run of symbols starts that brings
		// the code to its length.
		const falta = tamanho_do_codigo(s) - s.length;
		for (let k = de + 1; k < Math.min(linha.length, de + MAIS_ENTRE); k++) {
			SIMBOLOS.lastIndex = k;
			if (SIMBOLOS.test(linha) && SIMBOLOS.lastIndex - k >= falta && !SIMBOLO.test(linha[k - 1])) {
				const t = (s + linha.slice(k, k + falta)).toUpperCase();
				if (passa(t))
					return {s: t, fim: k + falta, estragos: [...estragos,
						{tipo: "unido", texto: `tem as duas partes unidas com “${cita(linha.slice(de, k).trim())}” entre elas, antes do ${aqui} caractere`}]};
			}
		}
		return null;
	}
	const r = le(de, s.toUpperCase(), achados);
	return r === null || r.estragos.length === 0 ? null : r;
}
