// sufixada on Windows: the words of the command line arrive as UTF-16 and go
// to the converter as UTF-8, the bytes Linux would give it, so that no typed
// character is swapped for another on the way in; the output goes out by raw
// writes on binary-mode handles.

#include "entrada.hpp"
#include "motivo.hpp"
#include "saida.hpp"
#include "saida_bruta.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Whether the last write failed because the pipe's reader has gone, which
// the C library calls an invalid argument.
static bool pipe_fechado()
{
	return _doserrno == ERROR_BROKEN_PIPE || _doserrno == ERROR_NO_DATA ||
	       _doserrno == ERROR_PIPE_NOT_CONNECTED;
}

static const char *razao(int e)
{
	const char *m = motivo(e);
	return m != nullptr ? m : std::strerror(e);
}

const char *escreve_bruto(int h, const char *p, std::size_t k)
{
	while (k > 0) {
		const unsigned m = k < INT_MAX ? static_cast<unsigned>(k) : INT_MAX;
		const int w = _write(h, p, m);
		if (w < 0)
			return razao(pipe_fechado() ? EPIPE : errno);
		if (w == 0)
			return razao(ENOSPC);
		p += w;
		k -= static_cast<std::size_t>(w);
	}
	return nullptr;
}

static char *em_utf8(const wchar_t *w)
{
	const int k = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
	auto t = static_cast<char *>(std::malloc(static_cast<std::size_t>(k)));
	if (t == nullptr)
		falha("memoria insuficiente");
	WideCharToMultiByte(CP_UTF8, 0, w, -1, t, k, nullptr, nullptr);
	return t;
}

int wmain(int argc, wchar_t *argv[])
{
	_setmode(1, _O_BINARY);
	_setmode(2, _O_BINARY);
	auto a =
	    static_cast<char **>(std::calloc(static_cast<std::size_t>(argc) + 1, sizeof(char *)));
	if (a == nullptr)
		falha("memoria insuficiente");
	for (int k = 0; k < argc; k++)
		a[k] = em_utf8(argv[k]);
	return entrada(argc, a);
}
