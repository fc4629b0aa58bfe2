#!/usr/bin/env python3
"""Writes an archive of a package again, as it ships whoever built it.

Every member is owned by 0/0 by number, dated EPOCA, in order of name, and
mode 755 or 644. A zip gets no extra fields, so no Unix owner, and each
member's sizes stand in its local header, where FreeDOS's package tools read
them, not in a data descriptor after the data.

Usage: reempacota.py EPOCA ARCHIVE...  (each a .tar.gz or a .zip)
"""
import gzip
import io
import os
import sys
import tarfile
import time
import zipfile


def modo(modo_antigo, pasta):
    return 0o755 if pasta or modo_antigo & 0o111 else 0o644


def tar_gz(antigo, epoca):
    with tarfile.open(fileobj=io.BytesIO(antigo)) as t:
        membros = [(m, t.extractfile(m).read() if m.isfile() else None) for m in t.getmembers()]
    membros.sort(key=lambda par: par[0].name)
    saida = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=saida, compresslevel=9, mtime=epoca) as z:
        with tarfile.open(fileobj=z, mode="w", format=tarfile.USTAR_FORMAT) as t:
            for m, dados in membros:
                m.uid = m.gid = 0
                m.uname = m.gname = ""
                m.mtime = epoca
                m.mode = modo(m.mode, m.isdir())
                t.addfile(m, None if dados is None else io.BytesIO(dados))
    return saida.getvalue()


def zip_(antigo, epoca):
    with zipfile.ZipFile(io.BytesIO(antigo)) as z:
        membros = sorted(((i, z.read(i)) for i in z.infolist()), key=lambda par: par[0].filename)
    data = time.gmtime(epoca)[:6]
    # A zip written to memory, which can seek back, needs no data descriptor.
    saida = io.BytesIO()
    with zipfile.ZipFile(saida, "w") as z:
        for antiga, dados in membros:
            i = zipfile.ZipInfo(antiga.filename, data)
            i.create_system = 3  # Unix, so that unzip restores the modes
            pasta = antiga.is_dir()
            tipo = 0o40000 if pasta else 0o100000
            # The Unix mode above, MS-DOS's attributes below (0x10, a folder).
            i.external_attr = (tipo | modo(antiga.external_attr >> 16, pasta)) << 16 | (0x10 if pasta else 0)
            i.compress_type = zipfile.ZIP_STORED if pasta else zipfile.ZIP_DEFLATED
            z.writestr(i, dados, compresslevel=9)
    return saida.getvalue()


def main():
    if len(sys.argv) < 3 or not sys.argv[1].isdigit():
        sys.exit("uso: reempacota.py EPOCA ARQUIVO...")
    epoca = int(sys.argv[1])
    for caminho in sys.argv[2:]:
        with open(caminho, "rb") as f:
            antigo = f.read()
        novo = tar_gz(antigo, epoca) if caminho.endswith(".tar.gz") else zip_(antigo, epoca)
        with open(caminho + ".novo", "wb") as f:
            f.write(novo)
        os.replace(caminho + ".novo", caminho)


if __name__ == "__main__":
    main()
