// The second kind of exercise: evaluating a postfix expression. For each
// symbol the learner types the value stack after it, bottom first, values
// apart by blanks ("3 7/2"), and at the end the result. The evaluator's own
// trace (avaliacao.js) gives every right answer.
//
//   questoes(av)         the questions of the evaluation av, which has a
//                        result: for each step {k, c, antes, certa, fim:
//                        false}, the symbol and the stacks before and after
//                        it; then {k, c: "", antes, certa: [result], fim:
//                        true, vistos}, vistos being every value that the
//                        stack held on the way
//   confere(q, texto)    {certa, lida, erro, frase}: whether the answer is
//                        right, whether it could be read as an answer at
//                        all (values, as many as a result has), the known
//                        mistake's code ("" for none) and what the page
//                        says of it
//   dica(q)              the hint, which tells what the step does without
//                        its values' result
//   regras(q)            the rules the question exercises, of REGRAS
//   NOMES_DAS_REGRAS     each rule in words
//   esperada(q)          the right answer as the learner would type it
//   FALHAS               what the page says of each fault of the evaluator
//                        that stops an evaluation

import {diagnostica} from "./diagnostico_avaliacao.js";
import {e_operador, palavra, tipo} from "./gramatica.js";
import {conta, e_inteiro, iguais, le_valor, mostra} from "./racional.js";

export function questoes(av) {
	const q = av.passos.map((p, k) => ({k, c: p.c, antes: k === 0 ? [] : av.passos[k - 1].pilha, certa: p.pilha, fim: false}));
	const ultima = av.passos.at(-1).pilha;
	const vistos = [...new Set(av.passos.flatMap((p) => p.pilha))].filter((v) => v !== av.resultado);
	q.push({k: av.passos.length, c: "", antes: ultima, certa: [av.resultado], fim: true, vistos});
	return q;
}

export const esperada = (q) => q.certa.join(" ");

// The tokens of an answer, each {t, v} or {t, op}; or {invalido}, the first
// token that is neither a value nor an operator.
function le_resposta(texto) {
	const tokens = [];
	for (const t of texto.trim().split(/\s+/).filter((x) => x !== "")) {
		const v = le_valor(t);
		if (v !== null)
			tokens.push({t, v});
		else if (e_operador(t))
			tokens.push({t, op: t});
		else
			return {invalido: t};
	}
	return {tokens};
}

export function confere(q, texto) {
	const {tokens, invalido} = le_resposta(texto);
	if (invalido !== undefined)
		return {certa: false, lida: false, erro: "",
			frase: `“${invalido}” não é um valor. Escreva números inteiros ou frações, como 7/2 ou −1/3, separados por espaços.`};
	if (tokens.length === 0)
		return {certa: false, lida: false, erro: "", frase: q.fim ? "Escreva o resultado." : "Escreva os valores da pilha, de baixo para cima."};
	if (q.fim && tokens.length > 1)
		return {certa: false, lida: false, erro: "", frase: "O resultado é um valor só."};
	const certos = q.certa.map(le_valor);
	if (tokens.length === certos.length && tokens.every((x, i) => x.v !== undefined && iguais(x.v, certos[i])))
		return {certa: true, lida: true, erro: "", frase: q.fim ? `Certo! O resultado é ${mostra(q.certa[0])}.` : "Certo!"};
	const d = diagnostica(q, tokens);
	if (d !== null)
		return {certa: false, lida: true, ...d};
	return {certa: false, lida: true, erro: "", frase: q.fim ? "Não é esse o resultado." : `Não é essa a pilha depois de “${q.c}”.`};
}

export function dica(q) {
	if (q.fim)
		return "O resultado é o único valor que sobra na pilha no fim.";
	if (!e_operador(q.c))
		return /[0-9]/.test(q.c)
			? `“${q.c}” é um operando: o seu valor entra no topo da pilha.`
			: `“${q.c}” é um operando: o valor dado à letra, ${mostra(q.certa.at(-1))}, entra no topo da pilha.`;
	const [a, b] = q.antes.slice(-2).map(mostra);
	return `“${q.c}” tira da pilha os dois valores do topo, ${b} e, embaixo dele, ${a}, e põe no lugar ${palavra(q.c)} ` +
		`deles, na ordem em que entraram: ${a} ${q.c === "-" ? "−" : q.c} ${b}.`;
}

export const REGRAS = ["valor", "opera", "ordem", "fracao", "resultado"];

export const NOMES_DAS_REGRAS = {
	"valor": "O valor de um operando entra no topo da pilha",
	"opera": "Um operador tira dois valores e põe o resultado",
	"ordem": "O valor de baixo é o primeiro operando",
	"fracao": "Uma divisão que não dá inteiro fica como fração",
	"resultado": "No fim, o valor que sobra é o resultado",
};

export function regras(q) {
	if (q.fim)
		return ["resultado"];
	if (!e_operador(q.c))
		return ["valor"];
	const [a, b] = q.antes.slice(-2).map(le_valor);
	const r = le_valor(q.certa.at(-1));
	const trocado = conta(q.c, b, a);
	const lista = ["opera"];
	// The order counts where swapping the operands would change the value.
	if (trocado === null || !iguais(trocado, r))
		lista.push("ordem");
	if (![a, b, r].every(e_inteiro))
		lista.push("fracao");
	return lista;
}

// Whether a byte of a postfix text is a blank, which the evaluator skips.
export const e_branco = (c) => tipo(c) === "branco";

export const FALHAS = {
	"divisao-por-zero": (c) => `No “${c}”, a divisão é por zero, que não tem valor.`,
	"simbolo-invalido": (c) => `“${c}” não é operando nem operador: os operandos são algarismos e letras.`,
	"letra-sem-valor": (c) => `A letra “${c}” não tem valor.`,
	"falta-operando": (c) => `No “${c}”, falta operando: a pilha não tem dois valores.`,
	"estouro": (c) => `No “${c}”, um valor fica grande demais para a conta exata.`,
	"sobram-valores": () => "No fim sobra mais de um valor na pilha: falta operador.",
	"expressao-vazia": () => "Não há nada para avaliar.",
};
