#include "core/atualiza_lista.h"

#include "platform/text/formato.h"
#include "platform/text/win1252.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>

namespace atualizacao {

ErroAtualizacao::ErroAtualizacao(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{}

namespace {

QString decodificar(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return win1252::decodificar(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

} // namespace

ListaAtualizacao interpretarLista(const QByteArray& conteudo)
{
    ListaAtualizacao lista;
    QString texto = decodificar(conteudo);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    if (texto.isEmpty())
        return lista;
    QStringList linhas = texto.split(u'\n');
    // A line end after the last line does not start another line.
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();

    const QString primeira = linhas.takeFirst().trimmed();
    const auto data = formato::lerData(primeira);
    if (!data)
        throw ErroAtualizacao(
            QStringLiteral("A lista de atualizações não começa por uma data válida: \"%1\".").arg(primeira.left(40)));
    lista.data = *data;
    for (const QString& linha : std::as_const(linhas)) {
        if (linha.startsWith(QLatin1String("#sha256 "))) {
            const QStringList p = linha.split(u' ', Qt::SkipEmptyParts);
            static const QRegularExpression hexa(QStringLiteral("^[0-9A-Fa-f]{64}$"));
            if (p.size() != 3 || !hexa.match(p[2]).hasMatch())
                throw ErroAtualizacao(
                    QStringLiteral("A lista de atualizações traz um resumo inválido: \"%1\".").arg(linha.left(100)));
            lista.resumos.insert(p[1].toLower(), QByteArray::fromHex(p[2].toLatin1()));
            continue;
        }
        lista.alteracoes << linha;
    }
    return lista;
}

ListaAtualizacao lerListaAtualizacao(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroAtualizacao(QStringLiteral("Não foi possível ler a lista de atualizações %1: %2")
                                  .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    // The list is a few lines; anything far larger is not one.
    const QByteArray conteudo = f.read(1024 * 1024);
    return interpretarLista(conteudo);
}

QString conferirResumo(const ListaAtualizacao& lista, const QString& nome, const QString& arquivo)
{
    const auto it = lista.resumos.constFind(nome.toLower());
    if (it == lista.resumos.constEnd())
        return QStringLiteral("A lista de atualizações não traz o resumo (SHA-256) de %1; nada foi executado.")
            .arg(nome);
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QStringLiteral("Não foi possível ler %1: %2").arg(QDir::toNativeSeparators(arquivo), f.errorString());
    if (h.result() != *it)
        return QStringLiteral("%1 não é a versão anunciada na lista de atualizações de %2 (uma versão diferente, "
                              "talvez anterior); nada foi executado.")
            .arg(nome, lista.data.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

Decisao decidir(const QDate& instalada, const ListaAtualizacao& lista, bool atualizacaoLigada, bool manual)
{
    // An empty list announces nothing; no stored date is older than any update.
    const bool novidade = lista.data.isValid() && (!instalada.isValid() || instalada < lista.data);
    if (!novidade)
        return manual ? Decisao::InformarSemAtualizacao : Decisao::Nada;
    return atualizacaoLigada ? Decisao::Oferecer : Decisao::Nada;
}

} // namespace atualizacao
