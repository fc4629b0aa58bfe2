// More of the mistakes that learners make with the stack method: what each
// would have produced at a question, and the sentence that says what the
// learner did, with the symbols involved. diagnostico.js looks for these
// after its own.
//
// A question and an answer are as diagnostico.js reads them: q is {c,
// antes, certa}, with the stack bottom first; the answer r is {pilha,
// saida} without blanks.

import {enumera, nome} from "./explica.js";
import {OPERADORES, associatividade, e_operador, palavra, precedencia, sai_antes} from "./gramatica.js";

// The operator that a learner puts where two operands meet with nothing
// between them, as algebra reads it.
const VEZES = [...OPERADORES].find((x) => palavra(x) === "a multiplicação");

const nomeia = (x) => (x.length === 1 && x.charCodeAt(0) < 128 ? nome(x.charCodeAt(0)) : `“${x}”`);
const lista = (xs) => enumera(xs.map(nomeia));
const ultimo = (a) => a[a.length - 1];

// A predicted answer: its code or codes (the rule's one first), its stack
// and output, and the entries that its sentence names.
const previsto = (erro, pilha, saida, nomes = {}) => ({erro, pilha: pilha.join(""), saida: saida.join(""), ...nomes});

// The operators above the nearest "(" (or all, without one), top first, and
// where that run starts.
function acima_do_parentese(p) {
	let i = p.length;
	while (i > 0 && p[i - 1] !== "(")
		i--;
	return {inicio: i, ops: p.slice(i).reverse()};
}

// The entries that operator c takes off the stack p by the tool's rule.
function tira_certo(p, c) {
	const saiu = [];
	const pilha = [...p];
	while (pilha.length > 0 && sai_antes(ultimo(pilha), c))
		saiu.push(pilha.pop());
	return {pilha, saiu};
}

function no_operando(q, p, s) {
	const c = q.c;
	const r = [];
	// Eager: an operator taken off and written out as the operand arrives,
	// as if it had its operands already; with the operand, or without it.
	const {ops} = acima_do_parentese(p);
	for (let k = 1; k <= ops.length; k++) {
		const fica = p.slice(0, p.length - k);
		const saiu = ops.slice(0, k);
		r.push(previsto("operador-adiantado", fica, [...s, c, ...saiu], {entradas: saiu}));
		r.push(previsto("operador-adiantado operando-esquecido", fica, [...s, ...saiu], {entradas: saiu}));
	}
	if (s.length > 0) {
		r.push(previsto("saida-reescrita", p, [c]));
		r.push(previsto("operando-primeiro", p, [c, ...s]));
	}
	r.push(previsto("operando-esquecido", p, s));
	return r;
}

function no_operador(q, p, s) {
	const c = q.c;
	const cp = [...q.certa.pilha];
	const cs = [...q.certa.saida];
	const r = [];
	r.push(previsto("saida-e-pilha", cp, [...cs, c]));
	// Unless that is also the right entry taken off and not moved.
	if ([...s, c].join("") !== cs.join(""))
		r.push(previsto("saida-e-pilha", [...p, c], [...s, c]));
	// The operand before it taken back from the output with it.
	const x = ultimo(s);
	if (x !== undefined && !e_operador(x) && x !== "(" && x !== ")") {
		const sem_x = s.slice(0, -1);
		const saiu = cs.slice(s.length);
		r.push(previsto("operando-devolvido", [...cp.slice(0, -1), x, c], [...sem_x, ...saiu], {entrada: x}));
		r.push(previsto("operando-devolvido", [...cp.slice(0, -1), x, c], cs, {entrada: x}));
	}
	r.push(previsto("operador-nao-empilhado", cp.slice(0, -1), cs));
	// Where operators should have left: nothing done at all, or those
	// written out but kept on the stack too.
	const saiu = cs.slice(s.length);
	if (saiu.length > 0) {
		r.push(previsto("nada-mudou", p, s, {entradas: saiu}));
		r.push(previsto("copiado-e-deixado", [...p, c], cs, {entradas: saiu}));
	} else {
		r.push(previsto("operador-nao-empilhado", p, s));
	}
	// A "(" lost from the stack as the operator went on it.
	cp.forEach((x, i) => {
		if (x === "(")
			r.push(previsto("parentese-sumiu", [...cp.slice(0, i), ...cp.slice(i + 1)], cs, {entrada: "("}));
	});
	const topo = ultimo(p);
	if (topo !== undefined && e_operador(topo) && topo !== c)
		r.push(previsto("topo-trocado", [...p.slice(0, -1), c], s, {entrada: topo}));
	// Kept sorted by precedence: the arriving one slides under the higher
	// ones on top.
	let i = p.length;
	while (i > 0 && e_operador(p[i - 1]) && precedencia(p[i - 1]) > precedencia(c))
		i--;
	if (i < p.length)
		r.push(previsto("pilha-ordenada", [...p.slice(0, i), c, ...p.slice(i)], s, {entradas: p.slice(i).reverse()}));
	// Compared through a "(": the right ones taken off above it, then
	// those below it too, the "(" left where it was.
	const {inicio} = acima_do_parentese(p);
	if (inicio > 0) {
		const acima = tira_certo(p.slice(inicio), c);
		const abaixo = tira_certo(p.slice(0, inicio - 1), c);
		if (abaixo.saiu.length > 0)
			r.push(previsto("passou-do-parentese", [...abaixo.pilha, "(", ...acima.pilha, c], [...s, ...acima.saiu, ...abaixo.saiu], {entrada: "("}));
	}
	return r;
}

