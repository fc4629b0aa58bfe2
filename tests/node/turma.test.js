// The class view's reading: codes found in e-mail and chat text as they
// arrive, the notices for what is wrong, the latest report of each
// student, the table's order, the count of each rule and the CSV.

import test from "node:test";
import assert from "node:assert/strict";
import {crc32} from "../../web/logica/crc32.js";
import {codigo_do_relatorio, dados_do_relatorio, marca_da_identidade} from "../../web/logica/relatorio.js";
import {
	acha_codigos, COLUNAS, contagem_por_regra, csv_da_turma, le_turma, linha_do_aluno, ordena, resumo_da_turma,
} from "../../web/logica/turma.js";
import {progresso} from "./relatorio_exemplo.js";

const DIA = Date.UTC(2026, 11, 24, 12);
const HORA = 3600000;
const C = "certa";
const D = "ajuda";
const E = "errada";

// Each learner's number, here made from the name unless given.
const identidade_de = (nome) => crc32(new TextEncoder().encode(nome));

function codigo(nome, horas, x = {}, identidade = identidade_de(nome)) {
	return codigo_do_relatorio(dados_do_relatorio(progresso(x), nome, DIA + horas * HORA, identidade));
}

// What a mail program does to a long line: cut every largura characters.
const quebra = (s, largura, antes = "") => s.match(new RegExp(`.{1,${largura}}`, "g")).map((x) => antes + x).join("\n");

const ANA_ANTES = codigo("Ana Júlia Souza", 0, {exercicios: 3, perguntas: 20, certas: 10, ajudadas: 5, erradas: 5});
const ANA = codigo("Ana Júlia Souza", 22, {nivel: 3, historico: {operando: [C, C, C, C, C], aninhados: [C, C, C, D, C]}});
const BRUNO = codigo("Bruno Lima", 6, {nivel: 1, historico: {operando: [E, C, C, C, C], fim: [C, C, C, C]}});
const CARLA = codigo("Carla Dias", 21);
const DAVI = codigo("Davi", 21.5, {exercicios: 1, perguntas: 7, certas: 7, ajudadas: 0, erradas: 0});
const ERICA = codigo("Érica Conceição", 21.7, {nivel: 3, concluido: true});

// A thread as a teacher forwards it, or copies it out of a mail program
// and a messaging group, each code in its own dress.
const CONVERSA = `De: Bruno Lima <bruno.lima@escola.edu.br>
Enviado: quinta-feira, 24 de dezembro de 2026 18:02
Para: Prof. Marta Alves <marta@escola.edu.br>
Assunto: RE: Relatório do treino

Professora, segue o meu código:

${quebra(BRUNO, 30)}

Obrigado,
Bruno

-----Mensagem original-----
De: Prof. Marta Alves <marta@escola.edu.br>
Enviado: quinta-feira, 24 de dezembro de 2026 08:00
Assunto: Relatório do treino

Mandem o código do relatório até sexta.

Em qui., 24 de dez. de 2026 às 12:10, Ana Júlia <ana@escola.edu.br> escreveu:
> Oi, professora! Meu código:
${quebra(ANA_ANTES, 25, "> ")}
>
> > Bruno escreveu:
> > ${BRUNO}
[25/12 09:31] Carla Dias: ${CARLA}
[25/12 09:32] Davi: meu código é (${DAVI}).
[25/12 09:33] Érica: *${ERICA}*
[25/12 09:35] Ana Júlia: “${ANA}”, o novo!
[25/12 09:40] Fábio: ${codigo("Fábio", 21).slice(0, 40)}
`;

const LINHAS = CONVERSA.split("\n");
// The lines (from 1) where a code starts, and those that its wrapped
// pieces take.
const INICIOS = LINHAS.flatMap((l, i) => (l.includes("SUFIXADA1-") ? [i + 1] : []));
const PEDACOS = (codigo, largura) => Math.ceil(codigo.length / largura) - 1;
const [L_BRUNO, L_ANA_ANTES, L_BRUNO_CITADO, L_CARLA, L_DAVI, L_ERICA, L_ANA, L_FABIO] = INICIOS;
const TOMADAS = new Set([
	...INICIOS,
	...Array.from({length: PEDACOS(BRUNO, 30)}, (_, i) => L_BRUNO + 1 + i),
	...Array.from({length: PEDACOS(ANA_ANTES, 25)}, (_, i) => L_ANA_ANTES + 1 + i),
]);

