"""Each version of a worksheet printed to PDF in Chromium, Firefox and
WebKit, the engine of Safari: one table of versions, printed in each
engine. Firefox and WebKit print no @page margin boxes, so what a sheet
must carry stands in its flow; each engine keeps every table whole, two
abreast, and takes within a page of Chromium's count. And the students'
copy printed by Firefox itself, from its button, with the address in
Firefox's default header: the seed must not be there.

Chromium prints through CDP, Firefox through puppeteer-core's page.pdf
(tests/web/imprime_firefox.mjs), WebKit through its own print operation
(tests/web/imprime_webkit.py) on an X display of its own. pdftotext
(Debian: poppler-utils) reads the pages. Chromium's margin boxes and
Letter are tested in tests/web/test_folha.py.
"""

import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

import pytest

import webkit
from comum import PAGINA, RAIZ, paginas_de_texto, pdf_do_chromium, resultado_nativo

SEMENTE = "20240601"
A4 = (210, 297)
# The versions as the buttons print them: the sheet, and the class that the
# button gives the body while it prints; the key's own link, printed from
# the browser's menu; and a sheet of evaluation.
VERSOES = [("n=12&nivel=1", "imprime-alunos"), ("n=12&nivel=1", "imprime-gabarito"), ("n=12&nivel=3", "imprime-alunos"),
           ("n=12&nivel=3", "imprime-gabarito"), ("n=12&nivel=1&versao=gabarito", None),
           ("n=12&nivel=1&tipo=avaliar", "imprime-alunos"), ("n=12&nivel=1&tipo=avaliar", "imprime-gabarito")]
# The versions for grading, from their links, and the results ones from
# their buttons too: each sheet's student's copy beside its key.
CORRECAO = [(f"n=12&nivel={nivel}&versao={v}", None) for nivel in (1, 3)
            for v in ("aluno", "gabarito", "respostas", "gabarito-resultados")] + [
    ("n=50&nivel=3&versao=gabarito-resultados", None), ("n=12&nivel=1", "imprime-respostas"),
    ("n=12&nivel=1", "imprime-resultados"), ("n=12&nivel=2&versao=aluno", None),
    ("n=12&nivel=2&versao=aluno&variante=B", None), ("n=12&nivel=2&versao=gabarito&variante=AB", None)]
TODAS = VERSOES + CORRECAO
PRONTO = ("document.querySelectorAll('.exercicio, .chave').length > 0 && "
          "document.getElementById('contagem').textContent !== ''")


def pedido(pasta, motor):
    """What the engine's printer is asked: every version, on A4."""
    return {"pronto": PRONTO, "papel": A4, "trabalhos": [
        {"endereco": PAGINA.resolve().as_uri() + f"?folha={SEMENTE}&{busca}", "classe": classe,
         "pdf": str(pasta / f"{motor}-{i}.pdf")} for i, (busca, classe) in enumerate(TODAS)]}


def falta(nota):
    if os.environ.get("CI") == "true":
        pytest.fail(f"{nota}; under CI every engine runs")
    pytest.skip(nota)


def no_chromium(d, p):
    impressos = []
    for t in p["trabalhos"]:
        d.get("about:blank")
        d.get(t["endereco"])
        prazo = time.monotonic() + 20
        while not d.execute_script(f"return {p['pronto']}"):
            assert time.monotonic() < prazo, t["endereco"]
            time.sleep(0.05)
        if t["classe"]:
            d.execute_script("document.body.classList.add(arguments[0])", t["classe"])
        with open(t["pdf"], "wb") as f:
            f.write(pdf_do_chromium(d, *p["papel"]))
        impressos.append({"pdf": t["pdf"], "codigo": d.execute_script(
            "return document.getElementById('codigo-folha').textContent")})
    return impressos


def no_firefox(p):
    # As tests/web/firefox.mjs finds it.
    if not os.environ.get("FIREFOX") and not shutil.which("firefox-esr"):
        falta("firefox-esr not found (Debian: firefox-esr); FIREFOX names it")
    if not (RAIZ / "tests/web/node_modules/puppeteer-core").is_dir() or not shutil.which("node"):
        falta("node or puppeteer-core not found: npm ci --prefix tests/web")
    r = subprocess.run(["node", RAIZ / "tests/web/imprime_firefox.mjs", json.dumps(p)], capture_output=True,
                       text=True, timeout=300)
    assert r.returncode == 0, r.stderr
    return [json.loads(l) for l in r.stdout.splitlines()]


