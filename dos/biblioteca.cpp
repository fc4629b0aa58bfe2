// The few functions of the C library that sufixada.com uses, and the ones
// that clang calls even when building freestanding (memcpy, memset). In the
// one segment of a .COM every pointer and every count fits in 16 bits, all
// that the string instructions read, and DF is clear, as the start-up left
// it and compiled code keeps it.

#include <cstdlib>
#include <cstring>

void *memcpy(void *d, const void *o, size_t k)
{
	void *a = d;
	asm volatile("rep movsb" : "+D"(a), "+S"(o), "+c"(k) : : "memory");
	return d;
}

void *memset(void *d, int c, size_t k)
{
	void *a = d;
	asm volatile("rep stosb" : "+D"(a), "+c"(k) : "a"(c) : "memory");
	return d;
}

void *memchr(const void *p, int c, size_t k)
{
	if (k == 0)
		return nullptr;
	auto q = static_cast<const char *>(p);
	bool achou = false;
	asm volatile("repne scasb" : "+D"(q), "+c"(k), "=@ccz"(achou) : "a"(c) : "memory");
	// SCASB steps past the byte that it found.
	return achou ? const_cast<char *>(q - 1) : nullptr;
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
