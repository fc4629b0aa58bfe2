// The README and the guides: every link resolves, to a file that git
// tracks and to a heading that the Markdown file has, as GitHub shows them.

import test from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {readFileSync} from "node:fs";
import {fileURLToPath} from "node:url";
import {ancora, links_quebrados} from "./documentos.js";

const raiz = fileURLToPath(new URL("../..", import.meta.url));
const git = (...args) => execFileSync("git", args, {cwd: raiz, encoding: "utf8"}).split("\0").filter(Boolean);

test("every link of the Markdown files resolves", () => {
	// Files that are in the tree but deleted from it now are not there.
	const apagados = new Set(git("ls-files", "-z", "--deleted"));
	const arquivos = new Set(git("ls-files", "-z", "--cached", "--others", "--exclude-standard")
		.filter((a) => !apagados.has(a)));
	const md = [...arquivos].filter((a) => a.endsWith(".md"));
	for (const a of ["README.md", "docs/pagina.md", "docs/professores.md", "docs/construir.md",
		"docs/plataformas.md", "docs/arquitetura.md", "bench/README.md", "tests/README.md"])
		assert.ok(md.includes(a), `${a} is among the Markdown files`);
	const textos = Object.fromEntries(md.map((a) => [a, readFileSync(`${raiz}/${a}`, "utf8")]));
	assert.deepEqual(links_quebrados(textos, arquivos), []);
});

test("a link to a file or heading that is not there is named", () => {
	const textos = {
		"README.md": "# Um título\n\n[a](docs/g.md#segunda-parte) [b](docs/g.md#outra) [c](nada.md)\n" +
			"```\n[no code](is-read.md)\n```\n`[nor](this.md)` [d](#um-título) [e](#um-titulo) [f](../fora.md)\n",
		"docs/g.md": "# G\n\n## Segunda parte\n\n[g](../web/x.png) [h](../web/x.png#y) [i](https://example.org/z)\n",
	};
	assert.deepEqual(links_quebrados(textos, new Set(["README.md", "docs/g.md", "web/x.png"])), [
		"README.md:3: docs/g.md#outra: docs/g.md has no heading whose anchor is #outra",
		"README.md:3: nada.md: no such file",
		"README.md:7: #um-titulo: README.md has no heading whose anchor is #um-titulo",
		"README.md:7: ../fora.md: no such file",
		"docs/g.md:5: ../web/x.png#y: an anchor into a file that is not Markdown",
	]);
});

test("headings get the anchors that GitHub gives them", () => {
	const casos = [
		["Num curso (SCORM 1.2)", "num-curso-scorm-12"],
		["`web/logica/`", "weblogica"],
		["Linux, Windows and MS-DOS", "linux-windows-and-ms-dos"],
		["Os erros que a página reconhece", "os-erros-que-a-página-reconhece"],
		["A page that hosts this one", "a-page-that-hosts-this-one"],
		["What *it* does: [the manual](man/x.1)", "what-it-does-the-manual"],
		["tests/run --list", "testsrun---list"],
	];
	for (const [titulo, esperada] of casos)
		assert.equal(ancora(titulo), esperada, titulo);
});
