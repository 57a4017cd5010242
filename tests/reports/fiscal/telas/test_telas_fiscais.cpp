// The DIMOB and SPED screens driven as a clerk would, offscreen, on both
// backends: inputs typed through the screens' accessors, the scripted dialogs
// answering, the files read back; the municipality chooser and the
// administrator's import of the official list.
#include "lots/loteamentos/loteamentos_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/edit_dados.h"
#include "reports/dimob/dimob.h"
#include "reports/dimob/escolhecidade.h"
#include "reports/sped/sped.h"
#include "tests/support/dm_teste.h"
#include "tests/support/roteiro.h"
#include "tests/support/util.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

using dmteste::Backends;
using dmteste::NomesBackends;

// Gives each test its own data module with one municipality, one person, one leased property and
// one paid rent, enough for DIMOB to write a lease record. Tests add or change rows before
// building a screen when the screen reads them at construction.
template <typename B>
class TelasFiscais : public dmteste::DmTeste<B> {
protected:
    void SetUp() override
    {
        dmteste::DmTeste<B>::SetUp();
        // A skip or failure in the base SetUp returns from that function alone, so this one must
        // stop by itself when there is no environment to build the data module on.
        if (!this->amb)
            return;
        this->dm = this->criarDm();
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        // The user level is a global that screens consult. Level 1 is an ordinary clerk here: the
        // import button is disabled at 1 and enabled at 10.
        NivelUsuario = 1;
        auto& b = this->dm->banco();
        // The status list as a new database has it (1 "Alugado" for the leases).
        b.executar(QStringLiteral("INSERT INTO municipios (municipio, cod_municipio) VALUES (?, ?)"),
                   {QStringLiteral("SAO PAULO"), QStringLiteral("7107")});
        b.executar(QStringLiteral("INSERT INTO clientes (codigo, cpf_cnpj, nome) VALUES (?, ?, ?)"),
                   {1.0, QStringLiteral("123.456.789-01"), QStringLiteral("Inquilino")});
        // The city is spelled with its accent while the municipality row says SAO PAULO, so a
        // lease record gets code 7107 only if the look-up ignores case and accents.
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, status, cliente, proprietario, cidade, uf) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {10.0, 1.0, 1.0, 1.0, QStringLiteral("São Paulo"), QStringLiteral("SP")});
        // Due and paid on 10 March 2025, inside the period that preencher sets, so the rent counts
        // for the year.
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, vencimento, pagar, pago, dt_pagamento) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {10.0, QDate(2025, 3, 10), 1500.0, 1500.0, QDate(2025, 3, 10)});
    }
    void TearDown() override
    {
        // The global outlives the fixture, so it is put back before the next test can inherit a
        // level.
        NivelUsuario = 0;
        dmteste::DmTeste<B>::TearDown();
    }

    // The declarant and the lease section, as the clerk types them.
    static void preencher(TFrmDimob& f)
    {
        // Setting text directly bypasses the keyboard, so this does not exercise the input masks;
        // the click-and-type test does that.
        f.controle(QStringLiteral("ano"))->setText(QStringLiteral("2025"));
        f.controle(QStringLiteral("cnpj"))->setText(QStringLiteral("12345678000190"));
        f.controle(QStringLiteral("nome"))->setText(QStringLiteral("Imobiliária"));
        f.controle(QStringLiteral("uf"))->setText(QStringLiteral("SP"));
        f.controle(QStringLiteral("cidade"))->setText(QStringLiteral("São Paulo"));
        f.marca(QStringLiteral("locacao"))->setChecked(true);
        f.data(QStringLiteral("locacaoDe"))->setData(QDate(2025, 1, 1));
        f.data(QStringLiteral("locacaoAte"))->setData(QDate(2025, 12, 31));
        escolher(f.lista(QStringLiteral("statusLocacao")), QStringLiteral("Alugado"));
    }

    static void escolher(QComboBox* c, const QString& texto)
    {
        // findText gives -1 for a missing entry. The assertion then marks the test as failed but
        // leaves only this helper, so the caller goes on with the old selection.
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }

    static QList<QByteArray> linhas(const QString& arquivo)
    {
        // Splitting at the line feed leaves the carriage return on each line, which the expected
        // sizes include. A final line feed yields one empty piece, dropped here: "a\r\nb\r\n"
        // gives "a\r" and "b\r".
        QList<QByteArray> l = nivotest::lerArquivo(arquivo).split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    // A member of the fixture, so the folder and the generated files are removed when the test
    // ends.
    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(TelasFiscais, Backends, NomesBackends);

TYPED_TEST(TelasFiscais, DimobGravaOArquivoEscolhido)
{
    TFrmDimob f;
    // The constructor publishes the screen in the global pointer of the same name.
    EXPECT_EQ(FrmDimob, &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Exportação DIMOB"));
    this->preencher(f);
    // The name is given without an extension on purpose: the file is read back below with ".txt",
    // which the screen must have added.
    const QString arquivo = this->pasta.filePath(QStringLiteral("dimob"));
    {
        nivotest::Roteiro r;
        r.arquivo(arquivo);
        f.botaoGerar()->click();
        EXPECT_TRUE(r.mostrou(dimob::kSucesso)) << r.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(f.erros()->count(), 0);
    const auto l = this->linhas(arquivo + QStringLiteral(".txt"));
    // Checked with ASSERT because the lines after it index the list: the header, the declarant,
    // one R02 for the single lease, and a closing line.
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].startsWith("DIMOB"));
    EXPECT_EQ(l[2].size(), 800); // R02 and its CR
    // Offsets in mid start at zero, so 21 with length 7 covers positions 22 to 28 of the record.
    EXPECT_EQ(l[2].mid(21, 7), "0000001"); // the sequence in 7 digits
    // The rent of 1500.00 is written in cents, 150000, padded with zeros to 14 digits.
    EXPECT_EQ(l[2].mid(274, 14), "00000000150000");
    EXPECT_EQ(l[2].mid(763, 4), "7107");
}

// A new agency: its lots made by "Gerar Lotes" (status 4), one sold and its
// instalment of R$ 2.500,00 paid in the year. The status list names status 4,
// the lot shows it, DIMOB offers it, and the file declares the sale at R03's
// positions; with another status chosen the file says how many lots with
// payments it left out, and the clerk's next run with the lots' status
// declares them.
TYPED_TEST(TelasFiscais, DimobDeImobiliariaNovaDeclaraOsLotesGerados)
{
    auto& b = this->dm->banco();
    b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento, cidade, estado) VALUES (?, ?, ?, ?)"),
               {9.0, QStringLiteral("Jardim Novo"), QStringLiteral("São Paulo"), QStringLiteral("SP")});
    b.executar(QStringLiteral("INSERT INTO clientes (codigo, cpf_cnpj, nome) VALUES (?, ?, ?)"),
               {2.0, QStringLiteral("987.654.321-00"), QStringLiteral("Compradora")});
    db::Table& lotes = *this->dm->TblLotes;
    // Tables may already be open in the data module, so only the closed ones are opened. The lots
    // table must be open before criarLotes works through it.
    for (db::Table* t : {this->dm->TblStatus, this->dm->TblLoteamento, this->dm->TblLotes})
        if (!t->active())
            t->open();
    loteamentos::Padrao padrao;
    padrao.valor = *Currency::parse(QStringLiteral("30.000,00"));
    padrao.frente = 10;
    padrao.lateral = 25;
    padrao.area = 250;
    // One block of two lots, which is why two creations are expected. The block gets the name "1",
    // the value the instalment below uses for its block.
    const auto criacao = loteamentos::criarLotes(lotes, 9, loteamentos::blocosDoCadastro(1, 2), padrao);
    ASSERT_TRUE(criacao.gravado) << criacao.erro.toStdString();
    ASSERT_EQ(criacao.criados, 2);
    // The lot register shows the status of a lot just made.
    this->dm->TblStatus->refresh();
    // Both tables are read again before the status name is checked, so that the lot's name for
    // status 4 comes from current rows.
    lotes.refresh();
    ASSERT_TRUE(lotes.locate(QStringLiteral("Lote"), 1));
    EXPECT_EQ(lotes.campo(campos::Lotes_::Status).asFloat(), 4.0);
    EXPECT_EQ(lotes.campo(campos::Lotes_::StatusNome).asString(), QStringLiteral("Vendendo"));
    // Lot 1 sold; its instalment paid in the year.
    b.executar(QStringLiteral("UPDATE lotes_ SET cliente = ?, endereco = ? WHERE loteamento = ? AND lote = ?"),
               {2.0, QStringLiteral("Rua das Flores, 1"), 9.0, 1.0});
    // Development 9, block "1" and lot 1 must match the lot sold above, since these three values
    // tie an instalment to its lot. The payment date of 12 March falls in the section's period.
    b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, vencimento, pagar, pago, "
                              "dt_pagamento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {9.0, QStringLiteral("1"), 1.0, QDate(2025, 3, 10), 2500.0, 2500.0, QDate(2025, 3, 12)});

    TFrmDimob f;
    this->preencher(f);
    // preencher ticked the lease section. It is cleared so that the file and the error list speak
    // of lots alone.
    f.marca(QStringLiteral("locacao"))->setChecked(false);
    f.marca(QStringLiteral("loteamentos"))->setChecked(true);
    f.data(QStringLiteral("loteamentosDe"))->setData(QDate(2025, 1, 1));
    f.data(QStringLiteral("loteamentosAte"))->setData(QDate(2025, 12, 31));
    QComboBox* status = f.lista(QStringLiteral("statusLoteamentos"));
    // All four names must be on offer, including the one the generated lots carry, or the clerk
    // could not pick them.
    for (const char* nome : {"Alugado", "Vendido", "Suspenso", "Vendendo"})
        EXPECT_GE(status->findText(QString::fromUtf8(nome)), 0) << nome;

    // "Vendido" chosen: no R03, and the file says why.
    this->escolher(status, QStringLiteral("Vendido"));
    const QString arquivo = this->pasta.filePath(QStringLiteral("dimob.txt"));
    {
        nivotest::Roteiro r;
        r.arquivo(arquivo);
        f.botaoGerar()->click();
        EXPECT_FALSE(r.mostrou(dimob::kSucesso)) << r.textos().join(u'\n').toStdString();
    }
    // One message, not two: lot 2 has no paid instalment, so it is not counted among those left
    // out.
    ASSERT_EQ(f.erros()->count(), 1);
    EXPECT_EQ(f.erros()->item(0)->text(),
              QStringLiteral("Loteamentos: 1 lote(s) com parcelas pagas no período não foram declarados porque o "
                             "status escolhido é \"Vendido\": 1 com o status \"Vendendo\". Escolha no grupo "
                             "\"Loteamentos\" o status desses lotes, ou corrija o status no cadastro de lotes, e gere "
                             "o arquivo novamente."));
    // The file is still written in this case, so it is searched for R03 rather than expected to be
    // absent.
    for (const QByteArray& l : this->linhas(arquivo))
        EXPECT_FALSE(l.startsWith("R03"));

    // The lots' own status: declared.
    this->escolher(status, QStringLiteral("Vendendo"));
    {
        nivotest::Roteiro r;
        r.arquivo(arquivo);
        f.botaoGerar()->click();
        EXPECT_TRUE(r.mostrou(dimob::kSucesso)) << r.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(f.erros()->count(), 0);
    const auto l = this->linhas(arquivo);
    ASSERT_EQ(l.size(), 4);
    const QByteArray r03 = l[2];
    // Takes first and last positions counted from 1, both included, as record layouts are usually
    // given: em(22, 28) becomes mid(21, 7).
    auto em = [&](int de, int ate) { return r03.mid(de - 1, ate - de + 1); };
    EXPECT_EQ(r03.size(), 250); // 249 and its CR
    EXPECT_EQ(em(1, 3), "R03");
    EXPECT_EQ(em(4, 17), "12345678000190");
    EXPECT_EQ(em(18, 21), "2025");
    EXPECT_EQ(em(22, 28), "0000001");
    // The punctuation of 987.654.321-00 is dropped, and the 11 digits are filled with three spaces
    // to the 14 places of the field.
    EXPECT_EQ(em(29, 42), "98765432100   ");
    EXPECT_EQ(em(43, 102), QByteArray("Compradora").leftJustified(60, ' '));
    EXPECT_EQ(em(103, 108), "      ");   // no sale contract
    EXPECT_EQ(em(109, 116), "01012025"); // nor a sale date: the section's start
    // The lot's price of 30.000,00 as 3000000 cents; the next field holds the 2.500,00 paid in the
    // year as 250000 cents.
    EXPECT_EQ(em(117, 130), "00000003000000");
    EXPECT_EQ(em(131, 144), "00000000250000");
    EXPECT_EQ(em(145, 145), "U");
    EXPECT_EQ(em(146, 205), QByteArray("Rua das Flores, 1").leftJustified(60, ' '));
    // The code comes from the city name of the development, São Paulo, through the municipality
    // row added in SetUp.
    EXPECT_EQ(em(214, 217), "7107");
    EXPECT_EQ(em(238, 239), "SP");
}

