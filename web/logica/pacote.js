// A SCORM 1.2 package made by the page itself, with no network: the page,
// rebuilt byte for byte from the template that the build embedded in it,
// and a manifest whose launch data opens a worksheet or a level of the
// training path, zipped as the build zips sufixada-scorm.zip.

import {busca_da_folha, busca_da_lista} from "./exercicios.js";
import {busca_do_tipo} from "./folha_avaliacao.js";
import {zip_guardado} from "./zip.js";

// cmi.launch_data holds at most this many characters.
export const MAIS_LANCAMENTO = 4096;

// A template filled in as CMake's configure_file(@ONLY) fills it: each
// @NAME@ becomes partes[NAME], or nothing.
export const preenche = (molde, partes) => molde.replace(/@([A-Za-z0-9_/.+-]+)@/g, (_, nome) => partes[nome] ?? "");

const em_xml = (s) => s.replace(/[&<>]/g, (c) => ({"&": "&amp;", "<": "&lt;", ">": "&gt;"})[c]);

// The launch data of the worksheet f ({semente, n, nivel, expressoes,
// tipo}, as the page keeps it): the students' copy, with no key.
export const lancamento_da_folha = (f) => busca_do_tipo(f.semente === null
	? busca_da_lista(f.expressoes, "aluno")
	: busca_da_folha(f.semente, f.n, f.nivel, "aluno"), f.tipo).slice(1);

export const lancamento_do_treino = (nivel) => `nivel=${nivel}`;

// The package of the page, whose template and parts are pagina: {molde,
// partes, manifesto (the manifest's template), epoca (the build's moment,
// which dates the members)}, for the item titled titulo with the launch
// data lancamento. The same arguments give the same bytes.
export function pacote_scorm(pagina, titulo, lancamento) {
	const texto = (s) => new TextEncoder().encode(s);
	const manifesto = preenche(pagina.manifesto, {TITULO: em_xml(titulo), LANCAMENTO: em_xml(lancamento)});
	return zip_guardado([
		{nome: "imsmanifest.xml", dados: texto(manifesto)},
		{nome: "sufixada.html", dados: texto(preenche(pagina.molde, pagina.partes))},
	], pagina.epoca);
}
