// A sheet's Moodle XML, read back as Moodle reads it: the file by Python's
// XML parser, each Cloze blank by the rules of Moodle's embedded-answers
// syntax and of its importer, each answer by its short-answer match. Every
// blank must take the answers in the tool's own trace and nothing else.

import test from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {fileURLToPath} from "node:url";
import {avaliacao_de, passos_de, traco} from "./ferramenta.js";
import {readFileSync} from "node:fs";
import {REGRA_DA_VAZIA, exercicio_da_avaliacao, exercicio_do_traco, xml_do_moodle} from "../../web/logica/moodle.js";
import {diz_vazia} from "../../web/logica/confere.js";

const LEITOR = fileURLToPath(new URL("moodle_xml.py", import.meta.url));

// Operands that Moodle's syntax reads, side by side and next to operators;
// text that looks like a blank or a character reference; a CDATA end; an
// empty result, an unclosed "(", a tab and letters of two bytes; text that
// looks like a tag.
const EXPRESSOES = [
	"a+b*c", "(a + b) * c", "a*b*c", "A*a-b", "~}#\\&<\"*", "x\\~*y}#z", "\\*}+#~&<\"/>", "a\\}*\\#", "&#126;+&amp;*b",
	"{1:SAC:=x}", "a]]>b", "()", "(a+b", "a\tb*c", "é+ç*(b-ã)", "%50%+=a", "a<b+c>d", "<b>+a",
];

// The steps of infixa as the tool writes them, read here from its own
// lines: "item: 'c'", the stack line and the expression line, whose
// symbols are each followed by a blank.
function passos_nativos(infixa) {
	const {traco: b} = traco(infixa);
	const passos = [];
	let p = 0;
	const linha = (rotulo) => {
		const r = new TextEncoder().encode(rotulo);
		assert.deepEqual(b.subarray(p, p + r.length), r);
		p += r.length;
	};
	while (b[p] === 105) { // "item: "
		linha("item: '");
		const item = b[p];
		p += 1;
		linha("'\npilha: ");
		let pilha = [];
		if (b[p] === 118) { // "vazia."
			linha("vazia.");
		} else {
			for (; b[p] !== 10; p += 2)
				pilha.push(b[p]);
		}
		linha("\nexpressao: ");
		const saida = [];
		for (; b[p + 1] === 32; p += 2)
			saida.push(b[p]);
		linha("\n");
		passos.push({item, pilha, saida});
	}
	linha("sufixada: ");
	const resultado = [...b.subarray(p, b.length - 1)];
	assert.equal(b[b.length - 1], 10);
	return {passos, resultado};
}

// What a learner types for a stack or an output: the trace's symbols as
// UTF-8 text, control characters as their pictures, as practice takes them.
const texto = (bytes) => [...new TextDecoder().decode(Uint8Array.from(bytes))]
	.map((c) => (c.charCodeAt(0) < 32 ? String.fromCharCode(0x2400 + c.charCodeAt(0)) : c)).join("");

// The text that answers each blank, in the order of the table: the stack
// and the output after each character but the blanks (a character of
// several bytes once, after its last byte), then the result; "" for none.
function esperadas(infixa) {
	const {passos, resultado} = passos_nativos(infixa);
	const r = [];
	passos.forEach((p, k) => {
		const ultimo = k + 1 === passos.length || (passos[k + 1].item & 0xc0) !== 0x80;
		if (p.item !== 32 && ultimo)
			r.push(texto(p.pilha), texto(p.saida));
	});
	r.push(texto(resultado));
	return r;
}

