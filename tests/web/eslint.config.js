"use strict";
// ESLint on the page's modules (web/): every name that a module uses is
// declared in it, imported, or the platform's. The logic also runs under
// Node, so it may use only what Node and browsers share: no document, no
// window.

const globals = require("globals");

const regras = {"no-undef": "error", "no-unused-vars": "error"};

module.exports = [
	{
		files: ["web/**/*.js"],
		ignores: ["web/logica/**"],
		languageOptions: {sourceType: "module", globals: globals.browser},
		rules: regras,
	},
	{
		files: ["web/logica/**/*.js"],
		languageOptions: {sourceType: "module", globals: globals["shared-node-browser"]},
		rules: regras,
	},
];
