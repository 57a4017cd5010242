// The update check of the main window and its "Seu Site" button.
//
// What the main window calls, and when:
//   - at start, once the tables are open: verificarNoInicio() (downloads the
//     list when Configuracoes.Atualizacao is on);
//   - when it is shown: aoMostrarJanela() (clears the manual-check flag);
//   - after every login attempt: verificarAposLogin() (compares when the user
//     may "Atualizar"; its failures are ignored);
//   - the "Atualizar" button: verificarAgora(); the "Seu Site" button: abrirSeuSite();
//   - fecharJanelaPrincipal(): connect it to the main window's close(), which
//     ends the program once the updater has been started.
// The checker, its download form and the update panel are children
// of the main window given to the constructor (the main window owns them).
//
// The flow of an update: the list (update.txt, signed) is downloaded into the
// program folder; its first line's date is compared with Atualiza.Data; when it
// is newer and Configuracoes.Atualizacao is on, the clerk is asked, sees the
// change list, the updater is downloaded into the private folder and verified
// against its signature and against the SHA-256 the list gives for it (so that
// an older signed updater is refused), made executable and started with the program folder
// as its one argument; only then is Atualiza.Data set to the list's date, and
// the main window closes so that the updater can replace the program.
#pragma once

#include "core/atualiza_lista.h"
#include "modelo/atualiza_ambiente.h"
#include "platform/net/resultado.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <functional>

class QWidget;
class TFrmDownload;
class TPnAtualiza;

namespace db {
class Table;
}

class VerificadorAtualizacao : public QObject {
    Q_OBJECT
public:
    struct Contexto {
        // The program folder, with a trailing separator: update.txt goes there.
        QString pastaPrograma;
        atualizacao::Enderecos enderecos;
        // Where the verified updater and installer stay.
        QString pastaPrivada = atualizacao::pastaPrivadaPadrao();
        // TblAtualiza (the installed update's date), open.
        db::Table* tblAtualiza = nullptr;
        // Configuracoes.Atualizacao, read when needed.
        std::function<bool()> atualizacaoLigada;
        // TFrmPrincipal.Permissao; without it every module is refused.
        std::function<bool(const QString& modulo)> permissao;
        // RegistraErro: where a failed comparison after "Atualizar" goes.
        std::function<void(const QString& mensagem)> registrarErro;
        // The database name (AliasBanco), the one argument of the partner's program.
        QString aliasBanco;
    };

    // `janela` is the main window: parent of the forms and of the update panel.
    VerificadorAtualizacao(Contexto contexto, QWidget* janela);
    ~VerificadorAtualizacao() override;

    void verificarNoInicio();
    void verificarAposLogin();
    void aoMostrarJanela();

    // Downloads the list into the program folder (nothing while its address is
    // empty); a failure leaves the previous list in place.
    rede::Resultado Atualiza();
    // Compares and, when the clerk accepts, updates. Throws
    // atualizacao::ErroAtualizacao when the comparison cannot be made.
    void update();

    // "Atualizar": downloads the list and compares at once.
    void verificarAgora();
    // "Seu Site": the partner's site-publishing program.
    void abrirSeuSite();

    // Set by "Atualizar", cleared at the end of every comparison and by aoMostrarJanela().
    bool AtualizacaoManual = false;

    Contexto& contexto() { return m_ctx; }
    TFrmDownload* download() const { return m_download; }
    // The update panel ("Atualizando o Nivo") over the main window.
    TPnAtualiza* painelAtualiza() const { return m_painel; }

    // "update.txt" and "atualiza.exe", the names the maker's server uses.
    static QString arquivoLista();
    static QString arquivoAtualizador();

Q_SIGNALS:
    // The updater is running: close the main window (which ends the program).
    void fecharJanelaPrincipal();

private:
    bool permitido(const QString& modulo) const;
    QDate dataInstalada() const;
    void atualizarAgora(const atualizacao::ListaAtualizacao& lista);
    void gravarData(const QDate& data);

    Contexto m_ctx;
    QWidget* m_janela = nullptr;
    TFrmDownload* m_download = nullptr;
    TPnAtualiza* m_painel = nullptr;
};
