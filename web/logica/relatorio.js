// The student's report for the teacher: what it says of the training path,
// and the same as a code, one line of text that a student can hand in by
// e-mail or chat and that the class view reads back.
//
// The code is "SUFIXADA1-" (the 1 is the format's version) followed by
// letters A to Z and digits 2 to 7 (base32), which no mail or chat program
// changes: two of them give how many follow, and those carry the report's
// bytes and a CRC-32 over the prefix, the length and the bytes. The check
// finds slips and edits by hand; it is no seal, since anyone who reads this
// script can make a code that passes it.

import {MARCAS_GUARDADAS, NIVEIS, REGRAS} from "./caminho.js";
import {TABELA_CRC, crc32} from "./crc32.js";
import {a_vista} from "./endereco.js";
import {regras_do_progresso} from "./treino.js";

const PREFIXO = "SUFIXADA";
export const VERSAO = 1;
const CABECA = `${PREFIXO}${VERSAO}-`;

// The marks in the code's own order, fixed by its version, as the path's
// rules are.
const MARCAS = ["certa", "ajuda", "errada"];
export const MAIS_NOME = 60; // characters of a name

// ---- The report's data

// A name as the report keeps it: one line, its blanks single, at most
// MAIS_NOME characters.
export const nome_limpo = (nome) =>
	[...String(nome ?? "").normalize("NFC").replace(/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/gu, " ").replace(/\s+/gu, " ").trim()]
		.slice(0, MAIS_NOME).join("").trim();

// Each learner's own number, drawn once in the learner's browser: two
// students who share a name are told apart by it, and a name changed keeps
// it. 32 bits: among a class, two alike are all but impossible.
export const MAIS_IDENTIDADE = 0xffffffff;

// The report of the progress, made at the moment quando (ms since the epoch,
// kept to the second, so that two reports of one minute still come in
// order) by the student nome, whose number is identidade.
export function dados_do_relatorio(progresso, nome, quando, identidade) {
	const historico = {};
	for (const {regra, marcas} of regras_do_progresso(progresso))
		if (marcas.length > 0)
			historico[regra] = marcas;
	return {
		nome: nome_limpo(nome),
		identidade,
		quando: Math.floor(quando / 1000) * 1000,
		nivel: progresso.nivel,
		concluido: Boolean(progresso.concluido),
		exercicios: progresso.exercicios,
		perguntas: progresso.perguntas,
		certas: progresso.certas,
		ajudadas: progresso.ajudadas,
		erradas: progresso.erradas,
		tempo: progresso.tempo,
		historico,
	};
}

// A piece of what a code carries, quoted in a notice: its first 16
// characters, and what is not seen as it is by its code, as in [U+202E],
// so that no override turns the notice around.
export const INICIO = 16;
export const cita = (t) => a_vista(t.length > INICIO ? `${[...t].slice(0, INICIO).join("")}…` : t);

// The first moment that a report can have: none was made before.
const PRIMEIRO = Date.UTC(2026, 0, 1);
// A student's clock may be somewhat ahead of the teacher's.
const FOLGA = 24 * 3600 * 1000;

// What makes a report impossible at the moment agora, or "" when nothing
// does: a name that the page would not have written (nome_limpo writes
// them all), a moment that is no date or that has not come, or numbers
// that do not add up.
function incoerencia(d, agora) {
	if (d.nome === "")
		return "não tem nome";
	if (nome_limpo(d.nome) !== d.nome)
		return [...d.nome].length > MAIS_NOME
			? `tem um nome de ${[...d.nome].length} caracteres, que a página não escreve (ela escreve até ${MAIS_NOME}): “${cita(d.nome)}”`
			: `tem um nome que a página não escreve, com espaços a mais ou caracteres que não se veem: “${cita(d.nome)}”`;
	if (Number.isNaN(new Date(d.quando).getTime()))
		return "tem uma data que não existe";
	if (d.quando < PRIMEIRO)
		return `é de ${data_e_hora(d.quando)}, de antes de a página fazer relatórios`;
	if (d.quando > agora + FOLGA)
		return `é de ${data_e_hora(d.quando)}, um dia que ainda não chegou`;
	if (!(d.identidade <= MAIS_IDENTIDADE))
		return `a identidade ${d.identidade} não existe`;
	if (!(d.nivel >= 1 && d.nivel <= NIVEIS))
		return `o nível ${d.nivel} não existe`;
	if (d.concluido && d.nivel !== NIVEIS)
		return `diz concluído no nível ${d.nivel}`;
	if (d.certas + d.ajudadas + d.erradas !== d.perguntas)
		return `${d.certas} certas, ${d.ajudadas} com dica e ${d.erradas} erradas não somam ${d.perguntas} perguntas`;
	return "";
}

