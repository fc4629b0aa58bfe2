// The training path's progress: drawn as a list of the level's rules, and
// kept in the browser's storage, where the browser allows it.

import {progresso_de_texto, progresso_em_palavras, progresso_em_texto, regras_do_progresso} from "../logica/treino.js";
import {$} from "./elemento.js";

const CHAVE = "sufixada-treino";

// The progress kept, or null. Storage may be refused, as some browsers do
// for a page opened from disk: nothing is kept then.
export function progresso_guardado() {
	try {
		return progresso_de_texto(localStorage.getItem(CHAVE));
	} catch {
		return null;
	}
}

// Keeps the progress, or forgets it (null); false where storage is refused.
export function guarda_progresso(progresso) {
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

export function desenha_progresso(progresso, guardado) {
	$("nivel-treino").textContent = progresso_em_palavras(progresso);
	$("progresso-regras").replaceChildren(...regras_do_progresso(progresso).map((r) => {
		const li = document.createElement("li");
		li.dataset.regra = r.regra;
		li.dataset.dominada = r.dominada ? "sim" : "nao";
		const estado = r.dominada ? "dominada" : r.marcas.length === 0 ? "ainda não praticada" : "falta dominar";
		li.textContent = `${r.nome}: ${estado}.`;
		return li;
	}));
	$("nota-guardar").hidden = guardado;
}
