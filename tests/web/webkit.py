"""Starts WebKitGTK's MiniBrowser (Debian: libwebkit2gtk-4.1-0) under
WebKitWebDriver (Debian: webkit2gtk-driver), the engine of Safari, on an X
display of its own (Debian: xvfb), for the page's tests in WebKit.
MINIBROWSER and WEBKITWEBDRIVER name the browser and its driver when they
are not where Debian puts them.

The window cannot be narrower than 447 CSS pixels, so a phone's width
would need a frame; the phone cases run in Chromium, which emulates the
device. WebKitWebDriver has no print command.
"""

import os
import pathlib
import shutil
import subprocess

from selenium import webdriver
from selenium.webdriver.remote.webdriver import WebDriver as RemoteWebDriver
from selenium.webdriver.webkitgtk.service import Service

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def executaveis():
    """The browser and its driver, or FileNotFoundError naming the package."""
    navegador = os.environ.get("MINIBROWSER", MINIBROWSER)
    driver = os.environ.get("WEBKITWEBDRIVER") or shutil.which("WebKitWebDriver")
    if not os.access(navegador, os.X_OK) or not driver:
        raise FileNotFoundError("WebKitWebDriver or its MiniBrowser not found (Debian: webkit2gtk-driver);"
                                " WEBKITWEBDRIVER and MINIBROWSER name them")
    if not shutil.which("Xvfb"):
        raise FileNotFoundError("Xvfb not found (Debian: xvfb)")
    return navegador, driver


def tela():
    """A new X server, on the first free display, which it names itself:
    the process and the display's name."""
    r, w = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1400x24", "-nolisten", "tcp"],
                         pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        numero = f.readline().strip()
    if not numero:
        x.wait()
        raise RuntimeError(f"Xvfb did not start (status {x.returncode})")
    return x, f":{numero}"


class WebKit(RemoteWebDriver):
    """The driver, which stops WebKitWebDriver and the X server when it
    quits. Started here, WebKitWebDriver passes the environment that names
    the display and the profile on to the browser."""

    def __init__(self, servidor_x, servico, opcoes):
        self.servidor_x = servidor_x
        self.servico = servico
        servico.start()
        try:
            super().__init__(command_executor=servico.service_url, options=opcoes)
        except BaseException:
            servico.stop()
            raise
        self._is_remote = False

    def quit(self):
        try:
            super().quit()
        finally:
            self.servico.stop()
            self.servidor_x.terminate()
            self.servidor_x.wait()


def inicia(perfil, baixados=None, escuro=False):
    """A browser on a new X display whose data (local storage, cache) live
    in the empty folder perfil, which saves downloads, unasked, into the
    folder baixados (by default perfil); escuro asks pages for the dark
    scheme."""
    navegador, driver = executaveis()
    perfil = pathlib.Path(perfil)
    # WebKitGTK saves into the user's download folder, as GLib reads it.
    (perfil / "config").mkdir(exist_ok=True)
    (perfil / "config/user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{baixados or perfil}"\n')
    servidor_x, display = tela()
    ambiente = dict(os.environ, DISPLAY=display, HOME=str(perfil),
                    XDG_DATA_HOME=str(perfil / "dados"), XDG_CACHE_HOME=str(perfil / "cache"),
                    XDG_CONFIG_HOME=str(perfil / "config"))
    o = webdriver.WebKitGTKOptions()
    o.binary_location = navegador
    o.add_argument("--automation")
    if escuro:
        o.add_argument("--dark-mode")
    try:
        d = WebKit(servidor_x, Service(driver, env=ambiente), o)
    except BaseException:
        servidor_x.terminate()
        servidor_x.wait()
        raise
    d.set_window_size(1000, 1200)
    return d
