// Standard output for sufixada.
//
// The trace is the tool's whole output and grows with the square of the
// input, so its long lines are written from where they already are rather
// than copied. Where the platform gathers writes, a piece given to saida_poe
// is only read at the next flush: its bytes must not change before then, and
// code that rewrites a buffer it has queued calls saida_muda first. Elsewhere
// the pieces go through the C library's buffered stream at once, with its
// line ends (CR LF on Windows).
//
// A write that fails ends the process with a message on standard error and
// exit status 1.
#pragma once

#include <cstddef>

// Queues the k bytes at p for standard output.
void saida_poe(const char *p, std::size_t k);

// The bytes at p are about to change: writes out the queue first if any
// piece in it holds them.
void saida_muda(const char *p);

// Writes out everything queued.
void saida_descarrega();

// Writes out everything queued and closes standard output, so that an error
// that only shows when the data reaches the file is still caught.
void saida_fecha();
