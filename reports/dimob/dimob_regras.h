// The DIMOB export without a window: the form's inputs checked, then the whole
// file built from the tables (header, R01, the R02 of the leases, the R03 of
// the lots sold in instalments, the R04 of the brokered sales, trailer) and
// written in Windows-1252 with CR LF through a temporary file.
//
// Amounts are those paid: a rent is declared (net of the tenant's charges the
// payment took with it) in the month it was paid, the agency's fee in the
// month it was received (the rent's payment), a lot's "valor pago no ano" is
// what its buyer paid in the period. Nothing unpaid is declared.
//
// What cannot be read or found is listed, naming the property or the lot,
// and never left out in silence: the record is still written with what was
// found (blank document and name for a missing person, code 0000 for a city
// that has none), and the screen shows the list instead of the success message.
// The declarant's own municipality is looked up when the file is made; when
// it is not in the table the file is refused (a line in the list, no lines).
//
// The lots' section declares the lots of the status chosen; the lots of any
// other status (or of none) whose buyer paid in the period are counted, by
// status, in a line of `erros`: a lot sale is never left out of the file in
// silence.
//
// A lot sold in instalments (R03) is declared where it lies and as it was
// sold: the lot's postal code, its subdivision's city (looked up in the
// subdivision's state) and state, and the number and date of its sale
// contract (the contract screen's "Venda de Lote" made out to the lot's
// buyer). Where the register holds none of these, the record keeps the
// declarant's postal code, municipality and state, the lot's first due date
// (or the section's start) and a blank contract number.
#pragma once

#include "reports/dimob/dimob_registros.h"

#include <QtCore/QStringList>
#include <functional>
#include <optional>

namespace db {
class Database;
}

namespace dimob {

// One of the three sections, as the form gives it.
struct Secao {
    bool exportar = false;
    QDate de, ate;                    // invalid: not typed or not a date
    std::optional<double> status;     // the status chosen
    std::optional<double> loteamento; // the lots' section only; none: every subdivision
};

struct Parametros {
    Declarante declarante;
    Secao locacao;     // R02
    Secao loteamentos; // R03
    Secao vendas;      // R04
};

// What the export asks the clerk.
struct Interacao {
    // A city the municipality table does not know (the chooser): the code
    // picked, or nullopt when none was.
    std::function<std::optional<QString>(const QString& cidade)> escolherCidade;
    // The sale commission of a property ("Informe o valor da comissão de venda
    // para o imóvel " + code): the amount, or nullopt to abandon the export.
    std::function<std::optional<Currency>(qint64 imovel)> comissao;
};

struct Resultado {
    QStringList linhas;
    QStringList erros;      // one line each, naming the property or lot
    bool cancelado = false; // the clerk abandoned it (no file)
    bool recusado = false;  // the declarant's municipality is unknown (no file; said in `erros`)
    QString municipioDeclarante; // the code looked up, written in R01 (and R03 for a lot without a city)
    QString impedimento;    // why no file can be made (no lines then)
    int locacoes = 0, lotes = 0, vendas = 0;
    // Lots whose buyer paid in the period but whose status is not the one
    // chosen: left out of the file, and said so in `erros`.
    int lotesForaDoStatus = 0;
};

// The first input that stops the export, as the message to show; empty when
// the inputs can be used.
QString validar(const Parametros& p);

// Builds the file's lines. Throws db::Erro when the database cannot be read.
Resultado gerar(db::Database& banco, const Parametros& p, const Interacao& interacao);

// The commission typed in the input box as money ("1500", "1.500,00");
// nullopt when it is not an amount. An empty text is zero.
std::optional<Currency> lerComissao(const QString& texto);

inline const QString kSucesso =
    QStringLiteral("Arquivo gerado com sucesso.  Utilize a opção importar no sistema DIMOB da Receita");

// How the form says which amounts it declares.
inline const QString kRegraValores =
    QStringLiteral("Valores declarados: aluguéis efetivamente pagos, no mês do pagamento (sem os encargos do "
                   "locatário cobrados junto); comissões no mês em que foram recebidas; nos loteamentos, o valor "
                   "pago pelo comprador no período. Aluguéis e parcelas não pagos não são declarados.");

inline const QString kSemMunicipios =
    QStringLiteral("A tabela de municípios da DIMOB está vazia. Um administrador deve importar a lista oficial de "
                   "municípios da Receita Federal (botão \"Importar municípios\").");

} // namespace dimob
