// The exercise generator: well-formed expressions, the same set from the
// same seed, and the rules that each level must mix, as the tool's own
// trace shows them.

import test from "node:test";
import assert from "node:assert/strict";
import {traco} from "./ferramenta.js";
import {indexa, item, latin1, na_pilha, resultado, topo} from "../../web/logica/traco.js";
import {busca_da_folha, gera_exercicios, pedido_de_folha} from "../../web/logica/exercicios.js";

const SEMENTES = Array.from({length: 20}, (_, i) => i * 7919);
const TAMANHOS = [1, 2, 3, 12];

// Whether s is E in: E = T (op T)*, T = letter | "(" E ")".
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
		return /^[a-z]$/.test(s[i++] ?? "");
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
		const {bytes, traco: b} = traco(s);
		conversoes.set(s, indexa(b, bytes.length));
	}
	return conversoes.get(s);
}

// What the converter did on s, step by step: a higher operator went onto a
// lower one (sobe), an operator took one of its own level off the top
// (iguais), and the most "(" that its stack held at once.
function feitio(s) {
	const t = converte(s);
	const nivel = (c) => (c === 42 || c === 47 ? 2 : c === 43 || c === 45 ? 1 : 0);
	let sobe = false;
	let iguais = false;
	let abertos = 0;
	for (let k = 0; k < t.n; k++) {
		const c = item(t, k);
		const p = topo(t, k - 1);
		const cima = p > 0 ? na_pilha(t, k - 1, p - 1) : 0;
		if (nivel(c) > 0 && nivel(cima) > 0) {
			sobe ||= nivel(c) > nivel(cima);
			iguais ||= nivel(c) === nivel(cima);
		}
		let a = 0;
		for (let i = 0; i < topo(t, k); i++)
			a += na_pilha(t, k, i) === 40;
		abertos = Math.max(abertos, a);
	}
	return {sobe, iguais, abertos, resultado: latin1(resultado(t))};
}

function cada_folha(f) {
	for (const semente of SEMENTES)
		for (const nivel of [1, 2, 3])
			for (const n of TAMANHOS)
				f(gera_exercicios(semente, n, nivel), {semente, nivel, n});
}

test("every exercise is well formed, with one-letter operands in order, and no two alike", () => {
	cada_folha((lista, onde) => {
		assert.equal(lista.length, onde.n);
		assert.equal(new Set(lista).size, lista.length, JSON.stringify(onde));
		for (const s of lista) {
			assert.ok(bem_formada(s), `${s} ${JSON.stringify(onde)}`);
			const letras = s.replace(/[^a-z]/g, "");
			assert.equal(letras, "abcdefghijklmnopqrstuvwxyz".slice(0, letras.length), s);
		}
	});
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
		"a*b/c/d", "a*(b-c)", "a*b/c*d", "a/b*c+d+e", "(a-b/c*d)/e", "(a+b)*(c+d)/e",
	]);
});

test("each set mixes the rules on purpose, as the converter meets them", () => {
	cada_folha((lista, {nivel, n, semente}) => {
		const onde = JSON.stringify({semente, nivel, n, lista});
		const f = lista.map(feitio);
		// A higher operator goes onto a lower one; two of one level in a row.
		assert.ok(f.some((x) => x.sobe), onde);
		assert.ok(f.some((x) => x.iguais), onde);
		// Every "(" is closed: none reaches the result.
		assert.ok(f.every((x) => !x.resultado.includes("(")), onde);
		const com_parenteses = lista.filter((s) => s.includes("("));
		if (nivel === 1)
			assert.equal(com_parenteses.length, 0, onde);
		if (nivel === 2) {
			assert.ok(com_parenteses.length >= Math.ceil(n / 3), onde);
			assert.ok(f.every((x) => x.abertos <= 1), onde);
		}
		if (nivel === 3)
			assert.ok(f.every((x) => x.abertos >= 2), onde);
		// Parentheses that change the order: without them the result differs.
		for (const s of com_parenteses)
			assert.notEqual(feitio(s).resultado, feitio(s.replace(/[()]/g, "")).resultado, `${s} ${onde}`);
		const operandos = lista.map((s) => s.replace(/[^a-z]/g, "").length);
		assert.ok(operandos.every((k) => (nivel === 3 ? k >= 5 && k <= 8 : k >= 3 && k <= 5)), onde);
	});
});

test("a worksheet's address gives its seed, size and level, or says what it could not take", () => {
	const pedido = (busca) => {
		const p = pedido_de_folha(new URLSearchParams(busca));
		return {...p, avisos: p.avisos.length};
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