def no_webkit(p):
    try:
        webkit.executaveis()
    except FileNotFoundError as e:
        falta(str(e))
    if subprocess.run([sys.executable, "-c", "import gi; gi.require_version('WebKit2', '4.1')"],
                      capture_output=True).returncode != 0:
        falta("WebKit2's GObject introspection not found (Debian: gir1.2-webkit2-4.1, python3-gi)")
    servidor_x, display = webkit.tela()
    try:
        with tempfile.TemporaryDirectory() as casa:
            r = subprocess.run([sys.executable, RAIZ / "tests/web/imprime_webkit.py", json.dumps(p)],
                               capture_output=True, text=True, timeout=300,
                               env=dict(os.environ, DISPLAY=display, HOME=casa, XDG_CACHE_HOME=casa,
                                        XDG_DATA_HOME=casa, XDG_CONFIG_HOME=casa))
    finally:
        servidor_x.terminate()
        servidor_x.wait()
    assert r.returncode == 0, r.stderr
    return [json.loads(l) for l in r.stdout.splitlines()]


def imprime(motor, request, p):
    """The jobs of p printed in the engine: what its printer says of each."""
    if motor == "chromium":
        return no_chromium(request.getfixturevalue("navegador"), p)
    if motor == "firefox":
        return no_firefox(p)
    return no_webkit(p)


def impressos_em(motor, request, pasta):
    """Every version printed in the engine: (pdf, sheet's code) by version."""
    p = pedido(pasta, motor)
    impressos = imprime(motor, request, p)
    assert [i["pdf"] for i in impressos] == [t["pdf"] for t in p["trabalhos"]]
    return {v: (i["pdf"], i["codigo"]) for v, i in zip(TODAS, impressos)}


@pytest.fixture(scope="module")
def do_chromium(request, poppler, tmp_path_factory):
    return impressos_em("chromium", request, tmp_path_factory.mktemp("chromium"))


@pytest.fixture(scope="module", params=["chromium", "firefox", "webkit"])
def impressos(request, poppler, tmp_path_factory):
    """The engine's name and its versions printed."""
    if request.param == "chromium":
        return request.param, request.getfixturevalue("do_chromium")
    return request.param, impressos_em(request.param, request, tmp_path_factory.mktemp(request.param))


PALAVRA = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" [^>]*>([^<]*)</word>')


