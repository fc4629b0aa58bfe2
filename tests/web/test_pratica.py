"""Practice and worksheets in a real browser: headless Chromium driven by
chromedriver, every answer checked against the native tool's trace.
"""

import re
import urllib.parse

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import chromium
from comum import PAGINA, esquema, nativa, respostas, violacoes


def abre(d, busca="", infixa=None):
    """Loads the page anew with the address's query busca and fragment
    infixa, and waits until the tool has run."""
    d.get("about:blank")
    endereco = PAGINA.resolve().as_uri() + busca
    if infixa is not None:
        endereco += "#" + urllib.parse.quote(infixa, safe="")
    d.get(endereco)
    # Each run shows a step, and none is shown before the first.
    WebDriverWait(d, 10).until(lambda d: d.execute_script("return document.getElementById('contagem').textContent"))


def js(d, texto, *args):
    return d.execute_script(texto, *args)


def responde(d, pilha, saida):
    """Types an answer and presses Enter, as a learner would (with pilha
    None at the end, where the stack is not asked); gives what #retorno says
    of it."""
    campos = [("resposta-saida", saida + Keys.ENTER)]
    if pilha is not None:
        campos.insert(0, ("resposta-pilha", pilha))
    for id_, valor in campos:
        d.find_element(By.ID, id_).send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.BACKSPACE, valor)
    return js(d, """const r = document.getElementById('retorno');
                    return [r.dataset.certo, [...r.children].map((p) => p.textContent)]""")


def passo(d):
    return d.find_element(By.ID, "pergunta").get_attribute("data-passo")


def segue(d):
    """Enter again moves on: a settled question gives #seguir the focus."""
    assert d.switch_to.active_element.get_attribute("id") == "seguir"
    d.switch_to.active_element.send_keys(Keys.ENTER)


def escondidas(d):
    """What the rest of the page shows of the answers."""
    return js(d, """return [document.getElementById('saida').textContent,
                            document.getElementById('resultado').textContent,
                            [...document.querySelectorAll('#vista-pilha li, #vista-saida span')]
                                .map((e) => e.textContent).join('')]""")


# Blanks, which are not asked; then the odd ones: a ")" with no "(", a
# character of two bytes, an unclosed "(".
@pytest.mark.parametrize("infixa", ["(a + b) * c", "a+b)) * é("], ids=repr)
def test_aprendiz_que_acerta_tudo(navegador, infixa):
    d = navegador
    abre(d, infixa=infixa)
    certas = respostas(infixa)
    d.find_element(By.ID, "praticar").click()
    assert escondidas(d) == ["", "", "escondidaescondida"]
    pedidos = []
    while True:
        p = passo(d)
        pedidos.append(p)
        pilha, saida = certas[p]
        # Spaced as the tool writes it, an empty stack as the tool says it.
        certo, frases = responde(d, None if p == "fim" else " ".join(pilha) or "vazia", " ".join(saida))
        assert (certo, frases[0]) == ("sim", "Certo!"), p
        segue(d)
        if p == "fim":
            break
    # Every character is asked but the blanks; the two bytes of "é" at once.
    b = infixa.encode()
    assert pedidos == [str(k + 1) for k in range(len(b)) if b[k] != 32 and (k + 1 == len(b) or b[k + 1] & 0xC0 != 0x80)] + ["fim"]
    placar = d.find_element(By.ID, "placar")
    assert placar.is_displayed()
    assert placar.get_attribute("data-certas") == placar.get_attribute("data-total") == str(len(pedidos))
    assert placar.find_elements(By.CSS_SELECTOR, "a[data-passo]") == []
    d.find_element(By.ID, "sair-pratica").click()
    assert js(d, "return document.getElementById('saida').textContent").encode("latin-1") == nativa(infixa)


