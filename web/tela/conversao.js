// The first kind of exercise that practice runs (pratica.js says what a
// kind supplies): converting the expression the page shows, step by step.
// Each question is a character of it, answered by the stack and the output
// after it (confere.js says what is asked and what to say of an answer),
// and last the result.

import {
	antes_da, avalia, caractere, caractere_em, certa, dica, diz_vazia, e_continuacao, nome_do_caractere, passo_da, passos_da,
	pergunta_em, rotulo_da,
} from "../logica/confere.js";
import {nome} from "../logica/explica.js";
import {gera_exercicios, semente_nova} from "../logica/exercicios.js";
import {OPERADORES} from "../logica/gramatica.js";
import {resultado_da_pergunta} from "../logica/treino.js";
import {$} from "./elemento.js";
import {entrada, passos} from "./estado.js";
import {EM_VOLTA, mostra_passo} from "./passos.js";
import {comeca_pratica, mostra_na_linha, termina_pratica} from "./pratica.js";

const MAIS_ANTES = 2000; // characters of the stack and output shown before a question
const MAIS_TECLAS = 40; // buttons for the expression's own characters

// ---- Drawing a question

const so_leitor = (texto) => {
	const e = document.createElement("span");
	e.className = "so-leitor";
	e.textContent = texto;
	return e;
};

// The expression around the question's character, which is marked; at the
// last step, its end is. Cues show where it goes on past an edge.
function desenha_pergunta_infixa(b, q) {
	const f = document.createDocumentFragment();
	let i = Math.max(0, q.de - EM_VOLTA);
	while (i > 0 && e_continuacao(b[i]))
		i--;
	if (i > 0)
		f.append("…");
	const ate = Math.min(b.length, q.de + EM_VOLTA);
	while (i < ate) {
		const c = caractere_em(b, i);
		const e = document.createElement("span");
		e.textContent = caractere(b, c);
		f.append(e);
		if (c.de === q.de && !q.fim) {
			e.className = "atual";
			e.setAttribute("aria-current", "step");
			f.append(so_leitor(`(chega agora: ${nome_do_caractere(b, c)})`));
		}
		i = c.ate;
	}
	if (i < b.length)
		f.append("…");
	mostra_na_linha(f, q.fim ? "fim" : null);
}

function mostra_estado(id, s) {
	const e = $(id);
	const c = [...s];
	e.textContent = c.length === 0 ? "vazia" : (c.length > MAIS_ANTES ? ["…", ...c.slice(-MAIS_ANTES)] : c).join(" ");
	e.classList.toggle("vazia", c.length === 0);
}

// An answer as the page shows a stack or an output.
function como_mostra(s) {
	const c = [...s.replaceAll(" ", "")];
	return c.length === 0 || diz_vazia(c.join("")) ? "vazia" : c.join(" ");
}

const em_texto = (q, pilha, saida) => (q.fim ? como_mostra(saida) : `${como_mostra(pilha)} | ${como_mostra(saida)}`);

// ---- The kind

// Opens the expression s with the address's query busca and resolves once
// it is converted: set by the page, which owns the box, the address and the
// conversion.
let abre_expressao = async () => {};

// An exercise: the steps t and the bytes b of its expression.
export const CONVERSAO = {
	nome: "conversao",
	buscas: ["pratica", "treino"],
	vale: (ex) => ex.t === passos,
	perguntas(ex) {
		const lista = [];
		for (let q = pergunta_em(ex.b, 0); ; q = pergunta_em(ex.b, q.ate)) {
			lista.push(q);
			if (q.fim)
				return lista;
		}
	},
	rotulo: (ex, q) => rotulo_da(q),
	enunciado: (ex, q) => (q.fim
		? "Fim da expressão: o que sobrou na pilha sai. Qual é o resultado?"
		: `Chega ${nome_do_caractere(ex.b, q)}${q.ate - q.de > 1 ? `, em ${q.ate - q.de} bytes` : ""}. Como ficam a pilha e a saída depois dele?`),
	mostra(ex, q) {
		desenha_pergunta_infixa(ex.b, q);
		const antes = antes_da(ex.t, q);
		mostra_estado("pilha-antes", antes.pilha);
		mostra_estado("saida-antes", antes.saida);
	},
	campos: (ex, q) => ({pilha: q.fim ? null : "Pilha depois, do fundo ao topo", saida: q.fim ? "Resultado" : "Saída depois"}),
	// The parentheses, the operators, and the expression's own characters.
	teclas(ex) {
		const vistos = new Set(["(", ")", ...OPERADORES]);
		const fixas = vistos.size;
		for (let q = pergunta_em(ex.b, 0); !q.fim && vistos.size < fixas + MAIS_TECLAS; q = pergunta_em(ex.b, q.ate))
			vistos.add(caractere(ex.b, q));
		return [...vistos].map((texto) => {
			const x = texto.codePointAt(0);
			return x >= 0x2400 && x <= 0x2421 ? {texto, rotulo: nome(x === 0x2421 ? 127 : x - 0x2400)} : {texto};
		});
	},
	confere: (ex, q, r, tentativa) => avalia(ex.t, ex.b, q, r.pilha, r.saida, tentativa),
	dica: (ex, q) => dica(ex.t, ex.b, q),
	resultado: (ex, q, marca, erro) => resultado_da_pergunta(ex.t, ex.b, q, marca, erro),
	em_texto: (ex, q, r) => em_texto(q, r.pilha, r.saida),
	certa(ex, q) {
		const e = certa(ex.t, q);
		return em_texto(q, e.pilha, e.saida);
	},
	revisao: (ex, q) => ({
		texto: q.fim ? "o fim, quando a pilha se esvazia" : `${q.ate - q.de > 1 ? "os" : "o"} ${passos_da(q)}, ${nome_do_caractere(ex.b, q)}`,
		abre() {
			termina_pratica();
			mostra_passo(passo_da(ex.t, q));
			$("passos").scrollIntoView();
			$("cursor").focus();
		},
	}),
	novos() {
		const semente = semente_nova();
		return [[1, "sem parênteses"], [2, "com parênteses"], [3, "com parênteses dentro de parênteses"]].map(([nivel, texto]) => {
			const s = gera_exercicios(semente, 1, nivel)[0];
			return {texto, href: `?pratica#${encodeURIComponent(s)}`, abre: () => pratica_nova(s)};
		});
	},
};

// The exercise of the expression converted last, or null: after a failure
// there are no steps to practise, and the page shows the failure only.
const exercicio = () => (passos.n === entrada.length ? {t: passos, b: entrada, expressao: new TextDecoder().decode(entrada)} : null);

// Practice of the expression converted last, started by origem; retoma as
// comeca_pratica takes it.
export function pratica_da_pagina(opcoes = {}) {
	const ex = exercicio();
	if (ex !== null)
		comeca_pratica(CONVERSAO, ex, opcoes);
}

// Opens the expression s with the address's query busca, and practises it.
export async function abre_e_pratica(s, busca, opcoes = {}) {
	await abre_expressao(s, busca);
	pratica_da_pagina(opcoes);
}

export const pratica_nova = (s) => abre_e_pratica(s, "?pratica");

// abre(s, busca) opens the expression s with the address's query busca
// and resolves once it is converted.
export function liga_conversao(abre) {
	abre_expressao = abre;
	$("praticar").addEventListener("click", () => pratica_da_pagina());
}
