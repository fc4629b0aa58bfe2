// The page: converts the expression as it is typed or as the address gives
// it, and shows each part of the page for it.

import {a_vista, avisos_do_texto, corta_no_nulo, do_fragmento} from "../logica/endereco.js";
import {OPERADORES, OS_SORTEADOS, PRECEDENCIAS, de_precedencia, nomes} from "../logica/gramatica.js";
import {compila_modulo, corre, prepara_instancia} from "../modulo/modulo.js";
import {liga_console, mostra_saida} from "./console.js";
import {$, rolavel} from "./elemento.js";
import {atual, folha, passos, poe_execucao} from "./estado.js";
import {abre_folha, liga_folha} from "./folha.js";
import {desenha_tabela, mostra_passo} from "./passos.js";
import {comeca_no_curso, liga_lms} from "./lms.js";
import {liga_pacotes} from "./pacote.js";
import {CONVERSAO, liga_conversao, pratica_da_pagina} from "./conversao.js";
import {liga_pratica, pedida_no_endereco} from "./pratica.js";
import {liga_relatorio} from "./relatorio.js";
import {esconde_respostas} from "./respostas.js";
import {abre_programacao} from "./programacao.js";
import {abre_confere_programa} from "./confere_programa.js";
import {continua_treino, liga_treino} from "./treino.js";
import {abre_turma} from "./turma.js";

const EXEMPLO = "(a + b) * c"; // what the page opens on when the address holds nothing
const LENTO = 50; // ms: a conversion expected to take longer waits for a pause in typing
const PAUSA = 300; // ms without a key

// What the address held that the box cannot show as it stood.
let avisos_do_endereco = [];

function mostra_avisos(texto) {
	const [resto, nulo] = corta_no_nulo(texto);
	const avisos = [...avisos_do_endereco, nulo, ...avisos_do_texto(resto)];
	const p = avisos.filter((a) => a !== "").map((a) => {
		const e = document.createElement("p");
		e.textContent = a;
		return e;
	});
	$("aviso").replaceChildren(...p);
	$("aviso").hidden = p.length === 0;
}

// How long the last conversion took, for how long an expression, and
// whether it failed: a trace grows with the square of its expression.
let ultima = {n: 0, ms: 0, falhou: false};

// Converts the expression and shows the step k of it (the last when k is -1).
async function converte(texto, k) {
	const inicio = performance.now();
	// As a command line passes it: in UTF-8, ended by its first NUL.
	const b = new TextEncoder().encode(corta_no_nulo(texto)[0]);
	await prepara_instancia(b.length);
	// Let go of the last trace before the next is written.
	poe_execucao();
	const r = corre(b);
	poe_execucao(r, b);
	mostra_avisos(texto);
	mostra_saida();
	mostra_passo(k < 0 ? passos.n : k);
	$("impressa").textContent = a_vista(texto);
	desenha_tabela();
	ultima = {n: texto.length, ms: performance.now() - inicio, falhou: r.estado !== 0};
}

// Typing converts once a frame at most, whatever the rate of the keys; an
// expression as long as one that failed, or one expected to be slow, waits
// until typing pauses. What a conversion was asked for with (depois) runs
// once it is shown.
let pedido = null;
let ocupado = false;
let quadro = 0;
let relogio = 0;

function demora(texto) {
	if (ultima.n === 0)
		return false;
	if (ultima.falhou && texto.length >= ultima.n / 2)
		return true;
	return ultima.ms * (texto.length / ultima.n) ** 2 > LENTO;
}

function pede(texto, k, depois = null) {
	pedido = {texto, k, depois};
	cancelAnimationFrame(quadro);
	clearTimeout(relogio);
	if (demora(texto))
		relogio = setTimeout(atende, PAUSA);
	else
		quadro = requestAnimationFrame(atende);
}

async function atende() {
	if (pedido === null || ocupado)
		return;
	const {texto, k, depois} = pedido;
	pedido = null;
	ocupado = true;
	try {
		await converte(texto, k);
	} finally {
		ocupado = false;
	}
	if (pedido !== null)
		pede(pedido.texto, pedido.k, pedido.depois);
	else if (depois !== null)
		depois();
}

// Opens the expression texto with the address's query busca, as a link
// to it would; resolves once it is shown.
function abre_expressao(texto, busca) {
	avisos_do_endereco = [];
	poe_na_caixa(texto);
	history.replaceState(null, "", `${location.pathname}${busca}#${encodeURIComponent(texto)}`);
	return new Promise((pronto) => pede(texto, 0, pronto));
}

// An address that asks for practice starts it on its expression, however
// the page got there; one that asks for the training path (?treino) goes
// back to the path's own exercise, whatever expression it holds.
const pratica_pedida = () => (location.search.startsWith("?treino") ? continua_treino() : pratica_da_pagina());

// The box shows the expression as it is, line feeds included, and grows
// with its lines, up to a limit.
function poe_na_caixa(texto) {
	$("infixa").value = texto;
	ajusta_caixa();
}

