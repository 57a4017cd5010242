#include "backuptool/arquivo_backup.h"

#include "platform/os/erro_arquivo.h"
#include "platform/text/win1252.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QtEndian>
#include <zlib.h>

#include <memory>

namespace arquivobackup {

ErroArquivoBackup::ErroArquivoBackup(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{}

namespace {

constexpr qint64 Bloco = 256 * 1024;
// A stored name longer than this is damage, not a file name.
constexpr qint32 NomeMaximo = 4096;

[[noreturn]] void falhar(const QString& texto)
{
    throw ErroArquivoBackup(texto);
}

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// Why writing `saida` failed, in Portuguese, with its path when it is a file.
QString motivoGravacao(const QIODevice& saida)
{
    if (const auto* f = qobject_cast<const QFileDevice*>(&saida))
        return QStringLiteral("Não foi possível gravar o arquivo de backup %1: %2.")
            .arg(nativo(f->fileName()), arquivos::motivoFalha(*f));
    const QString sistema = saida.errorString();
    return QStringLiteral("Não foi possível gravar o arquivo de backup: %1.")
        .arg(sistema.isEmpty() || sistema == QLatin1String("Unknown error") ? QStringLiteral("falha de gravação")
                                                                             : sistema);
}

void escrever(QIODevice& saida, const char* dados, qint64 n)
{
    while (n > 0) {
        const qint64 w = saida.write(dados, n);
        if (w <= 0)
            falhar(motivoGravacao(saida));
        dados += w;
        n -= w;
    }
}

void escreverInteiro(QIODevice& saida, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    escrever(saida, b, 4);
}

struct Deflate {
    z_stream z{};
    bool iniciado = false;
    ~Deflate()
    {
        if (iniciado)
            deflateEnd(&z);
    }
};

// One file: name, size and its zlib stream, read and compressed in blocks.
void gravarArquivo(const QString& caminho, QIODevice& saida, QByteArray& entrada, QByteArray& comprimido)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        falhar(QStringLiteral("Não foi possível ler %1: %2").arg(nativo(caminho), f.errorString()));
    const QString nome = QFileInfo(caminho).fileName();
    if (!win1252::representavel(nome))
        falhar(QStringLiteral("O nome do arquivo %1 tem caracteres que o arquivo de backup não guarda.")
                   .arg(nativo(caminho)));
    const qint64 tamanho = f.size();
    if (tamanho > TamanhoMaximo)
        falhar(QStringLiteral("O arquivo %1 tem 2 GB ou mais e não cabe no arquivo de backup.").arg(nativo(caminho)));
    const QByteArray bytesNome = win1252::codificar(nome);
    escreverInteiro(saida, qint32(bytesNome.size()));
    escrever(saida, bytesNome.constData(), bytesNome.size());
    escreverInteiro(saida, qint32(tamanho));

    Deflate d;
    if (deflateInit(&d.z, 9) != Z_OK)
        falhar(QStringLiteral("Não foi possível iniciar a compressão."));
    d.iniciado = true;
    qint64 lidos = 0;
    bool fim = false;
    while (!fim) {
        const qint64 n = f.read(entrada.data(), Bloco);
        if (n < 0)
            falhar(QStringLiteral("Não foi possível ler %1: %2").arg(nativo(caminho), f.errorString()));
        lidos += n;
        fim = n == 0 || f.atEnd();
        if (lidos > tamanho)
            falhar(QStringLiteral("O arquivo %1 mudou durante o backup.").arg(nativo(caminho)));
        d.z.next_in = reinterpret_cast<Bytef*>(entrada.data());
        d.z.avail_in = uInt(n);
        int rc;
        do {
            d.z.next_out = reinterpret_cast<Bytef*>(comprimido.data());
            d.z.avail_out = uInt(comprimido.size());
            rc = deflate(&d.z, fim ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR)
                falhar(QStringLiteral("Falha na compressão de %1.").arg(nativo(caminho)));
            escrever(saida, comprimido.constData(), comprimido.size() - qint64(d.z.avail_out));
        } while (d.z.avail_out == 0 || (fim && rc != Z_STREAM_END));
    }
    if (lidos != tamanho)
        falhar(QStringLiteral("O arquivo %1 mudou durante o backup.").arg(nativo(caminho)));
}

// Reads the archive through one buffer, so that the bytes after a zlib
// stream's end are the start of the next entry.
class Leitor {
public:
    explicit Leitor(QIODevice& d) : m_d(d) {}

    // Fills the buffer when empty; false at the end of the file.
    bool encher()
    {
        if (m_pos < m_buf.size())
            return true;
        m_buf.resize(Bloco);
        const qint64 n = m_d.read(m_buf.data(), Bloco);
        if (n < 0)
            falhar(QStringLiteral("Não foi possível ler o arquivo de backup: %1").arg(m_d.errorString()));
        m_buf.resize(n);
        m_pos = 0;
        return n > 0;
    }
    QByteArray ler(qint64 n)
    {
        QByteArray r;
        while (r.size() < n) {
            if (!encher())
                falhar(QStringLiteral("O arquivo de backup termina antes do esperado."));
            const qint64 k = qMin<qint64>(n - r.size(), m_buf.size() - m_pos);
            r.append(m_buf.constData() + m_pos, k);
            m_pos += k;
        }
        return r;
    }
    qint32 inteiro()
    {
        const QByteArray b = ler(4);
        return qFromLittleEndian<qint32>(b.constData());
    }
    bool fim() { return !encher(); }

    // Inflates one stream, handing out each piece; returns the bytes produced.
    template <typename F>
    qint64 inflar(F&& saida)
    {
        z_stream z{};
        if (inflateInit(&z) != Z_OK)
            falhar(QStringLiteral("Não foi possível iniciar a descompressão."));
        std::unique_ptr<z_stream, int (*)(z_stream*)> guarda(&z, &inflateEnd);
        QByteArray out(Bloco, Qt::Uninitialized);
        qint64 total = 0;
        int rc = Z_OK;
        while (rc != Z_STREAM_END) {
            if (!encher())
                falhar(QStringLiteral("O arquivo de backup termina antes do esperado."));
            z.next_in = reinterpret_cast<Bytef*>(m_buf.data() + m_pos);
            z.avail_in = uInt(m_buf.size() - m_pos);
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                rc = inflate(&z, Z_NO_FLUSH);
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                    falhar(QStringLiteral("O arquivo de backup está danificado."));
                const qint64 n = out.size() - qint64(z.avail_out);
                total += n;
                saida(out.constData(), n);
            } while (rc != Z_STREAM_END && z.avail_out == 0);
            m_pos = m_buf.size() - qint64(z.avail_in);
        }
        return total;
    }

private:
    QIODevice& m_d;
    QByteArray m_buf;
    qint64 m_pos = 0;
};

QString nomeSeguro(const QByteArray& bytes)
{
    const QString nome = win1252::decodificar(bytes);
    if (nome.isEmpty() || nome == u"." || nome == u".." || nome.contains(u'/') || nome.contains(u'\\') ||
        nome.contains(QChar(0)))
        falhar(QStringLiteral("O arquivo de backup contém um nome de arquivo recusado: \"%1\".").arg(nome));
    return nome;
}

QList<Entrada> ler(const QString& arquivo, const QString& pasta)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        falhar(QStringLiteral("Não foi possível ler %1: %2").arg(nativo(arquivo), f.errorString()));
    Leitor l(f);
    const qint32 n = l.inteiro();
    if (n < 0)
        falhar(QStringLiteral("O arquivo de backup está danificado."));
    QList<Entrada> r;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 tamNome = l.inteiro();
        if (tamNome <= 0 || tamNome > NomeMaximo)
            falhar(QStringLiteral("O arquivo de backup está danificado."));
        Entrada e;
        e.nome = nomeSeguro(l.ler(tamNome));
        e.tamanho = l.inteiro();
        if (e.tamanho < 0)
            falhar(QStringLiteral("O arquivo de backup está danificado."));
        std::unique_ptr<QSaveFile> destino;
        if (!pasta.isEmpty()) {
            destino = std::make_unique<QSaveFile>(QDir(pasta).filePath(e.nome));
            if (!destino->open(QIODevice::WriteOnly))
                falhar(QStringLiteral("Não foi possível gravar %1: %2")
                           .arg(nativo(destino->fileName()), destino->errorString()));
        }
        const qint64 obtidos = l.inflar([&](const char* d, qint64 k) {
            if (destino && k > 0 && destino->write(d, k) != k)
                falhar(QStringLiteral("Não foi possível gravar %1: %2")
                           .arg(nativo(destino->fileName()), destino->errorString()));
        });
        if (obtidos != e.tamanho)
            falhar(QStringLiteral("O tamanho de %1 no arquivo de backup não confere.").arg(e.nome));
        if (destino && !destino->commit())
            falhar(QStringLiteral("Não foi possível gravar %1: %2")
                       .arg(nativo(destino->fileName()), destino->errorString()));
        r.append(e);
    }
    if (!l.fim())
        falhar(QStringLiteral("O arquivo de backup tem dados a mais depois do último arquivo."));
    return r;
}

} // namespace

