// Two tabs of the page on the same path: the one that another tab has
// overtaken keeps no more marks, or it would erase those made there since.
// It is told so, and a reload brings it up to date.
//
// A tab knows it is behind by the storage event that another tab's write
// sends it, and, where that never came (a tab that slept), by the path's
// keys no longer holding what it last read or wrote there.

const PREFIXO = "sufixada-treino";

let visto = null;
let atrasada = false;

// The path's keys and their texts, as one text; null where storage is
// refused, and no tab can overtake another.
function retrato() {
	try {
		const r = [];
		for (let i = 0; i < localStorage.length; i++) {
			const k = localStorage.key(i);
			if (k.startsWith(PREFIXO))
				r.push(`${k}\n${localStorage.getItem(k)}`);
		}
		return r.sort().join("\n\n");
	} catch {
		return null;
	}
}

// Whether this tab may write the path's progress now.
export function pode_guardar() {
	if (!atrasada && visto !== null && retrato() !== visto)
		atrasada = true;
	return !atrasada;
}

// After this tab has read or written the progress.
export function viu() {
	if (!atrasada)
		visto = retrato();
}

// Calls atrasou() once another tab writes the path's progress.
export function vigia_abas(atrasou) {
	addEventListener("storage", (e) => {
		if (atrasada || (e.key !== null && !e.key.startsWith(PREFIXO)))
			return;
		atrasada = true;
		atrasou();
	});
}
