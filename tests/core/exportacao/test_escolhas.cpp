// The chooser dialogs: the cash-box chooser behind the data module's
// SelecionaCaixa (a cancel is no box), the list of extra people in a memo,
// and the photo slideshow.
#include "core/apresenta.h"
#include "modelo/dm.h"
#include "core/selecao_caixa.h"
#include "core/selecionar.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "tests/support/dm_teste.h"
#include "tests/support/roteiro.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <functional>

namespace {

const QChar CR(u'\r');

class Escolhas : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb = std::make_unique<dmteste::Ambiente>(false);
        dm = std::make_unique<TdmDados>(amb->opcoes());
        ASSERT_TRUE(dm->conectado()) << dm->erroConexao().toStdString();
    }
    void TearDown() override
    {
        TabelaAdicional = nullptr;
        CampoAdicional.clear();
        dm.reset();
        amb.reset();
    }

    // Runs `passo` on the modal dialog once it is open.
    static void quandoAbrir(std::function<void(TFrmSelecaoCaixa&)> passo)
    {
        QTimer::singleShot(0, [passo] {
            auto* d = qobject_cast<TFrmSelecaoCaixa*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "o seletor de caixa não abriu";
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            passo(*d);
        });
    }

    std::unique_ptr<dmteste::Ambiente> amb;
    std::unique_ptr<TdmDados> dm;
};

TEST_F(Escolhas, SeletorDeCaixaFechadoPelaMolduraNaoEscolheNada)
{
    dm->banco().executar(QStringLiteral("INSERT INTO caixas (codigo, nome) VALUES (?, ?)"),
                         {0, QStringLiteral("Cofre")});
    dm->abrirTabelas();
    EXPECT_THROW(dm->SelecionaCaixa(1), std::logic_error); // nothing installed yet
    instalarSelecaoCaixa(*dm);

    // Preselected and valid: no status text; closed by the frame: no box.
    QString status;
    int largura = 0;
    quandoAbrir([&](TFrmSelecaoCaixa& d) {
        status = d.status()->text();
        largura = d.width();
        d.close();
    });
    EXPECT_EQ(dm->SelecionaCaixa(1), std::nullopt);
    EXPECT_TRUE(status.isEmpty());
    // The title bar has room for "Selecione o Caixa" (it was cut to "Se...ivo"
    // on a window 156 pixels wide).
    EXPECT_GE(largura, 340);

    // "OK" on the preselected box.
    quandoAbrir([](TFrmSelecaoCaixa& d) { d.botaoOk()->click(); });
    EXPECT_EQ(dm->SelecionaCaixa(1), std::optional<int>(1));

    // A new box: "Caixa inválido" at once, "OK" refused until a box is
    // chosen; box 0 has a name, so it is a box.
    bool ficouAberto = false;
    quandoAbrir([&](TFrmSelecaoCaixa& d) {
        status = d.status()->text();
        d.botaoOk()->click();
        ficouAberto = d.isVisible();
        const int i = d.comboCaixa()->findText(QStringLiteral("Cofre"));
        d.comboCaixa()->setCurrentIndex(i);
        emit d.comboCaixa()->activated(i);
        d.botaoOk()->click();
    });
    EXPECT_EQ(dm->SelecionaNovoCaixa(), std::optional<int>(0));
    EXPECT_EQ(status, QStringLiteral("Caixa inválido"));
    EXPECT_TRUE(ficouAberto);

    // A key without a box stays invalid.
    TFrmSelecaoCaixa d;
    d.comboCaixa()->setValorChave(-1);
    EXPECT_FALSE(d.validarCaixa());
    d.comboCaixa()->setValorChave(77);
    EXPECT_FALSE(d.validarCaixa());
    EXPECT_EQ(d.status()->text(), QStringLiteral("Caixa inválido"));
    d.comboCaixa()->setValorChave(1);
    EXPECT_TRUE(d.validarCaixa());
    EXPECT_TRUE(d.status()->text().isEmpty());
}

