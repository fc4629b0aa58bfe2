// The class view's reading: the students' codes found in any text (one a
// line, or inside a whole e-mail thread or chat export), checked, the
// latest report of each student kept, and what the teacher sees of them:
// the table's rows, their order, the count of each rule, and the CSV.

import {a_vista} from "./endereco.js";
import {emenda} from "./estragos.js";
import {enumera, plural} from "./explica.js";
import {CODIGO, INICIO, cita, data_e_hora, le_codigo, marca_da_identidade, porcento, tamanho_do_codigo} from "./relatorio.js";
import {regras_do_progresso} from "./treino.js";

// Every rule of the path, in its order, with its name: those of level 3.
const TODAS = regras_do_progresso({nivel: 3, historico: {}}).map(({regra, nome}) => ({regra, nome}));

// ---- Finding codes

// A code's symbols, and blanks to the line's end, each read where the
// search puts it: a line of many codes is read once.
const SIMBOLOS = /[A-Za-z2-7]*/y;
const BRANCOS_ATE_O_FIM = /\s*$/y;
// A wrapped piece of a code: a line of capitals and digits 2 to 7 alone,
// after the marks of a quoted reply and before any closing punctuation.
const PEDACO = /^([A-Z2-7]+)([^\p{L}\p{N}]*)$/u;
const QUOTA = /^[\s>|]*/; // the marks of a quoted reply, and blanks
// A run of capitals this long is no word: a piece of a code even when the
// code's end is lost. A shorter one ("SIM", "OK") is one only where it
// ends the code.
const LONGO = 16;
// What a line that tries to be a code holds: the prefix in capitals, as
// codes have it, or in any case followed by a digit or a dash; not the
// tool's name in a sentence.
const TENTATIVA = [/SUFIXADA/, /sufixada\s*[\d\p{Pd}]/iu];
const CODIGOS = new RegExp(CODIGO.source, "gi"); // every code of a line

// The first characters of t, as a notice quotes them for the browser's
// search: "SUFIXADA1-CFWCI2…".
const comeco = (t, mais = t.length > INICIO) => `${t.slice(0, INICIO)}${mais ? "…" : ""}`;

// How many of the pieces, the lines after a code cut at its line's end,
// carry it on: all of them where they bring it to its length (give or take
// a character, as a slip leaves it), or else those long enough to be no
// word.
function pedacos_tomados(s, pedacos) {
	const t = s + pedacos.join("");
	if (Math.abs(t.length - tamanho_do_codigo(t)) <= 1)
		return pedacos.length;
	let k = 0;
	let u = s;
	while (k < pedacos.length && pedacos[k].length >= LONGO && (u + pedacos[k]).length <= tamanho_do_codigo(u + pedacos[k]) + 1)
		u += pedacos[k++];
	return k;
}

