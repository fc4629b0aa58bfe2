// Worksheets: the set of exercises that the address asks for, each with a
// table to fill in and a link to practise it, then the answer key; on the
// screen and in print.

import {celulas, indexa, latin1, resultado} from "../logica/traco.js";
import {busca_da_folha, gera_exercicios, pedido_de_folha} from "../logica/exercicios.js";
import {corre, prepara_instancia} from "../modulo/modulo.js";
import {$} from "./elemento.js";
import {poe_folha} from "./estado.js";

// The steps of the expression s, kept apart: the tool's own trace lasts
// only until its next run.
function passos_de(s) {
	const b = new TextEncoder().encode(s);
	return indexa(corre(b).traco.slice(), b.length);
}

// The table of t's steps, one row a character and the last step's, with
// the pilha and expressao cells left blank when em_branco.
function tabela_da_folha(t, em_branco, titulo) {
	const tabela = document.createElement("table");
	tabela.className = "tabela-folha";
	tabela.setAttribute("aria-labelledby", titulo);
	const cabeca = tabela.createTHead().insertRow();
	for (const x of ["passo", "item", "pilha", "expressao"]) {
		const th = document.createElement("th");
		th.scope = "col";
		th.textContent = x;
		cabeca.append(th);
	}
	const corpo = tabela.createTBody();
	for (let k = 0; k <= t.n; k++) {
		const c = celulas(t, k);
		if (em_branco)
			c[2] = c[3] = "";
		const tr = corpo.insertRow();
		tr.dataset.passo = c[0];
		for (const x of c)
			tr.insertCell().textContent = x;
	}
	return tabela;
}

function titulo_do_exercicio(id, i, s) {
	const h = document.createElement("h3");
	h.id = id;
	const codigo = document.createElement("code");
	codigo.textContent = s;
	h.append(`Exercício ${i + 1}: `, codigo);
	return h;
}

function resposta(t) {
	const p = document.createElement("p");
	const r = document.createElement("code");
	r.className = "resposta";
	r.textContent = latin1(resultado(t));
	p.append("Resultado: ", r);
	return p;
}

function exercicio(s, t, i) {
	const li = document.createElement("li");
	li.className = "exercicio";
	li.dataset.expressao = s;
	const titulo = `exercicio-${i + 1}`;
	const pratica = document.createElement("a");
	pratica.href = `?pratica#${encodeURIComponent(s)}`;
	pratica.textContent = "Praticar este exercício";
	const link = document.createElement("p");
	link.className = "nao-impressa";
	link.append(pratica);
	const ver = document.createElement("details");
	ver.className = "nao-impressa";
	const sumario = document.createElement("summary");
	sumario.textContent = "Ver o resultado";
	ver.append(sumario, resposta(t));
	li.append(titulo_do_exercicio(titulo, i, s), link, tabela_da_folha(t, true, titulo), ver);
	return li;
}

function chave(s, t, i) {
	const div = document.createElement("div");
	div.className = "chave";
	const titulo = `chave-${i + 1}`;
	div.append(titulo_do_exercicio(titulo, i, s), tabela_da_folha(t, false, titulo), resposta(t));
	return div;
}

const NOMES_DOS_NIVEIS = [
	"",
	"nível 1, os quatro operadores",
	"nível 2, com parênteses",
	"nível 3, com parênteses dentro de parênteses",
];

// Opens the worksheet that the address's parameters busca ask for. The
// tool runs here once an exercise, before the page's own expression is
// converted.
export async function abre_folha(busca) {
	const pedido = pedido_de_folha(busca);
	const semente = pedido.semente ?? crypto.getRandomValues(new Uint32Array(1))[0];
	const {n, nivel} = pedido;
	poe_folha({semente, n, nivel});
	// The link says which set this is, whatever the address said.
	history.replaceState(null, "", busca_da_folha(semente, n, nivel));
	document.body.classList.add("em-folha");
	const aviso = $("aviso-folha");
	aviso.replaceChildren(...pedido.avisos.map((a) => {
		const p = document.createElement("p");
		p.textContent = a;
		return p;
	}));
	aviso.hidden = pedido.avisos.length === 0;
	const sobre = `${n === 1 ? "1 exercício" : `${n} exercícios`}, ${NOMES_DOS_NIVEIS[nivel]}, semente ${semente}`;
	$("sobre-folha").textContent = `${sobre}.`;
	$("sobre-gabarito").textContent = `Da folha de ${sobre}.`;
	$("link-folha").href = location.href;
	$("link-folha").textContent = location.href;
	$("nivel-folha").value = String(nivel);
	$("n-folha").value = String(n);
	$("volta-folha").href = location.pathname;

	const lista = gera_exercicios(semente, n, nivel);
	await prepara_instancia(Math.max(...lista.map((s) => s.length)));
	const exercicios = [];
	const chaves = [];
	lista.forEach((s, i) => {
		const t = passos_de(s);
		exercicios.push(exercicio(s, t, i));
		chaves.push(chave(s, t, i));
	});
	$("exercicios").replaceChildren(...exercicios);
	$("chaves").replaceChildren(...chaves);
	$("folha").hidden = $("gabarito").hidden = false;
}

export function liga_folha() {
	$("imprimir-folha").addEventListener("click", () => print());
}
