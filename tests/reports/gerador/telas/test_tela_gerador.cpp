// The generator's form offscreen, as a clerk uses it: a table and two fields
// chosen make the command, the buttons beside a condition build its text, a
// definition saved under a name (a cancelled name saves none), chosen again,
// run with a typed value into a PDF, and deleted after confirmation; a typed
// DELETE refused with the database as it was; a long query stopped with
// "Cancelar".
#include "modelo/configuracao_banco.h"
#include "reports/gerador/gerador.h"
#include "reports/gerador/gerador_sql.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/impressao.h"
#include "tests/support/dm_teste.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/roteiro.h"

#include <QtCore/QRegularExpression>
#include <functional>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

template <typename B>
class TelaGerador : public dmteste::DmTeste<B> {
public:
    void SetUp() override
    {
        dmteste::DmTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->dm = this->criarDm();
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        for (const auto& [codigo, nome, cidade] :
             {std::tuple{1.0, "Ana", "Campinas"}, {2.0, "Bruno", "Sant'Ana"}, {3.0, "Carla", "Campinas"}})
            banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cidade) VALUES (?, ?, ?)"),
                             {codigo, QString::fromUtf8(nome), QString::fromUtf8(cidade)});
    }
    db::Database& banco() { return this->dm->banco(); }
    void preparar(TFrmRelatorios& form)
    {
        form.definirConexaoLeitura([this] {
            return gerador::abrirConexaoLeitura(
                configbanco::resolver(this->dm->AliasBanco(), this->dm->pastaPrograma(), this->amb->arquivos()));
        });
    }
    static void selecionar(QListWidget* lista, const QStringList& nomes)
    {
        lista->clearSelection();
        for (const QString& n : nomes) {
            const auto achados = lista->findItems(n, Qt::MatchExactly);
            ASSERT_EQ(achados.size(), 1) << n.toStdString();
            achados[0]->setSelected(true);
            lista->setCurrentItem(achados[0]);
        }
    }
    qint64 contar(const char* tabela)
    {
        return banco().valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toLongLong();
    }
    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(TelaGerador, dmteste::Backends, dmteste::NomesBackends);

TYPED_TEST(TelaGerador, MontarComandoECondicoesPelosBotoes)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatórios"));
    // Everything fits the window, and the window a 1366 x 768 screen.
    EXPECT_LE(form.layout()->minimumSize().width(), form.width());
    EXPECT_LE(form.layout()->minimumSize().height(), form.height());
    EXPECT_LE(form.frameGeometry().width(), 1366);
    EXPECT_LE(form.frameGeometry().height(), 768);
    EXPECT_EQ(form.tabelas()->findText(QStringLiteral("Security")), -1);
    form.tabelas()->setCurrentText(QStringLiteral("Clientes"));
    this->selecionar(form.campos(), {QStringLiteral("Nome"), QStringLiteral("Cidade")});
    form.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
    EXPECT_EQ(form.comando()->toPlainText(), QStringLiteral("SELECT \nNome\n,\nCidade\n FROM Clientes"));

    this->selecionar(form.campos(), {QStringLiteral("Cidade")});
    form.botao(0, QStringLiteral("> >"))->click();
    form.botao(0, QStringLiteral("="))->click();
    EXPECT_EQ(form.condicao(0)->text(), QStringLiteral("Cidade ="));
    this->selecionar(form.campos(), {QStringLiteral("Nome")});
    form.botao(1, QStringLiteral("> >"))->click();
    form.botao(1, QStringLiteral(">="))->click();
    form.botao(1, QStringLiteral("E"))->click();
    EXPECT_EQ(form.condicao(1)->text(), QStringLiteral(" AND Nome >="));
    EXPECT_EQ(form.botao(0, QStringLiteral("E")), nullptr);
    EXPECT_EQ(form.botao(4, QStringLiteral("=")), nullptr);
    EXPECT_TRUE(roteiro.mensagens().isEmpty());
}

