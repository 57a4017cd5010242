// The bills: the monthly split, the payment with its cash entry in one
// transaction, the filters.
#include "modelo/esquema.h"
#include "modelo/campos.h"
#include "platform/db/erro.h"
#include "platform/db/query.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "rentals/contas/contas_gravacao.h"
#include "rentals/contas/contas_regras.h"
#include "tests/support/regras_teste.h"
#include "tests/support/modulos_teste.h"

#include <functional>
#include <utility>

using namespace regrasteste;

namespace {

TEST(ParcelasContas, VencimentosMesAMesDoAnterior)
{
    EXPECT_EQ(contas::vencimentosParcelas(QDate(2025, 1, 31), 3),
              (QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 28)}));
    EXPECT_EQ(contas::vencimentosParcelas(QDate(2024, 1, 31), 3),
              (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29)}));
    EXPECT_EQ(contas::vencimentosParcelas(QDate(2025, 11, 15), 3),
              (QList<QDate>{QDate(2025, 11, 15), QDate(2025, 12, 15), QDate(2026, 1, 15)}));
    EXPECT_TRUE(contas::vencimentosParcelas(QDate(2025, 1, 1), 0).isEmpty());
}

template <typename B>
class ContasTeste : public RegrasTeste<B> {
public:
    // A bill written through the table object (rules apply).
    void conta(bool receber, qint64 centavos, const QDate& vencimento, QVariant imovel = {}, bool pago = false)
    {
        // A paid bill is written as its payment writes it.
        std::optional<PagandoConta> pagando;
        if (pago)
            pagando.emplace(*this->dm);
        gravar(*this->dm->TblContas, {{QStringLiteral("Descricao"), QStringLiteral("Aluguel sala")},
                                      {QStringLiteral("Tipo"), receber},
                                      {QStringLiteral("Valor"), QVariant::fromValue(Currency::fromCentavos(centavos))},
                                      {QStringLiteral("Vencimento"), vencimento},
                                      {QStringLiteral("Imovel"), imovel},
                                      {QStringLiteral("Caixa"), 1.0},
                                      {QStringLiteral("Categoria"), QStringLiteral("Receitas")},
                                      {QStringLiteral("Descreve"), QStringLiteral("sala 2")},
                                      {QStringLiteral("Fornecedor"), 3.0},
                                      {QStringLiteral("Pago"), pago}});
    }
    int caixaLinhas() { return contar(this->banco(), QStringLiteral("caixa")); }
    bool pago(int codigo)
    {
        return this->banco().valor(QStringLiteral("SELECT pago FROM contas WHERE codigo = ?"), {codigo}).toBool();
    }
};
TYPED_TEST_SUITE(ContasTeste, Backends, NomesBackends);

