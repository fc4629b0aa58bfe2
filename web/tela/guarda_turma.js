// What the class view has read, kept in this browser: the pasted text and
// each file opened, so that a reload, or another day, finds the class as
// the teacher left it. Nothing leaves the browser.
//
// Kept as "sufixada-turma 1" (its format) on a line, then JSON. What this
// copy of the page cannot read, a newer copy's perhaps, is left as it is,
// and the class is kept under a key of this copy's own.

import {armazem_cheio, chave_desta_copia} from "./armazem.js";

const CHAVE = "sufixada-turma";
const FORMATO = "sufixada-turma 1\n";

let chave = CHAVE;
// Where storage is refused, the class lasts as long as the page.
let na_memoria = {colado: "", arquivos: []};

// The kept text as a class, or null.
function de_texto(t) {
	if (t === null || !t.startsWith(FORMATO))
		return null;
	try {
		const {colado, arquivos} = JSON.parse(t.slice(FORMATO.length));
		const texto = (x) => typeof x === "string";
		if (!texto(colado) || !Array.isArray(arquivos) || !arquivos.every((a) => texto(a?.nome) && texto(a?.texto)))
			return null;
		return {colado, arquivos: arquivos.map(({nome, texto}) => ({nome, texto, arquivo: true}))};
	} catch {
		return null;
	}
}

// The class kept, {colado, arquivos, aviso}: aviso says what the page
// could not do with what it found ("" when nothing).
export function turma_guardada() {
	try {
		const t = localStorage.getItem(CHAVE);
		const turma = de_texto(t);
		if (t !== null && turma === null) {
			chave = chave_desta_copia(CHAVE);
			const minha = de_texto(localStorage.getItem(chave)) ?? {colado: "", arquivos: []};
			return {...minha, aviso: "Este navegador guarda uma turma que esta versão da página não lê (de uma versão mais nova, talvez): ela ficou como estava, e esta página guarda a sua à parte."};
		}
		return {...(turma ?? {colado: "", arquivos: []}), aviso: ""};
	} catch {
		return {...na_memoria, aviso: ""};
	}
}

// Keeps the class: the pasted text and the files. Gives "" when kept, or
// why not.
export function guarda_turma(colado, arquivos) {
	na_memoria = {colado, arquivos};
	try {
		if (colado === "" && arquivos.length === 0)
			localStorage.removeItem(chave);
		else
			localStorage.setItem(chave, FORMATO + JSON.stringify({colado, arquivos: arquivos.map(({nome, texto}) => ({nome, texto}))}));
		return "";
	} catch (e) {
		return armazem_cheio(e)
			? "A turma é grande demais para o espaço que este navegador dá às páginas: ela vale só enquanto a página estiver aberta."
			: "Este navegador não deixa a página guardar nada: a turma vale só enquanto a página estiver aberta.";
	}
}
