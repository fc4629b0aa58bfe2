// Practice: the learner works out each step of the expression shown, one
// question at a time, and the page answers at once (confere.js says what).
// The training path runs practice too, on the exercises that it picks.
//
// What happens is told to whoever observes it (observa_pratica), such as
// a course's gradebook, as plain objects:
//   {tipo: "questao", expressao, passo, resposta, esperada, certa} when a
//     question is settled: passo is its data-passo, a number or "fim";
//     resposta is the first answer that counted and esperada the right
//     one, each as the page shows a stack and an output ("vazia" when
//     empty, "STACK | OUTPUT" but at the end, where only the result is
//     asked); certa, whether it was right at the first try without a hint;
//   {tipo: "exercicio", expressao, certas, total, com_dica} at the score;
//   {tipo: "progresso", texto, nivel, dominado} after each exercise of the
//     path, done or given up: texto as progresso_em_texto writes it, nivel
//     the level of the exercise and dominado whether every rule of it is
//     mastered.

import {
	antes_da, avalia, caractere, caractere_em, certa, conta_perguntas, dica, diz_vazia, e_continuacao, nome_do_caractere,
	passo_da, passos_da, pergunta_em, rotulo_da,
} from "../logica/confere.js";
import {maiuscula, nome} from "../logica/explica.js";
import {gera_exercicios, semente_nova} from "../logica/exercicios.js";
import {OPERADORES} from "../logica/gramatica.js";
import {
	anota, anula_exercicio, nivel_dominado, novo_progresso, progresso_de_texto, progresso_em_texto, proximo_exercicio,
	registra, resultado_da_pergunta, soma_tempo,
} from "../logica/treino.js";
import {passos_de} from "../modulo/modulo.js";
import {$, ate_o_meio, rolavel} from "./elemento.js";
import {entrada, passos, poe_pratica, poe_treino, pratica, treino} from "./estado.js";
import {EM_VOLTA, mostra_passo} from "./passos.js";
import {desenha_progresso, guarda_progresso, pede_recomeco, progresso_guardado} from "./progresso.js";
import {inicia_relogio, para_relogio} from "./relogio.js";
import {esconde_respostas} from "./respostas.js";

const MAIS_ANTES = 2000; // characters of the stack and output shown before a question
const MAIS_TECLAS = 40; // buttons for the expression's own characters
const MARGEM = 8; // px kept above the question when it is scrolled into view

// ---- Who is told what happens

const observadores = [];

export function observa_pratica(funcao) {
	observadores.push(funcao);
}

// A listener that throws is reported as any error is, and stops nothing.
// A script of the page's host may listen too: each is also the detail of a
// "sufixada-pratica" event on the document.
function conta(evento) {
	for (const f of observadores)
		queueMicrotask(() => f({...evento}));
	document.dispatchEvent(new CustomEvent("sufixada-pratica", {detail: {...evento}}));
}

// ---- Drawing a question

// The expression around the question's character, which is marked; at the
// last step, its end is. Cues show where it goes on past an edge.
function desenha_pergunta_infixa(b, q) {
	const linha = $("pergunta-infixa");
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
	marca_bordas(linha);
}

const so_leitor = (texto) => {
	const e = document.createElement("span");
	e.className = "so-leitor";
	e.textContent = texto;
	return e;
};

// Which edges of the row the expression goes on past.
function marca_bordas(linha) {
	const cortes = [];
	if (linha.scrollLeft > 0)
		cortes.push("inicio");
	if (linha.scrollLeft + linha.clientWidth < linha.scrollWidth - 1)
		cortes.push("fim");
	linha.dataset.corta = cortes.join(" ");
}

function mostra_estado(id, s) {
	const e = $(id);
	const c = [...s];
	e.textContent = c.length === 0 ? "vazia" : (c.length > MAIS_ANTES ? ["…", ...c.slice(-MAIS_ANTES)] : c).join(" ");
	e.classList.toggle("vazia", c.length === 0);
}

