"""The page as a SCORM 1.2 SCO: its package, and what it records through a
real run-time, scorm-again's Scorm12API, on a host page served over HTTP
with the page in a frame, as a learning platform shows it.
"""

import functools
import http.server
import importlib.util
import io
import os
import pathlib
import re
import shutil
import tempfile
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ET
from xml.parsers import expat
import zipfile

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from comum import PAGINA, RAIZ, baixado, pedidos, regras, respostas
from test_pratica import passo, responde, segue

PACOTE = PAGINA.parent / "sufixada-scorm.zip"
SCORM_AGAIN = RAIZ / "tests/web/node_modules/scorm-again/dist/scorm12.min.js"
CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"

# tests/zip.py, which reads a zip from one local header to the next.
_spec = importlib.util.spec_from_file_location("leitor_de_zip", RAIZ / "tests/zip.py")
LEITOR_DE_ZIP = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(LEITOR_DE_ZIP)


def le_como_ilias(xml):
    """The organization's title, the item's title and its launch data, as
    ILIAS's manifest parser reads them: expat (PHP's, as Python's) fed
    4,096 bytes at a time, each piece of character data that it hands over
    stripped of line feeds and tabs, the titles' pieces joined but each
    piece of the launch data in place of the one before."""
    lido = {"organization": "", "item": "", "datafromlms": ""}
    pilha = []

    def abre(nome, _):
        pilha.append(nome)

    def dados(texto):
        texto = texto.replace("\n", "").replace("\t", "")
        if not texto:
            return
        if pilha[-1] == "title" and pilha[-2] in ("organization", "item"):
            lido[pilha[-2]] += texto
        elif pilha[-1] == "adlcp:datafromlms":
            lido["datafromlms"] = texto

    p = expat.ParserCreate("UTF-8")
    p.StartElementHandler = abre
    p.EndElementHandler = lambda _: pilha.pop()
    p.CharacterDataHandler = dados
    for i in range(0, len(xml), 4096):
        p.Parse(xml[i:i + 4096], i + 4096 >= len(xml))
    return lido["organization"], lido["item"], lido["datafromlms"]


def le_como_chamilo(manifesto):
    """The same as Chamilo reads them: from the document's tree, an
    element's text only where it is the element's one child."""
    def um_filho(e):
        assert len(e) == 0 and e.text, ET.tostring(e)
        return e.text
    organizacao = manifesto.find(f"{CP}organizations/{CP}organization")
    item = organizacao.find(CP + "item")
    return (um_filho(organizacao.find(CP + "title")), um_filho(item.find(CP + "title")),
            um_filho(item.find(ADLCP + "datafromlms")))


def confere_pacote(dados, lancamento):
    """The package dados as a platform reads it: imsmanifest.xml at the root
    declares the page, the one other member, as the one SCO of a SCORM 1.2
    package, its item launched with lancamento, which ILIAS's parser and
    Chamilo's read whole, as Moodle's does, and the organization titled as
    its item is, in each; no member carries its owner or a time but the
    build's, and a reader of local headers finds every member. Gives the
    item's title, the members' date and the manifest."""
    assert LEITOR_DE_ZIP.confere("pacote", dados) == []
    with zipfile.ZipFile(io.BytesIO(dados)) as z:
        membros = z.infolist()
        assert [m.filename for m in membros] == ["imsmanifest.xml", "sufixada.html"]
        assert z.read("sufixada.html") == PAGINA.read_bytes()
        xml = z.read("imsmanifest.xml")
    manifesto = ET.fromstring(xml)
    for m in membros:
        assert (m.extra, m.create_system, m.external_attr >> 16) == (b"", 3, 0o100644), m.filename
        assert m.date_time == membros[0].date_time
    assert manifesto.tag == CP + "manifest"
    assert manifesto.findtext(f"{CP}metadata/{CP}schema") == "ADL SCORM"
    assert manifesto.findtext(f"{CP}metadata/{CP}schemaversion") == "1.2"
    organizacoes = manifesto.find(CP + "organizations")
    organizacao, = organizacoes.findall(CP + "organization")
    assert organizacoes.get("default") == organizacao.get("identifier")
    item, = organizacao.findall(CP + "item")
    recurso, = manifesto.findall(f"{CP}resources/{CP}resource")
    assert item.get("identifierref") == recurso.get("identifier")
    assert (recurso.get("type"), recurso.get(ADLCP + "scormtype"), recurso.get("href")) == ("webcontent", "sco", "sufixada.html")
    assert [f.get("href") for f in recurso.findall(CP + "file")] == ["sufixada.html"]
    assert item.findtext(ADLCP + "datafromlms") == lancamento
    titulo = item.findtext(CP + "title")
    assert organizacao.findtext(CP + "title") == titulo
    assert le_como_ilias(xml) == le_como_chamilo(manifesto) == (titulo, titulo, lancamento)
    return titulo, membros[0].date_time, xml


