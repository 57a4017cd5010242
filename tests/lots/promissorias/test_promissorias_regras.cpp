// Promissory notes without a window: dates in words, the series on both
// backends (numbers, due dates, copied values, one transaction), the filter,
// deleting the filtered notes, and the cash entry of a note that becomes paid.
#include "lots/promissorias/promissorias_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "tests/support/regras_teste.h"

using namespace regrasteste;
using namespace promissorias;

namespace {

TEST(DataPorExtenso, DiasMesesEAnos)
{
    struct Caso {
        QDate data;
        const char* esperado;
    };
    const Caso casos[] = {
        {QDate(2015, 3, 5), "Cinco dia(s) do mês de Março do ano de Dois Mil e Quinze"},
        {QDate(2000, 1, 1), "Primeiro dia(s) do mês de Janeiro do ano de Dois Mil"},
        {QDate(2020, 12, 31), "Trinta e Um dia(s) do mês de Dezembro do ano de Dois Mil e Vinte"},
        {QDate(2021, 2, 14), "Quatorze dia(s) do mês de Fevereiro do ano de Dois Mil e Vinte e Um"},
        {QDate(2031, 7, 23), "Vinte e Três dia(s) do mês de Julho do ano de Dois Mil e Trinta e Um"},
        {QDate(2033, 8, 3), "Três dia(s) do mês de Agosto do ano de Dois Mil e Trinta e Três"},
        {QDate(2100, 10, 2), "Dois dia(s) do mês de Outubro do ano de Dois Mil e Cem"},
        {QDate(2105, 9, 10), "Dez dia(s) do mês de Setembro do ano de Dois Mil Cento e Cinco"},
        {QDate(1999, 4, 20), "Vinte dia(s) do mês de Abril do ano de Mil Novecentos e Noventa e Nove"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DataPorExtenso(c.data), QString::fromUtf8(c.esperado)) << c.data.toString().toStdString();
    EXPECT_TRUE(DataPorExtenso(QDate()).isEmpty());
}

TEST(DataPorExtenso, AnosDaTabelaAte2020)
{
    const char* anos[] = {"Dois Mil",           "Dois Mil e Um",        "Dois Mil e Dois",
                          "Dois Mil e Três",    "Dois Mil e Quatro",    "Dois Mil e Cinco",
                          "Dois Mil e Seis",    "Dois Mil e Sete",      "Dois Mil e Oito",
                          "Dois Mil e Nove",    "Dois Mil e Dez",       "Dois Mil e Onze",
                          "Dois Mil e Doze",    "Dois Mil e Treze",     "Dois Mil e Quatorze",
                          "Dois Mil e Quinze",  "Dois Mil e Dezesseis", "Dois Mil e Dezessete",
                          "Dois Mil e Dezoito", "Dois Mil e Dezenove",  "Dois Mil e Vinte"};
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(AnoPorExtenso(2000 + i), QString::fromUtf8(anos[i])) << 2000 + i;
}

TEST(PorExtenso, EncaminhaAoValorPorExtenso)
{
    EXPECT_EQ(PorExtenso(Currency::fromCentavos(150)), QStringLiteral("Um Real, e Cinquenta Centavos."));
    EXPECT_TRUE(PorExtenso(Currency()).isEmpty());
}

TEST(SerieEntradas, QuantidadeDiaEIntervalo)
{
    EXPECT_EQ(lerQuantidade(QStringLiteral("4")), 4);
    EXPECT_EQ(lerQuantidade(QStringLiteral(" 1 ")), 1);
    for (const char* t : {"", "0", "-2", "dois", "3,5"})
        EXPECT_FALSE(lerQuantidade(QString::fromUtf8(t))) << t;
    EXPECT_EQ(lerDia(QStringLiteral("30")), 30);
    EXPECT_EQ(lerDia(QStringLiteral("1")), 1);
    for (const char* t : {"0", "31", "45", "", "x"})
        EXPECT_FALSE(lerDia(QString::fromUtf8(t))) << t;
    EXPECT_EQ(lerIntervalo(QStringLiteral("30")), 30);
    for (const char* t : {"0", "-5", "", "trinta"})
        EXPECT_FALSE(lerIntervalo(QString::fromUtf8(t))) << t;
}

TEST(SerieVencimentos, DiaFixoEIntervalo)
{
    const std::vector<QDate> fixo{QDate(2015, 1, 30), QDate(2015, 2, 28), QDate(2015, 3, 30)};
    EXPECT_EQ(vencimentosSerie(QDate(2014, 12, 31), 4, {.diaFixo = true, .dia = 30}), fixo);
    const std::vector<QDate> intervalo{QDate(2015, 2, 9), QDate(2015, 3, 11)};
    EXPECT_EQ(vencimentosSerie(QDate(2015, 1, 10), 3, {.diaFixo = false, .intervalo = 30}), intervalo);
    // Leap February and the year's turn.
    const std::vector<QDate> bissexto{QDate(2024, 1, 29), QDate(2024, 2, 29), QDate(2024, 3, 29)};
    EXPECT_EQ(vencimentosSerie(QDate(2023, 12, 5), 4, {.diaFixo = true, .dia = 29}), bissexto);
    EXPECT_TRUE(vencimentosSerie(QDate(2015, 1, 10), 1, {}).empty());
}

TEST(FiltroNotas, PagoEDatas)
{
    QString erro;
    auto f = filtroNotas(QString(), QStringLiteral("  /  /    "), QString(), &erro);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->descrever(), db::Filtro::diferente(QStringLiteral("Codigo"), 0).descrever());
    f = filtroNotas(QStringLiteral("Sim"), QStringLiteral("01/02/2015"), QStringLiteral("28/02/2015"), &erro);
    ASSERT_TRUE(f);
    const QString d = f->descrever();
    EXPECT_TRUE(d.contains(QStringLiteral("Pago"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Vencimento >="))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Vencimento <="))) << d.toStdString();
    EXPECT_FALSE(filtroNotas(QString(), QStringLiteral("31/02/2015"), QString(), &erro));
    EXPECT_EQ(erro, QStringLiteral("A data \"31/02/2015\" em \"Vencimento inicial\" não é válida."));
}

TEST(FaixaCodigos, NumerosInteiros)
{
    const auto f = lerFaixa(QStringLiteral("3"), QStringLiteral(" 9"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->de, 3);
    EXPECT_EQ(f->ate, 9);
    EXPECT_FALSE(lerFaixa(QStringLiteral(""), QStringLiteral("9")));
    EXPECT_FALSE(lerFaixa(QStringLiteral("3"), QStringLiteral("nove")));
}

template <typename B>
class Promissorias : public RegrasTeste<B> {
public:
    db::Table& notas() { return *this->dm->TblPromissoria; }
    // A note written through the table object, left current.
    void nota(const QDate& venc, Currency valor = Currency::fromReais(250))
    {
        gravar(notas(), {{"Vencimento", venc},
                         {"Valor", QVariant::fromValue(valor)},
                         {"Emitente", "Maria Souza"},
                         {"Cpf", "123.456.789-09"},
                         {"Rg", "12.345.678-9"},
                         {"Endereco", "Rua das Flores, 10"},
                         {"Data", QDate(2014, 12, 1)},
                         {"Bairro", "Campinas"},
                         {"Descricao", "Lote 7 da quadra B"},
                         {"QuemFavorecido", 1},
                         {"Favorecido", 12},
                         {"Numero", "x"},
                         {"Pago", false}});
    }
    struct Linha {
        QString numero;
        QDate vencimento;
        QString dataExtenso;
        QString bairro;
        int favorecido = 0;
        int quem = 0;
        bool pago = true;
        QString emitente;
        Currency valor;
        QString valorExtenso;
    };
    std::vector<Linha> linhas()
    {
        std::vector<Linha> v;
        db::Query q(this->banco(), QStringLiteral("SELECT * FROM promissoria ORDER BY codigo"));
        q.setTipos(notas().definicao());
        q.open();
        for (; !q.eof(); q.next())
            v.push_back(
                {q.campo(campos::Promissoria::Numero).asString(), q.campo(campos::Promissoria::Vencimento).asDate(),
                 q.campo(campos::Promissoria::DataExtenso).asString(), q.campo(campos::Promissoria::Bairro).asString(),
                 q.campo(campos::Promissoria::Favorecido).asInteger(),
                 q.campo(campos::Promissoria::QuemFavorecido).asInteger(),
                 q.campo(campos::Promissoria::Pago).asBoolean(), q.campo(campos::Promissoria::Emitente).asString(),
                 q.campo(campos::Promissoria::Valor).asCurrency(),
                 q.campo(campos::Promissoria::ValorExtenso).asString()});
        return v;
    }
};
TYPED_TEST_SUITE(Promissorias, Backends, NomesBackends);

TYPED_TEST(Promissorias, SerieComDiaFixoEIntervalo)
{
    struct Caso {
        const char* nome;
        QDate d0;
        int n;
        RegraSerie regra;
        std::vector<QDate> vencimentos;
    };
    const Caso casos[] = {
        {"dia fixo 30",
         QDate(2014, 12, 31),
         4,
         {.diaFixo = true, .dia = 30},
         {QDate(2014, 12, 31), QDate(2015, 1, 30), QDate(2015, 2, 28), QDate(2015, 3, 30)}},
        {"intervalo de 30 dias",
         QDate(2015, 1, 10),
         3,
         {.diaFixo = false, .intervalo = 30},
         {QDate(2015, 1, 10), QDate(2015, 2, 9), QDate(2015, 3, 11)}},
        {"só a atual", QDate(2015, 5, 5), 1, {.diaFixo = true, .dia = 10}, {QDate(2015, 5, 5)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        this->banco().executar(QStringLiteral("DELETE FROM promissoria"));
        this->notas().refresh();
        this->nota(c.d0);
        const qint64 atual = this->notas().campo(campos::Promissoria::Codigo).asLargeInt();
        const ResultadoSerie r = gerarSerie(*this->dm, this->notas(), c.n, c.regra);
        ASSERT_TRUE(r.gravada) << r.mensagem.toStdString();
        EXPECT_EQ(r.notas, c.n);
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Série de promissórias geradas com sucesso")));
        EXPECT_TRUE(r.mensagem.contains(QString::number(c.n)));
        EXPECT_EQ(this->notas().campo(campos::Promissoria::Codigo).asLargeInt(), atual); // left on the current note
        const auto ls = this->linhas();
        ASSERT_EQ(ls.size(), c.vencimentos.size());
        for (size_t i = 0; i < ls.size(); ++i) {
            const auto& l = ls[i];
            EXPECT_EQ(l.numero, QStringLiteral("%1/%2").arg(i + 1).arg(c.n));
            EXPECT_EQ(l.vencimento, c.vencimentos[i]);
            EXPECT_EQ(l.bairro, QStringLiteral("Campinas"));
            EXPECT_EQ(l.favorecido, 12);
            EXPECT_EQ(l.quem, 1);
            EXPECT_FALSE(l.pago);
            EXPECT_EQ(l.emitente, QStringLiteral("Maria Souza"));
            EXPECT_EQ(l.valor, Currency::fromReais(250));
            if (i > 0) {
                EXPECT_EQ(l.dataExtenso, DataPorExtenso(c.vencimentos[i]));
                EXPECT_EQ(l.valorExtenso, PorExtenso(Currency::fromReais(250)));
            }
        }
    }
}

TYPED_TEST(Promissorias, NotaDe2031GanhaADataPorExtensoESerieAlemDe2020)
{
    this->nota(QDate(2031, 11, 15));
    ASSERT_TRUE(gerarSerie(*this->dm, this->notas(), 2, {.diaFixo = false, .intervalo = 60}).gravada);
    const auto ls = this->linhas();
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[1].vencimento, QDate(2032, 1, 14));
    EXPECT_EQ(ls[1].dataExtenso,
              QString::fromUtf8("Quatorze dia(s) do mês de Janeiro do ano de Dois Mil e Trinta e Dois"));
}

TYPED_TEST(Promissorias, SerieRecusadaNaoGravaNada)
{
    this->nota(QDate(2015, 1, 10));
    struct Caso {
        int n;
        RegraSerie regra;
        QString mensagem;
    };
    const Caso casos[] = {
        {0, {.diaFixo = true, .dia = 5}, MsgNumeroInvalido},
        {3, {.diaFixo = true, .dia = 0}, MsgDiaInvalido},
        {3, {.diaFixo = true, .dia = 31}, MsgDiaInvalido},
        {3, {.diaFixo = false, .intervalo = 0}, MsgPeriodoInvalido},
    };
    for (const Caso& c : casos) {
        const ResultadoSerie r = gerarSerie(*this->dm, this->notas(), c.n, c.regra);
        EXPECT_FALSE(r.gravada);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    const auto ls = this->linhas();
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0].numero, QStringLiteral("x"));
}

TYPED_TEST(Promissorias, ErroNumaNotaDesfazASerieInteiraENomeiaANota)
{
    this->nota(QDate(2015, 1, 10));
    // A rule refuses the third note of the series.
    int posts = 0;
    const auto antes = this->notas().eventos().beforePost;
    this->notas().eventos().beforePost = [&posts, antes](db::Table& t) {
        if (antes)
            antes(t);
        if (++posts == 3)
            throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("disco cheio"));
    };
    const ResultadoSerie r = gerarSerie(*this->dm, this->notas(), 4, {.diaFixo = false, .intervalo = 30});
    EXPECT_FALSE(r.gravada);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("3/4"))) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("disco cheio"))) << r.mensagem.toStdString();
    const auto ls = this->linhas();
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0].numero, QStringLiteral("x")); // the current note is not renumbered either
    EXPECT_EQ(this->notas().state(), db::Estado::Navegacao);
    this->notas().eventos().beforePost = antes;
}

