// The training path: the rules of each question, mastery, the exercises
// drawn for the rules not yet mastered, and the progress as text.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de} from "./ferramenta.js";
import {rotulo_da} from "../../web/logica/confere.js";
import {
	dominada, nivel_dominado, novo_progresso, perguntas_do_exercicio, progresso_de_texto, progresso_em_texto,
	proximo_exercicio, regras_do_nivel, registra,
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
		["é", ["2:operando", "fim:fim"]],
	])
		assert.deepEqual(regras_de(s), regras, s);
});

test("a rule is mastered at 4 of its last 5 right at the first try", () => {
	const com = (...x) => registra(novo_progresso(1), x.map((certa) => ({regras: ["operando"], certa})));
	assert.ok(!dominada(com(true, true, true), "operando"));
	assert.ok(dominada(com(true, true, true, true), "operando"));
	assert.ok(dominada(com(true, false, true, true, true), "operando"));
	assert.ok(!dominada(com(true, false, true, false, true, true), "operando"));
	// The oldest results leave the window.
	assert.ok(dominada(com(false, false, true, true, true, true), "operando"));
	assert.ok(!dominada(com(true, true, true, true, false, false), "operando"));
});

test("the path moves to the next level once every rule of its own is mastered", () => {
	assert.deepEqual(regras_do_nivel(1), ["operando", "empilha", "mesmo-nivel", "precedencia", "fim"]);
	const todas = (nivel) => regras_do_nivel(nivel).map((r) => ({regras: [r], certa: true}));
	let p = novo_progresso(1);
	for (let i = 0; i < 3; i++)
		p = registra(p, todas(1));
	assert.equal(p.nivel, 1);
	p = registra(p, todas(1));
	assert.equal(p.nivel, 2);
	assert.ok(!nivel_dominado(p));
	for (let i = 0; i < 4; i++)
		p = registra(p, [{regras: ["abre", "fecha"], certa: true}]);
	assert.equal(p.nivel, 3);
	for (let i = 0; i < 4; i++)
		p = registra(p, [{regras: ["abre"], certa: true}]);
	assert.equal(p.nivel, 3);
	assert.ok(nivel_dominado(p));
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
		p = registra(r.progresso, perguntas.map(({regras}) => ({regras, certa: !erra(regras)})));
		dados[i].depois = p;
	}
	return dados;
}

test("a learner who makes no mistake masters level 1 within 8 exercises", () => {
	const dados = caminho(8, () => false);
	const i = dados.findIndex((d) => d.depois.nivel === 2);
	assert.ok(i >= 0 && i < 8, JSON.stringify(dados.map((d) => d.expressao)));
	assert.equal(new Set(dados.map((d) => d.expressao)).size, dados.length);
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
	const p = dados.at(-1).depois;
	const texto = progresso_em_texto(p);
	assert.match(texto, /^[\x20-\x7e]{1,4096}$/);
	assert.deepEqual(progresso_de_texto(texto), p);
	assert.deepEqual(progresso_de_texto(progresso_em_texto(novo_progresso(2, 7))), novo_progresso(2, 7));
	for (const x of [
		null, undefined, 42, "", "sufixada-treino 1", `${texto} operando=1`, texto.replace(" 1 ", " 4 "),
		texto.replace(/=([01]+)/, "=012"), texto.replace(/=([01]+)/, "=111111"), `${texto} regra=1`,
		"sufixada-treino 1 1 0 0 3 2", "sufixada-treino 1 1 -1 0 0 0", "sufixada-treino 2 1 0 0 0 0", `${texto}`.padEnd(5000, " "),
	])
		assert.equal(progresso_de_texto(x), null, String(x));
	// Whatever a course hands back, it never throws.
	let semente = 1;
	const sorteia = (m) => (semente = (semente * 1103515245 + 12345) % 2147483648) % m;
	for (let i = 0; i < 2000; i++) {
		const cortado = [...texto].map((c) => (sorteia(8) === 0 ? String.fromCharCode(32 + sorteia(95)) : c)).join("");
		const r = progresso_de_texto(cortado);
		assert.ok(r === null || progresso_em_texto(r) === cortado, cortado);
	}
});
