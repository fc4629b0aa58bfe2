// Practice without the browser: which steps are asked, what the answer to
// each is, and what to say of an answer. Every answer is the tool's own,
// read from its trace.
//
// A question is one character of the expression, bytes de to ate - 1, and
// is answered by the state after step ate - 1. The bytes of a character of
// several bytes in UTF-8 are operands asked at once: one of them alone is
// nothing that can be typed. A blank changes nothing and is not asked.
// After the last character comes the last step, fim, where only the result
// is asked.

import {latin1, le_utf8, pilha_de, saida_de} from "./traco.js";
import {enumera, explica, hex, nome} from "./explica.js";
import {diagnostica, dica_da, em_texto} from "./diagnostico.js";
import {OPERADORES, e_operador, nomes, sai_antes, tipo} from "./gramatica.js";

export const e_continuacao = (c) => (c & 0xc0) === 0x80;

// The character that starts at byte i of the expression b.
export function caractere_em(b, i) {
	let ate = i + 1;
	while (ate < b.length && e_continuacao(b[ate]))
		ate++;
	return {fim: false, de: i, ate};
}

// The question at byte i or after it.
export function pergunta_em(b, i) {
	while (i < b.length && tipo(b[i]) === "branco")
		i++;
	return i < b.length ? caractere_em(b, i) : {fim: true, de: b.length, ate: b.length};
}

export function conta_perguntas(b) {
	let total = 1;
	for (let q = pergunta_em(b, 0); !q.fim; q = pergunta_em(b, q.ate))
		total++;
	return total;
}

// The step whose state answers the question, and the one before it.
export const passo_da = (t, q) => (q.fim ? t.n : q.ate - 1);
export const rotulo_da = (q) => (q.fim ? "fim" : String(q.ate));

// The steps of the question in words: each byte is a step.
export function passos_da(q) {
	const k = q.ate - q.de;
	return k === 1 ? `passo ${q.ate}` : `passos ${q.de + 1} ${k === 2 ? "e" : "a"} ${q.ate}`;
}

// An answer as it is compared and shown: without blanks, and with control
// characters as their pictures (U+2400 on), which is how they are typed.
function forma(s) {
	let r = "";
	for (const c of s.replaceAll(" ", "")) {
		const x = c.charCodeAt(0);
		r += x < 32 ? String.fromCharCode(0x2400 + x) : x === 127 ? "\u2421" : c;
	}
	return r;
}

// Character c of the expression b as the learner reads and types it, and
// as a sentence names it.
export function caractere(b, c) {
	return c.ate - c.de > 1 ? le_utf8(latin1(b.subarray(c.de, c.ate))) : b[c.de] === 32 ? " " : forma(String.fromCharCode(b[c.de]));
}

export const nome_do_caractere = (b, c) => (c.ate - c.de > 1 ? `“${caractere(b, c)}”` : nome(b[c.de]));

// An empty stack or output may be typed as "vazia" or "vazio", as the
// page writes it, in any case and with or without a full stop.
export const diz_vazia = (s) => /^vazi[ao]\.?$/i.test(s);

// An answer as it is compared: "vazia" is empty, unless those letters are
// the answer.
function le_resposta(s, esperada) {
	const f = forma(s);
	return f !== esperada && diz_vazia(f) ? "" : f;
}

function estado(t, k) {
	return {pilha: forma(pilha_de(t, k)), saida: forma(le_utf8(saida_de(t, k)))};
}

// The stack and output shown before the question, and those that answer it.
export const antes_da = (t, q) => estado(t, q.fim ? t.n - 1 : q.de - 1);
export const certa = (t, q) => estado(t, passo_da(t, q));

// The question as the diagnosis reads it: the character that arrives, as
// it is typed ("" at the last step), and the states before and after it.
const questao = (t, b, q) => ({c: q.fim ? "" : caractere(b, q), antes: antes_da(t, q), certa: certa(t, q)});

