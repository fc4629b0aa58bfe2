// What the page records through a SCORM 1.2 run-time: where it finds the
// API, the ids and the limits of what it writes, and a session's calls.

import test from "node:test";
import assert from "node:assert/strict";
import {abre_sessao, acha_api, corta, duracao, identificador, le_lancamento} from "../../web/logica/scorm.js";

const API = {LMSInitialize() {}};

// A window with the given parents, each {API} or {outra: true} (of another
// origin, which throws when read), the first one's opener as given.
function janelas(cadeia, opener = null) {
	let acima = null;
	for (const j of [...cadeia].reverse()) {
		const w = {};
		w.parent = acima ?? w;
		if (j.outra)
			Object.defineProperty(w, "API", {get() { throw new Error("SecurityError"); }});
		else
			w.API = j.API;
		acima = w;
	}
	acima.opener = opener;
	return acima;
}

test("the API is found on the window, up to seven parents above it, or on the opener's chain", () => {
	const vazia = {};
	const casos = [
		[janelas([{API}]), API],
		[janelas([vazia, vazia, {API}]), API],
		[janelas([vazia, {outra: true}, {API}]), API],
		[janelas([...Array(7).fill(vazia), {API}]), API],
		[janelas([...Array(8).fill(vazia), {API}]), null],
		[janelas([vazia, {API: {nome: "sem LMSInitialize"}}]), null],
		[janelas([vazia], janelas([vazia, {API}])), API],
		[janelas([vazia, vazia], janelas([vazia])), null],
		[janelas([{outra: true}]), null],
	];
	for (const [i, [w, api]] of casos.entries())
		assert.equal(acha_api(w), api, `case ${i}`);
});

test("ids are printable ASCII without blanks, at most 255 long, and tell long expressions apart", () => {
	const longa = "(a + b) * c - d / e + ".repeat(500);
	const ids = new Set();
	for (const [e, passo] of [["a+b*c", "3"], ["a + b", "fim"], ["é\n+ 😀", "2"], [longa, "7"], [`${longa}z`, "7"], ["%%%", "1"]]) {
		const id = identificador(e, passo);
		assert.match(id, /^[\x21-\x7e]{1,255}$/, e);
		assert.doesNotMatch(id, /%[0-9A-F]?$/, "no escape cut in two");
		assert.equal(identificador(e, passo), id, "the same question, the same id");
		ids.add(id);
	}
	assert.equal(ids.size, 6);
	assert.notEqual(identificador("a+b", "1"), identificador("a+b", "2"));
});

test("texts are cut to the limit with an ellipsis, never inside a character", () => {
	assert.equal(corta("ab+"), "ab+");
	assert.equal(corta("x".repeat(255)), "x".repeat(255));
	assert.equal(corta("x".repeat(256)), `${"x".repeat(254)}…`);
	const emoji = `${"x".repeat(253)}😀😀`;
	assert.equal(corta(emoji), `${"x".repeat(253)}…`);
	assert.equal(corta("x".repeat(5000), 4096).length, 4096);
});

test("launch data names a level or a worksheet, as the page's address does", () => {
	const casos = [
		["nivel=2", {nivel: 2}],
		["?nivel=3", {nivel: 3}],
		[" nivel=1 ", {nivel: 1}],
		["nivel=4", {}],
		["nivel=x", {}],
		["folha=20240601&n=4&nivel=2", {folha: "?folha=20240601&n=4&nivel=2"}],
		["?folha=", {folha: "?folha="}],
		["", {}],
		["outra coisa", {}],
	];
	for (const [texto, esperado] of casos)
		assert.deepEqual(le_lancamento(texto), esperado, texto);
});

test("a time span is written HHHH:MM:SS.SS", () => {
	const casos = [[0, "00:00:00.00"], [1234, "00:00:01.23"], [59999, "00:01:00.00"], [3723450, "01:02:03.45"],
		[100 * 3600e3, "100:00:00.00"], [-5, "00:00:00.00"]];
	for (const [ms, texto] of casos)
		assert.equal(duracao(ms), texto, String(ms));
});

// A run-time that keeps what it is given, as a platform does between
// launches, and lists every call.
function plataforma(dados = {}) {
	const chamadas = [];
	const api = {
		dados: {...dados},
		recusa: false,
		LMSInitialize: (x) => (chamadas.push(["LMSInitialize", x]), api.recusa ? "false" : "true"),
		LMSGetValue: (e) => (chamadas.push(["LMSGetValue", e]), api.dados[e] ?? ""),
		LMSSetValue: (e, v) => (chamadas.push(["LMSSetValue", e, v]), (api.dados[e] = v), "true"),
		LMSCommit: (x) => (chamadas.push(["LMSCommit", x]), "true"),
		LMSFinish: (x) => (chamadas.push(["LMSFinish", x]), "true"),
	};
	api.chamadas = chamadas;
	api.postas = () => chamadas.filter((c) => c[0] !== "LMSGetValue");
	return api;
}

const questao = (passo, certa, resposta = "pilha +, saida a") =>
	({tipo: "questao", expressao: "a+b", passo, resposta, esperada: "pilha +, saida a", certa});

// The last question recorded as lesson_location names it: its step and the
// digest of its expression, as in its id.
const ultima = (passo, expressao = "a+b") => identificador(expressao, passo).split("-").slice(1, 3).join("-");

