// The one call that a platform whose line end is CR LF supplies to
// saida_crlf.cpp: its raw write.
#pragma once

#include <cstddef>

// Writes all k bytes at p to handle h (1, standard output, or 2, standard
// error), with no translation. Returns nullptr when they all went, or else a
// short reason for the error line.
const char *escreve_bruto(int h, const char *p, std::size_t k);
