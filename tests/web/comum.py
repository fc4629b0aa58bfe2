"""What the page's browser tests share: where the page and the native tool
are, the tool's own output, a spy on the page's WebAssembly module, the way
to a step, axe-core's findings, and the training path's rules as drawn.

SUFIXADA_PAGINA names the page (build/web/sufixada.html), SUFIXADA the native
tool (build/default/sufixada).
"""

import base64
import json
import os
import pathlib
import subprocess
import time

RAIZ = pathlib.Path(__file__).resolve().parents[2]
PAGINA = pathlib.Path(os.environ.get("SUFIXADA_PAGINA", RAIZ / "build/web/sufixada.html"))
PROGRAMA = os.environ.get("SUFIXADA", str(RAIZ / "build/default/sufixada"))
AXE = RAIZ / "tests/web/node_modules/axe-core/axe.min.js"


def nativa(infixa):
    """What the native tool writes for infixa."""
    return subprocess.run([PROGRAMA, infixa.encode()], capture_output=True, check=True).stdout


def respostas(infixa):
    """The stack and output after each step, by its 1-based number, and the
    result at "fim", from the tool's lines with their blanks taken out."""
    linhas = [bytes(c for c in l if c != 32).decode(errors="replace") for l in nativa(infixa).split(b"\n")[:-1]]
    r = {}
    for k in range(1, (len(linhas) - 1) // 3 + 1):
        pilha = linhas[3 * k - 2][len("pilha:"):]
        r[str(k)] = ("" if pilha == "vazia." else pilha, linhas[3 * k - 1][len("expressao:"):])
    r["fim"] = ("", linhas[-1][len("sufixada:"):])
    return r


# The page keeps its state to itself. The spy stands between it and each
# instance of the module that it makes: it counts the runs (window.espia.
# corridas), keeps the newest instance's memory (memoria), and while falha
# is set has each run ask for 4 GB, which the module has not got: a failure
# that no typed expression can cause as quickly.
ESPIAO_DO_MODULO = """
window.espia = {corridas: 0, falha: false, memoria: null};
const instancia_de_verdade = WebAssembly.instantiate;
WebAssembly.instantiate = async (...a) => {
    const x = (await instancia_de_verdade.apply(WebAssembly, a)).exports;
    espia.memoria = x.memory;
    const reserva = (n) => {
        espia.corridas++;
        return x.reserva_infixa(espia.falha ? 4e9 : n);
    };
    return {exports: {...x, reserva_infixa: reserva}};
};
"""


def espia(d, falha=False):
    """Has every page that d loads from now on run under the spy, failing
    from its first run if falha; gives what sem_espia takes."""
    fonte = ESPIAO_DO_MODULO + ("espia.falha = true;" if falha else "")
    return d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": fonte})["identifier"]


def sem_espia(d, identificador):
    d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identificador})


# Shows step k (0-based; the last when k is past it) as the slider does.
MOSTRA_PASSO = """
const c = document.getElementById('cursor');
c.value = String(arguments[0] + 1);
c.dispatchEvent(new Event('input'));
"""


def mostra_passo(d, k):
    d.execute_script(MOSTRA_PASSO, k)


# The rules of WCAG 2.2, levels A and AA, that axe-core checks.
WCAG = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]


def violacoes(d, axe):
    """What axe-core finds in the page as it stands against WCAG: rule and
    elements."""
    if not d.execute_script("return typeof axe !== 'undefined'"):
        d.execute_script(axe)
    r = d.execute_async_script("""
        const [tags, fim] = arguments;
        axe.run(document, {runOnly: {type: 'tag', values: tags}, resultTypes: ['violations']}).then(
            (r) => fim(r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))])),
            (e) => fim(String(e)));""", WCAG)
    return r


def esquema(d, escuro, midia=""):
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "media": midia, "features": [{"name": "prefers-color-scheme", "value": "dark" if escuro else "light"}]})


def regras(d):
    """Each rule of the path's level, mastered ("sim") or not ("nao")."""
    return d.execute_script("""return Object.fromEntries([...document.querySelectorAll('#progresso-regras [data-regra]')]
        .map((e) => [e.dataset.regra, e.dataset.dominada]))""")


def paginas_de_texto(arquivo):
    """The text of each page of the PDF, laid out as printed (pdftotext)."""
    return subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True, check=True,
                          text=True).stdout.split("\f")[:-1]


def pdf_do_chromium(d, largura, altura):
    """The page that Chromium's driver d shows, printed through CDP on paper
    of largura by altura millimetres: its bytes."""
    r = d.execute_cdp_cmd("Page.printToPDF", {"paperWidth": largura / 25.4, "paperHeight": altura / 25.4})
    return base64.b64decode(r["data"])


def pedidos(d):
    """What Chromium's driver d was asked to load since the last call, over
    a network or from a file, read from its performance log. The browser's
    own chrome:// and data: loads, which some versions log from pages of
    their own, are left out: they are no request of the page's."""
    urls = [m["params"]["request"]["url"]
            for m in (json.loads(e["message"])["message"] for e in d.get_log("performance"))
            if m["method"] == "Network.requestWillBeSent"]
    return [u for u in urls if u.split(":")[0] in ("http", "https", "ws", "wss", "ftp", "file")]


def baixado(d, pasta, nome, elemento):
    """Clicks elemento and gives the bytes of the file nome, once the
    browser d has downloaded it into pasta."""
    arquivo = pasta / nome
    arquivo.unlink(missing_ok=True)
    d.execute_script("arguments[0].click()", elemento)
    prazo = time.monotonic() + 10
    while not arquivo.exists() or arquivo.stat().st_size == 0:
        assert time.monotonic() < prazo, f"{nome} was not downloaded"
        time.sleep(0.05)
    time.sleep(0.2)
    return arquivo.read_bytes()
