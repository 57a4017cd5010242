#include "platform/db/mdb_isolado.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <cstdio>
#include <sys/resource.h>

namespace mdb {

namespace {

// The reader's exit codes.
constexpr int Construido = 0;
constexpr int JaAtualizado = 3;
constexpr int Recusado = 2;
constexpr int ArgumentosInvalidos = 4;

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

QString danificado(const QString& arquivoMdb, const QString& motivo)
{
    return QStringLiteral("O arquivo de CEPs %1 não pôde ser lido: %2. O arquivo parece danificado; "
                          "substitua-o por uma cópia em bom estado.")
        .arg(nativo(arquivoMdb), motivo);
}

void limitar(int recurso, rlim_t valor)
{
    rlimit r{valor, valor};
    // A limit the system refuses leaves the reader as it was; the parent's
    // clock still ends it.
    if (::setrlimit(recurso, &r) != 0)
        std::perror("setrlimit");
}

} // namespace

bool construirCacheIsolado(const QString& leitor, const QString& arquivoMdb, const QString& cacheSqlite,
                           const QStringList& tabelas, const QList<IndiceCache>& indicesExtras,
                           const Limites& limites)
{
    if (cacheAtualizado(arquivoMdb, cacheSqlite, tabelas))
        return false;
    if (!QFileInfo(arquivoMdb).isFile())
        throw ErroMdb(QStringLiteral("O arquivo %1 não existe.").arg(nativo(arquivoMdb)));
    if (!QFileInfo(leitor).isExecutable())
        throw ErroMdb(QStringLiteral("O leitor de arquivos do Access (%1) não foi encontrado na pasta do programa.")
                          .arg(nativo(leitor)));

    QStringList args{QStringLiteral("--mdb"),      arquivoMdb,
                     QStringLiteral("--cache"),    cacheSqlite,
                     QStringLiteral("--segundos"), QString::number(limites.segundos),
                     QStringLiteral("--memoria"),  QString::number(limites.memoriaMb)};
    for (const QString& t : tabelas)
        args << QStringLiteral("--tabela") << t;
    for (const IndiceCache& i : indicesExtras)
        args << QStringLiteral("--indice") << i.tabela << QString::number(i.colunas.size()) << i.colunas;

    QProcess filho;
    filho.setProcessChannelMode(QProcess::SeparateChannels);
    filho.setStandardOutputFile(QProcess::nullDevice());
    filho.start(leitor, args);
    if (!filho.waitForStarted(10'000))
        throw ErroMdb(QStringLiteral("O leitor de arquivos do Access (%1) não pôde ser iniciado: %2.")
                          .arg(nativo(leitor), filho.errorString()));
    if (!filho.waitForFinished(limites.segundos * 1000)) {
        // Only the child this call started is ended.
        filho.kill();
        filho.waitForFinished(10'000);
        throw ErroMdb(danificado(arquivoMdb, QStringLiteral("a leitura passou de %1 segundos e foi interrompida")
                                                 .arg(limites.segundos)));
    }
    const QString saida = QString::fromUtf8(filho.readAllStandardError()).trimmed();
    if (filho.exitStatus() == QProcess::CrashExit)
        throw ErroMdb(danificado(arquivoMdb, QStringLiteral("o leitor foi interrompido pelo sistema")));
    switch (filho.exitCode()) {
    case Construido:
        return true;
    case JaAtualizado:
        return false;
    case Recusado:
        throw ErroMdb(saida.isEmpty() ? danificado(arquivoMdb, QStringLiteral("o leitor recusou o arquivo"))
                                      : saida.section(QLatin1Char('\n'), -1));
    default:
        throw ErroMdb(danificado(arquivoMdb, QStringLiteral("o leitor terminou com o código %1 (memória ou tempo "
                                                            "esgotados, ou falha interna)")
                                                 .arg(filho.exitCode())));
    }
}

int executarLeitor(const QStringList& argumentos)
{
    QString arquivoMdb, cache;
    int segundos = 120;
    qint64 memoriaMb = 1024;
    QStringList tabelas;
    QList<IndiceCache> indices;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        auto proximo = [&]() -> QString { return ++i < argumentos.size() ? argumentos.at(i) : QString(); };
        if (a == QLatin1String("--mdb"))
            arquivoMdb = proximo();
        else if (a == QLatin1String("--cache"))
            cache = proximo();
        else if (a == QLatin1String("--segundos"))
            segundos = proximo().toInt();
        else if (a == QLatin1String("--memoria"))
            memoriaMb = proximo().toLongLong();
        else if (a == QLatin1String("--tabela"))
            tabelas << proximo();
        else if (a == QLatin1String("--indice")) {
            IndiceCache indice;
            indice.tabela = proximo();
            const int n = proximo().toInt();
            for (int c = 0; c < n; ++c)
                indice.colunas << proximo();
            indices.append(indice);
        } else
            return ArgumentosInvalidos;
    }
    if (arquivoMdb.isEmpty() || cache.isEmpty() || tabelas.isEmpty() || segundos <= 0 || memoriaMb <= 0)
        return ArgumentosInvalidos;

    limitar(RLIMIT_AS, static_cast<rlim_t>(memoriaMb) * 1024 * 1024);
    limitar(RLIMIT_CPU, static_cast<rlim_t>(segundos));
    limitar(RLIMIT_CORE, 0);
    try {
        return construirCache(arquivoMdb, cache, tabelas, indices) ? Construido : JaAtualizado;
    } catch (const ErroMdb& e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
        return Recusado;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n",
                     danificado(arquivoMdb, QStringLiteral("a leitura passou do limite de %1 MB de memória")
                                                .arg(memoriaMb))
                         .toUtf8()
                         .constData());
        return Recusado;
    }
}

} // namespace mdb
