"""Worksheets as a teacher hands them out, in headless Chromium: the
teacher's view, the student's copy and the key alone; printed to PDF on A4
and Letter; a teacher's own list; and the export to Moodle.

pdftotext and pdftoppm (Debian: poppler-utils) read the printed pages;
tests/web/test_impressao.py prints each version in Firefox and WebKit too.
"""

import subprocess
import time
import urllib.parse
import xml.etree.ElementTree as ET

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from comum import PAGINA, esquema, paginas_de_texto, pdf_do_chromium, resultado_nativo, violacoes

SEMENTE = "20240601"
PAPEIS = {"A4": (210, 297), "Letter": (215.9, 279.4)}
MM = 96 / 25.4  # CSS pixels in a millimetre


def abre(d, busca):
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + busca)
    WebDriverWait(d, 20).until(lambda d: d.execute_script(
        "return document.querySelectorAll('.exercicio, .chave').length > 0 && "
        "document.getElementById('contagem').textContent !== ''"))


def js(d, texto, *args):
    return d.execute_script(texto, *args)


def visivel(d, seletor):
    return [e.is_displayed() for e in d.find_elements(By.CSS_SELECTOR, seletor)]


def chaves(d):
    return js(d, """return [...document.querySelectorAll('#chaves .chave')].map((e) => [
        e.querySelector('code').textContent, e.querySelector('.resposta').textContent])""")


def test_tres_versoes_de_uma_folha(navegador):
    d = navegador
    professor = f"?folha={SEMENTE}&n=6&nivel=2"
    abre(d, professor)
    codigo = d.find_element(By.ID, "codigo-folha").text
    assert len(codigo) == 5 and codigo.isalnum()
    lista = js(d, "return [...document.querySelectorAll('.exercicio')].map((e) => e.dataset.expressao)")
    assert chaves(d) == [[s, resultado_nativo(s)] for s in lista]
    assert SEMENTE in d.find_element(By.ID, "folha").text
    assert visivel(d, ".exercicio details") == [True] * 6
    links = {v: d.find_element(By.ID, f"link-{v}").get_attribute("href") for v in ("folha", "alunos", "gabarito")}
    assert links["folha"] == d.current_url and d.current_url.endswith(professor)
    assert links["alunos"].endswith(professor + "&versao=aluno")
    assert links["gabarito"].endswith(professor + "&versao=gabarito")

    # The student's copy: the same exercises and code, and nothing that
    # leads to the key.
    d.get(links["alunos"])
    WebDriverWait(d, 20).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".exercicio")) == 6)
    assert d.find_element(By.ID, "codigo-folha").text == codigo
    assert js(d, "return [...document.querySelectorAll('.exercicio')].map((e) => e.dataset.expressao)") == lista
    assert visivel(d, "#gabarito, .exercicio details, #form-folha, #imprimir-gabarito, #link-folha") == [False] * 10
    texto = d.find_element(By.TAG_NAME, "body").text
    assert SEMENTE not in texto and "Ver o resultado" not in texto
    assert all("?folha" not in a.get_attribute("href") for a in d.find_elements(By.TAG_NAME, "a") if a.is_displayed())

    # The key alone: its tables filled, no blank exercise.
    d.get(links["gabarito"])
    WebDriverWait(d, 20).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".chave")) == 6)
    assert visivel(d, "#folha") == [False]
    assert codigo in d.find_element(By.ID, "sobre-gabarito").text
    assert chaves(d) == [[s, resultado_nativo(s)] for s in lista]


def test_codigos_distinguem_as_folhas(navegador):
    d = navegador
    codigos = set()
    for busca in ("?folha=1&n=12&nivel=1", "?folha=2&n=12&nivel=1", "?folha=1&n=11&nivel=1", "?folha=1&n=12&nivel=2",
                  "?folha&e=a%2Bb", "?folha&e=a%2Bb&e=c"):
        abre(d, busca)
        codigos.add(d.find_element(By.ID, "codigo-folha").text)
    assert len(codigos) == 6


def imagem(arquivo, pagina, dpi):
    """Page pagina (from 1) in grey as rows of bytes."""
    pgm = subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), "-f", str(pagina), "-l", str(pagina), arquivo],
                         capture_output=True, check=True).stdout
    cabeca = pgm.split(maxsplit=4)
    largura, altura = int(cabeca[1]), int(cabeca[2])
    dados = cabeca[4]
    return [dados[y * largura:(y + 1) * largura] for y in range(altura)]


