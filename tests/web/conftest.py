"""The fixtures of the page's browser tests: one headless Chromium for each
test module, which downloads into a folder of its own, axe-core, and
poppler's tools, which read printed pages."""

import os
import pathlib
import shutil
import tempfile

import pytest

import chromium
from comum import AXE


@pytest.fixture(scope="module")
def pasta_baixados():
    with tempfile.TemporaryDirectory() as d:
        yield pathlib.Path(d)


@pytest.fixture(scope="module")
def navegador(pasta_baixados):
    with tempfile.TemporaryDirectory() as perfil:
        try:
            d = chromium.inicia(perfil)
        except FileNotFoundError as e:
            pytest.skip(str(e))
        d.execute_cdp_cmd("Browser.setDownloadBehavior",
                          {"behavior": "allow", "downloadPath": str(pasta_baixados)})
        yield d
        d.quit()


@pytest.fixture(scope="module")
def axe():
    """axe-core's script, installed for the tests by npm (tests/instala does it)."""
    if not AXE.exists():
        if os.environ.get("CI") == "true":
            pytest.fail(f"{AXE} is needed under CI: npm ci --prefix tests/web")
        pytest.skip(f"{AXE} not found: npm ci --prefix tests/web")
    return AXE.read_text()


@pytest.fixture(scope="module")
def poppler():
    if not shutil.which("pdftotext") or not shutil.which("pdftoppm"):
        nota = "pdftotext and pdftoppm not found (Debian: poppler-utils; .ci/run installs it)"
        if os.environ.get("CI") == "true":
            pytest.fail(nota)
        pytest.skip(nota)