TYPED_TEST(ContasTeste, ParcelamentoMantemDuplicataELoteamento)
{
    nivotest::Roteiro r;
    ContasFalso tela(QStringLiteral("Aluguel sala")); // the account combo shows the bill's account
    db::Table& t = *this->dm->TblContas;
    ASSERT_TRUE(t.append());
    t.campo(campos::Contas::Tipo).setAsBoolean(false);
    t.campo(campos::Contas::Valor).setAsCurrency(Currency::fromReais(300));
    t.campo(campos::Contas::Vencimento).setAsDate(QDate(2024, 1, 31));
    t.campo(campos::Contas::Caixa).setAsFloat(2);
    t.campo(campos::Contas::NumDuplicata).setAsString(QStringLiteral("NF-881"));
    t.campo(campos::Contas::Loteamento).setAsInteger(4);
    const contas::ContaDigitada c = contas::contaDigitada(t);
    ASSERT_TRUE(t.cancel());
    EXPECT_EQ(contas::gerarParcelas(t, c, 3), 3);

    db::Query q(this->banco(), QStringLiteral("SELECT descricao, valor, vencimento, numduplicata, loteamento, "
                                              "caixa, pago, imovel FROM contas ORDER BY vencimento"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Contas")));
    q.open();
    const QList<QDate> esperadas{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29)};
    for (const QDate& d : esperadas) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.campo(campos::Contas::Vencimento).asDate(), d);
        EXPECT_EQ(q.campo(campos::Contas::Valor).asCurrency(), Currency::fromReais(300));
        EXPECT_EQ(q.campo(campos::Contas::NumDuplicata).asString(), QStringLiteral("NF-881"));
        EXPECT_EQ(q.campo(campos::Contas::Loteamento).asInteger(), 4);
        EXPECT_EQ(q.campo(campos::Contas::Descricao).asString(), QStringLiteral("Aluguel sala"));
        EXPECT_EQ(q.campo(campos::Contas::Caixa).asInteger(), 2);
        EXPECT_FALSE(q.campo(campos::Contas::Pago).asBoolean());
        EXPECT_EQ(q.campo(campos::Contas::Imovel).asInteger(), 0);
        q.next();
    }
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(ContasTeste, PagamentoLancaNoCaixaEMarcaPagaJuntos)
{
    this->conta(true, 45075, QDate(2025, 6, 1), 12.0);
    this->conta(false, 1000, QDate(2025, 6, 1)); // no property
    db::Table& t = *this->dm->TblContas;
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma Pagamento")).sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        ASSERT_TRUE(t.locate(QStringLiteral("Valor"), QVariant::fromValue(Currency::fromCentavos(45075))));
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Paga);
    }
    db::Query q(this->banco(), QStringLiteral("SELECT conta, descricao, valor, entrada, data, caixa, categoria, "
                                              "descreve, fornecedor FROM caixa"));
    q.setTipos(*esquema::porTabela(QStringLiteral("Caixa")));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo(campos::Caixa::Conta).asString(), QStringLiteral("12"));
    EXPECT_EQ(q.campo(campos::Caixa::Descricao).asString(), QStringLiteral("Aluguel sala"));
    EXPECT_EQ(q.campo(campos::Caixa::Valor).asCurrency(), Currency::fromCentavos(45075));
    EXPECT_TRUE(q.campo(campos::Caixa::Entrada).asBoolean());
    EXPECT_EQ(q.campo(campos::Caixa::Data).asDate(), agoraDoTeste.date());
    EXPECT_EQ(q.campo(campos::Caixa::Caixa).asInteger(), 1);
    EXPECT_EQ(q.campo(campos::Caixa::Categoria).asString(), QStringLiteral("Receitas"));
    EXPECT_EQ(q.campo(campos::Caixa::Descreve).asString(), QStringLiteral("sala 2"));
    EXPECT_EQ(q.campo(campos::Caixa::Fornecedor).asInteger(), 3);
    EXPECT_TRUE(t.campo(campos::Contas::Pago).asBoolean());
    const int codigo = t.campo(campos::Contas::Codigo).asInteger();
    EXPECT_TRUE(this->pago(codigo));

    // A second F2 on the paid bill: refused, nothing asked, nothing posted.
    {
        nivotest::Roteiro r;
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::JaPaga);
    }
    EXPECT_EQ(this->caixaLinhas(), 1);

    // The bill to pay without property, without the cash entry: an outflow
    // never posted, the bill paid; the account text of a bill without property is empty.
    {
        nivotest::Roteiro r;
        r.sim().nao();
        ASSERT_TRUE(t.locate(QStringLiteral("Valor"), QVariant::fromValue(Currency::fromReais(10))));
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Paga);
    }
    EXPECT_EQ(this->caixaLinhas(), 1);
    {
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Confirma Pagamento"));
        this->conta(false, 2000, QDate(2025, 6, 1));
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Desistiu);
        EXPECT_FALSE(t.campo(campos::Contas::Pago).asBoolean());
    }
    {
        nivotest::Roteiro r;
        r.sim().sim();
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Paga);
    }
    q.setSql(QStringLiteral("SELECT conta, entrada FROM caixa WHERE valor = ?"));
    q.addBindValue(20.0);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.campo(campos::Caixa::Conta).asString(), QString());
    EXPECT_FALSE(q.campo(campos::Caixa::Entrada).asBoolean());
}

