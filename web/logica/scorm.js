// A course's gradebook, through the SCORM 1.2 run-time that a learning
// platform gives the page: where its API is, and what the page records
// there of the learner's practice. Nothing here touches the page: the
// window and the API come in as arguments.

import {conta_perguntas} from "./confere.js";
import {progresso_de_texto, progresso_em_texto} from "./treino.js";

export const MAIS_TEXTO = 255; // characters of an id, a response or a pattern
export const MAIS_SUSPENSOS = 4096; // characters of cmi.suspend_data
const MAIS_SUBIDAS = 7; // parents climbed, as the run-time's own search does

// The API of janela or of one of its parents. A window of another origin
// cannot be read, and the search goes on above it.
function api_acima(janela) {
	let w = janela;
	for (let subidas = 0; w != null; subidas++) {
		try {
			if (w.API != null && typeof w.API.LMSInitialize === "function")
				return w.API;
		} catch {
			// another origin's window
		}
		if (subidas === MAIS_SUBIDAS || w.parent == null || w.parent === w)
			return null;
		w = w.parent;
	}
	return null;
}

// The API that a SCORM 1.2 platform offers janela: on it or a parent, or
// on the window that opened it or a parent of that one; null without one.
export function acha_api(janela) {
	const api = api_acima(janela);
	if (api !== null)
		return api;
	let abriu = null;
	try {
		abriu = janela.opener;
	} catch {
		// another origin's window
	}
	return abriu == null ? null : api_acima(abriu);
}

// texto in at most mais UTF-16 units, as the platform counts them; a cut
// ends in "…", never within a character.
export function corta(texto, mais = MAIS_TEXTO) {
	if (texto.length <= mais)
		return texto;
	let fim = mais - 1;
	if (/[\ud800-\udbff]/.test(texto[fim - 1]))
		fim--;
	return `${texto.slice(0, fim)}…`;
}

// FNV-1a of the UTF-16 units of texto, in 8 hex digits.
function resumo(texto) {
	let h = 0x811c9dc5;
	for (let i = 0; i < texto.length; i++)
		h = Math.imul(h ^ texto.charCodeAt(i), 0x01000193);
	return (h >>> 0).toString(16).padStart(8, "0");
}

// The question at step passo of the expression, in short: the step and a
// digest of the expression.
const marca = (expressao, passo) => `${passo}-${resumo(expressao)}`;

// The id of the question at step passo of the expression: printable ASCII
// without blanks, as the platform wants. The expression is percent-encoded
// and may be cut, so a digest of the whole of it keeps two long ones apart.
export function identificador(expressao, passo) {
	const id = `passo-${marca(expressao, passo)}-${encodeURIComponent(expressao)}`;
	return id.length <= MAIS_TEXTO ? id : id.slice(0, MAIS_TEXTO).replace(/%[0-9A-F]?$/, "");
}

// What the launch data (adlcp:datafromlms) asks the page to start on, in
// the words of the page's own address: "nivel=2" the training path at
// level 2, "folha=SEED;n=N;nivel=L" a worksheet. Its fields are joined by
// ";", as the page's packages write them; packages made before joined them
// by "&", and are read as they were.
export function le_lancamento(texto) {
	let t = texto.trim().replace(/^\?/, "");
	if (!t.includes("&"))
		t = t.replaceAll(";", "&");
	const p = new URLSearchParams(t);
	if (p.has("folha"))
		return {folha: `?${t}`};
	const nivel = Number(p.get("nivel"));
	return [1, 2, 3].includes(nivel) ? {nivel} : {};
}

// The questions right at the first try and the questions recorded, over
// every launch, and the last one, as its step and the digest in its id:
// the platform keeps them in cmi.core.lesson_location as
// "certas/total/STEP-DIGEST", for the score to take in the launches before
// and for a question resumed not to be recorded again. "certas/total"
// alone is read too. Null when the text is none of these.
function le_contagem(texto) {
	const m = /^(\d{1,9})\/(\d{1,9})(?:\/((?:\d{1,9}|fim)-[0-9a-f]{8}))?$/.exec(texto);
	return m && Number(m[1]) <= Number(m[2]) ? {certas: Number(m[1]), total: Number(m[2]), ultima: m[3] ?? ""} : null;
}

