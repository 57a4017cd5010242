// An agency upgraded from an older version, as that version left its
// database: two bank accounts numbering their slips from 1 (account 1 bills
// the rents, account 2 the lot instalments), so slips 1 and 2 are on both, and
// only the payer tells them apart; Tiago has a duplicated person record, and
// slips 4 and 5 were issued to that copy; account 2's slip 3 was deleted long
// ago and left "3" on Helena's October instalment, while account 1's slip 3
// is Rita's; Gabriela's slip 6's number was typed into her August and her
// September rents, and into Rita's October rent; after the upgrade the clerk
// types Rita's "3" into her September rent. The updater's tie step runs, then
// the clerk reads a return of each account, presses "Boleto Pago", takes
// rents at the counter as the messages say, and issues the month's slips: no
// payment reaches a row its slip was not issued for, no slip is closed by
// another payer's row, the refused titles name the payer's own rows to pay
// and the others as another person's, a slip settled on no row says which
// rows hold its number, the cash book holds each payment once, and "Baixa
// realizada com sucesso" is never told when something was left.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/remessa_tela.h"
#include "cobranca/boletos/selecaocedente.h"
#include "cobranca/boletos/vinculo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/estrutura.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/navegador.h"
#include "rentals/alugueis/alugueis.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/support/util.h"
#include "updater/vinculos_migrel.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace boletoteste;

