// The report form driven as a clerk would, offscreen, on both backends: the
// tabs in their order, the inputs typed through the form's accessors, the
// scripted dialogs answering, and each report sent to a PDF read back.
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "cobranca/boletos/retorno_regras.h"
#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "reports/relatorios/relatorio.h"
#include "tests/support/dm_teste.h"
#include "tests/support/apoio_pdf.h"
#include "tests/support/roteiro.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {

using dmteste::Backends;
using dmteste::NomesBackends;

template <typename B>
class TelaRelatorio : public dmteste::DmTeste<B> {
protected:
    void SetUp() override
    {
        dmteste::DmTeste<B>::SetUp();
        if (!this->amb)
            return;
        this->dm = this->criarDm(QDate(2024, 5, 10));
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        NivelUsuario = 1;
        auto& b = this->dm->banco();
        b.executar(QStringLiteral("INSERT INTO clientes (codigo, cpf_cnpj, nome) VALUES (1, '111', 'Olga Dona'), "
                                  "(2, '222', 'Tiago Inquilino')"));
        b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, proprietario, modalidade, endereco) "
                                  "VALUES (10, 2, 1, 1, 'Rua das Flores, 10')"));
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, vencimento, pagar, pago, dt_pagamento, "
                                  "parcela, iptu, agua, luz, cond, seguro, taxalixo, credito, debito) VALUES "
                                  "(10, 'Maio', 2024, ?, 1000, 1000, ?, '5/12', 0, 0, 0, 0, 0, 0, 0, 0)"),
                   {QDate(2024, 5, 10), QDate(2024, 5, 10)});
        b.executar(QStringLiteral("INSERT INTO recibo (contrato, parcela, valor, multa, descricao) "
                                  "VALUES ('10', '5/12', 1000, 0, 'Aluguel de maio / Chave extra')"));
    }
    void TearDown() override
    {
        NivelUsuario = 0;
        dmteste::DmTeste<B>::TearDown();
    }

    // The form with its reports written to PDF; `texto()` reads the last one.
    void ligar(TFrmRelatorio& f)
    {
        f.definirSaida([this](relatorio::Relatorio& r) {
            const QString caminho = pasta.filePath(QStringLiteral("r%1.pdf").arg(++saidas));
            QString erro;
            EXPECT_TRUE(r.gerarPdf(caminho, &erro)) << erro.toStdString();
            ultimo = caminho;
        });
    }
    QString texto() const { return apoio::compactar(apoio::paginasPdf(ultimo).join(u'\f')); }
    static void escolher(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }

    QTemporaryDir pasta;
    QString ultimo;
    int saidas = 0;
};
TYPED_TEST_SUITE(TelaRelatorio, Backends, NomesBackends);

