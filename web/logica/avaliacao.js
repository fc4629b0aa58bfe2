// The evaluator's trace, read into its steps. For each symbol of the postfix
// text that is not a blank, it writes the symbol's item line, then the value
// stack after it ("pilha: 3 7/2 ", bottom first) or, where a fault stops
// it, the fault's name ("erro: divisao-por-zero"); at the end, "resultado: "
// and the value left, or a fault of the end ("erro: sobram-valores").
//
// A value is text as the evaluator writes it: a whole number or a fraction
// in lowest terms, its sign before it ("-1/3").
//
//   le_avaliacao(traco) {passos, resultado, erro}: for each step {c, pilha,
//                       erro}, the symbol (one character a byte), the
//                       stack after it as an array of values, or null at
//                       the step that a fault stopped, and that fault's
//                       name, or ""; then the result ("" after a fault) and
//                       the fault that stopped the evaluation, at a step or
//                       at the end, or ""

import {latin1} from "./traco.js";

const ITEM = "item: '";
const ROTULO_PILHA = "pilha: ";
const ROTULO_ERRO = "erro: ";
const ROTULO_RESULTADO = "resultado: ";

export function le_avaliacao(traco) {
	const t = latin1(traco);
	const passos = [];
	let resultado = "";
	let erro = "";
	let p = 0;
	const linha = () => {
		const f = t.indexOf("\n", p);
		const l = t.slice(p, f);
		p = f + 1;
		return l;
	};
	while (p < t.length) {
		let c = null;
		// The item line has ten bytes, whatever its symbol is.
		if (t.startsWith(ITEM, p)) {
			c = t[p + ITEM.length];
			p += 10;
		}
		const l = linha();
		if (l.startsWith(ROTULO_ERRO))
			erro = l.slice(ROTULO_ERRO.length);
		else if (l.startsWith(ROTULO_RESULTADO))
			resultado = l.slice(ROTULO_RESULTADO.length);
		if (c !== null) {
			const pilha = l.startsWith(ROTULO_PILHA) ? l.slice(ROTULO_PILHA.length).split(" ").filter((v) => v !== "") : null;
			passos.push({c, pilha, erro: pilha === null ? erro : ""});
		}
	}
	return {passos, resultado, erro};
}
