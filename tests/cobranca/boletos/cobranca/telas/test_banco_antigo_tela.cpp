// An agency upgraded from an older version, as that version left its
// database: rents and instalments hold slip numbers without a tie; account
// 2's slip 30 was deleted long ago and left "30" on Helena's instalment while
// account 1's slip 30 is the tenant's; two rents hold "40"; a number is typed
// into a rent's "Nosso Número" cell after the upgrade. The updater's tie step
// runs, then the clerk reads a return of each account and presses "Boleto
// Pago": no payment reaches a row its slip was not issued for, the refused
// titles say where to register the payment, the "Vínculo" list never names a
// customer the slip is not provably for, the cash book holds only the money
// of the slip really settled, and "Baixa realizada com sucesso" is never
// told when something was left.
#include "cobranca/boletos/boletos.h"
#include "cobranca/boletos/remessa_tela.h"
#include "cobranca/boletos/vinculo.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/estrutura.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "tests/cobranca/boletos/cobranca/regras/ida_e_volta.h"
#include "tests/support/util.h"
#include "updater/vinculos_migrel.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace boletoteste;

namespace {

const QString perguntaRecibos =
    QStringLiteral("CONSIDERAR SOMENTE PARA ALUGUÉIS.  PARA LOTES, CLICAR EM NÃO\rRealizar a impressão dos recibos "
                   "relativo ao arquivo de baixa? (Repasse ficará pendente)");

template <typename B>
class BancoAntigo : public regrasteste::RegrasTeste<B> {
public:
    QTemporaryDir pasta;
    int conta1 = 0, conta2 = 0;
    int tiago = 0, helena = 0, rita = 0;
    qint64 bol30 = 0, bol31 = 0, bol32 = 0, bol40 = 0, bol50 = 0;
    qint64 aluguel30 = 0, aluguel31 = 0, aluguel32 = 0, aluguelRita40 = 0, aluguel40 = 0, aluguelDigitado = 0;
    qint64 parcela30 = 0, parcela50 = 0;
    QString saidaMigrel;

