#include "lots/promissorias/promissoria.h"

#include "lots/promissorias/promissorias_regras.h"
#include "lots/promissorias/promissorias_relatorios.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmPromissoria* FrmPromissoria = nullptr;

namespace P = campos::Promissoria;

namespace {

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

const QString Titulo = QStringLiteral("Promissória");

} // namespace

TFrmPromissoria::TFrmPromissoria(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmPromissoria"), QStringLiteral("Nota Promissória"), QSize(900, 700)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblPromissoria)), m_ultima(this, FrmPromissoria)
{
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    // Image11Click "Novo", Image1Click "Salvar", Image2Click "Cancelar", Image3Click "Excluir",
    // Image4Click "Atualizar", Image5Click "Pesquisar", Image6Click "Sair": the toolbar's.
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [b, n] : nomes)
        m_barra->botao(b)->setObjectName(QString::fromLatin1(n));
    m_barra->ganchos().confirmarExcluir = [] {
        return dialogos().simNao(QStringLiteral("Deseja excluir este registro?"));
    };
    m_barra->ganchos().depoisNovo = [this] {
        db::Table& t = m_ds->tabela();
        t.campo(nome(P::Pago)).setAsBoolean(false);
        t.campo(nome(P::Data)).setAsDate(dmDados->agora().date());
        mostrarRegistro();
    };
    // The words of the amount and of the due date, written with every save.
    m_barra->ganchos().antesSalvar = [this] {
        db::Table& t = m_ds->tabela();
        t.campo(nome(P::ValorExtenso))
            .setAsString(promissorias::PorExtenso(t.campo(nome(P::Valor)).asCurrency()), db::Excesso::Cortar);
        t.campo(nome(P::DataExtenso))
            .setAsString(promissorias::DataPorExtenso(t.campo(nome(P::Vencimento)).asDate()), db::Excesso::Cortar);
    };
    v->addWidget(m_barra);

    auto* grupo = new QGroupBox(QStringLiteral("Loteamento"), this);
    auto* vg = new QVBoxLayout(grupo);
    m_campos = new ui::PainelCampos(*m_ds, 8, grupo);
    auto* codigo = m_campos->adicionar<ui::EditDados>(QStringLiteral("Cód. Interno"), nome(P::Codigo), "DBEdit1");
    codigo->setReadOnly(true);
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Promissória Nº"), nome(P::Numero), "DBEdit9");

    auto* favorecido = new QWidget(grupo);
    favorecido->setObjectName(QStringLiteral("DBRadioGroup1")); // DBRadioGroup1Change: escolherFavorecido()
    auto* hf = new QHBoxLayout(favorecido);
    hf->setContentsMargins(0, 0, 0, 0);
    m_cliente = new QRadioButton(QStringLiteral("Cliente"), favorecido);
    m_imobiliaria = new QRadioButton(QStringLiteral("Imobiliária"), favorecido);
    auto* grupoFav = new QButtonGroup(favorecido);
    grupoFav->addButton(m_cliente);
    grupoFav->addButton(m_imobiliaria);
    hf->addWidget(m_cliente);
    hf->addWidget(m_imobiliaria);
    hf->addStretch(1);
    m_campos->adicionarWidget(QStringLiteral("Favorecido"), favorecido, nome(P::QuemFavorecido));
    m_clientes = new ui::ComboLookup(grupo);
    m_clientes->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_clientes->setLista(*dmDados->TblCliente, nome(campos::Clientes::Codigo), nome(campos::Clientes::Nome));
    m_clientes->ligar(m_ds.get(), nome(P::Favorecido));
    m_clientes->setEnabled(false);
    m_campos->adicionarWidget(QStringLiteral("Cliente"), m_clientes, nome(P::Favorecido));
    m_campos->adicionar<ui::EditData>(QStringLiteral("Vencimento"), nome(P::Vencimento), "DBEdit2");
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Valor"), nome(P::Valor), "DBEdit3");
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Emitente"), nome(P::Emitente), "DBEdit4");

    auto* doc = new QWidget(grupo);
    auto* hd = new QHBoxLayout(doc);
    hd->setContentsMargins(0, 0, 0, 0);
    m_editCpf = new ui::EditMascara(*m_ds, nome(P::Cpf), doc);
    m_editCpf->setObjectName(QStringLiteral("DBEdit6"));
    m_cpf = new QRadioButton(QStringLiteral("CPF"), doc);
    m_cpf->setObjectName(QStringLiteral("RadioButton1")); // RadioButton1Click: usarCpf()
    m_cnpj = new QRadioButton(QStringLiteral("CNPJ"), doc);
    m_cnpj->setObjectName(QStringLiteral("RadioButton2")); // RadioButton2Click: usarCnpj()
    m_cpf->setChecked(true);
    hd->addWidget(m_editCpf, 1);
    hd->addWidget(m_cpf);
    hd->addWidget(m_cnpj);
    m_campos->adicionarWidget(QStringLiteral("Cpf/Cnpj"), doc, nome(P::Cpf));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("RG"), nome(P::Rg), "DBEdit5");
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Endereço completo"), nome(P::Endereco), "DBEdit7");
    m_campos->adicionar<ui::EditData>(QStringLiteral("Data"), nome(P::Data), "DBEdit8");
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Pagável em"), nome(P::Bairro), "DBEdit10");
    m_pago = new QComboBox(grupo);
    m_pago->setObjectName(QStringLiteral("DBComboBox1"));
    m_pago->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    m_campos->adicionarWidget(QStringLiteral("Pago"), m_pago, nome(P::Pago));
    vg->addWidget(m_campos);
    // The description across the whole group, below the fields: its toolbar
    // ("Fonte" ... "Justificar") needs the width of the window.
    auto* descricao = new ui::EditorRtf(*m_ds, nome(P::Descricao), grupo);
    descricao->setObjectName(QStringLiteral("DBRichEdit1"));
    auto* rotuloDescricao = new QLabel(QStringLiteral("Descrição"), grupo);
    rotuloDescricao->setBuddy(descricao);
    vg->addWidget(rotuloDescricao);
    vg->addWidget(descricao, 1);
    v->addWidget(grupo, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_serie = new QPushButton(QStringLiteral("Gerar série"), this);
    m_serie->setObjectName(QStringLiteral("Image8")); // Image8Click: gerarSerie()
    m_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    m_imprimir->setObjectName(QStringLiteral("Image7")); // Image7Click: imprimir()
    botoes->addWidget(m_serie);
    botoes->addWidget(m_imprimir);
    v->addLayout(botoes);

    // The search panel, hidden until "Pesquisar".
    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), this);
    m_pesquisa = pesquisa;
    auto* vp = new QVBoxLayout(pesquisa);
    m_grade = ui::novaGrade(*m_ds,
                            {{nome(P::Numero), QStringLiteral("Número"), 110},
                             {nome(P::Vencimento), QStringLiteral("Vencimento"), 90},
                             {nome(P::Valor), QStringLiteral("Valor"), 90},
                             {nome(P::Emitente), QStringLiteral("Emitente"), 260},
                             {nome(P::Data), QStringLiteral("Data"), 90},
                             {nome(P::Pago), QStringLiteral("Pago"), 60}},
                            pesquisa);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    vp->addWidget(m_grade, 1);
    auto* filtro = new QGroupBox(QStringLiteral("Filtrar"), pesquisa);
    auto* hfi = new QHBoxLayout(filtro);
    hfi->addWidget(new QLabel(QStringLiteral("Pago"), filtro));
    m_filtroPago = new QComboBox(filtro);
    m_filtroPago->setObjectName(QStringLiteral("ComboBox1"));
    m_filtroPago->addItems({QString(), QStringLiteral("Sim"), QStringLiteral("Não")});
    hfi->addWidget(m_filtroPago);
    hfi->addWidget(new QLabel(QStringLiteral("Vencimento inicial"), filtro));
    m_de = new QLineEdit(filtro);
    m_de->setObjectName(QStringLiteral("MaskEdit1"));
    m_de->setInputMask(QStringLiteral("99/99/9999"));
    hfi->addWidget(m_de);
    hfi->addWidget(new QLabel(QStringLiteral("Vencimento final"), filtro));
    m_ate = new QLineEdit(filtro);
    m_ate->setObjectName(QStringLiteral("MaskEdit2"));
    m_ate->setInputMask(QStringLiteral("99/99/9999"));
    hfi->addWidget(m_ate);
    auto* filtrarBotao = new QPushButton(QStringLiteral("Filtrar"), filtro);
    filtrarBotao->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: filtrar()
    auto* limparBotao = new QPushButton(QStringLiteral("Limpar"), filtro);
    limparBotao->setObjectName(QStringLiteral("SpeedButton2")); // SpeedButton2Click: limparFiltro()
    hfi->addWidget(filtrarBotao);
    hfi->addWidget(limparBotao);
    m_excluirTodas = new QPushButton(QStringLiteral("Excluir Todas"), filtro);
    m_excluirTodas->setObjectName(QStringLiteral("Label24")); // Label24Click: excluirTodas()
    hfi->addWidget(m_excluirTodas);
    vp->addWidget(filtro);
    pesquisa->hide();
    v->addWidget(pesquisa, 1);
    m_barra->ganchos().pesquisar = [this] { m_pesquisa->setVisible(!m_pesquisa->isVisible()); };

    connect(m_cliente, &QRadioButton::clicked, this, &TFrmPromissoria::escolherFavorecido);
    connect(m_imobiliaria, &QRadioButton::clicked, this, &TFrmPromissoria::escolherFavorecido);
    connect(m_cpf, &QRadioButton::clicked, this, &TFrmPromissoria::usarCpf);
    connect(m_cnpj, &QRadioButton::clicked, this, &TFrmPromissoria::usarCnpj);
    connect(m_pago, &QComboBox::activated, this, [this](int i) {
        if (m_mostrando || !m_ds->iniciarEdicao())
            return;
        ui::executarAcao([&] {
            m_ds->tabela().campo(nome(P::Pago)).setAsBoolean(i == 0);
            return true;
        });
    });
    connect(m_serie, &QPushButton::clicked, this, &TFrmPromissoria::gerarSerie);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmPromissoria::imprimir);
    connect(filtrarBotao, &QPushButton::clicked, this, &TFrmPromissoria::filtrar);
    connect(limparBotao, &QPushButton::clicked, this, &TFrmPromissoria::limparFiltro);
    connect(m_excluirTodas, &QPushButton::clicked, this, &TFrmPromissoria::excluirTodas);
    connect(&m_ds->tabela(), &db::Table::registroMudou, this, &TFrmPromissoria::mostrarRegistro);
    connect(&m_ds->tabela(), &db::Table::estadoMudou, this, &TFrmPromissoria::mostrarRegistro);
    if (!m_ds->tabela().active())
        m_ds->tabela().open();
    usarCpf();
    mostrarRegistro();
}

