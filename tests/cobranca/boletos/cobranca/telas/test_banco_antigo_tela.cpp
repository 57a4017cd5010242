// An agency upgraded from an older version, as that version left its
// database: two bank accounts numbering their slips from 1 (account 1 bills
// the rents, account 2 the lot instalments), so slips 1 and 2 are on both, and
// only the payer tells them apart; Tiago has a duplicated person record, and
// slips 4 and 5 were issued to that copy; account 2's slip 3 was deleted long
// ago and left "3" on Helena's October instalment, while account 1's slip 3
// is Rita's; after the upgrade the clerk types Rita's "3" into her September
// rent. The updater's tie step runs, then the clerk reads a return of each
// account, presses "Boleto Pago", takes a refused slip's rent at the counter
// and closes the slip, and issues the month's slips: no payment reaches a row
// its slip was not issued for, the refused titles name the payer and the rows
// and say where to register the payment, the cash book holds each payment
// once, and "Baixa realizada com sucesso" is never told when something was
// left.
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
    int tiago = 0, tiagoCopia = 0, helena = 0, rita = 0;
    // Account 1: Tiago's 1 and 2, Rita's 3, the copy's 4 and 5. Account 2: Helena's 1 and 2.
    qint64 bolT1 = 0, bolT2 = 0, bolR3 = 0, bolC4 = 0, bolC5 = 0, bolH1 = 0, bolH2 = 0;
    qint64 aluguelAgo = 0, aluguelSet = 0, aluguelOut = 0, aluguelNov = 0, ritaAgo = 0, ritaSet = 0;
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
        primeira.nossoNumero = 6;
        primeira.numeroDocumento = 6;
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
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco, status) VALUES (?, ?, ?, ?)"),
                   {71.0, double(tiago), QStringLiteral("Rua do Tiago, 1"), 1.0});
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco, status) VALUES (?, ?, ?, ?)"),
                   {72.0, double(rita), QStringLiteral("Rua da Rita, 2"), 1.0});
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
        bolH1 = gravarBoleto(b, conta2, helena, 1, 1, parcelaHelena, QDate(2025, 8, 20));
        bolH2 = gravarBoleto(b, conta2, helena, 2, 2, parcelaHelena, QDate(2025, 9, 20));
        // Rows as the older version left them: numbers, no tie.
        aluguelAgo = aluguel(71, QStringLiteral("Agosto"), QDate(2025, 8, 10), 4488.30, QStringLiteral("1"));
        aluguelSet = aluguel(71, QStringLiteral("Setembro"), QDate(2025, 9, 10), 4488.30, QStringLiteral("2"));
        aluguelOut = aluguel(71, QStringLiteral("Outubro"), QDate(2025, 10, 10), 4488.30, QStringLiteral("4"));
        aluguelNov = aluguel(71, QStringLiteral("Novembro"), QDate(2025, 11, 10), 4488.30, QStringLiteral("5"));
        ritaAgo = aluguel(72, QStringLiteral("Agosto"), QDate(2025, 8, 15), 1200, QStringLiteral("3"));
        ritaSet = aluguel(72, QStringLiteral("Setembro"), QDate(2025, 9, 15), 1200, QString());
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
        for (const qint64 a : {aluguelAgo, aluguelSet, aluguelOut, aluguelNov, ritaAgo, ritaSet})
            r << pagamentoAluguel(this->banco(), a);
        for (const qint64 p : {parcelaAgo, parcelaSet, parcelaOut})
            r << pagamentoParcela(this->banco(), p);
        return r;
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
    // The tenant pays rent `codigo` at the counter: F3 on the rent ledger,
    // no discount, the money into the cash book, no receipt.
    void pagarNoBalcao(qint64 codigo)
    {
        this->dm->definirSelecaoCaixa(std::make_unique<EscolheOCaixa>());
        livro = std::make_unique<TFrmAlugueis>(nullptr, 71);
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

// What a refused slip of Tiago's copy says: its payer, the row holding its
// number (property, month, state) and where to register the payment.
QString recusaDaCopia(int numero, int mes)
{
    return QStringLiteral("o boleto de nosso número %1, de Tiago Inquilino, não está vinculado a nenhum aluguel ou "
                          "parcela, e o nosso número está sem vínculo em: aluguel do imóvel 71 de %2/2025 (em aberto); "
                          "nada foi pago com ele: registre o pagamento no controle de aluguéis; depois disso o "
                          "\"Boleto Pago\" ou o retorno fecham este boleto sem novo lançamento no caixa")
        .arg(numero)
        .arg(mes, 2, 10, QLatin1Char('0'));
}

// What closing such a slip did, once the rent was paid at the counter.
QString fechamentoDaCopia(int numero, int mes, const QDate& pago)
{
    return QStringLiteral("o boleto não está vinculado a nenhum aluguel ou parcela e o nosso número %1 está em: "
                          "aluguel do imóvel 71 de %2/2025 (pago em %3); esse pagamento foi mantido, o boleto foi "
                          "fechado sem pagar nada e nada foi lançado no caixa por ele")
        .arg(numero)
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(pago.toString(QStringLiteral("dd/MM/yyyy")));
}

// The number and the payer together tell the rows apart: slips 1 and 2 of
// both accounts are tied to Tiago's rents and Helena's instalments (by the
// number alone none was); Rita's slip 3 to her rent. Left untied and listed:
// Helena's instalment holding the deleted slip's "3", and the rents billed to
// Tiago's copy.
TYPED_TEST(BancoAntigo, OAtualizadorVinculaPeloNumeroEPeloPagador)
{
    EXPECT_TRUE(this->saidaMigrel.startsWith(
        QStringLiteral("Boletos: 3 aluguel(éis) e 2 parcela(s) vinculados ao seu boleto.\nBoletos: 3 registro(s) com "
                       "nosso número ficaram sem vínculo")))
        << this->saidaMigrel.toStdString();
    for (const QString& l :
         {QStringLiteral("  Alugueis %1, nosso número 4: o sacado do boleto não é o locatário do imóvel deste aluguel")
              .arg(this->aluguelOut),
          QStringLiteral("  Alugueis %1, nosso número 5: o sacado do boleto não é o locatário do imóvel deste aluguel")
              .arg(this->aluguelNov),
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
// account's slip of the same number; a slip billed to Tiago's copy is
// refused naming the payer and the rent. The clerk takes that rent at the
// counter (the money into the cash book), and then "Boleto Pago" closes the
// slip without asking about the cash book, and the next return closes the
// other one: the cash book holds the rent once.
TYPED_TEST(BancoAntigo, RetornoDeCadaContaPagaOProprioRegistroERecusadoFechaDepoisDoBalcao)
{
    db::Database& b = this->banco();
    const QDate credito(2025, 8, 13);
    {
        // Account 1: Tiago paid slip 1, Rita slip 3, the copy's slips 4 and 5 come in too.
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, QStringLiteral("0057"),
                             {detalhe341(QStringLiteral("1"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("3"), "06", QDate(2025, 8, 12), 120000, credito),
                              detalhe341(QStringLiteral("4"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("5"), "06", QDate(2025, 8, 12), 448830, credito)});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:1 - baixado"), QStringLiteral("Cliente:Tiago Inquilino"),
                               QString(), QStringLiteral("Nosso Número:3 - baixado"),
                               QStringLiteral("Cliente:Rita Inquilina"), QString(),
                               QStringLiteral("Nosso Número:4 - rejeitado: ") + recusaDaCopia(4, 10), QString(),
                               QStringLiteral("Nosso Número:5 - rejeitado: ") + recusaDaCopia(5, 11), QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Baixa incompleta: 2 título(s) baixado(s) e 2 título(s) não baixado(s). "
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
    // by account 2; Rita's September rent with the typed "3" is not paid.
    EXPECT_EQ(this->pagamentos(),
              (QList<Pagamento>{{credito, 4488.30}, {}, {}, {}, {credito, 1200}, {}, {credito, 2948.50}, {}, {}}));
    for (const qint64 x : {this->bolT1, this->bolR3, this->bolH1})
        EXPECT_TRUE(boletoPago(b, x)) << x;
    for (const qint64 x : {this->bolT2, this->bolC4, this->bolC5, this->bolH2})
        EXPECT_FALSE(boletoPago(b, x)) << x;
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 0);

    // "Boleto Pago" on slip 4 is refused the same way, before any question.
    auto form = this->abrirCobranca();
    {
        nivotest::Roteiro r;
        EXPECT_EQ(this->pressionarBoletoPago(*form, this->bolC4, r),
                  QStringList{QStringLiteral("Boleto rejeitado: ") + recusaDaCopia(4, 10) + u'.'});
    }
    EXPECT_FALSE(boletoPago(b, this->bolC4));

    // The clerk registers the payments in the rent ledger, as told.
    this->pagarNoBalcao(this->aluguelOut);
    this->pagarNoBalcao(this->aluguelNov);
    const QDate hoje = this->dm->agora().date();
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelOut), (Pagamento{hoje, 4488.30}));
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelNov), (Pagamento{hoje, 4488.30}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 2 * 4488.30);
    EXPECT_EQ(this->lancamentosNoCaixa(), 2);

    // "Boleto Pago" now closes slip 4: one confirmation, no cash question, and the clerk is told.
    {
        nivotest::Roteiro r;
        r.sim(QStringLiteral("Confirma o pagamento do boleto"));
        EXPECT_EQ(this->pressionarBoletoPago(*form, this->bolC4, r),
                  QStringList{QStringLiteral("Boleto fechado: ") + fechamentoDaCopia(4, 10, hoje) + u'.'});
    }
    EXPECT_TRUE(boletoPago(b, this->bolC4));
    form->close();
    // The bank's next return closes slip 5 the same way.
    {
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(
            r, QStringLiteral("0057"), {detalhe341(QStringLiteral("5"), "06", QDate(2025, 8, 12), 448830, credito)});
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("Nosso Número:5 - baixado: ") + fechamentoDaCopia(5, 11, hoje),
                                       QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Baixa realizada com sucesso")})
            << r.textos().join(u'|').toStdString();
    }
    EXPECT_TRUE(boletoPago(b, this->bolC5));
    // The rents keep their counter payment; the cash book holds each rent once.
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelOut), (Pagamento{hoje, 4488.30}));
    EXPECT_EQ(pagamentoAluguel(b, this->aluguelNov), (Pagamento{hoje, 4488.30}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 2 * 4488.30);
    EXPECT_EQ(this->lancamentosNoCaixa(), 2);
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
    EXPECT_EQ(this->pagamentos(), (QList<Pagamento>{{}, {hoje, 4488.30}, {}, {}, {}, {}, {}, {hoje, 2948.50}, {}}));
    EXPECT_TRUE(boletoPago(b, this->bolT2));
    EXPECT_TRUE(boletoPago(b, this->bolH2));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 4488.30 + 2948.50);
    EXPECT_EQ(this->lancamentosNoCaixa(), 2);
}

