// Contracts: the lease's duration, the parties taken by code, the three prints
// read back with pdftotext (guarantor, spouse, discount, apostrophes,
// signatures), the lot lists, the template copy and the property association.
#include "platform/db/database.h"
#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "rentals/contratos/contratos_regras.h"
#include "rentals/contratos/contratos_relatorios.h"
#include "tests/support/apoio_pdf.h"
#include "tests/rentals/recibos/escritorio_teste.h"

using namespace escritorioteste;

namespace {

const QDateTime Agora(Hoje, QTime(9, 30, 0));

TEST(ContratosRegras, DuracaoContaMesesInteirosAteODiaSeguinteAoTermino)
{
    struct Caso {
        QDate inicio, termino;
        int meses;
    };
    const Caso casos[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 12}, {QDate(2024, 1, 15), QDate(2024, 7, 14), 6},
        {QDate(2024, 1, 15), QDate(2024, 7, 13), 5},  {QDate(2023, 3, 10), QDate(2026, 3, 9), 36},
        {QDate(2024, 1, 31), QDate(2024, 2, 28), 1},  {QDate(2024, 3, 1), QDate(2024, 3, 30), 0},
        {QDate(2024, 5, 1), QDate(2024, 4, 1), 0},    {QDate(), QDate(2024, 4, 1), 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(contratos::duracaoEmMeses(c.inicio, c.termino), c.meses)
            << c.inicio.toString(Qt::ISODate).toStdString() << " " << c.termino.toString(Qt::ISODate).toStdString();
}

TEST(ContratosRegras, MargensEAbas)
{
    EXPECT_EQ(contratos::lerMargem(QStringLiteral("10,0")), 10.0);
    EXPECT_EQ(contratos::lerMargem(QStringLiteral(" 25,5 ")), 25.5);
    EXPECT_FALSE(contratos::lerMargem(QStringLiteral("dez")));
    EXPECT_FALSE(contratos::lerMargem(QStringLiteral("")));
    EXPECT_FALSE(contratos::lerMargem(QStringLiteral("-3")));
    for (int aba = 0; aba < 3; ++aba)
        EXPECT_EQ(contratos::abaDoTipo(contratos::tipoDaAba(aba)), aba);
    EXPECT_EQ(contratos::abaDoTipo(QStringLiteral("outro")), 0);
}

template <typename B>
class Contratos : public EscritorioTeste<B> {
public:
    void SetUp() override
    {
        EscritorioTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        auto& e = *this->esc;
        // Two people named alike: the contract holds the second one's code.
        e.pessoa({10, QStringLiteral("Maria D'Ávila"), QStringLiteral("999.999.999-99")});
        e.pessoa({11, QStringLiteral("Maria D'Ávila"), QStringLiteral("111.222.333-44")});
        e.pessoa({12, QStringLiteral("Pedro Dono"), QStringLiteral("555.555.555-55")});
        e.pessoa({13, QStringLiteral("Rui Fiador"), QStringLiteral("777.777.777-77"), QStringLiteral("Lia Fiadora"),
                  QStringLiteral("888.888.888-88"), QStringLiteral("RG-5566")});
        e.imovel({50, 11, 12, {}, {}, QStringLiteral("Fiador"), 0.0});
        e.imovel({51, 11, 12, {}, {}, QStringLiteral("Caução"), 50.0});
        this->banco().executar(
            QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (3, 'Jardim das Flores')"));
        for (const auto& [q, l] : {std::pair{"A", 7}, {"A", 8}, {"B", 1}})
            this->banco().executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, endereco) "
                                                  "VALUES (3, ?, ?, ?)"),
                                   {QString::fromLatin1(q), l, QStringLiteral("Rua das Flores, lote %1").arg(l)});
    }

