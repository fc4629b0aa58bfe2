"""The page in a real browser: headless Chromium driven by chromedriver.

The page's #saida must hold the very bytes that the native tool writes, one
character a byte, and its step view and table must show the same steps.
"""

import time
import urllib.parse

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from chromium import soma_de_produtos
from comum import PAGINA, espia, esquema, mostra_passo, nativa, pedidos, sem_espia, violacoes

LIMITE_SAIDA = 1 << 20


def endereco(infixa):
    return PAGINA.resolve().as_uri() + "#" + urllib.parse.quote(infixa, safe="")


def abre(d, infixa):
    """Loads the page anew on infixa and waits for its result line. An
    empty address opens an example, so an empty expression is typed."""
    d.get("about:blank")
    d.get(endereco(infixa or "x"))
    WebDriverWait(d, 10).until(lambda d: texto(d, "resultado").startswith("sufixada: "))
    if infixa == "":
        d.find_element(By.ID, "infixa").send_keys(Keys.BACKSPACE)
        WebDriverWait(d, 5).until(lambda d: texto(d, "resultado") == "sufixada: ")


def texto(d, id_):
    return d.execute_script(f"return document.getElementById('{id_}').textContent")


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

    # Practice hides and shows them in the same way, and the mode follows.
    navegador.find_element(By.ID, "praticar").click()
    assert navegador.find_element(By.ID, "em-branco").is_selected()
    assert respostas_a_vista(navegador)["resultado"] == ""
    navegador.find_element(By.ID, "sair-pratica").click()
    assert not navegador.find_element(By.ID, "em-branco").is_selected()
    assert respostas_a_vista(navegador)["resultado"] == "sufixada: ab+c*"


def test_tabela_que_cabe_tem_todas_as_linhas(navegador):
    infixa = "(a + b) * c - d / e"  # 20 rows, as many as the region shows
    abre(navegador, infixa)
    assert linhas_da_tabela(navegador) == tabela_esperada(infixa)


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
    feitos = pedidos(navegador)
    assert feitos
    pagina = PAGINA.resolve().as_uri()
    assert [u for u in feitos if u.split("#")[0] != pagina] == []


def test_falta_de_memoria_e_dita_e_a_pagina_segue(navegador):
    # No expression typed in a page can exhaust 4 GiB; the spy's length can,
    # from the first run on.
    espiao = espia(navegador, falha=True)
    try:
        navegador.get("about:blank")
        navegador.get(endereco("a+b"))
        WebDriverWait(navegador, 10).until(lambda d: texto(d, "erro") != "")
    finally:
        sem_espia(navegador, espiao)
    assert texto(navegador, "erro") == "sufixada: memoria insuficiente\n"
    navegador.execute_script("espia.falha = false")
    navegador.find_element(By.ID, "infixa").send_keys("*c")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: abc*+")
    assert como_bytes(texto(navegador, "saida")) == nativa("a+b*c")


def test_abre_num_exemplo_e_o_endereco_segue_a_caixa(navegador):
    navegador.get("about:blank")
    navegador.get(PAGINA.resolve().as_uri())
    WebDriverWait(navegador, 10).until(lambda d: texto(d, "resultado") == "sufixada: ab+c*")
    campo = navegador.find_element(By.ID, "infixa")
    assert campo.get_property("value") == "(a + b) * c"
    assert vista(navegador)["contagem"] == "Passo 1 de 11"
    assert como_bytes(texto(navegador, "saida")) == nativa("(a + b) * c")
    assert "#" not in navegador.current_url
    campo.send_keys(Keys.END, "-d")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: ab+c*d-")
    assert navegador.current_url.endswith("#(a%20%2B%20b)%20*%20c-d")


def abre_fragmento(d, fragmento):
    """Loads the page on a fragment as it stands, not encoded here."""
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + "#" + fragmento)
    WebDriverWait(d, 10).until(lambda d: texto(d, "resultado").startswith("sufixada: "))


def avisos(d):
    return d.execute_script("""
        const e = document.getElementById('aviso');
        return e.hidden ? [] : [...e.children].map((p) => p.textContent);""")


# A fragment as it stands, the expression that the box must show and that
# is converted, and parts of the notice that says what was not as it stood.
# A text box shows a carriage return as a line feed, and says so.
FRAGMENTOS = [
    ("a%2Bb*c", "a+b*c", []),
    ("a%2Bb%", "a+b%", ["“%”"]),
    ("a%2Bb%00*c", "a+b", ["caractere nulo", "“*c”"]),
    ("a%0Ab", "a\nb", ["U+000A (quebra de linha; passo 2)"]),
    ("a%0D%0A%2Bb", "a\r\n+b", ["U+000D (retorno de carro; passo 2)", "U+000A", "não guarda o retorno"]),
    ("a%2B%E2%80%AEb*c", "a+\u202eb*c", ["U+202E (muda a direção"]),
    ("a%2B%E2%80%AEb%00c", "a+\u202eb", ["U+202E (muda a direção", "depois de “a+[U+202E]b”"]),
]


