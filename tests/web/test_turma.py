"""The student's report and the teacher's class view in headless Chromium:
learners drive the training path, hand in their reports' codes, and the
class view reads them back out of mail and chat text, sorts them, draws them
and writes the CSV that a spreadsheet opens.

pdfinfo and pdftotext (Debian: poppler-utils) read the printed report.
"""

import csv
import json
import io
import re
import subprocess
import time

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from comum import PAGINA, RAIZ, esquema, pdf_do_chromium, pedidos, respostas, violacoes
from test_pratica import abre, js, passo, responde
from test_tutor import SEM_ARMAZENAMENTO, no_treino, proximo, responde_certo_ate_o_fim, treino_novo


def faz_exercicio(d, jeito):
    """Answers the path's exercise, each question as jeito(number, step)
    says: "certa" right at once, "ajuda" right after a hint, "errada" wrong
    and then right. Gives the expression."""
    s = js(d, "return document.getElementById('pratica').dataset.expressao")
    certas = respostas(s)
    k = 0
    while True:
        p = passo(d)
        pilha, saida = certas[p]
        pilha = None if p == "fim" else pilha
        k += 1
        modo = jeito(k, p)
        if modo == "ajuda":
            d.find_element(By.ID, "dica").click()
        elif modo == "errada":
            responde(d, None if p == "fim" else "#", "#")
        assert responde(d, pilha, saida)[0] == "sim"
        d.find_element(By.ID, "seguir").click()
        if p == "fim":
            return s


def abre_relatorio(d, nome=None):
    """Opens #relatorio, giving the name if it is asked; gives the code."""
    relatorio = d.find_element(By.ID, "relatorio")
    assert relatorio.is_displayed()
    if relatorio.get_attribute("open") is None:
        relatorio.find_element(By.TAG_NAME, "summary").click()
    if nome is not None:
        caixa = d.find_element(By.ID, "nome-aluno")
        assert caixa.is_displayed()
        caixa.send_keys(nome + "\n")
    WebDriverWait(d, 5).until(lambda d: d.find_element(By.ID, "codigo-relatorio").text != "")
    # Shown with a word joiner after its "-", so that no line breaks there.
    mostrado = d.find_element(By.ID, "codigo-relatorio").text
    assert mostrado.startswith("SUFIXADA1-\u2060")
    return mostrado.replace("\u2060", "")


def aprendiz(d, nome, exercicios, jeito):
    """A learner new to this browser: the path from the start, then the
    report's code, once after each exercise."""
    treino_novo(d)
    js(d, "localStorage.removeItem('sufixada-nome')")
    codigos = []
    for i in range(exercicios):
        if i > 0:
            proximo(d)
        faz_exercicio(d, jeito)
        codigos.append(abre_relatorio(d, nome if i == 0 else None))
    return codigos


ALUNOS = {
    "Ana Júlia Souza": (2, lambda k, p: "certa"),
    "Bruno Lima": (1, lambda k, p: "errada" if k % 2 == 0 else "certa"),
    "Cecília Conceição": (1, lambda k, p: "ajuda" if k % 3 == 0 else "certa"),
}


@pytest.fixture(scope="module")
def codigos(navegador):
    return {nome: aprendiz(navegador, nome, n, jeito) for nome, (n, jeito) in ALUNOS.items()}


def texto(d, id_):
    return d.find_element(By.ID, id_).text


