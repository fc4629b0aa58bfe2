// The mistakes that learners make, each named with what the learner did:
// the catalogue written before the diagnosis, and answers that no mistake
// gives, against the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {questao_de as questao} from "./ferramenta.js";
import {catalogo} from "./catalogo_enganos.js";
import {avalia} from "../../web/logica/confere.js";

// The catalogue names a mistake as its writer saw it; where the page had a
// code for it already, that code is the name.
const JA_TINHA = {
	operando_empilhado: "operando-na-pilha",
	nao_tirou: "nao-tirou-maior",
	associa_a_direita: "mesmo-nivel",
	tirou_so_um: "mesmo-nivel",
	ordem_invertida: "ordem-da-saida",
	fim_fundo_primeiro: "ordem-da-saida",
	pilha_invertida: "ordem-da-pilha",
	fecha_dois_parenteses: "passou-do-parentese",
	fecha_na_saida: "parentese-na-saida",
	fecha_empilhado: "fecha-nao-tirou",
	parecido: "outro-simbolo",
};
const codigo = (e) => JA_TINHA[e] ?? e.replaceAll("_", "-");

// The sentences that say only that something is wrong, with no mistake.
const GERAIS = ["A pilha e a saída não estão certas.", "A pilha está certa, mas a saída não.", "A saída está certa, mas a pilha não.", "O resultado não está certo."];

test("every wrong answer of the catalogue is named, first in one sentence", () => {
	for (const e of catalogo) {
		const {t, b, q} = questao(e.expressao, e.passo);
		const onde = `${e.expressao} ${e.passo}: ${e.pilha} / ${e.saida}`;
		const r = avalia(t, b, q, e.pilha, e.saida, 1);
		assert.equal(r.erro, e.engano.map(codigo).join(" "), `${onde}: ${r.frases.join(" ")}`);
		const [primeira] = r.frases;
		assert.ok(!GERAIS.includes(primeira), onde);
		assert.ok(primeira.endsWith(".") && !primeira.slice(0, -1).includes(". "), `${onde}: ${primeira}`);
		assert.equal(r.frases.at(-1), "Tente mais uma vez.", onde);
	}
});

