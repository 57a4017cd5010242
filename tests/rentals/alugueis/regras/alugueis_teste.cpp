/*
 * Prepares a small rental database for each test and reads the results back as plain structs.
 * SetUp writes the fixed rows with SQL, and tests then add rents through the data module's own
 * table. The readers query the database directly, so they see what was stored and not what a table
 * object holds in memory. The template bodies can live here and not in the header because both
 * backends are instantiated at the end.
 */
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace alugteste2 {

using regrasteste::gravar;

// `texto` has to be a well-formed amount, because the parse result is dereferenced directly.
Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

template <typename B>
void OperacoesTeste<B>::SetUp()
{
    regrasteste::RegrasTeste<B>::SetUp();
    // A skip or fatal failure in the base only leaves the base function, so it is checked here
    // before the connection is used.
    if (this->IsSkipped() || this->HasFatalFailure())
        return;
    db::Database& b = this->banco();
    // Emptied first so that exactly one settings row exists, whatever the base setup put there.
    b.executar(QStringLiteral("DELETE FROM configuracoes"));
    // The boolean is bound and not written into the SQL, because PostgreSQL does not accept 0 for
    // a boolean column.
    b.executar(QStringLiteral("INSERT INTO configuracoes (multa, multa_dias, juros, multa_diaria, diaria_maximo, "
                              "aluguelAdiantado) VALUES (2, 5, 1, 0.33, 30, ?)"),
               {false});
    b.executar(QStringLiteral("DELETE FROM dados"));
    b.executar(QStringLiteral("INSERT INTO dados (nome, endereco) VALUES ('Imobiliária Sol', 'Av. Brasil, 100')"));
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (1, 'Ana Souza'), (2, 'Beto Lima')"));
    // Client 1 is the tenant and client 2 the owner. The fee of 10 percent matches the 100,00 that
    // aluguel() books on a rent of 1.000,00, and the contract from January to December gives the
    // twelve instalments behind its "%1/12".
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, proprietario, endereco, bairro, cidade, "
                              "porcentagem, contrato, inicio, fim, desconto, multa_aluguel, adiantado) VALUES (15, 1, "
                              "2, 'Rua das Flores, 10', 'Centro', 'Campinas', 10, 'C-15', ?, ?, 50, 0, ?)"),
               {QDate(2025, 1, 10), QDate(2025, 12, 10), false});
    seletor(2);
}

template <typename B>
qint64 OperacoesTeste<B>::aluguel(const QDate& vencimento, const QVariantMap& extra, bool semComissao)
{
    db::Database& b = this->banco();
    QVariant cod;
    // The fee row comes first because the rent stores its code. MAX(codigo) finds the row just
    // inserted as long as codes grow and nobody else writes.
    if (!semComissao) {
        b.executar(QStringLiteral("INSERT INTO c_debitos (imovel, ano, mes, descricao, vencimento, valor, credito) "
                                  "VALUES (15, ?, ?, 'Comissão da Imobiliária', ?, 100, ?)"),
                   {double(vencimento.year()), QStringLiteral("M%1").arg(vencimento.month()), vencimento, true});
        cod = b.valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos"));
    }
    QVariantMap v{{QStringLiteral("Imovel"), 15.0},
                  {QStringLiteral("Ano"), double(vencimento.year())},
                  {QStringLiteral("Mes"), QStringLiteral("M%1").arg(vencimento.month())},
                  {QStringLiteral("Pagar"), 1000.0},
                  {QStringLiteral("Vencimento"), vencimento},
                  {QStringLiteral("Repasse"), false},
                  {QStringLiteral("Parcela"), QStringLiteral("%1/12").arg(vencimento.month())}};
    if (!semComissao)
        v[QStringLiteral("Cod_CDebito")] = cod.toDouble();
    // Applied last so that the caller's values win. Keys have to match the spelling above, as the
    // map is case-sensitive: "Pagar" replaces 1000, "pagar" would add a second entry. The fee row
    // is not affected and stays at property 15 and 100,00.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        v[it.key()] = it.value();
    gravar(*this->dm->TblAlugueis, v);
    return b.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
}

// Gives 0 when the rent has no fee row or does not exist.
template <typename B>
qint64 OperacoesTeste<B>::comissaoDe(qint64 aluguel)
{
    return this->banco()
        .valor(QStringLiteral("SELECT cod_cdebito FROM alugueis WHERE codigo = ?"), {double(aluguel)})
        .toLongLong();
}