def test_relatorio_numa_folha_a4(navegador, codigos, poppler, pasta_baixados, tmp_path):
    d = navegador
    codigo = codigos["Cecília Conceição"][-1]
    # The page shows what the code carries.
    assert texto(d, "relatorio-nome") == "Cecília Conceição"
    assert texto(d, "relatorio-exercicios") == "1"
    perguntas = texto(d, "relatorio-perguntas")
    n, certas, ajudadas, erradas = map(int, re.match(r"(\d+): (\d+) certas? .* (\d+) com dica, (\d+) erradas?$", perguntas).groups())
    assert ajudadas == n // 3 and erradas == 0 and certas == n - ajudadas
    assert re.fullmatch(r"\d\d/\d\d/\d{4} às \d\d:\d\d", texto(d, "relatorio-quando"))
    assert re.fullmatch(r"[A-Z2-7]{4}", texto(d, "relatorio-marca"))
    marcas = js(d, """return [...document.querySelectorAll('#relatorio-regras tbody tr')].map((r) =>
        [r.dataset.regra, r.cells[2].textContent])""")
    assert [r for r, _ in marcas] == ["operando", "empilha", "mesmo-nivel", "precedencia", "fim"]
    assert all(m == "—" or set(m.split(", ")) <= {"certa", "com dica"} for _, m in marcas)
    assert "com dica" in " ".join(m for _, m in marcas)

    # Printed, it is one A4 sheet with all of it and nothing else.
    js(d, "document.body.classList.add('imprime-relatorio')")
    try:
        pdf = pdf_do_chromium(d, 210, 297)
    finally:
        js(d, "document.body.classList.remove('imprime-relatorio')")
    arquivo = tmp_path / "relatorio.pdf"
    arquivo.write_bytes(pdf)
    info = subprocess.run(["pdfinfo", arquivo], capture_output=True, check=True, text=True).stdout
    assert re.search(r"^Pages:\s+1$", info, re.M), info
    assert re.search(r"^Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)", info, re.M), info
    impresso = subprocess.run(["pdftotext", arquivo, "-"], capture_output=True, check=True, text=True).stdout
    for x in ("Relatório do treino guiado", "Cecília Conceição", texto(d, "relatorio-quando"), "Nível 1 de 3",
              "Um operando vai para a saída", "No fim, a pilha se esvazia na saída", f"{ajudadas} com dica", "Tempo praticando"):
        assert x in impresso, x
    assert codigo in re.sub(r"[\s\u2060]", "", impresso)
    assert re.search(f"Marca\\s+{texto(d, 'relatorio-marca')}\\s", impresso), impresso
    for fora in ("Copiar", "Baixar", "Tabela dos passos", "Praticar", "Expressão infixa", "Mudar o nome"):
        assert fora not in impresso, fora

    # Downloaded: the code alone, as a small .txt.
    baixado = pasta_baixados / "relatorio-cecilia-conceicao.txt"
    d.find_element(By.ID, "baixar-relatorio").click()
    prazo = time.monotonic() + 10
    while not baixado.exists() or baixado.stat().st_size == 0:
        assert time.monotonic() < prazo, "the download did not finish"
        time.sleep(0.05)
    assert baixado.read_bytes() == codigo.encode() + b"\r\n"

    # Copied: what the clipboard then holds.
    d.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    d.find_element(By.ID, "copiar-relatorio").click()
    WebDriverWait(d, 5).until(lambda d: texto(d, "nota-relatorio") == "Copiado.")
    assert d.execute_async_script("navigator.clipboard.readText().then(arguments[0], (e) => arguments[0](String(e)))") == codigo


def test_o_nome_e_pedido_uma_vez(navegador, codigos):
    d = navegador
    # Cecília's browser, reloaded: the name is kept beside the progress.
    d.refresh()
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "relatorio").is_displayed())
    abre_relatorio(d)
    assert not d.find_element(By.ID, "nome-aluno").is_displayed()
    assert texto(d, "relatorio-nome") == "Cecília Conceição"
    # Changed, it is the new one from then on.
    d.find_element(By.ID, "muda-nome").click()
    caixa = d.find_element(By.ID, "nome-aluno")
    assert caixa.get_attribute("value") == "Cecília Conceição"
    caixa.clear()
    caixa.send_keys("  Cecília   C. Conceição \n")
    WebDriverWait(d, 5).until(lambda d: texto(d, "relatorio-nome") == "Cecília C. Conceição")
    assert js(d, "return localStorage.getItem('sufixada-nome')") == "Cecília C. Conceição"
    # Outside the path and practice's score there is no report.
    d.find_element(By.ID, "sair-pratica").click()
    assert not d.find_element(By.ID, "relatorio").is_displayed()
    abre(d, "?pratica", "a+b")
    assert not d.find_element(By.ID, "relatorio").is_displayed()
    responde_certo_ate_o_fim(d, "a+b")
    assert d.find_element(By.ID, "placar").is_displayed()
    renomeado = abre_relatorio(d)
    assert texto(d, "relatorio-nome") == "Cecília C. Conceição"
    assert texto(d, "relatorio-exercicios") == "1"
    # Under its new name, the same learner: one row, the latest report.
    abre_turma(d, 1, f"{codigos['Cecília Conceição'][0]}\n{renomeado}")
    assert [l[0] for l in tabela(d)] == ["Cecília C. Conceição"]
    assert [t for t, _ in avisos(d)] == ["repetido"]
    assert avisos(d)[0][1].startswith("Texto colado, linha 2: outro relatório de Cecília C. Conceição, o mesmo aluno que Cecília Conceição. ")


