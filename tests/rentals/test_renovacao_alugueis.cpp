// Renewal of a rent schedule, and runs stopped part-way (a save rule's veto, a
// database failure, an unexpected error) leaving nothing of themselves behind.
#include "tests/rentals/banco_alugueis.h"

#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "tests/support/roteiro.h"

#include <stdexcept>

namespace {

using namespace alugteste;
using imoveis::OpcoesGeracao;
using imoveis::ResultadoGeracao;

const QString kIncluir = QStringLiteral("Deseja incluir este imóvel no controle de aluguéis?");
const QString kMesIptu = QStringLiteral("Informe o número do mês de início do IPTU");
const QString kSucesso = QStringLiteral("Parcelas geradas com sucesso.  Consulte o Aluguel");
const QString kJaConsta = QStringLiteral("Este imóvel já consta no controle de aluguéis.");
const QString kConfirma = QStringLiteral("Confirma a renovação deste aluguel?");
const QString kMeses = QStringLiteral("Informe o número de meses a ser renovado");
const QString kInvalido = QStringLiteral("Valor informado é inválido.  Refaça a operação");
const QString kPrimeiroMes =
    QStringLiteral("O aluguel do primeiro mês será parcial.  Cobrar a porcentagem no primeiro mês?\n\n"
                   "SIM: Cobrar a porcentagem no primeiro mês\n\nNÃO: Cobrar a porcentagem no segundo mês");

template <typename B>
class Renovacao : public BancoAluguel<B> {
protected:
    Banco& b() { return *this->banco; }
    static OpcoesGeracao opcoes()
    {
        OpcoesGeracao o;
        o.modalidade = QStringLiteral("Aluguel");
        return o;
    }
    // Example A: 1.000,00 due on the 10th from 10/01/2021 to 09/01/2022.
    void imovelA()
    {
        Imovel im;
        im.valor = reais("1000,00");
        im.vencimento = 10;
        im.inicio = QDate(2021, 1, 10);
        im.fim = QDate(2022, 1, 9);
        inserirImovel(b().imoveis(), im);
    }
    void gerarA()
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        ASSERT_EQ(imoveis::GerarControleAluguel(b().tabelas(), opcoes()), ResultadoGeracao::Gerado);
    }
    QDate armazenada(const char* coluna)
    {
        // What the database holds, not what the table object remembers.
        const QVariant v =
            b().db().valor(QStringLiteral("SELECT %1 FROM imoveis WHERE codigo = 15").arg(QLatin1String(coluna)));
        return v.toDate();
    }
    void datasOriginais()
    {
        EXPECT_EQ(armazenada("inicio"), QDate(2021, 1, 10));
        EXPECT_EQ(armazenada("fim"), QDate(2022, 1, 9));
        EXPECT_EQ(b().imoveis().campo(QStringLiteral("Fim")).asDate(), QDate(2022, 1, 9));
    }
    qint64 alugueis() { return contar(b().db(), QStringLiteral("Alugueis")); }
    qint64 comissoes() { return contar(b().db(), QStringLiteral("C_Debitos")); }
};
TYPED_TEST_SUITE(Renovacao, Backends, NomesBackends);

