#include "rentals/pessoas/clientes.h"
#include "core/cep_maiusculas.h"
#include "modelo/log_erros.h"

#include "core/aberturas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/os/relogio.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/editor_rtf.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/montagem_tela.h"
#include "platform/ui/navegador.h"
#include "rentals/pessoas/clientes_regras.h"
#include "platform/report/relatorio.h"
#include "rentals/pessoas/clientes_relatorios.h"
#include "rentals/pessoas/clientes_sql.h"
#include "rentals/pessoas/combo_pessoa.h"
#include "rentals/pessoas/escolheloteamento.h"
#include "rentals/pessoas/potencial.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmClientes* FrmClientes = nullptr;

namespace C = campos::Clientes;

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmClientes::TFrmClientes(QWidget* pai, int codigo)
    : JanelaModulo(pai, QStringLiteral("FrmClientes"), QStringLiteral("Clientes"), QSize(1000, 700)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCliente)), m_codigoInicial(codigo), m_ultima(this, FrmClientes)
{
    montar();
}

TFrmClientes::~TFrmClientes() = default;

void TFrmClientes::montar()
{
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [b, n] : nomes)
        m_barra->botao(b)->setObjectName(QString::fromLatin1(n));
    // "Salvar" and "Excluir" run the register's own steps (clientes_regras.h).
    for (ui::BotaoBarra b : {ui::BotaoBarra::Salvar, ui::BotaoBarra::Excluir})
        disconnect(m_barra->botao(b), &QToolButton::clicked, nullptr, nullptr);
    connect(m_barra->botao(ui::BotaoBarra::Salvar), &QToolButton::clicked, this, &TFrmClientes::salvar);
    connect(m_barra->botao(ui::BotaoBarra::Excluir), &QToolButton::clicked, this, &TFrmClientes::excluir);
    auto& g = m_barra->ganchos();
    g.depoisNovo = [this] {
        if (m_modeloImoveis)
            dmDados->SqlImoveis->close();
        dmDados->SqlLotes->close();
        db::Table& t = m_ds->tabela();
        for (const char* f : {C::Locatario, C::Locador, C::Fiador, C::Proprietario, C::Comprador})
            t.campo(QString::fromUtf8(f)).setAsBoolean(false);
    };
    g.depoisCancelar = [this] { recarregarListas(); };
    g.depoisAtualizar = [this] { recarregarListas(); };
    g.pesquisar = [this] { pesquisar(); };
    auto* linhaBarra = new QHBoxLayout;
    linhaBarra->addWidget(m_barra, 1);
    auto* imprimirB = botao(QStringLiteral("Imprimir"), "Image7", this);    // Image7Click: imprimir()
    auto* potencialB = botao(QStringLiteral("Potencial"), "Image12", this); // Image12Click: mostrarPotencial()
    linhaBarra->addWidget(imprimirB);
    linhaBarra->addWidget(potencialB);
    v->addLayout(linhaBarra);
    connect(imprimirB, &QPushButton::clicked, this, &TFrmClientes::imprimir);
    connect(potencialB, &QPushButton::clicked, this, &TFrmClientes::mostrarPotencial);

    // Group "Dados".
    auto* dados = new QGroupBox(QStringLiteral("Dados"), this);
    dados->setObjectName(QStringLiteral("GroupBox1"));
    m_paineis.insert(QStringLiteral("Dados"), dados);
    auto* vd = new QVBoxLayout(dados);
    m_campos = new ui::PainelCampos(*m_ds, 8, dados);
    auto texto = [&](const char* rotulo, const char* campo) {
        m_campos->adicionar<ui::EditDados>(QString::fromUtf8(rotulo), QString::fromUtf8(campo));
    };
    auto mascara = [&](const char* rotulo, const char* campo) {
        return m_campos->adicionar<ui::EditMascara>(QString::fromUtf8(rotulo), QString::fromUtf8(campo));
    };
    auto* codigoE = m_campos->adicionar<ui::EditNumero>(QStringLiteral("Código"), QString::fromLatin1(C::Codigo));
    codigoE->setCasas(-1);
    codigoE->setMaxLength(9);
    texto("Nome", C::Nome);
    texto("Endereço", C::Endereco);
    texto("Bairro", C::Bairro);
    auto* cepE = mascara("Cep", C::Cep);
    cepE->setObjectName(QStringLiteral("DBEdit13")); // DBEdit13Exit: buscarCep()
    texto("Cidade", C::Cidade);
    texto("Estado", C::UF);
    texto("Referência", C::Referencia);
    m_documento = mascara("CPF-CNPJ", C::CPF_CNPJ);
    m_documento->setObjectName(QStringLiteral("DBEdit7")); // DBEdit7Exit: verificarDocumento()
    texto("R.G.", C::Rg);
    texto("Emissor", C::Emissor);
    auto* nasc = m_campos->adicionar<ui::EditData>(QStringLiteral("Dt. Nasc."), QString::fromLatin1(C::DtNasc));
    nasc->setMaxLength(10);
    mascara("Telefone", C::Telefone);
    mascara("Celular", C::Celular);
    mascara("Fax", C::Fax);
    texto("E-mail", C::Email);
    texto("Nacion.", C::Nacionalidade);
    texto("Est. Civ.", C::Estado_civ);
    texto("Profissão", C::Profissao);
    texto("Reg. Cas.", C::Regime);
    texto("Sinalização", C::Sinalizacao);
    m_campos->controle(QString::fromLatin1(C::Sinalizacao))
        ->setToolTip(
            QStringLiteral("Informe o status desse cliente, como ativo, inativo, transferido, inadimplente..."));
    m_campos->controle(QString::fromLatin1(C::Referencia))->setProperty("maxLength", 9);
    vd->addWidget(m_campos);
    // The label of Rg is the one beside its control.
    for (int i = 0; i < m_campos->grade()->count(); ++i) {
        auto* l = qobject_cast<QLabel*>(m_campos->grade()->itemAt(i)->widget());
        if (l && l->text() == QStringLiteral("R.G."))
            m_rotuloRg = l;
    }
    auto* linhaTipo = new QHBoxLayout;
    auto* pessoa = new QGroupBox(QStringLiteral("Pessoa"), dados);
    pessoa->setObjectName(QStringLiteral("DBRadioGroup1")); // DBRadioGroup1Click: escolherPessoa()
    auto* hp = new QHBoxLayout(pessoa);
    m_fisica = new QRadioButton(QStringLiteral("Física"), pessoa);
    m_juridica = new QRadioButton(QStringLiteral("Jurídica"), pessoa);
    hp->addWidget(m_fisica);
    hp->addWidget(m_juridica);
    linhaTipo->addWidget(pessoa);
    auto* cadastro = new QGroupBox(QStringLiteral("Cadastro"), dados);
    auto* hc = new QHBoxLayout(cadastro);
    const std::pair<const char*, const char*> papeis[] = {{C::Locatario, "Locatário"},
                                                          {C::Locador, "Locador"},
                                                          {C::Fiador, "Fiador"},
                                                          {C::Proprietario, "Proprietário"},
                                                          {C::Comprador, "Comprador"}};
    for (const auto& [campo, rotulo] : papeis) {
        auto* c = new ui::CaixaMarcarDados(*m_ds, QString::fromUtf8(campo), QString::fromUtf8(rotulo), cadastro);
        c->setObjectName(QString::fromUtf8(campo));
        m_controles.insert(QString::fromUtf8(campo).toLower(), c);
        hc->addWidget(c);
    }
    linhaTipo->addWidget(cadastro);
    linhaTipo->addWidget(new QLabel(QStringLiteral("CORRETOR"), dados));
    auto* corretor = new ui::ComboLookup(dados);
    corretor->setObjectName(QStringLiteral("Corretor"));
    corretor->setLista(*dmDados->TblCorretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
    corretor->ligar(m_ds.get(), QString::fromLatin1(C::Corretor));
    m_controles.insert(QStringLiteral("corretor"), corretor);
    linhaTipo->addWidget(corretor, 1);
    vd->addLayout(linhaTipo);
    auto* linhaLinks = new QHBoxLayout;
    const std::pair<const char*, const char*> links[] = {{"Dados Bancários", "Bancarios"},
                                                         {"Cônjuge", "Conjuge"},
                                                         {"Telefones adicionais", "Telefones"},
                                                         {"Observações Gerais", "Observacoes"},
                                                         {"Representantes PJ", "Representantes"}};
    for (const auto& [rotulo, nome] : links) {
        auto* b = botao(QString::fromUtf8(rotulo), nome, dados);
        const QString n = QString::fromLatin1(nome);
        connect(b, &QPushButton::clicked, this, [this, n] { mostrarPainel(n); });
        linhaLinks->addWidget(b);
    }
    linhaLinks->addStretch(1);
    vd->addLayout(linhaLinks);
    v->addWidget(dados);

    // The hidden panels, each with its "Ok".
    auto painelOculto = [&](const char* nome, const char* titulo) {
        auto* p = new QGroupBox(QString::fromUtf8(titulo), this);
        p->setObjectName(QString::fromLatin1(nome));
        p->hide();
        m_paineis.insert(QString::fromLatin1(nome), p);
        v->addWidget(p);
        return p;
    };
    auto okDe = [&](QGroupBox* p, const QString& nome) {
        auto* ok = botao(QStringLiteral("Ok"), "Ok", p);
        connect(ok, &QPushButton::clicked, this, [this, nome] { ocultarPainel(nome); });
        return ok;
    };
    {
        auto* p = painelOculto("Bancarios", "Dados Bancários");
        auto* h = new QHBoxLayout(p);
        auto* c = new ui::PainelCampos(*m_ds, 1, p);
        c->adicionar<ui::EditDados>(QStringLiteral("Banco"), QString::fromLatin1(C::Banco));
        c->adicionar<ui::EditDados>(QStringLiteral("Agência"), QString::fromLatin1(C::Ag));
        c->adicionar<ui::EditDados>(QStringLiteral("Conta"), QString::fromLatin1(C::CC));
        h->addWidget(c, 1);
        h->addWidget(okDe(p, QStringLiteral("Bancarios")));
    }
    {
        auto* p = painelOculto("Conjuge", "Cônjuge");
        auto* h = new QHBoxLayout(p);
        auto* c = new ui::PainelCampos(*m_ds, 1, p);
        c->adicionar<ui::EditDados>(QStringLiteral("Nome"), QString::fromLatin1(C::Conjuge), QStringLiteral("Conjuge"));
        c->adicionar<ui::EditMascara>(QStringLiteral("Cpf"), QString::fromLatin1(C::Cpf_C));
        c->adicionar<ui::EditDados>(QStringLiteral("Rg"), QString::fromLatin1(C::Rg_C));
        h->addWidget(c, 1);
        h->addWidget(okDe(p, QStringLiteral("Conjuge")));
    }
    auto memoOculto = [&](const char* nome, const char* titulo, const char* campo) {
        auto* p = painelOculto(nome, titulo);
        auto* h = new QHBoxLayout(p);
        auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(campo), p);
        m->setObjectName(QString::fromLatin1(campo));
        m->setMaximumHeight(90);
        m_controles.insert(QString::fromLatin1(campo).toLower(), m);
        h->addWidget(m, 1);
        h->addWidget(okDe(p, QString::fromLatin1(nome)));
    };
    memoOculto("Telefones", "Telefones adicionais", C::Teladd);
    memoOculto("Observacoes", "Observações Gerais", C::Observacao);
    memoOculto("Representantes", "Representantes PJ", C::Representantes);
    {
        auto* p = painelOculto("Interesse", "Valores de Interesse");
        auto* h = new QHBoxLayout(p);
        auto* c = new ui::PainelCampos(*m_ds, 3, p);
        c->adicionar<ui::EditNumero>(QStringLiteral("Valor Mínimo Compra"), QString::fromLatin1(C::ValorMinimo));
        c->adicionar<ui::EditNumero>(QStringLiteral("Valor Máximo Compra"), QString::fromLatin1(C::ValorMaximo));
        c->adicionar<ui::EditDados>(QStringLiteral("Cidade"), QString::fromLatin1(C::CidadeInteresse));
        c->adicionar<ui::EditNumero>(QStringLiteral("Valor Mínimo Locação"),
                                     QString::fromLatin1(C::ValorMinimoAluguel));
        c->adicionar<ui::EditNumero>(QStringLiteral("Valor Máximo Locação"),
                                     QString::fromLatin1(C::ValorMaximoAluguel));
        c->adicionar<ui::EditDados>(QStringLiteral("Bairro"), QString::fromLatin1(C::BairroInteresse));
        for (const char* f : {C::ValorMinimo, C::ValorMaximo, C::CidadeInteresse, C::ValorMinimoAluguel,
                              C::ValorMaximoAluguel, C::BairroInteresse})
            m_controles.insert(QString::fromLatin1(f).toLower(), c->controle(QString::fromLatin1(f)));
        h->addWidget(c, 2);
        auto* obs = new ui::EditorRtf(*m_ds, QString::fromLatin1(C::ObsValores), p);
        obs->setObjectName(QString::fromLatin1(C::ObsValores));
        m_controles.insert(QString::fromLatin1(C::ObsValores).toLower(), obs);
        h->addWidget(obs, 2);
        auto* vb = new QVBoxLayout;
        auto* pot = botao(QStringLiteral("Imóveis em Potencial"), "Button4", p); // Button4Click: imoveisEmPotencial()
        connect(pot, &QPushButton::clicked, this, &TFrmClientes::imoveisEmPotencial);
        vb->addWidget(pot);
        auto* ok = botao(QStringLiteral("Ok"), "Label54", p); // Label54Click
        connect(ok, &QPushButton::clicked, this, [this] { ocultarPainel(QStringLiteral("Interesse")); });
        vb->addWidget(ok);
        h->addLayout(vb);
    }

    // Group "Imóveis": the person's properties and lots.
    auto* imoveis = new QGroupBox(QStringLiteral("Imóveis"), this);
    m_paineis.insert(QStringLiteral("Imoveis"), imoveis);
    auto* hi = new QHBoxLayout(imoveis);
    auto* vi = new QVBoxLayout;
    vi->addWidget(new QLabel(QStringLiteral("Imóveis deste cliente"), imoveis));
    m_modeloImoveis = new ui::ModeloConsulta(*dmDados->SqlImoveis, this);
    m_modeloImoveis->setColunas({{QStringLiteral("Codigo"), QStringLiteral("Código"), 60},
                                 {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 120},
                                 {QStringLiteral("Status"), QStringLiteral("Status"), 100},
                                 {QStringLiteral("Valor"), QStringLiteral("Aluguel"), 90},
                                 {QStringLiteral("Valor_venda"), QStringLiteral("Venda"), 100}});
    m_gradeImoveis = new ui::GradeDados(imoveis);
    m_gradeImoveis->setObjectName(QStringLiteral("DBGrid1"));
    m_gradeImoveis->setModelo(m_modeloImoveis);
    vi->addWidget(m_gradeImoveis);
    hi->addLayout(vi, 1);
    auto* vl = new QVBoxLayout;
    vl->addWidget(new QLabel(QStringLiteral("Lotes deste cliente"), imoveis));
    m_modeloLotes = new ui::ModeloConsulta(*dmDados->SqlLotes, this);
    m_modeloLotes->setColunas({{QStringLiteral("Loteamento"), QStringLiteral("Loteamento"), 160},
                               {QStringLiteral("Quadra"), QStringLiteral("Quadra"), 60},
                               {QStringLiteral("Lote"), QStringLiteral("Lote"), 50},
                               {QStringLiteral("Valor"), QStringLiteral("Valor"), 90}});
    m_gradeLotes = new ui::GradeDados(imoveis);
    m_gradeLotes->setObjectName(QStringLiteral("DBGrid2"));
    m_gradeLotes->setModelo(m_modeloLotes);
    m_gradeLotes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_gradeLotes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Novo Lote"), this, &TFrmClientes::novoLote); // NovoLote1Click
        menu.exec(m_gradeLotes->viewport()->mapToGlobal(p));
    });
    vl->addWidget(m_gradeLotes);
    hi->addLayout(vl, 1);
    auto* vb = new QVBoxLayout;
    auto* abrir = botao(QStringLiteral("Abrir registro"), "Image14", imoveis);    // Image14Click: abrirRegistro()
    auto* controle = botao(QStringLiteral("Abrir Controle"), "Image10", imoveis); // Image10Click: abrirControle()
    vb->addWidget(abrir);
    vb->addWidget(controle);
    vb->addStretch(1);
    hi->addLayout(vb);
    v->addWidget(imoveis, 1);
    connect(abrir, &QPushButton::clicked, this, &TFrmClientes::abrirRegistro);
    connect(controle, &QPushButton::clicked, this, &TFrmClientes::abrirControle);
    // The grid that had the focus last decides what the commands open.
    connect(m_gradeLotes, &QAbstractItemView::pressed, this, [this] { m_lotesComFoco = true; });
    connect(m_gradeImoveis, &QAbstractItemView::pressed, this, [this] { m_lotesComFoco = false; });

    // Search panel "Localizar".
    {
        auto* p = new QGroupBox(QStringLiteral("Localizar"), this);
        p->setObjectName(QStringLiteral("Localizar"));
        p->hide();
        m_paineis.insert(QStringLiteral("Localizar"), p);
        auto* h = new QHBoxLayout(p);
        auto* nav = new ui::Navegador(*m_ds, p);
        nav->setObjectName(QStringLiteral("DBNavigator1"));
        // DBNavigator1Click: the lists follow the person moved to.
        connect(nav, &ui::Navegador::acaoExecutada, this, [this] { recarregarListas(); });
        h->addWidget(nav);
        h->addWidget(new QLabel(QStringLiteral("NOME"), p));
        auto* nome = new ComboPessoa(*new ListaPessoas(*dmDados->TblCliente, QStringLiteral("Nome"), p), p);
        nome->setObjectName(QStringLiteral("JvDBLookupEdit1"));
        h->addWidget(nome, 2);
        h->addWidget(new QLabel(QStringLiteral("CPF / CNPJ"), p));
        auto* cpf = new ComboPessoa(*new ListaPessoas(*dmDados->TblCliente, QStringLiteral("CPF_CNPJ"), p), p);
        cpf->setObjectName(QStringLiteral("JvDBLookupEdit2"));
        h->addWidget(cpf, 1);
        h->addWidget(new QLabel(QStringLiteral("REFERÊNCIA"), p));
        m_referencia = new QLineEdit(p);
        m_referencia->setObjectName(QStringLiteral("Edit2")); // Edit2Change: buscarReferencia()
        h->addWidget(m_referencia, 1);
        auto irPara = [this](const QVariant& chave) {
            if (chave.isValid() && m_ds->tabela().locate(QString::fromLatin1(C::Codigo), chave))
                recarregarListas();
        };
        connect(nome, &ComboPessoa::chaveEscolhida, this, irPara);
        connect(cpf, &ComboPessoa::chaveEscolhida, this, irPara);
        connect(m_referencia, &QLineEdit::textEdited, this, &TFrmClientes::buscarReferencia);
        v->addWidget(p);
    }
    // Print panel "Impressão de Clientes".
    {
        auto* p = new QGroupBox(QStringLiteral("Impressão de Clientes"), this);
        p->setObjectName(QStringLiteral("Impressao"));
        p->hide();
        m_paineis.insert(QStringLiteral("Impressao"), p);
        auto* h = new QHBoxLayout(p);
        h->addWidget(new QLabel(QStringLiteral("De"), p));
        m_de = new QLineEdit(p);
        m_de->setObjectName(QStringLiteral("Edit3"));
        h->addWidget(m_de);
        h->addWidget(new QLabel(QStringLiteral("Até"), p));
        m_ate = new QLineEdit(p);
        m_ate->setObjectName(QStringLiteral("Edit4"));
        h->addWidget(m_ate);
        for (const auto& [campo, rotulo] : papeis) {
            auto* c = new QCheckBox(QString::fromUtf8(rotulo), p);
            m_papeisImpressao.insert(QString::fromUtf8(campo).toLower(), c);
            h->addWidget(c);
        }
        h->addWidget(new QLabel(QStringLiteral("Sinalização"), p));
        m_sinalizacao = new QLineEdit(p);
        h->addWidget(m_sinalizacao);
        m_somenteListagem = new QCheckBox(QStringLiteral("Somente listagem"), p);
        h->addWidget(m_somenteListagem);
        auto* ver = botao(QStringLiteral("Visualizar"), "Image8", p);    // Image8Click: visualizarImpressao()
        auto* cancelar = botao(QStringLiteral("Cancelar"), "Image9", p); // Image9Click: cancelarImpressao()
        h->addWidget(ver);
        h->addWidget(cancelar);
        connect(ver, &QPushButton::clicked, this, &TFrmClientes::visualizarImpressao);
        connect(cancelar, &QPushButton::clicked, this, &TFrmClientes::cancelarImpressao);
        v->addWidget(p);
    }

    connect(m_fisica, &QRadioButton::clicked, this, [this] { escolherPessoa(false); });
    connect(m_juridica, &QRadioButton::clicked, this, [this] { escolherPessoa(true); });
    connect(m_documento, &QLineEdit::editingFinished, this, &TFrmClientes::verificarDocumento);
    connect(cepE, &QLineEdit::editingFinished, this, &TFrmClientes::buscarCep);
    connect(&m_ds->tabela(), &db::Table::registroMudou, this, &TFrmClientes::mostrarPessoa);
    connect(&m_ds->tabela(), &db::Table::estadoMudou, this, &TFrmClientes::mostrarPessoa);
}

