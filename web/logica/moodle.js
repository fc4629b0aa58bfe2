// A sheet as Moodle XML, which a course's question bank imports. Each
// exercise becomes two questions: a Cloze question (embedded answers) with
// its table, a blank for every stack and output and one for the result, and
// a short-answer question for the result alone.
//
// An exercise is {expressao, linhas, resultado}: each line is {passo, item,
// pilha, saida}, the stack bottom first and the output after the step, as
// text without blanks, and the result likewise. An evaluation's exercise
// is {tipo: "avaliar", expressao, valores, linhas, resultado}: the postfix
// text, its letters' values as the page shows them, and each line {passo,
// item, pilha}, the value stack as the evaluator writes it, values apart by
// one blank: a blank for each value stack, and one for the result.

import {latin1, le_utf8, pilha_de, resultado, saida_de} from "./traco.js";
import {pergunta_em} from "./confere.js";

// An empty stack or output is answered with a word: Moodle takes an empty
// response for no response at all. Practice takes "vazia" and "vazio", in
// any case, with a full stop or without: a blank of Moodle's short-answer
// type without case (SA) takes the same with these four.
const VAZIA = "vazia";
const FORMAS_DA_VAZIA = ["vazia", "vazia.", "vazio", "vazio."];
const PENALIDADE = "0.3333333"; // Moodle's own default

// C0 controls and DEL as their pictures (U+2400 on), as practice shows and
// takes them: XML 1.0 has no way to write most of them, and no answer field
// takes them. What else XML 1.0 cannot carry becomes U+FFFD.
function visivel(s) {
	let r = "";
	for (const c of s) {
		const x = c.codePointAt(0);
		if (x < 32 || x === 127)
			r += String.fromCharCode(x === 127 ? 0x2421 : 0x2400 + x);
		else
			r += (x >= 0xd800 && x <= 0xdfff) || x === 0xfffe || x === 0xffff ? "\ufffd" : c;
	}
	return r;
}

const referencia = (c) => `&#${c.codePointAt(0)};`;

