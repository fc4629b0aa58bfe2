// The trace of an expression from the tool itself, which the page's logic
// is tested against. SUFIXADA names the tool (build/default/sufixada).

import {execFileSync} from "node:child_process";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {le_avaliacao} from "../../web/logica/avaliacao.js";
import {indexa} from "../../web/logica/traco.js";
import {pergunta_em, rotulo_da} from "../../web/logica/confere.js";

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const programa = process.env.SUFIXADA || path.join(raiz, "build/default/sufixada");

// The expression's bytes in UTF-8, as the page and a UTF-8 terminal pass
// them, and what the tool writes for it.
export function traco(infixa) {
	return {
		bytes: new TextEncoder().encode(infixa),
		traco: new Uint8Array(execFileSync(programa, [infixa], {maxBuffer: 1 << 30})),
	};
}

// The steps of the expression, read from the tool's trace as the page reads
// them, and its bytes: {t, b}, as the page's own passos_de gives them.
export function passos_de(infixa) {
	const {bytes, traco: b} = traco(infixa);
	return {t: indexa(b, bytes.length), b: bytes};
}

// What the tool writes for the expression infixa (null: no argument at
// all) when started under the name nome, as a grader starts a program.
export function executa(infixa, nome = programa) {
	return new Uint8Array(execFileSync(programa, infixa === null ? [] : [infixa], {argv0: nome, maxBuffer: 1 << 30}));
}

export {programa};

// The question of the expression whose label (rotulo_da) is passo, with
// the expression's steps and bytes: {t, b, q}.
export function questao_de(infixa, passo) {
	const {t, b} = passos_de(infixa);
	let q = pergunta_em(b, 0);
	while (rotulo_da(q) !== passo && !q.fim)
		q = pergunta_em(b, q.ate);
	if (rotulo_da(q) !== passo)
		throw new Error(`${infixa} has no question ${passo}`);
	return {t, b, q};
}

// What the tool's own evaluator writes for a postfix text, its letters
// valued by the map valores, and that evaluation as the page's avaliacao_de
// gives it. AVALIA names the program that runs it (build/default/tests/avalia).
const avalia = process.env.AVALIA || path.join(path.dirname(programa), "tests/avalia");

export function traco_da_avaliacao(sufixada, valores = new Map()) {
	const v = [...valores].map(([letra, x]) => `${letra}=${x}`);
	return new Uint8Array(execFileSync(avalia, [sufixada, ...v], {maxBuffer: 1 << 30}));
}

export const avaliacao_de = (sufixada, valores) => le_avaliacao(traco_da_avaliacao(sufixada, valores));
