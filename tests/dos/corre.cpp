// CORRE.COM, the DOS half of tests/dosbox and bench/dos: runs a DOS program
// the way COMMAND.COM does, by EXEC, with what COMMAND.COM cannot give it:
// its command tail read verbatim from a file, its standard error in a file
// as well as its standard output, runs timed by the BIOS tick count and,
// when asked, a block of only so many bytes with a block of CORRE's own
// right above it, which must come back unchanged.
//
//	CORRE [/127 | /126] PROGRAMA CAUDA SAIDA ERROS VEZES LIVRE [LINHA]
//
// runs PROGRAMA VEZES times with the tail held in the file CAUDA, standard
// output to the file SAIDA and standard error to the file ERROS (NUL drops
// them; a SAIDA of - closes standard output), in a block of LIVRE bytes
// rounded up to a paragraph (0: all there is). Then it writes one line to
// its own standard output: the last run's exit status and the ticks that
// the runs took, or a line that begins with "corre:" and says what went
// wrong.
//
// A tail of more than 126 bytes is passed as FreeDOS's shell passes it: the
// length byte 127 and the first 126 bytes in the PSP, or with /126 its
// other form, the length byte 126 and the first 125 bytes and CR, and, when
// the file LINHA is given, its bytes as CMDLINE in the program's
// environment, where that shell puts the command as typed and the whole
// tail.

#include "saida_bruta.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// The line that CORRE writes at the end.
char relato[96];
std::size_t cheio;

void poe(const char *t)
{
	while (*t != '\0' && cheio < sizeof relato - 2)
		relato[cheio++] = *t++;
}

void poe(std::uint32_t n)
{
	char d[10];
	std::size_t k = 0;
	do
		d[k++] = static_cast<char>('0' + n % 10);
	while ((n /= 10) != 0);
	while (k > 0 && cheio < sizeof relato - 2)
		relato[cheio++] = d[--k];
}

[[noreturn]] void relata()
{
	relato[cheio++] = '\r';
	relato[cheio++] = '\n';
	escreve_bruto(1, relato, cheio);
	std::exit(0);
}

[[noreturn]] void falha(const char *t)
{
	poe("corre: ");
	poe(t);
	relata();
}

[[noreturn]] void falha(const char *t, unsigned erro)
{
	poe("corre: ");
	poe(t);
	poe(erro);
	relata();
}

// The registers of an INT 21h call.
struct registros {
	unsigned a = 0, b = 0, c = 0, d = 0;
};

// Calls DOS; false when it sets the carry flag, with its error code in r.a.
bool dos(registros &r)
{
	bool falhou = false;
	asm volatile("int $0x21"
		     : "+a"(r.a), "+b"(r.b), "+c"(r.c), "+d"(r.d), "=@ccc"(falhou)
		     :
		     : "memory");
	return !falhou;
}

// The same for a call that takes a segment in ES.
bool dos(registros &r, unsigned es)
{
	bool falhou = false;
	asm volatile("pushw %%es\n\t"
		     "movw %w5, %%es\n\t"
		     "int $0x21\n\t"
		     "popw %%es"
		     : "+a"(r.a), "+b"(r.b), "+c"(r.c), "+d"(r.d), "=@ccc"(falhou)
		     : "r"(es)
		     : "memory");
	return !falhou;
}

// The offset of p in the one segment of a .COM.
std::uint16_t endereco(const void *p)
{
	return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

std::uint16_t segmento()
{
	std::uint16_t s = 0;
	asm("movw %%cs, %0" : "=r"(s));
	return s;
}

unsigned numero(const char *t)
{
	unsigned n = 0;
	for (; *t >= '0' && *t <= '9'; t++)
		n = n * 10 + static_cast<unsigned>(*t - '0');
	return n;
}

// Opens (3Dh) or creates (3Ch) the file of that name.
unsigned abre(const char *nome, unsigned funcao)
{
	registros r{.a = funcao, .c = 0, .d = endereco(nome)};
	if (!dos(r))
		falha("DOS cannot open a file: error ", r.a & 0xffff);
	return r.a & 0xffff;
}

void fecha(unsigned h)
{
	registros r{.a = 0x3e00, .b = h};
	dos(r);
}

unsigned duplica(unsigned h)
{
	registros r{.a = 0x4500, .b = h};
	if (!dos(r))
		falha("DOS cannot duplicate a handle: error ", r.a & 0xffff);
	return r.a & 0xffff;
}

// Makes alvo another name for h.
void poe_em(unsigned h, unsigned alvo)
{
	registros r{.a = 0x4600, .b = h, .c = alvo};
	if (!dos(r))
		falha("DOS cannot redirect a handle: error ", r.a & 0xffff);
}

// Sends handle alvo to a new file of that name, as COMMAND.COM does for ">".
void redireciona(const char *nome, unsigned alvo)
{
	const unsigned h = abre(nome, 0x3c00);
	poe_em(h, alvo);
	fecha(h);
}

// Reads at most k bytes of the file of that name into b; returns how many.
unsigned le(const char *nome, char *b, unsigned k)
{
	const unsigned h = abre(nome, 0x3d00);
	registros r{.a = 0x3f00, .b = h, .c = k, .d = endereco(b)};
	if (!dos(r))
		falha("DOS cannot read a file: error ", r.a & 0xffff);
	fecha(h);
	return r.a & 0xffff;
}

// The command tail as DOS passes it: its length, its bytes and a CR. A
// longer one has the length byte comprimento, 127 or 126, and one byte
// fewer than that.
unsigned char cauda[128];
constexpr unsigned cheia = 126;

void le_cauda(const char *nome, unsigned comprimento)
{
	char b[cheia + 2];
	const unsigned n = le(nome, b, sizeof b);
	const unsigned k = n > cheia ? comprimento - 1 : n;
	std::memcpy(cauda + 1, b, k);
	cauda[0] = static_cast<unsigned char>(n > cheia ? comprimento : n);
	cauda[k + 1] = '\r';
}

// Blocks of memory, counted in paragraphs of 16 bytes.
unsigned aloca(unsigned k)
{
	registros r{.a = 0x4800, .b = k};
	if (!dos(r))
		falha("DOS has no block of that size; the largest, in paragraphs, is ",
		      r.b & 0xffff);
	return r.a & 0xffff;
}

unsigned maior_livre()
{
	registros r{.a = 0x4800, .b = 0xffff};
	dos(r);
	return r.b & 0xffff;
}

void libera(unsigned s)
{
	registros r{.a = 0x4900};
	dos(r, s);
}

bool redimensiona(unsigned s, unsigned k)
{
	registros r{.a = 0x4a00, .b = k};
	return dos(r, s);
}

char longe(unsigned s, unsigned k)
{
	char c = 0;
	asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(c) : "r"(s), "r"(k) : "memory");
	return c;
}

