// Wrong answers that learners give with the stack method, written from what
// is known of learners before the diagnosis was read. Each is typed as the
// page takes it: the stack bottom to top, the output in order, blanks left
// out. passo is the question's step ("fim" for the result, where only the
// output counts); engano is the mistake that the answer shows, the rule's
// one first when it shows two; o_que says what the learner did.

export const catalogo = [
	// At an operand.
	{expressao: "a+b*c", passo: "3", pilha: "", saida: "ab+", engano: ["operador_adiantado"], o_que: "escreveu o “+” na saída antes de ele ter os dois operandos"},
	{expressao: "a+b*c", passo: "5", pilha: "+", saida: "abc*", engano: ["operador_adiantado"], o_que: "tirou o “*” da pilha ao ler o “c”"},
	{expressao: "a*(b+c)", passo: "6", pilha: "*(", saida: "abc+", engano: ["operador_adiantado"], o_que: "tirou o “+” ao ler o “c”, antes do “)”"},
	{expressao: "x*y-z/w", passo: "7", pilha: "-", saida: "xy*zw/", engano: ["operador_adiantado"], o_que: "tirou o “/” ao ler o “w”"},
	{expressao: "a+b*c", passo: "3", pilha: "+", saida: "b", engano: ["saida_reescrita"], o_que: "deixou na saída só o operando novo"},
	{expressao: "(x-y)/(z+w)", passo: "10", pilha: "/(+", saida: "w", engano: ["saida_reescrita"], o_que: "apagou a saída e escreveu só o “w”"},
	{expressao: "a+b*c", passo: "3", pilha: "+", saida: "ba", engano: ["operando_primeiro"], o_que: "escreveu o “b” antes do que já estava na saída"},
	{expressao: "a*b+c", passo: "5", pilha: "+", saida: "cab*", engano: ["operando_primeiro"], o_que: "escreveu o “c” no começo da saída"},
	{expressao: "a+b*c", passo: "3", pilha: "+", saida: "a", engano: ["operando_esquecido"], o_que: "esqueceu o “b”"},
	{expressao: "a*(b+c)", passo: "4", pilha: "*(", saida: "a", engano: ["operando_esquecido"], o_que: "esqueceu o “b”"},
	{expressao: "a+b*c", passo: "3", pilha: "+b", saida: "a", engano: ["operando_empilhado"], o_que: "pôs o operando “b” na pilha"},
	{expressao: "m+n", passo: "3", pilha: "+n", saida: "mn", engano: ["operando_empilhado"], o_que: "pôs o “n” na saída e também na pilha"},

	// At an operator.
	{expressao: "m+n", passo: "2", pilha: "+", saida: "m+", engano: ["saida_e_pilha"], o_que: "escreveu o “+” na saída e também o pôs na pilha"},
	{expressao: "a*b+c", passo: "4", pilha: "+", saida: "ab*+", engano: ["saida_e_pilha"], o_que: "tirou o “*” certo, mas escreveu o “+” na saída também"},
	{expressao: "a*(b+c)", passo: "5", pilha: "*(+", saida: "ab+", engano: ["saida_e_pilha"], o_que: "escreveu o “+” na saída e na pilha"},
	{expressao: "a+b*c", passo: "4", pilha: "+b*", saida: "a", engano: ["operando_devolvido"], o_que: "levou o “b” da saída de volta para a pilha com o “*”"},
	{expressao: "x*y-z/w", passo: "6", pilha: "-z/", saida: "xy*", engano: ["operando_devolvido"], o_que: "levou o “z” para a pilha com o “/”"},
	{expressao: "a*b+c", passo: "4", pilha: "", saida: "ab*", engano: ["operador_nao_empilhado"], o_que: "tirou o “*” certo, mas não pôs o “+” na pilha"},
	{expressao: "x*y-z/w", passo: "4", pilha: "", saida: "xy*", engano: ["operador_nao_empilhado"], o_que: "tirou o “*” certo, mas não pôs o “-” na pilha"},
	{expressao: "a+b*c", passo: "4", pilha: "+", saida: "ab", engano: ["operador_nao_empilhado"], o_que: "não pôs o “*” em lugar nenhum"},
	{expressao: "a+b*c", passo: "4", pilha: "*", saida: "ab", engano: ["topo_trocado"], o_que: "pôs o “*” no lugar do “+”, que sumiu"},
	{expressao: "a*b-c*d", passo: "6", pilha: "*", saida: "ab*c", engano: ["topo_trocado"], o_que: "pôs o “*” no lugar do “-”"},
	{expressao: "a*b+c", passo: "4", pilha: "+*", saida: "ab", engano: ["pilha_ordenada"], o_que: "pôs o “+” por baixo do “*”, como se a pilha fosse ordenada por precedência"},
	{expressao: "x*y-z/w", passo: "4", pilha: "-*", saida: "xy", engano: ["pilha_ordenada"], o_que: "enfiou o “-” por baixo do “*”"},
	{expressao: "a-(b*c-d)", passo: "7", pilha: "(-", saida: "abc*-", engano: ["passou_do_parentese"], o_que: "comparou através do “(” e tirou o “-” de baixo dele"},
	{expressao: "a*(b+c)", passo: "5", pilha: "(+", saida: "ab*", engano: ["passou_do_parentese"], o_que: "tirou o “*” que está abaixo do “(”"},
	{expressao: "a*b+c", passo: "4", pilha: "*+", saida: "ab", engano: ["nao_tirou"], o_que: "empilhou o “+” sem tirar o “*”, de precedência maior"},
	{expressao: "a-b-c", passo: "4", pilha: "--", saida: "ab", engano: ["associa_a_direita"], o_que: "deixou o primeiro “-” na pilha, como se o segundo viesse antes"},
	{expressao: "a/b/c*d", passo: "4", pilha: "//", saida: "ab", engano: ["associa_a_direita"], o_que: "não tirou o “/” da mesma precedência"},
	{expressao: "a+b*c", passo: "4", pilha: "*", saida: "ab+", engano: ["tirou_menor"], o_que: "tirou o “+”, de precedência menor, para pôr o “*”"},
	{expressao: "a+b-c*d/e", passo: "8", pilha: "/", saida: "ab+cd*-", engano: ["tirou_menor"], o_que: "tirou também o “-”, de precedência menor que o “/”"},
	{expressao: "a+b*c-d", passo: "6", pilha: "+-", saida: "abc*", engano: ["tirou_so_um"], o_que: "tirou só o “*” e deixou o “+”"},
	{expressao: "a+b*c-d", passo: "6", pilha: "-", saida: "abc+*", engano: ["ordem_invertida"], o_que: "escreveu os operadores tirados do fundo para o topo"},
	{expressao: "a+b*c", passo: "4", pilha: "*+", saida: "ab", engano: ["pilha_invertida"], o_que: "escreveu a pilha do topo para o fundo"},
	{expressao: "a+b*(c-d)/e", passo: "7", pilha: "-(*+", saida: "abc", engano: ["pilha_invertida"], o_que: "escreveu a pilha do topo para o fundo"},

	// At a "(".
	{expressao: "a*(b+c)", passo: "3", pilha: "*", saida: "a", engano: ["parentese_esquecido"], o_que: "não pôs o “(” na pilha"},
	{expressao: "a+(b*c-d)", passo: "3", pilha: "+", saida: "a", engano: ["parentese_esquecido"], o_que: "deixou o “(” de fora"},
	{expressao: "a*(b+c)", passo: "3", pilha: "(", saida: "a*", engano: ["parentese_tira"], o_que: "o “(” tirou o “*” da pilha"},
	{expressao: "a+b*(c-d)/e", passo: "5", pilha: "(", saida: "ab*+", engano: ["parentese_tira"], o_que: "o “(” tirou o “*” e o “+”"},
	{expressao: "((a+b))*c", passo: "2", pilha: "(", saida: "", engano: ["parenteses_fundidos"], o_que: "juntou os dois “(” num só"},
	{expressao: "a*((b+c))", passo: "4", pilha: "*(", saida: "a", engano: ["parenteses_fundidos"], o_que: "juntou os dois “(” num só"},
	{expressao: "a(b+c)", passo: "2", pilha: "*(", saida: "a", engano: ["multiplicacao_implicita"], o_que: "inventou um “*” antes do “(”"},
	{expressao: "2(x+y)", passo: "2", pilha: "*(", saida: "2", engano: ["multiplicacao_implicita"], o_que: "leu 2(x+y) como 2*(x+y)"},
	{expressao: "a*(b+c)", passo: "3", pilha: "*(", saida: "a(", engano: ["parentese_na_saida"], o_que: "escreveu o “(” na saída"},

	// At a ")".
	{expressao: "(a+b)*c", passo: "5", pilha: "+", saida: "ab", engano: ["fecha_deixa_operadores"], o_que: "tirou o “(” e deixou o “+” na pilha"},
	{expressao: "a*(b+c)", passo: "7", pilha: "*+", saida: "abc", engano: ["fecha_deixa_operadores"], o_que: "tirou o “(” e deixou o “+”"},
	{expressao: "(a+b)*c", passo: "5", pilha: "", saida: "ab", engano: ["operadores_descartados"], o_que: "jogou fora o “+” em vez de escrevê-lo"},
	{expressao: "(x-y)/(z+w)", passo: "11", pilha: "/", saida: "xy-zw", engano: ["operadores_descartados"], o_que: "jogou fora o “+”"},
	{expressao: "(a+b*c)", passo: "7", pilha: "(+", saida: "abc*", engano: ["fecha_so_um"], o_que: "tirou só o “*”"},
	{expressao: "a+(b-c*d)", passo: "9", pilha: "+(-", saida: "abcd*", engano: ["fecha_so_um"], o_que: "tirou só o “*” e deixou o “-” e o “(”"},
	{expressao: "((a+b))*c", passo: "6", pilha: "", saida: "ab+", engano: ["fecha_dois_parenteses"], o_que: "tirou os dois “(” com um “)”"},
	{expressao: "(a*(b+c))", passo: "8", pilha: "", saida: "abc+*", engano: ["fecha_dois_parenteses"], o_que: "fechou os dois grupos com o primeiro “)”"},
	{expressao: "(a+b)*c", passo: "5", pilha: "", saida: "ab+)", engano: ["fecha_na_saida"], o_que: "escreveu o “)” na saída"},
	{expressao: "a*(b+c)", passo: "7", pilha: "*", saida: "abc+(", engano: ["parentese_na_saida"], o_que: "escreveu o “(” na saída ao fechar"},
	{expressao: "(a+b)*c", passo: "5", pilha: "(+)", saida: "ab", engano: ["fecha_empilhado"], o_que: "pôs o “)” na pilha"},

	// At the end.
	{expressao: "a+b*c", passo: "fim", pilha: "", saida: "abc*", engano: ["fim_so_topo"], o_que: "tirou só o topo da pilha"},
	{expressao: "a*(b-c", passo: "fim", pilha: "", saida: "abc-", engano: ["fim_so_topo"], o_que: "tirou só o “-” e deixou o “(” e o “*”"},
	{expressao: "(a+b", passo: "fim", pilha: "", saida: "ab+", engano: ["fim_sem_parentese"], o_que: "deixou de fora o “(” que nunca foi fechado"},
	{expressao: "a*(b-c", passo: "fim", pilha: "", saida: "abc-*", engano: ["fim_sem_parentese"], o_que: "jogou fora o “(” aberto"},
	{expressao: "a-b-c", passo: "fim", pilha: "", saida: "abc--", engano: ["fim_direita"], o_que: "agrupou a-(b-c), como se “-” associasse à direita"},
	{expressao: "a/b/c*d", passo: "fim", pilha: "", saida: "abcd*//", engano: ["fim_direita"], o_que: "agrupou da direita para a esquerda"},
	{expressao: "(a+b)*c", passo: "fim", pilha: "", saida: "(ab+)c*", engano: ["fim_com_parenteses"], o_que: "manteve os parênteses no resultado"},
	{expressao: "a*(b+c)", passo: "fim", pilha: "", saida: "a(bc+)*", engano: ["fim_com_parenteses"], o_que: "manteve os parênteses"},
	{expressao: "a+b*c", passo: "fim", pilha: "", saida: "+a*bc", engano: ["fim_prefixa"], o_que: "escreveu a forma prefixa"},
	{expressao: "a*b+c", passo: "fim", pilha: "", saida: "+*abc", engano: ["fim_prefixa"], o_que: "escreveu a forma prefixa"},
	{expressao: "a+b*c", passo: "fim", pilha: "", saida: "a+b*c", engano: ["fim_infixa"], o_que: "copiou a expressão infixa"},
	{expressao: "(a+b)*c", passo: "fim", pilha: "", saida: "(a+b)*c", engano: ["fim_infixa"], o_que: "copiou a expressão"},
	{expressao: "a*b+c", passo: "fim", pilha: "", saida: "abc*+", engano: ["fim_operadores_no_fim"], o_que: "pôs todos os operadores depois de todos os operandos"},
	{expressao: "(a+b)*c", passo: "fim", pilha: "", saida: "abc+*", engano: ["fim_operadores_no_fim"], o_que: "pôs os operandos primeiro e os operadores depois"},
	{expressao: "a+b*(c-d)/e", passo: "fim", pilha: "", saida: "abcd-*e+/", engano: ["fim_fundo_primeiro"], o_que: "esvaziou a pilha do fundo para o topo"},

	// Slips in typing.
	{expressao: "a*b+c", passo: "4", pilha: "“+”", saida: "ab*", engano: ["aspas"], o_que: "copiou as aspas do enunciado"},
	{expressao: "a+b*c", passo: "3", pilha: "\"+\"", saida: "\"ab\"", engano: ["aspas"], o_que: "escreveu a pilha e a saída entre aspas"},
	{expressao: "a*b+c", passo: "2", pilha: "vazia*", saida: "a", engano: ["vazia_com_simbolo"], o_que: "deixou “vazia” com o “*” depois"},
	{expressao: "(a+b)*c", passo: "6", pilha: "vazia.*", saida: "ab+", engano: ["vazia_com_simbolo"], o_que: "escreveu “vazia.” e o “*”"},
	{expressao: "a-b-c", passo: "2", pilha: "—", saida: "a", engano: ["parecido"], o_que: "digitou um travessão no lugar do “-”"},
	{expressao: "x*y-z/w", passo: "4", pilha: "—", saida: "xy*", engano: ["parecido"], o_que: "digitou “—” para o “-”"},
	{expressao: "a*b+c", passo: "2", pilha: "×", saida: "a", engano: ["parecido"], o_que: "digitou “×” para o “*”"},
	{expressao: "a+b*c-d", passo: "6", pilha: "−", saida: "abc*+", engano: ["parecido"], o_que: "digitou o sinal de menos “−” para o “-”"},

	// Two mistakes in one answer.
	{expressao: "a*b+c", passo: "4", pilha: "×+", saida: "ab", engano: ["nao_tirou", "parecido"], o_que: "não tirou o “*” e digitou “×” para ele"},
	{expressao: "a/b/c*d", passo: "4", pilha: "÷÷", saida: "ab", engano: ["associa_a_direita", "parecido"], o_que: "não tirou o “/” e digitou “÷”"},
	{expressao: "a+b*c", passo: "4", pilha: "+×", saida: "ab×", engano: ["saida_e_pilha", "parecido"], o_que: "escreveu o “*” na saída e na pilha, como “×”"},
	{expressao: "(a+b)*c", passo: "5", pilha: "+", saida: "ab)", engano: ["fecha_deixa_operadores", "fecha_na_saida"], o_que: "deixou o “+” na pilha e escreveu o “)” na saída"},
	{expressao: "a+b*c", passo: "3", pilha: "", saida: "a+", engano: ["operador_adiantado", "operando_esquecido"], o_que: "tirou o “+” e esqueceu o “b”"},
];