// "Ano Calendário" and "CPF do responsável pelo CNPJ" as the clerk fills
// them: a click into the empty field, then the digits (the click used to leave
// the cursor past the mask, where nothing was taken).
TYPED_TEST(TelasFiscais, DimobAnoECpfTomamADigitacaoDepoisDeUmClique)
{
    TFrmDimob f;
    f.show();
    // Mouse and key events need a window that is really shown, so the test waits for it before
    // clicking.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const auto& [papel, digitos] : {std::pair{QStringLiteral("ano"), QStringLiteral("2025")},
                                         std::pair{QStringLiteral("cpf"), QStringLiteral("12345678901")}}) {
        SCOPED_TRACE(papel.toStdString());
        QLineEdit* e = f.controle(papel);
        ASSERT_NE(e, nullptr);
        e->clear();
        // Four pixels from the right edge lies beyond any text in the empty field, where a click
        // would put the cursor at the far end of the mask.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
        QTest::keyClicks(e, digitos);
        EXPECT_EQ(e->text(), digitos);
    }
}

TYPED_TEST(TelasFiscais, DimobComecaComOsDadosDaImobiliaria)
{
    // The row is updated before the screen is built, because the screen takes its starting values
    // from it while being constructed.
    this->dm->banco().executar(
        QStringLiteral("UPDATE dados SET nome = ?, cnpj = ?, endereco = ?, bairro = ?, cidade = ?, uf = ?, cep = ?"),
        {QStringLiteral("Imobiliária Modelo"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("Rua A, 10"),
         QStringLiteral("Centro"), QStringLiteral("São Paulo"), QStringLiteral("sp"), QStringLiteral("01001-000")});
    TFrmDimob f;
    // Stored values are adapted on the way in: punctuation is stripped from the CNPJ and postal
    // code, street and district are joined with " - ", and the state is put in capitals.
    EXPECT_EQ(f.controle(QStringLiteral("cnpj"))->text(), QStringLiteral("12345678000190"));
    EXPECT_EQ(f.controle(QStringLiteral("nome"))->text(), QStringLiteral("Imobiliária Modelo"));
    EXPECT_EQ(f.controle(QStringLiteral("endereco"))->text(), QStringLiteral("Rua A, 10 - Centro"));
    EXPECT_EQ(f.controle(QStringLiteral("uf"))->text(), QStringLiteral("SP"));
    EXPECT_EQ(f.controle(QStringLiteral("cidade"))->text(), QStringLiteral("São Paulo"));
    EXPECT_EQ(f.controle(QStringLiteral("cep"))->text(), QStringLiteral("01001000"));
    // Already filled without any typing: the code is found from the stored city name.
    EXPECT_EQ(f.controle(QStringLiteral("municipio"))->text(), QStringLiteral("7107"));
    // The four-digit code is named for what it is: the tax authority's, not the IBGE's.
    bool rotuloDaReceita = false;
    // Every label is checked for the wrong name, while the right one has to turn up at least once.
    for (const QLabel* l : f.findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QStringLiteral("IBGE"))) << l->text().toStdString();
        rotuloDaReceita = rotuloDaReceita || l->text() == QStringLiteral("Cód. Município (tabela da Receita Federal)");
    }
    EXPECT_TRUE(rotuloDaReceita);
}