def test_aprendiz_que_erra(navegador):
    d = navegador
    abre(d, infixa="a+b*c")
    certas = respostas("a+b*c")
    d.find_element(By.ID, "praticar").click()
    seguir = d.find_element(By.ID, "seguir")

    # Wrong once: what is wrong, the rule, a hint, and no answer; then right.
    assert passo(d) == "1"
    certo, frases = responde(d, "", "b")
    assert certo == "nao"
    assert frases[:2] == ["A pilha está certa, mas a saída não.", "Um operando vai direto para a saída, e a pilha não muda."]
    assert "“a”" not in " ".join(frases)
    assert not seguir.is_enabled()
    assert responde(d, "", "a")[0] == "sim"
    assert seguir.is_enabled()
    segue(d)

    # Wrong twice: the answer is given, and no third try.
    assert passo(d) == "2"
    assert responde(d, "a+", "")[0] == "nao"
    assert not seguir.is_enabled()
    certo, frases = responde(d, "", "a+")
    assert certo == "nao"
    # After what is wrong and the mistake it is (operador-na-saida), the
    # answer, then the step's explanation.
    assert frases[-2] == "A resposta: a pilha fica “+”, e a saída, “a”."
    assert seguir.is_enabled()
    assert not d.find_element(By.ID, "conferir").is_enabled()
    assert d.find_element(By.ID, "resposta-pilha").get_attribute("readonly") == "true"

    d.find_element(By.ID, "seguir").click()
    for p in ("3", "4", "5", "fim"):
        assert passo(d) == p
        assert responde(d, None if p == "fim" else certas[p][0], certas[p][1])[0] == "sim"
        segue(d)
    placar = d.find_element(By.ID, "placar")
    assert (placar.get_attribute("data-certas"), placar.get_attribute("data-total")) == ("4", "6")
    assert "4 de 6" in placar.text
    links = placar.find_elements(By.CSS_SELECTOR, "a[data-passo]")
    assert [a.get_attribute("data-passo") for a in links] == ["1", "2"]
    novos = [a.get_attribute("href") for a in placar.find_elements(By.CSS_SELECTOR, "a:not([data-passo])")]
    assert len(novos) == 3 and all("?pratica#" in h for h in novos)

    # A missed step opens in the step view, answers shown again.
    links[1].click()
    assert not d.find_element(By.ID, "pratica").is_displayed()
    assert d.find_element(By.ID, "contagem").text == "Passo 2 de 5"
    assert [e.text for e in d.find_elements(By.CSS_SELECTOR, "#vista-pilha li")] == ["+\ntopo"]
    assert d.find_element(By.ID, "resultado").text == "sufixada: abc*+"


def test_a_fim_so_o_resultado_e_o_que_o_fecha(navegador):
    d = navegador
    abre(d, "?pratica", "(a")
    assert responde(d, "(", "")[0] == "sim"
    segue(d)
    assert responde(d, "(", "a")[0] == "sim"
    segue(d)
    assert passo(d) == "fim"
    assert not d.find_element(By.ID, "resposta-pilha").is_displayed()
    certo, frases = responde(d, None, "a")
    assert certo == "nao" and "um “(” que nunca foi fechado" in frases[1]
    assert responde(d, None, "a(")[0] == "sim"


