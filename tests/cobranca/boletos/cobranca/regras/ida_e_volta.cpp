#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"

#include "boleto/motor/arquivo_cnab.h"
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "platform/db/database.h"

#include "boleto/motor/rotinas.h"

#include <gtest/gtest.h>

namespace boletoteste {

QString linha(int tamanho, std::initializer_list<std::pair<int, QString>> campos, QChar fundo)
{
    QString l(tamanho, fundo);
    for (const auto& [posicao, texto] : campos) {
        EXPECT_LE(posicao - 1 + texto.size(), tamanho) << "campo na posição " << posicao;
        l.replace(posicao - 1, texto.size(), texto);
    }
    return l;
}

void gravarRetorno(const QString& arquivo, const QStringList& linhas)
{
    cnab::GravarLinhasArquivo(arquivo, linhas);
}

Mes faturarMes(db::Database& banco, const boletos::ContaBoleto& conta, double primeiro)
{
    Mes m;
    m.primeiro = primeiro;
    gravarEmpresa(banco);
    m.conta = gravarConta(banco, conta);
    boletos::PagadorBoleto inquilino = pagador();
    inquilino.nome = QStringLiteral("Ana Locatária");
    const int ana = gravarPagador(banco, inquilino);
    boletos::PagadorBoleto comprador = pagador();
    comprador.nome = QStringLiteral("Bruno Comprador");
    const int bruno = gravarPagador(banco, comprador);

    banco.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco) VALUES (?, ?, ?)"),
                   {71.0, double(ana), QStringLiteral("Rua do Imóvel, 1")});
    banco.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, double(bruno)});
    auto numero = [&](int i) { return boletos::numeroComoTexto(primeiro + i); };
    banco.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento, nossonumero) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {71.0, QStringLiteral("Julho"), 2025.0, 1000.0, QDate(2025, 7, 10), numero(0)});
    m.aluguel1 = banco.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    banco.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento, nossonumero) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {71.0, QStringLiteral("Agosto"), 2025.0, 1000.0, QDate(2025, 8, 10), numero(1)});
    m.aluguel2 = banco.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    banco.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, pagar, vencimento, "
                                  "nossonumero) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, QStringLiteral("1/10"), 500.0, QDate(2025, 7, 15), numero(2)});
    m.parcela = banco.valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toLongLong();

    m.boleto[0] = gravarBoleto(banco, m.conta, ana, primeiro, 1, Currency::fromReais(1000), QDate(2025, 7, 10));
    m.boleto[1] = gravarBoleto(banco, m.conta, ana, primeiro + 1, 2, Currency::fromReais(1000), QDate(2025, 8, 10));
    m.boleto[2] = gravarBoleto(banco, m.conta, bruno, primeiro + 2, 3, Currency::fromReais(500), QDate(2025, 7, 15));
    m.boleto[3] = gravarBoleto(banco, m.conta, ana, primeiro + 3, 4, Currency::fromReais(80), QDate(2025, 7, 20));
    // Each row tied to its slip, as the issuing ties it: a payment follows
    // the tie, never the number alone.
    const QString vincularAluguel = QStringLiteral("UPDATE alugueis SET boleto = ? WHERE codigo = ?");
    banco.executar(vincularAluguel, {double(m.boleto[0]), double(m.aluguel1)});
    banco.executar(vincularAluguel, {double(m.boleto[1]), double(m.aluguel2)});
    banco.executar(QStringLiteral("UPDATE parcelamento SET boleto = ? WHERE codigo = ?"),
                   {double(m.boleto[2]), double(m.parcela)});
    return m;
}

namespace {

Pagamento pagamento(db::Database& banco, const QString& sql, qint64 codigo)
{
    const QVariantList l = banco.linha(sql, {double(codigo)});
    Pagamento p;
    if (l.size() >= 2) {
        const QVariant d = l[0];
        p.data = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
        p.pago = l[1].toDouble();
    }
    return p;
}

} // namespace

Pagamento pagamentoAluguel(db::Database& banco, qint64 codigo)
{
    return pagamento(banco, QStringLiteral("SELECT dt_pagamento, pago FROM alugueis WHERE codigo = ?"), codigo);
}

Pagamento pagamentoParcela(db::Database& banco, qint64 codigo)
{
    return pagamento(banco, QStringLiteral("SELECT dt_pagamento, pago FROM parcelamento WHERE codigo = ?"), codigo);
}

