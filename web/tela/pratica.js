// Practice: the learner answers an exercise's questions one at a time, and
// the page answers at once. This is one loop for every kind of exercise:
// a kind says what is asked and what to say of an answer, the loop asks,
// keeps the score, and tells what happens.
//
// ---- A kind of exercise
//
// A kind is a plain object (conversao.js holds the first, the conversion):
//   nome              its name, as #pratica's data-tipo and the events'
//                     exercicio carry it: "conversao"
//   buscas            the words of the address's query that open it
//                     (["pratica", "treino"]): left, the page drops them
//   vale(ex)          whether ex is still the exercise the page shows: a
//                     conversion asked for before practice began may land
//                     during it, and the practice that was is then over
//   perguntas(ex)     the questions of the exercise ex, in order, as
//                     objects of the kind's own
//   rotulo(ex, q)     the question's data-passo: a step's number, "fim"
//   enunciado(ex, q)  the sentence that asks it
//   mostra(ex, q)     draws what the question needs to be answered inside
//                     #pergunta (the loop writes #enunciado and data-passo);
//                     its text with the question marked goes on the row
//                     through mostra_na_linha
//   campos(ex, q)     the answer fields asked, by their labels: {pilha,
//                     saida}, each a label or null for a field not asked
//                     (#resposta-pilha, #resposta-saida); at least saida
//   teclas(ex)        the characters the key buttons type, in order
//   confere(ex, q, r, tentativa)
//                     what to say of the answer r, {pilha, saida} as
//                     typed, at its try (1 or 2): {certo, encerrada (the
//                     question is settled), conta (it was a try: an
//                     answer written another way is not), erro (the
//                     known mistake's code, for #retorno[data-erro], or
//                     undefined), frases}
//   dica(ex, q)       the hint's sentences
//   resultado(ex, q, marca, erro)
//                     what the question books for the rules it
//                     exercises, once its mark ("certa", "ajuda",
//                     "errada") and the mistake shown are known: {regras,
//                     marca}
//   em_texto(ex, q, r)  an answer r as events carry it; certa(ex, q) the
//                     right answer, the same way
//   revisao(ex, q)    a missed question in the score's list: {texto,
//                     abre()}, abre() showing where it is explained
//   novos()           the score's links to new exercises: [{texto, href,
//                     abre()}], abre() opening and practising one
// An exercise ex is an object of the kind's own with at least expressao,
// the text that events and the score name it by. Every right answer comes
// from the converter's own code, through the kind.
//
// ---- What happens, told to whoever observes it (observa_pratica)
//
// Plain objects, to each listener, at once and in order, and as the detail
// of a "sufixada-pratica" event on the document (for a script of the
// page's host); exercicio is the kind's nome and origem who started the
// practice:
//   {tipo: "inicio", exercicio, expressao, origem} when practice starts,
//     before its first question is drawn;
//   {tipo: "pergunta", expressao, pergunta} when question pergunta (from 0)
//     is shown;
//   {tipo: "marca", expressao, pergunta, resultados, encerrada} when what
//     the questions book changes (an answer that counted, a hint, a
//     question settled): resultados, what each question so far books and,
//     while it is not settled, the one shown once its mark is known;
//   {tipo: "questao", expressao, passo, resposta, esperada, certa} when a
//     question is settled: passo is its data-passo, a number or "fim";
//     resposta is the first answer that counted and esperada the right
//     one, as the kind writes them; certa, whether it was right at the
//     first try without a hint;
//   {tipo: "exercicio", expressao, certas, total, com_dica} at the score;
//   {tipo: "saida", expressao, placar} when practice is left for the step
//     view: placar, whether its score was reached;
//   {tipo: "progresso", texto, nivel, dominado} from the training path,
//     which tells its own through anuncia.

import {$, ate_o_meio, rolavel} from "./elemento.js";
import {poe_pratica, pratica} from "./estado.js";
import {esconde_respostas} from "./respostas.js";

const MARGEM = 8; // px kept above the question when it is scrolled into view

// ---- Who is told what happens

const observadores = [];

export function observa_pratica(funcao) {
	observadores.push(funcao);
}

// Events told while a listener runs wait for the one it hears to reach
// every listener. A listener that throws is reported as any error is, and
// stops nothing.
const fila = [];

export function anuncia(evento) {
	fila.push(evento);
	if (fila.length > 1)
		return;
	while (fila.length > 0) {
		for (const f of observadores) {
			try {
				f({...fila[0]});
			} catch (e) {
				queueMicrotask(() => {
					throw e;
				});
			}
		}
		document.dispatchEvent(new CustomEvent("sufixada-pratica", {detail: {...fila[0]}}));
		fila.shift();
	}
}

// ---- Drawing a question

