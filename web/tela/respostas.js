// Hides the answers all over the page (the stack, the output, the sentences,
// the result line and the console text), or shows them again: for the
// table's exercise mode and for practice.

import {$} from "./elemento.js";
import {atual, poe_escondidas} from "./estado.js";
import {desenha_tabela, mostra_passo} from "./passos.js";
import {mostra_saida} from "./console.js";

export function esconde_respostas(sim) {
	poe_escondidas(sim);
	$("em-branco").checked = sim;
	document.body.classList.toggle("escondidas", sim);
	mostra_passo(atual);
	desenha_tabela();
	mostra_saida();
}
