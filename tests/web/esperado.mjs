// What the page must show, from the tool itself and the page's own logic
// under Node, for the core cases of tests/web/nucleo.json in every engine.
// The Firefox runner imports it; the Python runners run it:
//   node tests/web/esperado.mjs '{"calcula": "nativa", "de": "a+b"}'
// writes the value as JSON.

import {resolve as resolve_caminho} from "node:path";
import {fileURLToPath} from "node:url";

import {exercicio_do_traco, xml_do_moodle} from "../../web/logica/moodle.js";
import {gera_exercicios} from "../../web/logica/exercicios.js";
import {exercicios_de_avaliacao, exercicios_do_moodle} from "../../web/logica/folha_avaliacao.js";
import {codigo_da_folha} from "../../web/logica/codigo.js";
import {avaliacao_de, passos_de, traco} from "../node/ferramenta.js";

const latin1 = (b) => Array.from(b, (c) => String.fromCharCode(c)).join("");

// The tool's lines for infixa, each without its blanks, read as UTF-8.
function linhas(infixa) {
	const texto = new TextDecoder().decode(traco(infixa).traco.filter((c) => c !== 32));
	return texto.split("\n").slice(0, -1);
}

// The last line of the tool's output, read as UTF-8.
const resultado = (infixa) => new TextDecoder().decode(traco(infixa).traco).split("\n").at(-2);

const CALCULOS = {
	// The tool's whole output, one character a byte, as #saida holds it.
	nativa: (infixa) => latin1(traco(infixa).traco),
	// The result line, as #resultado shows it.
	resultado: (infixa) => resultado(infixa),
	// Each expression with the result of its conversion, as the key gives it.
	resultados: (expressoes) => expressoes.map((s) => [s, resultado(s).slice("sufixada: ".length)]),
	// The right answer to each question, stack and output without blanks
	// and an empty stack empty, by the step's 1-based number, and "fim".
	respostas: (infixa) => {
		const l = linhas(infixa);
		const r = {};
		for (let k = 1; 3 * k <= l.length - 1; k++) {
			const pilha = l[3 * k - 2].slice("pilha:".length);
			r[k] = [pilha === "vazia." ? "" : pilha, l[3 * k - 1].slice("expressao:".length)];
		}
		r.fim = ["", l.at(-1).slice("sufixada:".length)];
		return r;
	},
	// The expressions of a drawn sheet: [seed, n, level].
	exercicios: ([semente, n, nivel]) => gera_exercicios(semente, n, nivel),
	// The Moodle XML of a sheet, [code, title, expressions], as the page
	// composes it.
	moodle: ([codigo, titulo, expressoes]) =>
		xml_do_moodle(codigo, titulo, expressoes.map((s) => {
			const {t, b} = passos_de(s);
			return exercicio_do_traco(s, b, t);
		})),
};

// An evaluation sheet drawn from [seed, n, level], by the tool's own
// converter and evaluator.
function avaliacoes([semente, n, nivel]) {
	const sufixada = (s) => resultado(s).slice("sufixada: ".length);
	return exercicios_de_avaliacao(gera_exercicios(semente, n, nivel), semente, sufixada, avaliacao_de);
}

Object.assign(CALCULOS, {
	// Each exercise's postfix text, as data-expressao holds it.
	avaliacoes: (folha) => avaliacoes(folha).map((e) => e.sufixada),
	// Each exercise's postfix text, spaced as its title shows it, and its
	// value, as the key gives them.
	resultados_da_avaliacao: (folha) => avaliacoes(folha).map((e) => [[...e.sufixada].join(" "), e.av.resultado]),
	codigo_da_avaliacao: ([semente, n, nivel]) => codigo_da_folha(semente, n, nivel, "avaliar"),
	// The Moodle XML of an evaluation sheet, [code, title, [seed, n, level]].
	moodle_da_avaliacao: ([codigo, titulo, folha]) => xml_do_moodle(codigo, titulo, exercicios_do_moodle(avaliacoes(folha))),
});

// The value that esperado stands for: itself, or {calcula, de} computed
// from de, itself resolved first.
export function resolve(esperado) {
	if (esperado === null || typeof esperado !== "object" || !("calcula" in esperado))
		return esperado;
	const f = CALCULOS[esperado.calcula];
	if (f === undefined)
		throw new Error(`no such value to compute: ${esperado.calcula}`);
	return f(resolve(esperado.de));
}

if (fileURLToPath(import.meta.url) === resolve_caminho(process.argv[1]))
	process.stdout.write(JSON.stringify(resolve(JSON.parse(process.argv[2]))));