// The codes in texto, each {linha, v, s, codigo, inicio}: the line (from
// 1) where it starts, its version as written, its symbols after the "-",
// the whole code as found, and its start as its line holds it. A code
// that a mail program wrapped goes on in the next lines that hold nothing
// but its symbols, after any "> " of a quoted reply, while it is short of
// its length. Also gives the lines that hold some text but no part of a
// code, sem_codigo, and those among them that seem to try to be one,
// tentativas, each {linha, inicio}.
export function acha_codigos(texto) {
	// Characters that are not seen, which chat programs and pages put in
	// words, split no code.
	const linhas = texto.replace(/[\u200b-\u200d\u2060\ufeff]/g, "").split(/\r\n|\r|\n/);
	const codigos = [];
	const usadas = new Set();
	for (let i = 0; i < linhas.length; i++) {
		for (const m of linhas[i].matchAll(CODIGOS)) {
			usadas.add(i);
			SIMBOLOS.lastIndex = m.index + m[0].length;
			let s = SIMBOLOS.exec(linhas[i])[0];
			// Short, with more on the line: perhaps damaged, and mended.
			let estragos = [];
			if (s.length < tamanho_do_codigo(s)) {
				const e = emenda(m[1], linhas[i], SIMBOLOS.lastIndex, s);
				if (e !== null) {
					estragos = e.estragos;
					SIMBOLOS.lastIndex = e.fim;
				}
			}
			const inicio = comeco(`${m[0]}${s}`, m[0].length + s.length > INICIO || s.length < tamanho_do_codigo(s));
			BRANCOS_ATE_O_FIM.lastIndex = SIMBOLOS.lastIndex;
			// At the line's end, and short: perhaps wrapped.
			if (BRANCOS_ATE_O_FIM.test(linhas[i])) {
				const pedacos = [];
				for (let j = i + 1, t = s; t.length < tamanho_do_codigo(t) && j < linhas.length; j++) {
					const p = PEDACO.exec(linhas[j].replace(QUOTA, ""));
					if (p === null)
						break;
					pedacos.push(p[1]);
					t += p[1];
					if (p[2].trim() !== "")
						break; // punctuation ends it
				}
				const k = pedacos.length === 0 ? 0 : pedacos_tomados(s, pedacos);
				for (let q = 0; q < k; q++) {
					s += pedacos[q];
					usadas.add(i + 1 + q);
				}
			}
			codigos.push({linha: i + 1, v: m[1], s, codigo: `${m[0]}${s}`, inicio, estragos});
		}
	}
	const sem_codigo = [];
	const tentativas = [];
	linhas.forEach((l, i) => {
		if (usadas.has(i) || l.trim() === "")
			return;
		sem_codigo.push(i + 1);
		const t = TENTATIVA.map((r) => r.exec(l)).find((x) => x !== null);
		if (t !== undefined)
			tentativas.push({linha: i + 1, inicio: cita(l.slice(t.index))});
	});
	return {codigos, sem_codigo, tentativas};
}

// ---- Reading a class

// Two names are alike whatever their capitals.
const chave = (nome) => nome.toLocaleLowerCase("pt-BR");

const onde = (fonte, linha) => `${fonte}, linha ${linha}`;
const de_onde = (a) => onde(a.fonte, a.linha);

// Of two reports of one student, the one kept, the other, and why, in
// words: the later one; made in the same second, the one with more
// questions answered, since the path only adds them; and with those alike
// too, the one read last.
function qual_fica(novo, antigo) {
	const [a, b] = [novo.dados, antigo.dados];
	const dh = (d) => data_e_hora(d.quando, true);
	if (a.quando !== b.quando) {
		const [fica, sai] = a.quando > b.quando ? [novo, antigo] : [antigo, novo];
		return {fica, porque: `Fica o mais recente, de ${dh(fica.dados)} (${de_onde(fica)}); o de ${dh(sai.dados)} (${de_onde(sai)}) ficou de fora.`};
	}
	if (a.perguntas !== b.perguntas) {
		const [fica, sai] = a.perguntas > b.perguntas ? [novo, antigo] : [antigo, novo];
		return {fica, porque: `Os dois são de ${dh(a)}; fica o com mais perguntas respondidas, ${fica.dados.perguntas} (${de_onde(fica)}); o de ${sai.dados.perguntas} (${de_onde(sai)}) ficou de fora.`};
	}
	return {fica: novo, porque: `Os dois são de ${dh(a)}, com ${plural(a.perguntas, "pergunta", "perguntas")}; fica o lido por último (${de_onde(novo)}); o outro (${de_onde(antigo)}) ficou de fora.`};
}