def abre_turma(d, alunos, colado="", arquivos=()):
    """Opens the class view, pastes colado and opens the files arquivos, and
    waits until it shows that many students."""
    # A class of its own: what an earlier test left in the browser is
    # forgotten.
    for _ in range(2):
        d.get("about:blank")
        d.get(PAGINA.resolve().as_uri() + "?turma")
        WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "turma").is_displayed())
        js(d, "localStorage.removeItem('sufixada-turma')")
    if arquivos:
        d.find_element(By.ID, "arquivos-turma").send_keys("\n".join(str(a) for a in arquivos))
    if colado:
        js(d, """const c = document.getElementById('codigos-turma');
                 c.value = arguments[0];
                 c.dispatchEvent(new Event('input'));""", colado)
    comeco = f"{alunos} {'aluno' if alunos == 1 else 'alunos'} na tabela"
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith(comeco))


def tabela(d):
    return js(d, """return [...document.querySelectorAll('#tabela-turma tbody tr')].map((r) =>
        [...r.cells].map((c) => c.textContent))""")


def avisos(d):
    return js(d, """return [...document.querySelectorAll('#avisos-turma li')].map((e) => [e.dataset.tipo, e.textContent])""")


def trocado(codigo, i):
    return codigo[:i] + ("A" if codigo[i] != "A" else "B") + codigo[i + 1:]


def mensagens(codigos):
    """The codes as they reach a teacher: a mail with a quoted reply that
    holds an older report, a chat, and a line damaged on the way."""
    ana_antes, ana = codigos["Ana Júlia Souza"]
    return f"""De: Ana Júlia Souza <ana@escola.edu.br>
Enviado: sexta-feira, 25 de dezembro de 2026 10:02
Assunto: RE: Relatório

Segue o novo: {ana}

> Em 24/12, Ana Júlia escreveu:
> {ana_antes[:40]}
> {ana_antes[40:]}

[25/12 10:31] Bruno Lima: ({codigos["Bruno Lima"][0]}).
[25/12 10:33] Zeca: {trocado(codigos["Bruno Lima"][0], 25)}
"""


def test_turma_com_tres_alunos_e_uma_linha_ruim(navegador, codigos, tmp_path):
    d = navegador
    arquivo = tmp_path / "cecilia.txt"
    arquivo.write_bytes(codigos["Cecília Conceição"][0].encode() + b"\r\n")
    sem_codigo = tmp_path / "esqueci.txt"
    sem_codigo.write_bytes("Professora, esqueci o código.\r\n".encode())
    pedidos(d)  # drops what earlier tests left
    abre_turma(d, 3, mensagens(codigos), [arquivo, sem_codigo])
    # The page, and nothing else: the files are read in it.
    assert {u.split("?")[0] for u in pedidos(d)} == {PAGINA.resolve().as_uri()}
    linhas = tabela(d)
    assert sorted(l[0] for l in linhas) == ["Ana Júlia Souza", "Bruno Lima", "Cecília Conceição"]
    por_nome = {l[0]: l for l in linhas}
    assert [por_nome[n][3] for n in ALUNOS] == ["2", "1", "1"]
    assert por_nome["Ana Júlia Souza"][4] == "100,0 %"
    assert por_nome["Ana Júlia Souza"][1] == "1"
    assert re.fullmatch(r"\d+ de 5", por_nome["Bruno Lima"][2])
    tipos = [t for t, _ in avisos(d)]
    assert tipos == ["repetido", "trocado", "sem-codigo", "nenhum"]
    repetido, ruim, sem, nenhum = (x for _, x in avisos(d))
    # To the second, which tells apart two reports of one minute.
    data = r"\d\d/\d\d/\d{4} \d\d:\d\d:\d\d"
    assert re.fullmatch(f"Texto colado, linha 8: outro relatório de Ana Júlia Souza. Fica o mais recente, de {data} "
                        f"\\(Texto colado, linha 5\\); o de {data} \\(Texto colado, linha 8\\) ficou de fora.", repetido), repetido
    ruim_colado = trocado(codigos["Bruno Lima"][0], 25)
    assert ruim == (f"Texto colado, linha 12: o código “{ruim_colado[:16]}…” tem o 26º caractere, “{ruim_colado[25]}”, trocado. "
                    "A linha ficou de fora.")
    assert sem == "Texto colado: outras 4 linhas são só texto, sem código, como cabeçalhos e mensagens."
    assert nenhum == "esqueci.txt: não há nenhum código de relatório neste texto."
    assert texto(d, "resumo-turma") == "3 alunos na tabela; 1 código com problema e 1 arquivo sem código, explicados abaixo."


