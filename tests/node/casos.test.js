// A programming assignment's files read back as their graders read them:
// vpl_evaluate.cases as VPL's older and newer evaluators parse it and
// split its arguments, autograding.json as GitHub Classroom's autograding
// action runs and compares it, and casos.zip by its own corrige.sh under
// dash and sh, on the tool (every case passes) and on students' programs
// with one slip each (each fails the cases it should).

import test from "node:test";
import assert from "node:assert/strict";
import {execFileSync, spawnSync} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {executa, programa} from "./ferramenta.js";
import {CASOS, NOME_NO_VPL, argumento_vpl, autograding, casos_do_professor, casos_vpl, membros_do_zip} from "../../web/logica/casos.js";
import {zip_guardado} from "../../web/logica/zip.js";
import {CORRIGE} from "../../web/logica/corrige.js";

const aqui = path.dirname(fileURLToPath(import.meta.url));
const latin1 = (b) => Buffer.from(b).toString("latin1");

// ---- VPL, as its evaluator reads the file (every byte one character)

// A line's tag: the letters and "=" of what lies up to its first "=",
// lower-cased, as VPL's normalizeTag keeps them in the C locale.
function etiqueta(l) {
	const i = l.indexOf("=");
	return i < 0 ? "" : l.slice(0, i + 1).replace(/[^A-Za-z=]/g, "").toLowerCase();
}
const valor = (l) => l.slice(l.indexOf("=") + 1);
const apara = (s) => s.replace(/^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/g, "");

// The lines, carriage returns dropped, the last kept only when not empty.
function linhas_vpl(texto) {
	const l = texto.replaceAll("\r", "").split("\n");
	if (l[l.length - 1] === "")
		l.pop();
	return l;
}

// What both evaluators read alike: case= starts a case, which is given,
// and programarguments= is the case's one line of arguments.
function comum(t, l, casos) {
	if (t === "case=") {
		casos.push({nome: apara(valor(l)), saidas: []});
		return casos[casos.length - 1];
	}
	casos[casos.length - 1].argumentos = apara(valor(l));
	return null;
}

// The older evaluator: an output runs to the next case=, input=, output= or
// grade reduction=, and loses its last line feed; other fields are one line.
function le_vpl_antigo(texto) {
	const casos = [];
	let caso = null;
	let saida = null;
	const fecha = () => {
		if (saida !== null)
			caso.saidas.push(saida.replace(/\n$/, ""));
		saida = null;
	};
	for (const l of linhas_vpl(texto)) {
		const t = etiqueta(l);
		if (saida !== null) {
			if (!["input=", "output=", "gradereduction=", "case="].includes(t)) {
				saida += `${l}\n`;
				continue;
			}
			fecha();
		}
		if (t === "case=" || t === "programarguments=") {
			caso = comum(t, l, casos) ?? caso;
		} else if (t === "failmessage=") {
			caso.mensagem = apara(valor(l));
		} else if (t === "output=") {
			saida = `${valor(l)}\n`;
		} else if (t !== "") {
			throw new Error(`Syntax error: ${l}`);
		}
	}
	fecha();
	return casos;
}

// The newer one (GIOTES): a message or an output runs to the next valid
// tag, and a line with an unknown tag, or text outside a field, is an error.
const VALIDAS = ["case=", "input=", "output=", "gradereduction=", "expectedexitcode=", "programtorun=", "programarguments=",
	"failmessage=", "failoutputmessage=", "passmessage=", "timeoutmessage=", "failexitcodemessage=", "finalreportmessage=",
	"variation=", "timelimit=", "failmark=", "passmark=", "errormark=", "timeoutmark=", "casetitleformat="];
function le_vpl_novo(texto) {
	const casos = [];
	let caso = null;
	let aberto = null; // [field, text]
	const fecha = (fim) => {
		if (aberto === null)
			return;
		const [campo, s] = aberto;
		if (campo === "saida")
			caso.saidas.push(fim ? s.replace(/\n$/, "") : s);
		else
			caso.mensagem = s;
		aberto = null;
	};
	const sem_espaco = (s) => s.replace(/^ /, "");
	for (const l of linhas_vpl(texto)) {
		const t = etiqueta(l);
		if (aberto !== null) {
			if (!VALIDAS.includes(t)) {
				aberto[1] += `${l}\n`;
				continue;
			}
			fecha(false);
		}
		if (t === "case=" || t === "programarguments=") {
			caso = comum(t, l, casos) ?? caso;
		} else if (t === "failmessage=") {
			aberto = ["mensagem", `${sem_espaco(valor(l))}\n`];
		} else if (t === "output=") {
			aberto = ["saida", `${sem_espaco(valor(l))}\n`];
		} else if (t !== "" || (apara(l) !== "" && !apara(l).startsWith("#"))) {
			throw new Error(`unknown parameter or text out of a field: ${l}`);
		}
	}
	fecha(true);
	for (const c of casos)
		c.mensagem = c.mensagem === undefined ? undefined : c.mensagem.replace(/\n$/, "");
	return casos;
}

