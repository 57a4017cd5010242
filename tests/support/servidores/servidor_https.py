#!/usr/bin/env python3
"""HTTPS server for the download tests: answers every GET with a redirect to
DESTINO; listens on 127.0.0.1 and prints "PRONTO <port>" when ready.

    servidor_https.py CERT CHAVE DESTINO
"""
import http.server
import ssl
import sys


class Redireciona(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(302)
        self.send_header("Location", sys.argv[3])
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


def main():
    servidor = http.server.HTTPServer(("127.0.0.1", 0), Redireciona)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(sys.argv[1], sys.argv[2])
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print("PRONTO %d" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
