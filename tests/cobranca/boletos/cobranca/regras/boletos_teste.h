// Rows for the bank-slip tests: an account of each bank family the tests use,
// the agency, a payer and a slip, as values and written into a database.
#pragma once

#include "cobranca/boletos/titulo_boleto_regras.h"
#include "tests/support/regras_teste.h"

namespace boletoteste {

boletos::ContaBoleto conta341();
boletos::ContaBoleto conta001();
// Caixa (SIGCB): beneficiary 123456-7, agency 0345-1, account 00098765-4, carteira 01.
boletos::ContaBoleto conta104();
boletos::EmpresaBoleto empresa();
boletos::PagadorBoleto pagador();
boletos::LinhaBoleto boleto();

// Writes the agency row (the one Dados row).
void gravarEmpresa(db::Database& banco);
// Each returns the new row's Codigo.
int gravarConta(db::Database& banco, const boletos::ContaBoleto& c);
int gravarPagador(db::Database& banco, const boletos::PagadorBoleto& p);
qint64 gravarBoleto(db::Database& banco, int conta, int sacado, double nossoNumero, double documento,
                    const Currency& valor, const QDate& vencimento, bool pago = false);

} // namespace boletoteste
