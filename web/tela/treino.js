// The training path on the page: it picks each exercise, starts its
// practice, and books what practice tells (pratica.js's events) as they
// happen: each mark, the time each question took, the exercise done or
// given up. Practice does not know it is there.

import {MARCAS_GUARDADAS, NIVEIS, PARA_DOMINAR} from "../logica/caminho.js";
import {conta_perguntas} from "../logica/confere.js";
import {semente_nova} from "../logica/exercicios.js";
import {
	anota, anula_exercicio, nivel_dominado, novo_progresso, progresso_de_texto, progresso_em_texto, proximo_exercicio,
	registra, soma_tempo,
} from "../logica/treino.js";
import {passos_de} from "../modulo/modulo.js";
import {abre_e_pratica} from "./conversao.js";
import {$} from "./elemento.js";
import {poe_treino, treino} from "./estado.js";
import {anuncia, observa_pratica} from "./pratica.js";
import {desenha_progresso, guarda_progresso, pede_recomeco, progresso_guardado} from "./progresso.js";
import {inicia_relogio, para_relogio} from "./relogio.js";

function poe_progresso(progresso) {
	const guardado = guarda_progresso(progresso);
	poe_treino({progresso, guardado});
	desenha_progresso(progresso, guardado);
}

// Tells whoever observes practice where the path stands once an exercise
// of level nivel is over.
function conta_progresso(progresso, nivel) {
	anuncia({tipo: "progresso", texto: progresso_em_texto(progresso), nivel, dominado: nivel_dominado({...progresso, nivel})});
}

const em_exercicio = () => treino !== null && treino.progresso.atual !== null;

// The expression of the path's exercise practised or given up last, never
// drawn next.
let ultima = null;

// Leaving the path's exercise, to the step view that shows its answers or
// for another expression: what it booked stands, and the rest never counts.
function anula() {
	if (!em_exercicio())
		return;
	const antes = treino.progresso;
	const progresso = anula_exercicio(soma_tempo(antes, para_relogio()));
	poe_progresso(progresso);
	conta_progresso(progresso, antes.nivel);
}

// Practice's events, as they concern the path's exercise under way.
function ouve(e) {
	switch (e.tipo) {
	case "inicio":
		ultima = e.expressao;
		// Practice of an expression from elsewhere ends the path.
		if (e.origem !== "treino") {
			anula();
			poe_treino(null);
		}
		$("painel-treino").hidden = treino === null;
		$("continuar-treino").hidden = true;
		$("recomeca-treino").hidden = treino === null;
		break;
	case "pergunta":
		if (treino !== null)
			inicia_relogio();
		break;
	// Kept after each mark, so that a reload comes back to the same
	// question with what it booked, with the seconds that a question just
	// settled took.
	case "marca":
		if (em_exercicio())
			poe_progresso(anota(soma_tempo(treino.progresso, e.encerrada ? para_relogio() : 0), e.pergunta, e.resultados));
		break;
	case "exercicio":
		if (em_exercicio()) {
			const antes = treino.progresso;
			poe_progresso(registra(antes, antes.atual.resultados));
			conta_progresso(treino.progresso, antes.nivel);
			$("continuar-treino").hidden = false;
		}
		break;
	case "saida":
		anula();
		poe_treino(null);
		break;
	}
}

// The path's exercise under way, or else its next one. The path draws its
// own: no expression from elsewhere enters it.
async function exercicio_do_treino() {
	const a = treino.progresso.atual;
	// Its last question was settled, but the page left before the score.
	if (a !== null && a.pergunta >= conta_perguntas(new TextEncoder().encode(a.expressao))) {
		const antes = treino.progresso;
		poe_progresso(registra(antes, a.resultados));
		conta_progresso(treino.progresso, antes.nivel);
	}
	if (treino.progresso.atual === null) {
		// The candidates' runs overwrite the trace shown: the exercise
		// that was is over.
		poe_progresso(proximo_exercicio(treino.progresso, passos_de, ultima).progresso);
	}
	const {expressao, pergunta, resultados} = treino.progresso.atual;
	await abre_e_pratica(expressao, "?treino", {origem: "treino", retoma: {pergunta, resultados}});
}

function comeca_treino(progresso) {
	poe_progresso(progresso);
	return exercicio_do_treino();
}

// Starts the path at level nivel, anew.
export const inicia_treino = (nivel = 1) => comeca_treino(novo_progresso(nivel, semente_nova()));

// Starts the path from its progress as text (from a course, say); false
// when the text is none.
export function retoma_treino(texto) {
	const p = progresso_de_texto(texto);
	if (p === null)
		return false;
	comeca_treino(p);
	return true;
}

// The path where it stands, or as this browser left it.
export function continua_treino() {
	return comeca_treino(treino?.progresso ?? progresso_guardado() ?? novo_progresso(1, semente_nova()));
}

// What the page's own text says of the path, from its constants.
const POR_EXTENSO = ["", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"];

export function liga_treino() {
	$("dominar-quantas").textContent = `${PARA_DOMINAR} das suas ${MARCAS_GUARDADAS}`;
	$("niveis-treino").textContent = `dos ${POR_EXTENSO[NIVEIS] ?? NIVEIS} níveis`;
	observa_pratica(ouve);
	$("treino").addEventListener("click", () => continua_treino());
	$("continuar-treino").addEventListener("click", () => exercicio_do_treino());
	$("recomeca-treino").addEventListener("click", () => pede_recomeco(() => {
		guarda_progresso(null);
		inicia_treino(1);
	}));
}
