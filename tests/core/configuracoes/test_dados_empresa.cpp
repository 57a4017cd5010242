// The company data form: the empty table ("Insira os dados", the row created
// by "Salvar"), the logo chosen, shown and saved at once, "Cancelar" after a
// choice, a logo that cannot be read; and the shared heading data and logo.
// Its window and its global; its rules without a window.
#include "core/dados_empresa.h"
#include "core/configuracoes_combo.h"
#include "core/dados_empresa_regras.h"
#include "core/logotipo.h"
#include "modelo/log_erros.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "tests/support/config_teste.h"
#include "tests/support/util.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace configteste;
using ui::BotaoBarra;

template <typename B>
class DadosEmpresa : public ConfigTeste<B> {
public:
    void TearDown() override
    {
        dados.reset();
        ConfigTeste<B>::TearDown();
    }
    TFrmDados& abrirDados()
    {
        dados = std::make_unique<TFrmDados>();
        dados->show();
        return *dados;
    }
    db::Table& tbl() { return *this->dm->TblDados; }
    template <typename W>
    W* campo(const char* nome)
    {
        W* w = qobject_cast<W*>(dados->controle(QString::fromUtf8(nome)));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    QVariant coluna(const char* coluna)
    {
        return this->valor(QStringLiteral("SELECT %1 FROM dados ORDER BY codigo").arg(QLatin1String(coluna)));
    }
    // A picture file of the given size.
    QString figura(const QString& nome, QSize tamanho)
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(img.save(caminho));
        return caminho;
    }
    bool previaVazia() { return dados->previa()->pixmap().isNull(); }

    QTemporaryDir pasta;
    std::unique_ptr<TFrmDados> dados;
};
TYPED_TEST_SUITE(DadosEmpresa, Backends, NomesBackends);

