// Every report of the report form rendered to PDF on a small agency, on SQLite
// and PostgreSQL, and read back with pdftotext: the rows each selects, the
// figures it prints and its totals, the totals checked against sums the test
// asks the database for itself.
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "rentals/datas_dinheiro.h"
#include "tests/support/apoio_pdf.h"
#include "tests/reports/fiscal/banco_fiscal.h"

#include <QtCore/QTemporaryDir>

using namespace fiscalteste;
using relatorios::Periodo;

namespace {

const QDate Hoje(2024, 5, 10);
const QDateTime Agora(Hoje, QTime(9, 30));
const Periodo Maio{QDate(2024, 5, 1), QDate(2024, 5, 31)};

QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::Double));
}
QVariant dataNula()
{
    return QVariant(QMetaType(QMetaType::QDate));
}

template <typename B>
class Relatorios : public BancoFiscal<B> {
public:
    db::Database& db() { return this->banco->db(); }

    void SetUp() override
    {
        BancoFiscal<B>::SetUp();
        if (this->IsSkipped())
            return;
        auto& b = *this->banco;
        b.empresa(QStringLiteral("Imobiliária Horizonte"), QStringLiteral("12345678000199"), QStringLiteral("GO"),
                  QStringLiteral("Goiânia"));
        db().executar(QStringLiteral("UPDATE configuracoes SET multa_dias = 5, multa = 2, juros = 1, "
                                     "multa_diaria = 0.033, diaria_maximo = 30"));
        b.pessoa(1, QStringLiteral("111.111.111-11"), QStringLiteral("Olga Proprietária"));
        b.pessoa(2, QStringLiteral("222.222.222-22"), QStringLiteral("Tiago Inquilino"));
        b.pessoa(3, QStringLiteral("333.333.333-33"), QStringLiteral("Rita Inquilina"));
        b.pessoa(4, QStringLiteral("444.444.444-44"), QStringLiteral("Bruno Comprador"));
        db().executar(QStringLiteral("UPDATE clientes SET dtnasc = ?, banco = 'Banco X', ag = '1234', cc = '9876-5' "
                                     "WHERE codigo = 1"),
                      {QDate(1970, 12, 3)});
        db().executar(QStringLiteral("UPDATE clientes SET dtnasc = ?, fax = '(62)9999-0000' WHERE codigo = 2"),
                      {QDate(1980, 5, 20)});
        imovel(10, 2, QStringLiteral("Rua das Flores, 10"), imoveis::calculames(-12, Hoje));
        imovel(11, 3, QStringLiteral("Av. Central, 200"), Hoje.addDays(-400));
        imovel(12, 4, QStringLiteral("Rua Seis Anos, 6"), imoveis::calculames(-72, Hoje));
        // Rents of May: 10 paid with a receipt, 11 unpaid; one of April paid.
        const qint64 taxa10 = comissao(10, QStringLiteral("Maio"), 2024, QDate(2024, 5, 10), "100");
        aluguel({10, "Maio", 2024, QDate(2024, 5, 10), "1000", "1070", QDate(2024, 5, 9), "5/12", "50", "20", true,
                 taxa10});
        aluguel({11, "Maio", 2024, QDate(2024, 5, 15), "800", nullptr, {}, "3/12", "0", "0", false, 0});
        comissao(11, QStringLiteral("Maio"), 2024, QDate(2024, 5, 15), "80");
        aluguel({10, "Abril", 2024, QDate(2024, 4, 10), "1000", "1000", QDate(2024, 4, 10), "4/12", "0", "0", true, 0});
        comissao(10, QStringLiteral("Abril"), 2024, QDate(2024, 4, 10), "90");
        aluguel({12, "Junho", 2024, QDate(2024, 6, 5), "700", nullptr, {}, "1/12", "0", "0", false, 0});
        db().executar(QStringLiteral("INSERT INTO recibo (contrato, parcela, valor, multa, descricao) "
                                     "VALUES ('10', '5/12', 1050, 0, ?)"),
                      {QStringLiteral("Aluguel / (+)Iptu: R$ 50,00 / (-)Água: R$ 20,00")});
        // Lots: subdivision 1 "Jardim Sol", lot A-1 of Bruno.
        b.loteamento(1, QStringLiteral("Jardim Sol"));
        b.lote({1, QStringLiteral("A"), 1, 1, 4, reais("50000"), {}});
        parcela(QStringLiteral("1/3"), QDate(2024, 3, 9), "100", nulo(), "Março"); // late, null
        parcela(QStringLiteral("2/3"), QDate(2024, 4, 9), "100", 0.0, "Abril");    // late, Pago 0
        parcela(QStringLiteral("3/3"), QDate(2024, 5, 20), "100", nulo(), "Maio"); // to come
        parcela(QStringLiteral("0/3"), QDate(2024, 2, 9), "100", 100.0, "Fevereiro", QDate(2024, 2, 9));
    }

