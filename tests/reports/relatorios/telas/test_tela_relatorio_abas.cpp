// Every report tab's input checks, driven offscreen on both backends as a
// clerk would: a table of cases, each filling some inputs of one tab and
// pressing its "Visualizar"; a missing or impossible input shows its message
// (recorded by the scripted dialogs) and builds nothing, complete inputs send
// one report to the output. The tabs that open other screens ("DIMOB",
// "Gerador", "SPED") open them through their openers, and are disabled while
// the opener is absent.
#include "core/aberturas.h"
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
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {

using dmteste::Backends;
using dmteste::NomesBackends;

template <typename B>
class AbasRelatorio : public dmteste::DmTeste<B> {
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
        b.executar(QStringLiteral("INSERT INTO loteamento (codigo, loteamento) VALUES (3, 'Jardim Sol')"));
        b.executar(QStringLiteral("DELETE FROM status"));
        b.executar(QStringLiteral("INSERT INTO status (codigo, status) VALUES (1, 'Disponível')"));
    }
    void TearDown() override
    {
        NivelUsuario = 0;
        dmteste::DmTeste<B>::TearDown();
    }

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

    QTemporaryDir pasta;
    QString ultimo;
    int saidas = 0;
};
TYPED_TEST_SUITE(AbasRelatorio, Backends, NomesBackends);

using Preparo = std::function<void(TFrmRelatorio&)>;

void escrever(TFrmRelatorio& f, const char* papel, const char* texto)
{
    QLineEdit* e = f.entrada(QString::fromLatin1(papel));
    ASSERT_NE(e, nullptr) << papel;
    e->setText(QString::fromUtf8(texto));
}

void escolher(TFrmRelatorio& f, const char* papel, const char* texto)
{
    QComboBox* c = f.lista(QString::fromLatin1(papel));
    ASSERT_NE(c, nullptr) << papel;
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << papel << " " << texto;
    c->setCurrentIndex(i);
}

// Inputs typed in order: "papel=texto" for an edit, "papel:texto" for a list,
// "papel!" to check a radio choice.
Preparo digitar(std::initializer_list<const char*> entradas)
{
    std::vector<std::string> l(entradas.begin(), entradas.end());
    return [l](TFrmRelatorio& f) {
        for (const std::string& e : l) {
            const auto igual = e.find('='), doisPontos = e.find(':');
            if (e.back() == '!') {
                QRadioButton* r = f.opcao(QString::fromStdString(e.substr(0, e.size() - 1)));
                ASSERT_NE(r, nullptr) << e;
                r->setChecked(true);
            } else if (igual != std::string::npos) {
                escrever(f, e.substr(0, igual).c_str(), e.substr(igual + 1).c_str());
            } else {
                ASSERT_NE(doisPontos, std::string::npos) << e;
                escolher(f, e.substr(0, doisPontos).c_str(), e.substr(doisPontos + 1).c_str());
            }
        }
    };
}

struct Caso {
    const char* aba;      // the tab the button lies on
    const char* botao;    // its role
    Preparo preparo;      // inputs
    const char* mensagem; // the warning shown; nullptr: one report goes out
    const char* noTexto;  // with a report: a text its pages hold (nullptr: none checked)
};

