/*
 * Writes single rows for the tax-file tests from plain C++ values, on top of a database whose
 * tables exist once the constructor has run. Each insert binds its values by position, so the
 * column list, the question marks and the value list must stay in the same order. Money and dates
 * that may be missing go through two small converters first. The methods check nothing about
 * related rows: a test that needs a rent's property or a lot's buyer inserts that too, using the
 * same code.
 */
#include "tests/reports/fiscal/banco_fiscal.h"

#include "modelo/dm_banco.h"
#include "platform/db/nomes.h"
#include "tests/support/pg.h"

namespace fiscalteste {

namespace {

QVariant dinheiro(Currency c)
{
    return c.toDouble();
}

// An invalid date, such as the default of an unset struct field, becomes a null that still carries
// the date type, so the column reads as empty.
QVariant dataOuNula(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

bool pgDisponivel()
{
    return nivotest::pgDisponivel();
}

Banco::Banco(bool pg) : BancoNovo(pg)
{
    // The inserts below need the tables, so they are created here, before a test can reach any
    // other method.
    dmbanco::criarSeVazio(db());
}

Banco::~Banco() {}

void Banco::pessoa(qint64 codigo, const QString& documento, const QString& nome)
{
    db().executar(QStringLiteral("INSERT INTO clientes (codigo, cpf_cnpj, nome) VALUES (?, ?, ?)"),
                  {double(codigo), documento, nome});
}

void Banco::imovel(const Imovel& i)
{
    db().executar(QStringLiteral("INSERT INTO imoveis (codigo, status, cliente, proprietario, contrato, inicio, "
                                 "alterado, valor_venda, endereco, cep, cidade, uf) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {double(i.codigo), i.status, double(i.cliente), double(i.proprietario), i.contrato,
                   dataOuNula(i.inicio), dataOuNula(i.alterado), dinheiro(i.valorVenda), i.endereco, i.cep, i.cidade,
                   i.uf});
}

// Short form for a rent still open: payment, date, description and charges are left out of the
// insert, so those columns keep whatever the table gives by default.
void Banco::aluguel(qint64 imovel, const QDate& vencimento, Currency pagar)
{
    db().executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar) VALUES (?, ?, ?)"),
                  {double(imovel), vencimento, dinheiro(pagar)});
}

// Amounts left unset are written as zero, not null, while a missing payment date and a fee code of
// 0 are written as null.
void Banco::aluguel(const Aluguel& a)
{
    db().executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, pago, dt_pagamento, descricao, "
                                 "iptu, cond, cod_cdebito) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {double(a.imovel), a.vencimento, dinheiro(a.pagar), dinheiro(a.pago), dataOuNula(a.pagamento),
                   a.descricao, dinheiro(a.iptu), dinheiro(a.cond),
                   a.comissao ? QVariant(double(a.comissao)) : QVariant(QMetaType(QMetaType::Double))});
}

qint64 Banco::comissao(qint64 imovel, const QDate& vencimento, Currency valor)
{
    db().executar(QStringLiteral("INSERT INTO c_debitos (imovel, vencimento, valor) VALUES (?, ?, ?)"),
                  {double(imovel), vencimento, dinheiro(valor)});
    // The insert does not return its code, so the highest one is read back; this holds while codes
    // grow and nobody else inserts in between.
    return db().valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos")).toLongLong();
}

void Banco::lote(const Lote& l)
{
    db().executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, status, cliente, valor, endereco, "
                                 "cep, inicio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {l.loteamento, l.quadra, l.lote, l.status, double(l.cliente), dinheiro(l.valor), l.endereco, l.cep,
                   dataOuNula(l.inicio)});
}

void Banco::contratoLote(qint64 codigo, double loteamento, const QString& quadra, const QString& lote, qint64 comprador,
                         const QDate& data)
{
    db().executar(QStringLiteral("INSERT INTO contrato (codigo, tipo, loteamento, quadra, lote, comprador, data) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {int(codigo), QStringLiteral("Lote"), loteamento, quadra, lote, double(comprador), dataOuNula(data)});
}

// Called without the last two arguments it makes an unpaid instalment: zero paid and a null
// payment date.
void Banco::parcela(double loteamento, const QString& quadra, double lote, const QDate& vencimento, Currency pagar,
                    Currency pago, const QDate& pagamento)
{
    db().executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, vencimento, pagar, pago, "
                                 "dt_pagamento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {loteamento, quadra, lote, vencimento, dinheiro(pagar), dinheiro(pago), dataOuNula(pagamento)});
}

void Banco::loteamento(qint64 codigo, const QString& nome, const QString& cidade, const QString& estado)
{
    db().executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento, cidade, estado) VALUES (?, ?, ?, ?)"),
                  {int(codigo), nome, cidade, estado});
}

void Banco::municipio(const QString& nome, const QString& codigo, const QString& uf)
{
    db().executar(QStringLiteral("INSERT INTO municipios (municipio, cod_municipio, uf) VALUES (?, ?, ?)"),
                  {nome, codigo, uf});
}

void Banco::municipioIbge(const QString& nome, const QString& codigo)
{
    db().executar(QStringLiteral("INSERT INTO municipios_ibge (municipio, codmun) VALUES (?, ?)"), {nome, codigo});
}

void Banco::empresa(const QString& nome, const QString& cnpj, const QString& uf, const QString& cidade,
                    const QString& ie)
{
    // There is no WHERE, so the company row must already exist; on an empty table this changes
    // nothing.
    db().executar(QStringLiteral("UPDATE dados SET nome = ?, cnpj = ?, uf = ?, cidade = ?, ie = ?"),
                  {nome, cnpj, uf, cidade, ie});
}

qint64 Banco::contar(const QString& tabela)
{
    // A table name cannot be bound as a parameter, so it is joined to the text after being quoted
    // as an identifier.
    return db().valor(QStringLiteral("SELECT COUNT(*) FROM ") + db::identificador(tabela)).toLongLong();
}

// The text must be a valid amount, since the parse result is dereferenced unchecked.
Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

} // namespace fiscalteste
