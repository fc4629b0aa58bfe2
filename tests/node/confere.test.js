// Practice: which steps are asked, and what is said of an answer, against
// the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de} from "./ferramenta.js";
import {explica} from "../../web/logica/explica.js";
import {avalia, conta_perguntas, passos_da, pergunta_em, rotulo_da} from "../../web/logica/confere.js";

// The expression's bytes, its steps, and the tool's lines with their blanks
// taken out, read as UTF-8 (the bytes of one character stand apart in them).
function prepara(infixa) {
	const {t, b} = passos_de(infixa);
	const linhas = [];
	for (let i = 0; i < t.traco.length;) {
		const fim = t.traco.indexOf(10, i);
		linhas.push(new TextDecoder().decode(t.traco.subarray(i, fim).filter((c) => c !== 32)));
		i = fim + 1;
	}
	return {b, t, linhas};
}

function perguntas(b) {
	const q = [pergunta_em(b, 0)];
	while (!q[q.length - 1].fim)
		q.push(pergunta_em(b, q[q.length - 1].ate));
	return q;
}

// The stack and the output after step k (1-based), from the tool's lines,
// for an expression with no line feed.
function depois(linhas, k) {
	const pilha = linhas[3 * k - 2].slice("pilha:".length);
	return {pilha: pilha === "vazia." ? "" : pilha, saida: linhas[3 * k - 1].slice("expressao:".length)};
}

const resultado = (linhas) => linhas[linhas.length - 1].slice("sufixada:".length);

test("every character is asked but the blanks, then the result", () => {
	for (const [infixa, rotulos] of [
		["(a + b) * c", ["1", "2", "4", "6", "7", "9", "11", "fim"]],
		["a+b", ["1", "2", "3", "fim"]],
		// The two bytes of "é" are asked at once, at the second's step.
		["é+ÿ", ["2", "3", "5", "fim"]],
		["  a  ", ["3", "fim"]],
		["", ["fim"]],
		["   ", ["fim"]],
	]) {
		const {b} = prepara(infixa);
		assert.deepEqual(perguntas(b).map(rotulo_da), rotulos, JSON.stringify(infixa));
		assert.equal(conta_perguntas(b), rotulos.length, JSON.stringify(infixa));
	}
	// Each byte is a step of its own, so the question names them all.
	const b = new TextEncoder().encode("a€é");
	assert.deepEqual(perguntas(b).slice(0, -1).map(passos_da), ["passo 1", "passos 2 a 4", "passos 5 e 6"]);
});

// Odd ones among them: the converter's rules decide every answer.
const EXPRESSOES = [
	"a+b*c", "(a + b) * c", "a-b-c", "a/b/c*d", "a+b*(c-d)/e", "a*(b+c)*d", "-a", "a+*b", "((a))", "()",
	"(a+b", "((a", "+", "a+", "a+b)*c", ")", "(a*b))-(c", "12+3", "a,b.c", "é+ÿ", "x²·(y−1)",
];

// What a learner may type for a stack and an output that are right.
function escritas(pilha, saida) {
	const espacado = (s) => ` ${[...s].join(" ")} `;
	return [
		[pilha, saida],
		[espacado(pilha), espacado(saida)],
		[pilha === "" ? "vazia" : pilha, saida],
		[pilha === "" ? " Vazia. " : pilha, saida],
	];
}

test("the tool's own stack and output are right, however they are spaced", () => {
	for (const infixa of EXPRESSOES) {
		const {b, t, linhas} = prepara(infixa);
		for (const q of perguntas(b)) {
			const certa = q.fim ? {pilha: "", saida: resultado(linhas)} : depois(linhas, q.ate);
			for (const [pilha, saida] of escritas(certa.pilha, certa.saida)) {
				const r = avalia(t, b, q, pilha, saida, 1);
				assert.ok(r.certo && r.encerrada, `${JSON.stringify(infixa)} ${rotulo_da(q)}: ${pilha} / ${saida}`);
				if (q.ate - q.de < 2)
					assert.equal(r.frases[1], explica(t, q.fim ? t.n : q.ate - 1));
			}
			// At the end only the result is asked.
			if (q.fim)
				assert.ok(avalia(t, b, q, "+(", certa.saida, 1).certo);
		}
	}
});

test("control characters are typed as their pictures or as they are", () => {
	for (const [infixa, saida] of [["a\tb", "a␉b"], ["a\nb+", "a␊b+"], ["a\r\n", "a␍␊"], ["a\tb", "a\tb"]]) {
		const {b, t} = prepara(infixa);
		const fim = perguntas(b).pop();
		assert.ok(avalia(t, b, fim, "", saida, 1).certo, JSON.stringify([infixa, saida]));
		assert.ok(!avalia(t, b, fim, "", "ab", 1).certo, JSON.stringify(infixa));
	}
});

