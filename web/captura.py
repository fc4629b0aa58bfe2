#!/usr/bin/python3
"""Takes the pictures of the page in the README and docs/, in headless
Chromium: the step view on "(a + b) * c" at its fourth step (passo.png),
practice on it at that step after a wrong first try (pratica.png), the training path after its
first exercise, on a phone (treino.png), the first printed A4 page of a
worksheet's student's copy (folha.png) and of its key (gabarito.png), and
the class view on six students' reports (turma.png). The page is opened from a copy in a temporary folder, so that no picture shows
where it was built; pdftoppm (Debian: poppler-utils) draws the paper.

Usage: web/captura.py [PAGE [FOLDER]]
       (build/web/sufixada.html and web by default)
"""

import base64
import pathlib
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/web"))
import chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

original = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/sufixada.html")
pasta = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "web").resolve()
A4 = {"paperWidth": 210 / 25.4, "paperHeight": 297 / 25.4}
EXEMPLO = urllib.parse.quote("(a + b) * c", safe="")
PROGRAMA = pathlib.Path(__file__).resolve().parents[1] / "build/default/sufixada"

# Seven reports' codes, "NAME:CODE" a line, written by the page's own
# module; the last loses a character.
TURMA = """
import {codigo_do_relatorio, dados_do_relatorio} from "%s";
const alunos = [["Ana Júlia", 3, 9, [70, 6, 4]], ["Bruno", 1, 3, [15, 4, 11]], ["Cecília", 2, 6, [48, 5, 7]],
	["Davi", 2, 5, [40, 2, 3]], ["Érica", 3, 11, [90, 3, 2]], ["Fábio", 1, 2, [10, 0, 6]], ["Gabriel", 2, 4, [30, 1, 1]]];
const bom = ["certa", "certa", "certa", "certa", "certa"];
const meio = ["errada", "certa", "ajuda", "certa", "certa"];
for (const [i, [nome, nivel, exercicios, [certas, ajudadas, erradas]]] of alunos.entries()) {
	const historico = {operando: bom, empilha: i %% 2 ? meio : bom, "mesmo-nivel": i %% 3 ? bom : meio, precedencia: meio,
		abre: i %% 2 ? bom : meio, fecha: bom, aninhados: meio, fim: bom};
	const p = {nivel, exercicios, perguntas: certas + ajudadas + erradas, certas, ajudadas, erradas, tempo: 420 * exercicios,
		concluido: false, historico};
	const c = codigo_do_relatorio(dados_do_relatorio(p, nome, Date.UTC(2026, 4, 12, 22, 10 + 7 * i), 1000 + i));
	console.log(`${nome}:${i === 6 ? c.slice(0, 30) + c.slice(31) : c}`);
}
""" % (pathlib.Path(__file__).resolve().parent / "logica/relatorio.js").as_uri()


def espera(d, condicao):
    WebDriverWait(d, 10).until(lambda d: d.execute_script(condicao))


def papel(d, nome):
    """The first printed A4 page, in grey."""
    pdf = base64.b64decode(d.execute_cdp_cmd("Page.printToPDF", A4)["data"])
    subprocess.run(["pdftoppm", "-png", "-gray", "-r", "60", "-f", "1", "-l", "1", "-singlefile", "-",
                    str(pasta / nome)], input=pdf, check=True)


def responde(d, pilha, saida):
    d.find_element(By.ID, "resposta-pilha").send_keys(pilha)
    d.find_element(By.ID, "resposta-saida").send_keys(saida + Keys.ENTER)


with tempfile.TemporaryDirectory() as perfil, tempfile.TemporaryDirectory() as neutra:
    pagina = (pathlib.Path(neutra) / "sufixada.html").as_uri()
    shutil.copy(original, pathlib.Path(neutra) / "sufixada.html")
    d = chromium.inicia(perfil)
    d.set_window_size(900, 2400)  # tall enough for each whole section
    d.get(f"{pagina}#{EXEMPLO}")
    espera(d, "return document.getElementById('frase').textContent !== ''")
    for _ in range(3):
        d.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    d.find_element(By.ID, "passos").screenshot(str(pasta / "passo.png"))

    # Right at "(" and "a", wrong at "+", which took the "(" off the
    # stack: the page names the mistake.
    d.get(f"{pagina}?pratica#{EXEMPLO}")
    espera(d, "return !document.getElementById('pratica').hidden")
    for pilha, saida in (("(", ""), ("(", "a")):
        responde(d, pilha, saida)
        d.switch_to.active_element.send_keys(Keys.ENTER)
    responde(d, "+", "a")
    d.find_element(By.ID, "secao-pratica").screenshot(str(pasta / "pratica.png"))

    # The training path's first exercise, answered right but for one
    # question, from the native tool's trace.
    d.set_window_size(390, 2400)
    d.get(f"{pagina}#")
    d.execute_script("localStorage.clear()")
    d.find_element(By.ID, "treino").click()
    espera(d, "return document.getElementById('pergunta').dataset.passo === '1'")
    s = d.find_element(By.ID, "pratica").get_attribute("data-expressao")
    linhas = [bytes(c for c in x if c != 32).decode() for x in subprocess.run(
        [PROGRAMA, s], capture_output=True, check=True).stdout.split(b"\n")[:-1]]
    for k in range(1, len(s) + 2):
        if k <= len(s):
            pilha = linhas[3 * k - 2][len("pilha:"):].replace("vazia.", "")
            responde(d, "x" if k == 2 else pilha, linhas[3 * k - 1][len("expressao:"):])
            if k == 2:
                responde(d, pilha, linhas[3 * k - 1][len("expressao:"):])
        else:
            d.find_element(By.ID, "resposta-saida").send_keys(linhas[-1][len("sufixada:"):] + Keys.ENTER)
        d.find_element(By.ID, "seguir").click()
    d.find_element(By.ID, "secao-pratica").screenshot(str(pasta / "treino.png"))
    d.set_window_size(900, 2400)

    for versao, nome in (("aluno", "folha"), ("gabarito", "gabarito")):
        d.get(f"{pagina}?folha=2024&n=12&nivel=2&versao={versao}")
        espera(d, "return document.querySelectorAll('.exercicio').length === 12")
        papel(d, nome)

    # The class view on six students' codes, as a chat gives them, with one
    # code that lost a character on the way.
    d.get(f"{pagina}?turma")
    espera(d, "return !document.getElementById('turma').hidden")
    codigos = subprocess.run(["node", "--input-type=module", "-e", TURMA], capture_output=True, check=True,
                             text=True).stdout.splitlines()
    conversa = "\n".join(f"[12/05 {19 + i // 3}:{10 + 7 * i}] {c.split(':')[0]}: {c.split(':', 1)[1]}" for i, c in enumerate(codigos))
    d.execute_script("""const c = document.getElementById('codigos-turma');
        c.value = arguments[0];
        c.dispatchEvent(new Event('input'));""", conversa)
    espera(d, "return document.querySelectorAll('#tabela-turma tbody tr').length === 6")
    d.find_element(By.ID, "turma").screenshot(str(pasta / "turma.png"))
    d.quit()
for f in ("passo", "pratica", "treino", "folha", "gabarito", "turma"):
    print(pasta / f"{f}.png")
