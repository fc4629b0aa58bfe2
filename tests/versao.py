#!/usr/bin/env python3
"""Prints the version resource of a Windows .exe as Windows reads it: the
fixed file and product versions, then each string, one "name: value" a line.

Usage: versao.py PROGRAM.exe
"""
import struct
import sys

RT_VERSION = 16


def secao_rsrc(pe):
    (cabecalho,) = struct.unpack_from("<I", pe, 0x3C)
    if pe[cabecalho:cabecalho + 4] != b"PE\0\0":
        sys.exit("versao.py: not a PE file")
    secoes, opcional = struct.unpack_from("<H12xH", pe, cabecalho + 6)
    tabela = cabecalho + 24 + opcional
    for n in range(secoes):
        nome, _, rva, _, bruto = struct.unpack_from("<8sIIII", pe, tabela + 40 * n)
        if nome.rstrip(b"\0") == b".rsrc":
            return rva, bruto
    sys.exit("versao.py: no resource section")


def primeira_entrada(pe, base, diretorio, tipo=None):
    """The offset of the entry for TYPE, or of the first one, in a resource folder."""
    nomeadas, ids = struct.unpack_from("<12xHH", pe, base + diretorio)
    for n in range(nomeadas + ids):
        ident, alvo = struct.unpack_from("<II", pe, base + diretorio + 16 + 8 * n)
        if tipo is None or ident == tipo:
            return alvo & 0x7FFFFFFF
    sys.exit("versao.py: no version resource")


def blocos(dados, inicio, fim):
    """Each block of a VS_VERSIONINFO as (name, value, children's start, end)."""
    while inicio < fim:
        tamanho, tamanho_valor, texto = struct.unpack_from("<HHH", dados, inicio)
        fim_nome = dados.index(b"\0\0", inicio + 6)
        while (fim_nome - inicio) % 2:
            fim_nome = dados.index(b"\0\0", fim_nome + 1)
        nome = dados[inicio + 6:fim_nome].decode("utf-16-le")
        valor = (fim_nome + 2 + 3) & ~3
        tamanho_bytes = tamanho_valor * 2 if texto else tamanho_valor
        filhos = (valor + tamanho_bytes + 3) & ~3
        yield nome, dados[valor:valor + tamanho_bytes], filhos, inicio + tamanho
        inicio = (inicio + tamanho + 3) & ~3


def main():
    with open(sys.argv[1], "rb") as f:
        pe = f.read()
    rva, bruto = secao_rsrc(pe)
    nomes = primeira_entrada(pe, bruto, 0, RT_VERSION)
    linguas = primeira_entrada(pe, bruto, nomes)
    dado = primeira_entrada(pe, bruto, linguas)
    rva_dado, tamanho = struct.unpack_from("<II", pe, bruto + dado)
    versao = pe[bruto + rva_dado - rva:bruto + rva_dado - rva + tamanho]

    ((nome, fixa, filhos, fim),) = blocos(versao, 0, len(versao))
    assinatura, _, fa, fb, pa, pb = struct.unpack_from("<6I", fixa)
    if nome != "VS_VERSION_INFO" or assinatura != 0xFEEF04BD:
        sys.exit("versao.py: not a VS_VERSIONINFO")
    print(f"file version: {fa >> 16}.{fa & 0xFFFF}.{fb >> 16}.{fb & 0xFFFF}")
    print(f"product version: {pa >> 16}.{pa & 0xFFFF}.{pb >> 16}.{pb & 0xFFFF}")
    for nome, _, netos, fim_bloco in blocos(versao, filhos, fim):
        if nome != "StringFileInfo":
            continue
        for tabela, _, cadeias, fim_tabela in blocos(versao, netos, fim_bloco):
            print(f"table: {tabela}")
            for chave, valor, _, _ in blocos(versao, cadeias, fim_tabela):
                print(f"{chave}: {valor.decode('utf-16-le').rstrip(chr(0))}")


if __name__ == "__main__":
    main()
