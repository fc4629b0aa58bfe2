// A student's program checked against the tool: where its output first
// parts from the tool's trace, what kind of slip that is, which rule of the
// conversion the program breaks there, as the tutor's diagnosis names it,
// and whether its result line is right.
//
// The tool's trace is read as text the way a terminal shows it: a byte that
// is no part of a UTF-8 character (the bytes of "é" each have a step of
// their own) shows as U+FFFD, as it does in the student's pasted text.

import {diagnostica} from "./diagnostico.js";
import {de_precedencia, precedencia, tipo} from "./gramatica.js";
import {pilha_de, resultado, saida_de} from "./traco.js";

// Two operators of the level of op, the last of them first: "a-b+c".
function do_nivel(op) {
	const ops = de_precedencia(precedencia(op));
	return `a${ops[ops.length - 1]}b${ops[0]}c`;
}

// The expression that shows each mistake most simply, by its code; for a
// mistake of one level, by the operator that arrives.
const EXEMPLOS = {
	"ordem-da-pilha": () => "a+b*c",
	"mesmo-nivel": do_nivel,
	"nao-tirou-maior": () => "a*b+c",
	"tirou-menor": () => "a+b*c",
	"passou-do-parentese": (c) => (tipo(c) === "fecha" ? "a-(b+c)" : "a*(b+c)"),
	"parentese-na-saida": () => "(a+b)*c",
	"parentese-ficou": () => "(a+b)*c",
	"fecha-nao-tirou": () => "(a+b)*c",
	"ordem-da-saida": () => "a+b*c",
	"nao-esvaziou": () => "a+b",
	"operando-na-pilha": () => "a+b",
	"operador-na-saida": () => "a+b",
	"campos-trocados": () => "a+b",
};

// The lines of a text, without their line feeds; a last line without one
// counts too.
function linhas(s) {
	const l = s.split("\n");
	if (l[l.length - 1] === "")
		l.pop();
	return l;
}

// The line of each byte offset of the trace: how many line feeds lie
// before it.
function linha_de(traco) {
	const inicios = [0];
	traco.forEach((x, i) => {
		if (x === 10)
			inicios.push(i + 1);
	});
	return (p) => {
		let a = 0;
		let z = inicios.length - 1;
		while (a < z) {
			const m = (a + z + 1) >> 1;
			if (inicios[m] <= p)
				a = m;
			else
				z = m - 1;
		}
		return a;
	};
}

// What the line i of the trace is: {tipo: "item" | "pilha" | "expressao" |
// "resultado", k}, k the step.
function papel(t, linha, i) {
	if (i >= linha(t.fim))
		return {tipo: "resultado", k: t.n};
	// The last step whose item line starts at i or before it.
	let k = 0;
	while (k + 1 < t.n && linha(t.pilha[k + 1] - 10) <= i)
		k++;
	if (i >= linha(t.expressao[k]))
		return {tipo: "expressao", k};
	return {tipo: i >= linha(t.pilha[k]) ? "pilha" : "item", k};
}

// A stack or an output as the student's program wrote it, without its label
// and blanks; null when the label is not there.
function le_campo(l, rotulo) {
	if (l === undefined || !l.startsWith(rotulo))
		return null;
	const resto = l.slice(rotulo.length).replaceAll(" ", "");
	return rotulo === "pilha: " && /^vazia\.?$/.test(resto) ? "" : resto;
}

const e_branco = (x) => tipo(x) === "branco";

// The rule that the program breaks at the differing line i, where its
// lines are r: {erro, frases, exemplo}, or a sentence of its own for a
// blank, or null.
function regra(t, b, expressao, r, onde, i) {
	const {tipo: linha, k} = onde;
	if (linha === "item" || b.some((x) => x > 127))
		return null;
	if (linha !== "resultado" && e_branco(b[k]))
		return {erro: "", frases: ["Um espaço não muda a pilha nem a saída: as duas ficam como estavam no passo anterior."], exemplo: "a + b"};
	const estado = (j) => ({pilha: pilha_de(t, j), saida: saida_de(t, j)});
	const c = linha === "resultado" ? "" : String.fromCharCode(b[k]);
	const q = {c, antes: estado(linha === "resultado" ? t.n - 1 : k - 1), certa: estado(k)};
	let resposta;
	if (linha === "resultado")
		resposta = {pilha: "", saida: le_campo(r[i], "sufixada: ")};
	else if (linha === "pilha")
		resposta = {pilha: le_campo(r[i], "pilha: "), saida: le_campo(r[i + 1], "expressao: ")};
	else
		resposta = {pilha: q.certa.pilha, saida: le_campo(r[i], "expressao: ")};
	if (resposta.pilha === null || resposta.saida === null)
		return null;
	const d = diagnostica(q, resposta, expressao);
	if (d === null)
		return null;
	const exemplo = EXEMPLOS[d.erro];
	return {...d, exemplo: exemplo === undefined ? "" : exemplo(c)};
}

