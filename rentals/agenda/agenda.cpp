#include "rentals/agenda/agenda.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/montagem_tela.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TFrmAgenda* FrmAgenda = nullptr;
TFrmCorretores* FrmCorretores = nullptr;

const QString TFrmCorretores::PerguntaExcluir = QStringLiteral(
    "Se for excluído este corretor, todos os imóveis que ele é responsável ficarão inativos para pesquisa.  "
    "Recomendo que o nome dele seja alterado ao invés da exclusão.  Deseja mesmo excluir?");

namespace {

void nomearBarra(ui::BarraRegistro* b)
{
    const std::pair<ui::BotaoBarra, const char*> nomes[] = {
        {ui::BotaoBarra::Novo, "Image11"},     {ui::BotaoBarra::Salvar, "Image1"},
        {ui::BotaoBarra::Cancelar, "Image2"},  {ui::BotaoBarra::Excluir, "Image3"},
        {ui::BotaoBarra::Atualizar, "Image4"}, {ui::BotaoBarra::Pesquisar, "Image5"},
        {ui::BotaoBarra::Sair, "Image6"}};
    for (const auto& [bb, n] : nomes)
        b->botao(bb)->setObjectName(QString::fromLatin1(n));
}

// The hidden search panel: a "Nome" lookup over the screen's own table whose
// choice makes that row current.
QWidget* criarPesquisa(QWidget* pai, db::Table& tabela, const QString& chave, const QString& mostrado)
{
    auto* p = new QGroupBox(QStringLiteral("Pesquisa"), pai);
    p->setObjectName(QStringLiteral("PnPesquisa"));
    auto* h = new QHBoxLayout(p);
    h->addWidget(new QLabel(QStringLiteral("Nome"), p));
    auto* nome = new ui::ComboLookup(p);
    nome->setObjectName(QStringLiteral("DBLookupComboBox5"));
    nome->setLista(tabela, chave, mostrado);
    nome->setValorChave({});
    h->addWidget(nome, 1);
    QObject::connect(nome, &ui::ComboLookup::chaveEscolhida, p, [&tabela, chave](const QVariant& k) {
        if (k.isValid())
            tabela.locate(chave, k);
    });
    p->hide();
    return p;
}

} // namespace

