// The teacher's class view (?turma): the students' codes pasted or opened
// from files, read in this browser alone, and drawn as a table that sorts
// by any column, a picture of each rule's mastery with its figures, and a
// CSV to download.

import {COLUNAS, contagem_por_regra, csv_da_turma, le_turma, linha_do_aluno, ordena, resumo_da_turma} from "../logica/turma.js";
import {a_vista} from "../logica/endereco.js";
import {data_e_hora} from "../logica/relatorio.js";
import {$, baixa, poe_filhos} from "./elemento.js";
import {guarda_turma, turma_guardada} from "./guarda_turma.js";

const PAUSA = 150; // ms without a key before the pasted text is read again
// Notices listed: past them, how many more. A paste of thousands of bad
// lines gives as many notices, which no one reads one by one.
const MAIS_AVISOS = 500;
// Rows of each part of the printed table, which fits an A4 page whole.
const FILAS_IMPRESSAS = 25;
const SVG = "http://www.w3.org/2000/svg";

// What the view shows: the files opened, the rows read, and their order.
let arquivos = [];
let linhas = [];
let ordem = {chave: "nome", crescente: true};

// ---- The table

function desenha_cabeca() {
	const tr = $("tabela-turma").tHead.rows[0];
	tr.replaceChildren(...COLUNAS.map((c) => {
		const th = document.createElement("th");
		th.scope = "col";
		th.dataset.coluna = c.chave;
		const b = document.createElement("button");
		b.type = "button";
		b.textContent = c.titulo;
		b.addEventListener("click", () => {
			ordem = {chave: c.chave, crescente: ordem.chave === c.chave ? !ordem.crescente : true};
			desenha_tabela();
		});
		th.append(b);
		return th;
	}));
}

function fila(l) {
	const tr = document.createElement("tr");
	COLUNAS.forEach((c, i) => {
		const td = document.createElement(i === 0 ? "th" : "td");
		if (i === 0)
			td.scope = "row";
		td.textContent = c.celula(l);
		tr.append(td);
	});
	return tr;
}

// Printed, the table goes in parts that each fit a page, every part with
// its heading, the view's title and the moment: WebKit repeats no table's
// heading on a new page, and Chromium repeats it blank, for its buttons.
function desenha_impressa(ordenadas) {
	const partes = [];
	for (let i = 0; i < ordenadas.length; i += FILAS_IMPRESSAS) {
		const t = document.createElement("table");
		const ate = Math.min(i + FILAS_IMPRESSAS, ordenadas.length);
		t.createCaption().textContent = `${$("titulo-turma").textContent}, ${data_e_hora(Date.now())}: alunos ${i + 1} a ${ate} de ${ordenadas.length}`;
		const cabeca = t.createTHead().insertRow();
		for (const c of COLUNAS) {
			const th = document.createElement("th");
			th.scope = "col";
			th.textContent = c.titulo;
			cabeca.append(th);
		}
		t.createTBody().append(...ordenadas.slice(i, ate).map(fila));
		partes.push(t);
	}
	poe_filhos($("impressao-turma"), partes);
}

function desenha_tabela() {
	for (const th of $("tabela-turma").tHead.rows[0].cells)
		if (th.dataset.coluna === ordem.chave)
			th.setAttribute("aria-sort", ordem.crescente ? "ascending" : "descending");
		else
			th.removeAttribute("aria-sort");
	const ordenadas = ordena(linhas, ordem.chave, ordem.crescente);
	poe_filhos($("tabela-turma").tBodies[0], ordenadas.map(fila));
	desenha_impressa(ordenadas);
}

// ---- The picture

const LARGURA = 640;
const BARRAS = 420; // px of the bars; the figures follow them
const ROTULO = 18; // px for a rule's name above its bar
const BARRA = 22;
const ENTRE = 10;

function no(tipo, atributos, texto = null) {
	const e = document.createElementNS(SVG, tipo);
	for (const [k, v] of Object.entries(atributos))
		e.setAttribute(k, String(v));
	if (texto !== null)
		e.textContent = texto;
	return e;
}

// One bar a rule: those who mastered it, then those who have not yet, in
// proportion to the class, with the figures beside it and in the table
// that follows, which is the picture's text.
function desenha_grafico(contagem, n) {
	const altura = contagem.length * (ROTULO + BARRA + ENTRE);
	const svg = no("svg", {viewBox: `0 0 ${LARGURA} ${altura}`, width: "100%", role: "img", "aria-labelledby": "titulo-grafico", "aria-describedby": "contagem-turma"});
	contagem.forEach((r, i) => {
		const y = i * (ROTULO + BARRA + ENTRE);
		const g = no("g", {"data-regra": r.regra, "data-dominaram": r.dominaram, "data-ainda-nao": r.ainda_nao});
		g.append(no("text", {x: 0, y: y + ROTULO - 5, class: "nome-regra"}, r.nome));
		const w = n === 0 ? 0 : BARRAS * r.dominaram / n;
		g.append(no("rect", {x: 0, y: y + ROTULO, width: BARRAS, height: BARRA, class: "ainda-nao"}));
		g.append(no("rect", {x: 0, y: y + ROTULO, width: w, height: BARRA, class: "dominaram"}));
		g.append(no("text", {x: BARRAS + 8, y: y + ROTULO + BARRA / 2, class: "cifra"}, `${r.dominaram} dominaram, ${r.ainda_nao} ainda não`));
		svg.append(g);
	});
	$("grafico-turma").replaceChildren(svg);
	$("contagem-turma").tBodies[0].replaceChildren(...contagem.map((r) => {
		const tr = document.createElement("tr");
		tr.dataset.regra = r.regra;
		const th = document.createElement("th");
		th.scope = "row";
		th.textContent = r.nome;
		tr.append(th);
		tr.insertCell().textContent = String(r.dominaram);
		tr.insertCell().textContent = String(r.ainda_nao);
		return tr;
	}));
}