    void imovel(qint64 codigo, qint64 cliente, const QString& endereco, const QDate& inicio)
    {
        db().executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, proprietario, modalidade, endereco, "
                                     "cidade, inicio) VALUES (?, ?, 1, 1, ?, 'Goiânia', ?)"),
                      {double(codigo), double(cliente), endereco, inicio});
    }
    qint64 comissao(qint64 imovel, const QString& mes, int ano, const QDate& venc, const char* valor)
    {
        db().executar(
            QStringLiteral("INSERT INTO c_debitos (imovel, mes, ano, vencimento, valor) VALUES (?, ?, ?, ?, ?)"),
            {double(imovel), mes, double(ano), venc, reais(valor).toDouble()});
        return db().valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos")).toLongLong();
    }
    struct Aluguel {
        qint64 imovel;
        const char* mes;
        int ano;
        QDate vencimento;
        const char* pagar;
        const char* pago; // nullptr: null
        QDate pagamento;
        const char* parcela;
        const char* iptu;
        const char* agua;
        bool repasse;
        qint64 taxa;
    };
    void aluguel(const Aluguel& a)
    {
        db().executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, vencimento, pagar, pago, dt_pagamento, "
                                     "parcela, iptu, agua, luz, cond, seguro, taxalixo, credito, debito, repasse, "
                                     "cod_cdebito) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, ?, ?)"),
                      {double(a.imovel), QString::fromUtf8(a.mes), double(a.ano), a.vencimento,
                       reais(a.pagar).toDouble(), a.pago ? QVariant(reais(a.pago).toDouble()) : nulo(),
                       a.pagamento.isValid() ? QVariant(a.pagamento) : dataNula(), QString::fromUtf8(a.parcela),
                       reais(a.iptu).toDouble(), reais(a.agua).toDouble(), a.repasse,
                       a.taxa ? QVariant(double(a.taxa)) : nulo()});
    }
    void parcela(const QString& p, const QDate& venc, const char* pagar, const QVariant& pago, const char* mes,
                 const QDate& pagamento = {})
    {
        db().executar(
            QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, mes, ano, vencimento, "
                           "pagar, pago, dt_pagamento) VALUES (1, 'A', 1, ?, ?, ?, ?, ?, ?, ?)"),
            {p, QString::fromUtf8(mes), double(venc.year()), venc, reais(pagar).toDouble(), pago,
             pagamento.isValid() ? QVariant(pagamento) : dataNula()});
    }

    // The report's pages as text, blanks squeezed.
    QString texto(relatorios::Pdf r)
    {
        const QString caminho = m_dir.filePath(QStringLiteral("r%1.pdf").arg(++m_n));
        QString erro;
        EXPECT_TRUE(r->gerarPdf(caminho, &erro)) << erro.toStdString();
        return apoio::compactar(apoio::paginasPdf(caminho).join(u'\f'));
    }
    // A sum the database computes, shown as the reports show money.
    QString soma(const QString& sql, const QVariantList& v = {})
    {
        const QVariant x = db().valor(sql, v);
        return Currency::deDouble(x.toDouble()).toStringReais();
    }

    QTemporaryDir m_dir;
    int m_n = 0;
};
TYPED_TEST_SUITE(Relatorios, Backends, NomesBackends);

#define CONTEM(t, s) EXPECT_TRUE((t).contains(QStringLiteral(s))) << (t).toStdString()
#define NAO_CONTEM(t, s) EXPECT_FALSE((t).contains(QStringLiteral(s))) << (t).toStdString()

