// A training path's progress as the report reads it, for the tests of the
// report and of the class view.

export const QUANDO = Date.UTC(2026, 11, 25, 10, 31, 20);
// A learner's number, as the page draws it.
export const IDENTIDADE = 0x9e3779b9;

export function progresso(x = {}) {
	return {
		nivel: 2, semente: 12345, exercicios: 12, perguntas: 90, certas: 70, ajudadas: 8, erradas: 12, tempo: 1834,
		concluido: false, atual: null,
		historico: {operando: ["certa", "certa", "certa", "certa", "certa"], abre: ["ajuda", "errada", "certa"], fim: ["errada"]},
		...x,
	};
}
