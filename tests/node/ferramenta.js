// The trace of an expression from the tool itself, which the page's logic
// is tested against. SUFIXADA names the tool (build/default/sufixada).

import {execFileSync} from "node:child_process";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {indexa} from "../../web/logica/traco.js";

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