TYPED_TEST(AbasRelatorio, EntradasDeCadaAbaConferidas)
{
    const char* const preencha = "Preencha todos os campos";
    const char* const inicial = "Informe a data inicial";
    const char* const final_ = "Informe a data final";
    const Caso casos[] = {
        // "Imposto de Renda": person and year.
        {"Imposto de Renda", "impostoRenda", digitar({}), preencha, nullptr},
        {"Imposto de Renda", "impostoRenda", digitar({"pessoaIR:Olga Dona"}), preencha, nullptr},
        {"Imposto de Renda", "impostoRenda", digitar({"anoIR=2024"}), preencha, nullptr},
        {"Imposto de Renda", "impostoRenda", digitar({"pessoaIR:Olga Dona", "anoIR=2024"}), nullptr,
         "DECLARAÇÃO DE IMPOSTO DE RENDA"},
        // "Controle de Parcelamento": month and year; the subdivision is optional.
        {"Controle de Parcelamento", "controleParcelamento", digitar({}), preencha, nullptr},
        {"Controle de Parcelamento", "controleParcelamento", digitar({"mesParcelamento:Maio", "anoParcelamento=2024"}),
         nullptr, nullptr},
        {"Controle de Parcelamento", "controleParcelamento",
         digitar({"mesParcelamento:Maio", "anoParcelamento=2024", "pagoParcelamento!",
                  "loteamentoParcelamento:Jardim Sol"}),
         nullptr, nullptr},
        // "Lotes x Financeiro": every filter optional.
        {"Lotes x Financeiro", "lotesFinanceiro", digitar({}), nullptr, nullptr},
        {"Lotes x Financeiro", "lotesFinanceiro",
         digitar({"pagoFinanceiro!", "aVencerFinanceiro!", "mesFinanceiro:Maio", "anoFinanceiro=2024",
                  "loteamentoFinanceiro:Jardim Sol"}),
         nullptr, nullptr},
        // "Previsão de Recebimento": two periods, each checked on its own.
        {"Previsão de Recebimento", "previsaoAlugueis", digitar({}), inicial, nullptr},
        {"Previsão de Recebimento", "previsaoAlugueis", digitar({"previsaoDe=01/05/2024"}), final_, nullptr},
        {"Previsão de Recebimento", "previsaoAlugueis", digitar({"previsaoDe=31/02/2024", "previsaoAte=31/05/2024"}),
         inicial, nullptr},
        {"Previsão de Recebimento", "previsaoAlugueis", digitar({"previsaoDe=01/05/2024", "previsaoAte=31/13/2024"}),
         final_, nullptr},
        {"Previsão de Recebimento", "previsaoAlugueis",
         digitar({"previsaoDe=01/05/2024", "previsaoAte=31/05/2024", "proprietarioPrevisao:Olga Dona"}), nullptr,
         "Tiago Inquilino"},
        {"Previsão de Recebimento", "previsaoLotes", digitar({"previsaoDe=01/05/2024", "previsaoAte=31/05/2024"}),
         inicial, nullptr},
        {"Previsão de Recebimento", "previsaoLotes", digitar({"previsaoLotesDe=01/05/2024"}), final_, nullptr},
        {"Previsão de Recebimento", "previsaoLotes",
         digitar({"previsaoLotesDe=01/05/2024", "previsaoLotesAte=31/05/2024", "loteamentoPrevisao:Jardim Sol"}),
         nullptr, nullptr},
        // "Extrato do Comprador": subdivision, block and a numeric lot.
        {"Extrato do Comprador", "extratoComprador", digitar({}), "Informe todos os campos", nullptr},
        {"Extrato do Comprador", "extratoComprador", digitar({"loteamentoComprador:Jardim Sol", "quadraComprador=A"}),
         "Informe todos os campos", nullptr},
        {"Extrato do Comprador", "extratoComprador",
         digitar({"loteamentoComprador:Jardim Sol", "quadraComprador=A", "loteComprador=sete"}),
         "Informe todos os campos", nullptr},
        {"Extrato do Comprador", "extratoComprador", digitar({"quadraComprador=A", "loteComprador=7"}),
         "Informe todos os campos", nullptr},
        // "Disponibilidade de Lotes": blank prints all; "X" clears a choice.
        {"Disponibilidade de Lotes", "disponibilidadeLotes", digitar({}), nullptr, nullptr},
        {"Disponibilidade de Lotes", "disponibilidadeLotes",
         digitar({"statusDisponibilidade:Disponível", "loteamentoDisponibilidade:Jardim Sol"}), nullptr, nullptr},
        // "Recebimento por período": two periods.
        {"Recebimento por período", "recebimentoAlugueis", digitar({}), inicial, nullptr},
        {"Recebimento por período", "recebimentoAlugueis", digitar({"recebimentoDe=01/05/2024"}), final_, nullptr},
        {"Recebimento por período", "recebimentoAlugueis",
         digitar({"recebimentoDe=01/05/2024", "recebimentoAte=31/05/2024"}), nullptr, "Tiago Inquilino"},
        {"Recebimento por período", "recebimentoLotes", digitar({"recebimentoDe=01/05/2024"}), inicial, nullptr},
        {"Recebimento por período", "recebimentoLotes",
         digitar({"recebimentoLotesDe=00/05/2024", "recebimentoLotesAte=31/05/2024"}), inicial, nullptr},
        {"Recebimento por período", "recebimentoLotes",
         digitar({"recebimentoLotesDe=01/05/2024", "recebimentoLotesAte=31/05/2024"}), nullptr, nullptr},
        // "Relatório de Comissão (Aluguel)".
        {"Relatório de Comissão (Aluguel)", "comissao", digitar({}), inicial, nullptr},
        {"Relatório de Comissão (Aluguel)", "comissao", digitar({"comissaoDe=01/05/2024"}), final_, nullptr},
        {"Relatório de Comissão (Aluguel)", "comissao", digitar({"comissaoDe=01/05/2024", "comissaoAte=31/05/2024"}),
         nullptr, nullptr},
        // "Relatório de Repasses": all or only the pending ones.
        {"Relatório de Repasses", "repasses", digitar({}), inicial, nullptr},
        {"Relatório de Repasses", "repasses", digitar({"repassesDe=01/05/2024", "repassesAte=29/02/2023"}), final_,
         nullptr},
        {"Relatório de Repasses", "repasses", digitar({"repassesDe=01/05/2024", "repassesAte=31/05/2024"}), nullptr,
         "Olga Dona"},
        {"Relatório de Repasses", "repasses",
         digitar({"repassesDe=01/05/2024", "repassesAte=31/05/2024", "pendentes!"}), nullptr, nullptr},
        // "Clientes x Lotes": the subdivision is required, the client is not.
        {"Clientes x Lotes", "clientesLotes", digitar({}), "Reveja os parâmetros", nullptr},
        {"Clientes x Lotes", "clientesLotes", digitar({"clienteLotes:Olga Dona"}), "Reveja os parâmetros", nullptr},
        {"Clientes x Lotes", "clientesLotes", digitar({"loteamentoClientes:Jardim Sol"}), nullptr, nullptr},
        // "Visão Geral Lotes": subdivision, then block and lot optional.
        {"Visão Geral Lotes", "visaoGeral", digitar({}), "Informe o loteamento", nullptr},
        {"Visão Geral Lotes", "visaoGeral", digitar({"quadraVisao=A", "loteVisao=7"}), "Informe o loteamento", nullptr},
        {"Visão Geral Lotes", "visaoGeral", digitar({"loteamentoVisao:Jardim Sol"}), nullptr, nullptr},
        {"Visão Geral Lotes", "visaoGeral", digitar({"loteamentoVisao:Jardim Sol", "quadraVisao=A", "loteVisao=7"}),
         nullptr, nullptr},
        // "Espólio Locador": the owner, then the period.
        {"Espólio Locador", "espolio", digitar({}), "Informe o proprietário", nullptr},
        {"Espólio Locador", "espolio", digitar({"espolioDe=01/05/2024", "espolioAte=31/05/2024"}),
         "Informe o proprietário", nullptr},
        {"Espólio Locador", "espolio", digitar({"proprietarioEspolio:Olga Dona"}), inicial, nullptr},
        {"Espólio Locador", "espolio", digitar({"proprietarioEspolio:Olga Dona", "espolioDe=01/05/2024"}), final_,
         nullptr},
        {"Espólio Locador", "espolio",
         digitar({"proprietarioEspolio:Olga Dona", "espolioDe=01/05/2024", "espolioAte=31/05/2024"}), nullptr,
         "Olga Dona"},
        // "Renovações de Aluguéis": no input.
        {"Renovações de Aluguéis", "renovacoes", digitar({}), nullptr, nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.aba) + " / " + caso.botao + " / " + (caso.mensagem ? caso.mensagem : "saída"));
        TFrmRelatorio f;
        this->ligar(f);
        QPushButton* b = f.botao(QString::fromLatin1(caso.botao));
        ASSERT_NE(b, nullptr);
        // The button lies on its tab.
        bool achou = false;
        for (QWidget* w = b; w && !achou; w = w->parentWidget())
            achou = f.abas()->indexOf(w) >= 0 && f.abas()->tabText(f.abas()->indexOf(w)) == QString::fromUtf8(caso.aba);
        EXPECT_TRUE(achou);
        caso.preparo(f);
        const int antes = this->saidas;
        nivotest::Roteiro r;
        b->click();
        if (caso.mensagem) {
            EXPECT_EQ(r.textos(), QStringList{QString::fromUtf8(caso.mensagem)});
            EXPECT_EQ(this->saidas, antes);
        } else {
            EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'\n').toStdString();
            ASSERT_EQ(this->saidas, antes + 1);
            if (caso.noTexto) {
                EXPECT_TRUE(this->texto().contains(QString::fromUtf8(caso.noTexto))) << this->texto().toStdString();
            }
        }
    }
}

