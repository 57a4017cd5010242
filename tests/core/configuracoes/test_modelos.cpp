// The rich-text memo (alignment codes 1 to 4, formatting, binding: showing
// writes nothing, a change writes RTF) and the tab "Modelos de Contrato"
// (new, save, delete, the alignment buttons and `Justificado`).
#include "core/configuracoes_modelos.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/text/rtf.h"
#include "platform/text/rtf_documento.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"
#include "platform/ui/fonte_dados.h"
#include "tests/support/config_teste.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

using namespace configteste;

namespace {

Qt::Alignment alinhamentoDoBloco(const QTextEdit& e, int bloco)
{
    return e.document()->findBlockByNumber(bloco).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

void cursorNoBloco(QTextEdit& e, int bloco)
{
    QTextCursor c(e.document()->findBlockByNumber(bloco));
    e.setTextCursor(c);
}

} // namespace

TEST(EditorRtf, CodigosDeAlinhamento1a4)
{
    QTextEdit e;
    e.setPlainText(QStringLiteral("primeiro\nsegundo\nterceiro"));
    const struct {
        int codigo;
        Qt::Alignment esperado;
    } casos[] = {
        {1, Qt::AlignLeft},
        {2, Qt::AlignRight},
        {3, Qt::AlignHCenter},
        {4, Qt::AlignJustify},
    };
    for (const auto& c : casos) {
        cursorNoBloco(e, 1);
        EXPECT_TRUE(ui::AlinhaParagrafo(e, false, c.codigo));
        EXPECT_EQ(alinhamentoDoBloco(e, 1), c.esperado) << c.codigo;
        EXPECT_EQ(ui::alinhamentoAtual(e), c.codigo);
        // Only the paragraph of the selection.
        EXPECT_EQ(alinhamentoDoBloco(e, 0), Qt::AlignLeft);
        EXPECT_EQ(alinhamentoDoBloco(e, 2), Qt::AlignLeft);
    }
    // Any other code changes nothing.
    for (int codigo : {0, 5, -1}) {
        EXPECT_FALSE(ui::AlinhaParagrafo(e, true, codigo));
        EXPECT_EQ(alinhamentoDoBloco(e, 1), Qt::AlignJustify);
        EXPECT_EQ(alinhamentoDoBloco(e, 0), Qt::AlignLeft);
    }
    // The whole text, and the clerk's selection kept.
    QTextCursor c(e.document());
    c.setPosition(2);
    c.setPosition(5, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
    EXPECT_TRUE(ui::AlinhaParagrafo(e, true, 3));
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(alinhamentoDoBloco(e, b), Qt::AlignHCenter);
    EXPECT_EQ(e.textCursor().selectionStart(), 2);
    EXPECT_EQ(e.textCursor().selectionEnd(), 5);
    // The alignment reaches the stored RTF.
    const QString texto = rtf::escreverDocumento(*e.document());
    EXPECT_TRUE(texto.contains(QStringLiteral("\\qc")));
}

TEST(EditorRtf, FormatacaoEEscolhaDeFonte)
{
    ui::EditorRtf e;
    e.setRtf(QStringLiteral("negrito aqui"));
    QTextCursor c(e.texto()->document());
    c.setPosition(0);
    c.setPosition(7, QTextCursor::KeepAnchor);
    e.texto()->setTextCursor(c);
    e.botao(ui::BotaoEditor::Negrito)->click();
    auto primeiro = [&] { return rtf::ler(QStringView(e.rtf())).paragrafos.front().trechos.front(); };
    EXPECT_EQ(primeiro().texto, QStringLiteral("negrito"));
    EXPECT_TRUE(primeiro().formato.negrito);
    EXPECT_TRUE(e.botao(ui::BotaoEditor::Negrito)->isChecked());

    // The font chooser: cancelled changes nothing; a font chosen gives its
    // name, size and style (this one is italic, not bold).
    std::optional<QFont> escolha;
    e.escolherFonte = [&](const QFont&) { return escolha; };
    e.formatarFonte();
    EXPECT_TRUE(primeiro().formato.negrito);
    QFont f(QStringLiteral("Times New Roman"), 14);
    f.setItalic(true);
    escolha = f;
    e.formatarFonte();
    e.escolherCor = [](const QColor&) { return std::optional<QColor>(QColor(0xC0, 0, 0)); };
    e.botao(ui::BotaoEditor::Cor)->click();
    const rtf::Texto t = rtf::ler(QStringView(e.rtf()));
    ASSERT_EQ(t.paragrafos.size(), 1u);
    const auto& trechos = t.paragrafos.front().trechos;
    ASSERT_GE(trechos.size(), 2u);
    EXPECT_EQ(trechos.front().texto, QStringLiteral("negrito"));
    EXPECT_FALSE(trechos.front().formato.negrito);
    EXPECT_TRUE(trechos.front().formato.italico);
    EXPECT_EQ(trechos.front().formato.fonte, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(trechos.front().formato.tamanho, 14);
    EXPECT_EQ(trechos.front().formato.cor, 0xC00000u);
    // The rest of the text keeps its format.
    EXPECT_FALSE(trechos.back().formato.italico);
}

template <typename B>
class Modelos : public ConfigTeste<B> {
public:
    configuracoes::AbaModelos& aba() { return *this->form->abaModelos(); }
    db::Table& tbl() { return *this->dm->TblModelos; }
    QPushButton* botao(const char* nome) { return this->template achar<QPushButton>(nome); }
    QVariant coluna(const char* coluna, const QString& nome)
    {
        return this->valor(QStringLiteral("SELECT %1 FROM modelos WHERE nome = ?").arg(QLatin1String(coluna)), {nome});
    }
    // A template typed and saved through the tab.
    void criar(const QString& nome, const QString& clausulas)
    {
        clicar(botao("Button1"));
        digitar(aba().nome(), nome);
        digitar(aba().clausulas(), clausulas, false);
        clicar(botao("Button2"));
    }
};
TYPED_TEST_SUITE(Modelos, Backends, NomesBackends);

TYPED_TEST(Modelos, NovoSalvarAlinharEExcluir)
{
    this->abrir();
    this->criar(QStringLiteral("Locação residencial"), QStringLiteral("Cláusula primeira"));
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    const QString gravado = this->coluna("clausulas", QStringLiteral("Locação residencial")).toString();
    EXPECT_TRUE(rtf::ehRtf(gravado));
    EXPECT_EQ(rtf::textoPlano(gravado), QStringLiteral("Cláusula primeira"));
    EXPECT_EQ(this->aba().localizar()->currentText(), QStringLiteral("Locação residencial"));

    // "Justificar": Justificado true and \qj in the text; saved by "Salvar".
    clicar(this->botao("JvXPButton10"));
    EXPECT_EQ(this->tbl().state(), db::Estado::Edicao);
    clicar(this->botao("Button2"));
    EXPECT_TRUE(this->tbl().campo(QStringLiteral("Justificado")).asBoolean());
    const QString justificado = this->coluna("clausulas", QStringLiteral("Locação residencial")).toString();
    EXPECT_TRUE(justificado.contains(QStringLiteral("\\qj")));
    EXPECT_EQ(rtf::ler(QStringView(justificado)).paragrafos.front().formato.alinhamento, rtf::Alinhamento::Justificado);

    // Each other button clears the flag and sets its alignment.
    const struct {
        const char* botao;
        rtf::Alinhamento esperado;
    } casos[] = {
        {"JvXPButton9", rtf::Alinhamento::Esquerda},
        {"JvXPButton8", rtf::Alinhamento::Centro},
        {"JvXPButton7", rtf::Alinhamento::Direita},
    };
    for (const auto& c : casos) {
        clicar(this->botao("JvXPButton10"));
        clicar(this->botao(c.botao));
        clicar(this->botao("Button2"));
        EXPECT_FALSE(this->tbl().campo(QStringLiteral("Justificado")).asBoolean()) << c.botao;
        const QString t = this->coluna("clausulas", QStringLiteral("Locação residencial")).toString();
        EXPECT_EQ(rtf::ler(QStringView(t)).paragrafos.front().formato.alinhamento, c.esperado) << c.botao;
    }

    // "Excluir": asked, "Não" keeps, "Sim" deletes.
    {
        nivotest::Roteiro r;
        r.nao(configuracoes::PerguntaExcluirModelo);
        clicar(this->botao("Button3"));
    }
    EXPECT_EQ(this->contar(QStringLiteral("modelos")), 1);
    {
        nivotest::Roteiro r;
        r.sim(configuracoes::PerguntaExcluirModelo);
        clicar(this->botao("Button3"));
    }
    EXPECT_EQ(this->contar(QStringLiteral("modelos")), 0);
    // Templates are not logged (no code).
    EXPECT_TRUE(this->log(QStringLiteral("TblModelos")).isEmpty());
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Modelos, LocalizarUmModeloJustificado)
{
    this->abrir();
    this->criar(QStringLiteral("Venda"), QStringLiteral("Texto da venda"));
    this->criar(QStringLiteral("Locação"), QStringLiteral("Texto da locação"));
    // A template flagged justified whose text is not (written elsewhere).
    this->banco().executar(QStringLiteral("UPDATE modelos SET justificado = ? WHERE nome = ?"),
                           {true, QStringLiteral("Venda")});
    this->tbl().refresh();
    this->aba().localizar(QStringLiteral("Venda"));
    EXPECT_EQ(this->tbl().campo(QStringLiteral("Nome")).asString(), QStringLiteral("Venda"));
    // Located: put into edit state and justified where the cursor stands.
    EXPECT_EQ(this->tbl().state(), db::Estado::Edicao);
    EXPECT_EQ(ui::alinhamentoAtual(*this->aba().clausulas()->texto()), 4);
    clicar(this->botao("Button2"));
    EXPECT_TRUE(this->coluna("clausulas", QStringLiteral("Venda")).toString().contains(QStringLiteral("\\qj")));
    // Located again, already justified: nothing to change.
    this->aba().localizar(QStringLiteral("Locação"));
    this->aba().localizar(QStringLiteral("Venda"));
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(Modelos, MostrarNaoGravaEFechamentoPerguntaPeloQueFicouPendente)
{
    this->abrir();
    this->criar(QStringLiteral("Comodato"), QStringLiteral("Primeira"));
    // Moving between records only shows them.
    this->aba().localizar(QStringLiteral("Comodato"));
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    // A change left unsaved: closing asks; "Sim" saves it.
    digitar(this->aba().clausulas(), QStringLiteral(" e segunda"), false);
    EXPECT_EQ(this->tbl().state(), db::Estado::Edicao);
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Há alterações que ainda não foram salvas nas configurações. Deseja salvá-las?"));
        EXPECT_TRUE(this->form->close());
    }
    EXPECT_TRUE(rtf::textoPlano(this->coluna("clausulas", QStringLiteral("Comodato")).toString())
                    .contains(QStringLiteral("segunda")));
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
}
