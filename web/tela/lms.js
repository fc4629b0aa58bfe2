// The page in a course: where a learning platform offers a SCORM 1.2 API,
// practice reports through it, and the session closes when the page is
// left. Without one, nothing here does anything.

import {abre_sessao, acha_api} from "../logica/scorm.js";
import {observa_pratica} from "./pratica.js";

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
	let sessao = null;
	try {
		const api = acha_api(window);
		sessao = api === null ? null : abre_sessao(api);
	} catch {
		// as without a platform
	}
	if (sessao === null)
		return {};
	const chama = sem_falha(sessao);
	// The session has a function for each kind of event.
	observa_pratica((e) => {
		if (["questao", "exercicio", "progresso"].includes(e.tipo))
			chama(e.tipo, e);
	});
	addEventListener("pagehide", () => chama("termina"));
	return sessao.lancamento;
}
