// The evaluation kind of exercise: its questions from the tool's own
// evaluator, how an answer is checked, the known mistake it shows, the hint
// and the rules.

import test from "node:test";
import assert from "node:assert/strict";
import {avaliacao_de} from "./ferramenta.js";
import {confere, dica, esperada, questoes, regras} from "../../web/logica/avaliar.js";
import {le_valores, letras_de, sorteia_valores, valores_em_parametro, valores_em_texto} from "../../web/logica/valores.js";

// Question k of the postfix text s ("fim" for the result), its letters
// valued by v.
function questao(s, k, v = {}) {
	const q = questoes(avaliacao_de(s, new Map(Object.entries(v))));
	return k === "fim" ? q.at(-1) : q[k];
}

test("the questions: each step's stacks before and after, then the result and the values seen on the way", () => {
	const q = questoes(avaliacao_de("a b / 2 -", new Map([["a", 7], ["b", 2]])));
	assert.deepEqual(q.map((x) => [x.c, x.antes, x.certa, x.fim]), [
		["a", [], ["7"], false], ["b", ["7"], ["7", "2"], false], ["/", ["7", "2"], ["7/2"], false],
		["2", ["7/2"], ["7/2", "2"], false], ["-", ["7/2", "2"], ["3/2"], false], ["", ["3/2"], ["3/2"], true],
	]);
	assert.deepEqual(q.at(-1).vistos, ["7", "2", "7/2"]);
	assert.deepEqual(q.map(esperada), ["7", "7 2", "7/2", "7/2 2", "3/2", "3/2"]);
});

// [text, question, values, answer, the mistake's code (null for none)]
const DIAGNOSTICOS = [
	["25-", 2, {}, "3", "operandos-trocados"],
	["83/", 2, {}, "3/8", "operandos-trocados"],
	["ab-", 2, {a: 7, b: 2}, "-5", "operandos-trocados"],
	["162/", 3, {}, "1 1/3", "operandos-trocados"],
	["34+", 2, {}, "3 4 +", "operador-na-pilha"],
	["123*", 3, {}, "1 2 3 *", "operador-na-pilha"],
	["34+", 2, {}, "3 7", "um-so-operando"],
	["34+", 2, {}, "4 7", "um-so-operando"],
	["523-", 3, {}, "5 2 -1", "um-so-operando"],
	["34+", 2, {}, "3 4 7", "nao-desempilhou"],
	["92/", 2, {}, "9 2 9/2", "nao-desempilhou"],
	["34+", 2, {}, "8", "conta-errada"],
	["34*", 2, {}, "7", "conta-errada"],
	["523-", 3, {}, "5 6", "conta-errada"],
	["523-", 3, {}, "1 -1", null],
	["72/", 2, {}, "3", "divisao-inteira"],
	["72/", 2, {}, "4", "divisao-inteira"],
	["13/", 2, {}, "0,33", "divisao-inteira"],
	["13/", 2, {}, "0", "divisao-inteira"],
	["72/1+", 3, {}, "3 1", "divisao-inteira"],
	["72/", "fim", {}, "3", "divisao-inteira"],
	["34+2*", "fim", {}, "7", "resultado-nao-e-o-topo"],
	["34+2*", "fim", {}, "2", "resultado-nao-e-o-topo"],
	["ab-", "fim", {a: 2, b: 5}, "5", "resultado-nao-e-o-topo"],
	// None of the known mistakes.
	["34+", 2, {}, "3 4 5", null],
	["34+", 2, {}, "1 2", null],
	["34+", 1, {}, "4", null],
	["34+", 1, {}, "3 4 4", null],
	["25-", 2, {}, "2 5 3", null],
	["34+", "fim", {}, "8", null],
	["72/", 2, {}, "3/2", "conta-errada"],
	["72/", 2, {}, "2 7 /", null],
];

test("each known mistake, on the answers that show it, and answers that show none", () => {
	for (const [s, k, v, resposta, erro] of DIAGNOSTICOS) {
		const r = confere(questao(s, k, v), resposta);
		assert.deepEqual([r.certa, r.erro || null], [false, erro], `${s} at ${k}: ${resposta}`);
	}
});

