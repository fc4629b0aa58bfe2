// The mistake behind a wrong answer, found as a tutor finds it: from the
// state before the step, what each known mistake would have produced, and
// which of those the answer is.
//
// A question is {c, antes, certa}: the character that arrives as the
// learner types it ("" at the last step, fim), and the stack (bottom first)
// and output before the step and after it, as the trace gives them. An
// answer is {pilha, saida}, without blanks; at the last step only its
// saida counts.

import {enumera, nome} from "./explica.js";
import {OPERADORES, e_operador, nomes, precedencia, sai_antes, tipo} from "./gramatica.js";

// How an entry or a character is named in a sentence.
const nomeia = (x) => (x.length === 1 && x.charCodeAt(0) < 128 ? nome(x.charCodeAt(0)) : `“${x}”`);
const ultimo = (a) => a[a.length - 1];

// A stack or an output as a sentence shows it, its entries apart.
export const em_texto = (s, vazio = "vazia") => (s === "" ? vazio : `“${[...s].join(" ")}”`);

// Pops the stack p (an array, bottom first) while para(entrada) is false:
// the stack left and the entries taken, top first.
function tira(p, para) {
	const pilha = [...p];
	const saiu = [];
	while (pilha.length > 0 && !para(ultimo(pilha)))
		saiu.push(pilha.pop());
	return {pilha, saiu};
}

// A mistaken answer: its code, its stack and output, and the entries that
// the sentence names.
const previsto = (erro, pilha, saida, nomes = {}) => ({erro, pilha: pilha.join(""), saida: saida.join(""), ...nomes});

// Whether the entry x stops the popping for the operator c, by the tool's rule.
const para_certo = (c) => (x) => !sai_antes(x, c);

// The operators that leave the stack before c, and those that stop it.
const saem = (c) => [...OPERADORES].filter((x) => sai_antes(x, c));
const ficam = (c) => [...OPERADORES].filter((x) => !sai_antes(x, c));
// Those of c's own precedence, as "um “*” ou “/”" names them.
const como = (c) => nomes(OPERADORES.split("").filter((x) => precedencia(x) === precedencia(c)).join(""), "ou");

