// Standard output for sufixada, which each platform provides.
//
// The trace is the tool's whole output and grows with the square of the
// input, so its long lines are handed over from where they already are. A
// piece given to saida_poe may be read until the next saida_descarrega: its
// bytes must not change before then. Linux gathers the pieces into one
// writev; the platforms whose line end is CR LF copy each piece at once into
// a block, with CR put before each LF.
//
// A write that fails ends the process with a message on standard error and
// exit status 1.
#pragma once

#include <cstddef>

// Queues the k bytes at p for standard output.
void saida_poe(const char *p, std::size_t k);

// Writes out the queue; the bytes it held may change from then on.
void saida_descarrega();

// Writes out the queue and closes standard output, so that an error that
// only shows when the data reaches the file is still caught.
void saida_fecha();

// Writes "sufixada: " and the message as one line to standard error, then
// ends the process with status 1.
[[noreturn]] void falha(const char *mensagem);
