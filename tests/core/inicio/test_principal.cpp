// The main window: the first user, login and logoff through the login panel,
// the buttons each level allows, module forms refused before they are built,
// the hidden error list.
#include "core/ajuda.h"
#include "core/erros.h"
#include "modelo/log_erros.h"
#include "modelo/permissao.h"
#include "core/principal.h"
#include "modelo/senha_usuario.h"
#include "modelo/sessao.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/os/programa.h"
#include "platform/os/senhas.h"
#include "tests/core/inicio/apoio.h"
#include "tests/support/roteiro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtGui/QIcon>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolButton>

using namespace inicioteste;

namespace {

class JanelaTeste : public PorBackend<dmteste::Sqlite> {
protected:
    void SetUp() override
    {
        PorBackend::SetUp();
        if (IsSkipped())
            return;
        abrirDm();
        programa::definirDiretorioPrograma(amb->pastaPrograma());
        FormTeste::construidos = 0;
        registrarModulosDeTeste();
    }
    void TearDown() override
    {
        m_janela.reset();
        retirarModulosDeTeste();
        programa::definirDiretorioPrograma({});
        Base::TearDown();
    }
    TFrmPrincipal& janela()
    {
        if (!m_janela) {
            m_janela = std::make_unique<TFrmPrincipal>();
            m_janela->show();
        }
        return *m_janela;
    }
    void acessar(const QString& usuario, const QString& senha)
    {
        janela().campoUsuario()->setText(usuario);
        janela().campoSenha()->setText(senha);
        janela().acessar();
    }
    bool botaoHabilitado(const QString& nome)
    {
        QToolButton* b = janela().botao(nome);
        EXPECT_NE(b, nullptr) << nome.toStdString();
        return b && b->isEnabled();
    }

    std::unique_ptr<TFrmPrincipal> m_janela;
};

TEST_F(JanelaTeste, PrimeiroUsuarioDeUmBancoNovo)
{
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    ASSERT_TRUE(j.pedindoPrimeiroUsuario());
    EXPECT_EQ(j.painelSenha()->title(), QStringLiteral("Cadastre o primeiro usuário"));
    EXPECT_TRUE(j.campoConfirmacao()->isVisible());

    j.campoUsuario()->setText(QStringLiteral("Gerente"));
    j.campoSenha()->setText(QStringLiteral("segredo"));
    j.campoConfirmacao()->setText(QStringLiteral("segredx"));
    j.acessar();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("As senhas não conferem.")});
    EXPECT_EQ(banco().valor(QStringLiteral("SELECT count(*) FROM security")).toInt(), 0);
    EXPECT_EQ(NivelUsuario, 0);

    r.limparRegistro();
    j.campoConfirmacao()->setText(QStringLiteral("segredo"));
    j.acessar();
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(banco()
                  .valor(QStringLiteral("SELECT nivel FROM security WHERE usuario = ?"), {QStringLiteral("Gerente")})
                  .toInt(),
              10);
    // Logged in at once, and the panel is back to its plain form for later logins.
    EXPECT_EQ(NivelUsuario, 10);
    EXPECT_EQ(NomeUsuario, QStringLiteral("Gerente"));
    EXPECT_FALSE(j.painelSenha()->isVisible());
    EXPECT_TRUE(j.rotuloLogoff()->isVisible());
    EXPECT_FALSE(j.pedindoPrimeiroUsuario());
    EXPECT_EQ(j.painelSenha()->title(), QStringLiteral("Informe usuário e senha"));
    EXPECT_FALSE(j.campoConfirmacao()->isVisibleTo(j.painelSenha()));
}

