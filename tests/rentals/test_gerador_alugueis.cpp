// Rent schedule generation and renewal on the stored tables: the agency's
// worked examples row by row, the refusals and questions, the monthly property
// tax, generating twice, renewal, and a run stopped part-way writing nothing.
#include "tests/rentals/banco_alugueis.h"

#include "platform/db/field.h"
#include "tests/support/roteiro.h"

#include <vector>

namespace {

using namespace alugteste;
using imoveis::OpcaoIptu;
using imoveis::OpcoesGeracao;
using imoveis::ResultadoGeracao;

const QString kIncluir = QStringLiteral("Deseja incluir este imóvel no controle de aluguéis?");
const QString kMesIptu = QStringLiteral("Informe o número do mês de início do IPTU");
const QString kParcelasIptu = QStringLiteral("Informe o número de parcelas do IPTU");
const QString kSucesso = QStringLiteral("Parcelas geradas com sucesso.  Consulte o Aluguel");
const QString kJaConsta = QStringLiteral("Este imóvel já consta no controle de aluguéis.");
const QString kPrimeiroMes =
    QStringLiteral("O aluguel do primeiro mês será parcial.  Cobrar a porcentagem no primeiro mês?\n\n"
                   "SIM: Cobrar a porcentagem no primeiro mês\n\nNÃO: Cobrar a porcentagem no segundo mês");
const QString kComissao = QStringLiteral("Comissão da Imobiliária");

const char* const kMeses[] = {"",      "Janeiro", "Fevereiro", "Março",   "Abril",    "Maio",    "Junho",
                              "Julho", "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro"};

// One expected rent row.
struct Esperada {
    QString parcela;
    int ano;
    QString mes;
    QDate vencimento;
    Currency pagar;
    Currency comissao;
    QString barras;
    std::optional<Currency> iptu;
    QString descricao;
};

QString chave(int numero, const QDate& vencimento)
{
    return QStringLiteral("15%1%2").arg(numero).arg(vencimento.toString(QStringLiteral("ddMMyyyy")));
}

// A whole month due on `vencimento`, named after its month, key from that date.
Esperada mes(int numero, int total, const QDate& vencimento, const char* pagar, const char* comissao)
{
    return {QStringLiteral("%1/%2").arg(numero).arg(total),
            vencimento.year(),
            QString::fromUtf8(kMeses[vencimento.month()]),
            vencimento,
            reais(pagar),
            reais(comissao),
            chave(numero, vencimento),
            std::nullopt,
            {}};
}

// The tax of the annual option with start month "01" on the January rows (the
// property's tax amount is 0,00 in the examples).
void iptuDeJaneiro(std::vector<Esperada>& linhas)
{
    for (Esperada& e : linhas)
        if (e.barras.right(6).left(2) == QLatin1String("01"))
            e.iptu = Currency();
}

void conferir(const QList<Linha>& obtidas, const std::vector<Esperada>& esperadas, const Imovel& im)
{
    ASSERT_EQ(obtidas.size(), static_cast<qsizetype>(esperadas.size()));
    for (size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE("linha " + std::to_string(i + 1));
        const Linha& o = obtidas[static_cast<qsizetype>(i)];
        const Esperada& e = esperadas[i];
        EXPECT_EQ(o.parcela, e.parcela);
        EXPECT_EQ(o.ano, e.ano);
        EXPECT_EQ(o.mes, e.mes);
        EXPECT_EQ(o.vencimento, e.vencimento) << o.vencimento.toString("dd/MM/yyyy").toStdString();
        EXPECT_EQ(o.pagar, e.pagar) << o.pagar.toString().toStdString();
        EXPECT_EQ(o.barras, e.barras);
        EXPECT_EQ(o.iptu.has_value(), e.iptu.has_value());
        if (o.iptu && e.iptu) {
            EXPECT_EQ(*o.iptu, *e.iptu);
        }
        EXPECT_EQ(o.descricao, e.descricao);
        EXPECT_EQ(o.dtCadastro, im.inicio);
        EXPECT_EQ(o.cond, im.condominio);
        ASSERT_TRUE(o.comissaoEncontrada);
        EXPECT_EQ(o.comissao, e.comissao) << o.comissao.toString().toStdString();
        EXPECT_EQ(o.comissaoImovel, im.codigo);
        EXPECT_EQ(o.comissaoAno, e.ano);
        EXPECT_EQ(o.comissaoMes, e.mes);
        EXPECT_EQ(o.comissaoVencimento, e.vencimento);
        EXPECT_EQ(o.comissaoDescricao, kComissao);
        EXPECT_TRUE(o.comissaoCredito);
    }
}

template <typename B>
class Gerador : public BancoAluguel<B> {
protected:
    Banco& b() { return *this->banco; }
    ResultadoGeracao gerar(const OpcoesGeracao& o = opcoesAluguel())
    {
        return imoveis::GerarControleAluguel(b().tabelas(), o);
    }
    ResultadoGeracao renovar(const OpcoesGeracao& o = opcoesAluguel())
    {
        return imoveis::RenovarAluguel(b().tabelas(), o);
    }
    static OpcoesGeracao opcoesAluguel()
    {
        OpcoesGeracao o;
        o.modalidade = QStringLiteral("Aluguel");
        return o;
    }
    // Example A's terms.
    static Imovel exemploA()
    {
        Imovel im;
        im.valor = reais("1000,00");
        im.vencimento = 10;
        im.inicio = QDate(2021, 1, 10);
        im.fim = QDate(2022, 1, 9);
        return im;
    }
    void nadaGravado()
    {
        EXPECT_EQ(contar(b().db(), QStringLiteral("Alugueis")), 0);
        EXPECT_EQ(contar(b().db(), QStringLiteral("C_Debitos")), 0);
    }
};
TYPED_TEST_SUITE(Gerador, Backends, NomesBackends);

TYPED_TEST(Gerador, ExemploA_DozeAlugueisAteOFim)
{
    const Imovel im = this->exemploA();
    inserirImovel(this->b().imoveis(), im);
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
    EXPECT_EQ(r.mensagens(), QStringList{kSucesso});

    std::vector<Esperada> e;
    e.push_back(mes(1, 12, QDate(2021, 2, 10), "1000,00", "1000,00"));
    for (int i = 2; i <= 11; ++i)
        e.push_back(mes(i, 12, QDate(2021, i + 1, 10), "1000,00", "100,00"));
    // The last rent falls due on the contract's end; its key keeps 10/01/2022.
    e.push_back({QStringLiteral("12/12"),
                 2022,
                 QStringLiteral("Janeiro"),
                 QDate(2022, 1, 9),
                 reais("1000,00"),
                 reais("100,00"),
                 QStringLiteral("151210012022"),
                 std::nullopt,
                 {}});
    iptuDeJaneiro(e);
    EXPECT_EQ(e.front().barras, QStringLiteral("15110022021"));
    conferir(lerLinhas(this->b().db(), 15), e, im);
}

TYPED_TEST(Gerador, ExemploB_PrimeiroParcialEUltimoComOsDiasFinais)
{
    Imovel im;
    im.valor = reais("1200,00");
    im.vencimento = 20;
    im.inicio = QDate(2021, 3, 10);
    im.fim = QDate(2022, 3, 9);
    inserirImovel(this->b().imoveis(), im);

    for (const bool noPrimeiro : {true, false}) {
        SCOPED_TRACE(noPrimeiro ? "SIM" : "NÃO");
        this->b().db().executar(QStringLiteral("DELETE FROM alugueis"));
        this->b().db().executar(QStringLiteral("DELETE FROM c_debitos"));
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        if (noPrimeiro)
            r.sim(kPrimeiroMes);
        else
            r.nao(kPrimeiroMes);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
        EXPECT_EQ(r.mensagens(), QStringList{kSucesso});

        std::vector<Esperada> e;
        // 10/03 to 20/03: eleven days.
        e.push_back(mes(1, 12, QDate(2021, 3, 20), "440,00", noPrimeiro ? "440,00" : "44,00"));
        for (int i = 2; i <= 11; ++i) {
            const QDate v = QDate(2021, 3, 20).addMonths(i - 1);
            e.push_back(mes(i, 12, v, "1200,00", i == 2 && !noPrimeiro ? "1200,00" : "120,00"));
        }
        // 20/01 to 20/02 a whole month, then the 17 days to 09/03/2022.
        e.push_back(mes(12, 12, QDate(2022, 2, 20), "1880,00", "188,00"));
        iptuDeJaneiro(e);
        conferir(lerLinhas(this->b().db(), 15), e, im);
    }
}

TYPED_TEST(Gerador, ExemploC_DiaDeVencimentoAntesDoInicio)
{
    Imovel im;
    im.valor = reais("900,00");
    im.vencimento = 5;
    im.inicio = QDate(2021, 1, 20);
    im.fim = QDate(2022, 1, 19);
    inserirImovel(this->b().imoveis(), im);
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);