@pytest.mark.parametrize("fragmento,infixa,partes", FRAGMENTOS, ids=[f[0] for f in FRAGMENTOS])
def test_o_endereco_converte_o_que_a_caixa_mostra(navegador, fragmento, infixa, partes):
    abre_fragmento(navegador, fragmento)
    caixa = infixa.replace("\r\n", "\n")
    assert navegador.find_element(By.ID, "infixa").get_property("value") == caixa
    assert como_bytes(texto(navegador, "saida")) == nativa(infixa)
    a = " ".join(avisos(navegador))
    assert bool(a) == bool(partes), a
    # An override would turn the notice, or the result line, around.
    assert "\u202e" not in a + texto(navegador, "resultado")
    for p in partes:
        assert p in a


def test_os_avisos_seguem_a_caixa(navegador):
    abre_fragmento(navegador, "a%0Ab%")
    assert len(avisos(navegador)) == 2
    campo = navegador.find_element(By.ID, "infixa")
    duas_linhas = campo.get_property("clientHeight")
    # Enter adds no line feed; editing drops the address's notice, and
    # the line feed's goes with it.
    campo.send_keys(Keys.END, Keys.ENTER, Keys.BACKSPACE)
    WebDriverWait(navegador, 5).until(lambda d: len(avisos(d)) == 1)
    assert campo.get_property("value") == "a\nb"
    campo.send_keys(Keys.CONTROL, Keys.HOME, Keys.DELETE, Keys.DELETE)
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: b")
    assert avisos(navegador) == []
    assert campo.get_property("clientHeight") < duas_linhas


def tela_de_falha(d):
    return d.execute_script("""
        const visivel = (id) => document.getElementById(id).checkVisibility();
        return {
            visiveis: ['passos', 'secao-pratica', 'secao-tabela', 'secao-saida', 'resultado', 'erro',
                       'nota-erro']
                .filter(visivel),
            erro: document.getElementById('erro').textContent,
            saida: document.getElementById('saida').textContent,
            baixar: visivel('baixar') && !document.getElementById('baixar').disabled,
        };""")


def test_uma_falha_so_mostra_a_falha_e_nao_se_repete_a_cada_tecla(navegador):
    # The module's own failure, made quick by the spy, which counts the runs.
    espiao = espia(navegador)
    try:
        abre(navegador, "a+b")
    finally:
        sem_espia(navegador, espiao)
    navegador.execute_script("espia.falha = true; espia.corridas = 0")
    campo = navegador.find_element(By.ID, "infixa")
    campo.send_keys("*")
    WebDriverWait(navegador, 5).until(lambda d: tela_de_falha(d)["visiveis"] == ["erro", "nota-erro"])
    assert tela_de_falha(navegador) == {"visiveis": ["erro", "nota-erro"],
                                        "erro": "sufixada: memoria insuficiente\n", "saida": "", "baixar": False}
    # Typing on converts once, when typing pauses, and then nothing waits:
    # a second pause later, there has been no other run.
    campo.send_keys("cde")
    WebDriverWait(navegador, 5).until(lambda d: d.execute_script("return espia.corridas") == 2)
    time.sleep(1)
    assert navegador.execute_script("return espia.corridas") == 2

    navegador.execute_script("espia.falha = false")
    campo.send_keys(Keys.BACKSPACE * 3, "c")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: abc*+")
    assert tela_de_falha(navegador)["visiveis"] == ["passos", "secao-pratica", "secao-tabela", "secao-saida",
                                                    "resultado"]
    assert como_bytes(texto(navegador, "saida")) == nativa("a+b*c")


def test_depois_de_um_traco_grande_a_memoria_volta(navegador):
    # The spy keeps the memory of the newest instance.
    memoria = "return espia.memoria.buffer.byteLength"
    espiao = espia(navegador)
    try:
        abre(navegador, "a+b")
        pequena = navegador.execute_script(memoria)
        abre(navegador, soma_de_produtos(6000))  # a trace of 16 MB
    finally:
        sem_espia(navegador, espiao)
    assert navegador.execute_script(memoria) > 4 * pequena
    campo = navegador.find_element(By.ID, "infixa")
    campo.send_keys(Keys.CONTROL, "a")
    campo.send_keys("a+b")
    WebDriverWait(navegador, 5).until(lambda d: texto(d, "resultado") == "sufixada: ab+")
    assert navegador.execute_script(memoria) == pequena


