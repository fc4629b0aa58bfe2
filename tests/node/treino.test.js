// The training path: the rules of each question, what a mistake books,
// mastery, the exercises drawn for the rules not yet mastered, and the
// progress as text.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de, questao_de as pergunta_de} from "./ferramenta.js";
import {avalia, rotulo_da} from "../../web/logica/confere.js";
import {
	anota, anula_exercicio, dominada, nivel_dominado, novo_progresso, perguntas_do_exercicio, progresso_de_texto,
	progresso_em_texto, proximo_exercicio, regras_do_nivel, regras_do_progresso, registra, resultado_da_pergunta, soma_tempo,
} from "../../web/logica/treino.js";

function regras_de(s) {
	const {t, b} = passos_de(s);
	return perguntas_do_exercicio(t, b).map(({q, regras}) => `${rotulo_da(q)}:${regras.join("+")}`);
}

test("each question exercises the rules its character decides by", () => {
	for (const [s, regras] of [
		["a+b*c", ["1:operando", "2:empilha", "3:operando", "4:precedencia", "5:operando", "fim:fim"]],
		["a*b+c", ["1:operando", "2:empilha", "3:operando", "4:precedencia", "5:operando", "fim:fim"]],
		["a-b+c", ["1:operando", "2:empilha", "3:operando", "4:mesmo-nivel", "5:operando", "fim:fim"]],
		// "-" meets "*", which leaves, then "+", of its own level.
		["a+b*c-d", ["1:operando", "2:empilha", "3:operando", "4:precedencia", "5:operando", "6:precedencia+mesmo-nivel", "7:operando", "fim:fim"]],
		// "/" takes "*" off and stops at "+".
		["a+b*c/d", ["1:operando", "2:empilha", "3:operando", "4:precedencia", "5:operando", "6:mesmo-nivel+precedencia", "7:operando", "fim:fim"]],
		["(a + b)", ["1:abre", "2:operando", "4:empilha", "6:operando", "7:fecha", "fim:fim"]],
		// Under two "(", an operator or a ")" exercises nesting too; a "(" does not.
		["(a*(b+c))", ["1:abre", "2:operando", "3:empilha", "4:abre", "5:operando", "6:empilha+aninhados", "7:operando",
			"8:fecha+aninhados", "9:fecha", "fim:fim"]],
		["((a*b-c)(", ["1:abre", "2:abre", "3:operando", "4:empilha+aninhados", "5:operando", "6:precedencia+aninhados",
			"7:operando", "8:fecha+aninhados", "9:abre", "fim:fim"]],
		["é", ["2:operando", "fim:fim"]],
	])
		assert.deepEqual(regras_de(s), regras, s);
});

test("a rule is mastered at 4 of its last 5 right at the first try without a hint", () => {
	const com = (...x) => registra(novo_progresso(1), x.map((marca) => ({regras: ["operando"], marca})));
	for (const [marcas, sim] of [
		[["certa", "certa", "certa"], false],
		[["certa", "certa", "certa", "certa"], true],
		[["certa", "errada", "certa", "certa", "certa"], true],
		[["certa", "ajuda", "certa", "certa", "certa"], true],
		[["certa", "ajuda", "certa", "errada", "certa", "certa"], false],
		// The oldest marks leave the window.
		[["errada", "ajuda", "certa", "certa", "certa", "certa"], true],
		[["certa", "certa", "certa", "certa", "ajuda", "errada"], false],
	]) {
		const p = com(...marcas);
		assert.equal(dominada(p, "operando"), sim, marcas.join(" "));
		assert.deepEqual(regras_do_progresso(p).find((r) => r.regra === "operando").marcas, marcas.slice(-5));
	}
	const p = com("certa", "ajuda", "errada", "ajuda");
	assert.deepEqual([p.perguntas, p.certas, p.ajudadas, p.erradas, p.exercicios], [4, 1, 2, 1, 1]);
	assert.deepEqual(regras_do_progresso(p)[0], {
		regra: "operando", nome: "Um operando vai para a saída", dominada: false, marcas: ["certa", "ajuda", "errada", "ajuda"],
	});
});

// How deep the parentheses of s nest: 0 without any.
const fundura = (s) => [...s].reduce(([n, max], c) => {
	const m = n + (c === "(") - (c === ")");
	return [m, Math.max(max, m)];
}, [0, 0])[1];

