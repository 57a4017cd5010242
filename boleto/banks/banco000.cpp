#include "boleto/banks/banco000.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/titulo.h"

namespace {

ErroBoleto bancoNaoInformado()
{
    return ErroBoleto(QStringLiteral("Banco não informado"));
}

} // namespace

QString TBanco000::GetNomeBanco() const
{
    return QString();
}

std::uint8_t TBanco000::GetImagem() const
{
    return 0;
}

bool TBanco000::GerarRemessa(TRemessa&, cnab::LinhasRemessa) const
{
    throw bancoNaoInformado();
}

bool TBanco000::LerRetorno(TRemessa&, const cnab::LinhasRetorno&) const
{
    throw bancoNaoInformado();
}

void ConferirBancoInformado(const TTitulo& titulo)
{
    if (CodigoBancoFormatado(titulo.Cedente.ContaBancaria.Banco.Codigo()) == u"000")
        throw bancoNaoInformado();
}

NIVO_REGISTRAR_BANCO(000, TBanco000)
