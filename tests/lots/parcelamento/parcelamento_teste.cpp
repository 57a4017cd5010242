#include "tests/lots/parcelamento/parcelamento_teste.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <cmath>

namespace parcelasteste {

namespace {

QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

template <typename B>
void ParcelasTeste<B>::SetUp()
{
    regrasteste::RegrasTeste<B>::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure())
        return;
    bd().executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (3, 'Jardim das Flores')"));
    bd().executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (5, 'Vila Nova')"));
    bd().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (9, 'Carla Dias')"));
    bd().executar(QStringLiteral("INSERT INTO lotes_ (codigo, loteamento, quadra, lote, cliente, endereco) "
                                 "VALUES (45, 3, 'B', 7, 9, 'Rua das Acácias, 70')"));
    bd().executar(QStringLiteral("INSERT INTO lotes_ (codigo, loteamento, quadra, lote, cliente, endereco) "
                                 "VALUES (46, 5, 'C', 2, 0, 'Rua Um, 2')"));
    encargos(2, 5, 1, 0.1, 30);
    this->dm->definirSelecaoCaixa(std::make_unique<SeletorFixo>(2));
}

template <typename B>
void ParcelasTeste<B>::encargos(double multa, double dias, double juros, double diaria, double maximo)
{
    bd().executar(QStringLiteral("UPDATE configuracoes SET multa = ?, multa_dias = ?, juros = ?, multa_diaria = ?, "
                                 "diaria_maximo = ?"),
                  {multa, dias, juros, diaria, maximo});
    this->dm->TblConfiguracoes->refresh();
    this->dm->TblConfiguracoes->first();
}

template <typename B>
qint64 ParcelasTeste<B>::parcela(const parcelamento::ChaveLote& l, const char* pagar, const QDate& vencimento,
                                 const QString& numero, double barras, const QDate& pago, const char* valorPago,
                                 bool gerada)
{
    bd().executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, pagar, pago, vencimento, "
                                 "dt_pagamento, parcela, barras, descricao, dt_cadastro) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {static_cast<double>(l.loteamento), l.quadra, static_cast<double>(l.lote),
                   QVariant::fromValue(reais(pagar)), QVariant::fromValue(reais(valorPago)), vencimento, data(pago),
                   numero, barras, QStringLiteral("Parcela ") + numero, data(gerada ? QDate(2023, 12, 1) : QDate())});
    return bd().valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toLongLong();
}

template <typename B>
void ParcelasTeste<B>::naParcela(const parcelamento::ChaveLote& l, qint64 codigo)
{
    parcelas().setFiltro(parcelamento::filtroLote(l));
    parcelas().refresh();
    ASSERT_TRUE(parcelas().locate(QStringLiteral("Codigo"), static_cast<double>(codigo)));
}

template <typename B>
QList<Linha> ParcelasTeste<B>::doLote(const parcelamento::ChaveLote& l)
{
    db::Query q(bd(), QStringLiteral("SELECT * FROM parcelamento WHERE loteamento = ? AND quadra = ? AND lote = ? "
                                     "ORDER BY vencimento, codigo"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Parcelamento")));
    q.addBindValue(static_cast<double>(l.loteamento));
    q.addBindValue(l.quadra);
    q.addBindValue(static_cast<double>(l.lote));
    q.open();
    QList<Linha> r;
    for (; !q.eof(); q.next())
        r << Linha{q.campo(campos::Parcelamento::Codigo).asLargeInt(),
                   q.campo(campos::Parcelamento::Pagar).asCurrency(),
                   q.campo(campos::Parcelamento::Pago).asCurrency(),
                   q.campo(campos::Parcelamento::Vencimento).asDate(),
                   q.campo(campos::Parcelamento::Dt_pagamento).asDate(),
                   std::llround(q.campo(campos::Parcelamento::Loteamento).asFloat()),
                   q.campo(campos::Parcelamento::Quadra).asString(),
                   std::llround(q.campo(campos::Parcelamento::Lote).asFloat())};
    return r;
}

template <typename B>
Linha ParcelasTeste<B>::linha(qint64 codigo)
{
    for (const parcelamento::ChaveLote& l : {loteB7, parcelamento::ChaveLote{5, QStringLiteral("C"), 2}})
        for (const Linha& x : doLote(l))
            if (x.codigo == codigo)
                return x;
    ADD_FAILURE() << "parcela " << codigo << " não encontrada";
    return {};
}

template <typename B>
QList<Recibo> ParcelasTeste<B>::recibos()
{
    db::Query q(bd(), QStringLiteral("SELECT * FROM recibo ORDER BY codigo"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Recibo")));
    q.open();
    QList<Recibo> r;
    for (; !q.eof(); q.next())
        r << Recibo{q.campo(campos::Recibo::Nome).asString(),
                    q.campo(campos::Recibo::Endereco).asString(),
                    q.campo(campos::Recibo::Periodo).asString(),
                    q.campo(campos::Recibo::Parcela).asString(),
                    q.campo(campos::Recibo::Descricao).asString(),
                    q.campo(campos::Recibo::Valor).asCurrency(),
                    q.campo(campos::Recibo::Multa).asCurrency(),
                    q.campo(campos::Recibo::Total).asCurrency(),
                    std::llround(q.campo(campos::Recibo::Proprietario).asFloat()),
                    q.campo(campos::Recibo::Data).asDate()};
    return r;
}

template <typename B>
QList<EntradaCaixa> ParcelasTeste<B>::caixa()
{
    db::Query q(bd(), QStringLiteral("SELECT * FROM caixa ORDER BY codigo"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
    q.open();
    QList<EntradaCaixa> r;
    for (; !q.eof(); q.next())
        r << EntradaCaixa{q.campo(campos::Caixa::Conta).asString(),   q.campo(campos::Caixa::Descricao).asString(),
                          q.campo(campos::Caixa::Valor).asCurrency(), q.campo(campos::Caixa::Entrada).asBoolean(),
                          q.campo(campos::Caixa::Data).asDate(),      q.campo(campos::Caixa::Caixa).asInteger()};
    return r;
}

template class ParcelasTeste<dmteste::Sqlite>;
template class ParcelasTeste<dmteste::Postgres>;

} // namespace parcelasteste
