// The notes screen and the lot booklet's inputs offscreen, driven as a clerk
// would: a note typed and saved with its words, a series asked for through the
// input boxes, the filter with "Excluir Todas", the print of the current note
// to PDF (an edited and a new note as shown), and the booklet's dates refused
// or printed.
#include "lots/carne_lote/carne_lote.h"
#include "lots/promissorias/promissoria.h"
#include "lots/promissorias/promissorias_regras.h"
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "tests/support/regras_teste.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace regrasteste;

namespace {

// Types into a control key by key, as the clerk does, and leaves it.
void digitar(QWidget* w, const QString& texto)
{
    ASSERT_NE(w, nullptr);
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    for (const QChar c : texto) {
        const int tecla = c.isDigit() ? Qt::Key_0 + c.digitValue() : 0;
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
    QFocusEvent fora(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &fora);
}

template <typename B>
class TelaPromissoria : public RegrasTeste<B> {
public:
    db::Table& notas() { return *this->dm->TblPromissoria; }
    int contarNotas() { return contar(this->banco(), QStringLiteral("promissoria")); }
    // A note as the clerk types it, saved with the toolbar.
    void novaNota(TFrmPromissoria& f, const QString& venc, const QString& valor)
    {
        f.barra()->botao(ui::BotaoBarra::Novo)->click();
        digitar(f.controle(QStringLiteral("Vencimento")), venc);
        digitar(f.controle(QStringLiteral("Valor")), valor);
        digitar(f.controle(QStringLiteral("Emitente")), QStringLiteral("Maria Souza"));
        digitar(f.controle(QStringLiteral("Bairro")), QStringLiteral("Campinas"));
        f.favorecidoImobiliaria()->click();
        f.barra()->botao(ui::BotaoBarra::Salvar)->click();
    }
    QTemporaryDir pasta;
};
TYPED_TEST_SUITE(TelaPromissoria, Backends, NomesBackends);

TYPED_TEST(TelaPromissoria, NotaSalvaComAsPalavrasEClienteSoComCliente)
{
    nivotest::Roteiro r;
    TFrmPromissoria f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Nota Promissória"));
    EXPECT_FALSE(f.clientes()->isEnabled());
    this->novaNota(f, QStringLiteral("05/03/2031"), QStringLiteral("1500,50"));
    EXPECT_EQ(f.barra()->status(), QStringLiteral("Registro Salvo"));
    ASSERT_EQ(this->contarNotas(), 1);
    db::Table& t = this->notas();
    EXPECT_EQ(t.campo(campos::Promissoria::DataExtenso).asString(),
              QString::fromUtf8("Cinco dia(s) do mês de Março do ano de Dois Mil e Trinta e Um"));
    EXPECT_EQ(t.campo(campos::Promissoria::ValorExtenso).asString(),
              QStringLiteral("Um Mil e Quinhentos Reais, e Cinquenta Centavos."));
    EXPECT_FALSE(t.campo(campos::Promissoria::Pago).asBoolean());
    EXPECT_EQ(t.campo(campos::Promissoria::Data).asDate(), agoraDoTeste.date());
    EXPECT_EQ(t.campo(campos::Promissoria::QuemFavorecido).asInteger(), 2);
    EXPECT_FALSE(f.clientes()->isEnabled());
    f.favorecidoCliente()->click();
    EXPECT_TRUE(f.clientes()->isEnabled());
    EXPECT_EQ(t.state(), db::Estado::Edicao);
    f.barra()->botao(ui::BotaoBarra::Salvar)->click();
    EXPECT_EQ(t.campo(campos::Promissoria::QuemFavorecido).asInteger(), 1);
    // CPF and CNPJ masks.
    f.opcaoCnpj()->click();
    EXPECT_TRUE(f.editCpf()->inputMask().startsWith(QStringLiteral("00.000.000/0000-00")))
        << f.editCpf()->inputMask().toStdString();
    f.opcaoCpf()->click();
    EXPECT_TRUE(f.editCpf()->inputMask().startsWith(QStringLiteral("000.000.000-00")))
        << f.editCpf()->inputMask().toStdString();
    EXPECT_EQ(TFrmPromissoria::PorExtenso(1.5), QStringLiteral("Um Real, e Cinquenta Centavos."));
}

// Two notes typed and saved with the toolbar, then the first one's value
// corrected: one "Salvar" row for each save, naming the note written with its
// due date and value as saved.
TYPED_TEST(TelaPromissoria, LogDeAcoesNomeiaCadaNotaGravada)
{
    nivotest::Roteiro r;
    TFrmPromissoria f;
    f.show();
    this->novaNota(f, QStringLiteral("05/03/2031"), QStringLiteral("1500,50"));
    this->novaNota(f, QStringLiteral("10/04/2031"), QStringLiteral("250,00"));
    ASSERT_EQ(this->contarNotas(), 2);
    auto codigo = [&](const QDate& vencimento) {
        return this->banco()
            .valor(QStringLiteral("SELECT codigo FROM promissoria WHERE vencimento = ?"), {vencimento})
            .toString();
    };
    const QString primeira = codigo(QDate(2031, 3, 5));
    const QString segunda = codigo(QDate(2031, 4, 10));
    ASSERT_NE(primeira, segunda);

    db::Table& t = this->notas();
    ASSERT_TRUE(t.locate(QString::fromLatin1(campos::Promissoria::Codigo), primeira.toInt()));
    digitar(f.controle(QStringLiteral("Valor")), QStringLiteral("1600,00"));
    f.barra()->botao(ui::BotaoBarra::Salvar)->click();
    EXPECT_EQ(f.barra()->status(), QStringLiteral("Registro Salvo"));

    const QList<LinhaLog> log = this->log(QStringLiteral("TblPromissoria"));
    ASSERT_EQ(log.size(), 3);
    const QStringList esperado[] = {
        {QStringLiteral("Salvar"), primeira, QStringLiteral("05/03/2031"), QStringLiteral("1500,5")},
        {QStringLiteral("Salvar"), segunda, QStringLiteral("10/04/2031"), QStringLiteral("250")},
        {QStringLiteral("Salvar"), primeira, QStringLiteral("05/03/2031"), QStringLiteral("1600")},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((QStringList{log[i].operacao, log[i].referencia, log[i].campo1, log[i].campo2})
                      .join(QLatin1Char('|'))
                      .toStdString(),
                  esperado[i].join(QLatin1Char('|')).toStdString());
    }
}

TYPED_TEST(TelaPromissoria, SeriePelasCaixasDeEntrada)
{
    nivotest::Roteiro r;
    TFrmPromissoria f;
    f.show();
    this->novaNota(f, QStringLiteral("31/12/2014"), QStringLiteral("100"));
    const QString pergunta = QStringLiteral("[Sim] - Gerar as promissórias com o dia do vencimento fixo\r[Não] - Gerar "
                                            "as promissórias utilizando um intervalo de dias");
    // Day 0: refused, nothing made.
    r.sim(QStringLiteral("Deseja realmente gerar série desta promissória?"))
        .digitar(QStringLiteral("4"), QStringLiteral("Informe o número de promissórias desejadas (com a atual)"))
        .sim(pergunta)
        .digitar(QStringLiteral("0"), QStringLiteral("Informe o dia de vencimento das promissórias"));
    f.botaoSerie()->click();
    EXPECT_EQ(r.mensagens(), QStringList{promissorias::MsgDiaInvalido});
    EXPECT_EQ(this->contarNotas(), 1);
    // An empty series.
    r.limparRegistro();
    r.sim(QStringLiteral("Deseja realmente gerar série desta promissória?")).digitar(QStringLiteral("0"));
    f.botaoSerie()->click();
    EXPECT_EQ(r.mensagens(), QStringList{promissorias::MsgNumeroInvalido});
    // Fixed day 30.
    r.limparRegistro();
    r.sim(QStringLiteral("Deseja realmente gerar série desta promissória?"))
        .digitar(QStringLiteral("4"))
        .sim(pergunta)
        .digitar(QStringLiteral("30"));
    f.botaoSerie()->click();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Série de promissórias geradas com sucesso: 4 promissórias.")});
    EXPECT_EQ(this->contarNotas(), 4);
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT COUNT(*) FROM promissoria WHERE vencimento = ?"), {QDate(2015, 2, 28)})
                  .toInt(),
              1);
    EXPECT_EQ(this->notas().campo(campos::Promissoria::Numero).asString(), QStringLiteral("1/4"));
}

TYPED_TEST(TelaPromissoria, FiltrarExcluirTodasEImprimirANotaAtual)
{
    nivotest::Roteiro r;
    TFrmPromissoria f;
    f.show();
    this->novaNota(f, QStringLiteral("10/01/2015"), QStringLiteral("100"));
    this->novaNota(f, QStringLiteral("10/02/2015"), QStringLiteral("200"));
    this->novaNota(f, QStringLiteral("10/03/2015"), QStringLiteral("300"));
    f.barra()->botao(ui::BotaoBarra::Pesquisar)->click();
    EXPECT_TRUE(f.pesquisa()->isVisible());
    f.vencimentoInicial()->setText(QStringLiteral("01/02/2015"));
    f.vencimentoFinal()->setText(QStringLiteral("31/03/2015"));
    f.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
    EXPECT_EQ(this->notas().recordCount(), 2);

    // Printing the current note switches the filter off.
    const QString pdf = this->pasta.filePath(QStringLiteral("nota.pdf"));
    r.nao(QStringLiteral("Imprimir série?")).destino(DestinoImpressao::Pdf).arquivo(pdf);
    EXPECT_TRUE(f.imprimir());
    EXPECT_FALSE(this->notas().filtered());
    const QString t = apoio::compactar(apoio::paginasPdf(pdf).join(' '));
    EXPECT_EQ(t.count(QStringLiteral("Vencimento em")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Emitente Maria Souza"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor 200,00"))) << t.toStdString(); // the current note, the last saved

