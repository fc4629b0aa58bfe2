// The checker of a student's program: each slip of a table, made in the
// tool's own trace, is found at its line and named; a wrong popping names
// the tutor's mistake; the result line is judged on its own.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de, traco} from "./ferramenta.js";
import {confere_programa} from "../../web/logica/confere_programa.js";

function confere(e, muda) {
	const {t, b} = passos_de(e);
	const certo = new TextDecoder().decode(traco(e).traco);
	return confere_programa(traco(e).traco, t, b, muda(certo));
}

// Line by line: lines 1 to 3 are the "a" step of "a-b+c", 4 to 6 the "-".
const LINHAS = (f) => (s) => `${f(s.split("\n").slice(0, -1)).join("\n")}\n`;

test("each slip is found at its first line and named", () => {
	const TABELA = [
		[(s) => s, null, [], []],
		[(s) => s.replaceAll("\n", "\r\n"), null, ["CR LF"], []],
		[(s) => s.slice(0, -1), null, ["quebra de linha (\\n) no fim"], []],
		[(s) => s.replace("pilha: - \n", "pilha: -\n"), 5, [], ["Falta o espaço do fim da linha."]],
		[(s) => s.replace("expressao: a \n", "expressao: a  \n"), 3, [], ["Há um espaço a mais no fim da linha."]],
		[(s) => s.replace("pilha: vazia.", "pilha: vazia"), 2, [], ["Falta o ponto final de “vazia.”"]],
		[LINHAS((l) => [...l.slice(0, 4), ...l.slice(5)]), 5, [], ["Falta uma linha"]],
		[LINHAS((l) => [...l.slice(0, 4), "depuração: topo = 1", ...l.slice(4)]), 5, [], ["uma linha a mais"]],
		[LINHAS((l) => l.slice(0, 6)), 7, [], ["acaba antes: faltam as últimas 10 linhas"]],
		[(s) => `${s}fim\n`, 17, [], ["uma linha a mais depois do fim"]],
	];
	for (const [muda, linha, avisos, da_linha] of TABELA) {
		const r = confere("a-b+c", muda);
		assert.equal(r.igual, linha === null && avisos.length === 0, muda.toString());
		assert.equal(r.primeira?.linha ?? null, linha, muda.toString());
		assert.equal(r.avisos.length, avisos.length, muda.toString());
		avisos.forEach((a, i) => assert.ok(r.avisos[i].includes(a), r.avisos[i]));
		da_linha.forEach((a, i) => assert.ok(r.primeira.avisos[i].includes(a), `${muda}: ${r.primeira.avisos}`));
	}
});

test("a program that keeps the \"-\" on the stack when the \"+\" comes breaks mesmo-nivel, and its result line is wrong", () => {
	const r = confere("a-b+c", LINHAS((l) => [...l.slice(0, 10), "pilha: - + ", "expressao: a b ", ...l.slice(12, 15),
		"pilha: - + ", "expressao: a b c ", "sufixada: abc+-"]));
	assert.deepEqual([r.primeira.linha, r.primeira.coluna], [11, 8]);
	assert.equal(r.regra.erro, "mesmo-nivel");
	assert.equal(r.regra.exemplo, "a-b+c");
	assert.deepEqual(r.resultado, {certo: false, esperado: "sufixada: ab-c+", recebido: "sufixada: abc+-"});
	// The operators of the other level give the other example.
	const alto = confere("a/b*c", (s) => s.replace("pilha: * \nexpressao: a b / ", "pilha: / * \nexpressao: a b "));
	assert.deepEqual([alto.regra.erro, alto.regra.exemplo], ["mesmo-nivel", "a/b*c"]);
});

test("a wrong trace with the right result line says the result is right", () => {
	const r = confere("(a+b)*c", (s) => s.replace("pilha: ( + \n", "pilha: (+\n"));
	assert.equal(r.primeira.linha, 8);
	assert.equal(r.resultado.certo, true);
});
