// The page's entry: the page writes the expression's bytes into the buffer
// that reserva_infixa gives, then calls converte, which runs the tool as if
// started with that expression as its one argument. For an evaluation it
// writes the postfix text into reserva_sufixada's buffer, gives each letter
// its value by da_valor, and calls avalia.

#include "avalia.hpp"
#include "entrada.hpp"
#include "saida.hpp"

#include <cstdlib>

static char *infixa;
static char *sufixada;
static valores_das_letras valores;

// Room in t for k bytes and the NUL that ends them, in place of the last.
static char *reserva_texto(char *&t, std::size_t k)
{
	std::free(t);
	t = static_cast<char *>(std::malloc(k + 1));
	if (t == nullptr)
		falha("memoria insuficiente");
	t[k] = '\0';
	return t;
}

extern "C" char *reserva_infixa(std::size_t k)
{
	return reserva_texto(infixa, k);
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

extern "C" char *reserva_sufixada(std::size_t k)
{
	return reserva_texto(sufixada, k);
}

extern "C" void da_valor(unsigned char letra, int valor)
{
	valores.dado[letra] = true;
	valores.valor[letra] = valor;
}

// Evaluates the text with the values given since the last evaluation, which
// it then forgets; 0 when there was a result, 1 when a fault stopped it.
extern "C" int avalia()
{
	const bool r = avalia_sufixada(sufixada, valores);
	valores = {};
	saida_fecha();
	return r ? 0 : 1;
}