void poe_longe(unsigned s, unsigned k, char c)
{
	asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)" : : "r"(s), "r"(k), "q"(c) : "memory");
}

// The program segment prefix, at offset 0, and in it the segment of the
// environment.
extern "C" const unsigned char psp[256];

char linha[4096];
constexpr char variavel[] = "CMDLINE=";

// Whether the string at i of the segment s sets CMDLINE.
bool define_linha(unsigned s, unsigned i)
{
	for (unsigned c = 0; c < sizeof variavel - 1; c++)
		if (longe(s, i + c) != variavel[c])
			return false;
	return true;
}

// A copy of CORRE's environment, without any CMDLINE of its own, with
// CMDLINE set to the bytes of the file of that name. Returns its segment;
// k is its size in bytes.
unsigned ambiente_com_linha(const char *nome, unsigned &k)
{
	const unsigned n = le(nome, linha, sizeof linha);
	if (n == sizeof linha)
		falha("the CMDLINE file is too long");
	const unsigned s = psp[0x2c] | static_cast<unsigned>(psp[0x2d]) << 8;
	unsigned proprio = 0;
	while (longe(s, proprio) != '\0' || longe(s, proprio + 1) != '\0')
		proprio++;
	k = proprio + 1 + sizeof variavel - 1 + n + 2;
	const unsigned a = aloca((k + 15) / 16);
	unsigned j = 0;
	for (unsigned i = 0; longe(s, i) != '\0';) {
		const bool copia = !define_linha(s, i);
		do
			if (copia)
				poe_longe(a, j++, longe(s, i));
		while (longe(s, i++) != '\0');
	}
	for (unsigned c = 0; c < sizeof variavel - 1; c++)
		poe_longe(a, j++, variavel[c]);
	for (unsigned c = 0; c < n; c++)
		poe_longe(a, j++, linha[c]);
	poe_longe(a, j++, '\0');
	poe_longe(a, j, '\0');
	return a;
}

// The block above the program's, from its header on, as far as the
// program's segment reaches: the header as it was, then a pattern.
struct vizinho {
	unsigned segmento = 0;
	unsigned bytes = 0;
	char cabecalho[16] = {};
};

char padrao(unsigned k)
{
	return static_cast<char>(k ^ (k >> 8) ^ 0xa5);
}

// Leaves a free block of exactly k paragraphs, the largest one, with a
// block of CORRE's right above it and, below it, room for the copy of the
// environment that EXEC takes first: 512 bytes for CORRE's own, and e more
// for what CORRE adds. DOS joins free blocks that touch, so one paragraph
// stays taken between the two.
vizinho arranja(unsigned k, unsigned e)
{
	const unsigned ambiente = aloca(32 + (e + 15) / 16);
	const unsigned s = aloca(1 + 1 + k);
	const unsigned tamanho = maior_livre();
	const unsigned f = aloca(tamanho);
	if (f != s + 1 + 1 + k + 1)
		falha("the block above is not right above the program's");
	redimensiona(s, 1);
	libera(ambiente);

	// The program's segment reaches 64 KiB from its PSP. DOSBox puts SP at
	// FFFEh whatever the block, and leaves there, before the program runs,
	// the 0 that a .COM's RET takes and the CS:IP of its start: those six
	// bytes are DOS's doing, not the program's.
	vizinho v{.segmento = f - 1};
	const unsigned alcance = k < 0x1000 ? 0x10000 - 6 - 16 * k : 16;
	v.bytes = alcance < 16 * (tamanho + 1) ? alcance : 16 * (tamanho + 1);
	for (unsigned j = 0; j < 16; j++)
		v.cabecalho[j] = longe(v.segmento, j);
	for (unsigned j = 16; j < v.bytes; j++)
		poe_longe(v.segmento, j, padrao(j));
	return v;
}

