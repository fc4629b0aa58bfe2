#!/usr/bin/env python3
"""Reads each zip as FreeDOS's package tools do: from one local header to the
next by the sizes that each header gives, without the central directory. It
fails unless that walk finds every member of the central directory, in its
order, with the right data, and no member has a data descriptor (flag bit 3)
or an extra field, where a Unix owner would be. A member that is a zip is
read the same way.

Usage: zip.py ZIP...
"""
import io
import struct
import sys
import zipfile
import zlib

LOCAL = b"PK\3\4"
CENTRAL = b"PK\1\2"


def confere(nome, dados):
    erros = []
    membros = []
    posicao = 0
    while dados[posicao:posicao + 4] == LOCAL:
        (flags, metodo, crc, comprimido, tamanho, tamanho_nome, tamanho_extra) = struct.unpack_from(
            "<2xHH4xIIIHH", dados, posicao + 4)
        inicio = posicao + 30
        membro = dados[inicio:inicio + tamanho_nome].decode("utf-8" if flags & 0x800 else "cp437")
        if flags & 0x8:
            # Its sizes come after the data: a reader of local headers is lost.
            erros.append(f"{membro}: a data descriptor (flag bit 3)")
            break
        if tamanho_extra:
            erros.append(f"{membro}: an extra field of {tamanho_extra} bytes")
        inicio += tamanho_nome + tamanho_extra
        bruto = dados[inicio:inicio + comprimido]
        try:
            conteudo = zlib.decompress(bruto, -15) if metodo == 8 else bruto
        except zlib.error:
            conteudo = b""
        if len(conteudo) != tamanho or zlib.crc32(conteudo) != crc:
            erros.append(f"{membro}: its data does not match its local header")
        membros.append(membro)
        if membro.lower().endswith(".zip"):
            erros += confere(f"{nome}/{membro}", conteudo)
        posicao = inicio + comprimido
    if dados[posicao:posicao + 4] != CENTRAL and not erros:
        erros.append(f"no local header or central directory at byte {posicao}")
    with zipfile.ZipFile(io.BytesIO(dados)) as z:
        central = z.infolist()
    if not erros and [i.filename for i in central] != membros:
        erros.append("the local headers and the central directory list different members")
    extras = [i.filename for i in central if i.extra]
    if extras:
        erros.append(f"{len(extras)} members with an extra field in the central directory, {extras[0]} first")
    return [e if e.startswith(nome) else f"{nome}: {e}" for e in erros]


def main():
    erros = []
    for caminho in sys.argv[1:]:
        with open(caminho, "rb") as f:
            erros += confere(caminho, f.read())
    for e in erros:
        print(f"zip.py: {e}", file=sys.stderr)
    sys.exit(1 if erros else 0)


if __name__ == "__main__":
    main()
