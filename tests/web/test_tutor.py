"""Practice as a tutor: the way into an exercise, the answers it takes, the
mistake it names, the hint, what stays in view, what a screen reader hears,
and the training path that remembers. Every answer is the native tool's.
"""

import urllib.parse

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from comum import regras, respostas, violacoes
from test_pratica import abre, escondidas, js, passo, responde, segue

# Each event of practice, as the page tells a host's script of it.
OUVE = """window.eventos = [];
document.addEventListener('sufixada-pratica', (e) => eventos.push(e.detail));"""

# Storage refused, as some browsers refuse it for a page opened from disk.
SEM_ARMAZENAMENTO = """Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException('refused', 'SecurityError'); }});"""


@pytest.fixture
def ouvinte(navegador):
    d = navegador
    i = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OUVE})["identifier"]
    yield d
    d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": i})


def eventos(d, tipo):
    return js(d, "return eventos.filter((e) => e.tipo === arguments[0])", tipo)


def em_pratica(d, infixa):
    """Waits until practice asks the first question of infixa."""
    WebDriverWait(d, 10).until(lambda d: js(d, """const p = document.getElementById('pratica');
        return !p.hidden && p.dataset.expressao === arguments[0]
            && document.getElementById('pergunta').dataset.passo !== ''
            && !document.getElementById('pergunta').hidden""", infixa))


def retorno(d):
    return js(d, """const r = document.getElementById('retorno');
                    return {certo: r.dataset.certo, erro: r.dataset.erro, dica: r.dataset.dica, texto: r.textContent}""")


def ate_a_pergunta(d, infixa, pergunta):
    """Answers each question right up to the question pergunta."""
    certas = respostas(infixa)
    while passo(d) != pergunta:
        p = passo(d)
        responde(d, None if p == "fim" else certas[p][0], certas[p][1])
        segue(d)


def responde_certo_ate_o_fim(d, infixa):
    certas = respostas(infixa)
    while True:
        p = passo(d)
        pilha, saida = certas[p]
        assert responde(d, None if p == "fim" else pilha, saida)[0] == "sim", p
        segue(d)
        if p == "fim":
            return


def test_um_novo_exercicio_comeca_a_pratica(navegador):
    d = navegador
    abre(d, "?pratica", "a+b*c")
    responde_certo_ate_o_fim(d, "a+b*c")
    link = d.find_element(By.LINK_TEXT, "com parênteses")
    nova = urllib.parse.unquote(link.get_attribute("href").split("#", 1)[1])
    assert "(" in nova
    link.click()
    em_pratica(d, nova)
    assert passo(d) == "1"
    assert "?pratica#" in d.current_url
    assert escondidas(d) == ["", "", "escondidaescondida"]
    # An address typed with another expression starts practice on it.
    js(d, "location.hash = '#' + encodeURIComponent('a-b/c')")
    em_pratica(d, "a-b/c")
    assert passo(d) == "1" and "?pratica#" in d.current_url
    assert escondidas(d) == ["", "", "escondidaescondida"]
    # So does a worksheet's link.
    abre(d, "?folha=7&n=2&nivel=2")
    s = d.find_element(By.CSS_SELECTOR, ".exercicio").get_attribute("data-expressao")
    d.find_element(By.LINK_TEXT, "Praticar este exercício").click()
    em_pratica(d, s)
    assert escondidas(d) == ["", "", "escondidaescondida"]


def test_vazia_e_vazio(navegador):
    d = navegador
    abre(d, "?pratica", "(a")
    assert "“vazio”" in d.find_element(By.ID, "nota-resposta").text
    assert responde(d, "(", "Vazio.")[0] == "sim"
    segue(d)
    assert responde(d, "(", "a")[0] == "sim"
    segue(d)
    abre(d, "?pratica", "a")
    assert responde(d, "VAZIA.", "a")[0] == "sim"


def test_enter_na_pilha_vai_para_a_saida(navegador):
    d = navegador
    abre(d, "?pratica", "a+b")
    d.find_element(By.ID, "resposta-pilha").send_keys(Keys.ENTER)
    assert d.switch_to.active_element.get_attribute("id") == "resposta-saida"
    assert retorno(d)["certo"] is None
    d.switch_to.active_element.send_keys("a" + Keys.ENTER)
    assert retorno(d)["certo"] == "sim"
    segue(d)
    for p, (pilha, saida) in (("2", ("+", "a")), ("3", ("+", "ab"))):
        assert passo(d) == p
        assert responde(d, pilha, saida)[0] == "sim"
        segue(d)
    responde(d, None, "ab+")
    segue(d)
    assert d.find_element(By.ID, "placar").get_attribute("data-certas") == "4"


