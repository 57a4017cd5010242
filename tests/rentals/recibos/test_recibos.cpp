// Receipts: the row writer the money operations call, the payer's CPF taken
// from a person's code, and both prints written to PDF and read back.
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "rentals/recibos/recibos_regras.h"
#include "rentals/recibos/recibos_relatorios.h"
#include "tests/support/apoio_pdf.h"
#include "tests/rentals/recibos/escritorio_teste.h"

using namespace escritorioteste;

namespace {

const QDateTime Agora(Hoje, QTime(9, 30, 0));

template <typename B>
class Recibos : public EscritorioTeste<B> {
public:
    void SetUp() override
    {
        EscritorioTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        auto& e = *this->esc;
        e.pessoa({4, QStringLiteral("Ana"), QStringLiteral("111.111.111-11")});
        e.pessoa({5, QStringLiteral("Ana Maria"), QStringLiteral("222.222.222-22")});
        e.pessoa({6, QStringLiteral("José Silva"), QStringLiteral("333.333.333-33")});
        e.pessoa({7, QStringLiteral("José Silva"), QStringLiteral("444.444.444-44")});
        e.pessoa({8, QStringLiteral("Pedro Dono"), QStringLiteral("555.555.555-55")});
        e.imovel({30, 5, 8, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("Fiador"), {}});
    }

    qint64 gravar(const recibos::NovoRecibo& r)
    {
        const qint64 codigo = recibos::gravarRecibo(*this->dm->TblRecibo, r);
        EXPECT_GT(codigo, 0);
        return codigo;
    }
    recibos::NovoRecibo aluguel(const QString& nome, std::optional<qint64> pagador = std::nullopt)
    {
        recibos::NovoRecibo r;
        r.data = QDate(2025, 6, 10);
        r.nome = nome;
        r.endereco = QStringLiteral("Rua das Acácias, 10");
        r.valor = reais("1.450,00");
        r.multa = reais("50,50");
        r.total = reais("1.500,50");
        r.periodo = QStringLiteral("período de 11/05/2025 a 10/06/2025 / parc. 6/12");
        r.descricao = QStringLiteral("Aluguel de junho");
        r.consideracoes = QStringLiteral("Imóvel: 30 - Rua das Acácias, 10");
        r.parcela = QStringLiteral("6/12");
        r.proprietario = 8;
        r.pagador = pagador;
        return r;
    }
};
TYPED_TEST_SUITE(Recibos, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(Recibos, GravaALinhaComOPagadorEDevolveOCodigo)
{
    const qint64 a = this->gravar(this->aluguel(QStringLiteral("Ana Maria"), 5));
    const qint64 b = this->gravar(this->aluguel(QStringLiteral("Ana")));
    EXPECT_GT(b, a);
    auto& e = *this->esc;
    EXPECT_EQ(e.contar(QStringLiteral("SELECT COUNT(*) FROM recibo WHERE codigo = ? AND nome = ? AND pagador = 5 "
                                      "AND proprietario = 8 AND parcela = '6/12'"),
                       {a, QStringLiteral("Ana Maria")}),
              1);
    EXPECT_EQ(e.contar(QStringLiteral("SELECT COUNT(*) FROM recibo WHERE codigo = ? AND pagador IS NULL"), {b}), 1);
    const auto impresso = recibos::montarRecibo(this->banco(), a, {});
    EXPECT_EQ(impresso.total, reais("1.500,50"));
    EXPECT_EQ(impresso.multa, reais("50,50"));
    // The post went through the data module: the action log has it.
    EXPECT_GE(e.contar(QStringLiteral("SELECT COUNT(*) FROM log WHERE tabela LIKE ?"), {QStringLiteral("%ecibo%")}), 2);
}

// A text longer than its column is a copy of what the operation composed or
// read elsewhere: it is cut to fit, never a reason to refuse the receipt (and
// with it the payment or the transfer).
TYPED_TEST(Recibos, TextoLongoDemaisECortadoNaColuna)
{
    auto r = this->aluguel(QStringLiteral("Ana"));
    r.nome = QString(81, u'x');
    r.parcela = QStringLiteral("Parcela 6 de 12 meses (2025)");
    const qint64 codigo = this->gravar(r);
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), 1);
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo WHERE codigo = ? AND nome = ? AND "
                                               "parcela = ?"),
                                {codigo, QString(80, u'x'), QStringLiteral("Parcela 6 de 12")}),
              1);
    EXPECT_NE(this->dm->TblRecibo->state(), db::Estado::Insercao);
}

