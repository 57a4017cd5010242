// The tab "Boleto Bancário": the lists in their order, the layout writing the
// bank code, the counters (and the issuing going on once the clerk sets the
// next number there), the navigator's delete question and the warning for a
// bank without rules in the boleto engine, and the refusal of a carteira the
// bank's rules cannot read.
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "cobranca/boletos/emissao_regras.h"
#include "cobranca/boletos/titulo_boleto_regras.h"
#include "core/configuracoes_boleto.h"
#include "core/configuracoes_combo.h"
#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"
#include "tests/cobranca/boletos/regras/test_emissao_dados.h"
#include "tests/support/config_teste.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace configteste;
using ui::BotaoNavegador;

TEST(RegrasBoleto, ListasNaOrdemECodigoDoLayout)
{
    const QStringList& layouts = configuracoes::layoutsBoleto();
    ASSERT_EQ(layouts.size(), 14);
    EXPECT_EQ(layouts.front(), QStringLiteral("001 Banco do Brasil"));
    EXPECT_EQ(layouts.back(), QStringLiteral("756 Banco Cooperativo do Brasil"));
    QStringList ordenados = layouts;
    ordenados.sort();
    EXPECT_EQ(ordenados, layouts);
    const QStringList& especies = configuracoes::especiesDocumento();
    ASSERT_EQ(especies.size(), 30);
    EXPECT_EQ(especies.at(0), QStringLiteral("Aluguel"));
    EXPECT_EQ(especies.at(6), QStringLiteral("Dívida Ativa Estado"));
    EXPECT_EQ(especies.at(12), QStringLiteral("Duplicata Serviço"));
    EXPECT_EQ(especies.at(25), QStringLiteral("Outros"));
    EXPECT_EQ(especies.at(29), QStringLiteral("Triplicata Serviço"));

    EXPECT_EQ(configuracoes::bancoDoLayout(QStringLiteral("409 Unibanco / Itaú")), QStringLiteral("409"));
    EXPECT_EQ(configuracoes::bancoDoLayout(QStringLiteral("34")), std::nullopt);
    EXPECT_EQ(configuracoes::bancoDoLayout(QString()), std::nullopt);
}