    std::vector<Esperada> e;
    e.push_back(mes(1, 12, QDate(2021, 2, 5), "480,00", "480,00")); // 16 days
    for (int i = 2; i <= 11; ++i)
        e.push_back(mes(i, 12, QDate(2021, i + 1, 5), "900,00", "90,00"));
    // 900,00 and the 15 days from 05/01 to 19/01/2022, due on the contract's end.
    e.push_back({QStringLiteral("12/12"),
                 2022,
                 QStringLiteral("Janeiro"),
                 QDate(2022, 1, 19),
                 reais("1350,00"),
                 reais("135,00"),
                 QStringLiteral("151205012022"),
                 std::nullopt,
                 {}});
    iptuDeJaneiro(e);
    conferir(lerLinhas(this->b().db(), 15), e, im);
}

TYPED_TEST(Gerador, ExemploD_AdiantadoDozeAlugueisSemDecimoTerceiro)
{
    const Imovel im = this->exemploA();
    inserirImovel(this->b().imoveis(), im);
    OpcoesGeracao o = this->opcoesAluguel();
    o.aluguelAdiantado = true;
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
    EXPECT_EQ(r.mensagens(), QStringList{kSucesso});

    // Twelve rents due 10/01 to 10/12/2021 cover 10/01/2021 to 09/01/2022.
    std::vector<Esperada> e;
    for (int i = 1; i <= 12; ++i)
        e.push_back(mes(i, 12, QDate(2021, i, 10), "1000,00", "100,00"));
    iptuDeJaneiro(e);
    EXPECT_EQ(e.front().barras, QStringLiteral("15110012021"));
    conferir(lerLinhas(this->b().db(), 15), e, im);
}

