"use strict";
// The page: converts the expression as it is typed or as the address gives
// it, and shows the console text.

const LIMITE_SAIDA = 1 << 20; // #saida holds the text up to this many bytes

const $ = (id) => document.getElementById(id);

// The last run of the tool: its exit status, its trace and its messages.
let execucao = {estado: 0, traco: new Uint8Array(0), erro: ""};

function mostra_saida() {
	const r = execucao;
	const grande = r.traco.length > LIMITE_SAIDA;
	$("saida").textContent = grande || escondidas ? "" : latin1(r.traco);
	$("saida").hidden = grande || escondidas;
	$("copiar").disabled = grande || escondidas;
	$("baixar").disabled = escondidas;
	const nota = $("nota-saida");
	nota.hidden = !grande && !escondidas;
	nota.textContent = escondidas
		? "O texto do console está escondido, porque mostra as respostas."
		: `O texto tem ${r.traco.length.toLocaleString("pt")} bytes, mais de 1 MB: grande demais para mostrar aqui, mas pode ser baixado inteiro.`;
	// A UTF-8 terminal shows the result line this way: the bytes of one
	// character always come out side by side.
	const linha = r.traco.subarray(passos.fim, r.traco.length - 1);
	$("resultado").textContent = r.estado === 0 && !escondidas ? new TextDecoder().decode(linha) : "";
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
	execucao = r;
	passos = r.estado === 0 ? indexa(r.traco, entrada.length) : indexa(r.traco, 0);
	mostra_saida();
	mostra_passo(k < 0 ? passos.n : k);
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

// Hides the answers all over the page (the stack, the output, the sentences,
// the result line and the console text), or shows them again: for the
// table's exercise mode and for practice.
function esconde_respostas(sim) {
	escondidas = sim;
	$("em-branco").checked = sim;
	mostra_passo(atual);
	desenha_tabela();
	mostra_saida();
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
	$("ultimo").addEventListener("click", () => mostra_passo(passos.n));
	$("cursor").addEventListener("input", (e) => mostra_passo(Number(e.target.value) - 1));
	document.addEventListener("keydown", (e) => {
		if (e.target === infixa || e.target === $("cursor") || e.altKey || e.ctrlKey || e.metaKey)
			return;
		const para = {ArrowLeft: atual - 1, ArrowRight: atual + 1, Home: 0, End: passos.n}[e.key];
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
	$("em-branco").addEventListener("change", (e) => esconde_respostas(e.target.checked));
	$("imprimir").addEventListener("click", () => print());
	addEventListener("beforeprint", () => desenha_tabela(true));
	addEventListener("afterprint", () => desenha_tabela());
	$("copiar").addEventListener("click", copia);
	$("baixar").addEventListener("click", baixa);
	liga_pratica();
	liga_folha();
}

async function comeca() {
	liga();
	modulo = await WebAssembly.compile(Uint8Array.from(atob(modulo_base64), (c) => c.charCodeAt(0)));
	// ?folha=SEED&n=N&nivel=L opens a worksheet; ?pratica, practice.
	const busca = new URLSearchParams(location.search);
	if (busca.has("folha"))
		await abre_folha(busca);
	const texto = do_endereco();
	$("infixa").value = texto;
	await converte(texto, 0);
	if (busca.has("pratica") && !busca.has("folha"))
		comeca_pratica();
}

comeca();