TEST(RegrasBoleto, BancosComESemRegras)
{
    // Banks the engine carries and codes it has no rules for.
    for (const char* c : {"001", "104", "237", "341", "409", "748", "756", "1", " 033 "})
        EXPECT_TRUE(configuracoes::bancoTemRegras(QString::fromLatin1(c))) << c;
    for (const char* c : {"021", "240", "353", "453", "999", "", "000"})
        EXPECT_FALSE(configuracoes::bancoTemRegras(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(configuracoes::avisoBancoSemRegras(QStringLiteral("341")).isEmpty());
    EXPECT_TRUE(configuracoes::avisoBancoSemRegras(QStringLiteral("021")).contains(QStringLiteral("021")));
    EXPECT_FALSE(configuracoes::avisoBancoSemRegras(QString()).isEmpty());
}

template <typename B>
class Boleto : public ConfigTeste<B> {
public:
    configuracoes::AbaBoleto& aba() { return *this->form->abaBoleto(); }
    db::Table& tbl() { return *this->dm->TblCfgBoletos; }
    ui::Navegador& nav() { return *aba().navegador(); }
    QVariant coluna(const char* coluna, const QString& banco)
    {
        return this->valor(QStringLiteral("SELECT %1 FROM cfgboleto WHERE banconome = ?").arg(QLatin1String(coluna)),
                           {banco});
    }
    // A new account typed by the clerk, not yet saved.
    void nova(const QString& nome, const QString& layout)
    {
        ASSERT_TRUE(nav().clicar(BotaoNavegador::Inserir));
        digitar(this->template achar<ui::EditDados>("BancoNome"), nome);
        aba().layout()->escolher(layout);
    }
};
TYPED_TEST_SUITE(Boleto, Backends, NomesBackends);

// A value the counter cannot take is refused naming the field by the caption
// the clerk sees, not by its column.
TYPED_TEST(Boleto, MensagemDeValorInvalidoUsaALegenda)
{
    this->abrir();
    this->nova(QStringLiteral("Conta Itaú"), QStringLiteral("341 Itaú"));
    digitar(this->template achar<ui::EditNumero>("NossoNumero"), QStringLiteral("12x"));
    nivotest::Roteiro r;
    EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
    ASSERT_FALSE(r.mensagens().isEmpty());
    const QString m = r.mensagens().front();
    EXPECT_TRUE(m.contains(QStringLiteral("\"Nosso Nº atual\""))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("NossoNumero"))) << m.toStdString();
    r.verificar();
    r.limparRegistro();
    this->nav().clicar(BotaoNavegador::Cancelar);
}

TYPED_TEST(Boleto, LayoutEscreveOCodigoQueODigitadoDepoisSubstitui)
{
    this->abrir();
    this->nova(QStringLiteral("Conta Itaú"), QStringLiteral("409 Unibanco / Itaú"));
    auto* codigo = this->template achar<ui::EditDados>("BancoNumero");
    EXPECT_EQ(codigo->text(), QStringLiteral("409"));
    EXPECT_EQ(this->tbl().campo(QStringLiteral("Layout")).asString(), QStringLiteral("409 Unibanco / Itaú"));
    // A code typed by hand afterwards stays.
    digitar(codigo, QStringLiteral("341"));
    this->aba().especie()->escolher(QStringLiteral("Recibo"));
    this->aba().inscricao()->escolher(QStringLiteral("Pessoa Jurídica"));
    digitar(this->template achar<ui::EditNumero>("NossoNumero"), QStringLiteral("1500"));
    digitar(this->template achar<ui::EditNumero>("NumeroDocumento"), QStringLiteral("77"));
    {
        nivotest::Roteiro r; // 341 has rules: no warning
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
        EXPECT_TRUE(r.registro().isEmpty());
    }
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    EXPECT_EQ(this->coluna("banconumero", QStringLiteral("Conta Itaú")).toString(), QStringLiteral("341"));
    EXPECT_EQ(this->coluna("especie", QStringLiteral("Conta Itaú")).toString(), QStringLiteral("Recibo"));
    EXPECT_EQ(this->coluna("inscricao", QStringLiteral("Conta Itaú")).toString(), QStringLiteral("Pessoa Jurídica"));
    EXPECT_DOUBLE_EQ(this->coluna("nossonumero", QStringLiteral("Conta Itaú")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(this->coluna("numerodocumento", QStringLiteral("Conta Itaú")).toDouble(), 77);
    const auto log = this->log(QStringLiteral("TblCfgBoletos"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().operacao, QStringLiteral("Salvar"));
    nivotest::Roteiro r;
    this->form->close();
}

// An account saved with the list's older spelling ("Divida Ativa Estado",
// "Duplicata Servico") shows its kind in the corrected spelling.
TYPED_TEST(Boleto, EspecieComGrafiaAntigaAparece)
{
    this->banco().executar(QStringLiteral("INSERT INTO cfgboleto (codigo, banconome, layout, banconumero, especie) "
                                          "VALUES (1, 'Conta Velha', '341 Itaú', '341', 'Divida Ativa Estado')"));
    this->banco().executar(QStringLiteral("INSERT INTO cfgboleto (codigo, banconome, layout, banconumero, especie) "
                                          "VALUES (2, 'Conta Serviço', '341 Itaú', '341', 'Duplicata Servico')"));
    this->abrir();
    this->nav().clicar(BotaoNavegador::Primeiro);
    EXPECT_EQ(this->aba().especie()->currentText(), QStringLiteral("Dívida Ativa Estado"));
    this->nav().clicar(BotaoNavegador::Proximo);
    EXPECT_EQ(this->aba().especie()->currentText(), QStringLiteral("Duplicata Serviço"));
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Boleto, BancoSemRegrasAvisaAoSalvar)
{
    this->abrir();
    this->nova(QStringLiteral("Banestes"), QStringLiteral("021 Banestes"));
    {
        nivotest::Roteiro r;
        this->nav().clicar(BotaoNavegador::Salvar);
        ASSERT_EQ(r.registro().size(), 1);
        EXPECT_EQ(r.registro().front().tipo, QStringLiteral("aviso"));
        EXPECT_EQ(r.registro().front().texto, configuracoes::avisoBancoSemRegras(QStringLiteral("021")));
    }
    // Saved all the same: the clerk may still be setting the bank up.
    EXPECT_EQ(this->coluna("banconumero", QStringLiteral("Banestes")).toString(), QStringLiteral("021"));

    // A move with the record being edited saves it, and warns as well.
    this->nova(QStringLiteral("Banrisul"), QStringLiteral("240 Banrisul"));
    {
        nivotest::Roteiro r;
        EXPECT_TRUE(this->nav().clicar(BotaoNavegador::Primeiro));
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens().front().contains(QStringLiteral("240")));
    }
    EXPECT_EQ(this->coluna("banconumero", QStringLiteral("Banrisul")).toString(), QStringLiteral("240"));
    // "Cancelar" saves nothing and warns of nothing.
    this->nova(QStringLiteral("Rural"), QStringLiteral("453 Banco Rural"));
    {
        nivotest::Roteiro r;
        EXPECT_TRUE(this->nav().clicar(BotaoNavegador::Cancelar));
    }
    EXPECT_FALSE(this->coluna("codigo", QStringLiteral("Rural")).isValid());
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Boleto, ExclusaoPerguntaEBuscaPorNome)
{
    this->abrir();
    this->nova(QStringLiteral("BB"), QStringLiteral("001 Banco do Brasil"));
    {
        nivotest::Roteiro r;
        this->nav().clicar(BotaoNavegador::Salvar);
    }
    this->nova(QStringLiteral("Caixa"), QStringLiteral("104 CEF"));
    {
        nivotest::Roteiro r;
        this->nav().clicar(BotaoNavegador::Salvar);
    }
    // "Bancos cadastrados" moves to the account chosen.
    ui::ComboLookup* bancos = this->aba().bancos();
    const int i = bancos->findText(QStringLiteral("BB"));
    ASSERT_GE(i, 0);
    bancos->setCurrentIndex(i);
    emit bancos->activated(i);
    EXPECT_EQ(this->tbl().campo(QStringLiteral("BancoNome")).asString(), QStringLiteral("BB"));
    {
        nivotest::Roteiro r;
        r.nao(configuracoes::PerguntaExcluirRegistro);
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Excluir));
    }
    EXPECT_EQ(this->contar(QStringLiteral("cfgboleto")), 2);
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirRegistro);
        EXPECT_TRUE(this->nav().clicar(BotaoNavegador::Excluir));
    }
    EXPECT_EQ(this->contar(QStringLiteral("cfgboleto")), 1);
    EXPECT_FALSE(this->coluna("codigo", QStringLiteral("BB")).isValid());
    nivotest::Roteiro r;
    this->form->close();
}

