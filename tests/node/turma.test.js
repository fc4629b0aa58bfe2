// The class view's reading: codes found in e-mail and chat text as they
// arrive, the notices for what is wrong, the latest report of each
// student, the table's order, the count of each rule and the CSV.

import test from "node:test";
import assert from "node:assert/strict";
import {codigo_do_relatorio, dados_do_relatorio} from "../../web/logica/relatorio.js";
import {acha_codigos, contagem_por_regra, csv_da_turma, le_turma, linha_do_aluno, ordena} from "../../web/logica/turma.js";
import {progresso} from "./relatorio_exemplo.js";

const DIA = Date.UTC(2026, 11, 24, 12);
const HORA = 3600000;
const C = "certa";
const D = "ajuda";
const E = "errada";

function codigo(nome, horas, x = {}) {
	return codigo_do_relatorio(dados_do_relatorio(progresso(x), nome, DIA + horas * HORA));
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

test("a wrapped code stops at a word, and where a new code starts", () => {
	const cortado = CARLA.slice(0, 50);
	for (const depois of ["Obrigada!", "OBRIGADAé", DAVI])
		assert.deepEqual(acha_codigos(`${cortado}\n${depois}`).codigos[0].codigo, cortado, depois);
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
	assert.match(avisos[1].texto, new RegExp(`^conversa\\.txt, linha ${L_ANA}: outro relatório de Ana Júlia Souza\\. Fica o mais recente, de 25/12/2026 \\d\\d:00 \\(conversa\\.txt, linha ${L_ANA}\\); o de 24/12/2026 \\d\\d:00 \\(conversa\\.txt, linha ${L_ANA_ANTES}\\) ficou de fora\\.$`));
	assert.equal(avisos[2].texto, `conversa.txt, linha ${L_FABIO}: o código está cortado: tem 40 dos ${codigo("Fábio", 21).length} caracteres. A linha ficou de fora.`);
	assert.equal(avisos[3].texto, "conversa.txt: as linhas 1–4, 6, 12–13, 15–18, 20, 22–23 e 28–29 não têm código (só texto, ficou de fora).");
	// The older report read after the newer leaves it in place.
	const ao_contrario = le_turma([{nome: "a", texto: ANA}, {nome: "b", texto: `ana: ${ANA_ANTES.toLowerCase()}`}]);
	assert.deepEqual(ao_contrario.alunos.map((a) => [a.fonte, a.dados.exercicios]), [["a", 12]]);
	assert.match(ao_contrario.avisos[0].texto, /^b, linha 1: outro relatório de Ana Júlia Souza\. Fica o mais recente, de 25\/12\/2026 .*\(a, linha 1\)/);
	// Made in the same minute, the one with more questions is the later.
	const mesmo_minuto = [codigo("Gil", 1, {perguntas: 30, certas: 10, ajudadas: 10, erradas: 10}), codigo("Gil", 1, {perguntas: 20, certas: 20, ajudadas: 0, erradas: 0})];
	for (const ordem of [mesmo_minuto, [...mesmo_minuto].reverse()])
		assert.deepEqual(le_turma([{nome: "x", texto: ordem.join("\n")}]).alunos.map((a) => a.dados.perguntas), [30]);
	// A text with no code at all, and several files in turn.
	const varios = le_turma([{nome: "vazio.txt", texto: "Oi, professora!\nNão achei o código."}, {nome: "b.txt", texto: `${CARLA}\n\n${DAVI}\n`}]);
	assert.deepEqual(varios.avisos.map((a) => a.texto), ["vazio.txt: não há nenhum código de relatório neste texto."]);
	assert.deepEqual(varios.alunos.map((a) => a.dados.nome), ["Carla Dias", "Davi"]);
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
	assert.ok(csv.startsWith("\ufeffNome;Nível;Concluído;Regras dominadas;"));
	assert.ok(csv.endsWith("\r\n"));
	assert.equal(csv.replaceAll("\r\n", "").includes("\n"), false);
	const linhas = csv.slice(1).split("\r\n").slice(0, -1);
	assert.equal(linhas.length, 7);
	const campos = linhas.map((l) => l.split(";"));
	const cabeca = campos[0];
	assert.ok(campos.slice(1, -1).every((c) => c.length === cabeca.length));
	const ana = Object.fromEntries(cabeca.map((x, i) => [x, campos[1][i]]));
	assert.equal(ana.Nome, "Ana Júlia Souza");
	assert.equal(ana["Certas de primeira (%)"], "77,8");
	assert.equal(ana["Tempo praticando (min)"], "30,6");
	assert.equal(ana["Regras dominadas"], "2");
	assert.equal(ana["Um operando vai para a saída"], "dominada");
	assert.match(ana["Última atividade"], /^25\/12\/2026 \d\d:00$/);
	// Quoted, and never a formula.
	assert.ok(linhas[6].startsWith("\"'=1+2; \"\"Zé\"\"\";"), linhas[6]);
});
