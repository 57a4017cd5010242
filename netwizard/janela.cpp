#include "netwizard/janela.h"

#include "netwizard/levar_dados.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/os/arquivo_privado.h"
#include "platform/os/programa.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace diraroduzu {

namespace {

QWizardPage* pagina(const QString& nome, const QString& titulo)
{
    auto* p = new QWizardPage;
    p->setObjectName(nome);
    p->setTitle(titulo);
    return p;
}

QLabel* texto(const QString& t)
{
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    return l;
}

QLineEdit* edit(const QString& nome, const QString& valor = {}, bool senha = false)
{
    auto* e = new QLineEdit(valor);
    e->setObjectName(nome);
    if (senha)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// The nine frames of the window's icon: a ring with a dot going round.
QIcon quadroIcone(int i)
{
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 160), 3));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setBrush(QColor(230, 120, 0));
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(16, 16);
    p.rotate(i * 40.0);
    p.drawEllipse(QRectF(-4, -16, 8, 8));
    p.restore();
    return QIcon(px);
}

const QString ErroServidor = QStringLiteral("Erro ao proceder esta configuração");
const QString ErroCliente = QStringLiteral("Houve um erro ao proceder esta configuração");

} // namespace

TFrmPrincipal::TFrmPrincipal(const AmbienteAssistente& ambiente, QWidget* parent)
    : QWizard(parent), m_ambiente(ambiente)
{
    if (m_ambiente.pastaPrograma.isEmpty())
        m_ambiente.pastaPrograma = programa::DiretoriodoExecutavel();
    if (m_ambiente.destino.arquivo.isEmpty())
        m_ambiente.destino = destinoPadrao();

    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Diraroduzu de Rede"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setOption(QWizard::NoCancelButton);
    // Forward only: no "back".
    setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::FinishButton});
    setButtonText(QWizard::NextButton, QStringLiteral("Próximo >>"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Finalizar"));
    setFixedSize(726, 430);

    // The progress shown beside every page.
    auto* lado = new QWidget;
    auto* ll = new QVBoxLayout(lado);
    ll->addWidget(new QLabel(QStringLiteral("Progresso")));
    m_progresso = new QProgressBar;
    m_progresso->setObjectName(QStringLiteral("ProgressBar1"));
    m_progresso->setRange(0, 100);
    m_progresso->setValue(0);
    m_progresso->setOrientation(Qt::Vertical);
    ll->addWidget(m_progresso, 1, Qt::AlignHCenter);
    setSideWidget(lado);

    // P1
    auto* p1 = pagina(QStringLiteral("P1"), QStringLiteral("Bem-vindo"));
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(texto(QStringLiteral("Bem-vindo ao Diraroduzu, para a configuração da rede.")));
    l1->addWidget(texto(QStringLiteral("Clique em Próximo para continuar.")));
    setPage(PgP1, p1);

    // P2
    auto* p2 = pagina(QStringLiteral("P2"), QStringLiteral("Defina a função deste computador"));
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(texto(QStringLiteral("Este computador será, na rede:")));
    m_servidor = new QRadioButton(QStringLiteral("Servidor (computador principal onde serão armazenados os dados)"));
    m_servidor->setObjectName(QStringLiteral("RadioButton1"));
    m_cliente =
        new QRadioButton(QStringLiteral("Cliente (computador que dependerá dos dados do servidor para funcionar)"));
    m_cliente->setObjectName(QStringLiteral("RadioButton2"));
    l2->addWidget(m_servidor);
    l2->addWidget(m_cliente);
    // Where the set-up will be written, said before anything is.
    m_avisoDestino = texto(textoDestino(m_ambiente.destino));
    m_avisoDestino->setObjectName(QStringLiteral("LabelDestino"));
    l2->addWidget(m_avisoDestino);
    setPage(PgP2, p2);

    // P10: where the data of the network lives.
    auto* p10 = pagina(QStringLiteral("P10"), QStringLiteral("Tipo de compartilhamento"));
    auto* l10 = new QVBoxLayout(p10);
    m_pasta = new QRadioButton(QStringLiteral("Os dados ficarão na pasta Banco deste computador (um só computador)"));
    m_pasta->setObjectName(QStringLiteral("RadioButton7"));
    m_postgres = new QRadioButton(
        QStringLiteral("Os dados ficarão num banco PostgreSQL deste computador, para os computadores da rede"));
    m_postgres->setObjectName(QStringLiteral("RadioButton8"));
    m_avisoCliente = texto(QStringLiteral("Uma pasta compartilhada pela rede não é usada: vários computadores gravando "
                                          "o mesmo arquivo pela rede o corrompem. Informe na próxima página o servidor "
                                          "PostgreSQL do escritório."));
    l10->addWidget(m_pasta);
    l10->addWidget(m_postgres);
    l10->addWidget(m_avisoCliente);
    setPage(PgP10, p10);

    // Cliente: the office server's PostgreSQL connection.
    auto* pc = pagina(QStringLiteral("Cliente"), QStringLiteral("Cliente"));
    auto* fc = new QFormLayout(pc);
    m_clienteServidor = new QComboBox;
    m_clienteServidor->setObjectName(QStringLiteral("ComboBox1"));
    m_clienteServidor->setEditable(true);
    m_clientePorta = edit(QStringLiteral("EditPorta"), QStringLiteral("5432"));
    m_clienteBanco = edit(QStringLiteral("EditBanco"), QStringLiteral("nivo"));
    m_clienteUsuario = edit(QStringLiteral("EditUsuario"), QStringLiteral("nivo"));
    m_clienteSenha = edit(QStringLiteral("EditSenha"), {}, true);
    fc->addRow(texto(QStringLiteral("Selecione o computador que será o servidor")), m_clienteServidor);
    fc->addRow(QStringLiteral("Porta"), m_clientePorta);
    fc->addRow(QStringLiteral("Banco de dados"), m_clienteBanco);
    fc->addRow(QStringLiteral("Usuário"), m_clienteUsuario);
    fc->addRow(QStringLiteral("Senha"), m_clienteSenha);
    setPage(PgCliente, pc);

    // Servidor PostgreSQL: the database and role created on this machine.
    auto* pp = pagina(QStringLiteral("PostgreSQL"), QStringLiteral("Servidor PostgreSQL"));
    auto* fp = new QFormLayout(pp);
    m_admServidor = edit(QStringLiteral("EditAdmServidor"), QStringLiteral("localhost"));
    m_admPorta = edit(QStringLiteral("EditAdmPorta"), QStringLiteral("5432"));
    m_admUsuario = edit(QStringLiteral("EditAdmUsuario"), QStringLiteral("postgres"));
    m_admSenha = edit(QStringLiteral("EditAdmSenha"), {}, true);
    m_novoBanco = edit(QStringLiteral("EditNovoBanco"), QStringLiteral("nivo"));
    m_novoUsuario = edit(QStringLiteral("EditNovoUsuario"), QStringLiteral("nivo"));
    m_novaSenha = edit(QStringLiteral("EditNovaSenha"), {}, true);
    fp->addRow(QStringLiteral("Servidor (ou pasta do soquete)"), m_admServidor);
    fp->addRow(QStringLiteral("Porta"), m_admPorta);
    fp->addRow(QStringLiteral("Administrador"), m_admUsuario);
    fp->addRow(QStringLiteral("Senha do administrador (não é guardada)"), m_admSenha);
    fp->addRow(QStringLiteral("Banco a criar"), m_novoBanco);
    fp->addRow(QStringLiteral("Usuário a criar"), m_novoUsuario);
    fp->addRow(QStringLiteral("Senha do usuário"), m_novaSenha);
    // Shown when this computer holds an agency: the option and its folder (a
    // long path scrolls in its box, never cut).
    m_quadroLevar = new QWidget;
    auto* fl = new QFormLayout(m_quadroLevar);
    fl->setContentsMargins(0, 0, 0, 0);
    m_levarDados = new QCheckBox(QStringLiteral("Levar para o servidor os dados da imobiliária deste computador"));
    m_levarDados->setObjectName(QStringLiteral("CheckBoxLevarDados"));
    m_pastaAgencia = edit(QStringLiteral("EditPastaDados"));
    m_pastaAgencia->setReadOnly(true);
    fl->addRow(m_levarDados);
    fl->addRow(QStringLiteral("Pasta dos dados"), m_pastaAgencia);
    m_quadroLevar->setHidden(true);
    fp->addRow(m_quadroLevar);
    m_textoLevar = texto({});
    m_textoLevar->setObjectName(QStringLiteral("LabelLevarDados"));
    fp->addRow(m_textoLevar);
    setPage(PgPostgres, pp);

    // The two ends.
    auto* ps = pagina(QStringLiteral("Servidor"), QStringLiteral("Finalizado"));
    auto* ls = new QVBoxLayout(ps);
    ls->addWidget(texto(QStringLiteral("O procedimento foi realizado com sucesso.")));
    m_resultadoLevar = texto({});
    m_resultadoLevar->setObjectName(QStringLiteral("LabelResultadoLevar"));
    m_resultadoLevar->setHidden(true);
    ls->addWidget(m_resultadoLevar);
    ls->addWidget(texto(QStringLiteral("Num servidor PostgreSQL, lembre-se de permitir as conexões dos outros "
                                       "computadores (listen_addresses e pg_hba.conf).")));
    ls->addWidget(texto(QStringLiteral("Firewalls podem impedir o bom funcionamento do software em rede.")));
    ls->addWidget(texto(QStringLiteral("Lembre-se de verificar as regras.")));
    ps->setFinalPage(true);
    setPage(PgServidor, ps);

    auto* pf = pagina(QStringLiteral("FinalCliente"), QStringLiteral("Finalizado"));
    auto* lf = new QVBoxLayout(pf);
    lf->addWidget(texto(QStringLiteral("O procedimento foi realizado com sucesso.")));
    lf->addWidget(texto(QStringLiteral("Firewalls podem impedir o bom funcionamento do software em rede.")));
    lf->addWidget(texto(QStringLiteral("Lembre-se de verificar as regras.")));
    pf->setFinalPage(true);
    setPage(PgFinalCliente, pf);

    setStartId(PgP1);

    // The icon animation (Timer1), from the first frame (FormShow).
    m_timerIcone = new QTimer(this);
    m_timerIcone->setObjectName(QStringLiteral("Timer1"));
    m_timerIcone->setInterval(1000);
    connect(m_timerIcone, &QTimer::timeout, this, &TFrmPrincipal::proximoIcone);
    setWindowIcon(quadroIcone(0));
    m_timerIcone->start();
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == PgP10) {
            m_pasta->setVisible(m_ehServidor);
            m_postgres->setVisible(m_ehServidor);
            m_avisoCliente->setVisible(!m_ehServidor);
        }
        if (id == PgPostgres)
            mostrarAgencia();
    });
}

