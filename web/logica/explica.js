// What each step did and why, in words, from the states before and after it.

import {e_fim, item, na_pilha, na_saida, saidos, topo} from "./traco.js";
import {precedencia, tipo} from "./gramatica.js";

// ---- Words for bytes

export const hex = (c) => c.toString(16).toUpperCase().padStart(2, "0");
export const visivel = (c) => c > 32 && c < 127;

export function nome(c) {
	if (c === 32)
		return "o espaço";
	if (c === 9)
		return "a tabulação";
	return visivel(c) ? `“${String.fromCharCode(c)}”` : `o byte ${hex(c)}`;
}

export const maiuscula = (s) => s[0].toUpperCase() + s.slice(1);

// "1 aluno", "2 alunos".
export const plural = (n, um, varios) => `${n} ${n === 1 ? um : varios}`;

// "x", "x e y", "x, y e z", or the first few and how many more.
export function enumera(nomes, mais = 0) {
	if (mais > 0)
		return `${nomes.join(", ")} e mais ${mais}`;
	return nomes.length > 1 ? `${nomes.slice(0, -1).join(", ")} e ${nomes[nomes.length - 1]}` : nomes.join("");
}

// The last step: what was left on the stack goes to the output, top first.
function explica_fim(t) {
	const k = t.n - 1;
	const p = topo(t, k);
	if (t.n === 0)
		return "A expressão está vazia: não há nada a converter, e o resultado é vazio.";
	if (p === 0)
		return "Fim da expressão: a pilha já está vazia, e a saída é o resultado.";
	const saem = [];
	for (let i = p - 1; i >= Math.max(0, p - 8); i--)
		saem.push(nome(na_pilha(t, k, i)));
	let abertos = 0;
	for (let i = 0; i < p; i++)
		abertos += tipo(na_pilha(t, k, i)) === "abre";
	let s = "Fim da expressão: não vem mais nenhum operando, então ";
	s += p === 1
		? `${saem[0]}, que esperava na pilha, sai para a saída.`
		: `o que espera na pilha sai para a saída, do topo para o fundo, pois o último a entrar sai primeiro: ${enumera(saem, p - saem.length)}.`;
	if (abertos > 0)
		s += abertos === 1
			? " O “(” nunca foi fechado por um “)”: sai também, como se fosse um operador, e fica no resultado."
			: ` Os ${abertos} “(” nunca foram fechados por um “)”: saem também, como se fossem operadores, e ficam no resultado.`;
	return `${s} A saída é agora o resultado.`;
}

// What step k did and why.
export function explica(t, k) {
	if (e_fim(t, k))
		return explica_fim(t);
	const c = item(t, k);
	const antes = topo(t, k - 1);
	const saiu = [];
	for (let i = saidos(t, k - 1); i < saidos(t, k); i++)
		saiu.push(na_saida(t, k, i));
	const lista = enumera(saiu.map(nome));
	const ficou = antes - saiu.length; // entries under those that left

	switch (tipo(c)) {
	case "branco":
		return "O espaço só separa: é ignorado, e a pilha e a saída não mudam.";
	case "abre":
		return "“(” vai para a pilha: abre um grupo, e nenhum operador tira da pilha o que está abaixo dele.";
	case "fecha":
		if (ficou > 0)
			return `“)” fecha o grupo: ${saiu.length > 0 ? `tira ${lista} da pilha para a saída e ` : ""}remove o “(” que o abriu, que não vai para a saída.`;
		return saiu.length > 0
			? `“)” sem “(” abaixo dele na pilha: tira ${lista} da pilha para a saída, o que deixa a pilha vazia, e é ignorado.`
			: "“)” sem “(” abaixo dele na pilha: a pilha está vazia, e ele é ignorado.";
	case "operador": {
		const porque = (x) => {
			if (precedencia(x) > precedencia(c))
				return `${nome(x)}, de precedência maior`;
			return x === c ? `${nome(x)}, o mesmo operador, que veio antes` : `${nome(x)}, de mesma precedência, que veio antes`;
		};
		// What stopped the popping: the bottom of the stack, a "(", an
		// operator of a lower precedence, or one of the same that
		// associates to the right.
		const x = ficou > 0 ? na_pilha(t, k - 1, ficou - 1) : 0;
		const abaixo = tipo(x) === "abre"
			? "“(”, que só um “)” tira"
			: precedencia(x) < precedencia(c)
				? `${nome(x)}, de precedência menor`
				: `${nome(x)}, de mesma precedência, que fica: ${nome(c)} associa à direita`;
		if (saiu.length === 0)
			return maiuscula(ficou === 0
				? `${nome(c)} vai para a pilha, que estava vazia.`
				: `${nome(c)} vai para a pilha sem tirar nada dela: no topo está ${abaixo}.`);
		const s = `${nome(c)} tira da pilha para a saída ${saiu.map(porque).join("; ")}`;
		return maiuscula(ficou === 0
			? `${s}. A pilha ficou vazia, e então ${nome(c)} entra nela.`
			: `${s}. Para no ${abaixo}, e então ${nome(c)} entra na pilha acima dele.`);
	}
	default:
		return maiuscula(`${nome(c)} é um operando: vai direto para a saída.`);
	}
}