# The expression, the question, the answer, and the mistake named.
ERROS = [
    ("a+b*c", "4", "* +", "a b", "ordem-da-pilha"),
    ("a-b+c", "4", "-+", "ab", "mesmo-nivel"),
    ("a*b+c", "4", "*+", "ab", "nao-tirou-maior"),
    ("(a+b)", "5", "", "ab+)", "parentese-na-saida"),
    ("a+b", "fim", None, "ab", "nao-esvaziou"),
    ("a+b", "3", "+", "AB", "maiuscula"),
    ("a+b*c", "4", "+×", "ab", "outro-simbolo"),
    ("a-b", "2", "–", "a", "outro-simbolo"),
    ("a+b*c", "4", "ab", "+*", "campos-trocados"),
    ("(a+b)", "5", "(", "ab+", "parentese-ficou"),
    ("(a+b)", "5", "(+", "ab", "fecha-nao-tirou"),
    ("a*b+c", "4", "*", "ab+", "operador-na-saida"),
    # An operand x is no look-alike of "*".
    ("x*y", "2", "x", "x", None),
    ("a+b*c", "4", "-", "ab", None),
]


@pytest.mark.parametrize("infixa,pergunta,pilha,saida,erro", ERROS, ids=[f"{e[0]}@{e[1]}" for e in ERROS])
def test_o_retorno_nomeia_o_erro(navegador, infixa, pergunta, pilha, saida, erro):
    d = navegador
    abre(d, "?pratica", infixa)
    certas = respostas(infixa)
    ate_a_pergunta(d, infixa, pergunta)
    responde(d, pilha, saida)
    assert retorno(d)["erro"] == erro
    # The next answer, right, clears it.
    responde(d, None if pergunta == "fim" else certas[pergunta][0], certas[pergunta][1])
    assert retorno(d)["erro"] is None and retorno(d)["certo"] == "sim"


def test_formato_nao_gasta_a_tentativa(navegador):
    d = navegador
    abre(d, "?pratica", "a+b*c")
    ate_a_pergunta(d, "a+b*c", "4")
    responde(d, "+, *", "a, b")
    r = retorno(d)
    assert r["erro"] == "formato" and "não contou como tentativa" in r["texto"]
    # Then a wrong answer is the first try, and one more is still allowed.
    responde(d, "#", "#")
    assert retorno(d)["erro"] is None
    assert d.find_element(By.ID, "conferir").is_enabled()
    responde(d, "#", "#")
    assert not d.find_element(By.ID, "conferir").is_enabled()
    assert "A resposta: a pilha fica “+ *”" in retorno(d)["texto"]


def test_dica_e_o_que_a_pratica_conta(ouvinte):
    d = ouvinte
    abre(d, "?pratica", "a+b")
    d.find_element(By.ID, "dica").click()
    r = retorno(d)
    assert r["dica"] == "sim" and r["certo"] is None
    assert "“a” é um operador ou um operando?" in r["texto"] and r["texto"].endswith("?")
    assert not d.find_element(By.ID, "dica").is_enabled()
    # Right after the hint: helped, not right at the first try.
    assert responde(d, "", "a")[0] == "sim"
    segue(d)
    assert d.find_element(By.ID, "dica").is_enabled()
    responde(d, "a+", "")
    responde(d, "+", "a")
    segue(d)
    responde(d, "+", "ab")
    segue(d)
    responde(d, None, "ab+")
    segue(d)
    placar = d.find_element(By.ID, "placar")
    assert [placar.get_attribute(f"data-{x}") for x in ("certas", "com-dica", "total")] == ["2", "1", "4"]
    assert eventos(d, "questao") == [
        {"tipo": "questao", "expressao": "a+b", "passo": 1, "resposta": "vazia | a", "esperada": "vazia | a", "certa": False},
        {"tipo": "questao", "expressao": "a+b", "passo": 2, "resposta": "a + | vazia", "esperada": "+ | a", "certa": False},
        {"tipo": "questao", "expressao": "a+b", "passo": 3, "resposta": "+ | a b", "esperada": "+ | a b", "certa": True},
        {"tipo": "questao", "expressao": "a+b", "passo": "fim", "resposta": "a b +", "esperada": "a b +", "certa": True},
    ]
    assert eventos(d, "exercicio") == [{"tipo": "exercicio", "expressao": "a+b", "certas": 2, "total": 4, "com_dica": 1}]
    assert eventos(d, "progresso") == []


def em_vista(d):
    """Where the question's sentence and the top of the feedback stand in the
    window: both must be in it."""
    return js(d, """const e = document.getElementById('enunciado').getBoundingClientRect();
        const r = document.getElementById('retorno').getBoundingClientRect();
        return e.top >= 0 && e.bottom <= innerHeight && r.top >= 0 && r.top + 16 <= innerHeight
            || [e.top, e.bottom, r.top, innerHeight]""")


