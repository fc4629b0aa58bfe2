// Prints pages to PDF in Firefox (tests/web/firefox.mjs), as
// tests/web/imprime_webkit.py does in WebKit and with the same request:
//   node tests/web/imprime_firefox.mjs PEDIDO
// PEDIDO is JSON: {pronto: js, papel: [width, height] in mm, trabalhos:
// [{endereco, classe, pdf}, ...]}. For each job it loads the address,
// waits until the expression js is true, adds the class (if not null) to
// the body, prints to the file pdf, and writes a line of JSON with the
// sheet's code (#codigo-folha) on standard output.
//
// A job with a botao in place of a class is printed as a user prints it:
// the button (its id) calls print(), and Firefox, set to print silently to
// the file, prints the pages with its default header (the title and the
// address) and footer, on its default paper. Its line of JSON has the
// page's address after the print too.

import {existsSync, readFileSync, writeFileSync} from "node:fs";

import {espera_ate, imprime, inicia} from "./firefox.mjs";

const {pronto, papel, trabalhos} = JSON.parse(process.argv[2]);
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

async function abre(pagina, endereco) {
	await pagina.goto("about:blank");
	await pagina.goto(endereco);
	await espera_ate(pagina, pronto);
}

const codigo = (pagina) => pagina.evaluate(() => document.getElementById("codigo-folha").textContent);

// Whether the file is a whole PDF, its last line written.
const inteiro = (pdf) => existsSync(pdf) && readFileSync(pdf).subarray(-8).toString().includes("%%EOF");

async function pelo_botao({endereco, botao, pdf}) {
	const proprio = await inicia({
		"print.always_print_silent": true,
		"print.show_print_progress": false,
		"print_printer": "Mozilla Save to PDF",
		"print.printer_Mozilla_Save_to_PDF.print_to_file": true,
		"print.printer_Mozilla_Save_to_PDF.print_to_filename": pdf,
	});
	try {
		const p = await proprio.navegador.newPage();
		await abre(p, endereco);
		await p.evaluate((b) => document.getElementById(b).click(), botao);
		for (const prazo = Date.now() + 20000; !inteiro(pdf);) {
			if (Date.now() > prazo)
				throw new Error(`${pdf}: Firefox printed nothing`);
			await espera(50);
		}
		return {pdf, codigo: await codigo(p), endereco_depois: await p.evaluate(() => location.href)};
	} finally {
		await proprio.fecha();
	}
}

// The jobs without a button share one browser, started for the first.
let firefox = null;
let pagina = null;
try {
	for (const t of trabalhos) {
		let feito;
		if (t.botao) {
			feito = await pelo_botao(t);
		} else {
			if (firefox === null) {
				firefox = await inicia();
				pagina = await firefox.navegador.newPage();
			}
			await abre(pagina, t.endereco);
			if (t.classe)
				await pagina.evaluate((c) => document.body.classList.add(c), t.classe);
			writeFileSync(t.pdf, await imprime(pagina, ...papel));
			feito = {pdf: t.pdf, codigo: await codigo(pagina)};
		}
		process.stdout.write(`${JSON.stringify(feito)}\n`);
	}
} finally {
	await firefox?.fecha();
}
