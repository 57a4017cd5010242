#include "cobranca/boletos/boletos_regras.h"

#include "cobranca/boletos/vinculo_boleto_regras.h"
#include "lots/parcelamento/valor_boleto_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/movimentos_regras.h"
#include "rentals/alugueis/pagamento_regras.h"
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

// A row the slip ties, and whether it was paid when the clerk was asked and
// when it is held for the write.
struct Linha {
    bool aluguel = true; // else an instalment
    qint64 codigo = 0;
    bool pagoAntes = false;
    bool pagoAgora = false;
};

// A tied row already paid (at the counter): its payment date, else null.
QDate pagoEm(db::Database& banco, const char* tabela, qint64 codigo)
{
    const QVariant d = banco.valor(
        QStringLiteral("SELECT dt_pagamento FROM %1 WHERE codigo = ?").arg(nome(tabela).toLower()), {double(codigo)});
    if (!d.isValid() || d.isNull())
        return {};
    return d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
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

ResultadoPagamento pagarBoleto(TdmDados& dm, qint64 codigoBoleto, std::optional<int> caixa)
{
    ResultadoPagamento r;
    db::Database& banco = dm.banco();
    Vinculados vinculo;
    QString numero;
    QStringList jaPagos;
    // Each tied row and whether it was paid when the questions were decided.
    QList<Linha> linhas;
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
        // The rows the slip bills, and those of them already paid at the counter:
        // these keep their payment, and the money is not posted again.
        vinculo = vinculadosAoBoleto(banco, codigoBoleto);
        if (!vinculo.recusa.isEmpty()) {
            r.recusa = vinculo.recusa;
            dialogos().aviso(QStringLiteral("Boleto rejeitado: ") + vinculo.recusa + QStringLiteral("."));
            return r;
        }
        for (const qint64 a : vinculo.alugueis) {
            const QDate d = pagoEm(banco, campos::Alugueis::TABELA, a);
            linhas << Linha{true, a, d.isValid()};
            if (d.isValid())
                jaPagos
                    << QStringLiteral("o aluguel já estava pago em %1").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
        }
        for (const qint64 p : vinculo.parcelas) {
            const QDate d = pagoEm(banco, campos::Parcelamento::TABELA, p);
            linhas << Linha{false, p, d.isValid()};
            if (d.isValid())
                jaPagos
                    << QStringLiteral("a parcela já estava paga em %1").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
        }
        // Tied to no row, and the untied rows holding its number are all paid:
        // the slip is closed, paying nothing and posting nothing.
        const bool todosPagos =
            vinculo.soFechar() ||
            (!vinculo.vazio() && jaPagos.size() == vinculo.alugueis.size() + vinculo.parcelas.size());

        // An unpaid instalment whose amount is not what its slip asks (changed
        // after the slip was issued) would be closed at the slip's amount: the
        // clerk sees the difference and decides.
        std::optional<parcelamento::DiferencaBoleto> diferenca;
        if (vinculo.parcelas.size() == 1 &&
            !pagoEm(banco, campos::Parcelamento::TABELA, vinculo.parcelas.first()).isValid()) {
            diferenca = parcelamento::diferencaDoBoleto(dm, vinculo.parcelas.first(), codigoBoleto);
            if (diferenca && !dialogos().simNao(
                                 QStringLiteral("O valor deste boleto não é o que a parcela deve: %1.\nA parcela será "
                                                "baixada como paga por %2, o valor do boleto. Confirma a baixa por "
                                                "esse valor?")
                                     .arg(parcelamento::textoDiferenca(*diferenca), diferenca->cobrado.toStringReais()),
                                 {}, Icone::Aviso))
                return r;
        }
        if (!dialogos().simNao(QStringLiteral("Confirma o pagamento do boleto")))
            return r;
        const bool lancar = !todosPagos && dialogos().simNao(QStringLiteral("Deseja lançar o valor no caixa"));

        const QDate hoje = dm.agora().date();
        const Currency valor = t->campo(nome(B::Valor)).asCurrency();
        const QString documento = textoNumero(t->campo(nome(B::Documento)));
        numero = textoNumero(t->campo(nome(B::Nossonumero)));

        db::Transacao transacao(banco);
        // The rows decided on, held against the other stations until the
        // commit (before the slip, in the order the ledger's reversal holds a
        // rent and then its slip), and read again: a row paid at the counter
        // when the clerk was not asked about the cash book, and reversed since
        // (another station), would be paid by the slip with no money in the
        // cash book. Nothing is written then, and the clerk is told why.
        QStringList estornados;
        for (Linha& l : linhas) {
            if (l.aluguel)
                db::travarLinhas(banco, nome(campos::Alugueis::TABELA), nome(campos::Alugueis::Codigo),
                                 double(l.codigo));
            else
                db::travarLinhas(banco, nome(campos::Parcelamento::TABELA), nome(campos::Parcelamento::Codigo),
                                 double(l.codigo));
            l.pagoAgora =
                pagoEm(banco, l.aluguel ? campos::Alugueis::TABELA : campos::Parcelamento::TABELA, l.codigo).isValid();
            if (l.pagoAntes && !l.pagoAgora)
                estornados << (l.aluguel ? QStringLiteral("o pagamento do aluguel")
                                         : QStringLiteral("o pagamento da parcela"));
        }
        if (!estornados.isEmpty()) {
            transacao.desfazer();
            dialogos().aviso(QStringLiteral("Enquanto o pagamento do boleto era confirmado, %1 deste boleto foi "
                                            "estornado em outra estação. Nada foi gravado: pressione \"Boleto "
                                            "Pago\" de novo para pagar pelo boleto e informar se o valor vai para o "
                                            "caixa.")
                                 .arg(estornados.join(QStringLiteral(" e "))));
            return ResultadoPagamento{};
        }
        // A slip closed on its payer's untied rows: those rows held now,
        // before the slip (the order the return's settlement holds them in),
        // and read again.
        std::optional<Vinculados> agora;
        if (vinculo.soFechar())
            agora = vinculadosAoBoletoTravados(banco, codigoBoleto);
        // The instalment's amount the clerk was shown against the slip's: the same now.
        if (vinculo.parcelas.size() == 1 && !linhas.isEmpty() && !linhas.last().pagoAgora &&
            parcelamento::diferencaDoBoleto(dm, vinculo.parcelas.first(), codigoBoleto) != diferenca) {
            transacao.desfazer();
            dialogos().aviso(QStringLiteral("O valor da parcela deste boleto foi alterado em outra estação enquanto "
                                            "isso: nada foi pago. Pressione \"Boleto Pago\" de novo."));
            return ResultadoPagamento{};
        }
        // Decided on an open slip: it must still be open now, under the write's lock.
        if (banco.executar(
                QStringLiteral("UPDATE boletos SET pago = ? WHERE codigo = ? AND (pago IS NULL OR pago = ?)"),
                {true, double(codigoBoleto), false}) == 0) {
            transacao.desfazer();
            dialogos().informacao(QStringLiteral("Boleto já pago"));
            return ResultadoPagamento{};
        }
        // The rows it pays, decided above: the same now, under the slip's lock
        // (another station may have issued, tied or untied meanwhile).
        if (!agora)
            agora = vinculadosAoBoleto(banco, codigoBoleto);
        if (agora->alugueis != vinculo.alugueis || agora->parcelas != vinculo.parcelas || !agora->recusa.isEmpty() ||
            agora->soFechar() != vinculo.soFechar()) {
            transacao.desfazer();
            dialogos().aviso(QStringLiteral("O aluguel ou a parcela deste boleto foi alterado em outra estação "
                                            "enquanto isso: nada foi pago. Refaça a operação."));
            return ResultadoPagamento{};
        }
        t->edit();
        t->campo(nome(B::Pago)).setAsBoolean(true);
        if (!t->post()) {
            if (t->state() != db::Estado::Navegacao)
                t->cancel();
            return ResultadoPagamento{};
        }
        const QVariantList valores{valor.toDouble(), hoje};
        for (const qint64 p : vinculo.parcelas)
            r.parcelas += banco.executar(QStringLiteral("UPDATE parcelamento SET pago = ?, dt_pagamento = ? WHERE "
                                                        "codigo = ? AND dt_pagamento IS NULL"),
                                         valores + QVariantList{double(p)});
        for (const qint64 a : vinculo.alugueis)
            r.alugueis += banco.executar(QStringLiteral("UPDATE alugueis SET pago = ?, dt_pagamento = ? WHERE codigo = "
                                                        "? AND dt_pagamento IS NULL"),
                                         valores + QVariantList{double(a)});
        // Rows paid at the counter meanwhile (another station) keep that payment, and no money is posted twice.
        r.jaPagos = int(vinculo.alugueis.size() + vinculo.parcelas.size()) - r.alugueis - r.parcelas;
        std::optional<qint64> compensacao;
        if (lancar && (vinculo.vazio() || r.alugueis + r.parcelas > 0)) {
            caixa::Lancamento lancamento;
            lancamento.data = hoje;
            lancamento.caixa = caixa;
            lancamento.descricao = QStringLiteral("Compensação do Boleto Nº ") + documento;
            lancamento.valor = valor;
            lancamento.entrada = true;
            const auto l = caixa::lancar(dm, lancamento);
            if (!l) {
                dialogos().erro(QStringLiteral("Houve erro ao gerar no caixa"));
                return ResultadoPagamento{};
            }
            r.lancado = true;
            compensacao = l.codigo;
        }
        // The rent the slip ties remembers what this wrote, so that the
        // ledger's reversal takes it back and reopens the slip: settled by the
        // slip, its compensation entry and the agency's commission on what the
        // slip asked beyond the rent's own amount (the counter's rule: a slip
        // issued late carries the fine and interest); paid at the counter
        // before, only that the slip was closed on that payment.
        if (vinculo.alugueis.size() == 1 && vinculo.parcelas.isEmpty()) {
            const qint64 a = vinculo.alugueis.first();
            alugueis::Movimento m{.operacao = alugueis::OperacaoBoleto, .lancamento = compensacao};
            if (r.alugueis == 1) {
                const auto c = alugueis::comissaoDaBaixaPorBoleto(dm, a, codigoBoleto, valor);
                m.cDebito = c.cDebito;
                m.comissao = c.valor;
                m.recebido = c.levou; // what the slip carried
            }
            alugueis::gravarMovimento(dm, a, m);
        }
        transacao.confirmar();
        r.pago = true;
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Boleto Pago: ") + e.textoCompleto());
        dialogos().erro(QStringLiteral("O pagamento do boleto não foi gravado.\n") + e.mensagem());
        return ResultadoPagamento{};
    }
    if (vinculo.soFechar())
        dialogos().informacao(QStringLiteral("Boleto fechado: ") +
                              textoFechamento(numero, vinculo.semVinculo, vinculo.deOutros) + QStringLiteral("."));
    else if (vinculo.vazio() && !vinculo.deOutros.isEmpty())
        dialogos().informacao(
            QStringLiteral("Boleto pago: ") + textoSemRegistro(numero, vinculo.deOutros) +
            (r.lancado ? QStringLiteral("; o valor deste boleto já foi lançado no caixa.") : QStringLiteral(".")));
    if (r.jaPagos > 0) {
        const QString quais = jaPagos.isEmpty() ? QStringLiteral("o aluguel ou a parcela deste boleto foi pago no "
                                                                 "balcão enquanto isso")
                                                : jaPagos.join(QStringLiteral(" e "));
        dialogos().informacao(QStringLiteral("O boleto foi marcado como pago, mas %1: esse pagamento foi mantido e "
                                             "nada foi lançado no caixa por ele.")
                                  .arg(quais));
    }
    return r;
}

bool excluirBoleto(TdmDados& dm, qint64 codigoBoleto)
{
    try {
        std::unique_ptr<db::Table> t = tabelaPropria(dm);
        if (!t->locate(nome(B::Codigo), codigoBoleto))
            return false;
        db::Transacao transacao(dm.banco());
        // The ties are read while the slip still carries its number.
        desvincularBoleto(dm.banco(), codigoBoleto);
        if (!t->remove())
            return false;
        transacao.confirmar();
        return true;
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Exclusão de boleto: ") + e.textoCompleto());
        dialogos().erro(QStringLiteral("O boleto não foi excluído.\n") + e.mensagem());
        return false;
    }
}

} // namespace boletos
