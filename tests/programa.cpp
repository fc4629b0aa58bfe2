// Runs the built sufixada and compares all that it writes and its exit status.
//
// SUFIXADA names another program to test (the Windows build, say),
// SUFIXADA_LANCADOR a program to start it with (tests/wine), and
// SUFIXADA_FIM_DE_LINHA=crlf expects CR LF line ends. SUFIXADA_SISTEMA=dos
// says that the program runs under MS-DOS, which cannot express every case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace
{

const char *ambiente(const char *nome, const char *padrao) noexcept
{
	const char *v = std::getenv(nome);
	return v != nullptr && *v != '\0' ? v : padrao;
}

const char *const programa = ambiente("SUFIXADA", SUFIXADA_PROGRAMA);
const char *const lancador = ambiente("SUFIXADA_LANCADOR", "");
const bool sob_lancador = *lancador != '\0';
const bool crlf = std::string_view(ambiente("SUFIXADA_FIM_DE_LINHA", "lf")) == "crlf";
const bool dos = std::string_view(ambiente("SUFIXADA_SISTEMA", "")) == "dos";

// The expected text with the line ends of the program under test.
std::string linhas(const std::string &t)
{
	if (!crlf)
		return t;
	std::string r;
	for (char c : t) {
		if (c == '\n')
			r += '\r';
		r += c;
	}
	return r;
}

// An exit status, -1 when ended by a signal, that prints with what the
// program wrote on standard error and the start of its output, so that a
// case failing on its status shows why.
struct termino {
	int valor = -1;
	std::string erro;
	std::string saida;
};

bool operator==(const termino &t, int v)
{
	return t.valor == v;
}

// Bytes in quotes, those outside printable ASCII in hex: an escaped LF
// would have the failure show a diff of the line as well.
std::string em_hex(const std::string &t)
{
	std::string r = "\"";
	for (char c : t) {
		char h[5];
		if (c >= ' ' && c < 0x7f)
			r += c;
		else if (std::snprintf(h, sizeof h, "\\x%02X", static_cast<unsigned char>(c)) > 0)
			r += h;
	}
	return r + '"';
}

void PrintTo(const termino &t, std::ostream *os)
{
	*os << t.valor << ", standard error " << em_hex(t.erro) << ", output beginning "
	    << em_hex(t.saida);
}

struct execucao {
	std::string saida;
	std::string erro;
	termino estado;
	int sinal = 0;
};

struct opcoes {
	std::optional<std::string> nome; // argv[0]; none at all when empty
	const char *destino = nullptr;   // a file for standard output instead of a pipe
	bool saida_fechada = false;
	std::size_t le_ate = SIZE_MAX; // close the pipe after reading this much
	bool leitor_tardio = false;    // read nothing until the pipe is full
	bool sem_bloqueio = false;     // standard output a non-blocking pipe
	bool sigpipe_ignorado = false;
	// Standard output to a new file on a disk of 1 MiB with this much free.
	std::size_t livre = SIZE_MAX;
	rlim_t limite_de_arquivo = RLIM_INFINITY; // RLIMIT_FSIZE
	bool sigxfsz_ignorado = false;
	bool terminal_fechado = false; // standard output a pty whose other side has gone
	bool escrita_nula = false;     // every write to standard output writes nothing
	// The address space; under DOS, the bytes of the block that DOS gives it.
	rlim_t memoria = RLIM_INFINITY;
	// Under DOS, CMDLINE's value instead of the one that the shell would
	// give a long line; empty, no CMDLINE at all.
	std::optional<std::string> linha;
	bool nativo = false; // the Linux build, whatever is under test
	// Under DOS, the length byte of a tail over 126 bytes: 127, with 126
	// bytes, or 126, with 125 bytes and CR, the two forms of FreeDOS's shell.
	int comprimento = 127;
};

bool escreve_em(const char *arquivo, const std::string &t)
{
	const int fd = open(arquivo, O_WRONLY);
	const bool ok = fd >= 0 && write(fd, t.data(), t.size()) == static_cast<ssize_t>(t.size());
	return close(fd) == 0 && ok;
}

// Mounts a tmpfs of 1 MiB on pasta, in a mount namespace of this process's
// own, and fills it until only livre bytes are free. Another user than root
// gets the namespace with a user namespace that maps that user to itself,
// where the kernel allows it.
bool monta_disco(const char *pasta, std::size_t livre)
{
	if (unshare(CLONE_NEWNS) != 0) {
		const std::string u = std::to_string(getuid()), g = std::to_string(getgid());
		if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
		    !escreve_em("/proc/self/setgroups", "deny") ||
		    !escreve_em("/proc/self/uid_map", u + " " + u + " 1") ||
		    !escreve_em("/proc/self/gid_map", g + " " + g + " 1"))
			return false;
	}
	constexpr std::size_t tamanho = 1 << 20;
	if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
	    mount("tmpfs", pasta, "tmpfs", 0, "size=1m") != 0)
		return false;
	const int fd = open((std::string(pasta) + "/ocupado").c_str(), O_WRONLY | O_CREAT, 0600);
	static const char zeros[4096] = {};
	for (std::size_t k = livre < tamanho ? tamanho - livre : 0; k > 0;) {
		const ssize_t w = write(fd, zeros, std::min(k, sizeof zeros));
		if (w <= 0)
			return false;
		k -= static_cast<std::size_t>(w);
	}
	return close(fd) == 0;
}

