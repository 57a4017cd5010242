#!/usr/bin/env python3
"""The user manual as installed: "Manual Nivo.htm" in the program folder leads
to manual/index.html, every page is UTF-8 HTML with a title heading, and every
link between the pages reaches a page or style sheet that was installed."""
import html.parser
import pathlib
import subprocess
import sys
import tempfile
import urllib.parse


class Pagina(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []
        self.charset = False
        self.h1 = 0
        self.refresh = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and (a.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "meta" and (a.get("http-equiv") or "").lower() == "refresh":
            self.refresh = a.get("content", "").split("url=", 1)[-1]
        if tag == "h1":
            self.h1 += 1
        for chave in ("href", "src"):
            if chave in a and a[chave]:
                self.links.append(a[chave])


def local(link):
    partes = urllib.parse.urlsplit(link)
    if partes.scheme or partes.netloc or not partes.path:
        return None
    return urllib.parse.unquote(partes.path)


def main():
    build = sys.argv[1]
    falhas = []
    with tempfile.TemporaryDirectory() as prefixo:
        subprocess.run(["cmake", "--install", build, "--component", "manual", "--prefix", prefixo],
                       check=True, stdout=subprocess.DEVNULL)
        raiz = pathlib.Path(prefixo)
        entrada = raiz / "Manual Nivo.htm"
        if not entrada.is_file():
            print("falta o arquivo 'Manual Nivo.htm' na pasta do programa")
            return 1
        paginas = [entrada] + sorted((raiz / "manual").glob("*.html"))
        nomes = {p.name for p in paginas}
        for esperado in ("index.html", "primeiro-acesso.html", "janela-principal.html", "configuracoes.html",
                         "contas-boleto.html", "exportacao-importacao.html", "copia-seguranca.html", "rede.html"):
            if esperado not in nomes:
                falhas.append("capítulo não instalado: " + esperado)
        for pagina in paginas:
            texto = pagina.read_bytes().decode("utf-8")
            p = Pagina()
            p.feed(texto)
            if not p.charset:
                falhas.append(f"{pagina.name}: sem <meta charset=\"utf-8\">")
            if pagina != entrada and p.h1 != 1:
                falhas.append(f"{pagina.name}: {p.h1} títulos <h1>")
            links = list(p.links)
            if p.refresh:
                links.append(p.refresh)
            for link in links:
                caminho = local(link)
                if caminho is None:
                    continue
                alvo = (pagina.parent / caminho).resolve()
                if not alvo.is_file():
                    falhas.append(f"{pagina.name}: o link '{link}' não leva a nenhum arquivo")
        if entrada.is_file():
            p = Pagina()
            p.feed(entrada.read_text(encoding="utf-8"))
            if p.refresh != "manual/index.html":
                falhas.append("'Manual Nivo.htm' não leva a manual/index.html")
    for f in falhas:
        print(f)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
