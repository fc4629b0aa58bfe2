// A zip archive of stored members, as Info-ZIP's `zip -X -D` lays one out
// on Unix, but without compression: each member's sizes and CRC in its
// local header (no data descriptor), no extra field, no directory entry,
// mode 0644, and every member dated by one moment, so that the same
// members give the same bytes.

import {crc32} from "./crc32.js";

// The moment in seconds since 1970 as MS-DOS writes a date and a time, in
// UTC: two seconds a step, odd seconds rounded up, as Info-ZIP does.
export function data_dos(segundos) {
	const d = new Date((segundos + (segundos & 1)) * 1000);
	const ano = Math.min(Math.max(d.getUTCFullYear(), 1980), 2107);
	return {
		data: ((ano - 1980) << 9) | ((d.getUTCMonth() + 1) << 5) | d.getUTCDate(),
		hora: (d.getUTCHours() << 11) | (d.getUTCMinutes() << 5) | (d.getUTCSeconds() >> 1),
	};
}

const ASSINATURA_LOCAL = 0x04034b50;
const ASSINATURA_CENTRAL = 0x02014b50;
const ASSINATURA_FIM = 0x06054b50;
const FEITO_POR = (3 << 8) | 30; // Unix, zip 3.0
const PRECISA = 10; // version 1.0: stored members
const MODO = 0o100644; // a plain file, rw-r--r--

// The zip of membros, [{nome, dados}] (a name in ASCII, the bytes as a
// Uint8Array), in that order, each dated by the moment segundos.
export function zip_guardado(membros, segundos) {
	const {data, hora} = data_dos(segundos);
	const nomes = membros.map((m) => new TextEncoder().encode(m.nome));
	const crcs = membros.map((m) => crc32(m.dados));
	const locais = membros.reduce((n, m, i) => n + 30 + nomes[i].length + m.dados.length, 0);
	const central = nomes.reduce((n, x) => n + 46 + x.length, 0);
	const saida = new Uint8Array(locais + central + 22);
	const v = new DataView(saida.buffer);
	let p = 0;
	const u16 = (x) => {
		v.setUint16(p, x, true);
		p += 2;
	};
	const u32 = (x) => {
		v.setUint32(p, x, true);
		p += 4;
	};
	const bytes = (b) => {
		saida.set(b, p);
		p += b.length;
	};
	// What a local header and its central entry share, from the version
	// needed on.
	const comum = (i) => {
		u16(PRECISA);
		u16(0); // flags: no data descriptor
		u16(0); // stored
		u16(hora);
		u16(data);
		u32(crcs[i]);
		u32(membros[i].dados.length);
		u32(membros[i].dados.length);
		u16(nomes[i].length);
		u16(0); // no extra field
	};
	const inicios = [];
	membros.forEach((m, i) => {
		inicios.push(p);
		u32(ASSINATURA_LOCAL);
		comum(i);
		bytes(nomes[i]);
		bytes(m.dados);
	});
	membros.forEach((m, i) => {
		u32(ASSINATURA_CENTRAL);
		u16(FEITO_POR);
		comum(i);
		u16(0); // no comment
		u16(0); // disk 0
		u16(1); // text: the members here are, and zip says so
		u32(MODO * 0x10000);
		u32(inicios[i]);
		bytes(nomes[i]);
	});
	u32(ASSINATURA_FIM);
	u16(0);
	u16(0);
	u16(membros.length);
	u16(membros.length);
	u32(central);
	u32(locais);
	u16(0); // no comment
	return saida;
}
