// The titles of the golden files: for each bank and layout, a beneficiary the
// bank accepts and three titles that differ in what the records carry (payer
// kind, fine, interest, discount, rebate, nosso-número width, instruction).
#pragma once

#include "billing/motor/remessa.h"
#include "billing/motor/titulo.h"
#include "tests/billing_motor/titulos_teste.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

namespace golden {

struct Caso {
    const char* nome; // the golden file's name, without extension
    const char16_t* banco;
    TLayoutArquivo layout;
    std::function<void(TTitulo&)> ajustar; // the bank's beneficiary and carteira
    QList<QString> nossosNumeros;          // one per title
};

// Three titles of `c`: the first plain, the second a company payer with fine,
// interest, discount and rebate, the third due later with its own numbers.
inline QList<TTitulo> titulos(const Caso& c)
{
    QList<TTitulo> r;
    for (int n = 1; n <= 3; ++n) {
        TTitulo t = tituloDeTeste(n, c.banco);
        c.ajustar(t);
        t.NossoNumero = c.nossosNumeros.value(n - 1);
        if (n == 2) {
            t.Sacado.TipoInscricao = tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
            t.Sacado.Nome = QStringLiteral("Comércio de Imóveis Ávila S/A");
            t.ValorMoraJuros = Currency::fromCentavos(41);
            t.DataMoraJuros = QDate(2024, 3, 11);
            t.ValorDesconto = Currency::fromCentavos(1000);
            t.DataDesconto = QDate(2024, 3, 5);
            t.ValorAbatimento = Currency::fromCentavos(250);
            t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento")};
        }
        if (n == 3) {
            t.DataVencimento = QDate(2025, 3, 10);
            t.ValorDocumento = Currency::fromCentavos(98765432);
            t.Sacado.Endereco.Cidade = QStringLiteral("Ribeirão Preto");
        }
        r.append(t);
    }
    return r;
}

} // namespace golden
