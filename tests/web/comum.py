"""What the page's browser tests share: where the page and the native tool
are, the tool's own output, and axe-core's findings.

SUFIXADA_PAGINA names the page (build/web/sufixada.html), SUFIXADA the native
tool (build/default/sufixada).
"""

import os
import pathlib
import subprocess

RAIZ = pathlib.Path(__file__).resolve().parents[2]
PAGINA = pathlib.Path(os.environ.get("SUFIXADA_PAGINA", RAIZ / "build/web/sufixada.html"))
PROGRAMA = os.environ.get("SUFIXADA", str(RAIZ / "build/default/sufixada"))
AXE = RAIZ / "tests/web/node_modules/axe-core/axe.min.js"


def nativa(infixa):
    """What the native tool writes for infixa."""
    return subprocess.run([PROGRAMA, infixa.encode()], capture_output=True, check=True).stdout


def violacoes(d, axe):
    """What axe-core finds in the page as it stands: rule and elements."""
    if not d.execute_script("return typeof axe !== 'undefined'"):
        d.execute_script(axe)
    r = d.execute_async_script("""
        const fim = arguments[arguments.length - 1];
        axe.run(document, {resultTypes: ['violations']}).then(
            (r) => fim(r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))])),
            (e) => fim(String(e)));""")
    return r


def esquema(d, escuro, midia=""):
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "media": midia, "features": [{"name": "prefers-color-scheme", "value": "dark" if escuro else "light"}]})