@pytest.fixture(scope="module")
def pacote_da_build():
    if not PACOTE.exists():
        if os.environ.get("CI") == "true":
            pytest.fail(f"{PACOTE} is needed under CI: zip makes it")
        pytest.skip(f"{PACOTE} not found: the build makes it where zip is found")
    return PACOTE.read_bytes()


def test_pacote(pacote_da_build):
    titulo, _, _ = confere_pacote(pacote_da_build, "nivel=1")
    assert titulo == "Treino: converter para a notação pós-fixa, nível 1"


def baixa(d, pasta, busca, botao, nome):
    """Opens the page at busca, with no course, clicks botao and gives the
    file downloaded, nome."""
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + busca)
    WebDriverWait(d, 20).until(lambda d: d.execute_script("return document.getElementById('contagem').textContent"))
    return baixado(d, pasta, nome, d.find_element(By.CSS_SELECTOR, botao))


LISTA = ["a<b+c>d", "(x - y) / z", "<b>+a"]
# Launch data that crosses the manifest's first 4,096 bytes.
LISTA_LONGA = ["(a+b)*c-" * 12 + f"d{i}" for i in range(15)]


def em_lancamento(busca):
    """The launch data of the page's address busca, as its packages write
    it: the fields joined by ";", and a quote, "(", ")", "!", "*" and "~"
    encoded."""
    return re.sub(r"[!'()*~]", lambda m: f"%{ord(m[0]):02X}", busca.lstrip("?").replace("&", ";"))


def test_lancamento_no_ilias(pacote_da_build):
    """ILIAS's parser, as modelled, keeps only the launch data's last piece:
    of the old form, joined by "&amp;", the part after the last one."""
    with zipfile.ZipFile(io.BytesIO(pacote_da_build)) as z:
        xml = z.read("imsmanifest.xml")
    velho = xml.replace(b">nivel=1<", b">folha=20240601&amp;n=4&amp;nivel=1&amp;versao=aluno<")
    assert le_como_ilias(velho)[2] == "versao=aluno"
    novo = xml.replace(b">nivel=1<", b">" + em_lancamento("?folha=20240601&n=4&nivel=1&versao=aluno").encode() + b"<")
    assert le_como_ilias(novo)[2] == "folha=20240601;n=4;nivel=1;versao=aluno"


@pytest.mark.parametrize("caso", ["folha", "folha-b", "lista", "lista longa", "treino"])
def test_pacotes_feitos_na_pagina(d, pasta_baixados, pacote_da_build, caso):
    """The page makes, with no network, the package of the sheet shown (of a
    drawn set, in variant A or B, or of a teacher's list) and of each level
    of the path: laid
    out as the build's, dated as it is, the same bytes every time, the
    launch data opening the students' copy of that sheet, or the path at
    that level, and the title naming the sheet's code."""
    _, data, manifesto_da_build = confere_pacote(pacote_da_build, "nivel=1")
    d.get_log("performance")  # drops what earlier tests left
    pagina = PAGINA.resolve().as_uri()

    def sem_rede():
        feitos = pedidos(d)
        assert feitos
        assert [u for u in feitos if u.split("?")[0].split("#")[0] != pagina] == []

    if caso == "treino":
        for nivel in (1, 2, 3):
            um, outro = (baixa(d, pasta_baixados, "", f".pacote-treino[data-nivel='{nivel}']",
                               f"sufixada-scorm-treino-nivel-{nivel}.zip") for _ in range(2))
            assert um == outro
            titulo, data_do_pacote, manifesto = confere_pacote(um, f"nivel={nivel}")
            assert data_do_pacote == data and titulo.endswith(f"nível {nivel}")
            if nivel == 1:
                assert manifesto == manifesto_da_build
        sem_rede()
        return
    busca = "?folha=20240601&n=4&nivel=1" if caso.startswith("folha") else "?folha" + "".join(
        "&e=" + urllib.parse.quote(e, safe="()*!'") for e in (LISTA if caso == "lista" else LISTA_LONGA))  # as encodeURIComponent
    if caso == "folha-b":
        busca += "&variante=B"
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + busca)
    codigo = WebDriverWait(d, 20).until(lambda d: d.find_element(By.ID, "codigo-folha").text)
    um, outro = (baixa(d, pasta_baixados, busca, "#pacote-folha", f"sufixada-scorm-folha-{codigo}.zip") for _ in range(2))
    assert um == outro
    lancamento = em_lancamento(busca + "&versao=aluno" if caso != "folha-b" else busca.replace("&variante=B", "&versao=aluno&variante=B"))
    titulo, data_do_pacote, manifesto = confere_pacote(um, lancamento)
    assert data_do_pacote == data
    if caso == "lista longa":
        # Moved past the border of 4,096 bytes, without which ILIAS would
        # keep only its end.
        assert manifesto.index(lancamento.encode()) % 4096 == 0
        sem_brancos = re.sub(rb" {20,}(<adlcp:datafromlms>)", rb"\1", manifesto)
        assert le_como_ilias(sem_brancos)[2] != lancamento
    assert titulo.startswith(f"Folha {codigo}: ")
    assert codigo in d.find_element(By.ID, "nota-pacote-folha").text
    sem_rede()