TYPED_TEST(Relatorios, ControleDeAlugueis)
{
    const QString pago =
        this->texto(relatorios::controleAlugueis(this->db(), QStringLiteral("Maio"), 2024, true, Agora));
    CONTEM(pago, "Imobiliária Horizonte");
    CONTEM(pago, "CONTROLE");
    CONTEM(pago, "Pago");
    CONTEM(pago, "1.070,00 Maio 10 Tiago Inquilino 10/05/2024 09/05/2024 5/12");
    NAO_CONTEM(pago, "Rita Inquilina");
    CONTEM(pago, "Valor Total R$ 1.070,00");
    const QString devendo =
        this->texto(relatorios::controleAlugueis(this->db(), QStringLiteral("Maio"), 2024, false, Agora));
    CONTEM(devendo, "Devendo");
    CONTEM(devendo, "800,00 Maio 11 Rita Inquilina 15/05/2024");
    NAO_CONTEM(devendo, "Tiago");
    const QString esperado = this->soma(QStringLiteral("SELECT SUM(pagar) FROM alugueis WHERE mes = 'Maio' AND "
                                                       "dt_pagamento IS NULL"));
    EXPECT_TRUE(devendo.contains(QStringLiteral("Valor Total ") + esperado)) << devendo.toStdString();
}

TYPED_TEST(Relatorios, PrevisaoERecebimentoDeAluguel)
{
    const QString p = this->texto(relatorios::previsaoAlugueis(this->db(), Maio, std::nullopt, Agora));
    CONTEM(p, "PREVISÃO DE RECEBIMENTO DE ALUGUEL");
    CONTEM(p, "De: 01/05/2024");
    CONTEM(p, "Até: 31/05/2024");
    CONTEM(p, "10/05/2024 Tiago Inquilino Olga Proprietária 10 1.000,00 5/12 2024");
    CONTEM(p, "15/05/2024 Rita Inquilina Olga Proprietária 11 800,00 3/12 2024");
    CONTEM(p, "Total R$ 1.800,00");
    const QString dono = this->texto(relatorios::previsaoAlugueis(this->db(), Maio, 3, Agora));
    NAO_CONTEM(dono, "Tiago");
    CONTEM(dono, "Total R$ 0,00");
    const QString r = this->texto(relatorios::recebimentoAlugueis(this->db(), Maio, Agora));
    CONTEM(r, "RECEBIMENTO DE ALUGUEL");
    CONTEM(r, "1.070,00");
    NAO_CONTEM(r, "Rita");
    CONTEM(r, "Total R$ 1.070,00");
}

TYPED_TEST(Relatorios, ResumoLocacaoImprimeOLiquido)
{
    const QString t = this->texto(
        relatorios::resumoLocacao(this->db(), {QDate(2024, 4, 1), QDate(2024, 5, 31)}, std::nullopt, Agora));
    CONTEM(t, "RESUMO LOCAÇÃO");
    NAO_CONTEM(t, "Imóvel:");
    CONTEM(t, "Olga Proprietária Tiago Inquilino 10/05/2024 1.000,00 100,00");
    CONTEM(t, "Olga Proprietária Tiago Inquilino 10/04/2024 1.000,00 90,00");
    CONTEM(t, "Valor Aluguel: R$ 2.800,00");
    CONTEM(t, "Comissão: R$ 270,00");
    CONTEM(t, "Total: R$ 2.530,00");
    const QString um = this->texto(relatorios::resumoLocacao(this->db(), Maio, 10, Agora));
    CONTEM(um, "Imóvel: 10 - Rua das Flores, 10");
    CONTEM(um, "Total: R$ 900,00");
}

TYPED_TEST(Relatorios, RenovacoesListamOsAniversariosDoContrato)
{
    const QString t = this->texto(relatorios::renovacoes(this->db(), Agora));
    CONTEM(t, "RENOVAÇÕES DE ALUGUÉIS");
    // Property 10 began twelve months ago; its next rent is today's.
    CONTEM(t, "Olga Proprietária Tiago Inquilino (62)9999-0000 1.000,00 10/05/2024");
    // Property 11 began 400 days ago.
    NAO_CONTEM(t, "Rita");
    // Property 12 began 72 calendar months ago; its next rent is June's.
    CONTEM(t, "Olga Proprietária Bruno Comprador 700,00 05/06/2024");
}

