// The core of the page's tests (tests/web/nucleo.mjs) in Firefox, step by
// step, as tests/web/test_nucleo.py runs it in Chromium and WebKit:
//   node --test tests/web/nucleo.test.mjs
// SUFIXADA_PAGINA names the page (build/web/sufixada.html).

import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {existsSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve as caminho} from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";

import {CASOS} from "./nucleo.mjs";
import {resolve} from "./esperado.mjs";
import {espera_ate, executavel, inicia, prefs_de_baixar} from "./firefox.mjs";

const RAIZ = caminho(fileURLToPath(new URL("../..", import.meta.url)));
const PAGINA = pathToFileURL(caminho(process.env.SUFIXADA_PAGINA ?? join(RAIZ, "build/web/sufixada.html"))).href;
const PRAZO = 10000;
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

// Without Firefox the core is skipped here, saying why, but never under CI.
const falta = executavel() === null
	? "firefox-esr not found (Debian: firefox-esr); FIREFOX names it"
	: null;
if (falta !== null && process.env.CI === "true")
	throw new Error(`${falta}; under CI every engine runs`);

let firefox;
let pagina;
const baixados = mkdtempSync(join(tmpdir(), "sufixada-baixados-"));

before(async () => {
	if (falta !== null)
		return;
	firefox = await inicia(prefs_de_baixar(baixados));
	pagina = await firefox.navegador.newPage();
});

after(async () => {
	await firefox?.fecha();
	rmSync(baixados, {recursive: true, force: true});
});

// Runs a case's steps in the page p.
class Roteiro {
	constructor(p) {
		this.p = p;
		this.guardados = {};
	}

	valor(js) {
		return this.p.evaluate(`(${js})`);
	}

	async esperado(e) {
		if (e !== null && typeof e === "object" && "guardado" in e)
			return this.guardados[e.guardado];
		if (e !== null && typeof e === "object" && "da_pagina" in e)
			return resolve({calcula: e.calcula, de: await this.valor(e.da_pagina)});
		return resolve(e);
	}

	espera_a_ferramenta() {
		return espera_ate(this.p, "document.getElementById('contagem').textContent !== ''");
	}

	async abre(sufixo) {
		await this.p.goto("about:blank");
		await this.p.goto(PAGINA + sufixo);
		await this.espera_a_ferramenta();
	}

	async recarrega() {
		await this.p.reload();
		await this.espera_a_ferramenta();
	}

	async executa(js) {
		await this.p.evaluate(js);
	}

	async clica(seletor) {
		await this.p.click(seletor);
	}

	async escreve(seletor, texto) {
		await this.p.focus(seletor);
		await this.p.keyboard.down("Control");
		await this.p.keyboard.press("a");
		await this.p.keyboard.up("Control");
		await this.p.keyboard.press("Backspace");
		const [primeira, ...outras] = texto.split("\n");
		await this.p.keyboard.type(primeira);
		for (const linha of outras) {
			await this.p.keyboard.press("Enter");
			await this.p.keyboard.type(linha);
		}
	}

	async enter() {
		await this.p.keyboard.press("Enter");
	}

	async igual(js, esperado) {
		esperado = await this.esperado(esperado);
		const prazo = Date.now() + PRAZO;
		let v;
		while (true) {
			v = await this.valor(js);
			try {
				assert.deepEqual(v, esperado, js);
				return;
			} catch (e) {
				if (Date.now() > prazo)
					throw e;
			}
			await espera(50);
		}
	}

	async guarda(nome, js) {
		this.guardados[nome] = await this.valor(js);
	}

	async baixa(seletor, js_nome, esperado) {
		const arquivo = join(baixados, await this.valor(js_nome));
		esperado = Buffer.from(await this.esperado(esperado));
		rmSync(arquivo, {force: true});
		await this.p.focus(seletor);
		await this.p.keyboard.press("Enter");
		const prazo = Date.now() + PRAZO;
		let lido = null;
		while (Date.now() < prazo) {
			if (existsSync(arquivo) && (lido = readFileSync(arquivo)).equals(esperado))
				break;
			await espera(50);
		}
		assert.deepEqual(lido, esperado, arquivo);
		rmSync(arquivo);
	}

	async acerta_o_exercicio() {
		const certas = resolve({calcula: "respostas", de: await this.valor("document.getElementById('pratica').dataset.expressao")});
		for (;;) {
			const p = await this.valor("document.getElementById('pergunta').dataset.passo");
			const [pilha, saida] = certas[p];
			if (p !== "fim")
				await this.escreve("#resposta-pilha", pilha);
			await this.escreve("#resposta-saida", `${saida}\n`);
			await this.igual("[document.getElementById('retorno').dataset.certo, document.activeElement.id]", ["sim", "seguir"]);
			await this.enter();
			if (p === "fim")
				return;
		}
	}
}

for (const caso of CASOS) {
	const pula = falta ?? caso.pula?.firefox;
	test(caso.nome, {skip: pula ?? false}, async () => {
		const r = new Roteiro(pagina);
		for (const [verbo, ...args] of caso.passos)
			await r[verbo](...args);
	});
}