test("the path moves to the next level once every rule of its own is mastered, and ends after level 3", () => {
	assert.deepEqual(regras_do_nivel(1), ["operando", "empilha", "mesmo-nivel", "precedencia", "fim"]);
	assert.deepEqual(regras_do_nivel(3), ["operando", "empilha", "mesmo-nivel", "precedencia", "abre", "fecha", "aninhados", "fim"]);
	const todas = (nivel) => regras_do_nivel(nivel).map((r) => ({regras: [r], marca: "certa"}));
	let p = novo_progresso(1);
	for (let i = 0; i < 3; i++)
		p = registra(p, todas(1));
	assert.equal(p.nivel, 1);
	p = registra(p, todas(1));
	assert.equal(p.nivel, 2);
	assert.ok(!nivel_dominado(p));
	for (let i = 0; i < 4; i++)
		p = registra(p, [{regras: ["abre", "fecha"], marca: "certa"}]);
	assert.equal(p.nivel, 3);
	assert.ok(!nivel_dominado(p) && !p.concluido);
	for (let i = 0; i < 3; i++)
		p = registra(p, [{regras: ["aninhados"], marca: "certa"}]);
	assert.ok(!p.concluido);
	p = registra(p, [{regras: ["aninhados"], marca: "certa"}]);
	assert.equal(p.nivel, 3);
	assert.ok(nivel_dominado(p) && p.concluido);
	// Review draws from every level, and a rule missed again is drawn for.
	p = registra(p, [1, 2, 3].map(() => ({regras: ["aninhados"], marca: "errada"})));
	assert.ok(p.concluido && !dominada(p, "aninhados"));
	const niveis = new Set();
	for (let i = 0; i < 3; i++) {
		const r = proximo_exercicio(p, passos_de);
		niveis.add(Math.min(fundura(r.expressao), 2));
		p = registra(r.progresso, []);
	}
	assert.deepEqual([...niveis].sort(), [0, 1, 2]);
});

// The question at step passo (its data-passo) of the expression s.
test("a mistake is booked against the rule it breaks, any other miss against every rule of the question", () => {
	for (const [s, passo, pilha, saida, erro, regras] of [
		// "/" takes "*" off, of its own level, and stops at "-".
		["f+y-g*q/h", "8", "-*/", "fy+gq", "mesmo-nivel", ["mesmo-nivel"]],
		["f+y-g*q/h", "8", "+", "fyg", undefined, ["mesmo-nivel", "precedencia"]],
		["a*b+c", "4", "*+", "ab", "nao-tirou-maior", ["precedencia"]],
		["a+b*c", "4", "*", "ab+", "tirou-menor", ["precedencia"]],
		["a+b*c", "3", "+b", "a", "operando-na-pilha", ["operando"]],
		["a+b*c", "fim", null, "abc", "nao-esvaziou", ["fim"]],
		["a*b+c*d", "fim", null, "ab*cd+*", "ordem-da-saida", ["fim"]],
		["a-b*c", "4", "*-", "ab", "ordem-da-pilha", []],
		["(a+b)", "5", "", "ab+(", "parentese-na-saida", ["fecha"]],
		["(a+b)", "1", "(", "(", "parentese-na-saida", ["abre"]],
		// Past the nearest "(" of two, and past the only one.
		["(a*(b+c))", "8", "(", "abc+*", "passou-do-parentese", ["aninhados"]],
		["a+(b*c)", "7", "", "abc*+", "passou-do-parentese", ["fecha"]],
		["a*(b+c)", "7", "*", "abc", "operadores-descartados", ["fecha"]],
		["a*(b+c)", "7", "*", "acb", undefined, ["fecha"]],
		// Two mistakes: both rules.
		["a+b*c", "3", "", "a+", "operador-adiantado operando-esquecido", ["operando"]],
		["a*b+c", "4", "×+", "ab", "nao-tirou-maior outro-simbolo", ["precedencia"]],
	]) {
		const {t, b, q} = pergunta_de(s, passo);
		const r = avalia(t, b, q, pilha ?? "", saida, 1);
		assert.equal(r.certo, false, `${s} ${passo}`);
		assert.equal(r.erro, erro, `${s} ${passo}`);
		assert.deepEqual(resultado_da_pergunta(t, b, q, "errada", r.erro), {regras, marca: "errada"}, `${s} ${passo}`);
	}
	// The mistakes that the tutor names besides, by what they break.
	for (const [s, passo, erro, regras] of [
		["a+b", "3", "maiuscula", []],
		["a+b*c", "4", "outro-simbolo", []],
		["a+b*c", "4", "campos-trocados", []],
		["(a+b)", "5", "parentese-ficou", ["fecha"]],
		["((a+b)*c)", "6", "fecha-nao-tirou", ["fecha"]],
		["a+b*c", "4", "operador-na-saida", ["precedencia"]],
		["a-b", "2", "operador-na-saida", ["empilha"]],
		["((a+b)*c)", "4", "operador-na-saida", ["empilha"]],
	]) {
		const {t, b, q} = pergunta_de(s, passo);
		assert.deepEqual(resultado_da_pergunta(t, b, q, "errada", erro).regras, regras, `${s} ${passo} ${erro}`);
	}
	// A right answer, or one helped, goes to every rule of the question.
	const {t, b, q} = pergunta_de("f+y-g*q/h", "8");
	for (const marca of ["certa", "ajuda"])
		assert.deepEqual(resultado_da_pergunta(t, b, q, marca, "mesmo-nivel"), {regras: ["mesmo-nivel", "precedencia"], marca});
	// So, f+y-g*q/h at its step 8 answered with mesmo-nivel leaves precedencia as it was.
	let p = registra(novo_progresso(1), [1, 2, 3, 4].map(() => ({regras: ["precedencia"], marca: "certa"})));
	p = registra(p, [resultado_da_pergunta(t, b, q, "errada", "mesmo-nivel")]);
	assert.ok(dominada(p, "precedencia"));
	assert.deepEqual(p.historico, {precedencia: ["certa", "certa", "certa", "certa"], "mesmo-nivel": ["errada"]});
	assert.equal(p.erradas, 1);
});

