// Banks for the slip tests, each shaped differently: the engine's example bank
// ("900": its own slip texts), a bank "104" (the layout's particulars for that
// code: "RG" portfolio and the customer-service block), a bank "748" (the bank
// digit "X", and slip texts that replace the default payment place on the
// title) and a bank "905" without slip texts of its own (the default texts stay).
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/titulo.h"
#include "tests/boleto/motor/banco_exemplo.h"

class TBancoTeste104 : public TBancoBase {
public:
    TBancoTeste104() : TBancoBase(QStringLiteral("104")) {}
    QString GetNomeBanco() const override { return QStringLiteral("Caixa Teste"); }
    std::uint8_t GetImagem() const override { return 4; }
    static QString prefixo(const TTitulo& t)
    {
        return t.Carteira == u"01" || t.Carteira == u"1" ? QStringLiteral("14") : QStringLiteral("24");
    }
    QString CalcularDigitoNossoNumero(const TTitulo& t) const override
    {
        return Modulo11(prefixo(t) + CampoN(t.NossoNumero, 15), 9);
    }
    QString GetCampoLivreCodigoBarra(const TTitulo& t) const override
    {
        return CampoN(t.Cedente.CodigoCedente, 6) + CampoN(t.Cedente.DigitoCodigoCedente, 1) + prefixo(t) +
               CampoN(t.NossoNumero, 15) + u'0';
    }
    void FormatarBoleto(TTitulo& t, QString& agencia, QString& nosso, QString& carteira, QString&) const override
    {
        agencia = CampoN(t.Cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + CampoN(t.Cedente.CodigoCedente, 6) + u'-' +
                  t.Cedente.DigitoCodigoCedente;
        nosso = prefixo(t) + u'/' + CampoN(t.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(t);
        carteira = CampoA(t.Carteira, 2);
    }
};

class TBancoTeste748 : public TBancoBase {
public:
    TBancoTeste748() : TBancoBase(QStringLiteral("748")) {}
    static QString localProprio() { return QStringLiteral("Pagável preferencialmente nas cooperativas do sistema"); }
    QString GetNomeBanco() const override { return QStringLiteral("COOPERATIVA TESTE"); }
    std::uint8_t GetImagem() const override { return 19; }
    QString CalcularDigitoNossoNumero(const TTitulo& t) const override { return Modulo11(CampoN(t.NossoNumero, 8), 9); }
    QString GetCampoLivreCodigoBarra(const TTitulo& t) const override
    {
        const TContaBancaria& c = t.Cedente.ContaBancaria;
        return QStringLiteral("31") + CampoN(t.NossoNumero, 8) + CalcularDigitoNossoNumero(t) +
               CampoN(c.CodigoAgencia, 4) + CampoN(c.NumeroConta, 7) + QStringLiteral("10") + u'1';
    }
    void FormatarBoleto(TTitulo& t, QString& agencia, QString& nosso, QString& carteira, QString&) const override
    {
        if (t.LocalPagamento == TTitulo::LocalPagamentoPadrao())
            t.LocalPagamento = localProprio();
        agencia = CampoN(t.Cedente.ContaBancaria.CodigoAgencia, 4) + u'.' + CampoN(t.Cedente.CodigoCedente, 5);
        nosso = CampoN(t.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(t);
        carteira = QStringLiteral("A");
    }
};

class TBancoTeste905 : public TBancoBase {
public:
    TBancoTeste905() : TBancoBase(QStringLiteral("905")) {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO SEM TEXTOS"); }
    std::uint8_t GetImagem() const override { return 12; }
    QString CalcularDigitoNossoNumero(const TTitulo& t) const override { return Modulo10(CampoN(t.NossoNumero, 10)); }
    QString GetCampoLivreCodigoBarra(const TTitulo& t) const override
    {
        return CampoN(t.NossoNumero, 10) + CampoN(t.Cedente.ContaBancaria.CodigoAgencia, 4) +
               CampoN(t.Cedente.ContaBancaria.NumeroConta, 10) + u'9';
    }
};

// The four test banks, registered while alive.
struct BancosDeTeste {
    TBancoExemplo exemplo;
    TBancoTeste104 caixa;
    TBancoTeste748 cooperativa;
    TBancoTeste905 semTextos;
    RegistroTemporarioBanco r1{exemplo}, r2{caixa}, r3{cooperativa}, r4{semTextos};
};