// An exact-text output: between double quotes once its ends are trimmed.
function texto_exato(o) {
	const s = apara(o);
	assert.ok(s.length > 1 && s.startsWith("\"") && s.endsWith("\""), `not an exact text: ${s.slice(0, 40)}`);
	return s.slice(1, -1);
}

// The older splitting: a word that opens with a quote runs to the same
// quote, any other to a blank, with no escapes. The newer (escapes): the
// same, but a backslash before the closing character is an escape, and an
// empty word is no word.
function divide(a, escapes) {
	const palavras = [];
	let atual = null;
	let fim = " ";
	for (let i = 0; i < a.length; i++) {
		const c = a[i];
		if (atual === null) {
			if (c === " ")
				continue;
			fim = c === "'" || c === "\"" ? c : " ";
			atual = fim === " " ? c : "";
		} else if (escapes && c === "\\" && a[i + 1] === fim) {
			atual += a[++i];
		} else if (c === fim) {
			palavras.push(atual);
			atual = null;
		} else {
			atual += c;
		}
	}
	if (atual !== null)
		palavras.push(atual);
	return escapes ? palavras.filter((p) => p !== "") : palavras;
}
const divide_antigo = (a) => divide(a, false);
const divide_novo = (a) => divide(a, true);

// Expressions that a shell or a file would take apart: its own syntax,
// quotes, a backslash, line feeds (the last one at the end), a carriage
// return, a leading "-", and bytes beyond ASCII.
const ESTRANHAS = ["$(echo x)+`y`*$HOME", "a'b\"c\\", "a\nb\n", "-n", "*", "a\r\n", "'\\''", "é\u0085ç"]
	.map((expressao, i) => ({nome: `estranha-${i + 1}`, expressao, frase: "Uma expressão estranha."}));

const PROPRIAS = "a \"b\" + c\n'a' * \"b\"\n'x'\n\"y\"\nfim\\\n\n";

test("vpl_evaluate.cases: each case, read by VPL's older and newer evaluators, runs the program on its expression and expects the tool's whole output as exact text", () => {
	const casos = [...CASOS, ...casos_do_professor(PROPRIAS)];
	const {bytes, fora} = casos_vpl(casos, executa);
	const dentro = casos.filter((c) => !fora.some((f) => f.caso === c));
	for (const [le, divide] of [[le_vpl_antigo, divide_antigo], [le_vpl_novo, divide_novo]]) {
		const lidos = le(latin1(bytes));
		assert.deepEqual(lidos.map((c) => c.nome), dentro.map((c, i) => `${String(i + 1).padStart(3, "0")} ${c.nome}`));
		lidos.forEach((l, i) => {
			const c = dentro[i];
			assert.equal(Buffer.from(l.mensagem, "latin1").toString(), c.frase);
			const argumentos = l.argumentos === undefined ? [] : divide(l.argumentos).map((a) => Buffer.from(a, "latin1").toString());
			assert.deepEqual(argumentos, c.expressao === null ? [] : [c.expressao], c.nome);
			assert.equal(l.saidas.length, 1);
			assert.equal(texto_exato(l.saidas[0]), latin1(executa(c.expressao, NOME_NO_VPL)), c.nome);
		});
	}
	// What VPL cannot pass whole is left out, each with its reason.
	assert.deepEqual(fora.map((f) => f.caso.expressao), ["", "'a' * \"b\""]);
	assert.ok(fora.every((f) => f.motivo.length > 20));
});

test("VPL's arguments: each expression is quoted so that both splittings give it back as one word, or is left out", () => {
	const TABELA = [
		["a + b", true], ["a\"b", true], ["a 'b'", true], ["a\"b'c", true], ["\"x'", false], ["a \"b\" 'c'", false],
		["a\\", true], ["a \\", false], ["\ta\t", true], ["é + ç", true], ["", false], ["a\nb", false], ["a\rb", false],
	];
	for (const [e, cabe] of TABELA) {
		const r = argumento_vpl(e);
		assert.equal(r.argumento !== undefined, cabe, JSON.stringify(e));
		if (cabe) {
			assert.deepEqual(divide_antigo(apara(r.argumento)), [e], JSON.stringify(e));
			assert.deepEqual(divide_novo(apara(r.argumento)), [e], JSON.stringify(e));
		}
	}
});

// ---- GitHub Classroom, as its action runs a test: the setup, then the
// command in sh, failing on a non-zero status, and the output compared
// exactly once both texts lose their carriage returns before line feeds
// and their blanks at both ends.
const normaliza = (s) => s.replace(/\r\n/gi, "\n").trim();

function roda_github(json, compila) {
	const pasta = mkdtempSync(path.join(tmpdir(), "github-"));
	try {
		execFileSync("/bin/sh", ["-c", compila], {cwd: pasta});
		return JSON.parse(json).tests.map((t) => {
			const r = spawnSync("/bin/sh", ["-c", t.run], {cwd: pasta});
			return {t, passou: r.status === 0 && normaliza(r.stdout.toString()) === normaliza(t.output)};
		});
	} finally {
		rmSync(pasta, {recursive: true});
	}
}

