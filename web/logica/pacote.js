// A SCORM 1.2 package made by the page itself, with no network: the page,
// rebuilt byte for byte from the template that the build embedded in it,
// and a manifest whose launch data opens a worksheet or a level of the
// training path, zipped as the build zips sufixada-scorm.zip.

import {busca_da_folha, busca_da_lista} from "./exercicios.js";
import {busca_do_tipo} from "./folha_avaliacao.js";
import {busca_com_variante} from "./variante.js";
import {zip_guardado} from "./zip.js";

// cmi.launch_data holds at most this many characters.
export const MAIS_LANCAMENTO = 4096;

// A template filled in as CMake's configure_file(@ONLY) fills it: each
// @NAME@ becomes partes[NAME], or nothing.
export const preenche = (molde, partes) => molde.replace(/@([A-Za-z0-9_/.+-]+)@/g, (_, nome) => partes[nome] ?? "");

const em_xml = (s) => s.replace(/[&<>]/g, (c) => ({"&": "&amp;", "<": "&lt;", ">": "&gt;"})[c]);

// Launch data in the words of the page's address busca, in a form that
// every platform's manifest reader keeps whole. ILIAS's keeps only the
// last piece of character data that its XML parser hands it, and the
// parser breaks the text at every "&amp;": the fields are joined by ";"
// instead, which the page's own encoding of a value never leaves. A quote
// is encoded too, as Chamilo writes the launch data into a script between
// quotes.
const em_lancamento = (busca) => busca.replace(/^\?/, "").replaceAll("&", ";").replace(/[!'()*~]/g,
	(c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);

// The launch data of the worksheet f ({semente, n, nivel, variante,
// expressoes, tipo}, as the page keeps it): the students' copy of its
// variant and kind, with no key. Whatever a sheet's address holds, its
// package carries.
export const lancamento_da_folha = (f) => em_lancamento(busca_do_tipo(f.semente === null
	? busca_da_lista(f.expressoes, "aluno")
	: busca_com_variante(busca_da_folha(f.semente, f.n, f.nivel, "aluno"), f.variante ?? "A"), f.tipo));

export const lancamento_do_treino = (nivel) => `nivel=${nivel}`;

// ILIAS reads the manifest 4,096 bytes at a time, and its parser hands
// over the text read so far at the end of each: launch data across such a
// border would lose its first part. Blanks before the element, which every
// reader passes over, move it past the border.
const BLOCO = 4096;

function sem_borda(manifesto, lancamento) {
	const antes = new TextEncoder().encode(manifesto.slice(0, manifesto.indexOf("<adlcp:datafromlms>"))).length +
		"<adlcp:datafromlms>".length;
	const fim = antes + lancamento.length;
	if (lancamento.length > BLOCO || Math.floor(antes / BLOCO) === Math.floor((fim - 1) / BLOCO))
		return manifesto;
	return manifesto.replace("<adlcp:datafromlms>", `${" ".repeat(BLOCO - (antes % BLOCO))}<adlcp:datafromlms>`);
}

// The package of the page, whose template and parts are pagina: {molde,
// partes, manifesto (the manifest's template), epoca (the build's moment,
// which dates the members)}, titled titulo (the organization, which names
// the course's activity, and its item alike) and launched with lancamento
// (ASCII, as the page writes it). The same arguments give the same bytes.
export function pacote_scorm(pagina, titulo, lancamento) {
	const texto = (s) => new TextEncoder().encode(s);
	const manifesto = sem_borda(preenche(pagina.manifesto, {TITULO: em_xml(titulo), LANCAMENTO: em_xml(lancamento)}), em_xml(lancamento));
	return zip_guardado([
		{nome: "imsmanifest.xml", dados: texto(manifesto)},
		{nome: "sufixada.html", dados: texto(preenche(pagina.molde, pagina.partes))},
	], pagina.epoca);
}
