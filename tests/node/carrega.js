"use strict";
// Loads the page's scripts for the tests as the page does, one after the
// other in one scope, and the trace of an expression from the tool itself.
// SUFIXADA names the tool (build/default/sufixada).

const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const {execFileSync} = require("node:child_process");

const raiz = path.resolve(__dirname, "../..");
const programa = process.env.SUFIXADA || path.join(raiz, "build/default/sufixada");

// The names asked for, from the scripts web/NOME.js given in order. What the
// scripts make belongs to a realm of its own: copy an array ([...a]) before
// assert.deepStrictEqual, which compares prototypes too.
function carrega(scripts, nomes) {
	const fonte = scripts.map((s) => fs.readFileSync(path.join(raiz, "web", `${s}.js`), "utf8")).join("\n");
	const contexto = vm.createContext({TextDecoder, TextEncoder});
	return vm.runInContext(`${fonte}\n;({${nomes.join(", ")}})`, contexto, {filename: scripts.join("+")});
}

// The expression's bytes in UTF-8, as the page and a UTF-8 terminal pass
// them, and what the tool writes for it.
function traco(infixa) {
	return {
		bytes: new TextEncoder().encode(infixa),
		traco: new Uint8Array(execFileSync(programa, [infixa], {maxBuffer: 1 << 30})),
	};
}

module.exports = {carrega, traco};