// Whether a disk can be mounted here for the cases that fill one.
bool pode_montar()
{
	static const bool pode = [] {
		char pasta[] = "/tmp/sufixada-disco-XXXXXX";
		if (mkdtemp(pasta) == nullptr)
			return false;
		const pid_t pid = fork();
		if (pid == 0)
			_exit(monta_disco(pasta, 0) ? 0 : 1);
		int st = 1;
		waitpid(pid, &st, 0);
		rmdir(pasta);
		return WIFEXITED(st) && WEXITSTATUS(st) == 0;
	}();
	return pode;
}

// From here on, and across exec, every write and writev to standard output
// returns 0 without writing, by a seccomp filter: the kernel returns the
// errno of SECCOMP_RET_ERRNO, here 0, as the call's result. The CPU limit
// ends a program that would retry for ever.
void escritas_nulas()
{
	sock_filter f[] = {
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_writev, 1, 0),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 3),
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, STDOUT_FILENO, 0, 1),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	};
	sock_fprog p{static_cast<unsigned short>(std::size(f)), f};
	rlimit cpu{5, 5};
	if (setrlimit(RLIMIT_CPU, &cpu) != 0 || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
	    prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &p) != 0)
		_exit(126);
}

// Waits until the pipe whose writing end is fd is full, so that the
// program's next write waits for its reader, or until the program pid has
// ended. A pipe takes no more once its pages are taken, however full each
// is, so it is full when it cannot be written.
void espera_encher(int fd, pid_t pid)
{
	pollfd f{fd, POLLOUT, 0};
	while (poll(&f, 1, 0) != 0) {
		siginfo_t i{};
		if (waitid(P_PID, static_cast<id_t>(pid), &i, WEXITED | WNOHANG | WNOWAIT) != 0 ||
		    i.si_pid != 0)
			return;
		usleep(10000);
	}
}

// Reads what is there on fd into t, at most maximo bytes; false at end of
// file.
bool le(int fd, std::string &t, std::size_t maximo = SIZE_MAX)
{
	char b[65536];
	ssize_t k = read(fd, b, std::min(maximo, sizeof b));
	if (k < 0 && errno == EINTR)
		return true;
	if (k <= 0)
		return false;
	t.append(b, static_cast<std::size_t>(k));
	return true;
}