function no_abre(q, p, s) {
	const r = [];
	r.push(previsto(ultimo(p) === "(" ? "parenteses-fundidos" : "parentese-esquecido", p, s));
	const {ops} = acima_do_parentese(p);
	for (let k = 1; k <= ops.length; k++)
		r.push(previsto("parentese-tira", [...p.slice(0, p.length - k), "("], [...s, ...ops.slice(0, k)], {entradas: ops.slice(0, k)}));
	if (s.length > 0)
		r.push(previsto("multiplicacao-implicita", [...p, VEZES, "("], s));
	return r;
}

function no_fecha(q, p, s) {
	const r = [];
	const {inicio, ops} = acima_do_parentese(p);
	if (inicio === 0 || ops.length === 0)
		return r;
	const abaixo = p.slice(0, inicio - 1);
	const acima = p.slice(inicio);
	const cs = [...q.certa.saida];
	const base = [
		previsto("fecha-deixa-operadores", [...abaixo, ...acima], s, {entradas: ops}),
		previsto("operadores-descartados", abaixo, s, {entradas: ops}),
	];
	if (ops.length > 1) {
		base.push(previsto("fecha-so-um", p.slice(0, -1), [...s, ops[0]], {entradas: ops.slice(0, 1)}));
		base.push(previsto("fecha-so-um", [...abaixo, ...acima.slice(0, -1)], [...s, ops[0]], {entradas: ops.slice(0, 1)}));
	}
	r.push(...base);
	// With the ")" written out as well: two mistakes.
	for (const m of base)
		r.push({...m, erro: `${m.erro} parentese-na-saida`, saida: `${m.saida})`, entradas_2: [")"]});
	r.push({...previsto("parentese-na-saida", [...q.certa.pilha], [...cs, ")"]), entradas: [")"]});
	return r;
}

function no_fim(q, p, s, expressao) {
	const r = [];
	if (p.includes("("))
		r.push(previsto("fim-sem-parentese", [], [...s, ...[...p].reverse().filter((x) => x !== "(")]));
	if (p.length > 1)
		r.push(previsto("fim-so-topo", [], [...s, ultimo(p)], {entrada: ultimo(p)}));
	const e = [...expressao].filter((x) => x !== " ");
	const esquerda = arvore(e, false);
	const direita = arvore(e, true);
	if (esquerda !== null) {
		r.push(previsto("fim-prefixa", [], prefixa(esquerda)));
		r.push(previsto("fim-direita", [], sufixa(direita)));
		const operandos = e.filter((x) => !e_operador(x) && x !== "(" && x !== ")");
		const operadores = e.filter(e_operador);
		r.push(previsto("fim-operadores-no-fim", [], [...operandos, ...operadores]));
		r.push(previsto("fim-operadores-no-fim", [], [...operandos, ...[...operadores].reverse()]));
	}
	r.push(previsto("fim-infixa", [], e));
	return r;
}

