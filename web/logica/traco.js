// The trace, read where it stands: the trace of a long expression is far too
// large to become one string or one element, so each step is read from its
// bytes only when it is shown.
//
// Step k, from 0 to n - 1, is the step of the expression's byte k, as its
// three lines show it. Step n is the last one, which writes no lines: the
// stack left at the end goes to the output, top first, and the output is
// then the result line's text.

const ROTULO_PILHA = 7; // "pilha: "
const ROTULO_EXPRESSAO = 11; // "expressao: "
const ROTULO_RESULTADO = 10; // "sufixada: "

// Where each step's lines start. The item line has ten bytes; the stack line
// holds no line feed; in the expression line every output byte is followed
// by a blank, so its line feed is the first byte not followed by one. Both
// lines start with their label, and the result line follows the last step.
export function indexa(traco, n) {
	const pilha = new Uint32Array(n);
	const expressao = new Uint32Array(n);
	const saidos = new Uint32Array(n);
	let p = 0;
	let j = 0;
	for (let k = 0; k < n; k++) {
		p += 10;
		pilha[k] = p;
		p = traco.indexOf(10, p) + 1;
		expressao[k] = p;
		while (traco[p + ROTULO_EXPRESSAO + 2 * j + 1] === 32)
			j++;
		saidos[k] = j;
		p += ROTULO_EXPRESSAO + 2 * j + 1;
	}
	return {n, traco, pilha, expressao, saidos, fim: p};
}

// The converter's state after step k (before the first step when k is -1):
// the byte it handled, the depth of its stack and entry i from the bottom,
// the length of its output and its byte i.
export const e_fim = (t, k) => k === t.n;
export const item = (t, k) => t.traco[t.pilha[k] - 3];
export const topo = (t, k) =>
	k < 0 || k >= t.n || t.traco[t.pilha[k] + ROTULO_PILHA] === 118 // "vazia."
		? 0
		: (t.expressao[k] - t.pilha[k] - 1 - ROTULO_PILHA) / 2;
export const na_pilha = (t, k, i) => t.traco[t.pilha[k] + ROTULO_PILHA + 2 * i];
export function saidos(t, k) {
	if (k < 0)
		return 0;
	return e_fim(t, k) ? t.traco.length - 1 - t.fim - ROTULO_RESULTADO : t.saidos[k];
}
export const na_saida = (t, k, i) =>
	e_fim(t, k) ? t.traco[t.fim + ROTULO_RESULTADO + i] : t.traco[t.expressao[k] + ROTULO_EXPRESSAO + 2 * i];

// The result line's text, without its label and its line feed.
export const resultado = (t) => t.traco.subarray(t.fim + ROTULO_RESULTADO, t.traco.length - 1);

// The cells of step k in a table of the steps: its number, and its item,
// stack and output as the trace's lines show them after their labels, each
// cut to m bytes. The last step's are "fim", none, "vazia." and the result,
// shown as the output is.
export function celulas(t, k, m = Infinity) {
	const corta = (b) => latin1(b.subarray(0, m)) + (b.length > m ? "…" : "");
	const trecho = (inicio, fim) => corta(t.traco.subarray(inicio, fim));
	if (e_fim(t, k)) {
		const r = resultado(t);
		const b = new Uint8Array(2 * r.length).fill(32);
		r.forEach((c, i) => (b[2 * i] = c));
		return ["fim", "", "vazia.", corta(b)];
	}
	const e = t.expressao[k] + ROTULO_EXPRESSAO;
	return [String(k + 1), trecho(t.pilha[k] - 4, t.pilha[k] - 1), trecho(t.pilha[k] + ROTULO_PILHA, t.expressao[k] - 1),
		trecho(e, e + 2 * t.saidos[k])];
}

// Each byte as one character, U+0000 to U+00FF, so that text equals bytes.
export function latin1(b) {
	let s = "";
	for (let i = 0; i < b.length; i += 8192)
		s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
	return s;
}

// Text of one character a byte, as the accessors above give it, read as
// the UTF-8 that it is.
export const le_utf8 = (s) => new TextDecoder().decode(Uint8Array.from(s, (c) => c.charCodeAt(0)));

// The whole stack after step k, bottom first, and the whole output, as text
// of one character a byte with no blanks between.
export function pilha_de(t, k) {
	const b = new Uint8Array(topo(t, k));
	for (let i = 0; i < b.length; i++)
		b[i] = na_pilha(t, k, i);
	return latin1(b);
}

export function saida_de(t, k) {
	const b = new Uint8Array(saidos(t, k));
	for (let i = 0; i < b.length; i++)
		b[i] = na_saida(t, k, i);
	return latin1(b);
}
