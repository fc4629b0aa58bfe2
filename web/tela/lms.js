// The page in a course: where a learning platform offers a SCORM 1.2 API,
// practice and the training path report through it, the path starts where
// the course left it, and the session closes when the page is left.
// Without one, nothing here does anything.

import {abre_sessao, acha_api} from "../logica/scorm.js";
import {progresso_em_texto} from "../logica/treino.js";
import {$} from "./elemento.js";
import {treino} from "./estado.js";
import {observa_pratica} from "./pratica.js";
import {inicia_treino, retoma_treino} from "./treino.js";

// The session with the course, or null outside one.
let curso = null;

// A platform that fails must not stop the learner: it is no longer told.
function sem_falha(sessao) {
	let viva = true;
	return (f, ...a) => {
		try {
			if (viva)
				sessao[f](...a);
		} catch {
			viva = false;
		}
	};
}

// Opens the session with the platform, if there is one; gives what its
// launch data asks the page to start on ({} outside a course).
export function liga_lms() {
	try {
		const api = acha_api(window);
		curso = api === null ? null : abre_sessao(api);
	} catch {
		curso = null; // as without a platform
	}
	if (curso === null)
		return {};
	// The page is the learner's here: packages for a course are the
	// teacher's business.
	$("treino-no-curso").hidden = true;
	const chama = sem_falha(curso);
	// The session has a function for each kind of event.
	observa_pratica((e) => {
		if (["questao", "exercicio", "progresso"].includes(e.tipo))
			chama(e.tipo, e);
	});
	// Left in the middle of an exercise of the path, the course keeps where:
	// the next launch goes on from that question.
	addEventListener("pagehide", () => {
		if (treino !== null)
			chama("guarda", progresso_em_texto(treino.progresso));
		chama("termina");
	});
	return curso.lancamento;
}

// Once the page is ready: the training path where the learner left it in
// this course, on any computer, or at the level that the launch names.
// Gives whether it started one.
export function comeca_no_curso() {
	if (curso === null)
		return false;
	if (retoma_treino(curso.suspensos))
		return true;
	if (curso.lancamento.nivel === undefined)
		return false;
	inicia_treino(curso.lancamento.nivel);
	return true;
}
