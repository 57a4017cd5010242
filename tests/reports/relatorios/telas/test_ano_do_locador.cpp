// A year of two owners with two let properties each, made through the
// program's own operations as the clerk answers them: counter payments on time
// and late, with charges taken or not, the multiple payment, a bank return
// settling on time and late, "Boleto Pago", reversals, plain and split
// transfers, and rents of December paid in one year and transferred in the
// next. Then every figure of the landlord statement, of the transfer list and
// of the income-tax statement (pages read back with pdftotext) is the sum
// worked by hand below, and DIMOB's R02 records of each owner, read at their
// positions, declare the same rent and commission as the income-tax statement.
//
// Settings: fine 2 %, grace 5 days, monthly interest 1 %; every property's fee
// is 10 % (the fee row of each rent holds it, linked as the schedule links it).
//
// Olga (owner 1):
//   property 20, rent 2.000,00, condominium 300,00, fee 200,00
//     Feb  paid 10/02 with the condominium (2.300,00), transferred, owner bears
//          the condominium "(+)": handed 2.100,00
//     Mar  paid 10/03 without the condominium (2.000,00), transferred: no
//          condominium question, handed 1.800,00
//     Apr  paid late 20/05 (fine 40,00, interest 40,00, condominium: 2.380,00;
//          fee 208,00), reversed (fee 200,00 again), then settled by the bank
//          22/05 at face value 2.300,00 (rent and condominium)
//     Dec  paid 10/12 with the condominium (2.300,00), transferred 05/01/2026,
//          condominium "(-)": handed 1.800,00
//   property 21, rent 1.500,00, property tax 100,00, fee 150,00
//     Jan  the multiple payment: 1.500,00 on 12/01, no tax taken
//     Jun  bank, late, 1.632,00 for a slip of 1.600,00 on 25/06 (fee 153,20),
//          transferred, tax "(-)": handed 1.378,80
//     Sep  "Boleto Pago" 12/09, the slip's 1.600,00 (rent and tax)
// Paulo (owner 2):
//   property 30, rent 3.000,00, water 50,00, light 80,00, fee 300,00, a
//   further owner (Marta Reis)
//     Mar  paid 10/03 with the water, not the light (3.050,00), split transfer
//          1.000,00 + 1.750,00 = 2.750,00, water "(+)", no light question
//     Jul  paid 10/07 with both (3.130,00), reversed 15/07, paid again 20/07
//          with the water only (3.050,00), no fine
//   property 31, rent 1.200,00, fee 120,00
//     Dec 2024  paid late 08/01/2025 (fine 24,00, interest 12,00: 1.236,00;
//               fee 123,60)
//     Dec 2025  paid late 28/12/2025 (1.236,00; fee 123,60), transferred
//               05/01/2026: handed 1.112,40
#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/emissao_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "reports/dimob/dimob_regras.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "rentals/alugueis/baixa_regras.h"
#include "rentals/alugueis/pagamento_regras.h"
#include "rentals/alugueis/repasse_regras.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/regras_teste.h"
#include "tests/updater/layout_antigo.h"
#include "updater/atualizacao.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using regrasteste::Backends;
using regrasteste::NomesBackends;
using Roteiro = nivotest::Roteiro;

const QString kDesconto = QStringLiteral("% de desconto, caso deseje aplicar");
const QString kCaixaPagamento = QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?");
const QString kImprimir = QStringLiteral("Deseja imprimir o recibo ?");
const QString kMulta = QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?");
const QString kJuros = QStringLiteral("Deseja aplicar os juros mensais?");
const QString kConfirmaRepasse = QStringLiteral("Confirma o repasse para o locador?");
const QString kComissao = QStringLiteral("Informe o valor da comissão da imobiliária");
const QString kBruto = QStringLiteral("Deseja realizar algum desconto no valor bruto do repasse para o locador?");
const QString kCaixaRepasse = QStringLiteral("Deseja efetuar este lançamento no caixa?");
const QString kEstorno = QStringLiteral("Confirma o estorno desta parcela");

Currency reais(const char* t)
{
    return *Currency::parse(QString::fromUtf8(t));
}

QString em(const QString& linha, int inicio, int tamanho)
{
    return linha.mid(inicio - 1, tamanho);
}

// Cents in 14 digits, as DIMOB writes money.
QString centavos(const char* t)
{
    return QString::number(reais(t).raw() / 100).rightJustified(14, u'0');
}