// ---- Bytes

function escreve_numero(bytes, n) {
	// Seven bits a byte, the lowest first; the top bit says more follow.
	for (; n >= 0x80; n = Math.floor(n / 0x80))
		bytes.push(0x80 | (n % 0x80));
	bytes.push(n);
}

function leitor(bytes) {
	let i = 0;
	return {
		numero() {
			let n = 0;
			for (let peso = 1; ; peso *= 0x80) {
				if (i >= bytes.length || peso > 2 ** 49)
					throw new RangeError("número cortado");
				const b = bytes[i++];
				n += (b & 0x7f) * peso;
				if (b < 0x80 && n <= Number.MAX_SAFE_INTEGER)
					return n;
				if (b < 0x80)
					throw new RangeError("número grande demais");
			}
		},
		bytes(n) {
			if (i + n > bytes.length)
				throw new RangeError("texto cortado");
			i += n;
			return bytes.subarray(i - n, i);
		},
		fim: () => i === bytes.length,
	};
}

// A rule's marks as one number: a base-4 digit a mark (1 to 3), the oldest
// lowest.
const marcas_em_numero = (m) => m.reduceRight((n, x) => n * 4 + MARCAS.indexOf(x) + 1, 0);

function marcas_do_numero(n) {
	const m = [];
	for (; n > 0; n = Math.floor(n / 4)) {
		if (n % 4 === 0 || m.length === MARCAS_GUARDADAS)
			throw new RangeError("marcas");
		m.push(MARCAS[n % 4 - 1]);
	}
	return m;
}

function em_bytes(d) {
	const b = [];
	for (const x of [d.quando / 1000, d.identidade, d.nivel, Number(d.concluido), d.exercicios, d.perguntas, d.certas, d.ajudadas, d.erradas, d.tempo])
		escreve_numero(b, x);
	for (const r of REGRAS)
		escreve_numero(b, marcas_em_numero(d.historico[r] ?? []));
	const nome = new TextEncoder().encode(d.nome);
	escreve_numero(b, nome.length);
	for (const x of nome)
		b.push(x);
	return b;
}

const utf8 = new TextDecoder("utf-8", {fatal: true});

function dos_bytes(bytes) {
	const l = leitor(bytes);
	const [quando, identidade, nivel, concluido, exercicios, perguntas, certas, ajudadas, erradas, tempo] = Array.from({length: 10}, l.numero);
	const historico = {};
	for (const r of REGRAS) {
		const m = marcas_do_numero(l.numero());
		if (m.length > 0)
			historico[r] = m;
	}
	const nome = utf8.decode(l.bytes(l.numero()));
	if (!l.fim() || concluido > 1)
		throw new RangeError("sobra");
	return {nome, identidade, quando: quando * 1000, nivel, concluido: concluido === 1, exercicios, perguntas, certas, ajudadas, erradas, tempo, historico};
}

// ---- Base32 (RFC 4648's letters, no padding)

const ALFABETO = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
const VALOR = new Int8Array(128).fill(-1);
for (let i = 0; i < 32; i++)
	VALOR[ALFABETO.charCodeAt(i)] = i;