namespace {

const QString perguntaRecibos =
    QStringLiteral("CONSIDERAR SOMENTE PARA ALUGUÉIS.  PARA LOTES, CLICAR EM NÃO\rRealizar a impressão dos recibos "
                   "relativo ao arquivo de baixa? (Repasse ficará pendente)");

// The cash box chooser of a posting: the clerk picks the box offered, or box 1.
class EscolheOCaixa : public ISelecaoCaixa {
public:
    std::optional<int> escolher(std::optional<int> inicial) override { return inicial.value_or(1); }
};

template <typename B>
class BancoAntigo : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    int conta1 = 0, conta2 = 0, caixa = 0;
    int tiago = 0, tiagoCopia = 0, helena = 0, rita = 0, gabriela = 0;
    // Account 1: Tiago's 1 and 2, Rita's 3, the copy's 4 and 5, Gabriela's 6. Account 2: Helena's 1 and 2.
    qint64 bolT1 = 0, bolT2 = 0, bolR3 = 0, bolC4 = 0, bolC5 = 0, bolG6 = 0, bolH1 = 0, bolH2 = 0;
    qint64 aluguelAgo = 0, aluguelSet = 0, aluguelOut = 0, aluguelNov = 0, ritaAgo = 0, ritaSet = 0;
    qint64 gabrielaAgo = 0, gabrielaSet = 0, ritaOut = 0;
    qint64 parcelaAgo = 0, parcelaSet = 0, parcelaOut = 0;
    QString saidaMigrel;
    std::unique_ptr<TFrmAlugueis> livro;

    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        gravarEmpresa(b);
        // Both accounts numbered from 1; their counters where the older version left them.
        boletos::ContaBoleto primeira = conta341();
        primeira.nossoNumero = 7;
        primeira.numeroDocumento = 7;
        conta1 = gravarConta(b, primeira);
        boletos::ContaBoleto segunda = conta341();
        segunda.agencia = QStringLiteral("0058");
        segunda.nossoNumero = 4;
        segunda.numeroDocumento = 4;
        conta2 = gravarConta(b, segunda);
        boletos::PagadorBoleto p = pagador();
        p.nome = QStringLiteral("Tiago Inquilino");
        tiago = gravarPagador(b, p);
        tiagoCopia = gravarPagador(b, p); // the same tenant registered twice
        p.nome = QStringLiteral("Helena Compradora");
        helena = gravarPagador(b, p);
        p.nome = QStringLiteral("Rita Inquilina");
        rita = gravarPagador(b, p);
        p.nome = QStringLiteral("Gabriela Locatária");
        gabriela = gravarPagador(b, p);
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco, status) VALUES (?, ?, ?, ?)"),
                   {71.0, double(tiago), QStringLiteral("Rua do Tiago, 1"), 1.0});
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco, status) VALUES (?, ?, ?, ?)"),
                   {72.0, double(rita), QStringLiteral("Rua da Rita, 2"), 1.0});
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco, status) VALUES (?, ?, ?, ?)"),
                   {73.0, double(gabriela), QStringLiteral("Rua da Gabriela, 3"), 1.0});
        b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, double(helena)});
        caixa = 1; // the box every database is created with
        const Currency aluguelTiago = Currency::fromCentavos(448830);
        const Currency parcelaHelena = Currency::fromCentavos(294850);
        bolT1 = gravarBoleto(b, conta1, tiago, 1, 1, aluguelTiago, QDate(2025, 8, 10));
        bolT2 = gravarBoleto(b, conta1, tiago, 2, 2, aluguelTiago, QDate(2025, 9, 10));
        bolR3 = gravarBoleto(b, conta1, rita, 3, 3, Currency::fromReais(1200), QDate(2025, 8, 15));
        bolC4 = gravarBoleto(b, conta1, tiagoCopia, 4, 4, aluguelTiago, QDate(2025, 10, 10));
        bolC5 = gravarBoleto(b, conta1, tiagoCopia, 5, 5, aluguelTiago, QDate(2025, 11, 10));
        bolG6 = gravarBoleto(b, conta1, gabriela, 6, 6, Currency::fromCentavos(358180), QDate(2025, 8, 5));
        bolH1 = gravarBoleto(b, conta2, helena, 1, 1, parcelaHelena, QDate(2025, 8, 20));
        bolH2 = gravarBoleto(b, conta2, helena, 2, 2, parcelaHelena, QDate(2025, 9, 20));
        // Rows as the older version left them: numbers, no tie.
        aluguelAgo = aluguel(71, QStringLiteral("Agosto"), QDate(2025, 8, 10), 4488.30, QStringLiteral("1"));
        aluguelSet = aluguel(71, QStringLiteral("Setembro"), QDate(2025, 9, 10), 4488.30, QStringLiteral("2"));
        aluguelOut = aluguel(71, QStringLiteral("Outubro"), QDate(2025, 10, 10), 4488.30, QStringLiteral("4"));
        aluguelNov = aluguel(71, QStringLiteral("Novembro"), QDate(2025, 11, 10), 4488.30, QStringLiteral("5"));
        ritaAgo = aluguel(72, QStringLiteral("Agosto"), QDate(2025, 8, 15), 1200, QStringLiteral("3"));
        ritaSet = aluguel(72, QStringLiteral("Setembro"), QDate(2025, 9, 15), 1200, QString());
        gabrielaAgo = aluguel(73, QStringLiteral("Agosto"), QDate(2025, 8, 5), 3581.80, QStringLiteral("6"));
        gabrielaSet = aluguel(73, QStringLiteral("Setembro"), QDate(2025, 9, 5), 3581.80, QStringLiteral("6"));
        ritaOut = aluguel(72, QStringLiteral("Outubro"), QDate(2025, 10, 15), 1200, QStringLiteral("006"));
        parcelaAgo = parcela(QDate(2025, 8, 20), 2948.50, QStringLiteral("001"));
        parcelaSet = parcela(QDate(2025, 9, 20), 2948.50, QStringLiteral("2"));
        parcelaOut = parcela(QDate(2025, 10, 20), 2948.50, QStringLiteral("3"));

        // The updater's tie step, as migrel runs it.
        const auto passo = migrel::passoVinculosBoletos(b, db::lerEstrutura(b));
        ASSERT_TRUE(passo.has_value());
        saidaMigrel = passo->executar(b);
        // After the upgrade the clerk types Rita's August number into her September rent.
        b.executar(QStringLiteral("UPDATE alugueis SET nossonumero = ? WHERE codigo = ?"),
                   {QStringLiteral("3"), double(ritaSet)});
    }
    void TearDown() override
    {
        livro.reset();
        boletos::definirEscolhaCedente(nullptr);
        regrasteste::RegrasTeste<B>::TearDown();
    }
    qint64 aluguel(double imovel, const QString& mes, const QDate& vencimento, double valor, const QString& numero)
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, pagar, vencimento, nossonumero) VALUES "
                                  "(?, ?, ?, ?, ?, ?)"),
                   {imovel, mes, 2025.0, valor, vencimento,
                    numero.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(numero)});
        return b.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    }
    qint64 parcela(const QDate& vencimento, double valor, const QString& numero)
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO parcelamento (loteamento, quadra, lote, parcela, pagar, vencimento, "
                                  "nossonumero) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, QStringLiteral("1/10"), valor, vencimento, numero});
        return b.valor(QStringLiteral("SELECT MAX(codigo) FROM parcelamento")).toLongLong();
    }
    QVariant vinculo(const char* tabela, qint64 codigo)
    {
        return this->banco().valor(QStringLiteral("SELECT boleto FROM %1 WHERE codigo = ?").arg(QLatin1String(tabela)),
                                   {double(codigo)});
    }
    // The payments of every rent and instalment, in code order.
    QList<Pagamento> pagamentos()
    {
        QList<Pagamento> r;
        for (const qint64 a :
             {aluguelAgo, aluguelSet, aluguelOut, aluguelNov, ritaAgo, ritaSet, gabrielaAgo, gabrielaSet, ritaOut})
            r << pagamentoAluguel(this->banco(), a);
        for (const qint64 p : {parcelaAgo, parcelaSet, parcelaOut})
            r << pagamentoParcela(this->banco(), p);
        return r;
    }
    // The clerk opens the property's rent ledger, double-clicks the "Nosso
    // Número" cell of the rent due `vencimento` (edited in place), clears it
    // and presses Enter.
    void apagarNossoNumero(int imovel, const QString& vencimento, const QString& numero)
    {
        livro = std::make_unique<TFrmAlugueis>(nullptr, imovel);
        livro->show();
        nivotest::Roteiro r;
        ui::GradeDados* g = livro->grade();
        const QAbstractItemModel* m = g->model();
        auto colunaDe = [&](const QString& titulo) {
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                    return c;
            return -1;
        };
        const int colunaVencimento = colunaDe(QStringLiteral("Vencimento"));
        const int nossoNumero = colunaDe(QStringLiteral("Nosso Número"));
        ASSERT_GE(colunaVencimento, 0);
        ASSERT_GE(nossoNumero, 0);
        int linha = -1;
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->index(l, colunaVencimento).data().toString() == vencimento)
                linha = l;
        ASSERT_GE(linha, 0);
        const QModelIndex celula = m->index(linha, nossoNumero);
        EXPECT_EQ(celula.data().toString(), numero);
        // Scrolled to the cell, then clicked and double-clicked where it stands
        // (the first click may scroll the grid further).
        g->scrollTo(celula);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
        auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(this->dm->TblAlugueis->state(), db::Estado::Navegacao);
        EXPECT_TRUE(m->index(linha, nossoNumero).data().toString().isEmpty());
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
        livro.reset();
    }
    double totalDoCaixa()
    {
        return this->banco()
            .valor(QStringLiteral("SELECT COALESCE(SUM(CAST(valor AS DOUBLE PRECISION)), 0) FROM caixa"))
            .toDouble();
    }
    int lancamentosNoCaixa() { return this->banco().valor(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(); }
    // The billing form, its cash box chosen.
    std::unique_ptr<TFrmBoletos> abrirCobranca()
    {
        auto form = std::make_unique<TFrmBoletos>();
        form->show();
        form->comboCaixa()->setValorChave(caixa);
        return form;
    }
    // Presses "Boleto Pago" on slip `numero` of account `conta` with the
    // answers scripted in `roteiro`; gives the messages shown.
    QStringList pressionarBoletoPago(TFrmBoletos& form, qint64 boleto, nivotest::Roteiro& roteiro)
    {
        const qint64 numero =
            this->banco()
                .valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(boleto)})
                .toLongLong();
        // The search by number finds the first slip of that number: the clerk then steps to the one meant.
        form.pesquisaNossoNumero()->setText(QString::number(numero));
        form.localizarNossoNumero();
        db::Table& t = *this->dm->TblBoletos;
        const QString codigo = QString::fromLatin1(campos::Boletos::Codigo);
        while (!t.eof() && t.campo(codigo).asLargeInt() != boleto)
            t.next();
        EXPECT_EQ(t.campo(codigo).asLargeInt(), boleto);
        form.botaoBoletoPago()->click();
        return roteiro.mensagens();
    }
    // Reads a return of the account of agency `agencia` through "Recepcionar
    // Retorno" (without receipts) and gives the "Vínculo" list it shows.
    QStringList lerRetorno(nivotest::Roteiro& r, const QString& agencia, const QStringList& detalhes)
    {
        QStringList arquivo = retorno341(detalhes);
        arquivo[0] = linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                 {27, agencia + QStringLiteral("001234560")},
                                 {47, QStringLiteral("IMOBILIARIA CONCEICAO").leftJustified(30)},
                                 {77, QStringLiteral("341")},
                                 {80, QStringLiteral("BANCO ITAU SA").leftJustified(15)},
                                 {95, ddmmaa(QDate(2025, 8, 13))},
                                 {109, QStringLiteral("00001")},
                                 {395, QStringLiteral("000001")}});
        static int lidos = 0;
        const QString nome = pasta.filePath(QStringLiteral("%1-%2.ret").arg(agencia).arg(++lidos));
        gravarRetorno(nome, arquivo);
        r.nao(perguntaRecibos).arquivo(nome);
        QStringList linhas;
        bool visto = false;
        QTimer::singleShot(0, [&] {
            ASSERT_NE(FrmVinculo, nullptr);
            visto = true;
            linhas = FrmVinculo->linhas();
            FrmVinculo->accept();
        });
        boletos::comandoRecepcionarRetorno(nullptr, *this->dm);
        EXPECT_TRUE(visto);
        return linhas;
    }
    // The tenant pays rent `codigo` of property `imovel` at the counter: F3
    // on the rent ledger, no discount, the money into the cash book, no
    // receipt.
    void pagarNoBalcao(qint64 codigo, int imovel = 71)
    {
        this->dm->definirSelecaoCaixa(std::make_unique<EscolheOCaixa>());
        livro = std::make_unique<TFrmAlugueis>(nullptr, imovel);
        livro->show();
        ASSERT_TRUE(livro->irPara(codigo));
        nivotest::Roteiro r;
        r.digitar(QStringLiteral("0"), QStringLiteral("% de desconto, caso deseje aplicar"))
            .sim(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))
            .nao(QStringLiteral("Deseja imprimir o recibo ?"));
        QTest::keyClick(livro->grade(), Qt::Key_F3);
        EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(u'|').toStdString();
        livro.reset();
    }
};
TYPED_TEST_SUITE(BancoAntigo, regrasteste::Backends, regrasteste::NomesBackends);