QString TFrmClientes::status() const
{
    return m_barra->status();
}

QWidget* TFrmClientes::controle(const QString& campo) const
{
    if (QWidget* w = m_campos->controle(campo))
        return w;
    return m_controles.value(campo.toLower());
}

QWidget* TFrmClientes::painel(const QString& nome) const
{
    return m_paineis.value(nome);
}

QCheckBox* TFrmClientes::impressaoPapel(const QString& campo) const
{
    return m_papeisImpressao.value(campo.toLower());
}

int TFrmClientes::codigoAtual() const
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || (t.recNo() == 0 && t.state() == db::Estado::Navegacao))
        return 0;
    const db::Field& f = t.campo(C::Codigo);
    return f.isNull() ? 0 : int(std::floor(f.asFloat()));
}

void TFrmClientes::aplicarFiltroCorretor()
{
    db::Table& t = m_ds->tabela();
    try {
        const auto corretor = sessao::corretorExclusivo(t.banco());
        if (corretor) {
            t.setFilter(QStringLiteral("Corretor = %1").arg(*corretor));
            t.setFiltered(true);
        } else {
            t.limparFiltro();
        }
    } catch (const db::Erro&) {
        t.limparFiltro();
    }
}

void TFrmClientes::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    if (evento->spontaneous())
        return;
    db::Table& t = m_ds->tabela();
    // FormShow: no filter, then the exclusive broker's; the lists of the person shown.
    aplicarFiltroCorretor();
    if (m_codigoInicial != 0)
        t.locate(QString::fromLatin1(C::Codigo), m_codigoInicial);
    m_referencia->clear();
    m_barra->setStatus(ui::BarraRegistro::StatusInsira);
    mostrarPessoa();
    recarregarListas();
}

