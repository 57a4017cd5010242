#include "lots/parcelamento/parcelamento_regras.h"
#include "modelo/log_erros.h"

#include "lots/carne_lote/carne_lote_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/recibos/recibos_regras.h"

#include <QtCore/QMap>
#include <algorithm>
#include <memory>

namespace parcelamento {

namespace {

namespace P = campos::Parcelamento;

QString txt(const char* s)
{
    return QString::fromUtf8(s);
}

// A table object of its own over Parcelamento, for reading without moving
// the screen's cursor.
std::unique_ptr<db::Table> leitor(TdmDados& dm, const db::Filtro& filtro)
{
    auto t = std::make_unique<db::Table>(dm.banco(), dm.TblParcelamento->definicao());
    t->setIndexName(QStringLiteral("IdxVencimento"));
    t->setFiltro(filtro);
    t->open();
    return t;
}

// Inside the payment's transaction: holds instalment `codigo` against other
// stations and tells whether it has a payment date now (a vanished row counts
// as paid: there is nothing left to pay).
bool parcelaPagaAgora(TdmDados& dm, qint64 codigo)
{
    if (db::travarLinhas(dm.banco(), txt(P::TABELA), txt(P::Codigo), static_cast<double>(codigo)) == 0)
        return true;
    db::Query q(dm.banco(), QStringLiteral("SELECT dt_pagamento FROM parcelamento WHERE codigo = :c"));
    q.setTipos(dm.TblParcelamento->definicao());
    q.bind(QStringLiteral("c"), static_cast<double>(codigo));
    q.open();
    return q.eof() || !encargos::semPagamento(q.campo(P::Dt_pagamento).asDate());
}

QString numero(const db::Field& f)
{
    return QString::number(f.asLargeInt());
}

} // namespace

db::Filtro filtroLote(const ChaveLote& lote)
{
    return db::Filtro::e({db::Filtro::igual(txt(P::Loteamento), lote.loteamento),
                          db::Filtro::igual(txt(P::Quadra), lote.quadra), db::Filtro::igual(txt(P::Lote), lote.lote)});
}

Comprador compradorDoLote(db::Database& banco, const ChaveLote& lote)
{
    Comprador c;
    const QVariantList l = banco.linha(
        QStringLiteral("SELECT Cliente, Endereco FROM lotes_ WHERE Loteamento = ? AND Quadra = ? AND Lote = ?"),
        {static_cast<double>(lote.loteamento), lote.quadra, static_cast<double>(lote.lote)});
    if (l.isEmpty())
        return c;
    c.codigo = l.value(0).toLongLong();
    c.endereco = l.value(1).toString();
    if (c.codigo != 0)
        c.nome = banco.valor(QStringLiteral("SELECT Nome FROM clientes WHERE Codigo = ?"), {c.codigo}).toString();
    return c;
}

QString nomeDoLoteamento(db::Database& banco, int loteamento)
{
    return banco.valor(QStringLiteral("SELECT Loteamento FROM loteamento WHERE Codigo = ?"), {loteamento}).toString();
}

Encargos encargosDaParcela(Currency pagar, const QDate& vencimento, const QDate& hoje, bool comMulta,
                           encargos::TipoJuros juros, const encargos::Regras& regras)
{
    Encargos e;
    if (comMulta)
        e.multa = encargos::multa(pagar, regras.multa);
    e.juros = encargos::juros(juros, pagar, vencimento, hoje, regras);
    return e;
}

EstadoParcela estadoParcela(qint64 codigo, const QDate& vencimento, const QDate& dataPagamento, const QDate& hoje,
                            double carenciaDias)
{
    if (encargos::emAtraso(vencimento, dataPagamento, hoje, carenciaDias))
        return EstadoParcela::Atrasada;
    if (!encargos::semPagamento(dataPagamento))
        return EstadoParcela::Paga;
    return codigo % 2 != 0 ? EstadoParcela::Impar : EstadoParcela::Par;
}

QList<encargos::Parcela> parcelasDoLote(TdmDados& dm, const ChaveLote& lote)
{
    QList<encargos::Parcela> ps;
    auto t = leitor(dm, filtroLote(lote));
    for (bool ok = t->first(); ok; ok = t->next())
        ps.append(
            {t->campo(P::Pagar).asCurrency(), t->campo(P::Vencimento).asDate(), t->campo(P::Dt_pagamento).asDate()});
    return ps;
}

encargos::Painel painelDoLote(TdmDados& dm, const ChaveLote& lote, bool comMulta, encargos::TipoJuros juros,
                              const encargos::Regras& regras, const QDate& hoje)
{
    return encargos::painelAtraso(parcelasDoLote(dm, lote), comMulta, regras.multa, juros, regras, hoje);
}

ResultadoPagamento registrarPagamento(TdmDados& dm, db::Table& parcelas, const Pagamento& p)
{
    using E = ResultadoPagamento::Estado;
    ResultadoPagamento r;
    r.pago = p.pago;
    if (!parcelas.active() || (parcelas.campo(P::Codigo).asLargeInt() != p.codigo &&
                               !parcelas.locate(txt(P::Codigo), static_cast<double>(p.codigo)))) {
        r.estado = E::SemRegistro;
        return r;
    }
    if (!encargos::semPagamento(parcelas.campo(P::Dt_pagamento).asDate())) {
        r.estado = E::JaPago;
        return r;
    }
    db::Database& banco = dm.banco();
    const ChaveLote lote{static_cast<int>(parcelas.campo(P::Loteamento).asLargeInt()),
                         parcelas.campo(P::Quadra).asString(), static_cast<int>(parcelas.campo(P::Lote).asLargeInt())};
    const Currency pagar = parcelas.campo(P::Pagar).asCurrency();
    const QDate vencimento = parcelas.campo(P::Vencimento).asDate();
    const QString parcela = parcelas.campo(P::Parcela).asString();
    const QString descricao = parcelas.campo(P::Descricao).asString();
    const QString loteTexto = numero(parcelas.campo(P::Lote));
    try {
        const QString nomeLoteamento = nomeDoLoteamento(banco, lote.loteamento);
        const Comprador comprador = compradorDoLote(banco, lote);
        db::Transacao transacao(banco);
        // Another station may have paid the instalment since this one read it
        // (while its clerk answered): decide again on the row as it stands,
        // held until the commit.
        if (parcelaPagaAgora(dm, p.codigo)) {
            transacao.desfazer();
            parcelas.refresh();
            parcelas.locate(txt(P::Codigo), static_cast<double>(p.codigo));
            r.estado = E::JaPago;
            return r;
        }
        if (!parcelas.edit())
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("A parcela não pôde ser alterada."));
        parcelas.campo(P::Pago).setAsCurrency(p.pago);
        parcelas.campo(P::Dt_pagamento).setAsDate(p.data);
        if (!parcelas.post())
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("A parcela não pôde ser gravada."));
        if (p.caixa) {
            caixa::Lancamento l;
            l.data = p.dataCaixa;
            l.caixa = p.caixa;
            l.conta = txt(ContaCaixa);
            l.descricao = QStringLiteral("Loteamento ") + nomeLoteamento + QStringLiteral(" - Quadra: ") + lote.quadra +
                          QStringLiteral(" - Lote: ") + loteTexto + QStringLiteral(" - ") + parcela;
            l.valor = p.pago;
            l.entrada = true;
            const caixa::ResultadoLancamento c = caixa::lancar(dm, l);
            if (!c) {
                // lancar showed why; nothing of the payment stays.
                parcelas.refresh();
                parcelas.locate(txt(P::Codigo), static_cast<double>(p.codigo));
                r.estado = E::Falhou;
                return r; // the transaction rolls back here
            }
            r.lancamento = c.codigo;
        }
        recibos::NovoRecibo nr;
        nr.data = p.data;
        nr.nome = comprador.nome;
        nr.endereco = comprador.endereco;
        nr.valor = pagar;
        nr.periodo = vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + parcela;
        nr.parcela = parcela;
        nr.multa = p.pago - pagar;
        nr.total = p.pago;
        if (comprador.codigo != 0)
            nr.proprietario = comprador.codigo;
        nr.descricao = descricao + QStringLiteral("(") + nomeLoteamento + QStringLiteral("/") + lote.quadra +
                       QStringLiteral("/") + loteTexto + QStringLiteral(")");
        r.recibo = recibos::gravarRecibo(*dm.TblRecibo, nr);
        if (r.recibo == 0)
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("O recibo não pôde ser gravado."));
        if (p.dentroDaTransacao)
            p.dentroDaTransacao();
        transacao.confirmar();
        r.estado = E::Pago;
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível registrar o pagamento da parcela.\n") + e.mensagem());
        r.estado = E::Falhou;
    }
    if (r.estado != E::Pago) {
        try {
            if (parcelas.state() != db::Estado::Navegacao)
                parcelas.cancel();
            if (dm.TblRecibo->state() != db::Estado::Navegacao)
                dm.TblRecibo->cancel();
            parcelas.refresh();
            parcelas.locate(txt(P::Codigo), static_cast<double>(p.codigo));
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
    }
    return r;
}

