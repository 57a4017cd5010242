// The billing form's commands that hand over to other units: the dot-matrix
// print (matricial_relatorios.h), the bank remittance and return
// (remessa_tela.h).
#include "cobranca/boletos/boletos.h"

#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/matricial_relatorios.h"
#include "cobranca/boletos/remessa_tela.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

void TFrmBoletos::imprimirMatricial()
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    db::Table& t = *dmDados->TblBoletos;
    QString atual;
    try {
        if (!t.isEmpty() && !t.campo(QString::fromLatin1(campos::Boletos::Nossonumero)).isNull())
            atual = QString::number(t.campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt());
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Boleto matricial: ") + e.textoCompleto());
    }
    const QString titulo = QStringLiteral("Nivo Profissional");
    const auto de = dialogos().entrada(titulo, QStringLiteral("Informe o título inicial a ser gerado"), atual);
    if (!de)
        return;
    const auto ate = dialogos().entrada(titulo, QStringLiteral("Informe o título final a ser gerado"), atual);
    if (!ate)
        return;
    const auto n1 = boletos::lerNumero(*de);
    const auto n2 = boletos::lerNumero(*ate);
    if (!n1 || !n2) {
        dialogos().erro(QStringLiteral("Nosso número informado é inválido.  Refaça a operação"));
        return;
    }
    try {
        const auto margens = matricial::lerMargens(dmDados->banco());
        if (!margens || margens->folhaLargura <= 0 || margens->folhaAltura <= 0)
            throw db::Erro(db::TipoErro::ValorInvalido, QStringLiteral("Margens do boleto matricial não informadas."));
        auto r = matricial::montarRelatorio(*margens, matricial::lerPosicoes(dmDados->banco()),
                                            matricial::lerBoletos(dmDados->banco(), *n1, *n2));
        r->visualizar(this);
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Boleto matricial: ") + e.textoCompleto());
        dialogos().erro(QStringLiteral("Erro ao gerar o boleto.  Reveja todos os parâmetros"));
    }
}

void TFrmBoletos::gerarRemessa()
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    // A slip being typed is saved or dropped by the clerk first.
    if (!resolverEdicao())
        return;
    atualizarLayouts(); // the slip now current may be another bank's
    db::Table& t = *dmDados->TblBoletos;
    QString atual;
    double conta = 0;
    try {
        if (!t.isEmpty()) {
            if (!t.campo(QString::fromLatin1(campos::Boletos::Nossonumero)).isNull())
                atual = QString::number(t.campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt());
            conta = t.campo(QString::fromLatin1(campos::Boletos::Banco)).asFloat();
        }
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Remessa: ") + e.textoCompleto());
    }
    if (conta > 0)
        boletos::comandoGerarRemessa(this, *dmDados, atual, m_layout->currentText(), conta);
    else
        boletos::comandoGerarRemessa(this, *dmDados, atual, m_layout->currentText());
}

void TFrmBoletos::recepcionarRetorno()
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    // A slip being typed is saved or dropped first: its stale "Pago" must not
    // hide (or later overwrite) what the settlement writes.
    if (!resolverEdicao())
        return;
    boletos::comandoRecepcionarRetorno(this, *dmDados);
    try {
        dmDados->TblBoletos->refresh();
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Retorno: ") + e.textoCompleto());
    }
}
