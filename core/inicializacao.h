// The start-up of the main program, step by step, without the window: the
// date format of this program, the opening of the data with its one collected
// message, the clean-up of stored data, and what the update check is given.
// core/main.cpp runs them in order; the main window runs the clean-up when it
// is first shown.
#pragma once

#include "core/atualiza.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TdmDados;

namespace db {
class Database;
}

namespace inicio {

inline const QString TextoErroAbertura = QStringLiteral("Erro ao abrir a(s) base(s) de dados:");
inline const QString LinhaSuporte = QStringLiteral("Contate o suporte técnico para resolver este(s) problema(s)");
inline const QString PerguntaAbortar = QStringLiteral(
    "Um ou mais erros foram encontrados ao abrir o Nivo.  Não recomendamos prosseguir.  Deseja abortar?");

// Every date this program shows or reads is day/month/year with slashes:
// the program's own default locale becomes Portuguese (Brazil). Nothing
// outside this process changes.
void FormataData();

// The start-up error: why the database could not be reached first (when it
// could not), then the first line with one line per table that failed (its
// display name, in the opening order), then, after an empty line, the support
// line. When more than MaxTabelasNoTexto tables failed (a missing data folder
// fails them all), the text gives their number and the names go to the box's
// details, so that the box fits the screen.
struct MensagemAbertura {
    QString texto;
    QString detalhes; // the names, one a line; empty when they are in the text
};
inline constexpr int MaxTabelasNoTexto = 5;
MensagemAbertura mensagemErroAbertura(const QStringList& falhas, const QString& motivoConexao = {});

// When the database itself could not be opened, no table is named (every one
// failed for that one reason): the reason with what to do, what a session
// without the database means, and the support line.
inline const QString TextoSemBanco =
    QStringLiteral("Sem o banco de dados nenhuma tela do Nivo funciona, nada é gravado nesta sessão e nenhuma cópia de "
                   "segurança é feita ao fechar.");
QString mensagemSemBanco(const QString& motivoConexao);

// Steps of the start-up once the data module exists: connects the postal-code
// database (a failure is silent), opens every table in the start-up order,
// and when any failed shows the collected text (error box; mensagemSemBanco
// when the database could not be opened at all) and asks whether to abort. True to go on (nothing failed, or "Não"); false on "Sim".
bool abrirBanco(TdmDados& dm);

// The clean-up statements run when the main window is first shown, in order:
// cash entries without a box go, null charges of the rents become 0.
const QStringList& comandosLimpeza();
// Runs each statement on its own (a failure is ignored and the next runs).
// They bypass the data module's rules: nothing is logged. Returns how many
// failed.
int limpezaInicial(db::Database& banco) noexcept;

// What the update check is given: the program folder, the settings' addresses,
// TblAtualiza, Configuracoes.Atualizacao, TFrmPrincipal::Permissao,
// RegistraErro and the database name.
VerificadorAtualizacao::Contexto contextoAtualizacao(TdmDados& dm);

// Configuracoes.Atualizacao of the settings row; false when it cannot be read.
bool atualizacaoLigada(TdmDados& dm);

// The folder of the agency's data (SQLite), where the error log goes when the
// program folder is not writable; empty for a database on a server.
QString pastaDados(const TdmDados& dm);

} // namespace inicio