// What differs in the line r from the line e that it should be.
function na_linha(e, r) {
	const avisos = [];
	if (e.trimEnd() === r.trimEnd()) {
		const falta = e.length - r.length;
		if (falta > 0)
			avisos.push(falta === 1 ? "Falta o espaço do fim da linha." : `Faltam ${falta} espaços no fim da linha.`);
		else
			avisos.push(falta === -1 ? "Há um espaço a mais no fim da linha." : `Há ${-falta} espaços a mais no fim da linha.`);
	}
	if (e.endsWith("vazia.") && r.trimEnd() === e.slice(0, -1))
		avisos.push("Falta o ponto final de “vazia.”: a pilha vazia se escreve “pilha: vazia.”.");
	return avisos;
}

// The first character where a and b part, from 0.
function onde_partem(a, b) {
	let i = 0;
	while (i < a.length && a[i] === b[i])
		i++;
	return i;
}

// The student's text recebido, checked against the trace traco (bytes) of
// the expression whose bytes are b and steps t. Gives {igual, avisos (the
// whole text's), primeira: {linha (from 1), esperada, recebida, coluna
// (from 1), avisos} or null, regra, resultado: {certo, esperado,
// recebido}}.
export function confere_programa(traco, t, b, recebido) {
	const expressao = new TextDecoder().decode(b);
	const esperado = new TextDecoder().decode(traco);
	const avisos = [];
	const crlf = recebido.includes("\r\n");
	if (crlf)
		avisos.push("O seu programa termina as linhas com CR LF (\\r\\n), como no Windows; a saída esperada, a do Linux, só com LF (\\n). A comparação abaixo não conta os CR.");
	const texto = crlf ? recebido.replaceAll("\r\n", "\n") : recebido;
	if (texto !== "" && !texto.endsWith("\n"))
		avisos.push("Falta a quebra de linha (\\n) no fim da última linha.");
	const e = linhas(esperado);
	const r = linhas(texto);
	let i = 0;
	while (i < e.length && i < r.length && e[i] === r[i])
		i++;
	const final = "sufixada: " + new TextDecoder().decode(resultado(t));
	const linha_r = r.filter((l) => l.startsWith("sufixada:")).pop();
	const res = {certo: linha_r === final, esperado: final, recebido: linha_r ?? null};
	if (i === e.length && i === r.length)
		return {igual: avisos.length === 0, avisos, primeira: null, regra: null, resultado: res};
	const primeira = {linha: i + 1, esperada: e[i] ?? null, recebida: r[i] ?? null, coluna: 0, avisos: []};
	if (e[i] === undefined) {
		primeira.avisos.push(`O seu programa escreve ${r.length - e.length === 1 ? "uma linha" : `${r.length - e.length} linhas`} a mais depois do fim.`);
	} else if (r[i] === undefined) {
		primeira.avisos.push(`A saída do seu programa acaba antes: ${e.length - r.length === 1 ? "falta a última linha" : `faltam as últimas ${e.length - r.length} linhas`}.`);
	} else {
		primeira.coluna = onde_partem(e[i], r[i]) + 1;
		primeira.avisos.push(...na_linha(e[i], r[i]));
		if (primeira.avisos.length === 0 && r[i] === e[i + 1] && r[i + 1] === e[i + 2])
			primeira.avisos.push("Falta uma linha: a linha esperada aqui não está, e a seguinte vem no lugar dela.");
		else if (primeira.avisos.length === 0 && r[i + 1] === e[i] && r[i + 2] === e[i + 1])
			primeira.avisos.push("Há uma linha a mais aqui: a linha esperada vem logo depois dela.");
	}
	const onde = papel(t, linha_de(traco), i);
	const d = e[i] === undefined ? null : regra(t, b, expressao, r, onde, i);
	return {igual: false, avisos, primeira, regra: d, resultado: res};
}
