// A sheet's code: five characters that tell one sheet and its key from
// another, on the screen and on every printed page. It is a hash of what
// makes the sheet, cut to 25 bits, so that each code stands for some 128
// seeds of each size and level, and a student's copy does not give away
// the link to its key.

// No 0, 1, I or O, which a pen makes alike.
const ALFABETO = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// MurmurHash3's finaliser: every bit of x moves every bit of the result.
function mistura(x) {
	x ^= x >>> 16;
	x = Math.imul(x, 0x85ebca6b);
	x ^= x >>> 13;
	x = Math.imul(x, 0xc2b2ae35);
	x ^= x >>> 16;
	return x >>> 0;
}

function em_letras(h) {
	let s = "";
	for (let i = 0; i < 5; i++, h >>>= 5)
		s += ALFABETO[h & 31];
	return s;
}

// An evaluation sheet's code is another than its conversion sheet's: its
// hash is mixed once more.
const do_tipo = (h, tipo) => (tipo === "avaliar" ? mistura(h ^ 0x2545f491) : h);

// The code of the drawn sheet of n exercises from the seed semente at the
// level nivel, of the kind tipo.
export const codigo_da_folha = (semente, n, nivel, tipo = "converter") =>
	em_letras(do_tipo(mistura(semente ^ mistura(n * 4 + nivel + 0x9e3779b9)), tipo));

// The code of a teacher's own list of the kind tipo, from its expressions
// in order: FNV-1a over their UTF-8, one line feed after each.
export function codigo_da_lista(expressoes, tipo = "converter") {
	let h = 0x811c9dc5;
	for (const c of new TextEncoder().encode(expressoes.map((e) => `${e}\n`).join("")))
		h = Math.imul(h ^ c, 0x01000193);
	return em_letras(do_tipo(mistura(h >>> 0), tipo));
}