TEST_F(JanelaTeste, UsuarioNaoExisteESenhaIncorreta)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    ASSERT_FALSE(j.pedindoPrimeiroUsuario());

    acessar(QStringLiteral("ana"), QStringLiteral("certa"));
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Usuário não existe")});
    EXPECT_TRUE(j.campoUsuario()->text().isEmpty());
    EXPECT_TRUE(j.campoSenha()->text().isEmpty());

    r.limparRegistro();
    acessar(QStringLiteral("Ana"), QStringLiteral("errada"));
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Senha incorreta")});
    EXPECT_EQ(j.campoUsuario()->text(), QStringLiteral("Ana"));
    EXPECT_TRUE(j.campoSenha()->text().isEmpty());
    EXPECT_TRUE(j.painelSenha()->isVisible());
    EXPECT_FALSE(j.painelModulos()->isEnabled());
    EXPECT_EQ(NivelUsuario, 0);

    r.limparRegistro();
    j.campoSenha()->setText(QStringLiteral("certa"));
    QTest::keyClick(j.campoSenha(), Qt::Key_Return); // Enter acts as "Acessar"
    EXPECT_TRUE(r.mensagens().isEmpty());
    EXPECT_EQ(NivelUsuario, 5);
    EXPECT_FALSE(j.painelSenha()->isVisible());
    EXPECT_TRUE(j.painelModulos()->isEnabled());
}

TEST_F(JanelaTeste, UsuarioSemSenhaDefineUmaAoEntrar)
{
    const int bia = criarUsuario(QStringLiteral("Bia"), QString(), 3);
    nivotest::Roteiro r;
    r.digitar(QStringLiteral("abc123")).digitar(QStringLiteral("abc124"));
    r.digitar(QStringLiteral("abc123")).digitar(QStringLiteral("abc123"));
    acessar(QStringLiteral("Bia"), QString());
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("As senhas não conferem.")});
    EXPECT_EQ(NivelUsuario, 3);
    const QString gravada = senhaArmazenada(bia);
    EXPECT_TRUE(senhas::ehHash(gravada));
    EXPECT_TRUE(ConfereSenha(QStringLiteral("abc123"), gravada));
}

TEST_F(JanelaTeste, UsuarioSemSenhaPodeAdiarASenha)
{
    const int bia = criarUsuario(QStringLiteral("Bia"), QString(), 3);
    nivotest::Roteiro r;
    r.cancelar();
    acessar(QStringLiteral("Bia"), QString());
    EXPECT_EQ(NivelUsuario, 3);
    EXPECT_TRUE(senhaArmazenada(bia).isEmpty());
}

TEST_F(JanelaTeste, Logoff)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    definirNivel(QStringLiteral("Caixa"), 5);
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    ASSERT_EQ(NivelUsuario, 5);

    r.nao(QStringLiteral("Confirma o Logoff?"));
    j.logoff();
    EXPECT_EQ(NivelUsuario, 5);
    EXPECT_TRUE(j.rotuloLogoff()->isVisible());

    r.sim(QStringLiteral("Confirma o Logoff?"));
    j.logoff();
    EXPECT_EQ(NivelUsuario, 0);
    EXPECT_EQ(NomeUsuario, QStringLiteral("Ana")); // kept until the next login
    EXPECT_TRUE(j.painelSenha()->isVisible());
    EXPECT_FALSE(j.rotuloLogoff()->isVisible());
    EXPECT_FALSE(j.painelModulos()->isEnabled());
    EXPECT_FALSE(botaoHabilitado(QStringLiteral("Image8")));
    EXPECT_TRUE(j.campoSenha()->text().isEmpty());

    // A failed login right after works with level 0: nothing opens.
    acessar(QStringLiteral("Ana"), QStringLiteral("errada"));
    EXPECT_EQ(NivelUsuario, 0);
    EXPECT_FALSE(Permissao(QStringLiteral("Caixa")));
    definirNivel(QStringLiteral("Caixa"), 0);
    EXPECT_TRUE(Permissao(QStringLiteral("Caixa")));
}