def test_ordena_por_cada_coluna(navegador, codigos):
    d = navegador
    abre_turma(d, 3, "\n".join(c[-1] for c in codigos.values()))
    cabecas = d.find_elements(By.CSS_SELECTOR, "#tabela-turma thead th")
    assert [c.text for c in cabecas] == ["Nome", "Nível", "Regras dominadas", "Exercícios", "Certas de primeira",
                                         "Última atividade"]

    def chave(i, celula):
        # How each column reads: by name, by the numbers it shows, by date.
        if i == 0:
            return celula
        if i == 5:
            dia, hora = celula.split()
            return tuple(reversed(dia.split("/"))), hora
        return tuple(float(x.replace(",", ".")) for x in re.findall(r"\d+(?:,\d+)?", celula))

    for i, cabeca in enumerate(cabecas):
        for sentido in ("ascending", "descending"):
            if i > 0 or sentido == "descending":
                d.find_elements(By.CSS_SELECTOR, "#tabela-turma thead th button")[i].click()
            sorts = [c.get_attribute("aria-sort") for c in d.find_elements(By.CSS_SELECTOR, "#tabela-turma thead th")]
            assert sorts == [sentido if k == i else None for k in range(6)], (i, sentido)
            coluna = [chave(i, l[i]) for l in tabela(d)]
            assert coluna == sorted(coluna, reverse=sentido == "descending"), (i, sentido, coluna)
    # Sorted by the level, Ana (level 1, two exercises) and the others.
    assert len({l[0] for l in tabela(d)}) == 3


def baixa_csv(d, pasta):
    arquivo = pasta / "turma.csv"
    if arquivo.exists():
        arquivo.unlink()
    d.find_element(By.ID, "baixar-csv").click()
    prazo = time.monotonic() + 10
    while not arquivo.exists() or arquivo.stat().st_size == 0:
        assert time.monotonic() < prazo, "the download did not finish"
        time.sleep(0.05)
    time.sleep(0.1)
    return arquivo.read_bytes()


