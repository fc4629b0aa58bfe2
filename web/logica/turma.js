// The class view's reading: the students' codes found in any text (one a
// line, or inside a whole e-mail thread or chat export), checked, the
// latest report of each student kept, and what the teacher sees of them:
// the table's rows, their order, the count of each rule, and the CSV.

import {CODIGO, data_e_hora, le_codigo, porcento, tamanho_do_codigo} from "./relatorio.js";
import {regras_do_progresso} from "./treino.js";

// Every rule of the path, in its order, with its name: those of level 3.
const TODAS = regras_do_progresso({nivel: 3, historico: {}}).map(({regra, nome}) => ({regra, nome}));

// ---- Finding codes

const SIMBOLOS = /^[A-Za-z2-7]*/;
// A wrapped line goes on in capitals only, and not into a word.
const CONTINUACAO = /^(?:[A-Z2-7]+(?![\p{L}\p{N}]))?/u;
const QUOTA = /^[\s>|]*/; // the marks of a quoted reply, and blanks

// The codes in texto, each {linha, v, s, codigo}: the line (from 1) where
// it starts, its version as written, its symbols after the "-", and the
// whole code as found. A code that a mail program wrapped goes on at the
// start of the next line, after any "> " of a quoted reply: it is followed
// there while the code is short of its length. Also gives the lines that
// hold some text but no part of a code.
export function acha_codigos(texto) {
	// Characters that are not seen, which chat programs and pages put in
	// words, split no code.
	const linhas = texto.replace(/[\u200b-\u200d\u2060\ufeff]/g, "").split(/\r\n|\r|\n/);
	const codigos = [];
	const usadas = new Set();
	for (let i = 0; i < linhas.length; i++) {
		for (const m of linhas[i].matchAll(new RegExp(CODIGO.source, "gi"))) {
			usadas.add(i);
			const resto = linhas[i].slice(m.index + m[0].length);
			let s = SIMBOLOS.exec(resto)[0];
			// At the line's end, and short: wrapped.
			let no_fim = /^\s*$/.test(resto.slice(s.length));
			for (let j = i + 1; no_fim && s.length < tamanho_do_codigo(s) && j < linhas.length; j++) {
				const linha = linhas[j].replace(QUOTA, "");
				const mais = CONTINUACAO.exec(linha)[0];
				if (mais === "" || CODIGO.test(linha))
					break;
				const tomados = mais.slice(0, tamanho_do_codigo(s + mais) - s.length);
				s += tomados;
				no_fim = /^\s*$/.test(linha.slice(tomados.length));
				usadas.add(j);
			}
			codigos.push({linha: i + 1, v: m[1], s, codigo: `${m[0]}${s}`});
		}
	}
	const sem_codigo = [];
	linhas.forEach((l, i) => {
		if (!usadas.has(i) && l.trim() !== "")
			sem_codigo.push(i + 1);
	});
	return {codigos, sem_codigo};
}

// ---- Reading a class

// Two names are the same student's whatever their capitals.
const chave = (nome) => nome.toLocaleLowerCase("pt-BR");

// 1, 2, 3, 7 and 9 as "1–3, 7 e 9".
function faixas(numeros) {
	const f = [];
	for (const n of numeros) {
		const u = f[f.length - 1];
		if (u !== undefined && u[1] === n - 1)
			u[1] = n;
		else
			f.push([n, n]);
	}
	const t = f.map(([a, b]) => (a === b ? `${a}` : `${a}–${b}`));
	return t.length === 1 ? t[0] : `${t.slice(0, -1).join(", ")} e ${t[t.length - 1]}`;
}

// Whether the report a is as late as b or later. Made in the same minute,
// the one with more questions done is the later: the path only adds them.
const depois = (a, b) => a.quando > b.quando || (a.quando === b.quando && a.perguntas >= b.perguntas);

const onde = (fonte, linha) => `${fonte}, linha ${linha}`;