TYPED_TEST(TelaGerador, SalvarEscolherVisualizarEExcluir)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    form.comando()->setPlainText(QStringLiteral("SELECT \nNome\n,\nCidade\n FROM Clientes"));
    form.condicao(0)->setText(QStringLiteral("Cidade ="));
    form.ordem()->setText(QStringLiteral("Nome DESC"));

    roteiro.sim(QStringLiteral("Deseja realmente salvar este relatório?")).cancelar();
    form.salvar();
    EXPECT_EQ(this->contar("relatorios"), 0) << "a cancelled name saves nothing";

    roteiro.sim().digitar(QStringLiteral("Clientes por cidade"), QStringLiteral("Informe o nome do relatório"));
    form.salvar();
    ASSERT_EQ(this->contar("relatorios"), 1);
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT sql FROM relatorios")).toString(),
              QStringLiteral("SELECT \r\nNome\r\n,\r\nCidade\r\n FROM Clientes"));
    ASSERT_EQ(form.salvos()->count(), 1);

    form.salvos()->setCurrentIndex(0);
    form.escolherSalvo();
    EXPECT_EQ(form.rotuloValor(0)->text(), QStringLiteral("Cidade ="));
    EXPECT_TRUE(form.valor(0)->isEnabled());
    EXPECT_EQ(form.rotuloValor(1)->text(), QStringLiteral("-"));
    EXPECT_FALSE(form.valor(1)->isEnabled());

    form.valor(0)->setText(QStringLiteral("Campinas"));
    const QString pdf = this->pasta.filePath(QStringLiteral("gerador.pdf"));
    roteiro.destino(DestinoImpressao::Pdf).arquivo(pdf);
    form.visualizar();
    EXPECT_TRUE(roteiro.mensagens().isEmpty()) << roteiro.mensagens().join('|').toStdString();
    const QStringList paginas = apoio::paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString t = apoio::compactar(paginas[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Nome: Carla"))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("Nome: Carla")), t.indexOf(QStringLiteral("Nome: Ana")));
    EXPECT_FALSE(t.contains(QStringLiteral("Bruno")));

    form.valor(0)->setText(QStringLiteral("Lugar nenhum"));
    form.visualizar();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Sem dados para exibição")});

    roteiro.limparRegistro();
    roteiro.sim(QStringLiteral("Confirma a realmente a exclusão do Clientes por cidade ?"));
    form.excluir();
    EXPECT_EQ(this->contar("relatorios"), 0);
    EXPECT_EQ(form.salvos()->count(), 0);
}

TYPED_TEST(TelaGerador, ComandoDigitadoQueEscreveEhRecusado)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    const qint64 seguranca = this->contar("security");
    for (const char* sql :
         {"DELETE FROM Clientes", "SELECT Nome FROM Clientes; DROP TABLE Clientes", "SELECT Senha FROM Security"}) {
        roteiro.limparRegistro();
        form.comando()->setPlainText(QString::fromLatin1(sql));
        form.preVisualizar();
        ASSERT_EQ(roteiro.mensagens().size(), 1) << sql;
    }
    EXPECT_EQ(this->contar("clientes"), 3);
    EXPECT_EQ(this->contar("security"), seguranca);
    EXPECT_TRUE(this->banco().existeTabela(QStringLiteral("clientes")));
}

// A command naming a field or table the database does not have is refused in
// Portuguese, naming it as the clerk typed it (SQLite says "no such column:
// Nome", PostgreSQL 'column "nome" does not exist').
TYPED_TEST(TelaGerador, CampoDesconhecidoExplicadoEmPortugues)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    const struct {
        const char* sql;
        const char* motivo;
    } casos[] = {
        {"SELECT Nome, Endereco FROM Imoveis", "O campo \"Nome\" não existe na tabela consultada."},
        {"SELECT Nome FROM Clientes ORDER BY Apelido", "O campo \"Apelido\" não existe na tabela consultada."},
        {"SELECT Nome FROM Inquilinos", "A tabela \"Inquilinos\" não existe."},
    };
    for (const auto& c : casos) {
        roteiro.limparRegistro();
        form.comando()->setPlainText(QString::fromUtf8(c.sql));
        form.preVisualizar();
        ASSERT_EQ(roteiro.mensagens().size(), 1) << c.sql;
        const QString m = roteiro.mensagens().front();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao gerar.  Reveja os parâmetros"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString();
        for (const char* ingles : {"no such", "does not exist", "column", "relation"})
            EXPECT_FALSE(m.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << m.toStdString();
    }
}