execucao corre(const std::vector<std::string> &args, const opcoes &o = {})
{
	int po[2];
	int pe[2];
	if (pipe(po) != 0 || pipe(pe) != 0)
		std::abort();

	// Without a launcher the program is started by its path under the name
	// asked for, or with no words at all when that name is empty.
	const char *alvo = o.nativo ? SUFIXADA_PROGRAMA : programa;
	const bool lancado = sob_lancador && !o.nativo;
	const std::string nome = o.nome.value_or(alvo);
	const char *caminho = lancado ? lancador : alvo;
	std::vector<std::string> palavras;
	if (lancado)
		palavras = {lancador, alvo};
	else if (!nome.empty())
		palavras = {nome};
	palavras.insert(palavras.end(), args.begin(), args.end());
	std::vector<char *> argv;
	argv.reserve(palavras.size() + 1);
	for (auto &p : palavras)
		argv.push_back(p.data());
	argv.push_back(nullptr);

	const std::string bloco = std::to_string(o.memoria);
	char disco[] = "/tmp/sufixada-disco-XXXXXX";
	if (o.livre != SIZE_MAX && mkdtemp(disco) == nullptr)
		std::abort();
	// The terminal's other side goes before the program starts.
	int terminal = -1;
	if (o.terminal_fechado) {
		const int lado = posix_openpt(O_RDWR | O_NOCTTY);
		if (lado < 0 || grantpt(lado) != 0 || unlockpt(lado) != 0 ||
		    (terminal = open(ptsname(lado), O_WRONLY | O_NOCTTY)) < 0)
			std::abort();
		close(lado);
	}
	// A writing end of the parent's own, to see the pipe full.
	int para_ver = o.leitor_tardio ? dup(po[1]) : -1;
	pid_t pid = fork();
	if (pid == 0) {
		if (para_ver >= 0)
			close(para_ver);
		if (o.saida_fechada && dos) {
			setenv("SUFIXADA_DOS_SAIDA", "fechada", 1);
		} else if (o.saida_fechada) {
			close(STDOUT_FILENO);
		} else if (o.destino != nullptr) {
			dup2(open(o.destino, O_WRONLY | O_TRUNC), STDOUT_FILENO);
		} else if (o.livre != SIZE_MAX) {
			if (!monta_disco(disco, o.livre))
				_exit(126);
			const std::string saida = std::string(disco) + "/saida";
			dup2(open(saida.c_str(), O_WRONLY | O_CREAT, 0600), STDOUT_FILENO);
		} else if (terminal >= 0) {
			dup2(terminal, STDOUT_FILENO);
			close(terminal);
		} else {
			if (o.sem_bloqueio)
				fcntl(po[1], F_SETFL, O_NONBLOCK);
			dup2(po[1], STDOUT_FILENO);
		}
		dup2(pe[1], STDERR_FILENO);
		close(po[0]);
		close(po[1]);
		close(pe[0]);
		close(pe[1]);
		signal(SIGPIPE, o.sigpipe_ignorado ? SIG_IGN : SIG_DFL);
		signal(SIGXFSZ, o.sigxfsz_ignorado ? SIG_IGN : SIG_DFL);
		rlimit arquivo{o.limite_de_arquivo, o.limite_de_arquivo};
		setrlimit(RLIMIT_FSIZE, &arquivo);
		if (o.escrita_nula)
			escritas_nulas();
		if (!dos) {
			rlimit r{o.memoria, o.memoria};
			setrlimit(RLIMIT_AS, &r);
		} else if (o.memoria != RLIM_INFINITY) {
			setenv("SUFIXADA_DOS_MEMORIA", bloco.c_str(), 1);
		}
		if (o.linha.has_value())
			setenv("SUFIXADA_DOS_CMDLINE", o.linha->c_str(), 1);
		if (o.comprimento != 127)
			setenv("SUFIXADA_DOS_COMPRIMENTO", std::to_string(o.comprimento).c_str(),
			       1);
		execvp(caminho, argv.data());
		_exit(127);
	}
	close(po[1]);
	close(pe[1]);
	if (terminal >= 0)
		close(terminal);
	if (para_ver >= 0)
		espera_encher(para_ver, pid);
	// Kept, it would hold off the end of the file.
	if (para_ver >= 0 && o.le_ate == SIZE_MAX) {
		close(para_ver);
		para_ver = -1;
	}

	execucao e;
	pollfd f[2] = {{po[0], POLLIN, 0}, {pe[0], POLLIN, 0}};
	while (f[0].fd >= 0 || f[1].fd >= 0) {
		if (poll(f, 2, -1) < 0)
			continue;
		if (f[0].revents != 0 && !le(po[0], e.saida, o.le_ate - e.saida.size())) {
			close(po[0]);
			f[0].fd = -1;
		}
		if (f[1].revents != 0 && !le(pe[0], e.erro)) {
			close(pe[0]);
			f[1].fd = -1;
		}
		if (f[0].fd >= 0 && e.saida.size() >= o.le_ate) {
			// The waiting write takes the room that the reading made, so
			// that it has written part of its bytes when the reader goes.
			if (para_ver >= 0)
				espera_encher(para_ver, pid);
			close(po[0]);
			f[0].fd = -1;
		}
	}
	if (para_ver >= 0)
		close(para_ver);
	int st = 0;
	waitpid(pid, &st, 0);
	if (o.livre != SIZE_MAX)
		rmdir(disco);
	if (WIFEXITED(st))
		e.estado.valor = WEXITSTATUS(st);
	else if (WIFSIGNALED(st))
		e.sinal = WTERMSIG(st);
	e.estado.erro = e.erro;
	e.estado.saida = e.saida.substr(0, 200);
	return e;
}

// An expression and what is expected of it, named by the expression.
struct caso {
	const char *infixa;
	const char *esperado;
};

void PrintTo(const caso &c, std::ostream *os)
{
	*os << testing::PrintToString(c.infixa);
}

// Writes the two worked examples and others in full.
using Traco = testing::TestWithParam<caso>;

TEST_P(Traco, EscreveCadaPassoEOResultado)
{
	execucao e = corre({GetParam().infixa});
	EXPECT_EQ(e.saida, linhas(GetParam().esperado));
	EXPECT_EQ(e.erro, "");
	EXPECT_EQ(e.estado, 0);
}

const caso a_mais_b_vezes_c{"a+b*c", R"(item: 'a'
pilha: vazia.
expressao: a 
item: '+'
pilha: + 
expressao: a 
item: 'b'
pilha: + 
expressao: a b 
item: '*'
pilha: + * 
expressao: a b 
item: 'c'
pilha: + * 
expressao: a b c 
sufixada: abc*+
)"};