TFrmPromissoria::~TFrmPromissoria()
{
    // The grid reads the data source: it goes before the source does.
    delete m_grade;
}

QWidget* TFrmPromissoria::controle(const QString& campo) const
{
    return m_campos->controle(campo);
}

QString TFrmPromissoria::PorExtenso(double valor)
{
    return promissorias::PorExtenso(Currency::deDouble(valor));
}

// The payee choice and "Pago" as the current record has them.
void TFrmPromissoria::mostrarRegistro()
{
    db::Table& t = m_ds->tabela();
    m_mostrando = true;
    const bool vazio = t.isEmpty() && t.state() == db::Estado::Navegacao;
    const int quem = vazio ? 0 : t.campo(nome(P::QuemFavorecido)).asInteger();
    m_cliente->setChecked(quem == 1);
    m_imobiliaria->setChecked(quem == 2);
    if (quem != 1 && quem != 2) {
        // Neither chosen: the group shows no choice.
        auto* g = m_cliente->group();
        if (g)
            g->setExclusive(false);
        m_cliente->setChecked(false);
        m_imobiliaria->setChecked(false);
        if (g)
            g->setExclusive(true);
    }
    m_pago->setCurrentIndex(!vazio && t.campo(nome(P::Pago)).asBoolean() ? 0 : 1);
    m_mostrando = false;
    habilitarClientes();
}

