"""The hint in practice, as the page shows it at every step of an exercise:
it asks, and never gives the answer. Every answer is the native tool's.
"""

import re

from selenium.webdriver.common.by import By

from comum import respostas
from test_pratica import abre, js, passo, responde, segue

# The words that state the outcome of a step that always does the same.
DIZ_O_QUE_ACONTECE = {
    "(": ["entra na pilha", "vai para a pilha", "sem tirar nada", "a saída não muda"],
    "operando": ["vai direto para a saída", "vai para a saída", "a pilha não muda"],
    "fim": ["do topo para o fundo", "sai para a saída", "sai também"],
}


def dica(d):
    d.find_element(By.ID, "dica").click()
    return js(d, """const r = document.getElementById('retorno');
                    return [r.dataset.dica, [...r.children].map((p) => p.textContent)]""")


def test_a_dica_pergunta_e_nao_responde(navegador):
    d = navegador
    # An operand, "(", operators on "(" and on another, ")", an unclosed "("
    # left at the end.
    infixa = "a*(b+c)-(d"
    abre(d, "?pratica", infixa)
    certas = respostas(infixa)
    caracteres = {str(i + 1): c for i, c in enumerate(infixa)}
    vistos = set()
    while True:
        p = passo(d)
        c = caracteres.get(p, "fim")
        tipo = c if c in ("(", "fim") else "operando" if c.isalnum() else c
        vistos.add(tipo)
        marca, frases = dica(d)
        texto = " ".join(frases)
        assert marca == "sim" and frases[0] == "Dica:" and texto.endswith("?"), (p, texto)
        assert not d.find_element(By.ID, "dica").is_enabled()
        for x in DIZ_O_QUE_ACONTECE.get(tipo, []):
            assert x not in texto, (p, x, texto)
        # Neither the stack nor the output after the step, as typed or as
        # the page spaces them.
        pilha, saida = certas[p]
        for s in (pilha, saida):
            if len(s) > 1:
                assert s not in texto and " ".join(s) not in texto, (p, s, texto)
        # Nor any part of what the page says of the step once it is answered.
        certo, depois = responde(d, None if p == "fim" else pilha, saida)
        assert certo == "sim" and depois[0] == "Certo!", p
        for parte in filter(None, (x.strip() for x in re.split(r"[.:;]", depois[1]))):
            assert parte not in texto, (p, parte, texto)
        segue(d)
        if p == "fim":
            break
    assert vistos == {"operando", "(", "*", "+", ")", "-", "fim"}
