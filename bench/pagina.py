#!/usr/bin/python3
"""Measures the web page in headless Chromium on expressions of 10,000
characters, whose traces are tens of megabytes:

 - from the start of the page's load to its result line and its first
   step, as written into the page and as next painted;
 - from a key press (End, Home, the arrows) to the step it asks for.

Each figure is the median of several runs, with the worst beside it.

Usage: bench/pagina.py [PAGE]   (build/web/sufixada.html by default)
"""

import pathlib
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/web"))
import chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

CARGAS = 7
TECLAS = [Keys.END, Keys.HOME] + [Keys.ARROW_RIGHT] * 10 + [Keys.END] + [Keys.ARROW_LEFT] * 10

# Notes, in page time (ms since the load began), when #resultado and #frase
# first get text, and the frame after; and, for each key, how long from the
# key's event to the new step in #frase, and to the frame after it.
ESPIAO = """
window.medidas = {teclas: []};
const depois_do_quadro = (f) => requestAnimationFrame(() => setTimeout(f));
addEventListener('keydown', (e) => { window.tecla = e.timeStamp; }, true);
addEventListener('DOMContentLoaded', () => {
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
    return cargas, teclas, d.execute_script("return passos.traco.length")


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

            def cifra(valores):
                return f"{statistics.median(valores):.1f} (worst {max(valores):.1f})"

            print(f"| {nome} | {len(infixa)} | {tamanho} | {cifra([x['resultado'] for x in m])} "
                  f"| {cifra([x['passo'] for x in m])} | {cifra([x['passo_pintado'] for x in m])} "
                  f"| {cifra([x[0] for x in t])} | {cifra([x[1] for x in t])} |")
        d.quit()


if __name__ == "__main__":
    main()
