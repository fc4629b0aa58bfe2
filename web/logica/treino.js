// The training path: the rules each question exercises, the rule that a
// mistake breaks, which rules the learner has mastered, the next exercise
// for those not yet mastered, and the whole progress as a short text that
// a browser or a course keeps.

import {antes_da, caractere, pergunta_em} from "./confere.js";
import {MARCAS_GUARDADAS, NIVEIS, PARA_DOMINAR, REGRAS} from "./caminho.js";
import {gera_exercicios} from "./exercicios.js";
import {OPERADORES, PRECEDENCIAS, associatividade, de_precedencia, nomes, precedencia, sai_antes, tipo} from "./gramatica.js";

// Operators of one precedence that associate to the right.
const A_DIREITA = [...OPERADORES].filter((op) => associatividade(op) === "direita").join("");

// The rules in words, as the page lists them.
const NOMES_DAS_REGRAS = {
	"operando": "Um operando vai para a saída",
	"empilha": "Um operador entra na pilha vazia ou sobre um “(”",
	"mesmo-nivel": `Operadores do mesmo nível: o que veio antes sai primeiro${A_DIREITA === "" ? "" : `, menos ${nomes(A_DIREITA)}`}`,
	"precedencia": `Precedência: ${PRECEDENCIAS.map((p) => nomes(de_precedencia(p))).join(" antes de ")}`,
	"abre": "Um “(” entra na pilha",
	"fecha": "Um “)” esvazia a pilha até o seu “(”",
	"aninhados": "Parênteses dentro de parênteses: vale o “(” mais próximo do topo",
	"fim": "No fim, a pilha se esvazia na saída",
};

// Level 1 has no parentheses; only level 3 nests them.
const SO_DO_NIVEL = {"abre": 2, "fecha": 2, "aninhados": 3};
export const regras_do_nivel = (n) => REGRAS.filter((r) => (SO_DO_NIVEL[r] ?? 1) <= n);

// A question's mark is "certa" (right at the first try without a hint),
// "ajuda" (a hint was asked) or "errada" (missed at the first try without
// a hint).
const SORTEIOS = 200; // candidates drawn for one exercise at most

