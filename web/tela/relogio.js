// The time that a question of the training path is on screen while the
// page is seen, from when it is shown until it is settled or left. Each
// question counts for 5 minutes at most, so that a tab left open does not
// count hours.

const TETO = 5 * 60 * 1000; // ms

let correndo = false;
let sobra = 0; // ms short of a whole second, carried to the next question
let contado = 0; // ms counted up to desde
let desde = null; // when the page was last seen, while it is

const agora = () => (document.visibilityState === "visible" ? performance.now() : null);

export function inicia_relogio() {
	correndo = true;
	contado = 0;
	desde = agora();
}

// The whole seconds counted since inicia_relogio, and the count stops: 0
// once stopped.
export function para_relogio() {
	if (!correndo)
		return 0;
	const ms = sobra + Math.min(TETO, contado + (desde === null ? 0 : performance.now() - desde));
	correndo = false;
	desde = null;
	sobra = ms % 1000;
	return Math.floor(ms / 1000);
}

document.addEventListener("visibilitychange", () => {
	if (!correndo)
		return;
	if (desde !== null)
		contado += performance.now() - desde;
	desde = agora();
});
