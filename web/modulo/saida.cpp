// Standard output of the page: the whole text is kept in the module's
// memory, where the page reads it after each conversion.

#include "saida.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The text written so far, its length and the room for it. Once closed, the
// text stays for the page to read until the next conversion writes anew.
static char *t;
static std::size_t n;
static std::size_t espaco;
static bool fechada;

void saida_poe(const char *p, std::size_t k)
{
	if (fechada) {
		n = 0;
		fechada = false;
	}
	if (k > espaco - n) {
		std::size_t novo = espaco > 0 ? espaco : 4096;
		while (k > novo - n)
			novo *= 2;
		char *b = static_cast<char *>(std::realloc(t, novo));
		if (b == nullptr)
			falha("memoria insuficiente");
		t = b;
		espaco = novo;
	}
	std::memcpy(t + n, p, k);
	n += k;
}

// Every piece is copied at once, so nothing queued can change under it.
void saida_descarrega() {}

void saida_fecha()
{
	fechada = true;
}

void falha(const char *mensagem)
{
	std::fputs("sufixada: ", stderr);
	std::fputs(mensagem, stderr);
	std::fputs("\n", stderr);
	std::exit(1);
}

// What the page reads once a conversion has returned.
extern "C" const char *saida_texto()
{
	return t;
}

extern "C" std::size_t saida_tamanho()
{
	return n;
}