export function em_base32(bytes) {
	let s = "";
	let acc = 0;
	let bits = 0;
	for (const b of bytes) {
		acc = (acc << 8) | b;
		bits += 8;
		while (bits >= 5) {
			bits -= 5;
			s += ALFABETO[(acc >>> bits) & 31];
		}
		acc &= (1 << bits) - 1;
	}
	return bits > 0 ? s + ALFABETO[(acc << (5 - bits)) & 31] : s;
}

// The bytes of s, or null when s is not what em_base32 writes: a length
// that no bytes give, or bits left over that are not zero.
export function de_base32(s) {
	if ([1, 3, 6].includes(s.length % 8))
		return null;
	const bytes = [];
	let acc = 0;
	let bits = 0;
	for (const c of s) {
		const v = VALOR[c.charCodeAt(0)] ?? -1;
		if (v < 0)
			return null;
		acc = (acc << 5) | v;
		bits += 5;
		if (bits >= 8) {
			bits -= 8;
			bytes.push((acc >>> bits) & 0xff);
		}
		acc &= (1 << bits) - 1;
	}
	return acc === 0 ? new Uint8Array(bytes) : null;
}

// ---- The code

const comprimento_em_simbolos = (n) => ALFABETO[n >>> 5] + ALFABETO[n & 31];

// How many symbols the code says it has after its "-", counting the two
// that say it; Infinity while they are not there.
export function tamanho_do_codigo(s) {
	const [a, b] = [0, 1].map((i) => ALFABETO.indexOf(s[i]?.toUpperCase() ?? "?"));
	return a < 0 || b < 0 ? Infinity : a * 32 + b + 2;
}

// The check of a code whose symbols after the "-" start with the length
// n (its two symbols) and carry the bytes: over the prefix, the length and
// the bytes. The prefix's part is the same for every code.
const DO_PREFIXO = crc32(new TextEncoder().encode(CABECA));
const verificacao = (n, bytes) => crc32(bytes, crc32([n.charCodeAt(0), n.charCodeAt(1)], DO_PREFIXO));

export function codigo_do_relatorio(d) {
	const bytes = em_bytes(d);
	// The length is known before the check: base32 of the bytes and 4 more.
	const n = Math.ceil((bytes.length + 4) * 8 / 5);
	const comprimento = comprimento_em_simbolos(n);
	const c = verificacao(comprimento, bytes);
	return CABECA + comprimento + em_base32([...bytes, c >>> 24, (c >>> 16) & 0xff, (c >>> 8) & 0xff, c & 0xff]);
}

// How far the symbols s (what follows "SUFIXADA1-") are from passing the
// check: 0 when they pass; and how many bytes they give. Null when they
// give no bytes.
function sindrome(s) {
	const b = de_base32(s.slice(2));
	if (b === null || b.length < 5)
		return null;
	const fim = b.length - 4;
	const guardada = (b[fim] << 24) | (b[fim + 1] << 16) | (b[fim + 2] << 8) | b[fim + 3];
	return {f: (verificacao(s, b.subarray(0, fim)) ^ guardada) >>> 0, b, k: b.length};
}

// The report that the symbols s carry, or null when they do not pass the
// check; ILEGIVEL when they pass it but carry no report that the page
// writes.
const ILEGIVEL = {};

function confere(s) {
	if (s.length !== tamanho_do_codigo(s))
		return null;
	const z = sindrome(s);
	if (z === null || z.f !== 0)
		return null;
	try {
		return dos_bytes(z.b.subarray(0, -4));
	} catch {
		return ILEGIVEL;
	}
}

// Whether the symbols s, in any case, pass the check and carry a report.
export function passa(s) {
	const d = confere(s.toUpperCase());
	return d !== null && d !== ILEGIVEL;
}

// The most symbols that a code's length can give: two symbols of five
// bits, and those two.
const MAIS_SIMBOLOS = 32 * 32 - 1 + 2;

// What flipping each bit of k bytes (from the first, high bit first) does
// to the sindrome: the CRC is linear, so a bit of the report moves it by
// the CRC of that bit alone followed by the bytes after it, all zero, and a
// bit of the stored check moves it by that bit.
const COLUNAS = new Map();