test("codes are found in an e-mail thread and a chat, wrapped, quoted and in punctuation", () => {
	const {codigos, sem_codigo} = acha_codigos(CONVERSA);
	assert.deepEqual(codigos.map((c) => c.codigo), [BRUNO, ANA_ANTES, BRUNO, CARLA, DAVI, ERICA, ANA, codigo("Fábio", 21).slice(0, 40)]);
	assert.deepEqual(codigos.map((c) => c.linha), INICIOS);
	assert.ok(PEDACOS(BRUNO, 30) >= 2 && PEDACOS(ANA_ANTES, 25) >= 2);
	// Every other line with text is named; a code's wrapped lines are not.
	const com_texto = LINHAS.map((l, i) => (l.trim() === "" ? 0 : i + 1)).filter((n) => n > 0);
	assert.deepEqual(sem_codigo, com_texto.filter((n) => !TOMADAS.has(n)));
	assert.ok(sem_codigo.includes(L_ANA_ANTES + PEDACOS(ANA_ANTES, 25) + 1)); // the quoted ">" alone
	// Joiners and zero-width spaces, as chat programs and pages leave.
	assert.deepEqual(acha_codigos(`x ${CARLA.replace("-", "-\u2060").replace("Q", "\u200bQ")}.`).codigos.map((c) => c.codigo), [CARLA]);
	// A Windows file, with its byte-order mark.
	assert.deepEqual(acha_codigos(`\ufeff${CONVERSA.replaceAll("\n", "\r\n")}`).codigos.map((c) => c.codigo),
		codigos.map((c) => c.codigo));
});

test("a wrapped code goes on only in lines of its symbols alone, and stops where a new code starts", () => {
	const cortado = CARLA.slice(0, 50);
	// Words in capitals, short or beside others, are the next line's text.
	for (const depois of ["Obrigada!", "OBRIGADAé", DAVI, "OK obrigado", "SIM", "> SIM", "ABC def", "OK", "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567ABCDEFGH"]) {
		const {codigos, sem_codigo} = acha_codigos(`${cortado}\n${depois}`);
		assert.deepEqual(codigos[0].codigo, cortado, depois);
		if (depois !== DAVI)
			assert.deepEqual(sem_codigo, [2], depois);
	}
	const lido = le_turma([{nome: "x", texto: `${cortado}\nOK obrigado`}]).avisos;
	assert.deepEqual(lido.map((a) => a.texto), [
		`x, linha 1: o código “${cortado.slice(0, 16)}…” está cortado: tem 50 dos ${CARLA.length} caracteres. A linha ficou de fora.`,
		"x: uma outra linha é só texto, sem código, como cabeçalhos e mensagens.",
	]);
	// A wrapped code joins, before a short word in capitals too; with its
	// end lost, its long pieces still do.
	for (const [texto, esperado, sem] of [
		[`${quebra(CARLA, 30)}\nSIM`, CARLA, [4]],
		[`${quebra(CARLA, 30, "> ")}\n> OK`, CARLA, [4]],
		[`${CARLA.slice(0, 30)}\n${CARLA.slice(30, 60)}\nSIM`, CARLA.slice(0, 60), [3]],
		[`(${quebra(CARLA, 30)}).`, `${CARLA}`, []],
		[`${CARLA.slice(0, 30)}\n${CARLA.slice(30, 60)}.\n${CARLA.slice(60)}`, CARLA.slice(0, 60), [3]],
	]) {
		const {codigos, sem_codigo} = acha_codigos(texto);
		assert.deepEqual([codigos.map((c) => c.codigo), sem_codigo], [[esperado], sem], texto);
	}
	assert.deepEqual(acha_codigos(`${CARLA.slice(0, 10)}\n${CARLA.slice(10, 20)}\n> ${CARLA.slice(20)}`).codigos[0].codigo, CARLA);
	// A whole code at the end of its line takes nothing from the next.
	assert.deepEqual(acha_codigos(`${CARLA}\nABC`).codigos.map((c) => c.codigo), [CARLA]);
	assert.deepEqual(acha_codigos(`${CARLA}\nABC`).sem_codigo, [2]);
});

