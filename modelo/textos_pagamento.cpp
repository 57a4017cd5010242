#include "modelo/textos_pagamento.h"

#include <QtCore/QRegularExpression>

namespace textospagamento {

namespace {

const QRegularExpression& pecaDePagamento()
{
    static const QRegularExpression r(
        QStringLiteral(" / (?:Multa|Juros|Iptu|Taxa de Lixo|Condomínio|Seguro|Água|Luz|Outros Créditos|"
                       "Outros Débitos): (?:-?R\\$\\s*)*-?\\d[\\d.]*(?:,\\d*)?"));
    return r;
}

} // namespace

QString semTextosDePagamento(const QString& descricao)
{
    QString r = descricao;
    r.remove(pecaDePagamento());
    return r;
}

} // namespace textospagamento