test("each mistake's sentence says what the learner did, with the values involved", () => {
	const frase = (s, k, resposta, v = {}) => confere(questao(s, k, v), resposta).frase;
	assert.equal(frase("25-", 2, "3"),
		"Você fez 5 − 2 = 3, com os operandos trocados: o que estava embaixo, 2, vem primeiro, e 2 − 5 = −3.");
	assert.equal(frase("34+", 2, "3 4 +"),
		"Você pôs “+” na pilha como se fosse um valor. Um operador não entra na pilha: ele tira 3 e 4 e põe no lugar a soma deles, 3 + 4 = 7.");
	assert.equal(frase("523-", 3, "5 2 -1"),
		"Você tirou da pilha só 3 e deixou 2 lá. “-” tira os dois operandos, 2 e 3, e põe no lugar 2 − 3 = −1.");
	assert.equal(frase("92/", 2, "9 2 9/2"),
		"Você pôs 9/2 na pilha, mas deixou 9 e 2 embaixo dele. “/” tira os dois operandos antes de pôr o resultado.");
	assert.equal(frase("34*", 2, "7"), "Os operandos estão certos, 3 e 4, mas a conta não: 3 * 4 = 12, não 7.");
	assert.equal(frase("13/", 2, "0,33"),
		"Você escreveu 0,33 no lugar de 1/3: o valor é exato, e uma divisão que não dá um número inteiro fica como fração, 1/3, sem cortar nem arredondar.");
	assert.equal(frase("ab-", "fim", "5", {a: 2, b: 5}),
		"Você deu 5 como resultado, mas esse valor já saiu da pilha. O resultado é o único valor que sobra nela no fim: −3.");
});

test("a right answer is its values, in any form of them; what is no value is said", () => {
	const q = questao("372/", 3);
	for (const resposta of ["3 7/2", "  3   7/2 ", "3 14/4", "3,0 3,5", "+3 3.5"])
		assert.equal(confere(q, resposta).certa, true, resposta);
	assert.deepEqual(confere(q, "3 x"), {certa: false, lida: false, erro: "",
		frase: "“x” não é um valor. Escreva números inteiros ou frações, como 7/2 ou −1/3, separados por espaços."});
	assert.equal(confere(q, "").frase, "Escreva os valores da pilha, de baixo para cima.");
	assert.deepEqual(["", "3", "3 7", "3 7/2 +", "3 7/2"].map((r) => confere(q, r).lida), [false, true, true, true, true]);
	assert.equal(confere(questao("34+", "fim"), "3 7").frase, "O resultado é um valor só.");
	assert.equal(confere(questao("12-3/", "fim"), "-1/3").frase, "Certo! O resultado é −1/3.");
});

test("the hint says what the step does, its values but not its result; the rules each question exercises", () => {
	assert.equal(dica(questao("ab-", 2, {a: 7, b: 2})),
		"“-” tira da pilha os dois valores do topo, 2 e, embaixo dele, 7, e põe no lugar a subtração deles, na ordem em que entraram: 7 − 2.");
	assert.equal(dica(questao("ab-", 0, {a: 7, b: 2})), "“a” é um operando: o valor dado à letra, 7, entra no topo da pilha.");
	assert.equal(dica(questao("ab-", 1, {a: 7, b: 2})), "“b” é um operando: o valor dado à letra, 2, entra no topo da pilha.");
	assert.equal(dica(questao("34+", 0)), "“3” é um operando: o seu valor entra no topo da pilha.");
	assert.deepEqual(["3", "34+", "34-", "33-", "72/", "84/", "12/3*"].map((s) => regras(questao(s, s.length - 1))),
		[["valor"], ["opera"], ["opera", "ordem"], ["opera"], ["opera", "ordem", "fracao"], ["opera", "ordem"],
			["opera", "fracao"]]);
	assert.deepEqual(regras(questao("34+", "fim")), ["resultado"]);
});

test("letters' values: read from an address, written back, shown, and drawn where none divides by zero", () => {
	assert.deepEqual([...le_valores("a=2,b=-5,Z=10")], [["a", 2], ["b", -5], ["Z", 10]]);
	for (const t of ["", "a", "a=", "a=x", "ab=1", "a=1,a=2", "1=2", "a=1.5", "a=2147483648"])
		assert.equal(le_valores(t), null, t);
	assert.equal(le_valores("a=-2147483648").get("a"), -2147483648);
	const m = new Map([["a", 2], ["b", -5]]);
	assert.equal(valores_em_parametro(m), "a=2,b=-5");
	assert.equal(valores_em_texto(m), "a = 2, b = −5");
	assert.deepEqual(letras_de("ab+a2*c/"), ["a", "b", "c"]);
	// The first draw puts a zero under "/": b - c is 0 while both are equal.
	const sorteios = [4, 4, 4, 1, 6, 2];
	const avalia = (s, v) => avaliacao_de(s, v);
	const v = sorteia_valores("abc-/", avalia, () => sorteios.shift());
	assert.deepEqual([...v], [["a", 2], ["b", 7], ["c", 3]]);
	assert.equal(avaliacao_de("abc-/", v).resultado, "1/2");
	assert.deepEqual([...sorteia_valores("12+", avalia, () => 0)], []);
});
