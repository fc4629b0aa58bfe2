// Starts Debian's Firefox ESR, headless, driven over WebDriver BiDi by npm's
// puppeteer-core, for the page's tests in Firefox. FIREFOX names the
// browser when it is not firefox-esr on PATH. puppeteer-core downloads no
// browser of its own. Over BiDi there is no media emulation (the prefs
// below set the colour scheme), and request events leave out the file://
// document itself.

import {accessSync, constants, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {delimiter, join} from "node:path";

import puppeteer from "puppeteer-core";

// The browser's path, or null when there is none.
export function executavel() {
	if (process.env.FIREFOX)
		return process.env.FIREFOX;
	for (const pasta of (process.env.PATH ?? "").split(delimiter)) {
		try {
			accessSync(join(pasta, "firefox-esr"), constants.X_OK);
			return join(pasta, "firefox-esr");
		} catch {
			// not in this folder
		}
	}
	return null;
}

// What every test profile holds besides the caller's prefs.
const PREFS_BASE = {
	// After a download the panel would open and take the next Enter
	// pressed on a button of the page.
	"browser.download.alwaysOpenPanel": false,
	// It reaches for no server of its own.
	"app.update.enabled": false,
	"browser.safebrowsing.malware.enabled": false,
	"browser.safebrowsing.phishing.enabled": false,
	"network.captive-portal-service.enabled": false,
	"network.connectivity-service.enabled": false,
};

// Prefs that save every download, unasked, into the folder pasta.
export function prefs_de_baixar(pasta) {
	return {
		"browser.download.folderList": 2,
		"browser.download.dir": pasta,
		"browser.download.useDownloadDir": true,
		"browser.download.always_ask_before_handling_new_types": false,
	};
}

// The colour scheme that pages see. Media emulation is CDP's alone; this
// pref takes 0 for dark and 1 for light (2 follows the system).
export function prefs_de_esquema(escuro) {
	return {"layout.css.prefers-color-scheme.content-override": escuro ? 0 : 1};
}

// A headless Firefox on a new, empty profile with prefs on top of the base
// ones, and fecha(), which ends it and removes the profile.
export async function inicia(prefs = {}) {
	const caminho = executavel();
	if (caminho === null)
		throw new Error("firefox-esr not found (Debian: firefox-esr); FIREFOX names it");
	const perfil = mkdtempSync(join(tmpdir(), "sufixada-firefox-"));
	try {
		const navegador = await puppeteer.launch({
			browser: "firefox",
			executablePath: caminho,
			headless: true,
			userDataDir: perfil,
			extraPrefsFirefox: {...PREFS_BASE, ...prefs},
			args: ["--width=1000", "--height=1200"],
		});
		const fecha = async () => {
			await navegador.close();
			rmSync(perfil, {recursive: true, force: true});
		};
		return {navegador, fecha};
	} catch (e) {
		rmSync(perfil, {recursive: true, force: true});
		throw e;
	}
}

// Waits until the expression js is true in the page, for ms at most.
// puppeteer's waitForFunction makes its predicate with Function() inside the
// page, which the page's policy forbids and Firefox ESR 140 enforces; an
// expression evaluated over the protocol is no script of the page's.
export async function espera_ate(pagina, js, ms = 20000) {
	for (const prazo = Date.now() + ms; !(await pagina.evaluate(js));) {
		if (Date.now() > prazo)
			throw new Error(`waited ${ms} ms for ${js}`);
		await new Promise((r) => setTimeout(r, 50));
	}
}

// The page printed to PDF by Firefox's own print layout, on paper of
// largura by altura millimetres, with puppeteer's other options opcoes:
// its bytes.
export async function imprime(pagina, largura = 210, altura = 297, opcoes = {}) {
	return Buffer.from(await pagina.pdf({width: `${largura}mm`, height: `${altura}mm`, ...opcoes}));
}
