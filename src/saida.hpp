// Standard output for sufixada.
//
// The trace is the tool's whole output and grows with the square of the
// input, so its long lines are written from where they already are rather
// than copied. A piece given to saida_poe may be read only when the queue is
// written out: its bytes must not change before the next saida_descarrega.
// Where the platform gathers writes, the queue goes out in one writev;
// elsewhere each piece is copied into the C library's buffered stream at
// once, with its line ends (CR LF on Windows).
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
