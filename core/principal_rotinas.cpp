// The shared routines of the main window.
#include "core/principal.h"
#include "core/principal_rotinas.h"

#include "modelo/permissao.h"
#include "modelo/sessao.h"
#include "platform/os/programa.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontMetrics>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace rotinas {

// Replaces characters, tells addresses from files, checks a file before it is opened, and prints
// plain lines; the window's methods further down put these helpers to use. The helpers in rotinas
// show no dialogs: they return a value, a code or false, and ExecFile and Memo_Print turn failures
// into messages. ExecFile goes from ehEndereco or verificarArquivo to the desktop, and from a
// failure code to mensagemExecFile.
QString BuscaTroca(const QString& texto, const QString& busca, const QString& troca)
{
    if (busca.isEmpty())
        return texto;
    // Only the first character of busca is compared; the rest of a longer one has no effect.
    const QChar c = busca.at(0);
    QString s = texto;
    const qsizetype n = texto.size();
    // n is the length before any replacement, while s may shrink when troca is empty; the second
    // test keeps at() inside the string.
    for (qsizetype i = 0; i < n && i < s.size(); ++i) {
        if (s.at(i) == c) {
            s.remove(i, 1);
            s.insert(i, troca);
        }
    }
    return s;
}

bool ehEndereco(const QString& texto)
{
    static const char* const esquemas[] = {"http://", "https://", "ftp://", "mailto:"};
    // The case of the scheme does not matter, but leading blanks do: enderecoWeb trims before it
    // asks, ExecFile passes the text as it is.
    for (const char* e : esquemas)
        if (texto.startsWith(QLatin1String(e), Qt::CaseInsensitive))
            return true;
    return false;
}

QUrl enderecoWeb(const QString& endereco)
{
    const QString t = endereco.trimmed();
    if (ehEndereco(t))
        return QUrl(t);
    return QUrl(QStringLiteral("http://") + t);
}

namespace {

// Programs, scripts and launchers: the desktop would run them.
bool ehPrograma(const QString& arquivo)
{
    static const char* const tipos[] = {
        "application/x-executable",
        "application/x-sharedlib",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/vnd.microsoft.portable-executable",
        "application/x-msi",
        "application/x-bat",
        "application/x-ms-shortcut",
        "application/x-pie-executable",
        "application/x-java-archive",
    };
    // The type comes from the file's name and its content together. inherits also accepts types
    // derived from a listed one, so the list needs only the general types.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(arquivo);
    for (const char* t : tipos)
        if (tipo.inherits(QLatin1String(t)))
            return true;
    // A script marked executable, whatever its name says.
    const QFileInfo info(arquivo);
    if (info.isExecutable()) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly) && f.read(2) == "#!")
            return true;
    }
    return false;
}

} // namespace

// The order of the tests decides the code. For a missing "a/b.pdf" the result is 3 when folder "a"
// is missing too, and 2 when it exists; an existing folder gives 11. The program test comes last
// because it may have to read the file.
int verificarArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (arquivo.trimmed().isEmpty())
        return 2;
    if (!info.exists()) {
        if (!QFileInfo(info.absolutePath()).isDir())
            return 3;
        return 2;
    }
    if (!info.isFile())
        return 11;
    if (!info.isReadable())
        return 5;
    if (ehPrograma(info.absoluteFilePath()))
        return 5;
    return 0;
}