TYPED_TEST(TelasFiscais, DimobProcuraOMunicipioDoDeclaranteAoGerar)
{
    auto& b = this->dm->banco();
    // The list is emptied so that the first look-up fails. Generating must then search again by
    // itself once the row exists.
    b.executar(QStringLiteral("DELETE FROM municipios"));
    TFrmDimob f;
    this->preencher(f);
    // The city typed before the list was imported: nothing found then.
    f.controle(QStringLiteral("cidade"))->setFocus();
    f.procurarMunicipio();
    EXPECT_TRUE(f.controle(QStringLiteral("municipio"))->text().isEmpty());
    b.executar(QStringLiteral("INSERT INTO municipios (municipio, cod_municipio, uf) VALUES (?, ?, ?)"),
               {QStringLiteral("SAO PAULO"), QStringLiteral("7107"), QStringLiteral("SP")});
    const QString arquivo = this->pasta.filePath(QStringLiteral("dimob.txt"));
    {
        nivotest::Roteiro r;
        r.arquivo(arquivo);
        f.botaoGerar()->click();
        EXPECT_TRUE(r.mostrou(dimob::kSucesso)) << r.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(this->linhas(arquivo).value(1).mid(236, 4), "7107");
    EXPECT_EQ(f.controle(QStringLiteral("municipio"))->text(), QStringLiteral("7107"));

    // A declarant's city the table does not have: refused, said under "Erros".
    f.controle(QStringLiteral("cidade"))->setText(QStringLiteral("Atlântida"));
    // Refused before the save dialog: the script gives it no file to answer.
    const QString outro = this->pasta.filePath(QStringLiteral("outro.txt"));
    // A new script starts with no messages, so the success shown by the first run cannot satisfy
    // the checks below.
    nivotest::Roteiro r;
    f.botaoGerar()->click();
    EXPECT_TRUE(r.mostrou(QStringLiteral("O arquivo não foi gerado: corrija o que está listado em \"Erros\".")))
        << r.textos().join(u'\n').toStdString();
    EXPECT_FALSE(r.mostrou(dimob::kSucesso));
    ASSERT_EQ(f.erros()->count(), 1);
    EXPECT_TRUE(f.erros()->item(0)->text().startsWith(QStringLiteral("Declarante: a cidade \"Atlântida\"")));
    EXPECT_FALSE(QFile::exists(outro));
}

TYPED_TEST(TelasFiscais, DimobRecusaEntradasIncompletas)
{
    TFrmDimob f;
    this->preencher(f);
    // Only the CNPJ is missing and the rest stays valid, so the message seen can come from no
    // other field.
    f.controle(QStringLiteral("cnpj"))->clear();
    nivotest::Roteiro r;
    f.gerarArquivo();
    EXPECT_TRUE(r.mostrou(QStringLiteral("Informe o CNPJ do declarante com 14 dígitos.")))
        << r.textos().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(this->pasta.filePath(QStringLiteral("dimob.txt"))));
}

