#include "rentals/imoveis/imoveis.h"

#include "rentals/imoveis/financiamento.h"

#include "core/aberturas.h"
#include "core/apresenta.h"
#include "core/principal.h"
#include "core/selecionar.h"
#include "modelo/atualiza_ambiente.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"
#include "rentals/gerador_alugueis.h"
#include "rentals/imoveis/combo_lista.h"
#include "rentals/imoveis/imoveis_pesquisa.h"
#include "rentals/imoveis/imoveis_regras.h"
#include "rentals/imoveis/imoveis_relatorios.h"
#include "rentals/pessoas/combo_pessoa.h"

#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QImageReader>
#include <QtGui/QShowEvent>
#include <QtGui/QValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmImoveis* FrmImoveis = nullptr;
bool PosicionaUltimoImovel = false;

namespace I = campos::Imoveis;

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// A state's letters as typed become the tax authority's code: upper case
// ("rs" is stored "RS").
class Maiusculas final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The search panel takes the tabs' place while it is open: both at once need
// more than a 1366 x 768 screen's height, and the criteria would be squeezed
// below their height.
class PainelNoLugarDasAbas final : public QObject {
public:
    PainelNoLugarDasAbas(QWidget* painel, QWidget* abas) : QObject(painel), m_painel(painel), m_abas(abas)
    {
        painel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // Only the panel's own opening and closing (not the window's).
        if (alvo == m_painel && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide))
            m_abas->setHidden(!m_painel->isHidden());
        return false;
    }

private:
    QWidget* m_painel;
    QWidget* m_abas;
};

} // namespace

