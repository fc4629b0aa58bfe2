// What the page records through a SCORM 1.2 run-time: where it finds the
// API, the ids and the limits of what it writes, and a session's calls.

import test from "node:test";
import assert from "node:assert/strict";
import {abre_sessao, acha_api, corta, duracao, identificador, le_lancamento} from "../../web/logica/scorm.js";
import {novo_progresso, progresso_em_texto} from "../../web/logica/treino.js";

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
		["folha=20240601;n=4;nivel=2;versao=aluno", {folha: "?folha=20240601&n=4&nivel=2&versao=aluno"}],
		["folha;e=a%2Bb;e=%28x%29%27;versao=aluno", {folha: "?folha&e=a%2Bb&e=%28x%29%27&versao=aluno"}],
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
// launches, and lists every call. As ILIAS (esquece), it empties the
// interactions at LMSInitialize, so that _count reads 0, and refuses an
// index past the next one with error 201.
function plataforma(dados = {}, {esquece = false} = {}) {
	const chamadas = [];
	const conta = () => new Set(Object.keys(api.dados).filter((k) => /^cmi\.interactions\.\d+\./.test(k))
		.map((k) => k.split(".")[2])).size;
	const api = {
		dados: {...dados},
		recusa: false,
		erro: "0",
		LMSInitialize: (x) => {
			chamadas.push(["LMSInitialize", x]);
			if (esquece) {
				for (const k of Object.keys(api.dados).filter((k) => k.startsWith("cmi.interactions.")))
					delete api.dados[k];
			}
			return api.recusa ? "false" : "true";
		},
		LMSGetValue: (e) => (chamadas.push(["LMSGetValue", e]),
		e === "cmi.interactions._count" && (esquece || !(e in api.dados)) ? String(conta()) : api.dados[e] ?? ""),
		LMSSetValue: (e, v) => {
			chamadas.push(["LMSSetValue", e, v]);
			const m = /^cmi\.interactions\.(\d+)\./.exec(e);
			if (esquece && m && Number(m[1]) > conta()) {
				api.erro = "201";
				return "false";
			}
			api.dados[e] = v;
			return "true";
		},
		LMSCommit: (x) => (chamadas.push(["LMSCommit", x]), "true"),
		LMSFinish: (x) => (chamadas.push(["LMSFinish", x]), "true"),
	};
	api.chamadas = chamadas;
	api.postas = () => chamadas.filter((c) => c[0] !== "LMSGetValue");
	return api;
}

const questao = (passo, certa, resposta = "pilha +, saida a", expressao = "a+b") =>
	({tipo: "questao", expressao, passo, resposta, esperada: "pilha +, saida a", certa});

// The last question recorded as lesson_location names it: its step and the
// digest of its expression, as in its id.
const ultima = (passo, expressao = "a+b") => identificador(expressao, passo).split("-").slice(1, 3).join("-");

// Two texts of the path's progress, as the page writes them.
const P1 = progresso_em_texto(novo_progresso(1, 5));
const P2 = progresso_em_texto({...novo_progresso(1, 6), atual: {expressao: "a+b", pergunta: 1, resultados: [{regras: ["operando"], marca: "certa"}]}});

// The interactions that the platform holds: [id, student_response, result].
const guardadas = (api) => {
	const r = [];
	for (let i = 0; `cmi.interactions.${i}.id` in api.dados; i++)
		r.push(["id", "student_response", "result"].map((c) => api.dados[`cmi.interactions.${i}.${c}`]));
	return r;
};

