// libFuzzer target: converts arbitrary bytes with the trace going to a
// temporary file through the real output path, then compares the trace and
// the result byte for byte with what a plain model of the rules makes. The
// same bytes are then evaluated as a postfix text, and each value stack
// compared with a model in 128-bit arithmetic, up to the first fault.

#include "avalia.hpp"
#include "sufixada.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

void exige(bool ok, const char *o_que)
{
	if (!ok) {
		std::fprintf(stderr, "falhou: %s\n", o_que);
		std::abort();
	}
}

std::string le_traco()
{
	std::string t;
	char b[65536];
	ssize_t k;
	for (off_t at = 0; (k = pread(STDOUT_FILENO, b, sizeof b, at)) > 0; at += k)
		t.append(b, static_cast<std::size_t>(k));
	return t;
}

// Moves entries from the top of the stack to the output until the top is one
// of fim or the stack is empty.
void desempilha(std::string &s, std::string &e, std::string_view fim)
{
	while (!s.empty() && fim.find(s.back()) == std::string_view::npos) {
		e += s.back();
		s.pop_back();
	}
}

// Appends each character of x followed by a blank.
void poe_entradas(std::string &t, const std::string &x)
{
	for (char c : x) {
		t += c;
		t += ' ';
	}
}

struct saida {
	std::string traco;
	std::string sufixada;
};

// What the tool must write and return for infixa, worked out from the rules
// one character at a time with the stack and the output as plain strings,
// bottom and first character at the front. It shares nothing with the
// converter, so that a fault in either shows as a difference.
saida modelo(const std::string &infixa)
{
	std::string t;
	std::string s;
	std::string e;
	for (char c : infixa) {
		t += "item: '";
		t += c;
		t += "'\n";
		if (c == '(') {
			s += c;
		} else if (c == ')') {
			// With no "(" below, this empties the stack and is otherwise ignored.
			desempilha(s, e, "(");
			if (!s.empty())
				s.pop_back();
		} else if (c == '*' || c == '/') {
			desempilha(s, e, "(+-");
			s += c;
		} else if (c == '+' || c == '-') {
			desempilha(s, e, "(");
			s += c;
		} else if (c != ' ') {
			e += c;
		}
		t += "pilha: ";
		if (s.empty())
			t += "vazia.";
		poe_entradas(t, s);
		t += "\n";
		t += "expressao: ";
		poe_entradas(t, e);
		t += "\n";
	}
	// Top first, an unclosed "(" included.
	desempilha(s, e, "");
	return {t, e};
}

// Writes up to 32 bytes of x either side of p, line feeds and other control
// bytes escaped so that the excerpt stays on one line.
void mostra_trecho(const char *rotulo, const std::string &x, std::size_t p)
{
	std::fprintf(stderr, "  %s: \"", rotulo);
	std::size_t fim = std::min(x.size(), p + 32);
	for (std::size_t k = p > 32 ? p - 32 : 0; k < fim; k++) {
		auto c = static_cast<unsigned char>(x[k]);
		if (k == p)
			std::fputs("[*]", stderr);
		if (c == '\n')
			std::fputs("\\n", stderr);
		else if (c < ' ' || c >= 127 || c == '"' || c == '\\')
			std::fprintf(stderr, "\\x%02x", c);
		else
			std::fputc(c, stderr);
	}
	if (p == x.size())
		std::fputs("[*]", stderr);
	std::fputs("\"\n", stderr);
}

void confere(const char *o_que, const std::string &obtido, const std::string &esperado)
{
	if (obtido == esperado)
		return;
	auto p = static_cast<std::size_t>(
	    std::mismatch(obtido.begin(), obtido.end(), esperado.begin(), esperado.end()).first -
	    obtido.begin());
	std::fprintf(stderr, "falhou: %s differs from the model at byte %zu ([*] marks it)\n",
		     o_que, p);
	mostra_trecho("tool ", obtido, p);
	mostra_trecho("model", esperado, p);
	std::abort();
}

// The evaluation's model: exact fractions in 128 bits, where a product of
// two values that fit in 64 bits always fits.
struct fracao {
	__int128 n;
	__int128 d;
};

__int128 mdc(__int128 a, __int128 b)
{
	a = a < 0 ? -a : a;
	b = b < 0 ? -b : b;
	while (b != 0) {
		__int128 r = a % b;
		a = b;
		b = r;
	}
	return a;
}

fracao reduz(__int128 n, __int128 d)
{
	if (d < 0) {
		n = -n;
		d = -d;
	}
	__int128 g = mdc(n, d);
	return {n / g, d / g};
}