function colunas(k) {
	if (!COLUNAS.has(k)) {
		const c = new Uint32Array(8 * k);
		for (let b = 0; b < 8; b++) {
			let x = TABELA_CRC[1 << b];
			for (let q = k - 5; q >= 0; q--) {
				c[8 * q + 7 - b] = x;
				x = TABELA_CRC[x & 0xff] ^ (x >>> 8);
			}
			for (let q = 0; q < 4; q++)
				c[8 * (k - 4 + q) + 7 - b] = (1 << (8 * (3 - q) + b)) >>> 0;
		}
		COLUNAS.set(k, c);
	}
	return COLUNAS.get(k);
}

// Calls acha with each code that t0 gives with a symbol of its own at i (2
// or later, past the length) and that passes the check. t0 has "A", all
// zero bits, there: each other symbol moves the sindrome by its bits'
// columns alone, so one reading of t0 tries all 32.
function prova_em(t0, i, acha) {
	const z = sindrome(t0);
	if (z === null)
		return;
	const c = colunas(z.k);
	for (let v = 1; v < 32; v++) {
		let f = z.f;
		let cabe = true;
		for (let bit = 0; bit < 5; bit++) {
			const p = 5 * (i - 2) + 4 - bit;
			// Past the bytes, a bit is padding, which must stay zero.
			if (v & (1 << bit)) {
				cabe &&= p < c.length;
				f ^= c[p] ?? 0;
			}
		}
		if (cabe && f === 0)
			acha(t0.slice(0, i) + ALFABETO[v] + t0.slice(i + 1));
	}
	if (z.f === 0)
		acha(t0);
}

const ordinal = (i) => `${i}º`;
// Symbols of the code that look like each other, as handwriting or a font
// has them.
const PARECIDOS_NO_CODIGO = {"5": "S", "S": "5", "2": "Z", "Z": "2"};

// The only code that one slip of the kind muda ("troca", "poe" or "tira"
// a character) mends s into, or null: the first place of the slip, and the
// code. A slip in the length (the first two symbols) is tried symbol by
// symbol; past it, only where the length then holds, 32 symbols at once.
function unico_conserto(s, muda) {
	// No slip of one character brings a longer one within the length.
	if (s.length > MAIS_SIMBOLOS + 1)
		return null;
	let achado = null;
	let outro = false;
	const acha = (i) => (t) => {
		if (t === s || t === achado?.t || [null, ILEGIVEL].includes(confere(t)))
			return;
		// Two mends: no saying which slip it was.
		outro = achado !== null;
		achado ??= {i, t};
	};
	const n = tamanho_do_codigo(s);
	const m = s.length + (muda === "poe" ? 1 : muda === "tira" ? -1 : 0);
	const posicoes = muda === "poe" ? s.length + 1 : s.length;
	for (let i = 0; i < posicoes && !outro; i++) {
		const fora = muda === "poe" ? s.slice(0, i) + "A" + s.slice(i) : muda === "troca" ? s.slice(0, i) + "A" + s.slice(i + 1) : null;
		if (muda === "tira")
			acha(i)(s.slice(0, i) + s.slice(i + 1));
		else if (i < 2)
			for (const c of ALFABETO)
				acha(i)(fora.slice(0, i) + c + fora.slice(i + 1));
		else if (m === n)
			prova_em(fora, i, acha(i));
	}
	return outro ? null : achado;
}

