// A programming assignment in which students write the converter: the
// cases that grade their programs, and the files that three graders read
// them from, VPL's vpl_evaluate.cases, GitHub Classroom's autograding.json
// and casos.zip for a plain shell. Every expected output is the tool's own:
// executa(expressao, nome) gives what the tool writes for the expression
// (null: no argument at all) when started under the name nome.

import {corta_no_nulo} from "./endereco.js";

// The long case: a chain of groups, long enough to take a fixed-size
// buffer by surprise, short enough that its trace stays near 16 KB.
const letra = (i) => String.fromCharCode(97 + (i % 26));
const LONGA = Array.from({length: 16}, (_, i) => `(${letra(3 * i)}+${letra(3 * i + 1)})*${letra(3 * i + 2)}`).join("-");

// The built-in cases: every rule, and every odd input that the tool
// handles. nome names a case in a file; frase says what it checks.
export const CASOS = Object.freeze([
	{nome: "operando", expressao: "a", frase: "Um só operando: vai direto para a saída, e a pilha fica vazia."},
	{nome: "soma", expressao: "a+b", frase: "Um operador espera na pilha pelo segundo operando e sai no fim."},
	{nome: "precedencia", expressao: "a+b*c", frase: "O “*” entra acima do “+”, de nível menor, e no fim a pilha sai do topo para o fundo."},
	{nome: "maior-sai-antes", expressao: "a*b+c", frase: "O “+” tira da pilha o “*”, de nível maior, antes de entrar."},
	{nome: "mesmo-nivel", expressao: "a-b+c", frase: "O “-” sai da pilha quando chega o “+”, do mesmo nível: da esquerda para a direita."},
	{nome: "mesmo-nivel-alto", expressao: "a/b*c", frase: "O “/” sai da pilha quando chega o “*”, do mesmo nível."},
	{nome: "repetido", expressao: "a-b-c", frase: "Um operador repetido: o primeiro “-” sai antes de o segundo entrar."},
	{nome: "parenteses", expressao: "(a+b)*c", frase: "O “(” entra na pilha e o “)” tira dela tudo até ele, sem escrever os parênteses."},
	{nome: "parenteses-dentro", expressao: "a*(b-(c+d))/e", frase: "Parênteses dentro de parênteses: cada “)” para no “(” mais próximo."},
	{nome: "operador-no-parentese", expressao: "a*(b+c)", frase: "Um operador não tira da pilha o “(” nem o que está abaixo dele."},
	{nome: "espacos", expressao: " (a + b) * c ", frase: "Os espaços, também no começo e no fim, aparecem no traço mas não mudam nada."},
	{nome: "fecha-sem-abre", expressao: "a+b)*c", frase: "Um “)” sem “(” esvazia a pilha na saída e não entra em lugar nenhum."},
	{nome: "abre-sem-fecha", expressao: "(a+b", frase: "Um “(” nunca fechado fica na pilha e sai no fim, como um operador."},
	{nome: "operadores-seguidos", expressao: "-a+*b", frase: "Operadores seguidos e no começo seguem as mesmas regras."},
	{nome: "digitos", expressao: "12+3*x", frase: "Cada dígito é um operando de um caractere: “12” são dois operandos."},
	{nome: "outros-caracteres", expressao: "a.b,c\t^d", frase: "Ponto, vírgula, tabulação e “^” são operandos como as letras."},
	{nome: "acima-de-127", expressao: "é+ç", frase: "Um caractere de dois bytes em UTF-8: cada byte é um passo e um operando."},
	{nome: "vazia", expressao: "", frase: "A expressão vazia: nenhum passo, e a linha do resultado termina no espaço."},
	{nome: "sem-argumento", expressao: null, frase: "Sem argumento: só a linha de uso, com o nome do programa, e estado de saída 0."},
	{nome: "longa", expressao: LONGA, frase: `Uma expressão longa, de ${LONGA.length} caracteres: nada de tamanho fixo.`},
].map(Object.freeze));

// The teacher's own expressions, one a line, as cases; blank lines are
// none. Each ends at its first NUL, as a command line does.
export const casos_do_professor = (texto) =>
	texto.split("\n").map((l) => corta_no_nulo(l.replace(/\r$/, ""))[0]).filter((l) => l.trim() !== "").map((expressao, i) => ({
		nome: `professor-${i + 1}`,
		expressao,
		frase: `Expressão do professor: “${expressao}”.`,
	}));

// A case's number in the files, 001 on.
export const numero = (i) => String(i + 1).padStart(3, "0");

const texto = (s) => new TextEncoder().encode(s);

function junta(partes) {
	const b = new Uint8Array(partes.reduce((n, p) => n + p.length, 0));
	let i = 0;
	for (const p of partes) {
		b.set(p, i);
		i += p.length;
	}
	return b;
}

// ---- VPL

// VPL runs the student's program as ./vpl_test, and stops reading its
// output past 256 KiB.
export const NOME_NO_VPL = "./vpl_test";
export const MAIS_SAIDA_VPL = 256 * 1024;