// The month's issuing stops at a counter on a number already used and says
// where to set the next one; the clerk opens Ferramentas > Configurações,
// clicks the tab "Boleto Bancário", picks the account, types a free number in
// "Nosso Nº atual", saves, and the same run bills the rest.
TYPED_TEST(Boleto, NossoNumeroAtualDigitadoDeixaAEmissaoSeguir)
{
    using namespace emissaoteste;
    db::Database& b = this->banco();
    const int c = conta(b, 20, 20);
    const qint64 ana = pessoa(b, QStringLiteral("Ana Souza"));
    const qint64 im = imovel(b, ana);
    boleto(b, c, 21, QDate(2024, 4, 5), true);
    boleto(b, c, 23, QDate(2024, 4, 5), false);
    QList<qint64> alugueis;
    for (int dia : {5, 10, 15})
        alugueis << aluguel(b, {.imovel = im, .vencimento = QDate(2024, 5, dia), .pagar = 100.0 + dia});

    const auto res = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_FALSE(res.ok());
    EXPECT_EQ(res.boletos.size(), 1);
    EXPECT_TRUE(res.erro.contains(QStringLiteral("Em Ferramentas > Configurações, aba \"Boleto Bancário\", ponha no "
                                                 "\"Nosso Nº atual\" desta conta")))
        << res.erro.toStdString();

    this->abrir();
    QTabWidget* abas = this->form->abas();
    int aba = -1;
    for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == QStringLiteral("Boleto Bancário"))
            aba = i;
    ASSERT_GE(aba, 0);
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(aba).center());
    ASSERT_EQ(abas->currentIndex(), aba);
    ui::ComboLookup* bancos = this->aba().bancos();
    const int i = bancos->findText(QStringLiteral("Banco do Brasil"));
    ASSERT_GE(i, 0);
    bancos->setCurrentIndex(i);
    emit bancos->activated(i);
    QWidget* campo = nullptr;
    for (QLabel* l : this->aba().template findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Nosso Nº atual"))
            campo = l->buddy();
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(qobject_cast<ui::EditNumero*>(campo)->text(), QStringLiteral("21"));
    digitar(campo, QStringLiteral("24"));
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
        EXPECT_TRUE(r.registro().isEmpty());
    }
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    EXPECT_DOUBLE_EQ(this->valor(QStringLiteral("SELECT nossonumero FROM cfgboleto WHERE codigo = ?"), {c}).toDouble(),
                     24);

    const auto depois = boletos::emitirBoletosAlugueis(*this->dm, c, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(depois.ok()) << depois.erro.toStdString();
    EXPECT_EQ(depois.boletos.size(), 2);
    EXPECT_EQ(depois.jaEmitidos, 1);
    QStringList numeros;
    for (const qint64 a : alugueis)
        numeros << b.valor(QStringLiteral("SELECT nossonumero FROM alugueis WHERE codigo = ?"), {double(a)}).toString();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("25")}));
    nivotest::Roteiro r;
    this->form->close();
}