def test_a_pratica_nada_mostra_por_acidente(navegador):
    d = navegador
    abre(d, infixa="a+b")
    d.find_element(By.ID, "praticar").click()
    # Keys typed into an answer do not move the step view.
    campo = d.find_element(By.ID, "resposta-pilha")
    campo.send_keys("ab" + Keys.ARROW_LEFT + "+")
    assert campo.get_attribute("value") == "a+b"
    # The box cannot be edited, and says how to leave; the exercise mode
    # cannot be turned off.
    caixa = d.find_element(By.ID, "infixa")
    caixa.send_keys("*c")
    assert caixa.get_attribute("value") == "a+b"
    assert d.find_element(By.ID, "nota-praticando").is_displayed()
    assert "nota-praticando" in caixa.get_attribute("aria-describedby")
    modo = d.find_element(By.ID, "em-branco")
    modo.click()
    assert modo.is_selected() and not modo.is_enabled()
    assert escondidas(d) == ["", "", "escondidaescondida"]
    assert d.find_element(By.ID, "pratica").is_displayed()
    # Out of practice the box and the mode are the learner's again.
    d.find_element(By.ID, "sair-pratica").click()
    assert not d.find_element(By.ID, "nota-praticando").is_displayed() and modo.is_enabled()
    caixa.send_keys("*c")
    WebDriverWait(d, 5).until(lambda d: d.find_element(By.ID, "resultado").text == "sufixada: abc*+")
    # A conversion that lands while practice runs, asked for before it,
    # ends it.
    js(d, """const c = document.getElementById('infixa');
              c.value = 'x';
              c.dispatchEvent(new Event('input'));
              document.getElementById('praticar').click();""")
    assert d.find_element(By.ID, "pratica").is_displayed()
    # (The step view's count is not shown during practice, but follows it.)
    WebDriverWait(d, 5).until(
        lambda d: d.find_element(By.ID, "contagem").get_attribute("textContent") == "Fim, depois do passo 1")
    responde(d, "", "a")
    assert not d.find_element(By.ID, "pratica").is_displayed()
    assert d.find_element(By.ID, "resultado").text == "sufixada: x"


def test_teclas_no_telefone(navegador):
    d = navegador
    d.set_window_size(390, 844)
    try:
        abre(d, "?pratica", "x-(y)")
        teclas = d.find_elements(By.CSS_SELECTOR, "#teclas button")
        assert [t.text for t in teclas] == ["(", ")", "+", "-", "*", "/", "x", "y"]
        assert all(t.is_displayed() for t in teclas)
        d.find_element(By.ID, "resposta-saida").click()
        for t in ("x", "(", "y"):
            d.find_element(By.XPATH, f"//div[@id='teclas']/button[.='{t}']").click()
        assert d.find_element(By.ID, "resposta-saida").get_attribute("value") == "x(y"
        assert d.switch_to.active_element.get_attribute("id") == "resposta-saida"
        assert js(d, "return document.documentElement.scrollWidth") <= 390
    finally:
        d.set_window_size(1000, 1200)


def exercicios(d):
    return js(d, """return [...document.querySelectorAll('.exercicio')].map((e) => ({
        expressao: e.dataset.expressao,
        resposta: e.querySelector('.resposta').textContent,
        praticar: e.querySelector('a').getAttribute('href'),
        linhas: [...e.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
    }))""")


def tabela_nativa(infixa):
    """The rows of the tool's trace, then the last step's."""
    linhas = nativa(infixa).decode("latin-1").split("\n")
    n = len(infixa)
    r = [[str(k + 1), linhas[3 * k][len("item: "):], linhas[3 * k + 1][len("pilha: "):],
          linhas[3 * k + 2][len("expressao: "):]] for k in range(n)]
    resultado = linhas[3 * n][len("sufixada: "):]
    return r + [["fim", "", "vazia.", "".join(c + " " for c in resultado)]]


def test_folha_de_exercicios(navegador):
    d = navegador
    abre(d, "?folha=42&n=12&nivel=2")
    lista = exercicios(d)
    assert len(lista) == 12
    assert sum("(" in e["expressao"] for e in lista) >= 4
    chaves = js(d, """return [...document.querySelectorAll('#gabarito .chave')].map((e) => ({
        resposta: e.querySelector('.resposta').textContent,
        linhas: [...e.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
    }))""")
    assert len(chaves) == 12
    for e, chave in zip(lista, chaves):
        s = e["expressao"]
        assert re.fullmatch(r"[a-z()+\-*/]+", s)
        esperada = tabela_nativa(s)
        assert e["resposta"] == chave["resposta"] == nativa(s).split(b"\n")[-2].decode()[len("sufixada: "):]
        assert e["linhas"] == [[p, i, "", ""] for p, i, _, _ in esperada]
        assert chave["linhas"] == esperada
        assert urllib.parse.unquote(e["praticar"].split("#", 1)[1]) == s
        assert e["praticar"].startswith("?pratica#")

    # Its link gives the same set again; a new set keeps the level.
    link = d.find_element(By.ID, "link-folha").get_attribute("href")
    assert link == d.current_url and link.endswith("?folha=42&n=12&nivel=2")
    abre(d, "?folha=42&n=12&nivel=2")
    assert exercicios(d) == lista
    d.find_element(By.CSS_SELECTOR, "#form-folha button[type=submit]").click()
    WebDriverWait(d, 10).until(lambda d: "folha=42&" not in d.current_url and d.find_elements(By.CSS_SELECTOR, ".exercicio"))
    assert re.search(r"\?folha=\d+&n=12&nivel=2$", d.current_url)
    assert d.find_element(By.ID, "link-folha").get_attribute("href") == d.current_url
    assert [e["expressao"] for e in exercicios(d)] != [e["expressao"] for e in lista]