def test_folha_longa_demais_para_um_pacote(d, pasta_baixados):
    """A list whose launch data would pass the 4,096 characters that a
    course keeps of it gets no package, and is told why."""
    busca = "?folha" + ("&e=" + urllib.parse.quote("(a+b)*c-" * 12 + "d", safe="")) * 50
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + busca)
    WebDriverWait(d, 20).until(lambda d: d.find_element(By.ID, "codigo-folha").text)
    antes = set(pasta_baixados.iterdir())
    d.execute_script("document.getElementById('pacote-folha').click()")
    nota = WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "nota-pacote-folha").text)
    assert "4096" in nota and "Baixado" not in nota
    time.sleep(0.5)
    assert set(pasta_baixados.iterdir()) == antes


@pytest.fixture(scope="module")
def pasta_servida():
    """The folder that the platform serves: the host page, scorm-again and
    the page."""
    if not SCORM_AGAIN.exists():
        if os.environ.get("CI") == "true":
            pytest.fail(f"{SCORM_AGAIN} is needed under CI: npm ci --prefix tests/web")
        pytest.skip(f"{SCORM_AGAIN} not found: npm ci --prefix tests/web")
    with tempfile.TemporaryDirectory() as pasta:
        for f in (pathlib.Path(__file__).with_name("plataforma.html"), SCORM_AGAIN, PAGINA):
            shutil.copy(f, pasta)
        yield pathlib.Path(pasta)


@pytest.fixture(scope="module")
def servidor(pasta_servida):
    """That folder over HTTP on 127.0.0.1 at a port that the system picks;
    and the same at a second port, another origin of the same site, whose
    frames Chromium keeps in the same process, where the console's record
    reaches too."""

    class Quieto(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    servidores = [http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quieto, directory=pasta_servida))
                  for _ in range(2)]
    for s in servidores:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    yield [f"http://127.0.0.1:{s.server_address[1]}/" for s in servidores]
    for s in servidores:
        s.shutdown()
        s.server_close()