TFrmImoveis::TFrmImoveis(QWidget* pai, int codigo)
    : JanelaModulo(pai, QStringLiteral("FrmImoveis"), QStringLiteral("Imóveis"), QSize(1120, 720)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblImoveis)),
      m_dsVisita(std::make_unique<ui::FonteDados>(*dmDados->TblVisita)),
      m_listaPessoas(std::make_unique<ListaPessoas>(*dmDados->TblCliente, QStringLiteral("Nome"))),
      m_codigoInicial(codigo), m_ultima(this, FrmImoveis)
{
    auto* v = new QVBoxLayout(this);
    montarBarra();
    v->addWidget(m_barra);
    auto* linha = new QHBoxLayout;
    const std::pair<const char*, const char*> botoes[] = {{"Imprimir", "Image18"},
                                                          {"Controle Aluguel", "Image25"},
                                                          {"Exibir para cliente", "Image8"},
                                                          {"Dados", "Image16"},
                                                          {"Fotos", "Image9"},
                                                          {"Vídeos", "Image15"},
                                                          {"Mapa", "Image22"},
                                                          {"Dados do Proprietário", "Image23"}};
    QList<QPushButton*> bs;
    for (const auto& [t, n] : botoes) {
        bs << botao(QString::fromUtf8(t), n, this);
        linha->addWidget(bs.last());
    }
    bs[7]->setToolTip(QStringLiteral("Utilizar os mesmos dados do Proprietário"));
    connect(bs[0], &QPushButton::clicked, this, &TFrmImoveis::imprimir);             // Image18Click
    connect(bs[1], &QPushButton::clicked, this, &TFrmImoveis::abrirControleAluguel); // Image25Click
    connect(bs[2], &QPushButton::clicked, this, &TFrmImoveis::exibirParaCliente);    // Image8Click
    connect(bs[3], &QPushButton::clicked, this, &TFrmImoveis::mostrarDados);         // Image16Click
    connect(bs[4], &QPushButton::clicked, this, &TFrmImoveis::mostrarFotos);         // Image9Click
    connect(bs[5], &QPushButton::clicked, this, &TFrmImoveis::mostrarVideos);        // Image15Click
    connect(bs[6], &QPushButton::clicked, this, &TFrmImoveis::abrirMapa);            // Image22Click
    connect(bs[7], &QPushButton::clicked, this, &TFrmImoveis::importarProprietario); // Image23Click
    linha->addStretch(1);
    auto* nav = new ui::Navegador(*m_ds, this);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    // A move while the property is being edited asks first; "Sim" runs the
    // screen's own save (its checks and stamps).
    nav->antesDaAcao = [this](ui::BotaoNavegador b) {
        using B = ui::BotaoNavegador;
        const bool move = b == B::Primeiro || b == B::Anterior || b == B::Proximo || b == B::Ultimo;
        db::Table& t = m_ds->tabela();
        if (!move || (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao))
            return true;
        switch (dialogos().simNaoCancelar(QStringLiteral("Deseja salvar o registro atual?"))) {
        case Resposta::Sim:
            salvar();
            return t.state() == db::Estado::Navegacao;
        case Resposta::Nao:
            t.cancel();
            return true;
        case Resposta::Cancelar:
            break;
        }
        return false;
    };
    linha->addWidget(nav);
    m_arquivoMorto = new QCheckBox(QStringLiteral("Exibir arquivo morto"), this);
    m_arquivoMorto->setObjectName(QStringLiteral("CheckBox19")); // CheckBox19Click: aplicarArquivoMorto()
    linha->addWidget(m_arquivoMorto);
    v->addLayout(linha);
    connect(m_arquivoMorto, &QCheckBox::toggled, this, &TFrmImoveis::aplicarArquivoMorto);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControl1"));
    m_abas->addTab(montarGeral(), QStringLiteral("&Geral"));
    m_abas->addTab(montarDescricao(), QStringLiteral("&Descrição"));
    m_abas->addTab(montarCroqui(), QStringLiteral("&Croqui"));
    m_abas->addTab(montarAluguel(), QStringLiteral("&Aluguel"));
    m_abas->addTab(montarVenda(), QStringLiteral("&Venda"));
    m_abas->addTab(montarMetragens(), QStringLiteral("&Metragens"));
    m_abas->addTab(montarInteressados(), QStringLiteral("&Interessados"));
    m_abas->addTab(montarFinanciamento(), QStringLiteral("Financiamento"));
    m_abas->addTab(montarPotencial(), QStringLiteral("Clientes em Potencial"));
    v->addWidget(m_abas, 1);
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_abas->tabText(i) == QStringLiteral("&Interessados"))
            recarregarListas();
    });

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Cadastro em"), this));
    auto* cad = new ui::EditData(*m_ds, QString::fromLatin1(I::Cadastro), this);
    cad->setReadOnly(true);
    rodape->addWidget(cad);
    rodape->addWidget(new QLabel(QStringLiteral("Alterado em"), this));
    auto* alt = new ui::EditData(*m_ds, QString::fromLatin1(I::Alterado), this);
    alt->setReadOnly(true);
    rodape->addWidget(alt);
    rodape->addStretch(1);
    v->addLayout(rodape);

    montarPaineis();
    m_pesquisa = new TPesquisaImoveis(this);
    m_pesquisa->hide();
    m_paineis.insert(QStringLiteral("Pesquisa"), m_pesquisa);
    v->addWidget(m_pesquisa, 1);
    new PainelNoLugarDasAbas(m_pesquisa, m_abas);

    connect(dmDados, &TdmDados::TblImoveisAfterScroll, this, &TFrmImoveis::mostrarPessoas);
    connect(&m_ds->tabela(), &db::Table::registroMudou, this, [this] {
        if (m_ds->tabela().state() != db::Estado::Navegacao)
            return;
        // The potential-client list belongs to the property it was made for.
        if (codigoAtual() != m_codigoPotencial)
            dmDados->SqlPotencial->close();
        recarregarListas();
    });
}

TFrmImoveis::~TFrmImoveis() = default;