ResultadoPagamento pagarParcela(TdmDados& dm, db::Table& parcelas, const EntradaPagamento& e)
{
    using E = ResultadoPagamento::Estado;
    ResultadoPagamento r;
    if (!parcelas.active() || parcelas.isEmpty()) {
        r.estado = E::SemRegistro;
        return r;
    }
    if (parcelas.state() != db::Estado::Navegacao && !parcelas.post()) {
        r.estado = E::Falhou;
        return r;
    }
    const encargos::Regras regras = encargos::lerRegras(*dm.TblConfiguracoes);
    const qint64 codigo = parcelas.campo(P::Codigo).asLargeInt();
    const Currency pagar = parcelas.campo(P::Pagar).asCurrency();
    const Currency pagoAtual = parcelas.campo(P::Pago).asCurrency();
    const QDate vencimento = parcelas.campo(P::Vencimento).asDate();
    const QDate dtPagamento = parcelas.campo(P::Dt_pagamento).asDate();

    if (!encargos::semPagamento(dtPagamento)) {
        // Already paid: only a missing amount is completed.
        r.estado = E::JaPago;
        r.pago = pagoAtual;
        if (pagoAtual.isZero()) {
            try {
                if (parcelas.edit()) {
                    parcelas.campo(P::Pago).setAsCurrency(pagar);
                    if (parcelas.post())
                        r.pago = pagar;
                }
            } catch (const db::Erro& err) {
                parcelas.cancel();
                dialogos().erro(err.mensagem());
            }
        }
        return r;
    }

    // A slip still open for this instalment: the buyer may pay it at the bank
    // too. The clerk is told which one before anything is taken.
    try {
        if (const auto b = vinculoboletos::boletoEmAberto(dm.banco(), vinculoboletos::Registro::Parcela, codigo))
            if (!dialogos().simNao(mensagemBoletoEmAberto(parcelas.campo(P::Parcela).asString(), vencimento, *b), {},
                                   Icone::Aviso)) {
                r.estado = E::Desistiu;
                return r;
            }
    } catch (const db::Erro& err) {
        dialogos().erro(err.mensagem());
        r.estado = E::Falhou;
        return r;
    }

    Currency pago = pagoAtual.isZero() ? pagar : pagoAtual;
    if (pagoAtual.isZero() && encargos::emAtraso(vencimento, dtPagamento, e.hoje, regras.carenciaDias)) {
        const bool comMulta = dialogos().simNao(txt(MsgPerguntaMulta));
        if (comMulta)
            dialogos().informacao(txt(MsgMultaAplicada));
        encargos::TipoJuros tipo = encargos::TipoJuros::Nenhum;
        if (dialogos().simNao(txt(MsgPerguntaJurosMensais)))
            tipo = encargos::TipoJuros::Mensais;
        else if (dialogos().simNao(txt(MsgPerguntaJurosDiarios)))
            tipo = encargos::TipoJuros::Diarios;
        pago = encargosDaParcela(pagar, vencimento, e.hoje, comMulta, tipo, regras).total(pagar);
    }

    Pagamento p;
    p.codigo = codigo;
    p.pago = pago;
    p.data = e.hoje;
    if (dialogos().simNao(txt(MsgPerguntaCaixa))) {
        const QDate data = QDate::fromString(e.dataCaixa.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid()) {
            dialogos().aviso(txt(MsgDataCaixaInvalida));
            r.estado = E::DataInvalida;
            return r;
        }
        p.dataCaixa = data;
        if (e.caixaProposto) {
            const std::optional<int> escolhido = dm.SelecionaCaixa(e.caixaProposto);
            if (!escolhido) {
                r.estado = E::Desistiu;
                return r;
            }
            p.caixa = escolhido;
        } else {
            dialogos().informacao(txt(MsgCaixaPadrao));
            p.caixa = 1;
        }
    }
    r = registrarPagamento(dm, parcelas, p);
    if (r.estado == E::JaPago)
        dialogos().informacao(txt(MsgJaPagaOutraEstacao));
    return r;
}