INSTANTIATE_TEST_SUITE_P(
    Exemplos, Traco,
    testing::Values(a_mais_b_vezes_c, caso{"(a + b) * c", R"(item: '('
pilha: ( 
expressao: 
item: 'a'
pilha: ( 
expressao: a 
item: ' '
pilha: ( 
expressao: a 
item: '+'
pilha: ( + 
expressao: a 
item: ' '
pilha: ( + 
expressao: a 
item: 'b'
pilha: ( + 
expressao: a b 
item: ')'
pilha: vazia.
expressao: a b + 
item: ' '
pilha: vazia.
expressao: a b + 
item: '*'
pilha: * 
expressao: a b + 
item: ' '
pilha: * 
expressao: a b + 
item: 'c'
pilha: * 
expressao: a b + c 
sufixada: ab+c*
)"},
		    // No trace at all, and a result line that ends in its blank.
		    caso{"", "sufixada: \n"},
		    // Blanks are traced but never reach the output.
		    caso{"  ", "item: ' '\npilha: vazia.\nexpressao: \n"
			       "item: ' '\npilha: vazia.\nexpressao: \n"
			       "sufixada: \n"},
		    // A tab is an operand.
		    caso{"a\tb", "item: 'a'\npilha: vazia.\nexpressao: a \n"
				 "item: '\t'\npilha: vazia.\nexpressao: a \t \n"
				 "item: 'b'\npilha: vazia.\nexpressao: a \t b \n"
				 "sufixada: a\tb\n"},
		    // A ")" with no "(" below empties the stack and is otherwise ignored.
		    caso{"a+b)*c", "item: 'a'\npilha: vazia.\nexpressao: a \n"
				   "item: '+'\npilha: + \nexpressao: a \n"
				   "item: 'b'\npilha: + \nexpressao: a b \n"
				   "item: ')'\npilha: vazia.\nexpressao: a b + \n"
				   "item: '*'\npilha: * \nexpressao: a b + \n"
				   "item: 'c'\npilha: * \nexpressao: a b + c \n"
				   "sufixada: ab+c*\n"},
		    caso{")", "item: ')'\npilha: vazia.\nexpressao: \nsufixada: \n"}));

// Bytes above 127 are operands, one step a byte, written as they are: a
// typed character never turns into another on the way in.
using Bytes = testing::TestWithParam<caso>;

TEST_P(Bytes, AcimaDe127SaoOperandos)
{
	execucao e = corre({GetParam().infixa});
	EXPECT_EQ(e.saida, linhas(GetParam().esperado));
	EXPECT_EQ(e.estado, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, Bytes,
    testing::Values(caso{"\xc3\xa9+1", // é+1
			 "item: '\xc3'\npilha: vazia.\nexpressao: \xc3 \n"
			 "item: '\xa9'\npilha: vazia.\nexpressao: \xc3 \xa9 \n"
			 "item: '+'\npilha: + \nexpressao: \xc3 \xa9 \n"
			 "item: '1'\npilha: + \nexpressao: \xc3 \xa9 1 \n"
			 "sufixada: \xc3\xa9\x31+\n"},
		    // The minus sign U+2212 is an operand, not "-".
		    caso{"a\xe2\x88\x92\x62", // a−b
			 "item: 'a'\npilha: vazia.\nexpressao: a \n"
			 "item: '\xe2'\npilha: vazia.\nexpressao: a \xe2 \n"
			 "item: '\x88'\npilha: vazia.\nexpressao: a \xe2 \x88 \n"
			 "item: '\x92'\npilha: vazia.\nexpressao: a \xe2 \x88 \x92 \n"
			 "item: 'b'\npilha: vazia.\nexpressao: a \xe2 \x88 \x92 b \n"
			 "sufixada: a\xe2\x88\x92\x62\n"},
		    // The fullwidth plus U+FF0B is not "+" either.
		    caso{"\xef\xbc\x8b", // ＋
			 "item: '\xef'\npilha: vazia.\nexpressao: \xef \n"
			 "item: '\xbc'\npilha: vazia.\nexpressao: \xef \xbc \n"
			 "item: '\x8b'\npilha: vazia.\nexpressao: \xef \xbc \x8b \n"
			 "sufixada: \xef\xbc\x8b\n"}));

// A byte that is no UTF-8 at all still reaches the converter on Linux, and
// on DOS, whose words are bytes in its code page.
TEST(Bytes, ForaDoUtf8)
{
	if (sob_lancador && !dos)
		GTEST_SKIP() << "the launcher's platform takes its words as text, not bytes";
	execucao e = corre({"\xff"});
	EXPECT_EQ(e.saida,
		  linhas("item: '\xff'\npilha: vazia.\nexpressao: \xff \nsufixada: \xff\n"));
	EXPECT_EQ(e.estado, 0);
}

// Many writes' worth of trace, with the stack rewritten in place after every
// group while earlier lines may still wait to be written.
TEST(Extenso, SaiInteiro)
{
	// A DOS command tail holds 126 bytes: a blank and 25 groups fill it.
	const int grupos = dos ? 25 : 400;
	std::string infixa, esperada, x = "expressao: ";
	auto passo = [&](char c, const char *pilha, const char *saida) {
		x += saida;
		esperada += std::string("item: '") + c + "'\npilha: " + pilha + "\n" + x + "\n";
	};
	std::string sufixada;
	for (int g = 0; g < grupos; g++) {
		const char op = g % 2 == 0 ? '+' : '-';
		const std::string na_pilha = std::string("( ") + op + " ";
		const std::string na_saida = std::string(1, op) + " ";
		infixa += std::string("(a") + op + "b)";
		sufixada += std::string("ab") + op;
		passo('(', "( ", "");
		passo('a', "( ", "a ");
		passo(op, na_pilha.c_str(), "");
		passo('b', na_pilha.c_str(), "b ");
		passo(')', "vazia.", na_saida.c_str());
	}
	esperada = linhas(esperada + "sufixada: " + sufixada + "\n");

	execucao e = corre({infixa});
	EXPECT_EQ(e.saida.size(), esperada.size());
	EXPECT_TRUE(e.saida == esperada) << "the traces differ";
	EXPECT_EQ(e.estado, 0);
}

// The result line for each expression, after three trace lines a character.
using Conversao = testing::TestWithParam<caso>;

TEST_P(Conversao, DaOResultadoDepoisDoTraco)
{
	const std::string infixa = GetParam().infixa;
	execucao e = corre({infixa});
	ASSERT_EQ(e.estado, 0);
	std::string fim = linhas(std::string("sufixada: ") + GetParam().esperado + "\n");
	ASSERT_GE(e.saida.size(), fim.size());
	EXPECT_EQ(e.saida.substr(e.saida.size() - fim.size()), fim);
	std::size_t n = 0;
	for (char c : e.saida)
		n += c == '\n';
	EXPECT_EQ(n, 3 * infixa.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Conversao,
    testing::Values(caso{"a+b*c", "abc*+"}, caso{"(a + b) * c", "ab+c*"}, caso{"a*b+c", "ab*c+"},
		    caso{"a-b-c", "ab-c-"}, caso{"a/b/c*d", "ab/c/d*"},
		    caso{"a+b*(c-d)/e", "abcd-*e/+"}, caso{"a*(b+c)*d", "abc+*d*"},
		    caso{"12+3", "123+"}, caso{"-a", "a-"}, caso{"a+*b", "ab*+"},
		    caso{"((a))", "a"}, caso{"()", ""}, caso{"(a+b", "ab+("}, caso{"((a", "a(("},
		    caso{"+", "+"}, caso{"a+", "a+"}, caso{"a,b.c", "a,b.c"}, caso{"a^b", "a^b"},
		    caso{"x", "x"}, caso{"a - (b - c) * d", "abc-d*-"}, caso{"a*b)+c", "ab*c+"},
		    caso{"(a*b))-(c", "ab*c(-"}));

TEST(Linha, SemArgumentoEscreveOUso)
{
	if (sob_lancador)
		GTEST_SKIP() << "the launcher names the program itself";
	for (const char *nome : {"sufixada", "/usr/local/bin/sufixada"}) {
		execucao e = corre({}, {.nome = nome});
		EXPECT_EQ(e.saida, std::string("Uso: ") + nome + " \"<expressao infixa>\"\n");
		EXPECT_EQ(e.erro, "");
		EXPECT_EQ(e.estado, 0);
	}
}

TEST(Linha, SemNomeUsaONomeDaFerramenta)
{
	if (sob_lancador)
		GTEST_SKIP() << "the launcher names the program itself";
	execucao e = corre({}, {.nome = ""});
	EXPECT_EQ(e.saida, "Uso: sufixada \"<expressao infixa>\"\n");
	EXPECT_EQ(e.estado, 0);
}

TEST(Linha, UsoSobOLancadorMostraONomeDoPrograma)
{
	if (!sob_lancador)
		GTEST_SKIP() << "only under a launcher";
	execucao e = corre({});
	const std::string fim = linhas(" \"<expressao infixa>\"\n");
	EXPECT_EQ(e.saida.rfind("Uso: ", 0), 0U) << e.saida;
	ASSERT_GT(e.saida.size(), fim.size());
	EXPECT_EQ(e.saida.substr(e.saida.size() - fim.size()), fim);
	// DOS gives the program's path in capitals.
	std::string t = e.saida;
	for (char &c : t)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	EXPECT_NE(t.find("sufixada"), std::string::npos) << e.saida;
	EXPECT_EQ(e.estado, 0);
}

TEST(Linha, SoOPrimeiroArgumentoEConvertido)
{
	execucao um = corre({"a+b"});
	execucao varios = corre({"a+b", "c*d", "(e"});
	EXPECT_EQ(varios.saida, um.saida);
	EXPECT_EQ(varios.estado, 0);
}

// The first n characters of a long expression, with blanks or without.
std::string longa(std::size_t n, bool brancos)
{
	const std::string unidade = brancos ? "(a + b) * c - d / e + " : "(a+b)*c-d/e+";
	std::string t;
	while (t.size() < n)
		t += unidade;
	return t.substr(0, n);
}

// What the Linux build writes for the expression, with the line ends of the
// program under test.
std::string traco_do_linux(const std::string &infixa)
{
	execucao e = corre({infixa}, {.nativo = true});
	EXPECT_EQ(e.estado, 0);
	return linhas(e.saida);
}

// The line that a failed write of standard output leaves on standard error.
std::string erro_de_escrita(const char *motivo)
{
	return linhas(std::string("sufixada: erro ao escrever na saida padrao: ") + motivo + "\n");
}

TEST(Escrita, SaidaCheiaEFalha)
{
	if (dos)
		GTEST_SKIP() << "no /dev/full in DOS";
	execucao e = corre({"a+b"}, {.destino = "/dev/full"});
	EXPECT_EQ(e.erro, erro_de_escrita("nao ha espaco livre no dispositivo"));
	EXPECT_EQ(e.estado, 1);
}

TEST(Escrita, UsoEmSaidaCheiaTambemFalha)
{
	if (dos)
		GTEST_SKIP() << "no /dev/full in DOS";
	execucao e = corre({}, {.destino = "/dev/full"});
	EXPECT_EQ(e.erro, erro_de_escrita("nao ha espaco livre no dispositivo"));
	EXPECT_EQ(e.estado, 1);
}

// A write that returns 0 for bytes it was given would return 0 forever.
TEST(Escrita, EscritaQueNadaEscreveEFalha)
{
	if (sob_lancador)
		GTEST_SKIP() << "the filter would stop the launcher's own writes";
	execucao e = corre({"a+b"}, {.escrita_nula = true});
	EXPECT_EQ(e.saida, "");
	EXPECT_EQ(e.erro, erro_de_escrita("nao ha espaco livre no dispositivo"));
	EXPECT_EQ(e.estado, 1);
}

TEST(Escrita, SaidaFechadaEFalha)
{
	if (sob_lancador && !dos)
		GTEST_SKIP() << "the launcher needs its own standard output";
	execucao e = corre({"a+b"}, {.saida_fechada = true});
	EXPECT_EQ(e.erro, erro_de_escrita("descritor de arquivo invalido"));
	EXPECT_EQ(e.estado, 1);
}

TEST(Escrita, LeitorQueParaCedoEncerraEmSilencio)
{
	if (sob_lancador)
		GTEST_SKIP() << "only POSIX ends a writer by SIGPIPE";
	execucao e = corre({longa(28000, true)}, {.le_ate = 100});
	EXPECT_EQ(e.sinal, SIGPIPE);
	EXPECT_EQ(e.erro, "");
}

// With SIGPIPE ignored on POSIX, and always on Windows, a reader that has
// gone is a failed write. It reads once the pipe is full: a read of a page
// or more lets the waiting write go on, for part of its block only.
using LeitorQueParaCedo = testing::TestWithParam<std::size_t>;

TEST_P(LeitorQueParaCedo, SemSigpipeEFalha)
{
	if (dos)
		GTEST_SKIP() << "DOS has no pipes";
	execucao e = corre({longa(28000, true)},
			   {.le_ate = GetParam(), .leitor_tardio = true, .sigpipe_ignorado = true});
	EXPECT_EQ(e.erro, erro_de_escrita("o leitor fechou o pipe"));
	EXPECT_EQ(e.estado, 1);
}

INSTANTIATE_TEST_SUITE_P(Escrita, LeitorQueParaCedo, testing::Values(100, 4096, 8192));

// A disk that is full before the first write, or that fills partway
// through a block, whose rest is then refused.
using DiscoCheio = testing::TestWithParam<std::size_t>;

TEST_P(DiscoCheio, NomeiaOEspaco)
{
	if (dos)
		GTEST_SKIP() << "the launcher keeps DOS's output in a file of its own";
	if (!pode_montar())
		GTEST_SKIP() << "no tmpfs can be mounted here: it needs root or user namespaces, "
				"and a root that is a mount point, which a chroot's is not";
	execucao e = corre({longa(3000, true)}, {.livre = GetParam()});
	EXPECT_EQ(e.erro, erro_de_escrita("nao ha espaco livre no dispositivo"));
	EXPECT_EQ(e.estado, 1);
}

INSTANTIATE_TEST_SUITE_P(Escrita, DiscoCheio, testing::Values(0, 8192, 100000));

// A file-size limit ends the writer by SIGXFSZ, as it ends any tool, once
// all that the limit allows is written; with SIGXFSZ ignored it is a failed
// write.
TEST(Escrita, LimiteDeArquivo)
{
	if (sob_lancador)
		GTEST_SKIP() << "only POSIX limits a file's size";
	char nome[] = "/tmp/sufixada-limite-XXXXXX";
	const int fd = mkstemp(nome);
	ASSERT_GE(fd, 0);
	close(fd);
	constexpr rlim_t limite = 1000000;
	for (bool ignorado : {false, true}) {
		execucao e = corre(
		    {longa(3000, true)},
		    {.destino = nome, .limite_de_arquivo = limite, .sigxfsz_ignorado = ignorado});
		if (ignorado) {
			EXPECT_EQ(e.erro, erro_de_escrita("arquivo grande demais"));
			EXPECT_EQ(e.estado, 1);
		} else {
			EXPECT_EQ(e.sinal, SIGXFSZ);
			EXPECT_EQ(e.erro, "");
		}
		EXPECT_EQ(std::filesystem::file_size(nome), limite);
	}
	unlink(nome);
}

// Whether a pseudo-terminal can be had here: a chroot or a container
// without /dev/pts mounted has none.
bool ha_terminal()
{
	const int lado = posix_openpt(O_RDWR | O_NOCTTY);
	if (lado < 0)
		return false;
	const int outro = grantpt(lado) == 0 && unlockpt(lado) == 0 ? open(ptsname(lado), O_WRONLY | O_NOCTTY) : -1;
	if (outro >= 0)
		close(outro);
	close(lado);
	return outro >= 0;
}

// A terminal whose other side has gone fails every write.
TEST(Escrita, TerminalFechadoEFalha)
{
	if (dos)
		GTEST_SKIP() << "the launcher keeps DOS's output in a file of its own";
	if (!ha_terminal())
		GTEST_SKIP() << "no pseudo-terminal can be opened here: /dev/ptmx or /dev/pts is missing, as in a chroot";
	execucao e = corre({"a+b"}, {.terminal_fechado = true});
	EXPECT_EQ(e.erro, erro_de_escrita("erro de entrada/saida"));
	EXPECT_EQ(e.estado, 1);
}

// A non-blocking pipe whose reader comes late is full for a while, not
// closed: the whole trace arrives.
TEST(Escrita, PipeSemBloqueioEsperaOLeitor)
{
	if (dos)
		GTEST_SKIP() << "DOS has no pipes";
	const std::string infixa = longa(4500, true);
	execucao e = corre({infixa}, {.leitor_tardio = true, .sem_bloqueio = true});
	EXPECT_EQ(e.erro, "");
	EXPECT_EQ(e.estado, 0);
	const std::string esperada = traco_do_linux(infixa);
	EXPECT_EQ(e.saida.size(), esperada.size());
	EXPECT_TRUE(e.saida == esperada) << "the traces differ";
}

TEST(Memoria, FaltaDeMemoriaEDita)
{
	if (sob_lancador)
		GTEST_SKIP() << "the launcher needs memory of its own";
	// Find the least address space in which the program runs at all.
	rlim_t menor = 0;
	rlim_t maior = 64 << 20;
	if (corre({""}, {.memoria = maior}).estado != 0)
		GTEST_SKIP() << "this build needs more address space than a limit can tell apart";
	while (maior - menor > 16 << 10) {
		rlim_t meio = menor + (maior - menor) / 2;
		(corre({""}, {.memoria = meio}).estado == 0 ? maior : menor) = meio;
	}
	// Room for the argument of 120 KB with some to spare, not for the two
	// buffers of 240 KB each that it needs.
	const std::string infixa(120000, ' ');
	execucao e = corre({infixa}, {.memoria = maior + (320 << 10)});
	EXPECT_EQ(e.saida, "");
	EXPECT_EQ(e.erro, "sufixada: memoria insuficiente\n");
	EXPECT_EQ(e.estado, 1);
}

// DOS passes at most 126 bytes of command tail and cuts the rest silently,
// so a full tail is converted with a warning on standard error.
struct cauda {
	std::size_t n; // the tail's bytes, counting the blank before the expression
	const char *erro;
};

void PrintTo(const cauda &c, std::ostream *os)
{
	*os << c.n << " bytes";
}

using CaudaDoDos = testing::TestWithParam<cauda>;

TEST_P(CaudaDoDos, CheiaAvisaEConverte)
{
	if (!dos)
		GTEST_SKIP() << "only DOS cuts the command line";
	const std::string infixa(GetParam().n - 1, 'a');
	execucao e = corre({infixa});
	EXPECT_EQ(e.erro, GetParam().erro);
	EXPECT_EQ(e.estado, 0);
	const std::string fim = linhas("sufixada: " + infixa + "\n");
	ASSERT_GE(e.saida.size(), fim.size());
	EXPECT_EQ(e.saida.substr(e.saida.size() - fim.size()), fim);
	EXPECT_EQ(std::count(e.saida.begin(), e.saida.end(), '\n'), 3 * infixa.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Dos, CaudaDoDos,
    testing::Values(cauda{125, ""},
		    cauda{126, "sufixada: a linha de comando do DOS encheu; a expressao pode ter "
			       "sido cortada\r\n"}));

// A line longer than the tail arrives whole in CMDLINE, as FreeDOS's shell
// passes it in either of its forms, and is converted in full, without the
// warning.
struct linha_longa {
	std::size_t caracteres;
	int comprimento; // the PSP's length byte
};

void PrintTo(const linha_longa &l, std::ostream *os)
{
	*os << l.caracteres << " characters, length byte " << l.comprimento;
}

using LinhaLonga = testing::TestWithParam<linha_longa>;

TEST_P(LinhaLonga, ConverteInteira)
{
	if (!dos)
		GTEST_SKIP() << "only DOS cuts the command line";
	const std::string infixa = longa(GetParam().caracteres, true);
	execucao e = corre({infixa}, {.comprimento = GetParam().comprimento});
	EXPECT_EQ(e.erro, "");
	EXPECT_EQ(e.estado, 0);
	const std::string esperada = traco_do_linux(infixa);
	EXPECT_EQ(e.saida.size(), esperada.size());
	EXPECT_TRUE(e.saida == esperada) << "the traces differ";
}

INSTANTIATE_TEST_SUITE_P(Dos, LinhaLonga,
			 testing::Values(linha_longa{127, 127}, linha_longa{200, 127},
					 linha_longa{1000, 127}, linha_longa{127, 126},
					 linha_longa{1000, 126}));

// A CMDLINE that is missing, or that does not hold this program's name and
// the tail that the PSP begins, may be another program's, left behind: it is
// ignored, and the tail converted as DOS cut it, with the warning. The name
// may be typed as a path, in any case, with or without the extension. Both
// of FreeDOS's forms of a long tail, length byte 127 or 126, are read.
struct linha_do_dos {
	const char *descricao;
	std::string linha; // CMDLINE's value; {} stands for the expression
	bool aceita;
};

void PrintTo(const linha_do_dos &l, std::ostream *os)
{
	*os << l.descricao;
}

using CmdlineDoDos = testing::TestWithParam<std::tuple<linha_do_dos, int>>;

TEST_P(CmdlineDoDos, SoValeSeCasaComACauda)
{
	if (!dos)
		GTEST_SKIP() << "only DOS cuts the command line";
	const auto &[caso, comprimento] = GetParam();
	// Without blanks, so that the tail is a blank and the expression.
	const std::string infixa = longa(200, false);
	std::string linha = caso.linha;
	if (auto k = linha.find("{}"); k != std::string::npos)
		linha.replace(k, 2, infixa);
	execucao e = corre({infixa}, {.linha = linha, .comprimento = comprimento});
	EXPECT_EQ(e.estado, 0);
	if (caso.aceita) {
		EXPECT_EQ(e.erro, "");
		EXPECT_TRUE(e.saida == traco_do_linux(infixa)) << "the traces differ";
	} else {
		EXPECT_EQ(e.erro, "sufixada: a linha de comando do DOS encheu; a expressao pode "
				  "ter sido cortada\r\n");
		// What the PSP holds: the length byte less the blank, or one more.
		const auto n = static_cast<std::size_t>(comprimento == 127 ? 125 : 124);
		EXPECT_TRUE(e.saida == traco_do_linux(infixa.substr(0, n))) << "the traces differ";
	}
}

INSTANTIATE_TEST_SUITE_P(
    Dos, CmdlineDoDos,
    testing::Combine(
	testing::Values(linha_do_dos{"no CMDLINE", "", false},
			linha_do_dos{"another program's", "OUTRO.COM {}", false},
			linha_do_dos{"another tail", "SUFIXADA.COM (b{}", false},
			linha_do_dos{"the tail without its blank", "SUFIXADA.COM{}", false},
			linha_do_dos{"a path in lower case", "c:\\bin\\sufixada {}", true},
			linha_do_dos{"blanks before the name", "  sufixada.com {}", true}),
	testing::Values(127, 126)));

// A block that DOS gives the program, PSP included; 0 is its file and 1 KiB
// more, a little more than the least that DOSBox loads it into.
struct bloco {
	std::size_t bytes;
	int estado;                 // 0 runs, 1 refuses, -1 either
	std::size_t caracteres = 0; // of a long expression; 0, a+b*c
};

void PrintTo(const bloco &b, std::ostream *os)
{
	if (b.bytes == 0)
		*os << "its file and 1 KiB";
	else
		*os << b.bytes << " bytes";
	if (b.caracteres > 0)
		*os << ", " << b.caracteres << " characters";
}

// However little memory DOS has, the program runs in full or refuses before
// its first line, and leaves DOS and the memory above its block as they
// were: the launcher checks both. A line from CMDLINE takes more.
using BlocoDoDos = testing::TestWithParam<bloco>;

TEST_P(BlocoDoDos, CorreInteiroOuRecusa)
{
	if (!dos)
		GTEST_SKIP() << "only DOS gives a program its memory by blocks";
	const auto menor = static_cast<std::size_t>(std::filesystem::file_size(programa)) + 1024;
	const std::size_t bytes = GetParam().bytes == 0 ? menor : GetParam().bytes;
	ASSERT_GE(bytes, menor);
	const std::size_t n = GetParam().caracteres;
	const std::string infixa = n == 0 ? a_mais_b_vezes_c.infixa : longa(n, true);
	execucao e = corre({infixa}, {.memoria = bytes});
	if (GetParam().estado >= 0) {
		EXPECT_EQ(e.estado, GetParam().estado);
	}
	if (e.estado == 0) {
		EXPECT_TRUE(e.saida ==
			    (n == 0 ? linhas(a_mais_b_vezes_c.esperado) : traco_do_linux(infixa)))
		    << "the traces differ";
		EXPECT_EQ(e.erro, "");
	} else {
		EXPECT_EQ(e.estado, 1);
		EXPECT_EQ(e.saida, "");
		EXPECT_EQ(e.erro, "sufixada: memoria insuficiente\r\n");
	}
}

INSTANTIATE_TEST_SUITE_P(Dos, BlocoDoDos,
			 testing::Values(bloco{0, 1}, bloco{8192, -1}, bloco{10240, -1},
					 bloco{12288, -1}, bloco{16384, 0}, bloco{32768, 0},
					 bloco{65536, 0}, bloco{0, 1, 1000}, bloco{12288, -1, 1000},
					 bloco{65536, 0, 1000}));

} // namespace