// What the list says of a slip of Tiago's copy the bank settled: its payer
// (the copy bears Tiago's name), that no rent was paid, and Tiago's rent that
// holds its number, as another person's record.
QString semRegistroDaCopia(int numero, int mes, const QString& situacao = QStringLiteral("em aberto"))
{
    return QStringLiteral("Cliente:Tiago Inquilino - nenhum aluguel ou parcela foi pago com este boleto, que não está "
                          "vinculado a nenhum; o nosso número %1 está, sem vínculo, em registro de outra pessoa: "
                          "aluguel do imóvel 71 de %2/2025, de Tiago Inquilino (%3); se este boleto pagou um deles, "
                          "registre o pagamento no controle de aluguéis")
        .arg(numero)
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(situacao);
}

// What a refused slip 6 of Gabriela says: her rents holding the number, to
// pay, and Rita's rent holding it, as another person's.
QString recusaDaGabriela(const QString& agosto, const QString& setembro, const QString& daRita)
{
    return QStringLiteral("o boleto de nosso número 6, de Gabriela Locatária, não está vinculado a nenhum aluguel ou "
                          "parcela, e o nosso número está sem vínculo em: aluguel do imóvel 73 de 08/2025 (%1); "
                          "aluguel do imóvel 73 de 09/2025 (%2); nada foi pago com ele: registre o pagamento no "
                          "controle de aluguéis; depois disso o \"Boleto Pago\" ou o retorno fecham este boleto sem "
                          "novo lançamento no caixa; o nosso número também está, sem vínculo, em registro de outra "
                          "pessoa, que este boleto não paga: aluguel do imóvel 72 de 10/2025, de Rita Inquilina (%3)")
        .arg(agosto, setembro, daRita);
}

