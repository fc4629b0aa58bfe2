// The expression read from the address, and the notices on what the box
// cannot show as it stood.

import test from "node:test";
import assert from "node:assert/strict";
import {avisos_do_texto, do_fragmento} from "../../web/logica/endereco.js";

// The fragment, the expression it gives, and parts of its notices (none
// when the list is empty).
const FRAGMENTOS = [
	["a%2Bb*c", "a+b*c", []],
	["%28a%20%2B%20b%29%20*%20c", "(a + b) * c", []],
	["%C3%A9%2B%C3%BF", "é+ÿ", []],
	["%F0%9F%98%80", "😀", []],
	// What is well formed is decoded; the rest stays as it stood, named.
	["a%2Bb%", "a+b%", ["um “%” que não forma um código válido", "“%”."]],
	["a%2Bb%4", "a+b%4", ["“%4”"]],
	["%G1%2B", "%G1+", ["“%G1”"]],
	["a%FFb%2B", "a%FFb+", ["“%FF”"]],
	["%C3%2B%E2%82", "%C3+%E2%82", ["3 “%” que não formam", "“%C3”, “%E2” e “%82”"]],
	["%C0%80", "%C0%80", ["“%C0” e “%80”"]], // an overlong NUL is no NUL
	["%ED%A0%80", "%ED%A0%80", ["“%ED”, “%A0” e “%80”"]], // a surrogate
	// A command line ends at its first NUL.
	["a%2Bb%00*c", "a+b", ["caractere nulo (U+0000, %00) depois de “a+b”", "o que vinha depois, “*c”, ficou de fora"]],
	["%00a", "", ["no começo", "“a”"]],
	["a%00", "a", ["depois de “a”", "o que vinha depois ficou de fora"]],
	// No override in the expression turns the notice around.
	["a%E2%80%AE%0Ab%00c%E2%80%AE", "a\u202e\nb", ["depois de “a[U+202E][U+000A]b”", "“c[U+202E]”"]],
	["a%0D%0Ab", "a\r\nb", ["não guarda o retorno de carro"]],
	["a%0Ab", "a\nb", []],
];

test("the fragment is percent-decoded where it is well formed, and the rest is named", () => {
	for (const [h, texto, partes] of FRAGMENTOS) {
		const r = do_fragmento(h);
		assert.equal(r.texto, texto, h);
		assert.equal(r.avisos.length > 0, partes.length > 0, `${h}: ${r.avisos}`);
		for (const p of partes)
			assert.ok(r.avisos.join(" ").includes(p), `${h}: ${r.avisos}`);
	}
});

// The expression and parts of the notice on its hidden characters.
const TEXTOS = [
	["a+b", []],
	["a + b", []],
	["é+ÿ", []],
	["a\nb", ["um caractere que não se vê como é", "U+000A (quebra de linha; passo 2)"]],
	["a\r\nb", ["2 caracteres", "U+000D (retorno de carro; passo 2) e U+000A (quebra de linha; passo 3)"]],
	["a\tb", ["U+0009 (tabulação, que não separa como o espaço; passo 2)"]],
	["a+\u202eb*c", ["U+202E (muda a direção em que o texto é mostrado; passos 3 a 5)"]],
	["a\u200bb", ["U+200B (invisível; passos 2 a 4)"]],
	["a\u00a0b", ["U+00A0 (parece um espaço, mas não é o espaço que separa; passos 2 a 3)"]],
	["\u0001", ["U+0001 (caractere de controle; passo 1)"]],
	["\u2066".repeat(8), ["8 caracteres", "e mais 2."]],
];

test("characters that are not seen as they are get named, with their steps", () => {
	for (const [texto, partes] of TEXTOS) {
		const avisos = avisos_do_texto(texto);
		assert.equal(avisos.length, partes.length > 0 ? 1 : 0, `${JSON.stringify(texto)}: ${avisos}`);
		for (const p of partes)
			assert.ok(avisos[0].includes(p), `${JSON.stringify(texto)}: ${avisos}`);
	}
});
