"""The page in a real browser: headless Chromium driven by chromedriver.

The page's #saida must hold the very bytes that the native tool writes, one
character a byte, and its step view and table must show the same steps.

SUFIXADA_PAGINA names the page (build/web/sufixada.html), SUFIXADA the native
tool (build/default/sufixada).
"""

import json
import os
import pathlib
import subprocess
import tempfile
import time
import urllib.parse

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import chromium
from chromium import soma_de_produtos

RAIZ = pathlib.Path(__file__).resolve().parents[2]
PAGINA = pathlib.Path(os.environ.get("SUFIXADA_PAGINA", RAIZ / "build/web/sufixada.html"))
PROGRAMA = os.environ.get("SUFIXADA", str(RAIZ / "build/default/sufixada"))
LIMITE_SAIDA = 1 << 20


@pytest.fixture(scope="module")
def pasta_baixados():
    with tempfile.TemporaryDirectory() as d:
        yield pathlib.Path(d)


@pytest.fixture(scope="module")
def navegador(pasta_baixados):
    with tempfile.TemporaryDirectory() as perfil:
        try:
            d = chromium.inicia(perfil)
        except FileNotFoundError as e:
            pytest.skip(str(e))
        d.execute_cdp_cmd("Browser.setDownloadBehavior",
                          {"behavior": "allow", "downloadPath": str(pasta_baixados)})
        yield d
        d.quit()


def endereco(infixa):
    return PAGINA.resolve().as_uri() + "#" + urllib.parse.quote(infixa, safe="")


def abre(d, infixa):
    """Loads the page anew on infixa and waits for its result line."""
    d.get("about:blank")
    d.get(endereco(infixa))
    WebDriverWait(d, 10).until(lambda d: texto(d, "resultado").startswith("sufixada: "))


def texto(d, id_):
    return d.execute_script(f"return document.getElementById('{id_}').textContent")


def nativa(infixa):
    r = subprocess.run([PROGRAMA, infixa.encode()], capture_output=True, check=True)
    return r.stdout


def como_bytes(t):
    """The page's text, one character a byte."""
    assert all(ord(c) < 256 for c in t), "a character stands for no byte"
    return t.encode("latin-1")


EXPRESSOES = [
    "a+b*c", "(a + b) * c", "a*b+c", "a-b-c", "a/b/c*d", "a+b*(c-d)/e", "a*(b+c)*d",
    "12+3", "-a", "a+*b", "((a))", "()", "(a+b", "((a", "+", "a+", "a,b.c", "a^b", "x",
    "", "  ", "a\tb", "a+b)*c", ")", "(a*b))-(c", "é+ÿ", "x²·(y−1)",
    soma_de_produtos(300),
]


@pytest.mark.parametrize("infixa", EXPRESSOES, ids=repr)
def test_saida_e_a_da_ferramenta(navegador, infixa):
    abre(navegador, infixa)
    esperado = nativa(infixa)
    assert como_bytes(texto(navegador, "saida")) == esperado
    assert texto(navegador, "resultado") == esperado.splitlines()[-1].decode()
    assert texto(navegador, "erro") == ""


def test_trace_grande_so_se_baixa(navegador, pasta_baixados):
    infixa = soma_de_produtos(2000)
    esperado = nativa(infixa)
    assert len(esperado) > LIMITE_SAIDA
    abre(navegador, infixa)
    assert texto(navegador, "saida") == ""
    assert navegador.find_element(By.ID, "nota-saida").is_displayed()
    assert not navegador.find_element(By.ID, "copiar").is_enabled()
    assert texto(navegador, "resultado") == esperado.splitlines()[-1].decode()

    navegador.find_element(By.ID, "baixar").click()
    arquivo = pasta_baixados / "sufixada.txt"
    prazo = time.monotonic() + 10
    while not (arquivo.exists() and arquivo.stat().st_size == len(esperado)):
        assert time.monotonic() < prazo, "the download did not finish"
        time.sleep(0.05)
    assert arquivo.read_bytes() == esperado


def test_converte_ao_digitar(navegador):
    abre(navegador, "")
    campo = navegador.find_element(By.ID, "infixa")
    campo.send_keys("a+b*c")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: abc*+")
    assert navegador.current_url.endswith("#a%2Bb*c")
    assert texto(navegador, "contagem") == "Fim, depois do passo 5"
    assert como_bytes(texto(navegador, "saida")) == nativa("a+b*c")


def vista(d):
    return d.execute_script("""
        const textos = (s) => [...document.querySelectorAll(s)].map((e) => e.textContent);
        return {
            contagem: document.getElementById('contagem').textContent,
            marcado: textos('#vista-infixa .atual'),
            pilha: [...document.querySelectorAll('#vista-pilha li')].map((e) => e.firstChild.textContent),
            topo: textos('#vista-pilha li.topo .rotulo-topo'),
            novos: textos('#vista-saida .novo'),
            saida: textos('#vista-saida span'),
            frase: document.getElementById('frase').textContent,
        };""")


