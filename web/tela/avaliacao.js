// The second kind of exercise that practice runs (pratica.js says what a
// kind supplies): evaluating a postfix text, symbol by symbol. Each
// question is a symbol, answered by the value stack after it, and last the
// result; avaliar.js says what is right and what to say of an answer, from
// the evaluator's own trace.
//
// It opens from ?avaliar#TEXT, with &valores=a%3D2%2Cb%3D5 for the letters'
// values (drawn when the address gives none), and from "Converta e avalie"
// after a conversion's result, on the step view and on practice's score.

import {FALHAS, confere, dica, esperada, questoes, regras} from "../logica/avaliar.js";
import {gera_exercicios, semente_nova} from "../logica/exercicios.js";
import {e_operador, tipo as tipo_do_simbolo} from "../logica/gramatica.js";
import {le_valores, letras_de, sorteia_valores, valores_em_texto} from "../logica/valores.js";
import {mostra as mostra_valor} from "../logica/racional.js";
import {avaliacao_de, prepara_avaliacao, sufixada_de} from "../modulo/modulo.js";
import {latin1, resultado} from "../logica/traco.js";
import {$} from "./elemento.js";
import {comeca_pratica, mostra_na_linha, observa_pratica, termina_pratica} from "./pratica.js";
import {pratica} from "./estado.js";

// A learner types a stack for each symbol: a longer text is no exercise.
const MAIS_SIMBOLOS = 40;

const sorteia = (m) => Math.floor(Math.random() * m);
const simbolos = (s) => [...s].filter((c) => tipo_do_simbolo(c) !== "branco");

// Whether the postfix text s can be practised: digits, letters and
// operators only, and not too many.
function avaliavel(s) {
	const x = simbolos(s);
	return x.length > 0 && x.length <= MAIS_SIMBOLOS && x.every((c) => /^[0-9a-zA-Z]$/.test(c) || e_operador(c));
}

// The result of the conversion whose steps are t where it can be
// practised, or "".
function resultado_avaliavel(t) {
	const b = resultado(t);
	const r = b.length <= 2 * MAIS_SIMBOLOS ? latin1(b) : "";
	return avaliavel(r) ? r : "";
}

// ---- Drawing a question

// The text's symbols, the question's marked; at the end, "fim" is.
function desenha_texto(ex, q) {
	const f = document.createDocumentFragment();
	ex.simbolos.forEach((c, k) => {
		const e = document.createElement("span");
		e.textContent = c;
		if (k === q.k && !q.fim) {
			e.className = "atual";
			e.setAttribute("aria-current", "step");
		}
		f.append(e, k < ex.simbolos.length - 1 ? " " : "");
	});
	mostra_na_linha(f, q.fim ? " fim" : null);
}

const na_pilha = (valores) => (valores.length === 0 ? "vazia" : valores.join(" "));

// What an answer is, as events carry it: its values apart by one blank.
const como_mostra = (r) => r.saida.trim().split(/\s+/).filter((v) => v !== "").join(" ");

// ---- The kind

export const AVALIACAO = {
	nome: "avaliacao",
	buscas: ["avaliar"],
	vale: () => true,
	perguntas: (ex) => ex.perguntas,
	rotulo: (ex, q) => (q.fim ? "fim" : String(q.k + 1)),
	enunciado(ex, q) {
		if (q.fim)
			return "Fim da expressão: o valor que sobrou na pilha é o resultado. Qual é ele?";
		const letra = ex.valores.has(q.c) ? `, que vale ${mostra_valor(q.certa.at(-1))}` : "";
		return `Passo ${q.k + 1}: chega “${q.c}”${letra}. Como fica a pilha de valores depois dele?`;
	},
	mostra(ex, q) {
		desenha_texto(ex, q);
		const antes = $("pilha-antes");
		antes.textContent = na_pilha(q.antes);
		antes.classList.toggle("vazia", q.antes.length === 0);
		$("valores-pergunta").textContent = valores_em_texto(ex.valores);
		$("linha-valores").hidden = ex.valores.size === 0;
	},
	campos: (ex, q) => ({pilha: null, saida: q.fim ? "Resultado" : "Pilha de valores depois, do fundo ao topo"}),
	teclas: () => [..."0123456789", "/", "-"].map((texto) => ({texto})),
	confere(ex, q, r, tentativa) {
		const c = confere(q, r.saida);
		// An answer that cannot be read as values is no try.
		const conta = c.lida;
		const encerrada = c.certa || (conta && tentativa >= 2);
		const frases = [c.frase];
		if (encerrada && !c.certa)
			frases.push(`A resposta certa: ${q.certa.map(mostra_valor).join(" ")}.`);
		else if (conta && !c.certa)
			frases.push("Tente outra vez.");
		return {certo: c.certa, encerrada, conta, erro: c.erro === "" ? undefined : c.erro, frases};
	},
	dica: (ex, q) => [dica(q)],
	resultado: (ex, q, marca) => ({regras: regras(q), marca}),
	em_texto: (ex, q, r) => como_mostra(r),
	certa: (ex, q) => esperada(q),
	revisao: (ex, q) => ({
		texto: q.fim ? "o resultado" : `o passo ${q.k + 1}, “${q.c}”`,
		abre() {
			termina_pratica();
			pratica_de_avaliacao(ex.expressao, ex.valores);
		},
	}),
	novos() {
		const semente = semente_nova();
		return [[1, "sem parênteses"], [2, "com parênteses"]].map(([nivel, texto]) => {
			const s = sufixada_de(gera_exercicios(semente, 1, nivel)[0]);
			return {texto: `${texto}, ${[...s].join(" ")}`, href: `?avaliar#${encodeURIComponent(s)}`, abre: () => converta_e_avalie(s)};
		});
	},
};

