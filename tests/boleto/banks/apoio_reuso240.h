// A bank that reuses the FEBRABAN CNAB 240 frame, for the tables of CNAB 240
// positions: it writes some blocks its own way and gets them at their
// positions, and the frame's defaults everywhere else. (A hook of the wrong
// width does not compile: tests/boleto/motor/aux_tabela_invalida.cpp, case
// BLOCO_LARGURA.)
#pragma once

#include "boleto/banks/febraban240.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/remessa.h"

namespace reuso240 {

// A bank "990" whose header carries its kind at 17 and a 15-digit CPF/CNPJ,
// blanks for the time, version "040", and the nosso número at 45-57 of P
// (read back at 45-57 of T). Not registered: a test registers it while it
// runs (RegistroTemporarioBanco).
class BancoReuso : public TBancoFebraban240 {
public:
    BancoReuso() : TBancoFebraban240(QStringLiteral("990")) {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO REUSO"); }
    bool GerarRemessa(TRemessa& r, cnab::LinhasRemessa linhas) const override { return GerarRemessaCnab240(r, linhas); }
    bool LerRetorno(TRemessa& r, const QStringList& linhas) const override
    {
        LerRetornoCnab240(r, linhas);
        return true;
    }

    cnab::Bloco<24> InscricaoHeaderArquivo240(const Ctx& c) const override
    {
        using namespace cnab::blocos;
        return Brancos<8>() + Lit("2") + Num<15>(c.cedente().NumeroCPFCGC);
    }
    cnab::Bloco<6> HoraArquivo240(const Ctx&) const override { return cnab::blocos::Brancos<6>(); }
    cnab::Bloco<3> VersaoArquivo240() const override { return cnab::blocos::Lit("040"); }
    cnab::Bloco<40> ContaNossoNumeroP240(const Ctx& c) const override
    {
        using namespace cnab::blocos;
        return Brancos<27>() + Num<13>(c.titulo.NossoNumero);
    }
    QString NossoNumeroT240(const cnab::Linha& t) const override { return t.campo(45, 13).texto(); }
};

} // namespace reuso240