template <typename B>
LinhaAluguel OperacoesTeste<B>::lerAluguel(qint64 codigo)
{
    db::Query q(this->banco(), QStringLiteral("SELECT * FROM alugueis WHERE codigo = :c"));
    // The schema supplies the column types, since SQLite has no date or boolean storage of its own
    // and the typed reads below have to agree on both backends.
    q.setTipos(*esquema::porTabela(QStringLiteral("Alugueis")));
    q.bind(QStringLiteral("c"), double(codigo));
    q.open();
    LinhaAluguel l;
    // A rent that does not exist comes back as the default struct, which looks the same as an
    // unpaid one.
    if (q.eof())
        return l;
    // Keeps null apart from zero: a rent never paid gives nullopt, one paid with 0,00 gives a
    // value.
    auto moeda = [&](const char* c) {
        const db::Field& f = q.campo(QString::fromLatin1(c));
        return f.isNull() ? std::nullopt : std::optional<Currency>(f.asCurrency());
    };
    l.pago = moeda("Pago");
    l.credito = moeda("Credito");
    l.dtPagamento = q.campo(campos::Alugueis::Dt_pagamento).asDate();
    l.dtRepasse = q.campo(campos::Alugueis::DtRepasse).asDate();
    l.repasse = q.campo(campos::Alugueis::Repasse).asBoolean();
    l.descricao = q.campo(campos::Alugueis::Descricao).asString();
    return l;
}

template <typename B>
QList<LinhaCaixa> OperacoesTeste<B>::caixa()
{
    // Ordered by code so that tests can address the entries by position.
    db::Query q(this->banco(), QStringLiteral("SELECT * FROM caixa ORDER BY codigo"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
    q.open();
    QList<LinhaCaixa> r;
    // The values are matched by position, so their order has to follow the field order of
    // LinhaCaixa.
    for (; !q.eof(); q.next())
        r << LinhaCaixa{q.campo(campos::Caixa::Conta).asString(),   q.campo(campos::Caixa::Descricao).asString(),
                        q.campo(campos::Caixa::Valor).asCurrency(), q.campo(campos::Caixa::Entrada).asBoolean(),
                        q.campo(campos::Caixa::Caixa).asInteger(),  q.campo(campos::Caixa::Data).asDate()};
    return r;
}

template <typename B>
QList<LinhaRecibo> OperacoesTeste<B>::recibos()
{
    db::Query q(this->banco(), QStringLiteral("SELECT * FROM recibo ORDER BY codigo"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Recibo")));
    q.open();
    QList<LinhaRecibo> r;
    for (; !q.eof(); q.next()) {
        LinhaRecibo l;
        auto s = [&](const char* c) { return q.campo(QString::fromLatin1(c)).asString(); };
        l.nome = s("Nome");
        l.endereco = s("Endereco");
        l.periodo = s("Periodo");
        l.descricao = s("Descricao");
        l.consideracoes = s("Consideracoes");
        l.parcela = s("Parcela");
        l.contrato = s("Contrato");
        l.alternativo = s("Alternativo");
        l.valor = q.campo(campos::Recibo::Valor).asCurrency();
        l.multa = q.campo(campos::Recibo::Multa).asCurrency();
        l.total = q.campo(campos::Recibo::Total).asCurrency();
        l.proprietario = q.campo(campos::Recibo::Proprietario).asLargeInt();
        l.pagador = q.campo(campos::Recibo::Pagador).asLargeInt();
        l.data = q.campo(campos::Recibo::Data).asDate();
        r << l;
    }
    return r;
}

// A missing fee row and a fee of zero both give zero.
template <typename B>
Currency OperacoesTeste<B>::valorComissao(qint64 codigo)
{
    db::Query q(this->banco(), QStringLiteral("SELECT valor FROM c_debitos WHERE codigo = :c"));
    q.setTipos(*esquema::porTabela(QStringLiteral("C_Debitos")));
    q.bind(QStringLiteral("c"), double(codigo));
    q.open();
    return q.eof() ? Currency() : q.campo(campos::C_Debitos::Valor).asCurrency();
}

template <typename B>
Currency OperacoesTeste<B>::saldoCaixa()
{
    Currency s;
    // Entries in are added and the rest subtracted: 1.000,00 in and 100,00 out leave 900,00. An
    // empty cash book gives zero.
    for (const LinhaCaixa& c : caixa())
        s = c.entrada ? s + c.valor : s - c.valor;
    return s;
}

// A further backend needs its own line here, or its tests will not link.
template class OperacoesTeste<dmteste::Sqlite>;
template class OperacoesTeste<dmteste::Postgres>;

} // namespace alugteste2
