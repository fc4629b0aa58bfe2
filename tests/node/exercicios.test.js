// The exercise generator: well-formed expressions, the same set from the
// same seed, and the rules that each level must mix, as the tool's own
// trace shows them.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de} from "./ferramenta.js";
import {item, latin1, na_pilha, resultado, topo} from "../../web/logica/traco.js";
import {busca_da_folha, busca_da_lista, gera_exercicios, lista_do_texto, pedido_de_folha} from "../../web/logica/exercicios.js";
import {busca_com_variante, codigo_da_variante, conjuntos, variante_b, variante_pedida} from "../../web/logica/variante.js";
import {codigo_da_folha} from "../../web/logica/codigo.js";

const SEMENTES = Array.from({length: 20}, (_, i) => i * 7919);
const TAMANHOS = [1, 2, 3, 12];

// Whether s is E in: E = T (op T)*, T = letter | "(" E ")", with the
// letters that read as no digit.
function bem_formada(s) {
	let i = 0;
	const termo = () => {
		if (s[i] === "(") {
			i++;
			if (!expressao() || s[i] !== ")")
				return false;
			i++;
			return true;
		}
		return /^[a-hjkmnp-z]$/.test(s[i++] ?? "");
	};
	const expressao = () => {
		if (!termo())
			return false;
		while ("+-*/".includes(s[i] ?? "x")) {
			i++;
			if (!termo())
				return false;
		}
		return true;
	};
	return expressao() && i === s.length;
}

const conversoes = new Map();
function converte(s) {
	if (!conversoes.has(s)) {
		conversoes.set(s, passos_de(s).t);
	}
	return conversoes.get(s);
}

// What the converter did on s, step by step: an operator arrived on another
// (chega), a higher one onto a lower one (sobe), an operator took one of its
// own level off the top (iguais), and the most "(" that its stack held at
// once.
function feitio(s) {
	const t = converte(s);
	const nivel = (c) => (c === 42 || c === 47 ? 2 : c === 43 || c === 45 ? 1 : 0);
	let chega = false;
	let sobe = false;
	let iguais = false;
	let abertos = 0;
	for (let k = 0; k < t.n; k++) {
		const c = item(t, k);
		const p = topo(t, k - 1);
		const cima = p > 0 ? na_pilha(t, k - 1, p - 1) : 0;
		if (nivel(c) > 0 && nivel(cima) > 0) {
			chega = true;
			sobe ||= nivel(c) > nivel(cima);
			iguais ||= nivel(c) === nivel(cima);
		}
		let a = 0;
		for (let i = 0; i < topo(t, k); i++)
			a += na_pilha(t, k, i) === 40;
		abertos = Math.max(abertos, a);
	}
	return {chega, sobe, iguais, abertos, resultado: latin1(resultado(t))};
}

function cada_folha(f) {
	for (const semente of SEMENTES)
		for (const nivel of [1, 2, 3])
			for (const n of TAMANHOS)
				f(gera_exercicios(semente, n, nivel), {semente, nivel, n});
}

test("every exercise is well formed, its letters drawn apart and not in order, and none twice in a set", () => {
	cada_folha((lista, onde) => {
		assert.equal(lista.length, onde.n);
		assert.equal(new Set(lista).size, lista.length, JSON.stringify(onde));
		for (const s of lista) {
			assert.ok(bem_formada(s), `${s} ${JSON.stringify(onde)}`);
			const letras = [...s.replace(/[^a-z]/g, "")];
			assert.equal(new Set(letras).size, letras.length, s);
			assert.notEqual(letras.join(""), [...letras].sort().join(""), s);
		}
	});
	// The largest sheet, too, has no expression twice.
	for (const semente of SEMENTES)
		for (const nivel of [1, 2, 3]) {
			const lista = gera_exercicios(semente, 50, nivel);
			assert.equal(new Set(lista).size, 50, JSON.stringify({semente, nivel}));
			assert.ok(lista.every(bem_formada), JSON.stringify({semente, nivel}));
		}
});

test("each level gives at least 1,500 expressions over 200 sets of 12", () => {
	for (const nivel of [1, 2, 3]) {
		const todas = new Set();
		for (let semente = 0; semente < 200; semente++)
			for (const s of gera_exercicios(semente * 2654435761 >>> 0, 12, nivel))
				todas.add(s);
		assert.ok(todas.size >= 1500, `level ${nivel}: ${todas.size}`);
	}
});

