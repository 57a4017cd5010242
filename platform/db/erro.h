// Errors of the dataset layer and the silent veto.
//
// Every failure of the layer is a db::Erro: a Portuguese message for the clerk
// (mensagem()); what() carries it with the detail, for the error log
// and the backend's own text (with the statement, never the values) for the
// error log. db::Abortar is the silent veto that save rules throw (through
// db::abortar()) from a before-event: the layer catches it, nothing is written,
// no message appears and the record keeps its state and changes.
#pragma once

#include <QtCore/QString>
#include <exception>
#include <stdexcept>

namespace db {

enum class TipoErro {
    Conexao,        // opening the database or a lost connection
    Comando,        // a statement the backend refused (syntax, missing table ...)
    Gravacao,       // a commit or a write failed
    ChaveDuplicada, // a unique key or index refused the row
    SomenteLeitura, // the connection or the table is read-only
    TextoLongo,     // text longer than its column
    ValorInvalido,  // a date, number or flag that does not convert
    CampoInexistente,
    Estado,        // the operation does not fit the table's state
    RegistroSumiu, // the row was deleted by another station meanwhile
    Filtro,        // a filter text that does not parse or names an unknown column
    PastaDeRede,   // a SQLite data folder on a network file system
};

class Erro : public std::runtime_error {
public:
    Erro(TipoErro tipo, const QString& mensagem, const QString& detalhe = {});

    TipoErro tipo() const { return m_tipo; }
    // The text for the clerk, in Portuguese.
    const QString& mensagem() const { return m_mensagem; }
    // The backend's text and the statement, for the error log.
    const QString& detalhe() const { return m_detalhe; }
    // Message and detail together, one per line.
    QString textoCompleto() const;

private:
    TipoErro m_tipo;
    QString m_mensagem;
    QString m_detalhe;
};

// The silent veto. Not a failure: the layer's post, delete, insert, edit,
// cancel and navigation catch it and return false.
class Abortar : public std::exception {
public:
    const char* what() const noexcept override;
};

// Throws the silent veto; what the main window's Abortar calls.
[[noreturn]] void abortar();

} // namespace db
