// The rent ledger's grids driven as a clerk would, offscreen, on both
// backends: typing in the cells with Enter and Shift+Enter, Esc, the function
// keys on both tabs (F1 with the agency-fee row, F2, F4 on a transferred
// rent, F5), the grid's menu, the legend on each tab, the whole-schedule
// delete (refused to a read-only user), the printed list and the finder.
#include "core/aberturas.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/mapa_teclas.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"
#include "tests/support/util.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace alugteste2;

namespace {

// Columns of the rent grid.
enum Col { CMes = 0, CAno = 1, CPagar = 2, CPago = 3, CVencimento = 4, CDescricao = 7, CUltima = 18 };

template <typename B>
class GradeAlugueis : public OperacoesTeste<B> {
public:
    void TearDown() override
    {
        form.reset();
        SomenteLeitura = false;
        OperacoesTeste<B>::TearDown();
    }
    TFrmAlugueis& abrir(int imovel)
    {
        form = std::make_unique<TFrmAlugueis>(nullptr, imovel);
        form->show();
        return *form;
    }
    ui::GradeDados* g() { return form->grade(); }
    QModelIndex indice(int linha, int coluna, ui::GradeDados* grade = nullptr)
    {
        return (grade ? grade : g())->model()->index(linha, coluna);
    }
    QString texto(int linha, int coluna, ui::GradeDados* grade = nullptr)
    {
        return indice(linha, coluna, grade).data().toString();
    }
    // Opens the cell's editor as typing in it does, and types `valor` over
    // what it held; the editor stays open.
    QLineEdit* digitar(ui::GradeDados* grade, int linha, int coluna, const QString& valor)
    {
        const QModelIndex i = indice(linha, coluna, grade);
        grade->setCurrentIndex(i);
        grade->edit(i);
        auto* editor = qobject_cast<QLineEdit*>(grade->indexWidget(i));
        if (!editor) {
            ADD_FAILURE() << "sem editor na célula " << linha << "," << coluna;
            return nullptr;
        }
        // Over what the cell held: a masked cell starts empty, a plain one selected.
        if (!editor->inputMask().isEmpty())
            editor->setText(QString());
        else
            editor->selectAll();
        QTest::keyClicks(editor, valor);
        return editor;
    }
    QPoint atual(ui::GradeDados* grade = nullptr)
    {
        const QModelIndex i = (grade ? grade : g())->currentIndex();
        return {i.column(), i.row()};
    }
    QString descricaoNoBanco(qint64 aluguel)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT descricao FROM alugueis WHERE codigo = ?"), {double(aluguel)})
            .toString();
    }
    int contarDe(const QString& tabela, int imovel)
    {
        return this->banco()
            .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE imovel = ?").arg(tabela), {double(imovel)})
            .toInt();
    }
    QAction* acao(const QString& texto)
    {
        for (QAction* a : form->menuGrade()->actions())
            if (a->text() == texto)
                return a;
        ADD_FAILURE() << "sem o item " << texto.toStdString();
        return nullptr;
    }
    std::unique_ptr<TFrmAlugueis> form;
};
TYPED_TEST_SUITE(GradeAlugueis, Backends, NomesBackends);