QString avisoBoletoEmAberto(const QString& parcela, const QDate& vencimento,
                            const vinculoboletos::BoletoEmAberto& boleto)
{
    return QStringLiteral("A parcela %1 (vencimento %2) tem %3 em aberto: se o comprador pagar também o boleto no "
                          "banco, o valor entrará duas vezes. Depois de receber aqui, peça ao banco a baixa do boleto "
                          "e exclua-o na Cobrança.")
        .arg(parcela, vencimento.toString(QStringLiteral("dd/MM/yyyy")), vinculoboletos::textoBoleto(boleto));
}

QString mensagemBoletoEmAberto(const QString& parcela, const QDate& vencimento,
                               const vinculoboletos::BoletoEmAberto& boleto)
{
    return vinculoboletos::perguntaNoBalcao({avisoBoletoEmAberto(parcela, vencimento, boleto)});
}

bool ean13Valido(const QString& digitos)
{
    if (digitos.size() != 13)
        return false;
    int soma = 0;
    for (int i = 0; i < 12; ++i) {
        if (!digitos[i].isDigit())
            return false;
        soma += digitos[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    }
    return digitos[12].isDigit() && (10 - soma % 10) % 10 == digitos[12].digitValue();
}

namespace {

QList<ParcelaDaChave> porChave(TdmDados& dm, const QString& chave)
{
    bool ok = false;
    const double valor = chave.toDouble(&ok);
    QList<ParcelaDaChave> r;
    if (!ok)
        return r;
    auto t = leitor(dm, db::Filtro::igual(txt(P::Barras), valor));
    for (bool m = t->first(); m; m = t->next()) {
        ParcelaDaChave p;
        p.codigo = t->campo(P::Codigo).asLargeInt();
        p.lote = {static_cast<int>(t->campo(P::Loteamento).asLargeInt()), t->campo(P::Quadra).asString(),
                  static_cast<int>(t->campo(P::Lote).asLargeInt())};
        p.paga = !encargos::semPagamento(t->campo(P::Dt_pagamento).asDate());
        r.append(p);
    }
    return r;
}

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QList<ParcelaDaChave> parcelasDaChave(TdmDados& dm, const QString& chave)
{
    const QString texto = chave.trimmed();
    if (!soDigitos(texto) || texto.size() > 18)
        return {};
    // The booklet's reading of a scan: a zero-padded EAN-13 is only its padded
    // key (read as digits it would name instalment 10 x k + the check digit
    // of the same lot); other digits are the key as typed.
    QList<ParcelaDaChave> r;
    for (const QString& candidata : carnelote::chavesLidas(texto))
        for (const ParcelaDaChave& p : porChave(dm, candidata))
            if (std::none_of(r.cbegin(), r.cend(), [&p](const ParcelaDaChave& q) { return q.codigo == p.codigo; }))
                r.append(p);
    return r;
}

std::optional<qint64> parcelaAPagar(db::Database& banco, const QList<ParcelaDaChave>& parcelas,
                                    const std::function<std::optional<int>(const QStringList& lotes)>& escolherLote)
{
    if (parcelas.isEmpty())
        return std::nullopt;
    QList<ChaveLote> lotes; // in the order of their first unpaid instalment
    QList<qint64> primeiraDoLote;
    for (const ParcelaDaChave& p : parcelas) {
        if (p.paga || lotes.contains(p.lote))
            continue;
        lotes.append(p.lote);
        primeiraDoLote.append(p.codigo);
    }
    if (lotes.isEmpty())
        return parcelas.first().codigo;
    if (lotes.size() == 1)
        return primeiraDoLote.first();
    QStringList nomes;
    for (const ChaveLote& l : lotes)
        nomes << QStringLiteral("Lote: %1 / %2 / %3")
                     .arg(nomeDoLoteamento(banco, l.loteamento), l.quadra, QString::number(l.lote));
    const std::optional<int> i = escolherLote ? escolherLote(nomes) : std::nullopt;
    if (!i || *i < 0 || *i >= lotes.size())
        return std::nullopt;
    return primeiraDoLote.at(*i);
}

} // namespace parcelamento
