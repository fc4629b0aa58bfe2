// Standard output where the line end is CR LF (Windows, MS-DOS): each piece
// is copied at once into a block, with CR put before each LF, and whole
// blocks go out in one raw write. The C library's text mode would do the
// same a byte at a time.

#include "saida.hpp"
#include "saida_bruta.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// What a pipe holds at once, unless the platform has less room to give.
#ifndef SUFIXADA_BLOCO
#define SUFIXADA_BLOCO (64 << 10)
#endif
static constexpr std::size_t bloco = SUFIXADA_BLOCO;

// 1 where the C library's memchr is the fastest search for a byte.
#ifndef SUFIXADA_MEMCHR
#define SUFIXADA_MEMCHR 0
#endif

static char b[bloco];
static std::size_t cheio;

[[noreturn]] static void erro(const char *a, const char *c)
{
	escreve_bruto(2, "sufixada: ", 10);
	escreve_bruto(2, a, std::strlen(a));
	escreve_bruto(2, c, std::strlen(c));
	escreve_bruto(2, "\r\n", 2);
	std::exit(1);
}

void falha(const char *mensagem)
{
	erro(mensagem, "");
}

static void escreve_bloco()
{
	const char *motivo = escreve_bruto(1, b, cheio);
	if (motivo != nullptr)
		erro("erro ao escrever na saida padrao: ", motivo);
	cheio = 0;
}

static void copia(const char *p, std::size_t k)
{
	while (k > 0) {
		std::size_t m = k < bloco - cheio ? k : bloco - cheio;
		std::memcpy(b + cheio, p, m);
		cheio += m;
		p += m;
		k -= m;
		if (cheio == bloco)
			escreve_bloco();
	}
}

// The first LF from p on, or fim. The C library of Windows looks for a byte
// one at a time, which costs more than the pipe, so this looks at a machine
// word at a time, unless the platform's own memchr is faster still: the DOS
// runtime's is one REPNE SCASB.
static const char *acha_lf(const char *p, const char *fim)
{
	if constexpr (SUFIXADA_MEMCHR) {
		const void *lf = std::memchr(p, '\n', static_cast<std::size_t>(fim - p));
		return lf != nullptr ? static_cast<const char *>(lf) : fim;
	}
	using palavra = std::uintptr_t;
	constexpr palavra uns = ~palavra{0} / 0xff;
	constexpr palavra altos = uns << 7;
	while (static_cast<std::size_t>(fim - p) >= sizeof(palavra)) {
		palavra w;
		std::memcpy(&w, p, sizeof w);
		w ^= uns * '\n';
		// A byte of w is zero, so a byte at p is LF, just when this is not.
		if (((w - uns) & ~w & altos) != 0)
			break;
		p += sizeof w;
	}
	while (p < fim && *p != '\n')
		p++;
	return p;
}

void saida_poe(const char *p, std::size_t k)
{
	const char *fim = p + k;
	for (;;) {
		const char *lf = acha_lf(p, fim);
		copia(p, static_cast<std::size_t>(lf - p));
		if (lf == fim)
			break;
		copia("\r\n", 2);
		p = lf + 1;
	}
}

// Every piece was copied when it came, so nothing waits on its bytes.
void saida_descarrega() {}

void saida_fecha()
{
	if (cheio > 0)
		escreve_bloco();
}