// Enter walks the columns and, from the last, the next row (posting the row
// left); Shift+Enter walks back; both from a cell being typed or not.
TYPED_TEST(GradeAlugueis, EnterEShiftEnterPercorremAsCelulasEGravam)
{
    const qint64 abril = this->aluguel(QDate(2025, 4, 20));
    this->aluguel(QDate(2025, 5, 20));
    TFrmAlugueis& f = this->abrir(15);
    nivotest::Roteiro r;
    auto* g = f.grade();

    QLineEdit* ed = this->digitar(g, 0, CDescricao, QStringLiteral("Reajuste anual"));
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(this->atual(), QPoint(CDescricao + 1, 0));
    EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr); // the cell editor closed
    // Still on the row: nothing written yet.
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Edicao);
    EXPECT_TRUE(this->descricaoNoBanco(abril).isEmpty());
    QTest::keyClick(g, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(this->atual(), QPoint(CDescricao, 0));

    // From the last column to the first of the next row: the row is saved.
    g->setCurrentIndex(this->indice(0, CUltima));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(this->atual(), QPoint(CMes, 1));
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->descricaoNoBanco(abril), QStringLiteral("Reajuste anual"));
    EXPECT_EQ(this->texto(0, CDescricao), QStringLiteral("Reajuste anual"));

    // And back from the first column to the last of the previous row.
    QTest::keyClick(g, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(this->atual(), QPoint(CUltima, 0));

    // Enter on the last row's last column saves it and stays on it.
    ed = this->digitar(g, 1, CUltima, QStringLiteral("000123"));
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(this->atual(), QPoint(CMes, 1));
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT nossonumero FROM alugueis WHERE imovel = 15 AND mes = 'M5'"))
                  .toString(),
              QStringLiteral("000123"));
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
}

// A value typed and Esc: the first Esc leaves the cell, the next one (the
// ledger's "Esc - Cancelar") drops the row's changes; nothing is written.
TYPED_TEST(GradeAlugueis, EscDesfazAEdicaoDaLinha)
{
    const qint64 a = this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    nivotest::Roteiro r;
    QLineEdit* ed = this->digitar(f.grade(), 0, CPagar, QStringLiteral("1234,56"));
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_EQ(this->texto(0, CPagar), QStringLiteral("1.234,56"));
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Edicao);
    QTest::keyClick(f.grade(), Qt::Key_Escape);
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->texto(0, CPagar), QStringLiteral("1.000,00"));
    EXPECT_EQ(
        this->banco().valor(QStringLiteral("SELECT pagar FROM alugueis WHERE codigo = ?"), {double(a)}).toDouble(),
        1000.0);
    // F2 puts the row into edit; Esc leaves it as it was.
    QTest::keyClick(f.grade(), Qt::Key_F2);
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Edicao);
    QTest::keyClick(f.grade(), Qt::Key_Escape);
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
    // The transfer date is not typed over.
    EXPECT_FALSE(this->indice(0, 6).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// F1 on the rent tab: a new rent of the property shown, with its agency-fee
// row (the property's 10 %) linked; F1 on the agency tab: a fee row of the
// property. Moving off the row saves it.
TYPED_TEST(GradeAlugueis, F1InsereNasDuasAbas)
{
    this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    nivotest::Roteiro r;
    auto* g = f.grade();
    QTest::keyClick(g, Qt::Key_F1);
    ASSERT_EQ(this->dm->TblAlugueis->state(), db::Estado::Insercao);
    const int nova = g->currentIndex().row();
    ASSERT_EQ(nova, 1); // appended after the rent shown
    for (const auto& [coluna, valor] :
         {std::pair{int(CMes), QStringLiteral("Agosto")}, std::pair{int(CAno), QStringLiteral("2025")},
          std::pair{int(CPagar), QStringLiteral("1200")}, std::pair{int(CVencimento), QStringLiteral("20082025")}}) {
        QLineEdit* ed = this->digitar(g, nova, coluna, valor);
        ASSERT_NE(ed, nullptr);
        QTest::keyClick(ed, Qt::Key_Return);
    }
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    const QVariantList rent = this->banco().linha(
        QStringLiteral("SELECT codigo, imovel, pagar, vencimento, cod_cdebito FROM alugueis WHERE mes = 'Agosto'"));
    ASSERT_EQ(rent.size(), 5);
    EXPECT_EQ(rent[1].toInt(), 15);
    EXPECT_DOUBLE_EQ(rent[2].toDouble(), 1200.0);
    ASSERT_FALSE(rent[4].isNull());
    EXPECT_EQ(this->valorComissao(rent[4].toLongLong()), reais("120,00"));
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT descricao FROM c_debitos WHERE codigo = ?"), {rent[4].toDouble()})
                  .toString(),
              QStringLiteral("Comissão da Imobiliária"));
    EXPECT_EQ(g->model()->rowCount(), 2);

    // The agency tab shows the property's fee rows, the new one among them.
    f.abas()->setCurrentIndex(1);
    auto* gi = f.gradeImobiliaria();
    EXPECT_EQ(gi->model()->rowCount(), 2);
    QTest::keyClick(gi, Qt::Key_F1);
    ASSERT_EQ(this->dm->TblC_Debitos->state(), db::Estado::Insercao);
    const int linha = gi->currentIndex().row();
    QLineEdit* ed = this->digitar(gi, linha, 2, QStringLiteral("Taxa de vistoria"));
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_Return);
    ed = this->digitar(gi, linha, 4, QStringLiteral("80"));
    ASSERT_NE(ed, nullptr);
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::keyClick(gi, Qt::Key_Up);
    EXPECT_EQ(this->dm->TblC_Debitos->state(), db::Estado::Navegacao);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT imovel FROM c_debitos WHERE descricao = 'Taxa de vistoria'"))
                  .toInt(),
              15);
    EXPECT_EQ(gi->model()->rowCount(), 3);
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
}

