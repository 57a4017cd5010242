// Rules of the rents (Alugueis) and the agency's rows (C_Debitos): the
// ledger's property for rows typed without one, and the agency-fee row of a
// rent inserted by hand on the rent ledger.
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/telas.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"

#include <utility>

namespace {

// The number typed in the rent ledger's property combo; nullopt without a
// ledger or when the text is not a number.
std::optional<int> imovelDoLivro()
{
    const IAlugueisTela* tela = telas::atual<IAlugueisTela>();
    if (!tela)
        return std::nullopt;
    bool ok = false;
    const int n = tela->textoImovel().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

void RegrasGravacao::TblAlugueisBeforePost(db::Table& t)
{
    m_aluguelManualNestePost = insercaoManualAluguel(t);
    db::Field& imovel = t.campo(QStringLiteral("Imovel"));
    if (imovel.isNull()) {
        if (const auto n = imovelDoLivro())
            imovel.setAsFloat(*n);
    }
}

void RegrasGravacao::TblC_DebitosBeforePost(db::Table& t)
{
    if (!insercaoManualAluguel(t))
        return;
    m_insercaoManual = nullptr;
    if (const auto n = imovelDoLivro())
        t.campo(QStringLiteral("Imovel")).setAsFloat(*n);
}

void RegrasGravacao::TblAlugueisAfterPost(db::Table& t)
{
    // Rent rows are neither committed again nor logged: only a rent typed by
    // hand on the ledger does something here.
    if (!std::exchange(m_aluguelManualNestePost, false))
        return;
    if (m_insercaoManual == &t)
        m_insercaoManual = nullptr;
    comissaoDaImobiliaria(t);
}

// The agency-fee row of a rent typed by hand: a `C_Debitos` credit
// "Comissão da Imobiliária" of the rent's month, worth the rent's Pagar times
// the property's Porcentagem / 100, linked from the rent by Cod_CDebito. The
// row, its value and the link are written together; the rent itself is saved
// already.
void RegrasGravacao::comissaoDaImobiliaria(db::Table& aluguel)
{
    db::Table& debitos = *m_dm.TblC_Debitos;
    const QVariant codigoAluguel = aluguel.campo(QStringLiteral("Codigo")).value();
    const QVariant imovel = aluguel.campo(QStringLiteral("Imovel")).value();
    const QVariant mes = aluguel.campo(QStringLiteral("Mes")).value();
    const QVariant ano = aluguel.campo(QStringLiteral("Ano")).value();
    const QVariant vencimento = aluguel.campo(QStringLiteral("Vencimento")).value();
    const Currency pagar = aluguel.campo(QStringLiteral("Pagar")).asCurrency();

    db::Transacao transacao(aluguel.banco());
    if (!debitos.append())
        return;
    debitos.campo(QStringLiteral("Imovel")).setValue(imovel);
    debitos.campo(QStringLiteral("Mes")).setValue(mes);
    debitos.campo(QStringLiteral("Ano")).setValue(ano);
    debitos.campo(QStringLiteral("Vencimento")).setValue(vencimento);
    debitos.campo(QStringLiteral("Descricao")).setAsString(QStringLiteral("Comissão da Imobiliária"));
    debitos.campo(QStringLiteral("Credito")).setAsBoolean(true);
    if (!debitos.post()) {
        debitos.cancel();
        return;
    }
    const QVariant codigoDebito = debitos.campo(QStringLiteral("Codigo")).value();

    // The rent is still the current row, unless a screen's filter hid it.
    if (aluguel.campo(QStringLiteral("Codigo")).value() != codigoAluguel &&
        !aluguel.locate(QStringLiteral("Codigo"), codigoAluguel))
        return;
    if (!aluguel.edit())
        return;
    aluguel.campo(QStringLiteral("Cod_CDebito")).setValue(codigoDebito);
    if (!aluguel.post()) {
        aluguel.cancel();
        return;
    }

    // The property's share, read without touching the property screen's filter.
    const QVariant porcentagem =
        aluguel.banco().valor(QStringLiteral("SELECT porcentagem FROM imoveis WHERE codigo = ?"), {imovel});
    const double taxa = porcentagem.isValid() && !porcentagem.isNull() ? porcentagem.toDouble() : 0.0;
    if (debitos.campo(QStringLiteral("Codigo")).value() != codigoDebito &&
        !debitos.locate(QStringLiteral("Codigo"), codigoDebito))
        return;
    if (!debitos.edit())
        return;
    debitos.campo(QStringLiteral("Valor")).setAsCurrency(pagar.vezes(static_cast<long double>(taxa) / 100.0L));
    if (!debitos.post()) {
        debitos.cancel();
        return;
    }
    transacao.confirmar();
}