    // A range that is not a number.
    r.sim(QStringLiteral("Imprimir série?")).digitar(QStringLiteral("1")).digitar(QStringLiteral("x"));
    EXPECT_FALSE(f.imprimir());
    EXPECT_TRUE(r.mostrou(QStringLiteral("Número informado é inválido.  Refaça a operação")));

    f.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
    EXPECT_EQ(this->notas().recordCount(), 2);
    r.sim(QStringLiteral("Deseja realmente excluir todas as promissórias do filtro?"))
        .nao(QStringLiteral("PROCESSO SEM VOLTA!  Continua?"));
    f.findChild<QPushButton*>(QStringLiteral("Label24"))->click();
    EXPECT_EQ(this->contarNotas(), 3);
    r.sim(QStringLiteral("Deseja realmente excluir todas as promissórias do filtro?"))
        .sim(QStringLiteral("PROCESSO SEM VOLTA!  Continua?"));
    f.findChild<QPushButton*>(QStringLiteral("Label24"))->click();
    EXPECT_EQ(this->contarNotas(), 1);
    f.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(this->notas().recordCount(), 1);
    EXPECT_TRUE(f.vencimentoInicial()->text().remove(QLatin1Char('/')).trimmed().isEmpty());
}

// "Imprimir" prints what the screen shows: a note being edited is saved first
// (its words with it), and a new note not yet saved prints itself, not an
// empty page. A series started from a note being typed saves it with its words.
TYPED_TEST(TelaPromissoria, ImprimeANotaComoEstaNaTela)
{
    nivotest::Roteiro r;
    TFrmPromissoria f;
    f.show();
    this->novaNota(f, QStringLiteral("10/01/2015"), QStringLiteral("100"));
    digitar(f.controle(QStringLiteral("Valor")), QStringLiteral("250"));
    ASSERT_EQ(this->notas().state(), db::Estado::Edicao);
    const QString pdf = this->pasta.filePath(QStringLiteral("editada.pdf"));
    r.nao(QStringLiteral("Imprimir série?")).destino(DestinoImpressao::Pdf).arquivo(pdf);
    EXPECT_TRUE(f.imprimir());
    QString t = apoio::compactar(apoio::paginasPdf(pdf).join(' '));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor 250,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Duzentos e Cinquenta Reais"))) << t.toStdString();
    EXPECT_EQ(this->notas().state(), db::Estado::Navegacao);
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT valor FROM promissoria")).toDouble(), 250);

    f.barra()->botao(ui::BotaoBarra::Novo)->click();
    digitar(f.controle(QStringLiteral("Vencimento")), QStringLiteral("10/02/2015"));
    digitar(f.controle(QStringLiteral("Valor")), QStringLiteral("300"));
    digitar(f.controle(QStringLiteral("Emitente")), QStringLiteral("João Lima"));
    const QString nova = this->pasta.filePath(QStringLiteral("nova.pdf"));
    r.nao(QStringLiteral("Imprimir série?")).destino(DestinoImpressao::Pdf).arquivo(nova);
    EXPECT_TRUE(f.imprimir());
    t = apoio::compactar(apoio::paginasPdf(nova).join(' '));
    EXPECT_TRUE(t.contains(QStringLiteral("Emitente João Lima"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor 300,00"))) << t.toStdString();
    EXPECT_EQ(this->contarNotas(), 2);

    f.barra()->botao(ui::BotaoBarra::Novo)->click();
    digitar(f.controle(QStringLiteral("Vencimento")), QStringLiteral("10/03/2015"));
    digitar(f.controle(QStringLiteral("Valor")), QStringLiteral("400"));
    r.sim(QStringLiteral("Deseja realmente gerar série desta promissória?")).digitar(QStringLiteral("1"));
    r.sim().digitar(QStringLiteral("10"));
    f.botaoSerie()->click();
    EXPECT_EQ(this->banco()
                  .valor(QStringLiteral("SELECT valorextenso FROM promissoria WHERE valor = 400"))
                  .toString(),
              QStringLiteral("Quatrocentos Reais."));
}

TYPED_TEST(TelaPromissoria, CarneDoLoteRecusaDataEImprime)
{
    auto& b = this->banco();
    b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (3, 'Jardim')"));
    b.executar(QStringLiteral("INSERT INTO lotes_ (codigo, loteamento, quadra, lote) VALUES (45, 3, 'B', 7)"));
    for (int k = 1; k <= 3; ++k)
        b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, vencimento, pagar, "
                                  "barras) VALUES (3, 'B', 7, ?, ?, 850, ?)"),
                   {QStringLiteral("%1/3").arg(k), QDate(2015, k, 10), double(34570 + k)});
    nivotest::Roteiro r;
    TFrmCarneLote f(45);
    f.show();
    // Room for the title "Imprimir Carnê" whole in a title bar (a larger bold
    // font than the window's, beside the icon and three buttons): it was cut
    // to "Imprimir C...nê" on a window as narrow as its two dates.
    QFont barra = QApplication::font();
    barra.setBold(true);
    barra.setPointSizeF(barra.pointSizeF() * 1.25);
    EXPECT_GE(f.width(), QFontMetrics(barra).horizontalAdvance(f.windowTitle()) + 150);
    f.vencimentoDe()->setText(QStringLiteral("31/02/2015"));
    f.vencimentoAte()->setText(QStringLiteral("31/03/2015"));
    EXPECT_FALSE(f.imprimir());
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("A data \"31/02/2015\" em \"Vencimento de\" não é válida.")});
    EXPECT_TRUE(f.isVisible());
    const QString pdf = this->pasta.filePath(QStringLiteral("carne.pdf"));
    r.destino(DestinoImpressao::Pdf).arquivo(pdf);
    f.vencimentoDe()->setText(QStringLiteral("01/01/2015"));
    f.botaoImprimir()->click();
    EXPECT_FALSE(f.isVisible());
    const QString t = apoio::compactar(apoio::paginasPdf(pdf).join(' '));
    EXPECT_EQ(t.count(QStringLiteral("Nro. docto")), 6) << t.toStdString();
}

} // namespace
