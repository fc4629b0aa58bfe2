// The teacher's kit for a programming assignment (?programa): the cases
// picked, the files for VPL, GitHub Classroom and a plain shell, and the
// statement, on the page and printed. Each expected output is the tool's
// own, run here.

import {CORRIGE} from "../logica/corrige.js";
import {enunciado, em_markdown} from "../logica/enunciado.js";
import {CASOS, autograding, casos_do_professor, casos_vpl, membros_do_zip, tempo_vpl} from "../logica/casos.js";
import {zip_guardado} from "../logica/zip.js";
import {corre, prepara_instancia} from "../modulo/modulo.js";
import {$, baixa, imprime_com} from "./elemento.js";

const PAUSA = 300; // ms without a key before the teacher's expressions are read again

// The tool's output for each expression (null: no argument) and name, run
// once: the files are made from these.
const saidas = new Map();
const chave = (e, nome) => (e === null ? `\u0000${nome}` : `\u0001${e}`);

async function roda(e, nome) {
	const k = chave(e, nome);
	if (saidas.has(k))
		return;
	const b = new TextEncoder().encode(e ?? nome);
	await prepara_instancia(b.length);
	saidas.set(k, corre(b, e === null).traco.slice());
}

const executa = (e, nome) => saidas.get(chave(e, nome));

// The cases ticked and the teacher's own.
function escolhidos() {
	const marcados = CASOS.filter((c, i) => $(`caso-programacao-${i}`).checked);
	return [...marcados, ...casos_do_professor($("proprias-programacao").value)];
}

// Runs the tool for every file's cases and names; gives the cases.
async function prepara() {
	const casos = escolhidos();
	for (const c of casos)
		for (const nome of ["./vpl_test", "./sufixada", $("nome-programacao").value])
			await roda(c.expressao, nome);
	for (const e of ["a+b*c", "(a+b"])
		await roda(e, "./sufixada");
	return casos;
}

function nota(texto) {
	$("nota-programacao").textContent = texto;
	$("nota-programacao").hidden = false;
}

// Says how many cases there are, which VPL cannot take and why, and what
// maximum execution time VPL needs for them.
async function resume() {
	const casos = await prepara();
	const vpl = casos_vpl(casos, executa);
	$("resumo-programacao").textContent = `${casos.length} ${casos.length === 1 ? "caso escolhido" : "casos escolhidos"}; ${vpl.casos} no VPL.`;
	const itens = vpl.fora.map(({caso, motivo}) => {
		const li = document.createElement("li");
		li.textContent = `${caso.nome} (“${caso.expressao}”) fica fora do VPL: a expressão ${motivo}.`;
		return li;
	});
	const ul = document.createElement("ul");
	ul.append(...itens);
	$("fora-programacao").replaceChildren(ul);
	$("fora-programacao").hidden = itens.length === 0;
	$("tempo-programacao").textContent = `VPL: em Opções de execução, ponha o tempo máximo de execução em pelo menos ${tempo_vpl(vpl.casos)} segundos para estes ${vpl.casos} casos (2 s por caso e 10 s para compilar). O VPL divide esse tempo entre os casos e, quando cada um fica com 1 s ou menos, para com “Global timeout” e nota mínima; sem valor definido, são 20 s, que bastam só até 5 casos.`;
	mostra_enunciado();
}

// The statement as the page shows and prints it: text between backquotes
// is code.
function com_codigo(e, texto) {
	texto.split("`").forEach((parte, i) => {
		if (i % 2 === 0) {
			e.append(parte);
		} else {
			const c = document.createElement("code");
			c.textContent = parte;
			e.append(c);
		}
	});
	return e;
}

function mostra_enunciado() {
	const blocos = enunciado(executa).map((b) => {
		if (b.tipo === "ul") {
			const ul = document.createElement("ul");
			ul.append(...b.itens.map((i) => com_codigo(document.createElement("li"), i)));
			return ul;
		}
		if (b.tipo === "pre") {
			const pre = document.createElement("pre");
			pre.textContent = b.texto;
			return pre;
		}
		return com_codigo(document.createElement({h1: "h3", h2: "h4"}[b.tipo] ?? "p"), b.texto);
	});
	$("enunciado-programacao").replaceChildren(...blocos);
}

async function baixa_arquivo(qual) {
	const casos = await prepara();
	if (casos.length === 0) {
		nota("Escolha ao menos um caso.");
		return;
	}
	if (qual === "vpl") {
		const vpl = casos_vpl(casos, executa);
		baixa(new Blob([vpl.bytes], {type: "text/plain"}), "vpl_evaluate.cases");
		nota(`Baixado: vpl_evaluate.cases, com ${vpl.casos} casos. No VPL: Casos de teste, e envie o arquivo como está; o tempo máximo de execução precisa de pelo menos ${tempo_vpl(vpl.casos)} s.`);
	} else if (qual === "github") {
		baixa(new Blob([autograding(casos, executa, $("nome-programacao").value, $("compila-programacao").value)], {type: "application/json"}), "autograding.json");
		nota(`Baixado: autograding.json, com ${casos.length} casos de 1 ponto. No repositório modelo: .github/classroom/autograding.json.`);
	} else if (qual === "zip") {
		const m = membros_do_zip(casos, executa, CORRIGE);
		baixa(new Blob([zip_guardado(m, Math.floor(Date.now() / 1000))], {type: "application/zip"}), "casos.zip");
		nota(`Baixado: casos.zip, com ${casos.length} casos e corrige.sh. Descompacte e rode: sh corrige.sh ./sufixada`);
	} else {
		baixa(new Blob([em_markdown(enunciado(executa))], {type: "text/markdown;charset=utf-8"}), "enunciado.md");
		nota("Baixado: enunciado.md.");
	}
}

function desenha_lista() {
	$("lista-programacao").replaceChildren(...CASOS.map((c, i) => {
		const li = document.createElement("li");
		const rotulo = document.createElement("label");
		const caixa = document.createElement("input");
		caixa.type = "checkbox";
		caixa.id = `caso-programacao-${i}`;
		caixa.checked = true;
		caixa.addEventListener("change", resume);
		const nome = document.createElement("strong");
		nome.textContent = c.nome;
		const expressao = document.createElement("code");
		expressao.textContent = c.expressao === null ? "(sem argumento)" : `“${c.expressao}”`;
		rotulo.append(caixa, " ", nome, " ", expressao, `: ${c.frase}`);
		li.append(rotulo);
		return li;
	}));
}

// Shows the kit in place of the converter.
export async function abre_programacao() {
	document.body.classList.add("em-programacao");
	$("programacao").hidden = false;
	$("volta-programacao").href = location.pathname;
	desenha_lista();
	let relogio = 0;
	for (const id of ["proprias-programacao", "nome-programacao"])
		$(id).addEventListener("input", () => {
			clearTimeout(relogio);
			relogio = setTimeout(resume, PAUSA);
		});
	$("baixar-vpl").addEventListener("click", () => baixa_arquivo("vpl"));
	$("baixar-github").addEventListener("click", () => baixa_arquivo("github"));
	$("baixar-zip").addEventListener("click", () => baixa_arquivo("zip"));
	$("baixar-enunciado").addEventListener("click", () => baixa_arquivo("enunciado"));
	$("imprimir-enunciado").addEventListener("click", () => imprime_com("imprime-enunciado"));
	await resume();
	document.body.dataset.pronta = "programa";
}