// What the operator c takes off the top of the stack before it goes on,
// in words.
function tira_antes(c) {
	const ficam = [...OPERADORES].filter((x) => !sai_antes(x, c));
	if (ficam.length === 0)
		return "tira do topo da pilha todos os operadores até um “(” ou o fundo";
	const saem = [...OPERADORES].filter((x) => sai_antes(x, c)).join("");
	const para = [...ficam.map((x) => `num ${nome(x.charCodeAt(0))}`), "num “(”"];
	return `${saem === "" ? "não tira nada da pilha" : `tira do topo da pilha só os ${nomes(saem)}`}, para ${para.slice(0, -1).join(", ")} ou ${para.at(-1)}`;
}

// The rule that the question's character follows, in words, short enough
// to read on a phone under the sentence that says what is wrong.
function regra(t, b, q) {
	if (q.fim)
		return "No fim, tudo o que sobrou na pilha sai para a saída, do topo para o fundo, e um “(” que nunca foi fechado sai também.";
	const c = b[q.de];
	if (tipo(c) === "abre")
		return "Um “(” entra na pilha sem tirar nada dela, e a saída não muda.";
	if (tipo(c) === "fecha")
		return antes_da(t, q).pilha.includes("(")
			? "Um “)” tira para a saída os operadores acima do “(” mais próximo e depois tira esse “(”, sem escrevê-lo."
			: "Sem “(” na pilha, este “)” não fecha nada: a ferramenta o perdoa, tirando todos os operadores para a saída.";
	if (e_operador(c))
		return `${nome(c)} ${tira_antes(c)}, e entra.`;
	return "Um operando vai direto para a saída, e a pilha não muda.";
}

