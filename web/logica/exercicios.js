// Exercises: sets of well-formed expressions with one-letter operands, each
// made from a whole number, so that one link gives one set in every
// browser. Only integer arithmetic decides what is drawn.

import {NIVEIS} from "./caminho.js";
import {corta_no_nulo} from "./endereco.js";
import {SORTEADOS, associatividade, precedencia, sai_antes, tipo} from "./gramatica.js";

const MAIS_EXERCICIOS = 50;
const EXERCICIOS = 12; // in a set whose address names no number

// A seed for a set no address names, from the browser's own generator.
export const semente_nova = () => crypto.getRandomValues(new Uint32Array(1))[0];

// mulberry32, a 32-bit generator. sorteia(m) gives a whole number from 0 to
// m - 1.
function gerador(semente) {
	let a = semente | 0;
	return (m) => {
		a = (a + 0x6d2b79f5) | 0;
		let t = Math.imul(a ^ (a >>> 15), a | 1);
		t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
		return ((t ^ (t >>> 14)) >>> 0) % m;
	};
}

// How many operands each level draws, and how deep its parentheses go:
// level 1 none, level 2 one pair or more but none inside another, level 3
// two or three deep.
const DESENHOS = [
	null,
	{de: 3, ate: 5, fundo: [0, 0]},
	{de: 3, ate: 6, fundo: [1, 1]},
	{de: 5, ate: 7, fundo: [2, 3]},
];

// The operands' letters: no i, l or o, which read as 1 and 0.
const LETRAS = "abcdefghjkmnpqrstuvwxyz";

// k letters, none twice, and not in alphabetical order: the output's
// letters must be read from the expression, not filled in from a b c.
function letras(sorteia, k) {
	for (;;) {
		const livres = [...LETRAS];
		const r = [];
		for (let i = 0; i < k; i++)
			r.push(livres.splice(sorteia(livres.length), 1)[0]);
		if (r.some((c, i) => c < r[i - 1]))
			return r;
	}
}

// k operands with an operator between each two, no parentheses.
function corrida(sorteia, k) {
	let s = "x";
	for (let i = 1; i < k; i++)
		s += `${SORTEADOS[sorteia(SORTEADOS.length)]}x`;
	return s;
}

// A random tree of k operands, written with the parentheses that its shape
// needs and no others: around a child of lower precedence than its parent,
// and around a child of the same precedence on the side its operator does
// not associate to (the right one, for most). Each pair of them then
// changes the order of the result.
function arvore(sorteia, k) {
	const desenha = (k) => {
		if (k === 1)
			return {texto: "x", p: Infinity};
		const op = SORTEADOS[sorteia(SORTEADOS.length)];
		const p = precedencia(op);
		const esquerda = sorteia(k - 1) + 1;
		const e = desenha(esquerda);
		const d = desenha(k - esquerda);
		const lado = associatividade(op) === "esquerda";
		const entre = (x, direita) => (x.p < p || (direita === lado && x.p === p) ? `(${x.texto})` : x.texto);
		return {texto: entre(e, false) + op + entre(d, true), p};
	};
	return desenha(k).texto;
}

// What the converter meets in the text s: an operator that arrives on
// another (chega: precedence decides), a lower operator followed by a
// higher one at one depth (sobe: the higher goes onto it), two operators of
// one precedence in a row at one depth (iguais: the second takes the first
// off, left to right), and how deep the parentheses go.
function feitio(s) {
	const ultimo = [""]; // the last operator at each open depth
	let chega = false;
	let sobe = false;
	let iguais = false;
	let fundo = 0;
	for (const c of s) {
		if (tipo(c) === "abre") {
			ultimo.push("");
			fundo = Math.max(fundo, ultimo.length - 1);
		} else if (tipo(c) === "fecha") {
			ultimo.pop();
		} else if (tipo(c) === "operador") {
			const u = ultimo[ultimo.length - 1];
			if (u !== "") {
				chega = true;
				sobe ||= precedencia(u) < precedencia(c);
				iguais ||= precedencia(u) === precedencia(c) && sai_antes(u, c);
			}
			ultimo[ultimo.length - 1] = c;
		}
	}
	return {chega, sobe, iguais, fundo};
}