test("the exercise under way is kept, and given up it books only what was answered", () => {
	const r = proximo_exercicio(novo_progresso(2, 99), passos_de);
	assert.deepEqual(r.progresso.atual, {expressao: r.expressao, pergunta: 0, resultados: []});
	const feitas = [{regras: ["abre"], marca: "certa"}, {regras: ["operando"], marca: "errada"}];
	const p = anota(r.progresso, 1, feitas);
	assert.deepEqual(p.atual, {expressao: r.expressao, pergunta: 1, resultados: feitas});
	assert.deepEqual(progresso_de_texto(progresso_em_texto(p)), p);
	const anulado = anula_exercicio(p);
	assert.equal(anulado.atual, null);
	assert.deepEqual([anulado.exercicios, anulado.perguntas, anulado.certas, anulado.erradas], [0, 2, 1, 1]);
	assert.deepEqual(anulado.historico, {abre: ["certa"], operando: ["errada"]});
	assert.equal(registra(p, feitas).atual, null);
});

// A learner who answers each question right unless erra(regras) says not,
// over n exercises of the path: the expressions given and the progress.
function caminho(n, erra) {
	let p = novo_progresso(1, 20240601);
	const dados = [];
	for (let i = 0; i < n; i++) {
		const r = proximo_exercicio(p, passos_de, dados.at(-1)?.expressao);
		const {t, b} = passos_de(r.expressao);
		const perguntas = perguntas_do_exercicio(t, b);
		dados.push({expressao: r.expressao, nivel: r.progresso.nivel, regras: perguntas.flatMap((x) => x.regras)});
		p = registra(r.progresso, perguntas.map(({regras}) => ({regras, marca: erra(regras) ? "errada" : "certa"})));
		dados[i].depois = p;
	}
	return dados;
}

test("a learner who makes no mistake completes each level within 8 exercises", (t) => {
	const dados = caminho(30, () => false);
	const fim = dados.findIndex((d) => d.depois.concluido);
	assert.ok(fim >= 0, JSON.stringify(dados.map((d) => d.expressao)));
	// The exercises that each level took.
	const feitos = [1, 2, 3].map((n) => dados.slice(0, fim + 1).filter((d) => d.nivel === n).length);
	t.diagnostic(`exercises per level: ${feitos.join(", ")}`);
	assert.ok(feitos.every((n) => n >= 1 && n <= 8), feitos.join(" "));
	assert.equal(new Set(dados.map((d) => d.expressao)).size, dados.length);
	assert.ok(dados.slice(feitos[0] + feitos[1], fim + 1).every((d) => d.regras.includes("aninhados")));
});

test("a learner who misses every mesmo-nivel question keeps getting it", () => {
	const dados = caminho(15, (regras) => regras.includes("mesmo-nivel"));
	for (const [i, d] of dados.entries()) {
		assert.notEqual(d.expressao, dados[i - 1]?.expressao);
		assert.equal(d.nivel, 1);
		assert.ok(d.regras.includes("mesmo-nivel"), d.expressao);
		assert.ok(!dominada(d.depois, "mesmo-nivel"));
	}
	// The other rules are mastered all the same.
	for (const r of ["operando", "empilha", "fim"])
		assert.ok(dominada(dados.at(-1).depois, r), r);
});

