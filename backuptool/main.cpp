// The program body of Salvex, the backup utility: opens the agency's database
// where the database name points, makes sure the settings table exists and
// shows the window.
#include <QtWidgets/QApplication>

#include "modelo/atualiza_ambiente.h"
#include "modelo/configuracao_banco.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/os/programa.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/os/traducao.h"
#include "platform/ui/sinais.h"
#include "platform/ui/dialogos.h"

#include "backuptool/janela.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    traducao::instalarPortugues();
    ui::usarDialogosQt();
    sinais::fecharJanelasAoTerminar();
    QApplication::setApplicationName(salvex::TituloAplicacao);
    QApplication::setQuitOnLastWindowClosed(false);

    const QString pastaPrograma = programa::DiretoriodoExecutavel();
    dmbanco::BancoAberto aberto;
    configbanco::LocalBanco local;
    try {
        local = configbanco::resolver(programa::AliasBanco(), pastaPrograma);
        aberto = dmbanco::abrir(local);
        salvex::prepararTabela(*aberto.banco);
    } catch (const configbanco::ErroConfiguracao& e) {
        dialogos().erro(e.mensagem());
        return 1;
    } catch (const db::Erro& e) {
        dialogos().erro(e.textoCompleto());
        return 1;
    }

    ContextoBackup ctx;
    ctx.banco = aberto.banco.get();
    ctx.ambiente.pastaPrograma = pastaPrograma;
    ctx.ambiente.origem.pastaLocal = QDir(pastaPrograma).filePath(configbanco::PastaPadrao);
    if (local.tipo == configbanco::TipoBanco::PostgreSQL) {
        ctx.ambiente.origem.postgres = true;
        ctx.ambiente.origem.postgresConfig = local.postgres;
    } else {
        ctx.ambiente.origem.pastaDados = local.pasta;
    }
    const QString ini = atualizacao::arquivoConfiguracao();
    ctx.ambiente.chavePublica = atualizacao::lerEnderecos(ini).chavePublica;
    ctx.ambiente.conexao.arquivoCA =
        QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Backup/ArquivoCA")).toString();

    TFrmBackup janela(std::move(ctx));
    // The program does not end with its last window (the window hides to the
    // notification area): it ends when the window closes for good.
    QObject::connect(&janela, &TFrmBackup::encerrado, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&janela, &QDialog::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    janela.show();
    return app.exec();
}
