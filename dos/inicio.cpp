// Start-up of sufixada.com: the words of the command tail, or of the longer
// line in CMDLINE, and the program's name, then main, the same entry as on
// Linux. Built freestanding, main is an ordinary function, declared and
// called here like any other.

#include "saida_bruta.hpp"

#include <cstdlib>

int main(int argc, char *argv[]);

// DOS starts a .COM at 100h with every segment register on its PSP, but
// neither checks the processor nor clears .bss, and may leave SP past the
// end of the block it gave the program (DOSBox always sets FFFEh). So the
// start-up first moves the stack to the top of the block, with interrupts
// off until then, since the timer's would push where SP points; then it
// checks for a 386 in 8086 instructions, then that the block holds the
// program, its heap and its stack; it refuses through INT 21h, on handle 2,
// before it writes anything beyond the block. Compiled code addresses
// through 32-bit registers and returns with retl, so the high half of ESP
// is cleared and comeca is reached by calll.
//
// monte is the heap that the converter's two buffers take for the longest
// command tail, 127 bytes: two bytes a character each, and a label. A
// longer line from CMDLINE takes its copy, its words and the buffers from
// what is left above, and malloc refuses it cleanly when that is too little,
// before anything is written. pilha
// is the stack: about 250 bytes for the deepest calls, the rest for DOS,
// the interrupt handlers and resident programs that run on it.
asm(R"(
	.set monte, 2 * (2 * 127 + 16)
	.set pilha, 1024
	.section .inicio, "ax"
	.globl inicio
inicio:
	cli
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
	sti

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
	int $0x20 # DOS 1 has neither 4Ch nor 40h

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
static constexpr char variavel[] = "CMDLINE=";

static char *palavras[2 + 64]; // a 127-byte tail holds at most 64 words
static char t[128];
static char nome[128];
static char padrao[] = "sufixada";

// The start-up's own refusal, above.
extern "C" const char sem_memoria[], sem_memoria_fim[];

[[noreturn]] static void sem_lugar()
{
	escreve_bruto(2, sem_memoria, static_cast<std::size_t>(sem_memoria_fim - sem_memoria));
	std::exit(1);
}

// Byte k of the segment s, outside the program's own.
[[gnu::noinline]] static char longe(unsigned short s, unsigned k)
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

static bool branco(char c)
{
	return c == ' ' || c == '\t';
}

// The program's path, which DOS 3 and later put after the strings of the
// environment and a count of 1, or the tool's name where DOS gives none.
static char *nome_do_programa(unsigned short s)
{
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

static char maiuscula(char c)
{
	return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// What ends a folder or a drive in a path.
static bool separador(char c)
{
	return c == '\\' || c == '/' || c == ':';
}

// Whether the command typed at k of the segment s, up to fim, names the
// program at caminho: the same last part, its extension left out or not,
// in any case.
static bool nomeia(unsigned short s, unsigned k, unsigned fim, const char *caminho)
{
	for (unsigned j = k; j < fim; j++)
		if (separador(longe(s, j)))
			k = j + 1;
	const char *b = caminho;
	for (const char *c = caminho; *c != '\0'; c++)
		if (separador(*c))
			b = c + 1;
	for (; k < fim; k++, b++)
		if (*b == '\0' || maiuscula(longe(s, k)) != maiuscula(*b))
			return false;
	return *b == '\0' || *b == '.';
}

// FreeDOS's shell, and others after it, pass a line longer than the tail
// in full in CMDLINE: the command as typed, then the whole tail, of which
// the PSP holds the first 126 bytes. Returns that tail, copied, or nullptr
// when CMDLINE is missing, names another program or holds another tail: it
// may be stale, left by the program that started this one.
static char *linha_longa(unsigned short s, const char *caminho, std::size_t n)
{
	if (s == 0)
		return nullptr;
	unsigned v = 0;
	for (unsigned k = 0; v == 0 && longe(s, k) != '\0'; k = depois(s, k)) {
		unsigned j = 0;
		while (j < sizeof variavel - 1 && longe(s, k + j) == variavel[j])
			j++;
		if (j == sizeof variavel - 1)
			v = k + j;
	}
	if (v == 0)
		return nullptr;
	while (branco(longe(s, v)))
		v++;
	// The tail begins after the command, which holds no blank; the PSP's
	// bytes say where.
	for (unsigned p = v + 1; longe(s, p - 1) != '\0' && !branco(longe(s, p - 1)); p++) {
		std::size_t j = 0;
		while (j < n && longe(s, p + j) == t[j])
			j++;
		if (j < n || !nomeia(s, v, p, caminho))
			continue;
		const std::size_t m = depois(s, p) - 1 - p;
		auto r = static_cast<char *>(std::malloc(m + 1));
		if (r == nullptr)
			sem_lugar();
		for (j = 0; j < m; j++)
			r[j] = longe(s, p + static_cast<unsigned>(j));
		r[m] = '\0';
		return r;
	}
	return nullptr;
}

// Splits the command tail into words in place, as DOS C programs do: blanks
// and tabs separate them, double quotes group blanks and are dropped. With
// no w, only counts them.
static int separa(char *r, char **w)
{
	int n = 0;
	for (;;) {
		while (branco(*r))
			r++;
		if (*r == '\0')
			return n;
		char *p = r;
		if (w != nullptr)
			w[n] = r;
		n++;
		bool aspas = false;
		for (; *r != '\0' && (aspas || !branco(*r)); r++) {
			if (*r == '"')
				aspas = !aspas;
			else if (w != nullptr)
				*p++ = *r;
		}
		if (*r != '\0')
			r++;
		if (w != nullptr)
			*p = '\0';
	}
}

extern "C" [[noreturn]] void comeca()
{
	// DOS counts the bytes of the tail before the CR that ends it.
	const std::size_t n = psp[cauda] < sizeof t ? psp[cauda] : sizeof t - 1;
	std::size_t k = 0;
	for (; k < n && psp[cauda + 1 + k] != '\r'; k++)
		t[k] = static_cast<char>(psp[cauda + 1 + k]);
	const auto s = static_cast<unsigned short>(psp[ambiente] | psp[ambiente + 1] << 8);
	char **w = palavras;
	w[0] = nome_do_programa(s);
	char *r = t;
	// A full tail is a cut one, unless CMDLINE holds the rest: DOS keeps
	// 126 bytes of the tail and drops the rest without a word.
	if (psp[cauda] >= cheia) {
		r = linha_longa(s, w[0], k);
		if (r == nullptr) {
			r = t;
			escreve_bruto(2, aviso, sizeof aviso - 1);
		}
	}
	const int m = separa(r, nullptr);
	if (m > 64) {
		w = static_cast<char **>(
		    std::malloc((2 + static_cast<std::size_t>(m)) * sizeof *w));
		if (w == nullptr)
			sem_lugar();
		w[0] = palavras[0];
	}
	separa(r, w + 1);
	w[1 + m] = nullptr;
	std::exit(main(1 + m, w));
}
