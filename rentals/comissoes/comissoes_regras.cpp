#include "rentals/comissoes/comissoes_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"

#include <cmath>
#include <limits>

namespace comissoes {

namespace {

namespace C = campos::Comissao;

// Runs a write of several rows as one transaction; a failure shows what
// failed, rolls back and re-reads the table.
Resultado emTransacao(db::Table& t, const std::function<Resultado()>& corpo)
{
    Resultado r = Resultado::Falhou;
    try {
        db::Transacao transacao(t.banco());
        r = corpo();
        if (r == Resultado::Feito)
            transacao.confirmar();
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível gravar a comissão.\n") + e.mensagem());
        r = Resultado::Falhou;
    }
    if (r != Resultado::Feito) {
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

// The commission as the screen shows it when the clerk acts.
struct Visto {
    db::Marcador linha;
    Currency valor;
    QString corretor;
};

Visto visto(db::Table& t)
{
    return {t.bookmark(), valorEmCentavos(t.campo(C::Valor).asCurrency()), t.campo(C::Corretor).asString()};
}

// Inside the transaction that writes: holds the commission's row against
// other stations until the commit and reads it again. When another station
// paid, split, changed or deleted it since the screen showed it, says so and
// gives false: the caller writes nothing.
bool releSemMudanca(db::Table& t, const Visto& v)
{
    db::Database& banco = t.banco();
    const QString rid = QString::fromLatin1(db::ColunaRid);
    const QString recusa = QStringLiteral("  Nada foi gravado.  A tela foi atualizada com a comissão como ela está "
                                          "agora: confira-a e, se ainda for preciso, refaça a operação.");
    if (!v.linha.valido() || db::travarLinhas(banco, t.tableName(), rid, v.linha.rid) == 0) {
        dialogos().informacao(QStringLiteral("Esta comissão foi excluída em outra estação.") + recusa);
        return false;
    }
    db::Query q(banco,
                QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                    .arg(db::identificador(C::Valor), db::identificador(C::Finalizado), db::identificador(C::Corretor),
                         db::identificador(t.tableName()), db::identificador(rid)));
    q.setTipos(t.definicao());
    q.addBindValue(v.linha.rid);
    q.open();
    if (q.eof()) {
        dialogos().informacao(QStringLiteral("Esta comissão foi excluída em outra estação.") + recusa);
        return false;
    }
    if (q.campo(C::Finalizado).asBoolean()) {
        dialogos().informacao(QStringLiteral("Esta comissão já foi paga em outra estação.") + recusa);
        return false;
    }
    const Currency valor = valorEmCentavos(q.campo(C::Valor).asCurrency());
    if (valor != v.valor || q.campo(C::Corretor).asString() != v.corretor) {
        dialogos().informacao(
            QStringLiteral("Esta comissão foi alterada em outra estação (dividida ou corrigida): a tela mostrava "
                           "R$ %1 e agora ela é de R$ %2.")
                .arg(v.valor.toString(), valor.toString()) +
            recusa);
        return false;
    }
    return true;
}

} // namespace

Currency valorEmCentavos(Currency valor)
{
    return valor.arredondadoCentavos();
}

Divisao dividirValor(Currency valor, double percentual)
{
    Divisao d;
    d.corretor = valor.vezes(static_cast<long double>(percentual) / 100.0L).arredondadoCentavos();
    d.agencia = valor - d.corretor;
    return d;
}

std::optional<double> lerPercentual(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto n = formato::lerNumero(t))
        return *n;
    return std::numeric_limits<double>::quiet_NaN();
}

Resultado dividir(db::Table& t, std::optional<double> percentual)
{
    if (!t.active() || t.isEmpty())
        return Resultado::SemRegistro;
    if (t.state() != db::Estado::Navegacao && !t.post())
        return Resultado::Falhou;
    if (t.campo(C::Finalizado).asBoolean()) {
        dialogos().informacao(QStringLiteral("Este registro já foi pago"));
        return Resultado::Recusado;
    }
    if (!dialogos().simNao(QStringLiteral("Deseja realmente dividir esta comissão")))
        return Resultado::Desistiu;
    if (!percentual) {
        dialogos().informacao(QStringLiteral("A porcentagem não pode ser vazia"));
        return Resultado::Recusado;
    }
    if (!std::isfinite(*percentual) || *percentual < 0 || *percentual > 100) {
        dialogos().informacao(QStringLiteral("A porcentagem deve estar entre 0 e 100"));
        return Resultado::Recusado;
    }
    const Visto v = visto(t);
    const Divisao d = dividirValor(v.valor, *percentual);
    const QVariant data = t.campo(C::Data).value();
    const QVariant imovel = t.campo(C::Imovel).value();
    return emTransacao(t, [&] {
        if (!releSemMudanca(t, v))
            return Resultado::Recusado;
        if (!t.gotoBookmark(v.linha) || !t.edit())
            return Resultado::Falhou;
        t.campo(C::Valor).setAsCurrency(d.corretor);
        if (!t.post())
            return Resultado::Falhou;
        const db::Marcador linha = t.bookmark();
        if (!t.append())
            return Resultado::Falhou;
        t.campo(C::Valor).setAsCurrency(d.agencia);
        t.campo(C::Finalizado).setAsBoolean(false);
        t.campo(C::Data).setValue(data);
        t.campo(C::Imovel).setValue(imovel);
        if (!t.post())
            return Resultado::Falhou;
        t.gotoBookmark(linha);
        return Resultado::Feito;
    });
}

Resultado pagar(TdmDados& dm, db::Table& t, const EscolherCaixa& escolher)
{
    if (!t.active() || t.isEmpty())
        return Resultado::SemRegistro;
    if (t.state() != db::Estado::Navegacao && !t.post())
        return Resultado::Falhou;
    if (t.campo(C::Finalizado).asBoolean()) {
        dialogos().informacao(QStringLiteral("Pagamento já realizado"));
        return Resultado::Recusado;
    }
    if (!dialogos().simNao(QStringLiteral("Confirma o pagamento desta comissão")))
        return Resultado::Desistiu;
    std::optional<int> caixa;
    if (dialogos().simNao(QStringLiteral("Deseja realizar este lançamento no caixa"))) {
        for (;;) {
            const EscolhaCaixa e = escolher();
            if (e.tipo == EscolhaCaixa::Tipo::Cancelado)
                return Resultado::Cancelado;
            if (e.tipo == EscolhaCaixa::Tipo::Escolhido) {
                caixa = e.caixa;
                break;
            }
            dialogos().informacao(QStringLiteral("Informe um caixa válido"));
        }
    }
    const Visto v = visto(t);
    const QString& corretor = v.corretor;
    const Currency valor = v.valor;
    return emTransacao(t, [&] {
        if (!releSemMudanca(t, v))
            return Resultado::Recusado;
        if (caixa) {
            caixa::Lancamento l;
            l.data = dm.agora().date();
            l.caixa = caixa;
            l.conta = QStringLiteral("Lançamentos Gerais");
            l.descricao = QStringLiteral("Lançamento de Comissão ") + corretor;
            l.valor = valor;
            l.entrada = corretor.isEmpty();
            if (!caixa::lancar(dm, l))
                return Resultado::Falhou;
        }
        if (!t.gotoBookmark(v.linha) || !t.edit())
            return Resultado::Falhou;
        // The row keeps the amount paid, in cents, as the cash book has it.
        t.campo(C::Valor).setAsCurrency(valor);
        t.campo(C::Finalizado).setAsBoolean(true);
        return t.post() ? Resultado::Feito : Resultado::Falhou;
    });
}

db::Filtro filtroComissoes(const FiltroComissoes& f)
{
    using db::Filtro;
    const QString data = QString::fromLatin1(C::Data);
    QList<Filtro> partes{Filtro::maiorIgual(data, f.de), Filtro::menorIgual(data, f.ate)};
    if (f.paga)
        partes << Filtro::igual(QString::fromLatin1(C::Finalizado), *f.paga);
    if (!f.corretor.isEmpty())
        partes << Filtro::igual(QString::fromLatin1(C::Corretor), f.corretor);
    if (f.imovel)
        partes << Filtro::igual(QString::fromLatin1(C::Imovel), *f.imovel);
    return Filtro::e(partes);
}

} // namespace comissoes