// What each known mistake would have produced at question q, in the order
// in which they are looked for.
function previstos(q) {
	const {c} = q;
	const p = [...q.antes.pilha];
	const s = [...q.antes.saida];
	const certa_pilha = [...q.certa.pilha];
	const saiu_certo = [...q.certa.saida].slice(s.length);
	const r = [];
	if (c === "") {
		if (p.length > 0)
			r.push(previsto("nao-esvaziou", [], s, {entrada: ultimo(p)}));
		r.push(previsto("ordem-da-saida", [], [...s, ...p], {entrada: ultimo(p)}));
		return r;
	}
	r.push(previsto("ordem-da-pilha", [...certa_pilha].reverse(), [...q.certa.saida], {entrada: ultimo(certa_pilha)}));
	if (c === "(") {
		r.push(previsto("parentese-na-saida", p, [...s, "("], {entradas: ["("]}));
		r.push(previsto("parentese-na-saida", [...p, "("], [...s, "("], {entradas: ["("]}));
		return r;
	}
	if (c === ")") {
		const certa_saida = [...q.certa.saida];
		if (p.includes("(")) {
			r.push(previsto("parentese-ficou", [...certa_pilha, "("], certa_saida, {entradas: saiu_certo}));
			r.push(previsto("parentese-na-saida", certa_pilha, [...certa_saida, "("], {entradas: ["("]}));
		}
		// Nothing taken off, and the ")" perhaps put on the stack, where
		// something had to leave.
		if (certa_pilha.length < p.length)
			for (const fica of [p, [...p, ")"]])
				r.push(previsto("fecha-nao-tirou", fica, s, {entradas: saiu_certo}));
		r.push(previsto("parentese-na-saida", certa_pilha, [...certa_saida, ")"], {entradas: [")"]}));
		r.push(previsto("parentese-na-saida", certa_pilha, [...certa_saida, "(", ")"], {entradas: ["(", ")"]}));
		r.push(previsto("parentese-na-saida", p, [...s, ")"], {entradas: [")"]}));
		// Past the nearest "(": on to the next one, or to the bottom.
		for (const ate_o_fundo of [false, true]) {
			let abertos = 0;
			const {pilha, saiu} = tira(p, (x) => x === "(" && !ate_o_fundo && abertos++ > 0);
			const i = saiu.indexOf("(");
			if (i >= 0 && i + 1 < saiu.length)
				r.push(previsto("passou-do-parentese", pilha, [...s, ...saiu.filter((x) => x !== "(")], {entrada: saiu[i + 1]}));
		}
	} else if (e_operador(c)) {
		const certo = para_certo(c);
		const poe = ({pilha, saiu}) => [[...pilha, c], [...s, ...saiu.filter((x) => x !== "(")]];
		const mesmo = tira(p, (x) => certo(x) || precedencia(x) === precedencia(c));
		r.push(previsto("passou-do-parentese", ...poe(tira(p, (x) => x !== "(" && certo(x))), {entrada: "("}));
		r.push(previsto("mesmo-nivel", ...poe(mesmo), {entrada: ultimo(mesmo.pilha)}));
		// Written out like an operand, with nothing taken off or with the
		// right ones taken off first.
		r.push(previsto("operador-na-saida", p, [...s, c]));
		r.push(previsto("operador-na-saida", certa_pilha.slice(0, -1), [...q.certa.saida, c]));
		// Taking off the operators of a lower precedence too, or leaving
		// those of a higher one.
		if (ficam(c).length > 0) {
			const todos = tira(p, (x) => x === "(");
			r.push(previsto("tirou-menor", ...poe(todos), {entrada: todos.saiu.find((x) => certo(x))}));
		}
		if (precedencia(c) < Math.max(...[...OPERADORES].map(precedencia))) {
			const fica = tira(p, (x) => x === "(" || precedencia(x) > precedencia(c));
			r.push(previsto("nao-tirou-maior", ...poe(fica), {entrada: ultimo(fica.pilha)}));
		}
	} else {
		r.push(previsto("operando-na-pilha", [...p, c], s, {entrada: c}));
		r.push(previsto("operando-na-pilha", [...p, c], [...s, c], {entrada: c}));
		return r;
	}
	if (saiu_certo.length > 1)
		r.push(previsto("ordem-da-saida", certa_pilha, [...s, ...[...saiu_certo].reverse()], {entrada: saiu_certo[0]}));
	return r;
}

// The stack written in the output's field and the output in the stack's.
// Where either is empty, the answer is some other mistake.
const trocou_os_campos = (q) =>
	q.c !== "" && q.certa.pilha !== "" && q.certa.saida !== ""
		? [previsto("campos-trocados", [...q.certa.saida], [...q.certa.pilha])]
		: [];

// Look-alikes that learners type for an operator, from another keyboard, a
// word processor or a book.
const PARECIDOS = new Map([["−", "-"], ["–", "-"], ["×", "*"], ["x", "*"], ["·", "*"], ["÷", "/"], [":", "/"]]);

// The letter x in the other case, if it is one letter.
function outra_caixa(x) {
	const o = x === x.toLowerCase() ? x.toUpperCase() : x.toLowerCase();
	return o !== x && [...o].length === 1 ? o : undefined;
}

// Answers written with other characters than the expression's: each
// mistake's code, and what it takes a typed character to be.
const ESCRITAS = [["maiuscula", outra_caixa], ["outro-simbolo", (x) => PARECIDOS.get(x)]];

// The answer r to question q as meant, where each character that the
// expression lacks but whose troca it holds is taken for that one, and the
// pairs [typed, meant]. A character that the expression holds is its own:
// an operand "x" is no "*".
function como_quis(q, r, expressao, troca) {
	const trocas = new Map();
	const volta = (campo) => [...campo].map((x) => {
		const y = expressao.includes(x) ? undefined : troca(x);
		if (y === undefined || !expressao.includes(y))
			return x;
		trocas.set(x, y);
		return y;
	}).join("");
	return {pilha: q.c === "" ? "" : volta(r.pilha), saida: volta(r.saida), trocas: [...trocas]};
}