TYPED_TEST(Gerador, AdiantadoPeloImovelIgualAoDasConfiguracoes)
{
    Imovel im = this->exemploA();
    im.adiantado = true;
    inserirImovel(this->b().imoveis(), im);
    for (const bool tambemConfig : {false, true}) {
        SCOPED_TRACE(tambemConfig ? "imóvel e configurações" : "só o imóvel");
        this->b().db().executar(QStringLiteral("DELETE FROM alugueis"));
        this->b().db().executar(QStringLiteral("DELETE FROM c_debitos"));
        OpcoesGeracao o = this->opcoesAluguel();
        o.aluguelAdiantado = tambemConfig;
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
        const QList<Linha> l = lerLinhas(this->b().db(), 15);
        ASSERT_EQ(l.size(), 12);
        EXPECT_EQ(l.front().vencimento, QDate(2021, 1, 10));
        EXPECT_EQ(l.back().vencimento, QDate(2021, 12, 10));
        EXPECT_EQ(l.back().pagar, reais("1000,00"));
    }
}

TYPED_TEST(Gerador, ExemploE_IptuMensalEmTresParcelasDesdeMarco)
{
    Imovel im = this->exemploA();
    im.fim = QDate(2021, 7, 9);
    im.iptu = reais("80,00");
    inserirImovel(this->b().imoveis(), im);
    OpcoesGeracao o = this->opcoesAluguel();
    o.opcaoIptu = OpcaoIptu::Mensal;
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("3"), kParcelasIptu).digitar(QStringLiteral("03"), kMesIptu);
    EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
    EXPECT_EQ(r.mensagens(), QStringList{kSucesso});
    for (const auto& reg : r.registro()) {
        if (reg.tipo == QLatin1String("entrada")) {
            EXPECT_EQ(reg.titulo, QStringLiteral("IPTU"));
        }
    }

    std::vector<Esperada> e;
    e.push_back(mes(1, 6, QDate(2021, 2, 10), "1000,00", "1000,00"));
    for (int i = 2; i <= 5; ++i)
        e.push_back(mes(i, 6, QDate(2021, i + 1, 10), "1000,00", "100,00"));
    e.push_back({QStringLiteral("6/6"),
                 2021,
                 QStringLiteral("Julho"),
                 QDate(2021, 7, 9),
                 reais("1000,00"),
                 reais("100,00"),
                 QStringLiteral("15610072021"),
                 std::nullopt,
                 {}});
    for (int k = 1; k <= 3; ++k) {
        e[static_cast<size_t>(k)].iptu = reais("80,00");
        e[static_cast<size_t>(k)].descricao = QStringLiteral("(IPTU:%1/3)").arg(k);
    }
    conferir(lerLinhas(this->b().db(), 15), e, im);
}