// The expression e (its characters, no blanks) as a tree, each operator
// with its own associativity, or all of them right-associative where
// direita: null where it is not a well-formed expression, which has no
// other reading to compare.
function arvore(e, direita) {
	let i = 0;
	const primario = () => {
		const x = e[i];
		if (x === undefined || e_operador(x) || x === ")")
			return null;
		i++;
		if (x !== "(")
			return x;
		const dentro = expressao(1);
		if (dentro === null || e[i] !== ")")
			return null;
		i++;
		return dentro;
	};
	const expressao = (minimo) => {
		let esq = primario();
		while (esq !== null && e_operador(e[i] ?? "") && precedencia(e[i]) >= minimo) {
			const op = e[i++];
			const a_direita = direita || associatividade(op) === "direita";
			const dir = expressao(a_direita ? precedencia(op) : precedencia(op) + 1);
			esq = dir === null ? null : {op, esq, dir};
		}
		return esq;
	};
	const t = expressao(1);
	return t !== null && i === e.length ? t : null;
}

const prefixa = (t) => (typeof t === "string" ? [t] : [t.op, ...prefixa(t.esq), ...prefixa(t.dir)]);
const sufixa = (t) => (typeof t === "string" ? [t] : [...sufixa(t.esq), ...sufixa(t.dir), t.op]);

// What each of these mistakes would have produced at question q, whose
// expression holds the characters expressao.
export function previstos_novos(q, expressao) {
	const p = [...q.antes.pilha];
	const s = [...q.antes.saida];
	if (q.c === "")
		return no_fim(q, p, s, expressao);
	if (q.c === "(")
		return no_abre(q, p, s);
	if (q.c === ")")
		return no_fecha(q, p, s);
	if (e_operador(q.c))
		return no_operador(q, p, s);
	return no_operando(q, p, s);
}

// The result written with the expression's parentheses kept, which no
// prediction places: without them it is the right one.
export function parenteses_mantidos(q, r) {
	const sem = (x) => x.replace(/[()]/g, "");
	return q.c === "" && /[()]/.test(r.saida) && sem(r.saida) === sem(q.certa.saida) && r.saida !== q.certa.saida;
}

