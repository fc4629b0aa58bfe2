// Standard output on POSIX systems: the queued pieces go out by writev,
// straight from the converter's buffers.

#include "saida.hpp"

#include "motivo.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#ifndef IOV_MAX
#define IOV_MAX 16 // the least POSIX allows
#endif

void falha(const char *mensagem)
{
	std::fprintf(stderr, "sufixada: %s\n", mensagem);
	std::exit(1);
}

[[noreturn]] static void falha_escrita(int e)
{
	const char *m = motivo(e);
	std::fprintf(stderr, "sufixada: erro ao escrever na saida padrao: %s\n",
		     m != nullptr ? m : std::strerror(e));
	std::exit(1);
}

// Whole blocks of this size go out as soon as they are full: writing what a
// pipe holds at once keeps its writer and its reader in step.
static constexpr std::size_t bloco = 64 << 10;

// Pieces waiting for one gathered write, and their size in bytes.
static iovec fila[IOV_MAX];
static int q;
static std::size_t cheio;

static void escreve_fila()
{
	iovec *v = fila;
	int k = q;

	while (k > 0) {
		ssize_t w = writev(STDOUT_FILENO, v, k);
		if (w < 0) {
			if (errno == EINTR)
				continue;
			// A non-blocking output that is full has a reader still, one
			// that is slow: wait until it takes more. A reader that has
			// gone wakes the wait, and the next write says so.
			if (errno == EAGAIN || errno == EWOULDBLOCK) {
				pollfd f{STDOUT_FILENO, POLLOUT, 0};
				if (poll(&f, 1, -1) < 0 && errno != EINTR)
					falha_escrita(errno);
				continue;
			}
			falha_escrita(errno);
		}
		// A short write leaves the rest of the queue to go again.
		auto feito = static_cast<std::size_t>(w);
		while (k > 0 && feito >= v->iov_len) {
			feito -= v->iov_len;
			v++;
			k--;
		}
		// Nothing written of what is left would be nothing written ever.
		if (k > 0 && w == 0)
			falha_escrita(ENOSPC);
		if (k > 0) {
			v->iov_base = static_cast<char *>(v->iov_base) + feito;
			v->iov_len -= feito;
		}
	}
	q = 0;
	cheio = 0;
}

static void junta(const char *p, std::size_t k)
{
	if (q == IOV_MAX)
		escreve_fila();
	// writev only reads through iov_base.
	fila[q++] = {const_cast<char *>(p), k};
	cheio += k;
}

void saida_poe(const char *p, std::size_t k)
{
	while (cheio + k >= bloco) {
		std::size_t parte = bloco - cheio;
		junta(p, parte);
		escreve_fila();
		p += parte;
		k -= parte;
	}
	if (k > 0)
		junta(p, k);
}

void saida_descarrega()
{
	escreve_fila();
}

void saida_fecha()
{
	escreve_fila();
	// close reports what a file system could not store until now.
	if (close(STDOUT_FILENO) != 0)
		falha_escrita(errno);
}