test("the same seed gives the same set, and another seed another set", () => {
	for (const nivel of [1, 2, 3])
		for (const n of TAMANHOS)
			assert.deepEqual(gera_exercicios(123456789, n, nivel), gera_exercicios(123456789, n, nivel));
	const conjuntos = new Set(SEMENTES.map((s) => gera_exercicios(s, 12, 2).join(" ")));
	assert.equal(conjuntos.size, SEMENTES.length);
	// A link sent to a class gives this set wherever it is opened, today and
	// after any change to the page: a change here breaks every such link.
	assert.deepEqual(gera_exercicios(2024, 6, 2), [
		"j*d*(z*f)", "g*(c-x*d+n)", "(w-j*a)/b*u", "a/j+d-(z-x*b)", "c-s+b+u*(r/v)", "(t-w/z)*(g-v*j)",
	]);
});

test("each set mixes the rules on purpose, as the converter meets them", () => {
	cada_folha((lista, {nivel, n, semente}) => {
		const onde = JSON.stringify({semente, nivel, n, lista});
		const f = lista.map(feitio);
		// Every exercise has an operator arrive on another; the set has a
		// higher one go onto a lower one, and two of one level in a row.
		assert.ok(f.every((x) => x.chega), onde);
		assert.ok(f.some((x) => x.sobe), onde);
		assert.ok(f.some((x) => x.iguais), onde);
		// Every "(" is closed: none reaches the result.
		assert.ok(f.every((x) => !x.resultado.includes("(")), onde);
		const com_parenteses = lista.filter((s) => s.includes("("));
		if (nivel === 1)
			assert.equal(com_parenteses.length, 0, onde);
		if (nivel === 2)
			assert.ok(f.every((x) => x.abertos === 1), onde);
		if (nivel === 3)
			assert.ok(f.every((x) => x.abertos === 2 || x.abertos === 3), onde);
		// Parentheses that change the order: without them the result differs.
		for (const s of com_parenteses)
			assert.notEqual(feitio(s).resultado, feitio(s.replace(/[()]/g, "")).resultado, `${s} ${onde}`);
		const operandos = lista.map((s) => s.replace(/[^a-z]/g, "").length);
		const [de, ate] = [null, [3, 5], [3, 6], [5, 7]][nivel];
		assert.ok(operandos.every((k) => k >= de && k <= ate), onde);
	});
});

test("a worksheet's address gives its seed, size and level, or says what it could not take", () => {
	const pedido = (busca) => {
		const {semente, n, nivel, avisos} = pedido_de_folha(new URLSearchParams(busca));
		return {semente, n, nivel, avisos: avisos.length};
	};
	assert.deepEqual(pedido("?folha=42&n=12&nivel=2"), {semente: 42, n: 12, nivel: 2, avisos: 0});
	assert.deepEqual(pedido("?folha=7"), {semente: 7, n: 12, nivel: 1, avisos: 0});
	assert.deepEqual(pedido("?folha="), {semente: null, n: 12, nivel: 1, avisos: 0});
	// Any whole number is a seed, taken modulo 2^32.
	assert.deepEqual(pedido("?folha=4294967338&n=3"), {semente: 42, n: 3, nivel: 1, avisos: 0});
	assert.deepEqual(pedido("?folha=00042"), {semente: 42, n: 12, nivel: 1, avisos: 0});
	for (const [busca, esperado] of [
		["?folha=-1", {semente: null, n: 12, nivel: 1}],
		["?folha=1e3", {semente: null, n: 12, nivel: 1}],
		["?folha=5&n=0", {semente: 5, n: 12, nivel: 1}],
		["?folha=5&n=51", {semente: 5, n: 12, nivel: 1}],
		["?folha=5&n=2.5", {semente: 5, n: 12, nivel: 1}],
		["?folha=5&nivel=4", {semente: 5, n: 12, nivel: 1}],
		["?folha=5&nivel=dois", {semente: 5, n: 12, nivel: 1}],
	])
		assert.deepEqual(pedido(busca), {...esperado, avisos: 1}, busca);
	assert.equal(busca_da_folha(42, 12, 2), "?folha=42&n=12&nivel=2");
	assert.deepEqual(pedido(busca_da_folha(42, 12, 2)), {semente: 42, n: 12, nivel: 2, avisos: 0});
});

