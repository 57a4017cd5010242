#include "updater/vinculos_migrel.h"

#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

namespace migrel {

namespace {

bool temColuna(const Estrutura& atual, const QString& tabela, const QString& coluna)
{
    const auto t = atual.constFind(db::nomeFisico(tabela));
    return t != atual.constEnd() && t->coluna(coluna);
}

QString vincular(db::Database& banco)
{
    db::Transacao tx(banco);
    const vinculoboletos::Resolucao r = vinculoboletos::resolverVinculos(banco);
    tx.confirmar();
    if (r.alugueis + r.parcelas + r.ambiguosAlugueis + r.ambiguosParcelas == 0)
        return {};
    QString linha = QStringLiteral("Boletos: %1 aluguel(éis) e %2 parcela(s) vinculados ao seu boleto.")
                        .arg(r.alugueis)
                        .arg(r.parcelas);
    if (r.ambiguosAlugueis + r.ambiguosParcelas > 0)
        linha += QStringLiteral(" %1 aluguel(éis) e %2 parcela(s) ficaram sem vínculo: o nosso número deles está em "
                                "mais de um boleto (a baixa do retorno os lista como rejeitados).")
                     .arg(r.ambiguosAlugueis)
                     .arg(r.ambiguosParcelas);
    return linha;
}

} // namespace

std::optional<PassoSemente> passoVinculosBoletos(db::Database& banco, const Estrutura& atual)
{
    const bool faltaColuna = !temColuna(atual, QStringLiteral("alugueis"), QStringLiteral("boleto")) ||
                             !temColuna(atual, QStringLiteral("parcelamento"), QStringLiteral("boleto"));
    const bool temNumeros = temColuna(atual, QStringLiteral("alugueis"), QStringLiteral("nossonumero")) &&
                            temColuna(atual, QStringLiteral("parcelamento"), QStringLiteral("nossonumero"));
    if (!faltaColuna && (!temNumeros || !vinculoboletos::haVinculosAResolver(banco)))
        return std::nullopt;
    return PassoSemente{QStringLiteral("vínculo dos aluguéis e parcelas com os boletos"), vincular};
}

} // namespace migrel