TYPED_TEST(Relatorios, AniversariantesEBoletos)
{
    const QString dez = this->texto(relatorios::aniversariantes(this->db(), 12, Agora));
    CONTEM(dez, "ANIVERSARIANTES");
    CONTEM(dez, "Dezembro");
    CONTEM(dez, "Olga Proprietária 03/12/1970");
    NAO_CONTEM(dez, "Tiago");
    this->db().executar(QStringLiteral("INSERT INTO cfgboleto (codigo, nomecedente) VALUES (1, 'Cedente Um')"));
    this->db().executar(QStringLiteral("INSERT INTO boletos (sacado, vencimento, valor, pago, banco) VALUES "
                                       "(2, ?, 300, ?, 1), (3, ?, 400, ?, 1)"),
                        {QDate(2024, 5, 5), true, QDate(2024, 6, 5), false});
    const QString b = this->texto(relatorios::boletos(this->db(), Maio, Agora));
    CONTEM(b, "RELATÓRIO DE BOLETOS");
    CONTEM(b, "05/05/2024 Cedente Um Tiago Inquilino 300,00 Sim");
    NAO_CONTEM(b, "Rita");
    CONTEM(b, "Total R$ 300,00");
}

TYPED_TEST(Relatorios, ControleDeParcelamentoELotesFinanceiro)
{
    const QString dev = this->texto(
        relatorios::controleParcelamento(this->db(), QStringLiteral("ABRIL"), 2024, false, std::nullopt, Agora));
    // Pago 0 is unpaid.
    CONTEM(dev, "100,00 Abril Jardim Sol(Bruno Comprador) - A - 1 09/04/2024");
    CONTEM(dev, "Valor Total R$ 100,00");
    const QString pago =
        this->texto(relatorios::controleParcelamento(this->db(), QStringLiteral("Abril"), 2024, true, 1, Agora));
    NAO_CONTEM(pago, "09/04/2024");
    CONTEM(pago, "Valor Total R$ 0,00");
    // Grace 5 days, today 10/05/2024: late up to 04/05.
    const QString venc = this->texto(
        relatorios::lotesFinanceiro(this->db(), false, true, QStringLiteral("Todos"), 2024, std::nullopt, Agora));
    CONTEM(venc, "Vencido");
    CONTEM(venc, "09/03/2024");
    CONTEM(venc, "09/04/2024");
    NAO_CONTEM(venc, "20/05/2024");
    CONTEM(venc, "Valor Total R$ 200,00");
    const QString aVencer = this->texto(
        relatorios::lotesFinanceiro(this->db(), false, false, QString(), std::nullopt, std::nullopt, Agora));
    CONTEM(aVencer, "A vencer");
    CONTEM(aVencer, "20/05/2024");
    NAO_CONTEM(aVencer, "09/04/2024");
    const QString outroAno = this->texto(
        relatorios::lotesFinanceiro(this->db(), false, true, QStringLiteral("Todos"), 2023, std::nullopt, Agora));
    CONTEM(outroAno, "Valor Total R$ 0,00");
}

TYPED_TEST(Relatorios, ExtratoDoCompradorEVisaoGeral)
{
    const QString t = this->texto(relatorios::extratoComprador(this->db(), 1, QStringLiteral("A"), 1, Agora));
    CONTEM(t, "EXTRATO DO COMPRADOR");
    CONTEM(t, "Loteamento: Jardim Sol Quadra: A Lote: 1");
    CONTEM(t, "Bruno Comprador");
    CONTEM(t, "2/3 09/04/2024 SIM 100,00 NÃO 0,00");
    CONTEM(t, "3/3 20/05/2024 NÃO 100,00 NÃO");
    CONTEM(t, "0/3 09/02/2024 NÃO 100,00 SIM 100,00 09/02/2024");
    const QString pago = this->soma(QStringLiteral("SELECT SUM(pago) FROM parcelamento WHERE pago > 0"));
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo pago: ") + pago)) << t.toStdString();
    CONTEM(t, "Saldo devedor: R$ 300,00");
    CONTEM(t, "Saldo em atraso: R$ 200,00");
    const QString v = this->texto(relatorios::visaoGeralLotes(this->db(), 1, QString(), std::nullopt, Agora));
    CONTEM(v, "VISÃO GERAL LOTES");
    CONTEM(v, "Jardim Sol A 1");
    CONTEM(v, "Saldo em atraso: R$ 200,00");
}