def test_csv_e_grafico_contam_como_a_tabela(navegador, codigos, pasta_baixados, poppler, tmp_path):
    d = navegador
    abre_turma(d, 3, "\n".join(c[-1] for c in codigos.values()))
    bruto = baixa_csv(d, pasta_baixados)
    # What Excel and LibreOffice take as Portuguese (Brazil) columns.
    assert bruto.startswith(b"\xef\xbb\xbf")
    assert bruto.count(b"\r\n") == 4 and b"\n" not in bruto.replace(b"\r\n", b"")
    linhas = list(csv.reader(io.StringIO(bruto.decode("utf-8-sig"), newline=""), delimiter=";"))
    cabeca, corpo = linhas[0], linhas[1:]
    assert cabeca[:7] == ["Nome", "Marca", "Nível", "Concluído", "Regras dominadas", "Regras do nível", "Exercícios"]
    assert all(re.fullmatch(r"[A-Z2-7]{4}", l[1]) for l in corpo)
    planilha = {l[0]: dict(zip(cabeca, l)) for l in corpo}
    assert sorted(planilha) == sorted(ALUNOS)
    for l in tabela(d):
        p = planilha[l[0]]
        assert l[2] == f"{p['Regras dominadas']} de {p['Regras do nível']}"
        assert l[3] == p["Exercícios"]
        assert l[4] == f"{p['Certas de primeira (%)']} %"
        assert re.fullmatch(r"\d+,\d", p["Certas de primeira (%)"])
        assert l[5] == p["Última atividade"]
        certas = int(p["Certas de primeira"])
        assert abs(float(p["Certas de primeira (%)"].replace(",", ".")) - 100 * certas / int(p["Perguntas"])) < 0.05
    assert planilha["Cecília Conceição"]["Com dica"] != "0"

    # The picture: each bar the class, its mastered part the CSV's own.
    barras = js(d, """return [...document.querySelectorAll('#grafico-turma svg g')].map((g) => [g.dataset.regra,
        Number(g.dataset.dominaram), Number(g.dataset.aindaNao),
        Number(g.querySelector('.dominaram').getAttribute('width')), Number(g.querySelector('.ainda-nao').getAttribute('width')),
        g.querySelector('.cifra').textContent])""")
    nomes = js(d, "return [...document.querySelectorAll('#contagem-turma tbody th')].map((e) => e.textContent)")
    assert len(barras) == 8 and len(nomes) == 8
    for (regra, dominaram, ainda, largura, inteira, cifra), nome in zip(barras, nomes):
        assert dominaram + ainda == 3, regra
        assert dominaram == sum(p[nome] == "dominada" for p in planilha.values()), regra
        assert abs(largura - inteira * dominaram / 3) < 0.01, regra
        assert cifra == f"{dominaram} dominaram, {ainda} ainda não"
    assert sum(b[1] for b in barras) == sum(int(l[2].split()[0]) for l in tabela(d))
    # Its text equivalent says the same.
    contagem = js(d, """return [...document.querySelectorAll('#contagem-turma tbody tr')].map((r) =>
        [r.dataset.regra, Number(r.cells[1].textContent), Number(r.cells[2].textContent)])""")
    assert contagem == [b[:3] for b in barras]

    # Printed: the table, the picture and its figures, not the controls.
    arquivo = tmp_path / "turma.pdf"
    arquivo.write_bytes(pdf_do_chromium(d, 210, 297))
    impresso = subprocess.run(["pdftotext", arquivo, "-"], capture_output=True, check=True, text=True).stdout
    for x in ["Cecília Conceição", "Bruno Lima", *(b[5] for b in barras), nomes[0]]:
        assert x in impresso, x
    for fora in ("Baixar a planilha", "Códigos dos relatórios", "Expressão infixa", "Voltar ao conversor"):
        assert fora not in impresso, fora


def test_alunos_com_o_mesmo_nome_sao_linhas_distintas(navegador, codigos):
    d = navegador
    # Another Bruno Lima, in a browser of his own.
    treino_novo(d)
    outro = abre_relatorio(d, "Bruno Lima")
    marca_do_outro = texto(d, "relatorio-marca")
    # And a third, whose browser refuses storage: his number lasts the
    # session, the same in each report of it.
    i = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SEM_ARMAZENAMENTO})["identifier"]
    try:
        abre(d)
        d.find_element(By.ID, "treino").click()
        no_treino(d)
        sem_guardar = [abre_relatorio(d, "Bruno Lima")]
        # A second later, the report drawn again.
        time.sleep(1.1)
        d.find_element(By.CSS_SELECTOR, "#relatorio summary").click()
        abre_relatorio(d)
        WebDriverWait(d, 5).until(lambda d: abre_relatorio(d) != sem_guardar[0])
        sem_guardar.append(abre_relatorio(d))
    finally:
        d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": i})
    abre_turma(d, 3, "\n".join([codigos["Bruno Lima"][0], outro, *sem_guardar]))
    nomes = sorted(l[0] for l in tabela(d))
    assert [re.fullmatch(r"Bruno Lima \(([A-Z2-7]{4,7})\)", n) is not None for n in nomes] == [True] * 3, nomes
    assert len(set(nomes)) == 3
    tipos = [t for t, _ in avisos(d)]
    assert tipos == ["repetido", "homonimo"], avisos(d)
    assert avisos(d)[0][1].startswith("Texto colado, linha 4: outro relatório de Bruno Lima. ")
    marcas = [n[len("Bruno Lima ("):-1] for n in nomes]
    # The mark that his own report shows starts his in the table.
    assert marca_do_outro in [m[:4] for m in marcas], (marca_do_outro, marcas)
    homonimo = re.fullmatch(r"3 alunos diferentes têm o nome Bruno Lima; a tabela e a planilha os separam pela marca: "
                            r"(\w+) \(Texto colado, linha 1\), (\w+) \(Texto colado, linha 2\) e (\w+) \(Texto colado, linha 4\)\.",
                            avisos(d)[1][1])
    assert homonimo, avisos(d)[1][1]
    assert sorted(homonimo.groups()) == marcas
    assert texto(d, "resumo-turma") == "3 alunos na tabela."


