// The sentence of each step, against the tool's own trace.

import test from "node:test";
import assert from "node:assert/strict";
import {passos_de} from "./ferramenta.js";
import {explica} from "../../web/logica/explica.js";

function frase(infixa, passo) {
	const {t} = passos_de(infixa);
	return explica(t, passo === "fim" ? t.n : passo - 1);
}

// The expression, the step (1-based, or the last), and what its sentence
// must say.
const FRASES = [
	["a+b", 2, "“+” vai para a pilha, que estava vazia."],
	["a+b*c", 4, "“*” vai para a pilha sem tirar nada dela: no topo está “+”, de precedência menor."],
	["a*b+c", 4, "“+” tira da pilha para a saída “*”, de precedência maior. A pilha ficou vazia, e então “+” entra nela."],
	["a-b-c", 4, "“-” tira da pilha para a saída “-”, o mesmo operador, que veio antes. A pilha ficou vazia, e então “-” entra nela."],
	["a+b-c", 4, "“-” tira da pilha para a saída “+”, de mesma precedência, que veio antes."],
	["a+b*c-d", 6, "“-” tira da pilha para a saída “*”, de precedência maior; “+”, de mesma precedência, que veio antes."],
	["(a+b*c-d", 7, "Para no “(”, que só um “)” tira, e então “-” entra na pilha acima dele."],
	["a+b*c/d", 6, "“/” tira da pilha para a saída “*”, de mesma precedência, que veio antes. Para no “+”, de precedência menor, e então “/” entra na pilha acima dele."],
	["(a + b) * c", 4, "“+” vai para a pilha sem tirar nada dela: no topo está “(”, que só um “)” tira."],
	["(a + b) * c", 7, "fecha o grupo: tira “+” da pilha para a saída e remove o “(” que o abriu"],
	["(a + b) * c", 8, "é ignorado"],
	["a+b)*c", 4, "“)” sem “(” abaixo dele na pilha não fecha nada: a ferramenta perdoa esse erro da expressão, tira “+” da pilha para a saída, o que deixa a pilha vazia, e segue."],
	[")", 1, "a ferramenta perdoa esse erro da expressão, e a pilha, vazia, fica como está."],
	["é", 2, "byte A9 é um operando"],
	["a+b*c", "fim", "do topo para o fundo, pois o último a entrar sai primeiro: “*” e “+”."],
	["a*b", "fim", "“*”, que esperava na pilha, sai para a saída."],
	["(a+b", "fim", "O “(” nunca foi fechado por um “)”"],
	["((a", "fim", "Os 2 “(” nunca foram fechados"],
	["(a)", "fim", "a pilha já está vazia"],
	["", "fim", "A expressão está vazia: não há nada a converter"],
	["a" + "+(b".repeat(5), "fim", "“(”, “+”, “(”, “+”, “(”, “+”, “(”, “+” e mais 2. Os 5 “(”"],
];

test("each step's sentence says what it did and why", () => {
	for (const [infixa, passo, parte] of FRASES) {
		const f = frase(infixa, passo);
		assert.ok(f.includes(parte), `${JSON.stringify(infixa)}, step ${passo}: ${f}`);
	}
});

test("the last step names no unclosed ( where there is none", () => {
	assert.ok(!frase("a+b*c", "fim").includes("("));
});