TEST(ListaAdicional, NomesSeparadosPorRetornoDeCarro)
{
    EXPECT_EQ(adicional::nomes(QString()), QStringList{QString()}); // an empty field lists one empty line
    EXPECT_EQ(adicional::nomes(CR + QStringLiteral("Ana") + CR + QStringLiteral("Bia")),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Bia")}));
    EXPECT_EQ(adicional::comNome(QString(), QStringLiteral("Ana")), CR + QStringLiteral("Ana"));
    EXPECT_EQ(adicional::semNome(CR + QStringLiteral("Ana"), QStringLiteral("Ana")), QString());
    // Two equal names: the first goes.
    EXPECT_EQ(adicional::semNome(CR + QStringLiteral("Ana") + CR + QStringLiteral("Bia") + CR + QStringLiteral("Ana"),
                                 QStringLiteral("Ana")),
              CR + QStringLiteral("Bia") + CR + QStringLiteral("Ana"));
    // A whole name only: "Ana" is not the start of "Anabela"; case counts.
    EXPECT_EQ(adicional::semNome(CR + QStringLiteral("Anabela") + CR + QStringLiteral("Ana"), QStringLiteral("Ana")),
              CR + QStringLiteral("Anabela"));
    EXPECT_EQ(adicional::semNome(CR + QStringLiteral("Ana"), QStringLiteral("ana")), CR + QStringLiteral("Ana"));
}

TEST_F(Escolhas, AdicionalGravaNoCampoDoRegistroAtual)
{
    dm->banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                         {1.0, QStringLiteral("Ana")});
    dm->banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome) VALUES (?, ?)"),
                         {2.0, QStringLiteral("Bia D'Ávila")});
    dm->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco) VALUES (?, ?)"),
                         {10.0, QStringLiteral("Rua A")});
    dm->abrirTabelas();
    ASSERT_TRUE(dm->TblImoveis->locate(QStringLiteral("Codigo"), 10));

    nivotest::Roteiro roteiro;
    TFrmSelecionar f;
    TabelaAdicional = dm->TblImoveis;
    CampoAdicional = QStringLiteral("Proprietarios_add");
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Adicional"));
    ASSERT_EQ(f.lista()->count(), 1);
    EXPECT_TRUE(f.lista()->item(0)->text().isEmpty());

    auto gravado = [&] {
        return dm->banco().valor(QStringLiteral("SELECT proprietarios_add FROM imoveis WHERE codigo = 10")).toString();
    };
    f.comboCliente()->setValorChave(1.0);
    f.adicionar();
    f.comboCliente()->setValorChave(2.0);
    f.adicionar();
    EXPECT_EQ(gravado(), CR + QStringLiteral("Ana") + CR + QStringLiteral("Bia D'Ávila"));
    ASSERT_EQ(f.lista()->count(), 2);
    EXPECT_EQ(f.lista()->item(1)->text(), QStringLiteral("Bia D'Ávila"));
    EXPECT_EQ(dm->TblImoveis->state(), db::Estado::Edicao);

    // "-": confirmed removes the chosen name, refused keeps it.
    f.lista()->setCurrentRow(0);
    roteiro.nao(QStringLiteral("Confirma a remoção?"));
    f.remover();
    EXPECT_EQ(gravado(), CR + QStringLiteral("Ana") + CR + QStringLiteral("Bia D'Ávila"));
    f.lista()->setCurrentRow(0);
    roteiro.sim(QStringLiteral("Confirma a remoção?"));
    f.remover();
    EXPECT_EQ(gravado(), CR + QStringLiteral("Bia D'Ávila"));
    EXPECT_EQ(f.lista()->count(), 1);
    f.lista()->setCurrentRow(0);
    roteiro.sim();
    f.remover();
    EXPECT_EQ(gravado(), QString());
}

TEST_F(Escolhas, ApresentacaoDeFotosParaNoFimComAviso)
{
    auto foto = [&](const char* nome, Qt::GlobalColor cor) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(cor);
        const QString caminho = amb->caminho(QString::fromLatin1(nome));
        EXPECT_TRUE(img.save(caminho));
        return caminho;
    };
    const QString sql = QStringLiteral("INSERT INTO fotos (imovel, caminho, descricao) VALUES (?, ?, ?)");
    dm->banco().executar(sql, {10.0, foto("sala.png", Qt::red), QStringLiteral("Sala")});
    dm->banco().executar(sql, {10.0, QString(), QStringLiteral("Sem arquivo")});
    dm->banco().executar(sql, {10.0, foto("cozinha.png", Qt::blue), QStringLiteral("Cozinha")});
    dm->banco().executar(sql, {11.0, foto("quintal.png", Qt::green), QStringLiteral("Quintal")});

    nivotest::Roteiro roteiro;
    db::Query fotos(dm->banco(), QStringLiteral("SELECT * FROM fotos WHERE imovel = ? ORDER BY codigo"));
    fotos.addBindValue(10);
    TFrmApresenta f(fotos);
    f.show();
    EXPECT_EQ(f.size(), QSize(800, 600));
    EXPECT_EQ(f.descricao()->text(), QStringLiteral("Sala"));
    EXPECT_EQ(f.foto()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(f.temporizador()->interval(), 5000);
    EXPECT_FALSE(f.temporizador()->isActive());

    // A row without a path leaves the last photo on screen.
    f.proxima();
    EXPECT_EQ(f.descricao()->text(), QStringLiteral("Sala"));
    f.iniciarExibicao();
    EXPECT_TRUE(f.temporizador()->isActive());
    f.avancarAutomatico();
    EXPECT_EQ(f.descricao()->text(), QStringLiteral("Cozinha"));
    EXPECT_EQ(f.foto()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(f.temporizador()->isActive());
    EXPECT_TRUE(roteiro.mensagens().isEmpty());
    f.avancarAutomatico(); // the last photo: nothing new
    EXPECT_FALSE(f.temporizador()->isActive());
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Fim da apresentação automática")});
    f.anterior();
    EXPECT_EQ(f.descricao()->text(), QStringLiteral("Cozinha")); // back on the row without a path

    // One photo: the first tick ends it.
    roteiro.limparRegistro();
    db::Query uma(dm->banco(), QStringLiteral("SELECT * FROM fotos WHERE imovel = ? ORDER BY codigo"));
    uma.addBindValue(11);
    TFrmApresenta g(uma);
    g.show();
    EXPECT_EQ(g.descricao()->text(), QStringLiteral("Quintal"));
    g.iniciarExibicao();
    g.avancarAutomatico();
    EXPECT_FALSE(g.temporizador()->isActive());
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Fim da apresentação automática")});
}

} // namespace
