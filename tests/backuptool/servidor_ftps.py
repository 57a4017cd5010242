#!/usr/bin/env python3
"""A small FTP server for the backup upload tests, on 127.0.0.1: one user whose
login folder is PASTA, passive mode, uploads (STOR) only. With --cert and
--chave it demands TLS on the control and the data connections (explicit
FTPS: AUTH TLS, PBSZ 0, PROT P) and refuses a login in clear; without them it
does not offer TLS. Prints "PRONTO <port>" once it accepts connections.

Written on the standard library's ssl module: the data connection takes up
the control connection's TLS session as clients (libcurl) ask.

    servidor_ftps.py PASTA USUARIO SENHA [--cert CERT --chave CHAVE]
"""
import argparse
import os
import socket
import socketserver
import ssl
import sys
import tempfile


class Sessao(socketserver.StreamRequestHandler):
    def responder(self, texto):
        self.wfile.write((texto + "\r\n").encode())
        self.wfile.flush()

    def ligar(self, sock):
        self.connection = sock
        self.rfile = sock.makefile("rb")
        self.wfile = sock.makefile("wb")

    def handle(self):
        cfg = self.server.cfg
        usuario = None
        logado = False
        tls = False
        prot_p = False
        passivo = None
        self.responder("220 Servidor de teste")
        while True:
            linha = self.rfile.readline()
            if not linha:
                return
            linha = linha.decode("utf-8", "replace").rstrip("\r\n")
            cmd, _, arg = linha.partition(" ")
            cmd = cmd.upper()
            if cmd == "AUTH":
                if cfg.contexto is None:
                    self.responder("502 TLS não disponível")
                    continue
                self.responder("234 AUTH TLS ok")
                self.ligar(cfg.contexto.wrap_socket(self.connection, server_side=True))
                tls = True
            elif cmd == "USER":
                if cfg.contexto is not None and not tls:
                    self.responder("530 TLS exigido")
                    continue
                usuario = arg
                self.responder("331 Senha")
            elif cmd == "PASS":
                if usuario == cfg.usuario and arg == cfg.senha:
                    logado = True
                    self.responder("230 Entrou")
                else:
                    self.responder("530 Login incorreto")
            elif cmd == "PBSZ":
                self.responder("200 PBSZ=0")
            elif cmd == "PROT":
                prot_p = arg.upper() == "P"
                self.responder("200 PROT ok")
            elif cmd == "PWD":
                self.responder('257 "/"')
            elif cmd == "TYPE":
                self.responder("200 Tipo ok")
            elif cmd in ("EPSV", "PASV"):
                if not logado:
                    self.responder("530 Entre primeiro")
                    continue
                passivo = socket.socket()
                passivo.bind(("127.0.0.1", 0))
                passivo.listen(1)
                porta = passivo.getsockname()[1]
                if cmd == "EPSV":
                    self.responder("229 Passivo (|||%d|)" % porta)
                else:
                    self.responder("227 Passivo (127,0,0,1,%d,%d)" % (porta // 256, porta % 256))
            elif cmd == "STOR":
                if not logado or passivo is None:
                    self.responder("425 Sem conexão de dados")
                    continue
                if cfg.contexto is not None and not prot_p:
                    self.responder("521 PROT P exigido")
                    continue
                nome = os.path.basename(arg)
                dados, _ = passivo.accept()
                passivo.close()
                passivo = None
                self.responder("150 Abrindo conexão de dados")
                if prot_p:
                    dados = cfg.contexto.wrap_socket(dados, server_side=True)
                fd, temporario = tempfile.mkstemp(dir=cfg.pasta)
                with os.fdopen(fd, "wb") as f:
                    while True:
                        bloco = dados.recv(65536)
                        if not bloco:
                            break
                        f.write(bloco)
                try:
                    if prot_p:
                        dados.unwrap()
                except (OSError, ssl.SSLError):
                    pass
                dados.close()
                os.replace(temporario, os.path.join(cfg.pasta, nome))
                self.responder("226 Recebido")
            elif cmd == "QUIT":
                self.responder("221 Tchau")
                return
            else:
                self.responder("502 Comando não implementado")


class Servidor(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


class Config:
    pass


def main():
    p = argparse.ArgumentParser()
    p.add_argument("pasta")
    p.add_argument("usuario")
    p.add_argument("senha")
    p.add_argument("--cert")
    p.add_argument("--chave")
    a = p.parse_args()
    cfg = Config()
    cfg.pasta, cfg.usuario, cfg.senha = a.pasta, a.usuario, a.senha
    cfg.contexto = None
    if a.cert:
        cfg.contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        cfg.contexto.load_cert_chain(a.cert, a.chave)
    servidor = Servidor(("127.0.0.1", 0), Sessao)
    servidor.cfg = cfg
    print("PRONTO %d" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