TYPED_TEST(Gerador, ExemploF_DiaTrintaEmFevereiroVaiParaDoisDeMarco)
{
    Imovel im;
    im.valor = reais("1000,00");
    im.vencimento = 30;
    im.inicio = QDate(2021, 1, 30);
    im.fim = QDate(2021, 7, 29);
    inserirImovel(this->b().imoveis(), im);
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);

    std::vector<Esperada> e;
    e.push_back({QStringLiteral("1/6"),
                 2021,
                 QStringLiteral("Fevereiro"),
                 QDate(2021, 3, 2),
                 reais("1000,00"),
                 reais("1000,00"),
                 QStringLiteral("15102032021"),
                 std::nullopt,
                 {}});
    for (int i = 2; i <= 5; ++i)
        e.push_back(mes(i, 6, QDate(2021, i + 1, 30), "1000,00", "100,00"));
    e.push_back({QStringLiteral("6/6"),
                 2021,
                 QStringLiteral("Julho"),
                 QDate(2021, 7, 29),
                 reais("1000,00"),
                 reais("100,00"),
                 QStringLiteral("15630072021"),
                 std::nullopt,
                 {}});
    conferir(lerLinhas(this->b().db(), 15), e, im);
}

TYPED_TEST(Gerador, IptuAnualSoNoMesDigitadoExatamente)
{
    Imovel im = this->exemploA();
    im.iptu = reais("55,10");
    im.condominio = reais("310,00");
    inserirImovel(this->b().imoveis(), im);
    struct Caso {
        QString mes;
        int linhasComIptu;
    };
    for (const Caso& c : {Caso{QStringLiteral("03"), 1}, Caso{QStringLiteral("3"), 0}, Caso{QStringLiteral("01"), 1}}) {
        SCOPED_TRACE(c.mes.toStdString());
        this->b().db().executar(QStringLiteral("DELETE FROM alugueis"));
        this->b().db().executar(QStringLiteral("DELETE FROM c_debitos"));
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(c.mes, kMesIptu);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
        int comIptu = 0;
        for (const Linha& l : lerLinhas(this->b().db(), 15)) {
            EXPECT_EQ(l.cond, reais("310,00"));
            if (l.iptu) {
                ++comIptu;
                EXPECT_EQ(*l.iptu, reais("55,10"));
                EXPECT_EQ(l.barras.right(6).left(2), c.mes);
            }
            EXPECT_TRUE(l.descricao.isEmpty());
        }
        EXPECT_EQ(comIptu, c.linhasComIptu);
    }
}

TYPED_TEST(Gerador, IptuMensalRecomecaACadaAnoENaoCasaTresComZeroTres)
{
    Imovel im = this->exemploA();
    im.fim = QDate(2023, 1, 9); // 24 rents: March comes twice
    im.iptu = reais("80,00");
    inserirImovel(this->b().imoveis(), im);
    OpcoesGeracao o = this->opcoesAluguel();
    o.opcaoIptu = OpcaoIptu::Mensal;
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("2"), kParcelasIptu).digitar(QStringLiteral("03"), kMesIptu);
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
        QStringList marcadas;
        for (const Linha& l : lerLinhas(this->b().db(), 15))
            if (l.iptu)
                marcadas << l.vencimento.toString(QStringLiteral("MM/yyyy")) + QLatin1Char(' ') + l.descricao;
        EXPECT_EQ(marcadas, (QStringList{"03/2021 (IPTU:1/2)", "04/2021 (IPTU:2/2)", "03/2022 (IPTU:1/2)",
                                         "04/2022 (IPTU:2/2)"}));
    }
    this->b().db().executar(QStringLiteral("DELETE FROM alugueis"));
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("2"), kParcelasIptu).digitar(QStringLiteral("3"), kMesIptu);
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
        for (const Linha& l : lerLinhas(this->b().db(), 15)) {
            EXPECT_FALSE(l.iptu.has_value());
            EXPECT_TRUE(l.descricao.isEmpty());
        }
    }
}

