// The page's entry: the page writes the expression's bytes into the buffer
// that reserva_infixa gives, then calls converte, which runs the tool as if
// started with that expression as its one argument.

#include "entrada.hpp"
#include "saida.hpp"

#include <cstdlib>

static char *infixa;

// Room for k bytes and the NUL that ends them, in place of the last.
extern "C" char *reserva_infixa(std::size_t k)
{
	std::free(infixa);
	infixa = static_cast<char *>(std::malloc(k + 1));
	if (infixa == nullptr)
		falha("memoria insuficiente");
	infixa[k] = '\0';
	return infixa;
}

// Runs the tool with no argument, under the name in the buffer, as a
// shell runs `NAME`: it writes its usage line.
extern "C" int sem_argumento()
{
	char *argv[] = {infixa, nullptr};
	return entrada(1, argv);
}

extern "C" int converte()
{
	char nome[] = "sufixada";
	char *argv[] = {nome, infixa, nullptr};
	return entrada(2, argv);
}
