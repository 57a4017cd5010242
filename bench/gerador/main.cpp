// nivo-gerador: fills a new data folder (or an empty PostgreSQL database) with
// a made-up agency.
//
//   nivo-gerador --pasta /tmp/demo/Banco --pessoas 10000 --imoveis 5000 --alugueis 300000
//   nivo-gerador --servidor /var/run/postgresql --banco demo --usuario nivo --semente 7
//
// The PostgreSQL password, when the server asks for one, comes from libpq's own
// sources (PGPASSWORD, ~/.pgpass), never from the command line.
#include "bench/gerador/gerador.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

void escrever(FILE* f, const QString& texto)
{
    std::fputs(texto.toLocal8Bit().constData(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nivo-gerador"));
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Preenche um banco novo com uma imobiliária fictícia."));
    cl.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta de dados SQLite (criada se faltar)."),
                                   QStringLiteral("pasta"));
    const QCommandLineOption servidor(QStringLiteral("servidor"),
                                      QStringLiteral("Servidor PostgreSQL (nome, endereço ou pasta do socket)."),
                                      QStringLiteral("servidor"));
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta do PostgreSQL."), QStringLiteral("n"),
                                   QStringLiteral("5432"));
    const QCommandLineOption banco(QStringLiteral("banco"), QStringLiteral("Banco PostgreSQL, vazio."),
                                   QStringLiteral("nome"));
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Usuário do PostgreSQL."),
                                     QStringLiteral("nome"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Data de referência (aaaa-mm-dd); hoje quando ausente."),
                                  QStringLiteral("data"));
    cl.addOptions({pasta, servidor, porta, banco, usuario, data});

    gerador::Parametros p;
    struct Numero {
        QCommandLineOption opcao;
        std::function<void(qint64)> definir;
    };
    auto em = [](int* destino) { return [destino](qint64 v) { *destino = static_cast<int>(v); }; };
    const QList<Numero> numeros = {
        {{QStringLiteral("semente"), QStringLiteral("Semente do sorteio."), QStringLiteral("n"),
          QString::number(p.semente)},
         [&p](qint64 v) { p.semente = static_cast<quint64>(v); }},
        {{QStringLiteral("pessoas"), QStringLiteral("Pessoas."), QStringLiteral("n"), QString::number(p.pessoas)},
         em(&p.pessoas)},
        {{QStringLiteral("imoveis"), QStringLiteral("Imóveis."), QStringLiteral("n"), QString::number(p.imoveis)},
         em(&p.imoveis)},
        {{QStringLiteral("alugueis"), QStringLiteral("Aluguéis mensais no total."), QStringLiteral("n"),
          QString::number(p.alugueis)},
         em(&p.alugueis)},
        {{QStringLiteral("caixa"), QStringLiteral("Lançamentos de caixa."), QStringLiteral("n"),
          QString::number(p.caixa)},
         em(&p.caixa)},
        {{QStringLiteral("contas"), QStringLiteral("Contas a pagar e a receber."), QStringLiteral("n"),
          QString::number(p.contas)},
         em(&p.contas)},
        {{QStringLiteral("parcelas"), QStringLiteral("Parcelas de lotes."), QStringLiteral("n"),
          QString::number(p.parcelas)},
         em(&p.parcelas)},
        {{QStringLiteral("boletos"), QStringLiteral("Boletos."), QStringLiteral("n"), QString::number(p.boletos)},
         em(&p.boletos)},
        {{QStringLiteral("log"), QStringLiteral("Linhas de log dos últimos 90 dias."), QStringLiteral("n"),
          QString::number(p.log)},
         em(&p.log)},
        {{QStringLiteral("log-antigo"), QStringLiteral("Linhas de log com mais de 90 dias."), QStringLiteral("n"),
          QString::number(p.logAntigo)},
         em(&p.logAntigo)},
    };
    for (const Numero& n : numeros)
        cl.addOption(n.opcao);
    cl.process(app);

    for (const Numero& n : numeros) {
        bool ok = false;
        const qint64 v = cl.value(n.opcao).toLongLong(&ok);
        if (!ok || v < 0 || v > 100'000'000) {
            escrever(stderr, QStringLiteral("Valor inválido para --%1.").arg(n.opcao.names().first()));
            return 2;
        }
        n.definir(v);
    }
    if (cl.isSet(data)) {
        p.hoje = QDate::fromString(cl.value(data), Qt::ISODate);
        if (!p.hoje.isValid()) {
            escrever(stderr, QStringLiteral("Data inválida: %1").arg(cl.value(data)));
            return 2;
        }
    }
    if (cl.isSet(pasta) == cl.isSet(servidor)) {
        escrever(stderr, QStringLiteral("Informe --pasta (SQLite) ou --servidor e --banco (PostgreSQL)."));
        return 2;
    }

    try {
        std::unique_ptr<db::Database> b;
        if (cl.isSet(pasta)) {
            const QString dir = QDir(cl.value(pasta)).absolutePath();
            QDir().mkpath(dir);
            b = db::Database::abrirSqlite(QDir(dir).filePath(QStringLiteral("nivo.sqlite3")));
        } else {
            db::ConfigPostgres c;
            c.host = cl.value(servidor);
            c.porta = cl.value(porta).toInt();
            c.banco = cl.value(banco);
            c.usuario = cl.value(usuario);
            b = db::Database::abrirPostgres(c);
        }
        QElapsedTimer relogio;
        relogio.start();
        const auto resumo =
            gerador::gerar(*b, p, [](const QString& passo) { escrever(stderr, passo + QStringLiteral("...")); });
        escrever(stdout, resumo.texto());
        escrever(stdout, QStringLiteral("Tempo: %1 s").arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
        return 0;
    } catch (const db::Erro& e) {
        escrever(stderr, e.textoCompleto());
        return 1;
    }
}
