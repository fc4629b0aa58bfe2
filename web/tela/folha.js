// Worksheets: the set of exercises that the address asks for, each with a
// table to fill in and a link to practise it, then the answer key; on the
// screen and in print, as the teacher's view, the student's copy, the key
// alone, the answer sheet of results and its key; in variant A or B; and as
// Moodle XML.

import {busca_da_folha, busca_da_lista, lista_do_texto, pedido_de_folha, semente_nova} from "../logica/exercicios.js";
import {codigo_da_folha, codigo_da_lista} from "../logica/codigo.js";
import {busca_do_tipo, exercicios_do_moodle, tipo_da_folha} from "../logica/folha_avaliacao.js";
import {exercicio_do_traco, xml_do_moodle} from "../logica/moodle.js";
import {OS_SORTEADOS} from "../logica/gramatica.js";
import {lancamento_da_folha} from "../logica/pacote.js";
import {busca_com_variante, codigo_da_variante, conjuntos, variante_pedida} from "../logica/variante.js";
import {passos_de, prepara_instancia} from "../modulo/modulo.js";
import {$, baixa, imprime_com, poe_filhos} from "./elemento.js";
import {folha, poe_folha} from "./estado.js";
import {gabarito} from "./gabarito.js";
import {baixa_pacote} from "./pacote.js";
import {pratica_nova} from "./conversao.js";
import {termina_pratica} from "./pratica.js";
import {folha_de_respostas, gabarito_de_resultados} from "./resultados.js";
import {linha_de_pontos, pratica_e_resultado, resposta, tabela_da_folha, titulo_do_exercicio} from "./tabela_folha.js";
import {pratica_de_avaliacao} from "./avaliacao.js";
import {avaliacoes_da_folha, chave_na_folha, exemplo_de_avaliacao, exercicio_na_folha} from "./folha_avaliacao.js";

const EXEMPLO = "a+b*c";
const EXEMPLO_COM_PARENTESES = "(a+b)*c";

function exercicio(s, t, i) {
	const li = document.createElement("li");
	li.className = "exercicio";
	li.dataset.expressao = s;
	const titulo = `exercicio-${i + 1}`;
	const [link, ver] = pratica_e_resultado(`?pratica#${encodeURIComponent(s)}`, () => {
		poe_de_lado(true);
		pratica_nova(s);
	}, resposta(t));
	li.append(titulo_do_exercicio(titulo, i, s), link, tabela_da_folha(t, true, titulo), linha_de_pontos(), ver);
	return li;
}

const NOMES_DOS_NIVEIS = [
	"",
	`nível 1, ${OS_SORTEADOS}`,
	"nível 2, com parênteses",
	"nível 3, com parênteses dentro de parênteses",
];

const exercicios_em_texto = (n) => (n === 1 ? "1 exercício" : `${n} exercícios`);

// The code of the sheet shown, in its variant v: B's own, both's A's.
const codigo_desta = (v = folha.variante) => codigo_da_variante(folha.semente === null
	? codigo_da_lista(folha.expressoes, folha.tipo)
	: codigo_da_folha(folha.semente, folha.n, folha.nivel, folha.tipo), v === "B" ? "B" : "A");

// The address of the sheet shown, in the version versao and the variant v.
const endereco = (versao, v = folha.variante) => new URL(busca_do_tipo(folha.semente === null
	? busca_da_lista(folha.expressoes, versao)
	: busca_com_variante(busca_da_folha(folha.semente, folha.n, folha.nivel, versao), v), folha.tipo), location.href).href;

function mostra_link(id, versao, v) {
	$(id).href = $(id).textContent = endereco(versao, v);
}

// Which part of the sheet each version shows, on the screen and in print.
const PARTES = {
	folha: ["professor", "aluno"],
	gabarito: ["professor", "gabarito"],
	respostas: ["respostas"],
	resultados: ["gabarito-resultados"],
};

function mostra_partes(de_lado) {
	for (const [parte, versoes] of Object.entries(PARTES))
		$(parte).hidden = de_lado || !versoes.includes(folha.versao);
}