def bordas_laterais(linhas, dpi, margens):
    """Whether the leftmost and the rightmost ink between the top and the
    bottom margins are each a vertical line of 20 mm or more: the outer
    borders of the tables, not text nor lines cut at the page's edge."""
    mm = dpi / 25.4
    faixa = linhas[int(margens[0] * mm):len(linhas) - int(margens[1] * mm)]
    colunas = [x for x in range(len(faixa[0])) if any(l[x] < 128 for l in faixa)]

    def corrida(x):
        maior = atual = 0
        for l in faixa:
            atual = atual + 1 if l[x] < 128 else 0
            maior = max(maior, atual)
        return maior / mm
    return corrida(colunas[0]) >= 20, corrida(colunas[-1]) >= 20


# Pages as they were: a level-1 sheet of 12 on 6 pages and its key on 5,
# level 3 on 12 and 10. The targets, on A4: 3 and 6, and the key page for
# page with its sheet.
ALVOS = {(1, "imprime-alunos"): 3, (1, "imprime-gabarito"): 3, (3, "imprime-alunos"): 6, (3, "imprime-gabarito"): 6}


@pytest.mark.parametrize("nivel", [1, 3])
@pytest.mark.parametrize("parte", ["imprime-alunos", "imprime-gabarito"])
def test_folha_impressa_em_a4_e_carta(navegador, poppler, tmp_path, nivel, parte):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=12&nivel={nivel}")
    codigo = d.find_element(By.ID, "codigo-folha").text
    js(d, "document.body.classList.add(arguments[0])", parte)
    try:
        for papel in PAPEIS:
            arquivo = tmp_path / f"{papel}.pdf"
            arquivo.write_bytes(pdf_do_chromium(d, *PAPEIS[papel]))
            textos = paginas_de_texto(arquivo)
            m = len(textos)
            if papel == "A4":
                assert m <= ALVOS[nivel, parte]
            for i, t in enumerate(textos, 1):
                onde = f"{papel}, page {i} of {m}"
                assert f"página {i} de {m}" in t, onde
                assert f"Folha {codigo}" in t, onde
                assert "Nome:" in t and "Data:" in t, onde
                assert SEMENTE not in t, onde
                assert bordas_laterais(imagem(arquivo, i, 100), 100, (16, 14)) == (True, True), onde
            todos = "".join(textos)
            assert ("Gabarito" in todos) == (parte == "imprime-gabarito")
            assert todos.count("Exercício ") == 12
            assert "Ver o resultado" not in todos and "Praticar" not in todos
    finally:
        js(d, "document.body.classList.remove(arguments[0])", parte)


def test_linhas_para_escrever_a_mao(navegador):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=4&nivel=3&versao=aluno")
    esquema(d, False, "print")
    try:
        alturas = js(d, "return [...document.querySelectorAll('.exercicio tbody tr')].map((r) => r.getBoundingClientRect().height)")
        assert alturas and min(alturas) >= 7 * MM
        # The rules and the worked example come first, the example filled.
        assert d.find_element(By.ID, "regras-folha").is_displayed()
        exemplo = js(d, "return [...document.querySelectorAll('#exemplo-folha tbody tr')].map((r) => r.cells[3].textContent)")
        assert exemplo == ["a ", "a ", "a b ", "a b ", "a b c ", "a b c * + "]
    finally:
        esquema(d, False)


def test_os_botoes_imprimem_cada_parte(navegador):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=3&nivel=1")
    # What print() would print: the part shown under print media.
    js(d, """window.impressoes = [];
             window.print = () => impressoes.push(document.body.className);""")
    esquema(d, False, "print")
    try:
        partes = ["folha", "gabarito", "respostas", "resultados"]
        for botao, parte, impressa in (("imprimir-alunos", "imprime-alunos", "folha"),
                                       ("imprimir-gabarito", "imprime-gabarito", "gabarito"),
                                       ("imprimir-respostas", "imprime-respostas", "respostas"),
                                       ("imprimir-resultados", "imprime-resultados", "resultados")):
            js(d, "document.getElementById(arguments[0]).click()", botao)
            assert parte in js(d, "return impressoes.at(-1)").split()
            assert [visivel(d, f"#{p}") for p in partes] == [[p == impressa] for p in partes], parte
            js(d, "dispatchEvent(new Event('afterprint'))")
            assert parte not in js(d, "return document.body.className").split()
    finally:
        esquema(d, False)


