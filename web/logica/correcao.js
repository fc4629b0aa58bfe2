// Grading a sheet on paper: the rows of an exercise that decide it, read
// from the converter's own trace, and the points they are worth.

import {item, na_pilha, pilha_de, topo} from "./traco.js";

// Whether step k (0 to t.n - 1) decides: an operator or a parenthesis that
// changes the stack. An operator always goes onto it, even where it takes
// off one of its own kind and the stack reads as before; an operand and a
// blank leave it as it was. The last step's row holds the result, worth a
// point of its own.
export function decide(t, k) {
	const em_cima = topo(t, k);
	return pilha_de(t, k) !== pilha_de(t, k - 1) || (em_cima > 0 && na_pilha(t, k, em_cima - 1) === item(t, k));
}

// The steps of t that decide, and the exercise's points: one for the
// result and one for each of them.
export function correcao(t) {
	const marcadas = [];
	for (let k = 0; k < t.n; k++)
		if (decide(t, k))
			marcadas.push(k);
	return {marcadas, pontos: 1 + marcadas.length};
}
