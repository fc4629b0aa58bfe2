// Two versions of one test, for the next desk: variant A is the set that a
// seed has always drawn, and variant B a second set from the same seed,
// exercise by exercise of the same kind as its partner in A, with no
// expression of A.

import {DESENHOS, arvore, corrida, feitio, gera_exercicios, gerador, letras} from "./exercicios.js";
import {tipo} from "./gramatica.js";

export const VARIANTES = ["A", "B", "AB"];

// The versions that may print both variants: the keys.
const DAS_DUAS = ["gabarito", "gabarito-resultados"];

// Draws that may look for a shape that A does not have, before one of A's
// shapes is taken with other letters and operators: a kind may have fewer
// shapes than the set has exercises of it.
const MAIS_TENTATIVAS = 2000;

// How many symbols of the kind k the text s has.
const conta = (s, k) => [...s].filter((c) => tipo(c) === k).length;

// What an exercise shares with its partner: the number of operators and of
// parentheses, whether an operator arrives on another, whether a higher
// one goes onto a lower one, whether two of one level come in a row, and
// how deep the parentheses go.
export function tipo_do_exercicio(s) {
	const {chega, sobe, iguais, fundo} = feitio(s);
	return {operadores: conta(s, "operador"), parenteses: conta(s, "abre"), chega, sobe, iguais, fundo};
}

const mesmo_tipo = (x, y) => JSON.stringify(tipo_do_exercicio(x)) === JSON.stringify(tipo_do_exercicio(y));

// The exercise's shape: each operand an x, as the sets are drawn.
const forma_de = (s) => [...s].map((c) => (tipo(c) === "operando" ? "x" : c)).join("");

// Variant B of the seed semente's n exercises at the level nivel, in the
// order of their partners in A, which the same lengths keep.
export function variante_b(semente, n, nivel) {
	const a = gera_exercicios(semente, n, nivel);
	const sorteia = gerador((semente ^ 0x5bd1e995) >>> 0);
	const raso = DESENHOS[nivel].fundo[1] === 0;
	const formas_de_a = a.map(forma_de);
	const formas = [];
	return a.map((parceiro) => {
		const k = conta(parceiro, "operando");
		let forma;
		for (let i = 0; ; i++) {
			forma = raso ? corrida(sorteia, k) : arvore(sorteia, k);
			if (mesmo_tipo(forma, parceiro) && !formas.includes(forma) && (i >= MAIS_TENTATIVAS || !formas_de_a.includes(forma)))
				break;
		}
		formas.push(forma);
		for (;;) {
			const nomes = letras(sorteia, k);
			const s = forma.replace(/x/g, () => nomes.shift());
			if (!a.includes(s))
				return s;
		}
	});
}

// The sets that the variant v of a drawn sheet prints, in order, each as
// {variante, expressoes}.
export function conjuntos(semente, n, nivel, v) {
	const a = {variante: "A", expressoes: gera_exercicios(semente, n, nivel)};
	const b = () => ({variante: "B", expressoes: variante_b(semente, n, nivel)});
	return v === "A" ? [a] : v === "B" ? [b()] : [a, b()];
}

// The code of variant v of the sheet whose code is codigo: A keeps the
// code that the sheet always had, so a code without a letter is A's.
export const codigo_da_variante = (codigo, v) => (v === "B" ? `${codigo}-B` : codigo);

// The variant that the address's parameters p ask for, for the sheet
// pedido (as pedido_de_folha reads it): A where the address names none, as
// every sheet handed out before B existed. A teacher's own list has only
// the one; both at once print as a key. What could not be taken is said in
// avisos.
export function variante_pedida(p, pedido) {
	const texto = (p.get("variante") ?? "").toUpperCase();
	if (texto === "" || texto === "A")
		return {variante: "A", avisos: []};
	let aviso = `A variante deve ser “A”, “B” ou “AB”, e não “${p.get("variante")}”: a folha é a variante A.`;
	if (pedido.expressoes !== null)
		aviso = "Uma folha com as suas expressões tem uma variante só: a variante pedida fica de fora.";
	else if (texto === "AB" && !DAS_DUAS.includes(pedido.versao))
		aviso = "As variantes A e B juntas são só para o gabarito: a folha é a variante A.";
	else if (VARIANTES.includes(texto))
		return {variante: texto, avisos: []};
	return {variante: "A", avisos: [aviso]};
}

// The address part busca of a sheet, with its variant v.
export const busca_com_variante = (busca, v) => (v === "A" ? busca : `${busca}&variante=${v}`);
