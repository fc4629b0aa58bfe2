// The few functions of the C library that sufixada.com uses, and the ones
// that clang calls even when building freestanding (memcpy, memset).

#include <cstdlib>
#include <cstring>

void *memcpy(void *d, const void *o, size_t k)
{
	auto a = static_cast<char *>(d);
	auto b = static_cast<const char *>(o);
	while (k-- > 0)
		*a++ = *b++;
	return d;
}

void *memset(void *d, int c, size_t k)
{
	auto a = static_cast<char *>(d);
	while (k-- > 0)
		*a++ = static_cast<char>(c);
	return d;
}

size_t strlen(const char *t)
{
	size_t k = 0;
	while (t[k] != '\0')
		k++;
	return k;
}

// The heap is what lies between the end of the program (com.ld) and its
// stack, handed out upwards up to fim_do_monte, which the start-up sets
// below the stack that it keeps inside the program's block. The tool takes
// its two buffers once and keeps them to the end, so free gives nothing
// back.
extern "C" char bss_fim[];
extern "C" {
char *fim_do_monte;
}
static char *livre = bss_fim;

void *malloc(size_t k)
{
	if (k > static_cast<size_t>(fim_do_monte - livre))
		return nullptr;
	char *p = livre;
	livre += k;
	return p;
}

void free(void * /*p*/) {}