TYPED_TEST(Gerador, IptuMensalComNumeroDeParcelasInvalido)
{
    Imovel im = this->exemploA();
    im.iptu = reais("80,00");
    inserirImovel(this->b().imoveis(), im);
    OpcoesGeracao o = this->opcoesAluguel();
    o.opcaoIptu = OpcaoIptu::Mensal;
    const QString invalido = QStringLiteral("Número de parcelas inválido.  Considerado 10 parcelas");
    {
        // Out of range: the start month is still asked, then ten instalments.
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("15"), kParcelasIptu).digitar(QStringLiteral("03"), kMesIptu);
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
        EXPECT_EQ(r.mensagens(), (QStringList{invalido, kSucesso}));
        QStringList descricoes;
        for (const Linha& l : lerLinhas(this->b().db(), 15))
            if (l.iptu)
                descricoes << l.descricao;
        ASSERT_EQ(descricoes.size(), 10); // March to December 2021
        EXPECT_EQ(descricoes.front(), QStringLiteral("(IPTU:1/10)"));
        EXPECT_EQ(descricoes.back(), QStringLiteral("(IPTU:10/10)"));
    }
    this->b().db().executar(QStringLiteral("DELETE FROM alugueis"));
    {
        // Not a number: the message, no start month question, no tax at all.
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("três"), kParcelasIptu);
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Gerado);
        EXPECT_EQ(r.mensagens(), (QStringList{invalido, kSucesso}));
        EXPECT_FALSE(r.mostrou(kMesIptu));
        for (const Linha& l : lerLinhas(this->b().db(), 15))
            EXPECT_FALSE(l.iptu.has_value());
    }
}

TYPED_TEST(Gerador, RecusasComSuasMensagensSemGravarNada)
{
    struct Caso {
        const char* nome;
        Currency valor;
        std::optional<double> dia;
        QString modalidade;
        QDate inicio, fim;
        QString mensagem;
    };
    const QDate i(2021, 1, 10), f(2022, 1, 9);
    const QString valorVenc = QStringLiteral("Informe Valor e Vencimento");
    const QString diaInvalido = QStringLiteral("Data inválida para o vencimento");
    const QString aluguel = QStringLiteral("Aluguel");
    const Caso casos[] = {
        {"valor zero", Currency(), 10, aluguel, i, f, valorVenc},
        {"valor negativo", reais("-5,00"), 10, aluguel, i, f, valorVenc},
        {"sem dia", reais("1000,00"), std::nullopt, aluguel, i, f, valorVenc},
        {"dia 31", reais("1000,00"), 31, aluguel, i, f, diaInvalido},
        {"dia 45", reais("1000,00"), 45, aluguel, i, f, diaInvalido},
        {"dia 0", reais("1000,00"), 0, aluguel, i, f, diaInvalido},
        {"dia fracionado", reais("1000,00"), 10.5, aluguel, i, f, diaInvalido},
        // The refusal names the entry the schedule expects.
        {"venda", reais("1000,00"), 10, QStringLiteral("Venda"), i, f,
         QStringLiteral("Este imóvel não é de aluguel: o cronograma só é gerado para imóveis da modalidade "
                        "\"Aluguel\" (a modalidade 1, criada com o banco).  Verifique antes do lançamento para que "
                        "não haja duplicidade de registros")},
        {"modalidade vazia", reais("1000,00"), 10, QString(), i, f, imoveis::MsgNaoEAluguel},
        {"fim igual ao início", reais("1000,00"), 10, aluguel, i, i,
         QStringLiteral("O fim do contrato deve ser posterior ao início.  Nenhuma parcela foi gerada")},
        {"fim antes do início", reais("1000,00"), 10, aluguel, f, i,
         QStringLiteral("O fim do contrato deve ser posterior ao início.  Nenhuma parcela foi gerada")},
        {"sem fim", reais("1000,00"), 10, aluguel, i, QDate(), QStringLiteral("Informe o início e o fim do contrato")},
    };
    qint64 codigo = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Imovel im;
        im.codigo = ++codigo;
        im.valor = c.valor;
        im.vencimento = c.dia;
        im.inicio = c.inicio;
        im.fim = c.fim;
        inserirImovel(this->b().imoveis(), im);
        OpcoesGeracao o = this->opcoesAluguel();
        o.modalidade = c.modalidade;
        nivotest::Roteiro r; // no question may be asked
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Recusado);
        EXPECT_EQ(r.mensagens(), QStringList{c.mensagem});
        this->nadaGravado();
    }
}