@pytest.mark.parametrize("escuro", [False, True], ids=["claro", "escuro"])
def test_axe_nada_encontra(navegador, codigos, axe, escuro):
    d = navegador
    esquema(d, escuro)
    try:
        abre_turma(d, 2, mensagens(codigos))
        assert violacoes(d, axe) == []
        # The report, open on the path.
        treino_novo(d)
        abre_relatorio(d, "Dora")
        assert violacoes(d, axe) == []
    finally:
        esquema(d, False)


# Codes made by the page's own encoder for the names given, past the
# cleaning that the page gives a name: what a crafted code carries.
GERA = """
import {codigo_do_relatorio} from "%s";
const nomes = JSON.parse(process.argv[1]);
const d = {identidade: 0, quando: Date.UTC(2026, 11, 24, 12), nivel: 1, concluido: false, exercicios: 2, perguntas: 10,
	certas: 8, ajudadas: 1, erradas: 1, tempo: 300, historico: {}};
console.log(JSON.stringify(nomes.map((nome, i) => codigo_do_relatorio({...d, nome, identidade: i + 1}))));
"""


def feitos(nomes):
    gera = GERA % (RAIZ / "web/logica/relatorio.js").as_uri()
    r = subprocess.run(["node", "--input-type=module", "-e", gera, json.dumps(nomes)], capture_output=True, check=True, text=True)
    return json.loads(r.stdout)


def test_colagem_enorme_e_nomes_que_a_pagina_nao_escreve(navegador, poppler, tmp_path):
    d = navegador
    longo = "Maria " + "Aparecida" * 6  # 60 characters, one word of 54
    bom, virado = feitos([longo, "Zeca\u202eAAAA"])
    arquivo = tmp_path / "Ana\u202etxt.exe"
    arquivo.write_text(f"{virado}\n")
    abre_turma(d, 1, bom, [arquivo])
    assert [l[0] for l in tabela(d)] == [longo]
    assert avisos(d)[0][1].startswith("Ana[U+202E]txt.exe, linha 1: o código “")
    assert avisos(d)[0][1].endswith("mas tem um nome que a página não escreve, com espaços a mais ou caracteres que não se "
                                    "veem: “Zeca[U+202E]AAAA”. A linha ficou de fora.")
    # On paper the long name wraps, and the table keeps to the sheet's
    # width: laid out for print about as wide as A4 within its margins.
    tamanho = d.get_window_size()
    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        d.set_window_size(760, tamanho["height"])
        largura = js(d, """const t = document.querySelector('#impressao-turma table');
            return [t.getBoundingClientRect().width, t.parentElement.clientWidth]""")
    finally:
        d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        d.set_window_size(tamanho["width"], tamanho["height"])
    assert largura[0] <= largura[1], largura
    impresso = tmp_path / "turma.pdf"
    impresso.write_bytes(pdf_do_chromium(d, 210, 297))
    texto_impresso = subprocess.run(["pdftotext", impresso, "-"], capture_output=True, check=True, text=True).stdout
    # Its last columns are on the sheet, each in its cell.
    assert "80,0 %" in texto_impresso and re.search(r"24/12/2026 \d\d:00", texto_impresso), texto_impresso
    # 130,000 bad lines, more than a spread into a call can pass: read
    # whole, the notices past 500 counted.
    js(d, """const c = document.getElementById('codigos-turma');
             c.value = arguments[0];
             c.dispatchEvent(new Event('input'));""", "SUFIXADA\n" * 130000 + bom)
    WebDriverWait(d, 30).until(lambda d: texto(d, "resumo-turma").startswith("1 aluno na tabela; 130001 códigos com problema"))
    lidos = avisos(d)
    assert len(lidos) == 501 and lidos[-1] == ["mais", "… e mais 129501 avisos."], lidos[-1]
    assert [l[0] for l in tabela(d)] == [longo]
    # A reading that fails leaves no earlier table behind it, and says so.
    js(d, """String.prototype.matchAll = () => { throw new RangeError('Maximum call stack size exceeded'); };
             document.getElementById('codigos-turma').dispatchEvent(new Event('input'));""")
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("Não foi possível ler"))
    assert texto(d, "resumo-turma") == ("Não foi possível ler o texto colado e os arquivos: o navegador parou a leitura (RangeError: "
                                        "Maximum call stack size exceeded). A tabela ficou vazia; abra os códigos em partes menores.")
    assert tabela(d) == [] and avisos(d) == []
    assert d.find_element(By.ID, "baixar-csv").get_attribute("disabled") is not None


