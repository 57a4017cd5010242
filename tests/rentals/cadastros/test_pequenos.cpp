// The small registers: the listing's nine lines, the broker register's two
// questions before a delete, the property finder's filter, the address book's
// save.
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "rentals/agenda/agenda.h"
#include "rentals/agenda/divulga.h"
#include "rentals/agenda/divulga_regras.h"
#include "rentals/agenda/localizar.h"
#include "rentals/pessoas/combo_pessoa.h"
#include "tests/rentals/cadastros/cadastros_teste.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using namespace cadteste;
using configteste::clicar;
using configteste::digitar;
using configteste::sair;
using ui::BotaoBarra;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own and runs them
// once per backend.
template <typename B>
class Pequenos : public CadastrosTeste<B> {};
TYPED_TEST_SUITE(Pequenos, Backends, NomesBackends);

TYPED_TEST(Pequenos, ListaComNoveLinhasPorImovel)
{
    this->imovel(1, {{QStringLiteral("Descricao"), QStringLiteral("Casa ampla")},
                     {QStringLiteral("Valor"), 1500},
                     {QStringLiteral("Valor_venda"), 250000.5}});
    this->imovel(2, {{QStringLiteral("Valor"), 999.99}});
    this->imovel(3, {{QStringLiteral("Corretor"), QVariant()}, {QStringLiteral("Valor"), 2000}}); // no broker
    const QStringList l = divulga::gerarLista(this->banco(), {});
    // Three properties went in, but the one without a broker is left out: 2 x 9 = 18 lines.
    ASSERT_EQ(l.size(), 18);
    // Each line is indented by six spaces and the asterisks close the block. Amounts use a decimal
    // comma with no thousands point and no padding zeros, so 250000.5 becomes "250000,5".
    const QStringList primeiro{QStringLiteral("      Casa ampla"),       QStringLiteral("      Rua 1"),
                               QStringLiteral("      Centro"),           QStringLiteral("      Curitiba"),
                               QStringLiteral("      Aluguel: R$ 1500"), QStringLiteral("      Venda: R$ 250000,5"),
                               QStringLiteral("      Residencial"),      QStringLiteral("      Aluguel"),
                               QStringLiteral("      *************")};
    EXPECT_EQ(l.mid(0, 9), primeiro);
    // The second block starts at index 9, so its rent is at 13 and its sale value at 14. A missing
    // value still takes its line, label included, which keeps each block at nine lines.
    EXPECT_EQ(l[9], QStringLiteral("      ")); // empty description
    EXPECT_EQ(l[13], QStringLiteral("      Aluguel: R$ 999,99"));
    EXPECT_EQ(l[14], QStringLiteral("      Venda: R$ "));
    divulga::Criterios c;
    // The minimum equals property 2's rent, so it also checks that the limit is inclusive;
    // property 1, at 1500, is over the maximum.
    c.aluguelMinimo = *Currency::parse(u"999,99");
    c.aluguelMaximo = *Currency::parse(u"1.000,00");
    const QStringList so2 = divulga::gerarLista(this->banco(), c);
    ASSERT_EQ(so2.size(), 9);
    EXPECT_EQ(so2[1], QStringLiteral("      Rua 2"));
    // One cent more than the rent of 999,99 is enough to leave the list empty.
    c.aluguelMinimo = *Currency::parse(u"1.000,00");
    EXPECT_TRUE(divulga::gerarLista(this->banco(), c).isEmpty());
}

TYPED_TEST(Pequenos, TelaDeDivulgacaoGeraATexto)
{
    this->imovel(1, {{QStringLiteral("Valor"), 1500}});
    // The table stores the status as a number; the test expects 2 to be what the combo shows as
    // "Vendido".
    this->imovel(2, {{QStringLiteral("Valor"), 700}, {QStringLiteral("Status"), 2}});
    TFrmDivulga f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Divulgar Lista"));
    // A criterion takes part only when its box is ticked, so the box and the value are both set
    // before generating.
    f.criterio(QStringLiteral("Status"))->setChecked(true);
    escolher(qobject_cast<QComboBox*>(f.valor(QStringLiteral("Status"))), QStringLiteral("Vendido"));
    f.gerar();
    const QStringList l = f.lista()->toPlainText().split(QLatin1Char('\n'));
    // Nine lines means one property, with no empty line after the asterisks.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[1], QStringLiteral("      Rua 2"));
}