const contagem_em_texto = (c) => `${c.certas}/${c.total}/${c.ultima}`;

// Percent-encoding that leaves only letters, digits and "-_.", so that
// " ", ";", ",", ":" and "|" can join what it encodes, and no platform
// reads a quote or a "+" in it.
const codifica = (s) => encodeURIComponent(s).replace(/[!'()*~]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);

function decodifica(s) {
	try {
		return /^[\w.%-]*$/.test(s) ? decodeURIComponent(s) : null;
	} catch {
		return null;
	}
}

// The journal of the questions recorded, the latest last, kept after the
// path's progress in cmi.suspend_data (the two joined by "|"), so that a
// platform that forgets the interactions at every launch, as ILIAS does,
// is given them again: "sufixada-diario 1 TOTAL" and, for each run of
// questions on one expression, ";EXPRESSION" and ",STEP:MARK:EXPECTED",
// with ":ANSWER" when the answer was another, MARK 1 for right at the
// first try, 0 if not, each text encoded by codifica. TOTAL counts the
// questions of every launch, as lesson_location does; where the journal
// does not fit, the oldest are left out.
const DIARIO = "sufixada-diario 1";

function diario_em_texto(total, questoes) {
	let texto = `${DIARIO} ${total}`;
	let expressao = null;
	for (const q of questoes) {
		if (q.expressao !== expressao)
			texto += `;${codifica(q.expressao)}`;
		expressao = q.expressao;
		texto += `,${q.passo}:${Number(q.certa)}:${codifica(q.esperada)}${q.resposta === q.esperada ? "" : `:${codifica(q.resposta)}`}`;
	}
	return texto;
}

// The journal that the text gives: {total, questoes}, or null when it is
// not one.
function diario_de_texto(texto) {
	const [cabeca, ...grupos] = texto.split(";");
	const m = /^sufixada-diario 1 (0|[1-9]\d{0,8})$/.exec(cabeca);
	if (m === null)
		return null;
	const questoes = [];
	for (const g of grupos) {
		const [e, ...qs] = g.split(",");
		const expressao = decodifica(e);
		if (expressao === null || expressao === "" || qs.length === 0)
			return null;
		for (const q of qs) {
			const [passo, certa, esperada, resposta = esperada, ...resto] = q.split(":");
			const [x, y] = [decodifica(esperada ?? ""), decodifica(resposta)];
			if (!/^(fim|[1-9]\d{0,3})$/.test(passo) || !/^[01]$/.test(certa) || x === null || y === null ||
				resto.length > 0 || x.length > MAIS_TEXTO || y.length > MAIS_TEXTO)
				return null;
			questoes.push({expressao, passo: passo === "fim" ? passo : Number(passo), certa: certa === "1", esperada: x, resposta: y});
		}
	}
	return questoes.length <= Number(m[1]) ? {total: Number(m[1]), questoes} : null;
}

// suspend_data of the progress texto and of the journal, within the 4,096
// characters: the journal's oldest questions go first. Gives it and how
// many questions of the journal were left out.
function suspensos_em_texto(texto, total, questoes) {
	for (let de = 0; de <= questoes.length; de++) {
		const tudo = `${texto}|${diario_em_texto(total, questoes.slice(de))}`;
		if (tudo.length <= MAIS_SUSPENSOS)
			return {texto: tudo, de};
	}
	return {texto, de: questoes.length};
}

// A value of the course, quoted in a notice: its first 16 characters, a
// control or a direction mark shown by its code, so that none reorders
// or hides the notice's words.
const cita = (v) => `“${[...v.slice(0, 16)].map((c) => (/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u.test(c)
	? `[U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")}]` : c)).join("")}${v.length > 16 ? "…" : ""}”`;

// A time span as the platform writes one, HHHH:MM:SS.SS.
export function duracao(ms) {
	const s = Math.max(0, Math.round(ms / 10)) / 100;
	const h = Math.min(9999, Math.floor(s / 3600));
	const dois = (x) => String(x).padStart(2, "0");
	return `${dois(h)}:${dois(Math.floor(s / 60) % 60)}:${(s % 60).toFixed(2).padStart(5, "0")}`;
}

// The path's progress that the course kept, texto, as far as it can be:
// an exercise under way that claims more questions than its expression
// has is left out. Gives the progress to resume ("" for none) and the
// notice for what did not fit ("" for none).
export function confere_progresso(texto) {
	if (texto === "")
		return {texto, aviso: ""};
	const p = progresso_de_texto(texto);
	if (p === null)
		return {texto: "", aviso: `O curso guardou um progresso do treino que esta página não lê (${cita(texto)}): o treino começa de novo, e o que o curso guardou dá lugar ao novo.`};
	const a = p.atual;
	const perguntas = a === null ? 0 : conta_perguntas(new TextEncoder().encode(a.expressao));
	if (a !== null && (a.pergunta > perguntas || a.resultados.length > perguntas)) {
		return {
			texto: progresso_em_texto({...p, atual: null}),
			aviso: `O curso guardou ${a.resultados.length} respostas para o exercício ${cita(a.expressao)}, que tem ${perguntas} questões: esse exercício fica de fora, e o treino segue do resto.`,
		};
	}
	return {texto, aviso: ""};
}

// A session with the platform's api, opened by LMSInitialize: null when
// the platform refuses it. What it read at the start (the progress kept
// in cmi.suspend_data, the launch data, the notices for the values that
// did not fit) and one function for each event of practice; termina
// closes it, and any call after that does nothing.
//
// Each question goes in a commit of its own, so that little is lost where
// the platform cannot save at the end. The interactions are numbered on
// from cmi.interactions._count; a platform that empties them at every
// launch (ILIAS, which reads 0 and refuses an index past the next one) is
// given the questions of the journal again, from 0, at the start.
export function abre_sessao(api, agora = Date.now) {
	if (String(api.LMSInitialize("")) !== "true")
		return null;
	const inicio = agora();
	const le = (e) => String(api.LMSGetValue(e) ?? "");
	const poe = (e, v) => String(api.LMSSetValue(e, String(v))) === "true";
	const avisos = [];
	let aberta = true;
	let a_gravar = false;
	const grava = () => {
		a_gravar = false;
		if (aberta)
			api.LMSCommit("");
	};
	const agenda = () => {
		if (!a_gravar)
			queueMicrotask(grava);
		a_gravar = true;
	};

	let situacao = le("cmi.core.lesson_status");
	if (situacao !== "passed" && situacao !== "completed") {
		situacao = "incomplete";
		poe("cmi.core.lesson_status", situacao);
	}
	const lancamento = le_lancamento(le("cmi.launch_data"));
	const nivel = lancamento.nivel ?? 1;

	const guardados = le("cmi.suspend_data");
	const barra = guardados.indexOf("|");
	const progresso = confere_progresso(barra < 0 ? guardados : guardados.slice(0, barra));
	if (progresso.aviso !== "")
		avisos.push(progresso.aviso);
	let diario = barra < 0 ? null : diario_de_texto(guardados.slice(barra + 1));
	if (barra >= 0 && diario === null)
		avisos.push(`O curso guardou um diário de questões que esta página não lê (${cita(guardados.slice(barra + 1))}): começa um novo.`);

	// n: the next interaction; null once none may be written.
	const conta = le("cmi.interactions._count");
	let n = /^(0|[1-9]\d{0,8})$/.test(conta) ? Number(conta) : conta === "" ? 0 : null;
	if (n === null)
		avisos.push(`O curso diz ter ${cita(conta)} interações guardadas, o que não pode ser: as questões desta vez não vão para o relatório do curso, só a nota.`);
	const local = le("cmi.core.lesson_location");
	let contagem = le_contagem(local);
	if (contagem === null && local !== "")
		avisos.push(`O curso guardou onde o aluno parou como ${cita(local)}, o que esta página não escreveu: a nota recomeça a contar.`);
	// A platform that keeps the interactions has at least as many as the
	// questions counted; one that empties them, the journal's count.
	else if (contagem !== null && n !== null && contagem.total > (n > 0 ? n : diario?.total ?? 0)) {
		avisos.push(`O curso diz que o aluno respondeu ${contagem.total} questões, mas guarda ${n > 0 ? n : diario?.total ?? 0}: a nota recomeça a contar.`);
		contagem = null;
	} else if (contagem !== null && n === 0 && diario !== null && diario.total !== contagem.total) {
		avisos.push(`O curso diz que o aluno respondeu ${contagem.total} questões, e o diário, ${diario.total}: a nota recomeça a contar.`);
		contagem = null;
	}
	contagem ??= {certas: 0, total: 0, ultima: ""};
	if (diario !== null && diario.total !== contagem.total)
		diario = null;
	let questoes = diario?.questoes ?? [];
	let texto_do_progresso = progresso.texto;

	// One question as interaction n, if the platform takes it; a refusal
	// stops the recording, so that no index after it is tried.
	const registra = (q) => {
		if (n === null)
			return;
		const i = `cmi.interactions.${n}`;
		if (!poe(`${i}.id`, identificador(q.expressao, q.passo))) {
			n = null;
			return;
		}
		n++;
		poe(`${i}.type`, "fill-in");
		poe(`${i}.student_response`, corta(q.resposta));
		poe(`${i}.correct_responses.0.pattern`, corta(q.esperada));
		poe(`${i}.result`, q.certa ? "correct" : "wrong");
	};
	if (n === 0 && questoes.length > 0) {
		for (const q of questoes)
			registra(q);
		agenda();
	}

	const poe_suspensos = () => {
		const r = suspensos_em_texto(texto_do_progresso, contagem.total, questoes);
		questoes = questoes.slice(r.de);
		poe("cmi.suspend_data", r.texto);
	};
	const guarda = (texto) => {
		if (!aberta || texto.length > MAIS_SUSPENSOS)
			return;
		texto_do_progresso = texto;
		poe_suspensos();
		agenda();
	};

	// The launch before may have ended on a question that this one asks
	// again, where an exercise under way is resumed.
	let primeira = true;

	return {
		suspensos: progresso.texto,
		lancamento,
		avisos,
		// Each question recorded once, and the counts with it, so that
		// lesson_location and the interactions go in step.
		questao({expressao, passo, resposta, esperada, certa}) {
			if (!aberta)
				return;
			const esta = marca(expressao, passo);
			const de_novo = primeira && esta === contagem.ultima;
			primeira = false;
			if (de_novo)
				return;
			const q = {expressao, passo, resposta: corta(resposta), esperada: corta(esperada), certa};
			registra(q);
			contagem.certas += certa;
			contagem.total++;
			contagem.ultima = esta;
			questoes.push(q);
			poe("cmi.core.lesson_location", contagem_em_texto(contagem));
			poe("cmi.core.score.min", 0);
			poe("cmi.core.score.max", 100);
			poe("cmi.core.score.raw", Math.round((100 * contagem.certas) / contagem.total));
			poe_suspensos();
			agenda();
		},
		// The path's progress as it stands, for the next launch.
		guarda,
		progresso({texto, nivel: deste, dominado}) {
			if (!aberta)
				return;
			guarda(texto);
			if (dominado && deste >= nivel && situacao !== "passed") {
				situacao = "passed";
				poe("cmi.core.lesson_status", situacao);
			}
			agenda();
		},
		termina() {
			if (!aberta)
				return;
			aberta = false;
			poe("cmi.core.session_time", duracao(agora() - inicio));
			// The progress is kept for the next launch.
			poe("cmi.core.exit", "suspend");
			api.LMSFinish("");
		},
	};
}
