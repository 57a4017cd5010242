/*
 * Implements the frame of the report form: it creates and registers the inputs, and runs the
 * shared path from a button click to a displayed report. Widgets are stored in hashes under role
 * names, and the click handlers later look up the same names to read the filters. A click passes a
 * builder function to gerar, which turns exceptions into messages and hands a finished report to
 * m_saida, the preview unless definirSaida has replaced it.
 */
#include "reports/relatorios/relatorio.h"

#include "core/aberturas.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "reports/relatorios/tabela_relatorios.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <exception>

TFrmRelatorio* FrmRelatorio = nullptr;

using namespace relatorios;

TFrmRelatorio::TFrmRelatorio(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmRelatorio"), QStringLiteral("Relatório"), {960, 600}),
      m_ultima(this, FrmRelatorio)
{
    m_saida = [this](relatorio::Relatorio& r) { r.visualizar(this); };
    // The tabs must exist before the lists are filled, because preencherListas looks each list up
    // by the role that montar registers.
    montar();
    preencherListas();
    m_abas->setCurrentIndex(0); // FormShow
}

TFrmRelatorio::~TFrmRelatorio() = default;

void TFrmRelatorio::sair()
{
    close();
}

QWidget* TFrmRelatorio::novaAba(const QString& titulo)
{
    auto* w = new QWidget(m_abas);
    new QVBoxLayout(w);
    m_abas->addTab(w, titulo);
    return w;
}

QLineEdit* TFrmRelatorio::novoCampo(const QString& papel, int largura)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(papel);
    e->setMaximumWidth(largura);
    m_campos.insert(papel, e);
    return e;
}

// With vazio the list starts with a row that has no item data, which chave reads as nothing
// chosen.
QComboBox* TFrmRelatorio::novaLista(const QString& papel, bool vazio)
{
    auto* c = new QComboBox(this);
    c->setObjectName(papel);
    c->setMinimumWidth(260);
    if (vazio)
        c->addItem(QString());
    m_listas.insert(papel, c);
    return c;
}

QPushButton* TFrmRelatorio::novoBotao(const QString& papel, const QString& objeto, const QString& texto,
                                      std::function<void()> acao)
{
    auto* b = new QPushButton(texto, this);
    b->setObjectName(objeto); // the established image-button name
    connect(b, &QPushButton::clicked, this, std::move(acao));
    m_botoes.insert(papel, b);
    return b;
}

// Falta derives from std::runtime_error, so its handler must come first or a missing input would
// be reported as a failure. The report is destroyed on return, so m_saida must finish with it
// before then.
void TFrmRelatorio::gerar(const std::function<std::unique_ptr<relatorio::Relatorio>()>& montarRelatorio)
{
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        r = montarRelatorio();
    } catch (const Falta& f) {
        dialogos().aviso(QString::fromStdString(f.what()));
        return;
    } catch (const std::exception& e) {
        dialogos().erro(QStringLiteral("Erro ao gerar o relatório: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (r)
        m_saida(*r);
}
