#include "modelo/log_erros.h"

#include "platform/os/arquivo_privado.h"
#include "platform/os/programa.h"
#include "platform/text/formato.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logerros {

namespace {

struct Pastas {
    QString programa;
    QString dados;
};

Pastas& pastas()
{
    static Pastas p;
    return p;
}

QString pastaDadosPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("nivo"));
}

// Whether a row could be appended to `arquivo`: the file writable, or, when
// it does not exist yet, its folder.
bool gravavel(const QString& arquivo)
{
    const QFileInfo f(arquivo);
    if (f.exists())
        return f.isFile() && f.isWritable();
    const QFileInfo pasta(f.absolutePath());
    return pasta.isDir() && pasta.isWritable();
}

// A field on one line, cut to `largura` characters (-1: whole).
QString campo(QString texto, int largura)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (largura >= 0)
        texto = texto.left(largura);
    texto.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

} // namespace

void definirPastas(const QString& pastaPrograma, const QString& pastaDados)
{
    pastas() = {pastaPrograma, pastaDados};
}

QString arquivo()
{
    const QString programa = pastas().programa.isEmpty() ? programa::DiretoriodoExecutavel() : pastas().programa;
    const QString noPrograma = QDir(programa).filePath(NomeArquivo);
    if (gravavel(noPrograma))
        return noPrograma;
    const QString dados = pastas().dados.isEmpty() ? pastaDadosPadrao() : pastas().dados;
    return QDir(dados).filePath(NomeArquivo);
}

QString formatar(const Linha& l)
{
    return campo(l.dataHora, 30) + QLatin1Char(',') + campo(l.form, 40) + QLatin1Char(',') + campo(l.controle, 40) +
           QLatin1Char(',') + campo(l.mensagem, -1);
}

bool interpretar(const QString& texto, Linha* linha)
{
    QStringList campos;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        if (texto.at(i) != QLatin1Char('"'))
            return false;
        ++i;
        QString valor;
        bool fechado = false;
        while (i < n) {
            const QChar c = texto.at(i);
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"')) {
                    valor += c;
                    i += 2;
                    continue;
                }
                fechado = true;
                ++i;
                break;
            }
            valor += c;
            ++i;
        }
        if (!fechado)
            return false;
        campos << valor;
        if (i < n) {
            if (texto.at(i) != QLatin1Char(','))
                return false;
            ++i;
        }
    }
    if (campos.size() != 4)
        return false;
    if (linha)
        *linha = {campos.at(0), campos.at(1), campos.at(2), campos.at(3)};
    return true;
}

bool registrarEm(const QString& caminho, const Linha& linha)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // A new log is created private (it quotes what the clerks typed): 0600,
    // or the group mode of a folder shared by a group, whatever the umask. An
    // existing log keeps its mode; a second program creating it at the same
    // moment simply finds it there.
    if (!QFileInfo::exists(caminho))
        privado::criarArquivo(caminho);
    const QByteArray nome = QFile::encodeName(caminho);
    // Read too, to see how the file ends; a log this account may only write
    // to is appended to all the same.
    int fd = ::open(nome.constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(nome.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Two programs appending at once take turns, so that each one knows where
    // its row starts and never mixes the halves of rows.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const bool ok = [&] {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return false;
        const off_t inicio = st.st_size;
        QByteArray bytes = (formatar(linha) + QLatin1Char('\n')).toUtf8();
        // A fragment left by a program that stopped mid-row is ended first: the
        // new row starts a line of its own.
        char ultimo = '\n';
        if (inicio > 0 && ::pread(fd, &ultimo, 1, inicio - 1) == 1 && ultimo != '\n')
            bytes.prepend('\n');
        qsizetype escrito = 0;
        while (escrito < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + escrito, size_t(bytes.size() - escrito));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A full disk: the part written is taken back, so that the file
                // still ends on a whole row and the next one is not glued to it.
                if (::ftruncate(fd, inicio) != 0) {
                    // Nothing more can be done: the next append starts a line
                    // of its own (above).
                }
                return false;
            }
            escrito += n;
        }
        return true;
    }();
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return ok;
}

bool registrar(const QString& form, const QString& controle, const QString& mensagem, const QDateTime& quando)
{
    try {
        return registrarEm(arquivo(), {formato::dataHora(quando), form, controle, mensagem});
    } catch (...) {
        return false;
    }
}

QList<Linha> ler(const QString& caminho)
{
    QList<Linha> linhas;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    const QList<QByteArray> partes = f.readAll().split('\n');
    for (QByteArray l : partes) {
        if (l.endsWith('\r'))
            l.chop(1);
        Linha linha;
        if (!l.isEmpty() && interpretar(QString::fromUtf8(l), &linha))
            linhas << linha;
    }
    return linhas;
}

namespace {
void (*g_tratador)(const QString&) = nullptr;
} // namespace

void definirRegistroDeErros(void (*tratador)(const QString& mensagem))
{
    g_tratador = tratador;
}

void registrarErro(const QString& mensagem) noexcept
{
    try {
        if (g_tratador)
            g_tratador(mensagem);
        else
            registrar(QString(), QString(), mensagem);
    } catch (...) {
        // The log is the last place an error can go; nothing more can be done.
    }
}

void registrarIgnorado(const QString& contexto, const std::exception& e) noexcept
{
    try {
        registrarErro(contexto + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    } catch (...) {
        // Building the text failed (out of memory): nothing more can be done.
    }
}

void registrarIgnorado(const QString& contexto) noexcept
{
    try {
        registrarErro(contexto + QStringLiteral(": erro desconhecido"));
    } catch (...) {
        // Building the text failed (out of memory): nothing more can be done.
    }
}

} // namespace logerros