TYPED_TEST(Gerador, NaoOuCancelarNaoGravaNada)
{
    inserirImovel(this->b().imoveis(), this->exemploA());
    {
        nivotest::Roteiro r;
        r.nao(kIncluir);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Desistiu);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).cancelar(kMesIptu);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Desistiu);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    {
        OpcoesGeracao o = this->opcoesAluguel();
        o.opcaoIptu = OpcaoIptu::Mensal;
        nivotest::Roteiro r;
        r.sim(kIncluir).cancelar(kParcelasIptu);
        EXPECT_EQ(this->gerar(o), ResultadoGeracao::Desistiu);
    }
    this->nadaGravado();
}

TYPED_TEST(Gerador, EdicaoPendenteDoImovelESalvaAntesDeGerar)
{
    inserirImovel(this->b().imoveis(), this->exemploA());
    db::Table& im = this->b().imoveis();
    ASSERT_TRUE(im.edit());
    im.campo(QStringLiteral("Valor")).setAsCurrency(reais("1500,00"));
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
    EXPECT_EQ(im.state(), db::Estado::Navegacao);
    EXPECT_EQ(Currency::parsePonto(this->b().db().valor(QStringLiteral("SELECT valor FROM imoveis")).toString()),
              reais("1500,00"));
    const QList<Linha> l = lerLinhas(this->b().db(), 15);
    ASSERT_EQ(l.size(), 12);
    EXPECT_EQ(l[1].pagar, reais("1500,00"));
}

TYPED_TEST(Gerador, GerarDuasVezesAvisaEDuplicaAsMesmasChaves)
{
    inserirImovel(this->b().imoveis(), this->exemploA());
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
        EXPECT_FALSE(r.mostrou(kJaConsta));
    }
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
        EXPECT_EQ(r.mensagens(), (QStringList{kJaConsta, kSucesso}));
        // The notice comes before the confirmation.
        EXPECT_EQ(r.textos().indexOf(kJaConsta), 0);
    }
    const QList<Linha> l = lerLinhas(this->b().db(), 15);
    ASSERT_EQ(l.size(), 24);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(l[k].barras, l[k + 12].barras);
        EXPECT_EQ(l[k].vencimento, l[k + 12].vencimento);
    }
    EXPECT_EQ(contar(this->b().db(), QStringLiteral("C_Debitos")), 24);
}

TYPED_TEST(Gerador, OutroImovelNaoContaComoJaGerado)
{
    Imovel outro = this->exemploA();
    outro.codigo = 16;
    inserirImovel(this->b().imoveis(), outro);
    {
        nivotest::Roteiro r;
        r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
        EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
    }
    inserirImovel(this->b().imoveis(), this->exemploA());
    nivotest::Roteiro r;
    r.sim(kIncluir).digitar(QStringLiteral("01"), kMesIptu);
    EXPECT_EQ(this->gerar(), ResultadoGeracao::Gerado);
    EXPECT_FALSE(r.mostrou(kJaConsta));
    EXPECT_EQ(lerLinhas(this->b().db(), 15).size(), 12);
    EXPECT_EQ(lerLinhas(this->b().db(), 16).size(), 12);
}

} // namespace
