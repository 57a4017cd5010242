#include "platform/ui/dialogos.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/cursor_mascara.h"
#include "platform/ui/janelas.h"
#include "platform/ui/modelo_arquivos.h"

#include <QtWidgets/QApplication>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// The title bar's own icon and buttons, beside its text.
constexpr int EspacoDaBarraDeTitulo = 140;
// The file chooser's date column (QFileSystemModel's fourth), and some room
// beside its text.
constexpr int ColunaDataDoSeletor = 3;
constexpr int FolgaDaColuna = 8;

QString tituloOu(const QString& titulo)
{
    if (!titulo.isEmpty())
        return titulo;
    const QString nome = QApplication::applicationDisplayName();
    return nome.isEmpty() ? QStringLiteral("Nivo") : nome;
}

// The title as the window system shows it: Qt adds the program's name after
// a window's own title ("Nivo Profissional — Nivo") unless the title already
// ends with it.
QString tituloNaBarra(const QString& titulo)
{
    const QString programa = QGuiApplication::applicationDisplayName();
    if (programa.isEmpty() || titulo.endsWith(programa))
        return titulo;
    return titulo.isEmpty() ? programa : titulo + QStringLiteral(" \u2014 ") + programa;
}

// The width a window needs to show `titulo` whole in its title bar.
int larguraDoTitulo(const QString& titulo)
{
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    return QFontMetrics(fonte).horizontalAdvance(tituloNaBarra(titulo)) + EspacoDaBarraDeTitulo;
}

// The chooser's date column wide enough for "18/12/2026 11:52": Qt sizes it
// for a two-digit year ("10/29/81 02:02PM"), and the date was shown cut
// ("18/12/… 11:52").
void caberDatas(QFileDialog& d)
{
    auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista || lista->header()->count() <= ColunaDataDoSeletor)
        return;
    const QFontMetrics medida(lista->font());
    int texto = 0;
    for (char algarismo = '0'; algarismo <= '9'; ++algarismo) {
        const QString d2(2, QLatin1Char(algarismo)), d4(4, QLatin1Char(algarismo));
        texto = std::max(texto, medida.horizontalAdvance(d2 + QLatin1Char('/') + d2 + QLatin1Char('/') + d4 +
                                                         QLatin1Char(' ') + d2 + QLatin1Char(':') + d2));
    }
    // The item's text margins on either side, as the style lays them out.
    const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    const int largura = texto + 2 * margem + FolgaDaColuna;
    if (lista->header()->sectionSize(ColunaDataDoSeletor) < largura)
        lista->header()->resizeSection(ColunaDataDoSeletor, largura);
}

// A message box at least as wide as its title: a short text makes a narrow
// box, and the window system then cuts the title in the middle ("Backup
// N...fissional"). Room for the title bar's icon and buttons is added.
void caberTitulo(QMessageBox& box)
{
    auto* grade = qobject_cast<QGridLayout*>(box.layout());
    if (!grade)
        return;
    const int largura = larguraDoTitulo(box.windowTitle());
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
                   grade->columnCount());
}

QMessageBox::Icon iconeQt(Icone i)
{
    switch (i) {
    case Icone::Informacao:
        return QMessageBox::Information;
    case Icone::Aviso:
        return QMessageBox::Warning;
    case Icone::Erro:
        return QMessageBox::Critical;
    case Icone::Pergunta:
        return QMessageBox::Question;
    case Icone::Nenhum:
        break;
    }
    return QMessageBox::NoIcon;
}

class DialogosQt final : public Dialogos {
public:
    void informacao(const QString& t, const QString& c) override { caixa(QMessageBox::Information, t, c); }
    void aviso(const QString& t, const QString& c) override { caixa(QMessageBox::Warning, t, c); }
    void erro(const QString& t, const QString& c) override { caixa(QMessageBox::Critical, t, c); }
    void erroComDetalhes(const QString& t, const QString& detalhes, const QString& c) override
    {
        const ui::RetornoDeJanela volta;
        QMessageBox box(QMessageBox::Critical, tituloOu(c), t, QMessageBox::Ok, volta.janela());
        box.setDetailedText(detalhes);
        caberTitulo(box);
        box.exec();
    }

    bool simNao(const QString& texto, const QString& titulo, Icone icone, bool padraoSim) override
    {
        const ui::RetornoDeJanela volta;
        QMessageBox box(iconeQt(icone), tituloOu(titulo), texto, QMessageBox::NoButton, volta.janela());
        auto* sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        auto* nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(padraoSim ? sim : nao);
        box.setEscapeButton(nao);
        caberTitulo(box);
        box.exec();
        return box.clickedButton() == sim;
    }

