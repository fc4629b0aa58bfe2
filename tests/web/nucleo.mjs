// The core of the page's tests, one table that every engine goes through:
// Chromium and WebKit by tests/web/test_nucleo.py, Firefox by
// tests/web/nucleo.test.mjs. Run, it writes the table as JSON.
//
// A case is {nome, passos, pula?}; pula maps an engine ("chromium",
// "firefox", "webkit") to why the case cannot run there. Each step is a
// list whose first word says what to do, the page driven by the ids of its
// elements as a user would drive it:
//   ["abre", sufixo]          loads the page with that query and fragment,
//                             and waits until the tool has run
//   ["recarrega"]             reloads it, and waits the same
//   ["executa", js]           runs the statements js in the page
//   ["clica", seletor]        clicks the element
//   ["escreve", seletor, t]   replaces the field's text by typing t; a
//                             line feed in t presses Enter
//   ["enter"]                 presses Enter on the focused element
//   ["igual", js, esperado]   waits (10 s at most) until the expression js
//                             gives esperado
//   ["guarda", nome, js]      keeps what js gives, as {guardado: nome}
//   ["baixa", seletor, js, esperado]
//                             presses Enter on the button, and waits until
//                             the file named by js is downloaded: its bytes
//                             are esperado's in UTF-8
//   ["acerta_o_exercicio"]    answers every question of the practice
//                             under way right, with the tool's answers
// esperado is a value, {guardado: nome}, or {calcula, de} or
// {calcula, da_pagina: js}: computed by tests/web/esperado.mjs from de, or
// from what js gives in the page.

import {resolve as resolve_caminho} from "node:path";
import {fileURLToPath} from "node:url";

const texto = (id) => `document.getElementById(${JSON.stringify(id)}).textContent`;
const visiveis = (seletor) => `[...document.querySelectorAll(${JSON.stringify(seletor)})].filter((e) => e.checkVisibility()).length`;
const exercicios = "[...document.querySelectorAll('.exercicio')].map((e) => e.dataset.expressao)";
const resultados_da_chave = "[...document.querySelectorAll('#chaves .chave')].map((e) => [e.querySelector('code').textContent, e.querySelector('.resposta').textContent])";
const retorno = "[document.getElementById('retorno').dataset.certo, document.getElementById('retorno').dataset.erro ?? null]";
const placar = "[document.getElementById('placar').dataset.certas, document.getElementById('placar').dataset.total]";
const regras = "Object.fromEntries([...document.querySelectorAll('#progresso-regras [data-regra]')].map((e) => [e.dataset.regra, e.dataset.dominada]))";
const guardado_do_treino = "localStorage.getItem('sufixada-treino')";
const pergunta = "document.getElementById('pergunta').dataset.passo";

// The trace of infixa, opened from the address, is the tool's.
const traco = (infixa) => ({
	nome: `traço de ${JSON.stringify(infixa)}`,
	passos: [
		["abre", `#${encodeURIComponent(infixa)}`],
		["igual", texto("saida"), {calcula: "nativa", de: infixa}],
		["igual", texto("resultado"), {calcula: "resultado", de: infixa}],
		["igual", texto("erro"), ""],
	],
});

// An answer typed and sent with Enter (pilha null where the stack is not
// asked), and what #retorno says of it: certo, and the mistake named.
const responde = (pilha, saida, certo, erro = null) => [
	...(pilha === null ? [] : [["escreve", "#resposta-pilha", pilha]]),
	["escreve", "#resposta-saida", `${saida}\n`],
	["igual", retorno, [certo, erro]],
];
// A settled question gives #seguir the focus, and Enter moves on.
const segue = [["igual", "document.activeElement.id", "seguir"], ["enter"]];

const FOLHA = "?folha=20240601&n=12&nivel=1";
const EXERCICIOS = {calcula: "exercicios", de: [20240601, 12, 1]};
const CHAVES = {calcula: "resultados", de: EXERCICIOS};