QString pagoEm(const QDate& d)
{
    return QStringLiteral("pago em ") + d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The number and the payer together tell the rows apart: slips 1 and 2 of
// both accounts are tied to Tiago's rents and Helena's instalments (by the
// number alone none was); Rita's slip 3 to her rent. Left untied and listed:
// Helena's instalment holding the deleted slip's "3", the rents billed to
// Tiago's copy, Gabriela's two rents holding her slip's number and Rita's
// rent holding it too.
TYPED_TEST(BancoAntigo, OAtualizadorVinculaPeloNumeroEPeloPagador)
{
    EXPECT_TRUE(this->saidaMigrel.startsWith(
        QStringLiteral("Boletos: 3 aluguel(éis) e 2 parcela(s) vinculados ao seu boleto.\nBoletos: 6 registro(s) com "
                       "nosso número ficaram sem vínculo")))
        << this->saidaMigrel.toStdString();
    for (const QString& l :
         {QStringLiteral("  Alugueis %1, nosso número 4: o sacado do boleto não é o locatário do imóvel deste aluguel")
              .arg(this->aluguelOut),
          QStringLiteral("  Alugueis %1, nosso número 5: o sacado do boleto não é o locatário do imóvel deste aluguel")
              .arg(this->aluguelNov),
          QStringLiteral("  Alugueis %1, nosso número 6: o nosso número está em 2 aluguéis e parcelas sem vínculo do "
                         "mesmo locatário ou comprador e o boleto não diz de qual é")
              .arg(this->gabrielaAgo),
          QStringLiteral("  Alugueis %1, nosso número 6: o nosso número está em 2 aluguéis e parcelas sem vínculo do "
                         "mesmo locatário ou comprador e o boleto não diz de qual é")
              .arg(this->gabrielaSet),
          QStringLiteral("  Alugueis %1, nosso número 006: o sacado do boleto não é o locatário do imóvel deste "
                         "aluguel")
              .arg(this->ritaOut),
          QStringLiteral("  Parcelamento %1, nosso número 3: o sacado do boleto não é o comprador do lote desta "
                         "parcela")
              .arg(this->parcelaOut)})
        EXPECT_TRUE(this->saidaMigrel.contains(l)) << l.toStdString() << "\n" << this->saidaMigrel.toStdString();
    const struct {
        const char* tabela;
        qint64 linha;
        qint64 boleto; // 0: untied
    } casos[] = {
        {"alugueis", this->aluguelAgo, this->bolT1},
        {"alugueis", this->aluguelSet, this->bolT2},
        {"alugueis", this->ritaAgo, this->bolR3},
        {"parcelamento", this->parcelaAgo, this->bolH1},
        {"parcelamento", this->parcelaSet, this->bolH2},
        {"alugueis", this->aluguelOut, 0},
        {"alugueis", this->aluguelNov, 0},
        {"alugueis", this->ritaSet, 0},
        {"alugueis", this->gabrielaAgo, 0},
        {"alugueis", this->gabrielaSet, 0},
        {"alugueis", this->ritaOut, 0},
        {"parcelamento", this->parcelaOut, 0},
    };
    for (const auto& c : casos) {
        const QVariant v = this->vinculo(c.tabela, c.linha);
        if (c.boleto)
            EXPECT_EQ(v.toLongLong(), c.boleto) << c.tabela << " " << c.linha;
        else
            EXPECT_TRUE(v.isNull()) << c.tabela << " " << c.linha;
    }
    // A second run has nothing to tie.
    EXPECT_FALSE(migrel::passoVinculosBoletos(this->banco(), db::lerEstrutura(this->banco())).has_value());
}

// Each account's return pays the rows of its own slips, never the other
// account's slip of the same number. The slips of Tiago's copy are settled on
// no rent, and the list says so and names Tiago's rents holding their
// numbers; the clerk takes those rents at the counter. Gabriela's slip 6 is
// refused: the list sends the clerk to her two rents, and names Rita's rent
// holding the number as Rita's. Rita's payment of that rent at the counter
// changes nothing for Gabriela's slip; once Gabriela's August rent is paid at
// the counter and the number typed into her September rent is cleared in the
// ledger, "Boleto Pago" closes her slip without asking about the cash book:
// the cash book holds each rent once.
TYPED_TEST(BancoAntigo, RetornoDeCadaContaPagaOProprioRegistroERecusadoFechaDepoisDoBalcao)
{
    db::Database& b = this->banco();
    const QDate credito(2025, 8, 13);
    const QString emAberto = QStringLiteral("em aberto");
    {
        // Account 1: Tiago paid slip 1, Rita slip 3, the copy's slips 4 and 5 and Gabriela's 6 come in too.
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, QStringLiteral("0057"),
                             {detalhe341(QStringLiteral("1"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("3"), "06", QDate(2025, 8, 12), 120000, credito),
                              detalhe341(QStringLiteral("4"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("5"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("6"), "06", QDate(2025, 8, 4), 358180, credito)});
        EXPECT_EQ(linhas,
                  (QStringList{
                      QStringLiteral("Nosso Número:1 - baixado"), QStringLiteral("Cliente:Tiago Inquilino"), QString(),
                      QStringLiteral("Nosso Número:3 - baixado"), QStringLiteral("Cliente:Rita Inquilina"), QString(),
                      QStringLiteral("Nosso Número:4 - baixado"), semRegistroDaCopia(4, 10), QString(),
                      QStringLiteral("Nosso Número:5 - baixado"), semRegistroDaCopia(5, 11), QString(),
                      QStringLiteral("Nosso Número:6 - rejeitado: ") + recusaDaGabriela(emAberto, emAberto, emAberto),
                      QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Baixa incompleta: 4 título(s) baixado(s) e 1 título(s) não baixado(s). "
                                             "Veja na lista o motivo de cada um.")})
            << r.textos().join(u'|').toStdString();
    }
    {
        // Account 2: Helena paid slip 1; a payment of the deleted slip 3 comes in too.
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(
            r, QStringLiteral("0058"),
            {detalhe341(QStringLiteral("1"), "06", QDate(2025, 8, 12), 294850, credito, QStringLiteral("0058")),
             detalhe341(QStringLiteral("3"), "06", QDate(2025, 8, 12), 294850, credito, QStringLiteral("0058"))});
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("Nosso Número:1 - baixado"),
                                       QStringLiteral("Cliente:Helena Compradora"), QString(),
                                       QStringLiteral("Nosso Número:3 - não encontrado: nenhum boleto da conta tem "
                                                      "este nosso número"),
                                       QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_FALSE(r.mostrou(QStringLiteral("Baixa realizada com sucesso")));
    }
    // Tiago's August rent and Rita's by account 1, Helena's August instalment
    // by account 2; no rent by the copy's slips, none by Gabriela's; Rita's
    // September rent with the typed "3" is not paid.
    EXPECT_EQ(this->pagamentos(),
              (QList<Pagamento>{
                  {credito, 4488.30}, {}, {}, {}, {credito, 1200}, {}, {}, {}, {}, {credito, 2948.50}, {}, {}}));
    for (const qint64 x : {this->bolT1, this->bolR3, this->bolC4, this->bolC5, this->bolH1})
        EXPECT_TRUE(boletoPago(b, x)) << x;
    for (const qint64 x : {this->bolT2, this->bolG6, this->bolH2})
        EXPECT_FALSE(boletoPago(b, x)) << x;
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 0);

    // As the list says, the copy's slips paid Tiago's October and November rents: registered at the counter.
    this->pagarNoBalcao(this->aluguelOut);
    this->pagarNoBalcao(this->aluguelNov);
    const QDate hoje = this->dm->agora().date();
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelOut), (Pagamento{hoje, 4488.30}));
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelNov), (Pagamento{hoje, 4488.30}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 2 * 4488.30);

    // "Boleto Pago" on Gabriela's slip is refused the same way, before any question.
    auto form = this->abrirCobranca();
    {
        nivotest::Roteiro r;
        EXPECT_EQ(
            this->pressionarBoletoPago(*form, this->bolG6, r),
            QStringList{QStringLiteral("Boleto rejeitado: ") + recusaDaGabriela(emAberto, emAberto, emAberto) + u'.'});
    }
    // Rita pays her October rent at the counter: it is not Gabriela's, and her slip stays refused.
    this->pagarNoBalcao(this->ritaOut, 72);
    {
        nivotest::Roteiro r;
        EXPECT_EQ(this->pressionarBoletoPago(*form, this->bolG6, r),
                  QStringList{QStringLiteral("Boleto rejeitado: ") +
                              recusaDaGabriela(emAberto, emAberto, pagoEm(hoje)) + u'.'});
    }
    EXPECT_FALSE(boletoPago(b, this->bolG6));
    // The clerk registers Gabriela's August rent at the counter, as told; her
    // September rent is still open under the slip's number.
    this->pagarNoBalcao(this->gabrielaAgo, 73);
    {
        nivotest::Roteiro r;
        EXPECT_EQ(this->pressionarBoletoPago(*form, this->bolG6, r),
                  QStringList{QStringLiteral("Boleto rejeitado: ") +
                              recusaDaGabriela(pagoEm(hoje), emAberto, pagoEm(hoje)) + u'.'});
    }
    // That number was typed there by mistake: the clerk clears it in the ledger's cell.
    this->apagarNossoNumero(73, QStringLiteral("05/09/2025"), QStringLiteral("6"));
    ASSERT_FALSE(this->HasFatalFailure());
    // "Boleto Pago" now closes slip 6: one confirmation, no cash question, and the clerk is told.
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto"));
        EXPECT_EQ(this->pressionarBoletoPago(*form, this->bolG6, r),
                  QStringList{QStringLiteral("Boleto fechado: o boleto não está vinculado a nenhum aluguel ou parcela "
                                             "e o nosso número 6 está em: aluguel do imóvel 73 de 08/2025 (%1); esse "
                                             "pagamento foi mantido, o boleto foi fechado sem pagar nada e nada foi "
                                             "lançado no caixa por ele; o nosso número também está, sem vínculo, em "
                                             "registro de outra pessoa, que este boleto não paga: aluguel do imóvel "
                                             "72 de 10/2025, de Rita Inquilina (%1).")
                                  .arg(pagoEm(hoje))});
    }
    EXPECT_TRUE(boletoPago(b, this->bolG6));
    form->close();
    // Each rent paid once, at the counter; Gabriela's September rent open and billable again.
    EXPECT_EQ(this->pagamentos(), (QList<Pagamento>{{credito, 4488.30},
                                                    {},
                                                    {hoje, 4488.30},
                                                    {hoje, 4488.30},
                                                    {credito, 1200},
                                                    {},
                                                    {hoje, 3581.80},
                                                    {},
                                                    {hoje, 1200},
                                                    {credito, 2948.50},
                                                    {},
                                                    {}}));
    EXPECT_TRUE(
        b.valor(QStringLiteral("SELECT nossonumero FROM alugueis WHERE codigo = ?"), {double(this->gabrielaSet)})
            .toString()
            .isEmpty());
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 2 * 4488.30 + 1200 + 3581.80);
    EXPECT_EQ(this->lancamentosNoCaixa(), 4);
}

