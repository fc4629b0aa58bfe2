"""The page's numbers and words agree: one count for the questions, one name
for the output, and the path's score leaves the path by no link."""

from selenium.webdriver.common.by import By

from comum import respostas
from test_pratica import abre, js, passo, responde
from test_tutor import faz_exercicio, treino_novo


def texto(d, id_):
    return js(d, "return document.getElementById(arguments[0]).textContent", id_)


def test_uma_contagem_e_um_nome(navegador):
    d = navegador
    # Blanks are steps that are never asked: the question counts, and no
    # step number stands beside it.
    abre(d, "?pratica", "a + b")
    assert texto(d, "progresso") == "Pergunta 1 de 4"
    responde(d, "", "a")
    d.find_element(By.ID, "seguir").click()
    assert passo(d) == "3"
    assert texto(d, "progresso") == "Pergunta 2 de 4"
    assert texto(d, "enunciado") == "Chega “+”. Como ficam a pilha e a saída depois dele?"
    # The step table names the output as practice does.
    cabecas = js(d, "return [...document.querySelectorAll('#tabela th')].map((e) => e.textContent)")
    assert cabecas == ["passo", "item", "pilha", "saída"]


def resultado_livre(d, infixa):
    abre(d, "?pratica", infixa)
    for p, (pilha, saida) in respostas(infixa).items():
        assert passo(d) == p
        assert responde(d, None if p == "fim" else pilha, saida)[0] == "sim"
        d.find_element(By.ID, "seguir").click()
    return texto(d, "placar")


def test_o_placar_do_caminho_nao_sai_dele(navegador):
    d = navegador
    assert "Novo exercício: sem parênteses · com parênteses · com parênteses dentro de parênteses." in resultado_livre(d, "a+b")
    treino_novo(d)
    faz_exercicio(d)
    placar = texto(d, "placar")
    assert placar != "" and "Novo exercício" not in placar, placar
    assert d.find_element(By.ID, "continuar-treino").is_displayed()
