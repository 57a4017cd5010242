#include "rentals/alugueis/alugueis_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "rentals/alugueis/movimentos_regras.h"

namespace alugueis {

Situacao situacao(const QDate& vencimento, const QDate& dataPagamento, bool repasse, const QDate& hoje,
                  double carenciaDias)
{
    const bool pago = !encargos::semPagamento(dataPagamento);
    if (pago)
        return repasse ? Situacao::Concluido : Situacao::RepassePendente;
    if (repasse)
        return Situacao::RepasseAntecipado;
    if (encargos::emAtraso(vencimento, dataPagamento, hoje, carenciaDias))
        return Situacao::EmAtraso;
    return Situacao::Normal;
}

Cores cores(Situacao s, qint64 codigo)
{
    switch (s) {
    case Situacao::EmAtraso:
        return {QStringLiteral("#ffffff"), QStringLiteral("#ff0000")};
    case Situacao::RepassePendente:
        return {QStringLiteral("#000000"), QStringLiteral("#ffff00")};
    case Situacao::Concluido:
        return {QStringLiteral("#ffffff"), QStringLiteral("#008000")};
    case Situacao::RepasseAntecipado:
        return {QStringLiteral("#ffffff"), QStringLiteral("#ff8000")};
    case Situacao::Normal:
        break;
    }
    return {QStringLiteral("#000000"), codigo % 2 ? QStringLiteral("#ffffff") : QStringLiteral("#efefef")};
}

QString legenda(Situacao s)
{
    switch (s) {
    case Situacao::EmAtraso:
        return QStringLiteral("Em atraso");
    case Situacao::RepassePendente:
        return QStringLiteral("Repasse pendente");
    case Situacao::Concluido:
        return QStringLiteral("Concluído");
    case Situacao::RepasseAntecipado:
        return QStringLiteral("Repasse antecipado");
    case Situacao::Normal:
        break;
    }
    return {};
}

std::optional<int> imovelDoTexto(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

encargos::Painel Calculo(TdmDados& dm, int imovel, bool aplicarMulta, encargos::TipoJuros tipoJuros, const QDate& hoje)
{
    auto cfg = tabelaPropria(dm, QStringLiteral("TblConfiguracoes"));
    cfg->open();
    cfg->first();
    const encargos::Regras regras = encargos::lerRegras(*cfg);
    double taxaMulta = regras.multa;
    {
        db::Query q(dm.banco(), QStringLiteral("SELECT multa_aluguel FROM imoveis WHERE codigo = :c"));
        q.setTipos(*esquema::porTabela(QStringLiteral("Imoveis")));
        q.bind(QStringLiteral("c"), double(imovel));
        q.open();
        if (!q.eof() && !q.campo(campos::Imoveis::Multa_aluguel).isNull()) {
            const double propria = q.campo(campos::Imoveis::Multa_aluguel).asFloat();
            if (propria > 0)
                taxaMulta = propria;
        }
    }
    db::Query q(dm.banco(), QStringLiteral("SELECT pagar, vencimento, dt_pagamento FROM alugueis WHERE imovel = :i "
                                           "AND dt_pagamento IS NULL ORDER BY vencimento"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Alugueis")));
    q.bind(QStringLiteral("i"), double(imovel));
    q.open();
    QList<encargos::Parcela> parcelas;
    for (; !q.eof(); q.next()) {
        const db::Field& p = q.campo(campos::Alugueis::Pagar);
        parcelas << encargos::Parcela{p.isNull() ? Currency() : p.asCurrency(),
                                      q.campo(campos::Alugueis::Vencimento).asDate(),
                                      q.campo(campos::Alugueis::Dt_pagamento).asDate()};
    }
    return encargos::painelAtraso(parcelas, aplicarMulta, taxaMulta, tipoJuros, regras, hoje);
}

std::optional<qsizetype> linhaMesAtual(const QList<QDate>& vencimentos, const QDate& dia)
{
    std::optional<qsizetype> achada;
    QDate melhor;
    for (qsizetype i = 0; i < vencimentos.size(); ++i) {
        const QDate& v = vencimentos[i];
        if (v.isValid() && v.year() == dia.year() && v.month() == dia.month() && (!achada || v > melhor)) {
            achada = i;
            melhor = v;
        }
    }
    return achada;
}

std::optional<QString> avisoBoletoEmAberto(TdmDados& dm, qint64 codigo)
{
    const auto b = vinculoboletos::boletoEmAberto(dm.banco(), vinculoboletos::Registro::Aluguel, codigo);
    if (!b)
        return std::nullopt;
    const QVariantList l =
        dm.banco().linha(QStringLiteral("SELECT mes, ano, imovel FROM alugueis WHERE codigo = ?"), {double(codigo)});
    const QString qual = l.isEmpty() ? QStringLiteral("Este aluguel")
                                     : QStringLiteral("O aluguel de %1/%2 do imóvel %3")
                                           .arg(l.value(0).toString(), QString::number(l.value(1).toLongLong()),
                                                QString::number(l.value(2).toLongLong()));
    return QStringLiteral("%1 tem %2 em aberto: se o locatário pagar também o boleto no banco, o valor entrará duas "
                          "vezes. Depois de receber aqui, peça ao banco a baixa do boleto e exclua-o na Cobrança.")
        .arg(qual, vinculoboletos::textoBoleto(*b));
}

std::optional<QString> perguntaBoletoEmAberto(TdmDados& dm, qint64 codigo)
{
    if (const auto aviso = avisoBoletoEmAberto(dm, codigo))
        return vinculoboletos::perguntaNoBalcao({*aviso});
    return std::nullopt;
}

} // namespace alugueis
