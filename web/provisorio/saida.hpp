// Standard output for sufixada, as each platform implements it.
//
// A temporary copy of the interface that is changing on main, for the page
// to build against until it lands; the page's build then takes src/'s.
#pragma once

#include <cstddef>

// Queues the k bytes at p for standard output. They may be read until the
// next saida_descarrega, so they must not change before it.
void saida_poe(const char *p, std::size_t k);

// Writes out the queue; the bytes it held may change from then on.
void saida_descarrega();

// Writes out everything, then closes or finishes standard output.
void saida_fecha();

// Writes "sufixada: ", mensagem and a line end to standard error and ends
// the process with status 1.
[[noreturn]] void falha(const char *mensagem);