// "Boleto Pago" before any return: slip 2 of account 1 pays Tiago's
// September rent and account 2's slip 2 pays Helena's September instalment,
// each with its own cash entry.
TYPED_TEST(BancoAntigo, BoletoPagoDoMesmoNumeroEmDuasContasPagaCadaUmOSeu)
{
    db::Database& b = this->banco();
    auto form = this->abrirCobranca();
    for (const qint64 bol : {this->bolT2, this->bolH2}) {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).sim(QStringLiteral("Deseja lançar o valor no caixa"));
        EXPECT_TRUE(this->pressionarBoletoPago(*form, bol, r).isEmpty());
    }
    form->close();
    const QDate hoje = this->dm->agora().date();
    EXPECT_EQ(this->pagamentos(),
              (QList<Pagamento>{{}, {hoje, 4488.30}, {}, {}, {}, {}, {}, {}, {}, {}, {hoje, 2948.50}, {}}));
    EXPECT_TRUE(boletoPago(b, this->bolT2));
    EXPECT_TRUE(boletoPago(b, this->bolH2));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 4488.30 + 2948.50);
    EXPECT_EQ(this->lancamentosNoCaixa(), 2);
}

// Tiago pays his October and November rents at the counter; they hold 4 and
// 5, the numbers of his copy's slips. The clerk then saves two slips by hand
// on the billing form for Otávio, who rents nothing (R$ 850,00 and R$
// 1.200,00), on account 2, whose counter gives them 4 and 5. Tiago's paid
// rents are not Otávio's: account 2's return settles slip 4 on no rent and
// says which rent holds the number, and "Boleto Pago" on slip 5 asks about
// the cash book (before, both were closed "sem pagar nada", and "Boleto Pago"
// put nothing in the cash book).
TYPED_TEST(BancoAntigo, BoletoSemVinculoNaoFechaPeloAluguelDeOutroPagador)
{
    db::Database& b = this->banco();
    this->pagarNoBalcao(this->aluguelOut);
    this->pagarNoBalcao(this->aluguelNov);
    const QDate hoje = this->dm->agora().date();
    boletos::PagadorBoleto p = pagador();
    p.nome = QStringLiteral("Otávio Prestador");
    const int otavio = gravarPagador(b, p);

    auto form = this->abrirCobranca();
    QList<qint64> avulsos;
    for (const double valor : {850.0, 1200.0}) {
        form->navegador()->clicar(ui::BotaoNavegador::Inserir);
        db::Table& t = *this->dm->TblBoletos;
        ASSERT_EQ(t.state(), db::Estado::Insercao);
        t.campo(QString::fromLatin1(campos::Boletos::Banco)).setAsFloat(this->conta2);
        form->escolherBanco();
        t.campo(QString::fromLatin1(campos::Boletos::Sacado)).setAsFloat(otavio);
        t.campo(QString::fromLatin1(campos::Boletos::Data)).setAsDate(hoje);
        t.campo(QString::fromLatin1(campos::Boletos::Vencimento)).setAsDate(QDate(2025, 8, 20));
        t.campo(QString::fromLatin1(campos::Boletos::Valor)).setAsFloat(valor);
        form->navegador()->clicar(ui::BotaoNavegador::Salvar);
        ASSERT_EQ(t.state(), db::Estado::Navegacao);
        avulsos << b.valor(QStringLiteral("SELECT MAX(codigo) FROM boletos")).toLongLong();
    }
    ASSERT_EQ(avulsos.size(), 2);
    EXPECT_EQ(
        b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(avulsos[0])}).toLongLong(),
        4);
    EXPECT_EQ(
        b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {double(avulsos[1])}).toLongLong(),
        5);
    form->close();
    form.reset();

    // Otávio paid slip 4 at the bank: account 2's return settles it on no rent, and says so.
    {
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(r, QStringLiteral("0058"),
                                                    {detalhe341(QStringLiteral("4"), "06", QDate(2025, 8, 19), 85000,
                                                                QDate(2025, 8, 20), QStringLiteral("0058"))});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:4 - baixado"),
                               QStringLiteral("Cliente:Otávio Prestador - nenhum aluguel ou parcela foi pago com este "
                                              "boleto, que não está vinculado a nenhum; o nosso número 4 está, sem "
                                              "vínculo, em registro de outra pessoa: aluguel do imóvel 71 de 10/2025, "
                                              "de Tiago Inquilino (%1); se este boleto pagou um deles, registre o "
                                              "pagamento no controle de aluguéis")
                                   .arg(pagoEm(hoje)),
                               QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Baixa realizada com sucesso")})
            << r.textos().join(u'|').toStdString();
    }
    EXPECT_TRUE(boletoPago(b, avulsos[0]));
    // Slip 5 by hand: "Boleto Pago" asks about the cash book, and says which rent holds the number.
    form = this->abrirCobranca();
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto")).sim(QStringLiteral("Deseja lançar o valor no caixa"));
        EXPECT_EQ(this->pressionarBoletoPago(*form, avulsos[1], r),
                  QStringList{QStringLiteral("Boleto pago: nenhum aluguel ou parcela foi pago com este boleto, que não "
                                             "está vinculado a nenhum; o nosso número 5 está, sem vínculo, em "
                                             "registro de outra pessoa: aluguel do imóvel 71 de 11/2025, de Tiago "
                                             "Inquilino (%1); se este boleto pagou um deles, registre o pagamento no "
                                             "controle de aluguéis; o valor deste boleto já foi lançado no caixa.")
                                  .arg(pagoEm(hoje))});
    }
    form->close();
    EXPECT_TRUE(boletoPago(b, avulsos[1]));
    // Tiago's rents keep their counter payment; the cash book holds them and Otávio's R$ 1.200,00.
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelOut), (Pagamento{hoje, 4488.30}));
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelNov), (Pagamento{hoje, 4488.30}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 2 * 4488.30 + 1200);
    EXPECT_EQ(this->lancamentosNoCaixa(), 3);
    // The copy's slips 4 and 5 of account 1 are still open: the rents are paid, but not by them.
    EXPECT_FALSE(boletoPago(b, this->bolC4));
    EXPECT_FALSE(boletoPago(b, this->bolC5));
}