// ---- Reading

function mostra_avisos(avisos) {
	const lista = document.createElement("ul");
	poe_filhos(lista, avisos.slice(0, MAIS_AVISOS).map((a) => {
		const li = document.createElement("li");
		li.dataset.tipo = a.tipo;
		li.textContent = a.texto;
		return li;
	}));
	if (avisos.length > MAIS_AVISOS) {
		const li = document.createElement("li");
		li.dataset.tipo = "mais";
		li.textContent = `… e mais ${avisos.length - MAIS_AVISOS} avisos.`;
		lista.append(li);
	}
	$("avisos-turma").replaceChildren(lista);
	$("avisos-turma").hidden = avisos.length === 0;
}

// Draws the students' rows l, the notices and the summary.
function desenha(l, avisos, resumo) {
	linhas = l;
	mostra_avisos(avisos);
	$("resumo-turma").textContent = resumo;
	$("baixar-csv").disabled = linhas.length === 0;
	desenha_tabela();
	desenha_grafico(contagem_por_regra(linhas), linhas.length);
}

// Where the reading fails, the view says so and shows nothing of the
// reading before, which no longer matches what is there.
function falhou(o_que, e) {
	desenha([], [], `Não foi possível ler ${o_que}: o navegador parou a leitura (${e.name}: ${e.message}). A tabela ficou vazia; abra os códigos em partes menores.`);
}

// What the page could not do with the class it found kept, and with
// keeping it ("" when nothing).
let aviso_guardada = "";
let aviso_guardando = "";

// Reads the pasted text and the files again, and draws what they give.
export function le_tudo() {
	const fontes = [{nome: "Texto colado", texto: $("codigos-turma").value}, ...arquivos];
	aviso_guardando = guarda_turma($("codigos-turma").value, arquivos);
	desenha_fontes();
	try {
		const {alunos, avisos} = le_turma(fontes);
		desenha(alunos.map(linha_do_aluno), avisos, resumo_da_turma(alunos.length, avisos));
	} catch (e) {
		falhou("o texto colado e os arquivos", e);
	}
}

// ---- What has been read

// Each source read, with a button that takes it out.
function desenha_fontes() {
	const fontes = [];
	const fonte = (nome, tira) => {
		const li = document.createElement("li");
		const b = document.createElement("button");
		b.type = "button";
		b.textContent = "Tirar";
		b.setAttribute("aria-label", `Tirar ${nome}`);
		b.addEventListener("click", tira);
		li.append(`${nome} `, b);
		fontes.push(li);
	};
	if ($("codigos-turma").value.trim() !== "")
		fonte("o texto colado", () => {
			$("codigos-turma").value = "";
			le_tudo();
		});
	for (const a of arquivos)
		fonte(a_vista(a.nome), () => {
			arquivos = arquivos.filter((x) => x !== a);
			le_tudo();
		});
	poe_filhos($("fontes-turma"), fontes);
	$("sem-fontes").hidden = fontes.length > 0;
	$("esquecer-turma").disabled = fontes.length === 0;
	$("aviso-guardada").textContent = [aviso_guardada, aviso_guardando].filter((x) => x !== "").join(" ");
}

// Files opened are added to those read before; the same file again, by
// its name and text, is read once.
async function abre_arquivos(lista) {
	let novos;
	try {
		novos = await Promise.all([...lista].map(async (f) => ({nome: f.name, texto: await f.text(), arquivo: true})));
	} catch (e) {
		falhou("os arquivos", e);
		return;
	}
	for (const f of novos)
		if (!arquivos.some((a) => a.nome === f.nome && a.texto === f.texto))
			arquivos.push(f);
	le_tudo();
}

// Asks before the class is forgotten; the button that keeps it has the
// focus, and Escape keeps it too.
function pede_esquecer() {
	const d = $("confirma-esquecer");
	d.returnValue = "";
	d.addEventListener("close", () => {
		if (d.returnValue !== "esquecer")
			return;
		arquivos = [];
		$("codigos-turma").value = "";
		le_tudo();
	}, {once: true});
	d.showModal();
}

// Shows the class view in place of the converter.
export function abre_turma() {
	document.body.classList.add("em-turma");
	$("turma").hidden = false;
	$("volta-turma").href = location.pathname;
	desenha_cabeca();
	let relogio = 0;
	$("codigos-turma").addEventListener("input", () => {
		clearTimeout(relogio);
		relogio = setTimeout(le_tudo, PAUSA);
	});
	$("arquivos-turma").addEventListener("change", async (e) => {
		await abre_arquivos(e.target.files);
		// The same file may be chosen again, after it is taken out.
		e.target.value = "";
	});
	$("esquecer-turma").addEventListener("click", pede_esquecer);
	const guardada = turma_guardada();
	$("codigos-turma").value = guardada.colado;
	arquivos = guardada.arquivos;
	aviso_guardada = guardada.aviso;
	$("baixar-csv").addEventListener("click", () => {
		const csv = csv_da_turma(ordena(linhas, ordem.chave, ordem.crescente));
		baixa(new Blob([csv], {type: "text/csv;charset=utf-8"}), "turma.csv");
	});
	$("imprimir-turma").addEventListener("click", () => print());
	// The moment printed is the print's.
	addEventListener("beforeprint", () => {
		if (!$("turma").hidden)
			desenha_tabela();
	});
	le_tudo();
}