// Whether the answer r to question q is right.
const e_certa = (q, r) => (q.c === "" || r.pilha === q.certa.pilha) && r.saida === q.certa.saida;

// Separators that learners put between the entries, and other words for an
// empty stack or output. A character that the expression holds is one of
// its operands, and no separator.
const SEPARADORES = [",", ";", "[", "]", "{", "}"];
const OUTRO_VAZIO = /^(nada|nenhum|nenhuma|∅|Ø|ø|—|–|\[\]|\{\}|"")\.?$/iu;

function formato(resposta, expressao) {
	const achados = new Set();
	for (const x of resposta)
		if (SEPARADORES.includes(x) && !expressao.includes(x))
			achados.add(x);
	if (achados.size > 0)
		return `A resposta tem ${enumera([...achados].map(nomeia))} entre os símbolos.`;
	if (OUTRO_VAZIO.test(resposta) && !expressao.includes(resposta))
		return `“${resposta}” não é como se escreve o vazio aqui.`;
	return null;
}

const COMO_ESCREVER = "Escreva só os símbolos, em ordem, sem nada entre eles (espaços podem ficar): por exemplo, “( + *” ou “ab+”. Uma pilha ou saída vazia fica em branco, ou se escreve “vazia”. Esta resposta não contou como tentativa.";

