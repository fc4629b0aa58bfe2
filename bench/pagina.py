#!/usr/bin/python3
"""Measures the web page in headless Chromium on expressions of 10,000
characters, whose traces are tens of megabytes:

 - from the start of the page's load to its result line and its first
   step, as written into the page and as next painted;
 - from a key press (End, Home, the arrows) to the step it asks for;

and in practice and worksheets:

 - from the start of the load of a worksheet's link of 12 exercises to the
   worksheet shown, and painted;
 - from a click on #conferir to the answer in #retorno, and painted, on a
   short expression and on one of 10,000 characters.

Each figure is the median of several runs, with the worst beside it.

Practice is answered right by the native tool's trace (SUFIXADA, or
build/default/sufixada).

Usage: bench/pagina.py [PAGE]   (build/web/sufixada.html by default)
"""

import pathlib
import re
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/web"))
import chromium  # noqa: E402
from comum import respostas  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

CARGAS = 7
TECLAS = [Keys.END, Keys.HOME] + [Keys.ARROW_RIGHT] * 10 + [Keys.END] + [Keys.ARROW_LEFT] * 10

# Notes, in page time (ms since the load began), when #resultado and #frase
# first get text, and the frame after; and, for each key, how long from the
# key's event to the new step in #frase, and to the frame after it.
# The page's script may run before DOMContentLoaded, so the observers start
# as soon as the elements that they watch are parsed.
QUANDO_HOUVER = """
window.quando_houver = (ids, f) => {
    const ha = () => ids.every((id) => document.getElementById(id));
    if (ha())
        return f();
    const o = new MutationObserver(() => {
        if (ha()) {
            o.disconnect();
            f();
        }
    });
    o.observe(document, {childList: true, subtree: true});
};
"""
ESPIAO = QUANDO_HOUVER + """
window.medidas = {teclas: []};
const depois_do_quadro = (f) => requestAnimationFrame(() => setTimeout(f));
addEventListener('keydown', (e) => { window.tecla = e.timeStamp; }, true);
quando_houver(['resultado', 'frase'], () => {
    const m = window.medidas;
    new MutationObserver(() => {
        const agora = performance.now();
        if (m.resultado === undefined && document.getElementById('resultado').textContent) {
            m.resultado = agora;
            depois_do_quadro(() => { m.resultado_pintado = performance.now(); });
        }
    }).observe(document.getElementById('resultado'), {childList: true, characterData: true, subtree: true});
    new MutationObserver(() => {
        const agora = performance.now();
        if (m.passo === undefined) {
            m.passo = agora;
            depois_do_quadro(() => { m.passo_pintado = performance.now(); });
        } else if (window.tecla !== undefined) {
            const t = window.tecla;
            window.tecla = undefined;
            depois_do_quadro(() => m.teclas.push([agora - t, performance.now() - t]));
        }
    }).observe(document.getElementById('frase'), {childList: true, characterData: true, subtree: true});
});
"""


def mede(d, infixa, pagina):
    url = pagina.resolve().as_uri() + "#" + urllib.parse.quote(infixa, safe="")
    cargas = []
    teclas = []
    for _ in range(CARGAS):
        d.get("about:blank")
        d.get(url)
        WebDriverWait(d, 30).until(
            lambda d: d.execute_script("return window.medidas.passo_pintado !== undefined"))
        cargas.append(d.execute_script("return window.medidas"))
        corpo = d.find_element(By.TAG_NAME, "body")
        for k, tecla in enumerate(TECLAS):
            corpo.send_keys(tecla)
            WebDriverWait(d, 10).until(
                lambda d: d.execute_script("return window.medidas.teclas.length") == k + 1)
        teclas += d.execute_script("return window.medidas.teclas")
    # The page says how large the trace is: 1.234.567 bytes.
    nota = d.find_element(By.ID, "nota-saida").get_attribute("textContent")
    return cargas, teclas, int(re.match(r"O texto tem ([\d.]+) bytes", nota)[1].replace(".", ""))


