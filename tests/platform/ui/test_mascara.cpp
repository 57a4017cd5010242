// Edit masks: the Qt mask they give, what is stored for what was typed, how a
// stored value (also one stored under another mask) shows again, and a masked
// edit bound to a table storing the text typed through the mask.
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/mascara.h"
#include "tests/platform/ui/banco_ui.h"
#include "tests/support/roteiro.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using ui::Mascara;
using uiteste::SqliteTeste;

namespace {

// What a clerk typing `teclas` into an empty line edit with the mask sees.
QString digitar(const Mascara& m, const QString& teclas)
{
    QLineEdit e;
    e.setInputMask(m.mascaraQt());
    e.setCursorPosition(0);
    QTest::keyClicks(&e, teclas);
    return e.displayText();
}

struct CasoDigitado {
    const char* mascara;
    const char* teclas;
    QVariant guardado;
};

TEST(Mascara, GuardaOTextoDigitadoAtravesDaMascara)
{
    const CasoDigitado casos[] = {
        {"99.999-999", "12345678", QStringLiteral("12.345-678")},
        {"(99)99999-9999", "11987654321", QStringLiteral("(11)98765-4321")},
        {"(99)9999-9999", "1134567890", QStringLiteral("(11)3456-7890")},
        {"99.999.999/9999-99", "12345678000199", QStringLiteral("12.345.678/0001-99")},
        {"999.999.999-99", "12345678901", QStringLiteral("123.456.789-01")},
        {"99/99/9999", "17122026", QStringLiteral("17/12/2026")},
        {"99:99", "0930", QStringLiteral("09:30")},
        // ";0": the literals are not stored.
        {"!000\\.000\\.000\\-00;0; ", "12345678901", QStringLiteral("12345678901")},
        {"00000-000;0; ", "01310100", QStringLiteral("01310100")},
        // Case conversion and letters.
        {">LL-999", "ab123", QStringLiteral("AB-123")},
        // Partly typed: empty positions are blanks, trailing blanks dropped.
        {"99.999-999", "123", QStringLiteral("12.3  -")},
        {"(99)99999-9999", "11", QStringLiteral("(11)     -")},
        // Nothing typed: nothing stored.
        {"99.999-999", "", QVariant()},
        {"99/99/9999", "", QVariant()},
    };
    for (const auto& c : casos) {
        const Mascara m(QString::fromUtf8(c.mascara));
        const QString mostrado = digitar(m, QString::fromUtf8(c.teclas));
        EXPECT_EQ(m.valor(mostrado), c.guardado)
            << c.mascara << " digitando " << c.teclas << " mostra " << mostrado.toStdString();
    }
}

TEST(Mascara, MascaraQtDeCadaNotacao)
{
    EXPECT_EQ(Mascara(QStringLiteral("99.999-999")).mascaraQt(), QStringLiteral("00.000-000;_"));
    EXPECT_EQ(Mascara(QStringLiteral("!000\\.000\\.000\\-00;0; ")).mascaraQt(), QStringLiteral("999.999.999-99; "));
    EXPECT_EQ(Mascara(QStringLiteral(">LL<ll<>cC")).mascaraQt(), QStringLiteral(">AA<aa!xX;_"));
    EXPECT_EQ(Mascara(QStringLiteral("#9;1;*")).mascaraQt(), QStringLiteral("#0;*"));
    // Qt's own mask characters given as literals are escaped.
    EXPECT_EQ(Mascara(QStringLiteral("9 x\\9")).mascaraQt(), QStringLiteral("0 \\x\\9;_"));
    EXPECT_TRUE(Mascara().vazia());
    EXPECT_EQ(Mascara().mascaraQt(), QString());

    const Mascara cpf(QStringLiteral("!000\\.000\\.000\\-00;0; "));
    EXPECT_FALSE(cpf.guardaLiterais());
    EXPECT_EQ(cpf.branco(), QLatin1Char(' '));
    EXPECT_EQ(cpf.tamanho(), 14);
    EXPECT_EQ(cpf.posicoesDeEntrada(), 11);
    EXPECT_TRUE(Mascara(QStringLiteral("99.999-999")).guardaLiterais());
}

TEST(Mascara, ValorGuardadoVoltaAoControle)
{
    struct Caso {
        const char* mascara;
        QString valor;
        QString controle;
    };
    const Caso casos[] = {
        {"99.999-999", QStringLiteral("12.345-678"), QStringLiteral("12.345-678")},
        // Stored without the literals (an older mask, an import).
        {"99.999-999", QStringLiteral("12345678"), QStringLiteral("12.345-678")},
        // Stored under the eight-digit phone mask, shown under the nine-digit one.
        {"(99)99999-9999", QStringLiteral("(11)1234-5678"), QStringLiteral("(11)1234 -5678")},
        {"99.999-999", QStringLiteral("12.3  -"), QStringLiteral("12.3  -   ")},
        {"!000\\.000;0; ", QStringLiteral("123456"), QStringLiteral("123.456")},
        {"99/99/9999", QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026")},
        {"99:99", QStringLiteral("09:30"), QStringLiteral("09:30")},
        {">LL-999", QStringLiteral("ab-123"), QStringLiteral("AB-123")},
        {"99.999-999", QString(), QStringLiteral("  .   -   ")},
        // Characters that fit no position are left out.
        {"99.999-999", QStringLiteral("12a34"), QStringLiteral("12.34 -   ")},
    };
    for (const auto& c : casos) {
        const Mascara m(QString::fromUtf8(c.mascara));
        const QString controle = m.textoControle(c.valor);
        EXPECT_EQ(controle, c.controle) << c.mascara << " com " << c.valor.toStdString();
        // Qt's masked edit takes that text position by position.
        QLineEdit e;
        e.setInputMask(m.mascaraQt());
        e.setText(controle);
        EXPECT_EQ(m.valor(e.displayText()), m.valor(controle)) << c.mascara << " com " << c.valor.toStdString();
    }
}

TEST(Mascara, IncompletoSoComPosicaoObrigatoriaVazia)
{
    const Mascara obrigatoria(QStringLiteral("000-00"));
    EXPECT_TRUE(obrigatoria.incompleto(QStringLiteral("12_-__")));
    EXPECT_FALSE(obrigatoria.incompleto(QStringLiteral("123-45")));
    EXPECT_FALSE(obrigatoria.incompleto(QStringLiteral("___-__"))); // nothing typed is blank, not incomplete
    // The data model's masks have optional digits only.
    EXPECT_FALSE(Mascara(QStringLiteral("99.999-999")).incompleto(QStringLiteral("12.3__-___")));
}

// A masked edit bound to the table stores what the clerk typed through the mask.
TEST_F(SqliteTeste, EditMascaraGuardaOTextoDigitado)
{
    uiteste::criarTabelas(db());
    db::Table t(db(), uiteste::pessoas());
    t.open();
    ui::FonteDados ds(t);
    ui::EditMascara cep(ds, QStringLiteral("Cep"));
    ui::EditMascara telefone(ds, QStringLiteral("Telefone"));
    ui::EditMascara cnpj(ds, QStringLiteral("Cnpj"));
    ui::EditMascara cpf(ds, QStringLiteral("Cpf"));
    ui::EditMascara hora(ds, QStringLiteral("Hora"));
    EXPECT_EQ(cep.displayText(), QStringLiteral("__.___-___"));

    // Typing into the empty table inserts a record (auto edit).
    QTest::keyClicks(&cep, QStringLiteral("01310100"));
    EXPECT_EQ(t.state(), db::Estado::Insercao);
    QTest::keyClicks(&telefone, QStringLiteral("11987654321"));
    QTest::keyClicks(&cnpj, QStringLiteral("12345678000199"));
    QTest::keyClicks(&cpf, QStringLiteral("12345678901"));
    QTest::keyClicks(&hora, QStringLiteral("0930"));
    EXPECT_EQ(cep.valor(), QVariant(QStringLiteral("01.310-100")));
    ASSERT_TRUE(ds.salvar());

    EXPECT_EQ(db().valor(QStringLiteral("SELECT cep FROM pessoas")).toString(), QStringLiteral("01.310-100"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT telefone FROM pessoas")).toString(), QStringLiteral("(11)98765-4321"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT cnpj FROM pessoas")).toString(), QStringLiteral("12.345.678/0001-99"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT cpf FROM pessoas")).toString(), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(t.campo(QStringLiteral("Hora")).asTime(), QTime(9, 30));

    // The CPF/CNPJ switch: another mask on the same field (a literal of the
    // value jumps to the same literal of the mask).
    cpf.setMascara(QStringLiteral("99.999.999/9999-99"));
    EXPECT_EQ(cpf.displayText(), QStringLiteral("12.3__.456/789_-01"));
    cpf.setMascara({});
    EXPECT_EQ(cpf.displayText(), QStringLiteral("123.456.789-01"));

    // Clearing every position stores nothing.
    cep.selectAll();
    QTest::keyClick(&cep, Qt::Key_Delete);
    EXPECT_EQ(t.state(), db::Estado::Edicao);
    ASSERT_TRUE(ds.salvar());
    EXPECT_TRUE(t.campo(QStringLiteral("Cep")).isNull());
}

} // namespace

namespace {

TEST(Mascara, TelefoneDe8Ou9Digitos)
{
    EXPECT_TRUE(Mascara(QStringLiteral("(99)9999-9999")).ehTelefone());
    EXPECT_TRUE(Mascara(QStringLiteral("(99)99999-9999")).ehTelefone());
    EXPECT_FALSE(Mascara(QStringLiteral("99.999-999")).ehTelefone());
    struct Caso {
        const char* digitado;
        std::optional<QString> guardado;
    };
    const Caso casos[] = {
        {"1134567890", QStringLiteral("(11)3456-7890")},
        {"11987654321", QStringLiteral("(11)98765-4321")},
        {"(11) 98765-4321", QStringLiteral("(11)98765-4321")},
        {"(11)3456-7890", QStringLiteral("(11)3456-7890")},
        {"34567890", QStringLiteral("3456-7890")},
        {"987654321", QStringLiteral("98765-4321")},
        {"", QString()},
        {"( ) -", QString()},
        {"1234567", std::nullopt},
        {"119876543210", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Mascara::formatarTelefone(QString::fromUtf8(c.digitado)), c.guardado) << c.digitado;
}

// The phone edit stores a mobile number and a line alike, and refuses a
// number with a wrong count of digits without writing it.
TEST_F(SqliteTeste, EditTelefoneAceitaFixoECelular)
{
    uiteste::criarTabelas(db());
    db::Table t(db(), uiteste::pessoas());
    t.open();
    ui::FonteDados ds(t);
    ui::EditMascara telefone(ds, QStringLiteral("Telefone"));
    QTest::keyClicks(&telefone, QStringLiteral("1134567890"));
    ASSERT_TRUE(ds.salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT telefone FROM pessoas")).toString(), QStringLiteral("(11)3456-7890"));
    EXPECT_EQ(telefone.text(), QStringLiteral("(11)3456-7890"));

    telefone.selectAll();
    QTest::keyClicks(&telefone, QStringLiteral("(21) 99876-5432"));
    ASSERT_TRUE(ds.salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT telefone FROM pessoas")).toString(), QStringLiteral("(21)99876-5432"));

    // Letters are not taken at all.
    telefone.selectAll();
    QTest::keyClicks(&telefone, QStringLiteral("abc"));
    EXPECT_EQ(telefone.text(), QStringLiteral("(21)99876-5432"));
    telefone.selectAll();

    nivotest::Roteiro r;
    QTest::keyClicks(&telefone, QStringLiteral("12345"));
    EXPECT_FALSE(ds.salvar());
    ASSERT_EQ(r.mensagens().size(), 1);
    EXPECT_TRUE(r.mensagens().front().contains(QStringLiteral("telefone"))) << r.mensagens().front().toStdString();
    EXPECT_EQ(db().valor(QStringLiteral("SELECT telefone FROM pessoas")).toString(), QStringLiteral("(21)99876-5432"));
}

} // namespace

namespace {

// A masked edit is wide enough for every position of its mask: a date shows
// its year whole.
TEST(Mascara, EditCabeAMascaraInteira)
{
    ui::EditData data;
    EXPECT_GE(data.minimumWidth(), data.fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
    data.setMascara(QStringLiteral("99.99.9999"));
    data.setData(QDate(2025, 3, 7));
    data.resize(data.minimumWidth(), data.height());
    EXPECT_GE(data.width(), data.fontMetrics().horizontalAdvance(data.displayText()));
}

// A click into the empty part of a masked field, then typing: the digits go
// in from the first free position (Qt left the cursor past the mask's end,
// where nothing is taken). The data-aware masked edits and the plain masked
// edits of the screens (DIMOB's year and CPF) alike; a field partly typed
// carries on after its last digit; a click among the digits typed keeps its
// place.
TEST_F(SqliteTeste, CliqueNaParteVaziaDaMascaraDigitaNaPrimeiraPosicaoLivre)
{
    uiteste::criarTabelas(db());
    db::Table t(db(), uiteste::pessoas());
    t.open();
    ui::FonteDados ds(t);
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    const auto simples = [&](const QString& mascara) {
        auto* e = new QLineEdit(&janela);
        e->setInputMask(mascara);
        return e;
    };
    struct Caso {
        const char* nome;
        QLineEdit* edit;
        QString digitado;
        QString mostrado;
    };
    const Caso casos[] = {
        {"CEP", new ui::EditMascara(ds, QStringLiteral("Cep"), &janela), QStringLiteral("01310100"),
         QStringLiteral("01.310-100")},
        {"CNPJ", new ui::EditMascara(ds, QStringLiteral("Cnpj"), &janela), QStringLiteral("12345678000199"),
         QStringLiteral("12.345.678/0001-99")},
        {"CPF", new ui::EditMascara(ds, QStringLiteral("Cpf"), &janela), QStringLiteral("12345678901"),
         QStringLiteral("123.456.789-01")},
        {"hora", new ui::EditMascara(ds, QStringLiteral("Hora"), &janela), QStringLiteral("0930"),
         QStringLiteral("09:30")},
        {"data", new ui::EditData(&janela), QStringLiteral("18122026"), QStringLiteral("18/12/2026")},
        {"Ano Calendário", simples(QStringLiteral("9999")), QStringLiteral("2025"), QStringLiteral("2025")},
        {"CPF do responsável", simples(QString(11, u'9')), QStringLiteral("12345678901"),
         QStringLiteral("12345678901")},
        {"data do caixa", simples(QStringLiteral("99/99/9999")), QStringLiteral("30062025"),
         QStringLiteral("30/06/2025")},
    };
    for (const Caso& c : casos)
        v->addWidget(c.edit);
    janela.resize(400, 400);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const auto clicarNoFim = [](QLineEdit* e) {
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.edit->inputMask().isEmpty());
        clicarNoFim(c.edit);
        EXPECT_TRUE(c.edit->hasFocus());
        EXPECT_EQ(c.edit->cursorPosition(), 0);
        // Half the digits, a click past them, the rest.
        const qsizetype metade = c.digitado.size() / 2;
        QTest::keyClicks(c.edit, c.digitado.left(metade));
        clicarNoFim(c.edit);
        QTest::keyClicks(c.edit, c.digitado.mid(metade));
        EXPECT_EQ(c.edit->displayText(), c.mostrado);
        // A click among the digits typed stays there.
        QTest::mouseClick(c.edit, Qt::LeftButton, {},
                          QPoint(c.edit->fontMetrics().horizontalAdvance(u'0'), c.edit->height() / 2));
        EXPECT_LT(c.edit->cursorPosition(), 3);
    }
    ASSERT_TRUE(ds.salvar());
    EXPECT_EQ(db().valor(QStringLiteral("SELECT cep FROM pessoas")).toString(), QStringLiteral("01.310-100"));
    EXPECT_EQ(db().valor(QStringLiteral("SELECT cpf FROM pessoas")).toString(), QStringLiteral("123.456.789-01"));
}

} // namespace
