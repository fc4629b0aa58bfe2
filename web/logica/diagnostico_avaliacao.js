// The mistake behind a wrong value stack or result in an evaluation, found
// as a tutor finds it: from the stack before the step, what each known
// mistake would have left, and which of those the answer is.
//
// A question is as avaliar.js makes it: {c, antes, certa, fim, vistos},
// the symbol, the stack before and after the step as the evaluator wrote
// them (bottom first), whether it asks for the result, and at the end the
// values the stack held on the way. An answer is its list of tokens, each
// {v} for a value as le_valor reads it or {op} for an operator, with t, the
// text typed.
//
//   diagnostica(q, resposta)  {erro, frase}: the mistake's code and a
//                             sentence that says what the learner did,
//                             with the values involved; null when the
//                             answer is none of the known mistakes

import {e_operador, palavra} from "./gramatica.js";
import {conta, cortes, e_inteiro, iguais, le_valor, mostra} from "./racional.js";

const operacao = (op, a, b) => `${mostra(a)} ${op === "-" ? "−" : op} ${mostra(b)}`;

// Whether the answer is the values esperados, one by one.
const e_lista = (resposta, esperados) =>
	resposta.length === esperados.length && resposta.every((x, i) => x.v !== undefined && iguais(x.v, esperados[i]));

// A decimal near x that is not x, or a whole number x is cut or rounded to.
function cortado(v, x) {
	if (e_inteiro(x) || iguais(v, x))
		return false;
	if (v.decimal) {
		const d = conta("-", v, x);
		return (d.n < 0n ? -d.n : d.n) < d.d;
	}
	return cortes(x).some((c) => iguais(c, v));
}

// The answer is the right stack with some fraction in it cut or rounded:
// the first such value and the fraction.
function corta_fracao(resposta, certos) {
	if (resposta.length !== certos.length ||
	    !resposta.every((x, i) => x.v !== undefined && (iguais(x.v, certos[i]) || cortado(x.v, certos[i]))))
		return null;
	const i = resposta.findIndex((x, k) => !iguais(x.v, certos[k]));
	return i < 0 ? null : {v: resposta[i].t, r: certos[i]};
}

const FRASES = {
	"operandos-trocados": ({op, a, b, v, r}) =>
		`Você fez ${operacao(op, b, a)} = ${mostra(v)}, com os operandos trocados: o que estava embaixo, ${mostra(a)}, ` +
		`vem primeiro, e ${operacao(op, a, b)} = ${mostra(r)}.`,
	"operador-na-pilha": ({op, a, b, r}) =>
		`Você pôs “${op}” na pilha como se fosse um valor. Um operador não entra na pilha: ele tira ${mostra(a)} e ` +
		`${mostra(b)} e põe no lugar ${palavra(op)} deles, ${operacao(op, a, b)} = ${mostra(r)}.`,
	"um-so-operando": ({op, a, b, r, tirado, ficou}) =>
		`Você tirou da pilha só ${mostra(tirado)} e deixou ${mostra(ficou)} lá. “${op}” tira os dois operandos, ` +
		`${mostra(a)} e ${mostra(b)}, e põe no lugar ${operacao(op, a, b)} = ${mostra(r)}.`,
	"nao-desempilhou": ({op, a, b, r}) =>
		`Você pôs ${mostra(r)} na pilha, mas deixou ${mostra(a)} e ${mostra(b)} embaixo dele. “${op}” tira os ` +
		"dois operandos antes de pôr o resultado.",
	"conta-errada": ({op, a, b, v, r}) =>
		`Os operandos estão certos, ${mostra(a)} e ${mostra(b)}, mas a conta não: ${operacao(op, a, b)} = ` +
		`${mostra(r)}, não ${mostra(v)}.`,
	"divisao-inteira": ({v, r}) =>
		`Você escreveu ${mostra(v)} no lugar de ${mostra(r)}: o valor é exato, e uma divisão que não dá um número ` +
		`inteiro fica como fração, ${mostra(r)}, sem cortar nem arredondar.`,
	"resultado-nao-e-o-topo": ({v, r}) =>
		`Você deu ${mostra(v)} como resultado, mas esse valor já saiu da pilha. O resultado é o único valor que ` +
		`sobra nela no fim: ${mostra(r)}.`,
};

const achado = (erro, dados) => ({erro, frase: FRASES[erro](dados)});

function no_fim(q, resposta) {
	const r = le_valor(q.certa[0]);
	if (resposta.length !== 1 || resposta[0].v === undefined || iguais(resposta[0].v, r))
		return null;
	const v = resposta[0].v;
	if (cortado(v, r))
		return achado("divisao-inteira", {v: resposta[0].t, r});
	if (q.vistos.some((x) => iguais(le_valor(x), v)))
		return achado("resultado-nao-e-o-topo", {v: resposta[0].t, r});
	return null;
}

export function diagnostica(q, resposta) {
	if (q.fim)
		return no_fim(q, resposta);
	const antes = q.antes.map(le_valor);
	const certos = q.certa.map(le_valor);
	const op = q.c;
	const cortada = corta_fracao(resposta, certos);
	if (!e_operador(op))
		return cortada === null ? null : achado("divisao-inteira", cortada);
	const resto = antes.slice(0, -2);
	const [a, b] = antes.slice(-2);
	const r = certos.at(-1);
	const dados = {op, a, b, r};
	const topo = resposta.at(-1);
	if (topo?.op === op && e_lista(resposta.slice(0, -1), antes))
		return achado("operador-na-pilha", dados);
	if (e_lista(resposta, [...antes, r]))
		return achado("nao-desempilhou", dados);
	for (const [tirado, ficou] of [[b, a], [a, b]])
		if (e_lista(resposta, [...resto, ficou, r]))
			return achado("um-so-operando", {...dados, tirado, ficou});
	const trocado = conta(op, b, a);
	if (trocado !== null && !iguais(trocado, r) && e_lista(resposta, [...resto, trocado]))
		return achado("operandos-trocados", {...dados, v: trocado});
	if (cortada !== null)
		return achado("divisao-inteira", cortada);
	if (resposta.length === certos.length && topo?.v !== undefined && e_lista(resposta.slice(0, -1), resto))
		return achado("conta-errada", {...dados, v: topo.t});
	return null;
}
