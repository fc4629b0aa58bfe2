"""Evaluation practice in headless Chromium: from the address, from
"Converta e avalie" on the step view and on a conversion's score, every
answer checked against the native evaluator (tests/avalia).
"""

import os
import re
import subprocess
import urllib.parse

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from comum import PROGRAMA, esquema, violacoes
from test_pratica import abre, js, passo, responde, segue

AVALIA = os.environ.get("AVALIA", os.path.join(os.path.dirname(PROGRAMA), "tests/avalia"))


def certas(sufixada, valores):
    """The value stack after each symbol, by its question's data-passo, and
    the result at "fim", as the native evaluator writes them."""
    saida = subprocess.run([AVALIA, sufixada, *(f"{l}={v}" for l, v in valores.items())],
                           capture_output=True, check=True).stdout.decode()
    pilhas = re.findall(r"^pilha: (.*) $", saida, re.M)
    r = {str(k + 1): p for k, p in enumerate(pilhas)}
    r["fim"] = re.search(r"^resultado: (.*)$", saida, re.M).group(1)
    return r


def em_avaliacao(d):
    WebDriverWait(d, 10).until(lambda d: js(d, """const p = document.getElementById('pratica');
        return !p.hidden && p.dataset.tipo === 'avaliacao'"""))


def valores_da_pagina(d):
    """The letters' values as the question shows them: "a = 2, b = 5"."""
    texto = js(d, "return document.getElementById('valores-pergunta').textContent")
    return {l: int(v.replace("−", "-")) for l, v in re.findall(r"(\w) = (−?\d+)", texto)}


def expressao(d):
    return d.find_element(By.ID, "pratica").get_attribute("data-expressao")


def acerta_tudo(d, sufixada, valores):
    """Answers every question right; gives the questions' data-passo."""
    r = certas(sufixada, valores)
    pedidos = []
    while True:
        p = passo(d)
        pedidos.append(p)
        certo, frases = responde(d, None, r[p])
        assert (certo, frases[0].split(" ")[0]) == ("sim", "Certo!"), (p, frases)
        segue(d)
        if p == "fim":
            return pedidos


def placar(d):
    e = d.find_element(By.ID, "placar")
    assert e.is_displayed()
    return e.get_attribute("data-certas"), e.get_attribute("data-total")


def test_avaliacao_do_endereco(navegador):
    d = navegador
    abre(d, "?avaliar&valores=a%3D2%2Cb%3D5", "a b + 3 /")
    em_avaliacao(d)
    assert d.find_element(By.ID, "valores-pergunta").text == "a = 2, b = 5"
    assert not d.find_element(By.ID, "linha-saida-antes").is_displayed()
    assert not d.find_element(By.ID, "campo-pilha").is_displayed()
    assert js(d, "return document.getElementById('enunciado').textContent") == \
        "Passo 1: chega “a”, que vale 2. Como fica a pilha de valores depois dele?"
    assert acerta_tudo(d, "ab+3/", {"a": 2, "b": 5}) == ["1", "2", "3", "4", "5", "fim"]
    assert placar(d) == ("6", "6")
    novos = [a.get_attribute("href") for a in d.find_elements(By.CSS_SELECTOR, "#placar a:not([data-passo])")]
    assert len(novos) == 2 and all("?avaliar#" in h for h in novos)


def test_erros_e_dica(navegador):
    d = navegador
    abre(d, "?avaliar", "8 3 - 2 /")
    em_avaliacao(d)
    retorno = d.find_element(By.ID, "retorno")
    for pilha in ("8", "8 3"):
        assert responde(d, None, pilha)[0] == "sim"
        segue(d)
    # A hint tells what the step does, with its values, but not its result.
    d.find_element(By.ID, "dica").click()
    assert retorno.get_attribute("data-dica") == "sim"
    assert "8 − 3" in retorno.text and "5" not in retorno.text
    certo, frases = responde(d, None, "-5")
    assert (certo, retorno.get_attribute("data-erro")) == ("nao", "operandos-trocados")
    assert frases[0] == "Você fez 3 − 8 = −5, com os operandos trocados: o que estava embaixo, 8, vem primeiro, e 8 − 3 = 5."
    assert responde(d, None, "5")[0] == "sim"
    segue(d)
    assert responde(d, None, "5 2")[0] == "sim"
    segue(d)
    # Wrong twice: the answer is given, and no third try.
    certo, frases = responde(d, None, "2")
    assert (certo, retorno.get_attribute("data-erro")) == ("nao", "divisao-inteira")
    certo, frases = responde(d, None, "2,5 1")
    assert certo == "nao" and frases[-1] == "A resposta certa: 5/2."
    assert not d.find_element(By.ID, "conferir").is_enabled()
    segue(d)
    assert responde(d, None, "5/2")[0] == "sim"
    segue(d)
    # Right at the first try: 1, 2, 4 and the result; 3 had its hint.
    assert placar(d) == ("4", "6")
    revisar = [a.get_attribute("data-passo") for a in d.find_elements(By.CSS_SELECTOR, "#placar a[data-passo]")]
    assert revisar == ["3", "5"]


