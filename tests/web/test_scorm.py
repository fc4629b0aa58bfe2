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


def confere_pacote(dados, lancamento):
    """The package dados as a platform reads it: imsmanifest.xml at the root
    declares the page, the one other member, as the one SCO of a SCORM 1.2
    package, its item launched with lancamento; no member carries its owner
    or a time but the build's, and a reader of local headers finds every
    member. Gives the item's title, the members' date and the manifest."""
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
    return item.findtext(CP + "title"), membros[0].date_time, xml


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


@pytest.mark.parametrize("caso", ["folha", "lista", "treino"])
def test_pacotes_feitos_na_pagina(d, pasta_baixados, pacote_da_build, caso):
    """The page makes, with no network, the package of the sheet shown (of a
    drawn set or of a teacher's list) and of each level of the path: laid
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
    busca = "?folha=20240601&n=4&nivel=1" if caso == "folha" else "?folha" + "".join(
        "&e=" + urllib.parse.quote(e, safe="()*!'") for e in LISTA)  # as encodeURIComponent
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + busca)
    codigo = WebDriverWait(d, 20).until(lambda d: d.find_element(By.ID, "codigo-folha").text)
    um, outro = (baixa(d, pasta_baixados, busca, "#pacote-folha", f"sufixada-scorm-folha-{codigo}.zip") for _ in range(2))
    assert um == outro
    titulo, data_do_pacote, _ = confere_pacote(um, busca[1:] + "&versao=aluno")
    assert data_do_pacote == data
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


def lanca(d, base, endereco, dados=None):
    """Opens the host page, starts the SCO at endereco in its frame with the
    run-time holding dados (no API without them), and enters the frame once
    the page has run the tool."""
    d.switch_to.default_content()
    d.get(base + "plataforma.html")
    d.execute_script("lanca(arguments[0], arguments[1])", endereco, dados)
    d.switch_to.frame(d.find_element(By.TAG_NAME, "iframe"))
    WebDriverWait(d, 10).until(lambda d: d.execute_script(
        "return document.readyState === 'complete' && document.getElementById('contagem').textContent"))


def fecha(d):
    """Leaves the SCO; gives what the SCO wrote to its console, every call
    it made with its result and error code, what scorm-again logged, and
    the run-time's cmi, flattened."""
    consola = d.execute_script("return window.consola")
    d.switch_to.default_content()
    cmi = d.execute_script("return fecha()")
    r = d.execute_script("return registro")

    def achata(prefixo, x):
        if isinstance(x, dict):
            for k, v in x.items():
                yield from achata(f"{prefixo}.{k}", v)
        else:
            yield prefixo, x

    return consola, r["chamadas"], r["mensagens"], dict(achata("cmi", cmi["cmi"])) if cmi else None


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
            primeira = "z" if p == "fim" else f"{mostra(pilha)} | z"
            assert responde(d, None if p == "fim" else pilha, "z")[0] == "nao"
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
    # The commit comes after the exercise's last question and its score.
    assert nomes[-2] != "LMSCommit" and "LMSCommit" in nomes
    valores = postas(chamadas)
    ultima = max(i for i, c in enumerate(chamadas) if c[1] == f"cmi.interactions.{len(feitas) - 1}.result")
    assert any(c[0] == "LMSCommit" for c in chamadas[ultima:])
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


def test_lancamento_abre_folha(d, servidor):
    lanca(d, servidor[0], "sufixada.html", {"cmi.launch_data": "folha=7&n=2&nivel=1"})
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "folha").is_displayed())
    assert len(d.find_elements(By.CSS_SELECTOR, "#exercicios > li")) == 2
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


def test_folha_no_curso(d, servidor, pasta_servida, pasta_baixados):
    """The package of a sheet that the page made, unpacked where the
    platform serves it, launched twice. In each launch the learner goes from
    the sheet to an exercise and back, and on to another, with no reload:
    one LMSInitialize, one LMSFinish at the end. Every question is recorded,
    and the score and lesson_location go on across the launches, in step
    with the interactions."""
    busca = "?folha=20240601&n=4&nivel=1"
    d.get(PAGINA.resolve().as_uri() + busca)
    codigo = WebDriverWait(d, 20).until(lambda d: d.find_element(By.ID, "codigo-folha").text)
    dados = baixa(d, pasta_baixados, busca, "#pacote-folha", f"sufixada-scorm-folha-{codigo}.zip")
    lancamento = busca[1:] + "&versao=aluno"
    confere_pacote(dados, lancamento)
    with zipfile.ZipFile(io.BytesIO(dados)) as z:
        z.extractall(pasta_servida / "folha")
    guardados = {"cmi.core.lesson_status": "not attempted", "cmi.launch_data": lancamento}
    todas = []
    for exercicios in ((0, 1), (2,)):
        lanca(d, servidor[0], "folha/sufixada.html", guardados)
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
        assert nomes.count("LMSCommit") == len(exercicios)
        valores = postas(chamadas)
        assert valores.items() >= interacoes(valores, None, feitas, len(todas)).items()
        todas += feitas
        assert f"cmi.interactions.{len(todas)}.id" not in valores
        certas = sum(f[3] for f in todas)
        assert cmi["cmi.core.lesson_location"] == local(cmi, certas, len(todas))
        assert cmi["cmi.core.score.raw"] == str(round(100 * certas / len(todas)))
        guardados = guardados_de(cmi)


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
    assert [c[0] for c in chamadas].count("LMSCommit") == exercicios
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
