// Exact values as a learner types them and as the evaluator writes them:
// whole numbers and fractions of any size, kept as BigInt in lowest terms,
// the denominator positive. A decimal typed ("3,5" or "3.5") is read
// exactly too, and remembered as one, since a decimal is how a fraction
// is often cut.
//
//   le_valor(t)       {n, d, decimal} from "7/2", "-1/3", "−4", "0,5", or
//                     null for anything else
//   em_texto(x)       "7/2", "-1/3", "4": the evaluator's own form
//   mostra(v)         a value or its text as a sentence shows it, with the
//                     minus sign typeset: "−1/3"
//   iguais(x, y)      whether the values are the same
//   conta(op, x, y)   x op y for op "+", "-", "*" or "/"; null for a
//                     division by zero
//   e_inteiro(x)      whether x is a whole number
//   cortes(x)         the whole numbers that x is cut or rounded to:
//                     toward zero, down, up, to the nearest

const mdc = (a, b) => {
	a = a < 0n ? -a : a;
	b = b < 0n ? -b : b;
	while (b !== 0n)
		[a, b] = [b, a % b];
	return a;
};

function reduz(n, d, decimal = false) {
	if (d < 0n) {
		n = -n;
		d = -d;
	}
	const g = mdc(n, d);
	return {n: n / g, d: d / g, decimal};
}

// A sign, then digits; then "/" and digits, or "," or "." and digits.
const FORMA = /^([-−+]?)(\d+)(?:\/(\d+)|[.,](\d+))?$/;

export function le_valor(t) {
	const m = FORMA.exec(t);
	if (m === null)
		return null;
	const [, sinal, inteiro, denominador, casas] = m;
	let n = BigInt(inteiro);
	let d = 1n;
	if (denominador !== undefined)
		d = BigInt(denominador);
	if (casas !== undefined) {
		d = 10n ** BigInt(casas.length);
		n = n * d + BigInt(casas);
	}
	if (d === 0n)
		return null;
	return reduz(sinal === "" || sinal === "+" ? n : -n, d, casas !== undefined);
}

export const em_texto = (x) => (x.d === 1n ? String(x.n) : `${x.n}/${x.d}`);
export const mostra = (v) => (typeof v === "string" ? v : em_texto(v)).replace(/^-/, "−");
export const iguais = (x, y) => x.n === y.n && x.d === y.d;
export const e_inteiro = (x) => x.d === 1n;

export function conta(op, x, y) {
	switch (op) {
	case "+":
		return reduz(x.n * y.d + y.n * x.d, x.d * y.d);
	case "-":
		return reduz(x.n * y.d - y.n * x.d, x.d * y.d);
	case "*":
		return reduz(x.n * y.n, x.d * y.d);
	case "/":
		return y.n === 0n ? null : reduz(x.n * y.d, x.d * y.n);
	default:
		return null;
	}
}

export function cortes(x) {
	// BigInt division cuts toward zero.
	const zero = x.n / x.d;
	const baixo = x.n < 0n && x.n % x.d !== 0n ? zero - 1n : zero;
	const cima = baixo + (x.n % x.d === 0n ? 0n : 1n);
	// The nearest: up from a half.
	const perto = 2n * (x.n - baixo * x.d) >= x.d ? cima : baixo;
	return [...new Set([zero, baixo, cima, perto])].map((n) => ({n, d: 1n, decimal: false}));
}