test("a worksheet's version, and a teacher's list, odd expressions and all", () => {
	const pedido = (busca) => {
		const {versao, expressoes, avisos} = pedido_de_folha(new URLSearchParams(busca));
		return {versao, expressoes, avisos: avisos.length};
	};
	assert.deepEqual(pedido("?folha=5"), {versao: "professor", expressoes: null, avisos: 0});
	assert.deepEqual(pedido("?folha=5&versao=aluno"), {versao: "aluno", expressoes: null, avisos: 0});
	for (const versao of ["gabarito", "respostas", "gabarito-resultados"])
		assert.deepEqual(pedido(`?folha=5&versao=${versao}`), {versao, expressoes: null, avisos: 0});
	// A version mistyped gives the copy that shows least.
	assert.deepEqual(pedido("?folha=5&versao=Gabarito"), {versao: "aluno", expressoes: null, avisos: 1});
	const odd = ["a+b*c", "(a + b) * c", "a&b=c#d%e?f", "x²·(y−1)", "+", ")(", "a\tb", "~}#\\*\"<"];
	for (const versao of ["professor", "aluno", "gabarito"])
		assert.deepEqual(pedido(busca_da_lista(odd, versao)), {versao, expressoes: odd, avisos: 0});
	assert.equal(busca_da_lista(["a+b", "c d"], "aluno"), "?folha&e=a%2Bb&e=c%20d&versao=aluno");
	assert.equal(busca_da_folha(42, 12, 2, "gabarito"), "?folha=42&n=12&nivel=2&versao=gabarito");
	const muitas = Array.from({length: 53}, (_, i) => `a${i}`);
	assert.deepEqual(pedido(busca_da_lista(muitas)), {versao: "professor", expressoes: muitas.slice(0, 50), avisos: 1});
	assert.deepEqual(pedido("?folha&e=a%2Bb%00c&e=d"), {versao: "professor", expressoes: ["a+b", "d"], avisos: 1});
	assert.deepEqual(lista_do_texto("a+b\r\n\n  \n(c)\r-d \n"), ["a+b", "(c)", "-d "]);
});

test("variant B matches A kind for kind, as the converter meets them, and shares no expression", () => {
	const conta = (s, c) => s.split(c).length - 1;
	// The kind as the converter meets it, with the operators and the
	// parentheses counted.
	const tipo = (s) => {
		const {chega, sobe, iguais, abertos} = feitio(s);
		return {chega, sobe, iguais, abertos, operadores: s.replace(/[^-+*/]/g, "").length, parenteses: conta(s, "(")};
	};
	cada_folha((a, {semente, nivel, n}) => {
		const b = variante_b(semente, n, nivel);
		const onde = JSON.stringify({semente, nivel, n, a, b});
		assert.equal(b.length, n, onde);
		assert.deepEqual(b.map(tipo), a.map(tipo), onde);
		assert.ok(b.every((s) => bem_formada(s) && !a.includes(s)), onde);
		assert.equal(new Set(b).size, n, onde);
		for (const s of b) {
			const letras = [...s.replace(/[^a-z]/g, "")];
			assert.equal(new Set(letras).size, letras.length, s);
		}
		assert.deepEqual(variante_b(semente, n, nivel), b, onde);
	});
	// The largest sheets too, where a kind may have few shapes.
	for (const semente of SEMENTES.slice(0, 5))
		for (const nivel of [1, 2, 3]) {
			const a = gera_exercicios(semente, 50, nivel);
			const b = variante_b(semente, 50, nivel);
			assert.ok(b.every((s) => !a.includes(s)) && new Set(b).size === 50, JSON.stringify({semente, nivel}));
			assert.deepEqual(b.map(tipo), a.map(tipo), JSON.stringify({semente, nivel}));
		}
});

test("a sheet's variant: A as it always was, B with its own code and address, both for a key", () => {
	const pedido = (busca) => {
		const p = new URLSearchParams(busca);
		const {variante, avisos} = variante_pedida(p, pedido_de_folha(p));
		return {variante, avisos: avisos.length};
	};
	for (const [busca, variante, avisos] of [
		["?folha=5", "A", 0], ["?folha=5&variante=A", "A", 0], ["?folha=5&variante=B", "B", 0],
		["?folha=5&variante=b&versao=aluno", "B", 0], ["?folha=5&versao=gabarito&variante=AB", "AB", 0],
		["?folha=5&versao=gabarito-resultados&variante=AB", "AB", 0], ["?folha=5&variante=AB", "A", 1],
		["?folha=5&versao=aluno&variante=AB", "A", 1], ["?folha=5&variante=C", "A", 1], ["?folha&e=a%2Bb&variante=B", "A", 1],
	])
		assert.deepEqual(pedido(busca), {variante, avisos}, busca);
	const codigo = codigo_da_folha(20240601, 12, 1);
	assert.equal(codigo_da_variante(codigo, "A"), codigo);
	assert.equal(codigo_da_variante(codigo, "B"), `${codigo}-B`);
	assert.equal(busca_com_variante(busca_da_folha(5, 12, 1, "aluno"), "A"), "?folha=5&n=12&nivel=1&versao=aluno");
	assert.equal(busca_com_variante(busca_da_folha(5, 12, 1, "aluno"), "B"), "?folha=5&n=12&nivel=1&versao=aluno&variante=B");
	assert.deepEqual(conjuntos(5, 12, 2, "A"), [{variante: "A", expressoes: gera_exercicios(5, 12, 2)}]);
	assert.deepEqual(conjuntos(5, 12, 2, "AB"), [{variante: "A", expressoes: gera_exercicios(5, 12, 2)},
		{variante: "B", expressoes: variante_b(5, 12, 2)}]);
});