function ajusta_caixa() {
	const caixa = $("infixa");
	caixa.style.height = "auto";
	caixa.style.height = `${caixa.scrollHeight + caixa.offsetHeight - caixa.clientHeight}px`;
}

function do_endereco() {
	const {texto, avisos} = do_fragmento(location.hash.slice(1));
	avisos_do_endereco = avisos;
	return texto;
}

// The arrow keys, Home and End belong to the step view: to the page as a
// whole and to the view's own buttons, never to a field, nor to a region
// that scrolls, such as the table or the console text.
function e_da_vista(e) {
	if (e === document.body || e === document.documentElement)
		return true;
	return $("passos").contains(e) && e.tagName === "BUTTON";
}

function liga() {
	const infixa = $("infixa");
	infixa.addEventListener("input", () => {
		avisos_do_endereco = [];
		ajusta_caixa();
		history.replaceState(null, "", `#${encodeURIComponent(infixa.value)}`);
		pede(infixa.value, -1);
	});
	// Enter does not start a new line, as in a one-line box; a line feed
	// that is pasted, or comes from the address, stays.
	infixa.addEventListener("keydown", (e) => {
		if (e.key === "Enter" && !e.shiftKey && !e.isComposing)
			e.preventDefault();
	});
	addEventListener("hashchange", () => {
		const texto = do_endereco();
		if (texto !== infixa.value) {
			poe_na_caixa(texto);
			pede(texto, 0, pedida_no_endereco(CONVERSAO) ? pratica_pedida : null);
		} else {
			mostra_avisos(texto);
		}
	});
	$("primeiro").addEventListener("click", () => mostra_passo(0));
	$("anterior").addEventListener("click", () => mostra_passo(atual - 1));
	$("proximo").addEventListener("click", () => mostra_passo(atual + 1));
	$("ultimo").addEventListener("click", () => mostra_passo(passos.n));
	$("cursor").addEventListener("input", (e) => mostra_passo(Number(e.target.value) - 1));
	document.addEventListener("keydown", (e) => {
		if (!e_da_vista(e.target) || e.altKey || e.ctrlKey || e.metaKey)
			return;
		const para = {ArrowLeft: atual - 1, ArrowRight: atual + 1, Home: 0, End: passos.n}[e.key];
		if (para === undefined)
			return;
		e.preventDefault();
		mostra_passo(para);
	});
	let rolando = false;
	$("rolagem").addEventListener("scroll", () => {
		if (!rolando)
			requestAnimationFrame(() => {
				rolando = false;
				desenha_tabela();
			});
		rolando = true;
	});
	addEventListener("resize", () => {
		ajusta_caixa();
		rolavel($("saida"));
		rolavel($("resultado"));
		mostra_passo(atual);
	});
	$("em-branco").addEventListener("change", (e) => esconde_respostas(e.target.checked));
	$("imprimir").addEventListener("click", () => print());
	addEventListener("beforeprint", () => desenha_tabela(true));
	addEventListener("afterprint", () => desenha_tabela());
	liga_console();
	liga_pratica();
	liga_conversao(abre_expressao);
	liga_treino();
	liga_folha();
	liga_relatorio();
	liga_pacotes();
}

// What the page's own text says of the operators, from the grammar.
const DA_GRAMATICA = {
	"operadores": [...OPERADORES].join(" "),
	"nivel-1": `1: ${OS_SORTEADOS}`,
	"maior": `${nomes(de_precedencia(PRECEDENCIAS[0]))} ${de_precedencia(PRECEDENCIAS[0]).length > 1 ? "têm" : "tem"} a maior`,
};

function escreve_gramatica() {
	for (const e of document.querySelectorAll("[data-gramatica]"))
		e.textContent = DA_GRAMATICA[e.dataset.gramatica];
}

async function comeca() {
	escreve_gramatica();
	// ?turma is the teacher's class view, which runs no conversion.
	const pedida = new URLSearchParams(location.search);
	if (pedida.has("turma"))
		return abre_turma();
	// ?programa is the teacher's kit for a programming assignment, and
	// ?confere-programa the student's checker: each runs the tool alone.
	if (pedida.has("programa") || pedida.has("confere-programa")) {
		await compila_modulo($("modulo").textContent);
		return pedida.has("programa") ? abre_programacao() : abre_confere_programa();
	}
	liga();
	await compila_modulo($("modulo").textContent);
	// ?folha=SEED&n=N&nivel=L opens a worksheet; ?pratica, practice. In a
	// course, the launch data may name a worksheet instead.
	const lancamento = liga_lms();
	const busca = new URLSearchParams(lancamento.folha ?? location.search);
	if (busca.has("folha"))
		await abre_folha(busca);
	// With no expression in the address, a worked example; the address
	// follows the box from the first key on.
	const texto = location.hash.length > 1 ? do_endereco() : EXEMPLO;
	poe_na_caixa(texto);
	await converte(texto, 0);
	// In a course, the training path where the course left it, or at the
	// level that the launch names.
	if (folha !== null || comeca_no_curso())
		return;
	if (busca.has("pratica"))
		pratica_da_pagina();
	else if (busca.has("treino"))
		continua_treino();
}

comeca();
