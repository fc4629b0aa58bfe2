// libFuzzer target: converts arbitrary bytes with the trace going to a
// temporary file through the real output path, then reads the trace back
// and checks what must hold for every input.

#include "sufixada.hpp"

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

// The stack and the output that one step's lines show.
struct passo {
	std::string pilha;
	std::string expressao;
};

bool le_literal(std::string_view t, std::size_t &p, std::string_view l)
{
	if (t.substr(p, l.size()) != l)
		return false;
	p += l.size();
	return true;
}

// Entries each followed by a blank, then the line feed. An entry may itself
// be a line feed, but then a blank follows it.
bool le_entradas(std::string_view t, std::size_t &p, std::string &e)
{
	while (p < t.size() && !(t[p] == '\n' && (p + 1 == t.size() || t[p + 1] != ' '))) {
		if (p + 1 >= t.size() || t[p + 1] != ' ')
			return false;
		e += t[p];
		p += 2;
	}
	return le_literal(t, p, "\n");
}

// Reads one step's three lines from t at p.
passo le_passo(std::string_view t, std::size_t &p, char c)
{
	passo r;
	const char item[] = {'i', 't', 'e', 'm', ':', ' ', '\'', c, '\'', '\n'};
	exige(le_literal(t, p, std::string_view(item, sizeof item)), "item line");
	if (!le_literal(t, p, "pilha: vazia.\n")) {
		exige(le_literal(t, p, "pilha: ") && le_entradas(t, p, r.pilha) && !r.pilha.empty(),
		      "stack line");
	}
	exige(le_literal(t, p, "expressao: ") && le_entradas(t, p, r.expressao), "expression line");
	return r;
}

std::string ao_contrario(std::string s)
{
	return {s.rbegin(), s.rend()};
}

// How one step may change the stack and the output: what leaves the stack
// goes to the output top first, and only c itself is ever added.
void confere_passo(const passo &a, const passo &d, char c)
{
	const std::string &s = a.pilha;
	std::size_t m = d.pilha.size();
	const bool operador = c == '+' || c == '-' || c == '*' || c == '/';
	const bool operando = !operador && c != '(' && c != ')' && c != ' ';
	if (operador || c == '(') {
		exige(m > 0 && d.pilha.back() == c, "pushed");
		m--;
	}
	exige(m <= s.size() && d.pilha.compare(0, m, s, 0, m) == 0, "stack kept below");
	std::string saiu = s.substr(m);
	if (!operador && c != ')')
		exige(saiu.empty(), "nothing popped");
	if (c == ')' && s.find('(') == std::string::npos) {
		exige(m == 0, "an unmatched \")\" empties the stack");
	} else if (c == ')') {
		exige(!saiu.empty() && saiu[0] == '(', "a \")\" removes its \"(\"");
		saiu.erase(0, 1);
	}
	exige(saiu.find('(') == std::string::npos, "a \"(\" is never written by a step");

	std::string esperada = a.expressao + ao_contrario(saiu);
	if (operando)
		esperada += c;
	exige(d.expressao == esperada, "output grows by what left the stack");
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
	const std::string traco = le_traco();

	exige(sufixada.find_first_of(" )") == std::string::npos,
	      "no blank and no \")\" in the result");
	std::size_t na_entrada[256] = {};
	std::size_t na_saida[256] = {};
	for (char x : infixa)
		na_entrada[static_cast<unsigned char>(x)]++;
	for (char x : sufixada)
		na_saida[static_cast<unsigned char>(x)]++;
	for (int c = 1; c < 256; c++) {
		if (c == '(')
			exige(na_saida[c] <= na_entrada[c], "no \"(\" is made");
		else if (c != ' ' && c != ')')
			exige(na_saida[c] == na_entrada[c], "every operand and operator is kept");
	}
	if (infixa.find('\n') == std::string::npos) {
		std::size_t linhas = 0;
		for (char x : traco)
			linhas += x == '\n';
		exige(linhas == 3 * infixa.size(), "three lines a character");
	}

	std::size_t p = 0;
	passo a;
	for (char c : infixa) {
		passo b = le_passo(traco, p, c);
		confere_passo(a, b, c);
		a = b;
	}
	exige(p == traco.size(), "nothing after the last step");
	exige(sufixada == a.expressao + ao_contrario(a.pilha),
	      "the stack is emptied onto the output");
	return 0;
}