// Gives each student a mark of its number, and a notice for each name that
// students share: the marks as short as tells them apart.
function homonimos(alunos) {
	const por_nome = new Map();
	for (const a of alunos) {
		const k = chave(a.dados.nome);
		if (!por_nome.has(k))
			por_nome.set(k, []);
		por_nome.get(k).push(a);
	}
	const avisos = [];
	for (const grupo of por_nome.values()) {
		let k = 4;
		while (new Set(grupo.map((a) => marca_da_identidade(a.dados.identidade, k))).size < grupo.length)
			k++;
		for (const a of grupo) {
			a.marca = marca_da_identidade(a.dados.identidade, k);
			a.homonimo = grupo.length > 1;
		}
		if (grupo.length > 1)
			avisos.push({fonte: grupo[1].fonte, linha: grupo[1].linha, tipo: "homonimo",
				texto: `${grupo.length} alunos diferentes têm o nome ${grupo[0].dados.nome}; a tabela e a planilha os separam pela marca: ${enumera(grupo.map((a) => `${a.marca} (${de_onde(a)})`))}.`});
	}
	return avisos;
}

// Adds the notices novos to avisos, however many: a spread into push()
// would pass each as an argument.
function junta(avisos, novos) {
	for (const a of novos)
		avisos.push(a);
}

// The work given in one reading to the search for the slip that explains
// a code that fails its check, in squared symbols, as the search takes: a
// class's worth of damaged codes, or some 30 of the longest that a length
// can give; past it, such codes are only said to fail, so that no paste
// holds the tab for long.
const MAIS_BUSCA = 3e7;

// Reads the sources, [{nome, texto, arquivo}] (the text pasted, and each
// file, with arquivo true), in order, at the moment agora; a source is
// named as a_vista shows it. Gives the students, {dados, fonte,
// linha, codigo, marca, homonimo}, the latest report of each (one student
// is one learner's number, whatever the name), in the order first read;
// and the notices, {fonte, linha, tipo, texto, arquivo}, in the order of
// the lines: a code that fails its check (tipo as le_codigo gives it), a
// line that seems to try to be a code ("tentativa"), a student read twice
// ("repetido"), a source with no code ("nenhum"), then for each source how
// many lines are only text ("sem-codigo"), and last the names that
// students share ("homonimo"). No notice drops a good line.
export function le_turma(fontes, agora = Date.now()) {
	const alunos = new Map();
	const avisos = [];
	let busca = MAIS_BUSCA;
	for (const {nome, texto, arquivo = false} of fontes) {
		const fonte = a_vista(nome);
		const {codigos, sem_codigo, tentativas} = acha_codigos(texto);
		const deste = [];
		const aviso = (a) => deste.push({fonte, arquivo, ...a});
		for (const {linha, inicio} of tentativas)
			aviso({linha, tipo: "tentativa", texto: `${onde(fonte, linha)}: “${inicio}” parece um código de relatório, mas não começa por “SUFIXADA1-”. A linha ficou de fora.`});
		if (codigos.length === 0) {
			if (texto.trim() !== "" && tentativas.length === 0)
				aviso({linha: 0, tipo: "nenhum", texto: `${fonte}: não há nenhum código de relatório neste texto.`});
			junta(avisos, deste);
			continue;
		}
		for (const {linha, v, s, codigo, inicio, estragos} of codigos) {
			if (estragos.length > 0) {
				aviso({linha, tipo: estragos[0].tipo, texto: `${onde(fonte, linha)}: o código “${inicio}” ${enumera(estragos.map((e) => e.texto))}: sem isso, passaria na verificação. A linha ficou de fora.`});
				continue;
			}
			const r = le_codigo(v, s, agora, busca > 0);
			if (r.dados === undefined) {
				aviso({linha, tipo: r.tipo, texto: `${onde(fonte, linha)}: o código “${inicio}” ${r.erro}. A linha ficou de fora.`});
				// No slip is looked for in a code longer than any length gives.
				if (busca > 0 && (busca -= Math.min(s.length, 1100) ** 2) <= 0)
					aviso({linha, tipo: "sem-busca", texto: `${onde(fonte, linha)}: há códigos que não passam na verificação demais para procurar em cada um o caractere errado; dos seguintes, os avisos dizem só que não passam.`});
				continue;
			}
			const k = r.dados.identidade;
			const antes = alunos.get(k);
			const este = {dados: r.dados, fonte, linha, codigo};
			if (antes === undefined) {
				alunos.set(k, este);
				continue;
			}
			const quem = r.dados.nome === antes.dados.nome ? r.dados.nome : `${r.dados.nome}, o mesmo aluno que ${antes.dados.nome}`;
			if (antes.codigo === codigo) {
				aviso({linha, tipo: "repetido", texto: `${onde(fonte, linha)}: o mesmo código de ${r.dados.nome} já lido em ${de_onde(antes)}; conta uma vez.`});
				continue;
			}
			const {fica, porque} = qual_fica(este, antes);
			aviso({linha, tipo: "repetido", texto: `${onde(fonte, linha)}: outro relatório de ${quem}. ${porque}`});
			alunos.set(k, fica);
		}
		// The sort keeps the order of notices of one line.
		junta(avisos, deste.sort((a, b) => a.linha - b.linha));
		// Headers, greetings, replies: nothing to do about them, so counted,
		// not listed.
		const n = sem_codigo.length - tentativas.length;
		const tentadas = new Set(tentativas.map((t) => t.linha));
		if (n > 0)
			avisos.push({fonte, arquivo, linha: sem_codigo.find((l) => !tentadas.has(l)), tipo: "sem-codigo",
				texto: `${fonte}: ${n === 1 ? "uma outra linha é" : `outras ${n} linhas são`} só texto, sem código, como cabeçalhos e mensagens.`});
	}
	const lidos = [...alunos.values()];
	junta(avisos, homonimos(lidos));
	return {alunos: lidos, avisos};
}