test("a session records each question, the score and the status, commits after each exercise and finishes once", async () => {
	const api = plataforma({"cmi.core.lesson_status": "not attempted"});
	let relogio = 1000;
	const s = abre_sessao(api, () => relogio);
	assert.equal(s.suspensos, "");
	assert.deepEqual(s.lancamento, {});
	s.questao(questao("2", true));
	s.questao(questao("fim", false, "x".repeat(300)));
	s.exercicio({tipo: "exercicio", expressao: "a+b", certas: 1, total: 2, com_dica: 0});
	s.progresso({tipo: "progresso", texto: "P1", nivel: 1, dominado: false});
	await null;
	s.questao(questao("2", true));
	s.exercicio({tipo: "exercicio", expressao: "a+b", certas: 1, total: 1, com_dica: 0});
	s.progresso({tipo: "progresso", texto: "P2", nivel: 1, dominado: true});
	await null;
	relogio += 61500;
	s.termina();
	s.termina();
	s.questao(questao("2", true));
	await null;
	// The calls that record question n: its id, type, answers and result.
	const registra = (n, passo, resposta, resultado) => [
		["LMSSetValue", `cmi.interactions.${n}.id`, identificador("a+b", passo)],
		["LMSSetValue", `cmi.interactions.${n}.type`, "fill-in"],
		["LMSSetValue", `cmi.interactions.${n}.student_response`, resposta],
		["LMSSetValue", `cmi.interactions.${n}.correct_responses.0.pattern`, "pilha +, saida a"],
		["LMSSetValue", `cmi.interactions.${n}.result`, resultado],
	];
	const pontua = (contagem, passo, raw) => [
		["LMSSetValue", "cmi.core.lesson_location", `${contagem}/${ultima(passo)}`],
		["LMSSetValue", "cmi.core.score.min", "0"],
		["LMSSetValue", "cmi.core.score.max", "100"],
		["LMSSetValue", "cmi.core.score.raw", raw],
	];
	assert.deepEqual(api.postas(), [
		["LMSInitialize", ""],
		["LMSSetValue", "cmi.core.lesson_status", "incomplete"],
		...registra(0, "2", "pilha +, saida a", "correct"),
		...pontua("1/1", "2", "100"),
		...registra(1, "fim", `${"x".repeat(254)}…`, "wrong"),
		...pontua("1/2", "fim", "50"),
		["LMSSetValue", "cmi.suspend_data", "P1"],
		["LMSCommit", ""],
		...registra(2, "2", "pilha +, saida a", "correct"),
		...pontua("2/3", "2", "67"),
		["LMSSetValue", "cmi.suspend_data", "P2"],
		["LMSSetValue", "cmi.core.lesson_status", "passed"],
		["LMSCommit", ""],
		["LMSSetValue", "cmi.core.session_time", "00:01:01.50"],
		["LMSSetValue", "cmi.core.exit", "suspend"],
		["LMSFinish", ""],
	]);
});

test("the next launch reads back the progress, goes on counting and keeps a pass", async () => {
	const api = plataforma({
		"cmi.core.lesson_status": "passed",
		"cmi.core.lesson_location": "2/3",
		"cmi.interactions._count": "3",
		"cmi.suspend_data": "P2",
		"cmi.launch_data": "nivel=2",
	});
	const s = abre_sessao(api);
	assert.equal(s.suspensos, "P2");
	assert.deepEqual(s.lancamento, {nivel: 2});
	s.questao(questao("2", false));
	s.exercicio({tipo: "exercicio", expressao: "a+b", certas: 0, total: 1, com_dica: 0});
	// Level 1 mastered is not the level 2 that the launch asked for; a
	// progress too long to be read back is not written.
	s.progresso({tipo: "progresso", texto: "x".repeat(4097), nivel: 1, dominado: true});
	await null;
	assert.equal(api.dados["cmi.core.lesson_status"], "passed");
	assert.equal(api.dados["cmi.interactions.3.result"], "wrong");
	assert.equal(api.dados["cmi.core.lesson_location"], `2/4/${ultima("2")}`);
	assert.equal(api.dados["cmi.core.score.raw"], "50");
	assert.equal(api.dados["cmi.suspend_data"], "P2");
	assert.ok(!api.postas().some((c) => c[1] === "cmi.core.lesson_status"), "a pass is never set back");
});

test("a question resumed at the next launch, the last one recorded, is not recorded again", () => {
	const antes = {"cmi.core.lesson_location": `2/3/${ultima("2")}`, "cmi.interactions._count": "3"};
	// Resumed: the same question first, then the next.
	let api = plataforma(antes);
	let s = abre_sessao(api);
	s.questao(questao("2", false));
	s.questao(questao("fim", true));
	s.questao(questao("2", false));
	assert.deepEqual(api.postas().filter((c) => c[1].endsWith(".id")).map((c) => c.slice(1)), [
		["cmi.interactions.3.id", identificador("a+b", "fim")],
		["cmi.interactions.4.id", identificador("a+b", "2")],
	]);
	assert.equal(api.dados["cmi.core.lesson_location"], `3/5/${ultima("2")}`);
	// Another question first, or the same step of another expression, is
	// new; so is any question after a lesson_location of the old form.
	for (const [local, primeira] of [[antes["cmi.core.lesson_location"], questao("1", true)],
		[antes["cmi.core.lesson_location"], {...questao("2", true), expressao: "a*b"}], ["2/3", questao("2", true)]]) {
		api = plataforma({...antes, "cmi.core.lesson_location": local});
		s = abre_sessao(api);
		s.questao(primeira);
		assert.equal(api.dados["cmi.interactions.3.result"], "correct", local);
		assert.equal(api.dados["cmi.core.lesson_location"], `3/4/${ultima(primeira.passo, primeira.expressao)}`, local);
	}
});

test("a platform that refuses LMSInitialize gets no other call", () => {
	const api = plataforma();
	api.recusa = true;
	assert.equal(abre_sessao(api), null);
	assert.deepEqual(api.chamadas, [["LMSInitialize", ""]]);
});
