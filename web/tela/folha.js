// Worksheets: the set of exercises that the address asks for, each with a
// table to fill in and a link to practise it, then the answer key; on the
// screen and in print, as the teacher's view, the student's copy or the key
// alone; and as Moodle XML.

import {celulas, resultado} from "../logica/traco.js";
import {busca_da_folha, busca_da_lista, gera_exercicios, lista_do_texto, pedido_de_folha, semente_nova} from "../logica/exercicios.js";
import {codigo_da_folha, codigo_da_lista} from "../logica/codigo.js";
import {exercicio_do_traco, xml_do_moodle} from "../logica/moodle.js";
import {lancamento_da_folha} from "../logica/pacote.js";
import {passos_de, prepara_instancia} from "../modulo/modulo.js";
import {$, baixa, imprime_com, poe_filhos} from "./elemento.js";
import {folha, poe_folha} from "./estado.js";
import {baixa_pacote} from "./pacote.js";
import {pratica_nova, termina_pratica} from "./pratica.js";

const EXEMPLO = "a+b*c";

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

// The result as a UTF-8 terminal shows the result line.
function resposta(t) {
	const p = document.createElement("p");
	const r = document.createElement("code");
	r.className = "resposta";
	r.textContent = new TextDecoder().decode(resultado(t));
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
	pratica.addEventListener("click", (e) => {
		e.preventDefault();
		poe_de_lado(true);
		pratica_nova(s);
	});
	const link = document.createElement("p");
	link.className = "nao-impressa";
	link.append(pratica);
	const ver = document.createElement("details");
	ver.className = "so-professor";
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

const exercicios_em_texto = (n) => (n === 1 ? "1 exercício" : `${n} exercícios`);

// The code of the sheet shown.
const codigo_desta = () => (folha.semente === null
	? codigo_da_lista(folha.expressoes)
	: codigo_da_folha(folha.semente, folha.n, folha.nivel));

// The address of the sheet shown, in the version versao.
const endereco = (versao) => new URL(folha.semente === null
	? busca_da_lista(folha.expressoes, versao)
	: busca_da_folha(folha.semente, folha.n, folha.nivel, versao), location.href).href;

function mostra_link(id, versao) {
	$(id).href = $(id).textContent = endereco(versao);
}

// Opens the worksheet that the address's parameters busca ask for. The
// tool runs here once an exercise, before the page's own expression is
// converted.
export async function abre_folha(busca) {
	const pedido = pedido_de_folha(busca);
	const {nivel, versao} = pedido;
	const propria = pedido.expressoes;
	const semente = propria ? null : pedido.semente ?? semente_nova();
	const expressoes = propria ?? gera_exercicios(semente, pedido.n, nivel);
	const n = expressoes.length;
	poe_folha({semente, n, nivel, versao, expressoes});
	// The link says which sheet this is, whatever the address said.
	history.replaceState(null, "", endereco(versao));
	document.body.classList.add("em-folha", `versao-${versao}`);
	// The first printed page names the sheet, in its heading; where the
	// browser prints the page's margins, so does every other page.
	const nome = `Folha ${codigo_desta()}`;
	for (const e of document.querySelectorAll(".nome-da-folha"))
		e.textContent = nome;
	document.documentElement.style.setProperty("--codigo-folha", `"${nome}"`);
	const aviso = $("aviso-folha");
	poe_filhos(aviso, pedido.avisos.map((a) => {
		const p = document.createElement("p");
		p.textContent = a;
		return p;
	}));
	aviso.hidden = pedido.avisos.length === 0;
	const sobre = `${exercicios_em_texto(n)}, ${propria ? "escolhidos pelo professor" : NOMES_DOS_NIVEIS[nivel]}`;
	$("sobre-folha").textContent = sobre;
	$("semente-folha").textContent = propria ? "" : `, semente ${semente}`;
	$("codigo-folha").textContent = codigo_desta();
	$("sobre-gabarito").textContent = `Da folha ${codigo_desta()}: ${sobre}.`;
	mostra_link("link-folha", "professor");
	mostra_link("link-alunos", "aluno");
	mostra_link("link-gabarito", "gabarito");
	$("nivel-folha").value = String(nivel);
	$("n-folha").value = String(pedido.n);
	$("lista-folha").value = expressoes.join("\n");
	$("volta-folha").href = location.pathname;

	await prepara_instancia(expressoes.reduce((n, s) => Math.max(n, s.length), EXEMPLO.length));
	$("exemplo-folha").replaceChildren(tabela_da_folha(passos_de(EXEMPLO).t, false, "titulo-exemplo"));
	const exercicios = [];
	const chaves = [];
	expressoes.forEach((s, i) => {
		const {t} = passos_de(s);
		exercicios.push(exercicio(s, t, i));
		chaves.push(chave(s, t, i));
	});
	poe_filhos($("exercicios"), exercicios);
	poe_filhos($("chaves"), chaves);
	$("folha").hidden = versao === "gabarito";
	$("gabarito").hidden = versao === "aluno";
}

// Practice of an exercise sets the sheet aside, on the same page, and
// "Voltar à folha" brings it back: in a course, the session goes on.
function poe_de_lado(sim) {
	document.body.classList.toggle("em-folha", !sim);
	$("folha").hidden = sim || folha.versao === "gabarito";
	$("gabarito").hidden = sim || folha.versao === "aluno";
	$("fora-da-folha").hidden = !sim;
	if (!sim)
		history.replaceState(null, "", endereco(folha.versao));
}

function volta_a_folha() {
	termina_pratica();
	poe_de_lado(false);
	$("folha").scrollIntoView();
}

// Prints one part of the sheet: the class says which, until the print is
// over. Browsers print the address in the page's header (Firefox does by
// default), and the seed in it would open the key: the students' copy goes
// out with the sheet's code in its place.
function imprime(parte) {
	const endereco_da_folha = location.href;
	if (parte === "imprime-alunos")
		history.replaceState(history.state, "", `?folha-codigo=${codigo_desta()}`);
	imprime_com(parte, () => history.replaceState(history.state, "", endereco_da_folha));
}

// The sheet as Moodle XML, downloaded. The tool runs again on each
// exercise: the page's own expression may have run since.
async function exporta_moodle() {
	const {expressoes} = folha;
	await prepara_instancia(expressoes.reduce((n, s) => Math.max(n, s.length), 0));
	const exercicios = expressoes.map((s) => {
		const {t, b} = passos_de(s);
		return exercicio_do_traco(s, b, t);
	});
	const xml = xml_do_moodle(codigo_desta(), `Folha ${codigo_desta()}: ${$("sobre-folha").textContent}`, exercicios);
	const arquivo = `sufixada-folha-${codigo_desta()}.xml`;
	baixa(new Blob([xml], {type: "application/xml"}), arquivo);
	const nota = $("nota-moodle");
	nota.textContent = `Baixado: ${arquivo}, ${exercicios_em_texto(expressoes.length)} em ${2 * expressoes.length} questões. No Moodle: Banco de questões, Importar, formato XML do Moodle.`;
	nota.hidden = false;
}

export function liga_folha() {
	$("imprimir-alunos").addEventListener("click", () => imprime("imprime-alunos"));
	$("imprimir-gabarito").addEventListener("click", () => imprime("imprime-gabarito"));
	$("exportar-moodle").addEventListener("click", exporta_moodle);
	$("pacote-folha").addEventListener("click", () => baixa_pacote(`Folha ${codigo_desta()}: ${$("sobre-folha").textContent}`,
		lancamento_da_folha(folha), `sufixada-scorm-folha-${codigo_desta()}.zip`, "nota-pacote-folha"));
	$("volta-a-folha").addEventListener("click", volta_a_folha);
	$("form-lista").addEventListener("submit", (e) => {
		e.preventDefault();
		const lista = lista_do_texto($("lista-folha").value);
		if (lista.length > 0)
			location.assign(busca_da_lista(lista));
	});
}