TYPED_TEST(TelasFiscais, DimobListaOQueNaoAchouENaoDizSucesso)
{
    // The property's city is changed, not the declarant's. An unknown declarant city stops the
    // run, whereas this one is reported and the file is still written.
    this->dm->banco().executar(QStringLiteral("UPDATE imoveis SET cidade = ?"), {QStringLiteral("Atlântida")});
    TFrmDimob f;
    this->preencher(f);
    // The first callback stands in for the municipality chooser and returns no code, as when the
    // clerk gives up choosing. Without it the run would need an answer to that question.
    f.definirInteracao({[](const QString&) { return std::optional<QString>(); }, {}});
    const QString arquivo = this->pasta.filePath(QStringLiteral("dimob.txt"));
    nivotest::Roteiro r;
    r.arquivo(arquivo);
    f.gerarArquivo();
    EXPECT_FALSE(r.mostrou(dimob::kSucesso));
    ASSERT_EQ(f.erros()->count(), 1);
    EXPECT_TRUE(f.erros()->item(0)->text().startsWith(QStringLiteral("Imóvel 10 (locação)")));
    EXPECT_EQ(this->linhas(arquivo).size(), 4); // written whole, nothing left out
}

TYPED_TEST(TelasFiscais, DimobProcuraOCodigoDaCidade)
{
    TFrmDimob f;
    // Capitals with the accent against the stored SAO PAULO: the match must not depend on either.
    f.controle(QStringLiteral("cidade"))->setText(QStringLiteral("SÃO PAULO"));
    f.procurarMunicipio();
    EXPECT_EQ(f.controle(QStringLiteral("municipio"))->text(), QStringLiteral("7107"));
}