TEST_F(JanelaTeste, BotoesSeguemOLogin)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    TFrmPrincipal& j = janela();
    // Before a login: the module panel is off, the tools panel on with its buttons off.
    EXPECT_FALSE(j.painelModulos()->isEnabled());
    EXPECT_TRUE(j.painelFerramentas()->isEnabled());
    for (const char* b : {"Image8", "Image16", "Image29", "Image34", "Image2"})
        EXPECT_FALSE(botaoHabilitado(QString::fromLatin1(b))) << b;
    EXPECT_TRUE(j.rotuloVersao()->isEnabled());
    EXPECT_TRUE(j.versao()->isEnabled());

    nivotest::Roteiro r;
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    EXPECT_TRUE(j.painelModulos()->isEnabled());
    for (const char* b : {"Image8", "Image16", "Image15", "Image29", "Image34", "Image40", "Image41", "Image2",
                          "Image36", "Image38", "Image7", "Image13", "Image25"})
        EXPECT_TRUE(botaoHabilitado(QString::fromLatin1(b))) << b;
    // Every caption of the panels is there.
    for (const char* legenda : {"Clientes",
                                "Imóveis",
                                "Caixa",
                                "Aluguéis",
                                "Parcelamento",
                                "Loteamentos",
                                "Lotes",
                                "Carnês",
                                "Contrato",
                                "Boleto",
                                "Contas",
                                "Promissória",
                                "Recibo Autom.",
                                "Recibo",
                                "Comissões",
                                "Divulgar Lista",
                                "Agenda",
                                "Relatório",
                                "Seu Site",
                                "Reajustes",
                                "Sobre",
                                "Tarvel Consultoria",
                                "Atualizar",
                                "Manual",
                                "Importar/Exportar",
                                "Log de ações",
                                "Configurações"}) {
        bool achou = false;
        for (QToolButton* b : j.findChildren<QToolButton*>())
            achou = achou || b->text() == QString::fromUtf8(legenda);
        EXPECT_TRUE(achou) << legenda;
    }
}

TEST_F(JanelaTeste, NiveisDosModulos)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    criarUsuario(QStringLiteral("Chefe"), ProtegeSenha(QStringLiteral("chefe")), 10);
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));

    // The row in lower case governs "Caixa"; level 5 is enough for a row of 5.
    removerNivel(QStringLiteral("Caixa"));
    definirNivel(QStringLiteral("caixa"), 5);
    j.botao(QStringLiteral("Image8"))->click();
    EXPECT_EQ(FormTeste::construidos, 1);
    EXPECT_TRUE(r.mensagens().isEmpty());

    // A row of 6 refuses her before the form is built: it never reads a row.
    definirNivel(QStringLiteral("caixa"), 6);
    j.botao(QStringLiteral("Image8"))->click();
    EXPECT_EQ(FormTeste::construidos, 1);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});

    // Without a row the module is refused even to level 10.
    removerNivel(QStringLiteral("caixa"));
    r.sim();
    j.logoff();
    acessar(QStringLiteral("Chefe"), QStringLiteral("chefe"));
    ASSERT_EQ(NivelUsuario, 10);
    r.limparRegistro();
    j.botao(QStringLiteral("Image8"))->click();
    EXPECT_EQ(FormTeste::construidos, 1);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});
}

TEST_F(JanelaTeste, CadaCliqueUmaNovaJanela)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    j.botao(QStringLiteral("Image8"))->click();
    QPointer<FormTeste> primeira = FormTeste::ultimo;
    j.botao(QStringLiteral("Image8"))->click();
    EXPECT_EQ(FormTeste::construidos, 2);
    ASSERT_TRUE(primeira);
    ASSERT_TRUE(FormTeste::ultimo);
    EXPECT_NE(primeira.data(), FormTeste::ultimo.data());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(FormTeste::ultimo->isVisible());
    // Closing a form frees it.
    primeira->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(primeira);
}

TEST_F(JanelaTeste, ManualPedeDireitoEArquivo)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    removerNivel(QStringLiteral("Manual"));
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    j.abrirManual();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem privilégios para acessar este recurso")});
    r.limparRegistro();
    definirNivel(QStringLiteral("Manual"), 1);
    j.abrirManual();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("O arquivo especificado não foi encontrado.")});
}