// The question's sentence wholly in view, and below it the top of what the
// page says of the answer; where they do not fit, the button that goes on
// (botao) and that top. In view is in the visual viewport, which a phone's
// keyboard leaves shorter than the window.
function em_vista(botao = null) {
	const v = window.visualViewport;
	const alto = v?.height ?? innerHeight;
	const y = (id) => $(id).getBoundingClientRect().top - (v?.offsetTop ?? 0);
	const fim = y("retorno") + 2 * MARGEM;
	let de = y("enunciado");
	if (botao !== null && fim - de + MARGEM > alto)
		de = y(botao);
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
	$("dica").disabled = false;
	$("seguir").disabled = true;
	limpa_retorno();
	$(q.fim ? "resposta-saida" : "resposta-pilha").focus({preventScroll: true});
	em_vista();
	if (treino !== null)
		inicia_relogio();
}

// The buttons that type the expression's own characters and the operators.
function desenha_teclas(b) {
	const vistos = new Set(["(", ")", ...OPERADORES]);
	const fixas = vistos.size;
	for (let q = pergunta_em(b, 0); !q.fim && vistos.size < fixas + MAIS_TECLAS; q = pergunta_em(b, q.ate))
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

// Practice of the expression converted last; no_treino when the training
// path runs it.
export function comeca_pratica(no_treino = false) {
	// After a failure there are no steps to practise, and the page shows
	// the failure only.
	if (passos.n !== entrada.length)
		return;
	if (!no_treino) {
		anula_no_treino();
		poe_treino(null);
	}
	const expressao = new TextDecoder().decode(entrada);
	poe_pratica({
		t: passos,
		b: entrada,
		expressao,
		q: pergunta_em(entrada, 0),
		numero: 1,
		total: conta_perguntas(entrada),
		tentativa: 1,
		encerrada: false,
		com_dica: false, // a hint was given for this question
		primeira: null, // the first answer to it that counted
		resultado: null, // what it books, once its mark is known: {regras, marca}
		certas: 0,
		ajudadas: 0,
		perdidas: [],
		resultados: [], // what each question settled books
		...(treino?.progresso.atual?.expressao === expressao ? onde_retoma(entrada, treino.progresso.atual) : {}),
	});
	esconde_respostas(true);
	trava(true);
	desenha_teclas(entrada);
	$("pratica").dataset.expressao = pratica.expressao;
	$("convite").hidden = true;
	$("placar").hidden = true;
	$("pratica").hidden = false;
	for (const id of ["pergunta", "responde", "progresso"])
		$(id).hidden = false;
	$("painel-treino").hidden = treino === null;
	$("continuar-treino").hidden = true;
	$("recomeca-treino").hidden = treino === null;
	if (treino !== null)
		desenha_progresso(treino.progresso, treino.guardado);
	mostra_pergunta();
}

// Whether the address asks for practice, or for the training path.
export const pedida_no_endereco = () => /^\?(pratica|treino)\b/.test(location.search);

export function termina_pratica() {
	if (pratica === null)
		return;
	anula_no_treino();
	poe_pratica(null);
	poe_treino(null);
	$("pratica").hidden = true;
	$("convite").hidden = false;
	trava(false);
	esconde_respostas(false);
	// Reloaded, the page then opens on the step view.
	if (pedida_no_endereco())
		history.replaceState(null, "", location.pathname + location.hash);
}

// A conversion asked for before practice began may land during it: the
// practice of the expression that was is then over.
function em_dia() {
	if (pratica.t !== passos)
		termina_pratica();
	return pratica !== null;
}

// An answer as the page shows a stack or an output.
function como_mostra(s) {
	const c = [...s.replaceAll(" ", "")];
	return c.length === 0 || diz_vazia(c.join("")) ? "vazia" : c.join(" ");
}

const em_texto = (q, pilha, saida) => (q.fim ? como_mostra(saida) : `${como_mostra(pilha)} | ${como_mostra(saida)}`);

function confere_resposta() {
	if (!em_dia() || pratica.encerrada)
		return;
	const p = pratica;
	const pilha = $("resposta-pilha").value;
	const saida = $("resposta-saida").value;
	const r = avalia(p.t, p.b, p.q, pilha, saida, p.tentativa);
	mostra_retorno(r.frases, {certo: r.certo ? "sim" : "nao", ...(r.erro === undefined ? {} : {erro: r.erro})});
	// An answer written another way is no try.
	if (!r.conta) {
		em_vista();
		return;
	}
	const primeira = p.primeira ?? em_texto(p.q, pilha, saida);
	// The first answer that counts settles the mark, with the mistake it shows.
	const resultado = p.resultado ?? resultado_da_pergunta(p.t, p.b, p.q, r.certo ? "certa" : "errada", r.erro);
	if (!r.encerrada) {
		poe_pratica({...p, primeira, resultado, tentativa: p.tentativa + 1});
		anota_no_treino();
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
		perdidas: de_primeira ? p.perdidas : [...p.perdidas, p.q],
		resultados: [...p.resultados, resultado],
	});
	const e = certa(p.t, p.q);
	conta({
		tipo: "questao",
		expressao: p.expressao,
		passo: p.q.fim ? "fim" : Number(rotulo_da(p.q)),
		resposta: primeira,
		esperada: em_texto(p.q, e.pilha, e.saida),
		certa: certa_sem_dica,
	});
	$("resposta-pilha").readOnly = $("resposta-saida").readOnly = true;
	$("conferir").disabled = true;
	$("dica").disabled = true;
	$("seguir").disabled = false;
	$("seguir").focus({preventScroll: true});
	anota_no_treino(para_relogio());
	em_vista("seguir");
}

