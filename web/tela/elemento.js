// What the modules that draw share about elements: finding them, filling
// them, keeping in view and within reach what does not fit, copying their
// text, printing a part of the page and downloading a file.

export const $ = (id) => document.getElementById(id);

// A region too small for what it holds scrolls, and can then take the
// focus, so that the keyboard scrolls it too.
export const transborda = (e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight;

export function focavel(e, sim) {
	if (sim)
		e.tabIndex = 0;
	else
		e.removeAttribute("tabindex");
}

export const rolavel = (e) => focavel(e, transborda(e));

// How far the row must scroll for its child e to be in view, in the middle
// if it can.
export function ate_o_meio(linha, e) {
	const l = linha.getBoundingClientRect();
	const r = e.getBoundingClientRect();
	return r.left - l.left - (l.width - r.width) / 2;
}

// Puts the nodes filhos in e in place of its children, however many: a
// spread into replaceChildren() passes each as an argument, and a long
// list overflows the stack.
export function poe_filhos(e, filhos) {
	const f = document.createDocumentFragment();
	for (const x of filhos)
		f.append(x);
	e.replaceChildren(f);
}

// An element tag that holds the text texto, of the class classe if any.
export function com_texto(tag, texto, classe = "") {
	const e = document.createElement(tag);
	e.textContent = texto;
	if (classe !== "")
		e.className = classe;
	return e;
}

// Hands the browser the blob as a file of that name to download.
export function baixa(blob, nome) {
	const a = document.createElement("a");
	a.href = URL.createObjectURL(blob);
	a.download = nome;
	a.click();
	setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// Prints the page with the class classe on the body, which says what is
// printed, until the print is over; then calls depois.
export function imprime_com(classe, depois = () => {}) {
	document.body.classList.add(classe);
	addEventListener("afterprint", () => {
		document.body.classList.remove(classe);
		depois();
	}, {once: true});
	print();
}

// Copies texto, the text of the element e as it is to be pasted, saying
// so in aviso. Where the page may not write to the clipboard, e's text is
// selected for the keyboard.
export async function copia(e, aviso, texto = e.textContent) {
	try {
		await navigator.clipboard.writeText(texto);
		aviso.textContent = "Copiado.";
	} catch {
		getSelection().selectAllChildren(e);
		aviso.textContent = document.execCommand("copy") ? "Copiado." : "Não foi possível copiar: o texto está selecionado.";
	}
}
