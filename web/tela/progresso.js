// The training path's progress: drawn as the level's rules, each with its
// last marks, and kept in the browser's storage, where the browser allows
// it; and the question asked before it is wiped.

import {estado_da_regra, progresso_de_texto, progresso_em_palavras, progresso_em_texto, regras_do_progresso} from "../logica/treino.js";
import {MARCAS_GUARDADAS} from "../logica/caminho.js";
import {$} from "./elemento.js";

const CHAVE = "sufixada-treino";

// Where storage is refused, as some browsers do for a page opened from
// disk, the progress lasts as long as the page.
let na_memoria = null;

// The progress kept, or null.
export function progresso_guardado() {
	try {
		return progresso_de_texto(localStorage.getItem(CHAVE));
	} catch {
		return na_memoria;
	}
}

// Keeps the progress, or forgets it (null); false where storage is refused.
export function guarda_progresso(progresso) {
	na_memoria = progresso;
	try {
		if (progresso === null)
			localStorage.removeItem(CHAVE);
		else
			localStorage.setItem(CHAVE, progresso_em_texto(progresso));
		return true;
	} catch {
		return false;
	}
}

// Each mark as a symbol, told apart by its shape, and in words.
const SIMBOLOS = {certa: "✓", ajuda: "?", errada: "✗"};
const PALAVRAS = {certa: "certa", ajuda: "com dica", errada: "errada"};

function com_texto(tag, classe, texto) {
	const e = document.createElement(tag);
	e.className = classe;
	e.textContent = texto;
	return e;
}

// A rule: its name and state, its last marks drawn, oldest first, with an
// empty place for each question still to come, and the marks in words.
function desenha_regra(r) {
	const li = document.createElement("li");
	li.dataset.regra = r.regra;
	li.dataset.dominada = r.dominada ? "sim" : "nao";
	li.append(com_texto("span", "nome-regra", `${r.nome}: ${estado_da_regra(r)}.`));
	if (r.marcas.length === 0)
		return li;
	// The words say it all to a screen reader.
	const figura = com_texto("span", "marcas", "");
	figura.setAttribute("aria-hidden", "true");
	for (let i = 0; i < MARCAS_GUARDADAS; i++) {
		const m = r.marcas[i];
		const e = com_texto("span", "marca", m === undefined ? "" : SIMBOLOS[m]);
		e.dataset.marca = m ?? "";
		figura.append(e);
	}
	li.append(" ", figura, " ", com_texto("span", "marcas-em-palavras", `Últimas: ${r.marcas.map((m) => PALAVRAS[m]).join(", ")}.`));
	return li;
}

export function desenha_progresso(progresso, guardado) {
	$("nivel-treino").textContent = progresso_em_palavras(progresso);
	$("treino-concluido").hidden = !progresso.concluido;
	$("progresso-regras").replaceChildren(...regras_do_progresso(progresso).map(desenha_regra));
	$("nota-guardar").hidden = guardado;
}

// Asks before the progress is wiped: apaga() runs only if the learner
// chooses to. The button that keeps it has the focus, and Escape keeps it
// too.
export function pede_recomeco(apaga) {
	const d = $("confirma-recomeco");
	if (d.open)
		return;
	d.returnValue = "";
	d.addEventListener("close", () => {
		if (d.returnValue === "apagar")
			apaga();
	}, {once: true});
	d.showModal();
}