// Slips in writing that hide an answer: quotes copied from the prompt, and
// "vazia" left before the symbols. Each gives the answer as meant.
const ASPAS = /["“”'‘’«»]/g;
const VAZIA_ANTES = /^vazi[ao]\.?(?=.)/i;

export const DESLIZES = [
	["aspas", (x, expressao) => (/["“”'‘’«»]/.test(expressao) ? x : x.replace(ASPAS, ""))],
	["vazia-com-simbolo", (x, expressao) => (expressao.startsWith(x) ? x : x.replace(VAZIA_ANTES, ""))],
];

// The sentence that names mistake d, a code of this module, at question q;
// null for a code that is not one.
export function frase_nova(erro, d, q) {
	const c = q.c === "" ? "" : nomeia(q.c);
	const x = d.entrada === undefined ? "" : nomeia(d.entrada);
	const xs = d.entradas === undefined ? "" : lista(d.entradas);
	const plural = (um, varios) => (d.entradas?.length > 1 ? varios : um);
	const s = [...q.antes.saida];
	switch (erro) {
	case "operador-adiantado":
		return `${xs} ${plural("saiu", "saíram")} da pilha para a saída quando chegou o operando ${c}. Um operador só sai quando chega um operador que o tira, um “)” ou o fim: o operando vai para a saída, e a pilha não muda.`;
	case "saida-reescrita":
		return `A saída ficou só com ${c}, e o que já estava nela, ${lista(s)}, sumiu. O que já estava na saída fica; o operando entra depois.`;
	case "operando-primeiro":
		return `${c} foi escrito antes do que já estava na saída. O operando entra no fim da saída, depois de ${lista(s)}.`;
	case "operando-esquecido":
		return `O operando ${c} não foi escrito. Um operando vai direto para a saída, e a pilha não muda.`;
	case "saida-e-pilha":
		return `${c} foi para a saída e também para a pilha. Um operador só entra na pilha: vai para a saída mais tarde.`;
	case "operando-devolvido":
		return `O operando ${x} voltou da saída para a pilha com ${c}. O que está na saída fica lá, e na pilha só entram “(” e operadores.`;
	case "operador-nao-empilhado":
		return `${c} não entrou na pilha. Depois de tirar o que devia, o operador que chega entra no topo da pilha.`;
	case "nada-mudou":
		return `Nada mudou neste passo: a pilha e a saída ficaram como antes de ${c}. ${xs} da pilha ${plural("sai", "saem")} para a saída, e o ${c} que chega entra no topo.`;
	case "copiado-e-deixado":
		return `${xs} ${plural("foi", "foram")} para a saída, mas ${plural("ficou", "ficaram")} também na pilha. O que sai da pilha vai para a saída e deixa a pilha.`;
	case "parentese-sumiu":
		return `O “(” sumiu da pilha. Um operador não tira o “(”: a retirada para nele, e ${c} entra acima dele.`;
	case "topo-trocado":
		return sai_antes(d.entrada, q.c)
			? `${c} ficou no lugar de ${x}, que sumiu. Um operador que sai da pilha vai para a saída; o que chega entra no topo.`
			: `${c} ficou no lugar de ${x}, que sumiu. ${x} não sai da pilha para ${c}: fica, e ${c} entra acima dele.`;
	case "pilha-ordenada":
		return `${c} entrou por baixo de ${xs}. A pilha não se ordena por precedência: o que chega entra sempre no topo, depois de tirar o que devia.`;
	case "parentese-esquecido":
		return "O “(” não entrou na pilha. Um “(” entra na pilha sem tirar nada, e a saída não muda.";
	case "parenteses-fundidos":
		return "Os dois “(” viraram um só na pilha. Cada “(” entra na pilha, mesmo sobre outro “(”: cada um espera o seu “)”.";
	case "parentese-tira":
		return `O “(” tirou ${xs} da pilha. Um “(” não tira nada: entra na pilha, sobre o que estiver nela.`;
	case "multiplicacao-implicita":
		return "Entrou na pilha um “*” que não está na expressão. A ferramenta não lê multiplicação sem sinal: o “(” entra na pilha sozinho.";
	case "fecha-deixa-operadores":
		return `O “(” saiu, mas ${xs} ${plural("ficou", "ficaram")} na pilha. O “)” tira primeiro os operadores acima do “(” para a saída, e só então o “(”.`;
	case "operadores-descartados":
		return `${xs} ${plural("sumiu", "sumiram")} em vez de ir para a saída. O “)” escreve na saída os operadores acima do “(”; só o “(” sai sem ser escrito.`;
	case "fecha-so-um":
		return `Só ${xs} saiu da pilha. O “)” tira todos os operadores acima do “(” mais próximo, não só o do topo.`;
	case "fim-so-topo":
		return `Só o topo, ${x}, saiu da pilha. No fim, tudo o que sobrou na pilha sai, do topo para o fundo.`;
	case "fim-sem-parentese":
		return "O “(” que nunca foi fechado ficou fora do resultado. No fim, a ferramenta escreve tudo o que sobrou na pilha, e esse “(” também.";
	case "fim-direita":
		return "Os operadores do mesmo nível foram agrupados da direita para a esquerda. Eles se agrupam da esquerda para a direita: o que vem antes sai primeiro.";
	case "fim-prefixa":
		return "Esta é a forma prefixa, com cada operador antes dos seus operandos. Na forma sufixa, cada operador vem depois dos seus.";
	case "fim-infixa":
		return "O resultado é a própria expressão. A forma sufixa tem os operandos na mesma ordem, mas cada operador depois dos seus operandos.";
	case "fim-operadores-no-fim":
		return "Todos os operadores ficaram depois de todos os operandos. Um operador sai da pilha assim que chega outro que o tira ou um “)”, e não só no fim.";
	case "fim-com-parenteses":
		return "O resultado tem os parênteses da expressão. Um “(” fechado e o seu “)” nunca vão para a saída.";
	case "aspas":
		return "A resposta tem aspas. Escreva só os símbolos, sem as aspas do enunciado.";
	case "vazia-com-simbolo":
		return "A resposta diz “vazia” e tem símbolos depois. Se há símbolos, não está vazia: escreva só eles.";
	default:
		return null;
	}
}
