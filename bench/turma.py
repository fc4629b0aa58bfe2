#!/usr/bin/python3
"""Measures the class view (?turma) in headless Chromium on 200 students'
report codes, each in an e-mail of its own with its headers, the code
wrapped at 76 columns as mail programs send it:

 - opened as a .txt file: from the file input's change event to the table
   of 200 rows, the picture and the notices written into the page, and to
   the frame after that, painted;
 - pasted: from the paste's input event, through the page's pause of 150 ms
   for typing to stop, to the same;
 - the same file with one character of every code changed, so that each
   line is a notice that names the character: the slow path, where every
   slip of one character is tried;
 - a file of one line, "SUFIXADA1-" and 200,000 capitals: a code far past
   any length that it can give, which no slip of one character mends.

Each figure is the median of several runs, with the worst beside it. The
codes are written by the page's own module (web/logica/relatorio.js) under
Node, each student's progress different.

Usage: bench/turma.py [PAGE]   (build/web/sufixada.html by default)
"""

import json
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/web"))
import chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

RAIZ = pathlib.Path(__file__).resolve().parents[1]
ALUNOS = 200
VEZES = 7
LONGA = 200000  # symbols on the one line
LONGOS = 1000  # codes of the longest length, each failing its check
SEM_DIGITOS = str.maketrans("0189", "ABCD")  # a code's symbols hold no 0, 1, 8 or 9

# 200 students, each at a level, with counts and marks of their own.
GERA = """
import {codigo_do_relatorio, dados_do_relatorio} from "%s";
const marcas = ["certa", "ajuda", "errada"];
const regras = ["operando", "empilha", "mesmo-nivel", "precedencia", "abre", "fecha", "aninhados", "fim"];
const codigos = [];
for (let i = 0; i < %d; i++) {
	const nivel = 1 + (i %% 3);
	const historico = {};
	regras.forEach((r, k) => {
		historico[r] = Array.from({length: 1 + (i + k) %% 5}, (_, j) => marcas[(i * 7 + j * k) %% 3 === 0 ? 1 + (j %% 2) : 0]);
	});
	const [certas, ajudadas, erradas] = [40 + i %% 37, i %% 11, i %% 13];
	const p = {nivel, exercicios: 3 + i %% 40, perguntas: certas + ajudadas + erradas, certas, ajudadas, erradas,
		tempo: 60 * (5 + i %% 90), concluido: false, historico};
	codigos.push(codigo_do_relatorio(dados_do_relatorio(p, `Aluno ${i + 1} da Conceição`, Date.UTC(2026, 11, 20) + i * 60000, i + 1)));
}
console.log(JSON.stringify(codigos));
"""

# Notes when the file input changes or the box gets its paste, and when the
# table has all its rows, and the frame after.
ESPIAO = """
window.medidas = [];
const depois_do_quadro = (f) => requestAnimationFrame(() => setTimeout(f));
addEventListener('change', (e) => { window.comeco = e.timeStamp; }, true);
addEventListener('input', (e) => { window.comeco = e.timeStamp; }, true);
new MutationObserver(() => {
    const corpo = document.querySelector('#tabela-turma tbody');
    if (window.comeco !== undefined && corpo && corpo.rows.length === window.esperadas) {
        const t = window.comeco;
        window.comeco = undefined;
        const escrito = performance.now() - t;
        depois_do_quadro(() => medidas.push([escrito, performance.now() - t]));
    }
}).observe(document, {childList: true, subtree: true});
"""


def correio(codigos):
    """Each code in a mail of its own, wrapped at 76 columns."""
    partes = []
    for i, c in enumerate(codigos):
        linhas = [c[k:k + 76] for k in range(0, len(c), 76)]
        partes.append(f"De: Aluno {i + 1} <aluno{i + 1}@escola.edu.br>\nEnviado: sexta-feira, 25 de dezembro de 2026\n"
                      f"Assunto: Relatório\n\nProfessora, segue o meu código:\n\n" + "\n".join(linhas) + "\n\nObrigado!\n")
    return "\n".join(partes)