template <typename B>
class AnoDoLocador : public regrasteste::RegrasTeste<B> {
protected:
    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->dm->definirRelogio([this] { return QDateTime(hoje, QTime(10, 0)); });
        db::Database& b = this->banco();
        b.executar(QStringLiteral("DELETE FROM configuracoes"));
        b.executar(QStringLiteral("INSERT INTO configuracoes (multa, multa_dias, juros, multa_diaria, diaria_maximo, "
                                  "aluguelAdiantado) VALUES (2, 5, 1, 0.033, 30, ?)"),
                   {false});
        b.executar(QStringLiteral("DELETE FROM dados"));
        b.executar(QStringLiteral("INSERT INTO dados (nome, endereco) VALUES ('Imobiliária Sol', 'Av. Goiás, 1')"));
        b.executar(QStringLiteral("INSERT INTO municipios (municipio, cod_municipio, uf) VALUES ('GOIANIA', '9373', "
                                  "'GO')"));
        b.executar(QStringLiteral(
            "INSERT INTO clientes (codigo, nome, cpf_cnpj) VALUES (1, 'Olga Dona', '111.111.111-11'), "
            "(2, 'Paulo Dono', '222.222.222-22'), (5, 'Ana Lima', '555.555.555-55'), (6, 'Bia Costa', "
            "'666.666.666-66'), (7, 'Caio Reis', '777.777.777-77'), (8, 'Davi Melo', '888.888.888-88')"));
        imovel(20, 5, 1, "Rua A, 20");
        imovel(21, 6, 1, "Rua B, 21");
        imovel(30, 7, 2, "Rua C, 30");
        imovel(31, 8, 2, "Rua D, 31");
        b.executar(QStringLiteral("UPDATE imoveis SET proprietarios_add = ? WHERE codigo = 30"),
                   {QStringLiteral("\nMarta Reis")});
    }

    void imovel(int codigo, int inquilino, int dono, const char* endereco)
    {
        this->banco().executar(
            QStringLiteral("INSERT INTO imoveis (codigo, status, modalidade, cliente, proprietario, endereco, bairro, "
                           "cidade, uf, cep, contrato, inicio, fim, porcentagem, desconto, multa_aluguel, adiantado) "
                           "VALUES (?, 1, 1, ?, ?, ?, 'Centro', 'Goiânia', 'GO', '74000-000', ?, ?, ?, 10, 0, 0, ?)"),
            {double(codigo), double(inquilino), double(dono), QString::fromUtf8(endereco),
             QStringLiteral("L%1").arg(codigo), QDate(2024, 1, 10), QDate(2026, 12, 10), false});
    }

    struct Encargos {
        double iptu = 0, cond = 0, agua = 0, luz = 0, lixo = 0, credito = 0;
    };
    // A rent and its fee row (10 % of the rent), linked as the schedule writes them.
    qint64 aluguel(int imovel, const QDate& vencimento, double pagar, Encargos e = {})
    {
        db::Database& b = this->banco();
        static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        const QString mes = QString::fromUtf8(meses[vencimento.month() - 1]);
        b.executar(QStringLiteral("INSERT INTO c_debitos (imovel, ano, mes, descricao, vencimento, valor, credito) "
                                  "VALUES (?, ?, ?, 'Comissão da Imobiliária', ?, ?, ?)"),
                   {double(imovel), double(vencimento.year()), mes, vencimento, pagar / 10, true});
        const double fee = b.valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos")).toDouble();
        b.executar(
            QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, vencimento, pagar, parcela, iptu, agua, luz, "
                           "cond, seguro, taxalixo, credito, debito, irpj, repasse, cod_cdebito) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 0, ?, ?)"),
            {double(imovel), mes, double(vencimento.year()), vencimento, pagar,
             QStringLiteral("%1/%2").arg(vencimento.month()).arg(vencimento.year()), e.iptu, e.agua, e.luz, e.cond,
             e.lixo, e.credito, false, fee});
        return b.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    }
    // The slip issued for a rent, tied to it.
    qint64 boleto(qint64 aluguel, int sacado, double valor, int numero)
    {
        db::Database& b = this->banco();
        if (conta == 0)
            conta = boletoteste::gravarConta(b, boletoteste::conta341());
        const qint64 bol = boletoteste::gravarBoleto(b, conta, sacado, numero, numero, Currency::deDouble(valor), hoje);
        b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = ? WHERE codigo = ?"),
                   {double(bol), QString::number(numero), double(aluguel)});
        return bol;
    }
    int conta = 0; // the slips' account (Itaú), made with the first slip

    // The billing's issuing of the month's slips (the monthly run over every
    // rent due between `de` and `ate`), as "Gerar Boletos" does it; the one
    // slip issued, tied to its rent.
    qint64 emitirMes(const QDate& de, const QDate& ate)
    {
        if (conta == 0)
            conta = boletoteste::gravarConta(this->banco(), boletoteste::conta341());
        const boletos::ResultadoEmissao r = boletos::emitirBoletosAlugueis(*this->dm, conta, de, ate);
        EXPECT_TRUE(r.ok()) << r.erro.toStdString();
        EXPECT_EQ(r.boletos.size(), 1) << boletos::resumoEmissao(r).toStdString();
        return r.boletos.value(0);
    }
    // The rent ledger's "Gerar Boleto" of a late rent, its base carrying the
    // late charges the clerk accepted.
    qint64 emitirDoLivro(qint64 aluguel, Currency base)
    {
        if (conta == 0)
            conta = boletoteste::gravarConta(this->banco(), boletoteste::conta341());
        const boletos::ResultadoEmissao r =
            boletos::emitirBoletosDeAlugueis(*this->dm, conta, {{.codigo = aluguel, .base = base}});
        EXPECT_TRUE(r.ok()) << r.erro.toStdString();
        EXPECT_EQ(r.boletos.size(), 1) << boletos::resumoEmissao(r).toStdString();
        return r.boletos.value(0);
    }

    alugueis::ContextoLedger ledger()
    {
        alugueis::ContextoLedger l;
        l.dataCaixa = QStringLiteral("  /  /    ");
        return l;
    }
    // A counter payment on `dia`; `roteiro` holds the clerk's answers up to
    // the charges; the cash and print questions are answered No here.
    void pagar(qint64 a, const QDate& dia, Roteiro& r, const char* pago)
    {
        hoje = dia;
        r.nao(kCaixaPagamento).nao(kImprimir);
        const auto res = alugueis::registrarPagamento(*this->dm, a, ledger());
        ASSERT_EQ(res.situacao, alugueis::SituacaoPagamento::Pago) << r.textos().join(u'|').toStdString();
        EXPECT_EQ(res.pago, reais(pago));
        r.verificar();
    }
    Currency repassar(qint64 a, const QDate& dia, Roteiro& r)
    {
        hoje = dia;
        const auto res = alugueis::registrarRepasse(*this->dm, a, ledger());
        EXPECT_EQ(res.situacao, alugueis::SituacaoRepasse::Feito) << r.textos().join(u'|').toStdString();
        r.verificar();
        return res.valor;
    }
    void estornar(qint64 a, const QDate& dia)
    {
        hoje = dia;
        Roteiro r;
        r.sim(kEstorno);
        EXPECT_EQ(alugueis::estornarPagamento(*this->dm, a, ledger()).situacao, alugueis::SituacaoEstorno::Estornado);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    }
    // The bank's return for slip `bol`, paid `valor` on `dia`, written at Itaú's
    // positions and read as "Recepcionar Retorno" reads it; settled without
    // receipts.
    void baixarNoBanco(qint64 a, qint64 bol, const QDate& dia, const char* valor)
    {
        hoje = dia;
        const QString numero =
            this->banco()
                .valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(bol)})
                .toString();
        const QString arquivo = pasta.filePath(QStringLiteral("itau%1.ret").arg(bol));
        boletoteste::gravarRetorno(
            arquivo,
            boletoteste::retorno341({boletoteste::detalhe341(numero, "06", dia, reais(valor).raw() / 100, dia)}));
        boletos::LeituraRetorno leitura = boletos::lerRetorno(this->banco(), arquivo);
        ASSERT_TRUE(leitura.valido) << leitura.erro.toStdString();
        ASSERT_EQ(leitura.titulos.size(), 1);
        ASSERT_EQ(leitura.titulos[0].desfecho, boletos::Desfecho::Baixar) << leitura.titulos[0].motivo.toStdString();
        ASSERT_EQ(leitura.titulos[0].aluguel, std::optional<qint64>(a));
        ASSERT_EQ(leitura.titulos[0].valor, reais(valor));
        const auto r = boletos::baixarSemRecibos(*this->dm, leitura);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        ASSERT_EQ(r.baixados, 1);
    }

    QString texto(relatorios::Pdf r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("r%1.pdf").arg(++n));
        QString erro;
        EXPECT_TRUE(r->gerarPdf(caminho, &erro)) << erro.toStdString();
        return apoio::compactar(apoio::paginasPdf(caminho).join(u'\f'));
    }

    // The year, operation by operation.
    void fazerOAno()
    {
        const qint64 a20fev = aluguel(20, QDate(2025, 2, 10), 2000, {.cond = 300});
        const qint64 a20mar = aluguel(20, QDate(2025, 3, 10), 2000, {.cond = 300});
        const qint64 a20abr = aluguel(20, QDate(2025, 4, 10), 2000, {.cond = 300});
        const qint64 a20dez = aluguel(20, QDate(2025, 12, 10), 2000, {.cond = 300});
        aluguel(21, QDate(2025, 1, 10), 1500, {.iptu = 100}); // the multiple payment pays it
        const qint64 a21jun = aluguel(21, QDate(2025, 6, 10), 1500, {.iptu = 100});
        const qint64 a21set = aluguel(21, QDate(2025, 9, 10), 1500, {.iptu = 100});
        const qint64 a30mar = aluguel(30, QDate(2025, 3, 10), 3000, {.agua = 50, .luz = 80});
        const qint64 a30jul = aluguel(30, QDate(2025, 7, 10), 3000, {.agua = 50, .luz = 80});
        const qint64 a31dez24 = aluguel(31, QDate(2024, 12, 10), 1200);
        const qint64 a31dez = aluguel(31, QDate(2025, 12, 10), 1200);
        aluguel(31, QDate(2025, 11, 10), 1200); // never paid
        const QString cond = QStringLiteral("O CONDOMÍNIO será pago pelo locatário?");
        const QString condDono = QStringLiteral("O CONDOMÍNIO será pago pelo locador?");
        const QString agua = QStringLiteral("A ÁGUA será paga pelo locatário?");
        const QString luz = QStringLiteral("A LUZ será paga pelo locatário?");
        {
            Roteiro r;
            r.sim(kMulta).digitar(QStringLiteral("2"), QStringLiteral("% de multa"));
            r.sim(kJuros).digitar(QStringLiteral("1"), QStringLiteral("% de Juros"));
            r.digitar(QStringLiteral("0"), kDesconto);
            pagar(a31dez24, QDate(2025, 1, 8), r, "1.236,00");
        }
        {
            hoje = QDate(2025, 1, 12);
            Roteiro r;
            r.sim(QStringLiteral("Confirma o pagamento múltiplo de parcelas?"))
                .digitar(QStringLiteral("10/01/2025"), QStringLiteral("Informe o vencimento inicial para a baixa"))
                .digitar(QStringLiteral("10/01/2025"), QStringLiteral("Informe o vencimento final para a baixa"));
            EXPECT_EQ(alugueis::pagamentoMultiplo(*this->dm, 21).marcados, 1);
        }
        {
            Roteiro r;
            r.digitar(QStringLiteral("0"), kDesconto).sim(cond);
            pagar(a20fev, QDate(2025, 2, 10), r, "2.300,00");
        }
        {
            Roteiro r;
            r.sim(kConfirmaRepasse).digitar(QStringLiteral("200,00"), kComissao).nao(kBruto).sim(condDono);
            r.nao(kCaixaRepasse).nao(kImprimir);
            EXPECT_EQ(repassar(a20fev, QDate(2025, 2, 15), r), reais("2.100,00"));
        }
        {
            Roteiro r;
            r.digitar(QStringLiteral("0"), kDesconto).nao(cond);
            pagar(a20mar, QDate(2025, 3, 10), r, "2.000,00");
        }
        {
            Roteiro r;
            r.digitar(QStringLiteral("0"), kDesconto).sim(agua).nao(luz);
            pagar(a30mar, QDate(2025, 3, 10), r, "3.050,00");
        }
        {
            // The tenant did not pay the condominium: the transfer does not ask about it.
            Roteiro r;
            r.sim(kConfirmaRepasse).digitar(QStringLiteral("200,00"), kComissao).nao(kBruto);
            r.nao(kCaixaRepasse).nao(kImprimir);
            EXPECT_EQ(repassar(a20mar, QDate(2025, 3, 15), r), reais("1.800,00"));
        }
        {
            // Split between the two owners; the light was not paid: not asked.
            Roteiro r;
            r.sim(kConfirmaRepasse).digitar(QStringLiteral("300,00"), kComissao).nao(kBruto);
            r.sim(QStringLiteral("A ÁGUA será paga pelo locador?")).nao(kCaixaRepasse);
            r.sim(QStringLiteral("Foi localizado mais de um proprietário para esse imóvel.  Deseja realizar o repasse "
                                 "de maneira fracionada?"));
            r.digitar(QStringLiteral("1.000,00"), QStringLiteral("Informe o valor do recibo para Marta Reis"));
            r.digitar(QStringLiteral("1.750,00"), QStringLiteral("Informe o valor do recibo para Paulo Dono"));
            EXPECT_EQ(repassar(a30mar, QDate(2025, 3, 15), r), reais("2.750,00"));
        }
        {
            Roteiro r;
            r.sim(kMulta).digitar(QStringLiteral("2"), QStringLiteral("% de multa"));
            r.sim(kJuros).digitar(QStringLiteral("1"), QStringLiteral("% de Juros"));
            r.digitar(QStringLiteral("0"), kDesconto).sim(cond);
            pagar(a20abr, QDate(2025, 5, 20), r, "2.380,00");
        }
        estornar(a20abr, QDate(2025, 5, 20));
        baixarNoBanco(a20abr, boleto(a20abr, 5, 2300, 71), QDate(2025, 5, 22), "2.300,00");
        baixarNoBanco(a21jun, boleto(a21jun, 6, 1600, 72), QDate(2025, 6, 25), "1.632,00");
        {
            Roteiro r;
            r.sim(kConfirmaRepasse).digitar(QStringLiteral("153,20"), kComissao).nao(kBruto);
            r.nao(QStringLiteral("O IPTU será pago pelo locador?")).nao(kCaixaRepasse).nao(kImprimir);
            EXPECT_EQ(repassar(a21jun, QDate(2025, 6, 30), r), reais("1.378,80"));
        }
        {
            Roteiro r;
            r.digitar(QStringLiteral("0"), kDesconto).sim(agua).sim(luz);
            pagar(a30jul, QDate(2025, 7, 10), r, "3.130,00");
        }
        estornar(a30jul, QDate(2025, 7, 15));
        {
            Roteiro r;
            r.nao(kMulta).nao(kJuros).nao(QStringLiteral("Deseja aplicar os juros diários"));
            r.digitar(QStringLiteral("0"), kDesconto).sim(agua).nao(luz);
            pagar(a30jul, QDate(2025, 7, 20), r, "3.050,00");
        }
        {
            hoje = QDate(2025, 9, 12);
            const qint64 bol = boleto(a21set, 6, 1600, 73);
            Roteiro r;
            r.sim(QStringLiteral("Confirma o pagamento do boleto"))
                .nao(QStringLiteral("Deseja lançar o valor no caixa"));
            EXPECT_TRUE(boletos::pagarBoleto(*this->dm, bol, 1).pago);
            EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
        }
        {
            Roteiro r;
            r.digitar(QStringLiteral("0"), kDesconto).sim(cond);
            pagar(a20dez, QDate(2025, 12, 10), r, "2.300,00");
        }
        {
            Roteiro r;
            r.sim(kMulta).digitar(QStringLiteral("2"), QStringLiteral("% de multa"));
            r.sim(kJuros).digitar(QStringLiteral("1"), QStringLiteral("% de Juros"));
            r.digitar(QStringLiteral("0"), kDesconto);
            pagar(a31dez, QDate(2025, 12, 28), r, "1.236,00");
        }
        {
            Roteiro r;
            r.sim(kConfirmaRepasse).digitar(QStringLiteral("200,00"), kComissao).nao(kBruto).nao(condDono);
            r.nao(kCaixaRepasse).nao(kImprimir);
            EXPECT_EQ(repassar(a20dez, QDate(2026, 1, 5), r), reais("1.800,00"));
        }
        {
            Roteiro r;
            r.sim(kConfirmaRepasse).digitar(QStringLiteral("123,60"), kComissao).nao(kBruto);
            r.nao(kCaixaRepasse).nao(kImprimir);
            EXPECT_EQ(repassar(a31dez, QDate(2026, 1, 5), r), reais("1.112,40"));
        }
    }

    QDate hoje{2025, 1, 2};
    QTemporaryDir pasta;
    int n = 0;
};
TYPED_TEST_SUITE(AnoDoLocador, Backends, NomesBackends);