test("autograding.json: every case passes with the tool, and fails with a program that ends its lines in CR LF", () => {
	const casos = [...CASOS, ...casos_do_professor(PROPRIAS), ...ESTRANHAS];
	const copia = `cp ${programa.replaceAll("'", "")} sufixada`;
	const json = autograding(casos, executa, "./sufixada", copia);
	const testes = JSON.parse(json).tests;
	assert.equal(testes.length, casos.length);
	assert.equal(testes[0].setup, copia);
	for (const t of testes) {
		assert.equal(t.comparison, "exact");
		assert.equal(t.points, 1);
		assert.ok(t.timeout >= 1);
	}
	assert.deepEqual(roda_github(json, copia).filter((r) => !r.passou).map((r) => r.t.name), []);
	const crlf = compila_aluno("CRLF");
	assert.deepEqual(roda_github(json, `cp '${crlf}' sufixada`).filter((r) => r.passou).map((r) => r.t.name), []);
});

// ---- casos.zip and corrige.sh

const pasta_alunos = mkdtempSync(path.join(tmpdir(), "alunos-"));
test.after(() => rmSync(pasta_alunos, {recursive: true}));

function compila_aluno(falha) {
	const saida = path.join(pasta_alunos, falha);
	execFileSync("cc", ["-O", `-D${falha}`, "-o", saida, path.join(aqui, "aluno.c")]);
	return saida;
}

function casos_do_zip(casos = CASOS) {
	const pasta = mkdtempSync(path.join(tmpdir(), "casos-"));
	const zip = path.join(pasta, "casos.zip");
	writeFileSync(zip, zip_guardado(membros_do_zip(casos, executa, CORRIGE), 1700000000));
	execFileSync("unzip", ["-q", zip, "-d", path.join(pasta, "casos")]);
	return pasta;
}

function corrige(shell, pasta, prog, limite = "5") {
	const r = spawnSync(shell, [path.join(pasta, "casos/corrige.sh"), prog, limite], {encoding: "utf8"});
	const falharam = r.stdout.split("\n").filter((l) => / FALHOU/.test(l)).map((l) => l.split(/ +/)[1]);
	return {estado: r.status, saida: r.stdout, falharam};
}

test("corrige.sh passes the tool on every case under dash and sh, and fails each student's program on the cases that show its slip", () => {
	const pasta = casos_do_zip();
	try {
		for (const shell of ["dash", "sh"]) {
			const r = corrige(shell, pasta, programa);
			assert.equal(r.estado, 0, r.saida);
			assert.match(r.saida, new RegExp(`^${CASOS.length} de ${CASOS.length} casos passaram\\.$`, "m"));
			assert.deepEqual(r.falharam, []);
		}
		// Every case whose trace has an empty stack.
		const vazias = CASOS.filter((c) => latin1(executa(c.expressao)).includes("pilha: vazia.\n")).map((c) => c.nome);
		const ESPERADOS = [
			["MESMO_NIVEL", ["mesmo-nivel", "mesmo-nivel-alto", "repetido", "parenteses-dentro", "operadores-seguidos", "longa"]],
			["SEM_PONTO", vazias],
			["LACO", ["fecha-sem-abre"]],
		];
		for (const [falha, nomes] of ESPERADOS) {
			const r = corrige("dash", pasta, compila_aluno(falha), "2");
			assert.equal(r.estado, 1, r.saida);
			assert.deepEqual(r.falharam, nomes, `${falha}\n${r.saida}`);
		}
		const r = corrige("dash", pasta, compila_aluno("SEM_PONTO"));
		assert.match(r.saida, /^001 operando +FALHOU: linha 2\n +esperada: \[pilha: vazia\.\]\n +recebida: \[pilha: vazia\]$/m);
		assert.match(corrige("dash", pasta, compila_aluno("LACO"), "2").saida, /^012 fecha-sem-abre +FALHOU: passou de 2 s$/m);
	} finally {
		rmSync(pasta, {recursive: true});
	}
});

test("corrige.sh passes the tool on expressions that a shell or a file would take apart", () => {
	const pasta = casos_do_zip(ESTRANHAS);
	try {
		const r = corrige("dash", pasta, programa);
		assert.equal(r.estado, 0, r.saida);
		assert.match(r.saida, new RegExp(`^${ESTRANHAS.length} de ${ESTRANHAS.length} casos passaram\\.$`, "m"));
	} finally {
		rmSync(pasta, {recursive: true});
	}
});

test("the teacher's expressions: one a line, blank lines left out, each ended at its first NUL as a command line ends it", () => {
	assert.deepEqual(casos_do_professor("a+b\0c\r\n\n  \n x \r\n").map((c) => [c.nome, c.expressao]),
		[["professor-1", "a+b"], ["professor-2", " x "]]);
});