void TFrmImoveis::montarBarra()
{
    m_barra = new ui::BarraRegistro(*m_ds, this);
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [b, n] : nomes)
        m_barra->botao(b)->setObjectName(QString::fromLatin1(n));
    for (ui::BotaoBarra b : {ui::BotaoBarra::Salvar, ui::BotaoBarra::Excluir})
        disconnect(m_barra->botao(b), &QToolButton::clicked, nullptr, nullptr);
    connect(m_barra->botao(ui::BotaoBarra::Salvar), &QToolButton::clicked, this, &TFrmImoveis::salvar);
    connect(m_barra->botao(ui::BotaoBarra::Excluir), &QToolButton::clicked, this, &TFrmImoveis::excluir);
    auto& g = m_barra->ganchos();
    g.depoisNovo = [this] {
        db::Table& t = m_ds->tabela();
        t.campo(I::Valor).setAsCurrency(Currency());
        t.campo(I::Valor_venda).setAsCurrency(Currency());
        t.campo(I::Condominio_res).setAsFloat(1);
        m_paineis.value(QStringLiteral("Fotos"))->hide();
        dmDados->SqlVisita->close();
    };
    g.depoisCancelar = [this] { recarregarListas(); };
    g.depoisAtualizar = [this] { recarregarListas(); };
    g.pesquisar = [this] {
        m_pesquisa->show();
        m_pesquisa->pesquisar();
    };
}

ui::ComboLookup* TFrmImoveis::lookup(ui::PainelCampos* p, const QString& rotulo, const char* campo, db::Table& lista,
                                     const char* chave, const char* mostrado)
{
    auto* c = new ui::ComboLookup(p);
    c->setObjectName(QString::fromLatin1(campo));
    c->setLista(lista, QString::fromLatin1(chave), QString::fromLatin1(mostrado));
    c->ligar(m_ds.get(), QString::fromLatin1(campo));
    p->adicionarWidget(rotulo, c, QString::fromLatin1(campo));
    return c;
}