// The exercise of the postfix text s with the letters' values, or the
// sentence that says why it cannot be evaluated.
async function exercicio(s, valores) {
	await prepara_avaliacao();
	const av = avaliacao_de(s, valores);
	if (av.erro !== "") {
		const passo = av.passos.at(-1);
		return {falha: FALHAS[av.erro](passo?.erro === av.erro ? passo.c : "")};
	}
	return {expressao: s, valores, av, perguntas: questoes(av), simbolos: simbolos(s)};
}

function mostra_falha(frase) {
	const e = $("aviso-avaliacao");
	e.textContent = frase === "" ? "" : `Esta expressão não pode ser avaliada. ${frase}`;
	e.hidden = frase === "";
}

// Practice of evaluating the postfix text s, its letters valued by the map
// valores, started by origem.
export async function pratica_de_avaliacao(s, valores, opcoes = {}) {
	const ex = await exercicio(s, valores);
	mostra_falha(ex.falha ?? "");
	if (ex.falha === undefined)
		comeca_pratica(AVALIACAO, ex, opcoes);
}

// Small values for the letters of s, drawn again where they would divide
// by zero.
async function valores_para(s) {
	await prepara_avaliacao();
	return sorteia_valores(s, avaliacao_de, sorteia);
}

// The address's evaluation: ?avaliar#TEXT, and &valores=... or values
// drawn for the letters that it names none for; a value that cannot be
// read is said.
export async function avaliacao_do_endereco(texto, busca) {
	const pedidos = busca.get("valores");
	let valores = pedidos === null || pedidos === "" ? new Map() : le_valores(pedidos);
	const aviso = valores === null ? `Os valores devem ser como a=2,b=5, e não “${pedidos}”: a página deu outros.` : "";
	valores ??= new Map();
	if (letras_de(texto).some((l) => !valores.has(l))) {
		const sorteados = await valores_para(texto);
		valores = new Map([...sorteados, ...valores]);
	}
	await pratica_de_avaliacao(texto, valores, {origem: "endereco"});
	if (aviso !== "" && $("aviso-avaliacao").hidden) {
		$("aviso-avaliacao").textContent = aviso;
		$("aviso-avaliacao").hidden = false;
	}
}

// Evaluation practice of the postfix text s: digits keep their own values,
// letters get small values. The address stays the box's expression's.
export async function converta_e_avalie(s) {
	const texto = simbolos(s).join("");
	await pratica_de_avaliacao(texto, await valores_para(texto), {origem: "conversao"});
}

// The step view's button follows the conversion shown, whose steps are t
// (none when it failed).
export function mostra_converta_e_avalie(t) {
	const r = resultado_avaliavel(t);
	$("linha-avaliar").hidden = r === "";
	$("avaliar-resultado").dataset.sufixada = r;
}

export function liga_avaliacao() {
	$("avaliar-resultado").addEventListener("click", (e) => converta_e_avalie(e.target.dataset.sufixada));
	// On a conversion's score, its result can be evaluated next.
	observa_pratica((evento) => {
		const botao = $("avaliar-pratica");
		if (evento.tipo === "exercicio" && pratica?.tipo.nome === "conversao") {
			const r = resultado_avaliavel(pratica.ex.t);
			botao.hidden = r === "";
			botao.dataset.sufixada = r;
		} else if (evento.tipo === "inicio" || evento.tipo === "saida") {
			botao.hidden = true;
			mostra_falha("");
		}
	});
	$("avaliar-pratica").addEventListener("click", (e) => {
		const s = e.target.dataset.sufixada;
		termina_pratica();
		converta_e_avalie(s);
	});
}