// A failure after the cash entry: the whole payment is undone.
void falhaAoMarcarPaga(TdmDados&, db::Table& t)
{
    if (t.campo(campos::Contas::Pago).asBoolean())
        throw db::Erro(db::TipoErro::Gravacao, QStringLiteral("Falha simulada na gravação da conta."));
}

// While this station's clerk is at "Confirma Pagamento", another station (a
// second data module on the same database) pays the same bill: this one is
// told when it writes, and the bill has one cash entry.
TYPED_TEST(ContasTeste, PagaPorOutraEstacaoDuranteAsPerguntas)
{
    struct RoteiroComPausa : nivotest::Roteiro {
        std::function<void()> pausa;
        bool simNao(const QString& t, const QString& c, Icone i, bool p) override
        {
            if (auto f = std::exchange(pausa, nullptr))
                f();
            return nivotest::Roteiro::simNao(t, c, i, p);
        }
    };
    this->conta(true, 45075, QDate(2025, 6, 1), 12.0);
    db::Table& t = *this->dm->TblContas;
    ASSERT_TRUE(t.first());
    TdmDados* const principal = dmDados;
    auto outra = this->criarDm();
    dmDados = principal;
    ASSERT_TRUE(outra->abrirTabelas().isEmpty());
    outra->definirRelogio([] { return agoraDoTeste; });
    db::Table& dela = *outra->TblContas;
    ASSERT_TRUE(dela.first());

    RoteiroComPausa r;
    r.pausa = [&] {
        nivotest::Roteiro r2;
        r2.sim(QStringLiteral("Confirma Pagamento")).sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        EXPECT_EQ(contas::pagarConta(*outra, dela), contas::Pagamento::Paga);
    };
    r.sim(QStringLiteral("Confirma Pagamento")).sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
    EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::JaPaga);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Esta conta já foi paga em outra estação. Nada foi gravado.")});
    EXPECT_EQ(this->caixaLinhas(), 1);
    EXPECT_TRUE(this->pago(t.campo(campos::Contas::Codigo).asInteger()));
    EXPECT_TRUE(t.campo(campos::Contas::Pago).asBoolean()); // the screen shows it paid
}

// A bill naming a box that was deleted since: the payment with the cash entry
// is refused with the reason and writes nothing (no entry that no box would
// show); the clerk chooses an existing box on the bill, saves, and pays.
TYPED_TEST(ContasTeste, CaixaExcluidoRecusaOPagamentoAteEscolherOutro)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO caixas (codigo, nome) VALUES (?, ?)"), {7, QStringLiteral("Filial")});
    this->conta(false, 250000, QDate(2025, 6, 1), 12.0);
    this->conta(false, 1000, QDate(2025, 6, 1)); // another bill, in box 1, left alone
    db::Table& t = *this->dm->TblContas;
    ASSERT_TRUE(t.locate(QStringLiteral("Valor"), QVariant::fromValue(Currency::fromReais(2500))));
    ASSERT_TRUE(t.edit());
    t.campo(campos::Contas::Caixa).setAsFloat(7);
    ASSERT_TRUE(t.post());
    const int codigo = t.campo(campos::Contas::Codigo).asInteger();
    b.executar(QStringLiteral("DELETE FROM caixas WHERE codigo = ?"), {7});
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma Pagamento")).sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::CaixaInexistente);
        EXPECT_EQ(r.mensagens(), QStringList{contas::MsgCaixaExcluido.arg(7)});
        EXPECT_TRUE(r.mensagens()[0].startsWith(QStringLiteral("O caixa nº 7 desta conta foi excluído")));
    }
    EXPECT_EQ(this->caixaLinhas(), 0);
    EXPECT_FALSE(this->pago(codigo));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_FALSE(t.campo(campos::Contas::Pago).asBoolean());

    // The next step: box 1 ("Padrão") on the bill, saved, then F2.
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), codigo));
    ASSERT_TRUE(t.edit());
    t.campo(campos::Contas::Caixa).setAsFloat(1);
    ASSERT_TRUE(t.post());
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma Pagamento")).sim(QStringLiteral("Deseja realizar este lançamento no caixa"));
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Paga);
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    EXPECT_TRUE(this->pago(codigo));
    // Box 1's balance: the 2.500,00 paid out.
    EXPECT_DOUBLE_EQ(b.valor(QStringLiteral("SELECT SUM(CASE WHEN entrada THEN valor ELSE -valor END) FROM caixa "
                                            "WHERE caixa = ?"),
                             {1})
                         .toDouble(),
                     -2500.0);
    EXPECT_EQ(this->caixaLinhas(), 1);
    // Paying without the cash entry never looks at the box.
    b.executar(QStringLiteral("UPDATE contas SET caixa = ? WHERE valor = ?"), {8, 10.0});
    t.refresh();
    ASSERT_TRUE(t.locate(QStringLiteral("Valor"), QVariant::fromValue(Currency::fromReais(10))));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma Pagamento")).nao(QStringLiteral("Deseja realizar este lançamento no caixa"));
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Paga);
    }
    EXPECT_EQ(this->caixaLinhas(), 1);
}

