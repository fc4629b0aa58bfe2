// Results only: the answer sheet, where a student writes each expression's
// postfix form on a line, and its key, each exercise's result, which a
// teacher lays beside the answers.

import {PRECEDENCIAS, de_precedencia, nomes} from "../logica/gramatica.js";
import {com_texto, poe_filhos} from "./elemento.js";
import {codigo_do_resultado} from "./tabela_folha.js";

// How a postfix form is written, in a few lines, with the grammar's own
// precedences.
const REGRAS = [
	"Escreva cada expressão na notação pós-fixa: os operandos na ordem em que aparecem, cada operador logo depois dos dois operandos em que ele age.",
	`Primeiro agem ${PRECEDENCIAS.map((p) => nomes(de_precedencia(p))).join(", depois ")}; entre operadores de mesma precedência, primeiro o da esquerda; o que está entre parênteses, antes do que está fora.`,
];

function cabeca_de(cabeca, codigo) {
	const c = cabeca.cloneNode(true);
	c.querySelector(".nome-da-folha").textContent = `Folha ${codigo}`;
	return c;
}

function titulo(texto, id) {
	const h2 = document.createElement("h2");
	h2.id = id;
	h2.textContent = texto;
	return h2;
}

function numero(i) {
	const n = document.createElement("span");
	n.className = "numero";
	n.textContent = `${i + 1}.`;
	return n;
}

// The answer sheet of the set {codigo, sobre, itens: [{s}]}, with the name
// and date line cabeca (an element to copy) and the worked examples
// exemplos ([{s, t}]).
export function folha_de_respostas({codigo, sobre, itens}, cabeca, exemplos) {
	const regras = document.createElement("div");
	regras.className = "regras-respostas";
	const exemplo = document.createElement("p");
	exemplo.append("Exemplos: ", ...exemplos.flatMap(({s, t}, i) => {
		const e = document.createElement("code");
		e.textContent = s;
		return [i === 0 ? "" : "; ", e, " fica ", codigo_do_resultado(t, "")];
	}), ".");
	regras.append(...REGRAS.map((r) => com_texto("p", r)), exemplo);
	const lista = document.createElement("ol");
	lista.className = "lista-respostas";
	poe_filhos(lista, itens.map(({s}, i) => {
		const li = document.createElement("li");
		li.className = "resposta-do-aluno";
		const e = document.createElement("code");
		e.textContent = s;
		const linha = document.createElement("span");
		linha.className = "linha-de-resposta";
		li.append(numero(i), e, linha);
		return li;
	}));
	return [cabeca_de(cabeca, codigo), titulo("Folha de respostas", "titulo-respostas"),
		com_texto("p", `${sobre}. Código da folha: ${codigo}.`), regras, lista];
}

// The key of results of the sets conjuntos, each {variante, codigo, sobre,
// itens: [{s, t}]}: one block each, the next on a page of its own.
export function gabarito_de_resultados(conjuntos, cabeca) {
	return conjuntos.map(({variante, codigo, sobre, itens}, j) => {
		const bloco = document.createElement("div");
		bloco.className = `resultados-variante variante-${variante}`;
		const lista = document.createElement("ol");
		lista.className = "lista-resultados";
		// Two columns, the first half down the left: a grid, which WebKit
		// prints as it shows it, where it prints CSS columns as one.
		lista.style.setProperty("--linhas", String(Math.ceil(itens.length / 2)));
		poe_filhos(lista, itens.map(({s, t}, i) => {
			const li = document.createElement("li");
			const e = document.createElement("code");
			e.textContent = s;
			li.append(numero(i), e, " → ", codigo_do_resultado(t));
			return li;
		}));
		const nome = conjuntos.length > 1 ? `Gabarito dos resultados, variante ${variante}` : "Gabarito dos resultados";
		bloco.append(cabeca_de(cabeca, codigo), titulo(nome, j === 0 ? "titulo-resultados" : `titulo-resultados-${j + 1}`),
			com_texto("p", `Da folha ${codigo}: ${sobre}.`), lista);
		return bloco;
	});
}