@pytest.fixture(scope="module")
def d(navegador):
    """The browser, which keeps in each frame what the frame wrote to its
    console and the errors that it threw."""
    navegador.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.consola = [];
        for (const f of ['log', 'info', 'warn', 'error', 'debug'])
            console[f] = (...a) => window.consola.push([f, a.map(String).join(' ')]);
        addEventListener('error', (e) => window.consola.push(['exceção', String(e.message)]));"""})
    return navegador


def lanca(d, base, endereco, dados=None, modelo="moodle"):
    """Opens the host page, starts the SCO at endereco in its frame with the
    run-time holding dados (no API without them) and behaving as the
    platform modelo, and enters the frame once the page has run the tool."""
    d.switch_to.default_content()
    d.get(base + "plataforma.html")
    d.execute_script("lanca(arguments[0], arguments[1], false, arguments[2])", endereco, dados, modelo)
    d.switch_to.frame(d.find_element(By.TAG_NAME, "iframe"))
    WebDriverWait(d, 10).until(lambda d: d.execute_script(
        "return document.readyState === 'complete' && document.getElementById('contagem').textContent"))


def fecha(d, tirar=False):
    """Leaves the SCO: its frame goes to another page, or, if tirar, is
    taken out. Gives what the SCO wrote to its console, every call it made
    with its result and error code, what scorm-again logged, and the
    run-time's cmi, flattened; the platform's store is in servidor(d)."""
    consola = d.execute_script("return window.consola")
    d.switch_to.default_content()
    cmi = d.execute_async_script("fecha(arguments[0], arguments[arguments.length - 1])", tirar)
    r = d.execute_script("return registro")
    return consola, r["chamadas"], r["mensagens"], cmi


def servidor_de(d):
    """What the platform saved, at a commit or a finish that it took."""
    d.switch_to.default_content()
    return d.execute_script("return registro.servidor")


def mostra(s):
    """A stack or an output as the page shows it."""
    return " ".join(s) or "vazia"


def pratica(d, infixa, erradas=(), praticar=True):
    """Practises infixa to its score (from the button "Praticar", or as it
    stands if not praticar), each step in erradas answered wrong first;
    gives what each question was answered first, its right answer, and
    whether the first try was right."""
    certas = respostas(infixa)
    if praticar:
        d.find_element(By.ID, "praticar").click()
    feitas = []
    while True:
        p = passo(d)
        pilha, saida = certas[p]
        esperada = mostra(saida) if p == "fim" else f"{mostra(pilha)} | {mostra(saida)}"
        primeira = esperada
        if p in erradas:
            # A wrong output, whatever the expression's operands.
            errada = "y" if list(saida) == ["z"] else "z"
            primeira = errada if p == "fim" else f"{mostra(pilha)} | {errada}"
            assert responde(d, None if p == "fim" else pilha, errada)[0] == "nao"
        assert responde(d, None if p == "fim" else pilha, saida)[0] == "sim"
        feitas.append((p, primeira, esperada, p not in erradas))
        segue(d)
        if p == "fim":
            return feitas


def postas(chamadas):
    return {c[1]: c[2] for c in chamadas if c[0] == "LMSSetValue"}


def interacoes(valores, infixa, feitas, de=0):
    """The interactions that the questions feitas should have recorded,
    numbered from de."""
    r = {}
    for n, (p, primeira, esperada, certa) in enumerate(feitas, de):
        i = f"cmi.interactions.{n}"
        r[f"{i}.type"] = "fill-in"
        r[f"{i}.student_response"] = primeira
        r[f"{i}.correct_responses.0.pattern"] = esperada
        r[f"{i}.result"] = "correct" if certa else "wrong"
        assert re.fullmatch(r"[\x21-\x7e]{1,255}", valores[f"{i}.id"]) and f"-{p}-" in valores[f"{i}.id"]
    return r


def local(cmi, certas, total):
    """cmi.core.lesson_location after total questions recorded, certas of
    them right: the counts, and the last question by its step and the
    digest in its id."""
    ultima = cmi[f"cmi.interactions.{total - 1}.id"].split("-")[1:3]
    return f"{certas}/{total}/{'-'.join(ultima)}"


def gravada_cada_questao(chamadas, de=None):
    """Each question recorded, from interaction de on (the first written
    if None), goes in a commit of its own, with the score and
    lesson_location after it."""
    i = de if de is not None else min(int(c[1].split(".")[2]) for c in chamadas
                                      if c[0] == "LMSSetValue" and c[1].startswith("cmi.interactions."))
    primeira = i
    commits = [k for k, c in enumerate(chamadas) if c[0] == "LMSCommit"]
    while (n := next((k for k, c in enumerate(chamadas) if c[1:2] == [f"cmi.interactions.{i}.result"]), None)) is not None:
        seguinte = next((k for k, c in enumerate(chamadas) if c[1:2] == [f"cmi.interactions.{i + 1}.id"]), len(chamadas))
        local = max(k for k, c in enumerate(chamadas[:seguinte]) if c[1:2] == ["cmi.core.lesson_location"])
        assert any(n < k < seguinte and local < k for k in commits), f"question {i}"
        i += 1
    assert i > primeira


def sem_erro(chamadas, mensagens):
    assert [c for c in chamadas if c[-2] != "true" and c[0] != "LMSGetValue" or c[-1] != "0"] == []
    assert [m for m in mensagens if m[0] >= 3] == []


@pytest.fixture(scope="module")
def primeira(d, servidor):
    """A first launch: the learner practises "a+b*c", missing the "+" and
    the result at the first try, then leaves."""
    lanca(d, servidor[0], "sufixada.html#" + urllib.parse.quote("a+b*c", safe=""), {"cmi.core.lesson_status": "not attempted"})
    feitas = pratica(d, "a+b*c", erradas={"2", "fim"})
    return feitas, fecha(d)


def test_registra_a_pratica(primeira):
    feitas, (consola, chamadas, mensagens, cmi) = primeira
    assert consola == []
    sem_erro(chamadas, mensagens)
    nomes = [c[0] for c in chamadas if c[0] != "LMSGetValue"]
    assert nomes[0] == "LMSInitialize" and nomes[-1] == "LMSFinish" and nomes.count("LMSFinish") == 1
    gravada_cada_questao(chamadas)
    valores = postas(chamadas)
    assert valores.items() >= interacoes(valores, "a+b*c", feitas).items()
    assert f"cmi.interactions.{len(feitas)}.id" not in valores
    assert (valores["cmi.core.score.min"], valores["cmi.core.score.max"], valores["cmi.core.score.raw"]) == ("0", "100", "67")
    assert valores["cmi.core.lesson_status"] == "incomplete"
    assert valores["cmi.core.exit"] == "suspend"
    assert re.fullmatch(r"\d{2,4}:\d\d:\d\d(\.\d\d?)?", valores["cmi.core.session_time"])
    assert cmi["cmi.core.score.raw"] == "67" and cmi["cmi.core.lesson_location"] == local(cmi, 4, 6)


def guardados_de(cmi):
    """What a platform keeps of a launch for the next one."""
    g = {k: v for k, v in cmi.items() if k.startswith(("cmi.interactions.", "cmi.suspend_data"))
         or k in ("cmi.core.lesson_status", "cmi.core.lesson_location", "cmi.core.score.raw", "cmi.launch_data")}
    g["cmi.core.entry"] = "resume"
    return g


def test_segunda_sessao_retoma(d, servidor, primeira):
    """The next launch, with what the run-time kept, goes on counting."""
    _, (_, _, _, cmi) = primeira
    lanca(d, servidor[0], "sufixada.html#" + urllib.parse.quote("a*b", safe=""), guardados_de(cmi))
    feitas = pratica(d, "a*b")
    consola, chamadas, mensagens, cmi = fecha(d)
    assert consola == []
    sem_erro(chamadas, mensagens)
    valores = postas(chamadas)
    assert valores.items() >= interacoes(valores, "a*b", feitas, de=6).items()
    assert valores["cmi.core.score.raw"] == "80"
    assert cmi["cmi.core.lesson_location"] == local(cmi, 8, 10)


@pytest.mark.parametrize("lancamento", ["folha=7&n=2&nivel=1", "folha=7;n=2;nivel=1;versao=aluno",
                                        "folha=7&n=2&nivel=1&variante=B", "folha=7;n=2;nivel=1;versao=aluno;variante=B"])
def test_lancamento_abre_folha(d, servidor, lancamento):
    """The launch data of packages already in courses, joined by "&", opens
    the sheet as the form of today's packages does, in either variant."""
    variante = "variante=B" in lancamento
    lanca(d, servidor[0], "sufixada.html", {"cmi.launch_data": lancamento})
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "folha").is_displayed())
    assert len(d.find_elements(By.CSS_SELECTOR, "#exercicios > li")) == 2
    assert d.find_element(By.ID, "codigo-folha").text.endswith("-B") == variante
    consola, chamadas, mensagens, _ = fecha(d)
    assert consola == []
    sem_erro(chamadas, mensagens)


