/*
 * Lets the clerk pick a property and two due dates, and sends the tenant's or the landlord's
 * booklet to a print destination. Both print buttons end in imprimir(), which checks the property,
 * then the dates, and only then builds the booklet, adds the logo, lays out the report and sends
 * it. The input lives in the widgets, so each click reads the boxes again. The property list and
 * the queries come from dmDados, so the data module must exist before the window is created.
 */
#include "rentals/carnes/carnes.h"

#include "core/logotipo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "rentals/carnes/carnes_regras.h"
#include "rentals/carnes/carnes_relatorios.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmCarnes* FrmCarnes = nullptr;

namespace I = campos::Imoveis;

TFrmCarnes::TFrmCarnes(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmCarnes"), QStringLiteral("Carnês"), QSize(560, 300)),
      m_ultima(this, FrmCarnes)
{
    // The widgets get a parent here or through a layout, so Qt destroys them with the window and
    // the member pointers need no delete.
    auto* v = new QVBoxLayout(this);
    auto* caixaImovel = new QGroupBox(QStringLiteral("Imóvel"), this);
    auto* fi = new QFormLayout(caixaImovel);
    m_imovel = new ui::ComboLookup(caixaImovel);
    m_imovel->setObjectName(QStringLiteral("DBLookupComboBox1")); // DBLookupComboBox1Click: mostrarEndereco()
    m_imovel->setLista(*dmDados->TblImoveis, QString::fromLatin1(I::Codigo), QString::fromLatin1(I::Codigo));
    fi->addRow(QStringLiteral("Código"), m_imovel);
    m_endereco = new QLabel(caixaImovel);
    fi->addRow(QStringLiteral("Endereço:"), m_endereco);
    v->addWidget(caixaImovel);

    auto* caixaPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* fp = new QFormLayout(caixaPeriodo);
    // The mask keeps letters out, but a text such as 31/02/2024 still fits it; whether it is a
    // date is settled by carnes::lerPeriodo() when a booklet is asked for.
    auto data = [&](const char* nome) {
        auto* e = new QLineEdit(caixaPeriodo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(110);
        return e;
    };
    m_de = data("MaskEdit1");
    m_ate = data("MaskEdit2");
    fp->addRow(QStringLiteral("Vencimento de"), m_de);
    fp->addRow(QStringLiteral("Vencimento até"), m_ate);
    v->addWidget(caixaPeriodo);

    auto* botoes = new QHBoxLayout;
    m_locatario = new QPushButton(QStringLiteral("Imprimir carnê Locatário"), this);
    m_locatario->setObjectName(QStringLiteral("Button1")); // Button1Click: imprimirLocatario()
    m_locador = new QPushButton(QStringLiteral("Imprimir carnê Locador"), this);
    m_locador->setObjectName(QStringLiteral("Button2")); // Button2Click: imprimirLocador()
    m_sair = new QPushButton(QStringLiteral("Sair"), this);
    botoes->addWidget(m_locatario);
    botoes->addWidget(m_locador);
    botoes->addStretch(1);
    botoes->addWidget(m_sair);
    v->addLayout(botoes);
    v->addStretch(1);

    connect(m_imovel, &ui::ComboLookup::chaveEscolhida, this, &TFrmCarnes::mostrarEndereco);
    connect(m_locatario, &QPushButton::clicked, this, &TFrmCarnes::imprimirLocatario);
    connect(m_locador, &QPushButton::clicked, this, &TFrmCarnes::imprimirLocador);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
}

TFrmCarnes::~TFrmCarnes() = default;

void TFrmCarnes::mostrarEndereco()
{
    const QVariant codigo = m_imovel->valorChave();
    // Stays empty when no property is chosen or no address comes back, so that the label does not
    // keep the address of the property chosen before.
    QString endereco;
    if (codigo.isValid())
        ui::executarAcao([&] {
            endereco = dmDados->banco()
                           .valor(QStringLiteral("SELECT endereco FROM imoveis WHERE codigo = ?"), {codigo})
                           .toString();
            return true;
        });
    m_endereco->setText(endereco);
}

bool TFrmCarnes::imprimirLocatario()
{
    return imprimir(true);
}

bool TFrmCarnes::imprimirLocador()
{
    return imprimir(false);
}

// The checks run before the booklet's queries, and the first one that fails shows its message and
// returns false with nothing printed.
bool TFrmCarnes::imprimir(bool locatario)
{
    const QVariant codigo = m_imovel->valorChave();
    if (!codigo.isValid() || codigo.isNull()) {
        dialogos().aviso(QStringLiteral("Escolha o código do imóvel."));
        return false;
    }
    QString erro;
    const auto periodo = carnes::lerPeriodo(m_de->text(), m_ate->text(), &erro);
    if (!periodo) {
        dialogos().aviso(erro);
        return false;
    }
    return ui::executarAcao([&] {
        db::Database& banco = dmDados->banco();
        // The combo's key is read as a floating number and cut to an integer: 12.0 becomes 12, the
        // value bound in the queries and used in the file name "Carnê 12.pdf".
        const qint64 imovel = qint64(codigo.toDouble());
        carnes::Carne carne =
            locatario ? carnes::carneLocatario(banco, imovel, *periodo) : carnes::carneLocador(banco, imovel, *periodo);
        carne.logotipo = logotipo::logotipoEmpresa(banco);
        // A missing person is reported but does not stop the print: the booklet goes on with the
        // name and CPF left empty.
        if (carne.semCliente)
            dialogos().erro(carnes::SemCliente);
        auto rel = carnes::relatorioCarne(carne, dmDados->agora());
        return rel->enviar(dialogos().destinoImpressao(QStringLiteral("Carnês")), this,
                           QStringLiteral("Carnê %1.pdf").arg(imovel));
    });
}