// F2 on the agency tab edits the agency row; F3, F4 and F5 do nothing there.
TYPED_TEST(GradeAlugueis, AbaImobiliariaSoAtendeF1EF2)
{
    this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    nivotest::Roteiro r; // any question would fail the test
    f.abas()->setCurrentIndex(1);
    auto* gi = f.gradeImobiliaria();
    for (int tecla : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5}) {
        QTest::keyClick(gi, Qt::Key(tecla));
        // Nor from a field of the form while this tab is shown.
        QTest::keyClick(f.campoChave(), Qt::Key(tecla));
    }
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 15), 1);
    EXPECT_EQ(this->contarDe(QStringLiteral("c_debitos"), 15), 1);
    EXPECT_TRUE(this->caixa().isEmpty());
    QTest::keyClick(gi, Qt::Key_F2);
    EXPECT_EQ(this->dm->TblC_Debitos->state(), db::Estado::Edicao);
    EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
    QTest::keyClick(gi, Qt::Key_Escape);
    EXPECT_EQ(this->dm->TblC_Debitos->state(), db::Estado::Navegacao);
    EXPECT_TRUE(r.registro().isEmpty());
}

// F5 asks first; No keeps the rent, Yes deletes it with its movement rows.
TYPED_TEST(GradeAlugueis, F5ExcluiDepoisDePerguntar)
{
    this->aluguel(QDate(2025, 4, 20));
    const qint64 maio = this->aluguel(QDate(2025, 5, 20));
    TFrmAlugueis& f = this->abrir(15);
    ASSERT_TRUE(f.irPara(maio));
    {
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Deseja realmente excluir este regsitro ?"));
        QTest::keyClick(f.grade(), Qt::Key_F5);
    }
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 15), 2);
    this->banco().executar(QStringLiteral("INSERT INTO movimentosaluguel (aluguel, operacao) VALUES (?, 'Pagamento')"),
                           {double(maio)});
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Deseja realmente excluir este regsitro ?"));
        QTest::keyClick(f.grade(), Qt::Key_F5);
    }
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 15), 1);
    EXPECT_EQ(this->contar(QStringLiteral("movimentosaluguel")), 0);
    EXPECT_EQ(f.grade()->model()->rowCount(), 1);
    bool registrado = false;
    for (const auto& l : this->log())
        registrado |= l.tabela == QLatin1String("TblAlugueis") && l.operacao == QStringLiteral("Exclusão") &&
                      l.referencia == QString::number(maio);
    EXPECT_TRUE(registrado);
}