// The expression, the question, an answer that no known mistake gives, and
// what must be said of it at the first try: what is wrong, and a part of
// the rule or the hint.
const ERROS = [
	// The output is right: the hint is about the arriving operator, not
	// about what left.
	["a+b*c", "4", "-", "ab", "A saída está certa, mas a pilha não.", "O que saiu da pilha está certo: e “*”, onde fica?"],
	["a*b+c", "4", "-*", "ab", "A pilha e a saída não estão certas.", "todos os operadores até um “(” ou o fundo"],
	["a+b", "2", "+", "ab", "A pilha está certa, mas a saída não.", "Neste passo nada entra na saída."],
	["a+b)*c", "4", "", "ab", "A pilha está certa, mas a saída não.", "Neste passo entra na saída um caractere."],
	["a+b)*c", "4", "+", "ab+", "A saída está certa, mas a pilha não.", "Há algum “(” na pilha?"],
	["(a*(b+c)", "8", "(", "abc+", "A saída está certa, mas a pilha não.", "Procure na pilha, do topo para baixo, o “(” mais próximo."],
	["a+b*c", "5", "+*", "bac", "A pilha está certa, mas a saída não.", "O que já estava na saída fica como está"],
	["+a", "1", "-", "", "A saída está certa, mas a pilha não.", "A pilha estava vazia antes deste passo"],
	["a-b-c", "4", "+", "ab-", "A saída está certa, mas a pilha não.", "O que saiu da pilha está certo: e “-”, onde fica?"],
	["a-b-c", "4", "-+", "ab", "A pilha e a saída não estão certas.", "O topo da pilha é outro “-”, o mesmo operador: qual dos dois veio antes"],
	["(a+b", "fim", "", "a+b(", "O resultado não está certo.", "um “(” que nunca foi fechado sai também"],
];

test("a wrong answer is told what is wrong, the rule and a hint, then the answer", () => {
	for (const [infixa, passo, pilha, saida, errado, dica] of ERROS) {
		const {b, t} = prepara(infixa);
		const q = perguntas(b).find((q) => rotulo_da(q) === passo);
		const primeira = avalia(t, b, q, pilha, saida, 1);
		assert.ok(!primeira.certo && !primeira.encerrada, `${infixa} ${passo}`);
		assert.equal(primeira.frases[0], errado, `${infixa} ${passo}`);
		assert.ok(primeira.frases.join(" ").includes(dica), `${infixa} ${passo}: ${primeira.frases.join(" ")}`);
		const segunda = avalia(t, b, q, pilha, saida, 2);
		assert.ok(!segunda.certo && segunda.encerrada, `${infixa} ${passo}`);
		assert.equal(segunda.frases[0], errado);
		assert.equal(segunda.frases[2], explica(t, q.fim ? t.n : q.ate - 1));
	}
});

test("the answer is given at the second wrong try, never at the first", () => {
	for (const infixa of EXPRESSOES) {
		const {b, t, linhas} = prepara(infixa);
		for (const q of perguntas(b)) {
			const certa = q.fim ? {pilha: "", saida: resultado(linhas)} : depois(linhas, q.ate);
			const como_dita = (s) => `“${[...s].join(" ")}”`;
			const primeira = avalia(t, b, q, "x", "x", 1).frases.join(" ");
			const segunda = avalia(t, b, q, "x", "x", 2).frases.join(" ");
			const onde = `${JSON.stringify(infixa)} ${rotulo_da(q)}`;
			if (certa.saida !== "") {
				assert.ok(segunda.includes(como_dita(certa.saida)), `${onde}: ${segunda}`);
				if ([...certa.saida].length > 1)
					assert.ok(!primeira.includes(como_dita(certa.saida)), `${onde}: ${primeira}`);
			}
			if ([...certa.pilha].length > 1) {
				assert.ok(segunda.includes(como_dita(certa.pilha)), `${onde}: ${segunda}`);
				assert.ok(!primeira.includes(como_dita(certa.pilha)), `${onde}: ${primeira}`);
			}
		}
	}
});

test("a character of two bytes is explained as one", () => {
	const {b, t} = prepara("é");
	const [q] = perguntas(b);
	const r = avalia(t, b, q, "", "é", 1);
	assert.ok(r.certo);
	assert.ok(r.frases[1].startsWith("“é” tem 2 bytes em UTF-8, C3 e A9"), r.frases[1]);
});
