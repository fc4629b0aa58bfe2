"use strict";
// Runs sufixada, compiled to WebAssembly, on the expression as it is typed,
// and reads the trace it wrote in the module's memory one step at a time:
// the trace of a long expression is far too large to become one string or
// one element, so only the steps in view are ever turned into text.

const LIMITE_SAIDA = 1 << 20; // #saida holds the text up to this many bytes
const JANELA = 40; // bytes of the expression shown either side of the current one
const MAIS_PILHA = 60; // stack entries drawn, counted from the top
const MAIS_SAIDA = 200; // output bytes drawn, counted from the last
const MAIS_CELULA = 2000; // bytes in one cell of the table
const MAIS_IMPRESSAO = 5000; // rows printed

const $ = (id) => document.getElementById(id);

// ---- The module

// Thrown by proc_exit to leave the module the way exit leaves a process.
class Fim {
	constructor(estado) {
		this.estado = estado;
	}
}

let modulo;
let instancia = null;
let erro = [];

// The four WASI calls the C library makes: standard error is kept, seeking
// is refused, and exit ends the call in progress.
function importacoes(memoria) {
	return {
		wasi_snapshot_preview1: {
			fd_write(fd, iovs, k, escritos) {
				const v = new DataView(memoria().buffer);
				let total = 0;
				for (let i = 0; i < k; i++) {
					const p = v.getUint32(iovs + 8 * i, true);
					const m = v.getUint32(iovs + 8 * i + 4, true);
					if (fd === 2)
						erro.push(...new Uint8Array(v.buffer, p, m));
					total += m;
				}
				v.setUint32(escritos, total, true);
				return 0;
			},
			fd_seek: () => 70, // ESPIPE: standard error is no file
			fd_close: () => 0,
			proc_exit(estado) {
				throw new Fim(estado);
			},
		},
	};
}

async function nova_instancia() {
	let x;
	const r = await WebAssembly.instantiate(modulo, importacoes(() => x.memory));
	x = r.exports;
	x._initialize();
	instancia = x;
}

// Runs the tool on the bytes b, as `sufixada b` would be run; gives the exit
// status, what went to standard output and what went to standard error.
function corre(b) {
	const x = instancia;
	let estado;
	erro = [];
	try {
		const p = x.reserva_infixa(b.length);
		new Uint8Array(x.memory.buffer, p, b.length).set(b);
		estado = x.converte();
	} catch (e) {
		if (!(e instanceof Fim))
			throw e;
		// An exit may leave the module's state half-way: start afresh.
		estado = e.estado;
		instancia = null;
	}
	return {
		estado,
		traco: new Uint8Array(x.memory.buffer, x.saida_texto(), x.saida_tamanho()),
		erro: new TextDecoder().decode(new Uint8Array(erro)),
	};
}

// ---- The trace, read in place

// Where each step's lines start. The item line has ten bytes; the stack line
// holds no line feed; in the expression line every output byte is followed
// by a blank, so its line feed is the first byte not followed by one. Both
// lines start with their label.
function indexa(traco, n) {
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
		while (traco[p + 12 + 2 * j] === 32)
			j++;
		saidos[k] = j;
		p += 12 + 2 * j;
	}
	return {n, traco, pilha, expressao, saidos, fim: p};
}

const ROTULO_PILHA = 7; // "pilha: "
const ROTULO_EXPRESSAO = 11; // "expressao: "

// The converter's state after step k; before the first step when k is -1.
const item = (t, k) => t.traco[t.pilha[k] - 3];
const topo = (t, k) =>
	k < 0 || t.traco[t.pilha[k] + ROTULO_PILHA] === 118 // "vazia."
		? 0
		: (t.expressao[k] - t.pilha[k] - 1 - ROTULO_PILHA) / 2;
const na_pilha = (t, k, i) => t.traco[t.pilha[k] + ROTULO_PILHA + 2 * i];
const saidos = (t, k) => (k < 0 ? 0 : t.saidos[k]);
const na_saida = (t, k, i) => t.traco[t.expressao[k] + ROTULO_EXPRESSAO + 2 * i];

// Each byte as one character, U+0000 to U+00FF, so that text equals bytes.
function latin1(b) {
	let s = "";
	for (let i = 0; i < b.length; i += 8192)
		s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
	return s;
}