// Reads the code made of the version v (the number after "SUFIXADA", as
// written) and the symbols s that follow its "-", at the moment agora.
// Gives {dados} or {tipo, erro}: tipo is "versao", "cortado", "trocado",
// "falta", "sobra", "editado", "ilegivel" or "incoerente"; erro says it in
// words, to follow "o código", naming the character at fault where one
// slip explains it, by its place in the whole code.
// Where procura is false, no slip is looked for: what a class view does
// past the work that it gives that search.
export function le_codigo(v, s, agora = Date.now(), procura = true) {
	if (Number(v) !== VERSAO)
		return Number(v) > VERSAO
			? {tipo: "versao", erro: `é de uma versão mais nova da página (versão ${cita(v.replace(/^0+/, ""))}; esta lê a ${VERSAO}): abra-o com a página mais nova`}
			: {tipo: "versao", erro: `não é de nenhuma versão da página (versão “${cita(v)}”)`};
	s = s.toUpperCase();
	const antes = CABECA.length; // characters before s, for the places named
	const dados = confere(s);
	if (dados === ILEGIVEL)
		return {tipo: "ilegivel", erro: "passa na verificação, mas o que leva não é um relatório que a página escreva: não se lê"};
	if (dados !== null) {
		const x = incoerencia(dados, agora);
		return x === "" ? {dados} : {tipo: "incoerente", erro: `passa na verificação, mas ${x}`};
	}
	const n = tamanho_do_codigo(s);
	if (!procura)
		return {tipo: "editado", erro: "não passa na verificação"};
	// One slip of each kind, in turn.
	const troca = unico_conserto(s, "troca");
	if (troca !== null)
		return {tipo: "trocado", erro: `tem o ${ordinal(antes + troca.i + 1)} caractere, “${s[troca.i]}”, trocado${
			PARECIDOS_NO_CODIGO[s[troca.i]] === troca.t[troca.i] ? `: deve ser “${troca.t[troca.i]}”, que se parece com ele` : ""}`};
	const poe = unico_conserto(s, "poe");
	if (poe !== null)
		return {tipo: "falta", erro: poe.i === s.length
			? `tem um caractere a menos: o último, o ${ordinal(antes + poe.i + 1)}`
			: `tem um caractere a menos, entre o ${ordinal(antes + poe.i)} e o ${ordinal(antes + poe.i + 1)}`};
	const tira = unico_conserto(s, "tira");
	if (tira !== null)
		return {tipo: "sobra", erro: `tem um caractere a mais, o ${ordinal(antes + tira.i + 1)}, “${s[tira.i]}”`};
	if (s.length < n)
		return {tipo: "cortado", erro: Number.isFinite(n)
			? `está cortado: tem ${antes + s.length} dos ${antes + n} caracteres`
			: "está cortado: não tem nada depois do “-”"};
	if (s.length > n)
		return {tipo: "sobra", erro: `tem ${antes + s.length} caracteres, mas diz ter ${antes + n}`};
	return {tipo: "editado", erro: "não passa na verificação: foi mudado em mais de um caractere, ou editado"};
}

// Where a code starts, with its version.
export const CODIGO = new RegExp(`${PREFIXO}(\\d+)-`, "i");

// ---- In words

// A moment in the local time: 25/12/2026 10:31, or with its seconds
// 25/12/2026 10:31:20.
export function data_e_hora(ms, com_segundos = false) {
	const d = new Date(ms);
	const x = (n) => String(n).padStart(2, "0");
	const s = com_segundos ? `:${x(d.getSeconds())}` : "";
	return `${x(d.getDate())}/${x(d.getMonth() + 1)}/${d.getFullYear()} ${x(d.getHours())}:${x(d.getMinutes())}${s}`;
}

// A short mark of a learner's number, its first k symbols in base32 (at
// most 7, which tell any two numbers apart): how the class view tells
// apart two students who share a name.
export const marca_da_identidade = (identidade, k = 4) =>
	em_base32([identidade >>> 24, (identidade >>> 16) & 0xff, (identidade >>> 8) & 0xff, identidade & 0xff]).slice(0, k);

// Seconds of practice: 45 s, 12 min, 1 h 05 min.
export function tempo_em_palavras(s) {
	if (s < 60)
		return `${s} s`;
	const min = Math.floor(s / 60);
	return min < 60 ? `${min} min` : `${Math.floor(min / 60)} h ${String(min % 60).padStart(2, "0")} min`;
}

export const NOMES_DAS_MARCAS = {certa: "certa", ajuda: "com dica", errada: "errada"};

// A share as Brazil writes it: 83,3 %.
export const porcento = (parte, todo) => (todo === 0 ? "—" : `${(100 * parte / todo).toFixed(1).replace(".", ",")} %`);