// The expression as one word of programarguments, quoted so that VPL's
// splitting gives it back whole in each of its versions: the older splits
// at blanks and takes a quote that opens a word up to the same quote, with
// no escapes; the newer takes a backslash before the closing quote as an
// escape and passes no empty word. Gives {argumento} or {motivo}.
export function argumento_vpl(e) {
	if (/[\r\n]/.test(e))
		return {motivo: "tem uma quebra de linha ou um retorno de carro, e o arquivo de casos do VPL tem um campo por linha"};
	if (e === "")
		return {motivo: "é vazia, e as versões novas do VPL não passam um argumento vazio: o programa não receberia argumento nenhum"};
	const fim = e.endsWith("\\");
	if (!e.includes("\"") && !fim)
		return {argumento: `"${e}"`};
	if (!e.includes("'") && !fim)
		return {argumento: `'${e}'`};
	// A bare word ends at a blank, and VPL trims the field's blanks.
	if (!/\s/.test(e) && !/^["']/.test(e))
		return {argumento: e};
	return {motivo: "tem aspas duplas e simples e espaços (ou termina numa barra invertida), e a separação de argumentos do VPL não tem como passá-la inteira"};
}

// Why the case c cannot go to VPL whole, or "".
function fora_do_vpl(c, saida) {
	if (saida.length > MAIS_SAIDA_VPL)
		return `a saída esperada tem ${saida.length} bytes, e o VPL lê no máximo ${MAIS_SAIDA_VPL} da saída de um programa`;
	return c.expressao === null ? "" : (argumento_vpl(c.expressao).motivo ?? "");
}

// vpl_evaluate.cases for the cases: {bytes, fora: [{caso, motivo}]}. Each
// case's output is the exact text between double quotes, which VPL compares
// as text, whatever it holds; output comes last, since the older VPL ends a
// multi-line output only at case=, input=, output= or grade reduction=.
export function casos_vpl(casos, executa) {
	const partes = [];
	const fora = [];
	let k = 0;
	for (const c of casos) {
		const saida = executa(c.expressao, NOME_NO_VPL);
		const motivo = fora_do_vpl(c, saida);
		if (motivo !== "") {
			fora.push({caso: c, motivo});
			continue;
		}
		let cabeca = `case=${numero(k++)} ${c.nome}\n`;
		if (c.expressao !== null)
			cabeca += `programarguments=${argumento_vpl(c.expressao).argumento}\n`;
		cabeca += `failmessage=${c.frase}\noutput="`;
		partes.push(texto(cabeca), saida, texto("\"\n\n"));
	}
	return {bytes: junta(partes), fora, casos: k};
}

// VPL shares its maximum execution time among the cases: each gets an
// equal part, in whole seconds in the older versions, which stop at once
// with "Global timeout" and the lowest grade when that part is 1 s or
// less; the newer subtract the time spent compiling first. Two seconds a
// case and ten for compiling the student's program and VPL's own tester.
export const tempo_vpl = (n) => 2 * n + 10;

// ---- GitHub Classroom

// A word for sh that gives back the text s whole, whatever bytes it holds.
export const aspas_sh = (s) => `'${s.replaceAll("'", "'\\''")}'`;

// The bytes b as `od -An -c -v` writes them on GNU: 16 a line, each in four
// columns, by its escape, itself or its code in octal.
const ESCAPES = {0: "\\0", 7: "\\a", 8: "\\b", 9: "\\t", 10: "\\n", 11: "\\v", 12: "\\f", 13: "\\r"};
export function od_c(b) {
	let s = "";
	for (let i = 0; i < b.length; i += 16) {
		for (const x of b.subarray(i, i + 16)) {
			const c = ESCAPES[x] ?? (x >= 32 && x < 127 ? String.fromCharCode(x) : x.toString(8).padStart(3, "0"));
			s += c.padStart(4);
		}
		s += "\n";
	}
	return s;
}

// The command that runs the program on case c. GitHub Classroom compares
// text after dropping the blanks at both ends and every carriage return
// before a line feed, and reads the output as UTF-8, which the lone bytes of
// a character above 127 are not: the output is compared as od shows its
// bytes, which keeps each one. The program's exit status is the command's.
export function comando_github(c, programa) {
	const chamada = c.expressao === null ? programa : `${programa} ${aspas_sh(c.expressao)}`;
	return `${chamada} > saida.txt; estado=$?; od -An -c -v saida.txt; exit $estado`;
}

// .github/classroom/autograding.json for the cases: the build command
// (setup) runs before the first one, and each case is worth a point.
export function autograding(casos, executa, programa, compila) {
	const tests = casos.map((c, i) => ({
		name: `${numero(i)} ${c.nome}`,
		setup: i === 0 ? compila : "",
		run: comando_github(c, programa),
		input: "",
		output: od_c(executa(c.expressao, programa)),
		comparison: "exact",
		timeout: 1,
		points: 1,
	}));
	return `${JSON.stringify({tests}, null, "\t")}\n`;
}

// ---- A plain shell

// The members of casos.zip: NNN.arg with the argument's bytes (none for
// the case without an argument), NNN.saida with the output expected when
// the program is started as ./sufixada, casos.txt with each case's name and
// sentence, and corrige.sh, whose text is given.
export function membros_do_zip(casos, executa, corrige) {
	const m = [];
	const lista = [];
	casos.forEach((c, i) => {
		const n = numero(i);
		if (c.expressao !== null)
			m.push({nome: `${n}.arg`, dados: texto(c.expressao)});
		m.push({nome: `${n}.saida`, dados: executa(c.expressao, "./sufixada")});
		lista.push(`${n} ${c.nome}: ${c.frase}\n`);
	});
	m.push({nome: "casos.txt", dados: texto(lista.join(""))});
	m.push({nome: "corrige.sh", dados: texto(corrige)});
	return m;
}