// The sentence that names mistake d at question q, with the entry that it
// touched and the rule that applies.
function frase(d, q) {
	const c = q.c === "" ? "" : nomeia(q.c);
	const x = d.entrada === undefined ? "" : nomeia(d.entrada);
	switch (d.erro) {
	case "ordem-da-pilha":
		return `A pilha foi escrita do topo para o fundo. Ela se escreve do fundo para o topo: o que entrou primeiro vem primeiro, e o topo, ${x}, por último.`;
	case "mesmo-nivel":
		return d.entrada === q.c
			? `${x} ficou na pilha, mas é o mesmo operador que chega, ${c}. Um operador repetido se resolve da esquerda para a direita: o ${x} que veio antes sai primeiro, da pilha para a saída, e só então o novo ${c} entra.`
			: `${x} ficou na pilha, mas tem o mesmo nível de ${c}, que chega. Operadores do mesmo nível se resolvem da esquerda para a direita: o que veio antes sai primeiro, então ${x} sai da pilha para a saída antes de ${c} entrar.`;
	case "nao-tirou-maior":
		return `${x} ficou na pilha, mas tem precedência maior que ${c}, que chega. Um ${como(q.c)} tira da pilha ${ficam(q.c).length === 0 ? "todos os operadores" : `os ${nomes(saem(q.c).join(""))}`} do topo, até um “(” ou a pilha vazia, antes de entrar: ${x} sai para a saída.`;
	case "tirou-menor":
		return `${x} saiu da pilha, mas tem precedência menor que ${c}, que chega. Um ${como(q.c)} só tira da pilha os ${nomes(saem(q.c).join(""))} do topo: para ${ficam(q.c).map((y) => `num ${nomeia(y)}`).join(" ou ")}, que fica, e entra acima dele.`;
	case "passou-do-parentese":
		return q.c === ")"
			? `A retirada passou do “(” mais próximo e levou ${x}, que estava abaixo dele. O “)” tira os operadores só até o “(” mais próximo, tira esse “(” e para: o que está abaixo dele fica na pilha.`
			: `A retirada passou de um “(”. Nenhum operador tira da pilha um “(” nem o que está abaixo dele: ${c} para no “(” e entra acima dele.`;
	case "parentese-na-saida":
		return `${enumera(d.entradas.map(nomeia))} ${d.entradas.length > 1 ? "foram" : "foi"} para a saída, mas os parênteses não são escritos nela: um “(” entra na pilha, e um “)” tira dela o “(” do seu grupo sem escrevê-lo, e ele mesmo não entra em lugar nenhum.`;
	case "ordem-da-saida":
		return `Os operadores que saíram da pilha foram escritos na saída do fundo para o topo. Eles saem do topo para o fundo, pois o último a entrar sai primeiro: ${x} vem primeiro.`;
	case "nao-esvaziou":
		return `O que sobrou na pilha não foi para a saída. No fim da expressão, a pilha se esvazia na saída, do topo para o fundo, começando por ${x}${q.antes.pilha.includes("(") ? ": um “(” que nunca foi fechado sai também" : ""}.`;
	case "operando-na-pilha":
		return `${c} é um operando e foi para a pilha. Um operando vai direto para a saída: na pilha só entram “(” e os operadores.`;
	case "operador-na-saida":
		return `${c} foi escrito direto na saída, ${em_texto(d.saida)}, como um operando, mas é um operador: espera na pilha pelo seu segundo operando, que ainda não foi lido. Só os operandos vão direto para a saída.`;
	case "parentese-ficou":
		return `A pilha ficou ${em_texto(d.pilha)}, com o “(” ainda no topo${d.entradas.length > 0 ? `, depois que ${enumera(d.entradas.map(nomeia))} ${d.entradas.length > 1 ? "saíram" : "saiu"} para a saída, como devia` : ""}. O “)” fecha o grupo desse “(”: tira os operadores acima dele e depois o próprio “(”, que não vai para a saída.`;
	case "fecha-nao-tirou": {
		const acima = d.entradas.length > 0 ? enumera(d.entradas.map(nomeia)) : "nenhum";
		return `A pilha ficou ${em_texto(d.pilha)}: nada saiu dela${d.pilha.endsWith(")") ? ", e o “)” entrou nela" : ""}. ${q.antes.pilha.includes("(")
			? `O “)” tira da pilha para a saída os operadores acima do “(” mais próximo (aqui, ${acima}) e depois esse “(”, que não vai para a saída`
			: `Sem “(” na pilha, o “)” tira dela para a saída todos os operadores (aqui, ${acima})`}; o “)” nunca entra na pilha.`;
	}
	case "campos-trocados":
		return `No campo da pilha está ${em_texto(d.pilha)}, que é a saída, e no campo da saída está ${em_texto(d.saida)}, que é a pilha: os dois campos foram trocados. O primeiro é a pilha, do fundo para o topo, e o segundo, a saída.`;
	case "maiuscula":
		return `A resposta tem ${enumera(d.trocas.map(([x]) => nomeia(x)))}, mas a expressão tem ${enumera(d.trocas.map(([, y]) => nomeia(y)))}: uma letra maiúscula e a minúscula são operandos diferentes. Escreva cada operando como ele está na expressão.`;
	case "outro-simbolo": {
		const quis = [...new Set(d.trocas.map(([, y]) => y))];
		return `A resposta tem ${enumera(d.trocas.map(([x]) => parecido(x)))} no lugar de ${enumera(quis.map(nomeia))}, ${quis.length > 1 ? "que é como a expressão escreve esses operadores" : "que é como a expressão escreve esse operador"}. Os operadores aqui são só ${nomes(OPERADORES)}, e cada um se escreve como está na expressão.`;
	}
	default:
		return "";
	}
}

// A look-alike named in a sentence, with its code where it is a dash that
// no eye tells from "-".
const parecido = (x) => (PARECIDOS.get(x) === "-" ? `${nomeia(x)} (U+${x.charCodeAt(0).toString(16).toUpperCase()})` : nomeia(x));

// Whether mistake m, which is not the right answer, gives the answer r.
function e_o_erro(m, q, r) {
	const so_saida = q.c === "";
	const difere = (!so_saida && m.pilha !== q.certa.pilha) || m.saida !== q.certa.saida;
	return difere && (so_saida || r.pilha === m.pilha) && r.saida === m.saida;
}

// The mistake in the wrong answer r to the question q, whose expression
// holds the characters expressao: {erro, frases}, or null when no known
// mistake gives r. A formato answer is one whose writing is wrong, whatever
// it holds: it does not use the try.
export function diagnostica(q, r, expressao) {
	if (e_certa(q, r))
		return null;
	// Right but for the characters written, which "–" for "-" would
	// otherwise have taken for a way of writing the empty stack.
	for (const [erro, troca] of ESCRITAS) {
		const quis = como_quis(q, r, expressao, troca);
		if (quis.trocas.length > 0 && e_certa(q, quis))
			return {erro, frases: [frase({erro, trocas: quis.trocas}, q)]};
	}
	for (const campo of q.c === "" ? [r.saida] : [r.pilha, r.saida]) {
		const f = formato(campo, expressao);
		if (f !== null)
			return {erro: "formato", frases: [f, COMO_ESCREVER]};
	}
	const m = [...previstos(q), ...trocou_os_campos(q)].find((m) => e_o_erro(m, q, r));
	return m === undefined ? null : {erro: m.erro, frases: [frase(m, q)]};
}

// A hint at question q: a sentence to start from, then a question that
// points at the decision to be made, never at its answer. regra is the
// rule of q's character. Where that rule is the answer, as it is for a
// "(", an operand and the last step, which always do the same, the hint
// asks for it rather than say it.
export function dica_da(q, regra) {
	const p = [...q.antes.pilha];
	if (q.c === "")
		return ["A expressão acabou: não vem mais nenhum caractere.", fim_da_dica(p)];
	if (q.c === "(")
		return ["Um “(” abre um grupo, que só o seu “)” vai fechar.", "Até lá, onde ele espera: na pilha ou na saída? E, ao chegar, ele tira alguma coisa da pilha?"];
	const c = nomeia(q.c);
	if (tipo(q.c) === "operando")
		return ["Um operador espera na pilha porque o seu segundo operando ainda não foi lido.", `${c} é um operador ou um operando? Ele precisa esperar por alguma coisa, ou já pode ir para o seu lugar?`];
	return [regra, pergunta(q, p, c)];
}

// The question of a hint at the last step, whose stack p is left.
function fim_da_dica(p) {
	const abertos = p.filter((x) => x === "(").length;
	const fechar = abertos === 1
		? "um “(” que nunca foi fechado: fica na pilha ou sai dela?"
		: `${abertos} “(” que nunca foram fechados: ficam na pilha ou saem dela?`;
	if (p.length === 0)
		return "Sobrou alguma coisa na pilha? Então, qual é o resultado?";
	if (abertos === p.length)
		return `O que sobrou na pilha ${abertos === 1 ? "é" : "são"} ${fechar}`;
	return `Os operadores que sobraram na pilha ainda esperam por algum operando? Para onde vão, e qual deles vai primeiro: o que entrou por último ou o que entrou primeiro?${abertos > 0 ? ` E ${abertos === 1 ? "" : "os "}${fechar}` : ""}`;
}

// The question of a hint at a ")" or an operator, whose stack p decides.
function pergunta(q, p, c) {
	if (q.c === ")")
		return p.includes("(")
			? "Onde está o “(” mais próximo, olhando a pilha do topo para baixo? O que está acima dele?"
			: "Há algum “(” na pilha para este “)” fechar?";
	if (p.length === 0)
		return `A pilha está vazia: há alguma coisa para ${c} tirar dela?`;
	const t = ultimo(p);
	if (t === "(")
		return `O topo da pilha é um “(”: ${c} passa dele?`;
	if (t === q.c)
		return `No topo da pilha está outro ${c}, o mesmo operador que chega. Qual dos dois deve ser resolvido primeiro? E depois dele, o que vem?`;
	return `No topo da pilha está ${nomeia(t)}. Ele é do mesmo nível de ${c}, de um nível maior ou de um menor? E depois dele, o que vem?`;
}