void gravar(const QStringList& arquivos, QIODevice& saida)
{
    if (arquivos.isEmpty())
        return;
    if (arquivos.size() > 0x7FFFFFFF)
        falhar(QStringLiteral("Arquivos demais para um arquivo de backup."));
    escreverInteiro(saida, qint32(arquivos.size()));
    QByteArray entrada(Bloco, Qt::Uninitialized);
    QByteArray comprimido(Bloco, Qt::Uninitialized);
    for (const QString& a : arquivos)
        gravarArquivo(a, saida, entrada, comprimido);
}

void GravaArquivoBackup(const QStringList& arquivos, const QString& arquivo)
{
    if (arquivos.isEmpty())
        return;
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        falhar(QStringLiteral("Não foi possível criar o arquivo de backup %1: %2.")
                   .arg(nativo(arquivo), arquivos::motivoFalha(f)));
    gravar(arquivos, f); // on a throw QSaveFile discards the temporary file
    // The last buffered bytes go out here, checked: commit() would not report
    // a short write of them.
    if (!f.flush()) {
        const QString motivo = motivoGravacao(f);
        f.cancelWriting();
        falhar(motivo);
    }
    const qint64 escrito = f.pos();
    if (!f.commit())
        falhar(QStringLiteral("Não foi possível gravar o arquivo de backup %1: %2.")
                   .arg(nativo(arquivo), arquivos::motivoFalha(f)));
    const qint64 gravado = QFileInfo(arquivo).size();
    if (gravado != escrito) {
        QFile::remove(arquivo);
        falhar(QStringLiteral("Não foi possível gravar o arquivo de backup %1: o arquivo ficou com %2 de %3 bytes "
                              "(disco cheio?) e foi apagado.")
                   .arg(nativo(arquivo))
                   .arg(gravado)
                   .arg(escrito));
    }
}

QStringList ListFolderFiles(const QString& pasta)
{
    QStringList r;
    const QFileInfoList l = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : l)
        r << f.absoluteFilePath();
    return r;
}

QList<Entrada> extrair(const QString& arquivo, const QString& pasta)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        falhar(QStringLiteral("A pasta %1 não existe.").arg(nativo(pasta)));
    return ler(arquivo, pasta);
}

QList<Entrada> listar(const QString& arquivo)
{
    return ler(arquivo, {});
}

} // namespace arquivobackup