// Reads the sources, [{nome, texto}] (the text pasted, each file), in
// order. Gives the students, {dados, fonte, linha, codigo}, the latest
// report of each, in the order first read; and the notices, {fonte, linha,
// tipo, texto}, in the order of the lines: a code that fails its check
// (tipo as le_codigo gives it), a student read twice ("repetido"), a
// source with no code ("nenhum") and the lines of text with none
// ("sem-codigo"). No notice drops a good line.
export function le_turma(fontes) {
	const alunos = new Map();
	const avisos = [];
	for (const {nome: fonte, texto} of fontes) {
		const {codigos, sem_codigo} = acha_codigos(texto);
		if (codigos.length === 0 && texto.trim() !== "") {
			avisos.push({fonte, linha: 0, tipo: "nenhum", texto: `${fonte}: não há nenhum código de relatório neste texto.`});
			continue;
		}
		for (const {linha, v, s, codigo} of codigos) {
			const r = le_codigo(v, s);
			if (r.dados === undefined) {
				avisos.push({fonte, linha, tipo: r.tipo, texto: `${onde(fonte, linha)}: o código ${r.erro}. A linha ficou de fora.`});
				continue;
			}
			const k = chave(r.dados.nome);
			const antes = alunos.get(k);
			const este = {dados: r.dados, fonte, linha, codigo};
			if (antes === undefined) {
				alunos.set(k, este);
				continue;
			}
			if (antes.codigo === codigo) {
				avisos.push({fonte, linha, tipo: "repetido", texto: `${onde(fonte, linha)}: o mesmo código de ${r.dados.nome} já lido em ${onde(antes.fonte, antes.linha)}; conta uma vez.`});
				continue;
			}
			const novo = depois(r.dados, antes.dados);
			const [fica, sai] = novo ? [este, antes] : [antes, este];
			avisos.push({fonte, linha, tipo: "repetido", texto: `${onde(fonte, linha)}: outro relatório de ${r.dados.nome}. Fica o mais recente, de ${data_e_hora(fica.dados.quando)} (${onde(fica.fonte, fica.linha)}); o de ${data_e_hora(sai.dados.quando)} (${onde(sai.fonte, sai.linha)}) ficou de fora.`});
			if (novo)
				alunos.set(k, este);
		}
		if (sem_codigo.length > 0)
			avisos.push({fonte, linha: sem_codigo[0], tipo: "sem-codigo", texto: `${fonte}: ${sem_codigo.length === 1 ? "a linha" : "as linhas"} ${faixas(sem_codigo)} não ${sem_codigo.length === 1 ? "tem" : "têm"} código (só texto, ficou de fora).`});
	}
	return {alunos: [...alunos.values()], avisos};
}

// ---- What the teacher sees

// A student's row: the report's figures, each rule of the path mastered or
// not (a rule past the student's level is not), and the share right at the
// first try (null before any question).
export function linha_do_aluno({dados}) {
	const regras = regras_do_progresso(dados);
	const dominadas = new Set(regras.filter((r) => r.dominada).map((r) => r.regra));
	return {
		nome: dados.nome,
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
	{chave: "nome", titulo: "Nome", celula: (l) => l.nome, compara: (a, b) => nomes.compare(a.nome, b.nome)},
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

// A field as Excel and LibreOffice read it in Portuguese (Brazil): quoted
// when it holds the separator, a quote or a line break; and one that a
// spreadsheet would take as a formula starts with an apostrophe.
function campo(x) {
	let s = String(x);
	if (/^[=+\-@\t\r]/.test(s))
		s = `'${s}`;
	return /[;"\r\n]/.test(s) ? `"${s.replaceAll("\"", "\"\"")}"` : s;
}

const decimal = (x, casas) => x.toFixed(casas).replace(".", ",");

// The class as CSV: ";" between fields, decimal commas, CR LF line ends,
// led by UTF-8's byte-order mark so that a spreadsheet knows the accents.
export function csv_da_turma(linhas) {
	const cabeca = ["Nome", "Nível", "Concluído", "Regras dominadas", "Regras do nível", "Exercícios", "Perguntas",
		"Certas de primeira", "Com dica", "Erradas", "Certas de primeira (%)", "Tempo praticando (min)", "Última atividade",
		...TODAS.map((r) => r.nome)];
	const corpo = linhas.map((l) => [
		l.nome, l.nivel, l.concluido ? "sim" : "não", l.dominadas, l.do_nivel, l.exercicios, l.perguntas, l.certas,
		l.ajudadas, l.erradas, l.acerto === null ? "" : decimal(100 * l.acerto, 1), decimal(l.tempo / 60, 1),
		data_e_hora(l.quando), ...TODAS.map((r) => (l.por_regra[r.regra] ? "dominada" : "ainda não")),
	]);
	return `\ufeff${[cabeca, ...corpo].map((x) => x.map(campo).join(";")).join("\r\n")}\r\n`;
}