// The text after a line's label, without its line feed, cut to a cell.
function resto(t, inicio, fim) {
	const corte = Math.min(fim, inicio + MAIS_CELULA);
	return latin1(t.traco.subarray(inicio, corte)) + (corte < fim ? "…" : "");
}

// ---- Words for bytes

const hex = (c) => c.toString(16).toUpperCase().padStart(2, "0");
const visivel = (c) => c > 32 && c < 127;

function nome(c) {
	if (c === 32)
		return "o espaço";
	if (c === 9)
		return "a tabulação";
	return visivel(c) ? `“${String.fromCharCode(c)}”` : `o byte ${hex(c)}`;
}

const maiuscula = (s) => s[0].toUpperCase() + s.slice(1);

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

// What step k did and why, from the state before it and after it.
function explica(t, k) {
	const c = item(t, k);
	const antes = topo(t, k - 1);
	const saiu = [];
	for (let i = saidos(t, k - 1); i < saidos(t, k); i++)
		saiu.push(na_saida(t, k, i));
	const lista = saiu.map(nome).join(", ");
	const ficou = antes - saiu.length; // entries under those that left

	switch (c) {
	case 32:
		return "O espaço só separa: é ignorado, e a pilha e a saída não mudam.";
	case 40:
		return "“(” vai para a pilha: abre um grupo, e nenhum operador tira da pilha o que está abaixo dele.";
	case 41:
		if (ficou > 0)
			return `“)” fecha o grupo: ${saiu.length > 0 ? `tira ${lista} da pilha para a saída e ` : ""}remove o “(” que o abriu, que não vai para a saída.`;
		return `“)” sem “(” abaixo dele na pilha: ${saiu.length > 0 ? `tira ${lista} da pilha para a saída, que fica vazia,` : "a pilha está vazia,"} e é ignorado.`;
	case 42:
	case 47:
	case 43:
	case 45: {
		const alto = c === 42 || c === 47;
		const porque = (x) =>
			!alto && (x === 42 || x === 47)
				? `${nome(x)}, de precedência maior`
				: `${nome(x)}, de mesma precedência, que veio antes`;
		let s = `${nome(c)} vai para a pilha`;
		s += saiu.length > 0 ? ` depois de tirar dela para a saída ${saiu.map(porque).join("; ")};` : " sem tirar nada dela:";
		if (ficou === 0) {
			s += saiu.length > 0 ? " a pilha ficou vazia." : " a pilha está vazia.";
		} else {
			const x = na_pilha(t, k - 1, ficou - 1);
			s += x === 40 ? " para no “(”, que só um “)” tira." : ` para no ${nome(x)}, de precedência menor.`;
		}
		return maiuscula(s);
	}
	default:
		return maiuscula(`${nome(c)} é um operando: vai direto para a saída.`);
	}
}

// ---- The page

