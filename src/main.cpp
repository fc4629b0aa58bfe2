// sufixada: converts an infix expression to postfix, showing every step.

#include "entrada.hpp"

int main(int argc, char *argv[])
{
	return entrada(argc, argv);
}