TYPED_TEST(ContasTeste, FalhaDepoisDoLancamentoNadaFica)
{
    static const regras::Linha linhas[] = {{"TblContas", regras::Evento::BeforePost, falhaAoMarcarPaga}};
    regras::registrar(QStringLiteral("teste_falha"), linhas);
    this->dm = this->criarDm();
    ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
    this->dm->definirRelogio([] { return agoraDoTeste; });
    this->conta(true, 5000, QDate(2025, 6, 1), 7.0);
    const int logAntes = contar(this->banco(), QStringLiteral("log"));
    db::Table& t = *this->dm->TblContas;
    {
        nivotest::Roteiro r;
        r.sim().sim();
        EXPECT_EQ(contas::pagarConta(*this->dm, t), contas::Pagamento::Falhou);
        regras::retirar(QStringLiteral("teste_falha"));
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("Falha simulada"))) << r.mensagens()[0].toStdString();
    }
    EXPECT_EQ(this->caixaLinhas(), 0);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("log")), logAntes);
    EXPECT_FALSE(this->pago(t.campo(campos::Contas::Codigo).asInteger()));
    EXPECT_EQ(t.state(), db::Estado::Navegacao);
    EXPECT_FALSE(t.campo(campos::Contas::Pago).asBoolean());
}

TYPED_TEST(ContasTeste, FiltrosDasAbasEDaSituacao)
{
    const QDate hoje(2025, 6, 30);
    this->conta(true, 100, QDate(2025, 6, 1));
    this->conta(false, 200, QDate(2025, 6, 1));           // to pay, overdue
    this->conta(false, 300, QDate(2025, 7, 1));           // to pay, not due
    this->conta(false, 400, QDate(2025, 5, 1), {}, true); // to pay, paid
    this->conta(false, 500, QDate(2025, 6, 29), 30.0);    // to pay, overdue, property 30
    db::Table& t = *this->dm->TblContas;
    auto valores = [&](const contas::FiltroContas& f) {
        t.setFiltro(contas::filtroContas(f, hoje));
        QList<qint64> r;
        for (t.first(); !t.eof(); t.next())
            r << t.campo(campos::Contas::Valor).asCurrency().centavos();
        std::sort(r.begin(), r.end());
        return r;
    };
    contas::FiltroContas f;
    EXPECT_EQ(valores(f), QList<qint64>{100});
    f.receber = false;
    EXPECT_EQ(valores(f), (QList<qint64>{200, 300, 400, 500}));
    f.situacao = contas::Situacao::Vencidas;
    EXPECT_EQ(valores(f), (QList<qint64>{200, 500}));
    f.situacao = contas::Situacao::Pagas;
    EXPECT_EQ(valores(f), QList<qint64>{400});
    f.situacao = contas::Situacao::NaoPagas;
    f.de = QDate(2025, 6, 2);
    EXPECT_EQ(valores(f), (QList<qint64>{300, 500}));
    f.imovel = 30;
    EXPECT_EQ(valores(f), QList<qint64>{500});
    EXPECT_EQ(contas::tituloAba(false), QStringLiteral("Contas a Pagar"));
}

} // namespace
