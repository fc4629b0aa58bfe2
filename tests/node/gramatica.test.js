// The page's grammar against the tool, byte by byte: for each byte 1 to
// 255, a converter built from nothing but the grammar's facts (the byte's
// kind, each operator's precedence and associativity) must give the
// tool's own trace in every context below, and the page's sentences,
// questions and rules must treat the byte as the kind it is.

import test from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {corta_no_nulo} from "../../web/logica/endereco.js";
import {conta_perguntas, e_continuacao, pergunta_em} from "../../web/logica/confere.js";
import {explica} from "../../web/logica/explica.js";
import {OPERADORES, sai_antes, tipo} from "../../web/logica/gramatica.js";
import {indexa, latin1, pilha_de, resultado, saida_de} from "../../web/logica/traco.js";
import {regras_da_pergunta} from "../../web/logica/treino.js";

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const programa = process.env.SUFIXADA || path.join(raiz, "build/default/sufixada");

// Where the byte stands: alone, between operands, against each operator on
// either side, twice in a row, in and against parentheses, and by a blank.
// None ends with it, which a shell's $(...) would cut if it were a line
// feed.
const CONTEXTOS = ["Ca", "aCb", "(aCb)", "aCbCd", "a)Cb", "(C)a", "a C b", "(Ca", "aC(b)",
	...[...OPERADORES].flatMap((op) => [`a${op}bCd`, `aCb${op}d`, `(a${op}bC)d`])];

// The tool's traces of the texts, raw bytes and all: a shell's printf
// makes the argument, since a command line from node carries UTF-8 only.
// One shell runs them all, a NUL after each trace, which holds none.
function tracos(textos) {
	const octal = (b) => [...b].map((x) => `\\${x.toString(8).padStart(3, "0")}`).join("");
	const script = 'p=$1; shift; for f; do "$p" "$(printf "$f")"; printf "\\0"; done';
	const saida = execFileSync("sh", ["-c", script, "sh", programa, ...textos.map(octal)], {maxBuffer: 1 << 26});
	const r = [];
	for (let i = 0; i < saida.length;) {
		const fim = saida.indexOf(0, i);
		r.push(new Uint8Array(saida.subarray(i, fim)));
		i = fim + 1;
	}
	return r;
}

// The steps that the grammar's facts alone give for the bytes b: each
// step's stack and output, and the result.
function pela_gramatica(b) {
	const pilha = [];
	const saida = [];
	const passos = [];
	for (const c of b) {
		switch (tipo(c)) {
		case "abre":
			pilha.push(c);
			break;
		case "fecha":
			while (pilha.length > 0 && tipo(pilha[pilha.length - 1]) !== "abre")
				saida.push(pilha.pop());
			pilha.pop();
			break;
		case "operador":
			while (pilha.length > 0 && sai_antes(pilha[pilha.length - 1], c))
				saida.push(pilha.pop());
			pilha.push(c);
			break;
		case "operando":
			saida.push(c);
			break;
		}
		passos.push({pilha: latin1(Uint8Array.from(pilha)), saida: latin1(Uint8Array.from(saida))});
	}
	return {passos, resultado: latin1(Uint8Array.from([...saida, ...pilha.reverse()]))};
}

const do_traco = (traco, n) => {
	const t = indexa(traco, n);
	return {t, passos: Array.from({length: n}, (_, k) => ({pilha: pilha_de(t, k), saida: saida_de(t, k)})), resultado: latin1(resultado(t))};
};

const bytes_de = (contexto, c) => Uint8Array.from([...contexto].map((x) => (x === "C" ? c : x.charCodeAt(0))));

test("the grammar's facts give the tool's trace for every byte, in every context", () => {
	const lista = [];
	for (let c = 1; c < 256; c++)
		for (const x of CONTEXTOS)
			lista.push(bytes_de(x, c));
	const t = tracos(lista);
	assert.equal(t.length, lista.length);
	lista.forEach((b, i) => {
		const {passos, resultado} = do_traco(t[i], b.length);
		assert.deepEqual({passos, resultado}, pela_gramatica(b), `bytes ${[...b].join(" ")}`);
	});
});

test("byte 0 ends the text, as it ends a command line", () => {
	assert.equal(tipo(0), "fim");
	assert.equal(corta_no_nulo("a+b\0*c")[0], "a+b");
	assert.throws(() => execFileSync(programa, ["a\0b"]));
});

test("the page's questions, sentences and rules treat each byte as the kind the grammar gives", () => {
	const textos = [];
	for (let c = 1; c < 256; c++)
		textos.push(bytes_de("aCb", c));
	const t = tracos(textos);
	// What the page says of the byte's step, by its kind.
	const DIZ = {branco: /é ignorado/, abre: /^“\(” vai para a pilha/, fecha: /^“\)”/, operador: /para a pilha|na pilha/, operando: /é um operando/};
	const REGRA = {abre: ["abre"], operando: ["operando"]};
	textos.forEach((b, i) => {
		const c = b[1];
		const k = tipo(c);
		const {t: passos} = do_traco(t[i], b.length);
		const frase = explica(passos, 1);
		assert.match(frase, DIZ[k], `byte ${c}: ${frase}`);
		if (k !== "operando")
			assert.doesNotMatch(frase, /operando: vai direto/, `byte ${c}`);
		// A blank is no question, nor is a byte that continues the
		// operand's UTF-8 character; anything else is one.
		assert.equal(conta_perguntas(b), k === "branco" || e_continuacao(c) ? 3 : 4, `byte ${c}`);
		const q = pergunta_em(b, 1);
		if (k !== "branco" && c < 0x80) {
			const regras = regras_da_pergunta(passos, b, q);
			if (REGRA[k])
				assert.deepEqual(regras, REGRA[k], `byte ${c}`);
			else
				assert.ok(!regras.includes("operando"), `byte ${c}: ${regras}`);
		}
	});
});