// What the summary says after the count of students: how many codes could
// not be read, and which sources hold none, in words that are true of a
// line and of a file alike.
export function resumo_da_turma(alunos, avisos) {
	const ruins = avisos.filter((a) => !["repetido", "sem-codigo", "homonimo", "nenhum", "sem-busca"].includes(a.tipo)).length;
	const sem = avisos.filter((a) => a.tipo === "nenhum");
	const arquivos = sem.filter((a) => a.arquivo).length;
	const partes = [];
	if (ruins > 0)
		partes.push(plural(ruins, "código com problema", "códigos com problema"));
	if (arquivos > 0)
		partes.push(plural(arquivos, "arquivo sem código", "arquivos sem código"));
	if (sem.length > arquivos)
		partes.push("o texto colado sem código");
	const uma = ruins + sem.length === 1;
	return `${plural(alunos, "aluno", "alunos")} na tabela${partes.length > 0 ? `; ${enumera(partes)}, ${uma ? "explicado" : "explicados"} abaixo` : ""}.`;
}

// ---- What the teacher sees

// A student's row: the report's figures, each rule of the path mastered or
// not (a rule past the student's level is not), and the share right at the
// first try (null before any question); and the mark of the student's
// number, shown beside a name that students share.
export function linha_do_aluno({dados, marca = "", homonimo = false}) {
	const regras = regras_do_progresso(dados);
	const dominadas = new Set(regras.filter((r) => r.dominada).map((r) => r.regra));
	return {
		nome: dados.nome,
		marca,
		homonimo,
		nivel: dados.nivel,
		concluido: dados.concluido,
		dominadas: dominadas.size,
		do_nivel: regras.length,
		exercicios: dados.exercicios,
		perguntas: dados.perguntas,
		certas: dados.certas,
		ajudadas: dados.ajudadas,
		erradas: dados.erradas,
		acerto: dados.perguntas === 0 ? null : dados.certas / dados.perguntas,
		tempo: dados.tempo,
		quando: dados.quando,
		por_regra: Object.fromEntries(TODAS.map(({regra}) => [regra, dominadas.has(regra)])),
	};
}

const nomes = new Intl.Collator("pt-BR", {sensitivity: "base", numeric: true});

