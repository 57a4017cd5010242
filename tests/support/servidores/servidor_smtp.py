#!/usr/bin/env python3
"""SMTP server for the mail tests: listens on 127.0.0.1, keeps every message it
accepts as a JSON file in a folder (envelope, headers and decoded parts) and
prints "PRONTO <port>" once it accepts connections.

    servidor_smtp.py PASTA [--usuario U --senha S] [--tls starttls|implicito
                      --cert CERT --chave CHAVE]

A recipient whose address starts with "recusa" is refused with 550. Every
authentication the server receives is noted (login, and whether it came over
TLS) as one line of PASTA/autenticacoes.txt.
"""
import argparse
import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import time
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def porta_livre():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Guardar:
    def __init__(self, pasta):
        self.pasta = pasta
        self.numero = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("recusa"):
            return "550 5.1.1 Destinatario desconhecido"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.numero += 1
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        partes = []
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            dados = parte.get_payload(decode=True) or b""
            partes.append({
                "tipo": parte.get_content_type(),
                "charset": parte.get_content_charset(),
                "arquivo": parte.get_filename(),
                "disposicao": parte.get_content_disposition(),
                "codificacao": parte.get("Content-Transfer-Encoding"),
                "dados": base64.b64encode(dados).decode("ascii"),
            })
        registro = {
            "de": envelope.mail_from,
            "para": envelope.rcpt_tos,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "tls": (session.ssl is not None
                    or server.transport.get_extra_info("ssl_object") is not None),
            "cabecalhos": {
                "From": str(msg["From"]),
                "To": str(msg["To"]),
                "Subject": str(msg["Subject"]),
                "Date": str(msg["Date"]),
                "Message-ID": str(msg["Message-ID"]),
                "Content-Type": msg.get_content_type(),
            },
            "partes": partes,
            "bruta": base64.b64encode(envelope.content).decode("ascii"),
        }
        final = os.path.join(self.pasta, "%03d.json" % self.numero)
        temporario = final + ".tmp"
        with open(temporario, "w") as f:
            json.dump(registro, f)
        os.replace(temporario, final)
        return "250 Mensagem aceita"


def main():
    a = argparse.ArgumentParser()
    a.add_argument("pasta")
    a.add_argument("--usuario")
    a.add_argument("--senha")
    a.add_argument("--tls", choices=["starttls", "implicito"])
    a.add_argument("--cert")
    a.add_argument("--chave")
    args = a.parse_args()
    warnings.simplefilter("ignore")

    parametros = {}
    if args.usuario is not None:
        def autenticar(server, session, envelope, mechanism, auth_data):
            login = auth_data.login.decode() if isinstance(auth_data, LoginPassword) else "?"
            tls = (session.ssl is not None
                   or server.transport.get_extra_info("ssl_object") is not None)
            with open(os.path.join(args.pasta, "autenticacoes.txt"), "a") as f:
                f.write("%s %s\n" % (login, "tls" if tls else "texto"))
            ok = (isinstance(auth_data, LoginPassword)
                  and auth_data.login.decode() == args.usuario
                  and auth_data.password.decode() == args.senha)
            return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)
        parametros.update(authenticator=autenticar, auth_require_tls=False, auth_required=True)

    contexto = None
    if args.tls:
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(args.cert, args.chave)
        if args.tls == "starttls":
            parametros["tls_context"] = contexto
            contexto = None

    porta = porta_livre()
    c = Controller(Guardar(args.pasta), hostname="127.0.0.1", port=porta,
                   ssl_context=contexto, **parametros)
    c.start()
    print("PRONTO %d" % porta, flush=True)
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    sys.exit(main())