void TFrmClientes::closeEvent(QCloseEvent* evento)
{
    db::Table& t = m_ds->tabela();
    try {
        if (t.state() != db::Estado::Navegacao && t.state() != db::Estado::Inativo)
            t.cancel();
        t.limparFiltro();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    JanelaModulo::closeEvent(evento);
}

void TFrmClientes::mostrarPessoa()
{
    db::Table& t = m_ds->tabela();
    QString pessoa;
    if (t.active() && t.state() != db::Estado::Inativo)
        pessoa = t.campo(C::Pessoa).asString();
    const QSignalBlocker b1(m_fisica), b2(m_juridica);
    m_fisica->setAutoExclusive(false);
    m_juridica->setAutoExclusive(false);
    m_fisica->setChecked(clientes::ehFisica(pessoa));
    m_juridica->setChecked(clientes::ehJuridica(pessoa));
    m_fisica->setAutoExclusive(true);
    m_juridica->setAutoExclusive(true);
    m_documento->setMascara(clientes::mascaraDocumento(pessoa));
    if (m_rotuloRg)
        m_rotuloRg->setText(clientes::rotuloRg(pessoa));
}

void TFrmClientes::escolherPessoa(bool juridica)
{
    if (!m_ds->iniciarEdicao()) {
        mostrarPessoa();
        return;
    }
    m_ds->tabela().campo(C::Pessoa).setAsString(juridica ? clientes::PessoaJuridica : clientes::PessoaFisica);
    mostrarPessoa();
    if (juridica && dialogos().simNao(QStringLiteral("Deseja informar o nome dos representantes da Empresa?")))
        mostrarPainel(QStringLiteral("Representantes"));
}

void TFrmClientes::verificarDocumento()
{
    db::Table& t = m_ds->tabela();
    if (!t.active())
        return;
    const QString msg = clientes::mensagemDocumento(t.campo(C::Pessoa).asString(), m_documento->text());
    if (!msg.isEmpty())
        dialogos().erro(msg);
}

void TFrmClientes::buscarCep()
{
    db::Table& t = m_ds->tabela();
    if (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao)
        return;
    auto* cep = qobject_cast<QLineEdit*>(m_campos->controle(QString::fromLatin1(C::Cep)));
    const auto achado = dmDados->buscarCep(cep ? cep->text() : t.campo(C::Cep).asString());
    if (!achado)
        return;
    try {
        // In upper case while Caps Lock is on.
        t.campo(C::Endereco).setAsString(cep::naCaixaDoTeclado(achado->logradouro), db::Excesso::Cortar);
        if (achado->bairro)
            t.campo(C::Bairro).setAsString(cep::naCaixaDoTeclado(*achado->bairro), db::Excesso::Cortar);
        if (achado->cidade)
            t.campo(C::Cidade).setAsString(cep::naCaixaDoTeclado(*achado->cidade), db::Excesso::Cortar);
        if (achado->uf)
            t.campo(C::UF).setAsString(cep::naCaixaDoTeclado(*achado->uf), db::Excesso::Cortar);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

bool TFrmClientes::salvar()
{
    return gravar();
}

bool TFrmClientes::gravar()
{
    if (!m_ds->gravarControles())
        return false;
    db::Table& t = m_ds->tabela();
    if (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao)
        return false;
    if (clientes::salvar(t) != clientes::Resultado::Feito)
        return false;
    m_barra->setStatus(ui::BarraRegistro::StatusSalvo);
    recarregarListas();
    return true;
}

void TFrmClientes::excluir()
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || t.isEmpty())
        return;
    if (clientes::excluir(t, *dmDados->TblImoveis) != clientes::Resultado::Feito)
        return;
    m_barra->setStatus(ui::BarraRegistro::StatusExcluido);
    recarregarListas();
}

void TFrmClientes::pesquisar()
{
    QWidget* p = m_paineis.value(QStringLiteral("Localizar"));
    p->setVisible(!p->isVisible());
    m_barra->setStatus(ui::BarraRegistro::StatusPesquisa);
}

void TFrmClientes::recarregarListas()
{
    const int codigo = codigoAtual();
    try {
        clientes::abrirImoveisDoCliente(*dmDados->SqlImoveis, codigo);
    } catch (const db::Erro&) {
        dmDados->SqlImoveis->close();
    }
    try {
        clientes::abrirLotesDoCliente(*dmDados->SqlLotes, codigo);
    } catch (const db::Erro&) {
        dmDados->SqlLotes->close();
    }
}

void TFrmClientes::buscarReferencia(const QString& texto)
{
    try {
        m_ds->tabela().locate(QString::fromLatin1(C::Referencia), texto, {.semCaixa = true, .parcial = true});
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    recarregarListas();
}

bool TFrmClientes::focoNosLotes() const
{
    return m_lotesComFoco;
}

void TFrmClientes::abrirRegistro()
{
    if (focoNosLotes()) {
        const int linha = m_gradeLotes->currentIndex().row();
        db::Query& q = *dmDados->SqlLotes;
        if (!q.active() || linha < 0 || !q.moveTo(linha))
            return;
        const int lot = int(q.campo(clientes::col::Cod).asFloat());
        if (aberturas::abrirLote(this, lot, q.campo(campos::Lotes_::Quadra).asString(),
                                 int(q.campo(campos::Lotes_::Lote).asFloat())) == aberturas::Resultado::Indisponivel)
            dialogos().informacao(QStringLiteral("O cadastro de lotes não está disponível nesta versão"));
        return;
    }
    const int linha = m_gradeImoveis->currentIndex().row();
    db::Query& q = *dmDados->SqlImoveis;
    if (!q.active() || linha < 0 || !q.moveTo(linha)) {
        dialogos().informacao(QStringLiteral("Selecione um imóvel"));
        return;
    }
    const int pessoa = codigoAtual();
    aberturas::abrirImovel(this, int(q.campo(campos::Imoveis::Codigo).asFloat()));
    m_ds->tabela().locate(QString::fromLatin1(C::Codigo), pessoa);
}

void TFrmClientes::abrirControle()
{
    if (focoNosLotes()) {
        const int linha = m_gradeLotes->currentIndex().row();
        db::Query& q = *dmDados->SqlLotes;
        if (!q.active() || linha < 0 || !q.moveTo(linha))
            return;
        if (aberturas::abrirParcelamento(
                this, int(q.campo(clientes::col::Cod).asFloat()), q.campo(campos::Lotes_::Quadra).asString(),
                int(q.campo(campos::Lotes_::Lote).asFloat())) == aberturas::Resultado::Indisponivel)
            dialogos().informacao(QStringLiteral("O controle de parcelas não está disponível nesta versão"));
        return;
    }
    const int linha = m_gradeImoveis->currentIndex().row();
    db::Query& q = *dmDados->SqlImoveis;
    if (!q.active() || linha < 0 || !q.moveTo(linha)) {
        dialogos().informacao(QStringLiteral("Selecione um imóvel"));
        return;
    }
    if (aberturas::abrirControleAluguel(this, int(q.campo(campos::Imoveis::Codigo).asFloat())) ==
        aberturas::Resultado::Indisponivel)
        dialogos().informacao(QStringLiteral("O controle de aluguéis não está disponível nesta versão"));
}

void TFrmClientes::novoLote()
{
    if (!dialogos().simNao(QStringLiteral("Confirma a inclusão de um lote para o cliente selecionado?")))
        return;
    const std::optional<int> loteamento = escolherLoteamento(this);
    if (!loteamento) {
        dialogos().informacao(QStringLiteral("Informe um loteamento válido"));
        return;
    }
    if (aberturas::abrirNovoLote(this, *loteamento, codigoAtual()) == aberturas::Resultado::Indisponivel)
        dialogos().informacao(QStringLiteral("O cadastro de lotes não está disponível nesta versão"));
    recarregarListas();
}

void TFrmClientes::imprimir()
{
    try {
        if (sessao::impressaoRestrita(m_ds->tabela().banco())) {
            dialogos().informacao(QStringLiteral("Sem permissões"));
            return;
        }
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
        return;
    }
    m_paineis.value(QStringLiteral("Impressao"))->show();
    m_paineis.value(QStringLiteral("Dados"))->hide();
    m_paineis.value(QStringLiteral("Localizar"))->hide();
}

void TFrmClientes::cancelarImpressao()
{
    m_paineis.value(QStringLiteral("Impressao"))->hide();
    m_paineis.value(QStringLiteral("Dados"))->show();
}

void TFrmClientes::visualizarImpressao()
{
    clientes::CriteriosImpressao c;
    bool ok1 = false, ok2 = false;
    c.de = m_de->text().trimmed().toInt(&ok1);
    c.ate = m_ate->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2) {
        dialogos().informacao(QStringLiteral("Informe os códigos inicial e final (números inteiros)"));
        return;
    }
    for (auto it = m_papeisImpressao.cbegin(); it != m_papeisImpressao.cend(); ++it)
        if (it.value()->isChecked())
            c.papeis << it.key();
    c.sinalizacao = m_sinalizacao->text();
    try {
        c.corretor = sessao::corretorExclusivo(m_ds->tabela().banco());
        auto r = m_somenteListagem->isChecked()
                     ? clientes::relatorioListagem(m_ds->tabela().banco(), c, relogio::agora())
                     : clientes::relatorioFichas(m_ds->tabela().banco(), c, relogio::agora());
        r->enviar(dialogos().destinoImpressao(), this);
    } catch (const db::Erro&) {
        dialogos().informacao(QStringLiteral("Nenhum registro encontrado com os critérios selecionados"));
    }
    cancelarImpressao();
}

void TFrmClientes::mostrarPotencial()
{
    for (const char* n : {"Dados", "Imoveis", "Bancarios", "Conjuge"})
        m_paineis.value(QString::fromLatin1(n))->hide();
    m_paineis.value(QStringLiteral("Interesse"))->show();
}

void TFrmClientes::imoveisEmPotencial()
{
    db::Table& t = m_ds->tabela();
    // A person being typed is saved by the register's own save (the code, the
    // duplicate question); when that save does not go through, nothing is listed.
    if (!m_ds->gravarControles() || (m_ds->editando() && !gravar()))
        return;
    clientes::Desejos d;
    try {
        d.minimoCompra = t.campo(C::ValorMinimo).asCurrency();
        d.maximoCompra = t.campo(C::ValorMaximo).asCurrency();
        d.minimoAluguel = t.campo(C::ValorMinimoAluguel).asCurrency();
        d.maximoAluguel = t.campo(C::ValorMaximoAluguel).asCurrency();
        d.bairro = t.campo(C::BairroInteresse).asString();
        d.cidade = t.campo(C::CidadeInteresse).asString();
        clientes::abrirPotencial(*dmDados->SqlPotencial, d, false);
    } catch (const db::Erro&) {
        dialogos().informacao(QStringLiteral(
            "Houve um erro ao executar esta operação ou este imóvel não aceita este tipo de verificação"));
    }
    TFrmPotencial potencial(d, this);
    potencial.exec();
}

void TFrmClientes::mostrarPainel(const QString& nome)
{
    if (QWidget* p = m_paineis.value(nome))
        p->show();
    if (nome == QStringLiteral("Bancarios") || nome == QStringLiteral("Conjuge")) {
        for (const char* n : {"Dados", "Imoveis", "Interesse"})
            m_paineis.value(QString::fromLatin1(n))->hide();
        if (nome == QStringLiteral("Conjuge"))
            m_paineis.value(QStringLiteral("Bancarios"))->hide();
    } else if (nome == QStringLiteral("Observacoes")) {
        m_paineis.value(QStringLiteral("Interesse"))->hide();
    }
}

void TFrmClientes::ocultarPainel(const QString& nome)
{
    if (QWidget* p = m_paineis.value(nome))
        p->hide();
    if (nome == QStringLiteral("Bancarios") || nome == QStringLiteral("Conjuge") ||
        nome == QStringLiteral("Interesse")) {
        if (nome == QStringLiteral("Conjuge"))
            m_paineis.value(QStringLiteral("Bancarios"))->hide();
        m_paineis.value(QStringLiteral("Dados"))->show();
        m_paineis.value(QStringLiteral("Imoveis"))->show();
    }
}
