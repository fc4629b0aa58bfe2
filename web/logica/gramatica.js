// The expressions the converter reads, as the page knows them: what each
// byte is, each operator's precedence and associativity, and the words the
// page uses for them. Every other module asks here; none names a symbol's
// code or an operator's precedence itself.
//
// A symbol is a byte 0 to 255 (a number) or a character as the learner
// types it (a string). A character of several bytes in UTF-8 is an
// operand, as each of its bytes is.
//
//   tipo(c)             the kind of c: "operador", "abre" for "(", "fecha"
//                       for ")", "branco" for the blank, "operando" for
//                       every other byte, and "fim" for byte 0, where a
//                       command line's text ends
//   e_operador(c)       tipo(c) === "operador"
//   OPERADORES          the operators, one string, in the order the page
//                       lists them: "+-*/"
//   precedencia(op)     the operator's precedence, a whole number: the
//                       higher is applied first ("*" 2, "+" 1)
//   associatividade(op) "esquerda" (a-b-c is (a-b)-c) or "direita"
//   PRECEDENCIAS        the precedences there are, highest first
//   de_precedencia(p)   the operators of precedence p, one string
//   sai_antes(x, op)    whether the stack entry x goes to the output before
//                       the arriving operator op goes onto the stack: an
//                       operator applied before op ("(" never is)
//   palavra(op)         the operation's name: "a soma"
//   nomes(ops, e)       the symbols ops quoted and listed: "“*” e “/”";
//                       e is the last word ("e", or "ou")
//   SORTEADOS           the operators that drawn exercises use, in the
//                       order their seeds depend on: a seed handed out
//                       draws the same set for good, so an operator added
//                       later is not drawn until the sets get a new form
//   OS_SORTEADOS        those in words: "os quatro operadores"
//
// The converter's own code decides every answer; these facts say what the
// page tells of it, and a test holds them to the tool for every byte.

const OPERACOES = [
	{op: "+", precedencia: 1, associatividade: "esquerda", palavra: "a soma", sorteado: true},
	{op: "-", precedencia: 1, associatividade: "esquerda", palavra: "a subtração", sorteado: true},
	{op: "*", precedencia: 2, associatividade: "esquerda", palavra: "a multiplicação", sorteado: true},
	{op: "/", precedencia: 2, associatividade: "esquerda", palavra: "a divisão", sorteado: true},
];

const DO_OPERADOR = new Map(OPERACOES.map((x) => [x.op, x]));

export const OPERADORES = OPERACOES.map((x) => x.op).join("");
export const SORTEADOS = OPERACOES.filter((x) => x.sorteado).map((x) => x.op).join("");
const POR_EXTENSO = ["nenhum", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez"];
export const OS_SORTEADOS = `os ${POR_EXTENSO[SORTEADOS.length] ?? SORTEADOS.length} operadores`;

const TIPOS = new Map([["(", "abre"], [")", "fecha"], [" ", "branco"], ["\0", "fim"], ...OPERACOES.map((x) => [x.op, "operador"])]);

// A byte as the character it is in ASCII; any other byte, or a character
// beyond ASCII, is part of an operand.
const simbolo = (c) => (typeof c === "number" ? (c < 128 ? String.fromCharCode(c) : "") : c.length === 1 && c < "\x80" ? c : "");

export const tipo = (c) => TIPOS.get(simbolo(c)) ?? "operando";
export const e_operador = (c) => tipo(c) === "operador";

const fato = (op) => DO_OPERADOR.get(simbolo(op)) ?? null;

export const precedencia = (op) => fato(op)?.precedencia ?? 0;
export const associatividade = (op) => fato(op)?.associatividade ?? "";
export const palavra = (op) => fato(op)?.palavra ?? "";

export const PRECEDENCIAS = [...new Set(OPERACOES.map((x) => x.precedencia))].sort((a, b) => b - a);
export const de_precedencia = (p) => OPERACOES.filter((x) => x.precedencia === p).map((x) => x.op).join("");

export function sai_antes(x, op) {
	const a = fato(x);
	const b = fato(op);
	return a !== null && b !== null &&
		(a.precedencia > b.precedencia || (a.precedencia === b.precedencia && b.associatividade === "esquerda"));
}

export function nomes(ops, e = "e") {
	const n = [...ops].map((x) => `“${x}”`);
	return n.length > 1 ? `${n.slice(0, -1).join(", ")} ${e} ${n[n.length - 1]}` : n.join("");
}
