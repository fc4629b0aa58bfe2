// The student's checker (?confere-programa#EXPRESSION): their program's
// output, pasted or opened from a file, against the tool's own, run here.

import {confere_programa} from "../logica/confere_programa.js";
import {corta_no_nulo, do_fragmento} from "../logica/endereco.js";
import {indexa} from "../logica/traco.js";
import {corre, prepara_instancia} from "../modulo/modulo.js";
import {$, com_texto} from "./elemento.js";

const PAUSA = 200; // ms without a key before the texts are compared again

// A text box keeps no carriage return: what was pasted is kept as it came,
// for as long as the box still shows it, and so is what a file held.
let cru = null;
const sem_cr = (s) => s.replace(/\r\n?/g, "\n");
const do_aluno = () => (cru !== null && sem_cr(cru) === $("saida-confere").value ? cru : $("saida-confere").value);

// A line as it is shown beside the other: between « » so that its blanks
// show, and with its carriage return and tabs by name.
const a_vista = (l) => (l === null ? "(nenhuma)" : `«${l.replaceAll("\r", "<CR>").replaceAll("\t", "<TAB>")}»`);

function mostra_primeira(p) {
	const partes = [com_texto("p", `Primeira diferença: linha ${p.linha}${p.coluna > 0 ? `, caractere ${p.coluna}` : ""}.`)];
	const pre = document.createElement("pre");
	pre.id = "linhas-confere";
	let texto = `esperada: ${a_vista(p.esperada)}\nrecebida: ${a_vista(p.recebida)}`;
	if (p.coluna > 0)
		texto += `\n${" ".repeat("recebida: «".length + p.coluna - 1)}^`;
	pre.textContent = texto;
	partes.push(pre, ...p.avisos.map((a) => com_texto("p", a, "aviso-confere")));
	return partes;
}

function mostra_regra(d) {
	const partes = [];
	const p = document.createElement("p");
	p.id = "regra-confere";
	if (d.erro !== "") {
		const codigo = document.createElement("code");
		codigo.textContent = d.erro;
		p.append("A regra que o seu programa quebra aqui (", codigo, "): ");
	}
	p.append(d.frases.join(" "));
	partes.push(p);
	if (d.exemplo !== "") {
		const q = document.createElement("p");
		const b = document.createElement("button");
		b.type = "button";
		b.textContent = `Testar com “${d.exemplo}”`;
		b.addEventListener("click", () => {
			$("expressao-confere").value = d.exemplo;
			history.replaceState(null, "", `#${encodeURIComponent(d.exemplo)}`);
			confere();
		});
		q.append(`A expressão mais simples que mostra essa regra é “${d.exemplo}”: rode o seu programa com ela. `, b);
		partes.push(q);
	}
	return partes;
}

function mostra_resultado(r) {
	const p = document.createElement("p");
	p.id = "resultado-confere";
	if (r.certo)
		p.textContent = `A linha do resultado está certa: ${a_vista(r.esperado)}.`;
	else if (r.recebido === null)
		p.textContent = `Não há linha do resultado na saída do seu programa; a esperada é ${a_vista(r.esperado)}.`;
	else
		p.textContent = `A linha do resultado está errada: a esperada é ${a_vista(r.esperado)}, e a do seu programa, ${a_vista(r.recebido)}.`;
	return p;
}

async function confere() {
	const texto = do_aluno();
	if (texto === "") {
		$("resposta-confere").replaceChildren(com_texto("p", "Cole a saída do seu programa, ou abra o arquivo com ela."));
		return;
	}
	// As a command line passes it: ended by its first NUL.
	const b = new TextEncoder().encode(corta_no_nulo($("expressao-confere").value)[0]);
	await prepara_instancia(b.length);
	const traco = corre(b).traco.slice();
	const r = confere_programa(traco, indexa(traco, b.length), b, texto);
	const partes = [];
	if (r.igual)
		partes.push(com_texto("p", "A saída do seu programa é igual à da ferramenta, byte a byte.", "certo-confere"));
	partes.push(...r.avisos.map((a) => com_texto("p", a, "aviso-confere")));
	if (r.primeira !== null)
		partes.push(...mostra_primeira(r.primeira));
	else if (!r.igual)
		partes.push(com_texto("p", "Fora isso, as linhas são iguais às da ferramenta."));
	if (r.regra !== null)
		partes.push(...mostra_regra(r.regra));
	partes.push(mostra_resultado(r.resultado));
	$("resposta-confere").replaceChildren(...partes);
}

// Shows the checker in place of the converter.
export function abre_confere_programa() {
	document.body.classList.add("em-confere");
	$("confere-programa").hidden = false;
	$("volta-confere").href = location.pathname;
	if (location.hash.length > 1)
		$("expressao-confere").value = do_fragmento(location.hash.slice(1)).texto;
	let relogio = 0;
	const depois = () => {
		clearTimeout(relogio);
		relogio = setTimeout(confere, PAUSA);
	};
	$("expressao-confere").addEventListener("input", () => {
		history.replaceState(null, "", `#${encodeURIComponent($("expressao-confere").value)}`);
		depois();
	});
	$("saida-confere").addEventListener("input", depois);
	// The pasted text goes in as it came, carriage returns and all.
	$("saida-confere").addEventListener("paste", (e) => {
		const s = e.clipboardData.getData("text/plain");
		e.preventDefault();
		const caixa = $("saida-confere");
		caixa.setRangeText(s, caixa.selectionStart, caixa.selectionEnd, "end");
		cru = caixa.value === sem_cr(s) ? s : null;
		depois();
	});
	$("arquivo-confere").addEventListener("change", async (e) => {
		const f = e.target.files[0];
		if (f === undefined)
			return;
		cru = new TextDecoder().decode(await f.arrayBuffer());
		$("saida-confere").value = cru;
		confere();
	});
	confere();
	document.body.dataset.pronta = "confere-programa";
}
