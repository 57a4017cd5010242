// The tabs of the report form, in the order the clerk knows them, and the
// lists they choose from.
#include "core/aberturas.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"
#include "reports/relatorios/relatorio.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "reports/relatorios/tabela_relatorios.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace relatorios;

namespace {

// Shared wording for a missing person, month or year. The income tax tab and mesAno throw it as a
// Falta; several other tabs use a text of their own.
const QString Preencha = QStringLiteral("Preencha todos os campos");

// Reads the record key that encher stored as item data on the selected row. The blank first row
// has no data, and neither has a list without a current row, so both give nullopt. The caller
// decides what that means: some tabs throw Falta, others pass the empty value on as an unset
// filter. A stored key of 0 still counts as a choice, because only presence is tested.
Codigo chave(const QComboBox* c)
{
    const QVariant v = c->currentData();
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// The whole trimmed text must be an integer that fits an int: " 12 " gives 12, while an empty
// field or "12A" gives nullopt. Nothing is added to a short year, so "24" stays 24.
std::optional<int> numero(const QLineEdit* e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Turns a failed reading into Falta, so that gerar shows the reason as a plain notice and not
// under the "Erro ao gerar" heading. Call it only inside a builder passed to gerar, since nothing
// else in the form catches the exception. The message travels as UTF-8 both ways, which keeps its
// accents intact.
Periodo periodo(const QLineEdit* de, const QLineEdit* ate)
{
    const ResultadoPeriodo r = lerPeriodo(de->text(), ate->text());
    if (!r.periodo)
        throw TFrmRelatorio::Falta(r.erro.toStdString());
    return *r.periodo;
}

// Looked up through dmDados on each call and not kept by the form. dmDados must already be set
// when the form is constructed, because preencherListas queries through here from the constructor.
db::Database& banco()
{
    return dmDados->banco();
}
QDateTime agora()
{
    return dmDados->agora();
}

} // namespace

// Runs once, from the constructor. Each block creates its inputs under role names and gives its
// button a handler that looks them up again at click time, so a report uses what is on screen at
// that moment. The role strings are the only link between the two halves: a misspelt one still
// compiles, but the lookup then returns a null pointer. Roles must also be unique across tabs,
// because a second insert replaces the first entry in the hash.
void TFrmRelatorio::montar()
{
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addStretch();
    auto* sairBotao = new QPushButton(QStringLiteral("Sair"), this);
    sairBotao->setObjectName(QStringLiteral("Image6"));
    connect(sairBotao, &QPushButton::clicked, this, &TFrmRelatorio::sair);
    topo->addWidget(sairBotao);
    raiz->addLayout(topo);
    // Has to exist before the first novaAba call, which uses it as the parent of the page and adds
    // the tab to it.
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(m_abas);

    // The cast relies on novaAba giving every page a QVBoxLayout. The form goes in first, so the
    // button that fim adds later ends up below the inputs.
    const auto formulario = [](QWidget* aba) {
        auto* f = new QFormLayout;
        static_cast<QVBoxLayout*>(aba->layout())->addLayout(f);
        return f;
    };
    // Call this last for a page: the closing stretch takes the spare height and keeps the content
    // at the top, so a widget added afterwards would be pushed to the bottom. The left alignment
    // stops the button from growing to the full width.
    const auto fim = [](QWidget* aba, QPushButton* b) {
        auto* l = static_cast<QVBoxLayout*>(aba->layout());
        l->addWidget(b, 0, Qt::AlignLeft);
        l->addStretch();
    };
    // Each 9 in the mask admits one digit, but the mask knows nothing about calendars: 31/02/2024
    // fits it. The slashes belong to the text, so an untouched field returns "//" and not an empty
    // string. The content is therefore judged only when periodo reads both fields.
    const auto data = [this](const QString& papel) {
        QLineEdit* e = novoCampo(papel);
        e->setInputMask(QStringLiteral("99/99/9999"));
        return e;
    };
    // The validator keeps out letters and has the field as its parent, so it is freed with it. It
    // does not stop the field from being left empty, which is why the handlers still go through
    // numero.
    const auto ano = [this](const QString& papel) {
        QLineEdit* e = novoCampo(papel, 60);
        e->setMaxLength(4);
        e->setValidator(new QIntValidator(0, 9999, e));
        return e;
    };
    const auto meses = [this](const QString& papel, bool todos) {
        QComboBox* c = novaLista(papel, false);
        if (todos)
            c->addItem(QStringLiteral("Todos"));
        c->addItems(nomesDosMeses());
        return c;
    };
    // Only the second button is registered, so opcao(papel)->isChecked() answers whether the
    // second choice was taken, and it is false until the user changes it. Radio buttons exclude
    // each other within one parent, so giving each pair its own group box lets a tab hold two
    // independent pairs.
    const auto radios = [this](QWidget* aba, const QString& papel, const QString& a, const QString& b) {
        auto* g = new QGroupBox(aba);
        auto* l = new QHBoxLayout(g);
        auto* ra = new QRadioButton(a, g);
        auto* rb = new QRadioButton(b, g);
        ra->setChecked(true);
        l->addWidget(ra);
        l->addWidget(rb);
        m_opcoes.insert(papel, rb); // checked: the second choice
        return g;
    };
    // Returns the month as its displayed text and the year as a number, or throws Falta if either
    // is missing. The month lists always have a selection once filled, so in practice the year is
    // what is usually left out.
    const auto mesAno = [this](const QComboBox* m, const QLineEdit* a) {
        const auto n = numero(a);
        if (m->currentText().isEmpty() || !n)
            throw Falta(Preencha.toStdString());
        return std::make_pair(m->currentText(), *n);
    };

    // 0 "Imposto de Renda"
    {
        QWidget* a = novaAba(QStringLiteral("Imposto de Renda"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Nome"), novaLista(QStringLiteral("pessoaIR"), true));
        f->addRow(QStringLiteral("Ano"), ano(QStringLiteral("anoIR")));
        fim(a,
            novoBotao(QStringLiteral("impostoRenda"), QStringLiteral("Image13"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    // The list starts on its blank row and the year starts empty, so clicking on
                    // an untouched tab ends in the notice and impostoRenda is never called. Both
                    // values are known to be present when they are dereferenced below.
                    const Codigo p = chave(lista(QStringLiteral("pessoaIR")));
                    const auto n = numero(entrada(QStringLiteral("anoIR")));
                    if (!p || !n)
                        throw Falta(Preencha.toStdString());
                    return impostoRenda(banco(), *p, *n, agora());
                });
            }));
    }
    // 1 "Controle de Aluguéis"
    {
        QWidget* a = novaAba(QStringLiteral("Controle de Aluguéis"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Mês"), meses(QStringLiteral("mesAlugueis"), false));
        f->addRow(QStringLiteral("Ano"), ano(QStringLiteral("anoAlugueis")));
        f->addRow(radios(a, QStringLiteral("pagoAlugueis"), QStringLiteral("Devendo"), QStringLiteral("Pago")));
        fim(a, novoBotao(QStringLiteral("controleAlugueis"), QStringLiteral("Image1"), QStringLiteral("Visualizar"),
                         [this, mesAno] {
                             // The handler runs long after montar has returned, so mesAno is
                             // captured by copy; a reference to that local would no longer be
                             // valid at click time.
                             gerar([this, mesAno] {
                                 const auto [m, n] = mesAno(lista(QStringLiteral("mesAlugueis")),
                                                            entrada(QStringLiteral("anoAlugueis")));
                                 return controleAlugueis(banco(), m, n,
                                                         opcao(QStringLiteral("pagoAlugueis"))->isChecked(), agora());
                             });
                         }));
    }
    // 2 "Controle de Parcelamento"
    {
        QWidget* a = novaAba(QStringLiteral("Controle de Parcelamento"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Mês"), meses(QStringLiteral("mesParcelamento"), false));
        f->addRow(QStringLiteral("Ano"), ano(QStringLiteral("anoParcelamento")));
        f->addRow(radios(a, QStringLiteral("pagoParcelamento"), QStringLiteral("Devendo"), QStringLiteral("Pago")));
        f->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoParcelamento"), true));
        fim(a, novoBotao(QStringLiteral("controleParcelamento"), QStringLiteral("Image2"), QStringLiteral("Visualizar"),
                         [this, mesAno] {
                             gerar([this, mesAno] {
                                 // Month and year are required here, but the loteamento is not:
                                 // its blank row is passed on as an empty key without any message.
                                 const auto [m, n] = mesAno(lista(QStringLiteral("mesParcelamento")),
                                                            entrada(QStringLiteral("anoParcelamento")));
                                 return controleParcelamento(
                                     banco(), m, n, opcao(QStringLiteral("pagoParcelamento"))->isChecked(),
                                     chave(lista(QStringLiteral("loteamentoParcelamento"))), agora());
                             });
                         }));
    }
    // 3 "Lotes x Financeiro"
    {
        QWidget* a = novaAba(QStringLiteral("Lotes x Financeiro"));
        auto* f = formulario(a);
        f->addRow(radios(a, QStringLiteral("pagoFinanceiro"), QStringLiteral("Devendo"), QStringLiteral("Pago")));
        f->addRow(
            radios(a, QStringLiteral("aVencerFinanceiro"), QStringLiteral("Vencido"), QStringLiteral("A vencer")));
        f->addRow(QStringLiteral("Mês"), meses(QStringLiteral("mesFinanceiro"), true));
        f->addRow(QStringLiteral("Ano"), ano(QStringLiteral("anoFinanceiro")));
        f->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoFinanceiro"), true));
        fim(a, novoBotao(QStringLiteral("lotesFinanceiro"), QStringLiteral("Image3"), QStringLiteral("Visualizar"),
                         [this] {
                             gerar([this] {
                                 return lotesFinanceiro(banco(), opcao(QStringLiteral("pagoFinanceiro"))->isChecked(),
                                                        !opcao(QStringLiteral("aVencerFinanceiro"))->isChecked(),
                                                        lista(QStringLiteral("mesFinanceiro"))->currentText(),
                                                        numero(entrada(QStringLiteral("anoFinanceiro"))),
                                                        chave(lista(QStringLiteral("loteamentoFinanceiro"))), agora());
                             });
                         }));
    }
    // 4 "Previsão de Recebimento"
    {
        QWidget* a = novaAba(QStringLiteral("Previsão de Recebimento"));
        // This page holds two separate reports, each with its own group, inputs and button. The
        // groups are added straight to the page layout at the end of the block, so formulario and
        // fim are not used.
        auto* g1 = new QGroupBox(QStringLiteral("Previsão de recebimento de aluguel"), a);
        auto* f1 = new QFormLayout(g1);
        f1->addRow(QStringLiteral("De"), data(QStringLiteral("previsaoDe")));
        f1->addRow(QStringLiteral("Até"), data(QStringLiteral("previsaoAte")));
        auto* dono = new QHBoxLayout;
        dono->addWidget(novaLista(QStringLiteral("proprietarioPrevisao"), true));
        auto* limpar = new QPushButton(QStringLiteral("X"), g1);
        limpar->setObjectName(QStringLiteral("SpeedButton1"));
        limpar->setToolTip(QStringLiteral("Limpar"));
        // Row 0 is the blank one, so going back to it makes chave return nullopt and removes the
        // owner filter. This works only because the list was created with vazio set to true.
        connect(limpar, &QPushButton::clicked, this,
                [this] { lista(QStringLiteral("proprietarioPrevisao"))->setCurrentIndex(0); });
        m_botoes.insert(QStringLiteral("limparProprietario"), limpar);
        dono->addWidget(limpar);
        f1->addRow(QStringLiteral("Nome"), dono);
        f1->addRow(novoBotao(
            QStringLiteral("previsaoAlugueis"), QStringLiteral("Image4"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    return previsaoAlugueis(
                        banco(), periodo(entrada(QStringLiteral("previsaoDe")), entrada(QStringLiteral("previsaoAte"))),
                        chave(lista(QStringLiteral("proprietarioPrevisao"))), agora());
                });
            }));
        auto* g2 = new QGroupBox(QStringLiteral("Previsão de recebimento de parcelamento/lotes"), a);
        auto* f2 = new QFormLayout(g2);
        f2->addRow(QStringLiteral("De"), data(QStringLiteral("previsaoLotesDe")));
        f2->addRow(QStringLiteral("Até"), data(QStringLiteral("previsaoLotesAte")));
        f2->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoPrevisao"), true));
        f2->addRow(
            novoBotao(QStringLiteral("previsaoLotes"), QStringLiteral("Image5"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    return previsaoLotes(banco(),
                                         periodo(entrada(QStringLiteral("previsaoLotesDe")),
                                                 entrada(QStringLiteral("previsaoLotesAte"))),
                                         chave(lista(QStringLiteral("loteamentoPrevisao"))), agora());
                });
            }));
        // The order of these calls sets the order on screen, rent above parcelamento, with the
        // stretch below both.
        a->layout()->addWidget(g1);
        a->layout()->addWidget(g2);
        static_cast<QVBoxLayout*>(a->layout())->addStretch();
    }
    // 5 "Extrato do locador"
    {
        QWidget* a = novaAba(QStringLiteral("Extrato do locador"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Locador"), novaLista(QStringLiteral("locadorExtrato"), true));
        f->addRow(QStringLiteral("De"), data(QStringLiteral("extratoDe")));
        f->addRow(QStringLiteral("Até"), data(QStringLiteral("extratoAte")));
        fim(a,
            novoBotao(QStringLiteral("extratoLocador"), QStringLiteral("Image7"), QStringLiteral("Visualizar"), [this] {
                gerar([this]() -> Pdf {
                    // The checks run before the question: a missing locador is reported first,
                    // then a bad period, and only then is the user asked about details. Nobody
                    // answers a dialog for a report that cannot be built.
                    const Codigo dono = chave(lista(QStringLiteral("locadorExtrato")));
                    if (!dono)
                        throw Falta("Informe o locador");
                    const Periodo p =
                        periodo(entrada(QStringLiteral("extratoDe")), entrada(QStringLiteral("extratoAte")));
                    // Stays default-constructed when the user answers no. Otherwise it holds a
                    // function that takes a proposed description and returns the text to use.
                    PerguntaDetalhe detalhe;
                    if (dialogos().simNao(QStringLiteral("Deseja exibir também a descrição detalhada do recibo?\r"
                                                         "Para cada lançamento o sistema confirmará a informação a ser "
                                                         "exibida no recibo")))
                        detalhe = [](const QString& proposta) {
                            // If the prompt returns no value, the proposal is used as it stands.
                            // An empty text that comes back as a value is kept, because value_or
                            // replaces only a missing one.
                            return dialogos()
                                .entrada(QStringLiteral("Nivo Profissional"),
                                         QStringLiteral("Informe a descrição extra desejada"), proposta)
                                .value_or(proposta);
                        };
                    return extratoLocador(banco(), *dono, p, detalhe, agora());
                });
            }));
    }
    // 6 "Extrato do Comprador"
    {
        QWidget* a = novaAba(QStringLiteral("Extrato do Comprador"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoComprador"), true));
        f->addRow(QStringLiteral("Quadra"), novoCampo(QStringLiteral("quadraComprador"), 80));
        f->addRow(QStringLiteral("Lote"), novoCampo(QStringLiteral("loteComprador"), 80));
        fim(a, novoBotao(QStringLiteral("extratoComprador"), QStringLiteral("Image8"), QStringLiteral("Visualizar"),
                         [this] {
                             gerar([this] {
                                 const Codigo l = chave(lista(QStringLiteral("loteamentoComprador")));
                                 // The quadra is free text, so "A1" is accepted, while the lote
                                 // must be a whole number: "12" passes and "12A" counts as
                                 // missing. All three inputs are required, and one shared message
                                 // covers whichever is absent.
                                 const QString quadra = entrada(QStringLiteral("quadraComprador"))->text().trimmed();
                                 const auto lote = numero(entrada(QStringLiteral("loteComprador")));
                                 if (!l || quadra.isEmpty() || !lote)
                                     throw Falta("Informe todos os campos");
                                 return extratoComprador(banco(), *l, quadra, *lote, agora());
                             });
                         }));
    }
    // 7 "Disponibilidade de Lotes"
    {
        QWidget* a = novaAba(QStringLiteral("Disponibilidade de Lotes"));
        auto* f = formulario(a);
        // Puts a list and its clear button side by side in one row. The list itself is the context
        // object of the connection, so the connection ends when the list is destroyed and the
        // captured pointer is not used after that. Unlike the clear button of the owner list,
        // these are not registered in m_botoes and can be found only by object name.
        const auto comLimpar = [this](const QString& papel, const QString& objeto) {
            auto* l = new QHBoxLayout;
            QComboBox* c = novaLista(papel, true);
            l->addWidget(c);
            auto* x = new QPushButton(QStringLiteral("X"), this);
            x->setObjectName(objeto);
            x->setToolTip(QStringLiteral("Limpar"));
            connect(x, &QPushButton::clicked, c, [c] { c->setCurrentIndex(0); });
            l->addWidget(x);
            return l;
        };
        f->addRow(QStringLiteral("Status dos Lotes"),
                  comLimpar(QStringLiteral("statusDisponibilidade"), QStringLiteral("SpeedButton3")));
        f->addRow(QStringLiteral("Loteamento"),
                  comLimpar(QStringLiteral("loteamentoDisponibilidade"), QStringLiteral("SpeedButton2")));
        f->addRow(new QLabel(QStringLiteral("Mantenha os campos em branco para imprimir todos"), a));
        fim(a, novoBotao(QStringLiteral("disponibilidadeLotes"), QStringLiteral("Image9"), QStringLiteral("Visualizar"),
                         [this] {
                             gerar([this] {
                                 // Both filters are optional, as the label on the tab tells the
                                 // user: untouched, the call receives two empty keys.
                                 return disponibilidadeLotes(
                                     banco(), chave(lista(QStringLiteral("statusDisponibilidade"))),
                                     chave(lista(QStringLiteral("loteamentoDisponibilidade"))), agora());
                             });
                         }));
    }
    // 8 "Recebimento por período"
    {
        QWidget* a = novaAba(QStringLiteral("Recebimento por período"));
        auto* g1 = new QGroupBox(QStringLiteral("Recebimento de aluguel"), a);
        auto* f1 = new QFormLayout(g1);
        f1->addRow(QStringLiteral("De"), data(QStringLiteral("recebimentoDe")));
        f1->addRow(QStringLiteral("Até"), data(QStringLiteral("recebimentoAte")));
        f1->addRow(novoBotao(QStringLiteral("recebimentoAlugueis"), QStringLiteral("Image10"),
                             QStringLiteral("Visualizar"), [this] {
                                 gerar([this] {
                                     return recebimentoAlugueis(banco(),
                                                                periodo(entrada(QStringLiteral("recebimentoDe")),
                                                                        entrada(QStringLiteral("recebimentoAte"))),
                                                                agora());
                                 });
                             }));
        // The parcelamento half has its own pair of dates, registered under different roles from
        // the rent half, so the two periods can differ. It also adds an optional loteamento, which
        // the rent half does not have.
        auto* g2 = new QGroupBox(QStringLiteral("Recebimento de parcelamento/lotes"), a);
        auto* f2 = new QFormLayout(g2);
        f2->addRow(QStringLiteral("De"), data(QStringLiteral("recebimentoLotesDe")));
        f2->addRow(QStringLiteral("Até"), data(QStringLiteral("recebimentoLotesAte")));
        f2->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoRecebimento"), true));
        f2->addRow(novoBotao(
            QStringLiteral("recebimentoLotes"), QStringLiteral("Image11"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    return recebimentoLotes(banco(),
                                            periodo(entrada(QStringLiteral("recebimentoLotesDe")),
                                                    entrada(QStringLiteral("recebimentoLotesAte"))),
                                            chave(lista(QStringLiteral("loteamentoRecebimento"))), agora());
                });
            }));
        a->layout()->addWidget(g1);
        a->layout()->addWidget(g2);
        static_cast<QVBoxLayout*>(a->layout())->addStretch();
    }
    // 9 "Relatório de Comissão (Aluguel)"
    {
        QWidget* a = novaAba(QStringLiteral("Relatório de Comissão (Aluguel)"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("De"), data(QStringLiteral("comissaoDe")));
        f->addRow(QStringLiteral("Até"), data(QStringLiteral("comissaoAte")));
        fim(a, novoBotao(QStringLiteral("comissao"), QStringLiteral("Image12"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    // Arguments are evaluated before the call, so a period that cannot be read
                    // throws Falta before comissao is entered.
                    return comissao(
                        banco(), periodo(entrada(QStringLiteral("comissaoDe")), entrada(QStringLiteral("comissaoAte"))),
                        agora());
                });
            }));
    }
    // 10 "Relatório de Repasses"
    {
        QWidget* a = novaAba(QStringLiteral("Relatório de Repasses"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("De"), data(QStringLiteral("repassesDe")));
        f->addRow(QStringLiteral("Até"), data(QStringLiteral("repassesAte")));
        f->addRow(
            radios(a, QStringLiteral("pendentes"), QStringLiteral("Todos"), QStringLiteral("Apenas Repasse Pendente")));
        fim(a, novoBotao(QStringLiteral("repasses"), QStringLiteral("Image21"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    return repasses(
                        banco(), periodo(entrada(QStringLiteral("repassesDe")), entrada(QStringLiteral("repassesAte"))),
                        opcao(QStringLiteral("pendentes"))->isChecked(), agora());
                });
            }));
    }
    // Builds a tab that opens another screen instead of a report, so gerar is not involved.
    // Availability is asked once, while the form is being built: the button keeps that state for
    // as long as this form exists, even if the answer would change later.
    const auto acessar = [this, formulario, fim](const QString& aba, const QString& texto, const QString& papel,
                                                 const QString& objeto, const QString& abertura) {
        QWidget* a = novaAba(aba);
        auto* f = formulario(a);
        f->addRow(new QLabel(texto, a));
        // The handler captures abertura by copy, which matters because the parameter is a
        // reference and may refer to a temporary string that is gone after the call.
        QPushButton* b =
            novoBotao(papel, objeto, QStringLiteral("Acessar"), [this, abertura] { aberturas::abrir(abertura, this); });
        b->setEnabled(aberturas::disponivel(abertura));
        fim(a, b);
    };
    // 11 "DIMOB"
    acessar(QStringLiteral("DIMOB"), QStringLiteral("Acessar Exportação DIMOB"), QStringLiteral("dimob"),
            QStringLiteral("Image14"), QStringLiteral("DIMOB"));
    // 12 "Clientes x Lotes"
    {
        QWidget* a = novaAba(QStringLiteral("Clientes x Lotes"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoClientes"), true));
        f->addRow(QStringLiteral("Cliente"), novaLista(QStringLiteral("clienteLotes"), true));
        fim(a,
            novoBotao(QStringLiteral("clientesLotes"), QStringLiteral("Image15"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    // Only the loteamento is required. The cliente may stay blank and is then
                    // passed as an empty key.
                    const Codigo l = chave(lista(QStringLiteral("loteamentoClientes")));
                    if (!l)
                        throw Falta("Reveja os parâmetros");
                    return clientesLotes(banco(), *l, chave(lista(QStringLiteral("clienteLotes"))), agora());
                });
            }));
    }
    // 13 "Gerador"
    acessar(QStringLiteral("Gerador"),
            QStringLiteral("Com este módulo é possível gerar os relatórios conforme o seu padrão.  Este módulo é para "
                           "usuários avançados"),
            QStringLiteral("gerador"), QStringLiteral("BitBtn1"), aberturas::nome::GeradorRelatorios);
    // 14 "Clientes Aniversariantes"
    {
        QWidget* a = novaAba(QStringLiteral("Clientes Aniversariantes"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Aniversariantes do mês de"), meses(QStringLiteral("mesAniversario"), false));
        fim(a, novoBotao(QStringLiteral("aniversariantes"), QStringLiteral("Image16"), QStringLiteral("Visualizar"),
                         [this] {
                             gerar([this] {
                                 return aniversariantes(
                                     banco(), lista(QStringLiteral("mesAniversario"))->currentIndex() + 1, agora());
                             });
                         }));
    }
    // 15 "Visão Geral Lotes"
    {
        QWidget* a = novaAba(QStringLiteral("Visão Geral Lotes"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Loteamento"), novaLista(QStringLiteral("loteamentoVisao"), true));
        f->addRow(QStringLiteral("Quadra"), novoCampo(QStringLiteral("quadraVisao"), 80));
        f->addRow(QStringLiteral("Lote"), novoCampo(QStringLiteral("loteVisao"), 80));
        f->addRow(
            new QLabel(QStringLiteral("Este relatório aceita o filtro parcial (loteamento / loteamento + quadra / "
                                      "loteamento + quadra + lote)"),
                       a));
        fim(a, novoBotao(QStringLiteral("visaoGeral"), QStringLiteral("Image17"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    // The loteamento is the one input the partial filter cannot do without. The
                    // quadra goes on as trimmed text, empty when not filled in, and the lote as an
                    // optional number.
                    const Codigo l = chave(lista(QStringLiteral("loteamentoVisao")));
                    if (!l)
                        throw Falta("Informe o loteamento");
                    const auto lote = numero(entrada(QStringLiteral("loteVisao")));
                    // The report takes the lote as a double, so an entered "12" is passed as 12.0
                    // and a blank field as nullopt. The conversion is written out to keep the
                    // empty case apart from a lote numbered 0.
                    return visaoGeralLotes(banco(), *l, entrada(QStringLiteral("quadraVisao"))->text().trimmed(),
                                           lote ? std::optional<double>(*lote) : std::nullopt, agora());
                });
            }));
    }
    // 16 "Espólio Locador"
    {
        QWidget* a = novaAba(QStringLiteral("Espólio Locador"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Proprietário"), novaLista(QStringLiteral("proprietarioEspolio"), true));
        f->addRow(QStringLiteral("De"), data(QStringLiteral("espolioDe")));
        f->addRow(QStringLiteral("Até"), data(QStringLiteral("espolioAte")));
        // Kept in a member of its own because m_campos holds only single-line fields. The text is
        // read at click time and may be empty; no check is made on it.
        m_termo = new QPlainTextEdit(a);
        m_termo->setObjectName(QStringLiteral("Memo1"));
        m_termo->setMaximumHeight(90);
        f->addRow(QStringLiteral("Termo de Aceite"), m_termo);
        f->addRow(new QLabel(QStringLiteral("(Informações que venham a ser relevantes neste espólio ou o protocolo de "
                                            "recebimento do documento)"),
                             a));
        fim(a, novoBotao(QStringLiteral("espolio"), QStringLiteral("Image18"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    // The owner is tested before the dates are read, so when both are missing the
                    // message is about the owner.
                    const Codigo dono = chave(lista(QStringLiteral("proprietarioEspolio")));
                    if (!dono)
                        throw Falta("Informe o proprietário");
                    return espolio(banco(), *dono,
                                   periodo(entrada(QStringLiteral("espolioDe")), entrada(QStringLiteral("espolioAte"))),
                                   m_termo->toPlainText(), agora());
                });
            }));
    }
    // 17 "SPED"
    acessar(QStringLiteral("SPED"), QStringLiteral("Acessar Exportação SPED"), QStringLiteral("sped"),
            QStringLiteral("Image19"), QStringLiteral("SPED"));
    // 18 "Resumo Locação"
    {
        QWidget* a = novaAba(QStringLiteral("Resumo Locação"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Imóvel"), novaLista(QStringLiteral("imovelResumo"), true));
        f->addRow(QStringLiteral("De"), data(QStringLiteral("resumoDe")));
        f->addRow(QStringLiteral("Até"), data(QStringLiteral("resumoAte")));
        fim(a,
            novoBotao(QStringLiteral("resumoLocacao"), QStringLiteral("Image20"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    // The property is optional here while the period is not. The key comes from
                    // the item data, so the way the list displays the code has no effect on the
                    // filter.
                    return resumoLocacao(
                        banco(), periodo(entrada(QStringLiteral("resumoDe")), entrada(QStringLiteral("resumoAte"))),
                        chave(lista(QStringLiteral("imovelResumo"))), agora());
                });
            }));
    }
    // 19 "Boletos"
    {
        QWidget* a = novaAba(QStringLiteral("Boletos"));
        auto* f = formulario(a);
        f->addRow(QStringLiteral("Vencimento de"), data(QStringLiteral("boletosDe")));
        f->addRow(QStringLiteral("Vencimento até"), data(QStringLiteral("boletosAte")));
        fim(a, novoBotao(QStringLiteral("boletos"), QStringLiteral("Image22"), QStringLiteral("Visualizar"), [this] {
                gerar([this] {
                    return boletos(banco(),
                                   periodo(entrada(QStringLiteral("boletosDe")), entrada(QStringLiteral("boletosAte"))),
                                   agora());
                });
            }));
    }
    // 20 "Renovações de Aluguéis"
    {
        QWidget* a = novaAba(QStringLiteral("Renovações de Aluguéis"));
        // There are no inputs to read, so the inner builder captures nothing: banco and agora are
        // free functions. It still goes through gerar, so that a failure while building is shown
        // to the user and a finished report reaches m_saida like the others.
        fim(a, novoBotao(QStringLiteral("renovacoes"), QStringLiteral("Image23"), QStringLiteral("Visualizar"),
                         [this] { gerar([] { return renovacoes(banco(), agora()); }); }));
    }
}

// Fills the record lists once, when the form is constructed. Rows are appended below the blank row
// and nothing is cleared first, so a second call would duplicate every entry. Records created
// while the form is open do not show up until it is built again.
void TFrmRelatorio::preencherListas()
{
    // Reads a query once and adds each row to all the given lists, so lists with the same content
    // cost a single read. The query must return the key first and the display text second. The key
    // is stored as a 64-bit integer in the item data, which is the form chave converts back.
    const auto encher = [](const QList<QComboBox*>& listas, const QString& sql, const char* tabela) {
        auto q = selecionar(banco(), sql, {}, tabela);
        for (; !q->eof(); q->next()) {
            const qint64 c = codigo(q->field(0));
            const QString t = q->field(1).asString();
            for (QComboBox* l : listas)
                l->addItem(t, c);
        }
    };
    // Resolves roles to the widgets registered by montar. An unknown role would give a null
    // pointer, which encher would then use on the first row it reads. The role names are plain
    // ASCII, so the Latin-1 conversion loses nothing.
    const auto listas = [this](std::initializer_list<const char*> papeis) {
        QList<QComboBox*> r;
        for (const char* p : papeis)
            r << lista(QString::fromLatin1(p));
        return r;
    };
    // Clients without a name are left out, as they would look just like the blank row. Sorting by
    // codigo after nome gives people with the same name a fixed order; they appear as separate
    // rows with different keys.
    encher(listas({"pessoaIR", "proprietarioPrevisao", "locadorExtrato", "clienteLotes", "proprietarioEspolio"}),
           QStringLiteral("SELECT codigo, nome FROM clientes WHERE nome IS NOT NULL ORDER BY nome, codigo"),
           "Clientes");
    // A new tab with a loteamento list needs its role added here; otherwise the list offers only
    // its blank row.
    encher(listas({"loteamentoParcelamento", "loteamentoFinanceiro", "loteamentoPrevisao", "loteamentoComprador",
                   "loteamentoDisponibilidade", "loteamentoRecebimento", "loteamentoClientes", "loteamentoVisao"}),
           QStringLiteral("SELECT codigo, loteamento FROM loteamento ORDER BY loteamento, codigo"), "Loteamento");
    encher(listas({"statusDisponibilidade"}),
           QStringLiteral("SELECT codigo, status FROM status ORDER BY status, codigo"), "Status");
    // The code is selected twice because encher expects two columns, and here the key also serves
    // as the text.
    encher(listas({"imovelResumo"}), QStringLiteral("SELECT codigo, codigo AS texto FROM imoveis ORDER BY codigo"),
           "Imoveis");
    // The property list shows its code as a whole number.
    QComboBox* imoveis = lista(QStringLiteral("imovelResumo"));
    // Starts at 1 to skip the blank row: it has no data, so the conversion would give 0 and the
    // row would read "0" while chave still treated it as nothing chosen. The text is rebuilt from
    // the stored key, so key 15 reads "15" however the database field formatted it.
    for (int i = 1; i < imoveis->count(); ++i)
        imoveis->setItemText(i, QString::number(imoveis->itemData(i).toLongLong()));
}
