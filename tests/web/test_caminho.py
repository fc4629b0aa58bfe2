"""The training path as a learner meets it: a perfect learner goes through
the three levels to the end and on to review; the address never steers the
path; a reload comes back to the same question; the step view gives the
exercise up; wiping the progress asks first and keeps it by default; what
the page says of an answer stays in view with a phone's keyboard open; and
axe-core finds nothing on the rules with their marks.
"""

import re

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from comum import esquema, regras, respostas, tela, violacoes
from test_pratica import PAGINA, abre, js, passo, responde
from test_tutor import faz_exercicio, no_treino, proximo, treino_novo

GUARDADO = "return localStorage.getItem('sufixada-treino')"


def expressao(d):
    return js(d, "return document.getElementById('pratica').dataset.expressao")


def texto(d, id_):
    return d.find_element(By.ID, id_).text


def guardado(d):
    """The progress kept, as its fields: the counts and the exercise under way."""
    campos = js(d, GUARDADO).split(" ")
    nomes = ["nivel", "semente", "exercicios", "perguntas", "certas", "ajudadas", "erradas", "tempo", "concluido"]
    p = dict(zip(nomes, map(int, campos[2:11])))
    p["atual"] = next((c for c in campos[11:] if c.startswith("atual=")), None)
    return p


def fundura(s):
    """How deep the parentheses of s nest."""
    n = maximo = 0
    for c in s:
        n += (c == "(") - (c == ")")
        maximo = max(maximo, n)
    return maximo


def test_quem_acerta_tudo_conclui_o_treino(navegador):
    d = navegador
    treino_novo(d)
    por_nivel = {1: 0, 2: 0, 3: 0}
    while not d.find_element(By.ID, "treino-concluido").is_displayed():
        nivel = int(re.match(r"Nível (\d) de 3", texto(d, "nivel-treino")).group(1))
        por_nivel[nivel] += 1
        assert sum(por_nivel.values()) <= 24, por_nivel
        if nivel == 3:
            assert "aninhados" in regras(d)
        faz_exercicio(d)
        if not d.find_element(By.ID, "treino-concluido").is_displayed():
            proximo(d)
    print(f"exercises a perfect learner needed, by level: {por_nivel}")
    assert all(1 <= n <= 8 for n in por_nivel.values()), por_nivel
    assert set(regras(d).values()) == {"sim"} and len(regras(d)) == 8
    assert guardado(d)["concluido"] == 1
    # Then review, of every level, that says so.
    vistos = set()
    for _ in range(3):
        proximo(d)
        nivel = int(re.match(r"Revisão, exercício do nível (\d): todas as regras dominadas", texto(d, "nivel-treino")).group(1))
        vistos.add(nivel)
        # Level 1 has no parentheses, level 2 one deep, level 3 deeper.
        assert min(fundura(expressao(d)), 2) == nivel - 1, expressao(d)
        faz_exercicio(d)
    assert vistos == {1, 2, 3}


def test_o_endereco_nao_guia_o_treino(navegador):
    d = navegador
    treino_novo(d)
    s = expressao(d)
    # An expression in the address goes back to the path's own, on load
    # and when the address changes.
    for busca, infixa in (("?treino", "a-b-c-d-e-f+g"), ("?treino", "a")):
        d.get(PAGINA.resolve().as_uri() + busca + "#" + infixa)
        no_treino(d)
        assert expressao(d) == s
    # Something typed, which the question shown anew clears.
    d.find_element(By.ID, "resposta-pilha").send_keys("x")
    js(d, "location.hash = '#a'")
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "infixa").get_attribute("value") == s
                               and d.find_element(By.ID, "resposta-pilha").get_attribute("value") == "")
    assert expressao(d) == s and passo(d) == "1" and "?treino#" in d.current_url
    # Done, the next one is the path's too, whatever the address holds.
    faz_exercicio(d)
    antes = guardado(d)
    d.get(PAGINA.resolve().as_uri() + "?treino#a")
    no_treino(d)
    assert expressao(d) not in (s, "a")
    assert guardado(d)["exercicios"] == antes["exercicios"] == 1


