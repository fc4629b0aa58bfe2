// The step view and the table of steps.

import {celulas, e_fim, na_pilha, na_saida, saidos, topo} from "../logica/traco.js";
import {explica, hex, nome, visivel} from "../logica/explica.js";
import {$, ate_o_meio, focavel, poe_filhos, transborda} from "./elemento.js";
import {entrada, escondidas, passos, poe_atual} from "./estado.js";

export const JANELA = 40; // bytes of the expression shown either side of the current one
const MAIS_PILHA = 60; // stack entries drawn, counted from the top
const MAIS_SAIDA = 200; // output bytes drawn, counted from the last
const MAIS_CELULA = 2000; // bytes in one cell of the table
const MAIS_IMPRESSAO = 5000; // rows printed besides the last step's

function caixa(c, classe) {
	const e = document.createElement("span");
	if (visivel(c)) {
		e.textContent = String.fromCharCode(c);
	} else {
		e.textContent = c === 32 ? "␣" : hex(c);
		e.className = "codigo";
		e.title = nome(c);
	}
	if (classe)
		e.classList.add(classe);
	return e;
}

function escondida() {
	const e = document.createElement("span");
	e.className = "escondida";
	e.textContent = "escondida";
	return e;
}

const nome_do_passo = (t, k) => (e_fim(t, k) ? "Fim" : `Passo ${k + 1}`);

// The expression's bytes around step k's, which is marked; at the last
// step, the end of the expression is.
function desenha_infixa(t, k) {
	const de = Math.max(0, k - JANELA);
	const ate = Math.min(t.n, k + JANELA + 1);
	const f = document.createDocumentFragment();
	if (de > 0)
		f.append("…");
	for (let i = de; i < ate; i++)
		f.append(caixa(entrada[i], i === k ? "atual" : ""));
	if (ate < t.n)
		f.append("…");
	if (e_fim(t, k)) {
		const e = document.createElement("span");
		e.className = "atual fim";
		e.textContent = "fim";
		f.append(e);
	}
	$("vista-infixa").replaceChildren(f);
	$("vista-infixa").querySelector(".atual").setAttribute("aria-current", "step");
}

// The stack from the bottom, its top labelled as such.
function desenha_pilha(t, k) {
	const p = topo(t, k);
	const pilha = [];
	for (let i = Math.max(0, p - MAIS_PILHA); i < p; i++) {
		const e = document.createElement("li");
		e.textContent = String.fromCharCode(na_pilha(t, k, i));
		pilha.push(e);
	}
	if (p === 0) {
		const e = document.createElement("li");
		e.className = "vazia";
		e.textContent = "vazia.";
		pilha.push(e);
	} else {
		const e = pilha[pilha.length - 1];
		const rotulo = document.createElement("span");
		rotulo.className = "rotulo-topo";
		rotulo.textContent = "topo";
		e.classList.add("topo");
		e.append(rotulo);
		if (p > MAIS_PILHA) {
			const mais = document.createElement("li");
			mais.className = "mais";
			mais.textContent = `… e mais ${p - MAIS_PILHA} abaixo`;
			pilha.unshift(mais);
		}
	}
	$("vista-pilha").replaceChildren(...pilha);
}

// The output's last bytes, those that this step wrote marked.
function desenha_saida(t, k) {
	const j = saidos(t, k);
	const antes = saidos(t, k - 1);
	const s = document.createDocumentFragment();
	if (j > MAIS_SAIDA)
		s.append("…");
	for (let i = Math.max(0, j - MAIS_SAIDA); i < j; i++)
		s.append(caixa(na_saida(t, k, i), i >= antes ? "novo" : ""));
	$("vista-saida").replaceChildren(s);
}