TFrmPrincipal::~TFrmPrincipal() = default;

void TFrmPrincipal::proximoIcone()
{
    m_quadro = (m_quadro + 1) % 9;
    setWindowIcon(quadroIcone(m_quadro));
}

void TFrmPrincipal::aumenta(int n)
{
    // The bar moves one step at a time; the window takes no input meanwhile.
    while (m_progresso->value() < n) {
        m_progresso->setValue(m_progresso->value() + 1);
        if (m_ambiente.atrasoPassoMs > 0) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < m_ambiente.atrasoPassoMs) {
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                QThread::msleep(5);
            }
        }
    }
}

int TFrmPrincipal::nextId() const
{
    switch (currentId()) {
    case PgP1:
        return PgP2;
    case PgP2:
        return PgP10;
    case PgP10:
        if (!m_ehServidor)
            return PgCliente;
        return m_postgres->isChecked() ? PgPostgres : PgServidor;
    case PgCliente:
        return PgFinalCliente;
    case PgPostgres:
        return PgServidor;
    default:
        return -1;
    }
}

bool TFrmPrincipal::validateCurrentPage()
{
    switch (currentId()) {
    case PgP1:
        aumenta(10);
        return true;
    case PgP2:
        return avancarFuncao();
    case PgP10:
        return avancarCompartilhamento();
    case PgCliente:
        return configurarCliente();
    case PgPostgres:
        return configurarServidorPostgres();
    default:
        return true;
    }
}