// Text in HTML. A "{" would start a blank, wherever it stood.
const html = (s) => visivel(s).replace(/[&<>"{}]/g, referencia);

// Text in an XML element.
const xml = (s) => visivel(s).replace(/[&<>]/g, referencia);

// HTML in an XML element, as CDATA, which "]]>" alone would end.
const cdata = (s) => `<![CDATA[${s.replaceAll("]]>", "]]]]><![CDATA[>")}]]>`;

// One answer of a Cloze blank. Moodle's importer reads the answer up to the
// first "~", "#" or "}" that no "\", "&" or "&amp;" precedes, decodes the
// character references, and then undoes "\}" and "\#" only: so "~" and "\"
// are written as references, as are the characters of HTML, and "}" and "#"
// as "\}" and "\#" (a reference to "}" after a "\" would come back as "\}",
// and be undone). The blank's short-answer match then reads a bare "*" as
// any text.
const ESCAPES_DA_LACUNA = {
	"~": "&#126;", "\\": "&#92;", "&": "&#38;", "<": "&#60;", ">": "&#62;", '"': "&#34;", "{": "&#123;",
	"}": "\\}", "#": "\\#", "*": "\\*",
};
const na_lacuna = (s) => visivel(s).replace(/[~\\&<>"{}#*]/g, (c) => ESCAPES_DA_LACUNA[c]);

// A short-answer question's answer: XML's own escaping, and "*" as "\*".
const na_resposta = (s) => xml(s).replaceAll("*", "\\*");

// The forms that answer a stack or an output: the words for none, and the
// symbols with no blank between them or with one.
function formas(s) {
	const v = visivel(s);
	if (v === "")
		return FORMAS_DA_VAZIA;
	const espacada = [...v].join(" ");
	return espacada === v ? [v] : [v, espacada];
}

// A blank for the text s, case-sensitive (SAC): "a" and "A" are two
// operands; one for none takes its words in any case (SA).
const lacuna = (s) => `{1:${s === "" ? "SA" : "SAC"}:${formas(s).map((f) => `=${na_lacuna(f)}`).join("~")}}`;

// What practice takes and Moodle does not, said: any blanks between the
// symbols, and an empty field, which Moodle leaves unanswered. The page's
// note under the answer fields gives the same rule for none.
export const REGRA_DA_VAZIA = "escreva “vazia” ou “vazio”, em maiúsculas ou minúsculas, com ou sem ponto final";
const COMO_ESCREVER = `Escreva os símbolos na ordem, juntos ou com um espaço entre cada dois. Pilha ou saída vazia: ${REGRA_DA_VAZIA}; uma lacuna deixada em branco fica sem resposta.`;

// The columns of a table after passo and item: a conversion's stack and
// output, or an evaluation's value stack.
const DA_CONVERSAO = [["pilha (do fundo ao topo)", "pilha"], ["expressao", "saida"]];
const DA_AVALIACAO = [["pilha de valores (do fundo ao topo)", "pilha"]];

function tabela(linhas, celula, colunas = DA_CONVERSAO) {
	const cabeca = ["passo", "item", ...colunas.map(([t]) => t)].map((x) => `<th scope="col">${x}</th>`).join("");
	const corpo = linhas.map((l) => `<tr><td>${html(l.passo)}</td><td><code>${html(l.item)}</code></td>` +
		`${colunas.map(([, k]) => `<td>${celula(l[k])}</td>`).join("")}</tr>`).join("\n");
	return `<table border="1" cellpadding="4"><thead><tr>${cabeca}</tr></thead>\n<tbody>\n${corpo}\n</tbody></table>`;
}

// A question's name: the sheet's code and the exercise's number. Moodle
// cleans a name as plain text, which takes out whatever looks like a tag,
// and keeps 255 characters: an expression there could come out cut, so it
// is in the question's text only.
const nome = (codigo, i, o_que) => `Folha ${codigo}, exercício ${i + 1} (${o_que})`;

function questao(tipo, codigo, i, o_que, texto, retorno, resto) {
	return `<question type="${tipo}">
<name><text>${xml(nome(codigo, i, o_que))}</text></name>
<questiontext format="html"><text>${cdata(texto)}</text></questiontext>
<generalfeedback format="html"><text>${cdata(retorno)}</text></generalfeedback>
<defaultgrade>1</defaultgrade>
<penalty>${PENALIDADE}</penalty>
<hidden>0</hidden>
<idnumber>sufixada-${codigo}-${i + 1}-${o_que}</idnumber>
${resto}</question>
`;
}

function questoes(codigo, e, i) {
	if (e.tipo === "avaliar")
		return questoes_da_avaliacao(codigo, e, i);
	const expressao = `<code>${html(e.expressao)}</code>`;
	const gabarito = `<p>Resultado: <code>${html(e.resultado) || VAZIA}</code></p>\n${tabela(e.linhas, (s) => `<code>${html(s) || VAZIA}</code>`)}`;
	const cloze = `<p>Converta ${expressao} para a forma pós-fixa, passo a passo: em cada linha, a pilha e a saída depois do item. ${COMO_ESCREVER}</p>
${tabela(e.linhas, lacuna)}
<p>Resultado: ${lacuna(e.resultado)}</p>`;
	const curta = `<p>Qual é a forma pós-fixa de ${expressao}? ${COMO_ESCREVER}</p>`;
	const respostas = formas(e.resultado).map((f) =>
		`<answer fraction="100" format="moodle_auto_format"><text>${na_resposta(f)}</text><feedback format="html"><text></text></feedback></answer>\n`).join("");
	return questao("cloze", codigo, i, "tabela", cloze, gabarito, "") +
		questao("shortanswer", codigo, i, "resultado", curta, gabarito, `<usecase>${e.resultado === "" ? 0 : 1}</usecase>\n${respostas}`);
}

// A value stack or a value is answered as the evaluator writes it, values
// apart by one blank, its minus sign as a hyphen or as typeset; with no
// case, which numbers do not have.
const lacuna_de_valores = (s) => `{1:SA:${[...new Set([s, s.replaceAll("-", "−")])].map((f) => `=${na_lacuna(f)}`).join("~")}}`;
const COMO_AVALIAR = "Escreva os valores do fundo ao topo, com um espaço entre cada dois, e uma divisão que não dá inteiro como fração em termos mínimos: 7/2, -1/3.";

function questoes_da_avaliacao(codigo, e, i) {
	const expressao = `<code>${html(e.expressao)}</code>${e.valores === "" ? "" : `, com ${html(e.valores)}`}`;
	const gabarito = `<p>Resultado: <code>${html(e.resultado)}</code></p>\n${tabela(e.linhas, (s) => `<code>${html(s)}</code>`, DA_AVALIACAO)}`;
	const cloze = `<p>Avalie a expressão pós-fixa ${expressao}, passo a passo: em cada linha, a pilha de valores depois do item. ${COMO_AVALIAR}</p>
${tabela(e.linhas, lacuna_de_valores, DA_AVALIACAO)}
<p>Resultado: ${lacuna_de_valores(e.resultado)}</p>`;
	const curta = `<p>Qual é o valor da expressão pós-fixa ${expressao}? ${COMO_AVALIAR}</p>`;
	const respostas = [...new Set([e.resultado, e.resultado.replaceAll("-", "−")])].map((f) =>
		`<answer fraction="100" format="moodle_auto_format"><text>${na_resposta(f)}</text><feedback format="html"><text></text></feedback></answer>\n`).join("");
	return questao("cloze", codigo, i, "tabela", cloze, gabarito, "") +
		questao("shortanswer", codigo, i, "resultado", curta, gabarito, `<usecase>0</usecase>\n${respostas}`);
}

// The Moodle XML of the sheet whose code is codigo, titled titulo, with the
// exercises exercicios: UTF-8, every question in the category
// $course$/sufixada/Folha CODE.
export function xml_do_moodle(codigo, titulo, exercicios) {
	return `<?xml version="1.0" encoding="UTF-8"?>
<quiz>
<question type="category">
<category><text>$course$/sufixada/Folha ${xml(codigo)}</text></category>
<info format="html"><text>${cdata(`<p>${html(titulo)}</p>`)}</text></info>
</question>
${exercicios.map((e, i) => questoes(codigo, e, i)).join("")}</quiz>
`;
}

// The exercise of the expression expressao, whose bytes are b and steps t.
// It has a line for each question that practice asks: each character but
// the blanks, which change nothing; a character of several bytes after its
// last byte, since one byte of it alone is nothing that can be typed.
export function exercicio_do_traco(expressao, b, t) {
	const linhas = [];
	for (let q = pergunta_em(b, 0); !q.fim; q = pergunta_em(b, q.ate)) {
		const {de, ate} = q;
		linhas.push({
			passo: ate - de > 1 ? `${de + 1}–${ate}` : String(ate),
			item: le_utf8(latin1(b.subarray(de, ate))),
			pilha: pilha_de(t, ate - 1),
			saida: le_utf8(saida_de(t, ate - 1)),
		});
	}
	return {expressao, linhas, resultado: le_utf8(latin1(resultado(t)))};
}

// The exercise of the evaluation av of the postfix text expressao, whose
// letters' values are, in words, valores: a line for each symbol but the
// blanks.
export const exercicio_da_avaliacao = (expressao, valores, av) => ({
	tipo: "avaliar", expressao, valores, resultado: av.resultado,
	linhas: av.passos.map((p, k) => ({passo: String(k + 1), item: p.c, pilha: p.pilha.join(" ")})),
});
