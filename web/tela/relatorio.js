// The student's report for the teacher (#relatorio), on the training path
// and on practice's score: the path's progress on one page, printed on
// one A4 sheet, and as a code to copy or download. The student's name is
// asked once and kept beside the progress, under its own key.

import {
	codigo_do_relatorio, dados_do_relatorio, data_e_hora, MAIS_IDENTIDADE, MAIS_NOME, marca_da_identidade, NOMES_DAS_MARCAS,
	nome_limpo, porcento, tempo_em_palavras,
} from "../logica/relatorio.js";
import {plural} from "../logica/explica.js";
import {estado_da_regra, novo_progresso, progresso_em_palavras, regras_do_progresso} from "../logica/treino.js";
import {$, baixa, copia, imprime_com} from "./elemento.js";
import {treino} from "./estado.js";
import {progresso_guardado} from "./progresso.js";

const CHAVE = "sufixada-nome";
// The learner's number, beside the name: it tells apart two students of
// one name, and stays when the name is changed.
const CHAVE_IDENTIDADE = "sufixada-identidade";

// Where storage is refused the name and the number last as long as the
// page.
let nome_da_sessao = "";
let identidade_da_sessao = null;

// The name kept, as the report writes it: one of blanks alone is none.
export function nome_guardado() {
	try {
		return nome_limpo(localStorage.getItem(CHAVE) ?? nome_da_sessao);
	} catch {
		return nome_da_sessao;
	}
}

function guarda_nome(nome) {
	nome_da_sessao = nome;
	try {
		localStorage.setItem(CHAVE, nome);
	} catch {
		// kept for this page only
	}
	identidade();
}

const identidade_valida = (t) => (/^\d{1,10}$/.test(t ?? "") && Number(t) <= MAIS_IDENTIDADE ? Number(t) : null);

// The learner's number, drawn the first time that it is asked for; where
// storage is refused, once for the session.
function identidade() {
	const sorteia = () => crypto.getRandomValues(new Uint32Array(1))[0];
	let guardada;
	try {
		guardada = identidade_valida(localStorage.getItem(CHAVE_IDENTIDADE));
	} catch {
		return (identidade_da_sessao ??= sorteia());
	}
	if (guardada !== null)
		return guardada;
	const nova = identidade_da_sessao ?? sorteia();
	try {
		localStorage.setItem(CHAVE_IDENTIDADE, String(nova));
	} catch {
		identidade_da_sessao = nova;
	}
	return nova;
}

// The path under way, or as this browser left it.
const progresso = () => treino?.progresso ?? progresso_guardado() ?? novo_progresso(1);

// The report shown, with its code.
let relatorio = null;

function desenha() {
	const nome = nome_guardado();
	$("form-nome").hidden = nome !== "";
	$("folha-relatorio").hidden = nome === "";
	if (nome === "")
		return;
	const p = progresso();
	const d = dados_do_relatorio(p, nome, Date.now(), identidade());
	relatorio = {dados: d, codigo: codigo_do_relatorio(d)};
	$("relatorio-nome").textContent = d.nome;
	$("relatorio-quando").textContent = data_e_hora(d.quando).replace(" ", " às ");
	// What the class view shows beside a name that students share.
	$("relatorio-marca").textContent = marca_da_identidade(d.identidade);
	$("relatorio-nivel").textContent = progresso_em_palavras(p);
	$("relatorio-exercicios").textContent = String(d.exercicios);
	$("relatorio-perguntas").textContent = d.perguntas === 0
		? "nenhuma ainda"
		: `${d.perguntas}: ${plural(d.certas, "certa", "certas")} na primeira tentativa e sem dica (${porcento(d.certas, d.perguntas)}), ${d.ajudadas} com dica, ${plural(d.erradas, "errada", "erradas")}`;
	$("relatorio-tempo").textContent = tempo_em_palavras(d.tempo);
	$("relatorio-regras").tBodies[0].replaceChildren(...regras_do_progresso(p).map((r) => {
		const tr = document.createElement("tr");
		tr.dataset.regra = r.regra;
		tr.dataset.dominada = r.dominada ? "sim" : "nao";
		const th = document.createElement("th");
		th.scope = "row";
		th.textContent = r.nome;
		tr.append(th);
		tr.insertCell().textContent = estado_da_regra(r);
		tr.insertCell().textContent = r.marcas.length === 0 ? "—" : r.marcas.map((m) => NOMES_DAS_MARCAS[m]).join(", ");
		return tr;
	}));
	// A line never breaks after its "SUFIXADA1-": a word joiner holds it.
	$("codigo-relatorio").textContent = relatorio.codigo.replace("-", "-\u2060");
	$("nota-relatorio").textContent = "";
}

// A file name that any system takes: the name's letters and digits.
const arquivo = (nome) => `relatorio-${nome.normalize("NFD").replace(/\p{M}/gu, "").replace(/[^A-Za-z0-9]+/g, "-").replace(/^-|-$/g, "").toLowerCase() || "aluno"}.txt`;

// While the report is open on the screen, it is what a print prints, from
// the browser's own menu too: the class holds from then on, where an event
// before the print may come too late or, printing to PDF, not at all.
const aberto = () => document.body.classList.toggle("relatorio-aberto", $("relatorio").open && !$("relatorio").hidden);

// The report is there while the training path runs, and on practice's
// score, which practice shows and hides.
function na_hora() {
	$("relatorio").hidden = $("secao-pratica").hidden || $("pratica").hidden || ($("painel-treino").hidden && $("placar").hidden);
	aberto();
}

export function liga_relatorio() {
	new MutationObserver(na_hora).observe($("secao-pratica"), {attributes: true, attributeFilter: ["hidden"], subtree: true});
	const caixa = $("nome-aluno");
	caixa.maxLength = MAIS_NOME;
	$("relatorio").addEventListener("toggle", (e) => {
		aberto();
		if (e.target.open)
			desenha();
	});
	$("form-nome").addEventListener("submit", (e) => {
		e.preventDefault();
		const nome = nome_limpo(caixa.value);
		if (nome === "")
			return;
		guarda_nome(nome);
		desenha();
		$("copiar-relatorio").focus();
	});
	$("muda-nome").addEventListener("click", () => {
		caixa.value = nome_guardado();
		$("form-nome").hidden = false;
		caixa.focus();
	});
	$("copiar-relatorio").addEventListener("click", () => copia($("codigo-relatorio"), $("nota-relatorio"), relatorio.codigo));
	$("baixar-relatorio").addEventListener("click", () => {
		const nome = arquivo(relatorio.dados.nome);
		baixa(new Blob([`${relatorio.codigo}\r\n`], {type: "text/plain"}), nome);
		$("nota-relatorio").textContent = `Baixado: ${nome}.`;
	});
	$("imprimir-relatorio").addEventListener("click", () => imprime_com("imprime-relatorio"));
	// After each exercise the report shown is brought up to date.
	document.addEventListener("sufixada-pratica", (e) => {
		if (e.detail.tipo === "progresso" && $("relatorio").open)
			queueMicrotask(desenha);
	});
}