TYPED_TEST(Pequenos, CorretorSoSaiComOkNasDuasPerguntas)
{
    TFrmCorretores f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Corretores"));
    // The bar's delete button acts on the table's current record, so the broker is located first.
    ASSERT_TRUE(this->dm->TblCorretores->locate(QStringLiteral("Codigo"), this->corretor));
    {
        nivotest::Roteiro r;
        // OK to the general question and cancel on the register's own: the second answer alone
        // must keep the row. The block ends this script before the next round.
        r.ok(QStringLiteral("Posso excluir este registro?")).cancelar(TFrmCorretores::PerguntaExcluir);
        clicar(f.barra()->botao(BotaoBarra::Excluir));
    }
    EXPECT_EQ(this->contar(QStringLiteral("Corretores")), 1);
    nivotest::Roteiro r;
    r.ok(QStringLiteral("Posso excluir este registro?")).ok(TFrmCorretores::PerguntaExcluir);
    clicar(f.barra()->botao(BotaoBarra::Excluir));
    EXPECT_EQ(this->contar(QStringLiteral("Corretores")), 0);
    EXPECT_EQ(f.status(), QStringLiteral("Registro Excluído"));
}

TYPED_TEST(Pequenos, LocalizarMostraOsImoveisDoLocatarioEDoDonoEDevolveOCodigo)
{
    this->pessoa(1, QStringLiteral("Ana"));
    this->pessoa(2, QStringLiteral("Bruno"));
    this->imovel(1, {{QStringLiteral("Cliente"), 1}, {QStringLiteral("Proprietario"), 2}});
    this->imovel(2, {{QStringLiteral("Proprietario"), 1}});
    this->imovel(3, {{QStringLiteral("Proprietario"), 2}});
    // Declared outside the block because the form's callback writes to it by reference and the
    // value is needed until the form is gone.
    int escolhido = 0;
    {
        TFrmLocalizar f([&](int c) { escolhido = c; });
        f.show();
        escolher(f.pessoa(), QStringLiteral("Ana"));
        // Ana is the tenant of property 1 and the owner of 2, and both count; 3 is Bruno's alone.
        // The form filters the data module's own table, so the count can be read there, and the
        // filter would stay on for other screens if closing did not remove it.
        EXPECT_EQ(this->dm->TblImoveis->recordCount(), 2);
        ASSERT_TRUE(this->dm->TblImoveis->locate(QStringLiteral("Codigo"), 2));
        // Hands the code of the table's current record to the callback, hence the locate just
        // before.
        f.abrirRegistro();
        EXPECT_EQ(escolhido, 2);
    }
    // Closing removed the filter.
    EXPECT_FALSE(this->dm->TblImoveis->filtered());
    EXPECT_EQ(this->dm->TblImoveis->recordCount(), 3);
}

TYPED_TEST(Pequenos, AgendaGravaComOCorretorPeloNome)
{
    TFrmAgenda f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Agenda"));
    EXPECT_EQ(f.status(), QStringLiteral("Insira os dados"));
    clicar(f.barra()->botao(BotaoBarra::Novo));
    digitar(f.controle(QStringLiteral("Nome")), QStringLiteral("Cartório Central"));
    // Leaves the field after typing, as a clerk would, before anything else is touched.
    sair(f.controle(QStringLiteral("Nome")));
    escolher(qobject_cast<QComboBox*>(f.controle(QStringLiteral("Corretor2"))), QStringLiteral("Bia Corretora"));
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    // Reads the row back from the database, not from the form: corretor2 holds the broker's name
    // itself, not a code.
    EXPECT_EQ(
        this->valor(QStringLiteral("SELECT corretor2 FROM agenda WHERE nome = ?"), {QStringLiteral("Cartório Central")})
            .toString(),
        QStringLiteral("Bia Corretora"));
}