TYPED_TEST(Promissorias, ExcluirTodasRespeitaOFiltro)
{
    this->nota(QDate(2015, 1, 10));
    this->nota(QDate(2015, 2, 10));
    this->nota(QDate(2015, 3, 10));
    QString erro;
    const auto f = filtroNotas(QString(), QStringLiteral("01/02/2015"), QStringLiteral("28/02/2015"), &erro);
    ASSERT_TRUE(f);
    this->notas().setFiltro(*f);
    EXPECT_EQ(excluirTodas(*this->dm, this->notas()), 1);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("promissoria")), 2);
    this->notas().limparFiltro();
    EXPECT_EQ(excluirTodas(*this->dm, this->notas()), 2);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("promissoria")), 0);
}

TYPED_TEST(Promissorias, FiltroPagoNaTabela)
{
    this->nota(QDate(2015, 1, 10));
    this->nota(QDate(2015, 2, 10));
    this->nota(QDate(2015, 3, 10));
    QString erro;
    auto f = filtroNotas(QStringLiteral("Não"), QString(), QStringLiteral("10/02/2015"), &erro);
    ASSERT_TRUE(f);
    this->notas().setFiltro(*f);
    EXPECT_EQ(this->notas().recordCount(), 2);
    f = filtroNotas(QStringLiteral("Sim"), QString(), QString(), &erro);
    this->notas().setFiltro(*f);
    EXPECT_EQ(this->notas().recordCount(), 0);
}