def cifra(valores):
    return f"{statistics.median(valores):.1f} (worst {max(valores):.1f})"


def main():
    pagina = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else RAIZ / "build/web/sufixada.html")
    gera = GERA % ((RAIZ / "web/logica/relatorio.js").as_uri(), ALUNOS)
    codigos = json.loads(subprocess.run(["node", "--input-type=module", "-e", gera], capture_output=True, check=True,
                                        text=True).stdout)
    texto = correio(codigos)
    with tempfile.TemporaryDirectory() as perfil, tempfile.TemporaryDirectory() as pasta:
        arquivo = pathlib.Path(pasta) / "turma.txt"
        arquivo.write_text(texto)
        ruins = pathlib.Path(pasta) / "ruins.txt"
        ruins.write_text(correio([c[:30] + ("B" if c[30] == "A" else "A") + c[31:] for c in codigos]))
        longa = pathlib.Path(pasta) / "longa.txt"
        longa.write_text("SUFIXADA1-" + "A" * LONGA + "\n")
        longos = pathlib.Path(pasta) / "longos.txt"
        longos.write_text("".join(f"SUFIXADA1-77{str(k).zfill(4).translate(SEM_DIGITOS)}{'QZ' * 509}B\n" for k in range(LONGOS)))
        arquivos = {"file": arquivo, "damaged": ruins, "long": longa, "longs": longos}
        esperado = {"file": f"{ALUNOS} alunos na tabela.", "paste": f"{ALUNOS} alunos na tabela.",
                    "damaged": f"0 alunos na tabela; {ALUNOS} códigos com problema, explicados abaixo.",
                    "long": "0 alunos na tabela; 1 código com problema, explicado abaixo.",
                    "longs": f"0 alunos na tabela; {LONGOS} códigos com problema, explicados abaixo."}
        d = chromium.inicia(perfil)
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ESPIAO})
        # Each run reads a class of its own, not the one kept by the run before.
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "localStorage.removeItem('sufixada-turma')"})
        vezes = {"file": [], "paste": [], "damaged": [], "long": [], "longs": []}
        for _ in range(VEZES):
            for modo in vezes:
                d.get("about:blank")
                d.get(pagina.resolve().as_uri() + "?turma")
                WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "turma").is_displayed())
                d.execute_script("window.esperadas = arguments[0]", ALUNOS if modo in ("file", "paste") else 0)
                if modo != "paste":
                    d.find_element(By.ID, "arquivos-turma").send_keys(str(arquivos[modo]))
                else:
                    d.execute_script("""const c = document.getElementById('codigos-turma');
                        c.value = arguments[0];
                        c.dispatchEvent(new Event('input'));""", texto)
                WebDriverWait(d, 30).until(lambda d: d.execute_script("return medidas.length") == 1)
                resumo = d.find_element(By.ID, "resumo-turma").text
                assert resumo == esperado[modo], resumo
                vezes[modo].append(d.execute_script("return medidas[0]"))
        d.quit()
    print(f"{ALUNOS} codes in {len(texto.splitlines())} lines of mail ({len(texto.encode())} bytes), {VEZES} runs each:\n")
    print("| how they come in | to the table and picture written ms | to them painted ms |")
    print("| --- | ---: | ---: |")
    for modo, nome in (("file", "a .txt file opened"), ("paste", "pasted (with the 150 ms pause)"),
                       ("damaged", "a .txt file, every code with a character changed"),
                       ("long", f"a .txt file of one line of {LONGA:,} symbols"),
                       ("longs", f"a .txt file of {LONGOS:,} codes of 1,025 symbols, each failing its check")):
        print(f"| {nome} | {cifra([x[0] for x in vezes[modo]])} | {cifra([x[1] for x in vezes[modo]])} |")


if __name__ == "__main__":
    main()