test("the class keeps the latest of each student and says why a line is left out", () => {
	const {alunos, avisos} = le_turma([{nome: "conversa.txt", texto: CONVERSA}]);
	assert.deepEqual(alunos.map((a) => [a.dados.nome, a.linha]),
		[["Bruno Lima", L_BRUNO], ["Ana Júlia Souza", L_ANA], ["Carla Dias", L_CARLA], ["Davi", L_DAVI], ["Érica Conceição", L_ERICA]]);
	const sem = acha_codigos(CONVERSA).sem_codigo;
	assert.deepEqual(avisos.map((a) => [a.linha, a.tipo]),
		[[L_BRUNO_CITADO, "repetido"], [L_ANA, "repetido"], [L_FABIO, "cortado"], [sem[0], "sem-codigo"]]);
	assert.equal(avisos[0].texto, `conversa.txt, linha ${L_BRUNO_CITADO}: o mesmo código de Bruno Lima já lido em conversa.txt, linha ${L_BRUNO}; conta uma vez.`);
	assert.match(avisos[1].texto, new RegExp(`^conversa\\.txt, linha ${L_ANA}: outro relatório de Ana Júlia Souza\\. Fica o mais recente, de 25/12/2026 \\d\\d:00:00 \\(conversa\\.txt, linha ${L_ANA}\\); o de 24/12/2026 \\d\\d:00:00 \\(conversa\\.txt, linha ${L_ANA_ANTES}\\) ficou de fora\\.$`));
	// The bad code quoted by its start, which the browser's search finds.
	assert.equal(avisos[2].texto, `conversa.txt, linha ${L_FABIO}: o código “SUFIXADA1-${codigo("Fábio", 21).slice(10, 16)}…” está cortado: tem 40 dos ${codigo("Fábio", 21).length} caracteres. A linha ficou de fora.`);
	assert.ok(LINHAS[L_FABIO - 1].includes(avisos[2].texto.match(/“(.*)…”/)[1]));
	// The lines of text, headers and all, counted and not listed.
	assert.equal(avisos[3].texto, `conversa.txt: outras ${sem.length} linhas são só texto, sem código, como cabeçalhos e mensagens.`);
	assert.ok(sem.length > 15);
	// The older report read after the newer leaves it in place.
	const ao_contrario = le_turma([{nome: "a", texto: ANA}, {nome: "b", texto: `ana: ${ANA_ANTES.toLowerCase()}`}]);
	assert.deepEqual(ao_contrario.alunos.map((a) => [a.fonte, a.dados.exercicios]), [["a", 12]]);
	assert.match(ao_contrario.avisos[0].texto, /^b, linha 1: outro relatório de Ana Júlia Souza\. Fica o mais recente, de 25\/12\/2026 .*\(a, linha 1\)/);
	// A text with no code at all, and several files in turn.
	const varios = le_turma([{nome: "vazio.txt", texto: "Oi, professora!\nNão achei o código."}, {nome: "b.txt", texto: `${CARLA}\n\n${DAVI}\n`}]);
	assert.deepEqual(varios.avisos.map((a) => a.texto), ["vazio.txt: não há nenhum código de relatório neste texto."]);
	assert.deepEqual(varios.alunos.map((a) => a.dados.nome), ["Carla Dias", "Davi"]);
});

test("of two reports of one minute, the notice shows which is later, or why one is kept", () => {
	const gil = (segundos, perguntas) => codigo("Gil", 1 + segundos / 3600, {perguntas, certas: perguntas, ajudadas: 0, erradas: 0});
	const hora = (s) => `24/12/2026 \\d\\d:00:${String(s).padStart(2, "0")}`;
	for (const [a, b, fica, porque] of [
		// The later second, whatever the questions.
		[gil(5, 30), gil(40, 20), [20, 2], `Fica o mais recente, de ${hora(40)} \\(x, linha 2\\); o de ${hora(5)} \\(x, linha 1\\) ficou de fora\\.`],
		[gil(40, 20), gil(5, 30), [20, 1], `Fica o mais recente, de ${hora(40)} \\(x, linha 1\\); o de ${hora(5)} \\(x, linha 2\\) ficou de fora\\.`],
		// The same second: more questions answered.
		[gil(7, 30), gil(7, 20), [30, 1], `Os dois são de ${hora(7)}; fica o com mais perguntas respondidas, 30 \\(x, linha 1\\); o de 20 \\(x, linha 2\\) ficou de fora\\.`],
		[gil(7, 20), gil(7, 30), [30, 2], `Os dois são de ${hora(7)}; fica o com mais perguntas respondidas, 30 \\(x, linha 2\\); o de 20 \\(x, linha 1\\) ficou de fora\\.`],
		// Nothing to choose: the one read last.
		[gil(7, 20), codigo("Gil", 1 + 7 / 3600, {perguntas: 20, certas: 10, ajudadas: 5, erradas: 5}, identidade_de("Gil")), [20, 2],
			`Os dois são de ${hora(7)}, com 20 perguntas; fica o lido por último \\(x, linha 2\\); o outro \\(x, linha 1\\) ficou de fora\\.`],
	]) {
		const {alunos, avisos} = le_turma([{nome: "x", texto: `${a}\n${b}`}]);
		assert.deepEqual(alunos.map((x) => [x.dados.perguntas, x.linha]), [fica]);
		assert.match(avisos[0].texto, new RegExp(`^x, linha 2: outro relatório de Gil\\. ${porque}$`));
	}
});

