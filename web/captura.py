#!/usr/bin/python3
"""Takes the README's picture of the step view: the page in headless
Chromium on "(a + b) * c" at its fourth step.

Usage: web/captura.py [PAGE [PICTURE]]
       (build/web/sufixada.html and web/passo.png by default)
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

pagina = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/sufixada.html")
figura = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "web/passo.png")
with tempfile.TemporaryDirectory() as perfil:
    d = chromium.inicia(perfil)
    d.set_window_size(900, 1000)
    d.get(pagina.resolve().as_uri() + "#" + urllib.parse.quote("(a + b) * c", safe=""))
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "frase").text != "")
    for _ in range(3):
        d.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    d.find_element(By.ID, "passos").screenshot(str(figura))
    d.quit()
print(figura)
