#include "lots/carne_lote/carne_lote.h"

#include "lots/carne_lote/carne_lote_regras.h"
#include "lots/carne_lote/carne_lote_relatorios.h"
#include "modelo/dm.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TFrmCarneLote::TFrmCarneLote(qint64 codigoLote, QWidget* pai) : QDialog(pai), m_lote(codigoLote)
{
    setObjectName(QStringLiteral("GroupBox4"));
    setWindowTitle(QStringLiteral("Imprimir Carnê"));
    auto* g = new QGridLayout(this);
    m_de = new QLineEdit(this);
    m_de->setObjectName(QStringLiteral("MaskEdit3"));
    m_de->setInputMask(QStringLiteral("99/99/9999"));
    m_ate = new QLineEdit(this);
    m_ate->setObjectName(QStringLiteral("MaskEdit4"));
    m_ate->setInputMask(QStringLiteral("99/99/9999"));
    g->addWidget(new QLabel(QStringLiteral("Vencimento de"), this), 0, 0);
    g->addWidget(m_de, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vencimento até"), this), 1, 0);
    g->addWidget(m_ate, 1, 1);
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_imprimir->setObjectName(QStringLiteral("Button5")); // Button5Click: imprimir()
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("Button6")); // Button6Click: reject()
    g->addWidget(m_imprimir, 2, 0);
    g->addWidget(m_cancelar, 2, 1);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmCarneLote::imprimir);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for the title bar to show "Imprimir Carnê" whole (a window
    // as narrow as its two dates cut it to "Imprimir C...nê").
    setMinimumWidth(qMax(340, fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120));
    m_de->setFocus();
}

bool TFrmCarneLote::imprimir()
{
    QString erro;
    // A masked box left blank reads "//": blank for the period's message.
    const auto texto = [](const QLineEdit* e) {
        return QString(e->text()).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : e->text();
    };
    const auto periodo = carnes::lerPeriodo(texto(m_de), texto(m_ate), &erro);
    if (!periodo) {
        dialogos().erro(erro);
        return false;
    }
    const bool ok = ui::executarAcao([&] {
        const auto carne = carnelote::carneDoLote(dmDados->banco(), m_lote, *periodo);
        auto rel = carnelote::relatorioCarneLote(carne, dmDados->agora());
        return rel->enviar(dialogos().destinoImpressao(QStringLiteral("Carnê")), this,
                           QStringLiteral("Carnê do lote %1.pdf").arg(m_lote));
    });
    if (ok)
        accept();
    return ok;
}

namespace carnelote {

void abrirCarne(QWidget* pai, qint64 codigoLote)
{
    TFrmCarneLote f(codigoLote, pai);
    f.exec();
}

} // namespace carnelote