@pytest.mark.parametrize("botao", ["imprimir-alunos", "imprimir-respostas"])
def test_copia_dos_alunos_sai_sem_a_semente(navegador, botao):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=3&nivel=1")
    endereco = d.current_url
    codigo = d.find_element(By.ID, "codigo-folha").text
    # Headless Chromium's print() fires beforeprint, as a browser does
    # before it lays the pages out with the address in their header.
    js(d, "window.enderecos = []; addEventListener('beforeprint', () => enderecos.push(location.href))")
    d.find_element(By.ID, botao).click()
    [impresso] = js(d, "return enderecos")
    assert SEMENTE not in impresso and "folha=" not in impresso and codigo in impresso
    # It fires no afterprint: here the test does, as the print's end would.
    js(d, "dispatchEvent(new Event('afterprint'))")
    assert d.current_url == endereco
    # The printed address opens no sheet, let alone its key.
    d.get(impresso)
    WebDriverWait(d, 20).until(lambda d: js(d, "return document.getElementById('contagem').textContent !== ''"))
    assert visivel(d, "#folha, #gabarito") == [False, False]
    assert js(d, "return document.querySelectorAll('.chave').length") == 0


# Odd ones too: blanks, an unclosed "(", a ")" alone, two bytes, and the
# characters of addresses, of Moodle's syntax and of HTML.
PROPRIAS = ["a+b*c", "(a + b) * c", "(x+y", ")", "é+ç*b", "a&b=c#d%e?f", "~}#\\*\"<&"]


def test_lista_do_professor(navegador):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=3&nivel=1")
    d.find_element(By.CSS_SELECTOR, "#propria summary").click()
    caixa = d.find_element(By.ID, "lista-folha")
    caixa.clear()
    caixa.send_keys("\n".join(PROPRIAS[:3]) + "\n\n  \n" + "\n".join(PROPRIAS[3:]))
    d.find_element(By.CSS_SELECTOR, "#form-lista button").click()
    WebDriverWait(d, 20).until(lambda d: "&e=" in d.current_url and d.find_elements(By.CSS_SELECTOR, ".chave"))
    busca = urllib.parse.urlsplit(d.current_url).query
    assert busca.startswith("folha&e=")
    assert [urllib.parse.unquote(x[2:]) for x in busca.split("&")[1:]] == PROPRIAS
    assert chaves(d) == [[s, resultado_nativo(s)] for s in PROPRIAS]
    codigo = d.find_element(By.ID, "codigo-folha").text
    # Its student's copy works as a drawn one's.
    d.get(d.find_element(By.ID, "link-alunos").get_attribute("href"))
    WebDriverWait(d, 20).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".exercicio")) == len(PROPRIAS))
    assert d.find_element(By.ID, "codigo-folha").text == codigo
    assert visivel(d, "#gabarito") == [False]


@pytest.mark.parametrize("variante", ["", "&variante=B"], ids=["A", "B"])
def test_exporta_para_o_moodle(navegador, pasta_baixados, variante):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=50&nivel=3{variante}")
    codigo = d.find_element(By.ID, "codigo-folha").text
    assert codigo.endswith("-B") == (variante != "")
    arquivo = pasta_baixados / f"sufixada-folha-{codigo}.xml"
    d.find_element(By.ID, "exportar-moodle").click()
    prazo = time.monotonic() + 10
    while not arquivo.exists() or not arquivo.read_bytes().endswith(b"</quiz>\n"):
        assert time.monotonic() < prazo, "the download did not finish"
        time.sleep(0.05)
    raiz = ET.fromstring(arquivo.read_bytes())
    questoes = raiz.findall("question")
    assert [q.get("type") for q in questoes] == ["category"] + ["cloze", "shortanswer"] * 50
    assert questoes[0].find("category/text").text == f"$course$/sufixada/Folha {codigo}"
    expressoes = js(d, "return [...document.querySelectorAll('.exercicio')].map((e) => e.dataset.expressao)")
    for i, s in enumerate(expressoes):
        curta = questoes[2 + 2 * i]
        assert curta.find("name/text").text == f"Folha {codigo}, exercício {i + 1} (resultado)"
        assert f"<code>{s}</code>" in curta.find("questiontext/text").text
        assert curta.find("answer/text").text == resultado_nativo(s).replace("*", "\\*")
    assert codigo in d.find_element(By.ID, "nota-moodle").text


def expressoes(d, seletor=".exercicio"):
    return js(d, "return [...document.querySelectorAll(arguments[0])].map((e) => e.dataset.expressao)", seletor)


