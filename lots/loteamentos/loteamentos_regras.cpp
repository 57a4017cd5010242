#include "lots/loteamentos/loteamentos_regras.h"

#include "modelo/campos.h"
#include "modelo/sementes.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"

#include <QtCore/QSet>
#include <cmath>

namespace loteamentos {

namespace L = campos::Lotes_;

bool SomenteDigitos(const QString& texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString ValidaNumeros(const QString& quadras, const QString& lotesPorQuadra)
{
    bool ok = false;
    if (!SomenteDigitos(quadras))
        return QStringLiteral("O campo Número de quadras precisa ser um valor numérico");
    const int q = quadras.toInt(&ok);
    if (!ok)
        return QStringLiteral("O campo Número de quadras ser número inteiro e positivo. Ex: 3.");
    if (q == 0)
        return QStringLiteral("O campo Número de quadras precisa ser número inteiro e positivo. Ex: 3.");
    if (!SomenteDigitos(lotesPorQuadra))
        return QStringLiteral("O campo Lotes por quadra precisa ser um valor numérico");
    const int l = lotesPorQuadra.toInt(&ok);
    if (!ok)
        return QStringLiteral("O campo  Lotes por quadra precisa ser número inteiro e positivo. Ex: 3.");
    if (l == 0)
        return QStringLiteral("O campo Lotes por quadra precisa ser número inteiro e positivo. Ex: 3.");
    return {};
}

double areaPadrao(std::optional<double> metragem, double frente, double lateral)
{
    if (metragem && *metragem != 0)
        return *metragem;
    return std::round(frente * lateral * 10000.0) / 10000.0;
}

QList<Bloco> blocosDoCadastro(int quadras, int lotesPorQuadra)
{
    QList<Bloco> r;
    for (int i = 1; i <= quadras; ++i)
        r << Bloco{QString::number(i), lotesPorQuadra};
    return r;
}

std::optional<QList<Bloco>> blocosDaGrade(const QList<QPair<QString, QString>>& linhas, QString* erro)
{
    QList<Bloco> r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString n = linhas[i].second.trimmed();
        if (n.isEmpty())
            continue;
        bool ok = false;
        const int lotes = n.toInt(&ok);
        if (!ok || lotes < 0) {
            if (erro)
                *erro = QStringLiteral("O Nº de lotes da linha %1 (quadra \"%2\") não é um número inteiro: \"%3\".  "
                                       "Nenhum lote foi criado.")
                            .arg(i + 1)
                            .arg(linhas[i].first, linhas[i].second);
            return std::nullopt;
        }
        r << Bloco{linhas[i].first, lotes};
    }
    return r;
}

ResultadoCriacao criarLotes(db::Table& lotes, int loteamento, const QList<Bloco>& blocos, const Padrao& padrao)
{
    ResultadoCriacao r;
    if (padrao.valor < Currency() || padrao.frente < 0 || padrao.lateral < 0 || padrao.area < 0) {
        r.erro = QStringLiteral("O valor, a frente, a lateral e a metragem padrão não podem ser negativos.  Nenhum "
                                "lote foi criado.");
        return r;
    }
    db::Database& banco = lotes.banco();
    // The lots there already, by block (ignoring case) and number.
    QSet<QString> existentes;
    {
        db::Query q(banco, QStringLiteral("SELECT quadra, lote FROM lotes_ WHERE loteamento = ?"));
        q.addBindValue(static_cast<double>(loteamento));
        q.open();
        for (; !q.eof(); q.next())
            existentes.insert(q.field(0).asString().toLower() + QLatin1Char('\n') +
                              QString::number(std::llround(q.field(1).asFloat())));
    }
    try {
        if (lotes.state() != db::Estado::Navegacao)
            lotes.cancel();
        db::Transacao transacao(banco);
        for (const Bloco& b : blocos) {
            for (int j = 1; j <= b.lotes; ++j) {
                const QString chave = b.quadra.toLower() + QLatin1Char('\n') + QString::number(j);
                if (existentes.contains(chave)) {
                    ++r.existentes;
                    continue;
                }
                if (!lotes.append()) {
                    r.criados = 0;
                    r.erro = QStringLiteral("A gravação de um lote foi recusada.  Nenhum lote foi criado.");
                    return r;
                }
                lotes.campo(L::Loteamento).setAsFloat(loteamento);
                lotes.campo(L::Quadra).setAsString(b.quadra);
                lotes.campo(L::Lote).setAsFloat(j);
                lotes.campo(L::Frente).setAsFloat(padrao.frente);
                lotes.campo(L::Fundo).setAsFloat(padrao.lateral);
                lotes.campo(L::Area).setAsFloat(padrao.area);
                lotes.campo(L::Valor).setAsCurrency(padrao.valor);
                lotes.campo(L::Cliente).setAsFloat(0);
                lotes.campo(L::Status).setAsFloat(esquema::StatusLoteGerado);
                if (!lotes.post()) {
                    lotes.cancel();
                    r.criados = 0;
                    r.erro = QStringLiteral("A gravação de um lote foi recusada.  Nenhum lote foi criado.");
                    return r;
                }
                existentes.insert(chave);
                ++r.criados;
            }
        }
        transacao.confirmar();
        r.gravado = true;
    } catch (const db::Erro& e) {
        try {
            lotes.cancel();
            lotes.refresh();
        } catch (...) {
            // The first failure is the one reported below; a failed re-read only leaves the cursor as it was.
        }
        r.criados = 0;
        r.erro = QStringLiteral("Não foi possível criar os lotes.  Nenhum lote foi criado.\n") + e.mensagem();
        return r;
    }
    lotes.refresh();
    return r;
}

Dependentes dependentesDoLoteamento(db::Database& banco, int loteamento)
{
    const double l = loteamento;
    Dependentes d;
    d.lotes = banco.valor(QStringLiteral("SELECT COUNT(*) FROM lotes_ WHERE loteamento = ?"), {l}).toInt();
    d.parcelas = banco.valor(QStringLiteral("SELECT COUNT(*) FROM parcelamento WHERE loteamento = ?"), {l}).toInt();
    d.medidas = banco
                    .valor(QStringLiteral("SELECT COUNT(*) FROM medidas_lotes WHERE lote IN (SELECT codigo FROM lotes_ "
                                          "WHERE loteamento = ?)"),
                           {l})
                    .toInt();
    return d;
}

QString mensagemLoteamentoComDependentes(const Dependentes& d)
{
    return QStringLiteral("Este loteamento não pode ser excluído: ainda tem %1 lote(s), %2 parcela(s) e %3 medida(s).")
        .arg(d.lotes)
        .arg(d.parcelas)
        .arg(d.medidas);
}

} // namespace loteamentos
