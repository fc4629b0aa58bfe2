// The pieces that a worksheet's copies share: an exercise's title, the
// table of its steps, its result, and its points line. The student's copy
// and the key build each exercise of the same pieces, of the same heights
// in print, so that the key's pages hold the sheet's exercises page for
// page.

import {celulas, resultado} from "../logica/traco.js";

// The table of t's steps, one row a character and the last step's, with
// the pilha and expressao cells left blank when em_branco; the steps in
// marcadas (a set, or none) marked as those that decide.
export function tabela_da_folha(t, em_branco, titulo, marcadas = null) {
	const tabela = document.createElement("table");
	tabela.className = "tabela-folha";
	tabela.setAttribute("aria-labelledby", titulo);
	const cabeca = tabela.createTHead().insertRow();
	for (const x of ["passo", "item", "pilha", "saída"]) {
		const th = document.createElement("th");
		th.scope = "col";
		th.textContent = x;
		cabeca.append(th);
	}
	const corpo = tabela.createTBody();
	for (let k = 0; k <= t.n; k++) {
		const c = celulas(t, k);
		if (em_branco)
			c[2] = c[3] = "";
		const tr = corpo.insertRow();
		tr.dataset.passo = c[0];
		for (const x of c)
			tr.insertCell().textContent = x;
		if (marcadas?.has(k))
			tr.className = "decide";
	}
	return tabela;
}

export function titulo_do_exercicio(id, i, s) {
	const h = document.createElement("h3");
	h.id = id;
	const codigo = document.createElement("code");
	codigo.textContent = s;
	h.append(`Exercício ${i + 1}: `, codigo);
	return h;
}

// The result as a UTF-8 terminal shows the result line: an answer, unless
// it is a worked example's.
export function codigo_do_resultado(t, classe = "resposta") {
	const r = document.createElement("code");
	r.className = classe;
	r.textContent = new TextDecoder().decode(resultado(t));
	return r;
}

export function resposta(t) {
	const p = document.createElement("p");
	p.append("Resultado: ", codigo_do_resultado(t));
	return p;
}

// The line under an exercise: on the student's copy, room for the points;
// on the key, the result and what it is worth. One line in either, of one
// height.
export function linha_de_pontos(...partes) {
	const p = document.createElement("p");
	p.className = "pontos";
	p.append(...(partes.length > 0 ? partes : ["Pontos: ________"]));
	return p;
}

// An exercise's link to practise it, which pratica() starts in place of
// the address endereco, and its result behind "Ver o resultado", for the
// teacher's view: neither is printed for the student.
export function pratica_e_resultado(endereco, pratica, resultado) {
	const a = document.createElement("a");
	a.href = endereco;
	a.textContent = "Praticar este exercício";
	a.addEventListener("click", (e) => {
		e.preventDefault();
		pratica();
	});
	const link = document.createElement("p");
	link.className = "nao-impressa";
	link.append(a);
	const ver = document.createElement("details");
	ver.className = "so-professor";
	const sumario = document.createElement("summary");
	sumario.textContent = "Ver o resultado";
	ver.append(sumario, resultado);
	return [link, ver];
}
