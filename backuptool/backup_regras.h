// What the backup utility does, apart from its window: copy the agency's data
// as a consistent snapshot to one of the three destinations, pack and upload
// it, decide when the daily backup is due, and register the start at logon.
//
// The folders:
// - the backup folder is `Backup` beside the program folder's `Banco`
//   (<program folder>/Backup);
// - the snapshot is made from the database in use: each SQLite file of the
//   data folder through SQLite's online backup (never the live files), or a
//   pg_dump of a PostgreSQL database, as the safety copy makes it (read back
//   whole before it counts: a dump cut by a full disk is refused, naming the
//   temporary folder it was made in); the postal-code files (bd_cep.mdb and
//   its cache) are left out;
// - destination 0 (the upload): the snapshot becomes the dated folder
//   Backup/ddmmyyyy (a second run of the day: "ddmmyyyy (2)" …), the files
//   of that folder are packed into Backup/ddmmyyyy.bkp (replaced), the host
//   line is fetched as a signed file into Backup/sys.jdb and the archive is
//   uploaded as <user>ddmmyyyy.bkp;
// - destination 1: the snapshot is copied into Backup as "Banco" ("Banco (2)" …);
// - destination 2: the same into the chosen folder.
#pragma once

#include "backuptool/configuracao_backup.h"
#include "modelo/copia_seguranca.h"
#include "platform/net/resultado.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QString>

namespace salvex {

inline const QString PastaBackup = QStringLiteral("Backup");
inline const QString ArquivoHost = QStringLiteral("sys.jdb");
// The upload port when the host line names none.
inline constexpr int PortaFtpPadrao = 20000;

inline const QString MensagemSucesso = QStringLiteral("Sincronizado com sucesso!");
// The copy of the database is first made in the system's temporary folder:
// when that folder is full (or refuses writing) the clerk is told which one.
inline QString mensagemTemporariaCheia(const QString& pasta)
{
    return QStringLiteral("Não foi possível fazer o backup: a pasta temporária %1 está cheia ou não permite "
                          "gravação. Libere espaço no disco dessa pasta e faça o backup novamente.")
        .arg(QDir::toNativeSeparators(pasta));
}
// The program's title: its message boxes' caption and the tray icon's tip.
inline const QString TituloAplicacao = QStringLiteral("Backup Nivo Profissional");
inline const QString MensagemErroEnvio = QStringLiteral("ERRO.  SOLICITAÇÃO NÃO AUTORIZADA");
inline const QString MensagemHorarioInvalido =
    QStringLiteral("Horário informado é inválido.  Informe um horário válido!");

// <program folder>/Backup.
QString pastaBackup(const QString& pastaPrograma);

// `caminho` when nothing has that name, else "caminho (2)", "caminho (3)" …
QString nomeLivre(const QString& caminho);

struct ResultadoCopia {
    bool ok = false;
    QString destino; // the folder written
    QString erro;    // the cause, in Portuguese
};

// Copies the folder `origem` (files and sub-folders): to `destino` when no such
// name exists (its parents created), else into the folder `destino` under the
// source's own name, with " (2)" … when that name is taken too. The copy is
// made in a hidden temporary folder beside its place and renamed when complete,
// so a failure leaves nothing half-copied. Shows nothing.
ResultadoCopia CopiaDir(const QString& origem, const QString& destino);

// The remote name: the user reduced to letters, digits, "-" and "_", then
// ddmmyyyy and ".bkp" ("joao" on 17/12/2026: "joao17122026.bkp").
QString nomeRemoto(const QString& usuario, const QDate& dia);

// The host line: "host" or "host:porta"; false when it names no usable host.
bool lerLinhaHost(const QString& linha, QString* servidor, int* porta);

// Whether the daily backup is due at `agora`: the schedule is on, a time is
// set, that time of today has passed and today's backup has not run yet.
bool backupDevido(const Configuracao& c, const QDateTime& agora);

struct Ambiente {
    QString pastaPrograma;         // where Backup lives
    copiaseguranca::Origem origem; // the database in use
    QDate hoje;                    // invalid: today
    QString chavePublica;          // the maker's key that signs the host file (base64)
    rede::OpcoesConexao conexao;   // time-outs, a private authority for tests
    QString programaPgDump;        // empty: pg_dump on the PATH
};

struct ResultadoBackup {
    bool ok = false;
    QString mensagem;     // what to tell the clerk (success or the cause)
    QString pasta;        // the folder written
    QString arquivo;      // destination 0: the archive
    bool enviado = false; // destination 0: the archive reached the server
};

// Makes the backup for the configured destination. Never throws; shows
// nothing. A failure names its cause and is never reported as success.
ResultadoBackup executarBackup(const Configuracao& c, const Ambiente& a, rede::Controle* controle = nullptr);

// The start at logon: the XDG autostart entry salvex.desktop in
// `pastaAutostart` (default $XDG_CONFIG_HOME/autostart) that starts
// `programa`. An empty text on success, else the reason.
QString pastaAutostartPadrao();
QString gravarInicioAutomatico(const QString& programa, const QString& pastaAutostart = {});
QString removerInicioAutomatico(const QString& pastaAutostart = {});

} // namespace salvex