TYPED_TEST(Recibos, CpfDoPagadorVemDoCodigoNuncaDeUmNomeQueComecaIgual)
{
    struct Caso {
        const char* nome;
        std::optional<qint64> pagador;
        std::optional<qint64> proprietario;
        const char* parcela;
        const char* esperado;
    };
    const Caso casos[] = {
        // The payer's code wins over any name.
        {"Ana", 5, 8, "6/12", "CPF/CNPJ: 222.222.222-22"},
        // Older rows: the one person of exactly that name, ignoring case.
        {"Ana", {}, 8, "6/12", "CPF/CNPJ: 111.111.111-11"},
        {"ANA MARIA", {}, 8, "6/12", "CPF/CNPJ: 222.222.222-22"},
        // Two people of the same name: nobody's CPF.
        {"José Silva", {}, 8, "6/12", ""},
        // A name nobody bears (a prefix of someone's is not enough).
        {"An", {}, 8, "6/12", ""},
        // An instalment receipt holds the buyer: his CPF, though another shares the name.
        {"José Silva", {}, 7, "3/48", "CPF/CNPJ: 444.444.444-44"},
        // An owner receipt: the agency's CNPJ.
        {"Imobiliária Horizonte", {}, 8, "6/12", "CPF/CNPJ: 12.345.678/0001-90"},
    };
    for (const Caso& c : casos) {
        auto r = this->aluguel(QString::fromUtf8(c.nome), c.pagador);
        r.proprietario = c.proprietario;
        r.parcela = QString::fromUtf8(c.parcela);
        const qint64 codigo = this->gravar(r);
        EXPECT_EQ(recibos::cpfDoPagador(this->banco(), codigo), QString::fromUtf8(c.esperado)) << c.nome;
        EXPECT_EQ(recibos::montarRecibo(this->banco(), codigo, {}).cpfPagador, QString::fromUtf8(c.esperado)) << c.nome;
    }
}

TYPED_TEST(Recibos, ReciboDeAluguelPagoComChequeImprimeAsDuasViasComChequeEExtenso)
{
    const qint64 codigo = this->gravar(this->aluguel(QStringLiteral("Ana Maria"), 5));
    recibos::OpcoesImpressao op;
    op.comCheque = true;
    op.cheque = QStringLiteral("Pagamento realizado com cheque Nº 123, Banco do Brasil.  Este recibo somente terá "
                               "validade após a compensação do cheque mencionado.");
    op.localData = QStringLiteral("Goiânia, 10/06/2025");
    const auto impresso = recibos::montarRecibo(this->banco(), codigo, op);
    EXPECT_FALSE(impresso.deProprietario);
    EXPECT_EQ(impresso.assinante, QStringLiteral("Carlos Mendes"));
    EXPECT_EQ(impresso.legendaDono, QStringLiteral("Locador: Pedro Dono"));

    auto rel = recibos::relatorioRecibo(impresso, logoSemArquivo(), Agora);
    const QString t = this->textoDe(*rel, QStringLiteral("recibo.pdf"));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("RECIBO")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1ª Via Nº %1").arg(codigo)));
    EXPECT_TRUE(t.contains(QStringLiteral("2ª Via Nº %1").arg(codigo)));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("(Um Mil e Quinhentos Reais, e Cinquenta Centavos.)")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("cheque Nº 123, Banco do Brasil.")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Recebi(emos) do(s) Sr.(a) (s) Ana Maria")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CPF/CNPJ: 222.222.222-22")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("referente a(o) período de 11/05/2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("referente ao período de 11/05/2025")));
    EXPECT_FALSE(t.contains(QStringLiteral("período período")));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Goiânia, 10/06/2025")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Multa 50,50")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Valor 1.450,00")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Locador: Pedro Dono")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Creci: CRECI-GO 4321")), 2);
    EXPECT_EQ(apoio::paginasPdf(this->pdf(*rel, QStringLiteral("r2.pdf"))).size(), 1);

    // Printed again later without the cheque flag: no cheque sentence.
    const auto depois = recibos::montarRecibo(this->banco(), codigo, {false, op.cheque, op.localData});
    auto rel2 = recibos::relatorioRecibo(depois, logoSemArquivo(), Agora);
    EXPECT_FALSE(this->textoDe(*rel2, QStringLiteral("sem-cheque.pdf")).contains(QStringLiteral("cheque Nº")));
}

// What both copies say after "referente": a period that already reads
// "período de ..." is not preceded by "período" again; an instalment's period
// is. A cheque without a bank's name ends at its number.
TYPED_TEST(Recibos, ReferenteEChequeSemBancoNasDuasVias)
{
    struct Caso {
        const char* periodo;
        const char* segundaVia;
    };
    const Caso casos[] = {
        {"período de 11/10/2026 a 10/11/2026 / parc. 2/12", "referente ao período de 11/10/2026 a 10/11/2026"},
        {"10/06/2025 - 1/12", "referente ao período 10/06/2025 - 1/12"},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        auto novo = this->aluguel(QStringLiteral("Ana Maria"), 5);
        novo.periodo = QString::fromUtf8(c.periodo);
        const qint64 codigo = this->gravar(novo);
        recibos::OpcoesImpressao op;
        op.comCheque = true;
        op.cheque = recibos::textoCheque(QStringLiteral("123456"), QStringLiteral("  "));
        op.localData = QStringLiteral("Goiânia, 10/06/2025");
        auto rel = recibos::relatorioRecibo(recibos::montarRecibo(this->banco(), codigo, op), logoSemArquivo(), Agora);
        const QString t = this->textoDe(*rel, QStringLiteral("referente%1.pdf").arg(++i));
        EXPECT_EQ(ocorrencias(t, QStringLiteral("referente a(o) ") + QString::fromUtf8(c.periodo).left(20)), 1)
            << t.toStdString();
        EXPECT_EQ(ocorrencias(t, QString::fromUtf8(c.segundaVia)), 1) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("período período")));
        EXPECT_EQ(ocorrencias(t, QStringLiteral("cheque Nº 123456. Este recibo")), 2) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral(", .")));
    }
}

