"use strict";
// Holds the module map of docs/arquitetura.md to the graph that esbuild
// wrote (--metafile=): one line for each module that the page bundles, none
// for a module that it does not, and on each line the module's imports.
// Usage: node tests/web/mapa.js build/web/web/modulos.json docs/arquitetura.md

const fs = require("node:fs");

const [grafo, mapa] = process.argv.slice(2);
const {inputs} = JSON.parse(fs.readFileSync(grafo, "utf8"));
// The graph's paths are from the tree's root; the map's imports from web/.
const curto = (p) => p.replace(/^web\//, "");
const importa = new Map(Object.entries(inputs).filter(([m]) => m.endsWith(".js")).map(([m, {imports}]) =>
	[m, [...new Set(imports.filter((i) => i.kind === "import-statement").map((i) => curto(i.path)))].sort()]));

// A map line: | `web/FOLDER/MODULE.js` | what it does | `IMPORT`, ... or (none) |
const linhas = new Map();
const erros = [];
fs.readFileSync(mapa, "utf8").split("\n").forEach((linha, i) => {
	const m = /^\| `(web\/[^`]+\.js)` \|.*\| ([^|]*) \|$/.exec(linha);
	if (!m)
		return;
	const onde = `${mapa}:${i + 1}`;
	if (linhas.has(m[1]))
		erros.push(`${onde}: ${m[1]} has a line already`);
	const nomes = m[2].trim() === "(none)" ? [] : m[2].split(",").map((n) => n.trim());
	const ruins = nomes.filter((n) => !/^`[^`]+`$/.test(n));
	if (ruins.length > 0)
		erros.push(`${onde}: ${m[1]}: write each import as \`FOLDER/MODULE.js\`, or (none): ${ruins.join(", ")}`);
	linhas.set(m[1], {onde, importa: nomes.map((n) => n.replace(/`/g, "")).sort()});
});

for (const [m, lista] of importa) {
	const linha = linhas.get(m);
	if (!linha) {
		erros.push(`${mapa}: ${m} is bundled into the page but has no line in the map; add ` +
			`| \`${m}\` | what it does | ${lista.map((n) => `\`${n}\``).join(", ") || "(none)"} |`);
		continue;
	}
	const falta = lista.filter((n) => !linha.importa.includes(n));
	const sobra = linha.importa.filter((n) => !lista.includes(n));
	if (falta.length > 0)
		erros.push(`${linha.onde}: ${m} imports ${falta.join(", ")}, which its line does not name`);
	if (sobra.length > 0)
		erros.push(`${linha.onde}: ${m} does not import ${sobra.join(", ")}, which its line names`);
}
for (const [m, {onde}] of linhas)
	if (!importa.has(m))
		erros.push(`${onde}: ${m} has a line in the map but the page does not bundle it`);

if (erros.length > 0) {
	console.error(`tests/web/mapa.js: the module map and the build's module graph differ:\n  ${erros.join("\n  ")}`);
	process.exit(1);
}
console.log(`the module map of ${mapa} names the ${importa.size} modules of the page and what each imports`);
