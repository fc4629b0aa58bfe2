// SCORM packages made here, for a teacher to upload to a course as they
// come: one for a worksheet, and one for each level of the training path.
// The page writes itself into each from what the build embedded in it.

import {MAIS_LANCAMENTO, lancamento_do_treino, pacote_scorm} from "../logica/pacote.js";
import {le_utf8} from "../logica/traco.js";
import {$, baixa} from "./elemento.js";

// Base64 of UTF-8 text, as the build wrote it.
const de_base64 = (s) => le_utf8(atob(s));

// The page's template and what the build filled it with, each read from
// the element that holds it whole: the text of a script or a style is
// what the file holds.
function esta_pagina() {
	const molde = $("molde");
	const manifesto = $("manifesto");
	return {
		molde: de_base64(molde.textContent),
		manifesto: de_base64(manifesto.textContent),
		epoca: Number(molde.dataset.epoca),
		partes: {
			ESTILO: $("estilo").textContent,
			PROGRAMA: $("programa").textContent,
			HASH_DO_PROGRAMA: /'sha256-([^']*)'/.exec($("politica").content)[1],
			MODULO_BASE64: $("modulo").textContent,
			MOLDE_BASE64: molde.textContent,
			MANIFESTO_BASE64: manifesto.textContent,
			EPOCA: molde.dataset.epoca,
		},
	};
}

// Downloads as arquivo the package whose item is titled titulo and
// launched with lancamento; shows in the note nota what was done.
export function baixa_pacote(titulo, lancamento, arquivo, nota) {
	const e = $(nota);
	if (lancamento.length > MAIS_LANCAMENTO) {
		e.textContent = `Esta folha não cabe num pacote: o curso guarda até ${MAIS_LANCAMENTO} caracteres do que abrir, e ela tem ${lancamento.length}. Faça uma folha com menos expressões, ou mais curtas.`;
	} else {
		baixa(new Blob([pacote_scorm(esta_pagina(), titulo, lancamento)], {type: "application/zip"}), arquivo);
		e.textContent = `Baixado: ${arquivo}. No Moodle: Adicionar uma atividade, Pacote SCORM, e envie o arquivo como está.`;
	}
	e.hidden = false;
}

export function liga_pacotes() {
	for (const b of document.querySelectorAll(".pacote-treino")) {
		const nivel = Number(b.dataset.nivel);
		b.addEventListener("click", () => baixa_pacote(`Treino: converter para a notação pós-fixa, nível ${nivel}`,
			lancamento_do_treino(nivel), `sufixada-scorm-treino-nivel-${nivel}.zip`, "nota-pacote-treino"));
	}
}