TYPED_TEST(Renovacao, EstendeOFimEGeraAPartirDoDiaSeguinteAoFimAnterior)
{
    this->imovelA();
    this->gerarA();
    nivotest::Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Gerado);
    EXPECT_EQ(r.mensagens(), (QStringList{kJaConsta, kSucesso}));
    for (const auto& reg : r.registro()) {
        if (reg.texto == kMeses) {
            EXPECT_EQ(reg.titulo, QStringLiteral("Nivo Profissional"));
        }
    }

    EXPECT_EQ(this->armazenada("inicio"), QDate(2021, 1, 10));
    EXPECT_EQ(this->armazenada("fim"), QDate(2023, 1, 9));
    EXPECT_EQ(this->b().imoveis().campo(QStringLiteral("Inicio")).asDate(), QDate(2021, 1, 10));
    EXPECT_EQ(this->b().imoveis().campo(QStringLiteral("Fim")).asDate(), QDate(2023, 1, 9));

    const QList<Linha> l = lerLinhas(this->b().db(), 15);
    ASSERT_EQ(l.size(), 24);
    // The new period runs from 10/01/2022, the day after the former end, to
    // 09/01/2023: the same twelve rents as the first year, every day billed once.
    const QList<Linha> novas = l.mid(12);
    for (const Linha& n : novas) {
        EXPECT_EQ(n.dtCadastro, QDate(2022, 1, 10));
        EXPECT_EQ(n.comissaoVencimento, n.vencimento);
    }
    EXPECT_EQ(novas[0].parcela, QStringLiteral("1/12"));
    EXPECT_EQ(novas[0].vencimento, QDate(2022, 2, 10));
    EXPECT_EQ(novas[0].pagar, reais("1000,00"));
    EXPECT_EQ(novas[0].comissao, reais("1000,00"));
    EXPECT_EQ(novas[0].barras, QStringLiteral("15110022022"));
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(novas[i].vencimento, QDate(2022, i + 2, 10));
        EXPECT_EQ(novas[i].pagar, reais("1000,00"));
        EXPECT_EQ(novas[i].comissao, reais("100,00"));
    }
    EXPECT_EQ(novas[11].parcela, QStringLiteral("12/12"));
    EXPECT_EQ(novas[11].vencimento, QDate(2023, 1, 9));
    EXPECT_EQ(novas[11].pagar, reais("1000,00"));
    EXPECT_EQ(novas[11].comissao, reais("100,00"));
    // The first schedule is untouched.
    EXPECT_EQ(l[11].vencimento, QDate(2022, 1, 9));
    EXPECT_EQ(l[0].dtCadastro, QDate(2021, 1, 10));
}

TYPED_TEST(Renovacao, RespostasQueNaoRenovam)
{
    this->imovelA();
    struct Caso {
        const char* nome;
        std::function<void(nivotest::Roteiro&)> roteiro;
        ResultadoGeracao resultado;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"não confirma", [](nivotest::Roteiro& r) { r.nao(kConfirma); }, ResultadoGeracao::Desistiu, {}},
        {"cancela os meses",
         [](nivotest::Roteiro& r) { r.sim(kConfirma).cancelar(kMeses); },
         ResultadoGeracao::Desistiu,
         {}},
        {"meses em texto",
         [](nivotest::Roteiro& r) { r.sim(kConfirma).digitar(QStringLiteral("doze"), kMeses); },
         ResultadoGeracao::Recusado,
         {kInvalido}},
        {"meses fracionados",
         [](nivotest::Roteiro& r) { r.sim(kConfirma).digitar(QStringLiteral("1,5"), kMeses); },
         ResultadoGeracao::Recusado,
         {kInvalido}},
        {"zero meses",
         [](nivotest::Roteiro& r) { r.sim(kConfirma).digitar(QStringLiteral("0"), kMeses); },
         ResultadoGeracao::Recusado,
         {kInvalido}},
        {"meses negativos",
         [](nivotest::Roteiro& r) { r.sim(kConfirma).digitar(QStringLiteral("-3"), kMeses); },
         ResultadoGeracao::Recusado,
         {kInvalido}},
        // The generation declined: the renewal leaves the end date as it was.
        {"não inclui",
         [](nivotest::Roteiro& r) { r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).nao(kIncluir); },
         ResultadoGeracao::Desistiu,
         {}},
        {"cancela o IPTU",
         [](nivotest::Roteiro& r) {
             r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).cancelar(kMesIptu);
         },
         ResultadoGeracao::Desistiu,
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nivotest::Roteiro r;
        c.roteiro(r);
        EXPECT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), this->opcoes()), c.resultado);
        EXPECT_EQ(r.mensagens(), c.mensagens);
        this->datasOriginais();
        EXPECT_EQ(this->alugueis(), 0);
        EXPECT_EQ(this->comissoes(), 0);
    }
}

