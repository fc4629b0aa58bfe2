"""The core of the page's tests (tests/web/nucleo.mjs) in Chromium and in
WebKit, the engine of Safari: each case in each engine, step by step.
Firefox goes through the same table in tests/web/nucleo.test.mjs.
"""

import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import webkit
from comum import PAGINA, RAIZ

if not shutil.which("node"):
    NOTA = "node not found (Debian: nodejs): it gives the cases and what they expect"
    if os.environ.get("CI") == "true":
        raise RuntimeError(NOTA)
    pytest.skip(NOTA, allow_module_level=True)

CASOS = json.loads(subprocess.run(["node", RAIZ / "tests/web/nucleo.mjs"], capture_output=True, check=True).stdout)
PRAZO = 10


@pytest.fixture(scope="module")
def webkit_e_pasta():
    with tempfile.TemporaryDirectory() as perfil, tempfile.TemporaryDirectory() as baixados:
        try:
            d = webkit.inicia(perfil, baixados)
        except FileNotFoundError as e:
            if os.environ.get("CI") == "true":
                pytest.fail(f"{e}; under CI every engine runs")
            pytest.skip(str(e))
        yield d, baixados
        d.quit()


@pytest.fixture
def motor(request):
    """The engine's driver and the folder that it downloads into."""
    if request.param == "chromium":
        return request.getfixturevalue("navegador"), str(request.getfixturevalue("pasta_baixados"))
    return request.getfixturevalue("webkit_e_pasta")


def resolve(esperado):
    if isinstance(esperado, dict) and "calcula" in esperado:
        r = subprocess.run(["node", RAIZ / "tests/web/esperado.mjs", json.dumps(esperado)], capture_output=True,
                           check=True)
        return json.loads(r.stdout)
    return esperado


class Roteiro:
    """Runs a case's steps in one engine."""

    def __init__(self, d, pasta):
        self.d, self.pasta, self.guardados = d, pasta, {}

    def valor(self, js):
        return self.d.execute_script(f"return ({js})")

    def esperado(self, e):
        if isinstance(e, dict) and "guardado" in e:
            return self.guardados[e["guardado"]]
        if isinstance(e, dict) and "da_pagina" in e:
            e = {"calcula": e["calcula"], "de": self.valor(e["da_pagina"])}
        return resolve(e)

    def espera_a_ferramenta(self):
        WebDriverWait(self.d, 20).until(lambda d: d.execute_script(
            "return document.getElementById('contagem').textContent !== ''"))

    def abre(self, sufixo):
        self.d.get("about:blank")
        self.d.get(PAGINA.resolve().as_uri() + sufixo)
        self.espera_a_ferramenta()

    def recarrega(self):
        self.d.refresh()
        self.espera_a_ferramenta()

    def executa(self, js):
        self.d.execute_script(js)

    def clica(self, seletor):
        self.d.find_element(By.CSS_SELECTOR, seletor).click()

    def escreve(self, seletor, texto):
        campo = self.d.find_element(By.CSS_SELECTOR, seletor)
        campo.send_keys(Keys.CONTROL, "a")
        campo.send_keys(Keys.BACKSPACE, texto.replace("\n", Keys.ENTER))

    def enter(self):
        self.d.switch_to.active_element.send_keys(Keys.ENTER)

    def igual(self, js, esperado):
        esperado = self.esperado(esperado)
        prazo = time.monotonic() + PRAZO
        while (v := self.valor(js)) != esperado and time.monotonic() < prazo:
            time.sleep(0.05)
        assert v == esperado, js

    def guarda(self, nome, js):
        self.guardados[nome] = self.valor(js)

    def baixa(self, seletor, js_nome, esperado):
        arquivo = pathlib.Path(self.pasta, self.valor(js_nome))
        esperado = self.esperado(esperado).encode()
        arquivo.unlink(missing_ok=True)
        self.d.find_element(By.CSS_SELECTOR, seletor).send_keys(Keys.ENTER)
        prazo = time.monotonic() + PRAZO
        lido = None
        while time.monotonic() < prazo:
            if arquivo.exists() and (lido := arquivo.read_bytes()) == esperado:
                break
            time.sleep(0.05)
        assert lido == esperado, arquivo
        arquivo.unlink()

    def acerta_o_exercicio(self):
        certas = resolve({"calcula": "respostas", "de": self.valor("document.getElementById('pratica').dataset.expressao")})
        while True:
            p = self.valor("document.getElementById('pergunta').dataset.passo")
            pilha, saida = certas[p]
            if p != "fim":
                self.escreve("#resposta-pilha", pilha)
            self.escreve("#resposta-saida", saida + "\n")
            self.igual("[document.getElementById('retorno').dataset.certo, document.activeElement.id]",
                       ["sim", "seguir"])
            self.enter()
            if p == "fim":
                return


@pytest.mark.parametrize("motor", ["chromium", "webkit"], indirect=True)
@pytest.mark.parametrize("caso", CASOS, ids=[c["nome"] for c in CASOS])
def test_nucleo(motor, caso, request):
    nome = request.node.callspec.params["motor"]
    if nome in caso.get("pula", {}):
        pytest.skip(caso["pula"][nome])
    r = Roteiro(*motor)
    for verbo, *args in caso["passos"]:
        getattr(r, verbo)(*args)