QWidget* TFrmImoveis::montarGeral()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* p = new ui::PainelCampos(*m_ds, 9, w);
    m_paineisCampos << p;
    const auto pessoa = [&](const QString& rotulo, const char* campo) {
        auto* c = new ComboPessoa(*m_listaPessoas, p);
        c->setObjectName(QString::fromLatin1(campo));
        c->ligar(m_ds.get(), QString::fromLatin1(campo));
        p->adicionarWidget(rotulo, c, QString::fromLatin1(campo));
        return c;
    };
    auto* cliente = pessoa(QStringLiteral("Cliente"), I::Cliente);
    auto* dono = pessoa(QStringLiteral("Proprietário"), I::Proprietario);
    auto* fiador = pessoa(QStringLiteral("Fiador"), I::Fiador);
    for (QWidget* c : {static_cast<QWidget*>(cliente), static_cast<QWidget*>(dono), static_cast<QWidget*>(fiador)}) {
        m_pessoas << c;
        for (int i = 0; i < p->grade()->count(); ++i) {
            int r, col, rs, cs;
            p->grade()->getItemPosition(i, &r, &col, &rs, &cs);
            QWidget* item = p->grade()->itemAt(i)->widget();
            if (item == c) {
                if (QLayoutItem* l = p->grade()->itemAtPosition(r, col - 1))
                    m_pessoas << l->widget();
            }
        }
    }
    auto texto = [&](const char* rotulo, const char* campo) {
        return p->adicionar<ui::EditDados>(QString::fromUtf8(rotulo), QString::fromLatin1(campo));
    };
    auto mascara = [&](const char* rotulo, const char* campo) {
        return p->adicionar<ui::EditMascara>(QString::fromUtf8(rotulo), QString::fromLatin1(campo));
    };
    texto("Endereço", I::Endereco);
    texto("Bairro", I::Bairro);
    auto* cep = mascara("Cep", I::Cep);
    cep->setObjectName(QStringLiteral("DBEdit3")); // DBEdit3Exit: buscarCep()
    connect(cep, &QLineEdit::editingFinished, this, &TFrmImoveis::buscarCep);
    texto("Cidade", I::Cidade);
    auto* uf = texto("Uf", I::Uf);
    uf->setValidator(new Maiusculas(uf));
    mascara("Telefone", I::Telefone);
    mascara("Celular", I::Celular);
    lookup(p, QStringLiteral("Tipo"), I::Tipo, *dmDados->TblClassificacao, "Codigo", "Tipo");
    lookup(p, QStringLiteral("Categoria"), I::Categoria, *dmDados->TblTipo, "Codigo", "Tipo");
    lookup(p, QStringLiteral("Modalidade"), I::Modalidade, *dmDados->TblModalidade, "Codigo", "Modalidade");
    lookup(p, QStringLiteral("Status"), I::Status, *dmDados->TblStatus, "Codigo", "Status");
    lookup(p, QStringLiteral("Corretor"), I::Corretor, *dmDados->TblCorretores, "Codigo", "Corretor");
    const auto lista = [&](const char* rotulo, const char* campo, const QStringList& itens) {
        auto* c = new ComboLista(*m_ds, QString::fromLatin1(campo), itens, p);
        c->setObjectName(QString::fromLatin1(campo));
        p->adicionarWidget(QString::fromUtf8(rotulo), c, QString::fromLatin1(campo));
    };
    lista("Chaves", I::Chaves,
          {QStringLiteral("Cliente"), QStringLiteral("Construtora"), QStringLiteral("Imobiliária"),
           QStringLiteral("Outros"), QStringLiteral("Portaria"), QStringLiteral("Vizinho"), QStringLiteral("Zelador")});
    auto* codigo = p->adicionar<ui::EditNumero>(QStringLiteral("Código"), QString::fromLatin1(I::Codigo));
    codigo->setCasas(-1);
    codigo->setMaxLength(9);
    texto("Promotor", I::Promotor);
    texto("Captador", I::Captador);
    lista("Placa", I::Placa, {QStringLiteral("Sim"), QStringLiteral("Não")});
    auto* cond = lookup(p, QStringLiteral("Condomínio"), I::Condominio_res, *dmDados->TblCondominios, "Codigo", "Nome");
    cond->setObjectName(QStringLiteral("DBLookupComboBox15")); // DBLookupComboBox15Exit: importarCondominio()
    connect(cond, &ui::ComboLookup::chaveEscolhida, this, &TFrmImoveis::importarCondominio);
    texto("Contrato", I::Contrato);
    texto("Referência", I::Referencia);
    auto* morto =
        new ui::CaixaMarcarDados(*m_ds, QString::fromLatin1(I::ArquivoMorto), QStringLiteral("Arquivo Morto"), p);
    p->adicionarWidget(QString(), morto, QString::fromLatin1(I::ArquivoMorto));
    h->addWidget(p, 3);
    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Visita"), w));
    auto* visita = new ui::MemoDados(*m_ds, QString::fromLatin1(I::Visita), w);
    visita->setObjectName(QString::fromLatin1(I::Visita));
    m_controles.insert(QStringLiteral("visita"), visita);
    lado->addWidget(visita, 1);
    const std::pair<const char*, const char*> mais[] = {
        {"+ Proprietários", "Proprietarios_add"}, {"+ Clientes", "Clientes_add"}, {"+ Fiadores", "Fiadores_add"}};
    const char* nomesMais[] = {"Label130", "Label131", "Label132"};
    int k = 0;
    for (const auto& [rotulo, campo] : mais) {
        auto* b = botao(QString::fromUtf8(rotulo), nomesMais[k++], w);
        const QString c = QString::fromLatin1(campo);
        connect(b, &QPushButton::clicked, this, [this, c] { editarAdicionais(c); });
        lado->addWidget(b);
        m_pessoas << b;
    }
    const std::pair<const char*, const char*> abrirPessoas[] = {
        {"... Proprietário", "Proprietario"}, {"... Cliente", "Cliente"}, {"... Fiador", "Fiador"}};
    const char* nomesAbrir[] = {"SpeedButton1", "SpeedButton2", "SpeedButton4"};
    k = 0;
    for (const auto& [rotulo, campo] : abrirPessoas) {
        auto* b = botao(QString::fromUtf8(rotulo), nomesAbrir[k++], w);
        const QString c = QString::fromLatin1(campo);
        connect(b, &QPushButton::clicked, this, [this, c] { abrirPessoa(c); });
        lado->addWidget(b);
        m_pessoas << b;
    }
    auto* tel = botao(QStringLiteral("Telefones adicionais"), "Label14", w);
    connect(tel, &QPushButton::clicked, this, [this] { m_paineis.value(QStringLiteral("Telefones"))->show(); });
    lado->addWidget(tel);
    auto* cor = botao(QStringLiteral("Corretores adicionais"), "Label23", w);
    connect(cor, &QPushButton::clicked, this, [this] {
        m_ds->iniciarEdicao();
        m_paineis.value(QStringLiteral("Corretores"))->show();
        m_abas->hide();
    });
    lado->addWidget(cor);
    h->addLayout(lado, 1);
    return w;
}

