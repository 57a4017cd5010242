#include "rentals/contas/contas.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/mapa_teclas.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/acoes_livro.h"
#include "rentals/caixa/caixa_relatorios.h"
#include "rentals/contas/contas_relatorios.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

TFrmContas* FrmContas = nullptr;

namespace {

namespace C = campos::Contas;

std::optional<int> chave(const ui::ComboLookup* c)
{
    const QVariant v = c->valorChave();
    if (!v.isValid() || v.isNull() || c->currentText().isEmpty())
        return std::nullopt;
    return int(v.toDouble());
}

void abrir(db::Table& t)
{
    if (!t.active())
        t.open();
}

} // namespace

TFrmContas::TFrmContas(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmContas"), QStringLiteral("Controle de Contas"), QSize(1020, 660)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblContas)), m_ultima(this, FrmContas)
{
    for (db::Table* t : {dmDados->TblContas, dmDados->TblPlano, dmDados->TblCaixas, dmDados->TblFornecedores,
                         dmDados->TblLoteamento, dmDados->TblImoveis})
        abrir(*t);
    montar();
    // FormShow: no split pending, the first tab's filter, the property codes.
    trocarAba();
    try {
        db::Query q(dmDados->banco(), QStringLiteral("SELECT codigo FROM imoveis ORDER BY codigo"));
        q.open();
        for (; !q.eof(); q.next())
            m_imovel->addItem(QString::number(q.field(0).asLargeInt()));
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_imovel->setCurrentIndex(-1);
}

TFrmContas::~TFrmContas() = default;

void TFrmContas::montar()
{
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [&](QLayout* l, QWidget* dono, const char* legenda, const char* nome, void (TFrmContas::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), dono);
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, slot);
        l->addWidget(b);
        return b;
    };
    botao(barra, this, "Novo", "Image11", &TFrmContas::novo);
    botao(barra, this, "Salvar", "Image1", &TFrmContas::salvar);
    botao(barra, this, "Cancelar", "Image2", &TFrmContas::cancelar);
    botao(barra, this, "Excluir", "Image3", &TFrmContas::excluir);
    botao(barra, this, "Atualizar", "Image4", &TFrmContas::atualizar);
    botao(barra, this, "Visualizar", "Image5", &TFrmContas::visualizar);
    botao(barra, this, "Imprimir", "Image8", &TFrmContas::imprimir);
    botao(barra, this, "Sair", "Image6", &TFrmContas::sair);
    barra->addStretch(1);
    v->addLayout(barra);

    auto* meio = new QHBoxLayout;
    // "Lançamento das Contas".
    auto* entrada = new QGroupBox(QStringLiteral("Lançamento das Contas"), this);
    m_entrada = entrada;
    entrada->setMinimumWidth(330);
    auto* g = new QGridLayout(entrada);
    int linha = 0;
    auto colocar = [&](const char* rotulo, QWidget* w, const char* campo, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), entrada), linha, 0);
        g->addWidget(w, linha, 1);
        ++linha;
        if (campo)
            m_controles.insert(QString::fromLatin1(campo).toLower(), w);
    };
    m_conta = new ui::ComboLookup(entrada);
    m_conta->setLista(*dmDados->TblPlano, campos::Plano::Codigo, campos::Plano::Nome);
    colocar("Conta", m_conta, nullptr, "DBLookupComboBox2"); // DBLookupComboBox2Exit: contaEscolhida()
    connect(m_conta, &ui::ComboLookup::chaveEscolhida, this, &TFrmContas::contaEscolhida);
    colocar("Valor", new ui::EditDados(*m_ds, QString::fromLatin1(C::Valor), entrada), C::Valor, "DBEdit2");
    auto* tipo = new ui::EditDados(*m_ds, QString::fromLatin1(C::Tipo), entrada);
    tipo->setReadOnly(true);
    colocar("Tipo", tipo, C::Tipo, "DBEdit1");
    colocar("Vencimento", new ui::EditData(*m_ds, QString::fromLatin1(C::Vencimento), entrada), C::Vencimento,
            "DBEdit3");
    m_imovel = new QComboBox(entrada);
    m_imovel->setEditable(true);
    colocar("Imóvel", m_imovel, nullptr, "ComboBox1");
    auto lookup = [&](db::Table& lista, const char* chaveLista, const char* texto, const char* campo) {
        auto* c = new ui::ComboLookup(entrada);
        c->setLista(lista, QString::fromLatin1(chaveLista), QString::fromLatin1(texto));
        c->ligar(m_ds.get(), QString::fromLatin1(campo));
        return c;
    };
    colocar("Caixa", lookup(*dmDados->TblCaixas, campos::Caixas::Codigo, campos::Caixas::Nome, C::Caixa), C::Caixa,
            "DBLookupComboBox3");
    auto* categoria = new ui::EditDados(*m_ds, QString::fromLatin1(C::Categoria), entrada);
    categoria->setReadOnly(true);
    colocar("Categoria", categoria, C::Categoria, "DBEdit4");
    colocar("Fornecedor",
            lookup(*dmDados->TblFornecedores, campos::Fornecedores::Codigo, campos::Fornecedores::Fornecedor,
                   C::Fornecedor),
            C::Fornecedor, "DBLookupComboBox4");
    colocar("Nº Duplicata", new ui::EditDados(*m_ds, QString::fromLatin1(C::NumDuplicata), entrada), C::NumDuplicata,
            "DBEdit5");
    colocar("Descrição", new ui::EditDados(*m_ds, QString::fromLatin1(C::Descreve), entrada), C::Descreve, "DBEdit6");
    colocar("Loteamento",
            lookup(*dmDados->TblLoteamento, campos::Loteamento::Codigo, campos::Loteamento::Loteamento, C::Loteamento),
            C::Loteamento, "DBLookupComboBox5");
    auto* link = new QPushButton(QStringLiteral("parcelamento"), entrada);
    link->setObjectName(QStringLiteral("Label16"));
    link->setFlat(true);
    link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    connect(link, &QPushButton::clicked, this, &TFrmContas::mostrarParcelamento);
    g->addWidget(link, linha, 1, Qt::AlignRight);
    meio->addWidget(entrada);

    // "Parcelamento", hidden until asked for.
    auto* parc = new QGroupBox(QStringLiteral("Parcelamento"), this);
    m_parcelamento = parc;
    auto* gp = new QGridLayout(parc);
    m_primeiro = new QLineEdit(parc);
    m_primeiro->setObjectName(QStringLiteral("MaskEdit1"));
    m_primeiro->setInputMask(QStringLiteral("99/99/9999"));
    m_valorParcelas = new QLineEdit(parc);
    m_valorParcelas->setObjectName(QStringLiteral("CurrencyEdit1"));
    m_numero = new QLineEdit(parc);
    m_numero->setObjectName(QStringLiteral("CurrencyEdit2"));
    gp->addWidget(new QLabel(QStringLiteral("Primeiro vencimento"), parc), 0, 0);
    gp->addWidget(m_primeiro, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Valor das parcelas"), parc), 1, 0);
    gp->addWidget(m_valorParcelas, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Número de parcelas"), parc), 2, 0);
    gp->addWidget(m_numero, 2, 1);
    auto* bp = new QHBoxLayout;
    botao(bp, parc, "Confirmar", "Button1", &TFrmContas::confirmarParcelamento);
    botao(bp, parc, "Cancelar", "Button2", &TFrmContas::cancelarParcelamento);
    gp->addLayout(bp, 3, 0, 1, 2);
    gp->setRowStretch(4, 1);
    parc->hide();
    meio->addWidget(parc);

    // The tabs and the grid.
    auto* lista = new QVBoxLayout;
    m_abas = new QTabBar(this);
    m_abas->setObjectName(QStringLiteral("PageControl1")); // PageControl1Change: trocarAba()
    m_abas->addTab(QStringLiteral("Contas a Receber"));
    m_abas->addTab(QStringLiteral("Contas a Pagar"));
    connect(m_abas, &QTabBar::currentChanged, this, &TFrmContas::trocarAba);
    lista->addWidget(m_abas);
    m_grade = ui::novaGrade(*m_ds,
                            {{QString::fromLatin1(C::Descricao), QStringLiteral("Descrição"), 220},
                             {QString::fromLatin1(C::Valor), QStringLiteral("Valor"), 90},
                             {QString::fromLatin1(C::Vencimento), QStringLiteral("Vencimento"), 90}},
                            this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setPermiteInserir(false);
    lista->addWidget(m_grade, 1);
    auto* f2 = new QPushButton(QStringLiteral("F2 - Realizar Pagamento"), this);
    f2->setObjectName(QStringLiteral("Label5"));
    f2->setFocusPolicy(Qt::NoFocus);
    connect(f2, &QPushButton::clicked, this, &TFrmContas::pagar);
    lista->addWidget(f2);
    meio->addLayout(lista, 1);
    m_teclas = ui::ligarTeclas(m_grade, this, {.alterar = [this] { pagar(); }});
    connect(m_grade, &QAbstractItemView::clicked, this, &TFrmContas::seguirImovel);
    connect(&m_ds->tabela(), &db::Table::registroMudou, this, &TFrmContas::seguirImovel);
    v->addLayout(meio, 1);

    // "Filtro".
    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    auto* gf = new QGridLayout(filtro);
    m_situacao = new QListWidget(filtro);
    m_situacao->setObjectName(QStringLiteral("ListBox1")); // ListBox1Click: filtrarSituacao()
    m_situacao->addItems(
        {QStringLiteral("Todas"), QStringLiteral("Não Pagas"), QStringLiteral("Pagas"), QStringLiteral("Vencidas")});
    m_situacao->setMaximumHeight(80);
    connect(m_situacao, &QListWidget::itemClicked, this, &TFrmContas::filtrarSituacao);
    gf->addWidget(m_situacao, 0, 0, 3, 1);
    auto data = [&](const char* nome) {
        auto* e = new QLineEdit(filtro);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999"));
        return e;
    };
    gf->addWidget(new QLabel(QStringLiteral("De"), filtro), 0, 1);
    m_de = data("MaskEdit2");
    gf->addWidget(m_de, 0, 2);
    gf->addWidget(new QLabel(QStringLiteral("Até"), filtro), 0, 3);
    m_ate = data("MaskEdit3");
    gf->addWidget(m_ate, 0, 4);
    gf->addWidget(new QLabel(QStringLiteral("Fornecedor"), filtro), 1, 1);
    m_fFornecedor = new ui::ComboLookup(filtro);
    m_fFornecedor->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_fFornecedor->setLista(*dmDados->TblFornecedores, campos::Fornecedores::Codigo, campos::Fornecedores::Fornecedor);
    gf->addWidget(m_fFornecedor, 1, 2);
    auto* x = new QPushButton(QStringLiteral("X"), filtro);
    x->setObjectName(QStringLiteral("SpeedButton1"));
    x->setMaximumWidth(30);
    connect(x, &QPushButton::clicked, this, &TFrmContas::limparFornecedor);
    gf->addWidget(x, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Loteamento"), filtro), 1, 4);
    m_fLoteamento = new ui::ComboLookup(filtro);
    m_fLoteamento->setObjectName(QStringLiteral("DBLookupComboBox6"));
    m_fLoteamento->setLista(*dmDados->TblLoteamento, campos::Loteamento::Codigo, campos::Loteamento::Loteamento);
    gf->addWidget(m_fLoteamento, 1, 5);
    gf->addWidget(new QLabel(QStringLiteral("Imóvel"), filtro), 2, 1);
    m_fImovel = new ui::ComboLookup(filtro);
    m_fImovel->setObjectName(QStringLiteral("DBLookupComboBox7"));
    m_fImovel->setLista(*dmDados->TblImoveis, campos::Imoveis::Codigo, campos::Imoveis::Codigo);
    gf->addWidget(m_fImovel, 2, 2);
    auto* bf = new QHBoxLayout;
    botao(bf, filtro, "Filtrar", "Button3", &TFrmContas::filtrar);
    botao(bf, filtro, "Limpar", "Button4", &TFrmContas::limparFiltro);
    gf->addLayout(bf, 2, 4, 1, 2);
    v->addWidget(filtro);
}

QWidget* TFrmContas::controle(const QString& campo) const
{
    return m_controles.value(campo.toLower());
}

QString TFrmContas::descricao() const
{
    return m_contaPropria ? QString() : m_conta->currentText();
}

QString TFrmContas::tituloRelatorio() const
{
    return contas::tituloAba(m_abas->currentIndex() == 0);
}

void TFrmContas::closeEvent(QCloseEvent* evento)
{
    try {
        if (m_ds->editando())
            m_ds->tabela().cancel();
        m_ds->tabela().limparFiltro();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    JanelaModulo::closeEvent(evento);
}

// ---- Entry ----------------------------------------------------------------------

void TFrmContas::novo()
{
    m_conta->setValorChave(QVariant());
    m_imovel->setCurrentIndex(-1);
    m_imovel->setEditText(QString());
    try {
        db::Table& t = m_ds->tabela();
        if (t.insert())
            t.campo(C::Pago).setAsBoolean(false);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmContas::salvar()
{
    db::Table& t = m_ds->tabela();
    if (!m_ds->gravarControles())
        return;
    if (!m_ds->editando()) {
        if (m_parcelas == 0)
            return;
        m_ds->iniciarEdicao();
    }
    for (const char* campo : {C::Valor, C::Tipo, C::Vencimento, C::Caixa}) {
        if (t.campo(QString::fromLatin1(campo)).isNull()) {
            dialogos().informacao(QStringLiteral("O preenchimento de todos os campos é obrigatório"));
            return;
        }
    }
    bool numero = false;
    const int imovel = m_imovel->currentText().trimmed().toInt(&numero);
    if (numero)
        t.campo(C::Imovel).setAsFloat(imovel);
    if (m_parcelas > 0) {
        const int n = m_parcelas;
        m_parcelas = 0;
        if (dialogos().simNao(QStringLiteral("Confirma o lançamento desta conta parcelada"))) {
            contas::ContaDigitada c = contas::contaDigitada(t);
            // The account the combo shows (the save rule's text), before the
            // pending bill is dropped.
            if (!descricao().isEmpty())
                c.descricao = descricao();
            c.imovel = numero ? std::optional<int>(imovel) : std::optional<int>(0);
            t.cancel();
            m_contaPropria = true; // each instalment keeps the account remembered
            contas::gerarParcelas(t, c, n);
            m_contaPropria = false;
            m_imovel->setCurrentIndex(-1);
            m_imovel->setEditText(QString());
            return;
        }
    }
    // One bill: the typed one.
    ui::executarAcao([&] { return t.post(); });
}

void TFrmContas::cancelar()
{
    m_imovel->setCurrentIndex(-1);
    m_imovel->setEditText(QString());
    livro::cancelar(m_ds->tabela());
}

void TFrmContas::excluir()
{
    if (livro::excluir(m_ds->tabela(), QStringLiteral("Deseja realmente exlcuir este registro?")) ==
        livro::Exclusao::NadaFeito)
        return;
    m_imovel->setCurrentIndex(-1);
    m_imovel->setEditText(QString());
}

void TFrmContas::atualizar()
{
    ui::executarAcao([&] {
        m_ds->tabela().refresh();
        return true;
    });
}

void TFrmContas::sair()
{
    close();
}

void TFrmContas::contaEscolhida()
{
    const auto codigo = chave(m_conta);
    if (!codigo)
        return;
    try {
        db::Query q(dmDados->banco(), QStringLiteral("SELECT entrada, categoria FROM plano WHERE codigo = ?"));
        q.addBindValue(*codigo);
        q.setTipos(dmDados->TblPlano->definicao());
        q.open();
        if (q.eof() || !m_ds->iniciarEdicao())
            return;
        db::Table& t = m_ds->tabela();
        t.campo(C::Tipo).setAsBoolean(q.campo(campos::Plano::Entrada).asBoolean());
        t.campo(C::Categoria).setAsString(q.campo(campos::Plano::Categoria).asString(), db::Excesso::Cortar);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

// ---- Split ----------------------------------------------------------------------

void TFrmContas::mostrarParcelamento()
{
    m_entrada->hide();
    m_parcelamento->show();
    m_primeiro->setFocus();
}

void TFrmContas::confirmarParcelamento()
{
    const auto primeiro = formato::lerData(m_primeiro->text());
    const auto valor = Currency::parse(m_valorParcelas->text().trimmed());
    bool ok = false;
    const int n = m_numero->text().trimmed().toInt(&ok);
    if (!primeiro || !valor || !ok || n <= 0) {
        dialogos().informacao(QStringLiteral("Informe o primeiro vencimento, o valor e o número de parcelas"));
        return;
    }
    if (!m_ds->iniciarEdicao())
        return;
    try {
        db::Table& t = m_ds->tabela();
        t.campo(C::Vencimento).setAsDate(*primeiro);
        t.campo(C::Valor).setAsCurrency(*valor);
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
        return;
    }
    m_parcelas = n;
    cancelarParcelamento();
}

void TFrmContas::cancelarParcelamento()
{
    m_primeiro->clear();
    m_valorParcelas->clear();
    m_numero->clear();
    m_parcelamento->hide();
    m_entrada->show();
}

// ---- Payment --------------------------------------------------------------------

void TFrmContas::pagar()
{
    m_contaPropria = true;
    contas::pagarConta(*dmDados, m_ds->tabela());
    m_contaPropria = false;
}

// ---- Filters --------------------------------------------------------------------

void TFrmContas::aplicarFiltro(bool completo)
{
    contas::FiltroContas f;
    f.receber = m_abas->currentIndex() == 0;
    const int s = m_situacao->currentRow();
    f.situacao = s == 1   ? contas::Situacao::NaoPagas
                 : s == 2 ? contas::Situacao::Pagas
                 : s == 3 ? contas::Situacao::Vencidas
                          : contas::Situacao::Todas;
    if (completo) {
        if (auto d = formato::lerData(m_de->text()))
            f.de = *d;
        if (auto d = formato::lerData(m_ate->text()))
            f.ate = *d;
        f.fornecedor = chave(m_fFornecedor);
        f.loteamento = chave(m_fLoteamento);
        f.imovel = chave(m_fImovel);
    }
    ui::executarAcao([&] {
        m_ds->tabela().setFiltro(contas::filtroContas(f, dmDados->agora().date()));
        return true;
    });
}

void TFrmContas::trocarAba()
{
    m_situacao->clearSelection();
    m_situacao->setCurrentRow(-1);
    if (m_grade->modeloGrade())
        m_grade->modeloGrade()->setSomenteLeitura(m_abas->currentIndex() == 0);
    aplicarFiltro(false);
}

void TFrmContas::filtrarSituacao()
{
    aplicarFiltro(false);
}

void TFrmContas::filtrar()
{
    aplicarFiltro(true);
}

void TFrmContas::limparFiltro()
{
    m_de->clear();
    m_ate->clear();
    m_situacao->setCurrentRow(-1);
    aplicarFiltro(false);
}

void TFrmContas::limparFornecedor()
{
    m_fFornecedor->setValorChave(QVariant());
}

void TFrmContas::seguirImovel()
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || t.state() == db::Estado::Insercao)
        return;
    const db::Field& f = t.campo(C::Imovel);
    const int i = f.isNull() ? -1 : m_imovel->findText(QString::number(qRound64(f.asFloat())));
    m_imovel->setCurrentIndex(i);
    if (i < 0)
        m_imovel->setEditText(QString());
    // The account combo shows the bill's own account, so that saving a bill
    // never takes the account chosen for another one.
    if (t.state() == db::Estado::Navegacao)
        mostrarContaDaConta();
}

void TFrmContas::mostrarContaDaConta()
{
    QVariant codigo;
    try {
        const QString nome = m_ds->tabela().campo(C::Descricao).asString();
        if (!nome.isEmpty())
            codigo = dmDados->banco().valor(QStringLiteral("SELECT codigo FROM plano WHERE nome = ? ORDER BY codigo"),
                                            {nome});
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    m_conta->setValorChave(codigo);
}

// ---- Report ---------------------------------------------------------------------

void TFrmContas::relatorio(bool visualizar)
{
    std::unique_ptr<relatorio::Relatorio> r;
    try {
        const auto linhas = contas::linhasContas(dmDados->banco(), m_ds->tabela());
        if (linhas.isEmpty()) {
            dialogos().informacao(QStringLiteral("Sem registros para o período"));
            return;
        }
        r = contas::relatorioContas(caixa::dadosEmpresa(dmDados->banco()), tituloRelatorio(), linhas, dmDados->agora());
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
        return;
    }
    r->enviar(visualizar ? DestinoImpressao::Visualizar : DestinoImpressao::Imprimir, this);
}

void TFrmContas::visualizar()
{
    relatorio(true);
}

void TFrmContas::imprimir()
{
    relatorio(false);
}