std::string em_texto(__int128 x)
{
	std::string t;
	bool menos = x < 0;
	if (menos)
		x = -x;
	do {
		t.insert(t.begin(), static_cast<char>('0' + static_cast<int>(x % 10)));
		x /= 10;
	} while (x > 0);
	return menos ? "-" + t : t;
}

std::string em_texto(fracao v)
{
	return v.d == 1 ? em_texto(v.n) : em_texto(v.n) + "/" + em_texto(v.d);
}

constexpr __int128 maior = 9223372036854775807LL;

// Values for the letters: lower case ones, from the largest and smallest int
// to small ones; upper case ones, none.
valores_das_letras valores_do_fuzz()
{
	static constexpr int de[] = {2147483647, -2147483647 - 1, 0, 1, -1, 2, 3, 1000003, -999983};
	valores_das_letras v{};
	for (int c = 'a'; c <= 'z'; c++) {
		v.dado[c] = true;
		v.valor[c] = de[c % 9];
	}
	return v;
}

// Checks the evaluation's trace of sufixada against the model: the item
// line and the stack of each symbol, up to the first fault, which the model
// must also meet there (an overflow, which only the tool meets, stops the
// comparison).
void confere_avaliacao(const std::string &sufixada, const std::string &traco,
		       const valores_das_letras &v)
{
	std::string t;
	std::string fim;
	std::vector<fracao> s;
	for (char c : sufixada) {
		auto u = static_cast<unsigned char>(c);
		if (c == ' ')
			continue;
		t += "item: '";
		t += c;
		t += "'\n";
		std::string erro;
		if (c >= '0' && c <= '9') {
			s.push_back({c - '0', 1});
		} else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
			if (v.dado[u])
				s.push_back({v.valor[u], 1});
			else
				erro = "letra-sem-valor";
		} else if (std::string_view("+-*/").find(c) == std::string_view::npos) {
			erro = "simbolo-invalido";
		} else if (s.size() < 2) {
			erro = "falta-operando";
		} else {
			fracao y = s.back();
			s.pop_back();
			fracao x = s.back();
			s.pop_back();
			if (c == '/' && y.n == 0) {
				erro = "divisao-por-zero";
			} else {
				fracao r = c == '+'   ? reduz(x.n * y.d + y.n * x.d, x.d * y.d)
					   : c == '-' ? reduz(x.n * y.d - y.n * x.d, x.d * y.d)
					   : c == '*' ? reduz(x.n * y.n, x.d * y.d)
						      : reduz(x.n * y.d, x.d * y.n);
				if (r.n > maior || r.n < -maior || r.d > maior) {
					// The tool must say so here, whatever it wrote before.
					exige(traco.compare(0, t.size(), t) == 0 &&
						  traco.compare(t.size(), std::string::npos,
								"erro: estouro\n") == 0,
					      "an overflow named at its step");
					return;
				}
				s.push_back(r);
			}
		}
		if (!erro.empty()) {
			t += "erro: " + erro + "\n";
			confere("the evaluation", traco, t);
			return;
		}
		// The tool may meet an overflow that the model does not: a term of
		// its sum past 64 bits, of a result that is not.
		if (traco.compare(0, t.size(), t) == 0 &&
		    traco.compare(t.size(), std::string::npos, "erro: estouro\n") == 0)
			return;
		t += "pilha: ";
		for (const fracao &x : s)
			t += em_texto(x) + " ";
		t += "\n";
	}
	fim = s.size() == 1 ? "resultado: " + em_texto(s[0]) + "\n"
	      : s.empty()   ? "erro: expressao-vazia\n"
			    : "erro: sobram-valores\n";
	confere("the evaluation", traco, t + fim);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	// The trace goes where the real program sends it, into a file we read.
	std::FILE *f = std::tmpfile();
	exige(f != nullptr && dup2(fileno(f), STDOUT_FILENO) == STDOUT_FILENO, "temporary file");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *d, std::size_t k)
{
	// An argument ends at its first NUL.
	const std::string infixa(reinterpret_cast<const char *>(d),
				 strnlen(reinterpret_cast<const char *>(d), k));
	exige(ftruncate(STDOUT_FILENO, 0) == 0 && lseek(STDOUT_FILENO, 0, SEEK_SET) == 0, "rewind");

	char *r = para_sufixada(infixa.c_str());
	const std::string sufixada = r;
	std::free(r);

	const saida m = modelo(infixa);
	confere("the trace", le_traco(), m.traco);
	confere("the result", sufixada, m.sufixada);

	static const valores_das_letras valores = valores_do_fuzz();
	exige(ftruncate(STDOUT_FILENO, 0) == 0 && lseek(STDOUT_FILENO, 0, SEEK_SET) == 0, "rewind");
	avalia_sufixada(infixa.c_str(), valores);
	confere_avaliacao(infixa, le_traco(), valores);
	return 0;
}
