#!/usr/bin/python3
"""Reads a Moodle XML file from standard input with Python's own XML parser
and writes its questions as JSON, for the Node tests to check."""

import json
import sys
import xml.etree.ElementTree as ET


def texto(e, caminho):
    x = e.find(caminho)
    return None if x is None else (x.text or "")


raiz = ET.fromstring(sys.stdin.buffer.read())
assert raiz.tag == "quiz", raiz.tag
questoes = []
for q in raiz.findall("question"):
    questoes.append({
        "tipo": q.get("type"),
        "categoria": texto(q, "category/text"),
        "nome": texto(q, "name/text"),
        "texto": texto(q, "questiontext/text"),
        "formato": (q.find("questiontext").get("format") if q.find("questiontext") is not None else None),
        "penalidade": texto(q, "penalty"),
        "idnumber": texto(q, "idnumber"),
        "usecase": texto(q, "usecase"),
        "respostas": [{"fracao": a.get("fraction"), "texto": texto(a, "text")} for a in q.findall("answer")],
    })
json.dump(questoes, sys.stdout)
