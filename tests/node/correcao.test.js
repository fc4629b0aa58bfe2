// The rows that decide an exercise, as a key marks them, and its points,
// from the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de} from "./ferramenta.js";
import {correcao} from "../../web/logica/correcao.js";

test("the rows where an operator or a parenthesis changes the stack, and a point each with one for the result", () => {
	for (const [expressao, marcadas] of [
		["a+b*c", [1, 3]],
		// The second "+" takes the first off and goes on: the stack reads
		// as before, and the row decides.
		["a+b+c", [1, 3]],
		["a*b-c", [1, 3]],
		["(a+b)*c", [0, 2, 4, 5]],
		["a-(b-(c*d))", [1, 2, 4, 5, 7, 9, 10]],
		// Blanks change nothing.
		["a + b", [2]],
		["a", []],
		["", []],
	]) {
		const {t} = passos_de(expressao);
		assert.deepEqual(correcao(t), {marcadas, pontos: 1 + marcadas.length}, expressao);
	}
});
