// avalia: runs the evaluator of the postfix form as the page runs it, for
// the tests of the page's logic and of the evaluator itself.
//
//	avalia SUFIXADA [LETRA=VALOR]...

#include "avalia.hpp"
#include "saida.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

// Reads "x=-12" into v; false for anything else.
static bool le_valor(const char *t, valores_das_letras &v)
{
	auto c = static_cast<unsigned char>(t[0]);
	if (c == '\0' || t[1] != '=' || t[2] == '\0')
		return false;
	char *fim = nullptr;
	errno = 0;
	long x = std::strtol(t + 2, &fim, 10);
	if (*fim != '\0' || errno != 0 || x < INT_MIN || x > INT_MAX)
		return false;
	v.dado[c] = true;
	v.valor[c] = static_cast<int>(x);
	return true;
}

int main(int argc, char *argv[])
{
	static valores_das_letras valores{};
	bool certo = argc >= 2;
	for (int i = 2; certo && i < argc; i++)
		certo = le_valor(argv[i], valores);
	if (!certo) {
		std::fputs("Uso: avalia \"<expressao sufixada>\" [letra=valor]...\n", stderr);
		return 2;
	}
	avalia_sufixada(argv[1], valores);
	saida_fecha();
	return 0;
}