def test_as_setas_sao_da_vista_e_nao_das_regioes_que_rolam(navegador):
    abre(navegador, soma_de_produtos(300))
    d = navegador
    passo = lambda: vista(d)["contagem"]
    d.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
    assert passo() == "Passo 3 de 300"
    d.find_element(By.ID, "proximo").send_keys(Keys.ARROW_RIGHT)
    assert passo() == "Passo 4 de 300"
    for id_ in ("rolagem", "saida"):
        assert d.find_element(By.ID, id_).get_attribute("tabindex") == "0"
        d.execute_script(f"document.getElementById('{id_}').focus()")
        d.switch_to.active_element.send_keys(Keys.ARROW_RIGHT, Keys.END)
        assert passo() == "Passo 4 de 300", id_
        WebDriverWait(d, 5).until(
            lambda d: d.execute_script(f"return document.getElementById('{id_}').scrollTop") > 0)
    d.find_element(By.ID, "infixa").send_keys(Keys.HOME, Keys.ARROW_RIGHT)
    assert passo() == "Passo 4 de 300"
    d.find_element(By.TAG_NAME, "body").send_keys(Keys.END)
    assert passo() == "Fim, depois do passo 300"


# How many steps there are, each shown as the slider shows it, and those
# whose marked byte or newest output byte sit outside their row or the
# window.
FORA_DE_VISTA = """
const fora = [];
const dentro = (e, l) => e.left >= l.left - 0.5 && e.right <= l.right + 0.5;
const cursor = document.getElementById('cursor');
const passos = Number(cursor.max);
for (let k = 0; k < passos; k++) {
    cursor.value = String(k + 1);
    cursor.dispatchEvent(new Event('input'));
    for (const [id, s] of [['vista-infixa', '.atual'], ['vista-saida', 'span:last-child']]) {
        const linha = document.getElementById(id);
        const e = linha.querySelector(s);
        if (e === null)
            continue;
        const l = linha.getBoundingClientRect();
        if (!dentro(e.getBoundingClientRect(), l) || l.right > innerWidth)
            fora.push([k + 1, id]);
    }
}
return [passos, fora];
"""


@pytest.mark.parametrize("largura,infixa", [
    (390, "(a + b) * c - d / e"),
    (390, soma_de_produtos(60)),
    (1000, soma_de_produtos(200)),
], ids=["telefone", "telefone-longa", "200-caracteres"])
def test_o_byte_marcado_e_a_ultima_saida_estao_a_vista(navegador, largura, infixa):
    navegador.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": largura, "height": 800, "deviceScaleFactor": 1, "mobile": largura < 500})
    try:
        abre(navegador, infixa)
        assert navegador.execute_script(FORA_DE_VISTA) == [len(infixa) + 1, []]
    finally:
        navegador.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


@pytest.mark.parametrize("escuro", [False, True], ids=["claro", "escuro"])
def test_axe_nada_encontra(navegador, axe, escuro):
    d = navegador
    esquema(d, escuro)
    try:
        # A blank marked, a top of the stack, an address's notice.
        abre_fragmento(d, "(a%20%2B%20b)%20*%20c%")
        mostra_passo(d, 2)
        assert violacoes(d, axe) == []
        d.find_element(By.ID, "ultimo").click()
        assert violacoes(d, axe) == []
        # Every region scrolls: the expression, the output, the result
        # line, the table and the console text.
        d.set_window_size(600, 1000)
        abre(d, soma_de_produtos(300))
        mostra_passo(d, 150)
        assert violacoes(d, axe) == []
        d.find_element(By.ID, "em-branco").click()
        assert violacoes(d, axe) == []
    finally:
        d.set_window_size(1000, 1200)
        esquema(d, False)


def cores(d, seletor):
    """The text colour of the first element that seletor finds, and the
    background it stands on, as [r, g, b]."""
    return d.execute_script("""
        const rgb = (c) => c.match(/[\\d.]+/g).slice(0, 4).map(Number);
        let e = document.querySelector(arguments[0]);
        const texto = rgb(getComputedStyle(e).color);
        for (; e !== null; e = e.parentElement) {
            const f = rgb(getComputedStyle(e).backgroundColor);
            if (f.length < 4 || f[3] > 0)
                return [texto.slice(0, 3), f.slice(0, 3)];
        }
        return [texto.slice(0, 3), [255, 255, 255]];""", seletor)


