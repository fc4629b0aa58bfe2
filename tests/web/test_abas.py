"""Two tabs on the same path: the one that another tab has overtaken never
erases a mark made there, and says so."""

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from comum import respostas
from test_pratica import abre, js, passo, responde
from test_tutor import no_treino

GUARDADO = "return localStorage.getItem('sufixada-treino')"


def nota_visivel(d):
    return d.find_element(By.ID, "nota-outra-aba").is_displayed()


def test_aba_atrasada_nao_apaga_a_marca_da_outra(navegador):
    d = navegador
    # The older tab, B, opens the path first; then A, on the same path.
    abre(d)
    js(d, "localStorage.clear()")
    d.find_element(By.ID, "treino").click()
    no_treino(d)
    b = d.current_window_handle
    d.switch_to.new_window("tab")
    abre(d)
    d.find_element(By.ID, "treino").click()
    no_treino(d)
    a = d.current_window_handle
    assert not nota_visivel(d)
    s = js(d, "return document.getElementById('pratica').dataset.expressao")
    # A wrong answer in A books a miss.
    assert responde(d, "#", "#")[0] == "nao"
    com_a_falta = js(d, GUARDADO)
    assert "atual=" in com_a_falta and com_a_falta != ""
    # A right answer in B, to the same question, keeps nothing, and B says
    # why, as soon as A wrote.
    d.switch_to.window(b)
    WebDriverWait(d, 10).until(nota_visivel)
    assert js(d, "return document.getElementById('pratica').dataset.expressao") == s and passo(d) == "1"
    pilha, saida = respostas(s)["1"]
    assert responde(d, pilha, saida)[0] == "sim"
    d.find_element(By.ID, "seguir").click()
    assert js(d, GUARDADO) == com_a_falta
    # A, where the path goes on, still keeps its marks.
    d.switch_to.window(a)
    assert not nota_visivel(d)
    assert responde(d, pilha, saida)[0] == "sim"
    assert js(d, GUARDADO) != com_a_falta
    # B, reloaded, is up to date: the path where A left it.
    d.switch_to.window(b)
    d.refresh()
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "pratica").is_displayed() and passo(d) != "")
    assert not nota_visivel(d)
    assert js(d, GUARDADO) != com_a_falta


def test_aba_que_dormiu_tambem_nao_apaga(navegador):
    """A tab that missed the other's write (asleep, say) finds out before
    it writes."""
    d = navegador
    abre(d)
    js(d, "localStorage.clear()")
    d.find_element(By.ID, "treino").click()
    no_treino(d)
    # Another tab's write, as storage holds it, without its event.
    antes = js(d, GUARDADO)
    outro = antes.replace(" 0 0 0 0 0 0", " 0 1 0 0 1 0", 1)
    assert outro != antes
    js(d, "localStorage.setItem('sufixada-treino', arguments[0])", outro)
    s = js(d, "return document.getElementById('pratica').dataset.expressao")
    pilha, saida = respostas(s)["1"]
    assert responde(d, pilha, saida)[0] == "sim"
    assert js(d, GUARDADO) == outro
    assert nota_visivel(d)