# The expression, the step shown, and what the view must show then: the
# byte marked, the stack from the bottom, the output, the output that this
# step wrote, a part of the sentence.
PASSOS = [
    ("a+b*c", 4, "*", ["+", "*"], ["a", "b"], [], "no topo está “+”, de precedência menor"),
    ("a*b+c", 4, "+", ["+"], ["a", "b", "*"], ["*"], "“*”, de precedência maior"),
    ("a-b-c", 4, "-", ["-"], ["a", "b", "-"], ["-"], "A pilha ficou vazia, e então “-” entra nela"),
    ("(a + b) * c", 4, "+", ["(", "+"], ["a"], [], "no topo está “(”"),
    ("(a + b) * c", 7, ")", ["vazia."], ["a", "b", "+"], ["+"], "fecha o grupo"),
    ("(a + b) * c", 8, "␣", ["vazia."], ["a", "b", "+"], [], "é ignorado"),
    ("a+b)*c", 4, ")", ["vazia."], ["a", "b", "+"], ["+"], "o que deixa a pilha vazia"),
    ("é", 2, "A9", ["vazia."], ["C3", "A9"], ["A9"], "byte A9 é um operando"),
    # The last step empties the stack, top first, into the output.
    ("a+b*c", "fim", "fim", ["vazia."], ["a", "b", "c", "*", "+"], ["*", "+"], "do topo para o fundo"),
    ("(a+b", "fim", "fim", ["vazia."], ["a", "b", "+", "("], ["+", "("], "O “(” nunca foi fechado"),
    ("", "fim", "fim", ["vazia."], [], [], "A expressão está vazia"),
]


@pytest.mark.parametrize("infixa,passo,marcado,pilha,saida,novos,frase", PASSOS,
                         ids=[f"{p[0]!r}-{p[1]}" for p in PASSOS])
def test_vista_do_passo(navegador, infixa, passo, marcado, pilha, saida, novos, frase):
    abre(navegador, infixa)
    corpo = navegador.find_element(By.TAG_NAME, "body")
    n = len(infixa.encode())
    if passo == "fim":
        corpo.send_keys(Keys.HOME)
        corpo.send_keys(Keys.END)
    else:
        corpo.send_keys(Keys.END)
        corpo.send_keys(Keys.HOME)
        for _ in range(passo - 1):
            corpo.send_keys(Keys.ARROW_RIGHT)
    v = vista(navegador)
    assert v["contagem"] == (f"Passo {passo} de {n}" if passo != "fim" else
                             f"Fim, depois do passo {n}" if n else "Fim")
    assert v["marcado"] == [marcado]
    assert v["pilha"] == pilha
    assert v["topo"] == (["topo"] if pilha != ["vazia."] else [])
    assert v["saida"] == saida
    assert v["novos"] == novos
    assert frase in v["frase"]


def test_botoes_e_cursor(navegador):
    abre(navegador, "a+b*c")
    botao = lambda id_: navegador.find_element(By.ID, id_)
    assert not botao("anterior").is_enabled()
    botao("ultimo").click()
    assert vista(navegador)["contagem"] == "Fim, depois do passo 5"
    assert not botao("proximo").is_enabled()
    botao("anterior").click()
    assert vista(navegador)["contagem"] == "Passo 5 de 5"
    assert vista(navegador)["marcado"] == ["c"]
    botao("primeiro").click()
    assert vista(navegador)["pilha"] == ["vazia."]
    cursor = botao("cursor")
    cursor.send_keys(Keys.ARROW_RIGHT)
    cursor.send_keys(Keys.ARROW_RIGHT)
    assert vista(navegador)["contagem"] == "Passo 3 de 5"
    assert vista(navegador)["pilha"] == ["+"]
    cursor.send_keys(Keys.END)
    assert vista(navegador)["contagem"] == "Fim, depois do passo 5"
    assert vista(navegador)["saida"] == list("abc*+")


def linhas_da_tabela(d):
    return d.execute_script("""
        return [...document.querySelectorAll('#tabela tbody tr:not(.espaco)')]
            .map((r) => [...r.cells].map((c) => c.textContent));""")


def tabela_esperada(infixa):
    """The rows that the native trace gives: step, item, pilha, expressao,
    then the last step's, whose output is the result line's text."""
    linhas = nativa(infixa).decode("latin-1").split("\n")
    n = len(infixa.encode())
    resultado = linhas[3 * n][len("sufixada: "):]
    return [[str(k + 1), linhas[3 * k][len("item: "):], linhas[3 * k + 1][len("pilha: "):],
             linhas[3 * k + 2][len("expressao: "):]] for k in range(n)] + [
                 ["fim", "", "vazia.", "".join(c + " " for c in resultado)]]


