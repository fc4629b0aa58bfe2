// The student's report as a code: what it carries comes back whole, and
// every kind of damage that copying or editing does is found and named.

import test from "node:test";
import assert from "node:assert/strict";
import {
	codigo_do_relatorio, CODIGO, dados_do_relatorio, de_base32, em_base32, le_codigo, nome_limpo, tempo_em_palavras,
} from "../../web/logica/relatorio.js";
import {crc32} from "../../web/logica/crc32.js";
import {IDENTIDADE, progresso, QUANDO} from "./relatorio_exemplo.js";

// Reads a whole code as the class view does.
function le(codigo) {
	const m = CODIGO.exec(codigo);
	assert.equal(m.index, 0, codigo);
	return le_codigo(m[1], codigo.slice(m[0].length));
}

test("the code gives back the report whole, in letters and digits that mail keeps", () => {
	const casos = [
		[progresso(), "Ana Júlia Souza", IDENTIDADE],
		[progresso({nivel: 1, exercicios: 0, perguntas: 0, certas: 0, ajudadas: 0, erradas: 0, tempo: 0, historico: {}}), "Zé", 0],
		[progresso({nivel: 3, concluido: true, exercicios: 2 ** 40, perguntas: 9e15, certas: 9e15 - 2, ajudadas: 1, erradas: 1,
			tempo: 4e9, historico: {aninhados: ["certa", "certa", "ajuda", "certa", "certa"], "mesmo-nivel": ["errada", "errada", "errada", "errada", "errada"]}}),
		"Ñandú Ŝtraße 李小龍 😀 ção", 2 ** 32 - 1],
		[progresso(), "x".repeat(80), 1],
	];
	for (const [p, nome, identidade] of casos) {
		const d = dados_do_relatorio(p, nome, QUANDO, identidade);
		const c = codigo_do_relatorio(d);
		assert.match(c, /^SUFIXADA1-[A-Z2-7]+$/);
		assert.deepEqual(le(c), {dados: d});
		// Typed by hand in small letters, it reads the same.
		assert.deepEqual(le(c.toLowerCase()), {dados: d});
	}
	// The moment is kept to the second: two reports of one minute keep
	// their order.
	const d = dados_do_relatorio(progresso(), "  Ana \t Júlia\nSouza ", QUANDO + 59400, IDENTIDADE);
	assert.equal(d.nome, "Ana Júlia Souza");
	assert.equal(d.quando, Date.UTC(2026, 11, 25, 10, 32, 19));
	assert.equal(le(codigo_do_relatorio(d)).dados.quando, Date.UTC(2026, 11, 25, 10, 32, 19));
	assert.equal(nome_limpo("x".repeat(80)).length, 60);
	// What the path keeps that a teacher has no use for stays out.
	assert.equal("semente" in d || "atual" in d, false);
});

test("base32 takes only what it writes", () => {
	for (let n = 0; n < 12; n++) {
		const b = Uint8Array.from({length: n}, (_, i) => (i * 97 + 13) & 0xff);
		assert.deepEqual(de_base32(em_base32(b)), b);
	}
	// A last symbol whose spare bits are not zero is a changed one.
	assert.deepEqual(de_base32("ME"), new Uint8Array([0x61]));
	assert.equal(de_base32("MF"), null);
	assert.equal(de_base32("MEA"), null);
	assert.equal(de_base32("M1"), null);
});

const CODIGO_ANA = codigo_do_relatorio(dados_do_relatorio(progresso(), "Ana Júlia Souza", QUANDO, IDENTIDADE));
const outro = (c) => (c === "A" ? "B" : "A");

test("a changed character is found and named by its place", () => {
	for (let i = "SUFIXADA1-".length; i < CODIGO_ANA.length; i++) {
		const c = CODIGO_ANA.slice(0, i) + outro(CODIGO_ANA[i]) + CODIGO_ANA.slice(i + 1);
		assert.deepEqual(le(c), {tipo: "trocado", erro: `tem o ${i + 1}º caractere, “${c[i]}”, trocado`}, c);
	}
});

test("a missing character is found and its place named", () => {
	const inicio = "SUFIXADA1-".length;
	for (let i = inicio; i < CODIGO_ANA.length - 1; i++) {
		const c = CODIGO_ANA.slice(0, i) + CODIGO_ANA.slice(i + 1);
		const r = le(c);
		assert.equal(r.tipo, "falta", c);
		// In a run of the same character, any of them may be the one.
		let primeiro = i;
		while (primeiro > inicio && CODIGO_ANA[primeiro - 1] === CODIGO_ANA[i])
			primeiro--;
		assert.equal(r.erro, `tem um caractere a menos, entre o ${primeiro}º e o ${primeiro + 1}º`, c);
	}
	assert.deepEqual(le(CODIGO_ANA.slice(0, -1)), {tipo: "falta", erro: `tem um caractere a menos: o último, o ${CODIGO_ANA.length}º`});
	// One too many, as a slip of the finger leaves.
	const mais = `${CODIGO_ANA.slice(0, 30)}Q${CODIGO_ANA.slice(30)}`;
	assert.deepEqual(le(mais), {tipo: "sobra", erro: "tem um caractere a mais, o 31º, “Q”"});
});