TYPED_TEST(AbasRelatorio, TermoDeAceiteDoEspolioImpresso)
{
    TFrmRelatorio f;
    this->ligar(f);
    digitar({"proprietarioEspolio:Olga Dona", "espolioDe=01/05/2024", "espolioAte=31/05/2024"})(f);
    f.termo()->setPlainText(QStringLiteral("Protocolo 4512 recebido"));
    nivotest::Roteiro r;
    f.botao(QStringLiteral("espolio"))->click();
    ASSERT_EQ(this->saidas, 1);
    EXPECT_TRUE(this->texto().contains(QStringLiteral("Protocolo 4512 recebido"))) << this->texto().toStdString();
}

TYPED_TEST(AbasRelatorio, LimparVoltaAListaEmBranco)
{
    TFrmRelatorio f;
    digitar({"proprietarioPrevisao:Olga Dona", "statusDisponibilidade:Disponível",
             "loteamentoDisponibilidade:Jardim Sol"})(f);
    f.botao(QStringLiteral("limparProprietario"))->click();
    EXPECT_EQ(f.lista(QStringLiteral("proprietarioPrevisao"))->currentText(), QString());
    for (const char* objeto : {"SpeedButton3", "SpeedButton2"}) {
        auto* x = f.findChild<QPushButton*>(QString::fromLatin1(objeto));
        ASSERT_NE(x, nullptr) << objeto;
        x->click();
    }
    EXPECT_EQ(f.lista(QStringLiteral("statusDisponibilidade"))->currentText(), QString());
    EXPECT_EQ(f.lista(QStringLiteral("loteamentoDisponibilidade"))->currentText(), QString());
}

