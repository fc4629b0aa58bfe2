// The page's state, which only this module changes: the others read its
// bindings, which follow every change, and change it through the functions
// below.

import {indexa} from "../logica/traco.js";

const nenhuma = {estado: 0, traco: new Uint8Array(0), erro: ""};

// The last run of the tool: its exit status, its trace and its messages;
// the expression's bytes that it ran on; and its steps.
export let execucao = nenhuma;
export let entrada = new Uint8Array(0);
export let passos = indexa(nenhuma.traco, 0);

// The step shown, from 0 to passos.n, the last step.
export let atual = 0;

// While the learner works the steps out, the page shows the expression's
// bytes but neither the stack, nor the output, nor a sentence.
export let escondidas = false;

// The practice under way, or null: its kind of exercise and exercise, the
// questions, the number of the one asked, the try at it and whether it is
// settled, the questions right at the first try and those missed
// (pratica.js says the rest). Each change is a new object.
export let pratica = null;

// The worksheet shown, {semente, n, nivel, versao, expressoes}, or null;
// semente is null for a teacher's own list.
export let folha = null;

// The training path under way, or null: its progress, and whether the
// browser keeps it (guardado).
export let treino = null;

// The run r of the tool on the bytes b, or none. A failed run's partial
// trace is of no use, and holds its memory: it has no steps.
export function poe_execucao(r = nenhuma, b = new Uint8Array(0)) {
	execucao = r.estado === 0 ? r : {...r, traco: new Uint8Array(0)};
	entrada = b;
	passos = indexa(execucao.traco, r.estado === 0 ? b.length : 0);
}

// Makes step k the one shown, within the steps there are; gives it.
export function poe_atual(k) {
	atual = Math.max(0, Math.min(passos.n, k));
	return atual;
}

export function poe_escondidas(sim) {
	escondidas = sim;
}

export function poe_pratica(p) {
	pratica = p === null ? null : Object.freeze(p);
}

export function poe_folha(f) {
	folha = Object.freeze(f);
}

export function poe_treino(t) {
	treino = t === null ? null : Object.freeze(t);
}
