"""Starts Debian's headless Chromium under chromedriver, for the page's
tests and its benchmark. CHROMIUM and CHROMEDRIVER name the browser and its
driver when they are not on PATH."""

import os
import shutil

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def executavel(variavel, nome):
    caminho = os.environ.get(variavel) or shutil.which(nome)
    if not caminho:
        raise FileNotFoundError(f"{nome} not found; {variavel} names it")
    return caminho


def inicia(perfil):
    """A browser with an empty profile in the folder perfil that logs every
    network request it makes."""
    o = webdriver.ChromeOptions()
    o.binary_location = executavel("CHROMIUM", "chromium")
    # Without the background services it reaches for no server of its own.
    for a in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update",
              "--disable-sync", f"--user-data-dir={perfil}", "--window-size=1000,1200"):
        o.add_argument(a)
    if os.geteuid() == 0:
        o.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    o.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service(executavel("CHROMEDRIVER", "chromedriver")), options=o)


def soma_de_produtos(n):
    """An expression of n characters whose stack and output keep changing."""
    return ("(a + b) * c - d / e + " * n)[:n - 1] + "z"