QWidget* TFrmImoveis::montarDescricao()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* p = new ui::PainelCampos(*m_ds, 12, w);
    m_paineisCampos << p;
    const std::pair<const char*, const char*> campos[] = {{"Dormitórios", I::Dormitorios},
                                                          {"Salas", I::Salas},
                                                          {"Suítes", I::Suites},
                                                          {"Lavabos", I::Lavabos},
                                                          {"Cozinhas", I::Cozinhas},
                                                          {"Lavanderias", I::Lavanderias},
                                                          {"Dorm. Empr.", I::DormEmp},
                                                          {"Wc Empr.", I::WcEmp},
                                                          {"Closet", I::Closet},
                                                          {"Despensa", I::Despensa},
                                                          {"Sacada", I::Sacada},
                                                          {"Salão Festas", I::SalaoFestas},
                                                          {"Pisc. Infantil", I::PiscInf},
                                                          {"Pisc. Adulto", I::PiscAdul},
                                                          {"Quintal", I::Quintal},
                                                          {"Playground", I::Playground},
                                                          {"Aq. Central", I::AqCentral},
                                                          {"Interfone", I::Interfone},
                                                          {"Sauna", I::Sauna},
                                                          {"Salão Jogos", I::SlJogos},
                                                          {"Quadra", I::Quadra},
                                                          {"Churrasqueira", I::Churrasqueira},
                                                          {"Portão Eletrôn.", I::PortaoEletronico},
                                                          {"Garagens", I::Garagens},
                                                          {"Gar. Cobertas", I::GarCobertas},
                                                          {"Lareira", I::Lareira},
                                                          {"Jardim", I::Jardim},
                                                          {"Ent. Lateral", I::EntLateral},
                                                          {"Água", I::Agua},
                                                          {"Esgoto", I::Esgoto},
                                                          {"Gás", I::Gas},
                                                          {"Construído em", I::AnosConst},
                                                          {"Wc", I::Wc},
                                                          {"Lig. Água", I::ligacao_agua},
                                                          {"Lig. Luz", I::ligacao_luz},
                                                          {"Reg. Caixa D'água", I::registro_caixa_agua}};
    for (const auto& [rotulo, campo] : campos)
        p->adicionar<ui::EditDados>(QString::fromUtf8(rotulo), QString::fromLatin1(campo));
    h->addWidget(p, 3);
    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Outras Descrições / Outras Informações / Anotações Gerais"), w));
    auto* d = new ui::MemoDados(*m_ds, QString::fromLatin1(I::Descricao), w);
    d->setObjectName(QString::fromLatin1(I::Descricao));
    m_controles.insert(QStringLiteral("descricao"), d);
    lado->addWidget(d, 1);
    h->addLayout(lado, 2);
    return w;
}

QWidget* TFrmImoveis::montarCroqui()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const auto memo = [&](const char* campo, int r, int c) {
        auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(campo), w);
        m->setObjectName(QString::fromLatin1(campo));
        m_controles.insert(QString::fromLatin1(campo).toLower(), m);
        g->addWidget(m, r, c);
    };
    memo(I::Cr_Cima, 0, 1);
    memo(I::Cr_Esquerda, 1, 0);
    memo(I::Cr_Centro, 1, 1);
    memo(I::Cr_Direita, 1, 2);
    memo(I::Cr_Baixo, 2, 1);
    return w;
}