void TFrmPromissoria::habilitarClientes()
{
    m_clientes->setEnabled(m_cliente->isChecked());
}

void TFrmPromissoria::escolherFavorecido()
{
    if (m_mostrando)
        return;
    // The choice clicked, before the edit state shows the record again.
    const int quem = m_cliente->isChecked() ? 1 : 2;
    if (m_ds->iniciarEdicao())
        ui::executarAcao([&] {
            m_ds->tabela().campo(nome(P::QuemFavorecido)).setAsInteger(quem);
            return true;
        });
    mostrarRegistro();
}

void TFrmPromissoria::usarCpf()
{
    m_editCpf->setMascara(QStringLiteral("999.999.999-99"));
}

void TFrmPromissoria::usarCnpj()
{
    m_editCpf->setMascara(QStringLiteral("99.999.999/9999-99"));
}

void TFrmPromissoria::gerarSerie()
{
    db::Table& t = m_ds->tabela();
    // A note being typed is saved first, through the toolbar's save (which writes its words).
    if (m_ds->editando() && !m_barra->salvar())
        return;
    if (t.isEmpty())
        return;
    if (!dialogos().simNao(QStringLiteral("Deseja realmente gerar série desta promissória?")))
        return;
    const auto n = promissorias::lerQuantidade(
        dialogos()
            .entrada(Titulo, QStringLiteral("Informe o número de promissórias desejadas (com a atual)"))
            .value_or(QString()));
    if (!n) {
        dialogos().erro(promissorias::MsgNumeroInvalido);
        return;
    }
    promissorias::RegraSerie regra;
    regra.diaFixo = dialogos().simNao(QStringLiteral("[Sim] - Gerar as promissórias com o dia do vencimento fixo") +
                                      QLatin1Char('\r') +
                                      QStringLiteral("[Não] - Gerar as promissórias utilizando um intervalo de dias"));
    if (regra.diaFixo) {
        const auto dia = promissorias::lerDia(
            dialogos()
                .entrada(Titulo, QStringLiteral("Informe o dia de vencimento das promissórias"), QStringLiteral("1"))
                .value_or(QString()));
        if (!dia) {
            dialogos().erro(promissorias::MsgDiaInvalido);
            return;
        }
        regra.dia = *dia;
    } else {
        const auto t2 = promissorias::lerIntervalo(
            dialogos()
                .entrada(Titulo, QStringLiteral("Informe o período em dias do vencimento das promissórias"))
                .value_or(QString()));
        if (!t2) {
            dialogos().erro(promissorias::MsgPeriodoInvalido);
            return;
        }
        regra.intervalo = *t2;
    }
    const auto r = promissorias::gerarSerie(*dmDados, t, *n, regra);
    if (r.gravada)
        dialogos().informacao(r.mensagem);
    else
        dialogos().erro(r.mensagem);
}

