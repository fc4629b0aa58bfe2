"""The programming assignment in headless Chromium: the teacher's kit
(?programa) downloads each file, made in the page from its own module, and
the student's checker (?confere-programa) reads a program's output pasted
with CR LF, with a trailing blank missing, and from a program that pops
operators of one level wrongly.
"""

import json
import subprocess
import unicodedata
import zipfile

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from comum import PAGINA, PROGRAMA, baixado, nativa, pedidos, violacoes
from test_impressao import A4, imprime


def abre(d, busca, fragmento=""):
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + busca + fragmento)
    WebDriverWait(d, 20).until(lambda d: d.execute_script("return document.body.dataset.pronta") == busca[1:])


def baixa(d, pasta, nome, botao):
    return baixado(d, pasta, nome, d.find_element(By.ID, botao))


def od_c(b):
    return subprocess.run(["od", "-An", "-c", "-v"], input=b, capture_output=True, check=True).stdout.decode()


def test_o_kit_baixa_cada_arquivo_com_as_saidas_da_ferramenta(navegador, pasta_baixados, axe, tmp_path):
    d = navegador
    abre(d, "?programa")
    pedidos(d)
    caixa = d.find_element(By.ID, "proprias-programacao")
    caixa.send_keys("x*(y-z)\n'a' + \"b\"")
    WebDriverWait(d, 5).until(lambda d: "'a' + \"b\"" in d.find_element(By.ID, "fora-programacao").text)
    fora = d.find_element(By.ID, "fora-programacao").text
    assert "vazia" in fora and "professor-1" not in fora
    assert "pelo menos 50 segundos para estes 20 casos" in d.find_element(By.ID, "tempo-programacao").text

    vpl = baixa(d, pasta_baixados, "vpl_evaluate.cases", "baixar-vpl")
    casos = vpl.split(b"case=")[1:]
    assert len(casos) == 20
    soma = next(c for c in casos if c.startswith(b"002 soma\n"))
    assert b'programarguments="a+b"\n' in soma
    assert soma.split(b'output="', 1)[1] == nativa("a+b") + b'"\n\n'
    proprio = next(c for c in casos if b"professor-1" in c)
    assert proprio.split(b'output="', 1)[1] == nativa("x*(y-z)") + b'"\n\n'

    testes = json.loads(baixa(d, pasta_baixados, "autograding.json", "baixar-github"))["tests"]
    assert len(testes) == 22
    assert testes[0]["setup"] == "cc -O2 -o sufixada *.c"
    assert testes[16]["name"] == "017 acima-de-127"
    assert testes[16]["output"] == od_c(nativa("é+ç"))

    zip_ = tmp_path / "casos.zip"
    zip_.write_bytes(baixa(d, pasta_baixados, "casos.zip", "baixar-zip"))
    with zipfile.ZipFile(zip_) as z:
        assert z.testzip() is None
        assert "022 professor-2: Expressão do professor: “'a' + \"b\"”.\n" in z.read("casos.txt").decode()
        assert "019.arg" not in z.namelist()
        for n in ("002", "017", "021", "022"):
            assert z.read(f"{n}.saida") == nativa(z.read(f"{n}.arg").decode())
        z.extractall(tmp_path / "casos")
    r = subprocess.run(["dash", tmp_path / "casos/corrige.sh", PROGRAMA], capture_output=True, text=True)
    assert r.returncode == 0, r.stdout
    assert r.stdout.endswith("22 de 22 casos passaram.\n")

    md = baixa(d, pasta_baixados, "enunciado.md", "baixar-enunciado").decode()
    assert md.startswith("# Tarefa: de infixa para pós-fixa, passo a passo\n")
    assert "```text\n" + nativa("a+b*c").decode() + "```" in md
    assert nativa("a+b*c").decode() in d.find_element(By.ID, "enunciado-programacao").text + "\n"
    # Every file was made here: the page asked for nothing.
    assert pedidos(d) == []
    assert violacoes(d, axe) == []


COLA = """
const [texto] = arguments;
const caixa = document.getElementById('saida-confere');
caixa.focus();
const dados = new DataTransfer();
dados.setData('text/plain', texto);
caixa.dispatchEvent(new ClipboardEvent('paste', {clipboardData: dados, bubbles: true, cancelable: true}));
"""


def cola(d, texto):
    d.execute_script("document.getElementById('saida-confere').value = ''; document.getElementById('resposta-confere').replaceChildren()")
    d.execute_script(COLA, texto)
    WebDriverWait(d, 5).until(lambda d: "resultado" in d.find_element(By.ID, "resposta-confere").text)
    return d.find_element(By.ID, "resposta-confere").text


def test_o_verificador_le_cr_lf_o_espaco_que_falta_e_a_regra_quebrada(navegador, axe, tmp_path):
    d = navegador
    abre(d, "?confere-programa", "#a-b%2Bc")
    certo = nativa("a-b+c").decode()

    resposta = cola(d, certo.replace("\n", "\r\n"))
    assert "CR LF" in resposta
    assert "Primeira diferença" not in resposta
    assert "A linha do resultado está certa: «sufixada: ab-c+»." in resposta

    resposta = cola(d, certo.replace("pilha: - \n", "pilha: -\n", 1))
    assert "Primeira diferença: linha 5, caractere 9." in resposta
    assert "Falta o espaço do fim da linha." in resposta

    # A program that keeps the "-" on the stack when the "+" comes.
    linhas = certo.split("\n")
    assert linhas[10:12] == ["pilha: + ", "expressao: a b - "]
    linhas[10:12] = ["pilha: - + ", "expressao: a b "]
    resposta = cola(d, "\n".join(linhas))
    assert "Primeira diferença: linha 11, caractere 8." in resposta
    regra = d.find_element(By.ID, "regra-confere")
    assert regra.find_element(By.TAG_NAME, "code").text == "mesmo-nivel"
    assert "mesmo nível" in regra.text
    assert "A linha do resultado está certa" in resposta
    assert violacoes(d, axe) == []

    # A file keeps its carriage returns too.
    arquivo = tmp_path / "saida.txt"
    arquivo.write_bytes(nativa("a-b+c").replace(b"\n", b"\r\n"))
    d.execute_script("document.getElementById('resposta-confere').replaceChildren()")
    d.find_element(By.ID, "arquivo-confere").send_keys(str(arquivo))
    WebDriverWait(d, 5).until(lambda d: "CR LF" in d.find_element(By.ID, "resposta-confere").text)


@pytest.mark.parametrize("motor", ["chromium", "firefox", "webkit"])
def test_o_enunciado_se_imprime_sozinho(motor, request, poppler, tmp_path):
    """The statement printed by its button's class, in each engine, as
    tests/web/test_impressao.py prints a worksheet."""
    pdf = tmp_path / f"{motor}.pdf"
    p = {"pronto": "document.body.dataset.pronta === 'programa'", "papel": A4, "trabalhos": [
        {"endereco": PAGINA.resolve().as_uri() + "?programa", "classe": "imprime-enunciado", "pdf": str(pdf)}]}
    imprime(motor, request, p)
    # Firefox and WebKit set "fi" as its ligature.
    texto = unicodedata.normalize("NFKC", subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                                                         text=True, check=True).stdout)
    assert "Tarefa: de infixa para pós-fixa, passo a passo" in texto
    assert "sufixada: abc*+" in texto and "sufixada: ab+(" in texto
    # Nothing of the kit's controls.
    assert "vpl_evaluate.cases" not in texto and "Casos prontos" not in texto
