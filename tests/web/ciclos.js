"use strict";
// Fails on any cycle among the page's imports, as esbuild's metafile
// (--metafile=) gives them: each module's imports must come before it.
// Usage: node tests/web/ciclos.js build/web/web/modulos.json

const fs = require("node:fs");

const {inputs} = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const importa = (m) => inputs[m].imports.filter((i) => i.kind === "import-statement").map((i) => i.path);

// Depth first: a module met again while its own imports are being walked
// closes a cycle, which is then the path from it.
const ciclos = [];
const feitos = new Set();
const caminho = [];
function visita(m) {
	const i = caminho.indexOf(m);
	if (i >= 0) {
		ciclos.push([...caminho.slice(i), m].join(" -> "));
		return;
	}
	if (feitos.has(m))
		return;
	caminho.push(m);
	importa(m).forEach(visita);
	caminho.pop();
	feitos.add(m);
}
Object.keys(inputs).forEach(visita);

if (ciclos.length > 0) {
	console.error(`tests/web/ciclos.js: import cycles:\n  ${ciclos.join("\n  ")}`);
	process.exit(1);
}
console.log(`the ${feitos.size} modules of the page import one another without a cycle`);
