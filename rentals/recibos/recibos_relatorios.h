// The receipts' prints, built from values (recibos_regras.h) and the agency's
// heading: the automatic receipt (two copies on one A4 page, the amount in
// words and the cheque line on both) and the manual receipt (two copies, or
// one "Via única" for a long description). The caller sends them to the
// preview, a printer or a PDF.
#pragma once

#include "platform/report/cabecalho_empresa.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <memory>

namespace relatorio {
class Relatorio;
}

namespace recibos {

struct ReciboImpresso;

// The automatic receipt `r`; its date and time are `agora`.
std::unique_ptr<relatorio::Relatorio> relatorioRecibo(const ReciboImpresso& r, const relatorio::DadosEmpresa& empresa,
                                                      const QDateTime& agora);

// A manual receipt as the form shows it.
struct ReciboManual {
    qint64 codigo = 0;
    QString nome;
    Currency valor;
    QString descricao;
    QString cidade;
    QString data; // as the form shows it (dd/mm/yyyy)
};

// Two copies ("1ª via", "2ª via"), or one labelled "Via única" when the
// description is too long for two (recibos::viaUnica).
std::unique_ptr<relatorio::Relatorio>
relatorioReciboManual(const ReciboManual& m, const relatorio::DadosEmpresa& empresa, const QDateTime& agora);

} // namespace recibos