// The manual opens in the program's own window (no web browser needed): its
// links are followed there with the keyboard, "< Voltar" goes back, and a
// second click on "Manual" brings the same window to the front.
TEST_F(JanelaTeste, ManualAbreNaJanelaDoPrograma)
{
    QDir pasta(amb->pastaPrograma());
    ASSERT_TRUE(pasta.mkpath(QStringLiteral("manual")));
    auto escrever = [&](const QString& nome, const QByteArray& html) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    escrever(QStringLiteral("manual/index.html"),
             "<html><head><meta charset=\"utf-8\"><title>Manual</title></head><body>"
             "<h1>Índice do manual</h1><p><a href=\"caixa.html\">Caixa</a></p></body></html>");
    escrever(QStringLiteral("manual/caixa.html"),
             "<html><head><meta charset=\"utf-8\"></head><body><h1>Livro Caixa</h1></body></html>");
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    definirNivel(QStringLiteral("Manual"), 1);
    nivotest::Roteiro r;
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    janela().abrirManual();
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
    ASSERT_NE(FrmAjuda, nullptr);
    QPointer<TFrmAjuda> ajuda = FrmAjuda;
    EXPECT_TRUE(ajuda->isVisible());
    EXPECT_EQ(ajuda->windowTitle(), QStringLiteral("Manual do Nivo"));
    EXPECT_TRUE(ajuda->pagina().path().endsWith(QStringLiteral("manual/index.html")));
    EXPECT_TRUE(ajuda->navegador()->toPlainText().contains(QStringLiteral("Índice do manual")));
    EXPECT_FALSE(ajuda->botaoVoltar()->isEnabled());

    // Tab to the link and Enter, as a clerk without a mouse would.
    ajuda->navegador()->setFocus();
    QTest::keyClick(ajuda->navegador(), Qt::Key_Tab);
    QTest::keyClick(ajuda->navegador(), Qt::Key_Return);
    EXPECT_TRUE(ajuda->pagina().path().endsWith(QStringLiteral("manual/caixa.html")));
    EXPECT_TRUE(ajuda->navegador()->toPlainText().contains(QStringLiteral("Livro Caixa")));
    ASSERT_TRUE(ajuda->botaoVoltar()->isEnabled());
    QTest::mouseClick(ajuda->botaoVoltar(), Qt::LeftButton);
    EXPECT_TRUE(ajuda->pagina().path().endsWith(QStringLiteral("manual/index.html")));
    EXPECT_TRUE(ajuda->botaoAvancar()->isEnabled());

    janela().abrirManual();
    EXPECT_EQ(FrmAjuda, ajuda.data());
    ajuda->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ajuda);
}

TEST_F(JanelaTeste, AtualizarSemDireito)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    removerNivel(QStringLiteral("Atualizar"));
    nivotest::Roteiro r;
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    janela().atualizar();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem privilégios para acessar este recurso")});
}

TEST_F(JanelaTeste, UsuarioSomenteLeitura)
{
    criarUsuario(QStringLiteral("Leo"), ProtegeSenha(QStringLiteral("leo")), 5, true);
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    nivotest::Roteiro r;
    acessar(QStringLiteral("Leo"), QStringLiteral("leo"));
    EXPECT_TRUE(dm->TblCliente->readOnly());
    EXPECT_TRUE(banco().somenteLeitura());
    r.sim();
    janela().logoff();
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    EXPECT_FALSE(dm->TblCliente->readOnly());
    EXPECT_FALSE(banco().somenteLeitura());
}