bool TFrmPrincipal::avancarFuncao()
{
    if (!m_servidor->isChecked() && !m_cliente->isChecked()) {
        dialogos().informacao(QStringLiteral("Selecione uma opção"));
        return false;
    }
    m_ehServidor = m_servidor->isChecked();
    aumenta(20);
    return true;
}

bool TFrmPrincipal::avancarCompartilhamento()
{
    if (!m_ehServidor) {
        aumenta(40);
        return true;
    }
    if (m_pasta->isChecked())
        return configurarServidorLocal();
    if (m_postgres->isChecked()) {
        aumenta(40);
        return true;
    }
    dialogos().informacao(QStringLiteral("Selecione uma opção"));
    return false;
}

void TFrmPrincipal::aplicar(const configbanco::EntradaAlias& entrada)
{
    const QString pasta = m_ambiente.pastaPrograma;
    aplicarAlias(m_ambiente.destino.arquivo, AliasPadrao, entrada,
                 [&pasta](const QString& provisorio) { testarConexao(provisorio, AliasPadrao, pasta); });
}

configbanco::ArquivosConfiguracao TFrmPrincipal::arquivosDaEstacao() const
{
    // The configuration nivo reads on this computer: the standard places, or
    // the one file this run was given.
    const configbanco::ArquivosConfiguracao padrao = configbanco::arquivosPadrao();
    const QString& destino = m_ambiente.destino.arquivo;
    if (destino == padrao.usuario || destino == padrao.sistema)
        return padrao;
    return {destino, QString()};
}