// Commands typed with quoted names and comments, saved and run from "Relatórios
// salvos" with two conditions filled: the program stays up and the clerk is
// told why, or the listing comes. SQLite reads [a'b] and `a'b` as names (the
// ' inside is no quote) and a -- ending the command does not take in the
// conditions; on PostgreSQL the same ' opens a text never closed.
TYPED_TEST(TelaGerador, ComandoComAspasEComentariosNaoDerrubaOPrograma)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    const struct {
        const char* nome;
        const char* sql;
        bool rodaNoSqlite;
    } casos[] = {
        {"colchetes", "SELECT Nome AS [a'b] FROM Clientes WHERE @x IS NULL --", false},
        {"crase", "SELECT Nome AS `a'b` FROM Clientes WHERE @x IS NULL --", false},
        {"comentario aberto", "SELECT Nome FROM Clientes /*", false},
        {"texto aberto", "SELECT Nome, 'x FROM Clientes", false},
        {"nome com aspas", "SELECT Nome AS [a'b] FROM Clientes --", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        form.comando()->setPlainText(QString::fromUtf8(caso.sql));
        form.condicao(0)->setText(QStringLiteral("Cidade ="));
        form.condicao(1)->setText(QStringLiteral(" AND Nome <>"));
        roteiro.sim(QStringLiteral("Deseja realmente salvar este relatório?"))
            .digitar(QString::fromUtf8(caso.nome), QStringLiteral("Informe o nome do relatório"));
        form.salvar();
        const int i = form.salvos()->findText(QString::fromUtf8(caso.nome));
        ASSERT_GE(i, 0);
        form.salvos()->setCurrentIndex(i);
        form.escolherSalvo();
        form.valor(0)->setText(QStringLiteral("Campinas"));
        form.valor(1)->setText(QStringLiteral("Ana"));
        roteiro.limparRegistro();
        const bool roda = caso.rodaNoSqlite && !this->pg();
        const QString pdf = this->pasta.filePath(QString::fromUtf8(caso.nome) + QStringLiteral(".pdf"));
        if (roda)
            roteiro.destino(DestinoImpressao::Pdf).arquivo(pdf);
        form.visualizar();
        if (roda) {
            EXPECT_TRUE(roteiro.mensagens().isEmpty()) << roteiro.mensagens().join('|').toStdString();
            const QString t = apoio::compactar(apoio::paginasPdf(pdf).join(' '));
            EXPECT_TRUE(t.contains(QStringLiteral("a'b: Carla"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("a'b: Ana"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("a'b: Bruno"))) << t.toStdString();
            continue;
        }
        ASSERT_EQ(roteiro.mensagens().size(), 1) << roteiro.mensagens().join('|').toStdString();
        EXPECT_TRUE(roteiro.mensagens().front().startsWith(QStringLiteral("Erro ao gerar.  Reveja os parâmetros")))
            << roteiro.mensagens().front().toStdString();
    }
    EXPECT_EQ(this->contar("clientes"), 3);
}

TYPED_TEST(TelaGerador, ConsultaLongaCanceladaPeloBotao)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    EXPECT_FALSE(form.cancelar()->isEnabled());
    form.comando()->setPlainText(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                                "WHERE x < 2000000000) SELECT count(*) FROM n"));
    // The clerk presses "Cancelar" while the query runs (again until it stops:
    // a press before the statement starts has nothing to stop).
    bool viuHabilitado = false;
    bool comandoBloqueado = false;
    QTimer clique;
    QObject::connect(&clique, &QTimer::timeout, &form, [&] {
        if (form.cancelar()->isEnabled()) {
            viuHabilitado = true;
            comandoBloqueado = !form.comando()->isEnabled();
            form.cancelar()->click();
        }
    });
    clique.start(50);
    form.preVisualizar();
    clique.stop();
    EXPECT_TRUE(viuHabilitado);
    EXPECT_TRUE(comandoBloqueado);
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Consulta cancelada.")});
    EXPECT_FALSE(form.cancelar()->isEnabled());
    EXPECT_TRUE(form.comando()->isEnabled());
}