// The main window fits a 1366 x 768 screen (less a panel and the title bar)
// before a login, with the information panel of a level-10 user after it, and
// after a logoff; at that size no button's caption is cut and "Logoff" is
// inside the window. Every button has the same icon size.
TEST_F(JanelaTeste, CabeNumaTelaDe1366Por768)
{
    constexpr int largura = 1366;
    constexpr int altura = 768 - 40 - 32; // a desktop panel and the title bar
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 10);
    TFrmPrincipal& j = janela();
    auto conferir = [&](const char* momento) {
        SCOPED_TRACE(momento);
        QCoreApplication::processEvents();
        const QSize minimo = j.minimumSizeHint().expandedTo(j.minimumSize());
        EXPECT_LE(minimo.width(), largura);
        EXPECT_LE(minimo.height(), altura);
        j.resize(largura, altura);
        QCoreApplication::processEvents();
        EXPECT_LE(j.width(), largura);
        for (QWidget* painel : {j.painelModulos(), j.painelFerramentas()})
            for (QToolButton* b : painel->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                EXPECT_EQ(b->iconSize(), QSize(32, 32)) << b->text().toStdString();
                EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
            }
        if (j.rotuloLogoff()->isVisible()) {
            const QRect r(j.rotuloLogoff()->mapTo(&j, QPoint(0, 0)), j.rotuloLogoff()->size());
            EXPECT_TRUE(j.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width();
        }
    };
    conferir("antes do login");
    nivotest::Roteiro r;
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    ASSERT_EQ(NivelUsuario, 10);
    conferir("depois do login");
    r.sim();
    j.logoff();
    conferir("depois do logoff");
}

// On a desktop whose font is wider than the one the window was laid out on
// (the reviewers' X desktop cut "Tarvel Consultoria") every caption is still
// whole at the size the window opens with: each button at least as wide as
// its caption in its own font, never squeezed below its size hint.
TEST_F(JanelaTeste, LegendasInteirasComFonteMaisLarga)
{
    const QFont antiga = QApplication::font();
    QFont larga = antiga;
    larga.setPointSizeF(antiga.pointSizeF() * 1.4);
    QApplication::setFont(larga);
    const auto restaurar = qScopeGuard([&] { QApplication::setFont(antiga); });
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 10);
    TFrmPrincipal& j = janela();
    nivotest::Roteiro r;
    acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
    auto conferir = [&](const char* momento) {
        SCOPED_TRACE(momento);
        QCoreApplication::processEvents();
        int vistos = 0;
        for (QWidget* painel : {j.painelModulos(), j.painelFerramentas()})
            for (QToolButton* b : painel->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                ++vistos;
                const int legenda = b->fontMetrics().horizontalAdvance(b->text());
                EXPECT_GE(b->width(), legenda) << b->text().toStdString();
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
        EXPECT_GE(vistos, 27);
        const QStringList cortados = textosCortados(&j);
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char('\n')).toStdString();
    };
    conferir("no tamanho em que abre");
    // The smallest the clerk can make it.
    j.resize(1, 1);
    conferir("no menor tamanho");
}

