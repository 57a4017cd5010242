// Titles for the engine's tests: a complete title of the example bank "900".
#pragma once

#include "boleto/motor/titulo.h"

inline TTitulo tituloDeTeste(int n = 1, QStringView banco = u"900")
{
    TTitulo t;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000190");
    t.Cedente.Nome = QStringLiteral("Imobiliária Conceição Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("4567");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t.Cedente.ContaBancaria.Banco.setCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("98765");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678901");
    t.Sacado.Nome = QStringLiteral("José da Silva Araújo");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Acácias");
    t.Sacado.Endereco.Numero = QStringLiteral("120");
    t.Sacado.Endereco.Complemento = QStringLiteral("apto 3");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "01310100";
    t.NossoNumero = QString::number(1000 + n);
    t.SeuNumero = QStringLiteral("ALUGUEL %1").arg(n);
    t.NumeroDocumento = QString::number(500 + n);
    t.Carteira = QStringLiteral("17");
    t.DataDocumento = QDate(2024, 3, 1);
    t.DataVencimento = QDate(2024, 3, 10);
    t.ValorDocumento = Currency::fromCentavos(123456 + n);
    return t;
}
