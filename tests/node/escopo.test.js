"use strict";
// The page's scripts are embedded one after the other into one script, so
// a name declared at the top of two of them stops the whole page.

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const web = path.resolve(__dirname, "../../web");

test("the page's scripts, in the build's order, compile as one", () => {
	const lista = fs.readFileSync(path.join(web, "CMakeLists.txt"), "utf8").match(/set\(programa\s([^)]*)\)/)[1];
	const scripts = lista.split(/\s+/).filter((s) => s !== "");
	assert.ok(scripts.includes("pagina.js"), lista);
	const fonte = scripts.map((s) => fs.readFileSync(path.join(web, s), "utf8")).join("");
	assert.doesNotThrow(() => new vm.Script(fonte, {filename: "sufixada.html"}));
});