TFrmAgenda::TFrmAgenda(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmAgenda"), QStringLiteral("Agenda"), QSize(760, 560)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblAgenda)), m_ultima(this, FrmAgenda)
{
    namespace A = campos::Agenda;
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    nomearBarra(m_barra);
    m_barra->ganchos().pesquisar = [this] { m_pesquisa->setVisible(!m_pesquisa->isVisible()); };
    v->addWidget(m_barra);
    auto* dados = new QGroupBox(QStringLiteral("Dados"), this);
    auto* vd = new QVBoxLayout(dados);
    m_campos = new ui::PainelCampos(*m_ds, 7, dados);
    const auto texto = [&](const char* r, const char* c) {
        m_campos->adicionar<ui::EditDados>(QString::fromUtf8(r), QString::fromLatin1(c));
    };
    const auto mascara = [&](const char* r, const char* c) {
        m_campos->adicionar<ui::EditMascara>(QString::fromUtf8(r), QString::fromLatin1(c));
    };
    texto("Nome", A::Nome);
    texto("Endereço", A::Endereco);
    texto("Bairro", A::Bairro);
    texto("Cidade", A::Cidade);
    texto("Estado", A::Uf);
    texto("E-mail", A::Email);
    texto("Site", A::Site);
    mascara("Telefone", A::Telefone);
    mascara("Celular", A::Celular);
    mascara("Fax", A::Fax);
    // The four brokers store the chosen broker's name.
    for (const char* c : {A::Corretor1, A::Corretor2, A::Corretor3, A::Corretor4}) {
        auto* l = new ui::ComboLookup(m_campos);
        l->setObjectName(QString::fromLatin1(c));
        l->setLista(*dmDados->TblCorretores, QStringLiteral("Corretor"), QStringLiteral("Corretor"));
        l->ligar(m_ds.get(), QString::fromLatin1(c));
        m_campos->adicionarWidget(QStringLiteral("Corretor"), l, QString::fromLatin1(c));
    }
    vd->addWidget(m_campos);
    auto* tel = new QPushButton(QStringLiteral("Telefone"), dados);
    tel->setObjectName(QStringLiteral("Label16"));
    tel->setAutoDefault(false);
    vd->addWidget(tel, 0, Qt::AlignLeft);
    v->addWidget(dados);
    m_telefones = new QGroupBox(QStringLiteral("Telefones adicionais"), this);
    auto* ht = new QHBoxLayout(m_telefones);
    auto* teladd = new ui::MemoDados(*m_ds, QString::fromLatin1(A::Teladd), m_telefones);
    teladd->setObjectName(QString::fromLatin1(A::Teladd));
    ht->addWidget(teladd, 1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_telefones);
    ok->setAutoDefault(false);
    ht->addWidget(ok);
    m_telefones->hide();
    v->addWidget(m_telefones);
    connect(tel, &QPushButton::clicked, m_telefones, &QWidget::show);
    connect(ok, &QPushButton::clicked, m_telefones, &QWidget::hide);
    auto* obs = new QGroupBox(QStringLiteral("Observações"), this);
    auto* ho = new QHBoxLayout(obs);
    auto* memo = new ui::MemoDados(*m_ds, QString::fromLatin1(A::Observacoes), obs);
    memo->setObjectName(QString::fromLatin1(A::Observacoes));
    m_observacoes = memo;
    ho->addWidget(memo);
    v->addWidget(obs, 1);
    m_pesquisa = criarPesquisa(this, *dmDados->TblAgenda, QStringLiteral("Nome"), QStringLiteral("Nome"));
    v->addWidget(m_pesquisa);
}

TFrmAgenda::~TFrmAgenda() = default;

QWidget* TFrmAgenda::controle(const QString& campo) const
{
    if (campo.compare(QLatin1String(campos::Agenda::Observacoes), Qt::CaseInsensitive) == 0)
        return m_observacoes;
    if (campo.compare(QLatin1String(campos::Agenda::Teladd), Qt::CaseInsensitive) == 0)
        return m_telefones->findChild<ui::MemoDados*>();
    return m_campos->controle(campo);
}

QString TFrmAgenda::status() const
{
    return m_barra->status();
}

TFrmCorretores::TFrmCorretores(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmCorretores"), QStringLiteral("Corretores"), QSize(620, 360)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCorretores)), m_ultima(this, FrmCorretores)
{
    namespace Co = campos::Corretores;
    auto* v = new QVBoxLayout(this);
    m_barra = new ui::BarraRegistro(*m_ds, this);
    nomearBarra(m_barra);
    auto& g = m_barra->ganchos();
    g.pesquisar = [this] { m_pesquisa->setVisible(!m_pesquisa->isVisible()); };
    g.confirmarExcluir = [] {
        return dialogos().okCancelar(ui::BarraRegistro::PerguntaExcluir) &&
               dialogos().okCancelar(PerguntaExcluir, {}, Icone::Informacao);
    };
    v->addWidget(m_barra);
    auto* dados = new QGroupBox(QStringLiteral("Dados"), this);
    auto* vd = new QVBoxLayout(dados);
    m_campos = new ui::PainelCampos(*m_ds, 0, dados);
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Nome"), QString::fromLatin1(Co::Corretor));
    m_campos->adicionar<ui::EditMascara>(QStringLiteral("Telefone"), QString::fromLatin1(Co::Telefone));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Endereço"), QString::fromLatin1(Co::Endereco));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Cidade"), QString::fromLatin1(Co::Cidade));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Creci"), QString::fromLatin1(Co::Creci));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("E-mail"), QString::fromLatin1(Co::Email));
    vd->addWidget(m_campos);
    v->addWidget(dados);
    m_pesquisa = criarPesquisa(this, *dmDados->TblCorretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
    v->addWidget(m_pesquisa);
    v->addStretch(1);
}

TFrmCorretores::~TFrmCorretores() = default;

QWidget* TFrmCorretores::controle(const QString& campo) const
{
    return m_campos->controle(campo);
}

QString TFrmCorretores::status() const
{
    return m_barra->status();
}