TYPED_TEST(Relatorios, DisponibilidadeEClientesXLotes)
{
    this->banco->lote({1, QStringLiteral("B"), 2, 2, 0, reais("40000"), {}});
    const QString todos = this->texto(relatorios::disponibilidadeLotes(this->db(), std::nullopt, std::nullopt, Agora));
    CONTEM(todos, "RELATÓRIO DE LOTES");
    CONTEM(todos, "Total de Lotes: 2");
    const QString status2 = this->texto(relatorios::disponibilidadeLotes(this->db(), 2, 1, Agora));
    CONTEM(status2, "Total de Lotes: 1");
    CONTEM(status2, "40.000,00");
    const QString c = this->texto(relatorios::clientesLotes(this->db(), 1, std::nullopt, Agora));
    CONTEM(c, "CLIENTES X LOTES");
    CONTEM(c, "Cliente: Bruno Comprador");
    CONTEM(c, "Número de Parcelas Não Pagas: 3");
    CONTEM(c, "Montante de Parcelas Não Pagas: R$ 300,00");
    CONTEM(c, "Número de Parcelas Pagas: 1");
    CONTEM(c, "Número de Parcelas em Atraso: 2");
    CONTEM(c, "Montante de Parcelas em Atraso: R$ 200,00");
    CONTEM(c, "Parcelas em Atraso com Multa: R$ 204,00");
}

TYPED_TEST(Relatorios, ExtratoDoLocador)
{
    QStringList propostas;
    const auto detalhe = [&propostas](const QString& p) {
        propostas << p;
        return QStringLiteral("chaves entregues");
    };
    const QString t = this->texto(relatorios::extratoLocador(this->db(), 1, Maio, detalhe, Agora));
    CONTEM(t, "EXTRATO DO LOCADOR");
    CONTEM(t, "Nome: Olga Proprietária - CPF: 111.111.111-11");
    CONTEM(t, "Imóvel: 10 - Rua das Flores, 10");
    CONTEM(t, "Locatário: Tiago Inquilino - CPF: 222.222.222-22");
    CONTEM(t, "Maio - Vencimento: 10/05/2024");
    CONTEM(t, "Valor total recebido: R$ 1.050,00");
    CONTEM(t, "Iptu: R$ 50,00");
    NAO_CONTEM(t, "Água: R$");
    CONTEM(t, "Aluguel: R$ 1.000,00");
    CONTEM(t, "Outros Lançamentos: chaves entregues");
    CONTEM(t, "Desconto da Comissão: - R$ 100,00");
    // The month's total and the net are what was received less the commission.
    CONTEM(t, "Total: R$ 950,00");
    CONTEM(t, "Total Líquido: R$ 950,00");
    CONTEM(t, "Comissão: R$ 100,00");
    // The unpaid rent of property 11 is not listed.
    NAO_CONTEM(t, "15/05/2024");
    ASSERT_EQ(propostas.size(), 1);
    EXPECT_EQ(propostas.first(), QStringLiteral("aluguel"));
}

// A rent settled by a bank return without receipts (Dt_pagamento and Pago
// written, no receipt, as that settlement writes them) counts as received,
// less its commission as any other rent.
TYPED_TEST(Relatorios, ExtratoDoLocadorComAluguelBaixadoPeloBanco)
{
    this->db().executar(QStringLiteral("UPDATE alugueis SET dt_pagamento = ?, pago = 800 WHERE imovel = 11 AND "
                                       "mes = 'Maio'"),
                        {QDate(2024, 5, 16)});
    const QString t = this->texto(relatorios::extratoLocador(this->db(), 1, Maio, {}, Agora));
    const QString onze = t.mid(t.indexOf(QStringLiteral("Imóvel: 11")));
    CONTEM(onze, "Maio - Vencimento: 15/05/2024");
    CONTEM(onze, "Valor total recebido: R$ 800,00");
    CONTEM(onze, "Desconto da Comissão: - R$ 80,00");
    CONTEM(onze, "Total: R$ 720,00");
    CONTEM(t, "Total Líquido: R$ 1.670,00");
    CONTEM(t, "Comissão: R$ 180,00");
    EXPECT_EQ(this->db().valor(QStringLiteral("SELECT COUNT(*) FROM recibo WHERE contrato = '11'")).toInt(), 0);
}