// Answers with a mistake of the new kinds, on more expressions than the
// catalogue's, each with a piece of what is said: the symbols involved.
const NOMEADOS = [
	["a-b*c", "5", "-", "abc*", "operador-adiantado", "“*” saiu da pilha para a saída quando chegou o operando “c”."],
	["(a+b)", "4", "(", "ab+", "operador-adiantado", "“+” saiu da pilha"],
	["a*b", "3", "*", "b", "saida-reescrita", "A saída ficou só com “b”, e o que já estava nela, “a”, sumiu."],
	["a-b", "3", "-", "ba", "operando-primeiro", "“b” foi escrito antes"],
	["a/b", "3", "/", "a", "operando-esquecido", "O operando “b” não foi escrito."],
	["a-b", "2", "-", "a-", "saida-e-pilha", "“-” foi para a saída e também para a pilha."],
	["a*b/c", "4", "b/", "a*", "operando-devolvido", "O operando “b” voltou da saída para a pilha com “/”."],
	["a+b-c", "4", "", "ab+", "operador-nao-empilhado", "“-” não entrou na pilha."],
	["a+b+c+d", "4", "+", "ab", "nada-mudou", "Nada mudou neste passo: a pilha e a saída ficaram como antes de “+”. “+” da pilha sai para a saída, e o “+” que chega entra no topo."],
	["a*b/c-d", "6", "/", "ab*c", "nada-mudou", "“/” da pilha sai para a saída"],
	["a*b+c", "4", "*+", "ab*", "copiado-e-deixado", "“*” foi para a saída, mas ficou também na pilha."],
	["a-b*c/d+e", "8", "-/+", "abc*d/-", "copiado-e-deixado", "“/” e “-” foram para a saída"],
	["m-(n+o)*p", "5", "-+", "mn", "parentese-sumiu", "O “(” sumiu da pilha. Um operador não tira o “(”: a retirada para nele, e “+” entra acima dele."],
	["((a*b", "4", "(*", "a", "parentese-sumiu", "O “(” sumiu da pilha."],
	["a-b*c", "4", "*", "ab", "topo-trocado", "“*” ficou no lugar de “-”, que sumiu. “-” não sai da pilha para “*”: fica, e “*” entra acima dele."],
	["a/b-c", "4", "-", "ab", "topo-trocado", "“-” ficou no lugar de “/”, que sumiu. Um operador que sai da pilha vai para a saída"],
	["a/b-c", "4", "-/", "ab", "pilha-ordenada", "“-” entrou por baixo de “/”."],
	["a/(b-c", "5", "(-", "ab/", "passou-do-parentese", "A retirada passou de um “(”."],
	["(a", "1", "", "", "parentese-esquecido", "O “(” não entrou na pilha."],
	["(((a", "3", "((", "", "parenteses-fundidos", "Os dois “(” viraram um só"],
	["a-(b", "3", "(", "a-", "parentese-tira", "O “(” tirou “-” da pilha."],
	["x(y)", "2", "*(", "x", "multiplicacao-implicita", "um “*” que não está na expressão"],
	["(a-b*c)", "7", "-*", "abc", "fecha-deixa-operadores", "O “(” saiu, mas “*” e “-” ficaram na pilha."],
	["(a-b*c)", "7", "-", "abc*", "fecha-so-um", "Só “*” saiu da pilha."],
	["a*(b-c/d)", "9", "*", "abcd", "operadores-descartados", "“/” e “-” sumiram em vez de ir para a saída."],
	["a/(b*c)", "7", "/", "abc", "operadores-descartados", "“*” sumiu em vez de ir para a saída."],
	["(a*b-c)", "7", "", "ab*c", "operadores-descartados", "“-” sumiu"],
	["(a-b/c)", "7", "-", "abc/", "fecha-so-um", "Só “/” saiu da pilha."],
	["a-b/c", "fim", "", "abc/", "fim-so-topo", "Só o topo, “/”, saiu da pilha."],
	["x/(y-z", "fim", "", "xyz-/", "fim-sem-parentese", "O “(” que nunca foi fechado ficou fora do resultado."],
	["a/b/c/d", "fim", "", "abcd///", "fim-direita", "agrupados da direita para a esquerda"],
	["(a-b)/c", "fim", "", "(ab-)c/", "fim-com-parenteses", "O resultado tem os parênteses da expressão."],
	["a-b/c", "fim", "", "-a/bc", "fim-prefixa", "forma prefixa"],
	["a-b", "fim", "", "a-b", "fim-infixa", "O resultado é a própria expressão."],
	["a/b-c", "fim", "", "abc/-", "fim-operadores-no-fim", "Todos os operadores ficaram depois de todos os operandos."],
	["a-b", "fim", "", "“ab-”", "aspas", "A resposta tem aspas."],
	["(a", "1", "Vazia. (", "", "vazia-com-simbolo", "A resposta diz “vazia” e tem símbolos depois."],
	// Two mistakes: the rule's first, the slip after it.
	["a-b", "fim", "", "“ab”", "nao-esvaziou aspas", "O que sobrou na pilha não foi para a saída."],
	["a*b-c", "4", "×−", "ab", "nao-tirou-maior outro-simbolo", "“*” ficou na pilha, mas tem precedência maior que “-”"],
	["(a-b)", "5", "-", "ab)", "fecha-deixa-operadores parentese-na-saida", "“)” foi para a saída neste passo."],
	["(a*b-c)", "7", "-", "ab*c)", "fecha-deixa-operadores parentese-na-saida", "O “(” saiu, mas “-” ficou na pilha."],
	["a-b*c", "5", "-", "ab*", "operador-adiantado operando-esquecido", "O operando “c” não foi escrito."],
	// A look-alike inside a wrong answer that is no known mistake: named
	// as a look-alike, and the rest told by the rule.
	["a*b+c-d", "4", "×−", "ab", "outro-simbolo outro-erro", "“×” e “−” (U+2212) no lugar de “*” e “-”"],
	["a-b-c", "4", "——", "a", "outro-simbolo outro-erro", "“—” (U+2014) no lugar de “-”"],
];