# Notes when the worksheet is shown, and the frame after; and for each
# click on #conferir, how long to the answer in #retorno and to the frame
# after it.
ESPIAO_PRATICA = """
window.medidas_pratica = {conferir: []};
const quadro_depois = (f) => requestAnimationFrame(() => setTimeout(f));
addEventListener('click', (e) => {
    if (e.target.id === 'conferir') window.clique = e.timeStamp;
}, true);
quando_houver(['folha', 'retorno'], () => {
    const m = window.medidas_pratica;
    new MutationObserver(() => {
        const agora = performance.now();
        if (m.folha === undefined && !document.getElementById('folha').hidden) {
            m.folha = agora;
            quadro_depois(() => { m.folha_pintada = performance.now(); });
        }
    }).observe(document.getElementById('folha'), {attributes: true});
    new MutationObserver(() => {
        const agora = performance.now();
        if (window.clique !== undefined) {
            const t = window.clique;
            window.clique = undefined;
            quadro_depois(() => m.conferir.push([agora - t, performance.now() - t]));
        }
    }).observe(document.getElementById('retorno'), {childList: true});
});
"""
FOLHA = "?folha=20240601&n=12&nivel=3"
PERGUNTAS = 20


def mede_folha(d, pagina):
    vezes = []
    for _ in range(CARGAS):
        d.get("about:blank")
        d.get(pagina.resolve().as_uri() + FOLHA)
        WebDriverWait(d, 30).until(
            lambda d: d.execute_script("return window.medidas_pratica.folha_pintada !== undefined"))
        vezes.append(d.execute_script("return window.medidas_pratica"))
    return vezes


def mede_conferir(d, pagina, infixa):
    """Answers PERGUNTAS questions or all there are, each wrong and then
    right, clicking #conferir; the right answer is the native tool's."""
    certas = respostas(infixa)
    d.get("about:blank")
    d.get(pagina.resolve().as_uri() + "?pratica#" + urllib.parse.quote(infixa, safe=""))
    WebDriverWait(d, 30).until(lambda d: d.execute_script("return !document.getElementById('pratica').hidden"))
    total = int(d.find_element(By.ID, "progresso").text.split()[-1])  # Pergunta 1 de N
    conferir = d.find_element(By.ID, "conferir")
    for k in range(min(PERGUNTAS, total)):
        for certa in (False, True):
            passo = d.find_element(By.ID, "pergunta").get_attribute("data-passo")
            d.execute_script("""
                document.getElementById('resposta-pilha').value = arguments[0];
                document.getElementById('resposta-saida').value = arguments[1];""",
                             *(certas[passo] if certa else ("x", "x")))
            conferir.click()
            WebDriverWait(d, 10).until(
                lambda d: d.execute_script("return window.medidas_pratica.conferir.length") == 2 * k + certa + 1)
        d.find_element(By.ID, "seguir").click()
    return d.execute_script("return window.medidas_pratica.conferir")


def cifra(valores):
    return f"{statistics.median(valores):.1f} (worst {max(valores):.1f})"


def main():
    pagina = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/sufixada.html")
    cargas = {
        "sum of products": chromium.soma_de_produtos(10000),
        "flat chain": ("a+b*c-d/e" * 1112)[:10000],
    }
    print(f"{CARGAS} loads of each, {len(TECLAS)} key presses after each load\n")
    print("| workload | input chars | trace bytes | load to result line ms | load to first step ms "
          "| to first step, painted ms | key to step ms | key to step, painted ms |")
    print("| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |")
    with tempfile.TemporaryDirectory() as perfil:
        d = chromium.inicia(perfil)
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ESPIAO})
        for nome, infixa in cargas.items():
            m, t, tamanho = mede(d, infixa, pagina)
            print(f"| {nome} | {len(infixa)} | {tamanho} | {cifra([x['resultado'] for x in m])} "
                  f"| {cifra([x['passo'] for x in m])} | {cifra([x['passo_pintado'] for x in m])} "
                  f"| {cifra([x[0] for x in t])} | {cifra([x[1] for x in t])} |")

        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ESPIAO_PRATICA})
        f = mede_folha(d, pagina)
        print(f"\nA worksheet of 12 exercises at level 3 ({FOLHA}), {CARGAS} loads:\n")
        print("| load to worksheet shown ms | to worksheet, painted ms |")
        print("| ---: | ---: |")
        print(f"| {cifra([x['folha'] for x in f])} | {cifra([x['folha_pintada'] for x in f])} |")

        print(f"\nPractice: {PERGUNTAS} questions or all there are, each answered wrong and then right:\n")
        print("| expression | input chars | #conferir to #retorno ms | to #retorno, painted ms |")
        print("| --- | ---: | ---: | ---: |")
        for nome, infixa in {"(a + b) * c - d / e": "(a + b) * c - d / e",
                             "sum of products": chromium.soma_de_produtos(10000)}.items():
            c = mede_conferir(d, pagina, infixa)
            print(f"| {nome} | {len(infixa)} | {cifra([x[0] for x in c])} | {cifra([x[1] for x in c])} |")
        d.quit()


if __name__ == "__main__":
    main()