TYPED_TEST(AbasRelatorio, AbasQueAbremOutrasTelas)
{
    struct Caso {
        const char* aba;
        const char* botao;
        QString abertura;
    };
    this->dm->banco().executar(QStringLiteral("INSERT INTO nivel (modulo, nivel) VALUES ('Teste das abas', 1)"));
    const Caso casos[] = {
        {"DIMOB", "dimob", QStringLiteral("DIMOB")},
        {"Gerador", "gerador", aberturas::nome::GeradorRelatorios},
        {"SPED", "sped", QStringLiteral("SPED")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.aba);
        const aberturas::Abertura* original = aberturas::achar(caso.abertura);
        const std::optional<aberturas::Abertura> guardada =
            original ? std::optional<aberturas::Abertura>(*original) : std::nullopt;
        // Absent: the button is there but disabled.
        aberturas::retirar(caso.abertura);
        {
            TFrmRelatorio f;
            QPushButton* b = f.botao(QString::fromLatin1(caso.botao));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), QStringLiteral("Acessar"));
            EXPECT_FALSE(b->isEnabled());
        }
        // Present: "Acessar" builds that screen over the report form.
        QWidget* aberta = nullptr;
        QWidget* paiRecebido = nullptr;
        aberturas::registrar(
            {caso.abertura, QStringLiteral("Teste das abas"), aberturas::Exibicao::Janela, [&](QWidget* pai) {
                 paiRecebido = pai;
                 aberta = new QWidget(pai, Qt::Window);
                 return aberta;
             }});
        {
            TFrmRelatorio f;
            QPushButton* b = f.botao(QString::fromLatin1(caso.botao));
            ASSERT_TRUE(b->isEnabled());
            nivotest::Roteiro r;
            b->click();
            EXPECT_NE(aberta, nullptr);
            EXPECT_EQ(paiRecebido, &f);
            EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(u'\n').toStdString();
        }
        aberturas::retirar(caso.abertura);
        if (guardada)
            aberturas::registrar(*guardada);
    }
}

} // namespace