test("a code cut short says how much of it there is", () => {
	const n = CODIGO_ANA.length;
	for (const k of [10, 11, 12, 20, n - 10, n - 2])
		assert.deepEqual(le(CODIGO_ANA.slice(0, k)), {
			tipo: "cortado",
			erro: k < 12 ? "está cortado: não tem nada depois do “-”" : `está cortado: tem ${k} dos ${n} caracteres`,
		}, String(k));
});

test("a number edited in the code's bytes fails the check", () => {
	// The bytes of a code with each other count of exercises put in, the
	// check left as it was: one that changes one symbol is a changed
	// character, more than one an edit.
	const codigo = (exercicios) => codigo_do_relatorio(dados_do_relatorio(progresso({exercicios}), "Ana", QUANDO, IDENTIDADE));
	const de = (exercicios) => de_base32(codigo(exercicios).slice(12));
	const original = de(12);
	const vistos = new Set();
	for (let n = 0; n < 128; n++) {
		if (n === 12)
			continue;
		const outro = de(n);
		const diferentes = [...original.keys()].filter((i) => original[i] !== outro[i] && i < original.length - 4);
		assert.equal(diferentes.length, 1, String(n));
		const bytes = Uint8Array.from(original);
		bytes[diferentes[0]] = outro[diferentes[0]];
		const editado = codigo(12).slice(0, 12) + em_base32(bytes);
		const simbolos = [...editado].filter((c, i) => c !== codigo(12)[i]).length;
		const r = le(editado);
		assert.equal(r.tipo, simbolos === 1 ? "trocado" : "editado", String(n));
		vistos.add(r.tipo);
	}
	assert.deepEqual([...vistos].sort(), ["editado", "trocado"]);
	assert.equal(le(codigo(12).slice(0, 12) + em_base32(original)).dados.exercicios, 12);
	// Two characters swapped, as a hand edit or a slip makes.
	const trocados = CODIGO_ANA.slice(0, 40) + CODIGO_ANA[41] + CODIGO_ANA[40] + CODIGO_ANA.slice(42);
	assert.notEqual(trocados, CODIGO_ANA);
	assert.deepEqual(le(trocados), {
		tipo: "editado",
		erro: "não passa na verificação: foi mudado em mais de um caractere, ou editado",
	});
});

test("a later version is named apart, and so is a version that never was", () => {
	const depois = CODIGO_ANA.replace("SUFIXADA1-", "SUFIXADA2-");
	assert.deepEqual(le(depois), {
		tipo: "versao",
		erro: "é de uma versão mais nova da página (versão 2; esta lê a 1): abra-o com a página mais nova",
	});
	assert.deepEqual(le(CODIGO_ANA.replace("SUFIXADA1-", "SUFIXADA0-")),
		{tipo: "versao", erro: "não é de nenhuma versão da página (versão “0”)"});
	// A version of a million digits is quoted by its start.
	assert.deepEqual(le(CODIGO_ANA.replace("SUFIXADA1-", `SUFIXADA${"9".repeat(1000000)}-`)), {
		tipo: "versao",
		erro: `é de uma versão mais nova da página (versão ${"9".repeat(16)}…; esta lê a 1): abra-o com a página mais nova`,
	});
	assert.deepEqual(le(CODIGO_ANA.replace("SUFIXADA1-", `SUFIXADA${"0".repeat(20)}-`)),
		{tipo: "versao", erro: `não é de nenhuma versão da página (versão “${"0".repeat(16)}…”)`});
});

// The code of any bytes, with its length and a check that passes: what
// anyone who reads the page's script can make.
function codigo_de_bytes(bytes) {
	const n = Math.ceil((bytes.length + 4) * 8 / 5);
	const comprimento = em_base32([(n >>> 5) << 3]).slice(0, 1) + em_base32([(n & 31) << 3]).slice(0, 1);
	const c = crc32(bytes, crc32(new TextEncoder().encode(comprimento), crc32(new TextEncoder().encode("SUFIXADA1-"))));
	return `SUFIXADA1-${comprimento}${em_base32([...bytes, c >>> 24, (c >>> 16) & 0xff, (c >>> 8) & 0xff, c & 0xff])}`;
}