// What the page says of the answer in view, with what the learner needs
// next: at best the question's sentence and all of it; where that does not
// fit, the fields to try again and its first line; at the least, the
// button that goes on (botao) and its top. In view is in the visual
// viewport, which a phone's keyboard leaves shorter than the window.
function em_vista(botao = null) {
	const v = window.visualViewport;
	const alto = v?.height ?? innerHeight;
	const y = (e, lado = "top") => e.getBoundingClientRect()[lado] - (v?.offsetTop ?? 0);
	const r = $("retorno");
	const todo = y(r, "bottom");
	const primeira = y(r.firstElementChild ?? r, "bottom");
	const enunciado = y($("enunciado"));
	const campos = y($("campo-pilha").hidden ? $("resposta-saida").parentElement : $("campo-pilha"));
	const vistas = [[enunciado, todo]];
	if (botao !== null) {
		const b = y($(botao));
		vistas.push([campos, todo], [enunciado, primeira], [campos, primeira], [b, todo], [b, primeira], [b, y(r) + 2 * MARGEM]);
	} else
		vistas.push([enunciado, y(r) + 2 * MARGEM]);
	const [de, fim] = vistas.find(([de, fim]) => fim - de + MARGEM <= alto) ?? vistas[vistas.length - 1];
	if (de < MARGEM || fim > alto)
		scrollBy(0, de - MARGEM);
}

function limpa_retorno() {
	const r = $("retorno");
	r.replaceChildren();
	for (const x of ["certo", "erro", "dica"])
		delete r.dataset[x];
}

function mostra_retorno(frases, dados) {
	limpa_retorno();
	const r = $("retorno");
	Object.assign(r.dataset, dados);
	r.replaceChildren(...frases.map((f) => {
		const e = document.createElement("p");
		e.textContent = f;
		return e;
	}));
}

const questao = (p = pratica) => p.perguntas[p.numero - 1];

function mostra_pergunta() {
	const {tipo, ex, numero, total} = pratica;
	const q = questao();
	$("pergunta").dataset.passo = tipo.rotulo(ex, q);
	$("progresso").textContent = `Pergunta ${numero} de ${total}`;
	$("enunciado").textContent = tipo.enunciado(ex, q);
	tipo.mostra(ex, q);
	const campos = tipo.campos(ex, q);
	$("campo-pilha").hidden = campos.pilha === null;
	if (campos.pilha !== null)
		$("rotulo-pilha").textContent = campos.pilha;
	$("rotulo-saida").textContent = campos.saida;
	for (const id of ["resposta-pilha", "resposta-saida"]) {
		$(id).value = "";
		$(id).readOnly = false;
	}
	$("conferir").disabled = false;
	$("dica").disabled = false;
	$("seguir").disabled = true;
	limpa_retorno();
	$(campos.pilha === null ? "resposta-saida" : "resposta-pilha").focus({preventScroll: true});
	em_vista();
	anuncia({tipo: "pergunta", expressao: pratica.ex.expressao, pergunta: numero - 1});
}

function desenha_teclas(caracteres) {
	$("teclas").replaceChildren(...caracteres.map(({texto, rotulo}) => {
		const e = document.createElement("button");
		e.type = "button";
		e.tabIndex = -1; // the keyboard types them already
		e.textContent = texto;
		if (rotulo !== undefined)
			e.setAttribute("aria-label", rotulo);
		return e;
	}));
}

// ---- Practice

// While practice runs nothing may show an answer: the expression cannot be
// edited, nor the exercise mode turned off.
function trava(sim) {
	$("infixa").readOnly = sim;
	$("nota-praticando").hidden = !sim;
	$("em-branco").disabled = sim;
	// The question counts the steps meanwhile.
	$("contagem").hidden = sim;
}

// Where an exercise under way stands when practice takes it up again at
// its question pergunta (from 0), the questions before it having booked
// resultados and that one perhaps its mark: a reload forgets how the
// score's questions were right, but not their marks.
function onde_retoma(perguntas, {pergunta, resultados}) {
	const feitos = resultados.slice(0, pergunta);
	const resultado = resultados[pergunta] ?? null;
	return {
		numero: pergunta + 1,
		tentativa: resultado?.marca === "errada" ? 2 : 1,
		com_dica: resultado?.marca === "ajuda",
		resultado,
		certas: feitos.filter((r) => r.marca === "certa").length,
		perdidas: perguntas.slice(0, pergunta).filter((_, k) => feitos[k].marca === "errada"),
		resultados: feitos,
	};
}