    Resposta simNaoCancelar(const QString& texto, const QString& titulo, Icone icone) override
    {
        const ui::RetornoDeJanela volta;
        QMessageBox box(iconeQt(icone), tituloOu(titulo), texto, QMessageBox::NoButton, volta.janela());
        auto* sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        auto* nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        auto* cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setDefaultButton(sim);
        box.setEscapeButton(cancelar);
        caberTitulo(box);
        box.exec();
        if (box.clickedButton() == sim)
            return Resposta::Sim;
        if (box.clickedButton() == nao)
            return Resposta::Nao;
        return Resposta::Cancelar;
    }

    bool okCancelar(const QString& texto, const QString& titulo, Icone icone) override
    {
        const ui::RetornoDeJanela volta;
        QMessageBox box(iconeQt(icone), tituloOu(titulo), texto, QMessageBox::NoButton, volta.janela());
        auto* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        auto* cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancelar);
        caberTitulo(box);
        box.exec();
        return box.clickedButton() == ok;
    }

    std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) override
    {
        return texto(titulo, prompt, QLineEdit::Normal, padrao);
    }

    std::optional<QString> senha(const QString& titulo, const QString& prompt) override
    {
        return texto(titulo, prompt, QLineEdit::Password, {});
    }

    QString abrirArquivo(const QString& titulo, const QString& filtro, const QString& pasta) override
    {
        return arquivo(titulo, pasta, filtro, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    QString salvarArquivo(const QString& titulo, const QString& filtro, const QString& sugestao) override
    {
        return arquivo(titulo, sugestao, filtro, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }

    QString escolherPasta(const QString& titulo, const QString& pasta) override
    {
        return arquivo(titulo, pasta, {}, QFileDialog::AcceptOpen, QFileDialog::Directory);
    }

    DestinoImpressao destinoImpressao(const QString& titulo) override
    {
        const ui::RetornoDeJanela volta;
        QMessageBox box(QMessageBox::Question, tituloOu(titulo), QStringLiteral("Destino da impressão:"),
                        QMessageBox::NoButton, volta.janela());
        auto* tela = box.addButton(QStringLiteral("Visualizar"), QMessageBox::AcceptRole);
        auto* impressora = box.addButton(QStringLiteral("Impressora"), QMessageBox::AcceptRole);
        auto* pdf = box.addButton(QStringLiteral("PDF"), QMessageBox::AcceptRole);
        auto* cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        box.setDefaultButton(tela);
        box.setEscapeButton(cancelar);
        caberTitulo(box);
        box.exec();
        if (box.clickedButton() == tela)
            return DestinoImpressao::Visualizar;
        if (box.clickedButton() == impressora)
            return DestinoImpressao::Imprimir;
        if (box.clickedButton() == pdf)
            return DestinoImpressao::Pdf;
        return DestinoImpressao::Cancelar;
    }

private:
    // An input box as wide as its title, as the message boxes are.
    static std::optional<QString> texto(const QString& titulo, const QString& prompt, QLineEdit::EchoMode modo,
                                        const QString& padrao)
    {
        const ui::RetornoDeJanela volta;
        QInputDialog d(volta.janela());
        d.setWindowTitle(tituloOu(titulo));
        d.setLabelText(prompt);
        d.setInputMode(QInputDialog::TextInput);
        d.setTextEchoMode(modo);
        d.setTextValue(padrao);
        // The box sizes itself to its contents: the text field takes the
        // title's room (less the box's margins).
        if (auto* campo = d.findChild<QLineEdit*>())
            campo->setMinimumWidth(larguraDoTitulo(d.windowTitle()) - 40);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.textValue();
    }

    // Qt's own file chooser (translated), with the dates and sizes in
    // Portuguese whatever language the desktop runs in.
    static QString arquivo(const QString& titulo, const QString& caminho, const QString& filtro,
                           QFileDialog::AcceptMode modo, QFileDialog::FileMode tipo)
    {
        const ui::RetornoDeJanela volta;
        QFileDialog d(volta.janela(), tituloOu(titulo), caminho, filtro);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(modo);
        d.setFileMode(tipo);
        if (tipo == QFileDialog::Directory)
            d.setOption(QFileDialog::ShowDirsOnly);
        d.setProxyModel(new ui::ArquivosEmPortugues(&d));
        caberDatas(d);
        if (d.exec() != QDialog::Accepted)
            return {};
        return d.selectedFiles().value(0);
    }

    static void caixa(QMessageBox::Icon icone, const QString& texto, const QString& titulo)
    {
        const ui::RetornoDeJanela volta;
        QMessageBox box(icone, tituloOu(titulo), texto, QMessageBox::Ok, volta.janela());
        caberTitulo(box);
        box.exec();
    }
};

DialogosQt& dialogosQt()
{
    static DialogosQt d;
    return d;
}

} // namespace

namespace ui {

void usarDialogosQt()
{
    definirDialogosPadrao(&dialogosQt());
    acompanharJanelas();
    acompanharMascaras();
}

} // namespace ui