def test_variantes_de_uma_prova(navegador):
    d = navegador
    a = f"?folha={SEMENTE}&n=12&nivel=2"
    abre(d, a)
    codigo, lista_a = d.find_element(By.ID, "codigo-folha").text, expressoes(d)
    outra = d.find_element(By.ID, "link-outra-variante").get_attribute("href")
    assert outra.endswith(a + "&variante=B")
    ab = d.find_element(By.ID, "link-gabarito-ab").get_attribute("href")
    assert ab.endswith(a + "&versao=gabarito&variante=AB")
    assert d.find_element(By.ID, "link-resultados-ab").get_attribute("href").endswith(
        a + "&versao=gabarito-resultados&variante=AB")

    # B: its own code, the same count, no expression of A; each link of its
    # sheet keeps it, and its own leads back to A.
    d.get(outra)
    WebDriverWait(d, 20).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".exercicio")) == 12)
    assert d.find_element(By.ID, "codigo-folha").text == codigo + "-B"
    lista_b = expressoes(d)
    assert len(lista_b) == 12 and not set(lista_b) & set(lista_a)
    assert chaves(d) == [[s, resultado_nativo(s)] for s in lista_b]
    for v in ("alunos", "gabarito", "respostas", "resultados"):
        assert d.find_element(By.ID, f"link-{v}").get_attribute("href").endswith("&variante=B"), v
    assert d.find_element(By.ID, "link-outra-variante").get_attribute("href").endswith(a)
    d.get(d.find_element(By.ID, "link-alunos").get_attribute("href"))
    WebDriverWait(d, 20).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".exercicio")) == 12)
    assert expressoes(d) == lista_b and d.find_element(By.ID, "codigo-folha").text == codigo + "-B"

    # Both in one key, A then B, each with its code.
    d.get(ab)
    WebDriverWait(d, 20).until(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".chave")) == 24)
    assert expressoes(d, ".variante-A .chave") == lista_a and expressoes(d, ".variante-B .chave") == lista_b
    assert js(d, "return [...document.querySelectorAll('#chaves .nome-da-folha')].map((e) => e.textContent)") == [
        f"Folha {codigo}", f"Folha {codigo}-B"]
    # An address that asks for what cannot be says so, and gives A.
    for busca in (a + "&versao=aluno&variante=AB", a + "&variante=Z"):
        abre(d, busca)
        assert expressoes(d) == lista_a and d.find_element(By.ID, "codigo-folha").text == codigo
        assert d.find_element(By.ID, "aviso-folha").is_displayed(), busca


def test_so_resultados(navegador):
    d = navegador
    abre(d, f"?folha={SEMENTE}&n=12&nivel=3&versao=respostas")
    lista = js(d, "return [...document.querySelectorAll('.resposta-do-aluno code')].map((e) => e.textContent)")
    assert visivel(d, "#folha, #gabarito, #respostas, #resultados") == [False, False, True, False]
    texto = d.find_element(By.ID, "respostas").text
    assert len(lista) == 12 and SEMENTE not in texto and "Folha de respostas" in texto
    assert not d.find_elements(By.CSS_SELECTOR, "#respostas .resposta")
    d.get(d.current_url.replace("versao=respostas", "versao=gabarito-resultados"))
    WebDriverWait(d, 20).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#resultados li"))
    assert visivel(d, "#folha, #gabarito, #respostas, #resultados") == [False, False, False, True]
    assert js(d, """return [...document.querySelectorAll('#resultados li')].map((e) => [
        e.querySelector('code').textContent, e.querySelector('.resposta').textContent])""") == [
        [s, resultado_nativo(s)] for s in lista]


def test_gabarito_marca_as_linhas_que_decidem(navegador):
    d = navegador
    abre(d, "?folha&e=a%2Bb*c&e=(a%2Bb)*c&e=a%2Bb%2Bc&versao=gabarito")
    marcadas = js(d, """return [...document.querySelectorAll('#chaves .chave')].map((e) => [
        [...e.querySelectorAll('tr.decide')].map((r) => r.dataset.passo), e.querySelector('.pontos').textContent])""")
    assert marcadas == [[["2", "4"], "Resultado: abc*+ · 3 pontos: 1 + 2 ▶"],
                        [["1", "3", "5", "6"], "Resultado: ab+c* · 5 pontos: 1 + 4 ▶"],
                        [["2", "4"], "Resultado: ab+c+ · 3 pontos: 1 + 2 ▶"]]
    # The example too, in the key's own copy of the rules.
    assert js(d, "return [...document.querySelectorAll('#chaves .exemplo tr.decide')].map((r) => r.dataset.passo)") == [
        "2", "4"]


@pytest.mark.parametrize("escuro", [False, True], ids=["claro", "escuro"])
def test_axe_nada_encontra_nas_folhas(navegador, axe, escuro):
    d = navegador
    esquema(d, escuro)
    try:
        for versao in ("", "&versao=aluno", "&versao=gabarito", "&versao=respostas", "&versao=gabarito-resultados",
                       "&versao=gabarito&variante=AB", "&variante=B"):
            abre(d, f"?folha={SEMENTE}&n=3&nivel=3{versao}")
            if not versao:
                d.find_element(By.CSS_SELECTOR, "#propria summary").click()
                d.find_element(By.ID, "exportar-moodle").click()
                WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "nota-moodle").is_displayed())
            assert violacoes(d, axe) == [], versao
    finally:
        esquema(d, False)
