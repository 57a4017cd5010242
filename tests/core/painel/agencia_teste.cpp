/*
 * Fills the database behind m_banco with the rows a test needs and reads back what the code under
 * test has left there. The settings methods update rows that must already exist, while the others
 * insert new ones, with fixed values for columns the tests do not vary. Where the table assigns
 * the code, the inserting method returns it, and the test passes it to the matching reader later.
 * Amounts come back through dinheiro, so they compare as Currency and not as floating point.
 */
#include "tests/core/painel/agencia_teste.h"

#include "platform/db/database.h"

namespace painelteste {

// There is no WHERE, so the value goes to every row of configuracoes; with an empty table nothing
// is stored.
void Agencia::carencia(double dias)
{
    m_banco.executar(QStringLiteral("UPDATE configuracoes SET multa_dias = ?"), {dias});
}

void Agencia::modeloCarta(const QString& texto)
{
    m_banco.executar(QStringLiteral("UPDATE configuracoes SET instrucoescarta = ?"), {texto});
}

// Changes only the row with codigo 1, which must be there beforehand. Street, district, state and
// telephone are fixed.
void Agencia::empresa(const QString& nome, const QString& cidade, const QString& site)
{
    m_banco.executar(QStringLiteral("UPDATE dados SET nome = ?, endereco = ?, bairro = ?, cidade = ?, uf = ?, "
                                    "telefone = ?, site = ? WHERE codigo = 1"),
                     {nome, QStringLiteral("Av. Goiás, 1500"), QStringLiteral("Centro"), cidade, QStringLiteral("GO"),
                      QStringLiteral("(62)3222-0000"), site});
}

// The caller chooses the code. The roles are separate columns, so one person can hold several at
// once. The quotes delimit the accented column name, and the values must follow the column order,
// as they are bound by position.
void Agencia::pessoa(const Pessoa& p)
{
    m_banco.executar(QStringLiteral("INSERT INTO clientes (codigo, nome, fax, endereco, bairro, cep, cidade, uf, "
                                    "locatario, locador, fiador, \"proprietário\", comprador) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p.codigo, p.nome, p.fax, QStringLiteral("Rua 7, 120"), QStringLiteral("Setor Oeste"),
                      QStringLiteral("74.000-000"), QStringLiteral("Goiânia"), QStringLiteral("GO"), p.locatario,
                      p.locador, p.fiador, p.proprietario, p.comprador});
}

// Here cep is the last column, whereas pessoa binds it before the city; keep each list in step
// with its own statement.
void Agencia::imovel(const Imovel& i)
{
    m_banco.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, inicio, fim, status, arquivomorto, "
                                    "endereco, bairro, cidade, uf, cep) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {i.codigo, i.cliente, i.inicio, i.fim, i.status, i.arquivoMorto, i.endereco,
                      QStringLiteral("Jardim Goiás"), QStringLiteral("Goiânia"), QStringLiteral("GO"),
                      QStringLiteral("74.810-100")});
}

// The binding order differs from the parameter order: mes and ano come last in the call but second
// and third in the row. A null pagamento or codDebito leaves its column null.
int Agencia::aluguel(int imovel, const QDate& vencimento, const Currency& pagar, const QVariant& pagamento,
                     const QString& parcela, const QVariant& codDebito, const QString& mes, int ano)
{
    m_banco.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento, dt_pagamento, "
                                    "parcela, cod_cdebito) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {imovel, mes, ano, QVariant::fromValue(pagar), vencimento, pagamento, parcela, codDebito});
    // Finds the row just inserted by taking the highest code, which holds while codes increase and
    // nothing else inserts in between.
    return m_banco.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toInt();
}

// The row is stored with credito true and a fixed description. The returned code can be given to
// aluguel as codDebito.
int Agencia::debito(int imovel, const Currency& valor)
{
    m_banco.executar(QStringLiteral("INSERT INTO c_debitos (imovel, descricao, valor, credito) VALUES (?, ?, ?, ?)"),
                     {imovel, QStringLiteral("Comissão da Imobiliária"), QVariant::fromValue(valor), true});
    return m_banco.valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos")).toInt();
}

void Agencia::loteamento(int codigo, const QString& nome)
{
    m_banco.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (?, ?)"), {codigo, nome});
}

// A plot is addressed by loteamento, quadra and lote together, the same three values that parcela
// and aviso take.
void Agencia::lote(int loteamento, const QString& quadra, int lote, const QVariant& cliente, const QVariant& inicio,
                   const QVariant& termino)
{
    m_banco.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente, inicio, termino) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {loteamento, quadra, lote, cliente, inicio, termino});
}

// Month, year and instalment label are constants, so they do not follow vencimento: a due date in
// July is still stored as Maio 2025, 3/60.
int Agencia::parcela(int loteamento, const QString& quadra, int lote, const QDate& vencimento, const Currency& pagar,
                     const QVariant& pagamento)
{
    m_banco.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, vencimento, pagar, "
                                    "dt_pagamento, mes, ano, parcela) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {loteamento, quadra, lote, vencimento, QVariant::fromValue(pagar), pagamento,
                      QStringLiteral("Maio"), 2025, QStringLiteral("3/60")});
    return m_banco.valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toInt();
}

// The flag feito is stored in the column reajuste, which has the same name as its table.
void Agencia::aviso(int loteamento, const QString& quadra, int lote, const QDate& data, bool feito)
{
    m_banco.executar(
        QStringLiteral("INSERT INTO reajuste (loteamento, quadra, lote, data, reajuste) VALUES (?, ?, ?, ?, ?)"),
        {loteamento, quadra, lote, data, feito});
}

// The amount is always 10.0; only the description, type and dates vary.
void Agencia::conta(const QString& descricao, const QVariant& tipo, const QVariant& vencimento, const QVariant& pago)
{
    m_banco.executar(
        QStringLiteral("INSERT INTO contas (descricao, tipo, vencimento, pago, valor) VALUES (?, ?, ?, ?, ?)"),
        {descricao, tipo, vencimento, pago, 10.0});
}

namespace {
// Four fixed decimals turn 850.5 into "850.5000", with a point in any locale and no exponent, the
// form handed to parsePonto. A null value converts to 0.0 and so reads as zero.
Currency dinheiro(const QVariant& v)
{
    return *Currency::parsePonto(QString::number(v.toDouble(), 'f', 4));
}
} // namespace

// Queries the table on each call, so it shows changes made after aluguel returned the code.
Currency Agencia::pagarAluguel(int codigo)
{
    return dinheiro(m_banco.valor(QStringLiteral("SELECT pagar FROM alugueis WHERE codigo = ?"), {codigo}));
}

Currency Agencia::valorDebito(int codigo)
{
    return dinheiro(m_banco.valor(QStringLiteral("SELECT valor FROM c_debitos WHERE codigo = ?"), {codigo}));
}

Currency Agencia::pagarParcela(int codigo)
{
    return dinheiro(m_banco.valor(QStringLiteral("SELECT pagar FROM parcelamento WHERE codigo = ?"), {codigo}));
}

// The query should yield a single number, such as a COUNT; valores fill its placeholders in order.
// A null or non-numeric result gives 0.
qint64 Agencia::contar(const QString& sql, const QVariantList& valores)
{
    return m_banco.valor(sql, valores).toLongLong();
}

} // namespace painelteste