// F4 on a rent already transferred does nothing, not even a question.
TYPED_TEST(GradeAlugueis, F4EmAluguelRepassadoNadaFaz)
{
    this->aluguel(QDate(2025, 5, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 5, 20)},
                                       {QStringLiteral("Pago"), 1000.0},
                                       {QStringLiteral("Repasse"), true}});
    TFrmAlugueis& f = this->abrir(15);
    nivotest::Roteiro r;
    QTest::keyClick(f.grade(), Qt::Key_F4);
    EXPECT_TRUE(r.registro().isEmpty());
    EXPECT_TRUE(this->caixa().isEmpty());
    EXPECT_TRUE(this->recibos().isEmpty());
}

// The grid's menu: the slip follows its button (waiting for the billing
// form); the reversal refuses an unpaid rent and reverses a paid one.
TYPED_TEST(GradeAlugueis, MenuDaGrade)
{
    const qint64 abril = this->aluguel(QDate(2025, 4, 20));
    const qint64 maio = this->aluguel(
        QDate(2025, 5, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 5, 20)}, {QStringLiteral("Pago"), 1000.0}});
    TFrmAlugueis& f = this->abrir(15);
    ASSERT_NE(f.menuGrade(), nullptr);
    EXPECT_EQ(f.grade()->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList itens;
    for (QAction* a : f.menuGrade()->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Gerar Boleto"), QStringLiteral("Estornar Pagamento")}));
    // "Gerar Boleto" follows the button beside the grid.
    emit f.menuGrade()->aboutToShow();
    EXPECT_TRUE(this->acao(QStringLiteral("Gerar Boleto"))->isEnabled());
    EXPECT_TRUE(this->acao(QStringLiteral("Estornar Pagamento"))->isEnabled());
    f.botaoBoleto()->setEnabled(false);
    emit f.menuGrade()->aboutToShow();
    EXPECT_FALSE(this->acao(QStringLiteral("Gerar Boleto"))->isEnabled());
    f.botaoBoleto()->setEnabled(true);

    ASSERT_TRUE(f.irPara(abril));
    {
        nivotest::Roteiro r;
        this->acao(QStringLiteral("Estornar Pagamento"))->trigger();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Pagamento ainda não realizado.  Não é possível estornar!")});
    }
    ASSERT_TRUE(f.irPara(maio));
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o estorno desta parcela"));
        this->acao(QStringLiteral("Estornar Pagamento"))->trigger();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Estorno realizado com sucesso")});
    }
    EXPECT_FALSE(this->lerAluguel(maio).dtPagamento.isValid());
    EXPECT_EQ(f.aluguelAtual(), std::optional<qint64>(maio));
}

// The legend: the four states on the rent tab; on the agency tab only the
// advance transfer stays.
TYPED_TEST(GradeAlugueis, LegendaSegueAAba)
{
    this->aluguel(QDate(2025, 4, 20));
    TFrmAlugueis& f = this->abrir(15);
    using alugueis::Situacao;
    const Situacao estados[] = {Situacao::EmAtraso, Situacao::RepassePendente, Situacao::Concluido,
                                Situacao::RepasseAntecipado};
    for (Situacao s : estados)
        EXPECT_TRUE(f.legenda(s)->isVisibleTo(&f)) << alugueis::legenda(s).toStdString();
    f.abas()->setCurrentIndex(1);
    for (Situacao s : estados)
        EXPECT_EQ(f.legenda(s)->isVisibleTo(&f), s == Situacao::RepasseAntecipado)
            << alugueis::legenda(s).toStdString();
    f.abas()->setCurrentIndex(0);
    EXPECT_TRUE(f.legenda(Situacao::EmAtraso)->isVisibleTo(&f));
    // The window fits a 1366 x 768 screen and its contents fit the window.
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.height() + 40, 768);
    EXPECT_LE(f.layout()->minimumSize().width(), f.width());
    EXPECT_LE(f.layout()->minimumSize().height(), f.height());
    // The agency rows alternate on their code.
    f.abas()->setCurrentIndex(1);
    const qint64 codigo =
        this->banco().valor(QStringLiteral("SELECT MIN(codigo) FROM c_debitos WHERE imovel = 15")).toLongLong();
    const QColor fundo = this->indice(0, 0, f.gradeImobiliaria()).data(Qt::BackgroundRole).template value<QColor>();
    EXPECT_EQ(fundo.name(), codigo % 2 ? QStringLiteral("#ffffff") : QStringLiteral("#efefef"));
}

