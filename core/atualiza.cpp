#include "core/atualiza.h"

#include "core/atualiza_lista.h"
#include "core/atualiza_painel.h"
#include "core/atualizacoes.h"
#include "core/download_portal.h"
#include "modelo/campos.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/download.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QWidget>

using atualizacao::ErroAtualizacao;

namespace {

// Clears the manual-check flag however the comparison ends.
struct LimparAoSair {
    bool& flag;
    ~LimparAoSair() { flag = false; }
};

constexpr auto somenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

VerificadorAtualizacao::VerificadorAtualizacao(Contexto contexto, QWidget* janela)
    : QObject(janela), m_ctx(std::move(contexto)), m_janela(janela)
{
    m_download = new TFrmDownload(janela);
    m_painel = new TPnAtualiza(janela);
}

VerificadorAtualizacao::~VerificadorAtualizacao()
{
    // With a main window the forms are its children; without one they are ours.
    if (!m_janela) {
        delete m_download;
        delete m_painel;
    }
}

QString VerificadorAtualizacao::arquivoLista()
{
    return QStringLiteral("update.txt");
}

QString VerificadorAtualizacao::arquivoAtualizador()
{
    return QStringLiteral("atualiza.exe");
}

bool VerificadorAtualizacao::permitido(const QString& modulo) const
{
    return m_ctx.permissao && m_ctx.permissao(modulo);
}

void VerificadorAtualizacao::verificarNoInicio()
{
    if (m_ctx.atualizacaoLigada && m_ctx.atualizacaoLigada())
        Atualiza();
}

void VerificadorAtualizacao::verificarAposLogin()
{
    if (!permitido(QStringLiteral("Atualizar")))
        return;
    try {
        update();
    } catch (const std::exception&) {
        // After a login a list that cannot be compared is ignored.
    }
}

void VerificadorAtualizacao::aoMostrarJanela()
{
    AtualizacaoManual = false;
}

rede::Resultado VerificadorAtualizacao::Atualiza()
{
    if (m_ctx.enderecos.lista.isEmpty())
        return rede::Resultado::falha(QStringLiteral("O endereço das atualizações não está configurado."));
    m_download->exigirAssinatura(m_ctx.enderecos.chavePublica);
    m_download->opcoes().permissoes = rede::OpcoesHttp{}.permissoes;
    m_download->setAlphaBlend(true);
    m_download->setAlphaBlendValue(1);
    return m_download->baixar(m_ctx.enderecos.lista, QDir(m_ctx.pastaPrograma).filePath(arquivoLista()));
}

QDate VerificadorAtualizacao::dataInstalada() const
{
    if (!m_ctx.tblAtualiza)
        throw ErroAtualizacao(QStringLiteral("A tabela de atualizações não está aberta."));
    try {
        db::Table& t = *m_ctx.tblAtualiza;
        t.first();
        if (t.isEmpty())
            return {};
        return t.campo(campos::Atualiza::Data).asDate();
    } catch (const db::Erro& e) {
        throw ErroAtualizacao(e.mensagem());
    }
}

void VerificadorAtualizacao::update()
{
    LimparAoSair limpar{AtualizacaoManual};
    // No check while the maker's address is not set.
    if (m_ctx.enderecos.lista.isEmpty())
        return;
    const atualizacao::ListaAtualizacao lista =
        atualizacao::lerListaAtualizacao(QDir(m_ctx.pastaPrograma).filePath(arquivoLista()));
    const bool ligada = m_ctx.atualizacaoLigada && m_ctx.atualizacaoLigada();
    switch (atualizacao::decidir(dataInstalada(), lista, ligada, AtualizacaoManual)) {
    case atualizacao::Decisao::Nada:
        return;
    case atualizacao::Decisao::InformarSemAtualizacao:
        dialogos().informacao(QStringLiteral("Não existem atualizações\ndisponíveis no momento"));
        return;
    case atualizacao::Decisao::Oferecer:
        break;
    }
    if (dialogos().simNao(QStringLiteral("Existe uma atualização disponível.  Deseja atualizar agora?")))
        atualizarAgora(lista);
}

void VerificadorAtualizacao::atualizarAgora(const atualizacao::ListaAtualizacao& lista)
{
    const QDate data = lista.data;
    const QStringList& alteracoes = lista.alteracoes;
    {
        TFrmAtualizacoes f(m_janela);
        f.lista()->clear();
        for (const QString& linha : alteracoes)
            f.lista()->appendPlainText(linha);
        f.lista()->moveCursor(QTextCursor::Start);
        f.exec();
    }

    const QString pasta = m_ctx.pastaPrivada;
    if (const QString erro = atualizacao::prepararPastaPrivada(pasta); !erro.isEmpty()) {
        dialogos().erro(QStringLiteral("A atualização não foi feita.\n") + erro);
        return;
    }
    const QString atualizador = QDir(pasta).filePath(arquivoAtualizador());
    m_download->exigirAssinatura(m_ctx.enderecos.chavePublica);
    m_download->opcoes().permissoes = somenteDono;
    m_download->setAlphaBlend(false);
    m_download->setAlphaBlendValue(255);
    m_painel->show();
    const rede::Resultado r = m_download->baixar(m_ctx.enderecos.atualizador, atualizador);
    m_painel->hide();
    if (!r) {
        // Nothing was stored, nothing runs.
        dialogos().erro(QStringLiteral("A atualização não foi feita.\n") + r.mensagem);
        return;
    }
    // Signed, but is it the version the (signed) list announces?
    if (const QString erro = atualizacao::conferirResumo(lista, arquivoAtualizador(), atualizador); !erro.isEmpty()) {
        QFile::remove(atualizador);
        dialogos().erro(QStringLiteral("A atualização não foi feita.\n") + erro);
        return;
    }

    dialogos().informacao(QStringLiteral("O Nivo será atualizado para uma versão mais recente.\nAguarde"));
    const QString erro = atualizacao::iniciarPrograma(atualizador, {m_ctx.pastaPrograma}, m_ctx.pastaPrograma);
    if (!erro.isEmpty()) {
        // The date stays as it was, so the update is offered again.
        dialogos().erro(QStringLiteral("A atualização não foi feita.\n") + erro);
        return;
    }
    gravarData(data);
    Q_EMIT fecharJanelaPrincipal();
}

void VerificadorAtualizacao::gravarData(const QDate& data)
{
    try {
        db::Table& t = *m_ctx.tblAtualiza;
        t.first();
        t.edit();
        t.campo(campos::Atualiza::Data).setAsDate(data);
        t.post();
    } catch (const db::Erro& e) {
        // The updater runs already; the next start offers the update once more.
        if (m_ctx.tblAtualiza->state() != db::Estado::Navegacao)
            m_ctx.tblAtualiza->cancel();
        if (m_ctx.registrarErro)
            m_ctx.registrarErro(e.mensagem());
    }
}

void VerificadorAtualizacao::verificarAgora()
{
    if (!permitido(QStringLiteral("Atualizar"))) {
        dialogos().erro(QStringLiteral("Sem privilégios para acessar este recurso"));
        return;
    }
    if (m_ctx.enderecos.lista.isEmpty()) {
        dialogos().aviso(QStringLiteral("O endereço das atualizações não está configurado."));
        return;
    }
    AtualizacaoManual = true;
    const rede::Resultado r = Atualiza();
    if (!r) {
        // A list that did not arrive is not compared: the previous one would
        // tell the clerk that nothing is new.
        AtualizacaoManual = false;
        dialogos().erro(QStringLiteral("Não foi possível verificar se existem atualizações.\n") + r.mensagem);
        return;
    }
    try {
        update();
    } catch (const std::exception& e) {
        if (m_ctx.registrarErro) {
            const auto* erro = dynamic_cast<const ErroAtualizacao*>(&e);
            m_ctx.registrarErro(erro ? erro->mensagem() : QString::fromUtf8(e.what()));
        }
    }
}

void VerificadorAtualizacao::abrirSeuSite()
{
    const QString programa = atualizacao::caminhoProgramaSite(m_ctx.enderecos);
    if (!programa.isEmpty() && QFileInfo(programa).isFile()) {
        const QString erro =
            atualizacao::iniciarPrograma(programa, {m_ctx.aliasBanco}, QFileInfo(programa).absolutePath());
        if (!erro.isEmpty())
            dialogos().erro(erro);
        return;
    }
    if (!dialogos().simNao(QStringLiteral("O aplicativo que publica o site da sua imobiliária não está instalado "
                                          "neste computador.  Deseja instalá-lo agora?")))
        return;
    if (m_ctx.enderecos.instaladorSite.isEmpty()) {
        dialogos().aviso(QStringLiteral("O endereço do instalador do aplicativo do site não está configurado."));
        return;
    }
    if (const QString erro = atualizacao::prepararPastaPrivada(m_ctx.pastaPrivada); !erro.isEmpty()) {
        dialogos().erro(erro);
        return;
    }
    TFrmDownload_Portal portal(m_ctx.enderecos.instaladorSite, m_ctx.enderecos.chavePublica, m_ctx.pastaPrivada,
                               m_janela);
    portal.exec();
    if (!portal.falha().isEmpty())
        dialogos().erro(portal.falha());
}
