// The report form driven as a clerk would, offscreen, on both backends: the
// tabs in their order, the inputs typed through the form's accessors, the
// scripted dialogs answering, and each report sent to a PDF read back.
#include "modelo/dm.h"
#include "modelo/sessao.h"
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