TYPED_TEST(TelasFiscais, SoOAdministradorImportaAListaDeMunicipios)
{
    {
        // The inner block destroys this screen before the level is raised, so the next one is
        // built under the new level and sets its button from that.
        TFrmDimob f;
        EXPECT_FALSE(f.botaoImportar()->isEnabled());
    }
    NivelUsuario = 10;
    TFrmDimob f;
    EXPECT_TRUE(f.botaoImportar()->isEnabled());
    const QString lista = this->pasta.filePath(QStringLiteral("TABMUN.csv"));
    // One municipality per line as code, name and state. Campinas is not among the rows of SetUp,
    // so finding it later proves that the import was stored and that the look-up sees the new
    // list.
    nivotest::escreverArquivo(lista, "7107;SAO PAULO;SP\n6291;CAMPINAS;SP\n");
    nivotest::Roteiro r;
    r.arquivo(lista);
    f.importarMunicipios();
    EXPECT_TRUE(r.mostrou(QStringLiteral("2 municípios importados."))) << r.textos().join(u'\n').toStdString();
    f.controle(QStringLiteral("cidade"))->setText(QStringLiteral("Campinas"));
    f.procurarMunicipio();
    EXPECT_EQ(f.controle(QStringLiteral("municipio"))->text(), QStringLiteral("6291"));
}