// The month's issuing on the billing form. September's rents: Tiago's is
// tied to its open slip 2 and skipped; Rita's holds the typed "3", the number
// of her slip 3, which is tied to her August rent: it stands in no one's way,
// and her September slip comes out; Gabriela's holds her open slip 6's number
// and is not billed, the summary naming the slip, its payer and how to go on.
// October's rents: Tiago's holds his copy's open slip 4's number, Rita's
// Gabriela's slip 6's: neither is billed, whoever the slip's payer. The clerk
// clears the number typed into Rita's October rent; the bank's return of
// slip 4 says Tiago's rent holds it, and the clerk takes the rent at the
// counter; the October issuing then bills Rita's rent only, and September's
// bills Gabriela's once the clerk clears the number typed into it. October's
// instalments: Helena's holds the deleted slip's "3", which account 1's slip 3
// of Rita carries, tied to Rita's rent: another row's slip does not stand in
// the way.
TYPED_TEST(BancoAntigo, EmissaoDoMesParaNoBoletoSemVinculoDeQualquerPagador)
{
    db::Database& b = this->banco();
    auto form = this->abrirCobranca();
    int conta = this->conta1;
    boletos::definirEscolhaCedente([&](QWidget*) { return std::optional<int>(conta); });
    auto gerarAlugueis = [&](const QString& de, const QString& ate) {
        nivotest::Roteiro r;
        r.digitar(de, QStringLiteral("Informe a data inicial desejada para gerar os boletos"))
            .digitar(ate, QStringLiteral("Informe a data final desejada para gerar os boletos"));
        form->botaoAlugueis()->click();
        return r.mensagens();
    };
    const QString conta1 =
        QStringLiteral("conta \"%1\" (código %2)")
            .arg(b.valor(QStringLiteral("SELECT banconome FROM cfgboleto WHERE codigo = ?"), {this->conta1})
                     .toString()
                     .trimmed())
            .arg(this->conta1);
    auto bloqueado = [&](const QString& quem, int numero, const QString& sacado, const QString& vencimento) {
        return QStringLiteral("%1: o nosso número %2 deste aluguel está num boleto em aberto que não está vinculado a "
                              "nenhum aluguel ou parcela (%3, de %4, vencimento %5); enquanto esse boleto estiver em "
                              "aberto este aluguel não recebe outro boleto: quando ele for pago, o retorno ou o "
                              "\"Boleto Pago\" dizem o que fazer com este aluguel; se ele não é deste aluguel, apague "
                              "o nosso número na coluna \"Nosso Número\" do controle de aluguéis (a célula se edita na "
                              "própria grade) e gere de novo")
            .arg(quem)
            .arg(numero)
            .arg(conta1, sacado, vencimento);
    };
    EXPECT_EQ(gerarAlugueis(QStringLiteral("01/09/2025"), QStringLiteral("30/09/2025")),
              QStringList{QStringLiteral("Boletos gerados: 1\nCom boleto em aberto (não emitidos): 1\n\nNão foi "
                                         "possível gerar o boleto de:\n") +
                          bloqueado(QStringLiteral("Imóvel 73, vencimento 05/09/2025 (Gabriela Locatária)"), 6,
                                    QStringLiteral("Gabriela Locatária"), QStringLiteral("05/08/2025"))});
    const QVariant novo = this->vinculo("alugueis", this->ritaSet);
    ASSERT_FALSE(novo.isNull());
    EXPECT_EQ(b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {novo}).toLongLong(), 7);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT sacado FROM boletos WHERE codigo = ?"), {novo}).toInt(), this->rita);
    EXPECT_TRUE(this->vinculo("alugueis", this->gabrielaSet).isNull());

    // October: Tiago's rent and Rita's are both held back.
    EXPECT_EQ(gerarAlugueis(QStringLiteral("01/10/2025"), QStringLiteral("31/10/2025")),
              QStringList{QStringLiteral("Boletos gerados: 0\n\nNão foi possível gerar o boleto de:\n") +
                          bloqueado(QStringLiteral("Imóvel 71, vencimento 10/10/2025 (Tiago Inquilino)"), 4,
                                    QStringLiteral("Tiago Inquilino"), QStringLiteral("10/10/2025")) +
                          u'\n' +
                          bloqueado(QStringLiteral("Imóvel 72, vencimento 15/10/2025 (Rita Inquilina)"), 6,
                                    QStringLiteral("Gabriela Locatária"), QStringLiteral("05/08/2025"))});
    EXPECT_TRUE(this->vinculo("alugueis", this->aluguelOut).isNull());
    EXPECT_TRUE(this->vinculo("alugueis", this->ritaOut).isNull());
    // Rita's "006" was typed there by mistake: the clerk clears it.
    this->apagarNossoNumero(72, QStringLiteral("15/10/2025"), QStringLiteral("006"));
    ASSERT_FALSE(this->HasFatalFailure());
    // Tiago paid his copy's slip 4 at the bank: the return settles it and names his rent.
    {
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, QStringLiteral("0057"),
                             {detalhe341(QStringLiteral("4"), "06", QDate(2025, 10, 9), 448830, QDate(2025, 10, 10))});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:4 - baixado"), semRegistroDaCopia(4, 10), QString()}))
            << linhas.join(u'\n').toStdString();
    }
    // As the list says, the clerk registers Tiago's October rent at the counter.
    this->pagarNoBalcao(this->aluguelOut);
    const QDate hoje = this->dm->agora().date();
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelOut), (Pagamento{hoje, 4488.30}));
    EXPECT_EQ(gerarAlugueis(QStringLiteral("01/10/2025"), QStringLiteral("31/10/2025")),
              QStringList{QStringLiteral("Boletos gerados: 1\nJá pagos (não emitidos): 1")});
    const QVariant daRita = this->vinculo("alugueis", this->ritaOut);
    ASSERT_FALSE(daRita.isNull());
    EXPECT_EQ(b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {daRita}).toLongLong(), 8);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT sacado FROM boletos WHERE codigo = ?"), {daRita}).toInt(), this->rita);
    EXPECT_TRUE(this->vinculo("alugueis", this->aluguelOut).isNull());

    // Gabriela's September rent held back too: the number typed there was never
    // hers to pay by slip 6; the clerk clears it and issues September again.
    this->apagarNossoNumero(73, QStringLiteral("05/09/2025"), QStringLiteral("6"));
    ASSERT_FALSE(this->HasFatalFailure());
    EXPECT_EQ(gerarAlugueis(QStringLiteral("01/09/2025"), QStringLiteral("30/09/2025")),
              QStringList{QStringLiteral("Boletos gerados: 1\nCom boleto em aberto (não emitidos): 2")});
    const QVariant daGabriela = this->vinculo("alugueis", this->gabrielaSet);
    ASSERT_FALSE(daGabriela.isNull());
    EXPECT_EQ(b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {daGabriela}).toLongLong(),
              9);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT sacado FROM boletos WHERE codigo = ?"), {daGabriela}).toInt(),
              this->gabriela);
    // Her slip 6 is still open, waiting for the bank or "Boleto Pago".
    EXPECT_FALSE(boletoPago(b, this->bolG6));

    // October's instalments through account 2.
    conta = this->conta2;
    {
        nivotest::Roteiro r;
        r.digitar(QStringLiteral("01/10/2025"), QStringLiteral("Informe a data inicial desejada para gerar os boletos"))
            .digitar(QStringLiteral("31/10/2025"),
                     QStringLiteral("Informe a data final desejada para gerar os boletos"));
        form->botaoLotes()->click();
        EXPECT_EQ(
            r.mensagens(),
            (QStringList{QStringLiteral("Este processo pode levar algum tempo para ser concluído.  Seja paciente!  "
                                        "Clique em OK para iniciar"),
                         QStringLiteral("Procedimento concluído\nBoletos gerados: 1")}));
    }
    const QVariant daParcela = this->vinculo("parcelamento", this->parcelaOut);
    ASSERT_FALSE(daParcela.isNull());
    EXPECT_EQ(b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {daParcela}).toLongLong(), 4);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT sacado FROM boletos WHERE codigo = ?"), {daParcela}).toInt(),
              this->helena);
    form->close();
}

} // namespace
