#!/usr/bin/env python3
"""The layers' boundaries, checked on the linked files.

--sem-widgets F...  executables that must not need libQt6Widgets (nor
                    libQt6PrintSupport), with NEEDED entries resolved
                    recursively as the loader does (ldd).
--telas A           the screens library (a static archive).
--sem-telas F...    programs that must hold no code of that library: none of
                    the archive's defined global symbols may be defined in them.
--motor F...        the boleto engine (archives): it may use no code of the
--modulos F...      data model and the business modules (archives, objects):
                    no symbol the engine needs may be defined there.
--livros F...       the rent and instalment ledgers (their rules archives and
--cobranca F...     their screens' objects) may use no code of the collection
                    work (its rules archive and its screens' objects): they
                    reach it through the openers (core/aberturas.h).
An argument @F stands for the lines of file F (long lists of objects).
"""
import concurrent.futures
import os
import subprocess
import sys


OPCOES = ("--sem-widgets", "--telas", "--sem-telas", "--motor", "--modulos", "--livros", "--cobranca")


def listas(argv):
    atual, saida = None, {o: [] for o in OPCOES}
    for a in argv:
        if a in saida:
            atual = a
        elif atual is None:
            sys.exit(f"argumento inesperado: {a}")
        elif a.startswith("@"):
            with open(a[1:], encoding="utf-8") as f:
                linhas = [linha.strip() for linha in f if linha.strip()]
            if not linhas:
                sys.exit(f"FALHA: nenhum arquivo listado em {a[1:]}")
            saida[atual].extend(linhas)
        else:
            saida[atual].append(a)
    return saida


def bibliotecas(exe):
    r = subprocess.run(["ldd", exe], capture_output=True, text=True, check=True)
    return [linha.split()[0] for linha in r.stdout.splitlines() if linha.strip()]


def _nm(opcao, arquivos):
    """nm over several files in one process, its lines split by file (each line
    starts with the file's path and, inside an archive, the member's name)."""
    r = subprocess.run(["nm", opcao, "--extern-only", "--print-file-name", *arquivos],
                       capture_output=True, text=True, check=False)
    saida = {a: [] for a in arquivos}
    for linha in r.stdout.splitlines():
        arquivo, _, resto = linha.partition(":")
        if arquivo not in saida or not resto:
            continue
        if arquivo.endswith(".a"):
            resto = resto.partition(":")[2]
        saida[arquivo].append(resto)
    return saida


# One nm for many files (its start costs more than reading an object), a few
# of them side by side: the lists hold hundreds of objects.
_execucoes = concurrent.futures.ThreadPoolExecutor(max_workers=max(2, min(4, os.cpu_count() or 2)))


def _nm_varios(opcao, arquivos):
    arquivos = list(dict.fromkeys(arquivos))
    partes = [arquivos[i::4] for i in range(4) if arquivos[i::4]]
    saida = {}
    for parcial in _execucoes.map(lambda p: _nm(opcao, p), partes):
        saida.update(parcial)
    return saida


def _definidos(linhas):
    """Strong global definitions (code and data). Weak ones (inline functions,
    template instances) are emitted wherever they are used, so they say
    nothing about which library a program links."""
    saida = set()
    for linha in linhas:
        partes = linha.split()
        if len(partes) == 3 and partes[1] in ("T", "D", "B", "R"):
            saida.add(partes[2])
    return saida


def _usados(linhas):
    """The symbols a file needs from elsewhere (undefined in it)."""
    saida = set()
    for linha in linhas:
        partes = linha.split()
        if len(partes) == 2 and partes[0] == "U":
            saida.add(partes[1])
    return saida


def simbolos_definidos(arquivo):
    return _definidos(_nm("--defined-only", [arquivo])[arquivo])


def definidos_de(arquivos):
    return {a: _definidos(l) for a, l in _nm_varios("--defined-only", arquivos).items()}


def usados_de(arquivos):
    return {a: _usados(l) for a, l in _nm_varios("--undefined-only", arquivos).items()}


def camada_abaixo(nome_de_baixo, de_baixo, nome_de_cima, de_cima, falhas):
    """The files of `de_baixo` use no code defined in those of `de_cima`."""
    if not de_baixo or not de_cima:
        falhas.append(f"faltam arquivos para verificar se {nome_de_baixo} usa código {nome_de_cima}")
        return
    definidos = {}
    for arquivo, simbolos in definidos_de(de_cima).items():
        for s in simbolos:
            definidos[s] = arquivo
    if not definidos:
        falhas.append(f"nenhum símbolo lido dos arquivos {nome_de_cima}")
    usados = usados_de(de_baixo)
    for arquivo in de_baixo:
        comuns = sorted(usados[arquivo] & definidos.keys())
        if comuns:
            falhas.append(f"{arquivo} ({nome_de_baixo}) usa código {nome_de_cima}: "
                          + ", ".join(f"{s} ({definidos[s]})" for s in comuns[:5])
                          + (" …" if len(comuns) > 5 else ""))


def main():
    a = listas(sys.argv[1:])
    falhas = []
    if not a["--sem-widgets"]:
        falhas.append("nenhum executável de armazenamento ou regras para verificar")
    for exe, libs in zip(a["--sem-widgets"], _execucoes.map(bibliotecas, a["--sem-widgets"])):
        proibidas = [b for b in libs if b.startswith(("libQt6Widgets", "libQt6PrintSupport"))]
        if proibidas:
            falhas.append(f"{exe} precisa de {', '.join(proibidas)}")
    if a["--telas"]:
        telas = simbolos_definidos(a["--telas"][0])
        if not telas:
            falhas.append(f"nenhum símbolo lido de {a['--telas'][0]}")
        for exe, simbolos in definidos_de(a["--sem-telas"]).items():
            comuns = sorted(simbolos & telas)
            if comuns:
                falhas.append(f"{exe} contém código da biblioteca de telas: {', '.join(comuns[:5])}"
                              + (" …" if len(comuns) > 5 else ""))
    if a["--motor"] or a["--modulos"]:
        camada_abaixo("o motor de boletos", a["--motor"], "do modelo de dados ou dos módulos", a["--modulos"], falhas)
    if a["--livros"] or a["--cobranca"]:
        camada_abaixo("aluguéis e loteamentos", a["--livros"], "da cobrança", a["--cobranca"], falhas)
    for f in falhas:
        print("FALHA:", f)
    print("fronteiras:", "ok" if not falhas else f"{len(falhas)} falha(s)")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