// Hints at what is wrong, from the state before the question and from the
// answer given, that do not give the answer away.
function dicas(t, b, q, pilha, saida, pilha_certa, saida_certa) {
	const antes = antes_da(t, q);
	const agora = certa(t, q);
	const d = [];
	if (!pilha_certa) {
		const c = b[q.de];
		const estranho = [...pilha].find((x) => tipo(x) !== "abre" && !e_operador(x));
		// Only what the expression holds is called an operand there.
		if (estranho !== undefined && (tipo(estranho) === "fecha" || le_utf8(latin1(b)).includes(estranho)))
			d.push("Na pilha só entram “(” e os operadores: os operandos vão para a saída, e um “)” nunca entra nela.");
		else if (estranho !== undefined)
			d.push(`“${estranho}” não está na expressão: na pilha só entram ${nomes(`(${OPERADORES}`)}.`);
		else if (tipo(c) === "fecha")
			d.push(antes.pilha.includes("(")
				? "Procure na pilha, do topo para baixo, o “(” mais próximo."
				: "Há algum “(” na pilha? Sem ele, o “)” não tem grupo para fechar.");
		else if (e_operador(c) && antes.pilha === "")
			d.push("A pilha estava vazia antes deste passo: não há nada para tirar dela.");
		// What left the stack is right: the arriving operator is what is
		// wrong, and asking about what leaves would point at the right part.
		// Unless more stayed on the stack than should: then something that
		// should have left did not.
		else if (e_operador(c) && saida_certa && [...pilha].length <= [...agora.pilha].length)
			d.push(`O que saiu da pilha está certo: e ${nome(c)}, onde fica?`);
		else if (e_operador(c) && antes.pilha.endsWith("("))
			d.push("O topo da pilha é um “(”: nenhum operador passa dele.");
		else if (e_operador(c) && antes.pilha.endsWith(String.fromCharCode(c)))
			d.push(`O topo da pilha é outro ${nome(c)}, o mesmo operador: qual dos dois veio antes, e qual sai primeiro?`);
		else if (e_operador(c))
			d.push(`Compare ${nome(c)} com o topo da pilha, ${nome(antes.pilha.charCodeAt(antes.pilha.length - 1))}: qual dos dois tem precedência maior, ou têm a mesma?`);
	}
	if (!saida_certa) {
		const novos = [...agora.saida].length - [...antes.saida].length;
		if (!saida.startsWith(antes.saida))
			d.push("O que já estava na saída fica como está: o que entra agora vem depois.");
		else if (!q.fim)
			d.push(novos === 0
				? "Neste passo nada entra na saída."
				: `Neste passo ${novos === 1 ? "entra na saída um caractere" : `entram na saída ${novos} caracteres`}.`);
		else if (antes.pilha !== "")
			d.push(`Leia a pilha do topo para o fundo: ${[...antes.pilha].length === 1 ? "o que sobrou nela entra" : `os ${[...antes.pilha].length} que sobraram nela entram`} depois do que já está na saída.`);
	}
	return d;
}

// What the step of the question did and why.
function explicacao(t, b, q) {
	if (q.fim || q.ate - q.de === 1)
		return explica(t, passo_da(t, q));
	const bytes = [...b.subarray(q.de, q.ate)].map(hex);
	return `${nome_do_caractere(b, q)} tem ${bytes.length} bytes em UTF-8, ${enumera(bytes)}, e cada byte é um operando: vão direto para a saída, um em cada passo.`;
}

// What to say of the answer (pilha, saida) to question q at its try
// tentativa, 1 or 2: whether it is right, whether the question is settled,
// and the sentences. The answer is given only after a second wrong try.
export function avalia(t, b, q, pilha, saida, tentativa) {
	const esperada = certa(t, q);
	const p = le_resposta(pilha, esperada.pilha);
	const s = le_resposta(saida, esperada.saida);
	const pilha_certa = q.fim || p === esperada.pilha;
	const saida_certa = s === esperada.saida;
	if (pilha_certa && saida_certa)
		return {certo: true, encerrada: true, conta: true, frases: ["Certo!", explicacao(t, b, q)]};
	const d = diagnostica(questao(t, b, q), {pilha: p, saida: s}, forma(le_utf8(latin1(b))));
	if (d?.erro === "formato")
		return {certo: false, encerrada: false, conta: false, erro: d.erro, frases: d.frases};
	const erro = d === null ? {} : {erro: d.erro};
	let errado;
	if (q.fim)
		errado = "O resultado não está certo.";
	else if (!pilha_certa && !saida_certa)
		errado = "A pilha e a saída não estão certas.";
	else
		errado = pilha_certa ? "A pilha está certa, mas a saída não." : "A saída está certa, mas a pilha não.";
	// A known mistake is named first, in one sentence, with its rule after
	// it; any other answer gets what is wrong, the rule and hints. A slip
	// over an unknown mistake is named, and the hints read the answer as
	// it was meant.
	let por_que;
	if (d === null)
		por_que = [errado, regra(t, b, q), ...dicas(t, b, q, p, s, pilha_certa, saida_certa)];
	else if (d.quis !== undefined) {
		const mp = q.fim || d.quis.pilha === esperada.pilha;
		const ms = d.quis.saida === esperada.saida;
		por_que = [...separa(d.frases), regra(t, b, q), ...dicas(t, b, q, d.quis.pilha, d.quis.saida, mp, ms)];
	} else
		por_que = separa(d.frases);
	if (tentativa < 2)
		return {certo: false, encerrada: false, conta: true, ...erro, frases: [...por_que, "Tente mais uma vez."]};
	const resposta = q.fim
		? `O resultado é ${em_texto(esperada.saida, "vazio")}.`
		: `A resposta: a pilha fica ${em_texto(esperada.pilha, "vazia")}, e a saída, ${em_texto(esperada.saida, "vazia")}.`;
	return {certo: false, encerrada: true, conta: true, ...erro, frases: [...(d === null ? [errado] : separa(d.frases)), resposta, explicacao(t, b, q)]};
}

// The sentences of a named mistake, the first of them on a line of its
// own: what the learner did, then why it is not so.
function separa(frases) {
	const [primeira, ...resto] = frases;
	const i = primeira.indexOf(". ");
	return i < 0 ? frases : [primeira.slice(0, i + 1), primeira.slice(i + 2), ...resto];
}

// A hint asked for before answering question q.
export const dica = (t, b, q) => dica_da(questao(t, b, q), regra(t, b, q));
