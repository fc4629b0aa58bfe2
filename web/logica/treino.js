// The training path: the rules each question exercises, which of them the
// learner has mastered, the next exercise for those not yet mastered, and
// the whole progress as a short text that a browser or a course keeps.

import {antes_da, caractere, pergunta_em} from "./confere.js";
import {OPERADOR, nivel} from "./diagnostico.js";
import {gera_exercicios} from "./exercicios.js";

const REGRAS = ["operando", "empilha", "mesmo-nivel", "precedencia", "abre", "fecha", "fim"];
const NIVEIS = 3;

// The rules in words, as the page lists them.
const NOMES_DAS_REGRAS = {
	"operando": "Um operando vai para a saída",
	"empilha": "Um operador entra na pilha vazia ou sobre um “(”",
	"mesmo-nivel": "Operadores do mesmo nível: o que veio antes sai primeiro",
	"precedencia": "Precedência: “*” e “/” antes de “+” e “-”",
	"abre": "Um “(” entra na pilha",
	"fecha": "Um “)” esvazia a pilha até o seu “(”",
	"fim": "No fim, a pilha se esvazia na saída",
};

// Level 1 has no parentheses.
export const regras_do_nivel = (nivel) => (nivel === 1 ? REGRAS.filter((r) => r !== "abre" && r !== "fecha") : REGRAS);

const JANELA = 5; // a rule is judged on its last 5 questions
const PARA_DOMINAR = 4; // of which this many right at the first try, without a hint
const SORTEIOS = 200; // candidates drawn for one exercise at most

// The rules that question q of the expression b (trace t) exercises: the
// decisions that its character asks for.
export function regras_da_pergunta(t, b, q) {
	if (q.fim)
		return ["fim"];
	const c = caractere(b, q);
	if (c === "(")
		return ["abre"];
	if (c === ")")
		return ["fecha"];
	if (!OPERADOR.has(c))
		return ["operando"];
	const p = [...antes_da(t, q).pilha];
	if (p.length === 0 || p[p.length - 1] === "(")
		return ["empilha"];
	// Each entry it meets on the way down is a comparison of levels, until
	// one stays.
	const r = new Set();
	for (let i = p.length - 1; i >= 0 && p[i] !== "("; i--) {
		r.add(nivel(p[i]) === nivel(c) ? "mesmo-nivel" : "precedencia");
		if (nivel(c) > nivel(p[i]))
			break;
	}
	return [...r];
}

// The questions of the expression b, each with the rules it exercises.
export function perguntas_do_exercicio(t, b) {
	const lista = [];
	for (let q = pergunta_em(b, 0); ; q = pergunta_em(b, q.ate)) {
		lista.push({q, regras: regras_da_pergunta(t, b, q)});
		if (q.fim)
			return lista;
	}
}

// A new path at level nivel. Each rule keeps its last results, oldest
// first (true: right at the first try without a hint); semente is the seed
// of the next exercise to draw.
export function novo_progresso(nivel = 1, semente = 0) {
	return {nivel, semente: semente >>> 0, exercicios: 0, certas: 0, perguntas: 0, historico: {}};
}

// The rule's last results, and how many of them were right.
const historico_de = (progresso, regra) => progresso.historico[regra] ?? [];
const acertos = (h) => h.filter((x) => x).length;

export const dominada = (progresso, regra) => acertos(historico_de(progresso, regra)) >= PARA_DOMINAR;

const por_dominar = (progresso) => regras_do_nivel(progresso.nivel).filter((r) => !dominada(progresso, r));
export const nivel_dominado = (progresso) => por_dominar(progresso).length === 0;

// The progress after an exercise whose questions were settled as
// resultados, [{regras, certa}], in order. Once every rule of its level is
// mastered, the path goes on to the next level.
export function registra(progresso, resultados) {
	const historico = {...progresso.historico};
	let certas = 0;
	for (const {regras, certa} of resultados) {
		certas += certa;
		for (const r of regras)
			historico[r] = [...(historico[r] ?? []), certa].slice(-JANELA);
	}
	const p = {
		...progresso,
		exercicios: progresso.exercicios + 1,
		certas: progresso.certas + certas,
		perguntas: progresso.perguntas + resultados.length,
		historico,
	};
	if (nivel_dominado(p) && p.nivel < NIVEIS)
		p.nivel++;
	return p;
}

