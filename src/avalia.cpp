#include "avalia.hpp"

#include "item.hpp"
#include "saida.hpp"

#include <cstdlib>
#include <cstring>

namespace
{

// Every numerator and denominator stays within -maximo to maximo: a sum or
// product that would leave that range is a fault of its own, and the sign of
// any of them can be changed.
constexpr long long maximo = 9223372036854775807LL;

// The longest text of a value, "-" and maximo over maximo, and its blank.
constexpr std::size_t maior_valor = 1 + 19 + 1 + 19 + 1;

constexpr char rotulo_pilha[] = "pilha: ";
constexpr std::size_t P = sizeof rotulo_pilha - 1;

// A value in lowest terms, its denominator positive.
struct racional {
	long long n;
	long long d;
};

long long absoluto(long long a)
{
	return a < 0 ? -a : a;
}

long long mdc(long long a, long long b)
{
	a = absoluto(a);
	b = absoluto(b);
	while (b != 0) {
		long long r = a % b;
		a = b;
		b = r;
	}
	return a;
}

bool soma(long long a, long long b, long long &r)
{
	if ((b > 0 && a > maximo - b) || (b < 0 && a < -maximo - b))
		return false;
	r = a + b;
	return true;
}

bool produto(long long a, long long b, long long &r)
{
	if (a != 0 && absoluto(b) > maximo / absoluto(a))
		return false;
	r = a * b;
	return true;
}

// n over d, d not zero, in lowest terms.
racional reduz(long long n, long long d)
{
	if (d < 0) {
		n = -n;
		d = -d;
	}
	long long g = mdc(n, d);
	return {n / g, d / g};
}

// The names of the faults, as the trace writes them.
constexpr char divisao_por_zero[] = "erro: divisao-por-zero\n";
constexpr char simbolo_invalido[] = "erro: simbolo-invalido\n";
constexpr char letra_sem_valor[] = "erro: letra-sem-valor\n";
constexpr char falta_operando[] = "erro: falta-operando\n";
constexpr char estouro[] = "erro: estouro\n";
constexpr char sobram_valores[] = "erro: sobram-valores\n";
constexpr char expressao_vazia[] = "erro: expressao-vazia\n";

// x op y into r, or the fault that stops it.
const char *opera(char op, racional x, racional y, racional &r)
{
	long long a = 0;
	long long b = 0;
	long long d = 0;
	switch (op) {
	case '-':
		y.n = -y.n;
		[[fallthrough]];
	case '+': {
		// Over the least common denominator, which keeps the terms small.
		long long g = mdc(x.d, y.d);
		if (!produto(x.n, y.d / g, a) || !produto(y.n, x.d / g, b) || !soma(a, b, a) ||
		    !produto(x.d, y.d / g, d))
			return estouro;
		break;
	}
	case '/':
		if (y.n == 0)
			return divisao_por_zero;
		y = reduz(y.d, y.n);
		[[fallthrough]];
	default: {
		// Crosswise in lowest terms first, so that only a product that
		// must be large is.
		long long g = mdc(x.n, y.d);
		long long h = mdc(y.n, x.d);
		if (!produto(x.n / g, y.n / h, a) || !produto(x.d / h, y.d / g, d))
			return estouro;
		break;
	}
	}
	r = reduz(a, d);
	return nullptr;
}

// Writes v's text at p and gives its length.
std::size_t escreve(racional v, char *p)
{
	char *q = p;
	auto numero = [&q](long long a) {
		char t[19];
		std::size_t k = 0;
		do {
			t[k++] = static_cast<char>('0' + a % 10);
			a /= 10;
		} while (a > 0);
		while (k > 0)
			*q++ = t[--k];
	};
	if (v.n < 0)
		*q++ = '-';
	numero(absoluto(v.n));
	if (v.d != 1) {
		*q++ = '/';
		numero(v.d);
	}
	return static_cast<std::size_t>(q - p);
}

char *reserva(std::size_t k)
{
	char *b = static_cast<char *>(std::malloc(k));
	if (b == nullptr)
		falha("memoria insuficiente");
	return b;
}

bool e_letra(unsigned char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool avalia_sufixada(const char *sufixada, const valores_das_letras &valores)
{
	std::size_t n = std::strlen(sufixada);

	// The stack as its trace line holds it, and where each value starts in
	// that line; every symbol adds at most one value. The result line takes
	// the same room at the end.
	char *linha = reserva(P + maior_valor * (n + 1));
	auto *pilha = reinterpret_cast<racional *>(reserva(sizeof(racional) * (n + 1)));
	auto *inicio = reinterpret_cast<std::size_t *>(reserva(sizeof(std::size_t) * (n + 1)));
	std::memcpy(linha, rotulo_pilha, P);
	std::size_t topo = 0;
	std::size_t fim = P;

	// The longest stack line queued since the output was last written out:
	// a value written inside it would change a line not yet written.
	std::size_t visto = 0;
	auto empilha = [&](racional v) {
		if (fim < visto) {
			saida_descarrega();
			visto = 0;
		}
		inicio[topo] = fim;
		pilha[topo++] = v;
		fim += escreve(v, linha + fim);
		linha[fim++] = ' ';
	};

	const char *erro = nullptr;
	for (std::size_t i = 0; i < n && erro == nullptr; i++) {
		auto c = static_cast<unsigned char>(sufixada[i]);
		if (c == ' ')
			continue;
		saida_poe(item_de.l[c], sizeof item_de.l[c]);
		racional r{0, 1};
		if (c >= '0' && c <= '9') {
			empilha({c - '0', 1});
		} else if (e_letra(c)) {
			if (valores.dado[c])
				empilha({valores.valor[c], 1});
			else
				erro = letra_sem_valor;
		} else if (c != '+' && c != '-' && c != '*' && c != '/') {
			erro = simbolo_invalido;
		} else if (topo < 2) {
			erro = falta_operando;
		} else {
			erro = opera(static_cast<char>(c), pilha[topo - 2], pilha[topo - 1], r);
			if (erro == nullptr) {
				topo -= 2;
				fim = inicio[topo];
				empilha(r);
			}
		}
		if (erro != nullptr) {
			saida_poe(erro, std::strlen(erro));
		} else {
			saida_poe(linha, fim);
			saida_poe("\n", 1);
			if (fim > visto)
				visto = fim;
		}
	}

	// The result goes where the stack line was: written out first.
	saida_descarrega();
	if (erro == nullptr && topo != 1) {
		erro = topo == 0 ? expressao_vazia : sobram_valores;
		saida_poe(erro, std::strlen(erro));
	} else if (erro == nullptr) {
		static constexpr char rotulo[] = "resultado: ";
		std::memcpy(linha, rotulo, sizeof rotulo - 1);
		std::size_t k = sizeof rotulo - 1;
		k += escreve(pilha[0], linha + k);
		linha[k++] = '\n';
		saida_poe(linha, k);
	}
	saida_descarrega();
	std::free(inicio);
	std::free(pilha);
	std::free(linha);
	return erro == nullptr;
}
