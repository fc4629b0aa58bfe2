// The assignment's statement, in blocks that both its Markdown and its
// printable page are made from: {tipo: "h1" | "h2" | "p" | "ul" | "pre",
// texto, itens}. Text between backquotes is code. The worked examples are
// the tool's own traces: executa(expressao, nome) gives its bytes.

import {PRECEDENCIAS, de_precedencia} from "./gramatica.js";

const EXEMPLOS = ["a+b*c", "(a+b"];

// The operators ops as code, listed: "`*`, `+` e `-`".
function codigos(ops, e) {
	const c = [...ops].map((x) => `\`${x}\``);
	return c.length > 1 ? `${c.slice(0, -1).join(", ")} ${e} ${c[c.length - 1]}` : c.join("");
}

// What an operator of precedence p takes off the stack before it goes on.
function regra_do_nivel(p) {
	const acima = PRECEDENCIAS.filter((x) => x >= p).map(de_precedencia).join("");
	const abaixo = PRECEDENCIAS.filter((x) => x < p).map(de_precedencia).join("");
	const para = abaixo === "" ? "até um `(` ou a pilha vazia" : `e para num ${[...abaixo].map((x) => `\`${x}\``).join(", num ")}, num \`(\` ou na pilha vazia`;
	return `Um ${codigos(de_precedencia(p), "ou um")} tira da pilha para a saída os ${codigos(acima, "e")} do topo, ${para}, e então entra na pilha.`;
}

export function enunciado(executa) {
	const exemplo = (e) => new TextDecoder().decode(executa(e, "./sufixada"));
	return [
		{tipo: "h1", texto: "Tarefa: de infixa para pós-fixa, passo a passo"},
		{tipo: "p", texto: "Escreva, em C ou C++, um programa de linha de comando que converte uma expressão aritmética da notação infixa (cada operador entre os seus operandos) para a pós-fixa (cada operador depois dos seus operandos), com uma pilha de operadores, e que escreve cada passo da conversão. A expressão é o primeiro argumento do programa, entre aspas quando tem espaços: `./sufixada \"(a + b) * c\"`."},
		{tipo: "h2", texto: "O que o programa escreve"},
		{tipo: "ul", itens: [
			"Para cada byte da expressão, três linhas, nesta ordem: `item: 'c'`, com o byte entre apóstrofos; a pilha depois dele, `pilha: ` seguida das entradas do fundo ao topo, cada uma seguida de um espaço, ou `pilha: vazia.` quando está vazia; e a saída até ali, `expressao: ` seguida dos caracteres da saída, cada um seguido de um espaço.",
			"Depois do último byte, a linha do resultado: `sufixada: ` seguida da expressão pós-fixa, com os caracteres juntos.",
			"Sem argumento, só a linha de uso, `Uso: ./sufixada \"<expressao infixa>\"`, com o nome com que o programa foi chamado (`argv[0]`) no lugar de `./sufixada`.",
			"Os textos são exatamente esses, sem acentos. Cada linha termina com uma quebra de linha (`\\n`), também a última; não há espaço a mais nem a menos.",
			"Tudo vai para a saída padrão, e o estado de saída é sempre 0, também sem argumento.",
			"Só o primeiro argumento é convertido; os outros são ignorados.",
		]},
		{tipo: "h2", texto: "As regras"},
		{tipo: "ul", itens: [
			"Um operando vai direto para a saída.",
			"Um `(` entra na pilha.",
			"Um `)` tira da pilha para a saída os operadores acima do `(` mais próximo e depois tira esse `(`, que não vai para a saída. O `)` nunca entra na pilha.",
			...[...PRECEDENCIAS].reverse().map(regra_do_nivel),
			"Operadores do mesmo nível saem, portanto, da esquerda para a direita: `a-b-c` dá `ab-c-`.",
			"O espaço separa: aparece no traço, mas não muda a pilha nem a saída.",
			"No fim da expressão, o que sobrou na pilha vai para a saída, do topo para o fundo.",
		]},
		{tipo: "h2", texto: "Exemplos"},
		...EXEMPLOS.flatMap((e) => [
			{tipo: "p", texto: `\`./sufixada "${e}"\` escreve:`},
			{tipo: "pre", texto: exemplo(e)},
		]),
		{tipo: "h2", texto: "Entradas estranhas que o programa precisa tratar"},
		{tipo: "ul", itens: [
			"Um `(` que nunca se fecha fica na pilha e sai no fim, como um operador: `(a+b` dá `ab+(`.",
			"Um `)` sem `(` na pilha tira toda a pilha para a saída e não faz mais nada: `a+b)*c` dá `ab+c*`.",
			"Operadores seguidos, no começo ou no fim seguem as mesmas regras: `a+*b` dá `ab*+`, e `-a` dá `a-`.",
			"Qualquer outro byte é um operando de um caractere: cada dígito (`12+3` dá `123+`), o ponto, a vírgula, a tabulação e os bytes acima de 127. Um `é` em UTF-8 são dois bytes, C3 e A9, e portanto dois passos, cada um com o seu byte.",
			"A expressão vazia não tem passos: só a linha `sufixada: `, que termina no espaço.",
			"Uma expressão longa, de centenas de caracteres: nada de tamanho fixo. A pilha e a saída nunca passam do tamanho da expressão.",
		]},
		{tipo: "h2", texto: "Como o programa é conferido"},
		{tipo: "ul", itens: [
			"A saída é comparada byte a byte com a da ferramenta de referência, em Linux: cada espaço, cada ponto e cada quebra de linha contam.",
			"No Windows, um programa escreve CR LF (`\\r\\n`) no fim de cada linha, e no Linux só LF (`\\n`): os casos são os do Linux. Compile e teste o seu programa no Linux (ou no WSL).",
			"Para achar a primeira linha errada, rode `sh corrige.sh ./sufixada` na pasta dos casos, ou cole a saída do seu programa na página “Confira o seu programa” (`sufixada.html?confere-programa`).",
		]},
	];
}

// The statement in Markdown.
export function em_markdown(blocos) {
	return `${blocos.map((b) => {
		switch (b.tipo) {
		case "h1":
			return `# ${b.texto}`;
		case "h2":
			return `## ${b.texto}`;
		case "ul":
			return b.itens.map((i) => `- ${i}`).join("\n");
		case "pre":
			return `\`\`\`text\n${b.texto}\`\`\``;
		default:
			return b.texto;
		}
	}).join("\n\n")}\n`;
}