// Shows step k, from 0 to passos.n, the last step.
export function mostra_passo(passo) {
	const t = passos;
	const n = t.n;
	const k = poe_atual(passo);
	const cursor = $("cursor");
	cursor.max = String(n + 1);
	cursor.value = String(k + 1);
	cursor.disabled = n === 0;
	$("primeiro").disabled = $("anterior").disabled = k <= 0;
	$("proximo").disabled = $("ultimo").disabled = k >= n;
	const contagem = e_fim(t, k) ? (n > 0 ? `Fim, depois do passo ${n}` : "Fim") : `Passo ${k + 1} de ${n}`;
	$("contagem").textContent = contagem;
	cursor.setAttribute("aria-valuetext", contagem);

	desenha_infixa(t, k);
	if (escondidas) {
		const e = document.createElement("li");
		e.className = "vazia";
		e.append(escondida());
		$("vista-pilha").replaceChildren(e);
		$("vista-saida").replaceChildren(escondida());
		$("frase").textContent = `${nome_do_passo(t, k)}: a resposta está escondida.`;
	} else {
		desenha_pilha(t, k);
		desenha_saida(t, k);
		$("frase").textContent = e_fim(t, k) ? explica(t, k) : `Passo ${k + 1}: ${explica(t, k)}`;
	}
	// The marked byte and the newest output byte in view. All is measured
	// first, in one layout, and only then changed.
	const linhas = [[$("vista-infixa"), ".atual"], [$("vista-saida"), "span:last-child"]].map(([linha, s]) => {
		const e = linha.querySelector(s);
		return [linha, transborda(linha), e === null ? 0 : ate_o_meio(linha, e)];
	});
	for (const [linha, sim, d] of linhas) {
		focavel(linha, sim);
		linha.scrollLeft += d;
	}
}

// The table has rows only for the steps in view, between two spacers that
// stand for the others; all of them, up to a limit, when printing. Its
// last row is the last step's.
let altura_linha = 0;

function linha_tabela(t, k) {
	const tr = document.createElement("tr");
	tr.setAttribute("aria-rowindex", String(k + 2));
	tr.dataset.passo = e_fim(t, k) ? "fim" : String(k + 1);
	const c = celulas(t, k, MAIS_CELULA);
	if (escondidas)
		c[2] = c[3] = "";
	for (const x of c) {
		const td = document.createElement("td");
		td.textContent = x;
		tr.append(td);
	}
	return tr;
}

function espaco(altura) {
	const tr = document.createElement("tr");
	tr.className = "espaco";
	tr.setAttribute("aria-hidden", "true");
	tr.style.height = `${altura}px`;
	return tr;
}

export function desenha_tabela(para_imprimir = false) {
	const t = passos;
	const linhas = t.n + 1;
	const corpo = $("tabela").tBodies[0];
	$("tabela").setAttribute("aria-rowcount", String(linhas + 1));
	if (altura_linha === 0) {
		corpo.replaceChildren(linha_tabela(t, 0));
		altura_linha = corpo.rows[0].getBoundingClientRect().height || 24;
	}
	let de = 0;
	let ate = Math.min(t.n, MAIS_IMPRESSAO);
	if (!para_imprimir) {
		const r = $("rolagem");
		const cabeca = $("tabela").tHead.getBoundingClientRect().height;
		// The region is only as high as its rows until it reaches its limit.
		const altura = Math.max(r.clientHeight, parseFloat(getComputedStyle(r).maxHeight) || 0);
		de = Math.max(0, Math.floor((r.scrollTop - cabeca) / altura_linha) - 5);
		ate = Math.min(linhas, de + Math.ceil(altura / altura_linha) + 10);
	}
	const l = [];
	if (de > 0)
		l.push(espaco(de * altura_linha));
	for (let k = de; k < ate; k++)
		l.push(linha_tabela(t, k));
	if (para_imprimir)
		l.push(linha_tabela(t, t.n));
	else if (ate < linhas)
		l.push(espaco((linhas - ate) * altura_linha));
	poe_filhos(corpo, l);
	const aviso = $("aviso-impressao");
	aviso.hidden = !(para_imprimir && t.n > MAIS_IMPRESSAO);
	aviso.textContent = `Só os primeiros ${MAIS_IMPRESSAO} de ${t.n} passos são impressos, e depois o fim.`;
}
