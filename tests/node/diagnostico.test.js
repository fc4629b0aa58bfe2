// The mistake named in a wrong answer, against the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de} from "./ferramenta.js";
import {enumera, explica} from "../../web/logica/explica.js";
import {avalia, certa, dica, pergunta_em, rotulo_da} from "../../web/logica/confere.js";

function questao(infixa, passo) {
	const {t, b} = passos_de(infixa);
	let q = pergunta_em(b, 0);
	while (rotulo_da(q) !== passo)
		q = pergunta_em(b, q.ate);
	return {t, b, q};
}

// The expression, the question, the answer (stack, output), the mistake it
// is (null: none that is known) and a piece of what is said of it.
const DIAGNOSES = [
	["a+b*c", "4", "* +", "a b", "ordem-da-pilha", "o topo, “*”, por último"],
	["(a+b", "3", "+(", "a", "ordem-da-pilha", "o topo, “+”"],
	["a-b+c", "4", "-+", "ab", "mesmo-nivel", "“-” ficou na pilha, mas tem o mesmo nível de “+”"],
	["a*b/c", "4", "*/", "ab", "mesmo-nivel", "o que veio antes sai primeiro"],
	["a+b*c-d", "6", "+-", "abc*", "mesmo-nivel", "“+” ficou na pilha"],
	["a*b+c", "4", "*+", "ab", "nao-tirou-maior", "“*” ficou na pilha, mas tem a precedência maior que “+”"],
	["a/b-c", "4", "/-", "ab", "nao-tirou-maior", "“/” ficou na pilha"],
	["a+b*c", "4", "*", "ab+", "tirou-menor", "“+” saiu da pilha, mas tem a precedência menor que “*”"],
	["(+a", "2", "+", "", "passou-do-parentese", "“+” para no “(”"],
	["a+(b-c", "5", "-", "ab+", "passou-do-parentese", "A retirada passou de um “(”"],
	["a*(b+c)*d", "7", "", "abc+*", "passou-do-parentese", "levou “*”, que estava abaixo dele"],
	["(a+b)", "1", "", "(", "parentese-na-saida", "“(” foi para a saída"],
	["(a+b)", "1", "(", "(", "parentese-na-saida", "“(” foi para a saída"],
	["(a+b)", "5", "", "ab+)", "parentese-na-saida", "“)” foi para a saída"],
	["(a+b)", "5", "", "ab+(", "parentese-na-saida", "“(” foi para a saída"],
	["(a+b)", "5", "", "ab+()", "parentese-na-saida", "“(” e “)” foram para a saída"],
	["(a+b)", "5", "(+", "ab)", "parentese-na-saida", "“)” foi para a saída"],
	["a*(b+c*d)", "9", "*", "abcd+*", "ordem-da-saida", "“*” vem primeiro"],
	["a+b*c-d", "6", "-", "abc+*", "ordem-da-saida", "do fundo para o topo"],
	["a+b*c", "fim", "", "abc+*", "ordem-da-saida", "“*” vem primeiro"],
	["a+b", "fim", "", "ab", "nao-esvaziou", "começando por “+”"],
	["a+b*c", "fim", "", "abc", "nao-esvaziou", "começando por “*”"],
	["a+b", "3", "+b", "a", "operando-na-pilha", "“b” é um operando e foi para a pilha"],
	["a+b", "3", "+b", "ab", "operando-na-pilha", "na pilha só entram “(” e os operadores"],
	["é+1", "2", "é", "", "operando-na-pilha", "“é” é um operando"],
	["a+b*c", "4", "+,*", "ab", "formato", "A resposta tem “,” entre os símbolos."],
	["a+b*c", "4", "[+*]", "ab", "formato", "“[” e “]” entre os símbolos"],
	["a+b*c", "4", "+;*", "a;b", "formato", "“;”"],
	["a+b", "1", "nada", "a", "formato", "“nada” não é como se escreve o vazio aqui."],
	["(a", "1", "(", "∅", "formato", "“∅”"],
	["a", "1", "—", "a", "formato", "“—”"],
	["a", "1", "[]", "a", "formato", "“[”"],
	["()", "fim", "", "Nada.", "formato", "“Nada.”"],
	// Answers that no known mistake gives (confere.test.js has more).
	["a+b*c", "4", "-", "ab", null, "Compare “*” com o topo da pilha, “+”"],
	["a*b+c", "4", "+", "ab", null, "todos os operadores que estão no topo"],
	["a+b", "fim", "", "ba+", null, "O que já estava na saída fica como está"],
	["(a+b)", "5", "(", "ab+", null, "o “(” mais próximo"],
	// A comma that the expression holds is an operand, and no separator.
	["a,b+c", "4", "+", "ab", null, "O que já estava na saída fica como está"],
];