TYPED_TEST(DadosEmpresa, TabelaVaziaInsiraOsDadosESalvarCriaALinha)
{
    this->banco().executar(QStringLiteral("DELETE FROM dados"));
    this->tbl().refresh();
    TFrmDados& f = this->abrirDados();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dados da Imobiliária"));
    EXPECT_EQ(f.status(), QStringLiteral("Insira os dados"));
    EXPECT_TRUE(this->template campo<ui::EditDados>("Nome")->text().isEmpty());
    EXPECT_TRUE(this->previaVazia());
    // Only "Salvar", "Cancelar" and "Sair".
    EXPECT_TRUE(f.barra()->botao(BotaoBarra::Novo)->isHidden());
    EXPECT_TRUE(f.barra()->botao(BotaoBarra::Excluir)->isHidden());
    EXPECT_FALSE(f.barra()->botao(BotaoBarra::Salvar)->isHidden());

    digitar(this->template campo<ui::EditDados>("Nome"), QStringLiteral("Imobiliária Horizonte"));
    digitar(this->template campo<ui::EditMascara>("Cnpj"), QStringLiteral("12345678000195"));
    digitar(this->template campo<ui::EditMascara>("Telefone"), QStringLiteral("1133334444"));
    digitar(this->template campo<ui::EditDados>("Creci"), QStringLiteral("J-12345"));
    EXPECT_EQ(this->tbl().state(), db::Estado::Insercao);
    EXPECT_EQ(this->contar(QStringLiteral("dados")), 0);
    clicar(f.barra()->botao(BotaoBarra::Salvar));
    EXPECT_EQ(f.status(), QStringLiteral("Registro Salvo"));
    EXPECT_EQ(this->contar(QStringLiteral("dados")), 1);
    EXPECT_EQ(this->coluna("nome").toString(), QStringLiteral("Imobiliária Horizonte"));
    EXPECT_EQ(this->coluna("cnpj").toString(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(this->coluna("telefone").toString(), QStringLiteral("(11)3333-4444"));
    const auto log = this->log(QStringLiteral("TblDados"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().campo1, QStringLiteral("Imobiliária Horizonte"));

    // What every print's heading takes.
    const relatorio::DadosEmpresa d = logotipo::dadosEmpresa(this->banco());
    EXPECT_EQ(d.nome, QStringLiteral("Imobiliária Horizonte"));
    EXPECT_EQ(d.creci, QStringLiteral("J-12345"));
    EXPECT_EQ(d.cnpj, QStringLiteral("12.345.678/0001-95"));
}

TYPED_TEST(DadosEmpresa, LogotipoEscolhidoMostradoEGravado)
{
    const QString antigo = this->figura(QStringLiteral("antigo.png"), QSize(40, 20));
    const QString novo = this->figura(QStringLiteral("novo.png"), QSize(300, 100));
    this->banco().executar(QStringLiteral("UPDATE dados SET logotipo = ?"), {antigo});
    this->tbl().refresh();
    TFrmDados& f = this->abrirDados();
    // Shown at once with the form.
    EXPECT_FALSE(this->previaVazia());
    EXPECT_EQ(f.logotipo()->text(), antigo);

    {
        // The dialog cancelled: the stored path stays.
        nivotest::Roteiro r;
        r.cancelar();
        clicar(f.botaoLogotipo());
    }
    EXPECT_EQ(this->coluna("logotipo").toString(), antigo);
    {
        nivotest::Roteiro r;
        r.arquivo(novo);
        clicar(f.botaoLogotipo());
        EXPECT_TRUE(r.mensagens().isEmpty());
    }
    // Written, shown and saved at once: the full path.
    EXPECT_EQ(f.logotipo()->text(), novo);
    EXPECT_EQ(this->coluna("logotipo").toString(), novo);
    EXPECT_EQ(this->tbl().state(), db::Estado::Navegacao);
    EXPECT_FALSE(this->previaVazia());
    EXPECT_LE(f.previa()->pixmap().width(), f.previa()->width());

    // "Cancelar" afterwards does not bring the old path back: it was posted.
    digitar(this->template campo<ui::EditDados>("Bairro"), QStringLiteral("Centro"));
    {
        nivotest::Roteiro r;
        r.ok(ui::BarraRegistro::PerguntaCancelar);
        clicar(f.barra()->botao(BotaoBarra::Cancelar));
    }
    EXPECT_EQ(f.status(), QStringLiteral("Registro Cancelado"));
    EXPECT_EQ(f.logotipo()->text(), novo);
    EXPECT_EQ(this->coluna("logotipo").toString(), novo);
    EXPECT_FALSE(this->previaVazia());

    // The shared routine every print uses.
    const QImage logo = logotipo::logotipoEmpresa(this->banco());
    EXPECT_EQ(logo.size(), QSize(300, 100));
}

TYPED_TEST(DadosEmpresa, LogotipoQueNaoSeLeDeixaAPreviaVazia)
{
    const QString sumiu = this->pasta.filePath(QStringLiteral("sumiu.png"));
    const QString quebrado = this->pasta.filePath(QStringLiteral("quebrado.png"));
    nivotest::escreverArquivo(quebrado, QByteArray("isto não é uma figura"));
    this->banco().executar(QStringLiteral("UPDATE dados SET logotipo = ?"), {sumiu});
    this->tbl().refresh();
    // The error log hears of it (not only the diagnostic output).
    static QStringList registrados;
    registrados.clear();
    logerros::definirRegistroDeErros([](const QString& m) { registrados << m; });
    this->abrirDados();
    EXPECT_TRUE(this->previaVazia());
    EXPECT_EQ(this->dados->logotipo()->text(), sumiu);
    ASSERT_FALSE(registrados.isEmpty());
    EXPECT_TRUE(registrados.front().contains(QStringLiteral("não foi encontrado")))
        << registrados.front().toStdString();
    registrados.clear();
    EXPECT_TRUE(logotipo::logotipoEmpresa(this->banco()).isNull());
    EXPECT_EQ(registrados.size(), 1);
    logerros::definirRegistroDeErros(nullptr);

    QString erro;
    EXPECT_TRUE(logotipo::carregarLogotipo(sumiu, &erro).isNull());
    EXPECT_TRUE(erro.contains(QStringLiteral("não foi encontrado")));
    EXPECT_TRUE(logotipo::carregarLogotipo(quebrado, &erro).isNull());
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(logotipo::carregarLogotipo(QString(), &erro).isNull());
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_TRUE(logotipo::logotipoEmpresa(this->banco()).isNull());
}

// The state is chosen among the 27; the number's check digits are warned
// about when the clerk leaves its box, and the value stays and is saved.
TYPED_TEST(DadosEmpresa, EstadosECnpjConferido)
{
    TFrmDados& f = this->abrirDados();
    auto* uf = this->template campo<QComboBox>("UF");
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->count(), 27);
    EXPECT_EQ(uf->itemText(0), QStringLiteral("AC"));
    EXPECT_EQ(uf->itemText(26), QStringLiteral("TO"));
    EXPECT_FALSE(uf->isEditable());
    auto* combo = qobject_cast<configuracoes::ComboDados*>(uf);
    ASSERT_NE(combo, nullptr);
    combo->escolher(QStringLiteral("MG"));

    auto* cnpj = this->template campo<ui::EditMascara>("Cnpj");
    {
        nivotest::Roteiro r;
        digitar(cnpj, QStringLiteral("11222333000180"));
        sair(cnpj);
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("CNPJ inválido")});
    }
    {
        nivotest::Roteiro r;
        digitar(cnpj, QStringLiteral("11222333000181"));
        sair(cnpj);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    {
        nivotest::Roteiro r;
        clicar(f.barra()->botao(BotaoBarra::Salvar));
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(this->coluna("uf").toString(), QStringLiteral("MG"));
    EXPECT_EQ(this->coluna("cnpj").toString(), QStringLiteral("11.222.333/0001-81"));
}

TEST(RegrasDadosEmpresa, DigitosDoCpfEDoCnpj)
{
    using dadosempresa::ValidaCNPJ;
    using dadosempresa::ValidaCPF;
    EXPECT_EQ(ValidaCPF(QStringLiteral("111.111.111-11")), true);
    EXPECT_EQ(ValidaCPF(QStringLiteral("123.456.789-09")), true);
    EXPECT_EQ(ValidaCPF(QStringLiteral("123.456.789-00")), false);
    EXPECT_EQ(ValidaCPF(QStringLiteral("123.456.789")), false); // 9 digits: a verdict, and no check digits
    EXPECT_EQ(ValidaCPF(QStringLiteral("1234567")), std::nullopt);
    EXPECT_EQ(ValidaCNPJ(QStringLiteral("11.222.333/0001-81")), true);
    EXPECT_EQ(ValidaCNPJ(QStringLiteral("11.222.333/0001-80")), false);
    EXPECT_EQ(ValidaCNPJ(QStringLiteral("12.345.678/0001-95")), true);
    EXPECT_EQ(ValidaCNPJ(QStringLiteral("11.222.333/0001")), false);
    EXPECT_EQ(ValidaCNPJ(QStringLiteral("11.222.333")), std::nullopt);
    EXPECT_EQ(dadosempresa::avisoDocumento(QStringLiteral("11.222.333/0001-80")), QStringLiteral("CNPJ inválido"));
    EXPECT_EQ(dadosempresa::avisoDocumento(QStringLiteral("123.456.789-00")), QStringLiteral("CPF inválido"));
    EXPECT_EQ(dadosempresa::avisoDocumento(QStringLiteral("123.456.789-09")), QString());
    EXPECT_EQ(dadosempresa::avisoDocumento(QString()), QString());
    EXPECT_EQ(dadosempresa::estados().size(), 27);
}

TYPED_TEST(DadosEmpresa, AbertoPelasConfiguracoes)
{
    this->abrir();
    ASSERT_EQ(FrmDados, nullptr);
    clicar(this->template achar<QToolButton>("Image10"));
    ASSERT_NE(FrmDados, nullptr);
    EXPECT_TRUE(FrmDados->isVisible());
    EXPECT_TRUE(FrmDados->testAttribute(Qt::WA_DeleteOnClose));
    FrmDados->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmDados, nullptr);
    nivotest::Roteiro r;
    this->form->close();
}

TYPED_TEST(DadosEmpresa, JanelaDoModuloEGlobalDaUltimaAberta)
{
    QWidget principal;
    principal.setGeometry(50, 40, 1000, 700);
    principal.show();
    ASSERT_EQ(FrmDados, nullptr);
    TFrmDados* primeira = abrirDados(&principal);
    QPointer<TFrmDados> p1 = primeira;
    EXPECT_EQ(FrmDados, primeira);
    EXPECT_TRUE(primeira->isWindow());
    EXPECT_EQ(primeira->objectName(), QStringLiteral("FrmDados"));
    EXPECT_EQ(primeira->size(), QSize(792, 566));
    EXPECT_EQ(primeira->minimumSize(), primeira->maximumSize());
    // Every field's control by its field, named after it; the logo's too.
    for (const char* campo : {"Nome", "Endereco", "Cep", "UF", "Cnpj", "Ie", "Profissao"}) {
        QWidget* w = primeira->controle(QString::fromLatin1(campo));
        ASSERT_NE(w, nullptr) << campo;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(campo));
    }
    EXPECT_EQ(primeira->controle(QStringLiteral("logotipo")), primeira->logotipo());
    EXPECT_EQ(primeira->controle(QStringLiteral("Codigo")), nullptr);
    // Centred on the main window.
    EXPECT_EQ(primeira->pos(), principal.frameGeometry().center() - QPoint(792 / 2, 566 / 2));

    // A second one is the latest; closing it gives the global back to the first.
    QPointer<TFrmDados> p2 = abrirDados(&principal);
    EXPECT_EQ(FrmDados, p2.data());
    p2->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p2.isNull());
    EXPECT_EQ(FrmDados, primeira);
    ASSERT_FALSE(p1.isNull());
    p1->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p1.isNull());
    EXPECT_EQ(FrmDados, nullptr);
}