def pratica_da_folha(d, i):
    """Practises the sheet's exercise i from its link, missing its first
    question at the first try, and goes back to the sheet; gives what
    pratica gives."""
    exercicio = d.find_elements(By.CSS_SELECTOR, "#exercicios > li")[i]
    s = exercicio.get_attribute("data-expressao")
    exercicio.find_element(By.LINK_TEXT, "Praticar este exercício").click()
    WebDriverWait(d, 10).until(lambda d: d.execute_script(
        "const p = document.getElementById('pratica'); return !p.hidden && p.dataset.expressao === arguments[0]", s))
    assert not d.find_element(By.ID, "folha").is_displayed()
    feitas = pratica(d, s, erradas={"1"}, praticar=False)
    d.find_element(By.ID, "volta-a-folha").click()
    assert d.find_element(By.ID, "folha").is_displayed() and not d.find_element(By.ID, "pratica").is_displayed()
    assert "?folha=" in d.execute_script("return location.search")
    return feitas


@pytest.mark.parametrize("modelo", ["moodle", "ilias"])
def test_folha_no_curso(d, servidor, pasta_servida, pasta_baixados, modelo):
    """The package of a sheet that the page made, unpacked where the
    platform serves it, its launch data as the platform's manifest reader
    takes it, launched twice. In each launch the learner goes from the
    sheet to an exercise and back, and on to another, with no reload: one
    LMSInitialize, one LMSFinish at the end. Every question is recorded,
    and the score and lesson_location go on across the launches, in step
    with the interactions that the platform saved."""
    busca = "?folha=20240601&n=4&nivel=1"
    d.get(PAGINA.resolve().as_uri() + busca)
    codigo = WebDriverWait(d, 20).until(lambda d: d.find_element(By.ID, "codigo-folha").text)
    dados = baixa(d, pasta_baixados, busca, "#pacote-folha", f"sufixada-scorm-folha-{codigo}.zip")
    lancamento = em_lancamento(busca + "&versao=aluno")
    confere_pacote(dados, lancamento)
    with zipfile.ZipFile(io.BytesIO(dados)) as z:
        z.extractall(pasta_servida / "folha")
        if modelo == "ilias":
            lancamento = le_como_ilias(z.read("imsmanifest.xml"))[2]
    guardados = {"cmi.core.lesson_status": "not attempted", "cmi.launch_data": lancamento}
    todas = []
    for exercicios in ((0, 1), (2,)):
        lanca(d, servidor[0], "folha/sufixada.html", guardados, modelo)
        WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "folha").is_displayed())
        assert d.find_element(By.ID, "codigo-folha").text == codigo
        # Gone at a reload.
        d.execute_script("window.sem_recarga = true")
        feitas = [f for i in exercicios for f in pratica_da_folha(d, i)]
        assert d.execute_script("return window.sem_recarga") is True
        consola, chamadas, mensagens, cmi = fecha(d)
        assert consola == []
        sem_erro(chamadas, mensagens)
        nomes = [c[0] for c in chamadas if c[0] != "LMSGetValue"]
        assert nomes.count("LMSInitialize") == 1 and nomes[0] == "LMSInitialize"
        assert nomes.count("LMSFinish") == 1 and nomes[-1] == "LMSFinish"
        gravada_cada_questao(chamadas, len(todas))
        valores = postas(chamadas)
        assert valores.items() >= interacoes(valores, None, feitas, len(todas)).items()
        todas += feitas
        assert f"cmi.interactions.{len(todas)}.id" not in valores
        certas = sum(f[3] for f in todas)
        salvo = servidor_de(d)
        assert salvo.items() >= interacoes(salvo, None, todas).items()
        assert f"cmi.interactions.{len(todas)}.id" not in salvo
        assert salvo["cmi.core.lesson_location"] == local(salvo, certas, len(todas))
        assert salvo["cmi.core.score.raw"] == str(round(100 * certas / len(todas)))
        guardados = guardados_de(salvo)