// The next exercise of the path: drawn from the seeds that follow the
// progress's, the first that has a question of each rule not yet
// mastered, or failing that the one with most of them, but never one
// without mesmo-nivel while that rule is not mastered, and never the
// expression just done (ultima). passos_de(s) gives the trace of s, read
// by indexa, and its bytes: {t, b}. Gives the expression and the progress
// with its seed moved on.
export function proximo_exercicio(progresso, passos_de, ultima = null) {
	const falta = por_dominar(progresso);
	const exige = falta.filter((r) => r === "mesmo-nivel");
	let melhor = null;
	let semente = progresso.semente;
	for (let i = 0; i < SORTEIOS; i++) {
		const [s] = gera_exercicios(semente, 1, progresso.nivel);
		semente = (semente + 1) >>> 0;
		if (s === ultima)
			continue;
		const {t, b} = passos_de(s);
		const tem = new Set(perguntas_do_exercicio(t, b).flatMap((x) => x.regras));
		if (!exige.every((r) => tem.has(r)))
			continue;
		const cobre = falta.filter((r) => tem.has(r)).length;
		if (melhor === null || cobre > melhor.cobre)
			melhor = {s, cobre};
		if (cobre === falta.length)
			break;
	}
	return {expressao: melhor?.s ?? gera_exercicios(semente, 1, progresso.nivel)[0], progresso: {...progresso, semente}};
}

// Each rule of the path's level, mastered or not, and its last results.
export const regras_do_progresso = (progresso) =>
	regras_do_nivel(progresso.nivel).map((regra) => {
		const h = historico_de(progresso, regra);
		return {regra, nome: NOMES_DAS_REGRAS[regra], dominada: dominada(progresso, regra), certas: acertos(h), vistas: h.length};
	});

// The progress as printable ASCII, for a browser's storage or a course's
// suspend_data (4,096 characters at most; this takes under 200):
// "sufixada-treino 1 NIVEL SEMENTE EXERCICIOS CERTAS PERGUNTAS" and each
// rule seen as REGRA=RESULTS, 1 right and 0 not, oldest first.
const CABECA = "sufixada-treino 1";

export function progresso_em_texto(progresso) {
	const {nivel, semente, exercicios, certas, perguntas, historico} = progresso;
	const regras = REGRAS.filter((r) => historico[r]?.length > 0).map((r) => `${r}=${historico[r].map(Number).join("")}`);
	return [CABECA, nivel, semente, exercicios, certas, perguntas, ...regras].join(" ");
}

// The progress that the text gives, or null when it is not one.
export function progresso_de_texto(texto) {
	if (typeof texto !== "string" || texto.length > 4096 || !texto.startsWith(`${CABECA} `))
		return null;
	const [nivel, semente, exercicios, certas, perguntas, ...regras] = texto.slice(CABECA.length + 1).split(" ");
	const numero = (x, ate) => (/^(0|[1-9]\d{0,9})$/.test(x ?? "") && Number(x) <= ate ? Number(x) : NaN);
	const p = {
		nivel: numero(nivel, NIVEIS),
		semente: numero(semente, 0xffffffff),
		exercicios: numero(exercicios, Number.MAX_SAFE_INTEGER),
		certas: numero(certas, Number.MAX_SAFE_INTEGER),
		perguntas: numero(perguntas, Number.MAX_SAFE_INTEGER),
		historico: {},
	};
	if (!(p.nivel >= 1) || [p.semente, p.exercicios, p.certas, p.perguntas].some(Number.isNaN) || p.certas > p.perguntas)
		return null;
	for (const x of regras) {
		const m = /^([a-z-]+)=([01]{1,5})$/.exec(x);
		if (m === null || !REGRAS.includes(m[1]) || m[1] in p.historico)
			return null;
		p.historico[m[1]] = [...m[2]].map((c) => c === "1");
	}
	return p;
}

// Where the path stands, in words.
export function progresso_em_palavras(progresso) {
	const falta = por_dominar(progresso).length;
	const nivel = `Nível ${progresso.nivel} de ${NIVEIS}`;
	if (falta === 0)
		return `${nivel}: todas as regras dominadas.`;
	return `${nivel}: ${falta === 1 ? "falta dominar uma regra" : `faltam dominar ${falta} regras`}.`;
}
