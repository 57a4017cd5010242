#include "lots/loteamentos/loteamentos.h"
#include "modelo/log_erros.h"

#include "core/selecionar.h"
#include "lots/loteamentos/loteamentos_regras.h"
#include "lots/loteamentos/mapeamento.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/montagem_tela.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmLoteamentos* FrmLoteamentos = nullptr;

namespace LT = campos::Loteamento;

namespace {

const QString kNota = QStringLiteral("Para lotes irregulares, após a geração automática dos mesmos, informar "
                                     "individualmente no cadastro dos lotes, acessado através da tela principal do "
                                     "Nivo Profissional");

std::optional<double> numero(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto c = Currency::parse(t);
    return c ? std::optional<double>(c->toDouble()) : std::nullopt;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Focus entering a widget runs `acao` (DBEdit8Enter).
class AoEntrar : public QObject {
public:
    AoEntrar(QObject* pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_acao();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

TFrmLoteamentos::TFrmLoteamentos(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmLoteamentos"), QStringLiteral("Loteamentos"), QSize(820, 640)),
      m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblLoteamento)), m_ultima(this, FrmLoteamentos)
{
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    m_barra = new ui::BarraRegistro(*m_ds, this);
    m_barra->setObjectName(QStringLiteral("Menu"));
    auto& g = m_barra->ganchos();
    g.antesSalvar = [this] {
        // SalvaLoteamento: the check shows its message and never stops the save.
        m_valida->setText(loteamentos::ValidaNumeros(
            qobject_cast<QLineEdit*>(controle(QString::fromLatin1(LT::Quadras)))->text().trimmed(),
            qobject_cast<QLineEdit*>(controle(QString::fromLatin1(LT::LotesxQuadras)))->text().trimmed()));
    };
    g.antesExcluir = [this] {
        const db::Field& codigo = m_ds->tabela().campo(LT::Codigo);
        const auto d = loteamentos::dependentesDoLoteamento(dmDados->banco(), codigo.isNull() ? 0 : codigo.asInteger());
        if (!d.vazio())
            throw db::Erro(db::TipoErro::Estado, loteamentos::mensagemLoteamentoComDependentes(d));
    };
    g.confirmarExcluir = [] { return dialogos().simNao(QStringLiteral("Confirma a exclusão")); };
    g.pesquisar = [this] { m_pesquisa->setVisible(!m_pesquisa->isVisible()); };
    topo->addWidget(m_barra);
    m_mapa = botao(QStringLiteral("Mapeamento"), "Image7", this); // Image7Click: abrirMapa()
    connect(m_mapa, &QPushButton::clicked, this, &TFrmLoteamentos::abrirMapa);
    topo->addWidget(m_mapa);
    v->addLayout(topo);

    m_grupo = new QGroupBox(QStringLiteral("Loteamento"), this);
    auto* gv = new QVBoxLayout(m_grupo);
    m_campos = new ui::PainelCampos(*m_ds, 0, m_grupo);
    auto* codigo = m_campos->adicionar<ui::EditDados>(QStringLiteral("Código"), LT::Codigo, QStringLiteral("DBText1"));
    codigo->setReadOnly(true);
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Nome"), LT::Loteamento, QStringLiteral("DBEdit1"));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Endereço"), LT::Endereco, QStringLiteral("DBEdit2"));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Bairro"), LT::Bairro, QStringLiteral("DBEdit3"));
    m_campos->adicionar<ui::EditDados>(QStringLiteral("Cidade"), LT::Cidade, QStringLiteral("DBEdit4"));
    auto* estado = m_campos->adicionar<ui::EditDados>(QStringLiteral("Estado"), LT::Estado, QStringLiteral("DBEdit5"));
    connect(estado, &QLineEdit::textEdited, estado, [estado](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = estado->cursorPosition();
            estado->setText(t.toUpper());
            estado->setCursorPosition(pos);
            emit estado->textEdited(estado->text());
        }
    });
    m_campos->adicionar<ui::EditNumero>(QStringLiteral("Número de Quadras"), LT::Quadras, QStringLiteral("DBEdit6"))
        ->setCasas(-1);
    m_campos
        ->adicionar<ui::EditNumero>(QStringLiteral("Lotes por Quadra"), LT::LotesxQuadras, QStringLiteral("DBEdit7"))
        ->setCasas(-1);
    auto* total =
        m_campos->adicionar<ui::EditNumero>(QStringLiteral("Total de Lotes"), LT::Lotes, QStringLiteral("DBEdit8"));
    total->setCasas(-1);
    total->installEventFilter(new AoEntrar(total, [this] { calcularTotal(); }));
    gv->addWidget(m_campos);
    m_valida = new QLabel(m_grupo);
    m_valida->setObjectName(QStringLiteral("LabelValida"));
    m_valida->setStyleSheet(QStringLiteral("color:red;"));
    gv->addWidget(m_valida);
    auto* linha = new QHBoxLayout;
    auto* mais = botao(QStringLiteral("+ Proprietários"), "Label131", m_grupo); // Label131Click
    connect(mais, &QPushButton::clicked, this, &TFrmLoteamentos::adicionarProprietarios);
    auto* gerarLotes = botao(QStringLiteral("Gerar Lotes"), "Label17", m_grupo); // Label17Click: mostrarGeracao()
    connect(gerarLotes, &QPushButton::clicked, this, &TFrmLoteamentos::mostrarGeracao);
    linha->addWidget(mais);
    linha->addWidget(gerarLotes);
    linha->addStretch(1);
    gv->addLayout(linha);
    v->addWidget(m_grupo);