TYPED_TEST(DadosEmpresa, RegrasSemJanela)
{
    const QString figura = this->figura(QStringLiteral("logo.png"), QSize(10, 10));
    db::Table& t = this->tbl();
    // No row: no path.
    this->banco().executar(QStringLiteral("DELETE FROM dados"));
    t.refresh();
    EXPECT_TRUE(dadosempresa::caminhoLogotipo(t).isEmpty());
    // A row being inserted: what was written into it, before it is posted.
    t.insert();
    ASSERT_TRUE(dadosempresa::escreverLogotipo(t, figura));
    EXPECT_EQ(dadosempresa::caminhoLogotipo(t), figura);
    EXPECT_EQ(this->contar(QStringLiteral("dados")), 0);
    t.post();
    EXPECT_EQ(this->coluna("logotipo").toString(), figura);

    // The first row when the table browses, from wherever the cursor stands.
    this->banco().executar(QStringLiteral("INSERT INTO dados (nome, logotipo) VALUES (?, ?)"),
                           {QStringLiteral("Segunda"), QStringLiteral("/outro/logo.png")});
    t.refresh();
    t.last();
    EXPECT_EQ(dadosempresa::caminhoLogotipo(t), QStringLiteral("/outro/logo.png"));
    dadosempresa::mostrarPrimeiro(t);
    EXPECT_EQ(dadosempresa::caminhoLogotipo(t), figura);
    // A table closed: nothing, and no error.
    t.close();
    EXPECT_TRUE(dadosempresa::caminhoLogotipo(t).isEmpty());
    dadosempresa::mostrarPrimeiro(t);
    t.open();

    // Every format the pictures are read in, then all files.
    const QString filtro = dadosempresa::filtroImagens();
    EXPECT_TRUE(filtro.startsWith(QStringLiteral("Imagens (")));
    EXPECT_TRUE(filtro.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(filtro.contains(QStringLiteral("*.jpg")) || !QImageReader::supportedImageFormats().contains("jpg"));
    EXPECT_TRUE(filtro.endsWith(QStringLiteral(";;Todos os arquivos (*)")));
}
