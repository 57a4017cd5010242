#include "billing/boletos/boletos_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"

#include <QtCore/QStringList>
#include <memory>

namespace boletos {

namespace {

namespace B = campos::Boletos;

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

// A table object of its own over Boletos with TblBoletos's rules, so the
// screen's cursor and filter are left alone.
std::unique_ptr<db::Table> tabelaPropria(TdmDados& dm)
{
    const db::DefTabela* def = esquema::porTabela(nome(B::TABELA));
    if (!def)
        throw db::Erro(db::TipoErro::CampoInexistente, QStringLiteral("A tabela Boletos não está declarada."));
    auto t = std::make_unique<db::Table>(dm.banco(), *def);
    t->setObjectName(def->objeto);
    t->eventos() = dm.TblBoletos->eventos();
    t->setReadOnly(dm.TblBoletos->readOnly());
    t->open();
    return t;
}

QString textoNumero(const db::Field& f)
{
    return f.isNull() ? QString() : QString::number(f.asLargeInt());
}

// Another open slip (not codigoBoleto) carrying the same number.
bool outroAbertoComNumero(TdmDados& dm, const QVariant& nossoNumero, qint64 codigoBoleto)
{
    return dm.banco()
        .valor(QStringLiteral("SELECT 1 FROM boletos WHERE nossonumero = ? AND codigo <> ? "
                              "AND (pago IS NULL OR pago = ?)"),
               {nossoNumero, codigoBoleto, false})
        .isValid();
}

} // namespace

QStringList itensExibicao()
{
    return {QStringLiteral("Todos"), QStringLiteral("Vencidos"), QString(), QStringLiteral("A Vencer"),
            QStringLiteral("Pagos")};
}

Exibicao exibicaoDe(const QString& item)
{
    if (item == QLatin1String("Todos"))
        return Exibicao::Todos;
    if (item == QLatin1String("Vencidos"))
        return Exibicao::Vencidos;
    if (item == QLatin1String("A Vencer"))
        return Exibicao::AVencer;
    if (item == QLatin1String("Pagos"))
        return Exibicao::Pagos;
    return Exibicao::Nada;
}

std::optional<db::Filtro> filtroExibicao(Exibicao exibicao, const QDate& hoje)
{
    const db::Filtro aberto = db::Filtro::diferente(nome(B::Pago), true);
    switch (exibicao) {
    case Exibicao::Todos:
        return db::Filtro();
    case Exibicao::Vencidos:
        return aberto && db::Filtro::menor(nome(B::Vencimento), hoje);
    case Exibicao::AVencer:
        return aberto && db::Filtro::maiorIgual(nome(B::Vencimento), hoje);
    case Exibicao::Pagos:
        return db::Filtro::igual(nome(B::Pago), true);
    case Exibicao::Nada:
        break;
    }
    return std::nullopt;
}

db::Filtro filtroSacado(qint64 codigoPessoa)
{
    return db::Filtro::igual(nome(B::Sacado), codigoPessoa);
}

std::optional<QDate> lerData(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) {
            if (d.year() < 1950 && QString::fromLatin1(formato).endsWith(QLatin1String("/yy")))
                d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

std::optional<qint64> lerNumero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

void desvincular(TdmDados& dm, const QString& nossoNumero, qint64 codigoBoleto)
{
    if (nossoNumero.isEmpty())
        return;
    if (dm.banco()
            .valor(QStringLiteral("SELECT 1 FROM boletos WHERE nossonumero = ? AND codigo <> ?"),
                   {nossoNumero.toLongLong(), codigoBoleto})
            .isValid())
        return; // another slip carries the number: the tie may be its
    dm.banco().executar(QStringLiteral("UPDATE alugueis SET nossonumero = NULL WHERE nossonumero = ?"), {nossoNumero});
    dm.banco().executar(QStringLiteral("UPDATE parcelamento SET nossonumero = NULL WHERE nossonumero = ?"),
                        {nossoNumero});
}

ResultadoPagamento pagarBoleto(TdmDados& dm, qint64 codigoBoleto, std::optional<int> caixa)
{
    ResultadoPagamento r;
    try {
        std::unique_ptr<db::Table> t = tabelaPropria(dm);
        if (!t->locate(nome(B::Codigo), codigoBoleto))
            return r;
        if (t->campo(nome(B::Pago)).asBoolean()) {
            dialogos().informacao(QStringLiteral("Boleto já pago"));
            return r;
        }
        if (!caixa) {
            dialogos().informacao(QStringLiteral("Informe primeiramente o caixa"));
            return r;
        }
        if (!dialogos().simNao(QStringLiteral("Confirma o pagamento do boleto")))
            return r;
        const bool lancar = dialogos().simNao(QStringLiteral("Deseja lançar o valor no caixa"));

        const QDate hoje = dm.agora().date();
        const Currency valor = t->campo(nome(B::Valor)).asCurrency();
        const QVariant numero = t->campo(nome(B::Nossonumero)).value();
        const QString textoNum = textoNumero(t->campo(nome(B::Nossonumero)));
        const QString documento = textoNumero(t->campo(nome(B::Documento)));

        db::Transacao transacao(dm.banco());
        t->edit();
        t->campo(nome(B::Pago)).setAsBoolean(true);
        if (!t->post()) {
            if (t->state() != db::Estado::Navegacao)
                t->cancel();
            return r;
        }
        if (!textoNum.isEmpty()) {
            if (outroAbertoComNumero(dm, numero, codigoBoleto)) {
                r.vinculoAmbiguo = true;
            } else {
                r.parcelas = dm.banco().executar(
                    QStringLiteral("UPDATE parcelamento SET pago = ?, dt_pagamento = ? WHERE nossonumero = ?"),
                    {valor.toDouble(), hoje, textoNum});
                r.alugueis = dm.banco().executar(
                    QStringLiteral("UPDATE alugueis SET pago = ?, dt_pagamento = ? WHERE nossonumero = ?"),
                    {valor.toDouble(), hoje, textoNum});
            }
        }
        if (lancar) {
            const auto l = caixa::lancar(dm, {.data = hoje,
                                              .caixa = caixa,
                                              .descricao = QStringLiteral("Compensação do Boleto Nº ") + documento,
                                              .valor = valor,
                                              .entrada = true});
            if (!l) {
                dialogos().erro(QStringLiteral("Houve erro ao gerar no caixa"));
                return ResultadoPagamento{};
            }
            r.lancado = true;
        }
        transacao.confirmar();
        r.pago = true;
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Boleto Pago: ") + e.textoCompleto());
        dialogos().erro(QStringLiteral("O pagamento do boleto não foi gravado.\n") + e.mensagem());
        return ResultadoPagamento{};
    }
    return r;
}

bool excluirBoleto(TdmDados& dm, qint64 codigoBoleto)
{
    try {
        std::unique_ptr<db::Table> t = tabelaPropria(dm);
        if (!t->locate(nome(B::Codigo), codigoBoleto))
            return false;
        const QString numero = textoNumero(t->campo(nome(B::Nossonumero)));
        db::Transacao transacao(dm.banco());
        if (!t->remove())
            return false;
        desvincular(dm, numero, codigoBoleto);
        transacao.confirmar();
        return true;
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Exclusão de boleto: ") + e.textoCompleto());
        dialogos().erro(QStringLiteral("O boleto não foi excluído.\n") + e.mensagem());
        return false;
    }
}

} // namespace boletos