// Practice of the exercise ex of the kind tipo, started by origem ("pagina",
// "treino"...); retoma, {pergunta, resultados}, takes up an exercise under
// way where it stood.
export function comeca_pratica(tipo, ex, {origem = "pagina", retoma = null} = {}) {
	anuncia({tipo: "inicio", exercicio: tipo.nome, expressao: ex.expressao, origem});
	const perguntas = tipo.perguntas(ex);
	poe_pratica({
		tipo,
		ex,
		perguntas,
		numero: 1,
		total: perguntas.length,
		tentativa: 1,
		encerrada: false,
		com_dica: false, // a hint was given for this question
		primeira: null, // the first answer to it that counted
		resultado: null, // what it books, once its mark is known: {regras, marca}
		certas: 0,
		ajudadas: 0,
		perdidas: [],
		resultados: [], // what each question settled books
		placar: false, // the score is shown
		origem,
		...(retoma === null ? {} : onde_retoma(perguntas, retoma)),
	});
	esconde_respostas(true);
	trava(true);
	desenha_teclas(tipo.teclas(ex));
	$("pratica").dataset.expressao = ex.expressao;
	$("pratica").dataset.tipo = tipo.nome;
	$("convite").hidden = true;
	$("placar").hidden = true;
	$("pratica").hidden = false;
	for (const id of ["pergunta", "responde", "progresso"])
		$(id).hidden = false;
	mostra_pergunta();
}

// Whether the address asks for practice of the kind tipo, or of the one
// under way.
export function pedida_no_endereco(tipo = pratica?.tipo) {
	const palavra = /^\?([a-z]+)\b/.exec(location.search)?.[1];
	return tipo !== undefined && tipo.buscas.includes(palavra);
}

export function termina_pratica() {
	if (pratica === null)
		return;
	const pedida = pedida_no_endereco();
	anuncia({tipo: "saida", expressao: pratica.ex.expressao, placar: pratica.placar});
	poe_pratica(null);
	$("pratica").hidden = true;
	$("convite").hidden = false;
	trava(false);
	esconde_respostas(false);
	// Reloaded, the page then opens on the step view.
	if (pedida)
		history.replaceState(null, "", location.pathname + location.hash);
}

// Whether the practice under way still stands.
function em_dia() {
	if (!pratica.tipo.vale(pratica.ex))
		termina_pratica();
	return pratica !== null;
}

const respostas = () => ({pilha: $("resposta-pilha").value, saida: $("resposta-saida").value});

// What the questions book, as the "marca" event tells it.
function conta_marca() {
	const p = pratica;
	const resultados = p.resultado === null || p.encerrada ? p.resultados : [...p.resultados, p.resultado];
	anuncia({tipo: "marca", expressao: p.ex.expressao, pergunta: p.numero - (p.encerrada ? 0 : 1), resultados, encerrada: p.encerrada});
}

function confere_resposta() {
	if (pratica === null || !em_dia() || pratica.encerrada)
		return;
	const p = pratica;
	const {tipo, ex} = p;
	const q = questao();
	const resposta = respostas();
	const r = tipo.confere(ex, q, resposta, p.tentativa);
	mostra_retorno(r.frases, {certo: r.certo ? "sim" : "nao", ...(r.erro === undefined ? {} : {erro: r.erro})});
	// An answer written another way is no try.
	if (!r.conta) {
		em_vista();
		return;
	}
	const primeira = p.primeira ?? tipo.em_texto(ex, q, resposta);
	// The first answer that counts settles the mark, with the mistake it shows.
	const resultado = p.resultado ?? tipo.resultado(ex, q, r.certo ? "certa" : "errada", r.erro);
	if (!r.encerrada) {
		poe_pratica({...p, primeira, resultado, tentativa: p.tentativa + 1});
		conta_marca();
		em_vista("conferir");
		return;
	}
	const de_primeira = r.certo && p.tentativa === 1;
	const certa_sem_dica = resultado.marca === "certa";
	poe_pratica({
		...p,
		primeira,
		resultado,
		encerrada: true,
		certas: p.certas + certa_sem_dica,
		ajudadas: p.ajudadas + (de_primeira && p.com_dica),
		perdidas: de_primeira ? p.perdidas : [...p.perdidas, q],
		resultados: [...p.resultados, resultado],
	});
	const rotulo = tipo.rotulo(ex, q);
	anuncia({
		tipo: "questao",
		expressao: ex.expressao,
		passo: /^\d+$/.test(rotulo) ? Number(rotulo) : rotulo,
		resposta: primeira,
		esperada: tipo.certa(ex, q),
		certa: certa_sem_dica,
	});
	$("resposta-pilha").readOnly = $("resposta-saida").readOnly = true;
	$("conferir").disabled = true;
	$("dica").disabled = true;
	$("seguir").disabled = false;
	$("seguir").focus({preventScroll: true});
	conta_marca();
	em_vista("seguir");
}