// One rent's block of the landlord statement, from its heading to the stars.
QString bloco(const QString& t, const QString& cabecalho, qint64 apos = 0)
{
    const qsizetype i = t.indexOf(cabecalho, apos);
    if (i < 0)
        return {};
    return t.mid(i, t.indexOf(QStringLiteral("*****"), i) - i);
}

struct Esperado {
    const char* imovel;    // "Imóvel: 20"
    const char* cabecalho; // "Fevereiro - Vencimento: 10/02/2025"
    const char* recebido;
    QStringList encargos; // the charge lines shown
    const char* aluguel;
    const char* multaJuros; // nullptr: no line
    const char* comissao;
    const char* total;
};

void conferirExtrato(const QString& t, const QList<Esperado>& esperados)
{
    static const QStringList todos = {QStringLiteral("Iptu: R$"),       QStringLiteral("Água: R$"),
                                      QStringLiteral("Luz: R$"),        QStringLiteral("Condomínio: R$"),
                                      QStringLiteral("Taxa de Lixo: R$"), QStringLiteral("Seguro: R$")};
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(std::string(e.imovel) + " " + e.cabecalho);
        const qsizetype im = t.indexOf(QString::fromUtf8(e.imovel));
        ASSERT_GE(im, 0) << t.toStdString();
        const QString b = bloco(t, QString::fromUtf8(e.cabecalho), im);
        ASSERT_FALSE(b.isEmpty()) << t.toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("Valor total recebido: R$ ") + QString::fromUtf8(e.recebido)))
            << b.toStdString();
        for (const QString& enc : todos) {
            const auto achado =
                std::find_if(e.encargos.begin(), e.encargos.end(), [&](const QString& x) { return x.startsWith(enc); });
            if (achado != e.encargos.end())
                EXPECT_TRUE(b.contains(*achado)) << b.toStdString();
            else
                EXPECT_FALSE(b.contains(enc)) << b.toStdString();
        }
        EXPECT_TRUE(b.contains(QStringLiteral("Aluguel: R$ ") + QString::fromUtf8(e.aluguel))) << b.toStdString();
        if (e.multaJuros)
            EXPECT_TRUE(b.contains(QStringLiteral("Multa / Juros: R$ ") + QString::fromUtf8(e.multaJuros)))
                << b.toStdString();
        else
            EXPECT_FALSE(b.contains(QStringLiteral("Multa / Juros"))) << b.toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("Desconto da Comissão: - R$ ") + QString::fromUtf8(e.comissao)))
            << b.toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("Total: R$ ") + QString::fromUtf8(e.total))) << b.toStdString();
    }
}