// The blanks of a Cloze question's text, as Moodle's importer reads them:
// "{weight:TYPE:" and the answers, "~" between them, each "=" or "%n%" (its
// fraction), the answer, and "#" and its feedback. The answer runs up to the
// first "~", "#" or "}" not preceded by "\", "&" or "&amp;"; the feedback up
// to the first "~" or "}" not preceded by "\". Then the answer's character
// references are decoded, and "\}" and "\#" undone.
function le_lacunas(html) {
	const lacunas = [];
	const inicio = /\{(\d*):(SHORTANSWER_C|SAC|MWC|SHORTANSWER|SA|MW):/g;
	let m;
	while ((m = inicio.exec(html)) !== null) {
		let i = inicio.lastIndex;
		const respostas = [];
		const termina = (j, quais, depois) => quais.includes(html[j]) && !depois.some((d) => html.slice(0, j).endsWith(d));
		for (;;) {
			let fracao = 0;
			if (html[i] === "=") {
				fracao = 100;
				i++;
			} else {
				const f = /^%(-?\d+(?:[.,]\d*)?)%/.exec(html.slice(i));
				if (f) {
					fracao = Number(f[1].replace(",", "."));
					i += f[0].length;
				}
			}
			let j = i + 1; // an answer has one character at least
			while (j < html.length && !termina(j, "~#}", ["\\", "&", "&amp;"]))
				j++;
			respostas.push({fracao, texto: decodifica(html.slice(i, j)).replaceAll("\\}", "}").replaceAll("\\#", "#")});
			if (html[j] === "#") {
				j++;
				while (j < html.length && !termina(j, "~}", ["\\"]))
					j++;
			}
			assert.ok(j < html.length, `a blank that never ends: ${html.slice(m.index)}`);
			i = j + 1;
			if (html[j] === "}")
				break;
		}
		lacunas.push({peso: m[1], tipo: m[2], respostas});
		inicio.lastIndex = i;
	}
	return lacunas;
}

// HTML's character references, as PHP's html_entity_decode reads them; no
// named reference but XML's five is written here.
const NOMEADAS = {amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", "#39": "'"};
const decodifica = (s) => s.replace(/&(#\d+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos);/g, (r, x) =>
	x[0] === "#" && x !== "#39" ? String.fromCodePoint(x[1] === "x" || x[1] === "X" ? parseInt(x.slice(2), 16) : Number(x.slice(1))) : NOMEADAS[x]);

// Moodle's short-answer match: a run of "*" not preceded by "\" matches any
// text, "\*" is a "*", and the response is compared without its outer
// blanks, with the case (SAC, usecase 1) or without it.
function aceita(padrao, resposta, caixa = true) {
	const partes = padrao.normalize("NFC").split(/(?<!\\)\*+/).map((p) => p.replaceAll("\\*", "*"));
	const er = partes.map((p) => p.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")).join(".*");
	return new RegExp(`^${er}$`, caixa ? "su" : "sui").test(resposta.normalize("NFC").trim());
}

// The Moodle XML of a sheet of the expressions, and its questions as
// Python's XML parser reads them.
function exporta(expressoes, codigo = "K7Q2M") {
	const exercicios = expressoes.map((s) => {
		const {t, b} = passos_de(s);
		return exercicio_do_traco(s, b, t);
	});
	const arquivo = xml_do_moodle(codigo, `Folha ${codigo}`, exercicios);
	const questoes = JSON.parse(execFileSync("python3", [LEITOR], {input: arquivo}).toString());
	return {arquivo, questoes};
}

// Every symbol that an answer could hold in place of one of its own.
const trocas = (t) => [...new Set([..."abcxyzAB+-*/()~}#\\&<>\"é", ...t])];

// What a learner may type where there is nothing, each as practice takes
// it or not: the forms of "vazia" and "vazio" and some near them. A blank
// inside, which practice drops and Moodle keeps, and an empty field, which
// Moodle takes for no answer, the question's text speaks of.
const PARA_NADA = [
	"vazia", "vazia.", "vazio", "vazio.", "Vazia", "VAZIA.", "vAzIo", "Vazio.", " vazia ", "vazia..", "vazias", "vazi",
	"vaziu", "avazia", "nada", "-", "a",
];

// Whether the blank takes exactly the answers to the text t, each with
// every weight: for a text of symbols, itself and with one blank between
// them, case-sensitive (SAC), and no answer with one symbol changed,
// dropped or added; for none, what practice takes for none.
function confere_lacuna(lacuna, t, onde) {
	assert.equal(lacuna.tipo, t === "" ? "SA" : "SAC", onde);
	assert.deepEqual(lacuna.respostas.map((r) => r.fracao), lacuna.respostas.map(() => 100), onde);
	const padroes = lacuna.respostas.map((r) => r.texto);
	const nota = (resposta) => (padroes.some((p) => aceita(p, resposta, lacuna.tipo === "SAC")) ? 1 : 0);
	if (t === "") {
		for (const r of PARA_NADA)
			assert.equal(nota(r), Number(diz_vazia(r.trim())), `${onde}: ${JSON.stringify(r)}`);
		return;
	}
	const certas = [...new Set([t, [...t].join(" ")])];
	for (const c of certas)
		assert.equal(nota(c), 1, `${onde}: ${JSON.stringify(c)} is refused`);
	// No wildcard, and no other answer: each pattern is one of the texts.
	assert.deepEqual(new Set(padroes.map((p) => p.replace(/(?<!\\)\*/g, "\u0000").replaceAll("\\*", "*"))), new Set(certas), onde);
	const c0 = [...t];
	for (let i = 0; i <= c0.length; i++) {
		for (const c of trocas(c0)) {
			const trocada = [...c0.slice(0, i), c, ...c0.slice(i + 1)].join("");
			const mais = [...c0.slice(0, i), c, ...c0.slice(i)].join("");
			for (const r of [trocada, mais])
				if (!certas.includes(r))
					assert.equal(nota(r), 0, `${onde}: ${JSON.stringify(r)} scores`);
		}
		if (i < c0.length && c0.length > 1)
			assert.equal(nota([...c0.slice(0, i), ...c0.slice(i + 1)].join("")), 0, onde);
	}
}

// Moodle's cleaning of a name as plain text (clean_param with PARAM_TEXT):
// PHP's strip_tags, which takes a "<" followed by anything but a blank for
// the start of a tag, and drops it up to the next ">", or to the end.
const como_texto = (s) => s.replace(/<(?!\s)[^>]*(?:>|$)/gs, "");

test("the file is UTF-8 XML, with its declaration first and its HTML in CDATA", () => {
	const {arquivo, questoes} = exporta(EXPRESSOES);
	const bytes = new TextEncoder().encode(arquivo);
	assert.equal(new TextDecoder("utf-8", {fatal: true}).decode(bytes), arquivo);
	assert.equal(arquivo.split("\n")[0], '<?xml version="1.0" encoding="UTF-8"?>');
	assert.equal(questoes.length, 1 + 2 * EXPRESSOES.length);
	assert.deepEqual(questoes[0], {
		tipo: "category", categoria: "$course$/sufixada/Folha K7Q2M", nome: null, texto: null, formato: null,
		penalidade: null, idnumber: null, usecase: null, respostas: [],
	});
	const perguntas = questoes.slice(1);
	assert.deepEqual(perguntas.map((q) => q.tipo), EXPRESSOES.flatMap(() => ["cloze", "shortanswer"]));
	assert.equal(arquivo.match(/<questiontext format="html"><text><!\[CDATA\[/g).length, perguntas.length);
	for (const q of perguntas) {
		assert.equal(q.formato, "html");
		assert.ok(Number(q.penalidade) > 0 && Number(q.penalidade) < 1, q.penalidade);
		assert.ok(q.nome.startsWith("Folha K7Q2M, exercício ") && [...q.nome].length <= 255, q.nome);
		assert.match(q.idnumber, /^sufixada-K7Q2M-\d+-(tabela|resultado)$/);
	}
	assert.equal(new Set(perguntas.map((q) => q.idnumber)).size, perguntas.length);
	assert.equal(new Set(perguntas.map((q) => q.nome)).size, perguntas.length);
	// Case counts in a result of symbols, not in the words for none.
	assert.deepEqual(perguntas.filter((q) => q.tipo === "shortanswer").map((q) => q.usecase),
		EXPRESSOES.map((s) => (esperadas(s).at(-1) === "" ? "0" : "1")));
});

test("a name comes out of Moodle's cleaning whole, and the text shows the whole expression", () => {
	const {questoes} = exporta(EXPRESSOES);
	EXPRESSOES.forEach((s, i) => {
		for (const [q, o_que] of [[questoes[1 + 2 * i], "tabela"], [questoes[2 + 2 * i], "resultado"]]) {
			assert.equal(como_texto(q.nome), q.nome, JSON.stringify(s));
			assert.equal(q.nome, `Folha K7Q2M, exercício ${i + 1} (${o_que})`);
			const [, codigo] = /<code>(.*?)<\/code>/s.exec(q.texto);
			assert.equal(decodifica(codigo), texto(new TextEncoder().encode(s)), JSON.stringify(s));
		}
	});
	// The cleaning as modelled: what looks like a tag goes.
	assert.equal(como_texto("Folha X: a<b+c>d"), "Folha X: ad");
	assert.equal(como_texto("Folha X: <b>+a"), "Folha X: +a");
	assert.equal(como_texto("a < b"), "a < b");
});

test("the page's note and each question state one rule for none", () => {
	const {questoes} = exporta(["a+b"]);
	for (const q of questoes.slice(1))
		assert.ok(q.texto.includes(`Pilha ou saída vazia: ${REGRA_DA_VAZIA};`), q.texto);
	const pagina = readFileSync(new URL("../../web/sufixada.html", import.meta.url), "utf8");
	const [, nota] = /<p id="nota-resposta"[^>]*>(.*?)<\/p>/s.exec(pagina);
	assert.ok(nota.includes(`deixe em branco ou ${REGRA_DA_VAZIA}.`), nota);
});

test("every Cloze blank takes the trace's stack, output or result, and nothing else", () => {
	const {questoes} = exporta(EXPRESSOES);
	EXPRESSOES.forEach((s, i) => {
		const q = questoes[1 + 2 * i];
		const lacunas = le_lacunas(q.texto);
		const certas = esperadas(s);
		assert.equal(lacunas.length, certas.length, JSON.stringify(s));
		lacunas.forEach((l, k) => confere_lacuna(l, certas[k], `${JSON.stringify(s)}, blank ${k + 1}`));
		// The expression and its items are shown, not read as blanks.
		assert.ok(!/\{\d*:/.test(q.texto.replace(/\{1:SAC?:(?:[^}\\]|\\.)*\}/g, "")), JSON.stringify(s));
	});
});

test("each short-answer question takes the result as its blank does, and nothing else", () => {
	const {questoes} = exporta(EXPRESSOES);
	EXPRESSOES.forEach((s, i) => {
		const q = questoes[2 + 2 * i];
		const lacuna = {tipo: q.usecase === "1" ? "SAC" : "SA", respostas: q.respostas.map((r) => ({fracao: Number(r.fracao), texto: r.texto}))};
		confere_lacuna(lacuna, esperadas(s).at(-1), `${JSON.stringify(s)}, short answer`);
	});
});

test("an answer written as Moodle's syntax would read it plainly scores 0", () => {
	// "x\~" stays "x\~" after the import: a student who types "x~" must be
	// right, and one who types the escape wrong.
	const {questoes} = exporta(["x~+y"]);
	const lacuna = le_lacunas(questoes[1].texto).at(-1);
	assert.ok(lacuna.respostas.some((r) => aceita(r.texto, "x~y+")));
	assert.ok(!lacuna.respostas.some((r) => aceita(r.texto, "x\\~y+")));
	assert.ok(!lacuna.respostas.some((r) => aceita(r.texto, "x&#126;y+")));
});

test("an evaluation sheet: a blank for each value stack and one for the result, each taking the evaluator's values and nothing else", () => {
	const AVALIACOES = [["ab+c*", {a: 2, b: 5, c: 3}], ["372/+", {}], ["ab-c/", {a: 1, b: 4, c: 9}]];
	const exercicios = AVALIACOES.map(([s, v]) => {
		const valores = new Map(Object.entries(v));
		const texto_dos_valores = [...valores].map(([l, x]) => `${l} = ${x}`).join(", ");
		return exercicio_da_avaliacao(s, texto_dos_valores, avaliacao_de(s, valores));
	});
	const arquivo = xml_do_moodle("K7Q2M", "Folha K7Q2M", exercicios);
	const questoes = JSON.parse(execFileSync("python3", [LEITOR], {input: arquivo}).toString()).slice(1);
	assert.deepEqual(questoes.map((q) => q.tipo), AVALIACOES.flatMap(() => ["cloze", "shortanswer"]));
	AVALIACOES.forEach(([s, v], i) => {
		const av = avaliacao_de(s, new Map(Object.entries(v)));
		const certas = [...av.passos.map((p) => p.pilha.join(" ")), av.resultado];
		const cloze = questoes[2 * i];
		assert.ok(cloze.texto.includes(`<code>${s}</code>`), cloze.texto);
		for (const [l, x] of Object.entries(v))
			assert.ok(cloze.texto.includes(`${l} = ${x}`), cloze.texto);
		const lacunas = le_lacunas(cloze.texto);
		assert.equal(lacunas.length, certas.length, s);
		const curta = questoes[2 * i + 1];
		lacunas.push({tipo: "SA", respostas: curta.respostas.map((r) => ({fracao: Number(r.fracao), texto: r.texto}))});
		certas.push(av.resultado);
		lacunas.forEach((l, k) => {
			const nota = (r) => (l.respostas.some((x) => x.fracao === 100 && aceita(x.texto, r, false)) ? 1 : 0);
			const certa = certas[k];
			assert.equal(nota(certa), 1, `${s}, blank ${k + 1}: ${certa}`);
			assert.equal(nota(certa.replaceAll("-", "−")), 1, `${s}, blank ${k + 1}, typeset minus`);
			// A value dropped, added or changed scores nothing.
			const valores = certa.split(" ");
			for (const errada of [valores.slice(1).join(" "), `${certa} 1`, [...valores.slice(0, -1), "0"].join(" "), certa.replace(/\d/, "9")])
				if (errada !== certa)
					assert.equal(nota(errada), 0, `${s}, blank ${k + 1}: ${errada}`);
		});
	});
	assert.deepEqual(exercicios[1].linhas.at(-2), {passo: "4", item: "/", pilha: "3 7/2"});
	assert.equal(exercicios[2].resultado, "-1/3");
});
