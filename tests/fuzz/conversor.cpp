// libFuzzer target: converts arbitrary bytes with the trace going to a
// temporary file through the real output path, then compares the trace and
// the result byte for byte with what a plain model of the rules makes.

#include "sufixada.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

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
	return 0;
}
