// The printed promissory note: one band of 718 × 440 pixels per note and a
// child band with "Esta nota promissória refere-se a" over the note's rich-text
// description, growing with it, and a rule at its foot. Verdana 11 px, bold
// captions, A4 portrait.
//
// The payee is the agency (its Nome and Cnpj) when QuemFavorecido is 2, else
// the favoured client (Nome and CPF_CNPJ). A note whose client is not found
// prints a blank payee, never the agency's or another note's.
#pragma once

#include "lots/promissorias/promissorias_regras.h"

#include <QtCore/QDateTime>
#include <memory>

namespace db {
class Database;
}
namespace relatorio {
class LinhasDados;
class Relatorio;
} // namespace relatorio

namespace promissorias {

// The rows to print, by internal code: the note `codigo` alone, or every note
// in `faixa` (both ends counted). Fields: the note's columns plus "Extenso"
// (PorExtenso of Valor), "NomeFavorecido", "DocFavorecido" and "Cidade" (the
// agency's). Throws db::Erro.
std::unique_ptr<relatorio::LinhasDados> linhasNotas(db::Database& banco, std::optional<FaixaCodigos> faixa,
                                                    qint64 codigo);

std::unique_ptr<relatorio::Relatorio> relatorioPromissorias(std::unique_ptr<relatorio::LinhasDados> linhas);

} // namespace promissorias