void TFrmPrincipal::mostrarAgencia()
{
    const auto agencia = agenciaDestaMaquina(m_ambiente.pastaPrograma, arquivosDaEstacao());
    m_textoLevar->clear();
    m_quadroLevar->setHidden(!agencia);
    m_levarDados->setChecked(bool(agencia));
    m_pastaAgencia->setText(agencia ? QDir::toNativeSeparators(agencia->pasta) : QString());
    m_pastaAgencia->setCursorPosition(0);
}

bool TFrmPrincipal::configurarServidorLocal()
{
    const configbanco::EntradaAlias e = entradaServidorLocal(m_ambiente.pastaPrograma);
    try {
        // The agency's data folder is private to the user (or to the group of
        // a folder shared by a group), whatever the umask.
        if (!privado::criarPasta(e.pasta))
            throw ErroAssistente(QStringLiteral("A pasta %1 não pôde ser criada.").arg(e.pasta));
        aplicar(e);
    } catch (const ErroAssistente& erro) {
        dialogos().erro(ErroServidor + QStringLiteral(":\n") + erro.mensagem());
        return false;
    }
    aumenta(100);
    return true;
}

bool TFrmPrincipal::configurarServidorPostgres()
{
    int portaAdm = 0;
    DadosServidor adm{m_admServidor->text().trimmed(), 5432, QStringLiteral("postgres"), m_admUsuario->text().trimmed(),
                      m_admSenha->text()};
    if (adm.servidor.isEmpty() || adm.usuario.isEmpty() || m_novoBanco->text().trimmed().isEmpty() ||
        m_novoUsuario->text().trimmed().isEmpty()) {
        dialogos().informacao(QStringLiteral("Informe todos os campos"));
        return false;
    }
    if (const QString m = validarPorta(m_admPorta->text(), &portaAdm); !m.isEmpty()) {
        dialogos().informacao(m);
        return false;
    }
    adm.porta = portaAdm;
    if (const QString m = validarServidor(adm); !m.isEmpty()) {
        dialogos().informacao(m);
        return false;
    }
    const QString banco = m_novoBanco->text().trimmed();
    const QString papel = m_novoUsuario->text().trimmed();
    if (!nomeValido(banco) || !nomeValido(papel)) {
        dialogos().informacao(QStringLiteral("Os nomes do banco e do usuário devem ter só letras, números e \"_\", "
                                             "começando por uma letra"));
        return false;
    }
    std::optional<ResultadoLevar> levados;
    try {
        criarBancoPostgres(db::ConfigPostgres{adm.servidor, adm.porta, QString(), adm.usuario, adm.senha}, banco, papel,
                           m_novaSenha->text());
        const DadosServidor acesso{adm.servidor, adm.porta, banco, papel, m_novaSenha->text()};
        if (!m_quadroLevar->isHidden() && m_levarDados->isChecked())
            levados = levarDadosDaAgencia(acesso);
        aplicar(entradaCliente(acesso, m_ambiente.destino.gravaSenha));
    } catch (const ErroAssistente& erro) {
        m_textoLevar->clear();
        dialogos().erro(ErroServidor + QStringLiteral(":\n") + erro.mensagem());
        return false;
    }
    m_admSenha->clear();
    if (levados) {
        m_textoLevar->setText(levados->resumo());
        m_resultadoLevar->setText(levados->resumo());
        m_resultadoLevar->setHidden(false);
        dialogos().informacao(levados->resumo());
    }
    aumenta(100);
    return true;
}