@pytest.mark.parametrize("caso", ["sem API", "outra origem", "API que falha"])
def test_sem_api_nada_muda(d, servidor, caso):
    """Without an API, with one out of reach in a frame of another origin,
    or with one that throws, practice is as ever, and the page writes
    nothing to its console."""
    base, outra = servidor
    dados = None if caso == "sem API" else {"cmi.core.lesson_status": "not attempted"}
    d.switch_to.default_content()
    d.get(base + "plataforma.html")
    d.execute_script("lanca(arguments[0], arguments[1], arguments[2])",
                     (outra if caso == "outra origem" else base) + "sufixada.html#a%2Bb", dados, caso == "API que falha")
    d.switch_to.frame(d.find_element(By.TAG_NAME, "iframe"))
    WebDriverWait(d, 10).until(lambda d: d.execute_script("return document.getElementById('contagem').textContent"))
    pratica(d, "a+b")
    assert d.find_element(By.ID, "placar").get_attribute("data-certas") == "4"
    consola, chamadas, _, _ = fecha(d)
    assert consola == []
    # The broken one is called until it first throws.
    assert [c[0] for c in chamadas] == ([] if dados is None or caso == "outra origem" else
                                        ["LMSInitialize", "LMSGetValue", "LMSSetValue"])


def no_treino(d, anterior=None):
    """Waits until the path asks the first question of an exercise other
    than anterior; gives its expression."""
    WebDriverWait(d, 10).until(lambda d: d.execute_script("""const p = document.getElementById('pratica');
        return !p.hidden && p.dataset.expressao && p.dataset.expressao !== arguments[0]
            && document.getElementById('pergunta').dataset.passo === '1'""", anterior))
    return d.execute_script("return document.getElementById('pratica').dataset.expressao")


