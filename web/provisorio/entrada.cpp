// A temporary copy of the command line that is changing on main, for the
// page to build against until it lands; the page's build then takes src/'s.

#include "entrada.hpp"

#include "saida.hpp"
#include "sufixada.hpp"

#include <cstdlib>
#include <cstring>

static void poe_texto(const char *t)
{
	saida_poe(t, std::strlen(t));
}

int entrada(int argc, char *argv[])
{
	char *sufixada = nullptr;

	if (argc < 2) {
		poe_texto("Uso: ");
		poe_texto(argc > 0 && argv[0][0] != '\0' ? argv[0] : "sufixada");
		poe_texto(" \"<expressao infixa>\"\n");
	} else {
		sufixada = para_sufixada(argv[1]);
		poe_texto("sufixada: ");
		poe_texto(sufixada);
		poe_texto("\n");
	}
	saida_fecha();
	std::free(sufixada);
	return 0;
}
