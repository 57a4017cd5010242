// Renewal of a rent schedule, and runs stopped part-way (a save rule's veto, a
// database failure, an unexpected error) leaving nothing of themselves behind.
#include "tests/rentals/banco_alugueis.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "tests/support/roteiro.h"

#include <QtCore/QSet>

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
public:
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

// A contract from 29/03/2023 to 28/02/2024 due on the 29th (1.000,00, 10 %,
// first rent 100 %), its schedule generated.
template <typename B>
void gerarAte28DeFevereiro(Renovacao<B>& teste)
{
    Imovel im;
    im.valor = reais("1000,00");
    im.vencimento = 29;
    im.inicio = QDate(2023, 3, 29);
    im.fim = QDate(2024, 2, 28);
    inserirImovel(teste.b().imoveis(), im);
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    ASSERT_EQ(imoveis::GerarControleAluguel(teste.b().tabelas(), Renovacao<B>::opcoes()), ResultadoGeracao::Gerado);
}

// Every rent of the property due on a different day, in order, and the sum of
// what the tenant owes and of the agency's fees.
void conferirSemDiaEmDobro(const QList<Linha>& l, const char* total, const char* taxas)
{
    QSet<QDate> vistos;
    Currency soma, somaTaxas;
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_FALSE(vistos.contains(l[i].vencimento)) << l[i].vencimento.toString("dd/MM/yyyy").toStdString();
        vistos.insert(l[i].vencimento);
        if (i > 0) {
            EXPECT_GT(l[i].vencimento, l[i - 1].vencimento) << i;
        }
        soma += l[i].pagar;
        somaTaxas += l[i].comissao;
    }
    EXPECT_EQ(soma, reais(total));
    EXPECT_EQ(somaTaxas, reais(taxas));
}

// A contract ending 28/02/2024 with due day 29, renewed for twelve months:
// twelve rents from 29/02/2024 to 28/02/2025, the first due 29/03 (a whole
// month from 29/02), the last, February's, due on the new end.
TYPED_TEST(Renovacao, ContratoQueTerminaEm28DeFevereiroRenovadoPorDozeMeses)
{
    gerarAte28DeFevereiro(*this);
    QList<Linha> l = lerLinhas(this->b().db(), 15);
    ASSERT_EQ(l.size(), 11); // April 2023 to February 2024
    EXPECT_EQ(l.back().vencimento, QDate(2024, 2, 28));
    EXPECT_EQ(l.back().mes, QStringLiteral("Fevereiro"));
    EXPECT_EQ(l.back().pagar, reais("1000,00"));

    nivotest::Roteiro r;
    r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Gerado);
    EXPECT_EQ(this->armazenada("fim"), QDate(2025, 2, 28));
    l = lerLinhas(this->b().db(), 15);
    ASSERT_EQ(l.size(), 23);
    const QList<Linha> novas = l.mid(11);
    EXPECT_EQ(novas.front().parcela, QStringLiteral("1/12"));
    EXPECT_EQ(novas.front().vencimento, QDate(2024, 3, 29));
    EXPECT_EQ(novas.front().dtCadastro, QDate(2024, 2, 29));
    EXPECT_EQ(novas.back().parcela, QStringLiteral("12/12"));
    EXPECT_EQ(novas.back().vencimento, QDate(2025, 2, 28));
    EXPECT_EQ(novas.back().comissaoVencimento, QDate(2025, 2, 28));
    for (const Linha& n : novas)
        EXPECT_EQ(n.pagar, reais("1000,00")) << n.parcela.toStdString();
    // 23 months at 1.000,00; fees: the first rent of each run at 100 %, the
    // other 21 at 10 %.
    conferirSemDiaEmDobro(l, "23.000,00", "4.100,00");
}