bool TFrmPromissoria::imprimir()
{
    db::Table& t = m_ds->tabela();
    // The print reads the stored notes: the note on screen is saved first, so
    // that what prints is what the clerk sees (a refused save prints nothing).
    if (m_ds->editando() && !m_barra->salvar())
        return false;
    std::optional<promissorias::FaixaCodigos> faixa;
    if (dialogos().simNao(QStringLiteral("Imprimir série?"))) {
        const QString de = dialogos().entrada(Titulo, QStringLiteral("Do código interno")).value_or(QString());
        const QString ate = dialogos().entrada(Titulo, QStringLiteral("Até o código interno")).value_or(QString());
        faixa = promissorias::lerFaixa(de, ate);
        if (!faixa) {
            dialogos().erro(QStringLiteral("Número informado é inválido.  Refaça a operação"));
            return false;
        }
    } else if (t.isEmpty()) {
        return false;
    }
    const qint64 codigo = t.isEmpty() ? 0 : t.campo(nome(P::Codigo)).asLargeInt();
    const bool ok = ui::executarAcao([&] {
        auto rel = promissorias::relatorioPromissorias(promissorias::linhasNotas(t.banco(), faixa, codigo));
        return rel->enviar(dialogos().destinoImpressao(QStringLiteral("Nota Promissória")), this,
                           QStringLiteral("Promissória %1.pdf").arg(codigo));
    });
    // Afterwards the notes are shown unfiltered, whichever filter was on.
    ui::executarAcao([&] {
        t.limparFiltro();
        return true;
    });
    return ok;
}

void TFrmPromissoria::filtrar()
{
    QString erro;
    const auto f = promissorias::filtroNotas(m_filtroPago->currentText(), m_de->text(), m_ate->text(), &erro);
    if (!f) {
        dialogos().erro(erro);
        return;
    }
    ui::executarAcao([&] {
        m_ds->tabela().setFiltro(*f);
        return true;
    });
    mostrarRegistro();
}

void TFrmPromissoria::limparFiltro()
{
    m_filtroPago->setCurrentIndex(0);
    m_de->clear();
    m_ate->clear();
    filtrar();
}

void TFrmPromissoria::excluirTodas()
{
    if (!dialogos().simNao(QStringLiteral("Deseja realmente excluir todas as promissórias do filtro?")))
        return;
    if (!dialogos().simNao(QStringLiteral("PROCESSO SEM VOLTA!  Continua?"), {}, Icone::Aviso, false))
        return;
    ui::executarAcao([&] {
        const int n = promissorias::excluirTodas(*dmDados, m_ds->tabela());
        dialogos().informacao(n == 1 ? QStringLiteral("1 promissória excluída.")
                                     : QStringLiteral("%1 promissórias excluídas.").arg(n));
        return true;
    });
}