// A hint before the answer: it uses no try, but the question counts as
// helped.
function mostra_dica() {
	if (!em_dia() || pratica.encerrada)
		return;
	const resultado = pratica.resultado ?? resultado_da_pergunta(pratica.t, pratica.b, pratica.q, "ajuda");
	poe_pratica({...pratica, com_dica: true, resultado});
	anota_no_treino();
	mostra_retorno(["Dica:", ...dica(pratica.t, pratica.b, pratica.q)], {dica: "sim"});
	$("dica").disabled = true;
	em_vista("conferir");
}

function segue() {
	if (!em_dia())
		return;
	const p = pratica;
	if (p.q.fim)
		return mostra_placar();
	poe_pratica({...p, q: pergunta_em(p.b, p.q.ate), numero: p.numero + 1, tentativa: 1, encerrada: false, com_dica: false, primeira: null,
		resultado: null});
	mostra_pergunta();
}

// ---- The score

// Opens the expression s and practises it: set by the page, which owns the
// box, the address and the conversion.
let abre_expressao = async () => {};

export async function pratica_nova(s) {
	await abre_expressao(s, "?pratica");
	comeca_pratica();
}

function link_de_pratica(s, texto) {
	const a = document.createElement("a");
	a.href = `?pratica#${encodeURIComponent(s)}`;
	a.textContent = texto;
	a.addEventListener("click", (e) => {
		e.preventDefault();
		pratica_nova(s);
	});
	return a;
}

function mostra_placar() {
	const {t, b, certas, ajudadas, total, perdidas} = pratica;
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
	const semente = semente_nova();
	for (const [nivel, texto] of [[1, "sem parênteses"], [2, "com parênteses"], [3, "com parênteses dentro de parênteses"]])
		novo.append(link_de_pratica(gera_exercicios(semente, 1, nivel)[0], texto), nivel < 3 ? " · " : ".");
	f.push(novo);
	placar.replaceChildren(...f);
	placar.hidden = false;
	conta({tipo: "exercicio", expressao: pratica.expressao, certas, total, com_dica: ajudadas});
	if (treino !== null)
		fecha_exercicio_do_treino();
	placar.focus();
}

// ---- The training path

function poe_progresso(progresso) {
	const guardado = guarda_progresso(progresso);
	poe_treino({progresso, guardado});
	desenha_progresso(progresso, guardado);
}

// Tells whoever observes it where the path stands once an exercise of
// level nivel is over.
function conta_progresso(progresso, nivel) {
	conta({tipo: "progresso", texto: progresso_em_texto(progresso), nivel, dominado: nivel_dominado({...progresso, nivel})});
}

const em_exercicio_do_treino = () => treino !== null && treino.progresso.atual !== null;