test("the progress as text reads back, and nothing else does", () => {
	const dados = caminho(6, (regras) => regras.includes("precedencia"));
	const {t, b, q} = pergunta_de("(a*(b+c))", "6");
	const p = anota(soma_tempo({...dados.at(-1).depois, atual: {expressao: "(a*(b+c))", pergunta: 0, resultados: []}}, 61.4),
		5, [0, 1, 2, 3, 4].map((i) => resultado_da_pergunta(t, b, q, ["certa", "ajuda", "errada"][i % 3], i === 2 ? "ordem-da-pilha" : undefined)));
	const texto = progresso_em_texto(p);
	assert.match(texto, /^[\x20-\x7e]{1,4096}$/);
	assert.match(texto, / atual=5:empilha\+aninhados\.c,empilha\+aninhados\.a,\.e,empilha\+aninhados\.c,empilha\+aninhados\.a:\(a\*\(b%2Bc\)\)$/);
	assert.deepEqual(progresso_de_texto(texto), p);
	assert.equal(p.tempo, 61);
	assert.deepEqual(progresso_de_texto(progresso_em_texto(novo_progresso(2, 7))), novo_progresso(2, 7));
	const sem_atual = progresso_em_texto({...p, atual: null});
	for (const x of [
		null, undefined, 42, "", "sufixada-treino 2", `${sem_atual} operando=c`, sem_atual.replace(/^(\S+ \S+) \d/, "$1 4"),
		sem_atual.replace(/=([cae]+)/, "=cax"), sem_atual.replace(/=([cae]+)/, "=cccccc"), `${sem_atual} regra=c`,
		`${sem_atual} atual=0::a atual=0::a`, `${sem_atual.replace("atual", "")} atual=0::a operando=c`, `${sem_atual} atual=2:.c:a`,
		`${sem_atual} atual=0::a%2`, `${sem_atual} atual=0::a%2b`, `${sem_atual} atual=0:regra.c:a`, `${sem_atual} atual=1:.constructor:a`, `${sem_atual} atual=0::`,
		"sufixada-treino 2 1 0 0 3 2 0 0 0 0", "sufixada-treino 2 1 0 0 3 3 0 0 0 1", "sufixada-treino 2 1 -1 0 0 0 0 0 0 0",
		"sufixada-treino 3 1 0 0 0 0 0 0 0 0", "sufixada-treino 2 1 0 0 0 0 0 0 0 2", `${texto}`.padEnd(5000, " "),
	])
		assert.equal(progresso_de_texto(x), null, String(x));
	// An exercise too long to keep is left out, never the rest.
	const longa = {...p, atual: {expressao: "a+".repeat(2000), pergunta: 0, resultados: []}};
	assert.deepEqual(progresso_de_texto(progresso_em_texto(longa)), {...p, atual: null});
	// Whatever a course hands back, it never throws.
	let semente = 1;
	const sorteia = (m) => (semente = (semente * 1103515245 + 12345) % 2147483648) % m;
	for (let i = 0; i < 2000; i++) {
		const cortado = [...texto].map((c) => (sorteia(8) === 0 ? String.fromCharCode(32 + sorteia(95)) : c)).join("");
		const r = progresso_de_texto(cortado);
		assert.ok(r === null || progresso_em_texto(r) === cortado, cortado);
	}
});

test("progress kept as right and not is read as marks", () => {
	const p = progresso_de_texto("sufixada-treino 1 2 7 3 10 12 operando=11011 abre=10");
	assert.deepEqual(p, {
		...novo_progresso(2, 7), exercicios: 3, perguntas: 12, certas: 10, erradas: 2,
		historico: {operando: ["certa", "certa", "errada", "certa", "certa"], abre: ["certa", "errada"]},
	});
	assert.ok(dominada(p, "operando") && !dominada(p, "abre"));
	assert.equal(progresso_de_texto("sufixada-treino 1 1 0 0 3 2"), null);
	assert.equal(progresso_de_texto("sufixada-treino 1 1 0 0 0 0 operando=cc"), null);
	// So is such a progress held as an object.
	const objeto = {...novo_progresso(1), historico: {fim: [true, false, true, true, true]}};
	assert.deepEqual(regras_do_progresso(objeto).at(-1).marcas, ["certa", "errada", "certa", "certa", "certa"]);
	assert.ok(dominada(objeto, "fim"));
	assert.deepEqual(registra(objeto, [{regras: ["fim"], marca: "ajuda"}]).historico.fim, ["errada", "certa", "certa", "certa", "ajuda"]);
});