def test_recarregada_volta_a_mesma_pergunta(navegador):
    d = navegador
    treino_novo(d)
    s = expressao(d)
    certas = respostas(s)
    for p in ("1", "2"):
        assert responde(d, *certas[p])[0] == "sim"
        d.find_element(By.ID, "seguir").click()
    # A miss at the first try stays one after a reload.
    assert responde(d, "#", "#")[0] == "nao"
    total = texto(d, "progresso")
    d.refresh()
    WebDriverWait(d, 10).until(lambda d: passo(d) == "3" and expressao(d) == s)
    assert texto(d, "progresso") == total
    certo, frases = responde(d, "#", "#")
    assert certo == "nao" and any(f.startswith("A resposta:") for f in frases), frases
    assert d.find_element(By.ID, "seguir").is_enabled()
    d.find_element(By.ID, "seguir").click()
    assert guardado(d)["atual"].startswith("atual=3:")
    assert [guardado(d)[k] for k in ("perguntas", "certas", "erradas")] == [0, 0, 0]


def test_o_passo_a_passo_anula_o_exercicio(navegador):
    d = navegador
    treino_novo(d)
    assert not d.find_element(By.ID, "contagem").is_displayed()
    s = expressao(d)
    certas = respostas(s)
    responde(d, certas["1"][0], certas["1"][1])
    d.find_element(By.ID, "seguir").click()
    responde(d, "#", "#")
    # The answers are in the step view: the exercise is given up, and what
    # was answered stands.
    d.find_element(By.ID, "sair-pratica").click()
    assert d.find_element(By.ID, "contagem").is_displayed()
    p = guardado(d)
    assert p["atual"] is None
    assert [p[k] for k in ("exercicios", "perguntas", "certas", "erradas")] == [0, 2, 1, 1]
    d.find_element(By.ID, "treino").click()
    no_treino(d)
    assert expressao(d) != s
    assert guardado(d)["atual"].startswith("atual=0::")


# A clock that the test moves (window.passa(ms)), and a page that it hides
# and shows (window.visivel(sim)).
RELOGIO = """
let agora = 0, vista = true;
performance.now = () => agora;
Object.defineProperty(Document.prototype, 'visibilityState', {get: () => (vista ? 'visible' : 'hidden')});
window.passa = (ms) => { agora += ms; };
window.visivel = (sim) => { vista = sim; document.dispatchEvent(new Event('visibilitychange')); };
"""


def test_o_tempo_conta_a_pergunta_vista(navegador):
    d = navegador
    i = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RELOGIO})["identifier"]
    try:
        treino_novo(d)
        certas = respostas(expressao(d))
        # 20 s seen, 1,000 s hidden, 5 s seen again.
        js(d, "passa(20000); visivel(false); passa(1000000); visivel(true); passa(5000)")
        responde(d, *certas["1"])
        assert guardado(d)["tempo"] == 25
        # The feedback read, then a question left for 10 minutes: 5 count.
        js(d, "passa(60000)")
        d.find_element(By.ID, "seguir").click()
        js(d, "passa(600000)")
        responde(d, *certas["2"])
        assert guardado(d)["tempo"] == 325
    finally:
        d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": i})