bool intacto(const vizinho &v)
{
	for (unsigned j = 0; j < v.bytes; j++)
		if (longe(v.segmento, j) != (j < 16 ? v.cabecalho[j] : padrao(j)))
			return false;
	return true;
}

// The BIOS counts about 18.2 ticks a second in the word at 40h:6Ch, and
// starts again at midnight.
std::uint32_t tiques()
{
	std::uint32_t t = 0;
	asm volatile("movw %w1, %%fs\n\tmovl %%fs:0x6c, %0" : "=r"(t) : "r"(0x40u));
	return t;
}

constexpr std::uint32_t tiques_por_dia = 0x1800b0;

// What EXEC takes: the environment (0: a copy of CORRE's), the tail and two
// file control blocks, here blank.
struct [[gnu::packed]] parametros {
	std::uint16_t ambiente;
	std::uint16_t cauda, cauda_segmento;
	std::uint16_t fcb1, fcb1_segmento;
	std::uint16_t fcb2, fcb2_segmento;
};

const unsigned char fcb[16] = {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

std::uint32_t pilha_salva;

// Runs the program and returns 0, or DOS's error code. DOS 2 keeps no
// register across EXEC, not even SS:SP, so they are put back here.
unsigned executa(const char *programa, const parametros &p)
{
	unsigned a = 0x4b00;
	unsigned b = endereco(&p);
	unsigned d = endereco(programa);
	bool falhou = false;
	asm volatile("pushl %%ebp\n\t"
		     "pushw %%ds\n\t"
		     "pushw %%es\n\t"
		     "movl %%esp, %%cs:%c[salva]\n\t"
		     "int $0x21\n\t"
		     "movw %%cs, %%bx\n\t"
		     "movw %%bx, %%ss\n\t"
		     "movl %%cs:%c[salva], %%esp\n\t"
		     "popw %%es\n\t"
		     "popw %%ds\n\t"
		     "popl %%ebp\n\t"
		     "cld"
		     : "+a"(a), "+b"(b), "+d"(d), "=@ccc"(falhou)
		     : [salva] "i"(&pilha_salva)
		     : "ecx", "esi", "edi", "memory");
	return falhou ? a & 0xffff : 0;
}

// The exit status of the program that ran last.
unsigned estado_do_filho()
{
	registros r{.a = 0x4d00};
	dos(r);
	return r.a & 0xff;
}

} // namespace

int main(int argc, char *argv[])
{
	unsigned comprimento = cheia + 1;
	if (argc > 1 && argv[1][0] == '/') {
		comprimento = numero(argv[1] + 1);
		argv++;
		argc--;
	}
	if ((argc != 7 && argc != 8) || (comprimento != cheia && comprimento != cheia + 1))
		falha("usage: CORRE [/127 | /126] PROGRAMA CAUDA SAIDA ERROS VEZES LIVRE [LINHA]");
	const unsigned vezes = numero(argv[5]);
	const unsigned livre = numero(argv[6]);
	le_cauda(argv[2], comprimento);

	// A .COM is given all the memory there is: keep the one segment that
	// holds CORRE, its stack included.
	redimensiona(segmento(), 0x1000);
	unsigned ambiente = 0; // 0: EXEC copies CORRE's
	unsigned e = 0;
	if (argc == 8)
		ambiente = ambiente_com_linha(argv[7], e);
	vizinho v;
	if (livre > 0)
		v = arranja((livre + 15) / 16, e);

	const unsigned saida = duplica(1);
	const unsigned erros = duplica(2);
	if (argv[3][0] == '-' && argv[3][1] == '\0')
		fecha(1);
	else
		redireciona(argv[3], 1);
	redireciona(argv[4], 2);
	const std::uint16_t s = segmento();
	const parametros p{static_cast<std::uint16_t>(ambiente),
			   endereco(cauda),
			   s,
			   endereco(fcb),
			   s,
			   endereco(fcb),
			   s};
	unsigned erro = 0;
	unsigned estado = 0;
	const std::uint32_t antes = tiques();
	for (unsigned k = 0; k < vezes && erro == 0; k++) {
		erro = executa(argv[1], p);
		estado = estado_do_filho();
	}
	const std::uint32_t depois = tiques();
	poe_em(saida, 1);
	poe_em(erros, 2);
	fecha(saida);
	fecha(erros);

	if (erro != 0)
		falha("DOS cannot run the program: error ", erro);
	if (livre > 0 && !intacto(v))
		falha("the program wrote past the end of its block");
	poe(estado);
	poe(" ");
	poe(depois >= antes ? depois - antes : depois + tiques_por_dia - antes);
	relata();
}
