"""Prints pages to PDF in WebKitGTK, the engine of Safari, through its
own print operation (Debian: gir1.2-webkit2-4.1 and python3-gi): the
WebDriver of WebKitGTK has no print command. It needs an X display (the
caller's DISPLAY); tests/web/test_impressao.py starts one.

    /usr/bin/python3 tests/web/imprime_webkit.py PEDIDO

PEDIDO is JSON: {"pronto": js, "papel": [width, height] in mm,
"trabalhos": [{"endereco": url, "classe": c, "pdf": path}, ...]}. For each
job it loads the address, waits until the expression js is true, adds the
class c to the body (if c is not null), prints to the file path, and writes a line of JSON
with the sheet's code (#codigo-folha) on standard output. The margins are
GTK's defaults for the paper, what a user of WebKitGTK gets: WebKit leaves
out those of the page's @page rules.
"""

import json
import sys
import time

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

PRAZO = 20


def espera(feito):
    """Runs GTK's loop until feito() is true, PRAZO seconds at most."""
    prazo = time.monotonic() + PRAZO
    while not feito():
        if time.monotonic() > prazo:
            raise TimeoutError("WebKit took too long")
        if Gtk.events_pending():
            Gtk.main_iteration()
        else:
            GLib.usleep(10000)


def valor(vista, js):
    """What the expression js gives in the page, as JSON's values go."""
    r = {}

    def fim(v, resultado):
        try:
            r["valor"] = v.evaluate_javascript_finish(resultado).to_string()
        except GLib.Error as e:
            r["erro"] = e.message

    vista.evaluate_javascript(f"JSON.stringify({js}) ?? 'null'", -1, None, None, None, fim)
    espera(lambda: r)
    if "erro" in r:
        raise RuntimeError(f"{js}: {r['erro']}")
    return json.loads(r["valor"])


def abre(vista, endereco, pronto):
    carregada = []
    ligacao = vista.connect("load-changed", lambda v, e: e == WebKit2.LoadEvent.FINISHED and carregada.append(1))
    vista.load_uri(endereco)
    espera(lambda: carregada)
    vista.disconnect(ligacao)
    espera(lambda: valor(vista, pronto) is True)


def papel_de(largura, altura):
    """GTK's paper of that size, A4 or Letter say, whose margins are the ones
    that a user gets by default."""
    for p in Gtk.PaperSize.get_paper_sizes(False):
        if abs(p.get_width(Gtk.Unit.MM) - largura) < 0.5 and abs(p.get_height(Gtk.Unit.MM) - altura) < 0.5:
            return p
    return Gtk.PaperSize.new_custom("sufixada", "sufixada", largura, altura, Gtk.Unit.MM)


def imprime(vista, arquivo, largura, altura):
    papel = papel_de(largura, altura)
    folha = Gtk.PageSetup()
    folha.set_paper_size_and_default_margins(papel)
    ajustes = Gtk.PrintSettings()
    ajustes.set_printer("Print to File")
    ajustes.set(Gtk.PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf")
    ajustes.set(Gtk.PRINT_SETTINGS_OUTPUT_URI, GLib.filename_to_uri(arquivo))
    ajustes.set_paper_size(papel)
    operacao = WebKit2.PrintOperation.new(vista)
    operacao.set_print_settings(ajustes)
    operacao.set_page_setup(folha)
    fim = {}
    operacao.connect("finished", lambda o: fim.setdefault("ok", True))
    operacao.connect("failed", lambda o, e: fim.setdefault("erro", e.message))
    operacao.print_()
    espera(lambda: fim)
    if "erro" in fim:
        raise RuntimeError(f"printing {arquivo}: {fim['erro']}")


def main():
    pedido = json.loads(sys.argv[1])
    # Nothing of the pages is kept: no cache, no storage.
    vista = WebKit2.WebView.new_with_context(WebKit2.WebContext.new_ephemeral())
    janela = Gtk.OffscreenWindow()
    janela.set_default_size(1000, 1200)
    janela.add(vista)
    janela.show_all()
    for t in pedido["trabalhos"]:
        abre(vista, t["endereco"], pedido["pronto"])
        if t["classe"]:
            valor(vista, f"document.body.classList.add({json.dumps(t['classe'])})")
        imprime(vista, t["pdf"], *pedido["papel"])
        print(json.dumps({"pdf": t["pdf"], "codigo": valor(vista, "document.getElementById('codigo-folha').textContent")}),
              flush=True)


if __name__ == "__main__":
    main()