// The buttons' pictures come from the free icon theme when it is installed.
TEST_F(JanelaTeste, IconesDoTema)
{
    TFrmPrincipal& j = janela();
    if (!QIcon::hasThemeIcon(QStringLiteral("configure")))
        GTEST_SKIP() << "tema de ícones Breeze não instalado (breeze-icon-theme)";
    for (const char* nome : {"Image2", "Image34", "Image16", "Image8", "Image11"}) {
        QToolButton* b = j.botao(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_FALSE(b->icon().name().isEmpty()) << nome;
    }
    EXPECT_EQ(j.botao(QStringLiteral("Image2"))->icon().name(), QStringLiteral("configure"));
}

TEST_F(JanelaTeste, CtrlEMostraOsErros)
{
    const QString arquivo = logerros::arquivo();
    QFile::remove(arquivo);
    ASSERT_TRUE(logerros::registrar(QStringLiteral("FrmCaixa"), QStringLiteral("Edit1"), QStringLiteral("primeiro")));
    // A message longer than the column: whole in the cell and in its tip.
    const QString segundo =
        QStringLiteral("segundo: ") + QString(300, QLatin1Char('y')) + QStringLiteral(" e o que fazer.");
    ASSERT_TRUE(logerros::registrar(QStringLiteral("FrmAlugueis"), QString(), segundo));
    TFrmPrincipal& j = janela();
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    // On the window, and with the focus in the login panel's text fields,
    // which would take Ctrl+E for themselves (end of line).
    for (QWidget* alvo :
         {static_cast<QWidget*>(&j), static_cast<QWidget*>(j.campoUsuario()), static_cast<QWidget*>(j.campoSenha())}) {
        SCOPED_TRACE(alvo->objectName().toStdString());
        alvo->setFocus();
        j.campoUsuario()->setText(QStringLiteral("ana"));
        j.campoUsuario()->setCursorPosition(0);
        QTest::keyClick(alvo, Qt::Key_E, Qt::ControlModifier);
        ASSERT_NE(FrmErros, nullptr);
        EXPECT_TRUE(FrmErros->isVisible());
        EXPECT_EQ(FrmErros->windowTitle(), QStringLiteral("Controle de Erros"));
        QTableWidget* g = FrmErros->grade();
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("Janela"));
        EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("FrmCaixa"));
        EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("Edit1"));
        EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("primeiro"));
        EXPECT_EQ(g->item(1, 3)->text(), segundo);
        EXPECT_EQ(g->item(1, 3)->toolTip(), segundo);
        // The field did not take the key: its cursor stayed where it was.
        EXPECT_EQ(j.campoUsuario()->cursorPosition(), 0);
        FrmErros->close();
        QCoreApplication::processEvents();
        j.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    }
    QFile::remove(arquivo);
}

TEST_F(JanelaTeste, MostrarALimpezaRoda)
{
    banco().executar(QStringLiteral("INSERT INTO alugueis (imovel, iptu, agua) VALUES (?, ?, ?)"),
                     {7, QVariant(), 12.5});
    janela();
    EXPECT_EQ(banco().valor(QStringLiteral("SELECT iptu FROM alugueis WHERE imovel = ?"), {7}).toDouble(), 0.0);
    EXPECT_FALSE(banco().valor(QStringLiteral("SELECT iptu FROM alugueis WHERE imovel = ?"), {7}).isNull());
    EXPECT_EQ(banco().valor(QStringLiteral("SELECT agua FROM alugueis WHERE imovel = ?"), {7}).toDouble(), 12.5);
}

} // namespace

// The tools panel's forms: settings and import/export for level 10 only (the
// seeded levels), the action log for everyone; a refused user never gets the
// form built.
TEST_F(JanelaTeste, FerramentasSeguemONivelDoModulo)
{
    criarUsuario(QStringLiteral("Ana"), ProtegeSenha(QStringLiteral("certa")), 5);
    criarUsuario(QStringLiteral("Chefe"), ProtegeSenha(QStringLiteral("chefe")), 10);
    struct Caso {
        const char* botao;
        const char* form;
        bool paraNivelCinco;
    };
    const Caso casos[] = {
        {"Image2", "FrmConfiguracoes", false},
        {"Image36", "FrmImportacao", false},
        {"Image38", "FrmLog", true},
    };
    auto abertos = [](const char* nome) {
        QList<QWidget*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nome) && w->isVisible())
                l << w;
        return l;
    };
    nivotest::Roteiro r;
    TFrmPrincipal& j = janela();
    for (const bool chefe : {false, true}) {
        if (chefe) {
            r.sim();
            j.logoff();
            acessar(QStringLiteral("Chefe"), QStringLiteral("chefe"));
        } else {
            acessar(QStringLiteral("Ana"), QStringLiteral("certa"));
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.botao) + (chefe ? " nível 10" : " nível 5"));
            r.limparRegistro();
            j.botao(QString::fromLatin1(c.botao))->click();
            const QList<QWidget*> forms = abertos(c.form);
            if (chefe || c.paraNivelCinco) {
                ASSERT_EQ(forms.size(), 1);
                EXPECT_TRUE(r.mensagens().isEmpty());
                forms.first()->close();
            } else {
                EXPECT_TRUE(forms.isEmpty());
                EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Sem permissões para acessar este recurso")});
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