def respostas_a_vista(d):
    """Where the page shows an answer, and what it shows there."""
    return d.execute_script("""
        const texto = (id) => document.getElementById(id).textContent;
        const visivel = (id) => document.getElementById(id).checkVisibility();
        return {
            pilha: [...document.querySelectorAll('#vista-pilha li')].map((e) => e.firstChild.textContent),
            saida: texto('vista-saida'),
            frase: texto('frase'),
            resultado: texto('resultado'),
            saida_console: visivel('saida') ? texto('saida') : '',
            baixar: !document.getElementById('baixar').disabled,
            copiar: !document.getElementById('copiar').disabled,
        };""")


def test_modo_exercicio_esconde_as_respostas_em_toda_a_pagina(navegador):
    infixa = "(a + b) * c"
    abre(navegador, infixa)
    esperada = tabela_esperada(infixa)
    assert linhas_da_tabela(navegador) == esperada
    fim = navegador.find_element(By.CSS_SELECTOR, 'tr[data-passo="fim"]')
    assert [c.text for c in fim.find_elements(By.TAG_NAME, "td")] == ["fim", "", "vazia.", "a b + c * "]
    navegador.find_element(By.ID, "proximo").click()
    mostradas = respostas_a_vista(navegador)
    assert mostradas["pilha"] == ["("] and mostradas["saida"] == "a"
    assert mostradas["resultado"] == "sufixada: ab+c*" and mostradas["saida_console"]

    navegador.find_element(By.ID, "em-branco").click()
    assert linhas_da_tabela(navegador) == [[p, i, "", ""] for p, i, _, _ in esperada]
    assert respostas_a_vista(navegador) == {
        "pilha": ["escondida"], "saida": "escondida", "frase": "Passo 2: a resposta está escondida.",
        "resultado": "", "saida_console": "", "baixar": False, "copiar": False}
    # The steps still move, and stay hidden.
    navegador.find_element(By.ID, "proximo").click()
    assert respostas_a_vista(navegador)["frase"] == "Passo 3: a resposta está escondida."

    navegador.find_element(By.ID, "em-branco").click()
    assert linhas_da_tabela(navegador) == esperada
    mostradas = respostas_a_vista(navegador)
    assert mostradas["pilha"] == ["("] and mostradas["saida"] == "a"
    assert mostradas["resultado"] == "sufixada: ab+c*"
    assert como_bytes(mostradas["saida_console"]) == nativa(infixa)
    assert mostradas["baixar"] and mostradas["copiar"]

    # Practice hides and shows them by the same call, and the mode follows.
    navegador.execute_script("esconde_respostas(true)")
    assert navegador.find_element(By.ID, "em-branco").is_selected()
    assert respostas_a_vista(navegador)["resultado"] == ""
    navegador.execute_script("esconde_respostas(false)")
    assert not navegador.find_element(By.ID, "em-branco").is_selected()
    assert respostas_a_vista(navegador)["resultado"] == "sufixada: ab+c*"


def test_tabela_longa_so_tem_as_linhas_a_vista(navegador):
    infixa = soma_de_produtos(900)  # no cell long enough to be cut
    esperada = tabela_esperada(infixa)
    abre(navegador, infixa)
    primeiras = linhas_da_tabela(navegador)
    assert 0 < len(primeiras) < 100
    assert primeiras == esperada[:len(primeiras)]

    navegador.execute_script("const r = document.getElementById('rolagem'); r.scrollTop = r.scrollHeight;")
    WebDriverWait(navegador, 5).until(lambda d: linhas_da_tabela(d)[-1][0] == "fim")
    ultimas = linhas_da_tabela(navegador)
    assert len(ultimas) < 100
    assert ultimas == esperada[-len(ultimas):]

    # Printing lays out every row.
    navegador.execute_script("dispatchEvent(new Event('beforeprint'))")
    assert linhas_da_tabela(navegador) == esperada
    navegador.execute_script("dispatchEvent(new Event('afterprint'))")
    assert len(linhas_da_tabela(navegador)) < 100


def test_nao_pede_nada_a_rede(navegador):
    navegador.get_log("performance")  # drops what earlier tests left
    abre(navegador, "(a + b) * c")
    navegador.find_element(By.ID, "infixa").send_keys("-d")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: ab+c*d-")
    pedidos = [m["params"]["request"]["url"]
               for m in (json.loads(e["message"])["message"] for e in navegador.get_log("performance"))
               if m["method"] == "Network.requestWillBeSent"]
    assert pedidos
    pagina = PAGINA.resolve().as_uri()
    assert [u for u in pedidos if u.split("#")[0] not in (pagina, "about:blank")] == []


def test_falta_de_memoria_e_dita_e_a_pagina_segue(navegador):
    # No expression typed in a page can exhaust 4 GiB; a length alone can.
    abre(navegador, "a+b")
    estado, erro = navegador.execute_script(
        "const r = corre({length: 4e9}); return [r.estado, r.erro];")
    assert (estado, erro) == (1, "sufixada: memoria insuficiente\n")
    navegador.find_element(By.ID, "infixa").send_keys("*c")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: abc*+")
    assert como_bytes(texto(navegador, "saida")) == nativa("a+b*c")