    qint64 aluguel(int imovel, const QString& clausulas = QStringLiteral("Cláusula primeira: do objeto."))
    {
        this->banco().executar(
            QStringLiteral("INSERT INTO contrato (tipo, cliente, locador, fiador, imovel, dt_inicio, dt_termino, "
                           "duracao, data, indice, valor, clausulas, justificado) "
                           "VALUES ('Aluguel', 11, 12, 13, ?, ?, ?, 11, ?, 'IGP-M', 1500, ?, ?)"),
            {imovel, QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2023, 12, 20), clausulas, true});
        return this->esc->contar(QStringLiteral("SELECT MAX(codigo) FROM contrato"));
    }
    qint64 venda(const QString& tipo, const QString& lote = {})
    {
        this->banco().executar(QStringLiteral("INSERT INTO contrato (tipo, comprador, vendedor, imovel, loteamento, "
                                              "quadra, lote, medidas, pagamento, data, valor, clausulas) "
                                              "VALUES (?, 13, 12, 50, 3, 'A', ?, '12 x 30 m', 'À vista', ?, "
                                              "250000, 'Cláusula única.')"),
                               {tipo, lote, QDate(2024, 2, 1)});
        return this->esc->contar(QStringLiteral("SELECT MAX(codigo) FROM contrato"));
    }
    QString imprimir(qint64 codigo, const contratos::OpcoesContrato& op = {}, int* paginas = nullptr)
    {
        const auto im = contratos::montarImpressao(this->banco(), codigo);
        auto rel = contratos::relatorioContrato(im, logoSemArquivo(), op, Agora);
        const QString arquivo = this->pdf(*rel, QStringLiteral("contrato%1.pdf").arg(codigo));
        if (paginas)
            *paginas = int(apoio::paginasPdf(arquivo).size());
        return this->texto(arquivo);
    }
};
TYPED_TEST_SUITE(Contratos, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(Contratos, LocacaoComFiadorConjugeDozeMesesEPartesPeloCodigo)
{
    const QString t = this->imprimir(this->aluguel(50));
    EXPECT_TRUE(t.contains(QStringLiteral("Locatário"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Maria D'Ávila")));
    EXPECT_TRUE(t.contains(QStringLiteral("111.222.333-44")));
    EXPECT_FALSE(t.contains(QStringLiteral("999.999.999-99")));
    // The duration stored (11) prints as stored, not worked out again from the dates.
    EXPECT_TRUE(t.contains(QStringLiteral("Duração (em meses) 11"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Início do contrato em 01/01/2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor mensal 1.500,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Garantia Fiador")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rui Fiador")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cônjuge Lia Fiadora")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cpf/Cnpj 888.888.888-88")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rg/Ie RG-5566")));
    EXPECT_TRUE(t.contains(QStringLiteral("Profissão: Professora")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bairro Jardim América - Cep: 74.255-000")));
    EXPECT_FALSE(t.contains(QStringLiteral("Desconto para pagamento")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cláusulas Contratuais")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cláusula primeira: do objeto.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Goiânia, 20/12/2023")));
    EXPECT_TRUE(t.contains(QStringLiteral("Testemunha 1")));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Cônjuge")), 2); // the block and the spouse's signature
}

TYPED_TEST(Contratos, SemFiadorNaGarantiaNaoImprimeAlinhaDoFiadorEComDescontoImprime)
{
    const QString t = this->imprimir(this->aluguel(51), {false, {}});
    EXPECT_TRUE(t.contains(QStringLiteral("Garantia Caução"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Rui Fiador")));
    EXPECT_FALSE(t.contains(QStringLiteral("Lia Fiadora")));
    EXPECT_FALSE(t.contains(QStringLiteral("Cônjuge")));
    EXPECT_TRUE(t.contains(QStringLiteral("Desconto para pagamento até o vencimento 50,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("Testemunha")));
}

TYPED_TEST(Contratos, DuracaoVaziaEContadaPelasDatas)
{
    // Empty duration: worked out from the dates (01/01/2024 to 31/12/2024).
    const qint64 semDuracao = this->aluguel(50);
    this->banco().executar(QStringLiteral("UPDATE contrato SET duracao = NULL WHERE codigo = ?"), {semDuracao});
    EXPECT_TRUE(this->imprimir(semDuracao).contains(QStringLiteral("Duração (em meses) 12")));
    // Stored 30 over dates that give 36: printed 30.
    const qint64 trinta = this->aluguel(50);
    this->banco().executar(QStringLiteral("UPDATE contrato SET duracao = 30, dt_termino = ? WHERE codigo = ?"),
                           {QDate(2026, 12, 31), trinta});
    const QString t = this->imprimir(trinta);
    EXPECT_TRUE(t.contains(QStringLiteral("Duração (em meses) 30"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Término do contrato em 31/12/2026")));
}

TYPED_TEST(Contratos, VendaDeImovelComCompradorCasadoEVendedorSemConjuge)
{
    const QString t = this->imprimir(this->venda(contratos::VendaImovel));
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Comprador")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cônjuge Lia Fiadora")));
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Cônjuge")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Valor de Venda 250.000,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Condições Pgto À vista")));
    EXPECT_TRUE(t.contains(QStringLiteral("Medidas 12 x 30 m")));
}

TYPED_TEST(Contratos, VendaDeLoteEUmLoteQueNaoENumero)
{
    const QString t = this->imprimir(this->venda(contratos::VendaLote, QStringLiteral("7")));
    EXPECT_TRUE(t.contains(QStringLiteral("Endereço Rua das Flores, lote 7"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Quadra A")));
    EXPECT_TRUE(t.contains(QStringLiteral("Carlos Mendes"))); // the company's representative signs
    EXPECT_TRUE(t.contains(QStringLiteral("16/06/2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("09:30:00")));
    const qint64 ruim = this->venda(contratos::VendaLote, QStringLiteral("7A"));
    try {
        contratos::montarImpressao(this->banco(), ruim);
        ADD_FAILURE() << "lote aceito";
    } catch (const contratos::LoteInvalido& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O número do lote \"7A\" não é um número. Corrija o lote do contrato."));
    }
}

TYPED_TEST(Contratos, ClausulasLongasPaginadasComMargens)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= 120; ++i)
        rtf += QStringLiteral("\\b Cláusula %1.\\b0  O locatário se obriga a conservar o imóvel e a devolvê-lo no "
                              "estado em que o recebeu, salvo o desgaste natural do uso normal.\\par ")
                   .arg(i);
    rtf += QStringLiteral("}");
    int paginas = 0;
    contratos::OpcoesContrato op;
    op.margens = QMarginsF(20, 15, 20, 15);
    const QString t = this->imprimir(this->aluguel(50, rtf), op, &paginas);
    EXPECT_GE(paginas, 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Cláusula 120.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1").arg(paginas)));
}

TYPED_TEST(Contratos, ListasDoLoteamentoModeloEAssociacao)
{
    EXPECT_EQ(contratos::quadrasDoLoteamento(this->banco(), 3),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(contratos::lotesDoLoteamento(this->banco(), 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_TRUE(contratos::lotesDoLoteamento(this->banco(), 99).isEmpty());

    this->banco().executar(QStringLiteral("INSERT INTO modelos (nome, clausulas, justificado) VALUES (?, ?, ?)"),
                           {QStringLiteral("Locação residencial"), QStringLiteral("Texto do modelo"), true});
    db::Table& c = *this->dm->TblContrato;
    c.open();
    c.append();
    EXPECT_TRUE(contratos::copiarModelo(this->banco(), QStringLiteral("Locação residencial"), c));
    EXPECT_FALSE(contratos::copiarModelo(this->banco(), QStringLiteral("Outro"), c));
    c.campo(campos::Contrato::Tipo).setAsString(contratos::Aluguel);
    ASSERT_TRUE(c.post());
    EXPECT_EQ(this->esc->contar(QStringLiteral("SELECT COUNT(*) FROM contrato WHERE clausulas = 'Texto do modelo' "
                                               "AND justificado = ?"),
                                {true}),
              1);
    EXPECT_TRUE(contratos::associarAoImovel(*this->dm->TblImoveis, 51, 77));
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT contrato FROM imoveis WHERE codigo = 51")).toString(),
              QStringLiteral("77"));
    EXPECT_FALSE(contratos::associarAoImovel(*this->dm->TblImoveis, 999, 77));
}

} // namespace
