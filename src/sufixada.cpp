#include "sufixada.hpp"

#include "item.hpp"
#include "saida.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The stack and the output are kept in their trace form, the label and then
// each entry followed by a blank, so that the two long lines of every step
// are written from where they stand. Entry k sits at s[P + 2 * k] and output
// character k at sufixada[E + 2 * k].
static constexpr char rotulo_pilha[] = "pilha: ";
static constexpr char rotulo_expressao[] = "expressao: ";
static constexpr std::size_t P = sizeof rotulo_pilha - 1;
static constexpr std::size_t E = sizeof rotulo_expressao - 1;

static constexpr char pilha_vazia[] = "pilha: vazia.\n";

static char *reserva(std::size_t k)
{
	char *b = static_cast<char *>(std::malloc(k));
	if (b == nullptr)
		falha("memoria insuficiente");
	return b;
}

static void mostra_item(unsigned char c)
{
	saida_poe(item_de.l[c], sizeof item_de.l[c]);
}

static void mostra_pilha(const char *s, std::size_t topo)
{
	if (topo == 0) {
		saida_poe(pilha_vazia, sizeof pilha_vazia - 1);
		return;
	}
	saida_poe(s, P + 2 * topo);
	saida_poe("\n", 1);
}

static void mostra_expressao(const char *sufixada, std::size_t j)
{
	saida_poe(sufixada, E + 2 * j);
	saida_poe("\n", 1);
}

char *para_sufixada(const char *infixa)
{
	std::size_t n = std::strlen(infixa);
	std::size_t topo = 0;
	std::size_t j = 0;
	char item = 0;

	// Every character adds at most one entry to the stack or one to the
	// output, so n entries bound both.
	char *sufixada = reserva(E + 2 * n + 1);
	char *s = reserva(P + 2 * n);
	std::memcpy(sufixada, rotulo_expressao, E);
	std::memset(sufixada + E, ' ', 2 * n);
	std::memcpy(s, rotulo_pilha, P);
	std::memset(s + P, ' ', 2 * n);

	// The deepest stack line queued since the output was last written out:
	// a push below it would change a line not yet written.
	std::size_t visto = 0;
	auto empilha = [&](char c) {
		if (topo < visto) {
			saida_descarrega();
			visto = 0;
		}
		s[P + 2 * topo++] = c;
	};
	auto escreve = [&](char c) { sufixada[E + 2 * j++] = c; };
	auto no_topo = [&] { return s[P + 2 * (topo - 1)]; };

	for (std::size_t i = 0; i < n; i++) {
		char c = infixa[i];
		mostra_item(static_cast<unsigned char>(c));
		switch (c) {
		case '(':
			empilha(c);
			break;
		case ')':
			// With no "(" below, this empties the stack and is otherwise ignored.
			while (topo > 0 && (item = no_topo()) != '(') {
				topo--;
				escreve(item);
			}
			if (topo > 0)
				topo--;
			break;
		case '*':
		case '/':
			while (topo > 0 && (item = no_topo()) != '(' && item != '+' &&
			       item != '-') {
				topo--;
				escreve(item);
			}
			empilha(c);
			break;
		case '+':
		case '-':
			while (topo > 0 && (item = no_topo()) != '(') {
				topo--;
				escreve(item);
			}
			empilha(c);
			break;
		case ' ':
			break;
		default:
			escreve(c);
			break;
		}
		mostra_pilha(s, topo);
		mostra_expressao(sufixada, j);
		visto = std::max(visto, topo);
	}

	// The trace points into both buffers; write it out before they change.
	saida_descarrega();

	// Close up the output in place, then move what is left on the stack,
	// top first, an unclosed "(" included.
	for (std::size_t k = 0; k < j; k++)
		sufixada[k] = sufixada[E + 2 * k];
	while (topo > 0)
		sufixada[j++] = s[P + 2 * --topo];
	sufixada[j] = '\0';
	std::free(s);
	return sufixada;
}
