// Remittances shared by a bank's own tests and the tables of remittance
// positions (test_posicoes_remessa400.cpp, test_posicoes_remessa240.cpp).
#pragma once

#include "boleto/motor/remessa.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QStringView>

namespace remessas400 {

// The payer of a company's title: Construtora Ávila S/A, CNPJ
// 98765432000110, Av. Brasil 5, Campinas SP, CEP 13010 (no district).
inline void pagadorEmpresa(TTitulo& t)
{
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t.Sacado.Nome = QStringLiteral("Construtora Ávila S/A");
    t.Sacado.Endereco = TEndereco{};
    t.Sacado.Endereco.Rua = QStringLiteral("Av. Brasil");
    t.Sacado.Endereco.Numero = QStringLiteral("5");
    t.Sacado.Endereco.Cidade = QStringLiteral("Campinas");
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "13010";
}

// Bradesco (237, and 044 that shares its layout): title 1 as it comes; title 2
// with everything the first leaves at its default.
inline TRemessa bradescoDeDois(QStringView codigo = u"237")
{
    TRemessa r;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    r.NumeroArquivo = 17;
    TTitulo a = tituloDeTeste(1, codigo);
    a.Carteira = QStringLiteral("09");
    r.Titulos.AdicionarCopia(a);
    TTitulo t = tituloDeTeste(2, codigo);
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("2"); // check digit "P"
    t.SeuNumero = QStringLiteral("CONTRATO 2024/0001 PARCELA 12");
    t.TipoOcorrencia = toRemessaBaixar;
    t.EspecieDocumento = edDuplicataServico;
    t.DataProtesto = t.DataVencimento.addDays(5);
    t.ValorMoraJuros = Currency::fromCentavos(41);
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
    pagadorEmpresa(t);
    r.Titulos.AdicionarCopia(t);
    return r;
}

// Banco Real (275, and 356 that shares its layout): title 1 as it comes
// (carteira 3, account digit 5); title 2 with what the first leaves at its
// default.
inline TRemessa realDeDois(QStringView codigo = u"275")
{
    auto titulo = [codigo](int n) {
        TTitulo t = tituloDeTeste(n, codigo);
        t.Carteira = QStringLiteral("3");
        t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("5");
        return t;
    };
    TRemessa r;
    r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    r.NumeroArquivo = 17;
    r.Titulos.AdicionarCopia(titulo(1));
    TTitulo t = titulo(2);
    t.NossoNumero = QStringLiteral("7654321");
    t.SeuNumero = QStringLiteral("4321");
    t.TipoOcorrencia = toRemessaConcederDesconto;
    t.EspecieDocumento = edNotaPromissoriaRural;
    t.AceiteDocumento = adSim;
    t.DataProtesto = t.DataVencimento.addDays(12);
    t.ValorMoraJuros = Currency::fromCentavos(41);
    t.DataDesconto = QDate(2024, 3, 5);
    t.ValorDesconto = Currency::fromCentavos(1000);
    t.ValorIOF = Currency::fromCentavos(7);
    t.ValorAbatimento = Currency::fromCentavos(550);
    pagadorEmpresa(t);
    r.Titulos.AdicionarCopia(t);
    return r;
}

// Itaú (341): title 1 with interest, discount and its date, IOF, rebate,
// acceptance and a contract; title 2 dispensing interest.
inline TTitulo itauPrimeiro()
{
    TTitulo t = apoio::titulo341(1);
    t.ValorMoraJuros = Currency::fromCentavos(50);
    t.ValorDesconto = Currency::fromCentavos(100);
    t.DataDesconto = QDate(2024, 3, 5);
    t.ValorIOF = Currency::fromCentavos(12);
    t.ValorAbatimento = Currency::fromCentavos(200);
    t.AceiteDocumento = adSim;
    t.EspecieDocumento = edContrato;
    return t;
}

inline TTitulo itauSegundo()
{
    TTitulo t = apoio::titulo341(2);
    t.TipoOcorrencia = toRemessaDispensarJuros;
    return t;
}

// Banco do Brasil (001), title 1: interest without a date, a dated discount,
// IOF, rebate, protest 10 days after the due date, bank issues the slip,
// accepted, a receipt.
inline TTitulo bbPrimeiro()
{
    TTitulo t = apoio::titulo001(1);
    t.ValorMoraJuros = Currency::fromCentavos(50);
    t.ValorDesconto = Currency::fromCentavos(100);
    t.DataDesconto = QDate(2024, 3, 5);
    t.ValorIOF = Currency::fromCentavos(12);
    t.ValorAbatimento = Currency::fromCentavos(200);
    t.DataProtesto = QDate(2024, 3, 20);
    t.EmissaoBoleto = ebBancoEmite;
    t.AceiteDocumento = adSim;
    t.EspecieDocumento = edRecibo;
    return t;
}

// Banco do Brasil, title 2: nothing optional; a payer of kind "other"; layout
// lnN11, carteira 12.
inline TTitulo bbSegundo()
{
    TTitulo t = apoio::titulo001(2);
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.NumeroCPFCGC = QStringLiteral("123");
    t.Sacado.Nome = QStringLiteral("Condomínio Ypê");
    t.LayoutNN = lnN11;
    t.Carteira = QStringLiteral("12");
    return t;
}

// Caixa (104), title 1: interest from a date, a write-off 30 days after the
// due date, insurance kind, two instruction lines.
inline TTitulo caixaPrimeiro()
{
    TTitulo t = apoio::titulo104(1);
    t.ValorMoraJuros = Currency::fromCentavos(50);
    t.DataMoraJuros = QDate(2024, 3, 11);
    t.DataBaixa = QDate(2024, 4, 9);
    t.EspecieDocumento = edApoliceSeguro;
    t.Instrucoes = QStringList{QStringLiteral("Não receber após"), QStringLiteral("o vencimento")};
    return t;
}

// Caixa, title 2: a discount without date, protest 5 days after the due
// date, carteira "02".
inline TTitulo caixaSegundo()
{
    TTitulo t = apoio::titulo104(2);
    t.ValorDesconto = Currency::fromCentavos(100);
    t.DataProtesto = QDate(2024, 3, 15);
    t.Carteira = QStringLiteral("02");
    return t;
}

} // namespace remessas400