test("students are told apart by their number, not by their name", () => {
	const ana = (identidade, horas, nome = "Ana Souza") => codigo(nome, horas, {}, identidade);
	for (const [texto, linhas, avisos] of [
		// Two learners, one name: two rows, each with its mark.
		[[ana(0x12345678, 1), ana(0xfedcba98, 2)], [["Ana Souza (CI2F)", 1], ["Ana Souza (73OL)", 2]],
			[["homonimo", "2 alunos diferentes têm o nome Ana Souza; a tabela e a planilha os separam pela marca: CI2F (x, linha 1) e 73OL (x, linha 2)."]]],
		// Their marks as long as it takes to tell them apart.
		[[ana(0x12345678, 1), ana(0x12345679, 2, "ana souza"), ana(0x9abcdef0, 3)],
			[["Ana Souza (CI2FM6A)", 1], ["ana souza (CI2FM6I)", 2], ["Ana Souza (TK6N54A)", 3]],
			[["homonimo", "3 alunos diferentes têm o nome Ana Souza; a tabela e a planilha os separam pela marca: CI2FM6A (x, linha 1), CI2FM6I (x, linha 2) e TK6N54A (x, linha 3)."]]],
		// One learner who changed the name: one row, the latest.
		[[ana(0x12345678, 1, "Ana"), ana(0x12345678, 2)], [["Ana Souza", 2]],
			[["repetido", /^x, linha 2: outro relatório de Ana Souza, o mesmo aluno que Ana\. Fica o mais recente, /]]],
		// Two names, two learners, as ever.
		[[ana(0x12345678, 1), ana(0xfedcba98, 2, "Bia")], [["Ana Souza", 1], ["Bia", 2]], []],
	]) {
		const turma = le_turma([{nome: "x", texto: texto.join("\n")}]);
		// The name as the table shows it, and where the report was read.
		assert.deepEqual(turma.alunos.map((a) => [COLUNAS[0].celula(linha_do_aluno(a)), a.linha]), linhas);
		assert.equal(turma.avisos.length, avisos.length);
		turma.avisos.forEach((a, i) => {
			assert.equal(a.tipo, avisos[i][0]);
			assert.match(a.texto, avisos[i][1] instanceof RegExp ? avisos[i][1] : new RegExp(`^${avisos[i][1].replace(/[.()]/g, "\\$&")}$`));
		});
	}
	assert.equal(marca_da_identidade(0x12345678), "CI2F");
	// The mark goes into the CSV for every student.
	const csv = csv_da_turma(le_turma([{nome: "x", texto: `${ana(0x12345678, 1)}\n${ana(0xfedcba98, 2)}`}]).alunos.map(linha_do_aluno));
	assert.deepEqual(csv.split("\r\n").slice(0, 3).map((l) => l.replace("\ufeff", "").split(";").slice(0, 2)),
		[["Nome", "Marca"], ["Ana Souza", "CI2F"], ["Ana Souza", "73OL"]]);
});

