/* A student's converter, as one would write it for the assignment, with
 * one of the slips that students make switched on by a macro:
 *   MESMO_NIVEL  an operator pops only the higher level, not its own
 *   SEM_PONTO    an empty stack is "vazia", without its full stop
 *   LACO         a ")" with no "(" below it loops for ever
 *   CRLF         each line ends in CR LF, as a Windows program's
 *   SEM_BRANCO   no blank after the last stack entry and output character
 *   FIXO         a fixed buffer of 64 bytes for the output
 *   USO          the usage line goes to standard error, with status 1
 * With none, it writes the tool's trace. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef CRLF
#define FIM "\r\n"
#else
#define FIM "\n"
#endif

static int nivel(char c)
{
	return c == '*' || c == '/' ? 2 : c == '+' || c == '-' ? 1 : 0;
}

static void mostra(const char *rotulo, const char *s, int n, const char *vazio)
{
	int i;

	printf("%s", rotulo);
	if (n == 0 && vazio != NULL) {
		printf("%s" FIM, vazio);
		return;
	}
	for (i = 0; i < n; i++) {
#ifdef SEM_BRANCO
		printf(i + 1 < n ? "%c " : "%c", s[i]);
#else
		printf("%c ", s[i]);
#endif
	}
	printf(FIM);
}

int main(int argc, char *argv[])
{
	const char *e;
	char *s, *saida;
	int n, i, topo = 0, j = 0;

	if (argc < 2) {
#ifdef USO
		fprintf(stderr, "Uso: %s \"<expressao infixa>\"\n", argv[0]);
		return 1;
#else
		printf("Uso: %s \"<expressao infixa>\"" FIM, argv[0]);
		return 0;
#endif
	}
	e = argv[1];
	n = (int)strlen(e);
	s = malloc(n + 1);
#ifdef FIXO
	saida = malloc(64);
#else
	saida = malloc(n + 1);
#endif
	for (i = 0; i < n; i++) {
		char c = e[i];

		printf("item: '%c'" FIM, c);
		if (c == '(') {
			s[topo++] = c;
		} else if (c == ')') {
			for (;;) {
				if (topo > 0 && s[topo - 1] == '(') {
					topo--;
					break;
				}
#ifdef LACO
				if (topo > 0)
					saida[j++] = s[--topo];
#else
				if (topo == 0)
					break;
				saida[j++] = s[--topo];
#endif
			}
		} else if (nivel(c) > 0) {
#ifdef MESMO_NIVEL
			while (topo > 0 && nivel(s[topo - 1]) > nivel(c))
#else
			while (topo > 0 && nivel(s[topo - 1]) >= nivel(c))
#endif
				saida[j++] = s[--topo];
			s[topo++] = c;
		} else if (c != ' ') {
			saida[j++] = c;
		}
#ifdef SEM_PONTO
		mostra("pilha: ", s, topo, "vazia");
#else
		mostra("pilha: ", s, topo, "vazia.");
#endif
		mostra("expressao: ", saida, j, NULL);
	}
	while (topo > 0)
		saida[j++] = s[--topo];
	saida[j] = '\0';
	printf("sufixada: %s" FIM, saida);
	return 0;
}