TYPED_TEST(Recibos, ReciboDoProprietarioAssinadoPeloCoproprietarioComPrazoDoContrato)
{
    auto r = this->aluguel(QStringLiteral("Imobiliária Horizonte"));
    r.valor = reais("900,00");
    r.multa = reais("100,00");
    r.total = reais("900,00");
    r.contrato = QStringLiteral("30");
    r.alternativo = QStringLiteral("Marta Coproprietária");
    const qint64 codigo = this->gravar(r);
    const auto impresso = recibos::montarRecibo(this->banco(), codigo, {});
    EXPECT_TRUE(impresso.deProprietario);
    EXPECT_EQ(impresso.assinante, QStringLiteral("Marta Coproprietária"));
    EXPECT_EQ(impresso.valor, reais("1.000,00"));
    auto rel = recibos::relatorioRecibo(impresso, logoSemArquivo(), Agora);
    const QString t = this->textoDe(*rel, QStringLiteral("dono.pdf"));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Taxa de Administração 100,00")), 2) << t.toStdString();
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Valor 1.000,00")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Marta Coproprietária")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Início do contrato em 01/01/2025 e Término em 31/12/2025")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CPF/CNPJ: 12.345.678/0001-90")), 2);

    // Without the co-owner the owner signs.
    this->banco().executar(QStringLiteral("UPDATE recibo SET alternativo = NULL WHERE codigo = ?"), {codigo});
    EXPECT_EQ(recibos::montarRecibo(this->banco(), codigo, {}).assinante, QStringLiteral("Pedro Dono"));
}

TYPED_TEST(Recibos, SemParcelaOBlocoDoProprietarioFicaSoComAsLegendas)
{
    auto r = this->aluguel(QStringLiteral("Ana"));
    r.parcela.clear();
    const auto impresso = recibos::montarRecibo(this->banco(), this->gravar(r), {});
    EXPECT_EQ(impresso.legendaDono, QStringLiteral(" Proprietário:"));
    EXPECT_TRUE(impresso.cpfDono.isEmpty());
}

TYPED_TEST(Recibos, ExcluirTodosApagaTudoMenosParaSomenteLeitura)
{
    this->gravar(this->aluguel(QStringLiteral("Ana")));
    this->gravar(this->aluguel(QStringLiteral("Ana Maria")));
    EXPECT_FALSE(recibos::excluirTodos(this->banco(), true));
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), 2);
    EXPECT_TRUE(recibos::excluirTodos(this->banco(), false));
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM recibo")), 0);
}

TEST(RecibosRegras, DataPadraoEViaUnica)
{
    EXPECT_EQ(recibos::dataPadrao(QDate(2025, 3, 4), Hoje), QStringLiteral("04/03/2025"));
    EXPECT_EQ(recibos::dataPadrao(QDate(), Hoje), QStringLiteral("16/06/2025"));
    EXPECT_FALSE(recibos::viaUnica(QString(649, u'a')));
    EXPECT_TRUE(recibos::viaUnica(QString(650, u'a')));
}

TEST(RecibosManuais, DuasViasOuViaUnicaParaDescricaoLonga)
{
    QTemporaryDir pasta;
    recibos::ReciboManual m;
    m.nome = QStringLiteral("João D'Ávila");
    m.valor = reais("12.345,67");
    m.descricao = QStringLiteral("Sinal do imóvel da Rua 9");
    m.cidade = QStringLiteral("Goiânia");
    m.data = QStringLiteral("16/06/2025");
    auto duas = recibos::relatorioReciboManual(m, logoSemArquivo(), Agora);
    const QString t = textoPdf(gerarPdf(*duas, pasta.filePath(QStringLiteral("m2.pdf"))));
    EXPECT_TRUE(t.contains(QStringLiteral("1ª via"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2ª via")));
    EXPECT_FALSE(t.contains(QStringLiteral("Via única")));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("(Doze Mil, Trezentos e Quarenta e Cinco Reais, e Sessenta e Sete "
                                            "Centavos.)")),
              2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Goiânia, 16/06/2025")), 2);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("João D'Ávila")), 2);

    m.descricao = QString();
    while (m.descricao.size() < 650)
        m.descricao += QStringLiteral("parcela do sinal ");
    auto unica = recibos::relatorioReciboManual(m, logoSemArquivo(), Agora);
    const QString u = textoPdf(gerarPdf(*unica, pasta.filePath(QStringLiteral("m1.pdf"))));
    EXPECT_TRUE(u.contains(QStringLiteral("Via única"))) << u.toStdString();
    EXPECT_FALSE(u.contains(QStringLiteral("1ª via")));
    EXPECT_EQ(ocorrencias(u, QStringLiteral("RECIBO")), 1);
}

} // namespace