QWidget* TFrmImoveis::montarAluguel()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* p = new ui::PainelCampos(*m_ds, 7, w);
    m_paineisCampos << p;
    p->adicionar<ui::EditNumero>(QStringLiteral("Valor"), QString::fromLatin1(I::Valor));
    p->adicionar<ui::EditData>(QStringLiteral("Início"), QString::fromLatin1(I::Inicio));
    p->adicionar<ui::EditData>(QStringLiteral("Fim"), QString::fromLatin1(I::Fim));
    auto* venc = p->adicionar<ui::EditNumero>(QStringLiteral("Vencimento"), QString::fromLatin1(I::Vencimento),
                                              QStringLiteral("DBEdit12")); // DBEdit12Exit: verificarVencimento()
    venc->setCasas(-1);
    connect(venc, &QLineEdit::editingFinished, this, &TFrmImoveis::verificarVencimento);
    p->adicionar<ui::EditNumero>(QStringLiteral("Porcentagem"), QString::fromLatin1(I::Porcentagem))->setCasas(-1);
    auto* primeiro = p->adicionar<ui::EditNumero>(QStringLiteral("Primeiro"), QString::fromLatin1(I::Primeiro));
    primeiro->setCasas(-1);
    primeiro->setToolTip(QStringLiteral(
        "Porcentagem da imobiliária sobre o primeiro aluguel (em geral maior, pela intermediação), cobrada no lugar "
        "da Porcentagem mensal.\nQuando o primeiro aluguel é parcial, o sistema pergunta se ela é cobrada no "
        "primeiro ou no segundo mês."));
    p->adicionar<ui::EditNumero>(QStringLiteral("Iptu"), QString::fromLatin1(I::Iptu));
    p->adicionar<ui::EditNumero>(QStringLiteral("Condomínio"), QString::fromLatin1(I::Condominio));
    p->adicionar<ui::EditNumero>(QStringLiteral("Desconto"), QString::fromLatin1(I::Desconto));
    auto* garantia = new ComboLista(*m_ds, QString::fromLatin1(I::Garantia),
                                    {QStringLiteral("Caução"), QStringLiteral("Fiador"),
                                     QStringLiteral("Seguro Fiança"), QStringLiteral("Título de Capitalização")},
                                    p);
    garantia->setObjectName(QString::fromLatin1(I::Garantia));
    p->adicionarWidget(QStringLiteral("Garantia"), garantia, QString::fromLatin1(I::Garantia));
    p->adicionar<ui::EditNumero>(QStringLiteral("Multa Atraso %"), QString::fromLatin1(I::Multa_aluguel));
    auto* adiantado =
        new ui::CaixaMarcarDados(*m_ds, QString::fromLatin1(I::Adiantado), QStringLiteral("Cobrança Adiantada"), p);
    p->adicionarWidget(QString(), adiantado, QString::fromLatin1(I::Adiantado));
    v->addWidget(p);
    auto* iptu = new QHBoxLayout;
    auto* anual = new QRadioButton(QStringLiteral("IPTU anual"), w);
    anual->setObjectName(QStringLiteral("RadioButton1"));
    anual->setChecked(true);
    m_iptuMensal = new QRadioButton(QStringLiteral("IPTU mensal"), w);
    m_iptuMensal->setObjectName(QStringLiteral("RadioButton2"));
    connect(anual, &QRadioButton::clicked, this,
            [] { dialogos().informacao(QStringLiteral("No valor do IPTU informe o valor ANUAL")); });
    connect(m_iptuMensal, &QRadioButton::clicked, this,
            [] { dialogos().informacao(QStringLiteral("No valor do IPTU informe o valor MENSAL")); });
    iptu->addWidget(anual);
    iptu->addWidget(m_iptuMensal);
    iptu->addStretch(1);
    v->addLayout(iptu);
    v->addWidget(new QLabel(QStringLiteral("Descrição da Garantia"), w));
    auto* dg = new ui::MemoDados(*m_ds, QString::fromLatin1(I::DescricaoGarantia), w);
    dg->setMaximumHeight(70);
    m_controles.insert(QStringLiteral("descricaogarantia"), dg);
    v->addWidget(dg);
    auto* cmds = new QHBoxLayout;
    auto* gerar = botao(QStringLiteral("Gerar controle de aluguel"), "Label51", w); // Label51Click
    auto* renovar = botao(QStringLiteral("Renovar"), "Image24", w);                 // Image24Click
    connect(gerar, &QPushButton::clicked, this, &TFrmImoveis::gerarControleAluguel);
    connect(renovar, &QPushButton::clicked, this, &TFrmImoveis::renovarAluguel);
    cmds->addWidget(gerar);
    cmds->addWidget(renovar);
    cmds->addStretch(1);
    v->addLayout(cmds);
    v->addStretch(1);
    return w;
}

