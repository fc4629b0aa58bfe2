// Evaluation of a postfix expression with a step trace on standard output.
#pragma once

// The values that an exercise gives its letters, by byte: letter c has the
// value valor[c] where dado[c] is true.
struct valores_das_letras {
	bool dado[256];
	int valor[256];
};

// Evaluates the postfix text sufixada with exact rational values, writing
// for each symbol, blanks left out, its item line and then the value stack
// after it, bottom first, each value followed by a blank: "pilha: 3 7/2 ".
// A value is a whole number or a fraction in lowest terms ("-1/3"). A digit
// is an operand with its own value, a letter one with the value given it.
// The first fault ends the evaluation: its line, "erro: " and its name,
// takes the place of the stack line of its step, or comes after the last
// step when it is a fault of the end. Otherwise the last line is
// "resultado: " and the one value left. Gives whether there was a result.
// Ends the process with status 1 when memory cannot be had or standard
// output cannot be written.
bool avalia_sufixada(const char *sufixada, const valores_das_letras &valores);
