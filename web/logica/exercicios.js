// Exercises: sets of well-formed expressions with one-letter operands, each
// made from a whole number, so that one link gives one set in every
// browser. Only integer arithmetic decides what is drawn.

const MAIS_EXERCICIOS = 50;
const EXERCICIOS = 12; // in a set whose address names no number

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

// How many operands each level draws, and how deep its parentheses go.
const NIVEIS = [
	null,
	{de: 3, ate: 5, fundo: 0}, // the four operators
	{de: 3, ate: 5, fundo: 1}, // parentheses too
	{de: 5, ate: 8, fundo: 2}, // nested parentheses, longer
];

const OPERADORES = "+-*/";
const precedencia = (op) => (op === "*" || op === "/" ? 2 : 1);

// The operands in order of appearance: a, b, c...
const letra = (i) => String.fromCharCode(97 + i);

// k operands with an operator between each two, no parentheses.
function corrida(sorteia, k) {
	let s = letra(0);
	for (let i = 1; i < k; i++)
		s += OPERADORES[sorteia(4)] + letra(i);
	return s;
}

// A random tree of k operands, written with the parentheses that its shape
// needs and no others: around a child of lower precedence than its parent,
// and around a right child of the same precedence. Each pair of them then
// changes the order of the result.
function arvore(sorteia, k) {
	let proxima = 0;
	const desenha = (k) => {
		if (k === 1)
			return {texto: letra(proxima++), p: 3};
		const op = OPERADORES[sorteia(4)];
		const p = precedencia(op);
		const esquerda = sorteia(k - 1) + 1;
		const e = desenha(esquerda);
		const d = desenha(k - esquerda);
		const entre = (x, direita) => (x.p < p || (direita && x.p === p) ? `(${x.texto})` : x.texto);
		return {texto: entre(e, false) + op + entre(d, true), p};
	};
	return desenha(k).texto;
}

// What the converter meets in the text s: a lower operator followed by a
// higher one at one depth (sobe: the higher goes onto it), two operators of
// one level in a row at one depth (iguais: the second takes the first off,
// left to right), and how deep the parentheses go.
function feitio(s) {
	const ultimo = [""]; // the last operator at each open depth
	let sobe = false;
	let iguais = false;
	let fundo = 0;
	for (const c of s) {
		if (c === "(") {
			ultimo.push("");
			fundo = Math.max(fundo, ultimo.length - 1);
		} else if (c === ")") {
			ultimo.pop();
		} else if (OPERADORES.includes(c)) {
			const u = ultimo[ultimo.length - 1];
			if (u !== "") {
				sobe ||= precedencia(u) < precedencia(c);
				iguais ||= precedencia(u) === precedencia(c);
			}
			ultimo[ultimo.length - 1] = c;
		}
	}
	return {sobe, iguais, fundo};
}

// The n exercises of the seed semente at the level nivel. Each set mixes the
// rules on purpose: the first exercise drawn must have a higher operator go
// onto a lower one, the second two of one level in a row (the only one
// both); at level 2 the first half have parentheses, at level 3 all have
// them nested. The set is then shuffled and ordered by length.
export function gera_exercicios(semente, n, nivel) {
	const sorteia = gerador(semente);
	const {de, ate, fundo} = NIVEIS[nivel];
	const lista = [];
	for (let i = 0; i < n; i++) {
		const quer = {
			sobe: i === 0,
			iguais: i === Math.min(1, n - 1),
			fundo: nivel === 2 && i >= Math.ceil(n / 2) ? 0 : fundo,
		};
		for (;;) {
			const k = de + sorteia(ate - de + 1);
			const s = quer.fundo === 0 ? corrida(sorteia, k) : arvore(sorteia, k);
			const f = feitio(s);
			if ((f.sobe || !quer.sobe) && (f.iguais || !quer.iguais) && f.fundo === quer.fundo && !lista.includes(s)) {
				lista.push(s);
				break;
			}
		}
	}
	for (let i = n - 1; i > 0; i--) {
		const j = sorteia(i + 1);
		[lista[i], lista[j]] = [lista[j], lista[i]];
	}
	return lista.sort((x, y) => x.length - y.length);
}

// The set that a worksheet's address asks for, ?folha=SEED&n=N&nivel=L, from
// its parameters p (a URLSearchParams). An empty SEED asks for a new set:
// semente is then null, for the page to draw one. What could not be taken
// as it stood is said in avisos.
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
	const nivel = inteiro("nivel", 1, 1, 3);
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
	return {semente, n, nivel, avisos};
}

// The address part of a set, as its link carries it.
export const busca_da_folha = (semente, n, nivel) => `?folha=${semente}&n=${n}&nivel=${nivel}`;