QWidget* TFrmImoveis::montarVenda()
{
    auto* w = new QWidget;
    auto* p = new ui::PainelCampos(*m_ds, 0, w);
    m_paineisCampos << p;
    p->adicionar<ui::EditNumero>(QStringLiteral("Valor de venda"), QString::fromLatin1(I::Valor_venda));
    m_percentualComissao = new ui::EditNumero(w);
    m_percentualComissao->setObjectName(QStringLiteral("CurrencyEdit4"));
    p->adicionarWidget(QStringLiteral("Comissão sobre o valor da venda (%)"), m_percentualComissao);
    auto* v = new QVBoxLayout(w);
    v->addWidget(p);
    v->addStretch(1);
    return w;
}

QWidget* TFrmImoveis::montarMetragens()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* linha = new QHBoxLayout;
    m_comodo = new QComboBox(w);
    m_comodo->setObjectName(QStringLiteral("ComboBox2"));
    m_comodo->addItems(imoveis::comodos());
    linha->addWidget(m_comodo);
    for (int i = 5; i <= 8; ++i) {
        auto* e = new ui::EditNumero(w);
        e->setObjectName(QStringLiteral("CurrencyEdit%1").arg(i));
        e->setCasas(-1);
        m_medidas << e;
        linha->addWidget(e);
    }
    auto* gerar = botao(QStringLiteral("Gerar"), "SpeedButton3", w); // SpeedButton3Click: gerarMetragem()
    connect(gerar, &QPushButton::clicked, this, &TFrmImoveis::gerarMetragem);
    linha->addWidget(gerar);
    v->addLayout(linha);
    auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(I::Metragens), w);
    m->setObjectName(QString::fromLatin1(I::Metragens));
    m_controles.insert(QStringLiteral("metragens"), m);
    v->addWidget(m, 1);
    auto* p = new ui::PainelCampos(*m_ds, 0, w);
    m_paineisCampos << p;
    p->adicionar<ui::EditNumero>(QStringLiteral("Metragem total"), QString::fromLatin1(I::Metragem))->setCasas(-1);
    p->adicionar<ui::EditDados>(QStringLiteral("Área construída"), QString::fromLatin1(I::AreaConstruida));
    p->adicionar<ui::EditDados>(QStringLiteral("Área do terreno"), QString::fromLatin1(I::AreaTerreno));
    v->addWidget(p);
    return w;
}