test("each new mistake is named with the symbols involved", () => {
	for (const [infixa, passo, pilha, saida, erro, trecho] of NOMEADOS) {
		const {t, b, q} = questao(infixa, passo);
		const onde = `${infixa} ${passo}: ${pilha} / ${saida}`;
		const r = avalia(t, b, q, pilha, saida, 1);
		assert.equal(r.erro, erro, `${onde}: ${r.frases.join(" ")}`);
		assert.ok(r.frases.join(" ").includes(trecho), `${onde}: ${r.frases.join(" ")}`);
		assert.ok(!GERAIS.includes(r.frases[0]), onde);
		// Two codes: the second's sentence after the first's.
		const [, segundo] = erro.split(" ");
		if (segundo !== undefined && segundo !== "outro-erro")
			assert.ok(r.frases.length >= 4, onde);
	}
});

// The codes that the page had before these.
const ANTIGOS = new Set(["campos-trocados", "fecha-nao-tirou", "formato", "maiuscula", "mesmo-nivel", "nao-esvaziou", "nao-tirou-maior",
	"operador-na-saida", "operando-na-pilha", "ordem-da-pilha", "ordem-da-saida", "outro-simbolo", "parentese-ficou",
	"parentese-na-saida", "passou-do-parentese", "tirou-menor"]);

test("every new code is named on two expressions or more", () => {
	const onde = new Map();
	for (const e of catalogo)
		for (const c of e.engano.map(codigo))
			onde.set(c, new Set([...(onde.get(c) ?? []), e.expressao]));
	for (const [infixa, , , , erro] of NOMEADOS)
		for (const c of erro.split(" "))
			onde.set(c, new Set([...(onde.get(c) ?? []), infixa]));
	for (const [c, expressoes] of onde)
		if (!ANTIGOS.has(c))
			assert.ok(expressoes.size >= 2, `${c}: ${[...expressoes]}`);
});

// Answers that no mistake gives: what is wrong, the rule, and a hint that
// never points at the part that is right.
const NENHUM = [
	["a+b*c", "4", "-", "ab", "O que saiu da pilha está certo: e “*”, onde fica?", "Compare"],
	["a*b+c", "4", "+", "ba*", "O que já estava na saída fica como está", "Compare"],
	["a+b", "3", "+", "abb", "Neste passo entra na saída um caractere.", "pilha"],
	["(a+b)", "5", "(", "a+b", "Procure na pilha, do topo para baixo, o “(” mais próximo.", "Neste passo"],
	["a-b", "fim", "", "ba-", "O que já estava na saída fica como está", "topo para o fundo: o que"],
	["a+b)", "4", "+", "ab+", "Sem “(” na pilha, este “)” não fecha nada: a ferramenta o perdoa", "Neste passo"],
];

test("an answer that no mistake gives gets the rule, and hints only at what is wrong", () => {
	for (const [infixa, passo, pilha, saida, dica, nao] of NENHUM) {
		const {t, b, q} = questao(infixa, passo);
		const onde = `${infixa} ${passo}: ${pilha} / ${saida}`;
		const r = avalia(t, b, q, pilha, saida, 1);
		assert.equal(r.erro, undefined, `${onde}: ${r.erro}`);
		assert.ok(GERAIS.includes(r.frases[0]), onde);
		const texto = r.frases.join(" ");
		assert.ok(texto.includes(dica), `${onde}: ${texto}`);
		assert.ok(!r.frases.slice(2).join(" ").includes(nao), `${onde}: ${texto}`);
	}
});
