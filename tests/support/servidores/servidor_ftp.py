#!/usr/bin/env python3
"""FTP server for the upload tests: one user whose login folder is PASTA, on
127.0.0.1; prints "PRONTO <port>" once it accepts connections.

    servidor_ftp.py PASTA USUARIO SENHA
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    pasta, usuario, senha = sys.argv[1:4]
    logging.basicConfig(level=logging.WARNING)
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, senha, pasta, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = autorizador
    handler.auth_failed_timeout = 0.1
    servidor = FTPServer(("127.0.0.1", 0), handler)
    print("PRONTO %d" % servidor.address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
