#!/usr/bin/env python3
"""The layers' boundaries, checked on the linked files.

--sem-widgets F...  executables that must not need libQt6Widgets (nor
                    libQt6PrintSupport), with NEEDED entries resolved
                    recursively as the loader does (ldd).
--telas A           the screens library (a static archive).
--sem-telas F...    programs that must hold no code of that library: none of
                    the archive's defined global symbols may be defined in them.
"""
import subprocess
import sys


def listas(argv):
    atual, saida = None, {"--sem-widgets": [], "--telas": [], "--sem-telas": []}
    for a in argv:
        if a in saida:
            atual = a
        elif atual is None:
            sys.exit(f"argumento inesperado: {a}")
        else:
            saida[atual].append(a)
    return saida


def bibliotecas(exe):
    r = subprocess.run(["ldd", exe], capture_output=True, text=True, check=True)
    return [linha.split()[0] for linha in r.stdout.splitlines() if linha.strip()]


def simbolos_definidos(arquivo):
    """Strong global definitions (code and data). Weak ones (inline functions,
    template instances) are emitted wherever they are used, so they say
    nothing about which library a program links."""
    r = subprocess.run(["nm", "--defined-only", "--extern-only", arquivo],
                       capture_output=True, text=True, check=False)
    saida = set()
    for linha in r.stdout.splitlines():
        partes = linha.split()
        if len(partes) == 3 and partes[1] in ("T", "D", "B", "R"):
            saida.add(partes[2])
    return saida


def main():
    a = listas(sys.argv[1:])
    falhas = []
    if not a["--sem-widgets"]:
        falhas.append("nenhum executável de armazenamento ou regras para verificar")
    for exe in a["--sem-widgets"]:
        proibidas = [b for b in bibliotecas(exe) if b.startswith(("libQt6Widgets", "libQt6PrintSupport"))]
        if proibidas:
            falhas.append(f"{exe} precisa de {', '.join(proibidas)}")
    if a["--telas"]:
        telas = simbolos_definidos(a["--telas"][0])
        if not telas:
            falhas.append(f"nenhum símbolo lido de {a['--telas'][0]}")
        for exe in a["--sem-telas"]:
            comuns = sorted(simbolos_definidos(exe) & telas)
            if comuns:
                falhas.append(f"{exe} contém código da biblioteca de telas: {', '.join(comuns[:5])}"
                              + (" …" if len(comuns) > 5 else ""))
    for f in falhas:
        print("FALHA:", f)
    print("fronteiras:", "ok" if not falhas else f"{len(falhas)} falha(s)")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