QWidget* TFrmImoveis::montarInteressados()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    m_modeloVisitas = new ui::ModeloConsulta(*dmDados->SqlVisita, this);
    m_modeloVisitas->setColunas({{QStringLiteral("Cliente"), QStringLiteral("Cliente"), 200},
                                 {QStringLiteral("Data"), QStringLiteral("Data"), 80},
                                 {QStringLiteral("Hora"), QStringLiteral("Hora"), 60},
                                 {QStringLiteral("Visitado"), QStringLiteral("Visitado"), 60}});
    m_gradeVisitas = new ui::GradeDados(w);
    m_gradeVisitas->setObjectName(QStringLiteral("DBGrid4"));
    m_gradeVisitas->setModelo(m_modeloVisitas);
    // Every change of row (a click, the arrow keys) puts the visit table on
    // the highlighted visit, so the boxes and "Excluir" act on that one.
    connect(m_gradeVisitas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmImoveis::posicionarVisita);
    connect(m_gradeVisitas, &QAbstractItemView::clicked, this, &TFrmImoveis::posicionarVisita);
    h->addWidget(m_gradeVisitas, 2);
    auto* v = new QVBoxLayout;
    auto* p = new ui::PainelCampos(*m_dsVisita, 0, w);
    auto* cli = new ComboPessoa(*m_listaPessoas, p);
    cli->setObjectName(QStringLiteral("VisitaCliente"));
    cli->ligar(m_dsVisita.get(), QStringLiteral("Cliente"));
    p->adicionarWidget(QStringLiteral("Cliente"), cli, QStringLiteral("VisitaCliente"));
    p->adicionar<ui::EditData>(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("VisitaData"));
    p->adicionar<ui::EditMascara>(QStringLiteral("Hora"), QStringLiteral("Hora"), QStringLiteral("VisitaHora"));
    p->adicionar<ui::EditDados>(QStringLiteral("Visitado"), QStringLiteral("Visitado"),
                                QStringLiteral("VisitaVisitado"));
    v->addWidget(p);
    v->addWidget(new QLabel(QStringLiteral("Comentários"), w));
    auto* r = new ui::MemoDados(*m_dsVisita, QStringLiteral("Retrospecto"), w);
    m_controles.insert(QStringLiteral("retrospecto"), r);
    v->addWidget(r, 1);
    auto* b = new QHBoxLayout;
    const std::pair<const char*, const char*> bs[] = {
        {"Novo", "Button4"}, {"Salvar", "Button5"}, {"Cancelar", "Button6"}, {"Excluir", "Button7"}};
    QList<QPushButton*> l;
    for (const auto& [t, n] : bs) {
        l << botao(QString::fromUtf8(t), n, w);
        b->addWidget(l.last());
    }
    connect(l[0], &QPushButton::clicked, this, &TFrmImoveis::novaVisita);
    connect(l[1], &QPushButton::clicked, this, &TFrmImoveis::salvarVisita);
    connect(l[2], &QPushButton::clicked, this, &TFrmImoveis::cancelarVisita);
    connect(l[3], &QPushButton::clicked, this, &TFrmImoveis::excluirVisita);
    v->addLayout(b);
    h->addLayout(v, 1);
    for (const char* c : {"VisitaCliente", "VisitaData", "VisitaHora", "VisitaVisitado"})
        m_controles.insert(QString::fromLatin1(c).toLower(), p->controle(QString::fromLatin1(c)));
    return w;
}

QWidget* TFrmImoveis::montarFinanciamento()
{
    m_financiamento = new TFinanciamentoImovel;
    m_financiamento->setObjectName(QStringLiteral("TabSheet8"));
    return m_financiamento;
}

QWidget* TFrmImoveis::montarPotencial()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* cruzar = botao(QStringLiteral("Realizar o cruzamento dos dados"), "SpeedButton5", w);
    connect(cruzar, &QPushButton::clicked, this, &TFrmImoveis::cruzarPotencial);
    v->addWidget(cruzar, 0, Qt::AlignLeft);
    m_modeloPotencial = new ui::ModeloConsulta(*dmDados->SqlPotencial, this);
    m_modeloPotencial->setColunas({{QStringLiteral("Nome"), QStringLiteral("Nome"), 400}});
    m_gradePotencial = new ui::GradeDados(w);
    m_gradePotencial->setObjectName(QStringLiteral("DBGrid6"));
    m_gradePotencial->setModelo(m_modeloPotencial);
    connect(m_gradePotencial, &QAbstractItemView::doubleClicked, this, &TFrmImoveis::abrirPotencial);
    v->addWidget(m_gradePotencial, 1);
    return w;
}
