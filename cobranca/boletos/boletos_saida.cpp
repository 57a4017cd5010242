// The billing form's preview and mail of the current slip, through the title
// fill (titulo_boleto_regras.h) and the slip page (boleto/layout).
#include "cobranca/boletos/boletos.h"

#include "cobranca/boletos/titulo_boleto_regras.h"
#include "boleto/layout/saida_boleto.h"
#include "boleto/layout/visualizacao_boleto_dialog.h"
#include "boleto/motor/erro_boleto.h"
#include "core/email.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

bool TFrmBoletos::preencherTituloAtual()
{
    db::Table& t = m_ds->tabela();
    try {
        if (t.isEmpty())
            return false;
        if (t.state() != db::Estado::Navegacao && !m_ds->salvar())
            return false;
        const boletos::LinhaBoleto linha = boletos::linhaBoleto(t);
        const QString falta = boletos::preencherTitulo(m_titulo, t.banco(), linha, dmDados->agora().date());
        // A slip saved without an issue date was dated by the fill: the form
        // shows the date its page carries.
        if (!linha.data.isValid())
            t.refresh();
        if (falta.isEmpty())
            return true;
        logerros::registrarErro(QStringLiteral("Boleto: ") + falta);
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Boleto: ") + e.textoCompleto());
    }
    dialogos().erro(boletos::mensagemDadosIncompativeis());
    return false;
}

void TFrmBoletos::visualizar()
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    if (!preencherTituloAtual())
        return;
    try {
        VisualizarBoleto(m_titulo, this);
    } catch (const ErroBoleto& e) {
        logerros::registrarErro(QStringLiteral("Visualizar boleto: ") + e.mensagem());
        dialogos().erro(boletos::mensagemDadosIncompativeis());
    }
}

QString TFrmBoletos::gerarPdfParaEmail(const QString& pasta)
{
    if (!preencherTituloAtual())
        return {};
    const QString caminho = pasta + QStringLiteral("/Boleto.PDF");
    try {
        GerarPDF(m_titulo, caminho, QString());
    } catch (const ErroArquivoBoleto& e) {
        // The slip is right; its file could not be written (a full disk).
        logerros::registrarErro(QStringLiteral("PDF do boleto: ") + e.mensagem());
        dialogos().erro(QStringLiteral("O boleto não pôde ser anexado ao e-mail. ") + e.mensagem());
        return {};
    } catch (const ErroBoleto& e) {
        logerros::registrarErro(QStringLiteral("PDF do boleto: ") + e.mensagem());
        dialogos().erro(boletos::mensagemDadosIncompativeis());
        return {};
    }
    return caminho;
}

void TFrmBoletos::enviarEmail()
{
    const auto frente = qScopeGuard([this] { voltarAFrente(); });
    // A private folder, removed with the file once the mail form closes.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        dialogos().erro(QStringLiteral("Não foi possível criar o arquivo temporário do boleto."));
        return;
    }
    const QString caminho = gerarPdfParaEmail(pasta.path());
    if (caminho.isEmpty())
        return;
    QString destinatario;
    try {
        const auto linha = boletos::linhaBoleto(m_ds->tabela());
        if (const auto p = boletos::lerPagador(m_ds->tabela().banco(), linha.sacado))
            destinatario = p->email;
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("E-mail do boleto: ") + e.textoCompleto());
    }
    abrirEnviarEmail(this, caminho, destinatario);
}
