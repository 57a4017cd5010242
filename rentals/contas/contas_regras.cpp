#include "rentals/contas/contas_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/telas.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/contas/contas_gravacao.h"
#include "rentals/contas/contas_tela.h"
#include "rentals/datas_dinheiro.h"

namespace contas {

namespace {

namespace C = campos::Contas;

std::optional<int> codigo(const db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    return qRound(f.asFloat());
}

void definirTexto(db::Table& t, const char* campo, const QString& valor)
{
    if (valor.isEmpty())
        t.campo(QString::fromLatin1(campo)).clear();
    else
        t.campo(QString::fromLatin1(campo)).setAsString(valor);
}

void definirCodigo(db::Table& t, const char* campo, std::optional<int> valor)
{
    db::Field& f = t.campo(QString::fromLatin1(campo));
    if (!valor)
        f.clear();
    else if (f.tipo() == db::TipoCampo::Integer)
        f.setAsInteger(*valor);
    else
        f.setAsFloat(*valor);
}

// While a bill is paid, the bills screen's account combo is not read: the
// bill keeps its own description.
struct SemContaDaTela : IContasTela {
    QString descricao() const override { return {}; }
    telas::Registro<IContasTela> registro{this};
};

} // namespace

QList<QDate> vencimentosParcelas(const QDate& primeiro, int n)
{
    QList<QDate> r;
    QDate d = primeiro;
    for (int i = 0; i < n; ++i) {
        r << d;
        d = imoveis::calculames(1, d);
    }
    return r;
}

ContaDigitada contaDigitada(db::Table& t)
{
    ContaDigitada c;
    c.descricao = t.campo(C::Descricao).asString();
    c.tipo = t.campo(C::Tipo).asBoolean();
    c.valor = t.campo(C::Valor).asCurrency();
    c.vencimento = t.campo(C::Vencimento).asDate();
    c.categoria = t.campo(C::Categoria).asString();
    c.caixa = codigo(t.campo(C::Caixa));
    c.descreve = t.campo(C::Descreve).asString();
    c.fornecedor = codigo(t.campo(C::Fornecedor));
    c.imovel = codigo(t.campo(C::Imovel));
    c.numDuplicata = t.campo(C::NumDuplicata).asString();
    c.loteamento = codigo(t.campo(C::Loteamento));
    return c;
}

int gerarParcelas(db::Table& t, const ContaDigitada& c, int n)
{
    int gravadas = 0;
    for (const QDate& vencimento : vencimentosParcelas(c.vencimento, n)) {
        bool ok = false;
        try {
            if (t.append()) {
                definirTexto(t, C::Descricao, c.descricao);
                t.campo(C::Tipo).setAsBoolean(c.tipo);
                t.campo(C::Valor).setAsCurrency(c.valor);
                t.campo(C::Vencimento).setAsDate(vencimento);
                definirTexto(t, C::Categoria, c.categoria);
                definirCodigo(t, C::Caixa, c.caixa);
                definirTexto(t, C::Descreve, c.descreve);
                definirCodigo(t, C::Fornecedor, c.fornecedor);
                definirCodigo(t, C::Imovel, c.imovel.value_or(0));
                definirTexto(t, C::NumDuplicata, c.numDuplicata);
                definirCodigo(t, C::Loteamento, c.loteamento);
                t.campo(C::Pago).setAsBoolean(false);
                ok = t.post();
            }
        } catch (const db::Erro&) {
            ok = false;
        }
        if (ok) {
            ++gravadas;
        } else {
            if (t.state() != db::Estado::Navegacao)
                t.cancel();
            dialogos().erro(QStringLiteral("Erro ao gerar o parcelamento"));
        }
    }
    return gravadas;
}

Pagamento pagarConta(TdmDados& dm, db::Table& t)
{
    if (!t.active() || t.isEmpty())
        return Pagamento::SemConta;
    if (t.state() != db::Estado::Navegacao && !t.post())
        return Pagamento::Falhou;
    if (t.campo(C::Pago).asBoolean())
        return Pagamento::JaPaga;
    if (!dialogos().simNao(QStringLiteral("Confirma Pagamento")))
        return Pagamento::Desistiu;
    const bool lancar = dialogos().simNao(QStringLiteral("Deseja realizar este lançamento no caixa"));

    SemContaDaTela semConta;
    const Pagamento r = [&] {
        try {
            db::Transacao transacao(dm.banco());
            // Another station may have paid the bill while the clerk answered:
            // decide again on the row as it stands, held until the commit.
            const qint64 codigo = t.campo(C::Codigo).asLargeInt();
            if (db::travarLinhas(dm.banco(), QString::fromLatin1(C::TABELA), QString::fromLatin1(C::Codigo),
                                 static_cast<double>(codigo)) == 0)
                throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("A conta foi excluída em outra estação."));
            db::Query q(dm.banco(), QStringLiteral("SELECT pago FROM contas WHERE codigo = :c"));
            q.setTipos(t.definicao());
            q.bind(QStringLiteral("c"), static_cast<double>(codigo));
            q.open();
            if (!q.eof() && q.campo(C::Pago).asBoolean()) {
                transacao.desfazer();
                dialogos().informacao(QStringLiteral("Esta conta já foi paga em outra estação. Nada foi gravado."));
                return Pagamento::JaPaga;
            }
            if (lancar) {
                const ContaDigitada c = contaDigitada(t);
                // A box deleted since the bill was typed would take an entry
                // that no box's balance shows.
                if (c.caixa && dm.banco()
                                       .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                                  .arg(db::identificador(campos::Caixas::TABELA),
                                                       db::identificador(campos::Caixas::Codigo)),
                                              {*c.caixa})
                                       .toLongLong() == 0) {
                    transacao.desfazer();
                    dialogos().informacao(MsgCaixaExcluido.arg(*c.caixa));
                    return Pagamento::CaixaInexistente;
                }
                const db::Field& imovel = t.campo(C::Imovel);
                caixa::Lancamento l;
                l.data = dm.agora().date();
                l.caixa = c.caixa;
                l.conta = imovel.isNull() ? QString() : QString::number(qRound64(imovel.asFloat()));
                l.descricao = c.descricao;
                l.valor = c.valor;
                l.entrada = c.tipo;
                l.categoria = c.categoria;
                l.descreve = c.descreve;
                l.fornecedor = c.fornecedor;
                if (!caixa::lancar(dm, l))
                    return Pagamento::Falhou;
            }
            PagandoConta pagando(dm);
            if (!t.edit())
                return Pagamento::Falhou;
            t.campo(C::Pago).setAsBoolean(true);
            if (!t.post())
                return Pagamento::Falhou;
            transacao.confirmar();
            return Pagamento::Paga;
        } catch (const db::Erro& e) {
            dialogos().erro(QStringLiteral("Não foi possível concluir o pagamento da conta.\n") + e.mensagem());
            return Pagamento::Falhou;
        }
    }();
    if (r == Pagamento::Falhou || r == Pagamento::JaPaga || r == Pagamento::CaixaInexistente) {
        // Rolled back: the bill is read again as it stands.
        try {
            if (t.state() != db::Estado::Navegacao)
                t.cancel();
            t.refresh();
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
    }
    return r;
}