TYPED_TEST(Relatorios, EspolioLocador)
{
    const QString t = this->texto(relatorios::espolio(this->db(), 1, Maio, QStringLiteral("Recebido em mãos"), Agora));
    CONTEM(t, "ESPÓLIO");
    CONTEM(t, "Proprietário: Olga Proprietária");
    CONTEM(t, "Imóvel: 10 - Rua das Flores, 10/Goiânia");
    CONTEM(t, "Valor locação: +R$ 1.000,00");
    CONTEM(t, "Taxa administração imobiliária: -R$ 100,00");
    CONTEM(t, "Saldo Final: R$ 970,00");
    // Property 11: 800,00 due, nothing paid; its fee 80,00 (same month) is subtracted.
    CONTEM(t, "Valor locação: +R$ 800,00");
    CONTEM(t, "Saldo Final: -R$ 80,00");
    CONTEM(t, "Recebido em mãos");
}

TYPED_TEST(Relatorios, ComissaoERepasses)
{
    const QString c = this->texto(relatorios::comissao(this->db(), Maio, Agora));
    CONTEM(c, "RELATÓRIO DE COMISSÃO (ALUGUEL)");
    CONTEM(c, "Olga Proprietária 111.111.111-11 Rua das Flores, 10 10/05/2024 R$ 100,00");
    CONTEM(c, "Av. Central, 200 15/05/2024 R$ 80,00");
    CONTEM(c, "Valor Total R$ 180,00");
    const QString todos = this->texto(relatorios::repasses(this->db(), Maio, false, Agora));
    CONTEM(todos, "RELATÓRIO DE REPASSES");
    CONTEM(todos, "Rua das Flores, 10 10/05/2024 R$ 970,00 Banco X 1234 9876-5");
    CONTEM(todos, "Locatário ainda não pagou");
    CONTEM(todos, "Valor Total R$ 970,00");
    // Transferred already: not pending.
    const QString pend = this->texto(relatorios::repasses(this->db(), Maio, true, Agora));
    NAO_CONTEM(pend, "Rua das Flores");
    NAO_CONTEM(pend, "Locatário ainda não pagou");
    // A rent paid below its fee transfers nothing.
    this->db().executar(
        QStringLiteral("UPDATE alugueis SET pago = 50, dt_pagamento = ?, repasse = ? WHERE imovel = 11"),
        {QDate(2024, 5, 16), false});
    const QString baixo = this->texto(relatorios::repasses(this->db(), Maio, true, Agora));
    CONTEM(baixo, "Av. Central, 200 15/05/2024 R$ 0,00");
    CONTEM(baixo, "Valor Total R$ 0,00");
}

TYPED_TEST(Relatorios, ImpostoDeRenda)
{
    const QString t = this->texto(relatorios::impostoRenda(this->db(), 1, 2024, Agora));
    CONTEM(t, "DECLARAÇÃO DE IMPOSTO DE RENDA");
    CONTEM(t, "2024");
    // May: 1.070 paid - 50 IPTU - 20 water = 1.000; fee 100 by link. April: 1.000, fee 90 by month.
    CONTEM(t, "1.000,00 R$ 100,00 R$ 900,00 Olga Proprietária");
    CONTEM(t, "1.000,00 R$ 90,00 R$ 910,00");
    CONTEM(t, "Aluguel: R$ 2.000,00");
    CONTEM(t, "Imobiliária: R$ 190,00");
    CONTEM(t, "Total: R$ 1.810,00");
    // As the tenant of property 10, Tiago gets the same rents.
    const QString inquilino = this->texto(relatorios::impostoRenda(this->db(), 2, 2024, Agora));
    CONTEM(inquilino, "Aluguel: R$ 2.000,00");
    const QString outro = this->texto(relatorios::impostoRenda(this->db(), 1, 2023, Agora));
    CONTEM(outro, "Aluguel: R$ 0,00");
}

} // namespace
