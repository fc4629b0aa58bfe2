// Prints pages to PDF in Firefox (tests/web/firefox.mjs), as
// tests/web/imprime_webkit.py does in WebKit and with the same request:
//   node tests/web/imprime_firefox.mjs PEDIDO
// PEDIDO is JSON: {pronto: js, papel: [width, height] in mm, trabalhos:
// [{endereco, classe, pdf}, ...]}. For each job it loads the address,
// waits until the expression js is true, adds the class (if not null) to
// the body, prints to the file pdf, and writes a line of JSON with the
// sheet's code (#codigo-folha) on standard output.

import {writeFileSync} from "node:fs";

import {imprime, inicia} from "./firefox.mjs";

const {pronto, papel, trabalhos} = JSON.parse(process.argv[2]);
const firefox = await inicia();
try {
	const pagina = await firefox.navegador.newPage();
	for (const {endereco, classe, pdf} of trabalhos) {
		await pagina.goto("about:blank");
		await pagina.goto(endereco);
		await pagina.waitForFunction(pronto, {timeout: 20000});
		if (classe)
			await pagina.evaluate((c) => document.body.classList.add(c), classe);
		writeFileSync(pdf, await imprime(pagina, ...papel));
		const codigo = await pagina.evaluate(() => document.getElementById("codigo-folha").textContent);
		process.stdout.write(`${JSON.stringify({pdf, codigo})}\n`);
	}
} finally {
	await firefox.fecha();
}