// Station B's property screen was opened before station A renewed the
// contract: B's renewal is refused when it writes, with the reason, and writes
// nothing; B's screen then shows the new end, and renewing again from there
// works.
TYPED_TEST(Renovacao, RenovacaoDeUmaTelaAbertaAntesDaOutraEstacaoRenovar)
{
    gerarAte28DeFevereiro(*this);
    // Station B: its own connection and table objects, on the property.
    std::unique_ptr<db::Database> conexaoB = this->b().conectar();
    auto tabela = [&](const char* objeto) {
        auto t = std::make_unique<db::Table>(*conexaoB, *esquema::porObjeto(QString::fromLatin1(objeto)));
        t->open();
        return t;
    };
    auto imoveisB = tabela("TblImoveis");
    auto alugueisB = tabela("TblAlugueis");
    auto cDebitosB = tabela("TblC_Debitos");
    ASSERT_TRUE(imoveisB->locate(QStringLiteral("Codigo"), 15.0));
    const imoveis::TabelasAluguel estacaoB{*imoveisB, *alugueisB, *cDebitosB};

    // Station A renews for twelve months.
    {
        nivotest::Roteiro r;
        r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        ASSERT_EQ(imoveis::RenovarAluguel(this->b().tabelas(), this->opcoes()), ResultadoGeracao::Gerado);
    }
    ASSERT_EQ(this->alugueis(), 23);
    EXPECT_EQ(imoveisB->campo(campos::Imoveis::Fim).asDate(), QDate(2024, 2, 28)); // B's screen, as opened

    // Station B renews from its screen: refused, nothing written.
    {
        nivotest::Roteiro r;
        r.sim(kConfirma).digitar(QStringLiteral("12"), kMeses).sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        EXPECT_EQ(imoveis::RenovarAluguel(estacaoB, this->opcoes()), ResultadoGeracao::Recusado);
        const QStringList m = r.mensagens();
        ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m[0], kJaConsta);
        EXPECT_EQ(m[1], QStringLiteral("Este contrato já foi renovado ou alterado em outra estação: o fim do "
                                       "contrato passou de 28/02/2024 para 28/02/2025.  Nada foi gravado.  Confira "
                                       "os aluguéis do imóvel e, se ainda for preciso, renove de novo a partir do "
                                       "fim atual."));
        EXPECT_FALSE(r.mostrou(kSucesso));
    }
    EXPECT_EQ(this->alugueis(), 23);
    EXPECT_EQ(this->comissoes(), 23);
    EXPECT_EQ(this->armazenada("fim"), QDate(2025, 2, 28));
    conferirSemDiaEmDobro(lerLinhas(this->b().db(), 15), "23.000,00", "4.100,00");
    // B's screen shows the contract as it is now.
    EXPECT_EQ(imoveisB->campo(campos::Imoveis::Fim).asDate(), QDate(2025, 2, 28));
    EXPECT_EQ(imoveisB->state(), db::Estado::Navegacao);

    // The clerk's next step: renewing again, now from 28/02/2025, adds the
    // period 01/03/2025 to 28/02/2026 (March's 29 days then eleven months).
    {
        nivotest::Roteiro r;
        r.sim(kConfirma)
            .digitar(QStringLiteral("12"), kMeses)
            .sim(kIncluir)
            .digitar(QStringLiteral("01"), kMesIptu)
            .sim(kPrimeiroMes);
        EXPECT_EQ(imoveis::RenovarAluguel(estacaoB, this->opcoes()), ResultadoGeracao::Gerado);
    }
    EXPECT_EQ(this->armazenada("fim"), QDate(2026, 2, 28));
    const QList<Linha> l = lerLinhas(this->b().db(), 15);
    ASSERT_EQ(l.size(), 35);
    EXPECT_EQ(l[23].vencimento, QDate(2025, 3, 29));
    EXPECT_EQ(l[23].pagar, reais("966,67"));
    EXPECT_EQ(l[23].dtCadastro, QDate(2025, 3, 1));
    EXPECT_EQ(l.back().vencimento, QDate(2026, 2, 28));
    // 23.000,00 + 966,67 + 11 × 1.000,00; fees 4.100,00 + 966,67 + 11 × 100,00.
    conferirSemDiaEmDobro(l, "34.966,67", "6.166,67");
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