// The table's columns: the key of each, its heading, its cell and its order.
export const COLUNAS = [
	{chave: "nome", titulo: "Nome", celula: (l) => (l.homonimo ? `${l.nome} (${l.marca})` : l.nome), compara: (a, b) => nomes.compare(a.nome, b.nome) || nomes.compare(a.marca, b.marca)},
	{chave: "nivel", titulo: "Nível", celula: (l) => (l.concluido ? `${l.nivel} (concluído)` : `${l.nivel}`),
		compara: (a, b) => a.nivel - b.nivel || a.concluido - b.concluido},
	{chave: "dominadas", titulo: "Regras dominadas", celula: (l) => `${l.dominadas} de ${l.do_nivel}`,
		compara: (a, b) => a.dominadas - b.dominadas || a.do_nivel - b.do_nivel},
	{chave: "exercicios", titulo: "Exercícios", celula: (l) => `${l.exercicios}`, compara: (a, b) => a.exercicios - b.exercicios},
	{chave: "acerto", titulo: "Certas de primeira", celula: (l) => porcento(l.certas, l.perguntas),
		compara: (a, b) => (a.acerto ?? -1) - (b.acerto ?? -1)},
	{chave: "quando", titulo: "Última atividade", celula: (l) => data_e_hora(l.quando), compara: (a, b) => a.quando - b.quando},
];

// The rows in the order of the column chave, ascending or not; ties keep
// the order of names.
export function ordena(linhas, chave, crescente = true) {
	const c = COLUNAS.find((x) => x.chave === chave) ?? COLUNAS[0];
	return [...linhas].sort((a, b) => (crescente ? 1 : -1) * c.compara(a, b) || COLUNAS[0].compara(a, b));
}

// For each rule of the path, how many students mastered it and how many
// have not yet.
export const contagem_por_regra = (linhas) => TODAS.map(({regra, nome}) => {
	const dominaram = linhas.filter((l) => l.por_regra[regra]).length;
	return {regra, nome, dominaram, ainda_nao: linhas.length - dominaram};
});

// ---- The CSV

// What a spreadsheet takes for the start of a formula: a tab or a
// carriage return first, or "=", "+", "-" or "@", in any of their widths,
// after any blanks, line breaks, quotes and characters that are not seen,
// which it skips.
const FORMULA = /^(?:[\t\r]|[\s\p{Cf}"'“”‘’„]*[=+\-@\u2212\ufe62\ufe63\ufe66\ufe6b\uff0b\uff0d\uff1d\uff20])/u;

// A field as Excel and LibreOffice read it in Portuguese (Brazil): quoted
// when it holds the separator, a quote or a line break; and one that a
// spreadsheet would take as a formula starts with an apostrophe.
function campo(x) {
	let s = String(x);
	if (FORMULA.test(s))
		s = `'${s}`;
	return /[;"\r\n]/.test(s) ? `"${s.replaceAll("\"", "\"\"")}"` : s;
}

const decimal = (x, casas) => x.toFixed(casas).replace(".", ",");

// The class as CSV, each student's mark beside the name: ";" between
// fields, decimal commas, CR LF line ends, led by UTF-8's byte-order mark so
// that a spreadsheet knows the accents.
export function csv_da_turma(linhas) {
	const cabeca = ["Nome", "Marca", "Nível", "Concluído", "Regras dominadas", "Regras do nível", "Exercícios", "Perguntas",
		"Certas de primeira", "Com dica", "Erradas", "Certas de primeira (%)", "Tempo praticando (min)", "Última atividade",
		...TODAS.map((r) => r.nome)];
	const corpo = linhas.map((l) => [
		l.nome, l.marca, l.nivel, l.concluido ? "sim" : "não", l.dominadas, l.do_nivel, l.exercicios, l.perguntas, l.certas,
		l.ajudadas, l.erradas, l.acerto === null ? "" : decimal(100 * l.acerto, 1), decimal(l.tempo / 60, 1),
		data_e_hora(l.quando), ...TODAS.map((r) => (l.por_regra[r.regra] ? "dominada" : "ainda não")),
	]);
	return `\ufeff${[cabeca, ...corpo].map((x) => x.map(campo).join(";")).join("\r\n")}\r\n`;
}
