// Reading the trace into steps, against the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {traco} from "./ferramenta.js";
import {celulas, indexa, item, latin1, na_pilha, na_saida, pilha_de, resultado, saida_de, saidos, topo} from "../../web/logica/traco.js";

const soma_de_produtos = (n) => ("(a + b) * c - d / e + ".repeat(n)).slice(0, n - 1) + "z";

// Odd bytes among them: a line feed and a carriage return are operands whose
// lines span two, "é" is two bytes, and blanks change nothing.
const EXPRESSOES = [
	"a+b*c", "(a + b) * c", "a-b-c", "", "  ", "a\tb", "a\nb", "a\r\n+b", "a+b)*c", ")", "(a+b", "((a",
	"a+*b", "é+ÿ", "x²·(y−1)", soma_de_produtos(500),
];

// The trace that the steps read back would make, written anew.
function reescreve(t) {
	let s = "";
	for (let k = 0; k < t.n; k++) {
		s += `item: '${String.fromCharCode(item(t, k))}'\npilha: `;
		for (let i = 0; i < topo(t, k); i++)
			s += `${String.fromCharCode(na_pilha(t, k, i))} `;
		s += topo(t, k) === 0 ? "vazia.\nexpressao: " : "\nexpressao: ";
		for (let i = 0; i < saidos(t, k); i++)
			s += `${String.fromCharCode(na_saida(t, k, i))} `;
		s += "\n";
	}
	return `${s}sufixada: ${latin1(resultado(t))}\n`;
}

test("every step read back writes the very trace", () => {
	for (const infixa of EXPRESSOES) {
		const {bytes, traco: b} = traco(infixa);
		assert.equal(reescreve(indexa(b, bytes.length)), latin1(b), JSON.stringify(infixa));
	}
});

test("the steps of (a + b) * c, and the last one, which empties the stack", () => {
	const {bytes, traco: b} = traco("(a + b) * c");
	const t = indexa(b, bytes.length);
	const passos = [];
	for (let k = 0; k <= t.n; k++)
		passos.push([pilha_de(t, k), saida_de(t, k)]);
	assert.deepEqual(passos, [
		["(", ""], ["(", "a"], ["(", "a"], ["(+", "a"], ["(+", "a"], ["(+", "ab"], ["", "ab+"], ["", "ab+"],
		["*", "ab+"], ["*", "ab+"], ["*", "ab+c"], ["", "ab+c*"],
	]);
	assert.equal(topo(t, -1), 0);
	assert.equal(saidos(t, -1), 0);
});

test("the last step gives the result line's text, an unclosed ( included", () => {
	for (const [infixa, antes, fim] of [
		["a+b*c", ["+*", "abc"], "abc*+"],
		["(a+b", ["(+", "ab"], "ab+("],
		["((a", ["((", "a"], "a(("],
		["a", ["", "a"], "a"],
		["a\nb+", ["+", "a\nb"], "a\nb+"],
	]) {
		const {bytes, traco: b} = traco(infixa);
		const t = indexa(b, bytes.length);
		assert.deepEqual([pilha_de(t, t.n - 1), saida_de(t, t.n - 1)], antes, JSON.stringify(infixa));
		assert.deepEqual([pilha_de(t, t.n), saida_de(t, t.n)], ["", fim], JSON.stringify(infixa));
	}
	const t = indexa(traco("").traco, 0);
	assert.deepEqual([t.n, pilha_de(t, 0), saida_de(t, 0)], [0, "", ""]);
});

test("a table's cells are the trace's lines after their labels, then the last step's", () => {
	const {bytes, traco: b} = traco("(a+b)*c");
	const t = indexa(b, bytes.length);
	const linhas = [];
	for (let k = 0; k <= t.n; k++)
		linhas.push(celulas(t, k));
	assert.deepEqual(linhas, [
		["1", "'('", "( ", ""], ["2", "'a'", "( ", "a "], ["3", "'+'", "( + ", "a "], ["4", "'b'", "( + ", "a b "],
		["5", "')'", "vazia.", "a b + "], ["6", "'*'", "* ", "a b + "], ["7", "'c'", "* ", "a b + c "],
		["fim", "", "vazia.", "a b + c * "],
	]);
	assert.deepEqual(celulas(t, 6, 3), ["7", "'c'", "* ", "a b…"]);
	assert.deepEqual(celulas(t, t.n, 3), ["fim", "", "vazia.", "a b…"]);
});