def test_a_turma_fica_guardada_e_soma(navegador, codigos, tmp_path):
    d = navegador
    nomes = list(codigos)
    arquivos = []
    for i, nome in enumerate(nomes):
        a = tmp_path / f"aluno{i}.txt"
        a.write_text(f"Oi, professora!\n{codigos[nome][-1]}\n")
        arquivos.append(a)
    abre_turma(d, 1, arquivos=arquivos[:1])
    # A second choice adds to the first, and the same file again counts once.
    d.find_element(By.ID, "arquivos-turma").send_keys("\n".join(str(a) for a in arquivos[:2]))
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("2 alunos na tabela"))
    js(d, """const c = document.getElementById('codigos-turma');
             c.value = arguments[0];
             c.dispatchEvent(new Event('input'));""", codigos[nomes[2]][-1])
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("3 alunos na tabela"))
    fontes = lambda: [li.text.removesuffix(" Tirar") for li in d.find_elements(By.CSS_SELECTOR, "#fontes-turma li")]
    assert fontes() == ["o texto colado", "aluno0.txt", "aluno1.txt"]
    # A reload keeps it all.
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + "?turma")
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("3 alunos na tabela"))
    assert fontes() == ["o texto colado", "aluno0.txt", "aluno1.txt"]
    assert sorted(l[0] for l in tabela(d)) == sorted(nomes)
    # One source taken out.
    d.find_element(By.CSS_SELECTOR, "#fontes-turma button[aria-label='Tirar aluno0.txt']").click()
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("2 alunos na tabela"))
    assert nomes[0] not in [l[0] for l in tabela(d)]
    # Forgetting asks first; Escape and the default keep the class.
    for tecla in (Keys.ESCAPE, Keys.ENTER):
        d.find_element(By.ID, "esquecer-turma").click()
        assert d.find_element(By.ID, "confirma-esquecer").is_displayed()
        d.switch_to.active_element.send_keys(tecla)
        WebDriverWait(d, 5).until(lambda d: not d.find_element(By.ID, "confirma-esquecer").is_displayed())
        assert texto(d, "resumo-turma").startswith("2 alunos na tabela")
    d.find_element(By.ID, "esquecer-turma").click()
    d.find_element(By.CSS_SELECTOR, "#confirma-esquecer button[value='esquecer']").click()
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("0 alunos na tabela"))
    d.get("about:blank")
    d.get(PAGINA.resolve().as_uri() + "?turma")
    WebDriverWait(d, 10).until(lambda d: texto(d, "resumo-turma").startswith("0 alunos na tabela"))
    assert fontes() == [] and d.find_element(By.ID, "sem-fontes").is_displayed()
