// The console text, the result line and a failure's message, as the tool
// wrote them; copied or downloaded as a .txt.

import {latin1} from "../logica/traco.js";
import {DIRECAO, a_vista} from "../logica/endereco.js";
import {$, baixa, copia, rolavel} from "./elemento.js";
import {escondidas, execucao, passos} from "./estado.js";

const LIMITE_SAIDA = 1 << 20; // #saida holds the text up to this many bytes
// Chromium hands over a blob of 466 MB as a download, but not one of 526 MB.
const LIMITE_BAIXAR = 450e6;

// After a failure the page shows the failure only: a partial trace has no
// steps, no result and nothing to copy or download.
export function mostra_saida() {
	const r = execucao;
	const falhou = r.estado !== 0;
	for (const id of ["passos", "secao-pratica", "secao-tabela", "secao-saida", "resultado"])
		$(id).hidden = falhou;
	$("erro").hidden = !falhou;
	$("erro").textContent = r.erro;
	$("nota-erro").hidden = !falhou;

	const grande = r.traco.length > LIMITE_SAIDA;
	const enorme = r.traco.length > LIMITE_BAIXAR;
	const saida = $("saida");
	saida.textContent = falhou || grande || escondidas ? "" : latin1(r.traco);
	saida.hidden = grande || escondidas;
	$("copiar").disabled = grande || escondidas;
	$("baixar").disabled = enorme || escondidas;
	const nota = $("nota-saida");
	nota.hidden = !grande && !escondidas;
	const bytes = `O texto tem ${r.traco.length.toLocaleString("pt-BR")} bytes`;
	if (escondidas)
		nota.textContent = "O texto do console está escondido, porque mostra as respostas.";
	else if (enorme)
		nota.textContent = `${bytes}: grande demais para mostrar aqui e para o navegador entregar como um arquivo. Para tê-lo inteiro, use a ferramenta de console: sufixada "expressão" > sufixada.txt`;
	else
		nota.textContent = `${bytes}, mais de 1 MB: grande demais para mostrar aqui, mas pode ser baixado inteiro.`;
	// A UTF-8 terminal shows the result line this way: the bytes of one
	// character always come out side by side. An override would show
	// another order than the result's: it shows by its code.
	const linha = new TextDecoder().decode(r.traco.subarray(passos.fim, r.traco.length - 1));
	$("resultado").textContent = falhou || escondidas ? "" : a_vista(linha, DIRECAO);
	// Measured once the rest of the page has changed too.
	requestAnimationFrame(() => {
		rolavel(saida);
		rolavel($("resultado"));
	});
}

const baixa_texto = () => baixa(new Blob([passos.traco], {type: "text/plain"}), "sufixada.txt");

export function liga_console() {
	$("copiar").addEventListener("click", () => copia($("saida"), $("copiado")));
	$("baixar").addEventListener("click", baixa_texto);
}
