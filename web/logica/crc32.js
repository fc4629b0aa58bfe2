// CRC-32 as zip and PNG compute it (ISO 3309, the polynomial 0xEDB88320
// reflected), a byte at a time: the zip that the page makes and the check
// of the student's report both use it.

export const TABELA_CRC = Array.from({length: 256}, (_, n) => {
	let c = n;
	for (let k = 0; k < 8; k++)
		c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
	return c >>> 0;
});

// The CRC-32 of the bytes after those whose CRC is antes (none: 0).
export function crc32(bytes, antes = 0) {
	let c = (antes ^ 0xffffffff) >>> 0;
	for (let i = 0; i < bytes.length; i++)
		c = TABELA_CRC[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
	return (c ^ 0xffffffff) >>> 0;
}