def test_treino_no_curso(d, servidor):
    """Launched at level 1, the path is worked right until its rules are
    mastered: passed, and the progress in suspend_data. Launched again on
    a browser that kept nothing, it goes on from the course's copy."""
    lanca(d, servidor[0], "sufixada.html", {"cmi.core.lesson_status": "not attempted", "cmi.launch_data": "nivel=1"})
    d.execute_script("localStorage.clear()")
    s = no_treino(d)
    assert set(regras(d)) == {"operando", "empilha", "mesmo-nivel", "precedencia", "fim"}
    assert not d.find_element(By.ID, "treino-no-curso").is_displayed()
    for exercicios in range(1, 9):
        pratica(d, s, praticar=False)
        if "abre" in regras(d):
            break
        d.find_element(By.ID, "continuar-treino").click()
        s = no_treino(d, s)
    antes = regras(d)
    assert set(antes.values()) == {"sim", "nao"} and "abre" in antes
    consola, chamadas, mensagens, cmi = fecha(d)
    assert consola == []
    sem_erro(chamadas, mensagens)
    valores = postas(chamadas)
    assert valores["cmi.core.lesson_status"] == "passed" and valores["cmi.core.score.raw"] == "100"
    suspensos = cmi["cmi.suspend_data"]
    assert re.fullmatch(r"[\x20-\x7e]{1,4096}", suspensos)
    gravada_cada_questao(chamadas)
    # Another computer: the browser keeps nothing, the course the progress.
    d.execute_script("localStorage.clear()")
    lanca(d, servidor[0], "sufixada.html", {"cmi.core.lesson_status": "passed", "cmi.launch_data": "nivel=1",
                                            "cmi.suspend_data": suspensos, "cmi.core.entry": "resume"})
    no_treino(d)
    assert regras(d) == antes
    _, chamadas, mensagens, _ = fecha(d)
    sem_erro(chamadas, mensagens)
    assert "cmi.core.lesson_status" not in postas(chamadas)


def test_treino_retomado_no_curso(d, servidor):
    """Left in the middle of an exercise of the path, right after a question
    is settled, and launched again: the path goes on with that exercise, and
    across the two launches each of its questions is recorded once, in
    order, lesson_location counting them with the interactions."""
    lanca(d, servidor[0], "sufixada.html", {"cmi.core.lesson_status": "not attempted", "cmi.launch_data": "nivel=1"})
    d.execute_script("localStorage.clear()")
    s = no_treino(d)
    certas = respostas(s)
    perguntas = list(certas)  # each question's step, "fim" last
    for p in perguntas[:2]:
        assert passo(d) == p
        assert responde(d, *certas[p])[0] == "sim"
        if p == perguntas[0]:
            segue(d)
    _, chamadas, mensagens, cmi = fecha(d)
    sem_erro(chamadas, mensagens)
    assert cmi["cmi.core.lesson_location"] == local(cmi, 2, 2)
    # Another computer: only the course's copy.
    d.execute_script("localStorage.clear()")
    lanca(d, servidor[0], "sufixada.html", guardados_de(cmi))
    WebDriverWait(d, 10).until(lambda d: d.execute_script(
        "const p = document.getElementById('pratica'); return !p.hidden && p.dataset.expressao"))
    assert d.execute_script("return document.getElementById('pratica').dataset.expressao") == s
    feitas = pratica(d, s, praticar=False)
    # It goes on from the question after the one settled last.
    assert [f[0] for f in feitas] == perguntas[2:]
    _, chamadas, mensagens, cmi = fecha(d)
    sem_erro(chamadas, mensagens)
    ids = [cmi[f"cmi.interactions.{n}.id"] for n in range(len(perguntas))]
    assert [i.split("-")[1] for i in ids] == perguntas and f"cmi.interactions.{len(perguntas)}.id" not in cmi
    assert cmi["cmi.core.lesson_location"] == local(cmi, len(perguntas), len(perguntas))


@pytest.mark.parametrize("modelo, tirar", [("moodle", False), ("ilias", False), ("ilias", True)],
                         ids=["moodle", "ilias", "ilias sem beforeunload"])