// The whole schedule: a read-only user is told nothing was deleted; the
// clerk's No deletes nothing; Yes deletes every rent and fee row of the
// property (each one logged), and only of that property.
TYPED_TEST(GradeAlugueis, ExcluirTodosOsRegistros)
{
    this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco) VALUES (16, 'Rua B')"));
    const qint64 abril = this->aluguel(QDate(2025, 4, 20));
    this->aluguel(QDate(2025, 5, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 5, 20)},
                                       {QStringLiteral("Pago"), 1000.0},
                                       {QStringLiteral("Repasse"), true}});
    this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Imovel"), 16.0}});
    this->banco().executar(QStringLiteral("UPDATE c_debitos SET imovel = 16 WHERE codigo = ?"),
                           {double(this->comissaoDe(
                               this->banco().valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong()))});
    this->banco().executar(QStringLiteral("INSERT INTO movimentosaluguel (aluguel, operacao) VALUES (?, 'Pagamento')"),
                           {double(abril)});
    TFrmAlugueis& f = this->abrir(15);
    SomenteLeitura = true;
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma a exclusão de todos os registros de aluguel para este imóvel"));
        f.botaoExcluirTodos()->click();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Usuário somente leitura: os registros de aluguel não foram excluídos.")});
    }
    SomenteLeitura = false;
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 15), 2);
    {
        nivotest::Roteiro r;
        r.nao(QStringLiteral("Confirma a exclusão de todos os registros de aluguel para este imóvel"));
        f.botaoExcluirTodos()->click();
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 15), 2);
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma a exclusão de todos os registros de aluguel para este imóvel"));
        f.botaoExcluirTodos()->click();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Procedimento realizado com sucesso")});
    }
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 15), 0);
    EXPECT_EQ(this->contarDe(QStringLiteral("c_debitos"), 15), 0);
    EXPECT_EQ(this->contarDe(QStringLiteral("alugueis"), 16), 1);
    EXPECT_EQ(this->contarDe(QStringLiteral("c_debitos"), 16), 1);
    EXPECT_EQ(this->contar(QStringLiteral("movimentosaluguel")), 0);
    EXPECT_EQ(f.grade()->model()->rowCount(), 0);
    int exclusoes = 0;
    for (const auto& l : this->log())
        exclusoes += l.operacao == QStringLiteral("Exclusão");
    EXPECT_EQ(exclusoes, 4); // two rents and their two fee rows
}