// A long listing whose rows come at once: "Cancelar" stays live while its
// pages are laid out (after the clerk chose where it goes) and stops the
// layout before the file's name is asked.
TYPED_TEST(TelaGerador, CancelarDuranteAMontagemDasPaginas)
{
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    form.comando()->setPlainText(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                                "WHERE x < 60000) SELECT x AS Numero FROM n"));
    // A PDF chosen as destination: the file's name would be asked only after
    // the last page, and the script holds none to give.
    roteiro.destino(DestinoImpressao::Pdf);
    auto destinoPedido = [&roteiro] {
        for (const RegistroDialogo& r : roteiro.registro())
            if (r.tipo == QLatin1String("destino"))
                return true;
        return false;
    };
    bool clicouNaMontagem = false;
    QTimer clique;
    QObject::connect(&clique, &QTimer::timeout, &form, [&] {
        if (form.cancelar()->isEnabled() && destinoPedido()) {
            clicouNaMontagem = true;
            form.cancelar()->click();
        }
    });
    clique.start(20);
    form.preVisualizar();
    clique.stop();
    EXPECT_TRUE(clicouNaMontagem);
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Consulta cancelada.")});
    EXPECT_FALSE(form.cancelar()->isEnabled());
    EXPECT_TRUE(form.comando()->isEnabled());
}

} // namespace

// A listing of thousands of rows sent to the preview: the window opens on the
// first page while the rest is still to be laid out; the last page, asked for,
// carries the total; closing the window leaves no message.
TYPED_TEST(TelaGerador, ListagemLongaAbreNaPrimeiraPaginaDaVisualizacao)
{
    {
        db::Transacao t(this->banco());
        for (int i = 4; i <= 3000; ++i)
            this->banco().executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cidade) VALUES (?, ?, ?)"),
                                   {double(i), QStringLiteral("Cliente %1").arg(i), QStringLiteral("Goiânia")});
        t.confirmar();
    }
    nivotest::Roteiro roteiro;
    TFrmRelatorios form;
    this->preparar(form);
    form.show();
    form.comando()->setPlainText(QStringLiteral("SELECT \nCodigo\n,\nNome\n FROM Clientes"));
    roteiro.destino(DestinoImpressao::Visualizar);

    bool visto = false;
    QString rotuloAoAbrir, rotuloNoFim;
    int prontasAoAbrir = -1, paginaAoAbrir = -1, ultima = -1;
    // What the window shows is read when it opens (its show event), not by a
    // timer that a busy machine may fire after every page is laid out; the
    // clerk's clicks on "last page" and "close" follow from the event loop.
    struct AoMostrar : QObject {
        std::function<void(relatorio::Visualizacao*)> f;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                if (auto* v = qobject_cast<relatorio::Visualizacao*>(o))
                    f(v);
            return false;
        }
    } aoMostrar;
    aoMostrar.f = [&](relatorio::Visualizacao* v) {
        if (visto)
            return;
        visto = true;
        paginaAoAbrir = v->pagina();
        rotuloAoAbrir = v->findChild<QLabel*>(QStringLiteral("totalPaginas"))->text();
        // The pages laid out so far, as the label shows them ("de 2... (preparando)").
        const auto m = QRegularExpression(QStringLiteral("de (\\d+)\\.\\.\\. \\(preparando\\)")).match(rotuloAoAbrir);
        prontasAoAbrir = m.hasMatch() ? m.captured(1).toInt() : -1;
        QTimer::singleShot(0, v, [&, v] {
            v->findChild<QAction*>(QStringLiteral("ultima"))->trigger();
            ultima = v->pagina();
            rotuloNoFim = v->findChild<QLabel*>(QStringLiteral("totalPaginas"))->text().trimmed();
            v->findChild<QAction*>(QStringLiteral("fechar"))->trigger();
        });
    };
    qApp->installEventFilter(&aoMostrar);
    form.preVisualizar();
    qApp->removeEventFilter(&aoMostrar);
    ASSERT_TRUE(visto) << roteiro.mensagens().join('|').toStdString();
    EXPECT_TRUE(roteiro.mensagens().isEmpty()) << roteiro.mensagens().join('|').toStdString();
    EXPECT_EQ(paginaAoAbrir, 1);
    EXPECT_TRUE(rotuloAoAbrir.contains(QStringLiteral("preparando"))) << rotuloAoAbrir.toStdString();
    EXPECT_GE(prontasAoAbrir, 1) << rotuloAoAbrir.toStdString();
    EXPECT_LE(prontasAoAbrir, 5);
    EXPECT_GT(ultima, 40);
    EXPECT_EQ(rotuloNoFim, QStringLiteral("de %1").arg(ultima));
}
