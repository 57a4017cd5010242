// Where the update check and the partner's site program look: the maker's
// addresses and public key (settings of the installation, empty by default),
// the private folder that keeps the downloaded programs, and how they start.
//
// The settings live in the INI file "$XDG_CONFIG_HOME/nivo/nivo.ini" (default
// ~/.config/nivo/nivo.ini):
//
//   [Atualizacao]
//   EnderecoLista=https://.../update.txt        the list of the newest update
//   EnderecoAtualizador=https://.../atualiza.exe the updater program
//   ChavePublica=<base64 of 32 bytes>           the maker's Ed25519 public key
//   [SeuSite]
//   EnderecoInstalador=https://.../setup.exe    the partner's installer
//   Programa=/opt/site/site                     the partner's installed program
//
// The server publishes beside each file its detached signature (address +
// ".sig"). While EnderecoLista is empty no update check is made.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace atualizacao {

struct Enderecos {
    QString lista;          // update.txt
    QString atualizador;    // atualiza.exe
    QString chavePublica;   // base64
    QString instaladorSite; // the partner's installer
    QString programaSite;   // the partner's program; relative to the root folder when not absolute
};

// "$XDG_CONFIG_HOME/nivo/nivo.ini".
QString arquivoConfiguracao();
// The settings of `arquivo` (missing keys are empty).
Enderecos lerEnderecos(const QString& arquivo = arquivoConfiguracao());

// "$XDG_DATA_HOME/nivo/downloads": where the verified updater and installer stay.
QString pastaPrivadaPadrao();
// Creates `pasta` when missing and leaves it readable only by its owner; an
// empty text on success, otherwise the reason. A folder that is a link or
// belongs to another user is refused.
QString prepararPastaPrivada(const QString& pasta);

// The partner's program file as the settings name it (empty when not set).
QString caminhoProgramaSite(const Enderecos& e);

// Starts a program without waiting for it, with an argument list (never a
// shell); an empty text when it started, otherwise the reason.
QString iniciarPrograma(const QString& programa, const QStringList& argumentos, const QString& pasta);

} // namespace atualizacao
