// Reads the project's Markdown as GitHub shows it: the links of a file,
// outside code, and the anchors that its headings get.

// The heading's anchor as GitHub makes it: the text without its markup,
// lower-case, every character but letters, digits, marks, "_", "-" and
// blanks dropped, blanks made "-"; a repeated one gets "-1", "-2"...
export function ancora(titulo) {
	const texto = titulo
		.replace(/!?\[([^\]]*)\]\([^)]*\)/g, "$1")
		.replace(/[`*]/g, "")
		.replace(/<[^>]*>/g, "");
	return texto.trim().toLowerCase().replace(/[^\p{L}\p{M}\p{N}\p{Pc} -]/gu, "").replace(/ /g, "-");
}

// Each line outside fenced code, with its number.
function linhas_de_texto(md) {
	const fora = [];
	let cerca = null;
	md.split("\n").forEach((linha, i) => {
		const m = /^ *(```+|~~~+)/.exec(linha);
		if (m && (cerca === null || m[1].startsWith(cerca))) {
			cerca = cerca === null ? m[1] : null;
			return;
		}
		if (cerca === null)
			fora.push({linha, numero: i + 1});
	});
	return fora;
}

// The anchors of a file's headings, in order, numbered as GitHub numbers
// those that repeat.
export function ancoras(md) {
	const vistas = new Map();
	const todas = new Set();
	for (const {linha} of linhas_de_texto(md)) {
		const m = /^#{1,6} +(.*?) *#* *$/.exec(linha);
		if (!m)
			continue;
		const base = ancora(m[1]);
		const n = vistas.get(base) ?? 0;
		vistas.set(base, n + 1);
		todas.add(n === 0 ? base : `${base}-${n}`);
	}
	return todas;
}

// Every inline link and picture of a file, outside code: [text](target)
// and ![alt](target), with the line it is on.
export function links(md) {
	const achados = [];
	for (const {linha, numero} of linhas_de_texto(md)) {
		const sem_codigo = linha.replace(/(`+)[^`]*?\1/g, "");
		for (const m of sem_codigo.matchAll(/!?\[[^\]]*\]\(([^)\s]+)(?: "[^"]*")?\)/g))
			achados.push({alvo: m[1], linha: numero});
	}
	return achados;
}

// What is wrong with the links of the Markdown files textos ({path: text}),
// where arquivos holds every path of the tree: a file that is not there,
// or an anchor that no heading of a Markdown file gets. Paths are from the
// tree's root; a link that names a scheme (https:, mailto:) is left alone.
export function links_quebrados(textos, arquivos) {
	const pastas = new Set();
	for (const a of arquivos)
		for (let i = a.indexOf("/"); i >= 0; i = a.indexOf("/", i + 1))
			pastas.add(a.slice(0, i));
	const erros = [];
	for (const [de, md] of Object.entries(textos)) {
		for (const {alvo, linha} of links(md)) {
			if (/^[a-z][a-z0-9+.-]*:/i.test(alvo))
				continue;
			const [caminho, fragmento] = alvo.split("#", 2);
			const para = caminho === "" ? de : resolve(de, decodeURIComponent(caminho));
			const onde = `${de}:${linha}: ${alvo}`;
			if (para === null || !(arquivos.has(para) || pastas.has(para.replace(/\/$/, "")))) {
				erros.push(`${onde}: no such file`);
				continue;
			}
			if (fragmento === undefined)
				continue;
			if (!para.endsWith(".md"))
				erros.push(`${onde}: an anchor into a file that is not Markdown`);
			else if (!(para in textos))
				erros.push(`${onde}: ${para} is not among the files read`);
			else if (!ancoras(textos[para]).has(decodeURIComponent(fragmento)))
				erros.push(`${onde}: ${para} has no heading whose anchor is #${fragmento}`);
		}
	}
	return erros;
}

// The path of alvo, relative to the file de, from the tree's root; null
// when it leaves the tree.
function resolve(de, alvo) {
	const partes = alvo.startsWith("/") ? [] : de.split("/").slice(0, -1);
	for (const p of alvo.split("/")) {
		if (p === "..") {
			if (partes.length === 0)
				return null;
			partes.pop();
		} else if (p !== "." && p !== "") {
			partes.push(p);
		}
	}
	return partes.join("/");
}