export const CASOS = [
	...["a+b*c", "(a + b) * c", "a-b-c", "a+b)*c", "(a+b", "é+ÿ", "a\tb"].map(traco),
	{
		nome: "o que se digita é convertido",
		passos: [
			["abre", "#x"],
			["escreve", "#infixa", "a/(b-c)"],
			["igual", texto("resultado"), {calcula: "resultado", de: "a/(b-c)"}],
			["igual", texto("saida"), {calcula: "nativa", de: "a/(b-c)"}],
			["igual", "location.hash", "#a%2F(b-c)"],
		],
	},
	{
		nome: "prática certa do começo ao fim",
		passos: [
			["abre", `#${encodeURIComponent("(a + b) * c")}`],
			["clica", "#praticar"],
			["igual", texto("resultado"), ""],
			["acerta_o_exercicio"],
			["igual", placar, ["8", "8"]],
			["clica", "#sair-pratica"],
			["igual", texto("saida"), {calcula: "nativa", de: "(a + b) * c"}],
		],
	},
	{
		nome: "prática com erros, cada um nomeado",
		passos: [
			["abre", "?pratica#a-b%2Bc"],
			...responde("", "b", "nao"),
			...responde("", "a", "sim"), ...segue,
			...responde("-", "a", "sim"), ...segue,
			...responde("-", "ab", "sim"), ...segue,
			// Wrong twice: no third try, and Enter moves on.
			...responde("-+", "ab", "nao", "mesmo-nivel"),
			...responde("#", "#", "nao"),
			...segue,
			...responde("+", "ab-c", "sim"), ...segue,
			...responde(null, "ab-c", "nao", "nao-esvaziou"),
			...responde(null, "ab-c+", "sim"), ...segue,
			["igual", placar, ["3", "6"]],
		],
	},
	{
		nome: "o treino segue depois de recarregar",
		passos: [
			["abre", "#x"],
			["executa", "localStorage.clear()"],
			["abre", "?treino"],
			["igual", pergunta, "1"],
			["igual", `Object.values(${regras}).every((v) => v === 'nao')`, true],
			["acerta_o_exercicio"],
			["clica", "#continuar-treino"],
			["igual", pergunta, "1"],
			["igual", `${guardado_do_treino} !== null && Object.values(${regras}).includes('sim')`, true],
			["guarda", "regras", regras],
			["guarda", "treino", guardado_do_treino],
			["recarrega"],
			["igual", pergunta, "1"],
			["igual", regras, {guardado: "regras"}],
			["igual", guardado_do_treino, {guardado: "treino"}],
		],
	},
	{
		nome: "o treino que a página não lê fica como estava, e o desta cópia à parte",
		passos: [
			["abre", "#x"],
			["executa", "localStorage.clear(); localStorage.setItem('sufixada-treino', 'sufixada-treino 3 2 12345 3 20 15 3 2 600 0')"],
			["abre", "?treino"],
			["igual", pergunta, "1"],
			["igual", visiveis("#nota-ilegivel"), 1],
			["acerta_o_exercicio"],
			["clica", "#continuar-treino"],
			["igual", guardado_do_treino, "sufixada-treino 3 2 12345 3 20 15 3 2 600 0"],
			["igual", "Object.keys(localStorage).filter((k) => k.startsWith('sufixada-treino@') && localStorage.getItem(k).startsWith('sufixada-treino 2 ')).length", 1],
			["recarrega"],
			["igual", pergunta, "1"],
			["igual", `Object.values(${regras}).includes('sim')`, true],
		],
	},
	{
		nome: "a política da página barra um manipulador inserido, e a página segue",
		passos: [
			["abre", "#a%2Bb"],
			// An image that cannot load, with a handler in its markup: its
			// error comes, and the handler never runs.
			["executa", `const e = document.createElement("div");
				e.innerHTML = '<img src="data:," onerror="window.manipulador = 1">';
				e.firstChild.addEventListener("error", () => (window.falhou = true));
				document.body.append(e);`],
			["igual", "[window.falhou ?? false, window.manipulador ?? null]", [true, null]],
			["escreve", "#infixa", "a*(b+c)"],
			["igual", texto("resultado"), {calcula: "resultado", de: "a*(b+c)"}],
			["igual", "window.manipulador ?? null", null],
		],
	},
	{
		nome: "as três versões de uma folha",
		passos: [
			["abre", FOLHA],
			["igual", exercicios, EXERCICIOS],
			["igual", resultados_da_chave, CHAVES],
			["guarda", "codigo", texto("codigo-folha")],
			["igual", "new URL(document.getElementById('link-alunos').href).search", `${FOLHA}&versao=aluno`],
			["igual", "new URL(document.getElementById('link-gabarito').href).search", `${FOLHA}&versao=gabarito`],
			// The student's copy: the same exercises and code, nothing that
			// leads to the key, and no seed.
			["abre", `${FOLHA}&versao=aluno`],
			["igual", exercicios, EXERCICIOS],
			["igual", texto("codigo-folha"), {guardado: "codigo"}],
			["igual", visiveis("#gabarito, .exercicio details, #form-folha, #imprimir-gabarito, #link-folha"), 0],
			["igual", visiveis("#exercicios table"), 12],
			["igual", "document.body.innerText.includes('20240601')", false],
			// The key alone.
			["abre", `${FOLHA}&versao=gabarito`],
			["igual", visiveis("#folha"), 0],
			["igual", resultados_da_chave, CHAVES],
			["igual", visiveis("#chaves table"), 12],
		],
	},
	{
		nome: "a folha exportada para o Moodle",
		passos: [
			["abre", "?folha=20240601&n=12&nivel=3"],
			["igual", visiveis(".exercicio"), 12],
			// Twice: after a download, Enter on a button is still the page's.
			...[1, 2].map(() => ["baixa", "#exportar-moodle", `'sufixada-folha-' + ${texto("codigo-folha")} + '.xml'`,
				{calcula: "moodle", da_pagina: `[${texto("codigo-folha")}, 'Folha ' + ${texto("codigo-folha")} + ': ' + ${texto("sobre-folha")}, ${exercicios}]`}]),
			["igual", `${texto("nota-moodle")}.includes(${texto("codigo-folha")})`, true],
		],
	},
];

if (fileURLToPath(import.meta.url) === resolve_caminho(process.argv[1]))
	process.stdout.write(JSON.stringify(CASOS));