@pytest.mark.parametrize("tamanho", [(1280, 800), (390, 844)], ids=["1280x800", "390x844"])
def test_pergunta_e_retorno_a_vista(navegador, tamanho):
    d = navegador
    # The window's inner size, as a screen of that size gives it.
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": tamanho[0], "height": tamanho[1], "deviceScaleFactor": 1, "mobile": tamanho[0] < 500})
    try:
        infixa = "a*(b-(c+d)/e)-f*g+h/(i-j)"
        abre(d, "?pratica", infixa)
        certas = respostas(infixa)
        while True:
            p = passo(d)
            pilha, saida = certas[p]
            responde(d, None if p == "fim" else "#", "#")
            assert em_vista(d) is True, p
            responde(d, None if p == "fim" else pilha, saida)
            assert em_vista(d) is True, p
            linha = js(d, """const l = document.getElementById('pergunta-infixa');
                const a = l.querySelector('.atual').getBoundingClientRect(), r = l.getBoundingClientRect();
                return {dentro: a.left >= r.left && a.right <= r.right, corta: l.dataset.corta,
                        largo: l.scrollWidth > l.clientWidth,
                        borda: [getComputedStyle(l).borderLeftStyle, getComputedStyle(l).borderRightStyle]}""")
            assert linha["dentro"], p
            # A cue where the expression goes on past an edge.
            if linha["largo"] and p == "1":
                assert linha["corta"] == "fim" and linha["borda"][1] == "dotted"
            if linha["largo"] and p == "fim":
                assert linha["corta"] == "inicio" and linha["borda"][0] == "dotted"
            segue(d)
            if p == "fim":
                break
        assert js(d, "return document.documentElement.scrollWidth") <= tamanho[0]
    finally:
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def descricao(d, seletor):
    """The accessible description that Chromium computes for the element."""
    raiz = d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
    no = d.execute_cdp_cmd("DOM.querySelector", {"nodeId": raiz, "selector": seletor})["nodeId"]
    ax = d.execute_cdp_cmd("Accessibility.getPartialAXTree", {"nodeId": no, "fetchRelatives": False})["nodes"][0]
    return ax.get("description", {}).get("value", ""), ax.get("name", {}).get("value", "")


def test_o_leitor_de_tela_ouve_a_pergunta(navegador):
    d = navegador
    abre(d, "?pratica", "a+b*c")
    ate_a_pergunta(d, "a+b*c", "4")
    for campo in ("#resposta-pilha", "#resposta-saida"):
        texto, nome = descricao(d, campo)
        assert "Passo 4: chega “*”. Como ficam a pilha e a saída depois dele?" in texto, texto
        assert "Pilha antes +" in texto and "Saída antes a b" in texto, texto
        assert nome in ("Pilha depois, do fundo ao topo", "Saída depois")
    assert "(chega agora: “*”)" in d.find_element(By.ID, "pergunta-infixa").get_attribute("textContent")


# ---- The training path

def mesmo_nivel(antes, c):
    """Whether an operator c that meets the stack antes (bottom first) meets
    one of its own level before it stops."""
    if c not in "+-*/":
        return False
    for x in reversed(antes):
        if x == "(":
            return False
        if (x in "*/") == (c in "*/"):
            return True
        if c in "*/":
            return False
    return False


def faz_exercicio(d, erra=lambda antes, c: False):
    """Works the exercise under way, answering wrong twice where
    erra(stack before, character) says so; gives its expression."""
    s = js(d, "return document.getElementById('pratica').dataset.expressao")
    certas = respostas(s)
    while True:
        p = passo(d)
        antes = certas[str(int(p) - 1)][0] if p not in ("fim", "1") else ""
        if p != "fim" and erra(antes, s.encode()[int(p) - 1:int(p)].decode()):
            responde(d, "#", "#")
            responde(d, "#", "#")
        else:
            pilha, saida = certas[p]
            assert responde(d, None if p == "fim" else pilha, saida)[0] == "sim"
        d.find_element(By.ID, "seguir").click()
        if p == "fim":
            return s


def proximo(d):
    anterior = js(d, "return document.getElementById('pratica').dataset.expressao")
    d.find_element(By.ID, "continuar-treino").click()
    WebDriverWait(d, 10).until(lambda d: js(d, """return document.getElementById('pergunta').dataset.passo === '1'
        && !document.getElementById('pergunta').hidden
        && document.getElementById('pratica').dataset.expressao !== arguments[0]""", anterior))


def no_treino(d):
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "pratica").is_displayed() and passo(d) == "1")


def treino_novo(d):
    """Opens the page and starts the path with nothing kept."""
    abre(d)
    js(d, "localStorage.clear()")
    d.find_element(By.ID, "treino").click()
    no_treino(d)


