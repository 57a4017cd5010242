#include "tests/core/atualizacao/apoio.h"

#include "modelo/esquema.h"
#include "platform/db/field.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace atualteste {

Servidor::Servidor() : m_chaves(rede::gerarChaves()) {}

void Servidor::publicar(const QByteArray& caminho, const QByteArray& corpo)
{
    m_http.arquivo(caminho, corpo);
    m_http.arquivo(caminho + ".sig", rede::assinar(corpo, m_chaves.secreta));
}

void Servidor::publicarAssinadoPorOutro(const QByteArray& caminho, const QByteArray& corpo)
{
    m_http.arquivo(caminho, corpo);
    m_http.arquivo(caminho + ".sig", rede::assinar(corpo, rede::gerarChaves().secreta));
}

void Servidor::publicarCortado(const QByteArray& caminho, const QByteArray& corpo)
{
    m_http.rota(caminho, [corpo](nettest::Resposta& r) {
        if (r.cabecalho(200, corpo.size()))
            r.enviar(corpo.left(corpo.size() / 2));
        // The handler returns: the server closes the connection.
    });
    m_http.arquivo(caminho + ".sig", rede::assinar(corpo, m_chaves.secreta));
}

void Servidor::publicarLento(const QByteArray& caminho, const QByteArray& corpo, int partes, int pausaMs)
{
    m_http.rota(caminho, [corpo, partes, pausaMs](nettest::Resposta& r) {
        if (!r.cabecalho(200, corpo.size()))
            return;
        const qsizetype parte = (corpo.size() + partes - 1) / partes;
        for (qsizetype i = 0; i < corpo.size(); i += parte) {
            if (i > 0 && !r.esperar(pausaMs))
                return;
            if (!r.enviar(corpo.mid(i, parte)))
                return;
        }
    });
    m_http.arquivo(caminho + ".sig", rede::assinar(corpo, m_chaves.secreta));
}

Instalacao::Instalacao()
{
    QDir(m_pasta.path()).mkpath(QStringLiteral("programa/Banco"));
    m_banco = db::Database::abrirSqlite(m_pasta.filePath(QStringLiteral("programa/Banco/nivo.sqlite3")));
    const db::DefTabela* def = esquema::porObjeto(QStringLiteral("TblAtualiza"));
    m_banco->criarTabela(*def);
    m_tabela = std::make_unique<db::Table>(*m_banco, *def);
    m_tabela->open();
}

QString Instalacao::pastaPrograma() const
{
    return m_pasta.filePath(QStringLiteral("programa")) + u'/';
}

QString Instalacao::pastaPrivada() const
{
    return m_pasta.filePath(QStringLiteral("privada/downloads"));
}

QString Instalacao::marcador() const
{
    return m_pasta.filePath(QStringLiteral("marcador.txt"));
}

QString Instalacao::arquivo(const QString& nome) const
{
    return QDir(pastaPrograma()).filePath(nome);
}

void Instalacao::definirDataInstalada(const QDate& d)
{
    m_tabela->first();
    m_tabela->edit();
    m_tabela->campo(QStringLiteral("Data")).setAsDate(d);
    m_tabela->post();
}

QDate Instalacao::dataInstalada()
{
    m_tabela->refresh();
    m_tabela->first();
    return m_tabela->isEmpty() ? QDate() : m_tabela->campo(QStringLiteral("Data")).asDate();
}

QByteArray Instalacao::programaMarcador() const
{
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(marcador()) +
           ".parcial'\n"
           "mv '" +
           QFile::encodeName(marcador()) + ".parcial' '" + QFile::encodeName(marcador()) + "'\n";
}

QByteArray Instalacao::aguardarMarcador(int ms) const
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms) {
        QFile f(marcador());
        if (f.open(QIODevice::ReadOnly))
            return f.readAll();
        QThread::msleep(20);
    }
    return {};
}

void quandoAbrir(const QMetaObject* tipo, std::function<void(QWidget*)> f)
{
    auto* timer = new QTimer;
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, relogio, f, tipo] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->metaObject()->inherits(tipo) && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            f(w);
        } else if (relogio->elapsed() > 15000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "a janela " << tipo->className() << " não abriu";
            if (w)
                w->close();
        }
    });
    timer->start(10);
}

} // namespace atualteste
