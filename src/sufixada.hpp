// Infix to postfix conversion with a step trace on standard output.
#pragma once

// Converts infixa to postfix text, writing the item, stack and expression
// lines of every character to standard output on the way. Never rejects an
// input. The result is a NUL-terminated text from malloc; the caller frees
// it. Ends the process with status 1 when memory cannot be had or standard
// output cannot be written.
char *para_sufixada(const char *infixa);
