#include "platform/os/arquivo_salvo.h"

#include "platform/os/arquivo_privado.h"
#include "platform/os/erro_arquivo.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivos {

namespace {

// The device a writer is handed: every byte goes on to the temporary file, and
// the end of the furthest byte asked for is remembered, so that the file's
// size can be checked against it whatever the writer did with the answers.
class Contador : public QIODevice {
public:
    explicit Contador(QSaveFile& f) : m_f(f) {}

    qint64 esperado() const { return m_esperado; }
    bool falhou() const { return m_falhou; }
    // Why the first write fell short, as it was known then.
    const QString& motivo() const { return m_motivo; }

    bool seek(qint64 posicao) override
    {
        if (!QIODevice::seek(posicao) || !m_f.seek(posicao)) {
            falhar();
            return false;
        }
        return true;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 n) override
    {
        const qint64 inicio = m_f.pos();
        m_esperado = std::max(m_esperado, inicio + n);
        const qint64 escrito = m_f.write(dados, n);
        if (escrito != n)
            falhar();
        return escrito;
    }

private:
    void falhar()
    {
        if (!m_falhou)
            m_motivo = motivoFalha(m_f);
        m_falhou = true;
    }

    QSaveFile& m_f;
    qint64 m_esperado = 0;
    bool m_falhou = false;
    QString m_motivo;
};

} // namespace

struct ArquivoSalvo::Estado {
    Estado(const QString& c, const QString& d) : caminho(c), descricao(d), f(c), contador(f) {}

    QString caminho;
    QString descricao;
    QSaveFile f;
    Contador contador;
    QString erro;
    QString motivo;
    bool aberto = false;

    bool recusar(const char* verbo, const QString& razao)
    {
        motivo = razao;
        erro = QStringLiteral("Não foi possível %1 %2 \"%3\": %4.")
                   .arg(QLatin1String(verbo), descricao, QDir::toNativeSeparators(caminho), razao);
        if (aberto) {
            // commit() after cancelWriting() removes the temporary file now.
            f.cancelWriting();
            f.commit();
            aberto = false;
        }
        if (contador.isOpen())
            contador.close();
        return false;
    }
};

ArquivoSalvo::ArquivoSalvo(const QString& caminho, const QString& descricao)
    : m_estado(std::make_unique<Estado>(caminho, descricao))
{}

ArquivoSalvo::~ArquivoSalvo()
{
    if (m_estado->aberto)
        m_estado->f.cancelWriting(); // QSaveFile removes the temporary file
}

bool ArquivoSalvo::abrir()
{
    Estado& e = *m_estado;
    if (e.caminho.trimmed().isEmpty())
        return e.recusar("gravar", QStringLiteral("nome do arquivo vazio"));
    if (QFileInfo(e.caminho).isDir())
        return e.recusar("gravar", QStringLiteral("o caminho é uma pasta, não um arquivo"));
    if (!e.f.open(QIODevice::WriteOnly))
        return e.recusar("gravar", motivoFalha(e.f));
    e.aberto = true;
    // Before any byte is written: the folder's private mode and group.
    const privado::Modo m = privado::modoEm(QFileInfo(e.caminho).absolutePath());
    const int fd = e.f.handle();
    bool ok = fd >= 0 && ::fchmod(fd, m.arquivo) == 0;
    if (ok && m.grupo >= 0)
        ok = ::fchown(fd, uid_t(-1), gid_t(m.grupo)) == 0;
    if (!ok)
        return e.recusar("gravar", QStringLiteral("o arquivo não pôde ser protegido (permissões da pasta)"));
    e.contador.open(QIODevice::WriteOnly);
    return true;
}

QIODevice& ArquivoSalvo::dispositivo()
{
    return m_estado->contador;
}

bool ArquivoSalvo::escrever(const QByteArray& bytes)
{
    Estado& e = *m_estado;
    if (!e.aberto)
        return false;
    return e.contador.write(bytes) == bytes.size() && !e.contador.falhou();
}

bool ArquivoSalvo::concluir()
{
    Estado& e = *m_estado;
    if (!e.aberto)
        return e.erro.isEmpty() ? e.recusar("gravar", QStringLiteral("o arquivo não foi aberto")) : false;
    // The last buffered bytes go out here, where a failure is seen.
    if (e.contador.falhou())
        return e.recusar("gravar", e.contador.motivo());
    if (!e.f.flush())
        return e.recusar("gravar", motivoFalha(e.f));
    struct stat st {};
    if (::fstat(e.f.handle(), &st) != 0)
        return e.recusar("gravar", motivoFalha(e.f));
    const qint64 esperado = e.contador.esperado();
    if (qint64(st.st_size) != esperado)
        return e.recusar(
            "gravar",
            QStringLiteral("só %1 de %2 bytes couberam no disco (disco cheio?)").arg(qint64(st.st_size)).arg(esperado));
    e.contador.close();
    e.aberto = false;
    if (!e.f.commit())
        return e.recusar("gravar", motivoFalha(e.f));
    // Renamed whole: a size that differs now is a file someone else changed
    // meanwhile, never one of ours cut short; it is still not reported written.
    const qint64 final = QFileInfo(e.caminho).size();
    if (final != esperado) {
        QFile::remove(e.caminho);
        return e.recusar("gravar",
                         QStringLiteral("o arquivo ficou com %1 de %2 bytes e foi apagado").arg(final).arg(esperado));
    }
    return true;
}

void ArquivoSalvo::cancelar(const QString& motivo)
{
    m_estado->recusar("gravar", motivo);
}

const QString& ArquivoSalvo::erro() const
{
    return m_estado->erro;
}

const QString& ArquivoSalvo::motivo() const
{
    return m_estado->motivo;
}

const QString& ArquivoSalvo::caminho() const
{
    return m_estado->caminho;
}

QString gravarArquivo(const QString& caminho, const QByteArray& conteudo, const QString& descricao)
{
    ArquivoSalvo a(caminho, descricao);
    if (!a.abrir())
        return a.erro();
    a.escrever(conteudo);
    a.concluir();
    return a.erro();
}

} // namespace arquivos