test("a session records each question, the score and the status, commits after each question and finishes once", async () => {
	const api = plataforma({"cmi.core.lesson_status": "not attempted"});
	let relogio = 1000;
	const s = abre_sessao(api, () => relogio);
	assert.equal(s.suspensos, "");
	assert.deepEqual(s.lancamento, {});
	assert.deepEqual(s.avisos, []);
	s.questao(questao("2", true));
	await null;
	s.questao(questao("fim", false, "x".repeat(300)));
	s.progresso({tipo: "progresso", texto: P1, nivel: 1, dominado: false});
	await null;
	s.questao(questao("2", true));
	s.progresso({tipo: "progresso", texto: P2, nivel: 1, dominado: true});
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
	const q1 = "a%2Bb,2:1:pilha%20%2B%2C%20saida%20a";
	const q2 = `,fim:0:pilha%20%2B%2C%20saida%20a:${"x".repeat(254)}%E2%80%A6`;
	const q3 = ",2:1:pilha%20%2B%2C%20saida%20a";
	assert.deepEqual(api.postas(), [
		["LMSInitialize", ""],
		["LMSSetValue", "cmi.core.lesson_status", "incomplete"],
		...registra(0, "2", "pilha +, saida a", "correct"),
		...pontua("1/1", "2", "100"),
		["LMSSetValue", "cmi.suspend_data", `|sufixada-diario 1 1;${q1}`],
		["LMSCommit", ""],
		...registra(1, "fim", `${"x".repeat(254)}…`, "wrong"),
		...pontua("1/2", "fim", "50"),
		["LMSSetValue", "cmi.suspend_data", `|sufixada-diario 1 2;${q1}${q2}`],
		["LMSSetValue", "cmi.suspend_data", `${P1}|sufixada-diario 1 2;${q1}${q2}`],
		["LMSCommit", ""],
		...registra(2, "2", "pilha +, saida a", "correct"),
		...pontua("2/3", "2", "67"),
		["LMSSetValue", "cmi.suspend_data", `${P1}|sufixada-diario 1 3;${q1}${q2}${q3}`],
		["LMSSetValue", "cmi.suspend_data", `${P2}|sufixada-diario 1 3;${q1}${q2}${q3}`],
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
		"cmi.suspend_data": P2,
		"cmi.launch_data": "nivel=2",
	});
	const s = abre_sessao(api);
	assert.equal(s.suspensos, P2);
	assert.deepEqual(s.lancamento, {nivel: 2});
	s.questao(questao("2", false));
	// Level 1 mastered is not the level 2 that the launch asked for; a
	// progress too long to be read back is not written.
	s.progresso({tipo: "progresso", texto: "x".repeat(4097), nivel: 1, dominado: true});
	await null;
	assert.equal(api.dados["cmi.core.lesson_status"], "passed");
	assert.equal(api.dados["cmi.interactions.3.result"], "wrong");
	assert.equal(api.dados["cmi.core.lesson_location"], `2/4/${ultima("2")}`);
	assert.equal(api.dados["cmi.core.score.raw"], "50");
	assert.ok(api.dados["cmi.suspend_data"].startsWith(`${P2}|sufixada-diario 1 4;`));
	assert.ok(!api.postas().some((c) => c[1] === "cmi.core.lesson_status"), "a pass is never set back");
	assert.ok(!api.postas().some((c) => /^cmi\.interactions\.[0-2]\./.test(c[1])), "nothing is written twice");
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

// Two launches, with what the platform kept of the first, each answering
// its questions; gives the platform.
async function duas_vezes(opcoes, primeiras, segundas) {
	const api = plataforma({"cmi.core.lesson_status": "not attempted"}, opcoes);
	for (const questoes of [primeiras, segundas]) {
		const s = abre_sessao(api);
		assert.deepEqual(s.avisos, []);
		for (const q of questoes) {
			s.questao(q);
			await null;
		}
		s.termina();
	}
	return api;
}

test("a platform that empties the interactions at every launch is given the launch before's again, at no index it refuses", async () => {
	const primeiras = [questao("1", true, undefined, "a*b"), questao("2", false, "z", "a*b")];
	const segundas = [questao("1", true), questao("fim", false, "y")];
	const ilias = await duas_vezes({esquece: true}, primeiras, segundas);
	const moodle = await duas_vezes({}, primeiras, segundas);
	assert.equal(ilias.erro, "0", "no index refused");
	for (const api of [ilias, moodle]) {
		assert.deepEqual(guardadas(api), [...primeiras, ...segundas].map((q) =>
			[identificador(q.expressao, q.passo), q.resposta, q.certa ? "correct" : "wrong"]));
		assert.equal(api.dados["cmi.core.lesson_location"], `2/4/${ultima("fim")}`);
		assert.equal(api.dados["cmi.core.score.raw"], "50");
	}
	// Where the platform keeps them, each is written once.
	const ids = moodle.postas().filter((c) => c[1].endsWith(".id")).map((c) => c[1]);
	assert.deepEqual(ids, [0, 1, 2, 3].map((i) => `cmi.interactions.${i}.id`));
});

test("the journal keeps within suspend_data's 4,096 characters, the oldest questions left out", async () => {
	const api = plataforma({"cmi.core.lesson_status": "not attempted"}, {esquece: true});
	let s = abre_sessao(api);
	const longa = "(a+b)*c-".repeat(4);
	const todas = [];
	for (let i = 0; i < 60; i++) {
		const q = {...questao(String(1 + (i % 9)), i % 3 > 0, `resposta ${i}`, `${longa}${i}`), esperada: "+ * | a b c"};
		todas.push(q);
		s.questao(q);
		await null;
		assert.ok(api.dados["cmi.suspend_data"].length <= 4096);
	}
	s.guarda(P2);
	s.termina();
	assert.ok(api.dados["cmi.suspend_data"].startsWith(`${P2}|sufixada-diario 1 60;`));
	s = abre_sessao(api);
	assert.deepEqual(s.avisos, []);
	assert.equal(s.suspensos, P2);
	const de_novo = guardadas(api);
	assert.ok(de_novo.length > 5 && de_novo.length < 60, String(de_novo.length));
	assert.deepEqual(de_novo, todas.slice(-de_novo.length).map((q) =>
		[identificador(q.expressao, q.passo), q.resposta, q.certa ? "correct" : "wrong"]));
	assert.equal(api.dados["cmi.core.lesson_location"], `40/60/${ultima(todas[59].passo, todas[59].expressao)}`);
});

test("a course's values that cannot be are named in a notice, and nothing is written from them", async () => {
	const casos = [
		// [what the course holds, the notice's words, what may be written]
		[{"cmi.interactions._count": "-5"}, "“-5” interações", "nenhuma"],
		[{"cmi.interactions._count": "100000000000000000000"}, "“1000000000000000…” interações", "nenhuma"],
		[{"cmi.core.lesson_location": "999999999/999999999"}, "respondeu 999999999 questões, mas guarda 0", 0],
		[{"cmi.core.lesson_location": "7/9", "cmi.interactions._count": "4"}, "respondeu 9 questões, mas guarda 4", 4],
		[{"cmi.core.lesson_location": "outra coisa"}, "“outra coisa”", 0],
		[{"cmi.core.lesson_location": "1/\u202e2\n"}, "“1/[U+202E]2[U+000A]”", 0],
		[{"cmi.suspend_data": "sufixada-treino 2 1 5 0 0 0 0 0 0 0 atual=50:" +
			Array(50).fill("operando.c").join(",") + ":a%2Bb"}, "50 respostas para o exercício “a+b”, que tem 4 questões", 0],
		[{"cmi.suspend_data": `${P1}|sufixada-diario 1 x`}, "diário de questões", 0],
	];
	for (const [dados, aviso, de] of casos) {
		const api = plataforma(dados);
		const s = abre_sessao(api);
		assert.equal(s.avisos.length, 1, aviso);
		assert.ok(s.avisos[0].includes(aviso), s.avisos[0]);
		s.questao(questao("2", true));
		await null;
		const escritas = api.postas().filter((c) => c[1]?.startsWith("cmi.interactions.")).map((c) => c[1].split(".")[2]);
		assert.deepEqual([...new Set(escritas)], de === "nenhuma" ? [] : [String(de)], aviso);
		// The score counts from this launch on.
		assert.equal(api.dados["cmi.core.score.raw"], "100", aviso);
		assert.equal(api.dados["cmi.core.lesson_location"].split("/").slice(0, 2).join("/"), "1/1", aviso);
	}
	// The exercise that claimed too much is left out, and the rest of the
	// progress goes on.
	const s = abre_sessao(plataforma(casos.find((c) => c[1].includes("respostas"))[0]));
	assert.equal(s.suspensos, P1);
});

test("a platform that refuses LMSInitialize gets no other call", () => {
	const api = plataforma();
	api.recusa = true;
	assert.equal(abre_sessao(api), null);
	assert.deepEqual(api.chamadas, [["LMSInitialize", ""]]);
});