TYPED_TEST(AnoDoLocador, ExtratoRepassesImpostoDeRendaEDimobDizemOQueFoiRecebido)
{
    this->fazerOAno();
    ASSERT_FALSE(this->HasFailure());
    db::Database& b = this->banco();
    const QDateTime agora(QDate(2026, 1, 20), QTime(9, 0));
    const relatorios::Periodo ano{QDate(2024, 12, 1), QDate(2025, 12, 31)};

    // The landlord statements, rent by rent; the month's "Total" is what was
    // received less the commission.
    const QString olga = this->texto(relatorios::extratoLocador(b, 1, ano, {}, agora));
    conferirExtrato(
        olga,
        {
            {"Imóvel: 20",
             "Fevereiro - Vencimento: 10/02/2025",
             "2.300,00",
             {QStringLiteral("Condomínio: R$ 300,00")},
             "2.000,00",
             nullptr,
             "200,00",
             "2.100,00"},
            // Paid without the condominium: none shown.
            {"Imóvel: 20", "Março - Vencimento: 10/03/2025", "2.000,00", {}, "2.000,00", nullptr, "200,00", "1.800,00"},
            // The reversed counter payment of 2.380,00 no longer counts: the bank's 2.300,00 does.
            {"Imóvel: 20",
             "Abril - Vencimento: 10/04/2025",
             "2.300,00",
             {QStringLiteral("Condomínio: R$ 300,00")},
             "2.000,00",
             nullptr,
             "200,00",
             "2.100,00"},
            // The condominium kept from the owner ("(-)") is not shown as passed on.
            {"Imóvel: 20",
             "Dezembro - Vencimento: 10/12/2025",
             "2.000,00",
             {},
             "2.000,00",
             nullptr,
             "200,00",
             "1.800,00"},
            // The multiple payment took the rent only.
            {"Imóvel: 21",
             "Janeiro - Vencimento: 10/01/2025",
             "1.500,00",
             {},
             "1.500,00",
             nullptr,
             "150,00",
             "1.350,00"},
            {"Imóvel: 21", "Junho - Vencimento: 10/06/2025", "1.532,00", {}, "1.532,00", "32,00", "153,20", "1.378,80"},
            {"Imóvel: 21",
             "Setembro - Vencimento: 10/09/2025",
             "1.600,00",
             {QStringLiteral("Iptu: R$ 100,00")},
             "1.500,00",
             nullptr,
             "150,00",
             "1.450,00"},
        });
    // 2.100 + 1.800 + 2.100 + 1.800 + 1.350 + 1.378,80 + 1.450; 4 x 200 + 150 + 153,20 + 150.
    EXPECT_TRUE(olga.contains(QStringLiteral("Total Líquido: R$ 11.978,80"))) << olga.toStdString();
    EXPECT_TRUE(olga.contains(QStringLiteral("Comissão: R$ 1.253,20"))) << olga.toStdString();
    EXPECT_FALSE(olga.contains(QStringLiteral("2.380,00")));

    const QString paulo = this->texto(relatorios::extratoLocador(b, 2, ano, {}, agora));
    conferirExtrato(paulo, {
                               // Split transfer: the owners' shares 1.000 + 1.750 and the fee.
                               {"Imóvel: 30",
                                "Março - Vencimento: 10/03/2025",
                                "3.050,00",
                                {QStringLiteral("Água: R$ 50,00")},
                                "3.000,00",
                                nullptr,
                                "300,00",
                                "2.750,00"},
                               // Reversed (3.130,00) and paid again without the light.
                               {"Imóvel: 30",
                                "Julho - Vencimento: 10/07/2025",
                                "3.050,00",
                                {QStringLiteral("Água: R$ 50,00")},
                                "3.000,00",
                                nullptr,
                                "300,00",
                                "2.750,00"},
                               {"Imóvel: 31",
                                "Dezembro - Vencimento: 10/12/2024",
                                "1.236,00",
                                {},
                                "1.236,00",
                                "36,00",
                                "123,60",
                                "1.112,40"},
                               {"Imóvel: 31",
                                "Dezembro - Vencimento: 10/12/2025",
                                "1.236,00",
                                {},
                                "1.236,00",
                                "36,00",
                                "123,60",
                                "1.112,40"},
                           });
    EXPECT_TRUE(paulo.contains(QStringLiteral("Total Líquido: R$ 7.724,80"))) << paulo.toStdString();
    EXPECT_TRUE(paulo.contains(QStringLiteral("Comissão: R$ 847,20"))) << paulo.toStdString();
    EXPECT_FALSE(paulo.contains(QStringLiteral("3.130,00")));
    EXPECT_FALSE(paulo.contains(QStringLiteral("10/11/2025"))); // never paid

    // The transfer list: what was paid less the fee, rent by rent.
    const QString repasses = this->texto(relatorios::repasses(b, ano, false, agora));
    const struct {
        const char* linha;
    } linhas[] = {
        {"Rua D, 31 10/12/2024 R$ 1.112,40"}, {"Rua B, 21 10/01/2025 R$ 1.350,00"},
        {"Rua A, 20 10/02/2025 R$ 2.100,00"}, {"Rua A, 20 10/03/2025 R$ 1.800,00"},
        {"Rua C, 30 10/03/2025 R$ 2.750,00"}, {"Rua A, 20 10/04/2025 R$ 2.100,00"},
        {"Rua B, 21 10/06/2025 R$ 1.478,80"}, {"Rua C, 30 10/07/2025 R$ 2.750,00"},
        {"Rua B, 21 10/09/2025 R$ 1.450,00"}, {"Rua A, 20 10/12/2025 R$ 2.100,00"},
        {"Rua D, 31 10/12/2025 R$ 1.112,40"},
    };
    for (const auto& l : linhas)
        EXPECT_TRUE(repasses.contains(QString::fromUtf8(l.linha))) << l.linha << "\n" << repasses.toStdString();
    EXPECT_TRUE(repasses.contains(QStringLiteral("Rua D, 31 10/11/2025 Locatário ainda não pagou")))
        << repasses.toStdString();
    EXPECT_TRUE(repasses.contains(QStringLiteral("Valor Total R$ 20.103,60"))) << repasses.toStdString();
    // Pending: paid and not transferred (the April bank settlement, July, September and December 2024).
    const QString pendentes = this->texto(relatorios::repasses(b, ano, true, agora));
    EXPECT_TRUE(pendentes.contains(QStringLiteral("Valor Total R$ 7.412,40"))) << pendentes.toStdString();

    // The income-tax statement of 2025: every rent paid in 2025, transferred
    // or not, less the charges its payment took; the December rents
    // transferred in January count in 2025, the December 2024 rent paid in
    // January 2025 too.
    const QString irOlga = this->texto(relatorios::impostoRenda(b, 1, 2025, agora));
    for (const char* l : {" 1.500,00 R$ 150,00 R$ 1.350,00 Olga Dona", " 2.000,00 R$ 200,00 R$ 1.800,00 Olga Dona",
                          " 1.532,00 R$ 153,20 R$ 1.378,80 Olga Dona"})
        EXPECT_TRUE(irOlga.contains(QString::fromUtf8(l))) << l << "\n" << irOlga.toStdString();
    EXPECT_EQ(irOlga.count(QStringLiteral(" 2.000,00 R$ 200,00 R$ 1.800,00 Olga Dona")), 4) << irOlga.toStdString();
    EXPECT_EQ(irOlga.count(QStringLiteral(" 1.500,00 R$ 150,00 R$ 1.350,00 Olga Dona")), 2) << irOlga.toStdString();
    // 4 x 2.000 + 1.500 + 1.532 + 1.500; 4 x 200 + 150 + 153,20 + 150.
    EXPECT_TRUE(irOlga.contains(QStringLiteral("Aluguel: R$ 12.532,00"))) << irOlga.toStdString();
    EXPECT_TRUE(irOlga.contains(QStringLiteral("Imobiliária: R$ 1.253,20"))) << irOlga.toStdString();
    EXPECT_TRUE(irOlga.contains(QStringLiteral("Total: R$ 11.278,80"))) << irOlga.toStdString();
    EXPECT_TRUE(irOlga.contains(QStringLiteral("Aluguéis contados na data em que a imobiliária os recebeu")))
        << irOlga.toStdString();
    const QString irPaulo = this->texto(relatorios::impostoRenda(b, 2, 2025, agora));
    EXPECT_EQ(irPaulo.count(QStringLiteral(" 3.000,00 R$ 300,00 R$ 2.700,00 Paulo Dono")), 2) << irPaulo.toStdString();
    EXPECT_EQ(irPaulo.count(QStringLiteral(" 1.236,00 R$ 123,60 R$ 1.112,40 Paulo Dono")), 2) << irPaulo.toStdString();
    EXPECT_TRUE(irPaulo.contains(QStringLiteral("Aluguel: R$ 8.472,00"))) << irPaulo.toStdString();
    EXPECT_TRUE(irPaulo.contains(QStringLiteral("Imobiliária: R$ 847,20"))) << irPaulo.toStdString();
    EXPECT_TRUE(irPaulo.contains(QStringLiteral("Total: R$ 7.624,80"))) << irPaulo.toStdString();
    for (int outroAno : {2024, 2026}) {
        const QString t = this->texto(relatorios::impostoRenda(b, 2, outroAno, agora));
        EXPECT_TRUE(t.contains(QStringLiteral("Aluguel: R$ 0,00"))) << outroAno << t.toStdString();
    }

    // DIMOB of 2025: R02 by property, rent and commission in the month paid.
    dimob::Parametros p;
    p.declarante.cnpj = QStringLiteral("12345678000190");
    p.declarante.ano = QStringLiteral("2025");
    p.declarante.nome = QStringLiteral("Imobiliária Sol");
    p.declarante.uf = QStringLiteral("GO");
    p.declarante.municipio = QStringLiteral("9373");
    p.declarante.cidade = QStringLiteral("Goiânia");
    p.declarante.cep = QStringLiteral("74000000");
    p.locacao.exportar = true;
    p.locacao.de = QDate(2025, 1, 1);
    p.locacao.ate = QDate(2025, 12, 31);
    p.locacao.status = 1;
    const dimob::Resultado d = dimob::gerar(b, p, {});
    ASSERT_TRUE(d.impedimento.isEmpty()) << d.impedimento.toStdString();
    EXPECT_TRUE(d.erros.isEmpty()) << d.erros.join(u'\n').toStdString();
    QStringList r02;
    for (const QString& l : d.linhas)
        if (l.startsWith(QLatin1String("R02")))
            r02 << l;
    ASSERT_EQ(r02.size(), 4);
    struct Mes {
        int mes;
        const char *aluguel, *comissao;
    };
    const struct {
        const char* dono; // positions 29-42
        QList<Mes> meses; // the others are zero
    } esperados[] = {
        {"11111111111",
         {{2, "2.000,00", "200,00"}, {3, "2.000,00", "200,00"}, {5, "2.000,00", "200,00"}, {12, "2.000,00", "200,00"}}},
        {"11111111111", {{1, "1.500,00", "150,00"}, {6, "1.532,00", "153,20"}, {9, "1.500,00", "150,00"}}},
        {"22222222222", {{3, "3.000,00", "300,00"}, {7, "3.000,00", "300,00"}}},
        {"22222222222", {{1, "1.236,00", "123,60"}, {12, "1.236,00", "123,60"}}},
    };
    QHash<QString, Currency> alugueisDoDono, comissoesDoDono;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QString& l = r02[i];
        EXPECT_EQ(em(l, 29, 14).trimmed(), QLatin1String(esperados[i].dono));
        for (int m = 1; m <= 12; ++m) {
            const int pos = 191 + 42 * (m - 1);
            const Mes* e = nullptr;
            for (const Mes& x : esperados[i].meses)
                if (x.mes == m)
                    e = &x;
            EXPECT_EQ(em(l, pos, 14), e ? centavos(e->aluguel) : QString(14, u'0')) << "mês " << m;
            EXPECT_EQ(em(l, pos + 14, 14), e ? centavos(e->comissao) : QString(14, u'0')) << "mês " << m;
            alugueisDoDono[em(l, 29, 14).trimmed()] += Currency::fromRaw(em(l, pos, 14).toLongLong() * 100);
            comissoesDoDono[em(l, 29, 14).trimmed()] += Currency::fromRaw(em(l, pos + 14, 14).toLongLong() * 100);
        }
    }
    // Each owner's R02 records add up to the income-tax statement's totals.
    EXPECT_EQ(alugueisDoDono.value(QStringLiteral("11111111111")), reais("12.532,00"));
    EXPECT_EQ(comissoesDoDono.value(QStringLiteral("11111111111")), reais("1.253,20"));
    EXPECT_EQ(alugueisDoDono.value(QStringLiteral("22222222222")), reais("8.472,00"));
    EXPECT_EQ(comissoesDoDono.value(QStringLiteral("22222222222")), reais("847,20"));
}


