#include "tests/core/inicio/apoio.h"

#include "core/aberturas.h"
#include "core/erros_registro.h"
#include "core/main_modulos.h"
#include "modelo/log_erros.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

namespace inicioteste {

QString pastaLogDoTeste;

void restaurarPastasDoLog()
{
    logerros::definirPastas(pastaLogDoTeste, pastaLogDoTeste);
}

void Base::preparar(bool emPg)
{
    pg = emPg;
    sessao::limpar();
    amb = std::make_unique<dmteste::Ambiente>(pg);
}

void Base::TearDown()
{
    dm.reset();
    amb.reset();
    sessao::limpar();
    erros::definirTratador({});
}

TdmDados& Base::abrirDm()
{
    dm = std::make_unique<TdmDados>(amb->opcoes());
    EXPECT_TRUE(dm->conectado()) << dm->erroConexao().toStdString();
    const QStringList falhas = dm->abrirTabelas();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral(", ")).toStdString();
    return *dm;
}

int Base::criarUsuario(const QString& usuario, const QString& senha, int nivel, bool leitura)
{
    db::Table& t = *dm->TblSeguranca;
    EXPECT_TRUE(t.append());
    t.campo(QStringLiteral("Usuario")).setAsString(usuario);
    t.campo(QStringLiteral("Senha")).setAsString(senha);
    t.campo(QStringLiteral("Nivel")).setAsInteger(nivel);
    t.campo(QStringLiteral("Leitura")).setAsBoolean(leitura);
    t.campo(QStringLiteral("Impressao")).setAsBoolean(false);
    t.campo(QStringLiteral("Exclusivo")).setAsBoolean(false);
    EXPECT_TRUE(t.post());
    return banco().valor(QStringLiteral("SELECT codigo FROM security WHERE usuario = ?"), {usuario}).toInt();
}

QString Base::senhaArmazenada(int codigo)
{
    return banco().valor(QStringLiteral("SELECT senha FROM security WHERE codigo = ?"), {codigo}).toString();
}

void Base::definirNivel(const QString& modulo, int nivel)
{
    removerNivel(modulo);
    banco().executar(QStringLiteral("INSERT INTO nivel (modulo, nivel) VALUES (?, ?)"), {modulo, double(nivel)});
}

void Base::removerNivel(const QString& modulo)
{
    banco().executar(QStringLiteral("DELETE FROM nivel WHERE modulo = ?"), {modulo});
}

int Base::linhasDoLog()
{
    return banco().valor(QStringLiteral("SELECT count(*) FROM log")).toInt();
}

int FormTeste::construidos = 0;
QPointer<FormTeste> FormTeste::ultimo;

FormTeste::FormTeste(QWidget* pai) : QWidget(pai, Qt::Window)
{
    ++construidos;
    ultimo = this;
    setObjectName(QStringLiteral("FrmCaixa"));
}

FormTeste::~FormTeste() = default;

void registrarModulosDeTeste()
{
    registrarModulos();
    aberturas::registrar({QStringLiteral("Caixa"), QStringLiteral("Caixa"), aberturas::Exibicao::Janela,
                          [](QWidget* pai) -> QWidget* { return new FormTeste(pai); }});
}

void retirarModulosDeTeste()
{
    aberturas::retirar(QStringLiteral("Caixa"));
}

QStringList textosCortados(QWidget* janela)
{
    QStringList r;
    auto semAtalho = [](QString t) { return t.remove(QLatin1Char('&')); };
    const auto nome = [](const QWidget* w) {
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            // The text and, beside it, the icon; a check box's and a radio
            // button's indicator; the button's own frame.
            const QString t = semAtalho(b->text());
            int precisa = b->fontMetrics().horizontalAdvance(t);
            const auto* ferramenta = qobject_cast<QToolButton*>(b);
            if (!b->icon().isNull() && !(ferramenta && ferramenta->toolButtonStyle() == Qt::ToolButtonTextUnderIcon))
                precisa += b->iconSize().width() + 4;
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                precisa += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b);
            if (b->width() < precisa)
                r << QStringLiteral("%1 %2: %3 < %4").arg(nome(b), t).arg(b->width()).arg(precisa);
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() &&
                                                       l->textFormat() != Qt::RichText &&
                                                       !Qt::mightBeRichText(l->text()) && l->pixmap().isNull()) {
            const int precisa = l->minimumSizeHint().width();
            if (l->width() < precisa)
                r << QStringLiteral("%1 %2: %3 < %4").arg(nome(l), semAtalho(l->text())).arg(l->width()).arg(precisa);
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            const int precisa = g->fontMetrics().horizontalAdvance(semAtalho(g->title()));
            if (g->width() < precisa)
                r << QStringLiteral("%1 %2: %3 < %4").arg(nome(g), g->title()).arg(g->width()).arg(precisa);
        } else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal && h->model()) {
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c))
                    continue;
                const QString t = h->model()->headerData(c, Qt::Horizontal).toString();
                const int precisa = h->fontMetrics().horizontalAdvance(t);
                if (!t.isEmpty() && h->sectionSize(c) < precisa)
                    r << QStringLiteral("%1 coluna %2: %3 < %4").arg(nome(h), t).arg(h->sectionSize(c)).arg(precisa);
            }
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            // A field squeezed below its height cuts what is typed in it.
            const int precisa = w->minimumSizeHint().height();
            // (The edit inside a list or a spin box is the list's or the box's.)
            const QWidget* pai = w->parentWidget();
            if (!qobject_cast<const QComboBox*>(pai) && !qobject_cast<const QAbstractSpinBox*>(pai) &&
                w->height() < precisa)
                r << QStringLiteral("%1 espremido: altura %2 < %3").arg(nome(w)).arg(w->height()).arg(precisa);
        } else if (auto* tab = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tab->count(); ++i) {
                const QString t = semAtalho(tab->tabText(i));
                const int precisa = tab->fontMetrics().horizontalAdvance(t);
                if (tab->isTabVisible(i) && tab->tabRect(i).width() < precisa)
                    r << QStringLiteral("%1 aba %2: %3 < %4")
                             .arg(nome(tab), t)
                             .arg(tab->tabRect(i).width())
                             .arg(precisa);
            }
        }
    }
    return r;
}

} // namespace inicioteste
