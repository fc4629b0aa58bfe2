// Practice: the learner works out each step of the expression shown, one
// question at a time, and the page answers at once (confere.js says what).

import {
	antes_da, avalia, caractere, caractere_em, conta_perguntas, e_continuacao, nome_do_caractere, passo_da, passos_da,
	pergunta_em, rotulo_da,
} from "../logica/confere.js";
import {maiuscula, nome} from "../logica/explica.js";
import {gera_exercicios} from "../logica/exercicios.js";
import {$, ate_o_meio, rolavel} from "./elemento.js";
import {entrada, passos, poe_pratica, pratica} from "./estado.js";
import {JANELA, mostra_passo} from "./passos.js";
import {esconde_respostas} from "./respostas.js";

const MAIS_ANTES = 2000; // characters of the stack and output shown before a question
const MAIS_TECLAS = 40; // buttons for the expression's own characters

// The expression around the question's character, which is marked; at the
// last step, its end is.
function desenha_pergunta_infixa(b, q) {
	const linha = $("pergunta-infixa");
	const f = document.createDocumentFragment();
	let i = Math.max(0, q.de - JANELA);
	while (i > 0 && e_continuacao(b[i]))
		i--;
	if (i > 0)
		f.append("…");
	const ate = Math.min(b.length, q.de + JANELA);
	while (i < ate) {
		const c = caractere_em(b, i);
		const e = document.createElement("span");
		e.textContent = caractere(b, c);
		if (c.de === q.de && !q.fim) {
			e.className = "atual";
			e.setAttribute("aria-current", "step");
		}
		f.append(e);
		i = c.ate;
	}
	if (i < b.length)
		f.append("…");
	if (q.fim) {
		const e = document.createElement("span");
		e.className = "atual fim";
		e.textContent = "fim";
		e.setAttribute("aria-current", "step");
		f.append(e);
	}
	linha.replaceChildren(f);
	rolavel(linha);
	linha.scrollLeft += ate_o_meio(linha, linha.querySelector(".atual"));
}

function mostra_estado(id, s) {
	const e = $(id);
	const c = [...s];
	e.textContent = c.length === 0 ? "vazia" : (c.length > MAIS_ANTES ? ["…", ...c.slice(-MAIS_ANTES)] : c).join(" ");
	e.classList.toggle("vazia", c.length === 0);
}

function mostra_pergunta() {
	const {t, b, q} = pratica;
	$("pergunta").dataset.passo = rotulo_da(q);
	$("progresso").textContent = `Pergunta ${pratica.numero} de ${pratica.total}`;
	$("enunciado").textContent = q.fim
		? "Fim da expressão: o que sobrou na pilha sai. Qual é o resultado?"
		: `${maiuscula(passos_da(q))}: chega ${nome_do_caractere(b, q)}. Como ficam a pilha e a saída depois dele?`;
	desenha_pergunta_infixa(b, q);
	const antes = antes_da(t, q);
	mostra_estado("pilha-antes", antes.pilha);
	mostra_estado("saida-antes", antes.saida);
	$("campo-pilha").hidden = q.fim;
	$("rotulo-saida").textContent = q.fim ? "Resultado" : "Saída depois";
	for (const id of ["resposta-pilha", "resposta-saida"]) {
		$(id).value = "";
		$(id).readOnly = false;
	}
	$("conferir").disabled = false;
	$("seguir").disabled = true;
	$("retorno").replaceChildren();
	delete $("retorno").dataset.certo;
	$(q.fim ? "resposta-saida" : "resposta-pilha").focus();
}

// The buttons that type the expression's own characters and the operators.
function desenha_teclas(b) {
	const vistos = new Set("()+-*/");
	for (let q = pergunta_em(b, 0); !q.fim && vistos.size < 6 + MAIS_TECLAS; q = pergunta_em(b, q.ate))
		vistos.add(caractere(b, q));
	const teclas = [...vistos].map((c) => {
		const e = document.createElement("button");
		e.type = "button";
		e.tabIndex = -1; // the keyboard types them already
		e.textContent = c;
		const x = c.codePointAt(0);
		if (x >= 0x2400 && x <= 0x2421)
			e.setAttribute("aria-label", nome(x === 0x2421 ? 127 : x - 0x2400));
		return e;
	});
	$("teclas").replaceChildren(...teclas);
}

export function comeca_pratica() {
	// After a failure there are no steps to practise, and the page shows
	// the failure only.
	if (passos.n !== entrada.length)
		return;
	poe_pratica({
		t: passos,
		b: entrada,
		q: pergunta_em(entrada, 0),
		numero: 1,
		total: conta_perguntas(entrada),
		tentativa: 1,
		encerrada: false,
		certas: 0,
		perdidas: [],
	});
	esconde_respostas(true);
	desenha_teclas(entrada);
	$("convite").hidden = true;
	$("placar").hidden = true;
	$("pratica").hidden = false;
	for (const id of ["pergunta", "responde", "progresso"])
		$(id).hidden = false;
	mostra_pergunta();
}

function termina_pratica() {
	if (pratica === null)
		return;
	poe_pratica(null);
	$("pratica").hidden = true;
	$("convite").hidden = false;
	esconde_respostas(false);
	// Reloaded, the page then opens on the step view.
	if (new URLSearchParams(location.search).has("pratica"))
		history.replaceState(null, "", location.pathname + location.hash);
}