// The year's R02 records of DIMOB of the owner whose CPF is `dono` (positions
// 29-42), each property's months (the others zero).
struct MesR02 {
    int mes;
    const char *aluguel, *comissao;
};
void conferirR02(db::Database& b, const char* dono, const QList<QList<MesR02>>& porImovel)
{
    dimob::Parametros p;
    p.declarante.cnpj = QStringLiteral("12345678000190");
    p.declarante.ano = QStringLiteral("2025");
    p.declarante.nome = QStringLiteral("Imobiliária Sol");
    p.declarante.uf = QStringLiteral("GO");
    p.declarante.municipio = QStringLiteral("9373");
    p.declarante.cidade = QStringLiteral("Goiânia");
    p.declarante.cep = QStringLiteral("74000000");
    p.locacao.exportar = true;
    p.locacao.de = QDate(2025, 1, 1);
    p.locacao.ate = QDate(2025, 12, 31);
    p.locacao.status = 1;
    const dimob::Resultado d = dimob::gerar(b, p, {});
    ASSERT_TRUE(d.impedimento.isEmpty()) << d.impedimento.toStdString();
    EXPECT_TRUE(d.erros.isEmpty()) << d.erros.join(u'\n').toStdString();
    QStringList r02;
    for (const QString& l : d.linhas)
        if (l.startsWith(QLatin1String("R02")) && em(l, 29, 14).trimmed() == QLatin1String(dono))
            r02 << l;
    ASSERT_EQ(r02.size(), porImovel.size()) << d.linhas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < r02.size(); ++i) {
        SCOPED_TRACE(i);
        for (int m = 1; m <= 12; ++m) {
            const int pos = 191 + 42 * (m - 1);
            const MesR02* e = nullptr;
            for (const MesR02& x : porImovel[i])
                if (x.mes == m)
                    e = &x;
            EXPECT_EQ(em(r02[i], pos, 14), e ? centavos(e->aluguel) : QString(14, u'0')) << "mês " << m;
            EXPECT_EQ(em(r02[i], pos + 14, 14), e ? centavos(e->comissao) : QString(14, u'0')) << "mês " << m;
        }
    }
}

