// A course's gradebook, through the SCORM 1.2 run-time that a learning
// platform gives the page: where its API is, and what the page records
// there of the learner's practice. Nothing here touches the page: the
// window and the API come in as arguments.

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
// level 2, "folha=SEED&n=N&nivel=L" a worksheet.
export function le_lancamento(texto) {
	const t = texto.trim().replace(/^\?/, "");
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
// alone is read too.
function le_contagem(texto) {
	const m = /^(\d{1,9})\/(\d{1,9})(?:\/((?:\d{1,9}|fim)-[0-9a-f]{8}))?$/.exec(texto);
	return m && Number(m[1]) <= Number(m[2])
		? {certas: Number(m[1]), total: Number(m[2]), ultima: m[3] ?? ""}
		: {certas: 0, total: 0, ultima: ""};
}

const contagem_em_texto = (c) => `${c.certas}/${c.total}/${c.ultima}`;

// A time span as the platform writes one, HHHH:MM:SS.SS.
export function duracao(ms) {
	const s = Math.max(0, Math.round(ms / 10)) / 100;
	const h = Math.min(9999, Math.floor(s / 3600));
	const dois = (x) => String(x).padStart(2, "0");
	return `${dois(h)}:${dois(Math.floor(s / 60) % 60)}:${(s % 60).toFixed(2).padStart(5, "0")}`;
}

// A session with the platform's api, opened by LMSInitialize: null when
// the platform refuses it. What it read at the start (the progress kept
// in cmi.suspend_data, the launch data) and one function for each event
// of practice; termina closes it, and any call after that does nothing.
export function abre_sessao(api, agora = Date.now) {
	if (String(api.LMSInitialize("")) !== "true")
		return null;
	const inicio = agora();
	const le = (e) => String(api.LMSGetValue(e) ?? "");
	const poe = (e, v) => api.LMSSetValue(e, String(v));
	let aberta = true;
	let a_gravar = false;
	const grava = () => {
		a_gravar = false;
		if (aberta)
			api.LMSCommit("");
	};
	// The events of one exercise come together, and go in one commit.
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
	let n = Number.parseInt(le("cmi.interactions._count"), 10) || 0;
	const contagem = le_contagem(le("cmi.core.lesson_location"));
	const lancamento = le_lancamento(le("cmi.launch_data"));
	const nivel = lancamento.nivel ?? 1;

	// The launch before may have ended on a question that this one asks
	// again, where an exercise under way is resumed.
	let primeira = true;
	// A cut progress would not be read back: better none.
	const poe_suspensos = (texto) => {
		if (texto.length <= MAIS_SUSPENSOS)
			poe("cmi.suspend_data", texto);
	};

	return {
		suspensos: le("cmi.suspend_data"),
		lancamento,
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
			const i = `cmi.interactions.${n++}`;
			poe(`${i}.id`, identificador(expressao, passo));
			poe(`${i}.type`, "fill-in");
			poe(`${i}.student_response`, corta(resposta));
			poe(`${i}.correct_responses.0.pattern`, corta(esperada));
			poe(`${i}.result`, certa ? "correct" : "wrong");
			contagem.certas += certa;
			contagem.total++;
			contagem.ultima = esta;
			poe("cmi.core.lesson_location", contagem_em_texto(contagem));
			poe("cmi.core.score.min", 0);
			poe("cmi.core.score.max", 100);
			poe("cmi.core.score.raw", Math.round((100 * contagem.certas) / contagem.total));
		},
		exercicio() {
			if (aberta)
				agenda();
		},
		// The path's progress as it stands, for the next launch.
		guarda(texto) {
			if (aberta)
				poe_suspensos(texto);
		},
		progresso({texto, nivel: deste, dominado}) {
			if (!aberta)
				return;
			poe_suspensos(texto);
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
