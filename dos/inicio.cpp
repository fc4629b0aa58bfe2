// Start-up of sufixada.com: the words of the command tail and the program's
// name, then main, the same entry as on Linux. Built freestanding, main is an
// ordinary function, declared and called here like any other.

#include "saida_bruta.hpp"

#include <cstdlib>

int main(int argc, char *argv[]);

// DOS starts a .COM at 100h with every segment register on its PSP, but
// neither checks the processor nor clears .bss, and may leave SP past the
// end of the block it gave the program (DOSBox always sets FFFEh). So the
// start-up first moves the stack to the top of the block, then checks for
// a 386 in 8086 instructions, then checks that the block holds the
// program, its heap and its stack; it refuses through INT 21h, on handle 2,
// before it writes anything beyond the block. Compiled code addresses
// through 32-bit registers and returns with retl, so the high half of ESP
// is cleared and comeca is reached by calll.
//
// monte is the heap that the converter's two buffers take for the longest
// command tail, 127 bytes: two bytes a character each, and a label. pilha
// is the stack: about 250 bytes for the deepest calls, the rest for DOS,
// the interrupt handlers and resident programs that run on it.
asm(R"(
	.set monte, 2 * (2 * 127 + 16)
	.set pilha, 1024
	.section .inicio, "ax"
	.globl inicio
inicio:
	cld
	movw psp + 2, %ax # the first segment past the block
	movw %cs, %dx
	subw %dx, %ax
	movw $0xfffe, %dx
	cmpw $0x1000, %ax
	jae 1f
	movb $4, %cl
	shlw %cl, %ax
	movw %ax, %dx
1:	movw %dx, %sp

	# An 8086 or a 186 keeps bits 12 to 15 of FLAGS set and a 286 in real
	# mode keeps them clear; a 386 lets a program change them.
	pushfw
	popw %ax
	movw %ax, %cx
	andw $0x0fff, %ax
	pushw %ax
	popfw
	pushfw
	popw %ax
	andw $0xf000, %ax
	cmpw $0xf000, %ax
teste_8086:
	je antes_do_386
	movw %cx, %ax
	orw $0xf000, %ax
	pushw %ax
	popfw
	pushfw
	popw %ax
	pushw %cx
	popfw
	testw $0xf000, %ax
	jnz processador_386
antes_do_386:
	movw $sem_386, %dx
	movw $sem_386_fim - sem_386, %cx
recusa:
	movb $0x40, %ah
	movw $2, %bx
	int $0x21
	movw $0x4c01, %ax
	int $0x21

processador_386:
	movzwl %sp, %esp
	cmpw $bss_fim + monte + pilha, %sp
	jae 2f
	movw $sem_memoria, %dx
	movw $sem_memoria_fim - sem_memoria, %cx
	jmp recusa
2:	movzwl %sp, %ebx
	subl $pilha, %ebx
	movw $bss_inicio, %di
	movw $bss_fim, %cx
	subw %di, %cx
	xorb %al, %al
	rep stosb
	movl %ebx, fim_do_monte
	calll comeca

sem_386:
	.ascii "sufixada: requer um processador 386 ou superior"
	.byte 13, 10
sem_386_fim:
sem_memoria:
	.ascii "sufixada: memoria insuficiente"
	.byte 13, 10
sem_memoria_fim:
)");

// The program segment prefix, at offset 0 (com.ld).
extern "C" const unsigned char psp[256];
static constexpr unsigned ambiente = 0x2c; // segment of the environment
static constexpr unsigned cauda = 0x80;    // length of the command tail, then its text
static constexpr unsigned cheia = 126;     // the longest tail that DOS passes
static constexpr char aviso[] =
    "sufixada: a linha de comando do DOS encheu; a expressao pode ter sido cortada\r\n";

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
	// DOS keeps 126 bytes of the tail and drops the rest without a word, so
	// a full tail may be a cut one.
	if (psp[cauda] >= cheia)
		escreve_bruto(2, aviso, sizeof aviso - 1);
	palavras[0] = nome_do_programa();
	const int argc = 1 + separa(t, palavras + 1);
	std::exit(main(argc, palavras));
}