bool boletoPago(db::Database& banco, qint64 codigo)
{
    const QVariant v = banco.valor(QStringLiteral("SELECT pago FROM boletos WHERE codigo = ?"), {double(codigo)});
    return v.toBool() || v.toInt() == 1 || v.toString() == u"true";
}

QString ddmmaa(const QDate& d)
{
    return d.toString(u"ddMMyy");
}

QString centavos(qint64 c, int largura)
{
    return QString::number(c).rightJustified(largura, u'0');
}

// One detail line of Itaú's return.
QString detalhe341(const QString& nossoNumero, const char* ocorrencia, const QDate& data, qint64 pago,
                   const QDate& credito, const QString& agencia)
{
    return linha(400, {{1, QStringLiteral("1")},
                       {2, QStringLiteral("02")},
                       {4, QStringLiteral("12345678000190")},
                       {18, agencia},
                       {22, QStringLiteral("00")},
                       {24, QStringLiteral("12345")},
                       {29, QStringLiteral("6")},
                       {38, QString(25, u' ')},
                       {63, CampoN(nossoNumero, 8)},
                       {108, QStringLiteral("I")},
                       {109, QString::fromLatin1(ocorrencia)},
                       {111, ddmmaa(data)},
                       {147, QStringLiteral("100725")},
                       {153, centavos(100000)},
                       {174, QStringLiteral("05")},
                       {176, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(pago)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {296, credito.isValid() ? ddmmaa(credito) : QStringLiteral("      ")},
                       {325, QStringLiteral("ANA LOCATARIA").leftJustified(30)},
                       {395, QStringLiteral("000002")}});
}

QStringList retorno341(const QStringList& detalhes)
{
    QStringList l{linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                              {27, QStringLiteral("0057001234560")},
                              {47, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                              {77, QStringLiteral("341")},
                              {80, QStringLiteral("BANCO ITAU SA").leftJustified(15)},
                              {95, ddmmaa(QDate(2025, 8, 13))},
                              {109, QStringLiteral("00001")},
                              {395, QStringLiteral("000001")}})};
    l << detalhes;
    l << linha(400, {{1, QStringLiteral("9")}, {2, QStringLiteral("201")}, {5, QStringLiteral("341")}});
    return l;
}

boletos::ContaBoleto conta748()
{
    boletos::ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("748");
    c.bancoNome = QStringLiteral("Sicredi");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("05");
    c.conta = QStringLiteral("12345");
    c.codigoConta = QStringLiteral("6");
    c.codigoCedente = QStringLiteral("12345");
    c.digitoCedente = QString();
    c.carteira = QStringLiteral("A");
    return c;
}

QString detalhe748(const QString& nossoNumero, const char* ocorrencia, const QDate& data, qint64 pago,
                   const QDate& credito)
{
    return linha(400, {{1, QStringLiteral("1")},
                       {18, QStringLiteral("1234")},
                       {48, nossoNumero},
                       {107, QStringLiteral("A ")},
                       {109, QString::fromLatin1(ocorrencia)},
                       {111, ddmmaa(data)},
                       {117, QStringLiteral("0000000001")},
                       {147, QStringLiteral("100725")},
                       {153, centavos(pago)},
                       {176, centavos(0)},
                       {189, centavos(0)},
                       {215, centavos(0)},
                       {228, centavos(0)},
                       {241, centavos(0)},
                       {254, centavos(pago)},
                       {267, centavos(0)},
                       {280, centavos(0)},
                       {319, QStringLiteral("00")},
                       {329, credito.isValid() ? credito.toString(u"yyyyMMdd") : QString(8, u' ')},
                       {395, QStringLiteral("000002")}});
}

QStringList retorno748(const QStringList& detalhes)
{
    QStringList l{linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                              {27, QStringLiteral("12345")},
                              {32, QStringLiteral("12345678000190")},
                              {77, QStringLiteral("748SICREDI")},
                              {95, QStringLiteral("20250814")},
                              {111, QStringLiteral("0000001")},
                              {395, QStringLiteral("000001")}})};
    l << detalhes;
    l << linha(400, {{1, QStringLiteral("9")}, {395, QString::number(detalhes.size() + 2).rightJustified(6, u'0')}});
    return l;
}

void PrintTo(const Pagamento& p, std::ostream* os)
{
    *os << p.data.toString(Qt::ISODate).toStdString() << " " << p.pago;
}

} // namespace boletoteste
