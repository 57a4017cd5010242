// Internal to the import: a file read and checked, ready to apply
// (importacao_preparo.cpp builds it, importacao_dados.cpp applies it).
#pragma once

#include "core/importacao_dados.h"
#include "core/importacao_leitura.h"
#include "platform/db/definicao.h"

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <optional>

namespace importacao::detalhe {

// The values of one statement, converted for their columns.
struct Valores {
    QList<db::DefCampo> colunas;
    QVariantList valores;
    int linha = 0;

    qsizetype indice(const QString& coluna) const;
};

// One row of the file: its INSERT and the UPDATE that follows it (either may
// be missing: an UPDATE alone only where the row carries its own code).
struct Registro {
    QString tabela; // the file name of the table ("alugueis")
    std::optional<Valores> insercao;
    std::optional<Valores> atualizacao;
    std::optional<qint64> codigoOrigem; // the row's code in the sending database (its UPDATE's condition)
    int linha = 0;                      // where the row starts
};

// A code of one table that points at a row of another imported table.
struct Ligacao {
    QString tabela;
    QString coluna;
    QString alvo;
};
const QList<Ligacao>& ligacoes();

// The rows of the file, checked (tables, columns, values, the user's rights).
// Throws ErroLeitura naming the line.
QList<Registro> preparar(const QList<Comando>& comandos, int nivelUsuario);

// The value of a literal for its column. Throws ErroLeitura.
QVariant converter(const db::DefCampo& campo, const Literal& literal, int linha);

} // namespace importacao::detalhe
