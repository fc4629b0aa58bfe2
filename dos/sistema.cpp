// The two DOS calls of sufixada.com, through INT 21h: write (40h) and
// terminate with a status (4Ch).

#include "saida_bruta.hpp"

#include <cstdlib>

// DOS's error codes for a write, in the words Linux gives them.
static const char *motivo(unsigned e)
{
	switch (e) {
	case 5:
		return "Permission denied";
	case 6:
		return "Bad file descriptor";
	default:
		return "Input/output error";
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
			return motivo(a & 0xffff);
		// DOS writes fewer bytes than asked only when the disk is full.
		if ((a & 0xffff) < m)
			return "No space left on device";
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