// The n exercises of the seed semente at the path's level nivel, none of one shape
// twice, each with an operator that arrives on another. Each set mixes the
// rules on purpose: the first exercise drawn must have a higher operator go
// onto a lower one, the second two of one level in a row (the only one
// both). The set is then shuffled, ordered by length, and given its
// letters.
export function gera_exercicios(semente, n, nivel) {
	const sorteia = gerador(semente);
	const {de, ate, fundo} = DESENHOS[nivel];
	const formas = [];
	for (let i = 0; i < n; i++) {
		const quer = {sobe: i === 0, iguais: i === Math.min(1, n - 1)};
		for (;;) {
			const k = de + sorteia(ate - de + 1);
			const s = fundo[1] === 0 ? corrida(sorteia, k) : arvore(sorteia, k);
			const f = feitio(s);
			if (f.chega && (f.sobe || !quer.sobe) && (f.iguais || !quer.iguais) && f.fundo >= fundo[0] &&
				f.fundo <= fundo[1] && !formas.includes(s)) {
				formas.push(s);
				break;
			}
		}
	}
	for (let i = n - 1; i > 0; i--) {
		const j = sorteia(i + 1);
		[formas[i], formas[j]] = [formas[j], formas[i]];
	}
	return formas.sort((x, y) => x.length - y.length).map((s) => {
		const nomes = letras(sorteia, s.split("x").length - 1);
		return s.replace(/x/g, () => nomes.shift());
	});
}

// The sheet that a worksheet's address asks for, from its parameters p (a
// URLSearchParams): ?folha=SEED&n=N&nivel=L draws a set, and an empty SEED
// a new one (semente is then null, for the page to draw it); ?folha&e=EXPR
// &e=EXPR... is a teacher's own list (expressoes, null for a drawn set).
// versao is "aluno" for the student's copy, "gabarito" for the key alone,
// and "professor" without it. What could not be taken as it stood is said
// in avisos.
export function pedido_de_folha(p) {
	const avisos = [];
	const inteiro = (nome, padrao, de, ate) => {
		const x = p.get(nome);
		if (x === null || x === "")
			return padrao;
		const v = /^\d+$/.test(x) ? Number(x) : NaN;
		if (v >= de && v <= ate)
			return v;
		avisos.push(`${nome} deve ser um número inteiro de ${de} a ${ate}, e não “${x}”: a folha usa ${padrao}.`);
		return padrao;
	};
	const n = inteiro("n", EXERCICIOS, 1, MAIS_EXERCICIOS);
	const nivel = inteiro("nivel", 1, 1, NIVEIS);
	const texto = p.get("folha") || "";
	let semente = null;
	if (/^\d+$/.test(texto)) {
		// A seed of any length, taken modulo 2^32 digit by digit.
		semente = 0;
		for (const c of texto)
			semente = (semente * 10 + Number(c)) % 4294967296;
	} else if (texto !== "") {
		avisos.push(`A semente deve ser um número inteiro, e não “${texto}”: a folha é nova.`);
	}
	let versao = p.get("versao") ?? "professor";
	if (!VERSOES.includes(versao)) {
		// A copy for students that says too much is the one mistake to avoid.
		avisos.push(`A versão deve ser “aluno” ou “gabarito”, e não “${versao}”: a folha é a dos alunos.`);
		versao = "aluno";
	}
	// Each expression ends at a NUL, as a command line would end it.
	let expressoes = p.getAll("e").map((e) => {
		const [texto, aviso] = corta_no_nulo(e);
		if (aviso !== "")
			avisos.push(aviso);
		return texto;
	});
	if (expressoes.length > MAIS_EXERCICIOS) {
		avisos.push(`Uma folha tem até ${MAIS_EXERCICIOS} exercícios: as ${expressoes.length - MAIS_EXERCICIOS} últimas expressões ficam de fora.`);
		expressoes = expressoes.slice(0, MAIS_EXERCICIOS);
	}
	return {semente, n, nivel, versao, expressoes: expressoes.length > 0 ? expressoes : null, avisos};
}

const VERSOES = ["professor", "aluno", "gabarito"];
const da_versao = (versao) => (versao === "professor" ? "" : `&versao=${versao}`);

// The address part of a set, as its link carries it, in the version versao.
export const busca_da_folha = (semente, n, nivel, versao = "professor") =>
	`?folha=${semente}&n=${n}&nivel=${nivel}${da_versao(versao)}`;

// The address part of a teacher's list of expressions.
export const busca_da_lista = (expressoes, versao = "professor") =>
	`?folha${expressoes.map((e) => `&e=${encodeURIComponent(e)}`).join("")}${da_versao(versao)}`;

// A teacher's list as typed in a box: an expression a line, lines of
// nothing but blanks left out.
export const lista_do_texto = (texto) => texto.split(/\r\n|\r|\n/).filter((e) => e.trim() !== "");
