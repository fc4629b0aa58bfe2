// The training path's progress: drawn as the level's rules, each with its
// last marks, and kept in the browser's storage, where the browser allows
// it; and the question asked before it is wiped.

import {estado_da_regra, progresso_de_texto, progresso_em_palavras, progresso_em_texto, regras_do_progresso} from "../logica/treino.js";
import {MARCAS_GUARDADAS} from "../logica/caminho.js";
import {armazem_cheio, chave_desta_copia} from "./armazem.js";
import {$, com_texto} from "./elemento.js";

// ---- Where the progress is kept
//
// Every copy of the page opened from disk shares one storage in Chromium,
// and its key. So a copy never writes over progress there that it cannot
// read, which may be a newer copy's, in a later format or with a rule that
// this one does not know: it leaves it as it is, and keeps its own under a
// key of its build's moment, which no other build shares.

const CHAVE = "sufixada-treino";

// Where storage is refused, as some browsers do for a page opened from
// disk, the progress lasts as long as the page.
let na_memoria = null;
// What the page says of the storage: why the progress is not kept ("" when
// it is), and whether the shared key holds progress that this copy cannot
// read.
let recusa = "";
let ilegivel = false;

const CHEIO = "O espaço que este navegador dá às páginas para guardar dados está cheio: o progresso vale só enquanto a página estiver aberta.";
const RECUSADO = "Este navegador não deixa a página guardar nada: o progresso vale só enquanto a página estiver aberta.";

// The key this copy reads and writes.
function chave_em_uso() {
	const texto = localStorage.getItem(CHAVE);
	ilegivel = texto !== null && progresso_de_texto(texto) === null;
	return ilegivel ? chave_desta_copia(CHAVE) : CHAVE;
}

// The progress kept, or null.
export function progresso_guardado() {
	try {
		return progresso_de_texto(localStorage.getItem(chave_em_uso()));
	} catch {
		return na_memoria;
	}
}

// Keeps the progress, or forgets it (null); false where storage is refused
// or full.
export function guarda_progresso(progresso) {
	na_memoria = progresso;
	try {
		const chave = chave_em_uso();
		if (progresso === null)
			localStorage.removeItem(chave);
		else
			localStorage.setItem(chave, progresso_em_texto(progresso));
		recusa = "";
		return true;
	} catch (e) {
		recusa = armazem_cheio(e) ? CHEIO : RECUSADO;
		return false;
	}
}

// What the page says of the storage, as the last guarda_progresso left
// it: {recusa, ilegivel}.
export const estado_do_armazem = () => ({recusa, ilegivel});

// ---- Drawing

// Each mark as a symbol, told apart by its shape, and in words.
const SIMBOLOS = {certa: "✓", ajuda: "?", errada: "✗"};
const PALAVRAS = {certa: "certa", ajuda: "com dica", errada: "errada"};

// A rule: its name and state, its last marks drawn, oldest first, with an
// empty place for each question still to come, and the marks in words.
function desenha_regra(r) {
	const li = document.createElement("li");
	li.dataset.regra = r.regra;
	li.dataset.dominada = r.dominada ? "sim" : "nao";
	li.append(com_texto("span", `${r.nome}: ${estado_da_regra(r)}.`, "nome-regra"));
	if (r.marcas.length === 0)
		return li;
	// The words say it all to a screen reader.
	const figura = com_texto("span", "", "marcas");
	figura.setAttribute("aria-hidden", "true");
	for (let i = 0; i < MARCAS_GUARDADAS; i++) {
		const m = r.marcas[i];
		const e = com_texto("span", m === undefined ? "" : SIMBOLOS[m], "marca");
		e.dataset.marca = m ?? "";
		figura.append(e);
	}
	li.append(" ", figura, " ", com_texto("span", `Últimas: ${r.marcas.map((m) => PALAVRAS[m]).join(", ")}.`, "marcas-em-palavras"));
	return li;
}

export function desenha_progresso(progresso, guardado) {
	$("nivel-treino").textContent = progresso_em_palavras(progresso);
	$("treino-concluido").hidden = !progresso.concluido;
	$("progresso-regras").replaceChildren(...regras_do_progresso(progresso).map(desenha_regra));
	$("nota-guardar").hidden = guardado;
	if (!guardado)
		$("nota-guardar").textContent = recusa;
	$("nota-ilegivel").hidden = !ilegivel;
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
