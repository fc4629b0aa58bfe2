// Measures sufixada against yardsticks and prints Markdown tables:
//
//  - throughput: `sufixada EXPR | cat >/dev/null` against `limite BYTES | cat
//    >/dev/null`, the same bytes written from memory in 64 KiB blocks;
//  - start-up: `sufixada "(a + b) * c"` against /usr/bin/printf writing the
//    same bytes;
//  - peak resident memory on the largest trace and on a long argument.
//
// Given a launcher (wine), both commands of each throughput pair run through
// it, and only the throughput is measured: start-up and memory would be the
// launcher's.
//
// The two commands of each pair run alternately, so that a machine that
// slows down or speeds up affects both; each ratio is the median of the
// ratios of the pairs.
//
// Usage: mede SUFIXADA LIMITE [LANCADOR]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using relogio = std::chrono::steady_clock;

std::vector<char *> palavras(const std::vector<std::string> &args)
{
	std::vector<char *> argv;
	argv.reserve(args.size() + 1);
	for (const auto &s : args)
		argv.push_back(const_cast<char *>(s.c_str()));
	argv.push_back(nullptr);
	return argv;
}

pid_t lanca(const std::vector<std::string> &args, int entrada, int saida)
{
	posix_spawn_file_actions_t a;
	posix_spawn_file_actions_init(&a);
	if (entrada >= 0)
		posix_spawn_file_actions_adddup2(&a, entrada, STDIN_FILENO);
	posix_spawn_file_actions_adddup2(&a, saida, STDOUT_FILENO);
	std::vector<char *> argv = palavras(args);
	pid_t pid = 0;
	if (posix_spawnp(&pid, argv[0], &a, nullptr, argv.data(), environ) != 0) {
		std::perror(argv[0]);
		std::exit(1);
	}
	posix_spawn_file_actions_destroy(&a);
	return pid;
}

void espera(pid_t pid)
{
	int st = 0;
	if (waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0) {
		std::fprintf(stderr, "mede: a command failed\n");
		std::exit(1);
	}
}

int nulo()
{
	static int fd = open("/dev/null", O_WRONLY);
	return fd;
}

// Starts `cat >/dev/null` on a new pipe and gives the pipe's write end.
int abre_cat(pid_t &leitor)
{
	int p[2];
	if (pipe2(p, O_CLOEXEC) != 0)
		std::exit(1);
	leitor = lanca({"/bin/cat"}, p[0], nulo());
	close(p[0]);
	return p[1];
}

// Seconds that `args | cat >/dev/null` takes, or `args >/dev/null` without
// the pipe.
double corre(const std::vector<std::string> &args, bool com_cat)
{
	auto t0 = relogio::now();
	if (com_cat) {
		pid_t leitor = 0;
		int w = abre_cat(leitor);
		pid_t escritor = lanca(args, -1, w);
		close(w);
		espera(escritor);
		espera(leitor);
	} else {
		espera(lanca(args, -1, nulo()));
	}
	return std::chrono::duration<double>(relogio::now() - t0).count();
}

// Peak resident memory in KiB of `args | cat >/dev/null`'s first command,
// read from /proc as it exits. (A child's ru_maxrss would also count what
// its parent held when it was started.)
long pico_kib(const std::vector<std::string> &args)
{
	pid_t leitor = 0;
	int w = abre_cat(leitor);
	std::vector<char *> argv = palavras(args);
	pid_t pid = fork();
	if (pid == 0) {
		ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
		dup2(w, STDOUT_FILENO);
		execv(argv[0], argv.data());
		_exit(127);
	}
	close(w);

	int st = 0;
	waitpid(pid, &st, 0); // stopped after exec
	ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
	ptrace(PTRACE_CONT, pid, nullptr, nullptr);
	waitpid(pid, &st, 0); // stopped on its way out, memory still there
	long kib = -1;
	std::FILE *f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
	char linha[256];
	while (f != nullptr && std::fgets(linha, sizeof linha, f) != nullptr)
		if (std::strncmp(linha, "VmHWM:", 6) == 0)
			kib = std::strtol(linha + 6, nullptr, 10);
	if (f != nullptr)
		std::fclose(f);
	ptrace(PTRACE_CONT, pid, nullptr, nullptr);
	espera(pid);
	espera(leitor);
	return kib;
}

