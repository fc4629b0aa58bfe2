// The values that an evaluation gives its letters: read from an address
// ("a=2,b=5"), written back, shown, and drawn for an expression that has
// none, where digits keep their own values.
//
//   le_valores(t)            a Map from letter to whole number, from
//                            "a=2,b=-5"; null when t is not that
//   valores_em_parametro(m)  "a=2,b=5", as an address carries it
//   valores_em_texto(m)      "a = 2, b = 5", as the page shows them
//   letras_de(s)             the letters of s, each once, in order
//   sorteia_valores(s, avalia, sorteia)
//                            small values for the letters of s, drawn by
//                            sorteia(m) (0 to m - 1) and drawn again while
//                            avalia(s, valores) divides by zero

import {mostra} from "./racional.js";

// A value the evaluator takes: a C int.
const MENOR = -2147483648;
const MAIOR = 2147483647;

const E_LETRA = /^[a-zA-Z]$/;

export function le_valores(t) {
	const m = new Map();
	for (const par of t.split(",")) {
		const x = /^([a-zA-Z])=([-−]?\d{1,10})$/.exec(par.trim().replace(/\s+/g, ""));
		if (x === null || m.has(x[1]))
			return null;
		const v = Number(x[2].replace("−", "-"));
		if (v < MENOR || v > MAIOR)
			return null;
		m.set(x[1], v);
	}
	return m;
}

export const valores_em_parametro = (m) => [...m].map(([l, v]) => `${l}=${v}`).join(",");
export const valores_em_texto = (m) => [...m].map(([l, v]) => `${l} = ${mostra(String(v))}`).join(", ");
export const letras_de = (s) => [...new Set([...s].filter((c) => E_LETRA.test(c)))];

// From 1 to 9: a whole number a learner works with at once.
const PEQUENO = 9;
const SORTEIOS = 50;

export function sorteia_valores(s, avalia, sorteia) {
	const letras = letras_de(s);
	let m = new Map();
	for (let i = 0; i < SORTEIOS; i++) {
		m = new Map(letras.map((l) => [l, 1 + sorteia(PEQUENO)]));
		if (letras.length === 0 || avalia(s, m).erro !== "divisao-por-zero")
			break;
	}
	return m;
}