// verificarArquivo supplies 2, 3, 5 and 11, and ExecFile adds 31. A code without a text gives an
// empty string, for which ExecFile shows no dialog but still returns false.
QString mensagemExecFile(int codigo)
{
    switch (codigo) {
    case 2:
        return QStringLiteral("O arquivo especificado não foi encontrado.");
    case 3:
        return QStringLiteral("O caminho especificado não foi encontrado.");
    case 5:
        return QStringLiteral("Acesso negado.");
    case 8:
        return QStringLiteral("Memória insuficiente para completar a operação.");
    case 11:
        return QStringLiteral("Arquivo inválido.");
    case 26:
        return QStringLiteral("Ocorreu um erro de violação de compartilhamento");
    case 27:
        return QStringLiteral("Nome incompleto ou inválido.");
    case 28:
        return QStringLiteral("Tempo excedido.");
    case 29:
        return QStringLiteral("A transação falhou.");
    case 30:
        return QStringLiteral("Outra transação já está sendo executada.");
    case 31:
        return QStringLiteral("Não existe um programa associado ou capaz de abrir este arquivo.");
    case 32:
        return QStringLiteral("Dll não encontrada.");
    default:
        return {};
    }
}

bool imprimirLinhas(QPagedPaintDevice& dispositivo, const QStringList& linhas)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    QFont fonte(QStringLiteral("Monospace"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPointSize(10);
    p.setFont(fonte);
    // Measured for the device, not the screen: a printer's resolution differs, and screen metrics
    // would give the wrong line spacing.
    const QFontMetrics m(p.font(), &dispositivo);
    const QRect area = p.viewport();
    const int altura = m.lineSpacing();
    // y is the baseline drawText expects, so the first line starts one ascent below the top edge.
    int y = m.ascent();
    for (const QString& linha : linhas) {
        // With ascent 12, descent 4, spacing 16 and height 40, the baselines are 12 and 28; the
        // third, 44, would reach 48, so it moves to a new page at 12. The second condition
        // prevents an empty page when not even one line fits the height.
        if (y + m.descent() > area.height() && y > m.ascent()) {
            dispositivo.newPage();
            y = m.ascent();
        }
        p.drawText(0, y, linha);
        y += altura;
    }
    return p.end();
}

} // namespace rotinas

bool TFrmPrincipal::Permissao(const QString& modulo)
{
    // The leading :: is needed: without it the name would find this member and call itself without
    // end.
    return ::Permissao(modulo);
}

QString TFrmPrincipal::DiretoriodoExecutavel()
{
    return programa::DiretoriodoExecutavel();
}

QString TFrmPrincipal::BuscaTroca(const QString& texto, const QString& busca, const QString& troca)
{
    return rotinas::BuscaTroca(texto, busca, troca);
}

void TFrmPrincipal::JumpTo(const QString& endereco)
{
    QDesktopServices::openUrl(rotinas::enderecoWeb(endereco));
}

bool TFrmPrincipal::ExecFile(const QString& arquivo)
{
    int codigo = 0;
    QUrl url;
    if (rotinas::ehEndereco(arquivo)) {
        url = QUrl(arquivo);
    } else {
        codigo = rotinas::verificarArquivo(arquivo);
        // The path is made absolute because a file URL cannot depend on the current folder.
        url = QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath());
    }
    // The desktop is asked only when the check gave 0. A true result means that it accepted the
    // request, not that the document was opened.
    if (codigo == 0 && !QDesktopServices::openUrl(url))
        codigo = rotinas::SemProgramaAssociado;
    if (codigo == 0)
        return true;
    const QString mensagem = rotinas::mensagemExecFile(codigo);
    if (!mensagem.isEmpty())
        dialogos().erro(mensagem);
    return false;
}

void TFrmPrincipal::Memo_Print(const QStringList& linhas)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    // Checked first, so that a computer without a default printer gets its own message instead of
    // a failed print.
    if (padrao.isNull()) {
        dialogos().erro(QStringLiteral("Nenhuma impressora está instalada."));
        return;
    }
    QPrinter impressora(padrao);
    impressora.setDocName(QStringLiteral("Nivo"));
    if (!rotinas::imprimirLinhas(impressora, linhas))
        dialogos().erro(QStringLiteral("Não foi possível imprimir."));
}

void TFrmPrincipal::Abortar()
{
    ::Abortar();
}

QTime TFrmPrincipal::Hora()
{
    return ::Hora();
}
