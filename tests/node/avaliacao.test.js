// Reading the evaluator's trace into steps, against the tool's own
// evaluator, and the exact values that the page reads answers with.

import test from "node:test";
import assert from "node:assert/strict";
import {avaliacao_de, traco_da_avaliacao} from "./ferramenta.js";
import {le_avaliacao} from "../../web/logica/avaliacao.js";
import {latin1} from "../../web/logica/traco.js";
import {conta, cortes, em_texto, le_valor} from "../../web/logica/racional.js";


// The trace that the steps read back would make, written anew.
function reescreve(av) {
	let s = "";
	for (const p of av.passos)
		s += `item: '${p.c}'\n${p.pilha === null ? `erro: ${p.erro}` : `pilha: ${p.pilha.map((v) => `${v} `).join("")}`}\n`;
	if (av.passos.every((p) => p.pilha !== null))
		s += av.erro === "" ? `resultado: ${av.resultado}\n` : `erro: ${av.erro}\n`;
	return s;
}

const TEXTOS = [
	["34+2*"], ["372/+"], ["12-3/"], [" a b - ", {a: 2, b: 5}], ["30/"], ["3(4+"], ["3\n4+"], ["é"], ["ab+", {a: 1}],
	["+"], ["34+*"], ["345+"], [""], ["   "], ["9" + "9*".repeat(19)], ["23/49/*17/-".repeat(30)],
];

test("every step read back writes the very trace", () => {
	for (const [s, v = {}] of TEXTOS) {
		const b = traco_da_avaliacao(s, new Map(Object.entries(v)));
		assert.equal(reescreve(le_avaliacao(b)), latin1(b), JSON.stringify(s));
	}
});

test("the steps, the result and the fault, as the page reads them", () => {
	assert.deepEqual(avaliacao_de("372/+"), {
		passos: [
			{c: "3", pilha: ["3"], erro: ""}, {c: "7", pilha: ["3", "7"], erro: ""}, {c: "2", pilha: ["3", "7", "2"], erro: ""},
			{c: "/", pilha: ["3", "7/2"], erro: ""}, {c: "+", pilha: ["13/2"], erro: ""},
		],
		resultado: "13/2",
		erro: "",
	});
	assert.deepEqual(avaliacao_de("ab-0/", new Map([["a", 2], ["b", 5]])).passos.slice(-2),
		[{c: "0", pilha: ["-3", "0"], erro: ""}, {c: "/", pilha: null, erro: "divisao-por-zero"}]);
	assert.deepEqual(avaliacao_de("34"), {
		passos: [{c: "3", pilha: ["3"], erro: ""}, {c: "4", pilha: ["3", "4"], erro: ""}], resultado: "", erro: "sobram-valores",
	});
});

test("a typed value is read exactly, in lowest terms", () => {
	const texto = (t) => {
		const v = le_valor(t);
		return v === null ? null : [em_texto(v), v.decimal];
	};
	assert.deepEqual(["7/2", "14/4", "-1/3", "−1/3", "+5", "0,5", "3.25", "-0.5", "12345678901234567890/2"].map(texto), [
		["7/2", false], ["7/2", false], ["-1/3", false], ["-1/3", false], ["5", false], ["1/2", true], ["13/4", true],
		["-1/2", true], ["6172839450617283945", false],
	]);
	assert.deepEqual(["", "a", "1/0", "1/", "/2", "1//2", "1.", "--1", "1/-2", "1e3", "½"].map(texto), Array(11).fill(null));
});

test("sums, products and quotients of fractions, and where a fraction is cut", () => {
	const v = le_valor;
	assert.deepEqual([["+", "1/2", "1/3"], ["-", "1/2", "1/2"], ["*", "-2/3", "9/4"], ["/", "1/2", "-1/4"]]
		.map(([op, x, y]) => em_texto(conta(op, v(x), v(y)))), ["5/6", "0", "-3/2", "-2"]);
	assert.equal(conta("/", v("3"), v("0")), null);
	const de = (t) => cortes(v(t)).map(em_texto).sort();
	assert.deepEqual(de("7/2"), ["3", "4"]);
	assert.deepEqual(de("-7/2"), ["-3", "-4"]);
	assert.deepEqual(de("5/3"), ["1", "2"]);
	assert.deepEqual(de("-1/3"), ["-1", "0"]);
});