def test_recomecar_pergunta_e_mantem_por_padrao(navegador):
    d = navegador
    treino_novo(d)
    faz_exercicio(d)
    proximo(d)
    antes = js(d, GUARDADO)
    dialogo = d.find_element(By.ID, "confirma-recomeco")
    for tecla in (Keys.ENTER, Keys.ESCAPE):
        d.find_element(By.ID, "recomeca-treino").click()
        assert dialogo.is_displayed()
        assert d.switch_to.active_element.text == "Manter o progresso"
        d.switch_to.active_element.send_keys(tecla)
        WebDriverWait(d, 5).until(lambda d: not dialogo.is_displayed())
        assert js(d, GUARDADO) == antes
        assert "sim" in regras(d).values()
    d.find_element(By.ID, "recomeca-treino").click()
    d.find_element(By.CSS_SELECTOR, "#confirma-recomeco [value=apagar]").click()
    WebDriverWait(d, 10).until(lambda d: set(regras(d).values()) == {"nao"})
    assert guardado(d)["exercicios"] == 0


def a_vista(d, botao):
    """Whether the top of #retorno and the button botao are in the visual
    viewport, or where they stand."""
    return js(d, """const v = visualViewport;
        const r = document.getElementById('retorno').getBoundingClientRect();
        const b = document.getElementById(arguments[0]).getBoundingClientRect();
        const dentro = (y) => y >= v.offsetTop && y <= v.offsetTop + v.height;
        return dentro(r.top) && dentro(r.top + 16) && dentro(b.top) && dentro(b.bottom)
            || [r.top, b.top, b.bottom, v.offsetTop, v.height]""", botao)


# 390x450 is a phone's visual viewport with its keyboard open.
@pytest.mark.parametrize("tamanho", [(390, 450), (390, 844), (1280, 800)], ids=["390x450", "390x844", "1280x800"])
def test_retorno_e_botao_a_vista(navegador, tamanho):
    d = navegador
    infixa = "a*(b-(c+d)/e)-f*g+h/(i-j)"
    certas = respostas(infixa)
    with tela(d, *tamanho):
        abre(d, "?pratica", infixa)
        # Wrong, then a hint: the learner tries again; right: goes on.
        for p in [*map(str, range(1, len(infixa) + 1)), "fim"]:
            assert passo(d) == p
            responde(d, None if p == "fim" else "#", "#")
            assert a_vista(d, "conferir") is True, p
            d.find_element(By.ID, "dica").click()
            assert a_vista(d, "conferir") is True, p
            responde(d, None if p == "fim" else certas[p][0], certas[p][1])
            assert a_vista(d, "seguir") is True, p
            d.find_element(By.ID, "seguir").click()


# A path complete but for its marks: every rule of level 3 in review, one
# missed again and one helped.
EM_REVISAO = ("sufixada-treino 2 3 7 30 160 150 4 6 600 1 operando=ccccc empilha=ccacc mesmo-nivel=ccccc "
              "precedencia=ccecc abre=ccccc fecha=ccccc aninhados=cccee fim=ccccc")


@pytest.mark.parametrize("escuro", [False, True], ids=["claro", "escuro"])
def test_axe_nada_encontra_nas_marcas(navegador, axe, escuro):
    d = navegador
    esquema(d, escuro)
    try:
        # Marks of each kind: one exercise with a miss, a hint and rights.
        treino_novo(d)
        d.find_element(By.ID, "dica").click()
        faz_exercicio(d, lambda antes, c: c in "+-*/" and antes == "")
        marcas = js(d, "return [...document.querySelectorAll('.marca')].map((e) => e.dataset.marca)")
        assert set(marcas) == {"certa", "ajuda", "errada", ""}, marcas
        assert "Últimas: " in texto(d, "progresso-regras")
        assert violacoes(d, axe) == []
        d.find_element(By.ID, "recomeca-treino").click()
        assert violacoes(d, axe) == []
        d.switch_to.active_element.send_keys(Keys.ESCAPE)
        # Complete, in review.
        js(d, "localStorage.setItem('sufixada-treino', arguments[0])", EM_REVISAO)
        d.refresh()
        no_treino(d)
        assert d.find_element(By.ID, "treino-concluido").is_displayed()
        assert regras(d)["aninhados"] == "nao" and texto(d, "nivel-treino").startswith("Revisão")
        assert violacoes(d, axe) == []
    finally:
        esquema(d, False)