TYPED_TEST(TelaRelatorio, AbasNaOrdemDoFormulario)
{
    TFrmRelatorio f;
    EXPECT_EQ(FrmRelatorio, &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório"));
    const QStringList esperadas = {"Imposto de Renda",         "Controle de Aluguéis",
                                   "Controle de Parcelamento", "Lotes x Financeiro",
                                   "Previsão de Recebimento",  "Extrato do locador",
                                   "Extrato do Comprador",     "Disponibilidade de Lotes",
                                   "Recebimento por período",  "Relatório de Comissão (Aluguel)",
                                   "Relatório de Repasses",    "DIMOB",
                                   "Clientes x Lotes",         "Gerador",
                                   "Clientes Aniversariantes", "Visão Geral Lotes",
                                   "Espólio Locador",          "SPED",
                                   "Resumo Locação",           "Boletos",
                                   "Renovações de Aluguéis"};
    ASSERT_EQ(f.abas()->count(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(f.abas()->tabText(i), esperadas.at(i)) << i;
    EXPECT_EQ(f.abas()->currentIndex(), 0);
    EXPECT_GE(f.lista(QStringLiteral("pessoaIR"))->findText(QStringLiteral("Olga Dona")), 1);
    EXPECT_EQ(f.lista(QStringLiteral("mesAniversario"))->currentText(), QStringLiteral("Janeiro"));
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
}

TYPED_TEST(TelaRelatorio, ControleDeAlugueisPedeMesEAno)
{
    TFrmRelatorio f;
    this->ligar(f);
    {
        nivotest::Roteiro r;
        f.botao(QStringLiteral("controleAlugueis"))->click();
        EXPECT_TRUE(r.mostrou(QStringLiteral("Preencha todos os campos"))) << r.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(this->saidas, 0);
    this->escolher(f.lista(QStringLiteral("mesAlugueis")), QStringLiteral("Maio"));
    f.entrada(QStringLiteral("anoAlugueis"))->setText(QStringLiteral("2024"));
    f.opcao(QStringLiteral("pagoAlugueis"))->setChecked(true);
    f.botao(QStringLiteral("controleAlugueis"))->click();
    ASSERT_EQ(this->saidas, 1);
    const QString t = this->texto();
    EXPECT_TRUE(t.contains(QStringLiteral("1.000,00 Maio 10 Tiago Inquilino 10/05/2024 10/05/2024 5/12")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor Total R$ 1.000,00")));
}

TYPED_TEST(TelaRelatorio, DatasImpossiveisSaoRecusadas)
{
    TFrmRelatorio f;
    this->ligar(f);
    f.entrada(QStringLiteral("boletosDe"))->setText(QStringLiteral("31/02/2024"));
    f.entrada(QStringLiteral("boletosAte"))->setText(QStringLiteral("31/05/2024"));
    {
        nivotest::Roteiro r;
        f.botao(QStringLiteral("boletos"))->click();
        EXPECT_TRUE(r.mostrou(QStringLiteral("Informe a data inicial"))) << r.textos().join(u'\n').toStdString();
    }
    f.entrada(QStringLiteral("resumoDe"))->setText(QStringLiteral("01/05/2024"));
    {
        nivotest::Roteiro r;
        f.botao(QStringLiteral("resumoLocacao"))->click();
        EXPECT_TRUE(r.mostrou(QStringLiteral("Informe a data final"))) << r.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(this->saidas, 0);
}

TYPED_TEST(TelaRelatorio, ExtratoDoLocadorComDescricaoDetalhada)
{
    TFrmRelatorio f;
    this->ligar(f);
    this->escolher(f.lista(QStringLiteral("locadorExtrato")), QStringLiteral("Olga Dona"));
    f.entrada(QStringLiteral("extratoDe"))->setText(QStringLiteral("01/05/2024"));
    f.entrada(QStringLiteral("extratoAte"))->setText(QStringLiteral("31/05/2024"));
    {
        nivotest::Roteiro r;
        r.sim().digitar(QStringLiteral("entregue em mãos"), QStringLiteral("Informe a descrição extra desejada"));
        f.botao(QStringLiteral("extratoLocador"))->click();
    }
    ASSERT_EQ(this->saidas, 1);
    const QString t = this->texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Nome: Olga Dona - CPF: 111"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Outros Lançamentos: entregue em mãos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aluguel: R$ 1.000,00")));
}

// One owner's quarter: June paid at the counter with 60,00 of fine and
// interest and transferred; July and August settled by the bank (July late,
// 1.530,00 collected for a slip of 1.500,00). The commission is 10 % of what
// was received, however it was paid, and each month's "Total" and the "Total
// Líquido" are what was received less it.
TYPED_TEST(TelaRelatorio, ExtratoDoLocadorComAluguelPagoNoBalcaoEPeloBanco)
{
    auto& b = this->dm->banco();
    b.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, proprietario, modalidade, endereco, porcentagem) "
                              "VALUES (20, 2, 1, 1, 'Rua Goiás, 20', 10)"));
    struct Mes {
        const char* mes;
        int numero;
        double comissao; // the fee row as the rent schedule made it (10 % of 1.500,00)
    };
    const Mes meses[] = {{"Junho", 6, 150}, {"Julho", 7, 150}, {"Agosto", 8, 150}};
    QList<qint64> aluguel;
    for (const Mes& m : meses) {
        const QDate venc(2024, m.numero, 10);
        b.executar(QStringLiteral("INSERT INTO c_debitos (imovel, mes, ano, descricao, vencimento, valor, credito) "
                                  "VALUES (20, ?, 2024, 'Comissão da Imobiliária', ?, ?, ?)"),
                   {QString::fromLatin1(m.mes), venc, m.comissao, true});
        const double fee = b.valor(QStringLiteral("SELECT MAX(codigo) FROM c_debitos")).toDouble();
        b.executar(QStringLiteral("INSERT INTO alugueis (imovel, mes, ano, vencimento, pagar, parcela, iptu, agua, "
                                  "luz, cond, seguro, taxalixo, credito, debito, repasse, cod_cdebito) VALUES "
                                  "(20, ?, 2024, ?, 1500, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?)"),
                   {QString::fromLatin1(m.mes), venc, QStringLiteral("%1/12").arg(m.numero), false, fee});
        aluguel << b.valor(QStringLiteral("SELECT MAX(codigo) FROM alugueis")).toLongLong();
    }
    // June, as the counter payment and the transfer write it: paid 1.560,00,
    // the agency's 10 % of the 60,00 of fine and interest added to its fee
    // row, the tenant's receipt and then the owner's (1.404,00 and 156,00).
    b.executar(QStringLiteral("UPDATE alugueis SET pago = 1560, dt_pagamento = ?, repasse = ? WHERE codigo = ?"),
               {QDate(2024, 6, 20), true, double(aluguel[0])});
    b.executar(QStringLiteral("UPDATE c_debitos SET valor = 156 WHERE imovel = 20 AND mes = 'Junho'"));
    b.executar(QStringLiteral("INSERT INTO recibo (contrato, parcela, valor, multa, descricao) VALUES "
                              "('20', '6/12', 1500, 60, ' / Multa: R$ 30,00 / Juros: R$ 30,00'), "
                              "('20', '6/12', 1404, 156, ' / Multa: R$ 30,00 / Juros: R$ 30,00')"));
    // July and August through the bank's return, settled without receipts.
    boletos::LeituraRetorno leitura;
    leitura.valido = true;
    const std::pair<qint64, Currency> pagos[] = {{aluguel[1], Currency::fromReais(1530)},
                                                 {aluguel[2], Currency::fromReais(1500)}};
    for (const auto& [codigo, valor] : pagos) {
        b.executar(QStringLiteral("INSERT INTO boletos (valor, pago, nossonumero, banco) VALUES (1500, ?, ?, 1)"),
                   {false, double(codigo)});
        const qint64 boleto = b.valor(QStringLiteral("SELECT MAX(codigo) FROM boletos")).toLongLong();
        b.executar(QStringLiteral("UPDATE alugueis SET boleto = ?, nossonumero = ? WHERE codigo = ?"),
                   {double(boleto), QString::number(codigo), double(codigo)});
        boletos::TituloRetorno t;
        t.nossoNumero = QString::number(codigo);
        t.ocorrencia = toRetornoLiquidado;
        t.data = QDate(2024, 8, 20);
        t.valor = valor;
        t.desfecho = boletos::Desfecho::Baixar;
        t.boleto = boleto;
        t.aluguel = codigo;
        leitura.titulos << t;
    }
    const boletos::ResultadoBaixa baixa = boletos::baixarSemRecibos(*this->dm, leitura);
    ASSERT_TRUE(baixa.ok) << baixa.erro.toStdString();
    ASSERT_EQ(baixa.baixados, 2);
    // The bank's late July pays the agency 10 % of the 30,00 collected beyond the slip, as the counter would.
    EXPECT_DOUBLE_EQ(b.valor(QStringLiteral("SELECT valor FROM c_debitos WHERE imovel = 20 AND mes = 'Julho'"))
                         .toDouble(),
                     153.0);
    EXPECT_DOUBLE_EQ(b.valor(QStringLiteral("SELECT valor FROM c_debitos WHERE imovel = 20 AND mes = 'Agosto'"))
                         .toDouble(),
                     150.0);

    TFrmRelatorio f;
    this->ligar(f);
    this->escolher(f.lista(QStringLiteral("locadorExtrato")), QStringLiteral("Olga Dona"));
    f.entrada(QStringLiteral("extratoDe"))->setText(QStringLiteral("01/06/2024"));
    f.entrada(QStringLiteral("extratoAte"))->setText(QStringLiteral("31/08/2024"));
    {
        nivotest::Roteiro r;
        r.nao();
        f.botao(QStringLiteral("extratoLocador"))->click();
    }
    ASSERT_EQ(this->saidas, 1);
    const QString t = this->texto();
    // Worked by hand: received 1.560 + 1.530 + 1.500 = 4.590,00; commission
    // 156 + 153 + 150 = 459,00; net 4.590 - 459 = 4.131,00.
    const struct {
        const char* mes;
        const char* recebido;
        const char* comissao;
        const char* total;
    } esperados[] = {
        {"Junho - Vencimento: 10/06/2024", "1.560,00", "156,00", "1.404,00"},
        {"Julho - Vencimento: 10/07/2024", "1.530,00", "153,00", "1.377,00"},
        {"Agosto - Vencimento: 10/08/2024", "1.500,00", "150,00", "1.350,00"},
    };
    for (const auto& e : esperados) {
        const int i = t.indexOf(QString::fromUtf8(e.mes));
        ASSERT_GE(i, 0) << e.mes << "\n" << t.toStdString();
        const QString bloco = t.mid(i, t.indexOf(QStringLiteral("*****"), i) - i);
        EXPECT_TRUE(bloco.contains(QStringLiteral("Valor total recebido: R$ ") + QString::fromUtf8(e.recebido)))
            << bloco.toStdString();
        EXPECT_TRUE(bloco.contains(QStringLiteral("Desconto da Comissão: - R$ ") + QString::fromUtf8(e.comissao)))
            << bloco.toStdString();
        EXPECT_TRUE(bloco.contains(QStringLiteral("Total: R$ ") + QString::fromUtf8(e.total))) << bloco.toStdString();
    }
    EXPECT_TRUE(t.contains(QStringLiteral("Total Líquido: R$ 4.131,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Comissão: R$ 459,00"))) << t.toStdString();
}

TYPED_TEST(TelaRelatorio, FalhaDoBancoEMostrada)
{
    TFrmRelatorio f;
    this->ligar(f);
    this->dm->banco().executar(QStringLiteral("DROP TABLE boletos"));
    f.entrada(QStringLiteral("boletosDe"))->setText(QStringLiteral("01/05/2024"));
    f.entrada(QStringLiteral("boletosAte"))->setText(QStringLiteral("31/05/2024"));
    {
        nivotest::Roteiro r;
        f.botao(QStringLiteral("boletos"))->click();
        bool achou = false;
        for (const QString& m : r.textos())
            achou = achou || m.startsWith(QStringLiteral("Erro ao gerar o relatório: "));
        EXPECT_TRUE(achou) << r.textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(this->saidas, 0);
}

TYPED_TEST(TelaRelatorio, AniversariantesDeDezembro)
{
    this->dm->banco().executar(QStringLiteral("UPDATE clientes SET dtnasc = ? WHERE codigo = 1"), {QDate(1970, 12, 3)});
    TFrmRelatorio f;
    this->ligar(f);
    this->escolher(f.lista(QStringLiteral("mesAniversario")), QStringLiteral("Dezembro"));
    f.botao(QStringLiteral("aniversariantes"))->click();
    ASSERT_EQ(this->saidas, 1);
    const QString t = this->texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Olga Dona 03/12/1970"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Tiago")));
}

} // namespace
