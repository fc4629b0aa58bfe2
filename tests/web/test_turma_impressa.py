"""The class view of a class of 60 printed on A4 in Chromium, Firefox and
WebKit, the engine of Safari: on every page that holds students, the
table's heading with the view's title and the moment of the print, each
student once, and no table's border past the page's margin.

The engines print through the launchers of test_impressao.py; pdftotext
and pdftoppm (Debian: poppler-utils) read the pages.
"""

import json
import re
import subprocess

import pytest

from comum import PAGINA, RAIZ, paginas_de_texto
from test_impressao import A4, imprime

ALUNOS = 60
PPP = 150  # pixels an inch, for reading the borders
# The codes of a class, made by the page's own encoder.
CODIGOS = """
import {codigo_do_relatorio, dados_do_relatorio} from "./web/logica/relatorio.js";
import {progresso} from "./tests/node/relatorio_exemplo.js";
for (let i = 1; i <= %d; i++) {
	const p = progresso({exercicios: i, perguntas: 10 + i, certas: 10 + i - (i %% 7), ajudadas: 0, erradas: i %% 7});
	const nome = `Aluna ${String(i).padStart(2, "0")} Albuquerque`;
	console.log(codigo_do_relatorio(dados_do_relatorio(p, nome, Date.UTC(2026, 11, 25, 10, i), 0x1000 + i)));
}
""" % ALUNOS
PRONTO = """(() => {
    const t = document.getElementById('codigos-turma');
    if (!t || document.getElementById('turma').hidden)
        return false;
    if (t.value === '') {
        t.value = %s;
        t.dispatchEvent(new Event('input'));
        return false;
    }
    return document.querySelectorAll('#tabela-turma tbody tr').length === %d;
})()"""


@pytest.fixture(scope="module")
def codigos():
    r = subprocess.run(["node", "--input-type=module", "-e", CODIGOS], cwd=RAIZ, capture_output=True, text=True,
                       check=True)
    return r.stdout


def margens(arquivo, pagina):
    """Millimetres from the paper's left edge to the leftmost long vertical
    line of the page (a table's border), and from the rightmost one to the
    right edge."""
    pgm = subprocess.run(["pdftoppm", "-gray", "-r", str(PPP), "-f", str(pagina), "-l", str(pagina), arquivo],
                         capture_output=True, check=True).stdout
    m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", pgm)
    largura, altura = int(m.group(1)), int(m.group(2))
    pixels = pgm[m.end():]

    def mais_longa(x):
        maior = corrida = 0
        for y in range(altura):
            corrida = corrida + 1 if pixels[y * largura + x] < 230 else 0
            maior = max(maior, corrida)
        return maior
    # 15 mm of dark pixels in a row: no letter is that tall.
    linhas = [x for x in range(largura) if mais_longa(x) > 15 * PPP / 25.4]
    assert linhas, f"{arquivo}: no table's border on page {pagina}"
    return min(linhas) * 25.4 / PPP, (largura - 1 - max(linhas)) * 25.4 / PPP


@pytest.mark.parametrize("motor", ["chromium", "firefox", "webkit"])
def test_turma_impressa(motor, codigos, request, poppler, tmp_path):
    arquivo = tmp_path / f"turma-{motor}.pdf"
    p = {"pronto": PRONTO % (json.dumps(codigos), ALUNOS), "papel": A4, "trabalhos": [
        {"endereco": PAGINA.resolve().as_uri() + "?turma", "classe": None, "pdf": str(arquivo)}]}
    imprime(motor, request, p)
    paginas = paginas_de_texto(arquivo)
    alunos = [re.findall(r"Aluna (\d\d) Albuquerque", t) for t in paginas]
    assert sorted(n for a in alunos for n in a) == [f"{i:02}" for i in range(1, ALUNOS + 1)], motor
    assert sum(1 for a in alunos if a) >= 2, f"{motor}: the class fits one page, which shows nothing"
    for k, (texto, a) in enumerate(zip(paginas, alunos), 1):
        if a or "Dominaram" in texto:
            # The tables stand within the page's margins, as far from the
            # right edge as from the left: none runs off the paper.
            esquerda, direita = margens(arquivo, k)
            assert abs(esquerda - direita) < 1.5, f"{motor}: page {k}'s margins, {esquerda:.1f} and {direita:.1f} mm"
        if not a:
            continue
        assert re.search(r"Relatórios da turma, \d\d/\d\d/\d{4} \d\d:\d\d: alunos", texto), f"{motor}: page {k}"
        cabeca = re.search(r"Nome\s+Nível", texto)
        assert cabeca and cabeca.start() < texto.index(f"Aluna {a[0]}"), f"{motor}: page {k} has no heading"