    m_pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), this);
    auto* pv = new QHBoxLayout(m_pesquisa);
    pv->addWidget(new QLabel(QStringLiteral("Nome do Loteamento"), m_pesquisa));
    m_pesquisaNome = new ui::ComboLookup(m_pesquisa);
    m_pesquisaNome->setLista(*dmDados->TblLoteamento, QString::fromLatin1(LT::Codigo),
                             QString::fromLatin1(LT::Loteamento));
    connect(m_pesquisaNome, &ui::ComboLookup::chaveEscolhida, this, [this](const QVariant& chave) {
        ui::executarAcao([&] { return m_ds->tabela().locate(QString::fromLatin1(LT::Codigo), chave); });
    });
    pv->addWidget(m_pesquisaNome, 1);
    m_pesquisa->hide();
    v->addWidget(m_pesquisa);

    montarGeracao();
    v->addWidget(m_dadosLotes);
    v->addStretch(1);
}

TFrmLoteamentos::~TFrmLoteamentos()
{
    try {
        if (m_ds->editando())
            m_ds->tabela().cancel();
    } catch (...) {
        // A destructor must not throw; an edit that cannot be cancelled was never saved.
    }
}

void TFrmLoteamentos::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    // The help table on this screen's row, without a filter left behind.
    try {
        db::Table& ajuda = *dmDados->TblAjuda;
        if (!ajuda.active())
            ajuda.open();
        ajuda.locate(QString::fromLatin1(campos::Ajuda::Codigo), LinhaAjuda);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmLoteamentos::montarGeracao()
{
    m_dadosLotes = new QGroupBox(QStringLiteral("Dados dos Lotes"), this);
    auto* h = new QHBoxLayout(m_dadosLotes);
    auto secao = [&](const QString& titulo, QLineEdit*& valor, QLineEdit*& frente, QLineEdit*& lateral,
                     QLineEdit*& metragem, const char* const nomes[4], const char* ok, const char* cancelar) {
        auto* box = new QGroupBox(titulo, m_dadosLotes);
        auto* f = new QFormLayout(box);
        auto entrada = [&](const QString& rotulo, const char* nome) {
            auto* e = new QLineEdit(box);
            e->setObjectName(QString::fromLatin1(nome));
            f->addRow(rotulo, e);
            return e;
        };
        valor = entrada(QStringLiteral("Valor Padrão: R$"), nomes[0]);
        frente = entrada(QStringLiteral("Frente Padrão (m)"), nomes[1]);
        lateral = entrada(QStringLiteral("Lateral Padrão (m)"), nomes[2]);
        metragem = entrada(QStringLiteral("Metragem (m²)"), nomes[3]);
        auto* nota = new QLabel(kNota, box);
        nota->setWordWrap(true);
        f->addRow(nota);
        auto* l = new QHBoxLayout;
        auto* bOk = botao(QStringLiteral("OK"), ok, box);
        auto* bCancelar = botao(QStringLiteral("Cancelar"), cancelar, box);
        connect(bCancelar, &QPushButton::clicked, this, &TFrmLoteamentos::cancelarGeracao);
        l->addWidget(bOk);
        l->addWidget(bCancelar);
        f->addRow(l);
        h->addWidget(box);
        return std::pair{box, bOk};
    };
    static const char* const nomes1[4] = {"CurrencyEdit3", "CurrencyEdit1", "CurrencyEdit2", "CurrencyEdit8"};
    static const char* const nomes2[4] = {"CurrencyEdit4", "CurrencyEdit5", "CurrencyEdit6", "CurrencyEdit7"};
    auto [box1, ok1] = secao(QStringLiteral("Utilizando as quadras e lotes do cadastro"), m_valor1, m_frente1,
                             m_lateral1, m_metragem1, nomes1, "Label23", "Label24");
    connect(ok1, &QPushButton::clicked, this, &TFrmLoteamentos::gerarLotesDoCadastro);
    auto [box2, ok2] = secao(QStringLiteral("Utilizando valores aleatórios para as quadras e lotes"), m_valor2,
                             m_frente2, m_lateral2, m_metragem2, nomes2, "Label35", "Label36");
    connect(ok2, &QPushButton::clicked, this, &TFrmLoteamentos::gerarLotesDaGrade);
    (void)box1;
    m_blocos = new QTableWidget(49, 2, box2);
    m_blocos->setObjectName(QStringLiteral("JvStringGrid1"));
    m_blocos->setHorizontalHeaderLabels({QStringLiteral("Quadra"), QStringLiteral("Nº lotes")});
    m_blocos->setMinimumHeight(160);
    qobject_cast<QFormLayout*>(box2->layout())->insertRow(0, m_blocos);
    for (QLineEdit* e : {m_frente1, m_lateral1, m_metragem1})
        connect(e, &QLineEdit::editingFinished, this, &TFrmLoteamentos::metragemPadrao1);
    for (QLineEdit* e : {m_frente2, m_lateral2, m_metragem2})
        connect(e, &QLineEdit::editingFinished, this, &TFrmLoteamentos::metragemPadrao2);
    m_dadosLotes->hide();
}

QWidget* TFrmLoteamentos::controle(const QString& campo) const
{
    return m_campos->controle(campo);
}

bool TFrmLoteamentos::salvarLoteamento()
{
    if (!m_ds->editando()) {
        m_valida->setText(loteamentos::ValidaNumeros(
            qobject_cast<QLineEdit*>(controle(QString::fromLatin1(LT::Quadras)))->text().trimmed(),
            qobject_cast<QLineEdit*>(controle(QString::fromLatin1(LT::LotesxQuadras)))->text().trimmed()));
        return m_valida->text().isEmpty();
    }
    m_barra->salvar();
    return m_valida->text().isEmpty();
}

void TFrmLoteamentos::calcularTotal()
{
    if (!m_ds->iniciarEdicao())
        return;
    try {
        db::Table& t = m_ds->tabela();
        t.campo(LT::Lotes).setAsFloat(t.campo(LT::Quadras).asFloat() * t.campo(LT::LotesxQuadras).asFloat());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmLoteamentos::mostrarGeracao()
{
    m_grupo->hide();
    m_barra->hide();
    m_mapa->hide();
    m_dadosLotes->show();
}

void TFrmLoteamentos::cancelarGeracao()
{
    for (QLineEdit* e : {m_frente1, m_lateral1, m_frente2, m_lateral2})
        e->clear();
    m_grupo->show();
    m_barra->show();
    m_mapa->show();
    m_dadosLotes->hide();
}

void TFrmLoteamentos::metragemPadrao1()
{
    const double a =
        loteamentos::areaPadrao(numero(m_metragem1), numero(m_frente1).value_or(0), numero(m_lateral1).value_or(0));
    m_metragem1->setText(Currency::deDouble(a).toString());
}

void TFrmLoteamentos::metragemPadrao2()
{
    const double a =
        loteamentos::areaPadrao(numero(m_metragem2), numero(m_frente2).value_or(0), numero(m_lateral2).value_or(0));
    m_metragem2->setText(Currency::deDouble(a).toString());
}

void TFrmLoteamentos::gerarLotesDoCadastro()
{
    gerar(false);
}

void TFrmLoteamentos::gerarLotesDaGrade()
{
    gerar(true);
}

void TFrmLoteamentos::gerar(bool daGrade)
{
    Dialogos& dlg = dialogos();
    if (daGrade)
        m_blocos->setFocus();
    salvarLoteamento();
    db::Table& t = m_ds->tabela();
    if (m_ds->editando() || t.campo(LT::Codigo).isNull()) {
        dlg.informacao(QStringLiteral("Salve o loteamento antes de gerar os lotes"));
        return;
    }
    // The blocks, checked before anything is asked or written.
    QList<loteamentos::Bloco> blocos;
    if (daGrade) {
        QList<QPair<QString, QString>> linhas;
        for (int r = 0; r < m_blocos->rowCount(); ++r) {
            const auto texto = [&](int c) { return m_blocos->item(r, c) ? m_blocos->item(r, c)->text() : QString(); };
            linhas.append({texto(0), texto(1)});
        }
        QString erro;
        const auto b = loteamentos::blocosDaGrade(linhas, &erro);
        if (!b) {
            dlg.aviso(erro);
            return;
        }
        blocos = *b;
    } else {
        if (!m_valida->text().isEmpty()) {
            dlg.aviso(m_valida->text());
            return;
        }
        blocos = loteamentos::blocosDoCadastro(int(t.campo(LT::Quadras).asFloat()),
                                               int(t.campo(LT::LotesxQuadras).asFloat()));
    }
    QLineEdit* valor = daGrade ? m_valor2 : m_valor1;
    QLineEdit* frente = daGrade ? m_frente2 : m_frente1;
    QLineEdit* lateral = daGrade ? m_lateral2 : m_lateral1;
    QLineEdit* metragem = daGrade ? m_metragem2 : m_metragem1;
    for (QLineEdit* e : {valor, frente, lateral, metragem}) {
        if (!e->text().trimmed().isEmpty() && !numero(e)) {
            dlg.aviso(QStringLiteral("Informe números no valor, na frente, na lateral e na metragem padrão"));
            e->setFocus();
            return;
        }
    }
    if (!dlg.simNao(loteamentos::MsgConfirmaGeracao)) {
        cancelarGeracao();
        return;
    }
    loteamentos::Padrao p;
    p.valor = Currency::deDouble(numero(valor).value_or(0));
    p.frente = numero(frente).value_or(0);
    p.lateral = numero(lateral).value_or(0);
    p.area = numero(metragem).value_or(0);
    const auto r = loteamentos::criarLotes(*dmDados->TblLotes, t.campo(LT::Codigo).asInteger(), blocos, p);
    if (!r.gravado) {
        dlg.erro(r.erro);
        return;
    }
    if (r.criados == 0) {
        dlg.informacao(loteamentos::MsgNenhumLoteCriado);
        return;
    }
    dlg.informacao(loteamentos::MsgConcluido);
    cancelarGeracao();
}

void TFrmLoteamentos::abrirMapa()
{
    TFrmMapeamento mapa(this);
    mapa.exec();
}

void TFrmLoteamentos::adicionarProprietarios()
{
    abrirSelecionar(this, m_ds->tabela(), QString::fromLatin1(LT::Proprietarios_add));
}