// The chooser works on a list in memory, so this needs neither the fixture nor a run per backend.
TEST(EscolheCidade, BuscaPeloInicioEEscolhe)
{
    const fiscal::TabelaMunicipios t(
        QList<fiscal::Municipio>{{QStringLiteral("Campinas"), QStringLiteral("6291"), QStringLiteral("SP")},
                                 {QStringLiteral("Santos"), QStringLiteral("7071"), QStringLiteral("SP")},
                                 {QStringLiteral("São Paulo"), QStringLiteral("7107"), QStringLiteral("SP")}});
    // The misspelled name matches no entry, yet all three cities are listed: the text passed in
    // does not filter the list.
    TFrmEscolheCidade e(t, QStringLiteral("Sao Paolo"));
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Escolha a Cidade"));
    EXPECT_EQ(e.lista()->count(), 3);
    // Typing moves the current row to the first name that starts with the text, ignoring case and
    // accents. "san" fits Santos but not São Paulo, which reads as "sao".
    e.busca()->setText(QStringLiteral("san"));
    EXPECT_EQ(e.lista()->currentItem()->text(), QStringLiteral("Santos"));
    e.busca()->setText(QStringLiteral("SÃO"));
    EXPECT_EQ(e.lista()->currentItem()->text(), QStringLiteral("São Paulo"));
    // Being the current row is not yet a choice; the result stays empty until escolher() is
    // called.
    EXPECT_FALSE(e.escolhido().has_value());
    e.escolher();
    EXPECT_EQ(e.escolhido(), QStringLiteral("7107"));
}