def tabelas(arquivo):
    """The exercises' tables on each page, as (left, right): how many stand
    whole in each half of the page. Each half's titles ("Exercício",
    "Exemplo:" for the worked example) and last rows ("fim") come in turn,
    title first, or a table is cut across pages."""
    xml = subprocess.run(["pdftotext", "-bbox", arquivo, "-"], capture_output=True, check=True, text=True).stdout
    por_pagina = []
    for i, (largura, corpo) in enumerate(re.findall(r'<page width="([\d.]+)"[^>]*>(.*?)</page>', xml, re.S), 1):
        metades = ([], [])
        for x, y, palavra in PALAVRA.findall(corpo):
            if palavra in ("Exercício", "Exemplo:", "fim"):
                metades[float(x) >= float(largura) / 2].append((float(y), palavra))
        contagem = []
        for lado, marcas in zip(("left", "right"), metades):
            ordem = [p for _, p in sorted(marcas)]
            assert [p == "fim" for p in ordem] == [False, True] * (len(ordem) // 2), \
                f"{arquivo}: page {i}, {lado} half: a table cut across pages ({ordem})"
            contagem.append(ordem[::2].count("Exercício"))
        por_pagina.append(tuple(contagem))
    return por_pagina


@pytest.mark.parametrize("versao", VERSOES, ids=[f"{b}-{c or 'menu'}" for b, c in VERSOES])
def test_versao_impressa(impressos, do_chromium, versao):
    motor, pdfs = impressos
    arquivo, codigo = pdfs[versao]
    paginas = paginas_de_texto(arquivo)
    assert all(p.strip() for p in paginas), f"{motor}: a blank page in {[len(p.strip()) for p in paginas]}"
    # Whose it is and which sheet, on the first page, in any engine.
    assert "Nome:" in paginas[0] and "Data:" in paginas[0] and f"Folha {codigo}" in paginas[0], motor
    por_pagina = tabelas(arquivo)
    assert sum(e + d for e, d in por_pagina) == 12, por_pagina
    # Two abreast: a row's right table only beside a left one.
    assert all(e - d in (0, 1) for e, d in por_pagina), por_pagina
    todos = "".join(paginas)
    busca, classe = versao
    assert ("Gabarito" in todos) == ("versao=gabarito" in busca or classe == "imprime-gabarito")
    assert SEMENTE not in todos
    if motor != "chromium":
        assert abs(len(paginas) - len(paginas_de_texto(do_chromium[versao][0]))) <= 1, motor


def titulos(arquivo):
    """The exercises on each page, as (number, expression, x, y) of their
    titles, "Exercício N: EXPR"."""
    xml = subprocess.run(["pdftotext", "-bbox", arquivo, "-"], capture_output=True, check=True, text=True).stdout
    paginas = []
    for corpo in re.findall(r'<page [^>]*>(.*?)</page>', xml, re.S):
        palavras = PALAVRA.findall(corpo)
        paginas.append([(int(palavras[i + 1][2].rstrip(":")), palavras[i + 2][2], float(x), float(y))
                        for i, (x, y, p) in enumerate(palavras) if p == "Exercício"])
    return paginas


def cabecas(motor, paginas, codigo):
    """Whose it is and which sheet, on the first page, in any engine."""
    assert "Nome:" in paginas[0] and "Data:" in paginas[0] and f"Folha {codigo}" in paginas[0], motor
    assert SEMENTE not in "".join(paginas), motor


@pytest.mark.parametrize("nivel", [1, 3])
def test_gabarito_alinhado_com_a_folha(impressos, nivel):
    """The key's page N holds the student's page N's exercises, each where
    it stands on the student's page, no table cut."""
    motor, pdfs = impressos
    folha, codigo = pdfs[f"n=12&nivel={nivel}&versao=aluno", None]
    gabarito, codigo_do_gabarito = pdfs[f"n=12&nivel={nivel}&versao=gabarito", None]
    assert codigo_do_gabarito == codigo
    da_folha, do_gabarito = titulos(folha), titulos(gabarito)
    assert [[e[:2] for e in p] for p in do_gabarito] == [[e[:2] for e in p] for p in da_folha], motor
    assert sum(map(len, da_folha)) == 12
    for p, q in zip(da_folha, do_gabarito):
        assert all(abs(a[2] - b[2]) < 1 and abs(a[3] - b[3]) < 1 for a, b in zip(p, q)), (motor, p, q)
    assert tabelas(gabarito) == tabelas(folha)
    paginas = paginas_de_texto(gabarito)
    cabecas(motor, paginas, codigo)
    # Every page's exercises with their points.
    assert all(p.count("pontos: 1 + ") == len(t) for p, t in zip(paginas, do_gabarito)), motor


@pytest.mark.parametrize("nivel", [1, 3])
def test_so_resultados_numa_pagina(impressos, nivel):
    motor, pdfs = impressos
    folha = [s for _, s, _, _ in sum(titulos(pdfs[f"n=12&nivel={nivel}&versao=aluno", None][0]), [])]
    for busca, classe in ((f"n=12&nivel={nivel}&versao=respostas", None), ("n=12&nivel=1", "imprime-respostas")):
        arquivo, codigo = pdfs[busca, classe]
        paginas = paginas_de_texto(arquivo)
        assert len(paginas) == 1, (motor, busca, classe, len(paginas))
        cabecas(motor, paginas, codigo)
        texto = re.sub(r"\s+", "", paginas[0])
        assert "Folhaderespostas" in texto and "Exercício" not in texto
        if classe is None:
            assert all(f"{i}.{s}" in texto for i, s in enumerate(folha, 1)), motor
    for busca, classe, n in ((f"n=12&nivel={nivel}&versao=gabarito-resultados", None, 12),
                             ("n=50&nivel=3&versao=gabarito-resultados", None, 50), ("n=12&nivel=1", "imprime-resultados", 12)):
        arquivo, codigo = pdfs[busca, classe]
        paginas = paginas_de_texto(arquivo)
        assert len(paginas) == 1, (motor, busca, classe, len(paginas))
        cabecas(motor, paginas, codigo)
        linhas = re.findall(r"(\d+)\. (\S+) → (\S+)", paginas[0])
        assert sorted(int(i) for i, _, _ in linhas) == list(range(1, n + 1)), (motor, busca)
        assert all(r == resultado_nativo(s) for _, s, r in linhas), motor
        if n == 12 and classe is None:
            assert [s for _, s, _ in sorted(linhas, key=lambda x: int(x[0]))] == folha


def tipo(s):
    return sum(s.count(c) for c in "+-*/"), s.count("(")


def test_variantes_impressas(impressos):
    """B's copy, and a key of both: A's pages, then B's, each page for page
    with its copy; A and B kind for kind, no expression shared."""
    motor, pdfs = impressos
    a, codigo = pdfs["n=12&nivel=2&versao=aluno", None]
    b, codigo_b = pdfs["n=12&nivel=2&versao=aluno&variante=B", None]
    ab, _ = pdfs["n=12&nivel=2&versao=gabarito&variante=AB", None]
    assert codigo_b == codigo + "-B"
    cabecas(motor, paginas_de_texto(b), codigo_b)
    de_a, de_b, de_ab = titulos(a), titulos(b), titulos(ab)
    assert [[e[:2] for e in p] for p in de_ab] == [[e[:2] for e in p] for p in de_a + de_b], motor
    paginas = paginas_de_texto(ab)
    assert f"Folha {codigo}" in paginas[0] and f"Folha {codigo}-B" in paginas[len(de_a)], motor
    lista_a = [e[1] for p in de_a for e in p]
    lista_b = [e[1] for p in de_b for e in p]
    assert len(lista_a) == len(lista_b) == 12 and not set(lista_a) & set(lista_b)
    assert list(map(tipo, lista_a)) == list(map(tipo, lista_b))


@pytest.fixture(scope="module")
def servidor():
    """The page at the root of a server on 127.0.0.1, at a port that the
    system picks: an address short enough for Firefox's header to show its
    query."""
    class SoAPagina(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            corpo = PAGINA.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(corpo)))
            self.end_headers()
            self.wfile.write(corpo)

        def log_message(self, *args):
            pass

    s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SoAPagina)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    yield f"http://127.0.0.1:{s.server_address[1]}/"
    s.shutdown()
    s.server_close()