// The month's issuing on the billing form. September's rents: Tiago's is
// tied to its open slip 2 and skipped; Rita's holds the typed "3", the number
// of her own open slip 3, so it is not billed, and the summary says how to
// make it billable; the clerk clears the ledger's "Nosso Número" cell and
// issues again: Rita's September slip comes out. October's instalments:
// Helena's holds the deleted slip's "3", which account 1's open slip 3 of
// Rita carries: another customer's slip does not stand in the way.
TYPED_TEST(BancoAntigo, EmissaoDoMesSoParaNoBoletoDoMesmoPagador)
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
    const QString semVinculoRita =
        QStringLiteral("Imóvel 72, vencimento 15/09/2025 (Rita Inquilina): o nosso número 3 deste aluguel está num "
                       "boleto em aberto de Rita Inquilina que não está vinculado a ele e não o paga; para gerar outro "
                       "boleto, apague o nosso número na coluna \"Nosso Número\" do controle de aluguéis (a célula se "
                       "edita na própria grade) e gere de novo");
    EXPECT_EQ(gerarAlugueis(QStringLiteral("01/09/2025"), QStringLiteral("30/09/2025")),
              QStringList{QStringLiteral("Boletos gerados: 0\nCom boleto em aberto (não emitidos): 1\n\nNão foi "
                                         "possível gerar o boleto de:\n") +
                          semVinculoRita});
    EXPECT_TRUE(this->vinculo("alugueis", this->ritaSet).isNull());

    // The clerk opens the property's rent ledger, double-clicks the "Nosso
    // Número" cell of the rent due 15/09/2025 (edited in place), clears it,
    // presses Enter and issues again.
    this->livro = std::make_unique<TFrmAlugueis>(nullptr, 72);
    this->livro->show();
    {
        nivotest::Roteiro r;
        ui::GradeDados* g = this->livro->grade();
        const QAbstractItemModel* m = g->model();
        auto colunaDe = [&](const QString& titulo) {
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                    return c;
            return -1;
        };
        const int vencimento = colunaDe(QStringLiteral("Vencimento"));
        const int nossoNumero = colunaDe(QStringLiteral("Nosso Número"));
        ASSERT_GE(vencimento, 0);
        ASSERT_GE(nossoNumero, 0);
        int linha = -1;
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->index(l, vencimento).data().toString() == QStringLiteral("15/09/2025"))
                linha = l;
        ASSERT_GE(linha, 0);
        const QModelIndex celula = m->index(linha, nossoNumero);
        EXPECT_EQ(celula.data().toString(), QStringLiteral("3"));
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
    }
    this->livro.reset();
    EXPECT_TRUE(b.valor(QStringLiteral("SELECT nossonumero FROM alugueis WHERE codigo = ?"), {double(this->ritaSet)})
                    .toString()
                    .isEmpty());
    EXPECT_EQ(gerarAlugueis(QStringLiteral("01/09/2025"), QStringLiteral("30/09/2025")),
              QStringList{QStringLiteral("Boletos gerados: 1\nCom boleto em aberto (não emitidos): 1")});
    const QVariant novo = this->vinculo("alugueis", this->ritaSet);
    ASSERT_FALSE(novo.isNull());
    EXPECT_EQ(b.valor(QStringLiteral("SELECT nossonumero FROM boletos WHERE codigo = ?"), {novo}).toLongLong(), 6);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT sacado FROM boletos WHERE codigo = ?"), {novo}).toInt(), this->rita);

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
