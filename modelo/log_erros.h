// The error log "LogErros.txt": one row per error that no code of the program
// caught, with the date and time, the active window, its active control and
// the message. Rows are only appended; nothing deletes them.
//
// The file lives in the program folder; where that folder is not writable
// (a program installed for every user), the same file in the data folder, and
// for a database on a server the station's own data folder
// ($XDG_DATA_HOME/nivo).
//
// Layout (UTF-8 text, one row a line): four fields in double quotes separated
// by commas, a double quote inside a field doubled, line breaks of a message
// turned into blanks:
//   "15/12/2026 10:20:30","FrmAlugueis","Edit1","Erro ao gravar"
// The first three fields are cut to their widths (DataHora 30, Form 40,
// Controle 40); the message is kept whole, however long: what it says to do
// comes after the reason, and a cut would lose it.
#pragma once

#include "platform/os/relogio.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <exception>

namespace logerros {

inline const QString NomeArquivo = QStringLiteral("LogErros.txt");

struct Linha {
    QString dataHora; // "dd/mm/yyyy hh:mm:ss"
    QString form;
    QString controle;
    QString mensagem;
};

// The two folders of the log: the program folder, and the one used when the
// program folder is not writable. Set by the start-up; until then the running
// program's folder and the station's data folder.
void definirPastas(const QString& pastaPrograma, const QString& pastaDados);

// The file rows go to now: the program folder's when it can be written there,
// otherwise the data folder's.
QString arquivo();

// Appends one row (the first three fields cut to their widths). False,
// silently, when the file cannot be written: the log never stops anything. A row that does not
// fit (a full disk) is taken back whole, so that the file keeps ending on a
// whole row; a fragment left by a program that stopped mid-row is ended before
// the next row. Programs appending at once take turns (a lock on the file).
bool registrar(const QString& form, const QString& controle, const QString& mensagem,
               const QDateTime& quando = relogio::agora());
bool registrarEm(const QString& arquivo, const Linha& linha);

// The rows of a log file in file order (none when it does not exist).
QList<Linha> ler(const QString& arquivo);

// Where code without windows (the data model, the rules) sends an error that
// no screen shows: to the handler the program installed (nivo names the
// active window and control, as RegistraErro does), else to the log with no
// window named. Never throws.
void registrarErro(const QString& mensagem) noexcept;
// A failure the caller deliberately leaves behind, the work going on without
// it: one row through registrarErro, "<contexto>: <motivo>". Never throws.
void registrarIgnorado(const QString& contexto, const std::exception& e) noexcept;
void registrarIgnorado(const QString& contexto) noexcept; // no reason known (catch (...))
void definirRegistroDeErros(void (*tratador)(const QString& mensagem));

// One row as stored, and back: interpretar() is false for a line that is no
// row (ler() skips such lines).
QString formatar(const Linha& linha);
bool interpretar(const QString& texto, Linha* linha);

} // namespace logerros