const QString kCondLocatario = QStringLiteral("O CONDOMÍNIO será pago pelo locatário?");
const QString kCondLocador = QStringLiteral("O CONDOMÍNIO será pago pelo locador?");

// Rents settled every way a payment reads wrong when its charges are guessed
// from the amount or the description, for Rita (owner 3), fee 10 %:
//   property 40, rent 1.000,00 + condominium 300,00, discount 50,00 for paying
//     on time: the month's slip (1.300,00, printing the discount) credited by
//     the bank at 1.250,00 on its due date; transferred, condominium kept
//     from the owner "(-)": handed 1.250 - 100 - 300 = 850,00; rent 950,00
//   property 41, rent 1.000,00 + condominium 300,00: the month's slip of
//     1.300,00; then the condominium corrected to 320,00 and a water bill of
//     45,00 typed on the rent; the bank pays the slip's 1.300,00; transferred,
//     the owner bears the condominium "(+)": the 300,00 the slip carried,
//     no water question: handed 1.200,00; rent 1.000,00
//   property 42, rent 1.000,00 + condominium 300,00 + garbage tax 20,00: the
//     month's slip leaves the tax out (1.300,00), paid late at the bank with
//     39,00 of fine and interest (1.339,00; fee 100 + 3,90); no tax question,
//     condominium "(-)": handed 1.339 - 103,90 - 300 = 935,10; rent 1.039,00
//   property 43, rent 987,60 + property tax 45,67, a credit of 50,00: the
//     multiple payment (987,60, the plain rent, the credit not taken): rent
//     987,60, no tax
//   property 44, rent 1.000,00 + condominium 300,00 + garbage tax 10,00: the
//     ledger's slip of a late rent, its base 1.023,3333 with the late charges:
//     1.333,33 in whole cents; "Boleto Pago": fine and interest 23,33 (fee
//     100 + 2,33), not transferred; rent 1.023,33
TYPED_TEST(AnoDoLocador, OQueCadaPagamentoLevouFicaRegistrado)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cpf_cnpj) VALUES (3, 'Rita Dona', "
                              "'333.333.333-33'), (9, 'Eva Dias', '999.999.999-99'), (10, 'Gil Nery', "
                              "'101.010.101-01'), (11, 'Ivo Lins', '111.222.333-44'), (12, 'Lia Maia', "
                              "'121.212.121-21'), (13, 'Nei Rosa', '131.313.131-31')"));
    this->imovel(40, 9, 3, "Rua E, 40");
    this->imovel(41, 10, 3, "Rua F, 41");
    this->imovel(42, 11, 3, "Rua G, 42");
    this->imovel(43, 12, 3, "Rua H, 43");
    this->imovel(44, 13, 3, "Rua I, 44");
    b.executar(QStringLiteral("UPDATE imoveis SET desconto = 50 WHERE codigo = 40"));
    const qint64 a40 = this->aluguel(40, QDate(2025, 2, 10), 1000, {.cond = 300});
    const qint64 a41 = this->aluguel(41, QDate(2025, 3, 10), 1000, {.cond = 300});
    const qint64 a42 = this->aluguel(42, QDate(2025, 4, 10), 1000, {.cond = 300, .lixo = 20});
    this->aluguel(43, QDate(2025, 6, 10), 987.60, {.iptu = 45.67, .credito = 50});
    const qint64 a44 = this->aluguel(44, QDate(2025, 7, 10), 1000, {.cond = 300, .lixo = 10});
    // A slip's stored value, in ten-thousandths.
    const auto valorDoBoleto = [&b](qint64 bol) {
        return qRound64(b.valor(QStringLiteral("SELECT valor FROM boletos WHERE codigo = ?"), {double(bol)}).toDouble() *
                        10000);
    };

    // 40: the discount the slip prints, granted by the bank.
    this->hoje = QDate(2025, 1, 25);
    const qint64 bol40 = this->emitirMes(QDate(2025, 2, 1), QDate(2025, 2, 28));
    EXPECT_EQ(valorDoBoleto(bol40), 13000000);
    EXPECT_TRUE(b.valor(QStringLiteral("SELECT instrucoes FROM boletos WHERE codigo = ?"), {double(bol40)})
                    .toString()
                    .contains(QStringLiteral("Conceder desconto de R$ 50,00 se pago até o vencimento")));
    this->baixarNoBanco(a40, bol40, QDate(2025, 2, 10), "1.250,00");
    {
        Roteiro r;
        r.sim(kConfirmaRepasse).digitar(QStringLiteral("100,00"), kComissao).nao(kBruto).nao(kCondLocador);
        r.nao(kCaixaRepasse).nao(kImprimir);
        EXPECT_EQ(this->repassar(a40, QDate(2025, 2, 15), r), reais("850,00"));
    }

    // 41: the condominium corrected and the water typed after the slip went out.
    this->hoje = QDate(2025, 2, 25);
    const qint64 bol41 = this->emitirMes(QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_EQ(valorDoBoleto(bol41), 13000000);
    b.executar(QStringLiteral("UPDATE alugueis SET cond = 320, agua = 45 WHERE codigo = ?"), {double(a41)});
    this->baixarNoBanco(a41, bol41, QDate(2025, 3, 10), "1.300,00");
    {
        Roteiro r;
        r.sim(kConfirmaRepasse).digitar(QStringLiteral("100,00"), kComissao).nao(kBruto).sim(kCondLocador);
        r.nao(kCaixaRepasse).nao(kImprimir);
        EXPECT_EQ(this->repassar(a41, QDate(2025, 3, 15), r), reais("1.200,00"));
    }

    // 42: the month's slip without the garbage tax, paid late.
    this->hoje = QDate(2025, 3, 25);
    const qint64 bol42 = this->emitirMes(QDate(2025, 4, 1), QDate(2025, 4, 30));
    EXPECT_EQ(valorDoBoleto(bol42), 13000000);
    this->baixarNoBanco(a42, bol42, QDate(2025, 5, 20), "1.339,00");
    EXPECT_DOUBLE_EQ(b.valor(QStringLiteral("SELECT valor FROM c_debitos WHERE imovel = 42")).toDouble(), 103.9);
    {
        Roteiro r;
        r.sim(kConfirmaRepasse).digitar(QStringLiteral("103,90"), kComissao).nao(kBruto).nao(kCondLocador);
        r.nao(kCaixaRepasse).nao(kImprimir);
        EXPECT_EQ(this->repassar(a42, QDate(2025, 5, 25), r), reais("935,10"));
    }

    // 43: the multiple payment of a rent holding a credit.
    {
        this->hoje = QDate(2025, 6, 12);
        Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento múltiplo de parcelas?"))
            .digitar(QStringLiteral("10/06/2025"), QStringLiteral("Informe o vencimento inicial para a baixa"))
            .digitar(QStringLiteral("10/06/2025"), QStringLiteral("Informe o vencimento final para a baixa"));
        EXPECT_EQ(alugueis::pagamentoMultiplo(*this->dm, 43).marcados, 1);
    }

    // 44: the ledger's slip of a late rent, in whole cents, closed by "Boleto Pago".
    this->hoje = QDate(2025, 8, 20);
    const qint64 bol44 = this->emitirDoLivro(a44, Currency::fromRaw(10233333));
    EXPECT_EQ(valorDoBoleto(bol44), 13333300); // not 1.333,3333
    {
        this->hoje = QDate(2025, 8, 28);
        Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).nao(QStringLiteral("Deseja lançar o valor no caixa"));
        EXPECT_TRUE(boletos::pagarBoleto(*this->dm, bol44, 1).pago);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    }
    EXPECT_DOUBLE_EQ(b.valor(QStringLiteral("SELECT valor FROM c_debitos WHERE imovel = 44")).toDouble(), 102.33);
    ASSERT_FALSE(this->HasFailure());

    const QDateTime agora(QDate(2026, 1, 20), QTime(9, 0));
    const relatorios::Periodo ano{QDate(2025, 1, 1), QDate(2025, 12, 31)};
    const QString rita = this->texto(relatorios::extratoLocador(b, 3, ano, {}, agora));
    conferirExtrato(rita,
                    {
                        // The owner's 850,00 and the commission; the condominium kept ("(-)").
                        {"Imóvel: 40",
                         "Fevereiro - Vencimento: 10/02/2025",
                         "950,00",
                         {},
                         "950,00",
                         nullptr,
                         "100,00",
                         "850,00"},
                        // The condominium the slip carried, not the one typed afterwards; no water.
                        {"Imóvel: 41",
                         "Março - Vencimento: 10/03/2025",
                         "1.300,00",
                         {QStringLiteral("Condomínio: R$ 300,00")},
                         "1.000,00",
                         nullptr,
                         "100,00",
                         "1.200,00"},
                        // The 39,00 paid late are fine and interest, not the garbage tax.
                        {"Imóvel: 42",
                         "Abril - Vencimento: 10/04/2025",
                         "1.039,00",
                         {},
                         "1.039,00",
                         "39,00",
                         "103,90",
                         "935,10"},
                        // The plain rent: no tax, no fine from the credit.
                        {"Imóvel: 43",
                         "Junho - Vencimento: 10/06/2025",
                         "987,60",
                         {},
                         "987,60",
                         nullptr,
                         "98,76",
                         "888,84"},
                        // Not transferred: the payment itself, charges as the slip carried them.
                        {"Imóvel: 44",
                         "Julho - Vencimento: 10/07/2025",
                         "1.333,33",
                         {QStringLiteral("Condomínio: R$ 300,00"), QStringLiteral("Taxa de Lixo: R$ 10,00")},
                         "1.023,33",
                         "23,33",
                         "102,33",
                         "1.231,00"},
                    });
    // 850 + 1.200 + 935,10 + 888,84 + 1.231; 100 + 100 + 103,90 + 98,76 + 102,33.
    EXPECT_TRUE(rita.contains(QStringLiteral("Total Líquido: R$ 5.104,94"))) << rita.toStdString();
    EXPECT_TRUE(rita.contains(QStringLiteral("Comissão: R$ 504,99"))) << rita.toStdString();

    // The income-tax statement: the rent and its fine and interest, without
    // the charges the payments took.
    const QString ir = this->texto(relatorios::impostoRenda(b, 3, 2025, agora));
    for (const char* l : {" 950,00 R$ 100,00 R$ 850,00 Rita Dona", " 1.000,00 R$ 100,00 R$ 900,00 Rita Dona",
                          " 1.039,00 R$ 103,90 R$ 935,10 Rita Dona", " 987,60 R$ 98,76 R$ 888,84 Rita Dona",
                          " 1.023,33 R$ 102,33 R$ 921,00 Rita Dona"})
        EXPECT_EQ(ir.count(QString::fromUtf8(l)), 1) << l << "\n" << ir.toStdString();
    // 950 + 1.000 + 1.039 + 987,60 + 1.023,33; the same commissions; their difference.
    EXPECT_TRUE(ir.contains(QStringLiteral("Aluguel: R$ 4.999,93"))) << ir.toStdString();
    EXPECT_TRUE(ir.contains(QStringLiteral("Imobiliária: R$ 504,99"))) << ir.toStdString();
    EXPECT_TRUE(ir.contains(QStringLiteral("Total: R$ 4.494,94"))) << ir.toStdString();

    // DIMOB: each of Rita's properties, its R02 in the month paid.
    conferirR02(b, "33333333333",
                {{{2, "950,00", "100,00"}},
                    {{3, "1.000,00", "100,00"}},
                    {{5, "1.039,00", "103,90"}},
                    {{6, "987,60", "98,76"}},
                    {{8, "1.023,33", "102,33"}}});
}

