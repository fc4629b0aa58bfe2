"use strict";
// What each step did and why, in words, from the states before and after it.

// ---- Words for bytes

const hex = (c) => c.toString(16).toUpperCase().padStart(2, "0");
const visivel = (c) => c > 32 && c < 127;

function nome(c) {
	if (c === 32)
		return "o espaço";
	if (c === 9)
		return "a tabulação";
	return visivel(c) ? `“${String.fromCharCode(c)}”` : `o byte ${hex(c)}`;
}

const maiuscula = (s) => s[0].toUpperCase() + s.slice(1);

// "x", "x e y", "x, y e z", or the first few and how many more.
function enumera(nomes, mais = 0) {
	if (mais > 0)
		return `${nomes.join(", ")} e mais ${mais}`;
	return nomes.length > 1 ? `${nomes.slice(0, -1).join(", ")} e ${nomes[nomes.length - 1]}` : nomes.join("");
}

// The last step: what was left on the stack goes to the output, top first.
function explica_fim(t) {
	const k = t.n - 1;
	const p = topo(t, k);
	if (t.n === 0)
		return "A expressão está vazia: não há passos, e o resultado é vazio.";
	if (p === 0)
		return "Fim da expressão: a pilha já está vazia, e a saída é o resultado.";
	const saem = [];
	for (let i = p - 1; i >= Math.max(0, p - 8); i--)
		saem.push(nome(na_pilha(t, k, i)));
	let abertos = 0;
	for (let i = 0; i < p; i++)
		abertos += na_pilha(t, k, i) === 40;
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
function explica(t, k) {
	if (e_fim(t, k))
		return explica_fim(t);
	const c = item(t, k);
	const antes = topo(t, k - 1);
	const saiu = [];
	for (let i = saidos(t, k - 1); i < saidos(t, k); i++)
		saiu.push(na_saida(t, k, i));
	const lista = saiu.map(nome).join(", ");
	const ficou = antes - saiu.length; // entries under those that left

	switch (c) {
	case 32:
		return "O espaço só separa: é ignorado, e a pilha e a saída não mudam.";
	case 40:
		return "“(” vai para a pilha: abre um grupo, e nenhum operador tira da pilha o que está abaixo dele.";
	case 41:
		if (ficou > 0)
			return `“)” fecha o grupo: ${saiu.length > 0 ? `tira ${lista} da pilha para a saída e ` : ""}remove o “(” que o abriu, que não vai para a saída.`;
		return `“)” sem “(” abaixo dele na pilha: ${saiu.length > 0 ? `tira ${lista} da pilha para a saída, que fica vazia,` : "a pilha está vazia,"} e é ignorado.`;
	case 42:
	case 47:
	case 43:
	case 45: {
		const alto = c === 42 || c === 47;
		const porque = (x) =>
			!alto && (x === 42 || x === 47)
				? `${nome(x)}, de precedência maior`
				: `${nome(x)}, de mesma precedência, que veio antes`;
		let s = `${nome(c)} vai para a pilha`;
		s += saiu.length > 0 ? ` depois de tirar dela para a saída ${saiu.map(porque).join("; ")};` : " sem tirar nada dela:";
		if (ficou === 0) {
			s += saiu.length > 0 ? " a pilha ficou vazia." : " a pilha está vazia.";
		} else {
			const x = na_pilha(t, k - 1, ficou - 1);
			s += x === 40 ? " para no “(”, que só um “)” tira." : ` para no ${nome(x)}, de precedência menor.`;
		}
		return maiuscula(s);
	}
	default:
		return maiuscula(`${nome(c)} é um operando: vai direto para a saída.`);
	}
}
