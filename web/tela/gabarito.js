// The full key of a worksheet, laid out as the student's copy is: the same
// heading, rules and example, each exercise's table in the same place with
// its cells filled, the rows that decide marked, and a points line. Each
// set of a key (variant A, then B) starts on a page of its own.

import {correcao} from "../logica/correcao.js";
import {poe_filhos} from "./elemento.js";
import {codigo_do_resultado, linha_de_pontos, tabela_da_folha, titulo_do_exercicio} from "./tabela_folha.js";

const LEGENDA = "▶ linha que decide: um ponto cada, e um pelo resultado";

function chave(s, t, i, prefixo) {
	const li = document.createElement("li");
	li.className = "chave";
	li.dataset.expressao = s;
	const titulo = `${prefixo}-${i + 1}`;
	const {marcadas, pontos} = correcao(t);
	li.append(titulo_do_exercicio(titulo, i, s), tabela_da_folha(t, false, titulo, new Set(marcadas)),
		linha_de_pontos("Resultado: ", codigo_do_resultado(t), ` · ${pontos} ${pontos === 1 ? "ponto" : "pontos"}: 1 + ${marcadas.length} ▶`));
	return li;
}

// The sheet's rules and example, as its first page has them, the example's
// deciding rows marked: the key's first page keeps their room.
function regras(exemplo) {
	const r = document.getElementById("regras-folha").cloneNode(true);
	r.removeAttribute("id");
	const tabela = r.querySelector("#exemplo-folha");
	const titulo = r.querySelector("#titulo-exemplo");
	tabela.removeAttribute("id");
	titulo.id = `${exemplo.id}-titulo`;
	tabela.replaceChildren(tabela_da_folha(exemplo.t, false, titulo.id, new Set(correcao(exemplo.t).marcadas)));
	return r;
}

// The key of the sets conjuntos, each {variante, codigo, sobre, itens: [{s,
// t}]}, the first titled by the id titulo; the example's steps exemplo.
export function gabarito(conjuntos, exemplo, cabeca, titulo) {
	return conjuntos.map(({variante, codigo, sobre, itens}, j) => {
		const bloco = document.createElement("div");
		bloco.className = `gabarito-variante variante-${variante}`;
		const c = cabeca.cloneNode(true);
		c.querySelector(".nome-da-folha").textContent = `Folha ${codigo}`;
		const h2 = document.createElement("h2");
		const legenda = document.createElement("span");
		legenda.className = "legenda";
		legenda.textContent = LEGENDA;
		h2.append(conjuntos.length > 1 ? `Gabarito, variante ${variante} ` : "Gabarito ", legenda);
		h2.id = j === 0 ? titulo : `${titulo}-${j + 1}`;
		const p = document.createElement("p");
		if (j === 0)
			p.id = "sobre-gabarito";
		p.textContent = `Da folha ${codigo}: ${sobre}.`;
		const lista = document.createElement("ol");
		lista.className = "lista-chaves";
		poe_filhos(lista, itens.map(({s, t}, i) => chave(s, t, i, `chave-${variante}`)));
		bloco.append(c, h2, p, regras({...exemplo, id: `exemplo-${variante}`}), lista);
		return bloco;
	});
}
