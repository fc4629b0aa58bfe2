// The training path's constants, which the path, its report, its drawing
// and the exercises share. A report code's version and the progress text
// carry the rules in this order and at most MARCAS_GUARDADAS marks each:
// changing them asks for a new version of both.

// The rules, in the order the path lists them and its texts carry them.
export const REGRAS = ["operando", "empilha", "mesmo-nivel", "precedencia", "abre", "fecha", "aninhados", "fim"];

// The path's levels, 1 to NIVEIS, each with its own exercises.
export const NIVEIS = 3;

// A rule is judged on its last MARCAS_GUARDADAS marks, and mastered once
// PARA_DOMINAR of them are "certa".
export const MARCAS_GUARDADAS = 5;
export const PARA_DOMINAR = 4;
