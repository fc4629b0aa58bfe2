// The mistake named in a wrong answer, against the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {questao_de as questao} from "./ferramenta.js";
import {enumera, explica} from "../../web/logica/explica.js";
import {avalia, certa, dica} from "../../web/logica/confere.js";

// The expression, the question, the answer (stack, output), the mistake it
// is (null: none that is known) and a piece of what is said of it.
const DIAGNOSES = [
	["a+b*c", "4", "* +", "a b", "ordem-da-pilha", "o topo, “*”, por último"],
	["(a+b", "3", "+(", "a", "ordem-da-pilha", "o topo, “+”"],
	["a-b+c", "4", "-+", "ab", "mesmo-nivel", "“-” ficou na pilha, mas tem o mesmo nível de “+”"],
	["a-b-c", "4", "--", "ab", "mesmo-nivel", "“-” ficou na pilha, mas é o mesmo operador que chega, “-”."],
	["a*b/c", "4", "*/", "ab", "mesmo-nivel", "o que veio antes sai primeiro"],
	["a+b*c-d", "6", "+-", "abc*", "mesmo-nivel", "“+” ficou na pilha"],
	["a*b+c", "4", "*+", "ab", "nao-tirou-maior", "“*” ficou na pilha, mas tem precedência maior que “+”"],
	["a/b-c", "4", "/-", "ab", "nao-tirou-maior", "“/” ficou na pilha"],
	["a+b*c", "4", "*", "ab+", "tirou-menor", "“+” saiu da pilha, mas tem precedência menor que “*”"],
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
	["a+b", "3", "+", "AB", "maiuscula", "A resposta tem “A” e “B”, mas a expressão tem “a” e “b”"],
	["a*b-c", "4", "-", "AB*", "maiuscula", "“A” e “B”, mas a expressão tem “a” e “b”"],
	["AB", "fim", "", "ab", "maiuscula", "A resposta tem “a” e “b”, mas a expressão tem “A” e “B”"],
	["x*Y", "fim", "", "Xy*", "maiuscula", "A resposta tem “X” e “y”, mas a expressão tem “x” e “Y”"],
	["a+b*c", "4", "+×", "ab", "outro-simbolo", "A resposta tem “×” no lugar de “*”"],
	["a-b", "fim", "", "ab−", "outro-simbolo", "“−” (U+2212) no lugar de “-”"],
	// "–" alone is no way of writing the empty stack where "-" is the stack.
	["a-b", "2", "–", "a", "outro-simbolo", "“–” (U+2013) no lugar de “-”"],
	["a/b", "2", ":", "a", "outro-simbolo", "“:” no lugar de “/”"],
	["a*b-c/d", "fim", "", "abxcd÷–", "outro-simbolo", "“x”, “÷” e “–” (U+2013) no lugar de “*”, “/” e “-”"],
	["a*b", "2", "·", "a", "outro-simbolo", "“·” no lugar de “*”"],
	["a+b*c", "4", "ab", "+*", "campos-trocados", "No campo da pilha está “a b”, que é a saída, e no campo da saída está “+ *”"],
	["a+b", "2", "a", "+", "campos-trocados", "No campo da pilha está “a”, que é a saída, e no campo da saída está “+”"],
	["(a+b", "4", "ab", "(+", "campos-trocados", "no campo da saída está “( +”, que é a pilha"],
	["(a+b)", "5", "(", "ab+", "parentese-ficou", "A pilha ficou “(”, com o “(” ainda no topo, depois que “+” saiu"],
	["(a*(b+c)", "8", "(*(", "abc+", "parentese-ficou", "A pilha ficou “( * (”"],
	["a*(b-c*d)", "9", "*(", "abcd*-", "parentese-ficou", "depois que “*” e “-” saíram para a saída"],
	["(a)", "3", "(", "a", "parentese-ficou", "A pilha ficou “(”, com o “(” ainda no topo. O “)” fecha"],
	["(a+b)", "5", "(+", "ab", "fecha-nao-tirou", "A pilha ficou “( +”: nada saiu dela."],
	["a*(b-c)", "7", "*(-)", "abc", "fecha-nao-tirou", "nada saiu dela, e o “)” entrou nela"],
	["a+b)", "4", "+", "ab", "fecha-nao-tirou", "Sem “(” na pilha, o “)” tira dela para a saída todos os operadores (aqui, “+”)"],
	["a+b", "2", "", "a+", "operador-na-saida", "“+” foi escrito direto na saída, “a +”, como um operando"],
	["a*b+c", "4", "*", "ab+", "operador-na-saida", "“+” foi escrito direto na saída, “a b +”"],
	["a*b+c", "4", "", "ab*+", "operador-na-saida", "“a b * +”"],
	["(a-b", "3", "(", "a-", "operador-na-saida", "“-” foi escrito direto na saída"],
	["a+b*c", "4", "+,*", "ab", "formato", "A resposta tem “,” entre os símbolos."],
	["a+b*c", "4", "[+*]", "ab", "formato", "“[” e “]” entre os símbolos"],
	["a+b*c", "4", "+;*", "a;b", "formato", "“;”"],
	["a+b", "1", "nada", "a", "formato", "“nada” não é como se escreve o vazio aqui."],
	["(a", "1", "(", "∅", "formato", "“∅”"],
	["a", "1", "—", "a", "formato", "“—”"],
	["a", "1", "[]", "a", "formato", "“[”"],
	["()", "fim", "", "Nada.", "formato", "“Nada.”"],
	// Answers that no known mistake gives (confere.test.js has more).
	["a+b*c", "4", "-", "ab", null, "O que saiu da pilha está certo: e “*”, onde fica?"],
	["a*b+c", "4", "-", "ab", null, "todos os operadores até um “(” ou o fundo"],
	["a+b", "fim", "", "ba+", null, "O que já estava na saída fica como está"],
	// A comma that the expression holds is an operand, and no separator;
	// so are a letter in either case and an "x".
	["a,b+c", "4", "+", "ab", null, "O que já estava na saída fica como está"],
	["a+A", "3", "+", "aa", null, "Neste passo entra na saída um caractere."],
	["x*y", "2", "x", "x", null, "os operandos vão para a saída"],
	["x*y", "fim", "", "xyx", null, "No fim, tudo o que sobrou na pilha"],
	// Each a mistake of its own kind, and a guess matches none of them.
	["a+b*c", "4", "+y", "AB", null, "A pilha e a saída não estão certas."],
	["a-b-c", "4", "+", "ab-", null, "todos os operadores até um “(” ou o fundo"],
	["a", "1", "a", "", "operando-na-pilha", "“a” é um operando e foi para a pilha"],
	[")", "1", ")", "", null, "um “)” nunca entra nela"],
	["(a+b)", "5", "+", "ab", "fecha-deixa-operadores", "O “(” saiu, mas “+” ficou na pilha."],
	["(a+b)", "5", "(", "a+b", null, "Procure na pilha, do topo para baixo, o “(” mais próximo."],
	["a+b", "2", "+", "ab", null, "Neste passo nada entra na saída."],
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
		"campos-trocados", "fecha-deixa-operadores", "fecha-nao-tirou", "formato", "maiuscula", "mesmo-nivel", "nao-esvaziou",
		"nao-tirou-maior", "operador-na-saida", "operando-na-pilha", "ordem-da-pilha", "ordem-da-saida", "outro-simbolo",
		"parentese-ficou", "parentese-na-saida", "passou-do-parentese", "tirou-menor",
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

// For each kind of step, the expression, the question, how the hint's
// question starts, and what the hint must not say: the outcome of the step
// in the words that state it. Neither may it hold the stack or the output
// after the step, nor any part of the sentence that explains the step.
const DICAS = [
	["a*(b", "3", "Até lá, onde ele espera: na pilha ou na saída?", ["entra na pilha", "vai para a pilha", "sem tirar nada", "a saída não muda"]],
	["a+b", "3", "“b” é um operador ou um operando?", ["vai direto para a saída", "vai para a saída", "a pilha não muda"]],
	["é+1", "2", "“é” é um operador ou um operando?", ["vai direto para a saída", "vão direto para a saída"]],
	["a+b*c", "fim", "Os operadores que sobraram na pilha", ["do topo para o fundo", "sai para a saída", "se esvazia"]],
	["(a+b", "fim", "Os operadores que sobraram na pilha", ["do topo para o fundo", "sai também"]],
	["((a", "fim", "O que sobrou na pilha são 2 “(” que nunca foram fechados", ["sai também", "saem também"]],
	["a", "fim", "Sobrou alguma coisa na pilha?", ["já está vazia"]],
	["(a+b)", "5", "Onde está o “(” mais próximo", ["tira “+”", "remove o “(”"]],
	["a+b)*c", "4", "Há algum “(” na pilha", ["tira “+”", "deixa a pilha vazia"]],
	["a+b", "2", "A pilha está vazia: há alguma coisa para “+” tirar dela?", ["vai para a pilha, que estava vazia"]],
	["(+a", "2", "O topo da pilha é um “(”: “+” passa dele?", ["vai para a pilha sem tirar nada"]],
	["a+b*c", "4", "No topo da pilha está “+”. Ele é do mesmo nível de “*”", ["vai para a pilha sem tirar nada"]],
	["a*b+c", "4", "No topo da pilha está “*”. Ele é do mesmo nível de “+”", ["tira da pilha para a saída “*”"]],
	["a-b-c", "4", "No topo da pilha está outro “-”, o mesmo operador que chega.", ["tira da pilha para a saída “-”"]],
];

test("a hint asks at every kind of step, and never gives the answer", () => {
	for (const [infixa, passo, pergunta, proibidos] of DICAS) {
		const {t, b, q} = questao(infixa, passo);
		const onde = `${infixa} ${passo}`;
		const d = dica(t, b, q);
		assert.equal(d.length, 2, onde);
		assert.ok(d[1].startsWith(pergunta), `${onde}: ${d[1]}`);
		assert.ok(d[1].endsWith("?"), `${onde}: ${d[1]}`);
		const texto = d.join(" ");
		for (const x of proibidos)
			assert.ok(!texto.includes(x), `${onde}: “${x}” in ${texto}`);
		const {pilha, saida} = certa(t, q);
		for (const s of [pilha, saida].filter((s) => [...s].length > 1))
			assert.ok(!texto.includes(s) && !texto.includes([...s].join(" ")), `${onde}: ${s} in ${texto}`);
		for (const parte of explica(t, q.fim ? t.n : q.ate - 1).split(/[.:;]/).map((x) => x.trim()).filter((x) => x !== ""))
			assert.ok(!texto.includes(parte), `${onde}: “${parte}” in ${texto}`);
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