// Opens the worksheet that the address's parameters busca ask for. The
// tool runs here once an exercise, before the page's own expression is
// converted.
export async function abre_folha(busca) {
	const pedido = pedido_de_folha(busca);
	const {tipo, avisos: do_tipo} = tipo_da_folha(busca);
	const {nivel, versao} = pedido;
	const {variante, avisos: da_variante} = variante_pedida(busca, pedido);
	const avisos = [...pedido.avisos, ...do_tipo, ...da_variante];
	const propria = pedido.expressoes;
	const semente = propria ? null : pedido.semente ?? semente_nova();
	const sets = propria ? [{variante: "A", expressoes: propria}] : conjuntos(semente, pedido.n, nivel, variante);
	const {expressoes} = sets[0];
	const n = expressoes.length;
	poe_folha({semente, n, nivel, versao, variante, expressoes, tipo});
	// The link says which sheet this is, whatever the address said.
	history.replaceState(null, "", endereco(versao));
	document.body.classList.add("em-folha", `versao-${versao}`);
	// The first printed page names the sheet, in its heading; where the
	// browser prints the page's margins, so does every other page.
	const nome = `Folha ${codigo_desta()}`;
	for (const e of document.querySelectorAll(".nome-da-folha"))
		e.textContent = nome;
	// A key of both names both where the pages are not each one's own.
	document.documentElement.style.setProperty("--codigo-folha",
		`"${variante === "AB" ? `${nome} e ${codigo_desta("B")}` : nome}"`);
	const aviso = $("aviso-folha");
	poe_filhos(aviso, avisos.map((a) => {
		const p = document.createElement("p");
		p.textContent = a;
		return p;
	}));
	aviso.hidden = avisos.length === 0;
	// What a set is: a B, and each of both, says its variant.
	const sobre = (v) => `${exercicios_em_texto(n)}${tipo === "avaliar" ? " de avaliação" : ""}, ${propria ? "escolhidos pelo professor" : NOMES_DOS_NIVEIS[nivel]}` +
		(v === "B" || variante === "AB" ? `, variante ${v}` : "");
	$("sobre-folha").textContent = sobre(sets[0].variante);
	$("semente-folha").textContent = propria ? "" : `, semente ${semente}`;
	$("codigo-folha").textContent = codigo_desta();
	mostra_link("link-folha", "professor");
	mostra_link("link-alunos", "aluno");
	mostra_link("link-gabarito", "gabarito");
	mostra_link("link-respostas", "respostas");
	mostra_link("link-resultados", "gabarito-resultados");
	const outra = variante === "B" ? "A" : "B";
	$("sobre-outra-variante").textContent = `A mesma prova, variante ${outra}, para a carteira ao lado`;
	mostra_link("link-outra-variante", "professor", outra);
	mostra_link("link-gabarito-ab", "gabarito", "AB");
	mostra_link("link-resultados-ab", "gabarito-resultados", "AB");
	for (const e of document.querySelectorAll(".de-semente"))
		e.hidden = propria !== null;
	$("nivel-folha").value = String(nivel);
	$("n-folha").value = String(pedido.n);
	$("lista-folha").value = expressoes.join("\n");
	$("volta-folha").href = location.pathname;
	$("tipo-folha").disabled = tipo !== "avaliar";
	$("regras-folha").hidden = tipo === "avaliar";
	$("regras-avaliacao").hidden = tipo !== "avaliar";
	if (tipo === "avaliar")
		return abre_avaliacoes(expressoes, semente, versao);

	await prepara_instancia(sets.flatMap((c) => c.expressoes).reduce((n, s) => Math.max(n, s.length),
		Math.max(EXEMPLO.length, EXEMPLO_COM_PARENTESES.length)));
	const exemplo = passos_de(EXEMPLO).t;
	$("exemplo-folha").replaceChildren(tabela_da_folha(exemplo, false, "titulo-exemplo"));
	// Each set with its code and what it is, and each exercise's steps.
	const partes = sets.map((c) => ({
		variante: c.variante,
		codigo: codigo_desta(c.variante),
		sobre: sobre(c.variante),
		itens: c.expressoes.map((s) => ({s, t: passos_de(s).t})),
	}));
	poe_filhos($("exercicios"), partes[0].itens.map(({s, t}, i) => exercicio(s, t, i)));
	const cabeca = document.querySelector("#folha .cabeca-folha");
	poe_filhos($("chaves"), gabarito(partes, {t: exemplo}, cabeca, "titulo-gabarito"));
	poe_filhos($("respostas"), folha_de_respostas(partes[0], cabeca,
		[{s: EXEMPLO, t: exemplo}, {s: EXEMPLO_COM_PARENTESES, t: passos_de(EXEMPLO_COM_PARENTESES).t}]));
	poe_filhos($("resultados"), gabarito_de_resultados(partes, cabeca));
	mostra_partes(false);
}