test("a wrong answer names the mistake that gives it, or none", () => {
	for (const [infixa, passo, pilha, saida, erro, trecho] of DIAGNOSES) {
		const {t, b, q} = questao(infixa, passo);
		const onde = `${infixa} ${passo}: ${pilha} / ${saida}`;
		const r = avalia(t, b, q, pilha, saida, 1);
		assert.equal(r.certo, false, onde);
		assert.equal(r.erro, erro ?? undefined, onde);
		assert.ok(r.frases.join(" ").includes(trecho), `${onde}: ${r.frases.join(" ")}`);
		// A formato answer leaves the try as it was; any other uses it.
		assert.equal(r.conta, erro !== "formato", onde);
		const segunda = avalia(t, b, q, pilha, saida, 2);
		assert.equal(segunda.encerrada, erro !== "formato", onde);
		// The second wrong try gets the answer and what a right one gets.
		const c = certa(t, q);
		if (erro !== "formato")
			assert.equal(segunda.frases.at(-1), avalia(t, b, q, c.pilha, c.saida, 1).frases[1], onde);
	}
});

test("every mistake has its sentence, and each is different", () => {
	const frases = new Map();
	for (const [infixa, passo, pilha, saida, erro] of DIAGNOSES) {
		if (erro === null)
			continue;
		const {t, b, q} = questao(infixa, passo);
		const f = avalia(t, b, q, pilha, saida, 1).frases;
		frases.set(erro, [...(frases.get(erro) ?? []), f.join(" ")]);
	}
	assert.deepEqual([...frases.keys()].sort(), [
		"formato", "mesmo-nivel", "nao-esvaziou", "nao-tirou-maior", "operando-na-pilha", "ordem-da-pilha",
		"ordem-da-saida", "parentese-na-saida", "passou-do-parentese", "tirou-menor",
	]);
	const primeiras = [...frases.values()].map((f) => f[0]);
	assert.equal(new Set(primeiras).size, primeiras.length);
});

test("an empty stack or output may be written vazia or vazio", () => {
	for (const [infixa, passo, pilha, saida] of [
		["(a+b)", "1", "(", "vazia"],
		["(a+b)", "1", "(", "Vazio."],
		["a", "1", "VAZIA.", "a"],
		["a", "1", "vazio", "a"],
		["()", "fim", "", "vazio"],
		// The letters themselves, where the expression makes them.
		["vazio", "5", "", "vazio"],
	]) {
		const {t, b, q} = questao(infixa, passo);
		assert.ok(avalia(t, b, q, pilha, saida, 1).certo, `${infixa} ${passo}: ${pilha} / ${saida}`);
	}
	const {t, b, q} = questao("vazio", "4");
	assert.ok(!avalia(t, b, q, "", "vazio", 1).certo);
});

test("a hint gives the rule and a question, never the answer", () => {
	for (const [infixa, passo, pergunta] of [
		["a+b*c", "4", "No topo da pilha está “+”. Ele é do mesmo nível de “*”"],
		["a+b", "2", "A pilha está vazia: há alguma coisa para “+” tirar dela?"],
		["(+a", "2", "O topo da pilha é um “(”: “+” passa dele?"],
		["(a+b)", "5", "Onde está o “(” mais próximo"],
		["a)", "2", "Há algum “(” na pilha"],
		["(a", "1", "Um “(” tira alguma coisa da pilha?"],
		["a", "1", "“a” é um operando ou um operador?"],
		["a+b*c", "fim", "Em que ordem sai o que sobrou na pilha"],
		["a", "fim", "Sobrou alguma coisa na pilha?"],
	]) {
		const {t, b, q} = questao(infixa, passo);
		const d = dica(t, b, q);
		assert.equal(d.length, 2, `${infixa} ${passo}`);
		assert.ok(d[1].startsWith(pergunta), `${infixa} ${passo}: ${d[1]}`);
		assert.ok(d[1].endsWith("?"), d[1]);
	}
});

test("a list of names joins as Portuguese does", () => {
	assert.equal(enumera(["“x”"]), "“x”");
	assert.equal(enumera(["“x”", "“y”"]), "“x” e “y”");
	assert.equal(enumera(["“x”", "“y”", "“z”"]), "“x”, “y” e “z”");
	const frase = (infixa, passo) => {
		const {t, b, q} = questao(infixa, passo);
		return explica(t, q.ate - 1);
	};
	assert.ok(frase("(a+b*c)", "7").includes("tira “*” e “+” da pilha"), frase("(a+b*c)", "7"));
	assert.ok(frase("a+b*c-d)", "8").includes("tira “-” da pilha"), frase("a+b*c-d)", "8"));
	assert.ok(frase("a-b*c/d)", "8").includes("tira “/” e “-” da pilha"), frase("a-b*c/d)", "8"));
	assert.ok(frase("(a-b*c+d*e)", "11").includes("tira “*” e “+” da pilha"), frase("(a-b*c+d*e)", "11"));
});