def test_folha_pede_o_que_o_endereco_nao_diz_bem(navegador):
    d = navegador
    abre(d, "?folha=abc&n=500&nivel=2")
    assert re.search(r"\?folha=\d+&n=12&nivel=2$", d.current_url)
    aviso = d.find_element(By.ID, "aviso-folha").text
    assert "“abc”" in aviso and "“500”" in aviso
    assert len(exercicios(d)) == 12


def test_folha_leva_a_praticar(navegador):
    d = navegador
    abre(d, "?folha=7&n=3&nivel=3")
    e = exercicios(d)[0]
    d.find_element(By.CSS_SELECTOR, ".exercicio a").click()
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "pergunta").get_attribute("data-passo") == "1")
    assert d.find_element(By.ID, "infixa").get_attribute("value") == e["expressao"]
    assert not d.find_element(By.ID, "folha").is_displayed()


def test_folha_impressa(navegador):
    d = navegador
    abre(d, "?folha=42&n=4&nivel=1")
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        def visiveis(s):
            return {e.is_displayed() for e in d.find_elements(By.CSS_SELECTOR, s)}
        assert visiveis("#titulo-folha, #exercicios table, #titulo-gabarito, #chaves table") == {True}
        # No answer and no control on the exercise pages; the key starts a page.
        assert visiveis(".exercicio .resposta, #form-folha, .exercicio a, #secao-entrada, #secao-pratica") == {False}
        assert js(d, "return getComputedStyle(document.getElementById('gabarito')).breakBefore") == "page"
    finally:
        d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


@pytest.mark.parametrize("escuro", [False, True], ids=["claro", "escuro"])
def test_axe_nada_encontra(navegador, axe, escuro):
    d = navegador
    esquema(d, escuro)
    try:
        # A question answered wrong, the end, the score.
        abre(d, "?pratica", "a+(b")
        responde(d, "", "b")
        assert violacoes(d, axe) == []
        for pilha, saida in (("", "a"), ("+", "a"), ("+(", "a"), ("+(", "ab")):
            responde(d, "x", "x")
            responde(d, pilha, saida)
            d.find_element(By.ID, "seguir").click()
        assert passo(d) == "fim"
        assert violacoes(d, axe) == []
        responde(d, None, "ab(+")
        segue(d)
        assert violacoes(d, axe) == []
        # A long expression, whose row scrolls, on a phone.
        d.set_window_size(390, 844)
        abre(d, "?pratica", chromium.soma_de_produtos(200))
        assert violacoes(d, axe) == []
        # The training path, its rules listed, with a hint shown.
        abre(d, "?treino")
        WebDriverWait(d, 10).until(lambda d: passo(d) == "1")
        d.find_element(By.ID, "dica").click()
        assert violacoes(d, axe) == []
        # A worksheet, one of its results shown.
        abre(d, "?folha=42&n=3&nivel=3")
        d.find_element(By.CSS_SELECTOR, ".exercicio summary").click()
        assert violacoes(d, axe) == []
    finally:
        d.set_window_size(1000, 1200)
        esquema(d, False)
