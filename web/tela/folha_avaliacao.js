// An evaluation sheet's exercises, its key and its Moodle questions, drawn
// as folha.js draws a conversion sheet's: each exercise the postfix form of
// the set's expression, its letters' values, a table of its value stacks
// to fill in and a link to practise it.

import {FALHAS} from "../logica/avaliar.js";
import {busca_da_avaliacao, exercicios_de_avaliacao} from "../logica/folha_avaliacao.js";
import {valores_em_texto} from "../logica/valores.js";
import {avaliacao_de, prepara_avaliacao, sufixada_de} from "../modulo/modulo.js";
import {pratica_e_resultado} from "./tabela_folha.js";

const EXEMPLO = "234*+";

const espacada = (s) => [...s].join(" ");

// The set's exercises, each {infixa, sufixada, valores, av}: the converter
// and the evaluator run here once an exercise, in the evaluations' own
// instance.
export async function avaliacoes_da_folha(expressoes, semente) {
	await prepara_avaliacao();
	return exercicios_de_avaliacao(expressoes, semente, sufixada_de, avaliacao_de);
}

// The table of the evaluation av, one row a symbol and one for the result,
// its value stacks and result left blank when em_branco.
function tabela(av, em_branco, titulo) {
	const t = document.createElement("table");
	t.className = "tabela-folha";
	t.setAttribute("aria-labelledby", titulo);
	const cabeca = t.createTHead().insertRow();
	for (const x of ["passo", "item", "pilha de valores"]) {
		const th = document.createElement("th");
		th.scope = "col";
		th.textContent = x;
		cabeca.append(th);
	}
	const corpo = t.createTBody();
	const linhas = [...av.passos.map((p, k) => [String(k + 1), `'${p.c}'`, p.pilha.join(" ")]), ["fim", "", av.resultado]];
	for (const c of linhas) {
		if (em_branco)
			c[2] = "";
		const tr = corpo.insertRow();
		tr.dataset.passo = c[0];
		for (const x of c)
			tr.insertCell().textContent = x;
	}
	return t;
}

function titulo(id, i, e) {
	const h = document.createElement("h3");
	h.id = id;
	const codigo = document.createElement("code");
	codigo.textContent = espacada(e.sufixada);
	h.append(`Exercício ${i + 1}: `, codigo);
	if (e.valores.size > 0)
		h.append(`, com ${valores_em_texto(e.valores)}`);
	return h;
}

// What an exercise that cannot be evaluated (a teacher's own expression)
// shows in place of its table.
function falha(e) {
	const p = document.createElement("p");
	p.textContent = `Esta expressão não pode ser avaliada. ${FALHAS[e.av.erro](e.av.passos.at(-1)?.c ?? "")}`;
	return p;
}

function resposta(e) {
	const p = document.createElement("p");
	const r = document.createElement("code");
	r.className = "resposta";
	r.textContent = e.av.resultado;
	p.append("Resultado: ", r);
	return p;
}

// The exercise's item in the sheet; pratica(e) practises it on the page.
export function exercicio_na_folha(e, i, pratica) {
	const li = document.createElement("li");
	li.className = "exercicio";
	li.dataset.expressao = e.sufixada;
	const id = `exercicio-${i + 1}`;
	if (e.av.erro !== "") {
		li.append(titulo(id, i, e), falha(e));
		return li;
	}
	const [link, ver] = pratica_e_resultado(busca_da_avaliacao(e.sufixada, e.valores), () => pratica(e), resposta(e));
	li.append(titulo(id, i, e), link, tabela(e.av, true, id), ver);
	return li;
}

export function chave_na_folha(e, i) {
	const div = document.createElement("div");
	div.className = "chave";
	const id = `chave-${i + 1}`;
	div.append(titulo(id, i, e), ...(e.av.erro === "" ? [tabela(e.av, false, id), resposta(e)] : [falha(e)]));
	return div;
}

// The worked example above the exercises.
export async function exemplo_de_avaliacao() {
	await prepara_avaliacao();
	return tabela(avaliacao_de(EXEMPLO), false, "titulo-exemplo-avaliacao");
}
