// The contractual evolution of a lot's plan under a monthly rate (Price
// table) and its export "evolucao.csv", without a window.
//
// PV is the sum of the generated instalments (rows with a generation date
// whose Parcela holds "/") less the down payment; the instalment is
// PMT = round2(PV x i / (1 - (1 + i)^-n)); each row's interest is i x the
// balance, its amortisation PMT less that interest and the balance falls by
// the amortisation, each kept to four decimals. A rate of zero or less, or a
// lot without generated instalments, gives no table.
#pragma once

#include "lots/parcelamento/parcelamento_regras.h"
#include "platform/text/currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TdmDados;

namespace parcelamento {

struct LinhaPrice {
    int parcela = 0;
    Currency prestacao;   // "Valor da Parcela Prevista"
    Currency juros;       // "Juros"
    Currency amortizacao; // "Amortização"
    Currency saldo;       // "Saldo Amortizado"
};

// The grid's header row.
QStringList cabecalhoPrice();

// The table for present value `pv`, monthly rate `percentual` (%) and `n`
// instalments; empty when it cannot be computed.
QList<LinhaPrice> tabelaPrice(Currency pv, double percentual, int n);

// What the lot's plan gives the table: n and S of the rows counted.
struct BasePrice {
    int n = 0;
    Currency soma;
};
BasePrice basePrice(TdmDados& dm, const ChaveLote& lote);

// The five texts of a row as the grid shows them ("R$ 1.234,56").
QStringList textosLinha(const LinhaPrice& l);

// "evolucao.csv": the header, one line per row, a last line of four ";",
// cells joined by ";" (a cell holding ";" in double quotes, its quotes
// doubled), CRLF, Windows code page.
QByteArray csvEvolucao(const QList<LinhaPrice>& linhas);
// Writes it to `caminho`, a saved file (platform/os/arquivo_salvo.h): whole and
// private, or false with `erro` naming the file and saying why.
bool gravarEvolucao(const QString& caminho, const QList<LinhaPrice>& linhas, QString* erro);
// The default place: the user's documents folder.
QString caminhoPadraoEvolucao();
// What the clerk is told when the file was written but no program opened it.
QString mensagemEvolucaoNaoAberta(const QString& caminho);

} // namespace parcelamento
