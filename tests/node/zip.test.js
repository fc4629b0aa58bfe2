// The page's zip writer, read back by Python's zipfile and by tests/zip.py,
// which walks the local headers as FreeDOS's tools do.

import test from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {fileURLToPath} from "node:url";
import {crc32} from "../../web/logica/crc32.js";
import {data_dos, zip_guardado} from "../../web/logica/zip.js";

const LEITOR = fileURLToPath(new URL("../zip.py", import.meta.url));
const texto = (s) => new TextEncoder().encode(s);

test("CRC-32 gives the standard check value", () => {
	assert.equal(crc32(texto("123456789")), 0xcbf43926);
	assert.equal(crc32(new Uint8Array(0)), 0);
});

test("a moment becomes MS-DOS's date and time in UTC, odd seconds rounded up as Info-ZIP does", () => {
	// 2026-12-25 17:13:25 UTC.
	const dos = (ano, mes, dia, h, m, s) => ({data: ((ano - 1980) << 9) | (mes << 5) | dia, hora: (h << 11) | (m << 5) | (s >> 1)});
	assert.deepEqual(data_dos(1798218805), dos(2026, 12, 25, 17, 13, 26));
	assert.deepEqual(data_dos(1798218806), dos(2026, 12, 25, 17, 13, 26));
	assert.deepEqual(data_dos(315532800), dos(1980, 1, 1, 0, 0, 0));
});

test("the members come back whole, stored, in order, with one date, no extra field and mode 0644", () => {
	const membros = [{nome: "imsmanifest.xml", dados: texto("<manifest/>\n")}, {nome: "sufixada.html", dados: texto("é\n".repeat(1000))},
		{nome: "vazio", dados: new Uint8Array(0)}];
	const zip = zip_guardado(membros, 1798218805);
	assert.deepEqual(zip_guardado(membros, 1798218805), zip, "the same members, the same bytes");
	const pasta = mkdtempSync(join(tmpdir(), "zip-"));
	try {
		const arquivo = join(pasta, "t.zip");
		writeFileSync(arquivo, zip);
		execFileSync("python3", [LEITOR, arquivo]);
		const lido = JSON.parse(execFileSync("python3", ["-c", `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print(json.dumps([[i.filename, i.compress_type, list(i.date_time), i.external_attr >> 16, i.create_system,
                       i.extra.hex(), i.flag_bits, z.read(i).decode()] for i in z.infolist()]))`, arquivo]).toString());
		assert.deepEqual(lido, membros.map((m) => [m.nome, 0, [2026, 12, 25, 17, 13, 26], 0o100644, 3, "", 0, new TextDecoder().decode(m.dados)]));
	} finally {
		rmSync(pasta, {recursive: true});
	}
});