def treino_guardado(d, progresso):
    """Opens the page and starts the path where the progress kept, as text,
    has the learner: a point of the path reached without playing to it."""
    abre(d)
    js(d, "localStorage.clear(); localStorage.setItem('sufixada-treino', arguments[0])", progresso)
    d.find_element(By.ID, "treino").click()
    no_treino(d)


# Learners at points of level 1, as the browser keeps them: one exercise
# short of mastering it, its mesmo-nivel right at 3 of 4; and one who has
# missed every mesmo-nivel question, with operando not yet mastered.
QUASE_NO_NIVEL_2 = ("sufixada-treino 2 1 5 3 24 23 0 1 200 0 operando=ccccc empilha=ccccc "
                    "mesmo-nivel=eccc precedencia=ccccc fim=ccc")
ERRA_O_MESMO_NIVEL = ("sufixada-treino 2 1 9 5 40 35 0 5 300 0 operando=ccc empilha=ccccc "
                      "mesmo-nivel=eeeee precedencia=ccccc fim=ccccc")


def test_treino_de_quem_acerta_tudo(ouvinte):
    d = ouvinte
    treino_novo(d)
    assert regras(d) == {r: "nao" for r in ("operando", "empilha", "mesmo-nivel", "precedencia", "fim")}
    assert "?treino#" in d.current_url
    # One exercise from the end of level 1: done right, it masters it.
    treino_guardado(d, QUASE_NO_NIVEL_2)
    assert regras(d) == {"operando": "sim", "empilha": "sim", "mesmo-nivel": "nao", "precedencia": "sim", "fim": "nao"}
    faz_exercicio(d)
    feitos = eventos(d, "progresso")
    assert len(feitos) == 1
    assert feitos[-1]["nivel"] == 1 and feitos[-1]["dominado"], feitos
    # The path goes on to level 2, whose parentheses are new.
    assert regras(d) == {"operando": "sim", "empilha": "sim", "mesmo-nivel": "sim", "precedencia": "sim",
                         "abre": "nao", "fecha": "nao", "fim": "sim"}
    assert feitos[-1]["texto"] == js(d, "return localStorage.getItem('sufixada-treino')")
    assert all(e["certa"] for e in eventos(d, "questao"))
    proximo(d)
    assert "(" in js(d, "return document.getElementById('pratica').dataset.expressao")


def test_treino_de_quem_erra_o_mesmo_nivel(navegador):
    d = navegador
    treino_guardado(d, ERRA_O_MESMO_NIVEL)
    assert regras(d)["operando"] == "nao"
    for i in range(2):
        s = faz_exercicio(d, mesmo_nivel)
        certas = respostas(s)
        # Each exercise asks it at least once.
        assert any(mesmo_nivel(certas[str(k)][0], s[k]) for k in range(1, len(s))), s
        assert regras(d)["mesmo-nivel"] == "nao"
        proximo(d)
    assert regras(d)["operando"] == "sim" and regras(d)["mesmo-nivel"] == "nao"


def test_o_treino_lembra(navegador, axe):
    d = navegador
    treino_guardado(d, ERRA_O_MESMO_NIVEL)
    faz_exercicio(d)
    proximo(d)
    antes = regras(d)
    guardado = js(d, "return localStorage.getItem('sufixada-treino')")
    assert "sim" in antes.values()
    assert violacoes(d, axe) == []
    # Reloaded, the path goes on where it was.
    d.refresh()
    no_treino(d)
    assert regras(d) == antes
    assert js(d, "return localStorage.getItem('sufixada-treino')") == guardado
    # So it does from the page's button.
    abre(d)
    d.find_element(By.ID, "treino").click()
    no_treino(d)
    assert regras(d) == antes
    assert not d.find_element(By.ID, "nota-guardar").is_displayed()
    # Started again, it forgets.
    d.find_element(By.ID, "recomeca-treino").click()
    d.find_element(By.CSS_SELECTOR, "#confirma-recomeco [value=apagar]").click()
    WebDriverWait(d, 10).until(lambda d: set(regras(d).values()) == {"nao"})
    assert js(d, "return localStorage.getItem('sufixada-treino')").split(" ")[4:6] == ["0", "0"]


def test_treino_sem_armazenamento(navegador):
    d = navegador
    i = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SEM_ARMAZENAMENTO})["identifier"]
    try:
        abre(d)
        d.find_element(By.ID, "treino").click()
        no_treino(d)
        assert d.find_element(By.ID, "nota-guardar").is_displayed()
        faz_exercicio(d)
        # The session keeps it all the same.
        def operandos():
            return d.find_element(By.CSS_SELECTOR, "[data-regra=operando]").text
        assert "não praticada" not in operandos()
        proximo(d)
        assert d.find_element(By.ID, "nota-guardar").is_displayed()
        assert "não praticada" not in operandos()
    finally:
        d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": i})