// The rules that question q of the expression b (trace t) exercises: the
// decisions that its character asks for.
export function regras_da_pergunta(t, b, q) {
	if (q.fim)
		return ["fim"];
	const c = caractere(b, q);
	const k = tipo(c);
	if (k !== "fecha" && k !== "operador")
		return k === "abre" ? ["abre"] : ["operando"];
	const p = [...antes_da(t, q).pilha];
	const abre = (x) => tipo(x) === "abre";
	const r = new Set();
	if (k === "fecha")
		r.add("fecha");
	else if (p.length === 0 || abre(p[p.length - 1]))
		r.add("empilha");
	// Each entry it meets on the way down is a comparison of precedences,
	// until one stays.
	for (let i = p.length - 1; k === "operador" && i >= 0 && !abre(p[i]); i--) {
		r.add(precedencia(p[i]) === precedencia(c) ? "mesmo-nivel" : "precedencia");
		if (!sai_antes(p[i], c))
			break;
	}
	// Under two "(" or more, which of them stops it is the question too.
	if (p.filter(abre).length >= 2)
		r.add("aninhados");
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

// The rules that the mistake erro (a data-erro code) breaks at a question
// of the rules regras whose character is c. A slip of writing (the stack
// top first, the other case, a look-alike of an operator, the two fields
// swapped) breaks none: the answer was wrong, but says nothing of a rule.
// An answer that no known mistake gives breaks every rule of the question.
// Two mistakes in one answer (codes apart by a blank) break the rules of
// both.
export function regras_do_erro(erro, regras, c) {
	const r = new Set(erro.split(" ").flatMap((e) => regras_de_um(e, regras, c)));
	return regras.filter((x) => r.has(x));
}

function regras_de_um(erro, regras, c) {
	const sem_aninhados = regras.filter((r) => r !== "aninhados");
	switch (erro) {
	case "ordem-da-pilha":
	case "maiuscula":
	case "outro-simbolo":
	case "campos-trocados":
	case "aspas":
	case "vazia-com-simbolo":
		return [];
	case "operando-na-pilha":
	case "operador-adiantado":
	case "saida-reescrita":
	case "operando-primeiro":
	case "operando-esquecido":
		return ["operando"];
	case "pilha-ordenada":
		return ["precedencia"];
	case "parentese-esquecido":
	case "parenteses-fundidos":
	case "parentese-tira":
	case "multiplicacao-implicita":
		return ["abre"];
	case "fecha-deixa-operadores":
	case "operadores-descartados":
	case "fecha-so-um":
		return ["fecha"];
	case "fim-so-topo":
	case "fim-sem-parentese":
	case "fim-direita":
	case "fim-prefixa":
	case "fim-infixa":
	case "fim-operadores-no-fim":
	case "fim-com-parenteses":
		return ["fim"];
	case "mesmo-nivel":
		return ["mesmo-nivel"];
	case "nao-tirou-maior":
	case "tirou-menor":
		return ["precedencia"];
	case "parentese-na-saida":
		return [tipo(c) === "abre" ? "abre" : "fecha"];
	case "parentese-ficou":
	case "fecha-nao-tirou":
		return ["fecha"];
	// Past the nearest "(": under two of them, that is what nesting asks;
	// otherwise a ")" empties only down to its "(", and an operator goes
	// on a "(".
	case "passou-do-parentese":
		return [regras.includes("aninhados") ? "aninhados" : tipo(c) === "fecha" ? "fecha" : "empilha"];
	case "nao-esvaziou":
		return ["fim"];
	// The arriving operator's own decisions, whatever they were: it never
	// goes to the output.
	case "operador-na-saida":
	case "ordem-da-saida":
	case "saida-e-pilha":
	case "operando-devolvido":
	case "operador-nao-empilhado":
	case "nada-mudou":
	case "copiado-e-deixado":
	case "parentese-sumiu":
	case "topo-trocado":
		return sem_aninhados;
	default:
		return regras;
	}
}

// What question q of the expression b books: its mark, and the rules that
// the mark goes to. A miss named by its mistake (erro) goes only to the
// rule that the mistake breaks.
export function resultado_da_pergunta(t, b, q, marca, erro) {
	const regras = regras_da_pergunta(t, b, q);
	if (marca !== "errada" || erro === undefined)
		return {regras, marca};
	return {regras: regras_do_erro(erro, regras, q.fim ? "" : caractere(b, q)), marca};
}

// A new path at level n; semente is the seed of the next exercise to draw.
// historico[regra] holds the rule's last marks, oldest first; certas,
// ajudadas and erradas count the questions by their mark, perguntas all of
// them; tempo is in whole seconds; concluido, once level 3 is mastered;
// atual, the exercise under way: its expression, the question shown (from
// 0) and what the questions before it, and that one once its mark is
// known, booked.
export function novo_progresso(n = 1, semente = 0) {
	return {
		nivel: n, semente: semente >>> 0, exercicios: 0, perguntas: 0, certas: 0, ajudadas: 0, erradas: 0, tempo: 0,
		concluido: false, historico: {}, atual: null,
	};
}

// Progress kept before the marks held true and false.
const marca_de = (x) => (x === true ? "certa" : x === false ? "errada" : x);
const historico_de = (progresso, regra) => (progresso.historico[regra] ?? []).map(marca_de);

export const dominada = (progresso, regra) =>
	historico_de(progresso, regra).filter((m) => m === "certa").length >= PARA_DOMINAR;

const por_dominar = (progresso) => regras_do_nivel(progresso.nivel).filter((r) => !dominada(progresso, r));
export const nivel_dominado = (progresso) => por_dominar(progresso).length === 0;

// The progress with the questions resultados, [{regras, marca}], booked
// and the exercise under way over; once every rule of its level is
// mastered, the path goes on to the next level, and after the last it is
// complete.
function lanca(progresso, resultados) {
	const historico = {...progresso.historico};
	const conta = {certa: 0, ajuda: 0, errada: 0};
	for (const {regras, marca} of resultados) {
		conta[marca]++;
		for (const r of regras)
			historico[r] = [...(historico[r] ?? []).map(marca_de), marca].slice(-MARCAS_GUARDADAS);
	}
	const p = {
		...progresso,
		perguntas: progresso.perguntas + resultados.length,
		certas: progresso.certas + conta.certa,
		ajudadas: progresso.ajudadas + conta.ajuda,
		erradas: progresso.erradas + conta.errada,
		historico,
		atual: null,
	};
	if (nivel_dominado(p)) {
		if (p.nivel < NIVEIS)
			p.nivel++;
		else
			p.concluido = true;
	}
	return p;
}

// The progress after an exercise whose questions were booked as
// resultados, in order.
export const registra = (progresso, resultados) => ({...lanca(progresso, resultados), exercicios: progresso.exercicios + 1});

// The progress once the exercise under way is given up (its answers were
// shown): what its questions booked so far stands, the rest is never
// asked, and the exercise is not counted as done.
export const anula_exercicio = (progresso) => lanca(progresso, progresso.atual?.resultados ?? []);

// The progress with the exercise under way at its question pergunta, its
// questions so far having booked resultados.
export const anota = (progresso, pergunta, resultados) => ({
	...progresso,
	atual: {expressao: progresso.atual.expressao, pergunta, resultados},
});

// The progress with s more seconds of practice.
export const soma_tempo = (progresso, s) => ({...progresso, tempo: progresso.tempo + Math.max(0, Math.round(s))});

// The level an exercise is drawn at: the path's own, or once it is
// complete, each level in turn, for review.
const nivel_do_sorteio = (progresso) => (progresso.concluido ? 1 + (progresso.exercicios % NIVEIS) : progresso.nivel);

// The next exercise of the path: drawn from the seeds that follow the
// progress's, the first that has a question of each rule not yet
// mastered, or failing that the one with most of them, but never one
// without mesmo-nivel while that rule is not mastered, and never the
// expression just done (ultima). passos_de(s) gives the trace of s, read
// by indexa, and its bytes: {t, b}. Gives the expression and the progress
// with its seed moved on and the expression under way.
export function proximo_exercicio(progresso, passos_de, ultima = null) {
	const n = nivel_do_sorteio(progresso);
	const falta = por_dominar(progresso);
	const exige = falta.filter((r) => r === "mesmo-nivel");
	let melhor = null;
	let semente = progresso.semente;
	for (let i = 0; i < SORTEIOS; i++) {
		const [s] = gera_exercicios(semente, 1, n);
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
	const expressao = melhor?.s ?? gera_exercicios(semente, 1, n)[0];
	return {expressao, progresso: {...progresso, semente, atual: {expressao, pergunta: 0, resultados: []}}};
}

// Each rule of the path's level, mastered or not, and its last marks.
export const regras_do_progresso = (progresso) =>
	regras_do_nivel(progresso.nivel).map((regra) => ({
		regra,
		nome: NOMES_DAS_REGRAS[regra],
		dominada: dominada(progresso, regra),
		marcas: historico_de(progresso, regra),
	}));

// A rule's state in words, as the path and the report say it.
export const estado_da_regra = (r) => (r.dominada ? "dominada" : r.marcas.length === 0 ? "ainda não praticada" : "falta dominar");

// The progress as printable ASCII, for a browser's storage or a course's
// suspend_data (4,096 characters at most; this takes under 1,000 for the
// path's own exercises):
// "sufixada-treino 2 NIVEL SEMENTE EXERCICIOS PERGUNTAS CERTAS AJUDADAS
// ERRADAS TEMPO CONCLUIDO", each rule seen as REGRA=MARKS, oldest first,
// a letter each (c certa, a ajuda, e errada), and the exercise under way
// as atual=QUESTION:RESULTS:EXPRESSION, each result its rules joined by
// "+", a "." and its mark, the results joined by ",", and the expression
// percent-encoded as UTF-8. The text of the first version, whose marks
// were 1 and 0, is read too.
const CABECA = "sufixada-treino";
const LETRA = {certa: "c", ajuda: "a", errada: "e"};
const DA_LETRA = Object.fromEntries(Object.entries(LETRA).map(([marca, letra]) => [letra, marca]));

export function progresso_em_texto(progresso) {
	const {nivel: n, semente, exercicios, perguntas, certas, ajudadas, erradas, tempo, concluido, atual} = progresso;
	const regras = REGRAS.filter((r) => historico_de(progresso, r).length > 0)
		.map((r) => `${r}=${historico_de(progresso, r).map((m) => LETRA[m]).join("")}`);
	if (atual !== null) {
		const resultados = atual.resultados.map((x) => `${x.regras.join("+")}.${LETRA[x.marca]}`).join(",");
		regras.push(`atual=${atual.pergunta}:${resultados}:${encodeURIComponent(atual.expressao)}`);
	}
	const texto = [CABECA, 2, n, semente, exercicios, perguntas, certas, ajudadas, erradas, tempo, Number(concluido), ...regras].join(" ");
	// An exercise too long to keep is drawn anew rather than lose the rest.
	return texto.length <= 4096 || atual === null ? texto : progresso_em_texto({...progresso, atual: null});
}

const MAXIMO = Number.MAX_SAFE_INTEGER;
const numero = (x, ate) => (/^(0|[1-9]\d{0,15})$/.test(x ?? "") && Number(x) <= ate ? Number(x) : NaN);

// The exercise under way as the text gives it, or null when it is not one.
function atual_de_texto(x) {
	const m = /^atual=(\d{1,4}):([a-z+.,-]*):([\x21-\x7e]{1,3000})$/.exec(x);
	if (m === null)
		return null;
	const resultados = m[2] === "" ? [] : m[2].split(",").map((r) => {
		const [regras, letra, ...resto] = r.split(".");
		const lista = regras === "" ? [] : regras.split("+");
		const ok = resto.length === 0 && Object.hasOwn(DA_LETRA, letra ?? "") &&
			lista.every((x) => REGRAS.includes(x)) && new Set(lista).size === lista.length;
		return ok ? {regras: lista, marca: DA_LETRA[letra]} : null;
	});
	const pergunta = numero(m[1], 9999);
	let expressao;
	try {
		expressao = decodeURIComponent(m[3]);
	} catch {
		return null;
	}
	const ok = !Number.isNaN(pergunta) && resultados.every((r) => r !== null) &&
		(resultados.length === pergunta || resultados.length === pergunta + 1) && encodeURIComponent(expressao) === m[3];
	return ok ? {expressao, pergunta, resultados} : null;
}

// The progress that the text gives, or null when it is not one.
export function progresso_de_texto(texto) {
	if (typeof texto !== "string" || texto.length > 4096 || !texto.startsWith(`${CABECA} `))
		return null;
	const [versao, ...campos] = texto.slice(CABECA.length + 1).split(" ");
	const antiga = versao === "1";
	if (!antiga && versao !== "2")
		return null;
	// The first version had no marks but right and not, and counted the
	// questions not right as missed.
	const [n, semente, exercicios, ...resto] = campos;
	const [perguntas, certas, ajudadas, erradas, tempo, concluido, ...regras] = antiga
		? [campos[4], campos[3], "0", String(Number(campos[4]) - Number(campos[3])), "0", "0", ...campos.slice(5)]
		: resto;
	const p = {
		nivel: numero(n, NIVEIS),
		semente: numero(semente, 0xffffffff),
		exercicios: numero(exercicios, MAXIMO),
		perguntas: numero(perguntas, MAXIMO),
		certas: numero(certas, MAXIMO),
		ajudadas: numero(ajudadas, MAXIMO),
		erradas: numero(erradas, MAXIMO),
		tempo: numero(tempo, MAXIMO),
		concluido: concluido === "1",
		historico: {},
		atual: null,
	};
	const contas = [p.semente, p.exercicios, p.perguntas, p.certas, p.ajudadas, p.erradas, p.tempo];
	if (!(p.nivel >= 1) || contas.some(Number.isNaN) || !["0", "1"].includes(concluido) ||
		p.certas + p.ajudadas + p.erradas !== p.perguntas || (p.concluido && p.nivel !== NIVEIS))
		return null;
	for (const [i, x] of regras.entries()) {
		if (!antiga && i === regras.length - 1 && x.startsWith("atual=")) {
			p.atual = atual_de_texto(x);
			if (p.atual === null)
				return null;
			continue;
		}
		const m = (antiga ? /^([a-z-]+)=([01]{1,5})$/ : /^([a-z-]+)=([cae]{1,5})$/).exec(x);
		if (m === null || !REGRAS.includes(m[1]) || m[1] in p.historico)
			return null;
		p.historico[m[1]] = [...m[2]].map((c) => (antiga ? marca_de(c === "1") : DA_LETRA[c]));
	}
	return p;
}

// Where the path stands, in words.
export function progresso_em_palavras(progresso) {
	const falta = por_dominar(progresso).length;
	const quantas = falta === 1 ? "falta dominar uma regra" : `falta dominar ${falta} regras`;
	if (progresso.concluido) {
		const qual = progresso.atual === null ? "exercícios de todos os níveis" : `exercício do nível ${nivel_do_sorteio(progresso)}`;
		return falta === 0 ? `Revisão, ${qual}: todas as regras dominadas.` : `Revisão, ${qual}: ${quantas} outra vez.`;
	}
	const n = `Nível ${progresso.nivel} de ${NIVEIS}`;
	return falta === 0 ? `${n}: todas as regras dominadas.` : `${n}: ${quantas}.`;
}