ResultadoLevar TFrmPrincipal::levarDadosDaAgencia(const DadosServidor& acesso)
{
    const auto agencia = agenciaDestaMaquina(m_ambiente.pastaPrograma, arquivosDaEstacao());
    if (!agencia)
        throw ErroAssistente(QStringLiteral("Os dados da imobiliária deste computador não foram encontrados."));
    std::unique_ptr<db::Database> origem, destino;
    try {
        origem = db::Database::abrirSqlite(agencia->arquivo());
        destino =
            db::Database::abrirPostgres({acesso.servidor, acesso.porta, acesso.banco, acesso.usuario, acesso.senha});
    } catch (const db::Erro& e) {
        throw ErroAssistente(e.mensagem());
    }
    // The window is redrawn while the tables go, and takes no input.
    return levarDados(*origem, *destino, [this](const QString& tabela, int i, int total) {
        m_textoLevar->setText(
            QStringLiteral("Levando os dados ao servidor: tabela %1 (%2 de %3)…").arg(tabela).arg(i + 1).arg(total));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

bool TFrmPrincipal::configurarCliente()
{
    DadosServidor d{m_clienteServidor->currentText().trimmed(), 5432, m_clienteBanco->text().trimmed(),
                    m_clienteUsuario->text().trimmed(), m_clienteSenha->text()};
    if (d.servidor.isEmpty() || d.banco.isEmpty() || d.usuario.isEmpty()) {
        dialogos().informacao(QStringLiteral("Informe todos os campos"));
        return false;
    }
    int porta = 0;
    if (const QString m = validarPorta(m_clientePorta->text(), &porta); !m.isEmpty()) {
        dialogos().informacao(m);
        return false;
    }
    d.porta = porta;
    if (const QString m = validarServidor(d); !m.isEmpty()) {
        dialogos().informacao(m);
        return false;
    }
    try {
        aplicar(entradaCliente(d, m_ambiente.destino.gravaSenha));
    } catch (const ErroAssistente& erro) {
        dialogos().erro(ErroCliente + QStringLiteral(":\n") + erro.mensagem());
        return false;
    }
    aumenta(100);
    return true;
}

} // namespace diraroduzu
