// Evaluation worksheets: the kind that the address asks for, the set that a
// seed draws, its letters' values, its code and the links to practise it.

import test from "node:test";
import assert from "node:assert/strict";
import {avaliacao_de, passos_de} from "./ferramenta.js";
import {busca_da_avaliacao, busca_do_tipo, exercicios_de_avaliacao, tipo_da_folha} from "../../web/logica/folha_avaliacao.js";
import {busca_da_folha, gera_exercicios} from "../../web/logica/exercicios.js";
import {codigo_da_folha, codigo_da_lista} from "../../web/logica/codigo.js";
import {latin1, resultado} from "../../web/logica/traco.js";
import {lancamento_da_folha} from "../../web/logica/pacote.js";

const sufixada_de = (s) => latin1(resultado(passos_de(s).t));

test("the kind of a sheet, from its address, and back", () => {
	const tipo = (b) => {
		const {tipo: t, avisos} = tipo_da_folha(new URLSearchParams(b));
		return [t, avisos.length];
	};
	assert.deepEqual(["?folha=5", "?folha=5&tipo=avaliar", "?folha=5&tipo=converter", "?folha=5&tipo=Avaliar", "?folha&e=a%2Bb&tipo=avaliar"]
		.map(tipo), [["converter", 0], ["avaliar", 0], ["converter", 0], ["converter", 1], ["avaliar", 0]]);
	assert.equal(busca_do_tipo(busca_da_folha(42, 6, 2, "aluno"), "avaliar"), "?folha=42&n=6&nivel=2&versao=aluno&tipo=avaliar");
	assert.equal(busca_do_tipo("?folha=42&n=6&nivel=2", "converter"), "?folha=42&n=6&nivel=2");
});

test("a seed draws the conversion set's expressions, evaluated with values it draws too, none dividing by zero", () => {
	for (const [semente, n, nivel] of [[42, 12, 1], [7, 20, 2], [2027, 20, 3]]) {
		const infixas = gera_exercicios(semente, n, nivel);
		const folha = exercicios_de_avaliacao(infixas, semente, sufixada_de, avaliacao_de);
		assert.deepEqual(folha.map((e) => e.infixa), infixas);
		for (const e of folha) {
			assert.equal(e.sufixada, sufixada_de(e.infixa));
			assert.deepEqual([...e.valores.keys()].sort(), [...new Set(e.sufixada.match(/[a-z]/gi))].sort(), e.sufixada);
			assert.ok([...e.valores.values()].every((v) => v >= 1 && v <= 9), e.sufixada);
			assert.equal(e.av.erro, "", `${e.sufixada} ${[...e.valores]}`);
			assert.deepEqual(e.av, avaliacao_de(e.sufixada, e.valores));
		}
		// The same sheet again, and another seed's other values.
		const de_novo = exercicios_de_avaliacao(infixas, semente, sufixada_de, avaliacao_de);
		assert.deepEqual(de_novo.map((e) => [...e.valores]), folha.map((e) => [...e.valores]));
		const outra = exercicios_de_avaliacao(infixas, semente + 1, sufixada_de, avaliacao_de);
		assert.notDeepEqual(outra.map((e) => [...e.valores]), folha.map((e) => [...e.valores]));
	}
	// A teacher's list, which has no seed, has its values for good too.
	const lista = exercicios_de_avaliacao(["a/(b-c)", "2*x"], null, sufixada_de, avaliacao_de);
	assert.deepEqual(lista.map((e) => [e.sufixada, e.av.erro]), [["abc-/", ""], ["2x*", ""]]);
	assert.deepEqual(exercicios_de_avaliacao(["a/(b-c)", "2*x"], null, sufixada_de, avaliacao_de).map((e) => [...e.valores]),
		lista.map((e) => [...e.valores]));
});

test("an evaluation sheet has a code of its own; a conversion sheet keeps its code", () => {
	assert.notEqual(codigo_da_folha(42, 12, 1, "avaliar"), codigo_da_folha(42, 12, 1));
	assert.equal(codigo_da_folha(42, 12, 1, "converter"), codigo_da_folha(42, 12, 1));
	assert.notEqual(codigo_da_lista(["a+b"], "avaliar"), codigo_da_lista(["a+b"]));
	assert.match(codigo_da_folha(42, 12, 1, "avaliar"), /^[2-9A-HJ-NP-Z]{5}$/);
});

test("the link that practises an exercise, its values in the address", () => {
	assert.equal(busca_da_avaliacao("ab+", new Map([["a", 2], ["b", 5]])), "?avaliar&valores=a%3D2%2Cb%3D5#ab%2B");
	assert.equal(busca_da_avaliacao("34+2/", new Map()), "?avaliar#34%2B2%2F");
});

test("a course's package of an evaluation sheet launches the students' copy of that kind", () => {
	// Its fields joined by ";", which every platform's manifest reader keeps whole.
	const f = {semente: 42, n: 12, nivel: 1, expressoes: null};
	assert.equal(lancamento_da_folha({...f, tipo: "avaliar"}), "folha=42;n=12;nivel=1;versao=aluno;tipo=avaliar");
	assert.equal(lancamento_da_folha({...f, tipo: "converter"}), "folha=42;n=12;nivel=1;versao=aluno");
	assert.equal(lancamento_da_folha({semente: null, n: 1, nivel: 1, expressoes: ["a/b"], tipo: "avaliar"}), "folha;e=a%2Fb;versao=aluno;tipo=avaliar");
});