// The number of bytes that args writes, and the bytes themselves into t.
std::size_t le_saida(const std::vector<std::string> &args, std::string *t = nullptr)
{
	int p[2];
	if (pipe2(p, O_CLOEXEC) != 0)
		std::exit(1);
	pid_t pid = lanca(args, -1, p[1]);
	close(p[1]);
	std::size_t n = 0;
	char b[1 << 16];
	ssize_t k;
	while ((k = read(p[0], b, sizeof b)) > 0) {
		n += static_cast<std::size_t>(k);
		if (t != nullptr)
			t->append(b, static_cast<std::size_t>(k));
	}
	close(p[0]);
	espera(pid);
	return n;
}

double mediana(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	std::size_t m = v.size() / 2;
	return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct par {
	double a; // median seconds of the first command
	double b; // median seconds of the second
	double razao;
};

par alterna(const std::vector<std::string> &a, const std::vector<std::string> &b, bool com_cat,
	    int vezes)
{
	std::vector<double> ta, tb, r;
	corre(a, com_cat); // warm the caches
	corre(b, com_cat);
	for (int k = 0; k < vezes; k++) {
		double x = corre(a, com_cat);
		double y = corre(b, com_cat);
		ta.push_back(x);
		tb.push_back(y);
		r.push_back(x / y);
	}
	return {mediana(ta), mediana(tb), mediana(r)};
}

std::string repete(const std::string &s, std::size_t vezes)
{
	std::string r;
	for (std::size_t k = 0; k < vezes; k++)
		r += s;
	return r;
}

} // namespace

int main(int argc, char *argv[])
{
	if (argc != 3 && argc != 4) {
		std::fprintf(stderr, "usage: mede SUFIXADA LIMITE [LANCADOR]\n");
		return 2;
	}
	const std::string sufixada = argv[1];
	const std::string limite = argv[2];
	auto lancado = [&](std::vector<std::string> args) {
		if (argc == 4)
			args.insert(args.begin(), argv[3]);
		return args;
	};
	const int vezes = 15;

	struct carga {
		const char *nome;
		std::string infixa;
	};
	const carga cargas[] = {
	    {"sum of products", repete("(a + b) * c - d / e + ", 909) + "z"},
	    {"deep nesting", std::string(10000, '(') + "a" + std::string(10000, ')')},
	    {"flat chain", repete("a+b*c-d/e", 2000)},
	};

	std::printf(
	    "| workload | input chars | output bytes | seconds | GB/s | yardstick seconds | "
	    "ratio |\n");
	std::printf("| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n");
	for (const auto &c : cargas) {
		std::size_t n = le_saida(lancado({sufixada, c.infixa}));
		par p = alterna(lancado({sufixada, c.infixa}), lancado({limite, std::to_string(n)}),
				true, vezes);
		std::printf("| %s | %zu | %zu | %.4f | %.2f | %.4f | %.3f |\n", c.nome,
			    c.infixa.size(), n, p.a, static_cast<double>(n) / p.a / 1e9, p.b,
			    p.razao);
	}

	if (argc == 4)
		return 0;

	const std::string curta = "(a + b) * c";
	std::string traco;
	le_saida({sufixada, curta}, &traco);
	par p = alterna({sufixada, curta}, {"/usr/bin/printf", "%s", traco}, false, 2001);
	std::printf("\nstart-up, `sufixada \"%s\"` (%zu bytes) against /usr/bin/printf: %.1f us "
		    "against %.1f us, median ratio %.3f\n",
		    curta.c_str(), traco.size(), p.a * 1e6, p.b * 1e6, p.razao);

	const std::string grande = repete("(a + b) * c - d / e + ", 1400) + "z";
	const std::string brancos(120000, ' ');
	std::printf(
	    "peak memory: %.2f MiB on the %zu-byte trace of %zu chars, %.2f MiB on %zu blanks\n",
	    static_cast<double>(pico_kib({sufixada, grande})) / 1024, le_saida({sufixada, grande}),
	    grande.size(), static_cast<double>(pico_kib({sufixada, brancos})) / 1024,
	    brancos.size());
	return 0;
}