test("a line that tries to be a code is named, and quoted; the tool's name in a sentence is text", () => {
	for (const [linha, inicio] of [
		["Meu código: SUFIXADA CFWCI2KDQCAABRIQ", "SUFIXADA CFWCI2K…"],
		["sufixada-1-CFWCI2KDQC", "sufixada-1-CFWCI…"],
		["SUFIXADA1 - CFWC", "SUFIXADA1 - CFWC"],
		["SUFIXADA1–CFWCI2KDQCAABRIQ", "SUFIXADA1–CFWCI2…"],
		["SUFIXADA", "SUFIXADA"],
	]) {
		const {alunos, avisos} = le_turma([{nome: "x", texto: `Oi!\n${linha}\n${CARLA}`}]);
		assert.deepEqual(alunos.map((a) => a.dados.nome), ["Carla Dias"]);
		assert.deepEqual(avisos.map((a) => [a.tipo, a.texto]), [
			["tentativa", `x, linha 2: “${inicio}” parece um código de relatório, mas não começa por “SUFIXADA1-”. A linha ficou de fora.`],
			["sem-codigo", "x: uma outra linha é só texto, sem código, como cabeçalhos e mensagens."],
		], linha);
		// Alone in a file, it is the notice for that file.
		assert.deepEqual(le_turma([{nome: "y", texto: linha}]).avisos.map((a) => a.tipo), ["tentativa"], linha);
	}
	// In the order of the lines, with the codes' notices.
	assert.deepEqual(le_turma([{nome: "x", texto: `${CARLA.slice(0, 40)}\nSUFIXADA ABC\n${DAVI.slice(0, 30)}`}]).avisos.map((a) => [a.linha, a.tipo]),
		[[1, "cortado"], [2, "tentativa"], [3, "cortado"]]);
	for (const linha of ["Mandem o código do sufixada até sexta.", "O Sufixada é legal"])
		assert.deepEqual(le_turma([{nome: "x", texto: `${linha}\n${CARLA}`}]).avisos.map((a) => a.tipo), ["sem-codigo"], linha);
});

test("the summary counts codes and files for what they are", () => {
	const ruim = CARLA.slice(0, 40);
	const arquivo = (nome, texto) => ({nome, texto, arquivo: true});
	const sem = arquivo("g.txt", "Oi, professora!\nSegue em anexo.");
	const bons = [CARLA, DAVI, ERICA, BRUNO, ANA, codigo("Fábio", 3)].map((c, i) => arquivo(`${i}.txt`, c));
	for (const [fontes, resumo] of [
		[[{nome: "Texto colado", texto: ""}, ...bons, sem], "6 alunos na tabela; 1 arquivo sem código, explicado abaixo."],
		[[{nome: "Texto colado", texto: "oi"}, sem, arquivo("h.txt", " x ")], "0 alunos na tabela; 2 arquivos sem código e o texto colado sem código, explicados abaixo."],
		[[{nome: "Texto colado", texto: `${ruim}\n${CARLA}\nSUFIXADA 1 ABCDEFGH`}, sem], "1 aluno na tabela; 2 códigos com problema e 1 arquivo sem código, explicados abaixo."],
		[[{nome: "Texto colado", texto: ruim}], "0 alunos na tabela; 1 código com problema, explicado abaixo."],
		// A student twice, a shared name and lines of text are no problem.
		[[{nome: "Texto colado", texto: CONVERSA.replace(/^.*Fábio.*$/m, "")}, arquivo("a.txt", codigo("Ana Júlia Souza", 30, {}, 7))],
			"6 alunos na tabela."],
	]) {
		const {alunos, avisos} = le_turma(fontes);
		assert.equal(resumo_da_turma(alunos.length, avisos), resumo);
	}
});

const TURMA = le_turma([{nome: "x", texto: CONVERSA}]).alunos.map(linha_do_aluno);

test("each row counts the rules of the student's level that are mastered", () => {
	const por_nome = Object.fromEntries(TURMA.map((l) => [l.nome, l]));
	// Level 1 has no parentheses; level 3 adds a rule.
	assert.deepEqual([por_nome["Bruno Lima"].dominadas, por_nome["Bruno Lima"].do_nivel], [2, 5]);
	assert.deepEqual([por_nome["Ana Júlia Souza"].dominadas, por_nome["Ana Júlia Souza"].do_nivel], [2, 8]);
	assert.deepEqual([por_nome["Carla Dias"].dominadas, por_nome["Carla Dias"].do_nivel], [1, 7]);
	assert.equal(por_nome.Davi.acerto, 1);
	const contagem = contagem_por_regra(TURMA);
	assert.deepEqual(contagem.map((r) => [r.regra, r.dominaram, r.ainda_nao]), [
		["operando", 5, 0], ["empilha", 0, 5], ["mesmo-nivel", 0, 5], ["precedencia", 0, 5], ["abre", 0, 5], ["fecha", 0, 5],
		["aninhados", 1, 4], ["fim", 1, 4],
	]);
	// The picture and the table count the same.
	assert.equal(contagem.reduce((n, r) => n + r.dominaram, 0), TURMA.reduce((n, l) => n + l.dominadas, 0));
});

