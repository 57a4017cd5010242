#include "rentals/comissoes/comissoes_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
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

} // namespace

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
    const Divisao d = dividirValor(t.campo(C::Valor).asCurrency(), *percentual);
    const QVariant data = t.campo(C::Data).value();
    const QVariant imovel = t.campo(C::Imovel).value();
    return emTransacao(t, [&] {
        if (!t.edit())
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
    const QString corretor = t.campo(C::Corretor).asString();
    const Currency valor = t.campo(C::Valor).asCurrency();
    return emTransacao(t, [&] {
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
        if (!t.edit())
            return Resultado::Falhou;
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
