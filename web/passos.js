"use strict";
// The step view and the table of steps.

const JANELA = 40; // bytes of the expression shown either side of the current one
const MAIS_PILHA = 60; // stack entries drawn, counted from the top
const MAIS_SAIDA = 200; // output bytes drawn, counted from the last
const MAIS_CELULA = 2000; // bytes in one cell of the table
const MAIS_IMPRESSAO = 5000; // rows printed

function caixa(c, atual) {
	const e = document.createElement("span");
	if (visivel(c)) {
		e.textContent = String.fromCharCode(c);
	} else {
		e.textContent = c === 32 ? "␣" : hex(c);
		e.className = "codigo";
		e.title = nome(c);
	}
	if (atual) {
		e.classList.add("atual");
		e.setAttribute("aria-current", "true");
	}
	return e;
}

let passos = indexa(new Uint8Array(0), 0);
let entrada = new Uint8Array(0);
let atual = 0;
// While the learner works the steps out, the view and the table show the
// expression's bytes but neither the stack, nor the output, nor a sentence.
let escondidas = false;

function escondida() {
	const e = document.createElement("span");
	e.className = "escondida";
	e.textContent = "escondida";
	return e;
}

function mostra_passo(k) {
	const t = passos;
	const n = t.n;
	atual = Math.max(0, Math.min(n - 1, k));
	const cursor = $("cursor");
	cursor.max = String(Math.max(1, n));
	cursor.value = String(atual + 1);
	cursor.disabled = n === 0;
	$("primeiro").disabled = $("anterior").disabled = atual <= 0;
	$("proximo").disabled = $("ultimo").disabled = atual >= n - 1;
	const vista = [$("vista-infixa"), $("vista-pilha"), $("vista-saida")];
	if (n === 0) {
		$("contagem").textContent = "Nenhum passo";
		vista.forEach((e) => e.replaceChildren());
		$("frase").textContent = "A expressão está vazia: não há passos, e a saída é vazia.";
		return;
	}
	k = atual;
	$("contagem").textContent = `Passo ${k + 1} de ${n}`;
	cursor.setAttribute("aria-valuetext", `Passo ${k + 1} de ${n}`);

	const de = Math.max(0, k - JANELA);
	const ate = Math.min(n, k + JANELA + 1);
	const f = document.createDocumentFragment();
	if (de > 0)
		f.append("…");
	for (let i = de; i < ate; i++)
		f.append(caixa(entrada[i], i === k));
	if (ate < n)
		f.append("…");
	vista[0].replaceChildren(f);

	if (escondidas) {
		const e = document.createElement("li");
		e.className = "vazia";
		e.append(escondida());
		vista[1].replaceChildren(e);
		vista[2].replaceChildren(escondida());
		$("frase").textContent = `Passo ${k + 1}: a resposta está escondida.`;
		return;
	}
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
		pilha[pilha.length - 1].classList.add("topo");
		if (p > MAIS_PILHA) {
			const e = document.createElement("li");
			e.className = "mais";
			e.textContent = `… e mais ${p - MAIS_PILHA} abaixo`;
			pilha.unshift(e);
		}
	}
	vista[1].replaceChildren(...pilha);

	const j = saidos(t, k);
	const s = document.createDocumentFragment();
	if (j > MAIS_SAIDA)
		s.append("…");
	for (let i = Math.max(0, j - MAIS_SAIDA); i < j; i++)
		s.append(caixa(na_saida(t, k, i), false));
	vista[2].replaceChildren(s);

	$("frase").textContent = `Passo ${k + 1}: ${explica(t, k)}`;
}

// The table has rows only for the steps in view, between two spacers that
// stand for the others; all of them, up to a limit, when printing.
let altura_linha = 0;

function linha_tabela(t, k) {
	const tr = document.createElement("tr");
	tr.setAttribute("aria-rowindex", String(k + 2));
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

function desenha_tabela(para_imprimir = false) {
	const t = passos;
	const corpo = $("tabela").tBodies[0];
	$("tabela").setAttribute("aria-rowcount", String(t.n + 1));
	if (t.n > 0 && altura_linha === 0) {
		corpo.replaceChildren(linha_tabela(t, 0));
		altura_linha = corpo.rows[0].getBoundingClientRect().height || 24;
	}
	let de = 0;
	let ate = Math.min(t.n, MAIS_IMPRESSAO);
	if (!para_imprimir) {
		const r = $("rolagem");
		const cabeca = $("tabela").tHead.getBoundingClientRect().height;
		de = Math.max(0, Math.floor((r.scrollTop - cabeca) / altura_linha) - 5);
		ate = Math.min(t.n, de + Math.ceil(r.clientHeight / altura_linha) + 10);
	}
	const linhas = [];
	if (de > 0)
		linhas.push(espaco(de * altura_linha));
	for (let k = de; k < ate; k++)
		linhas.push(linha_tabela(t, k));
	if (!para_imprimir && ate < t.n)
		linhas.push(espaco((t.n - ate) * altura_linha));
	corpo.replaceChildren(...linhas);
	const aviso = $("aviso-impressao");
	aviso.hidden = !(para_imprimir && t.n > MAIS_IMPRESSAO);
	aviso.textContent = `Só os primeiros ${MAIS_IMPRESSAO} de ${t.n} passos são impressos.`;
}