test("the table sorts by each column, both ways", () => {
	const nomes = (chave, crescente) => ordena(TURMA, chave, crescente).map((l) => l.nome.split(" ")[0]);
	assert.deepEqual(nomes("nome", true), ["Ana", "Bruno", "Carla", "Davi", "Érica"]);
	assert.deepEqual(nomes("nome", false), ["Érica", "Davi", "Carla", "Bruno", "Ana"]);
	assert.deepEqual(nomes("nivel", true), ["Bruno", "Carla", "Davi", "Ana", "Érica"]);
	// The same count goes further at a higher level, with more rules.
	assert.deepEqual(nomes("dominadas", false), ["Ana", "Bruno", "Érica", "Carla", "Davi"]);
	assert.deepEqual(nomes("exercicios", true), ["Davi", "Ana", "Bruno", "Carla", "Érica"]);
	assert.deepEqual(nomes("acerto", false), ["Davi", "Ana", "Bruno", "Carla", "Érica"]);
	assert.deepEqual(nomes("quando", true), ["Bruno", "Carla", "Davi", "Érica", "Ana"]);
});

test("the CSV is what a spreadsheet in Portuguese (Brazil) reads as columns", () => {
	const perigoso = linha_do_aluno({dados: {...le_turma([{nome: "x", texto: DAVI}]).alunos[0].dados, nome: "=1+2; \"Zé\""}});
	const csv = csv_da_turma([...ordena(TURMA, "nome"), perigoso]);
	assert.ok(csv.startsWith("\ufeffNome;Marca;Nível;Concluído;Regras dominadas;"));
	assert.ok(csv.endsWith("\r\n"));
	assert.equal(csv.replaceAll("\r\n", "").includes("\n"), false);
	const linhas = csv.slice(1).split("\r\n").slice(0, -1);
	assert.equal(linhas.length, 7);
	const campos = linhas.map((l) => l.split(";"));
	const cabeca = campos[0];
	assert.ok(campos.slice(1, -1).every((c) => c.length === cabeca.length));
	const ana = Object.fromEntries(cabeca.map((x, i) => [x, campos[1][i]]));
	assert.equal(ana.Nome, "Ana Júlia Souza");
	assert.equal(ana.Marca, marca_da_identidade(identidade_de("Ana Júlia Souza")));
	assert.equal(ana["Certas de primeira (%)"], "77,8");
	assert.equal(ana["Tempo praticando (min)"], "30,6");
	assert.equal(ana["Regras dominadas"], "2");
	assert.equal(ana["Um operando vai para a saída"], "dominada");
	assert.match(ana["Última atividade"], /^25\/12\/2026 \d\d:00$/);
	// Quoted, and never a formula.
	assert.ok(linhas[6].startsWith("\"'=1+2; \"\"Zé\"\"\";"), linhas[6]);
});

test("a paste of thousands of bad lines gives its notices, however many", () => {
	// 130,000 notices, more than a spread into push() can pass.
	const {alunos, avisos} = le_turma([{nome: "x", texto: `${"SUFIXADA\n".repeat(130000)}${CARLA}`}]);
	assert.deepEqual(alunos.map((a) => a.dados.nome), ["Carla Dias"]);
	assert.equal(avisos.length, 130000);
	assert.deepEqual([avisos[0].tipo, avisos[129999].linha], ["tentativa", 130000]);
	// One line of many codes, each cut.
	const muitos = le_turma([{nome: "x", texto: "SUFIXADA1-".repeat(130000)}]).avisos;
	assert.equal(muitos.filter((a) => a.tipo === "cortado").length, 130000);
	// A line far past any code's length is one notice.
	assert.deepEqual(le_turma([{nome: "x", texto: `SUFIXADA1-${"A".repeat(200000)}`}]).avisos.map((a) => a.texto),
		["x, linha 1: o código “SUFIXADA1-AAAAAA…” tem 200010 caracteres, mas diz ter 12. A linha ficou de fora."]);
});