db::Filtro filtroContas(const FiltroContas& f, const QDate& hoje)
{
    using db::Filtro;
    QList<Filtro> partes{Filtro::igual(QString::fromLatin1(C::Tipo), f.receber)};
    const QString pago = QString::fromLatin1(C::Pago);
    switch (f.situacao) {
    case Situacao::Todas:
        break;
    case Situacao::NaoPagas:
        partes << Filtro::igual(pago, false);
        break;
    case Situacao::Pagas:
        partes << Filtro::igual(pago, true);
        break;
    case Situacao::Vencidas:
        partes << Filtro::menor(QString::fromLatin1(C::Vencimento), hoje) << Filtro::igual(pago, false);
        break;
    }
    if (f.de.isValid())
        partes << Filtro::maiorIgual(QString::fromLatin1(C::Vencimento), f.de);
    if (f.ate.isValid())
        partes << Filtro::menorIgual(QString::fromLatin1(C::Vencimento), f.ate);
    if (f.fornecedor)
        partes << Filtro::igual(QString::fromLatin1(C::Fornecedor), *f.fornecedor);
    if (f.loteamento)
        partes << Filtro::igual(QString::fromLatin1(C::Loteamento), *f.loteamento);
    if (f.imovel)
        partes << Filtro::igual(QString::fromLatin1(C::Imovel), *f.imovel);
    return Filtro::e(partes);
}

QString tituloAba(bool receber)
{
    return receber ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar");
}

} // namespace contas
