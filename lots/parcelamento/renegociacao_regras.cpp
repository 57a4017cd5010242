#include "lots/parcelamento/renegociacao_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/ui/dialogos.h"

#include <cstdlib>

namespace parcelamento {

namespace {

namespace P = campos::Parcelamento;

QString txt(const char* s)
{
    return QString::fromUtf8(s);
}

struct Linha {
    qint64 codigo = 0;
    Currency pagar;
    QString parcela;
    QDate vencimento;
};

// The unpaid instalments of the lot under `extra`, in due-date order.
QList<Linha> abertas(db::Table& parcelas, const ChaveLote& lote, const db::Filtro& extra)
{
    parcelas.setFiltro(extra.vazio() ? filtroLote(lote) : db::Filtro::e({filtroLote(lote), extra}));
    QList<Linha> r;
    for (bool ok = parcelas.first(); ok; ok = parcelas.next())
        if (encargos::semPagamento(parcelas.campo(P::Dt_pagamento).asDate()))
            r.append({parcelas.campo(P::Codigo).asLargeInt(), parcelas.campo(P::Pagar).asCurrency(),
                      parcelas.campo(P::Parcela).asString(), parcelas.campo(P::Vencimento).asDate()});
    return r;
}

db::Filtro entre(const QDate& de, const QDate& ate)
{
    return db::Filtro::e(
        {db::Filtro::maiorIgual(txt(P::Vencimento), de), db::Filtro::menorIgual(txt(P::Vencimento), ate)});
}

void editar(db::Table& parcelas, qint64 codigo, const std::function<void()>& mudar)
{
    if (!parcelas.locate(txt(P::Codigo), static_cast<double>(codigo)) || !parcelas.edit())
        throw db::Erro(db::TipoErro::Estado, QStringLiteral("A parcela %1 não pôde ser alterada.").arg(codigo));
    mudar();
    if (!parcelas.post())
        throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("A parcela %1 não pôde ser gravada.").arg(codigo));
}

// Back to the lot alone, whatever happened.
void soOLote(db::Table& parcelas, const ChaveLote& lote)
{
    try {
        if (parcelas.state() != db::Estado::Navegacao)
            parcelas.cancel();
        parcelas.setFiltro(filtroLote(lote));
        parcelas.refresh();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

std::optional<QDate> perguntarData(const char* prompt, const QDate& hoje)
{
    const std::optional<QString> t =
        dialogos().entrada(txt(TituloParcelamento), txt(prompt), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    if (!t)
        return std::nullopt;
    const QDate d = QDate::fromString(t->trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        dialogos().informacao(txt(MsgDataInvalida));
        return std::nullopt;
    }
    return d;
}

} // namespace

QString mensagemMultiplo(int baixadas)
{
    if (baixadas == 0)
        return QStringLiteral("Nenhuma parcela em aberto no período: nada foi baixado.");
    if (baixadas == 1)
        return QStringLiteral("1 parcela baixada.");
    return QStringLiteral("%1 parcelas baixadas.").arg(baixadas);
}

std::optional<int> baixarPeriodo(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& de,
                                 const QDate& ate, const QDate& hoje)
{
    std::optional<int> r;
    try {
        if (parcelas.state() != db::Estado::Navegacao && !parcelas.post())
            return std::nullopt;
        db::Transacao t(dm.banco());
        const QList<Linha> linhas = abertas(parcelas, lote, entre(de, ate));
        for (const Linha& l : linhas)
            editar(parcelas, l.codigo, [&] {
                parcelas.campo(P::Pago).setAsCurrency(l.pagar);
                parcelas.campo(P::Dt_pagamento).setAsDate(hoje);
            });
        t.confirmar();
        r = static_cast<int>(linhas.size());
    } catch (const db::Erro& e) {
        dialogos().erroComDetalhes(txt(MsgErroBaixa), e.mensagem());
    }
    soOLote(parcelas, lote);
    return r;
}

QList<Currency> repartir(Currency diferenca, int parcelas)
{
    QList<Currency> r;
    if (parcelas <= 0)
        return r;
    const std::int64_t centavos = diferenca.centavos();
    const std::int64_t base = centavos / parcelas;  // toward zero
    const std::int64_t resto = centavos % parcelas; // same sign as centavos
    const std::int64_t passo = centavos < 0 ? -1 : 1;
    for (int k = 0; k < parcelas; ++k)
        r.append(Currency::fromCentavos(base + (k < std::llabs(resto) ? passo : 0)));
    return r;
}

ResultadoRenegociacao renegociar(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& de,
                                 const QDate& ate, Currency novoValor, QStringList* boletosAbertos)
{
    ResultadoRenegociacao r = ResultadoRenegociacao::Falhou;
    try {
        if (parcelas.state() != db::Estado::Navegacao && !parcelas.post()) {
            soOLote(parcelas, lote);
            return r;
        }
        if (abertas(parcelas, lote, db::Filtro::maior(txt(P::Vencimento), ate)).isEmpty()) {
            soOLote(parcelas, lote);
            return ResultadoRenegociacao::SemPosteriores;
        }
        db::Transacao t(dm.banco());
        // The lot's unpaid instalments held against the other stations (a
        // payment, a slip issued or settled) and read again as they now stand:
        // what follows is decided on them.
        for (const Linha& l : abertas(parcelas, lote, db::Filtro()))
            db::travarLinhas(dm.banco(), txt(P::TABELA), txt(P::Codigo), static_cast<double>(l.codigo));
        const QList<Linha> depois = abertas(parcelas, lote, db::Filtro::maior(txt(P::Vencimento), ate));
        if (depois.isEmpty()) {
            t.desfazer();
            soOLote(parcelas, lote);
            return ResultadoRenegociacao::SemPosteriores;
        }
        const QList<Linha> periodo = abertas(parcelas, lote, entre(de, ate));
        Currency d;
        for (const Linha& l : periodo)
            d += l.pagar - novoValor;
        const QList<Currency> partes = repartir(d, static_cast<int>(depois.size()));
        // Each instalment whose amount changes, with its new amount.
        QList<std::pair<Linha, Currency>> mudancas;
        for (const Linha& l : periodo)
            if (l.pagar != novoValor)
                mudancas.append({l, novoValor});
        for (int k = 0; k < depois.size(); ++k) {
            if (depois[k].pagar + partes[k] < Currency()) {
                t.desfazer();
                soOLote(parcelas, lote);
                return ResultadoRenegociacao::ValorNegativo;
            }
            if (!partes[k].isZero())
                mudancas.append({depois[k], depois[k].pagar + partes[k]});
        }
        // A slip still open would go on asking the old amount: the
        // renegotiation waits until the clerk removes it or it is paid.
        QStringList comBoleto;
        for (const auto& [l, novo] : mudancas)
            if (const auto b = vinculoboletos::boletoEmAberto(dm.banco(), vinculoboletos::Registro::Parcela, l.codigo))
                comBoleto << QStringLiteral("parcela %1, vencimento %2: %3, passaria a dever %4")
                                 .arg(l.parcela, l.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                      vinculoboletos::textoBoleto(*b), novo.toStringReais());
        if (!comBoleto.isEmpty()) {
            t.desfazer();
            soOLote(parcelas, lote);
            if (boletosAbertos)
                *boletosAbertos = comBoleto;
            return ResultadoRenegociacao::BoletosEmAberto;
        }
        parcelas.setFiltro(filtroLote(lote));
        for (const auto& m : mudancas) {
            const Currency novo = m.second;
            editar(parcelas, m.first.codigo, [&] { parcelas.campo(P::Pagar).setAsCurrency(novo); });
        }
        t.confirmar();
        r = ResultadoRenegociacao::Feita;
    } catch (const db::Erro& e) {
        dialogos().erroComDetalhes(txt(MsgErroCalculo), e.mensagem());
        r = ResultadoRenegociacao::Falhou;
    }
    soOLote(parcelas, lote);
    return r;
}

QString mensagemBoletosEmAberto(const QStringList& boletos)
{
    return QStringLiteral("A renegociação não foi feita: ela mudaria o valor de parcelas que têm boleto em aberto, e "
                          "o boleto continuaria cobrando o valor antigo.\n") +
           boletos.join(QLatin1Char('\n')) +
           QStringLiteral("\nExclua esses boletos na Cobrança (e peça ao banco a baixa dos que já foram enviados) ou "
                          "registre o pagamento deles; depois renegocie e emita os boletos das parcelas de novo. "
                          "Nada foi alterado.");
}

void pagamentoMultiplo(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& hoje)
{
    if (!dialogos().simNao(txt(MsgConfirmaMultiplo), {}, Icone::Pergunta))
        return;
    const std::optional<QDate> de = perguntarData(MsgVencimentoInicialBaixa, hoje);
    if (!de)
        return;
    const std::optional<QDate> ate = perguntarData(MsgVencimentoFinalBaixa, hoje);
    if (!ate)
        return;
    // The open slips of the instalments about to be marked: the buyer may pay
    // them at the bank too. The clerk is told which before anything is taken.
    QStringList avisos;
    try {
        if (parcelas.state() != db::Estado::Navegacao && !parcelas.post())
            return;
        for (const Linha& l : abertas(parcelas, lote, entre(*de, *ate)))
            if (const auto b = vinculoboletos::boletoEmAberto(dm.banco(), vinculoboletos::Registro::Parcela, l.codigo))
                avisos << avisoBoletoEmAberto(l.parcela, l.vencimento, *b);
    } catch (const db::Erro& e) {
        soOLote(parcelas, lote);
        dialogos().erro(e.mensagem());
        return;
    }
    soOLote(parcelas, lote);
    if (!avisos.isEmpty() && !dialogos().simNao(vinculoboletos::perguntaNoBalcao(avisos), {}, Icone::Aviso))
        return;
    if (const std::optional<int> n = baixarPeriodo(dm, parcelas, lote, *de, *ate, hoje))
        dialogos().informacao(mensagemMultiplo(*n));
}

void renegociacao(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, const QDate& hoje)
{
    if (!dialogos().simNao(txt(MsgConfirmaRenegociacao), {}, Icone::Pergunta))
        return;
    const std::optional<QDate> de = perguntarData(MsgVencimentoInicialReneg, hoje);
    if (!de)
        return;
    const std::optional<QDate> ate = perguntarData(MsgVencimentoFinalReneg, hoje);
    if (!ate)
        return;
    const std::optional<QString> v =
        dialogos().entrada(txt(TituloParcelamento), txt(MsgValorReneg), QStringLiteral("0"));
    if (!v)
        return;
    const std::optional<Currency> x = Currency::parse(v->trimmed());
    if (!x || *x < Currency()) {
        dialogos().informacao(txt(MsgValorInvalido));
        return;
    }
    QStringList boletos;
    switch (renegociar(dm, parcelas, lote, *de, *ate, *x, &boletos)) {
    case ResultadoRenegociacao::Feita:
        dialogos().informacao(txt(MsgSucesso));
        break;
    case ResultadoRenegociacao::SemPosteriores:
        dialogos().informacao(txt(MsgErroCalculo));
        break;
    case ResultadoRenegociacao::ValorNegativo:
        dialogos().informacao(
            QStringLiteral("Com esse valor alguma parcela posterior ficaria negativa.  Refaça a operação"));
        break;
    case ResultadoRenegociacao::BoletosEmAberto:
        dialogos().aviso(mensagemBoletosEmAberto(boletos));
        break;
    case ResultadoRenegociacao::Falhou:
        break;
    }
}

void exclusaoDoPlano(TdmDados& dm, db::Table& parcelas, const ChaveLote& lote, bool somenteLeitura)
{
    if (!dialogos().simNao(txt(MsgConfirmaExclusao), {}, Icone::Aviso))
        return;
    if (somenteLeitura) {
        dialogos().informacao(txt(MsgSemPermissaoExcluir));
        return;
    }
    try {
        if (parcelas.state() != db::Estado::Navegacao)
            parcelas.cancel();
        db::Transacao t(dm.banco());
        const int n = dm.banco().executar(
            QStringLiteral("DELETE FROM parcelamento WHERE Loteamento = ? AND Quadra = ? AND Lote = ?"),
            {static_cast<double>(lote.loteamento), lote.quadra, static_cast<double>(lote.lote)});
        dm.Log(parcelas.objeto(), QStringLiteral("Exclusão"), QString(),
               QStringLiteral("Plano do lote %1 / %2 / %3").arg(lote.loteamento).arg(lote.quadra).arg(lote.lote),
               QStringLiteral("%1 parcela(s)").arg(n));
        t.confirmar();
        soOLote(parcelas, lote);
        dialogos().informacao(txt(MsgSucesso));
    } catch (const db::Erro& e) {
        soOLote(parcelas, lote);
        dialogos().erroComDetalhes(txt(MsgErroProcessar), e.mensagem());
    }
}

} // namespace parcelamento