test("names, file names and lines are quoted with what is not seen by its code; a name the page never writes is refused", () => {
	const d = le_turma([{nome: "x", texto: CARLA}]).alunos[0].dados;
	const zeca = codigo_do_relatorio({...d, nome: "Zeca\u202eAAAA", identidade: 7});
	const {alunos, avisos} = le_turma([
		{nome: "Ana\u202etxt.exe", texto: `${zeca}\nSUFIXADA\u202e ABC\n${CARLA}`, arquivo: true},
		{nome: "b\u0000.txt", texto: "oi", arquivo: true},
	]);
	assert.deepEqual(alunos.map((a) => a.dados.nome), ["Carla Dias"]);
	assert.deepEqual(avisos.map((a) => a.texto), [
		"Ana[U+202E]txt.exe, linha 1: o código “SUFIXADA1-" + zeca.slice(10, 16) + "…” passa na verificação, mas tem um nome que a página não escreve, com espaços a mais ou caracteres que não se veem: “Zeca[U+202E]AAAA”. A linha ficou de fora.",
		"Ana[U+202E]txt.exe, linha 2: “SUFIXADA[U+202E] ABC” parece um código de relatório, mas não começa por “SUFIXADA1-”. A linha ficou de fora.",
		"b[U+0000].txt: não há nenhum código de relatório neste texto.",
	]);
	// No notice holds a character that turns or breaks its line.
	assert.ok(avisos.every((a) => !/[\p{Cc}\p{Cf}]/u.test(a.texto)));
});

test("a report of a moment that cannot be stays out of the table", () => {
	const d = le_turma([{nome: "x", texto: CARLA}]).alunos[0].dados;
	const texto = [2 ** 49 * 1000, Date.UTC(2200, 0, 1)].map((quando) => codigo_do_relatorio({...d, quando})).join("\n");
	const {alunos, avisos} = le_turma([{nome: "x", texto: `${texto}\n${CARLA}`}], DIA + 30 * HORA);
	assert.deepEqual(alunos.map((a) => [a.dados.nome, a.linha]), [["Carla Dias", 3]]);
	assert.deepEqual(avisos.map((a) => a.tipo), ["incoerente", "incoerente"]);
	assert.match(avisos[0].texto, /passa na verificação, mas tem uma data que não existe\. /);
	assert.match(avisos[1].texto, /passa na verificação, mas é de 01\/01\/2200 .*, um dia que ainda não chegou\. /);
});

// A CSV as a spreadsheet reads it: fields split at ";" outside quotes,
// doubled quotes one.
function le_csv(csv) {
	const linhas = [];
	let campos = [];
	let c = "";
	let aspas = false;
	for (let i = 0; i < csv.length; i++) {
		const x = csv[i];
		if (aspas && x === "\"" && csv[i + 1] === "\"")
			c += csv[++i];
		else if (x === "\"")
			aspas = !aspas;
		else if (!aspas && (x === ";" || (x === "\r" && csv[i + 1] === "\n"))) {
			campos.push(c);
			c = "";
			if (x === "\r") {
				linhas.push(campos);
				campos = [];
				i++;
			}
		} else
			c += x;
	}
	return linhas;
}

test("the CSV guards a formula after blanks, quotes, line breaks and characters not seen", () => {
	const dados = le_turma([{nome: "x", texto: DAVI}]).alunos[0].dados;
	const perigosos = ["\n=1+2", " =1+2", "   +1", "\u00a0=1", "\"=1\"", "'=1", "\uff1d1+2", "\uff0b1", "\u200b=1", "\u3000@SOMA(A1)",
		"\ufeff-1", "=1", "@x", "\t1", "\r1", "-2"];
	const linhas = [...perigosos, "Ana = Bia", "Zé-1", "1+1"].map((nome) => linha_do_aluno({dados: {...dados, nome}}));
	const lidas = le_csv(csv_da_turma(linhas).slice(1)).slice(1).map((l) => l[0]);
	assert.deepEqual(lidas, [...perigosos.map((n) => `'${n}`), "Ana = Bia", "Zé-1", "1+1"]);
});