TYPED_TEST(Renovacao, RecusaDaGeracaoNaoMudaAsDatas)
{
    this->imovelA();
    OpcoesGeracao o = this->opcoes();
    o.modalidade = QStringLiteral("Venda");
    nivotest::Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("6"), kMeses);
    EXPECT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), o), ResultadoGeracao::Recusado);
    EXPECT_EQ(r.mensagens().size(), 1);
    this->datasOriginais();
}

// A save rule that vetoes, or a failure, on the fifth rent row.
template <typename Acao>
void falharNoQuintoAluguel(db::Table& alugueis, Acao acao)
{
    auto contagem = std::make_shared<int>(0);
    alugueis.eventos().beforePost = [contagem, acao](db::Table&) {
        if (++*contagem == 5)
            acao();
    };
}

TYPED_TEST(Renovacao, VetoNoMeioDaGeracaoNaoDeixaNada)
{
    this->imovelA();
    falharNoQuintoAluguel(this->b().alugueis(), [] { db::abortar(); });
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::GerarControleAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Interrompido);
    EXPECT_TRUE(r.mensagens().isEmpty()); // the rule speaks for itself; no success
    EXPECT_EQ(this->alugueis(), 0);
    EXPECT_EQ(this->comissoes(), 0);
    EXPECT_EQ(this->b().alugueis().state(), db::Estado::Navegacao);
    EXPECT_EQ(this->b().alugueis().recordCount(), 0);
    EXPECT_EQ(this->b().cDebitos().recordCount(), 0);
}

TYPED_TEST(Renovacao, FalhaDoBancoNoMeioDaGeracaoNaoDeixaNada)
{
    this->imovelA();
    falharNoQuintoAluguel(this->b().alugueis(),
                          [] { throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("Disco cheio")); });
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::GerarControleAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Interrompido);
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().front().contains(QStringLiteral("Nada foi gravado")));
    EXPECT_TRUE(r.mensagens().front().contains(QStringLiteral("Disco cheio")));
    EXPECT_FALSE(r.mostrou(kSucesso));
    EXPECT_EQ(this->alugueis(), 0);
    EXPECT_EQ(this->comissoes(), 0);
    EXPECT_EQ(this->b().alugueis().state(), db::Estado::Navegacao);
}

TYPED_TEST(Renovacao, ErroInesperadoSobeSemDeixarNada)
{
    this->imovelA();
    falharNoQuintoAluguel(this->b().alugueis(), [] { throw std::runtime_error("regra quebrada"); });
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_THROW(imoveis::GerarControleAluguel(this->b().tabelas(), this->opcoes()), std::runtime_error);
    EXPECT_FALSE(r.mostrou(kSucesso));
    EXPECT_EQ(this->alugueis(), 0);
    EXPECT_EQ(this->comissoes(), 0);
    // The table is usable again.
    this->b().alugueis().eventos().beforePost = nullptr;
    nivotest::Roteiro r2;
    r2.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::GerarControleAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Gerado);
    EXPECT_EQ(this->alugueis(), 12);
}

TYPED_TEST(Renovacao, FalhaNaRenovacaoNaoMudaOFimNemGravaAlugueis)
{
    this->imovelA();
    this->gerarA();
    falharNoQuintoAluguel(this->b().alugueis(), [] { db::abortar(); });
    nivotest::Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Interrompido);
    EXPECT_FALSE(r.mostrou(kSucesso));
    this->datasOriginais();
    EXPECT_EQ(this->alugueis(), 12);
    EXPECT_EQ(this->comissoes(), 12);
}

TYPED_TEST(Renovacao, VetoAoSalvarOImovelDesfazOsAlugueis)
{
    this->imovelA();
    // A rule on the property (say, another broker's property) refuses its save.
    this->b().imoveis().eventos().beforePost = [](db::Table&) { db::abortar(); };
    nivotest::Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Interrompido);
    EXPECT_FALSE(r.mostrou(kSucesso));
    this->b().imoveis().eventos().beforePost = nullptr;
    this->datasOriginais();
    EXPECT_EQ(this->alugueis(), 0);
    EXPECT_EQ(this->comissoes(), 0);
    EXPECT_EQ(this->b().imoveis().state(), db::Estado::Navegacao);
}

} // namespace
