// Evaluation worksheets: ?folha=SEED&n=N&tipo=avaliar draws the set that
// the same address without tipo draws, and asks for each expression's
// postfix form to be evaluated, its letters given small values that the
// seed draws too, so that one link gives one sheet in every browser. A
// teacher's own list (?folha&e=EXPR...&tipo=avaliar) is evaluated the same
// way.
//
//   tipo_da_folha(p)      {tipo, avisos}: "avaliar" or "converter", from
//                         the parameters p (a URLSearchParams), and what
//                         could not be taken as it stood
//   busca_do_tipo(b, tipo) the address part b of a sheet, of the kind tipo
//   exercicios_de_avaliacao(infixas, semente, sufixada_de, avaliacao_de)
//                         for each infix expression, {infixa, sufixada,
//                         valores, av}: its postfix form as sufixada_de(s)
//                         gives it, its letters' values (a Map) and the
//                         evaluation that avaliacao_de(s, valores) gives
//   busca_da_avaliacao(sufixada, valores)
//                         the address part that practises the evaluation
//   exercicios_do_moodle(lista)
//                         those exercises as Moodle XML takes them, but
//                         those that cannot be evaluated (a teacher's own
//                         expression may not be)

import {gerador} from "./exercicios.js";
import {exercicio_da_avaliacao} from "./moodle.js";
import {sorteia_valores, valores_em_parametro, valores_em_texto} from "./valores.js";

const TIPOS = ["converter", "avaliar"];

export function tipo_da_folha(p) {
	const tipo = p.get("tipo") ?? "converter";
	if (TIPOS.includes(tipo))
		return {tipo, avisos: []};
	return {tipo: "converter", avisos: [`O tipo deve ser “avaliar” ou “converter”, e não “${tipo}”: a folha é de conversão.`]};
}

export const busca_do_tipo = (b, tipo) => (tipo === "avaliar" ? `${b}&tipo=avaliar` : b);

// The values come from a generator of their own, so that they change
// nothing of the set drawn; a teacher's list, which has no seed, takes 0.
export function exercicios_de_avaliacao(infixas, semente, sufixada_de, avaliacao_de) {
	const sorteia = gerador((semente ?? 0) ^ 0x7f4a7c15);
	return infixas.map((infixa) => {
		const sufixada = sufixada_de(infixa);
		const valores = sorteia_valores(sufixada, avaliacao_de, sorteia);
		return {infixa, sufixada, valores, av: avaliacao_de(sufixada, valores)};
	});
}

export const busca_da_avaliacao = (sufixada, valores) =>
	`?avaliar${valores.size > 0 ? `&valores=${encodeURIComponent(valores_em_parametro(valores))}` : ""}#${encodeURIComponent(sufixada)}`;

export const exercicios_do_moodle = (lista) => lista.filter((e) => e.av.erro === "")
	.map((e) => exercicio_da_avaliacao([...e.sufixada].join(" "), valores_em_texto(e.valores), e.av));
