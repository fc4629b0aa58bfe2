// The evaluator of the postfix form, by the whole trace it writes.

#include "avalia.hpp"
#include "saida.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

// One row of the table: what goes into the evaluator, and what it must write and return for it.
struct caso {
	// Becomes the last part of the test's name, so it must be unique in the table and hold only
	// letters, digits and underscores, as GoogleTest requires.
	const char *nome;
	std::string sufixada;
	// A letter left out of this list has no value at all, which differs from having the value 0.
	std::vector<std::pair<char, int>> valores;
	// Compared byte for byte, from the first line to the closing "resultado:" or "erro:" line,
	// blanks at line ends included.
	std::string traco;
	// The return value expected: true in the rows whose trace ends in "resultado:", false in those
	// that end in "erro:".
	bool resultado;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of caso. A
// failure then shows the row by its name.
void PrintTo(const caso &c, std::ostream *os)
{
	*os << c.nome;
}

// What the evaluator writes on standard output, caught in a file.
std::pair<std::string, bool> avalia(const caso &c)
{
	valores_das_letras v{};
	for (auto [letra, valor] : c.valores) {
		// A plain char may be signed; the cast keeps the index from being negative.
		v.dado[static_cast<unsigned char>(letra)] = true;
		v.valor[static_cast<unsigned char>(letra)] = valor;
	}
	std::FILE *f = std::tmpfile();
	// Text that stdio still holds, such as the test runner's own progress lines, must leave before
	// the descriptor changes, or it would end up in the file as part of the trace.
	std::fflush(stdout);
	// Keeps the real standard output reachable while descriptor 1 names the file.
	const int antes = dup(STDOUT_FILENO);
	// The text returned on failure equals no expected trace, so the test fails instead of passing
	// unrun.
	if (f == nullptr || antes < 0 || dup2(fileno(f), STDOUT_FILENO) < 0)
		return {"(no file for standard output)", false};
	// Nothing here calls saida_descarrega, so the whole trace has to be written by the time this
	// returns.
	const bool r = avalia_sufixada(c.sufixada.c_str(), v);
	// Put back before the checks, so that their messages reach the real output.
	dup2(antes, STDOUT_FILENO);
	close(antes);
	std::string t;
	// The duplicated descriptor shares its file position with f, which stands at the end of the
	// trace after the writes.
	std::rewind(f);
	// b is an int so that a byte of value 255 stays distinct from EOF.
	for (int b; (b = std::fgetc(f)) != EOF;)
		t += static_cast<char>(b);
	std::fclose(f);
	return {t, r};
}

// The trace of the operand or operator c and the stack after it.
std::string passo(char c, const std::string &pilha)
{
	// pilha carries its own trailing blank: passo('4', "3 4 ") gives "item: '4'", then "pilha: 3 4
	// " with the blank kept.
	return std::string("item: '") + c + "'\npilha: " + pilha + "\n";
}

// The last two lines of a trace that stops at symbol c: the error takes the place of the stack
// line, and no result follows.
std::string erro(char c, const std::string &nome)
{
	return std::string("item: '") + c + "'\nerro: " + nome + "\n";
}

// "99*9*..." with k products: the trace of the powers of nine up to the
// last, which goes past the largest numerator.
std::string potencias_de_nove(int k)
{
	std::string t = passo('9', "9 ");
	unsigned long long p = 9;
	for (int i = 0; i < k; i++) {
		t += passo('9', std::to_string(p) + " 9 ");
		// Dividing the limit tests the product before it is made. With k = 18 the last value is
		// 9^19 = 1350851717672992089, which fits; with k = 19 that value is above the limit
		// divided by nine, so the trace ends in "estouro".
		if (p > 9223372036854775807ULL / 9)
			return t + erro('*', "estouro");
		p *= 9;
		t += passo('*', std::to_string(p) + " ");
	}
	return t + "resultado: " + std::to_string(p) + "\n";
}

// The input that goes with potencias_de_nove of the same k: k = 2 gives "99*9*", three nines and
// two products.
std::string nove_vezes(int k)
{
	std::string s = "9";
	for (int i = 0; i < k; i++)
		s += "9*";
	return s;
}

class Avaliador : public testing::TestWithParam<caso>
{
};

TEST_P(Avaliador, EscreveOTracoInteiro)
{
	const caso &c = GetParam();
	auto [traco, resultado] = avalia(c);
	// EXPECT rather than ASSERT, so that a wrong trace does not hide a wrong return value.
	EXPECT_EQ(traco, c.traco);
	EXPECT_EQ(resultado, c.resultado);
}

// The largest 32-bit int, for letters that drive the 64-bit arithmetic to its edge; -grande - 1
// reaches the smallest one without overflowing on the way.
constexpr int grande = 2147483647;

// The expected stacks show values in lowest terms, with the sign on the numerator and no
// denominator when it is 1: 9/6 appears as 3/2, 2/-4 as -1/2, and 3/2 + 1/2 as 2. Blanks in the
// input leave no lines in the trace. In the denominator's overflow, (2^31 - 1)^2 still fits in 63
// bits, but the last product needs (2^31 - 1)^3, about 2^93.
std::vector<caso> casos()
{
	return {
	    {"inteiro",
	     "34+2*",
	     {},
	     passo('3', "3 ") + passo('4', "3 4 ") + passo('+', "7 ") + passo('2', "7 2 ") +
		 passo('*', "14 ") + "resultado: 14\n",
	     true},
	    {"brancos_ignorados",
	     " 8  2 / ",
	     {},
	     passo('8', "8 ") + passo('2', "8 2 ") + passo('/', "4 ") + "resultado: 4\n",
	     true},
	    {"letras_com_valores",
	     "ab+c*",
	     {{'a', 2}, {'b', 5}, {'c', 10}},
	     passo('a', "2 ") + passo('b', "2 5 ") + passo('+', "7 ") + passo('c', "7 10 ") +
		 passo('*', "70 ") + "resultado: 70\n",
	     true},
	    {"fracao",
	     "372/+",
	     {},
	     passo('3', "3 ") + passo('7', "3 7 ") + passo('2', "3 7 2 ") + passo('/', "3 7/2 ") +
		 passo('+', "13/2 ") + "resultado: 13/2\n",
	     true},
	    {"fracao_em_termos_minimos",
	     "96/",
	     {},
	     passo('9', "9 ") + passo('6', "9 6 ") + passo('/', "3/2 ") + "resultado: 3/2\n",
	     true},
	    {"soma_de_fracoes",
	     "12/13/+",
	     {},
	     passo('1', "1 ") + passo('2', "1 2 ") + passo('/', "1/2 ") + passo('1', "1/2 1 ") +
		 passo('3', "1/2 1 3 ") + passo('/', "1/2 1/3 ") + passo('+', "5/6 ") +
		 "resultado: 5/6\n",
	     true},
	    {"fracoes_que_dao_inteiro",
	     "32/12/+",
	     {},
	     passo('3', "3 ") + passo('2', "3 2 ") + passo('/', "3/2 ") + passo('1', "3/2 1 ") +
		 passo('2', "3/2 1 2 ") + passo('/', "3/2 1/2 ") + passo('+', "2 ") +
		 "resultado: 2\n",
	     true},
	    {"divisao_de_fracoes",
	     "23/49/x",
	     {},
	     passo('2', "2 ") + passo('3', "2 3 ") + passo('/', "2/3 ") + passo('4', "2/3 4 ") +
		 passo('9', "2/3 4 9 ") + passo('/', "2/3 4/9 ") + erro('x', "letra-sem-valor"),
	     false},
	    {"negativo",
	     "13-",
	     {},
	     passo('1', "1 ") + passo('3', "1 3 ") + passo('-', "-2 ") + "resultado: -2\n",
	     true},
	    {"fracao_negativa",
	     "12-3/",
	     {},
	     passo('1', "1 ") + passo('2', "1 2 ") + passo('-', "-1 ") + passo('3', "-1 3 ") +
		 passo('/', "-1/3 ") + "resultado: -1/3\n",
	     true},
	    {"divisor_negativo_leva_o_sinal_ao_numerador",
	     "2a/",
	     {{'a', -4}},
	     passo('2', "2 ") + passo('a', "2 -4 ") + passo('/', "-1/2 ") + "resultado: -1/2\n",
	     true},
	    {"dois_negativos",
	     "ab*",
	     {{'a', -3}, {'b', -5}},
	     passo('a', "-3 ") + passo('b', "-3 -5 ") + passo('*', "15 ") + "resultado: 15\n",
	     true},
	    {"divisao_por_zero",
	     "30/",
	     {},
	     passo('3', "3 ") + passo('0', "3 0 ") + erro('/', "divisao-por-zero"),
	     false},
	    {"divisao_por_zero_calculado",
	     "211-/5+",
	     {},
	     passo('2', "2 ") + passo('1', "2 1 ") + passo('1', "2 1 1 ") + passo('-', "2 0 ") +
		 erro('/', "divisao-por-zero"),
	     false},
	    {"simbolo_invalido",
	     "3(4+",
	     {},
	     passo('3', "3 ") + erro('(', "simbolo-invalido"),
	     false},
	    {"tabulacao_nao_e_branco",
	     "3\t4+",
	     {},
	     passo('3', "3 ") + erro('\t', "simbolo-invalido"),
	     false},
	    {"letra_sem_valor",
	     "ab+",
	     {{'a', 1}},
	     passo('a', "1 ") + erro('b', "letra-sem-valor"),
	     false},
	    {"operador_sem_operandos", "+", {}, erro('+', "falta-operando"), false},
	    {"operador_com_um_operando",
	     "3-",
	     {},
	     passo('3', "3 ") + erro('-', "falta-operando"),
	     false},
	    {"falta_operando_depois",
	     "34+*",
	     {},
	     passo('3', "3 ") + passo('4', "3 4 ") + passo('+', "7 ") + erro('*', "falta-operando"),
	     false},
	    {"sobram_valores",
	     "34",
	     {},
	     passo('3', "3 ") + passo('4', "3 4 ") + "erro: sobram-valores\n",
	     false},
	    {"sobram_valores_depois_de_um_operador",
	     "345+",
	     {},
	     passo('3', "3 ") + passo('4', "3 4 ") + passo('5', "3 4 5 ") + passo('+', "3 9 ") +
		 "erro: sobram-valores\n",
	     false},
	    {"maior_numerador", nove_vezes(18), {}, potencias_de_nove(18), true},
	    {"estouro_do_produto", nove_vezes(19), {}, potencias_de_nove(19), false},
	    // 2 (2^31 - 1)^2 is below 2^63, three times it is not.
	    {"estouro_da_soma",
	     "aa*aa*+aa*+",
	     {{'a', grande}},
	     passo('a', "2147483647 ") + passo('a', "2147483647 2147483647 ") +
		 passo('*', "4611686014132420609 ") +
		 passo('a', "4611686014132420609 2147483647 ") +
		 passo('a', "4611686014132420609 2147483647 2147483647 ") +
		 passo('*', "4611686014132420609 4611686014132420609 ") +
		 passo('+', "9223372028264841218 ") +
		 passo('a', "9223372028264841218 2147483647 ") +
		 passo('a', "9223372028264841218 2147483647 2147483647 ") +
		 passo('*', "9223372028264841218 4611686014132420609 ") + erro('+', "estouro"),
	     false},
	    {"estouro_do_denominador",
	     "1a/1a/*1a/*",
	     {{'a', grande}},
	     passo('1', "1 ") + passo('a', "1 2147483647 ") + passo('/', "1/2147483647 ") +
		 passo('1', "1/2147483647 1 ") + passo('a', "1/2147483647 1 2147483647 ") +
		 passo('/', "1/2147483647 1/2147483647 ") + passo('*', "1/4611686014132420609 ") +
		 passo('1', "1/4611686014132420609 1 ") +
		 passo('a', "1/4611686014132420609 1 2147483647 ") +
		 passo('/', "1/4611686014132420609 1/2147483647 ") + erro('*', "estouro"),
	     false},
	    {"o_menor_inteiro_dado",
	     "a1-",
	     {{'a', -grande - 1}},
	     passo('a', "-2147483648 ") + passo('1', "-2147483648 1 ") +
		 passo('-', "-2147483649 ") + "resultado: -2147483649\n",
	     true},
	    {"vazia", "", {}, "erro: expressao-vazia\n", false},
	    {"so_brancos", "   ", {}, "erro: expressao-vazia\n", false},
	};
}

INSTANTIATE_TEST_SUITE_P(Casos, Avaliador, testing::ValuesIn(casos()),
			 [](const testing::TestParamInfo<caso> &i) {
				 // Without this the tests would be numbered; with it a row can be picked by name,
				 // as in Casos/Avaliador.EscreveOTracoInteiro/fracao.
				 return std::string(i.param.nome);
			 });

} // namespace