// Where the path's exercise under way a stands in the expression b, as
// practice holds it: its question, and what those before it booked. A
// reload forgets how the score's questions were right, but not their marks.
function onde_retoma(b, a) {
	let q = pergunta_em(b, 0);
	const perdidas = [];
	for (let k = 0; k < a.pergunta; k++) {
		if (a.resultados[k].marca === "errada")
			perdidas.push(q);
		q = pergunta_em(b, q.ate);
	}
	const resultados = a.resultados.slice(0, a.pergunta);
	const resultado = a.resultados[a.pergunta] ?? null;
	return {
		q,
		numero: a.pergunta + 1,
		tentativa: resultado?.marca === "errada" ? 2 : 1,
		com_dica: resultado?.marca === "ajuda",
		resultado,
		certas: resultados.filter((r) => r.marca === "certa").length,
		perdidas,
		resultados,
	};
}

// Keeps where the path's exercise stands, so that a reload comes back to
// the same question with what it booked: after each mark, with the seconds
// that a question just settled took.
function anota_no_treino(segundos = 0) {
	if (!em_exercicio_do_treino())
		return;
	const p = pratica;
	const feitos = p.resultado === null || p.encerrada ? p.resultados : [...p.resultados, p.resultado];
	poe_progresso(anota(soma_tempo(treino.progresso, segundos), p.numero - (p.encerrada ? 0 : 1), feitos));
}

// The expression of the path's exercise given up last, never drawn next.
let anulada = null;

// Leaving the path's exercise, to the step view that shows its answers or
// for another expression: what it booked stands, and the rest never counts.
function anula_no_treino() {
	if (!em_exercicio_do_treino())
		return;
	const antes = treino.progresso;
	anulada = antes.atual.expressao;
	const progresso = anula_exercicio(soma_tempo(antes, para_relogio()));
	poe_progresso(progresso);
	conta_progresso(progresso, antes.nivel);
}

function fecha_exercicio_do_treino() {
	const antes = treino.progresso;
	const progresso = registra(antes, pratica.resultados);
	poe_progresso(progresso);
	conta_progresso(progresso, antes.nivel);
	$("continuar-treino").hidden = false;
}

// The path's exercise under way, or else its next one. The path draws its
// own: no expression from elsewhere enters it.
async function exercicio_do_treino() {
	const a = treino.progresso.atual;
	// Its last question was settled, but the page left before the score.
	if (a !== null && a.pergunta >= conta_perguntas(new TextEncoder().encode(a.expressao))) {
		const antes = treino.progresso;
		poe_progresso(registra(antes, a.resultados));
		conta_progresso(treino.progresso, antes.nivel);
	}
	if (treino.progresso.atual === null) {
		// The candidates' runs overwrite the trace shown: the exercise
		// that was is over.
		poe_progresso(proximo_exercicio(treino.progresso, passos_de, pratica?.expressao ?? anulada).progresso);
	}
	await abre_expressao(treino.progresso.atual.expressao, "?treino");
	comeca_pratica(true);
}

function comeca_treino(progresso) {
	poe_progresso(progresso);
	return exercicio_do_treino();
}

// Starts the path at level nivel, anew.
export const inicia_treino = (nivel = 1) => comeca_treino(novo_progresso(nivel, semente_nova()));

// Starts the path from its progress as text (from a course, say); false
// when the text is none.
export function retoma_treino(texto) {
	const p = progresso_de_texto(texto);
	if (p === null)
		return false;
	comeca_treino(p);
	return true;
}

// The path where it stands, or as this browser left it.
export function continua_treino() {
	return comeca_treino(treino?.progresso ?? progresso_guardado() ?? novo_progresso(1, semente_nova()));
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

// abre(s, busca) opens the expression s with the address's query busca
// and resolves once it is converted.
export function liga_pratica(abre) {
	abre_expressao = abre;
	$("praticar").addEventListener("click", () => comeca_pratica());
	$("treino").addEventListener("click", () => continua_treino());
	$("continuar-treino").addEventListener("click", () => exercicio_do_treino());
	$("recomeca-treino").addEventListener("click", () => pede_recomeco(() => {
		guarda_progresso(null);
		inicia_treino(1);
	}));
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
	$("pergunta-infixa").addEventListener("scroll", (e) => marca_bordas(e.target));
	// Another expression in the address ends the practice of this one,
	// unless the address asks for practice again: the page then starts it
	// on the new one.
	addEventListener("hashchange", () => {
		if (!pedida_no_endereco())
			termina_pratica();
	});
}
