#!/usr/bin/python3
"""Takes the README's pictures of the page in headless Chromium: the step
view on "(a + b) * c" at its fourth step (passo.png), practice on it at that
step after a wrong first try (pratica.png), and a worksheet (folha.png).

Usage: web/captura.py [PAGE [FOLDER]]
       (build/web/sufixada.html and web by default)
"""

import pathlib
import sys
import tempfile
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/web"))
import chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

pagina = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/sufixada.html").resolve().as_uri()
pasta = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "web")
EXEMPLO = urllib.parse.quote("(a + b) * c", safe="")


def espera(d, condicao):
    WebDriverWait(d, 10).until(lambda d: d.execute_script(condicao))


def responde(d, pilha, saida):
    d.find_element(By.ID, "resposta-pilha").send_keys(pilha)
    d.find_element(By.ID, "resposta-saida").send_keys(saida + Keys.ENTER)


with tempfile.TemporaryDirectory() as perfil:
    d = chromium.inicia(perfil)
    d.set_window_size(900, 2400)  # tall enough for each whole section
    d.get(f"{pagina}#{EXEMPLO}")
    espera(d, "return document.getElementById('frase').textContent !== ''")
    for _ in range(3):
        d.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    d.find_element(By.ID, "passos").screenshot(str(pasta / "passo.png"))

    # Right at "(" and "a", wrong at "+": the page tells what and why.
    d.get(f"{pagina}?pratica#{EXEMPLO}")
    espera(d, "return !document.getElementById('pratica').hidden")
    for pilha, saida in (("(", ""), ("(", "a")):
        responde(d, pilha, saida)
        d.switch_to.active_element.send_keys(Keys.ENTER)
    responde(d, "+", "a(")
    d.find_element(By.ID, "secao-pratica").screenshot(str(pasta / "pratica.png"))

    d.get(f"{pagina}?folha=2024&n=4&nivel=2")
    espera(d, "return document.querySelectorAll('.exercicio').length === 4")
    d.find_element(By.ID, "folha").screenshot(str(pasta / "folha.png"))
    d.quit()
for f in ("passo", "pratica", "folha"):
    print(pasta / f"{f}.png")
