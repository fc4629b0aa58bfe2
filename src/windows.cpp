// sufixada on Windows: the words of the command line arrive as UTF-16 and go
// to the converter as UTF-8, the bytes Linux would give it, so that no typed
// character is swapped for another on the way in; the output goes out by raw
// writes on the standard handles.

#include "entrada.hpp"
#include "motivo.hpp"
#include "saida.hpp"
#include "saida_bruta.hpp"

#include <cerrno>
#include <cstdlib>
#include <windows.h>

// The errno value whose reason names Windows' error e of a write. An error
// that no reason names is still a failed write: an input/output error, as
// on DOS.
static int erro_da_escrita(DWORD e)
{
	switch (e) {
	case ERROR_DISK_FULL:
	case ERROR_HANDLE_DISK_FULL:
		return ENOSPC;
	case ERROR_BROKEN_PIPE: // the reader has gone
	case ERROR_NO_DATA:
	case ERROR_PIPE_NOT_CONNECTED:
		return EPIPE;
	case ERROR_FILE_TOO_LARGE:
		return EFBIG;
	case ERROR_WRITE_PROTECT:
		return EROFS;
	case ERROR_ACCESS_DENIED:
		return EACCES;
	case ERROR_INVALID_HANDLE:
		return EBADF;
	case ERROR_INVALID_PARAMETER:
		return EINVAL;
	default:
		return EIO;
	}
}

// By WriteFile itself: the C library's _write takes a short count for a
// failure of its own, an invalid argument, and loses the error that the
// next write of the rest would have given, such as a full disk.
const char *escreve_bruto(int h, const char *p, std::size_t k)
{
	HANDLE saida = GetStdHandle(h == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
	while (k > 0) {
		const DWORD m = k < MAXDWORD ? static_cast<DWORD>(k) : MAXDWORD;
		DWORD w = 0;
		if (!WriteFile(saida, p, m, &w, nullptr))
			return motivo(erro_da_escrita(GetLastError()));
		// Nothing written of what is left would be nothing written ever.
		if (w == 0)
			return motivo(ENOSPC);
		p += w;
		k -= w;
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
	auto a =
	    static_cast<char **>(std::calloc(static_cast<std::size_t>(argc) + 1, sizeof(char *)));
	if (a == nullptr)
		falha("memoria insuficiente");
	for (int k = 0; k < argc; k++)
		a[k] = em_utf8(argv[k]);
	return entrada(argc, a);
}
