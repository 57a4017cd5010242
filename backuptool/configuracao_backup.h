// The backup utility's settings: the one row of the table `backup` in the
// agency's database, read and written with bound values. The password is kept
// in the secret store's encrypted form (platform/os/segredos.h); this unit
// never holds it in clear.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

namespace db {
class Database;
}

namespace salvex {

// Where the backup goes (`Backup_local`).
enum class Destino { Servidores = 0, PastaBackup = 1, OutroDiretorio = 2 };

struct Configuracao {
    QString usuario;         // Backup_user: login at the upload server, prefix of the remote name
    QString senhaArmazenada; // Backup_senha: encrypted (or a clear value of an older version)
    Destino destino = Destino::PastaBackup;
    QTime horario;            // Backup_horario: hours and minutes; invalid when not set
    QString diretorio;        // Backup_diretorio: the chosen folder
    bool agendado = false;    // Backup_agendado: the daily schedule is on
    QDate ultimo;             // Backup_ultimo: the day of the last scheduled backup
    bool ftpAberto = false;   // Backup_ftp_aberto: an upload without TLS is allowed
    QString enderecoServidor; // Backup_servidor: address of the signed file naming the upload host
};

// Creates the table `backup` (or adds the columns it lacks). Throws db::Erro.
void prepararTabela(db::Database& banco);

// The settings row; the defaults when the table has no row. Throws db::Erro.
Configuracao ler(db::Database& banco);

// Replaces the settings row (one transaction). Throws db::Erro.
void gravar(db::Database& banco, const Configuracao& c);

// A time typed as "hh:mm"; invalid for anything else.
QTime lerHorario(const QString& texto);

} // namespace salvex
