// Start-up of sufixada.com: the words of the command tail and the program's
// name, then main, the same entry as on Linux. Built freestanding, main is an
// ordinary function, declared and called here like any other.

#include <cstdlib>

int main(int argc, char *argv[]);

// DOS starts a .COM at 100h with every segment register on its PSP and the
// stack at the top of the segment, but does not clear .bss. Compiled code
// addresses through 32-bit registers and returns with retl, so the high half
// of ESP is cleared and comeca is reached by calll.
asm(R"(
	.section .inicio, "ax"
	.globl inicio
inicio:
	cld
	movzwl %sp, %esp
	movw $bss_inicio, %di
	movw $bss_fim, %cx
	subw %di, %cx
	xorb %al, %al
	rep stosb
	calll comeca
)");

// The program segment prefix, at offset 0 (com.ld).
extern "C" const unsigned char psp[256];
static constexpr unsigned ambiente = 0x2c; // segment of the environment
static constexpr unsigned cauda = 0x80;    // length of the command tail, then its text

static char *palavras[2 + 64]; // a 127-byte tail holds at most 64 words
static char t[128];
static char nome[128];
static char padrao[] = "sufixada";

// Byte k of the segment s, outside the program's own.
static char longe(unsigned short s, unsigned k)
{
	char c;
	asm("movw %1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(c) : "rm"(s), "r"(k));
	return c;
}

// The index just past the string at k of the segment s.
static unsigned depois(unsigned short s, unsigned k)
{
	while (longe(s, k++) != '\0') {
	}
	return k;
}

// The program's path, which DOS 3 and later put after the strings of the
// environment and a count of 1, or the tool's name where DOS gives none.
static char *nome_do_programa()
{
	const auto s = static_cast<unsigned short>(psp[ambiente] | psp[ambiente + 1] << 8);
	if (s == 0)
		return padrao;
	unsigned k = 0;
	while (longe(s, k) != '\0')
		k = depois(s, k);
	if (longe(s, k + 1) != 1)
		return padrao;
	k += 3;
	std::size_t j = 0;
	for (; j < sizeof nome - 1 && longe(s, k + j) != '\0'; j++)
		nome[j] = longe(s, k + j);
	nome[j] = '\0';
	return j > 0 ? nome : padrao;
}

// Splits the command tail into words in place, as DOS C programs do: blanks
// and tabs separate them, double quotes group blanks and are dropped.
static int separa(char *r, char **w)
{
	int n = 0;
	for (;;) {
		while (*r == ' ' || *r == '\t')
			r++;
		if (*r == '\0')
			return n;
		char *p = w[n++] = r;
		bool aspas = false;
		for (; *r != '\0' && (aspas || (*r != ' ' && *r != '\t')); r++) {
			if (*r == '"')
				aspas = !aspas;
			else
				*p++ = *r;
		}
		if (*r != '\0')
			r++;
		*p = '\0';
	}
}

extern "C" [[noreturn]] void comeca()
{
	// DOS counts the bytes of the tail before the CR that ends it.
	const std::size_t n = psp[cauda] < sizeof t ? psp[cauda] : sizeof t - 1;
	for (std::size_t k = 0; k < n && psp[cauda + 1 + k] != '\r'; k++)
		t[k] = static_cast<char>(psp[cauda + 1 + k]);
	palavras[0] = nome_do_programa();
	const int argc = 1 + separa(t, palavras + 1);
	std::exit(main(argc, palavras));
}
