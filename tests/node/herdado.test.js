// What teachers and learners already hold keeps reading as it did: report
// codes, progress that browsers keep, worksheet seeds and addresses, all
// made by the page as it stood when herdado.json was drawn. Nothing here
// is ever drawn again from today's code: a change that breaks a case
// breaks what is out there.

import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import {passos_de} from "./ferramenta.js";
import {codigo_do_relatorio, CODIGO, le_codigo} from "../../web/logica/relatorio.js";
import {progresso_de_texto, progresso_em_texto, proximo_exercicio, regras_do_progresso} from "../../web/logica/treino.js";
import {busca_da_folha, busca_da_lista, gera_exercicios, pedido_de_folha} from "../../web/logica/exercicios.js";
import {codigo_da_folha, codigo_da_lista} from "../../web/logica/codigo.js";
import {do_fragmento} from "../../web/logica/endereco.js";
import {le_lancamento} from "../../web/logica/scorm.js";
import {latin1, resultado} from "../../web/logica/traco.js";

const herdado = JSON.parse(fs.readFileSync(new URL("./herdado.json", import.meta.url), "utf8"));

// A notice's words may change; that there is one, and how many, may not.
const sem_avisos = ({avisos, ...resto}) => ({...resto, avisos: avisos.length});

test("a report code handed in reads back as the same report, and the report makes the same code", () => {
	for (const {codigo, dados} of herdado.relatorios) {
		const m = CODIGO.exec(codigo);
		assert.deepEqual(le_codigo(m[1], codigo.slice(m[0].length)), {dados}, codigo);
		assert.equal(codigo_do_relatorio(dados), codigo);
	}
});

test("progress kept in a browser reads as it did, is kept again in the same text, and draws the same next exercise", () => {
	for (const {texto, progresso, regras, proximo} of herdado.progressos) {
		const p = progresso_de_texto(texto);
		assert.deepEqual(p, progresso, texto);
		assert.equal(progresso_em_texto(p), texto);
		assert.deepEqual(regras_do_progresso(p).map(({regra, dominada, marcas}) => ({regra, dominada, marcas})), regras, texto);
		assert.deepEqual(proximo_exercicio(p, passos_de), proximo, texto);
	}
	for (const {texto, progresso, agora} of herdado.antigos) {
		assert.deepEqual(progresso_de_texto(texto), progresso, texto);
		assert.equal(progresso_em_texto(progresso_de_texto(texto)), agora);
	}
});

test("a worksheet's seed, size and level draw the same exercises, code and key", () => {
	for (const {busca, pedido, codigo, expressoes, gabarito} of herdado.folhas) {
		const {semente, n, nivel} = pedido;
		assert.equal(busca_da_folha(semente, n, nivel), busca);
		assert.deepEqual(pedido_de_folha(new URLSearchParams(busca)), pedido, busca);
		assert.deepEqual(gera_exercicios(semente, n, nivel), expressoes, busca);
		assert.equal(codigo_da_folha(semente, n, nivel), codigo, busca);
		assert.deepEqual(expressoes.map((e) => latin1(resultado(passos_de(e).t))), gabarito, busca);
	}
	for (const {expressoes, busca, codigo} of herdado.listas) {
		assert.equal(busca_da_lista(expressoes, "aluno"), busca);
		assert.deepEqual(pedido_de_folha(new URLSearchParams(busca)).expressoes, expressoes);
		assert.equal(codigo_da_lista(expressoes), codigo);
	}
});

test("the addresses handed out open what they opened", () => {
	for (const {busca, pedido} of herdado.enderecos)
		assert.deepEqual(sem_avisos(pedido_de_folha(new URLSearchParams(busca))), sem_avisos(pedido), busca);
	for (const {h, ...esperado} of herdado.fragmentos)
		assert.deepEqual(sem_avisos(do_fragmento(h.slice(1))), sem_avisos(esperado), h);
	for (const {texto, le} of herdado.lancamentos)
		assert.deepEqual(le_lancamento(texto), le, texto);
});