def luminancia(c):
    canal = [x / 255 for x in c]
    canal = [x / 12.92 if x <= 0.03928 else ((x + 0.055) / 1.055) ** 2.4 for x in canal]
    return 0.2126 * canal[0] + 0.7152 * canal[1] + 0.0722 * canal[2]


def contraste(a, b):
    claro, escuro = sorted((luminancia(a), luminancia(b)), reverse=True)
    return (claro + 0.05) / (escuro + 0.05)


ELEMENTOS = ["h1", ".nota", "#resultado", "#frase", "#vista-pilha li", "#tabela td", "#saida"]


def test_o_esquema_escuro_e_a_impressao_clara(navegador):
    d = navegador
    abre(d, "a+b*c")
    claras = {s: cores(d, s) for s in ELEMENTOS}
    try:
        esquema(d, True)
        for s in ELEMENTOS:
            texto_, fundo = cores(d, s)
            assert luminancia(fundo) < 0.05 < luminancia(texto_), s
            assert contraste(texto_, fundo) >= 4.5, s
        # Print stays dark on white, as in the light scheme.
        esquema(d, True, "print")
        for s in ("#tabela td", "#impressa"):
            texto_, fundo = cores(d, s)
            assert luminancia(fundo) > 0.9 and contraste(texto_, fundo) >= 4.5, s
    finally:
        esquema(d, False)
    assert {s: cores(d, s) for s in ELEMENTOS} == claras


def test_a_folha_impressa(navegador):
    d = navegador
    infixa = soma_de_produtos(133)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 700, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
    try:
        abre(d, infixa)
        esquema(d, False, "print")
        d.execute_script("dispatchEvent(new Event('beforeprint'))")
        impresso = lambda: [e.text for e in d.find_elements(By.CSS_SELECTOR, ".so-impressa > *") if e.is_displayed()]
        assert impresso()[0].startswith("Gabarito")
        assert linhas_da_tabela(d) == tabela_esperada(infixa)
        # The long cells wrap: the table, and all that its cells hold, fit
        # the page's width.
        assert d.execute_script("""
            const t = document.getElementById('tabela');
            const cortadas = [...t.querySelectorAll('td')].filter((c) => c.scrollWidth > c.clientWidth);
            return [t.getBoundingClientRect().right <= document.documentElement.clientWidth, cortadas.length];
            """) == [True, 0]

        d.execute_script("dispatchEvent(new Event('afterprint'))")
        esquema(d, False)
        d.find_element(By.ID, "em-branco").click()
        esquema(d, False, "print")
        d.execute_script("dispatchEvent(new Event('beforeprint'))")
        folha = impresso()
        assert folha[0].startswith("Exercício")
        assert folha[1].startswith("Nome:") and "Data:" in folha[1]
        linhas = linhas_da_tabela(d)
        assert linhas[-1] == ["fim", "", "", ""]
        assert linhas == [[p, i, "", ""] for p, i, _, _ in tabela_esperada(infixa)]
    finally:
        esquema(d, False)
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        d.execute_script("dispatchEvent(new Event('afterprint'))")


# Each state of the page, reached as a user reaches it, and the element
# that it must show.
def _conversor(d):
    abre(d, "a+b")
    return "saida"


def _pratica(d):
    abre(d, "a+b")
    d.find_element(By.ID, "praticar").click()
    return "pergunta"


def _treino(d):
    abre(d, "a+b")
    d.find_element(By.ID, "treino").click()
    return "progresso-regras"


def _folha(d):
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + "?folha=20240601&n=4&nivel=1")
    WebDriverWait(d, 10).until(lambda d: texto(d, "codigo-folha") != "")
    return "codigo-folha"


def _pratica_da_folha(d):
    _folha(d)
    d.find_element(By.LINK_TEXT, "Praticar este exercício").click()
    return "volta-a-folha"


def _turma(d):
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + "?turma")
    return "codigos-turma"


@pytest.mark.parametrize("estado", [_conversor, _pratica, _treino, _folha, _pratica_da_folha, _turma],
                         ids=lambda f: f.__name__.strip("_"))
def test_o_que_esta_escondido_nao_aparece(navegador, estado):
    # A class's display once showed "Voltar à folha", hidden, on the path.
    visivel = estado(navegador)
    WebDriverWait(navegador, 10).until(lambda d: d.find_element(By.ID, visivel).is_displayed())
    assert navegador.execute_script("""return [...document.querySelectorAll('[hidden]')]
        .filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.className || e.tagName)""") == []