// A conversion asked for before practice began may land during it: the
// practice of the expression that was is then over.
function em_dia() {
	if (pratica.t !== passos)
		termina_pratica();
	return pratica !== null;
}

function confere_resposta() {
	if (!em_dia())
		return;
	const p = pratica;
	const r = avalia(p.t, p.b, p.q, $("resposta-pilha").value, $("resposta-saida").value, p.tentativa);
	const retorno = $("retorno");
	retorno.dataset.certo = r.certo ? "sim" : "nao";
	retorno.replaceChildren(...r.frases.map((f) => {
		const e = document.createElement("p");
		e.textContent = f;
		return e;
	}));
	if (!r.encerrada) {
		poe_pratica({...p, tentativa: p.tentativa + 1});
		return;
	}
	poe_pratica(r.certo && p.tentativa === 1
		? {...p, encerrada: true, certas: p.certas + 1}
		: {...p, encerrada: true, perdidas: [...p.perdidas, p.q]});
	$("resposta-pilha").readOnly = $("resposta-saida").readOnly = true;
	$("conferir").disabled = true;
	$("seguir").disabled = false;
	$("seguir").focus();
}

function segue() {
	if (!em_dia())
		return;
	const p = pratica;
	if (p.q.fim)
		return mostra_placar();
	poe_pratica({...p, q: pergunta_em(p.b, p.q.ate), numero: p.numero + 1, tentativa: 1, encerrada: false});
	mostra_pergunta();
}

// A new expression to practise, at level nivel, from a seed never seen.
function novo_exercicio(nivel) {
	const semente = crypto.getRandomValues(new Uint32Array(1))[0];
	return `?pratica#${encodeURIComponent(gera_exercicios(semente, 1, nivel)[0])}`;
}

function mostra_placar() {
	const {t, b, certas, total, perdidas} = pratica;
	for (const id of ["pergunta", "responde", "progresso"])
		$(id).hidden = true;
	$("retorno").replaceChildren();
	delete $("retorno").dataset.certo;
	const placar = $("placar");
	placar.dataset.certas = String(certas);
	placar.dataset.total = String(total);
	const f = [];
	const frase = document.createElement("p");
	frase.className = "nota-placar";
	if (total === 1)
		frase.textContent = `Você ${certas === 1 ? "acertou" : "não acertou"} a única pergunta na primeira tentativa.`;
	else if (certas === total)
		frase.textContent = `Você acertou todas as ${total} perguntas na primeira tentativa.`;
	else
		frase.textContent = `Você acertou ${certas} de ${total} perguntas na primeira tentativa.`;
	f.push(frase);
	if (perdidas.length > 0) {
		const p = document.createElement("p");
		p.textContent = "Reveja no passo a passo:";
		const lista = document.createElement("ul");
		for (const q of perdidas) {
			const a = document.createElement("a");
			a.href = location.hash || "#";
			a.dataset.passo = rotulo_da(q);
			a.textContent = q.fim ? "o fim, quando a pilha se esvazia" : `${q.ate - q.de > 1 ? "os" : "o"} ${passos_da(q)}, ${nome_do_caractere(b, q)}`;
			const k = passo_da(t, q);
			a.addEventListener("click", (e) => {
				e.preventDefault();
				termina_pratica();
				mostra_passo(k);
				$("passos").scrollIntoView();
				$("cursor").focus();
			});
			const li = document.createElement("li");
			li.append(a);
			lista.append(li);
		}
		f.push(p, lista);
	}
	const novo = document.createElement("p");
	novo.append("Novo exercício: ");
	for (const [nivel, texto] of [[1, "sem parênteses"], [2, "com parênteses"], [3, "com parênteses dentro de parênteses"]]) {
		const a = document.createElement("a");
		a.href = novo_exercicio(nivel);
		a.textContent = texto;
		novo.append(a, nivel < 3 ? " · " : ".");
	}
	f.push(novo);
	placar.replaceChildren(...f);
	placar.hidden = false;
	placar.focus();
}

// Types c into the answer field that last had the focus.
let campo_da_tecla = "resposta-pilha";

function tecla(c) {
	const e = $(campo_da_tecla);
	if (e.readOnly || e.closest("[hidden]"))
		return;
	e.setRangeText(c, e.selectionStart, e.selectionEnd, "end");
	e.focus();
}

export function liga_pratica() {
	$("praticar").addEventListener("click", comeca_pratica);
	$("sair-pratica").addEventListener("click", termina_pratica);
	$("responde").addEventListener("submit", (e) => {
		e.preventDefault();
		confere_resposta();
	});
	$("seguir").addEventListener("click", segue);
	for (const id of ["resposta-pilha", "resposta-saida"])
		$(id).addEventListener("focus", () => (campo_da_tecla = id));
	// A tap on a button must leave the focus, and a phone's keyboard, where
	// they are.
	$("teclas").addEventListener("pointerdown", (e) => e.preventDefault());
	$("teclas").addEventListener("click", (e) => {
		if (e.target instanceof HTMLButtonElement)
			tecla(e.target.textContent);
	});
	// Another expression ends the practice of this one.
	$("infixa").addEventListener("input", termina_pratica);
	addEventListener("hashchange", termina_pratica);
}