    void SetUp() override
    {
        regrasteste::RegrasTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        gravarEmpresa(b);
        conta1 = gravarConta(b, conta341());
        boletos::ContaBoleto segunda = conta341();
        segunda.agencia = QStringLiteral("0058");
        conta2 = gravarConta(b, segunda);
        boletos::PagadorBoleto p = pagador();
        p.nome = QStringLiteral("Tiago Inquilino");
        tiago = gravarPagador(b, p);
        p.nome = QStringLiteral("Helena Compradora");
        helena = gravarPagador(b, p);
        p.nome = QStringLiteral("Rita Inquilina");
        rita = gravarPagador(b, p);
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco) VALUES (?, ?, ?)"),
                   {71.0, double(tiago), QStringLiteral("Rua do Tiago, 1")});
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, endereco) VALUES (?, ?, ?)"),
                   {72.0, double(rita), QStringLiteral("Rua da Rita, 2")});
        b.executar(QStringLiteral("INSERT INTO lotes_ (loteamento, quadra, lote, cliente) VALUES (?, ?, ?, ?)"),
                   {3.0, QStringLiteral("B"), 12.0, double(helena)});
        const Currency aluguelTiago = Currency::fromCentavos(448830);
        const Currency parcelaHelena = Currency::fromCentavos(294850);
        // Account 1: Tiago's slips 30, 31 and 32, Rita's 40. Account 2: Helena's
        // 50; its slip 30 was deleted and is gone.
        bol30 = gravarBoleto(b, conta1, tiago, 30, 1, aluguelTiago, QDate(2025, 8, 10));
        bol31 = gravarBoleto(b, conta1, tiago, 31, 2, aluguelTiago, QDate(2025, 9, 10));
        bol32 = gravarBoleto(b, conta1, tiago, 32, 3, aluguelTiago, QDate(2025, 10, 10));
        bol40 = gravarBoleto(b, conta1, rita, 40, 4, Currency::fromReais(1200), QDate(2025, 8, 15));
        bol50 = gravarBoleto(b, conta2, helena, 50, 1, parcelaHelena, QDate(2025, 8, 20));
        // Rows as the older version left them: numbers, no tie.
        aluguel30 = aluguel(71, QStringLiteral("Agosto"), QDate(2025, 8, 10), 4488.30, QStringLiteral("30"));
        aluguel31 = aluguel(71, QStringLiteral("Setembro"), QDate(2025, 9, 10), 4488.30, QStringLiteral("31"));
        aluguel32 = aluguel(71, QStringLiteral("Outubro"), QDate(2025, 10, 10), 4488.30, QStringLiteral("32"));
        aluguelRita40 = aluguel(72, QStringLiteral("Agosto"), QDate(2025, 8, 15), 1200, QStringLiteral("40"));
        aluguel40 = aluguel(71, QStringLiteral("Novembro"), QDate(2025, 11, 10), 4488.30, QStringLiteral("40"));
        aluguelDigitado = aluguel(72, QStringLiteral("Setembro"), QDate(2025, 9, 15), 1200, QString());
        parcela30 = parcela(QDate(2025, 8, 20), 2948.50, QStringLiteral("30"));
        parcela50 = parcela(QDate(2025, 9, 20), 2948.50, QStringLiteral("50"));

        // The updater's tie step, as migrel runs it.
        const auto passo = migrel::passoVinculosBoletos(b, db::lerEstrutura(b));
        ASSERT_TRUE(passo.has_value());
        saidaMigrel = passo->executar(b);
        // After the upgrade the clerk types 31 into Rita's September rent.
        b.executar(QStringLiteral("UPDATE alugueis SET nossonumero = ? WHERE codigo = ?"),
                   {QStringLiteral("31"), double(aluguelDigitado)});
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
        for (const qint64 a : {aluguel30, aluguel31, aluguel32, aluguelRita40, aluguel40, aluguelDigitado})
            r << pagamentoAluguel(this->banco(), a);
        for (const qint64 p : {parcela30, parcela50})
            r << pagamentoParcela(this->banco(), p);
        return r;
    }
    double totalDoCaixa()
    {
        return this->banco()
            .valor(QStringLiteral("SELECT COALESCE(SUM(CAST(valor AS DOUBLE PRECISION)), 0) FROM caixa"))
            .toDouble();
    }
    // Presses "Boleto Pago" on the billing form for each number, the cash box
    // chosen, answering Yes to the confirmation and to the cash entry when
    // `confirmar`; gives the messages shown at each press.
    QList<QStringList> pressionarBoletoPago(const QList<std::pair<QString, bool>>& passos)
    {
        db::Database& b = this->banco();
        b.executar(QStringLiteral("INSERT INTO caixas (nome) VALUES (?)"), {QStringLiteral("Principal")});
        const int cx = b.valor(QStringLiteral("SELECT MAX(codigo) FROM caixas")).toInt();
        auto form = std::make_unique<TFrmBoletos>();
        form->show();
        form->comboCaixa()->setValorChave(cx);
        QList<QStringList> r;
        for (const auto& [numero, confirmar] : passos) {
            nivotest::Roteiro roteiro;
            form->pesquisaNossoNumero()->setText(numero);
            form->localizarNossoNumero();
            EXPECT_EQ(this->dm->TblBoletos->campo(QString::fromLatin1(campos::Boletos::Nossonumero)).asLargeInt(),
                      numero.toLongLong());
            if (confirmar)
                roteiro.sim(QStringLiteral("Confirma o pagamento do boleto"))
                    .sim(QStringLiteral("Deseja lançar o valor no caixa"));
            form->botaoBoletoPago()->click();
            r << roteiro.mensagens();
        }
        form->close();
        return r;
    }
    // Reads a return through "Recepcionar Retorno" (without receipts) and
    // gives the "Vínculo" list it shows.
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
        const QString nome = pasta.filePath(agencia + QStringLiteral(".ret"));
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
};
TYPED_TEST_SUITE(BancoAntigo, regrasteste::Backends, regrasteste::NomesBackends);

const QString semVinculo30 = QStringLiteral(
    "o nosso número 30 está em um aluguel e uma parcela sem vínculo com este boleto (registro anterior ao vínculo ou "
    "número digitado); nada foi pago com ele: registre o pagamento no controle de aluguéis ou no controle de "
    "parcelas");