// A hint before the answer: it uses no try, but the question counts as
// helped.
function mostra_dica() {
	if (pratica === null || !em_dia() || pratica.encerrada)
		return;
	const {tipo, ex} = pratica;
	const q = questao();
	const resultado = pratica.resultado ?? tipo.resultado(ex, q, "ajuda");
	poe_pratica({...pratica, com_dica: true, resultado});
	conta_marca();
	mostra_retorno(["Dica:", ...tipo.dica(ex, q)], {dica: "sim"});
	$("dica").disabled = true;
	em_vista("conferir");
}

function segue() {
	if (pratica === null || !em_dia())
		return;
	const p = pratica;
	if (p.numero === p.total)
		return mostra_placar();
	poe_pratica({...p, numero: p.numero + 1, tentativa: 1, encerrada: false, com_dica: false, primeira: null, resultado: null});
	mostra_pergunta();
}

// ---- The score

function link(texto, href, abre) {
	const a = document.createElement("a");
	a.href = href;
	a.textContent = texto;
	a.addEventListener("click", (e) => {
		e.preventDefault();
		abre();
	});
	return a;
}

function mostra_placar() {
	const {tipo, ex, certas, ajudadas, total, perdidas} = pratica;
	poe_pratica({...pratica, placar: true});
	for (const id of ["pergunta", "responde", "progresso"])
		$(id).hidden = true;
	limpa_retorno();
	const placar = $("placar");
	placar.dataset.certas = String(certas);
	placar.dataset.comDica = String(ajudadas);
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
	if (ajudadas > 0)
		frase.textContent += ` ${ajudadas === 1 ? "Outra, acertada com dica, conta" : `Outras ${ajudadas}, acertadas com dica, contam`} à parte.`;
	f.push(frase);
	if (perdidas.length > 0) {
		const p = document.createElement("p");
		p.textContent = "Reveja no passo a passo:";
		const lista = document.createElement("ul");
		for (const q of perdidas) {
			const {texto, abre} = tipo.revisao(ex, q);
			const a = link(texto, location.hash || "#", abre);
			a.dataset.passo = tipo.rotulo(ex, q);
			const li = document.createElement("li");
			li.append(a);
			lista.append(li);
		}
		f.push(p, lista);
	}
	// An exercise of the path offers only the path's next: practice that
	// is not scored would leave the path.
	const novos = pratica.origem === "treino" ? [] : tipo.novos();
	if (novos.length > 0) {
		const novo = document.createElement("p");
		novo.append("Novo exercício: ");
		novos.forEach(({texto, href, abre}, i) => novo.append(link(texto, href, abre), i < novos.length - 1 ? " · " : "."));
		f.push(novo);
	}
	placar.replaceChildren(...f);
	placar.hidden = false;
	anuncia({tipo: "exercicio", expressao: ex.expressao, certas, total, com_dica: ajudadas});
	placar.focus();
}

// ---- Keys and buttons

// Types c into the answer field that last had the focus.
let campo_da_tecla = "resposta-pilha";

function tecla(c) {
	const e = $(campo_da_tecla);
	if (e.readOnly || e.closest("[hidden]"))
		return;
	e.setRangeText(c, e.selectionStart, e.selectionEnd, "end");
	e.focus();
}

// Which edges of the question's row its text goes on past.
function marca_bordas(linha) {
	const cortes = [];
	if (linha.scrollLeft > 0)
		cortes.push("inicio");
	if (linha.scrollLeft + linha.clientWidth < linha.scrollWidth - 1)
		cortes.push("fim");
	linha.dataset.corta = cortes.join(" ");
}

// Shows the kind's text f on the question's row, with fim marked as the
// question at the last one (null before it): scrolled so that the mark
// stands in the middle, with cues where the text goes on past an edge.
export function mostra_na_linha(f, fim) {
	const linha = $("pergunta-infixa");
	if (fim !== null) {
		const e = document.createElement("span");
		e.className = "atual fim";
		e.textContent = fim;
		e.setAttribute("aria-current", "step");
		f.append(e);
	}
	linha.replaceChildren(f);
	rolavel(linha);
	linha.scrollLeft += ate_o_meio(linha, linha.querySelector(".atual"));
	marca_bordas(linha);
}

export function liga_pratica() {
	$("pergunta-infixa").addEventListener("scroll", (e) => marca_bordas(e.target));
	$("sair-pratica").addEventListener("click", termina_pratica);
	$("responde").addEventListener("submit", (e) => {
		e.preventDefault();
		confere_resposta();
	});
	// Enter in the stack's field goes on to the output's.
	$("resposta-pilha").addEventListener("keydown", (e) => {
		if (e.key === "Enter" && !e.isComposing) {
			e.preventDefault();
			$("resposta-saida").focus();
		}
	});
	$("dica").addEventListener("click", mostra_dica);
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
	// Another expression in the address ends the practice of this one,
	// unless the address asks for practice again: the page then starts it
	// on the new one.
	addEventListener("hashchange", () => {
		if (!pedida_no_endereco())
			termina_pratica();
	});
}