let passos = indexa(new Uint8Array(0), 0);
let entrada = new Uint8Array(0);
let atual = 0;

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
	const branco = $("em-branco").checked;
	const tr = document.createElement("tr");
	tr.setAttribute("aria-rowindex", String(k + 2));
	const celulas = [
		String(k + 1),
		resto(t, t.pilha[k] - 4, t.pilha[k] - 1), // 'c' of item: 'c'
		branco ? "" : resto(t, t.pilha[k] + ROTULO_PILHA, t.expressao[k] - 1),
		branco
			? ""
			: resto(t, t.expressao[k] + ROTULO_EXPRESSAO, t.expressao[k] + ROTULO_EXPRESSAO + 2 * t.saidos[k]),
	];
	for (const c of celulas) {
		const td = document.createElement("td");
		td.textContent = c;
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

function mostra_saida(r) {
	const grande = r.traco.length > LIMITE_SAIDA;
	$("saida").textContent = grande ? "" : latin1(r.traco);
	$("saida").hidden = grande;
	$("copiar").disabled = grande;
	$("aviso-grande").hidden = !grande;
	$("aviso-grande").textContent = `O texto tem ${r.traco.length.toLocaleString("pt")} bytes, mais de 1 MB: grande demais para mostrar aqui, mas pode ser baixado inteiro.`;
	// A UTF-8 terminal shows the result line this way: the bytes of one
	// character always come out side by side.
	const resultado = r.traco.subarray(passos.fim, r.traco.length - 1);
	$("resultado").textContent = r.estado === 0 ? new TextDecoder().decode(resultado) : "";
	$("erro").hidden = r.erro === "";
	$("erro").textContent = r.erro;
}

// Converts the expression and shows the step k of it (the last when k is -1).
async function converte(texto, k) {
	if (instancia === null)
		await nova_instancia();
	// As a command line passes it: in UTF-8, ended by its first NUL.
	const b = new TextEncoder().encode(texto);
	const nul = b.indexOf(0);
	entrada = nul < 0 ? b : b.subarray(0, nul);
	const r = corre(entrada);
	passos = r.estado === 0 ? indexa(r.traco, entrada.length) : indexa(r.traco, 0);
	mostra_saida(r);
	mostra_passo(k < 0 ? passos.n - 1 : k);
	$("impressa").textContent = texto;
	desenha_tabela();
}

function do_endereco() {
	const h = location.hash.slice(1);
	try {
		return decodeURIComponent(h);
	} catch {
		return h; // not percent-encoded UTF-8: taken as it stands
	}
}

// Typing converts once a frame at most, whatever the rate of the keys.
let pedido = null;
function pede(texto, k) {
	if (pedido === null)
		requestAnimationFrame(() => {
			const p = pedido;
			pedido = null;
			converte(p.texto, p.k);
		});
	pedido = {texto, k};
}

function baixa() {
	const a = document.createElement("a");
	a.href = URL.createObjectURL(new Blob([passos.traco], {type: "text/plain"}));
	a.download = "sufixada.txt";
	a.click();
	setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

async function copia() {
	const aviso = $("copiado");
	try {
		await navigator.clipboard.writeText($("saida").textContent);
		aviso.textContent = "Copiado.";
	} catch {
		const s = getSelection();
		s.selectAllChildren($("saida"));
		aviso.textContent = document.execCommand("copy") ? "Copiado." : "Não foi possível copiar: o texto está selecionado.";
	}
}

function liga() {
	const infixa = $("infixa");
	infixa.addEventListener("input", () => {
		history.replaceState(null, "", `#${encodeURIComponent(infixa.value)}`);
		pede(infixa.value, -1);
	});
	addEventListener("hashchange", () => {
		const texto = do_endereco();
		if (texto !== infixa.value) {
			infixa.value = texto;
			pede(texto, 0);
		}
	});
	$("primeiro").addEventListener("click", () => mostra_passo(0));
	$("anterior").addEventListener("click", () => mostra_passo(atual - 1));
	$("proximo").addEventListener("click", () => mostra_passo(atual + 1));
	$("ultimo").addEventListener("click", () => mostra_passo(passos.n - 1));
	$("cursor").addEventListener("input", (e) => mostra_passo(Number(e.target.value) - 1));
	document.addEventListener("keydown", (e) => {
		if (e.target === infixa || e.target === $("cursor") || e.altKey || e.ctrlKey || e.metaKey)
			return;
		const para = {ArrowLeft: atual - 1, ArrowRight: atual + 1, Home: 0, End: passos.n - 1}[e.key];
		if (para === undefined)
			return;
		e.preventDefault();
		mostra_passo(para);
	});
	let rolando = false;
	$("rolagem").addEventListener("scroll", () => {
		if (!rolando)
			requestAnimationFrame(() => {
				rolando = false;
				desenha_tabela();
			});
		rolando = true;
	});
	$("em-branco").addEventListener("change", () => desenha_tabela());
	$("imprimir").addEventListener("click", () => print());
	addEventListener("beforeprint", () => desenha_tabela(true));
	addEventListener("afterprint", () => desenha_tabela());
	$("copiar").addEventListener("click", copia);
	$("baixar").addEventListener("click", baixa);
}

async function comeca() {
	liga();
	modulo = await WebAssembly.compile(Uint8Array.from(atob(modulo_base64), (c) => c.charCodeAt(0)));
	const texto = do_endereco();
	$("infixa").value = texto;
	await converte(texto, 0);
}

comeca();