// "Imprimir": the rents shown, landscape, under the agency's header.
TYPED_TEST(GradeAlugueis, ImprimeAListaDeAlugueis)
{
    this->banco().executar(QStringLiteral("UPDATE dados SET creci = '12345-J'"));
    this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Agua"), 45.5}, {QStringLiteral("Credito"), 30.0}});
    this->aluguel(QDate(2025, 5, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 5, 22)},
                                       {QStringLiteral("Pago"), 1050.0},
                                       {QStringLiteral("Iptu"), 80.0}});
    TFrmAlugueis& f = this->abrir(15);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("alugueis.pdf"));
    {
        nivotest::Roteiro r;
        r.destino(DestinoImpressao::Pdf).arquivo(pdf);
        f.botaoImprimir()->click();
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    const QString texto = QString::fromUtf8(
        nivotest::executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    for (const char* t : {"Imobiliária Sol",
                          "Aluguéis",
                          "12345-J",
                          "Imóvel: 15",
                          "Locatário: Ana Souza",
                          "Mês",
                          "Aluguel",
                          "Valor Pago",
                          "Vencimento",
                          "Dt. Pagto.",
                          "Parcela",
                          "Água",
                          "Condomínio",
                          "Outros +",
                          "Outros -",
                          "20/04/2025",
                          "22/05/2025",
                          "1.050,00",
                          "45,50",
                          "80,00",
                          "30,00",
                          "4/12",
                          "5/12"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(texto.count(QStringLiteral("1.000,00")), 2);
    const QString info = QString::fromUtf8(nivotest::executar(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595")) || info.contains(QStringLiteral("841.89 x 595.276")))
        << info.toStdString();
}

// "Localizar" opens the finder; the property chosen there is loaded.
TYPED_TEST(GradeAlugueis, LocalizarCarregaOImovelEscolhido)
{
    this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco) VALUES (16, 'Rua B')"));
    this->aluguel(QDate(2025, 4, 20));
    this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Imovel"), 16.0}});
    this->aluguel(QDate(2025, 5, 20), {{QStringLiteral("Imovel"), 16.0}});
    int aberturasDoLocalizar = 0;
    aberturas::abrirLocalizar.preencher(QStringLiteral("Aluguéis"), aberturas::Exibicao::Janela,
                                        [&](QWidget* pai, std::function<void(int)> escolhido) -> QWidget* {
                                            ++aberturasDoLocalizar;
                                            escolhido(16); // the clerk picks property 16
                                            return new QWidget(pai, Qt::Window);
                                        });
    TFrmAlugueis& f = this->abrir(15);
    ASSERT_TRUE(f.botaoLocalizar()->isEnabled());
    f.botaoLocalizar()->click();
    aberturas::abrirLocalizar.esvaziar();
    EXPECT_EQ(aberturasDoLocalizar, 1);
    EXPECT_EQ(f.textoImovel(), QStringLiteral("16"));
    EXPECT_EQ(f.imovelCarregado(), std::optional<int>(16));
    EXPECT_EQ(f.rotuloEndereco()->text(), QStringLiteral("Rua B"));
    EXPECT_EQ(f.grade()->model()->rowCount(), 2);
    // Without a finder the button is disabled.
    this->form.reset();
    TFrmAlugueis& sem = this->abrir(15);
    EXPECT_FALSE(sem.botaoLocalizar()->isEnabled());
}

// The property field lists the active properties; opened without a property
// the ledger shows the first of them, and choosing another loads it.
TYPED_TEST(GradeAlugueis, ImoveisAtivosNaListaEPrimeiroAoAbrir)
{
    db::Database& b = this->banco();
    b.executar(QStringLiteral("UPDATE imoveis SET status = 2"));
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, status) VALUES (21, 'Rua Ativa', 1)"));
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, status) VALUES (22, 'Rua Inativa', 2)"));
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco, status) VALUES (23, 'Rua Nova', 1)"));
    this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Imovel"), 21.0}});
    this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Imovel"), 23.0}});
    this->aluguel(QDate(2025, 5, 20), {{QStringLiteral("Imovel"), 23.0}});
    TFrmAlugueis& f = this->abrir(0);
    QStringList itens;
    for (int i = 0; i < f.listaImoveis()->count(); ++i)
        itens << f.listaImoveis()->itemText(i);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("21"), QStringLiteral("23")}));
    EXPECT_EQ(f.imovelCarregado(), std::optional<int>(21));
    EXPECT_EQ(f.rotuloEndereco()->text(), QStringLiteral("Rua Ativa"));
    EXPECT_EQ(f.grade()->model()->rowCount(), 1);
    f.listaImoveis()->setCurrentIndex(1);
    emit f.listaImoveis()->activated(1);
    EXPECT_EQ(f.imovelCarregado(), std::optional<int>(23));
    EXPECT_EQ(f.grade()->model()->rowCount(), 2);
    // Opened on a property, that one is shown even when it is not active.
    this->form.reset();
    TFrmAlugueis& g = this->abrir(22);
    EXPECT_EQ(g.imovelCarregado(), std::optional<int>(22));
}

} // namespace