const QString semVinculo40 = QStringLiteral(
    "o nosso número 40 está em 2 aluguéis sem vínculo com este boleto (registro anterior ao vínculo ou número "
    "digitado); nada foi pago com ele: registre o pagamento no controle de aluguéis");

TYPED_TEST(BancoAntigo, OAtualizadorSoVinculaOBoletoComprovadamenteDoRegistro)
{
    EXPECT_TRUE(this->saidaMigrel.startsWith(
        QStringLiteral("Boletos: 2 aluguel(éis) e 1 parcela(s) vinculados ao seu boleto.\nBoletos: 4 registro(s) com "
                       "nosso número ficaram sem vínculo")))
        << this->saidaMigrel.toStdString();
    for (const QString& l :
         {QStringLiteral("  Alugueis %1, nosso número 30: o nosso número está em 2 aluguéis e parcelas sem vínculo e "
                         "o boleto não diz de qual é")
              .arg(this->aluguel30),
          QStringLiteral("  Parcelamento %1, nosso número 30: o nosso número está em 2 aluguéis e parcelas sem vínculo "
                         "e o boleto não diz de qual é")
              .arg(this->parcela30),
          QStringLiteral("  Alugueis %1, nosso número 40: o nosso número está em 2 aluguéis e parcelas sem vínculo e "
                         "o boleto não diz de qual é")
              .arg(this->aluguelRita40),
          QStringLiteral("  Alugueis %1, nosso número 40: o nosso número está em 2 aluguéis e parcelas sem vínculo e "
                         "o boleto não diz de qual é")
              .arg(this->aluguel40)})
        EXPECT_TRUE(this->saidaMigrel.contains(l)) << l.toStdString() << "\n" << this->saidaMigrel.toStdString();
    EXPECT_EQ(this->vinculo("alugueis", this->aluguel31).toLongLong(), this->bol31);
    EXPECT_EQ(this->vinculo("alugueis", this->aluguel32).toLongLong(), this->bol32);
    EXPECT_EQ(this->vinculo("parcelamento", this->parcela50).toLongLong(), this->bol50);
    for (const qint64 a : {this->aluguel30, this->aluguelRita40, this->aluguel40, this->aluguelDigitado})
        EXPECT_TRUE(this->vinculo("alugueis", a).isNull()) << a;
    EXPECT_TRUE(this->vinculo("parcelamento", this->parcela30).isNull());
}