// Banco do Brasil's carteira typed with a variation the bank cannot read is
// refused at "Salvar" with the reason, naming what the bank takes; the
// account stays as typed. The clerk types it as the bank gives it
// ("17-019"), saves, and a slip of the account prints the number the
// barcode carries, carteira 17. A Bradesco carteira typed with a variation
// ("09/019") is refused the same way.
TYPED_TEST(Boleto, CarteiraQueOBancoNaoLeNaoESalvaEODigitadoDepoisEmiteOBoleto)
{
    this->abrir();
    this->nova(QStringLiteral("BB Aluguéis"), QStringLiteral("001 Banco do Brasil"));
    auto* carteira = this->template achar<ui::EditDados>(campos::Cfgboleto::Carteira);
    digitar(carteira, QStringLiteral("17/19"));
    digitar(this->template achar<ui::EditDados>(campos::Cfgboleto::Convenio), QStringLiteral("123456"));
    digitar(this->template achar<ui::EditDados>(campos::Cfgboleto::Agencia), QStringLiteral("0123"));
    digitar(this->template achar<ui::EditDados>(campos::Cfgboleto::CodigoCedente), QStringLiteral("4567"));
    digitar(this->template achar<ui::EditNumero>(campos::Cfgboleto::NossoNumero), QStringLiteral("1001"));
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
        ASSERT_EQ(r.registro().size(), 1);
        EXPECT_EQ(r.registro().front().tipo, QStringLiteral("erro"));
        const QString m = r.registro().front().texto;
        EXPECT_TRUE(m.startsWith(QStringLiteral("A carteira \"17/19\" não pode ser lida pelo banco 001 - BANCO DO "
                                                "BRASIL: digite os 2 algarismos da carteira e, se houver, os 3 da "
                                                "variação")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("corrija o campo \"Carteira\" e salve de novo"))) << m.toStdString();
    }
    EXPECT_EQ(this->tbl().state(), db::Estado::Insercao);
    EXPECT_EQ(carteira->text(), QStringLiteral("17/19"));
    EXPECT_FALSE(this->coluna("codigo", QStringLiteral("BB Aluguéis")).isValid());

    digitar(carteira, QStringLiteral("17-019"));
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
        EXPECT_TRUE(r.registro().isEmpty());
    }
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    EXPECT_EQ(this->coluna("carteira", QStringLiteral("BB Aluguéis")).toString(), QStringLiteral("17-019"));

    // A slip of the account, as the billing prints it.
    db::Database& b = this->banco();
    const int c = this->coluna("codigo", QStringLiteral("BB Aluguéis")).toInt();
    const qint64 ana = emissaoteste::pessoa(b, QStringLiteral("Ana Souza"));
    boletos::LinhaBoleto slip;
    slip.codigo = emissaoteste::boleto(b, c, 1001, QDate(2025, 7, 10), false, 1030, ana);
    slip.sacado = double(ana);
    slip.vencimento = QDate(2025, 7, 10);
    slip.data = QDate(2025, 6, 20);
    slip.documento = 1001;
    slip.valor = Currency::fromReais(1030);
    slip.nossoNumero = 1001;
    slip.banco = c;
    TTitulo titulo = boletos::tituloInicial();
    ASSERT_EQ(boletos::preencherTitulo(titulo, b, slip, slip.data).toStdString(), "");
    TLayoutBoleto pagina;
    PreencherLayout(titulo, pagina);
    EXPECT_EQ(pagina.txtNossoNumero3, QStringLiteral("12345601001.2"));
    EXPECT_EQ(pagina.txtCarteira3, QStringLiteral("17"));
    EXPECT_EQ(pagina.imgCodigoBarra.Codigo.mid(19, 11), QStringLiteral("12345601001"));

    // Bradesco takes the carteira's number alone.
    this->nova(QStringLiteral("Bradesco"), QStringLiteral("237 Bradesco"));
    digitar(this->template achar<ui::EditDados>(campos::Cfgboleto::Carteira), QStringLiteral("09/019"));
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
        ASSERT_EQ(r.registro().size(), 1);
        EXPECT_TRUE(r.registro().front().texto.startsWith(
            QStringLiteral("A carteira \"09/019\" não pode ser lida pelo banco 237 - ")))
            << r.registro().front().texto.toStdString();
        EXPECT_TRUE(r.registro().front().texto.contains(QStringLiteral("até 2 algarismos (por exemplo 09)")));
    }
    digitar(this->template achar<ui::EditDados>(campos::Cfgboleto::Carteira), QStringLiteral("09"));
    {
        nivotest::Roteiro r;
        EXPECT_FALSE(this->nav().clicar(BotaoNavegador::Salvar));
        EXPECT_TRUE(r.registro().isEmpty());
    }
    EXPECT_EQ(this->coluna("carteira", QStringLiteral("Bradesco")).toString(), QStringLiteral("09"));
    nivotest::Roteiro r;
    this->form->close();
}