test("past a class's worth of searching, codes that fail are said to fail, without the search for their slip", () => {
	// The longest code that a length gives, 1,025 symbols, and bytes that
	// no check passes: each one the search takes long over.
	const longo = (k) => `SUFIXADA1-77${String(k).padStart(4, "2").replace(/[^2-7]/g, "A")}${"QZ".repeat(509)}B`;
	const linhas = Array.from({length: 60}, (_, k) => longo(k));
	const {avisos} = le_turma([{nome: "Texto colado", texto: linhas.join("\n")}], DIA);
	const tipos = avisos.map((a) => a.tipo);
	const parou = tipos.indexOf("sem-busca");
	assert.ok(parou > 10 && parou < 50, tipos.join(" "));
	assert.equal(tipos.filter((t) => t === "sem-busca").length, 1);
	// Before it, each code got the search; after, only the check's answer.
	assert.ok(avisos.slice(0, parou).every((a) => a.texto.includes("foi mudado em mais de um caractere")), avisos[0].texto);
	assert.ok(avisos.slice(parou + 1, 61).every((a) => a.tipo === "editado" && a.texto.endsWith("não passa na verificação. A linha ficou de fora.")));
	assert.equal(avisos.filter((a) => a.tipo === "editado").length, 60);
	assert.equal(resumo_da_turma(0, avisos), "0 alunos na tabela; 60 códigos com problema, explicados abaixo.");
});

// A character of the code at or after its 12th whose look-alike is read
// for it, and the code with that in its place.
function com_parecido(c, certo, parecido) {
	const i = c.indexOf(certo, 12);
	assert.ok(i > 0, `no “${certo}” in ${c}`);
	return {texto: c.slice(0, i) + parecido + c.slice(i + 1), lugar: i + 1};
}

test("a code's damage is named for what it is, with the character and its place, and the line left out", () => {
	// Codes that hold each symbol that a look-alike stands for.
	const todos = Array.from({length: 40}, (_, k) => codigo(`Aluna ${k}`, k));
	const com = (x) => todos.find((c) => c.indexOf(x, 12) > 0);
	const c = todos[0];
	const casos = [
		{...com_parecido(com("O"), "O", "0"), tipo: "parecido", diz: "tem “0” no lugar de “O”, que se parece com ele, no LUGARº caractere"},
		{...com_parecido(com("I"), "I", "1"), tipo: "parecido", diz: "tem “1” no lugar de “I”, que se parece com ele, no LUGARº caractere"},
		{...com_parecido(com("L"), "L", "1"), tipo: "parecido", diz: "tem “1” no lugar de “L”, que se parece com ele, no LUGARº caractere"},
		{...com_parecido(com("B"), "B", "8"), tipo: "parecido", diz: "tem “8” no lugar de “B”, que se parece com ele, no LUGARº caractere"},
		{...com_parecido(com("S"), "S", "5"), tipo: "trocado", diz: "tem o LUGARº caractere, “5”, trocado: deve ser “S”, que se parece com ele"},
		{texto: `${c.slice(0, 40)} ${c.slice(40)}`, lugar: 41, tipo: "espaco", diz: "tem um espaço no meio, antes do LUGARº caractere"},
		{texto: `${c.slice(0, 40)}\t\t${c.slice(40)}`, lugar: 41, tipo: "espaco", diz: "tem 2 espaços no meio, antes do LUGARº caractere"},
		{texto: `${c.slice(0, 30)} (continua) ${c.slice(30)} obrigada`, lugar: 31, tipo: "unido",
			diz: "tem as duas partes unidas com “(continua)” entre elas, antes do LUGARº caractere"},
	];
	for (const {texto, lugar, tipo, diz} of casos) {
		const {alunos, avisos} = le_turma([{nome: "Texto colado", texto}], DIA + 100 * HORA);
		assert.equal(alunos.length, 0, texto);
		assert.deepEqual(avisos.map((a) => a.tipo), [tipo], texto);
		const esperado = diz.replace("LUGAR", lugar);
		assert.ok(avisos[0].texto.includes(esperado), `${avisos[0].texto}\n  should say: ${esperado}`);
		assert.ok(!avisos[0].texto.includes("cortado"), avisos[0].texto);
	}
	// A slip that no such mend explains is still cut short, or changed.
	const cortado = le_turma([{nome: "Texto colado", texto: `${c.slice(0, 40)} fim da conversa`}], DIA + 100 * HORA);
	assert.deepEqual(cortado.avisos.map((a) => a.tipo), ["cortado"]);
});
