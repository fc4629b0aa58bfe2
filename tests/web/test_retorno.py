"""A wrong answer's feedback on a phone: what is wrong in its first line,
then the rule, and the fields to try again in view with it."""

import pytest

from comum import respostas
from test_caminho import tela
from test_pratica import abre, js, passo, responde, segue

# Where the feedback's paragraphs and the fields stand in the visual
# viewport: [top, bottom] of each, and the viewport's height.
POSICOES = """const v = visualViewport;
    const caixa = (e) => { const r = e.getBoundingClientRect();
        return [r.top - v.offsetTop, r.bottom - v.offsetTop]; };
    return {alto: v.height,
            frases: [...document.querySelectorAll('#retorno p')].map(caixa),
            campos: ['resposta-pilha', 'resposta-saida', 'conferir'].map((id) => caixa(document.getElementById(id)))}"""


def dentro(alto, caixa):
    return caixa[0] >= 0 and caixa[1] <= alto


# An expression, the question, a wrong answer (stack, output) and the
# mistake named: one with a long rule, two mistakes in one answer, and one
# that no mistake gives, which gets the rule and a hint.
ERRADAS = [
    ("a*(b-(c+d)/e)-f*g+h/(i-j)", "10", "*(-+", "abcd", "fecha-deixa-operadores"),
    ("a*(b-(c+d)/e)-f*g+h/(i-j)", "10", "*(-+", "abcd)", "fecha-deixa-operadores parentese-na-saida"),
    ("a*(b-(c+d)/e)-f*g+h/(i-j)", "14", "+", "abcd+e/-*", None),
]


@pytest.mark.parametrize("tamanho", [(390, 844), (390, 450)], ids=["390x844", "390x450"])
@pytest.mark.parametrize("infixa,pergunta,pilha,saida,erro", ERRADAS, ids=["fecha", "dois", "nenhum"])
def test_retorno_cabe_no_celular(navegador, tamanho, infixa, pergunta, pilha, saida, erro):
    d = navegador
    certas = respostas(infixa)
    with tela(d, *tamanho):
        abre(d, "?pratica", infixa)
        while passo(d) != pergunta:
            p = passo(d)
            responde(d, certas[p][0], certas[p][1])
            segue(d)
        certo, frases = responde(d, pilha, saida)
        assert certo == "nao"
        assert js(d, "return document.getElementById('retorno').dataset.erro") == erro
        # The first line is one sentence.
        assert frases[0].endswith(".") and ". " not in frases[0][:-1], frases
        lugar = js(d, POSICOES)
        alto = lugar["alto"]
        assert all(dentro(alto, c) for c in lugar["campos"]), lugar
        # On the whole screen, all of it; with the keyboard open, the first
        # line.
        vistas = lugar["frases"] if tamanho[1] > 800 else lugar["frases"][:1]
        assert all(dentro(alto, c) for c in vistas), (frases, lugar)