test("a code that passes the check but cannot be a report's is refused", () => {
	for (const [x, erro] of [
		[{certas: 71}, "71 certas, 8 com dica e 12 erradas não somam 90 perguntas"],
		[{nivel: 4}, "o nível 4 não existe"],
		[{concluido: true}, "diz concluído no nível 2"],
	]) {
		const c = codigo_do_relatorio(dados_do_relatorio(progresso(x), "Ana", QUANDO, IDENTIDADE));
		assert.deepEqual(le(c), {tipo: "incoerente", erro: `passa na verificação, mas ${erro}`});
	}
	for (const [nome, identidade, erro] of [[" \t", IDENTIDADE, "não tem nome"], ["Ana", 2 ** 32, "a identidade 4294967296 não existe"]]) {
		const c = codigo_do_relatorio(dados_do_relatorio(progresso(), nome, QUANDO, identidade));
		assert.deepEqual(le(c), {tipo: "incoerente", erro: `passa na verificação, mas ${erro}`});
	}
	// Made with the page's encoder but past its cleaning: a name that the
	// page never writes, and moments that cannot be, each named.
	const d = dados_do_relatorio(progresso(), "Ana", QUANDO, IDENTIDADE);
	const agora = QUANDO + 3600000;
	const outra = "que a página não escreve, com espaços a mais ou caracteres que não se veem";
	for (const [x, erro] of [
		[{nome: "Zeca\u202eAAAA"}, `tem um nome ${outra}: “Zeca[U+202E]AAAA”`],
		[{nome: "Ana\u0000Bia"}, `tem um nome ${outra}: “Ana[U+0000]Bia”`],
		[{nome: "Ana\r\nBia\tCruz"}, `tem um nome ${outra}: “Ana[U+000D][U+000A]Bia[U+0009]Cruz”`],
		[{nome: "   "}, `tem um nome ${outra}: “   ”`],
		[{nome: " Ana"}, `tem um nome ${outra}: “ Ana”`],
		[{nome: "x".repeat(600)}, `tem um nome de 600 caracteres, que a página não escreve (ela escreve até 60): “${"x".repeat(16)}…”`],
		[{quando: 2 ** 49 * 1000}, "tem uma data que não existe"],
		[{quando: Date.UTC(2200, 0, 1, 12)}, /^é de 01\/01\/2200 \d\d:00, um dia que ainda não chegou$/],
		[{quando: agora + 2 * 86400000}, /^é de 27\/12\/2026 \d\d:31, um dia que ainda não chegou$/],
		[{quando: Date.UTC(2000, 5, 1, 12)}, /^é de 01\/06\/2000 \d\d:00, de antes de a página fazer relatórios$/],
	]) {
		const r = le_codigo("1", codigo_do_relatorio({...d, ...x}).slice(10), agora);
		assert.equal(r.tipo, "incoerente", JSON.stringify(x));
		if (erro instanceof RegExp)
			assert.match(r.erro, new RegExp(`^passa na verificação, mas ${erro.source.slice(1)}`), JSON.stringify(x));
		else
			assert.equal(r.erro, `passa na verificação, mas ${erro}`, JSON.stringify(x));
	}
	// A student's clock a little ahead of the teacher's is no fault.
	assert.deepEqual(le_codigo("1", codigo_do_relatorio({...d, quando: agora + 600000}).slice(10), agora).dados.quando, agora + 600000);
	// What passes the check but is no report's bytes is no slip.
	for (const bytes of [[1, 2, 3, 4, 5, 6], Array(40).fill(0xff), [...new TextEncoder().encode(codigo_do_relatorio(d))]])
		assert.deepEqual(le(codigo_de_bytes(bytes)), {tipo: "ilegivel", erro: "passa na verificação, mas o que leva não é um relatório que a página escreva: não se lê"});
	assert.deepEqual(le(codigo_de_bytes(de_base32(CODIGO_ANA.slice(12)).subarray(0, -4))).dados.nome, "Ana Júlia Souza");
});

test("a code far longer than any length it can give is read at once", () => {
	// Two symbols of length give at most 1,025: no slip can mend more.
	const s = "A".repeat(200000);
	assert.deepEqual(le_codigo("1", s), {tipo: "sobra", erro: "tem 200010 caracteres, mas diz ter 12"});
	assert.deepEqual(le_codigo("1", `7${s}`), {tipo: "sobra", erro: "tem 200011 caracteres, mas diz ter 1004"});
});

test("time in words", () => {
	assert.deepEqual([0, 59, 60, 3599, 3600, 3960, 36000].map(tempo_em_palavras),
		["0 s", "59 s", "1 min", "59 min", "1 h 00 min", "1 h 06 min", "10 h 00 min"]);
});