// An evaluation sheet's exercises and key (folha_avaliacao.js).
async function abre_avaliacoes(expressoes, semente, versao) {
	const lista = await avaliacoes_da_folha(expressoes, semente);
	const pratica = (e) => {
		poe_de_lado(true);
		pratica_de_avaliacao(e.sufixada, e.valores);
	};
	$("exemplo-avaliacao").replaceChildren(await exemplo_de_avaliacao());
	poe_filhos($("exercicios"), lista.map((e, i) => exercicio_na_folha(e, i, pratica)));
	// The key under the sheet's own heading, as a conversion's key has it.
	const bloco = document.createElement("div");
	bloco.className = "gabarito-variante";
	const cabeca = document.querySelector("#folha .cabeca-folha").cloneNode(true);
	cabeca.querySelector(".nome-da-folha").textContent = `Folha ${codigo_desta()}`;
	const h2 = document.createElement("h2");
	h2.id = "titulo-gabarito";
	h2.textContent = "Gabarito";
	const sobre = document.createElement("p");
	sobre.id = "sobre-gabarito";
	sobre.textContent = `Da folha ${codigo_desta()}: ${$("sobre-folha").textContent}.`;
	const chaves = document.createElement("div");
	chaves.className = "lista-chaves";
	poe_filhos(chaves, lista.map(chave_na_folha));
	bloco.append(cabeca, h2, sobre, chaves);
	$("chaves").replaceChildren(bloco);
	// Its results alone are the student's copy and the key.
	const v = {"respostas": "aluno", "gabarito-resultados": "gabarito"}[versao] ?? versao;
	$("folha").hidden = v === "gabarito";
	$("gabarito").hidden = v === "aluno";
	$("respostas").hidden = $("resultados").hidden = true;
}

// Practice of an exercise sets the sheet aside, on the same page, and
// "Voltar à folha" brings it back: in a course, the session goes on.
function poe_de_lado(sim) {
	document.body.classList.toggle("em-folha", !sim);
	mostra_partes(sim);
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
	if (parte === "imprime-alunos" || parte === "imprime-respostas")
		history.replaceState(history.state, "", `?folha-codigo=${codigo_desta()}`);
	imprime_com(parte, () => history.replaceState(history.state, "", endereco_da_folha));
}

// The sheet as Moodle XML, downloaded. The tool runs again on each
// exercise: the page's own expression may have run since.
async function exporta_moodle() {
	const {expressoes} = folha;
	await prepara_instancia(expressoes.reduce((n, s) => Math.max(n, s.length), 0));
	const exercicios = folha.tipo === "avaliar"
		? exercicios_do_moodle(await avaliacoes_da_folha(expressoes, folha.semente))
		: expressoes.map((s) => {
			const {t, b} = passos_de(s);
			return exercicio_do_traco(s, b, t);
		});
	const xml = xml_do_moodle(codigo_desta(), `Folha ${codigo_desta()}: ${$("sobre-folha").textContent}`, exercicios);
	const arquivo = `sufixada-folha-${codigo_desta()}.xml`;
	baixa(new Blob([xml], {type: "application/xml"}), arquivo);
	const nota = $("nota-moodle");
	nota.textContent = `Baixado: ${arquivo}, ${exercicios_em_texto(exercicios.length)} em ${2 * exercicios.length} questões. No Moodle: Banco de questões, Importar, formato XML do Moodle.`;
	nota.hidden = false;
}

export function liga_folha() {
	$("imprimir-alunos").addEventListener("click", () => imprime("imprime-alunos"));
	$("imprimir-gabarito").addEventListener("click", () => imprime("imprime-gabarito"));
	$("imprimir-respostas").addEventListener("click", () => imprime("imprime-respostas"));
	$("imprimir-resultados").addEventListener("click", () => imprime("imprime-resultados"));
	$("exportar-moodle").addEventListener("click", exporta_moodle);
	$("pacote-folha").addEventListener("click", () => baixa_pacote(`Folha ${codigo_desta()}: ${$("sobre-folha").textContent}`,
		lancamento_da_folha(folha), `sufixada-scorm-folha-${codigo_desta()}.zip`, "nota-pacote-folha"));
	$("volta-a-folha").addEventListener("click", volta_a_folha);
	$("form-lista").addEventListener("submit", (e) => {
		e.preventDefault();
		const lista = lista_do_texto($("lista-folha").value);
		if (lista.length > 0)
			location.assign(busca_do_tipo(busca_da_lista(lista), folha.tipo));
	});
}
