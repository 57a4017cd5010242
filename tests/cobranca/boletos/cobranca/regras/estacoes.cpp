#include "tests/cobranca/boletos/cobranca/regras/estacoes.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace boletoteste {

DialogosAutomaticos::DialogosAutomaticos() : m_anterior(instalarDialogos(this)) {}
DialogosAutomaticos::~DialogosAutomaticos()
{
    instalarDialogos(m_anterior);
}

void DialogosAutomaticos::informacao(const QString& texto, const QString&)
{
    textos << texto;
}
void DialogosAutomaticos::aviso(const QString& texto, const QString&)
{
    textos << texto;
}
void DialogosAutomaticos::erro(const QString& texto, const QString&)
{
    textos << texto;
}
bool DialogosAutomaticos::simNao(const QString& texto, const QString&, Icone, bool)
{
    textos << texto;
    return sim.contains(texto);
}
Resposta DialogosAutomaticos::simNaoCancelar(const QString& texto, const QString&, Icone)
{
    textos << texto;
    return Resposta::Nao;
}
bool DialogosAutomaticos::okCancelar(const QString& texto, const QString&, Icone)
{
    textos << texto;
    return true;
}
std::optional<QString> DialogosAutomaticos::entrada(const QString&, const QString& prompt, const QString& padrao)
{
    textos << prompt;
    return padrao;
}
std::optional<QString> DialogosAutomaticos::senha(const QString&, const QString& prompt)
{
    textos << prompt;
    return std::nullopt;
}
QString DialogosAutomaticos::abrirArquivo(const QString& titulo, const QString&, const QString&)
{
    textos << titulo;
    return {};
}
QString DialogosAutomaticos::salvarArquivo(const QString& titulo, const QString&, const QString&)
{
    textos << titulo;
    return {};
}
QString DialogosAutomaticos::escolherPasta(const QString& titulo, const QString&)
{
    textos << titulo;
    return {};
}
DestinoImpressao DialogosAutomaticos::destinoImpressao(const QString& titulo)
{
    textos << titulo;
    return DestinoImpressao::Cancelar;
}

QList<QMap<QString, QString>> rodarDuasEstacoes(const QString& pastaPrograma, const Operacao& op)
{
    QTemporaryDir sinalPasta;
    const QString sinal = sinalPasta.filePath(QStringLiteral("comecar"));
    const QStringList args{pastaPrograma, op.nome, op.arquivo, QString::number(op.conta), sinal};
    std::unique_ptr<QProcess> p[2];
    for (auto& e : p) {
        e = std::make_unique<QProcess>();
        e->setProcessChannelMode(QProcess::SeparateChannels);
        e->start(QStringLiteral(NIVO_ESTACAO_COBRANCA), args);
    }
    // Both connected and ready, then the one signal.
    QString saida[2];
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer t;
        t.start();
        while (!saida[i].contains(QStringLiteral("PRONTO")) && t.elapsed() < 60000 &&
               p[i]->state() != QProcess::NotRunning) {
            p[i]->waitForReadyRead(100);
            saida[i] += QString::fromUtf8(p[i]->readAllStandardOutput());
        }
        EXPECT_TRUE(saida[i].contains(QStringLiteral("PRONTO")))
            << "estação " << i << ": " << saida[i].toStdString()
            << QString::fromUtf8(p[i]->readAllStandardError()).toStdString();
    }
    QFile f(sinal);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QList<QMap<QString, QString>> r;
    for (int i = 0; i < 2; ++i) {
        if (!p[i]->waitForFinished(120000))
            p[i]->kill(); // a process this test started and saw running
        saida[i] += QString::fromUtf8(p[i]->readAllStandardOutput());
        const QString erros = QString::fromUtf8(p[i]->readAllStandardError());
        QMap<QString, QString> m;
        for (const QString& l : saida[i].split(QLatin1Char('\n'))) {
            if (!l.startsWith(QStringLiteral("RESULTADO ")))
                continue;
            const QString kv = l.mid(10).trimmed();
            m.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        }
        EXPECT_EQ(p[i]->exitCode(), 0) << "estação " << i << ": " << saida[i].toStdString() << erros.toStdString();
        EXPECT_FALSE(m.isEmpty()) << "estação " << i << ": " << saida[i].toStdString() << erros.toStdString();
        r << m;
    }
    return r;
}

} // namespace boletoteste