// ---- the cash entry of a note that becomes paid -----------------------------------

class SeletorFixo : public ISelecaoCaixa {
public:
    explicit SeletorFixo(std::optional<int> caixa) : m_caixa(caixa) {}
    std::optional<int> escolher(std::optional<int>) override { return m_caixa; }

private:
    std::optional<int> m_caixa;
};

TYPED_TEST(Promissorias, LancamentoDaNotaNaoMexeNoCaixaQueOCaixaDigita)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    d.definirSelecaoCaixa(std::make_unique<SeletorFixo>(2));
    CaixaFalso tela;
    tela.caixaTela = 1;
    // The clerk is typing an entry on the cash screen.
    db::Table& caixa = *d.TblCaixa;
    ASSERT_TRUE(caixa.append());
    caixa.campo(campos::Caixa::Descricao).setAsString(QStringLiteral("digitando"));
    r.sim(QStringLiteral("Deseja realizar este lançamento no caixa?"));
    gravar(this->notas(), {{"Valor", QVariant::fromValue(Currency::fromCentavos(12345))}, {"Pago", true}});
    EXPECT_EQ(caixa.state(), db::Estado::Insercao);
    EXPECT_EQ(caixa.campo(campos::Caixa::Descricao).asString(), QStringLiteral("digitando"));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 1);
    db::Query q(this->banco(), QStringLiteral("SELECT * FROM caixa"));
    q.setTipos(caixa.definicao());
    q.open();
    EXPECT_EQ(q.campo(campos::Caixa::Valor).asCurrency(), Currency::fromCentavos(12345));
    EXPECT_DOUBLE_EQ(q.campo(campos::Caixa::Caixa).asFloat(), 2.0);
    EXPECT_EQ(q.campo(campos::Caixa::Data).asDate(), agoraDoTeste.date());
    caixa.cancel();
}

TYPED_TEST(Promissorias, LancamentoRecusadoAvisaENaoGravaNoCaixa)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    d.definirSelecaoCaixa(std::make_unique<SeletorFixo>(1));
    r.sim(QStringLiteral("Deseja realizar este lançamento no caixa?"));
    gravar(this->notas(), {{"Valor", QVariant::fromValue(Currency::fromReais(-5))}, {"Pago", true}});
    EXPECT_EQ(r.mensagens(), (QStringList{QStringLiteral("O valor do lançamento no caixa não pode ser negativo"),
                                          QStringLiteral("Erro ao lançar no caixa")}));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("caixa")), 0);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("promissoria")), 1);
}

} // namespace