TYPED_TEST(TelasFiscais, SpedPedeAConcordanciaEGravaOArquivo)
{
    auto& b = this->dm->banco();
    b.executar(QStringLiteral("UPDATE dados SET nome = ?, cnpj = ?, uf = ?, cidade = ?"),
               {QStringLiteral("Imobiliária"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("SP"),
                QStringLiteral("São Paulo")});
    // Built after the company row is set, and with no period given it starts on today's date.
    TFrmSped f;
    EXPECT_EQ(FrmSped, &f);
    EXPECT_EQ(f.de()->date(), QDate::currentDate());
    EXPECT_TRUE(f.termos()->toPlainText().startsWith(QStringLiteral("LEIA ANTES DE GERAR O ARQUIVO")));
    // The version follows the period the clerk types; none is chosen by hand.
    f.de()->setDate(QDate(2019, 12, 1));
    f.ate()->setDate(QDate(2019, 12, 31));
    EXPECT_EQ(f.versao()->text(), QStringLiteral("005 (períodos de 01/01/2019 a 31/12/2019)"));
    // The start is still 1 December 2019, so the period now crosses from one layout version into
    // the next and no single version covers it.
    f.ate()->setDate(QDate(2020, 1, 31));
    EXPECT_TRUE(f.versao()->text().startsWith(QStringLiteral("nenhuma"))) << f.versao()->text().toStdString();
    f.de()->setDate(QDate(2025, 3, 1));
    f.ate()->setDate(QDate(2025, 3, 31));
    EXPECT_EQ(f.versao()->text(), QStringLiteral("006 (períodos a partir de 01/01/2020)"));
    // The bar separates fields in the SPED file, so a bar inside a name would add a field. The
    // record checked below has it replaced by a slash.
    f.contador(QStringLiteral("nome"))->setText(QStringLiteral("Contador | Associados"));
    f.contador(QStringLiteral("municipio"))->setText(QStringLiteral("3550308"));
    f.contador(QStringLiteral("cpf"))->setText(QStringLiteral("123.456.789-01"));
    f.contador(QStringLiteral("crc"))->setText(QStringLiteral("SP-123456"));
    const QString base = this->pasta.filePath(QStringLiteral("sped"));
    f.arquivo()->setText(base);
    f.completarArquivo();
    EXPECT_EQ(f.arquivo()->text(), base + QStringLiteral(".txt"));
    {
        nivotest::Roteiro r;
        f.botaoGerar()->click();
        // Without the agreement ticked, the run shows exactly these two messages in this order and
        // stops before a file is created.
        EXPECT_EQ(r.textos(), (QStringList{sped::kAguarde, sped::kConcorde}));
    }
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".txt")));
    f.concordo()->setChecked(true);
    {
        // The agreement box is the one thing changed since the refused run, so the success is due
        // to it.
        nivotest::Roteiro r;
        f.gerarArquivo();
        EXPECT_TRUE(r.mostrou(sped::kSucesso)) << r.textos().join(u'\n').toStdString();
    }
    const auto l = this->linhas(base + QStringLiteral(".txt"));
    ASSERT_GT(l.size(), 10);
    // The period appears as day, month and year without separators, and 006 is the version the
    // screen derived from the dates.
    EXPECT_TRUE(l[0].startsWith("|0000|006|0|||01032025|31032025|Imobili"));
    EXPECT_TRUE(l[0].contains("|12345678000190|SP|3550308|"));
    EXPECT_TRUE(l[2].startsWith("|0100|Contador / Associados|"));
    // The closing record holds the number of lines in the whole file and counts itself: with 40
    // lines it would read |9999|40|.
    EXPECT_EQ(l.last(), "|9999|" + QByteArray::number(l.size()) + "|\r");
}

TYPED_TEST(TelasFiscais, SpedParaComCidadeDaEmpresaDesconhecida)
{
    // The accountant's fields and the agreement are all filled in below, which leaves the
    // company's city as the reason to stop.
    this->dm->banco().executar(QStringLiteral("UPDATE dados SET cidade = ?"), {QStringLiteral("Lugar Nenhum")});
    TFrmSped f;
    f.concordo()->setChecked(true);
    f.contador(QStringLiteral("nome"))->setText(QStringLiteral("Contador"));
    f.contador(QStringLiteral("municipio"))->setText(QStringLiteral("3550308"));
    f.contador(QStringLiteral("cpf"))->setText(QStringLiteral("12345678901"));
    f.contador(QStringLiteral("crc"))->setText(QStringLiteral("SP-1"));
    f.arquivo()->setText(this->pasta.filePath(QStringLiteral("sped.txt")));
    nivotest::Roteiro r;
    f.gerarArquivo();
    // The size is asserted first because the next line reads the second message by index. That
    // message must quote the city, so the clerk knows what to correct.
    ASSERT_EQ(r.textos().size(), 2);
    EXPECT_TRUE(r.textos()[1].contains(QStringLiteral("\"Lugar Nenhum\""))) << r.textos()[1].toStdString();
    EXPECT_FALSE(QFile::exists(this->pasta.filePath(QStringLiteral("sped.txt"))));
}

} // namespace