// An agency upgraded from an older version, through the real migrel: the
// older version's counter payments wrote their texts into the rent's
// description and a receipt, no movement row; its reversal left the texts.
// Rita (owner 3), fee 10 %:
//   property 50, rent 1.300,00 + condominium 250,00, May: the older version
//     paid it with the condominium (1.550,00) and reversed it; after the
//     update the counter pays it without the condominium (1.300,00);
//     transferred: no condominium question, handed 1.170,00
//   property 51, the same rent, June: the older version paid it with the
//     condominium (1.550,00, its receipt); after the update it is reversed and
//     marked paid by the multiple payment (1.300,00, the plain rent)
TYPED_TEST(AnoDoLocador, BancoDeVersaoAnteriorLeSoOQueOPagamentoLevou)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cpf_cnpj) VALUES (3, 'Rita Dona', "
                              "'333.333.333-33'), (9, 'Eva Dias', '999.999.999-99'), (10, 'Gil Nery', "
                              "'101.010.101-01')"));
    this->imovel(50, 9, 3, "Rua J, 50");
    this->imovel(51, 10, 3, "Rua K, 51");
    const qint64 a50 = this->aluguel(50, QDate(2025, 5, 10), 1300, {.cond = 250});
    const qint64 a51 = this->aluguel(51, QDate(2025, 6, 10), 1300, {.cond = 250});
    // What the older version left: texts (the currency symbol twice, as it
    // wrote them) and receipts; no movement row.
    b.executar(QStringLiteral("UPDATE alugueis SET descricao = ? WHERE codigo = ?"),
               {QStringLiteral("Aluguel de maio / Condomínio: R$ R$ 250,00"), double(a50)});
    b.executar(QStringLiteral("UPDATE alugueis SET descricao = ?, pago = 1550, dt_pagamento = ? WHERE codigo = ?"),
               {QStringLiteral(" / Condomínio: R$ R$ 250,00"), QDate(2025, 6, 10), double(a51)});
    const auto recibo = [&b](const QDate& data, const char* nome, const char* parcela, int imovel) {
        b.executar(QStringLiteral("INSERT INTO recibo (data, nome, valor, multa, total, parcela, contrato, descricao) "
                                  "VALUES (?, ?, 1300, 0, 1550, ?, ?, ?)"),
                   {data, QString::fromUtf8(nome), QString::fromUtf8(parcela), QString::number(imovel),
                    QStringLiteral(" / Condomínio: R$ R$ 250,00")});
    };
    recibo(QDate(2025, 5, 10), "Eva Dias", "5/2025", 50);
    recibo(QDate(2025, 6, 10), "Gil Nery", "6/2025", 51);

    // The older layout: without what a payment took and what a slip carries.
    this->dm.reset();
    {
        auto c = this->amb->conectar();
        for (const QString& tabela : {QStringLiteral("movimentosaluguel"), QStringLiteral("boletos")})
            for (const QString& coluna : migrelteste::colunasRecentes().value(tabela))
                c->executar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, coluna.toLower()));
    }
    // The real migrel, on the agency's database as Nivo finds it.
    QTemporaryDir config;
    const QByteArray configAnterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (this->pg()) {
        QDir().mkpath(config.filePath(QStringLiteral("nivo")));
        ASSERT_TRUE(QFile::copy(this->amb->arquivos().usuario, config.filePath(QStringLiteral("nivo/motor.ini"))));
        QFile ali(this->amb->caminho(QStringLiteral("path.ali")));
        ASSERT_TRUE(ali.open(QIODevice::WriteOnly));
        ali.write("Escritorio\n");
    }
    QStringList linhas;
    migrel::OpcoesAtualizacao om;
    om.pastaPrograma = this->amb->pastaPrograma();
    om.pastaCopia = config.filePath(QStringLiteral("copias"));
    const migrel::CodigoSaida saida = migrel::atualizar(om, {[&](const QString& l) { linhas << l; }, {}, {}});
    if (configAnterior.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configAnterior);
    ASSERT_EQ(saida, migrel::Sucesso) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Aluguéis em aberto: 1 descrição(ões) sem os textos de pagamentos "
                                               "estornados por versões anteriores (multa, juros, encargos, créditos "
                                               "e débitos daquele pagamento).")))
        << linhas.join(u'\n').toStdString();
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    this->dm->definirRelogio([this] { return QDateTime(this->hoje, QTime(10, 0)); });
    db::Database& nb = this->banco();
    // The reversed payment's text is gone, the clerk's stays; the paid rent keeps its own.
    EXPECT_EQ(nb.valor(QStringLiteral("SELECT descricao FROM alugueis WHERE codigo = ?"), {double(a50)}).toString(),
              QStringLiteral("Aluguel de maio"));
    EXPECT_EQ(nb.valor(QStringLiteral("SELECT descricao FROM alugueis WHERE codigo = ?"), {double(a51)}).toString(),
              QStringLiteral(" / Condomínio: R$ R$ 250,00"));

    {
        Roteiro r;
        r.digitar(QStringLiteral("0"), kDesconto).nao(kCondLocatario);
        this->pagar(a50, QDate(2025, 5, 15), r, "1.300,00");
    }
    {
        // The condominium the reversed payment took is not asked.
        Roteiro r;
        r.sim(kConfirmaRepasse).digitar(QStringLiteral("130,00"), kComissao).nao(kBruto);
        r.nao(kCaixaRepasse).nao(kImprimir);
        EXPECT_EQ(this->repassar(a50, QDate(2025, 5, 20), r), reais("1.170,00"));
    }
    this->estornar(a51, QDate(2025, 6, 12));
    EXPECT_EQ(nb.valor(QStringLiteral("SELECT descricao FROM alugueis WHERE codigo = ?"), {double(a51)}).toString(),
              QString());
    {
        this->hoje = QDate(2025, 6, 15);
        Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento múltiplo de parcelas?"))
            .digitar(QStringLiteral("10/06/2025"), QStringLiteral("Informe o vencimento inicial para a baixa"))
            .digitar(QStringLiteral("10/06/2025"), QStringLiteral("Informe o vencimento final para a baixa"));
        EXPECT_EQ(alugueis::pagamentoMultiplo(*this->dm, 51).marcados, 1);
    }
    ASSERT_FALSE(this->HasFailure());

    const QDateTime agora(QDate(2026, 1, 20), QTime(9, 0));
    const relatorios::Periodo ano{QDate(2025, 1, 1), QDate(2025, 12, 31)};
    const QString rita = this->texto(relatorios::extratoLocador(nb, 3, ano, {}, agora));
    conferirExtrato(rita, {
                              {"Imóvel: 50",
                               "Maio - Vencimento: 10/05/2025",
                               "1.300,00",
                               {},
                               "1.300,00",
                               nullptr,
                               "130,00",
                               "1.170,00"},
                              // Not the older version's receipt of 1.550,00.
                              {"Imóvel: 51",
                               "Junho - Vencimento: 10/06/2025",
                               "1.300,00",
                               {},
                               "1.300,00",
                               nullptr,
                               "130,00",
                               "1.170,00"},
                          });
    EXPECT_TRUE(rita.contains(QStringLiteral("Total Líquido: R$ 2.340,00"))) << rita.toStdString();
    EXPECT_TRUE(rita.contains(QStringLiteral("Comissão: R$ 260,00"))) << rita.toStdString();
    EXPECT_FALSE(rita.contains(QStringLiteral("1.550,00"))) << rita.toStdString();

    const QString ir = this->texto(relatorios::impostoRenda(nb, 3, 2025, agora));
    EXPECT_EQ(ir.count(QStringLiteral(" 1.300,00 R$ 130,00 R$ 1.170,00 Rita Dona")), 2) << ir.toStdString();
    EXPECT_TRUE(ir.contains(QStringLiteral("Aluguel: R$ 2.600,00"))) << ir.toStdString();
    EXPECT_TRUE(ir.contains(QStringLiteral("Imobiliária: R$ 260,00"))) << ir.toStdString();
    EXPECT_TRUE(ir.contains(QStringLiteral("Total: R$ 2.340,00"))) << ir.toStdString();

    conferirR02(nb, "33333333333", {{{5, "1.300,00", "130,00"}}, {{6, "1.300,00", "130,00"}}});
}

} // namespace
