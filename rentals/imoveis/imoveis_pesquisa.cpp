#include "rentals/imoveis/imoveis_pesquisa.h"

#include "core/aberturas.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_consulta.h"
#include "rentals/imoveis/imoveis.h"
#include "rentals/imoveis/imoveis_relatorios.h"
#include "rentals/pessoas/combo_pessoa.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

QList<ui::ColunaGrade> colunasResultado()
{
    return {{QStringLiteral("Codigo"), QStringLiteral("Código"), 55},
            {QStringLiteral("Referencia"), QStringLiteral("Referência"), 70},
            {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 90},
            {QStringLiteral("Endereco"), QStringLiteral("Endereço"), 200},
            {QStringLiteral("Categoria"), QStringLiteral("Categoria"), 90},
            {QStringLiteral("Bairro"), QStringLiteral("Bairro"), 110},
            {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 100},
            {QStringLiteral("Valor"), QStringLiteral("Aluguel"), 80},
            {QStringLiteral("Valor_venda"), QStringLiteral("Venda"), 90},
            {QStringLiteral("Dormitorios"), QStringLiteral("Dormitórios"), 70},
            {QStringLiteral("Salas"), QStringLiteral("Salas"), 50},
            {QStringLiteral("Suites"), QStringLiteral("Suítes"), 50},
            {QStringLiteral("Garagens"), QStringLiteral("Garagens"), 60}};
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

std::optional<Currency> dinheiro(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e ? Currency::parse(e->text().trimmed()) : std::nullopt;
}

std::optional<int> inteiro(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    bool ok = false;
    const int n = e ? e->text().trimmed().toInt(&ok) : 0;
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<int> chave(const QWidget* w)
{
    QVariant k;
    if (const auto* c = qobject_cast<const ui::ComboLookup*>(w))
        k = c->valorChave();
    else if (const auto* p = qobject_cast<const ComboPessoa*>(w))
        k = p->valorChave();
    return k.isValid() && !k.isNull() ? std::optional<int>(int(std::floor(k.toDouble()))) : std::nullopt;
}

std::optional<QString> texto(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e ? std::optional<QString>(e->text()) : std::nullopt;
}

} // namespace

TPesquisaImoveis::TPesquisaImoveis(TFrmImoveis* tela) : QGroupBox(QStringLiteral("Pesquisa"), tela), m_tela(tela)
{
    setObjectName(QStringLiteral("PnPesquisa"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    const auto combo = [this](db::Table& lista, const char* chave, const char* mostrado) {
        auto* c = new ui::ComboLookup(this);
        c->setLista(lista, QString::fromLatin1(chave), QString::fromLatin1(mostrado));
        c->setValorChave({});
        return c;
    };
    adicionar(QStringLiteral("Código"), new QLineEdit(this));
    adicionar(QStringLiteral("Referência"), new QLineEdit(this));
    adicionar(QStringLiteral("Cliente"), new ComboPessoa(tela->listaPessoas(), this));
    adicionar(QStringLiteral("Proprietário"), new ComboPessoa(tela->listaPessoas(), this));
    adicionar(QStringLiteral("Categoria"), combo(*dmDados->TblTipo, "Codigo", "Tipo"));
    adicionar(QStringLiteral("Modalidade"), combo(*dmDados->TblModalidade, "Codigo", "Modalidade"));
    adicionar(QStringLiteral("Tipo"), combo(*dmDados->TblClassificacao, "Codigo", "Tipo"));
    adicionar(QStringLiteral("Status"), combo(*dmDados->TblStatus, "Codigo", "Status"));
    adicionar(QStringLiteral("Condomínio"), combo(*dmDados->TblCondominios, "Codigo", "Nome"));
    for (const char* l : {"ALUGUEL Valor Mínimo", "ALUGUEL Valor Máximo", "VENDA Valor Mínimo", "VENDA Valor Máximo",
                          "Endereço", "Bairro", "Cidade", "Dormitório(s)", "Sala(s)", "Suíte(s)", "Garagem(ns)"})
        adicionar(QString::fromUtf8(l), new QLineEdit(this));
    int i = 0;
    for (const QString& legenda : {QStringLiteral("Código"),
                                   QStringLiteral("Referência"),
                                   QStringLiteral("Cliente"),
                                   QStringLiteral("Proprietário"),
                                   QStringLiteral("Categoria"),
                                   QStringLiteral("Modalidade"),
                                   QStringLiteral("Tipo"),
                                   QStringLiteral("Status"),
                                   QStringLiteral("Condomínio"),
                                   QStringLiteral("ALUGUEL Valor Mínimo"),
                                   QStringLiteral("ALUGUEL Valor Máximo"),
                                   QStringLiteral("VENDA Valor Mínimo"),
                                   QStringLiteral("VENDA Valor Máximo"),
                                   QStringLiteral("Endereço"),
                                   QStringLiteral("Bairro"),
                                   QStringLiteral("Cidade"),
                                   QStringLiteral("Dormitório(s)"),
                                   QStringLiteral("Sala(s)"),
                                   QStringLiteral("Suíte(s)"),
                                   QStringLiteral("Garagem(ns)")}) {
        // Three criteria a row: four do not fit the window on a wide font.
        g->addWidget(m_marcas.value(legenda), i / 3, (i % 3) * 2);
        g->addWidget(m_valores.value(legenda), i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Ordenar por"), this));
    m_ordem = new QComboBox(this);
    m_ordem->setObjectName(QStringLiteral("ComboBox1"));
    m_ordem->addItems(imoveis::nomesOrdem());
    h->addWidget(m_ordem);
    const std::pair<const char*, const char*> bs[] = {{"Pesquisar", "Image10"},         {"Abrir registro", "Image14"},
                                                      {"Expandir", "Image26"},          {"Imprimir Imóveis", "Image20"},
                                                      {"Imprimir Listagem", "Image21"}, {"Sair", "Image13"}};
    QList<QPushButton*> l;
    for (const auto& [t, n] : bs) {
        l << botao(QString::fromUtf8(t), n, this);
        h->addWidget(l.last());
    }
    h->addStretch(1);
    v->addLayout(h);
    connect(l[0], &QPushButton::clicked, this, &TPesquisaImoveis::pesquisar);
    connect(l[1], &QPushButton::clicked, this, &TPesquisaImoveis::abrirRegistro);
    connect(l[2], &QPushButton::clicked, this, &TPesquisaImoveis::expandir);
    connect(l[3], &QPushButton::clicked, this, &TPesquisaImoveis::imprimirImoveis);
    connect(l[4], &QPushButton::clicked, this, &TPesquisaImoveis::imprimirListagem);
    connect(l[5], &QPushButton::clicked, this, &QWidget::hide);
    m_modelo = new ui::ModeloConsulta(*dmDados->SqlPesquisa, this);
    m_modelo->setColunas(colunasResultado());
    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("DBGrid2"));
    m_grade->setModelo(m_modelo);
    m_grade->setMinimumHeight(150);
    v->addWidget(m_grade, 1);
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &TPesquisaImoveis::abrirRegistro);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TPesquisaImoveis::ordenarPorTitulo);
}

void TPesquisaImoveis::adicionar(const QString& legenda, QWidget* controle)
{
    auto* c = new QCheckBox(legenda, this);
    m_marcas.insert(legenda, c);
    m_valores.insert(legenda, controle);
    // Enter in a criterion runs the search.
    if (auto* e = qobject_cast<QLineEdit*>(controle))
        connect(e, &QLineEdit::returnPressed, this, &TPesquisaImoveis::pesquisar);
}

imoveis::CriteriosPesquisa TPesquisaImoveis::criterios() const
{
    imoveis::CriteriosPesquisa c;
    const auto marcado = [this](const char* l) {
        const QCheckBox* b = m_marcas.value(QString::fromUtf8(l));
        return b && b->isChecked();
    };
    const auto w = [this](const char* l) { return m_valores.value(QString::fromUtf8(l)); };
    if (marcado("Código"))
        c.codigo = inteiro(w("Código"));
    if (marcado("Referência"))
        c.referencia = texto(w("Referência"));
    if (marcado("Cliente"))
        c.cliente = chave(w("Cliente"));
    if (marcado("Proprietário"))
        c.proprietario = chave(w("Proprietário"));
    if (marcado("Categoria"))
        c.categoria = chave(w("Categoria"));
    if (marcado("Modalidade"))
        c.modalidade = chave(w("Modalidade"));
    if (marcado("Tipo"))
        c.tipo = chave(w("Tipo"));
    if (marcado("Status"))
        c.status = chave(w("Status"));
    if (marcado("Condomínio"))
        c.condominio = chave(w("Condomínio"));
    if (marcado("ALUGUEL Valor Mínimo"))
        c.aluguelMinimo = dinheiro(w("ALUGUEL Valor Mínimo"));
    if (marcado("ALUGUEL Valor Máximo"))
        c.aluguelMaximo = dinheiro(w("ALUGUEL Valor Máximo"));
    if (marcado("VENDA Valor Mínimo"))
        c.vendaMinimo = dinheiro(w("VENDA Valor Mínimo"));
    if (marcado("VENDA Valor Máximo"))
        c.vendaMaximo = dinheiro(w("VENDA Valor Máximo"));
    if (marcado("Endereço"))
        c.endereco = texto(w("Endereço"));
    if (marcado("Bairro"))
        c.bairro = texto(w("Bairro"));
    if (marcado("Cidade"))
        c.cidade = texto(w("Cidade"));
    if (marcado("Dormitório(s)"))
        c.dormitorios = inteiro(w("Dormitório(s)"));
    if (marcado("Sala(s)"))
        c.salas = inteiro(w("Sala(s)"));
    if (marcado("Suíte(s)"))
        c.suites = inteiro(w("Suíte(s)"));
    if (marcado("Garagem(ns)"))
        c.garagens = inteiro(w("Garagem(ns)"));
    c.arquivoMorto = m_tela->arquivoMorto()->isChecked();
    return c;
}

void TPesquisaImoveis::pesquisar()
{
    try {
        imoveis::pesquisar(*dmDados->SqlPesquisa, criterios(), static_cast<imoveis::Ordem>(m_ordem->currentIndex()));
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
    }
}

void TPesquisaImoveis::ordenarPorTitulo(int coluna)
{
    const QList<ui::ColunaGrade> cols = colunasResultado();
    if (coluna < 0 || coluna >= cols.size())
        return;
    const auto ordem = imoveis::ordemPorTitulo(cols[coluna].titulo);
    if (!ordem)
        return;
    m_ordem->setCurrentIndex(int(*ordem));
    pesquisar();
}

void TPesquisaImoveis::abrirRegistro()
{
    const int linha = m_grade->currentIndex().row();
    db::Query& q = *dmDados->SqlPesquisa;
    if (!q.active() || linha < 0 || !q.moveTo(linha))
        return;
    if (m_tela->irPara(int(std::floor(q.campo(campos::Imoveis::Codigo).asFloat()))))
        hide();
}

void TPesquisaImoveis::expandir()
{
    TFrmExpandeResultado r(m_tela);
    r.showMaximized();
    r.exec();
}

void TPesquisaImoveis::imprimirImoveis()
{
    db::Database& banco = dmDados->banco();
    try {
        if (sessao::impressaoRestrita(banco)) {
            dialogos().informacao(QStringLiteral("Sem permissões"));
            return;
        }
        const QList<int> codigos = imoveis::codigosDoResultado(*dmDados->SqlPesquisa);
        if (codigos.isEmpty() || imoveis::linhasFichas(banco, codigos)->quantidade() == 0) {
            dialogos().informacao(QStringLiteral("Nenhum imóvel selecionado"));
            return;
        }
        // An exclusive broker gets the people of his own properties only,
        // judged on each printed property.
        const bool pessoas = dialogos().simNao(QStringLiteral("Imprimir os dados do proprietário e cliente"));
        imoveis::relatorioFichas(banco, codigos, pessoas, dmDados->agora(), sessao::corretorExclusivo(banco))
            ->enviar(dialogos().destinoImpressao(), this);
    } catch (const db::Erro&) {
        dialogos().informacao(QStringLiteral("Nenhum imóvel selecionado"));
    }
}

void TPesquisaImoveis::imprimirListagem()
{
    db::Database& banco = dmDados->banco();
    try {
        if (sessao::impressaoRestrita(banco)) {
            dialogos().informacao(QStringLiteral("Sem permissões"));
            return;
        }
        const bool donos = dialogos().simNao(QStringLiteral("Deseja imprimir os dados dos proprietários?"));
        const bool metragens = dialogos().simNao(QStringLiteral("Deseja imprimir as metragens?"));
        imoveis::relatorioListagem(banco, *dmDados->SqlPesquisa, donos, metragens, dmDados->agora(),
                                   sessao::corretorExclusivo(banco))
            ->enviar(dialogos().destinoImpressao(), this);
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
    }
}

TFrmExpandeResultado::TFrmExpandeResultado(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmExpandeResultado"));
    setWindowTitle(QStringLiteral("Resultados da Pesquisa"));
    auto* v = new QVBoxLayout(this);
    auto* modelo = new ui::ModeloConsulta(*dmDados->SqlPesquisa, this);
    QList<ui::ColunaGrade> cols = colunasResultado();
    cols.removeAt(6); // no city here
    modelo->setColunas(cols);
    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("DBGrid2"));
    m_grade->setModelo(modelo);
    v->addWidget(m_grade, 1);
    v->addWidget(new QLabel(QStringLiteral("Duplo clique para abrir o imóvel"), this));
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &TFrmExpandeResultado::abrirImovel);
}

void TFrmExpandeResultado::abrirImovel()
{
    const int linha = m_grade->currentIndex().row();
    db::Query& q = *dmDados->SqlPesquisa;
    if (!q.active() || linha < 0 || !q.moveTo(linha))
        return;
    const int codigo = int(std::floor(q.campo(campos::Imoveis::Codigo).asFloat()));
    if (FrmImoveis && FrmImoveis->isVisible()) {
        FrmImoveis->raise();
        FrmImoveis->irPara(codigo);
    } else {
        aberturas::abrirImovel(this, codigo);
    }
}