TYPED_TEST(BancoAntigo, RetornoDeCadaContaEBoletoPagoSoPagamOProprioRegistro)
{
    db::Database& b = this->banco();
    const QDate credito(2025, 8, 13);
    {
        // Account 1: Tiago paid slips 30 and 31, Rita paid 40.
        nivotest::Roteiro r;
        const QStringList linhas =
            this->lerRetorno(r, QStringLiteral("0057"),
                             {detalhe341(QStringLiteral("30"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("31"), "06", QDate(2025, 8, 12), 448830, credito),
                              detalhe341(QStringLiteral("40"), "06", QDate(2025, 8, 12), 120000, credito)});
        EXPECT_EQ(linhas,
                  (QStringList{QStringLiteral("Nosso Número:30 - rejeitado: ") + semVinculo30, QString(),
                               QStringLiteral("Nosso Número:31 - baixado"), QStringLiteral("Cliente:Tiago Inquilino"),
                               QString(), QStringLiteral("Nosso Número:40 - rejeitado: ") + semVinculo40, QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Baixa incompleta: 1 título(s) baixado(s) e 2 título(s) não baixado(s). "
                                             "Veja na lista o motivo de cada um.")})
            << r.textos().join(u'|').toStdString();
    }
    // Only Tiago's September rent, tied to slip 31, is paid; Rita's rent with
    // the typed "31" is not.
    EXPECT_EQ(this->pagamentos(), (QList<Pagamento>{{}, {credito, 4488.30}, {}, {}, {}, {}, {}, {}}));
    EXPECT_TRUE(boletoPago(b, this->bol31));
    EXPECT_FALSE(boletoPago(b, this->bol30));
    EXPECT_FALSE(boletoPago(b, this->bol40));
    {
        // Account 2: Helena paid slip 50; a payment of the deleted slip 30 comes in too.
        nivotest::Roteiro r;
        const QStringList linhas = this->lerRetorno(
            r, QStringLiteral("0058"),
            {detalhe341(QStringLiteral("50"), "06", QDate(2025, 8, 12), 294850, credito, QStringLiteral("0058")),
             detalhe341(QStringLiteral("30"), "06", QDate(2025, 8, 12), 294850, credito, QStringLiteral("0058"))});
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("Nosso Número:50 - baixado"),
                                       QStringLiteral("Cliente:Helena Compradora"), QString(),
                                       QStringLiteral("Nosso Número:30 - não encontrado: nenhum boleto da conta tem "
                                                      "este nosso número"),
                                       QString()}))
            << linhas.join(u'\n').toStdString();
        EXPECT_FALSE(r.mostrou(QStringLiteral("Baixa realizada com sucesso")));
        EXPECT_TRUE(r.mostrou(QStringLiteral("Baixa incompleta: 1 título(s) baixado(s) e 1 título(s) não baixado(s). "
                                             "Veja na lista o motivo de cada um.")))
            << r.textos().join(u'|').toStdString();
    }
    EXPECT_EQ(this->pagamentos(), (QList<Pagamento>{{}, {credito, 4488.30}, {}, {}, {}, {}, {}, {credito, 2948.50}}));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 0);

    // "Boleto Pago" on the billing form: 30 and 40 are refused, 32 is Tiago's.
    const QList<QStringList> mensagens = this->pressionarBoletoPago(
        {{QStringLiteral("30"), false}, {QStringLiteral("40"), false}, {QStringLiteral("32"), true}});
    EXPECT_EQ(mensagens, (QList<QStringList>{{QStringLiteral("Boleto rejeitado: ") + semVinculo30 + u'.'},
                                             {QStringLiteral("Boleto rejeitado: ") + semVinculo40 + u'.'},
                                             {}}));
    const QDate hoje = this->dm->agora().date();
    EXPECT_EQ(this->pagamentos(),
              (QList<Pagamento>{{}, {credito, 4488.30}, {hoje, 4488.30}, {}, {}, {}, {}, {credito, 2948.50}}));
    EXPECT_FALSE(boletoPago(b, this->bol30));
    EXPECT_FALSE(boletoPago(b, this->bol40));
    EXPECT_TRUE(boletoPago(b, this->bol32));
    // The cash book: only slip 32's compensation.
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 4488.30);
    EXPECT_EQ(b.valor(QStringLiteral("SELECT descricao FROM caixa")).toString(),
              QStringLiteral("Compensação do Boleto Nº 3"));
}

// "Boleto Pago" before any return: the slips whose number sits on untied
// rows pay nothing (before, slip 40 paid both rents holding "40" with its
// full amount and slip 30 paid Helena's instalment), the tied one pays its
// rent, and the cash book holds that one compensation.
TYPED_TEST(BancoAntigo, BoletoPagoNaoPagaQuemSoTemONumero)
{
    db::Database& b = this->banco();
    const QList<QStringList> mensagens = this->pressionarBoletoPago(
        {{QStringLiteral("40"), false}, {QStringLiteral("30"), false}, {QStringLiteral("31"), true}});
    EXPECT_EQ(mensagens, (QList<QStringList>{{QStringLiteral("Boleto rejeitado: ") + semVinculo40 + u'.'},
                                             {QStringLiteral("Boleto rejeitado: ") + semVinculo30 + u'.'},
                                             {}}));
    const QDate hoje = this->dm->agora().date();
    EXPECT_EQ(this->pagamentos(), (QList<Pagamento>{{}, {hoje, 4488.30}, {}, {}, {}, {}, {}, {}}));
    EXPECT_FALSE(boletoPago(b, this->bol30));
    EXPECT_FALSE(boletoPago(b, this->bol40));
    EXPECT_TRUE(boletoPago(b, this->bol31));
    EXPECT_DOUBLE_EQ(this->totalDoCaixa(), 4488.30);
}

} // namespace