def test_converta_e_avalie_no_passo_a_passo(navegador):
    d = navegador
    abre(d, infixa="(a+b")
    assert not d.find_element(By.ID, "linha-avaliar").is_displayed()
    # Letters get small values, drawn again where they would divide by zero.
    for _ in range(8):
        abre(d, infixa="a/(b-c)")
        d.find_element(By.ID, "avaliar-resultado").click()
        em_avaliacao(d)
        assert expressao(d) == "abc-/"
        # The address is still the box's expression's.
        assert urllib.parse.unquote(urllib.parse.urlparse(d.current_url).fragment) == "a/(b-c)"
        v = valores_da_pagina(d)
        assert sorted(v) == ["a", "b", "c"] and all(1 <= x <= 9 for x in v.values()) and v["b"] != v["c"]
    acerta_tudo(d, "abc-/", v)
    assert placar(d) == ("6", "6")


def test_converta_e_avalie_no_placar_da_conversao(navegador):
    d = navegador
    abre(d, "?pratica", "2*3+4")
    botao = d.find_element(By.ID, "avaliar-pratica")
    for p, (pilha, saida) in [("1", ("", "2")), ("2", ("*", "2")), ("3", ("*", "23")), ("4", ("+", "23*")),
                              ("5", ("+", "23*4")), ("fim", (None, "23*4+"))]:
        assert passo(d) == p
        assert not botao.is_displayed()
        assert responde(d, pilha, saida)[0] == "sim"
        segue(d)
    assert botao.is_displayed()
    botao.click()
    em_avaliacao(d)
    assert expressao(d) == "23*4+"
    assert not d.find_element(By.ID, "linha-valores").is_displayed()
    acerta_tudo(d, "23*4+", {})
    assert placar(d) == ("6", "6")


def test_o_que_nao_se_avalia(navegador):
    d = navegador
    abre(d, "?avaliar", "3 0 /")
    aviso = d.find_element(By.ID, "aviso-avaliacao")
    WebDriverWait(d, 10).until(lambda d: aviso.is_displayed())
    assert aviso.text == "Esta expressão não pode ser avaliada. No “/”, a divisão é por zero, que não tem valor."
    assert not d.find_element(By.ID, "pratica").is_displayed()


def test_valores_que_nao_se_leem(navegador):
    d = navegador
    abre(d, "?avaliar&valores=a%3Dx", "a 2 +")
    em_avaliacao(d)
    aviso = d.find_element(By.ID, "aviso-avaliacao")
    assert aviso.text == "Os valores devem ser como a=2,b=5, e não “a=x”: a página deu outros."
    v = valores_da_pagina(d)
    assert list(v) == ["a"] and 1 <= v["a"] <= 9
    acerta_tudo(d, "a2+", v)


@pytest.mark.parametrize("escuro", [False, True], ids=["claro", "escuro"])
def test_axe_nada_encontra(navegador, axe, escuro):
    """A question with the letters' values, a named mistake and the score,
    on screen in both schemes; an evaluation sheet."""
    d = navegador
    esquema(d, escuro)
    try:
        abre(d, "?avaliar&valores=a%3D7%2Cb%3D2", "a b /")
        em_avaliacao(d)
        assert violacoes(d, axe) == []
        for pilha in ("7", "7 2"):
            responde(d, None, pilha)
            segue(d)
        responde(d, None, "3")
        assert d.find_element(By.ID, "retorno").get_attribute("data-erro") == "divisao-inteira"
        assert violacoes(d, axe) == []
        abre(d, "?folha=20240601&n=3&nivel=1&tipo=avaliar")
        WebDriverWait(d, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#chaves .chave"))
        assert violacoes(d, axe) == []
    finally:
        esquema(d, False)