def test_dois_lancamentos(d, servidor, modelo, tirar):
    """Two launches of the path under a platform's model. In the first the
    learner does an exercise, missing its first question at the first try,
    and leaves after two questions of the next; the second goes on from the
    third. What the platform saved holds every question once, in order,
    and no index that it refuses is tried. Where the frame only has a
    pagehide, ILIAS refuses the finish, and the commit after each question
    has kept them all the same."""
    lanca(d, servidor[0], "sufixada.html", {"cmi.core.lesson_status": "not attempted", "cmi.launch_data": "nivel=1"}, modelo)
    d.execute_script("localStorage.clear()")
    s = no_treino(d)
    feitas = pratica(d, s, erradas={list(respostas(s))[0]}, praticar=False)
    d.find_element(By.ID, "continuar-treino").click()
    s2 = no_treino(d, s)
    certas = respostas(s2)
    perguntas = list(certas)
    for p in perguntas[:2]:
        assert passo(d) == p
        assert responde(d, *certas[p])[0] == "sim"
        segue(d)
    _, chamadas, _, _ = fecha(d, tirar)
    salvo = servidor_de(d)
    assert salvo["cmi.core.lesson_location"].startswith(f"{len(feitas) + 1}/{len(feitas) + 2}/")
    d.execute_script("localStorage.clear()")
    lanca(d, servidor[0], "sufixada.html", guardados_de(salvo), modelo)
    WebDriverWait(d, 10).until(lambda d: d.execute_script(
        "const p = document.getElementById('pratica'); return !p.hidden && p.dataset.expressao"))
    assert d.execute_script("return document.getElementById('pratica').dataset.expressao") == s2
    feitas2 = pratica(d, s2, praticar=False)
    assert [f[0] for f in feitas2] == perguntas[2:]
    consola, chamadas2, mensagens, _ = fecha(d, tirar)
    assert consola == []
    salvo = servidor_de(d)
    recusado = ["LMSFinish", "false", "101"] if modelo == "ilias" and tirar else None
    assert [c for c in chamadas + chamadas2 if c[0] != "LMSGetValue" and c[-2:] != ["true", "0"]
            and c[:1] + c[-2:] != recusado] == []
    assert [m for m in mensagens if m[0] >= 3] == []
    # The finish reached the platform, or was refused at pagehide.
    fim = [c for c in chamadas2 if c[0] == "LMSFinish"]
    assert [c[-2:] for c in fim] == [["false", "101"] if modelo == "ilias" and tirar else ["true", "0"]]
    assert (salvo["cmi.core.exit"] == "suspend") == (recusado is None)
    # Closed at the first of beforeunload and pagehide, with the session's
    # time, where the platform took it.
    assert d.execute_script("return registro.evento_do_fim") == ("pagehide" if tirar else "beforeunload")
    if recusado is None:
        # scorm-again writes "00:00:01.00" as "00:00:01".
        def segundos(t):
            h, m, s = t.split(":")
            return round(3600 * int(h) + 60 * int(m) + float(s), 2)
        assert segundos(salvo["cmi.core.session_time"]) == segundos(postas(chamadas2)["cmi.core.session_time"]) > 0
    todas = [(s, f[0]) for f in feitas] + [(s2, p) for p in perguntas]
    total = len(todas)
    ids = [salvo.get(f"cmi.interactions.{n}.id") for n in range(total + 1)]
    assert [(i.split("-")[1], i.split("-", 3)[3]) for i in ids[:total]] == [
        (str(p), urllib.parse.quote(e, safe="()*!'~-_.")) for e, p in todas] and ids[total] is None
    assert salvo["cmi.core.lesson_location"].startswith(f"{total - 1}/{total}/")
    assert salvo["cmi.core.score.raw"] == str(round(100 * (total - 1) / total))
    escritas = sorted({int(c[1].split(".")[2]) for c in chamadas2 if c[0] == "LMSSetValue" and c[1].startswith("cmi.interactions.")})
    antes = len(feitas) + 2
    # ILIAS is given the first launch's questions again; Moodle, which
    # kept them, is written nothing twice.
    assert escritas == list(range(0 if modelo == "ilias" else antes, total))


def test_valores_do_curso_que_nao_podem_ser(d, servidor):
    """A count of questions that the course's interactions cannot hold is
    named on the page, and the score counts from this launch on."""
    lanca(d, servidor[0], "sufixada.html#a%2Bb", {"cmi.core.lesson_status": "incomplete",
                                                  "cmi.core.lesson_location": "999999999/999999999"})
    aviso = d.find_element(By.ID, "aviso-curso")
    assert aviso.is_displayed()
    assert aviso.text == "O curso diz que o aluno respondeu 999999999 questões, mas guarda 0: a nota recomeça a contar."
    pratica(d, "a+b")
    _, chamadas, _, _ = fecha(d)
    assert postas(chamadas)["cmi.core.score.raw"] == "100"
    assert postas(chamadas)["cmi.core.lesson_location"].startswith("4/4/")
