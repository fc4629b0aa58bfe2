// The path's progress and the learner's name in the browser's storage:
// what a copy of the page cannot read is kept as it was, a full storage is
// told as full, and a name of blanks is no name.

import test from "node:test";
import assert from "node:assert/strict";
import {novo_progresso, progresso_de_texto, progresso_em_texto} from "../../web/logica/treino.js";

// The browser's storage, as one origin holds it: every copy of the page
// opened from disk shares it in Chromium. falha, when set, is what each
// call throws.
const guardado = new Map();
let falha = null;
const confere = () => {
	if (falha !== null)
		throw falha;
};
globalThis.localStorage = {
	getItem: (k) => (confere(), guardado.get(k) ?? null),
	setItem: (k, v) => (confere(), guardado.set(k, String(v))),
	removeItem: (k) => (confere(), guardado.delete(k)),
};
// This copy's build, as the page carries it.
globalThis.document = {getElementById: (id) => (id === "molde" ? {dataset: {epoca: "1767225600"}} : null)};

const {estado_do_armazem, guarda_progresso, progresso_guardado} = await import("../../web/tela/progresso.js");
const {nome_guardado} = await import("../../web/tela/relatorio.js");

const DE_ANTES = "sufixada-treino 2 2 12345 3 20 15 3 2 600 0 operando=cccca fim=e";
const NOVO = {...novo_progresso(1, 7), exercicios: 1, perguntas: 2, certas: 2};

test("progress kept by an earlier page is read and kept on", () => {
	for (const texto of [DE_ANTES, "sufixada-treino 1 2 12345 3 15 20 operando=11110"]) {
		guardado.clear();
		guardado.set("sufixada-treino", texto);
		assert.deepEqual(progresso_guardado(), progresso_de_texto(texto));
		assert.equal(guarda_progresso(NOVO), true);
		assert.deepEqual([...guardado], [["sufixada-treino", progresso_em_texto(NOVO)]]);
		assert.deepEqual(estado_do_armazem(), {recusa: "", ilegivel: false});
	}
});

test("progress this copy cannot read is left as it was, and this copy's is kept apart", () => {
	for (const texto of [
		"lixo",
		"sufixada-treino 3 2 12345 3 20 15 3 2 600 0 operando=ccccc", // a later format
		`${DE_ANTES} regra-nova=ccc`, // a rule that this copy does not know
	]) {
		guardado.clear();
		guardado.set("sufixada-treino", texto);
		assert.equal(progresso_guardado(), null, texto);
		assert.equal(guarda_progresso(NOVO), true);
		assert.deepEqual(estado_do_armazem(), {recusa: "", ilegivel: true});
		assert.deepEqual(progresso_guardado(), NOVO);
		// Starting again wipes this copy's own, and not the other.
		assert.equal(guarda_progresso(null), true);
		assert.deepEqual([...guardado], [["sufixada-treino", texto]], texto);
	}
});

test("a full storage is told apart from one that is refused", () => {
	guardado.clear();
	for (const [erro, recusa] of [
		[new DOMException("cheio", "QuotaExceededError"), /^O espaço que este navegador dá às páginas para guardar dados está cheio: /],
		[new DOMException("não", "SecurityError"), /^Este navegador não deixa a página guardar nada: /],
	]) {
		falha = erro;
		try {
			assert.equal(guarda_progresso(NOVO), false);
			assert.match(estado_do_armazem().recusa, recusa);
			// The page keeps it while open.
			assert.deepEqual(progresso_guardado(), NOVO);
		} finally {
			falha = null;
		}
	}
	assert.equal(guarda_progresso(NOVO), true);
	assert.equal(estado_do_armazem().recusa, "");
});

test("a name kept that is only blanks is no name, and the form asks for one", () => {
	for (const [kept, nome] of [[" \t ", ""], ["\u00a0\u3000", ""], [" Ana  Lima ", "Ana Lima"], ["Ana", "Ana"]]) {
		guardado.set("sufixada-nome", kept);
		assert.equal(nome_guardado(), nome, JSON.stringify(kept));
	}
});