def test_copia_dos_alunos_sai_do_firefox_sem_a_semente(servidor, poppler, tmp_path):
    endereco = servidor + f"?folha={SEMENTE}&n=12&nivel=1"
    [feito] = no_firefox({"pronto": PRONTO, "papel": A4, "trabalhos": [
        {"endereco": endereco, "botao": "imprimir-alunos", "pdf": str(tmp_path / "alunos.pdf")}]})
    paginas = paginas_de_texto(feito["pdf"])
    # Firefox's default header: the title, and the address as it stood.
    assert all(f"?folha-codigo={feito['codigo']}" in p for p in paginas), paginas[0][:300]
    assert SEMENTE not in "".join(paginas)
    assert feito["endereco_depois"] == endereco


# The student's report, as the path shows it and its button prints it: the
# longest there is, every rule of level 3 with its marks, on one A4 sheet
# in each engine. The page gets there by its own controls, one step each
# time that the printer asks whether it is ready: the path kept in the
# browser (where it keeps anything), the path started, the report opened,
# the name given.
PROGRESSO = ("sufixada-treino 2 3 77 41 300 250 20 30 5400 0 operando=ccccc empilha=ccacc mesmo-nivel=ccecc "
             "precedencia=caccc abre=ccccc fecha=cceee aninhados=aecc fim=ccccc")
NOME = "Maria da Conceição Albuquerque"
RELATORIO_PRONTO = """(() => {
    const $ = (id) => document.getElementById(id);
    if ($('contagem').textContent === '')
        return false;
    if (!window.passo_do_relatorio) {
        window.passo_do_relatorio = 1;
        try {
            localStorage.setItem('sufixada-treino', %s);
            localStorage.removeItem('sufixada-nome');
        } catch {
            // a fresh path, then
        }
        $('treino').click();
    }
    if ($('relatorio').hidden)
        return false;
    if (!$('relatorio').open) {
        $('relatorio').open = true;
        return false;
    }
    if (!$('form-nome').hidden) {
        $('nome-aluno').value = %s;
        $('form-nome').dispatchEvent(new Event('submit', {cancelable: true}));
        return false;
    }
    return $('codigo-relatorio').textContent !== '';
})()""" % (json.dumps(PROGRESSO), json.dumps(NOME))


# Printed by its own button (the class that the button gives the body while
# it prints) or, with the report open, from the browser's own menu, which
# prints the report alone too, not the exercise behind it.
@pytest.mark.parametrize("motor,classe", [("chromium", "imprime-relatorio"), ("chromium", None),
                                          ("firefox", None), ("webkit", None)])
def test_relatorio_numa_folha(motor, classe, request, poppler, tmp_path):
    arquivo = tmp_path / f"relatorio-{motor}.pdf"
    p = {"pronto": RELATORIO_PRONTO, "papel": A4, "trabalhos": [
        {"endereco": PAGINA.resolve().as_uri() + "#", "classe": classe, "pdf": str(arquivo)}]}
    imprime(motor, request, p)
    paginas = paginas_de_texto(arquivo)
    assert len(paginas) == 1, f"{motor}: {len(paginas)} pages"
    # As read, with the ligatures (ﬁ) that a font may print taken apart.
    texto = re.sub(r"\s+", " ", unicodedata.normalize("NFKC", paginas[0]))
    for x in ("Relatório do treino guiado", NOME, "Exercícios feitos", "Tempo praticando", "Últimas marcas",
              "Um operando vai para a saída", "No fim, a pilha se esvazia na saída", "SUFIXADA1-"):
        assert x in texto, f"{motor}: {x}"
    # Where the browser keeps the path, the report is of that path.
    if "Nível 3 de 3" in texto:
        for x in ("Parênteses dentro de parênteses", "41", "1 h 30 min", "20 com dica", "30 erradas"):
            assert x in texto, f"{motor}: {x}"
    for fora in ("Copiar o código", "Tabela dos passos", "Expressão infixa", "Mudar o nome"):
        assert fora not in texto, f"{motor}: {fora}"
