#include "reports/gerador/gerador.h"

#include "reports/gerador/gerador_relatorios.h"
#include "reports/gerador/gerador_sql.h"
#include "rentals/pessoas/empresa_relatorios.h"
#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/guarda_leitura.h"
#include "platform/db/query.h"
#include "platform/os/relogio.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/ui/impressao.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmRelatorios* FrmRelatorios = nullptr;

using namespace gerador;

namespace {

const QStringList Operadores{QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                             QStringLiteral(">"), QStringLiteral("<"),  QStringLiteral("<>")};

// The established component names of the buttons beside the edits, by row: "> >",
// the six operators, then "E" and "OU".
const char* const NomesBotoes[5][9] = {
    {"SpeedButton28", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton33",
     nullptr, nullptr},
    {"SpeedButton29", "SpeedButton7", "SpeedButton8", "SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton34",
     "SpeedButton12", "SpeedButton13"},
    {"SpeedButton30", "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton17", "SpeedButton18",
     "SpeedButton35", "SpeedButton19", "SpeedButton20"},
    {"SpeedButton31", "SpeedButton21", "SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton25",
     "SpeedButton36", "SpeedButton26", "SpeedButton27"},
    {"SpeedButton32", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

QString chave(int linha, const QString& legenda)
{
    return QString::number(linha) + QLatin1Char('|') + legenda;
}

} // namespace

TFrmRelatorios::TFrmRelatorios(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmRelatorios"), QStringLiteral("Relatórios"), {900, 700}),
      m_ultima(this, FrmRelatorios)
{
    auto* raiz = new QVBoxLayout(this);

    // "Relatórios salvos".
    auto* grupoSalvos = new QGroupBox(QStringLiteral("Relatórios salvos"), this);
    auto* gs = new QGridLayout(grupoSalvos);
    gs->addWidget(new QLabel(QStringLiteral("Nome"), grupoSalvos), 0, 0);
    m_salvos = new QComboBox(grupoSalvos);
    m_salvos->setObjectName(QStringLiteral("DBLookupComboBox2")); // DBLookupComboBox2Click: escolherSalvo()
    gs->addWidget(m_salvos, 1, 0, 1, 3);
    for (int i = 0; i < 4; ++i) {
        m_rotulosValor[i] = new QLabel(QStringLiteral("Condição %1").arg(i + 1), grupoSalvos);
        m_rotulosValor[i]->setObjectName(QStringLiteral("Label%1").arg(11 + i));
        m_valores[i] = new QLineEdit(grupoSalvos);
        m_valores[i]->setObjectName(QStringLiteral("Edit%1").arg(6 + i));
        gs->addWidget(m_rotulosValor[i], 0, 3 + i);
        gs->addWidget(m_valores[i], 1, 3 + i);
    }
    auto* btVisualizar = new QPushButton(QStringLiteral("Visualizar"), grupoSalvos);
    btVisualizar->setObjectName(QStringLiteral("Button4")); // Button4Click: visualizar()
    gs->addWidget(btVisualizar, 1, 7);
    raiz->addWidget(grupoSalvos);

    // "Gerar / editar relatório".
    auto* grupo = new QGroupBox(QStringLiteral("Gerar / editar relatório"), this);
    auto* g = new QGridLayout(grupo);
    auto* colunaTabelas = new QVBoxLayout;
    colunaTabelas->addWidget(new QLabel(QStringLiteral("Tabelas"), grupo));
    m_tabelas = new QComboBox(grupo);
    m_tabelas->setObjectName(QStringLiteral("ComboBox1")); // ComboBox1Change: escolherTabela()
    m_tabelas->addItems(tabelasOferecidas());
    m_tabelas->setCurrentIndex(-1);
    colunaTabelas->addWidget(m_tabelas);
    m_campos = new QListWidget(grupo);
    m_campos->setObjectName(QStringLiteral("ListBox1"));
    m_campos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    colunaTabelas->addWidget(m_campos, 1);
    colunaTabelas->addWidget(new QLabel(QStringLiteral("Utilize [SHIFT] ou [CTRL] para\nmúltiplos campos"), grupo));
    g->addLayout(colunaTabelas, 0, 0, 2, 1);
    auto* btMontar = new QPushButton(QStringLiteral("<<"), grupo);
    btMontar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: montarComando()
    btMontar->setFixedWidth(40);
    g->addWidget(btMontar, 0, 1, Qt::AlignVCenter);
    auto* colunaComando = new QVBoxLayout;
    colunaComando->addWidget(new QLabel(QStringLiteral("Comando Final"), grupo));
    m_comando = new QPlainTextEdit(grupo);
    m_comando->setObjectName(QStringLiteral("Memo1"));
    colunaComando->addWidget(m_comando);
    g->addLayout(colunaComando, 0, 2);

    auto* linhas = new QGridLayout;
    const QStringList legendasBotoes =
        QStringList{QStringLiteral("> >")} + Operadores + QStringList{QStringLiteral("E"), QStringLiteral("OU")};
    for (int linha = 0; linha < 5; ++linha) {
        linhas->addWidget(
            new QLabel(linha < 4 ? QStringLiteral("Condição %1").arg(linha + 1) : QStringLiteral("Ordenar"), grupo),
            linha, 0);
        m_condicoes[linha] = new QLineEdit(grupo);
        m_condicoes[linha]->setObjectName(QStringLiteral("Edit%1").arg(linha + 1));
        m_condicoes[linha]->setMaxLength(255);
        linhas->addWidget(m_condicoes[linha], linha, 1);
        for (int b = 0; b < legendasBotoes.size(); ++b) {
            if (!NomesBotoes[linha][b])
                continue;
            const QString legenda = legendasBotoes[b];
            auto* bt = new QPushButton(legenda, grupo);
            bt->setObjectName(QString::fromLatin1(NomesBotoes[linha][b]));
            bt->setFixedWidth(36);
            linhas->addWidget(bt, linha, 2 + b);
            m_botoes.insert(chave(linha, legenda), bt);
            if (b == 0)
                connect(bt, &QPushButton::clicked, this, [this, linha] { copiarCampo(linha); });
            else if (legenda == QLatin1String("E") || legenda == QLatin1String("OU"))
                connect(bt, &QPushButton::clicked, this,
                        [this, linha, ou = legenda == QLatin1String("OU")] { aplicarConector(linha, ou); });
            else
                connect(bt, &QPushButton::clicked, this, [this, linha, legenda] { aplicarOperador(linha, legenda); });
        }
    }
    linhas->setColumnStretch(1, 1);
    g->addLayout(linhas, 1, 1, 1, 2);

    auto* grupoComandos = new QGroupBox(QStringLiteral("Comandos"), grupo);
    auto* gc = new QHBoxLayout(grupoComandos);
    auto* btPrevia = new QPushButton(QStringLiteral("Pré-Visualizar"), grupoComandos);
    btPrevia->setObjectName(QStringLiteral("Button2")); // Button2Click: preVisualizar()
    auto* btSalvar = new QPushButton(QStringLiteral("Salvar Relatório"), grupoComandos);
    btSalvar->setObjectName(QStringLiteral("Button3")); // Button3Click: salvar()
    m_salvosExcluir = new QComboBox(grupoComandos);
    m_salvosExcluir->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_salvosExcluir->setMinimumWidth(220);
    auto* btExcluir = new QPushButton(QStringLiteral("Excluir Relatório"), grupoComandos);
    btExcluir->setObjectName(QStringLiteral("Button1")); // Button1Click: excluir()
    gc->addWidget(btPrevia);
    gc->addWidget(btSalvar);
    gc->addStretch(1);
    gc->addWidget(m_salvosExcluir);
    gc->addWidget(btExcluir);
    g->addWidget(grupoComandos, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    raiz->addWidget(grupo, 1);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("BtCancelar"));
    m_cancelar->setToolTip(QStringLiteral("Interrompe a consulta em andamento"));
    m_cancelar->setEnabled(false);
    raiz->addWidget(m_cancelar, 0, Qt::AlignRight);
    m_bloquear = {grupoSalvos, grupo};

    connect(m_tabelas, &QComboBox::currentIndexChanged, this, &TFrmRelatorios::escolherTabela);
    connect(btMontar, &QPushButton::clicked, this, &TFrmRelatorios::montarComando);
    connect(btPrevia, &QPushButton::clicked, this, &TFrmRelatorios::preVisualizar);
    connect(btSalvar, &QPushButton::clicked, this, &TFrmRelatorios::salvar);
    connect(btExcluir, &QPushButton::clicked, this, &TFrmRelatorios::excluir);
    connect(m_salvos, &QComboBox::activated, this, &TFrmRelatorios::escolherSalvo);
    connect(btVisualizar, &QPushButton::clicked, this, &TFrmRelatorios::visualizar);
    connect(m_cancelar, &QPushButton::clicked, this, &TFrmRelatorios::cancelarConsulta);

    m_abrirLeitura = [] {
        return abrirConexaoLeitura(configbanco::resolver(dmDados->AliasBanco(), dmDados->pastaPrograma()));
    };
    recarregarSalvos();
    escolherSalvo();
}

TFrmRelatorios::~TFrmRelatorios() = default;

QPushButton* TFrmRelatorios::botao(int linha, const QString& legenda) const
{
    return m_botoes.value(chave(linha, legenda));
}

void TFrmRelatorios::definirConexaoLeitura(std::function<std::unique_ptr<db::Database>()> abrir)
{
    m_abrirLeitura = std::move(abrir);
}

db::Database& TFrmRelatorios::banco() const
{
    return dmDados->banco();
}

void TFrmRelatorios::recarregarSalvos()
{
    const QVariant atual = m_salvos->currentData();
    const QVariant atualExcluir = m_salvosExcluir->currentData();
    m_salvos->clear();
    m_salvosExcluir->clear();
    try {
        for (const ItemLista& i : definicoesSalvas(banco())) {
            m_salvos->addItem(i.nome, i.codigo);
            m_salvosExcluir->addItem(i.nome, i.codigo);
        }
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    m_salvos->setCurrentIndex(std::max(0, m_salvos->findData(atual)));
    m_salvosExcluir->setCurrentIndex(std::max(0, m_salvosExcluir->findData(atualExcluir)));
}

void TFrmRelatorios::escolherTabela()
{
    m_campos->clear();
    m_campos->addItems(camposOferecidos(m_tabelas->currentText()));
}

void TFrmRelatorios::montarComando()
{
    QStringList escolhidos;
    for (int i = 0; i < m_campos->count(); ++i)
        if (m_campos->item(i)->isSelected())
            escolhidos << m_campos->item(i)->text();
    m_comando->setPlainText(linhasComando(m_tabelas->currentText(), escolhidos).join(QLatin1Char('\n')));
}

void TFrmRelatorios::copiarCampo(int linha)
{
    QListWidgetItem* item = m_campos->currentItem();
    if (!item || !item->isSelected()) {
        dialogos().aviso(QStringLiteral("Selecione um campo na lista."));
        return;
    }
    m_condicoes[linha]->setText(item->text());
}

void TFrmRelatorios::aplicarOperador(int linha, const QString& operador)
{
    m_condicoes[linha]->setText(sinal(m_condicoes[linha]->text(), operador));
}

void TFrmRelatorios::aplicarConector(int linha, bool ou)
{
    const QString t = m_condicoes[linha]->text();
    m_condicoes[linha]->setText(ou ? prefixoOu(t) : prefixoE(t));
}

void TFrmRelatorios::rodar(const Definicao& d, const QStringList& valores)
{
    try {
        auto leitura = m_abrirLeitura();
        Consulta c = montarConsulta(d, valores, leitura->ehPostgres() ? Banco::PostgreSQL : Banco::SQLite);
        protegerLeitura(*leitura);
        // From the query's start to the last page laid out (to the first one for
        // the preview) the form waits with "Cancelar" live: it stops the
        // statement in the database and the layout.
        db::Interruptor interruptor(*leitura);
        bool cancelado = false;
        Espera espera(*this, [&] {
            cancelado = true;
            interruptor.interromper();
        });
        auto q = abrirEmSegundoPlano(*leitura, c);
        if (q->eof()) {
            espera.terminar();
            dialogos().informacao(mensagemSemDados());
            return;
        }
        const DestinoImpressao destino = dialogos().destinoImpressao();
        if (destino == DestinoImpressao::Cancelar)
            return;
        auto r = relatorioListagem(std::move(q), c, cadastros::lerDadosEmpresa(banco()), relogio::agora(), [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (cancelado)
                throw ErroGerador(QStringLiteral("Consulta cancelada."));
        });
        const auto traduzir = [&](const db::Erro& e) {
            return cancelado ? ErroGerador(QStringLiteral("Consulta cancelada.")) : erroDaLeitura(e, c.sql);
        };
        if (destino == DestinoImpressao::Visualizar) {
            // The preview opens on the first page and lays out the rest while
            // the clerk reads; printing from it waits for the whole listing.
            std::unique_ptr<relatorio::RelatorioSobDemanda> doc;
            try {
                doc = std::make_unique<relatorio::RelatorioSobDemanda>(*r);
                doc->prepararAte(0);
                doc->lancarFalha();
            } catch (const db::Erro& e) {
                throw traduzir(e);
            }
            doc->mensagemDaFalha = [&](std::exception_ptr falha) {
                try {
                    std::rethrow_exception(falha);
                } catch (const db::Erro& e) {
                    const ErroGerador g = traduzir(e);
                    return g.mensagem();
                } catch (const ErroGerador& e) {
                    return e.mensagem();
                } catch (...) {
                    // No text of ours in it: the generator's general message below.
                }
                return mensagemErroGerar();
            };
            espera.terminar();
            relatorio::enviar(*doc, destino, this);
            return;
        }
        std::unique_ptr<relatorio::RelatorioPreparado> paginas;
        try {
            paginas = r->preparar();
        } catch (const db::Erro& e) {
            throw traduzir(e);
        }
        espera.terminar();
        relatorio::enviar(*paginas, destino, this);
    } catch (const ErroGerador& e) {
        dialogos().erro(e.mensagem());
    } catch (const db::Erro& e) {
        dialogos().erro(mensagemErroGerar() + QStringLiteral("\n\n") + e.mensagem());
    }
}

TFrmRelatorios::Espera::Espera(TFrmRelatorios& tela, std::function<void()> interromper) : m_tela(tela)
{
    m_tela.m_interromper = std::move(interromper);
    for (QWidget* w : m_tela.m_bloquear)
        w->setEnabled(false);
    m_tela.m_cancelar->setEnabled(true);
}

TFrmRelatorios::Espera::~Espera()
{
    terminar();
}

void TFrmRelatorios::Espera::terminar()
{
    if (m_terminada)
        return;
    m_terminada = true;
    m_tela.m_interromper = nullptr;
    m_tela.m_cancelar->setEnabled(false);
    for (QWidget* w : m_tela.m_bloquear)
        w->setEnabled(true);
}

std::unique_ptr<db::Query> TFrmRelatorios::abrirEmSegundoPlano(db::Database& leitura, Consulta& c)
{
    // The query opens on a thread of its own while this one keeps the form
    // alive for "Cancelar"; the connection is used by one thread at a time
    // (this one only waits), and the opened query comes back to this thread.
    QThread* dono = thread();
    std::unique_ptr<db::Query> q;
    std::exception_ptr falha;
    QEventLoop espera;
    std::unique_ptr<QThread> t(QThread::create([&] {
        try {
            q = abrirConsulta(leitura, c);
            q->moveToThread(dono);
        } catch (...) {
            falha = std::current_exception();
        }
    }));
    connect(t.get(), &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    t->start();
    if (!t->isFinished())
        espera.exec(QEventLoop::ExcludeSocketNotifiers);
    t->wait();
    if (falha)
        std::rethrow_exception(falha);
    return q;
}

void TFrmRelatorios::closeEvent(QCloseEvent* e)
{
    if (m_interromper) {
        m_interromper();
        e->ignore();
        return;
    }
    JanelaModulo::closeEvent(e);
}

void TFrmRelatorios::cancelarConsulta()
{
    if (m_interromper)
        m_interromper();
}

void TFrmRelatorios::preVisualizar()
{
    Definicao d;
    d.sql = m_comando->toPlainText();
    rodar(d, {});
}

void TFrmRelatorios::salvar()
{
    if (!dialogos().simNao(QStringLiteral("Deseja realmente salvar este relatório?")))
        return;
    const auto nome = dialogos().entrada(QStringLiteral("Relatórios"), QStringLiteral("Informe o nome do relatório"));
    if (!nome || nome->trimmed().isEmpty())
        return; // a cancelled (or empty) name saves nothing
    Definicao d;
    d.nome = nome->trimmed();
    d.sql = m_comando->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
    for (int i = 0; i < 4; ++i)
        d.condicoes[i] = m_condicoes[i]->text();
    d.ordenacao = ordem()->text();
    try {
        salvarDefinicao(banco(), d);
    } catch (const ErroGerador& e) {
        dialogos().erro(e.mensagem());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    recarregarSalvos();
}

void TFrmRelatorios::excluir()
{
    if (m_salvosExcluir->currentIndex() < 0)
        return;
    if (!dialogos().simNao(QStringLiteral("Confirma a realmente a exclusão do ") + m_salvosExcluir->currentText() +
                           QStringLiteral(" ?")))
        return;
    try {
        excluirDefinicao(banco(), m_salvosExcluir->currentData().toLongLong());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
    recarregarSalvos();
    escolherSalvo();
}

void TFrmRelatorios::escolherSalvo()
{
    Definicao d;
    if (m_salvos->currentIndex() >= 0) {
        try {
            d = lerDefinicao(banco(), m_salvos->currentData().toLongLong());
        } catch (const ErroGerador& e) {
            dialogos().erro(e.mensagem());
        } catch (const db::Erro& e) {
            dialogos().erro(e.mensagem());
        }
    }
    for (int i = 0; i < 4; ++i) {
        const bool tem = !d.condicoes[i].isEmpty();
        m_valores[i]->setEnabled(tem);
        m_rotulosValor[i]->setText(tem ? d.condicoes[i] : QStringLiteral("-"));
    }
}

void TFrmRelatorios::visualizar()
{
    if (m_salvos->currentIndex() < 0)
        return;
    try {
        const Definicao d = lerDefinicao(banco(), m_salvos->currentData().toLongLong());
        QStringList valores;
        for (QLineEdit* e : m_valores)
            valores << e->text();
        rodar(d, valores);
    } catch (const ErroGerador& e) {
        dialogos().erro(e.mensagem());
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
}
