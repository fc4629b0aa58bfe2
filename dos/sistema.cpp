// The two DOS calls of sufixada.com, through INT 21h: write (40h) and
// terminate with a status (4Ch).

#include "motivo.hpp"
#include "saida_bruta.hpp"

#include <cerrno>
#include <cstdlib>

// The reason for DOS's error code of a write.
static const char *motivo_do_dos(unsigned e)
{
	switch (e) {
	case 5: // access denied
		return motivo(EACCES);
	case 6: // invalid handle
		return motivo(EBADF);
	case 19: // write-protected disk
		return motivo(EROFS);
	case 39: // disk full, from DOS 4 on
		return motivo(ENOSPC);
	default:
		return motivo(EIO);
	}
}

const char *escreve_bruto(int h, const char *p, std::size_t k)
{
	while (k > 0) {
		// The count goes in CX.
		const unsigned m = k < 0xffff ? static_cast<unsigned>(k) : 0xffff;
		unsigned a = 0x4000;
		bool falhou = false;
		asm volatile("int $0x21"
			     : "+a"(a), "=@ccc"(falhou)
			     : "b"(h), "c"(m), "d"(p)
			     : "memory");
		if (falhou)
			return motivo_do_dos(a & 0xffff);
		// DOS writes fewer bytes than asked only when the disk is full.
		if ((a & 0xffff) < m)
			return motivo(ENOSPC);
		p += m;
		k -= m;
	}
	return nullptr;
}

void exit(int estado)
{
	asm volatile("int $0x21" : : "a"(0x4c00 | (estado & 0xff)));
	__builtin_unreachable();
}
