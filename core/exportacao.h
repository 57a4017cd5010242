// The export file of the agency's tables ("exportação dd.mm.yyyy.cli"): for
// every row of each chosen table an INSERT line and an UPDATE line, in
// Windows-1252, each line ended by CR LF. Other installations read it back
// through the import (importacao_dados.h), and older ones run it as SQL, so
// every character of a line is kept as the agency's files always had it:
//
//   INSERT INTO caixa (Descricao,Valor,Entrada,...) VALUES ('Aluguel',1234.5,True,...);
//   UPDATE caixa SET Descricao = 'Aluguel',Valor = 1234.5,Entrada=True,... WHERE Codigo = 7;
//
// Rules that compute, without a window; the form is TFrmImportacao.
#pragma once

#include "platform/db/definicao.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace exportacao {

// A table of the export: the caption of its list item and its name in the file.
struct TabelaExportavel {
    QString legenda; // "Recibo automático"
    QString nome;    // "recibo"
};

// The 24 tables, in file order.
const QList<TabelaExportavel>& tabelas();
// By file name or by caption (letter case ignored); nullptr when not exported.
const TabelaExportavel* porNome(const QString& nome);
const TabelaExportavel* porLegenda(const QString& legenda);

// The registry's declaration of an exported table; nullptr when not exported.
const db::DefTabela* definicao(const QString& nome);
// The file carries the row's own `Codigo` (clientes, imoveis, whose code is a
// plain number); elsewhere `Codigo` is numbered by the receiving database and
// left out.
bool levaCodigo(const QString& nome);
// The columns the file carries for a table, in the table's order: every stored
// column (the declared ones, then those the table object leaves out), without
// `Codigo` unless levaCodigo, and without the registry's protected columns
// (esquema::dadosProtegidos: the settings' backup login); the users' passwords
// travel in their stored, protected form. Empty for a table that is not
// exported (a protected table other than the users never is).
QList<db::DefCampo> colunas(const QString& nome);
// The table's first stored column: the one the UPDATE line names.
db::DefCampo primeiraColuna(const QString& nome);

// One value of the VALUES list and one assignment of the SET list, by column
// type (null is an invalid QVariant): 'O''Brien', '05.03.2024', 1234.5, True,
// null / Nome = 'x', Data = Null, Hora='10:30:00', Valor = 0, Pago=True, Ano= Null.
QString valor(const db::DefCampo& campo, const QVariant& v);
QString atribuicao(const db::DefCampo& campo, const QVariant& v);
// Whether the file writes `a` and `b` the same in this column (valor() of both
// equal), compared as values without building the texts: a null text is an
// empty one, a null amount is 0, times to the second, numbers to 15 digits.
bool mesmoValor(const db::DefCampo& campo, const QVariant& a, const QVariant& b);
// The value of the UPDATE's condition, as the column's text, unquoted.
QString textoCondicao(const db::DefCampo& campo, const QVariant& v);
// A floating-point number as the agency's files write it: up to 15 significant
// digits with a decimal point, 1E20 and 1E-6 beyond the plain range.
QString textoNumero(double v);

// The two lines of one row (without the CR LF).
QString linhaInsert(const QString& tabela, const QList<db::DefCampo>& colunas, const QVariantList& valores);
QString linhaUpdate(const QString& tabela, const QList<db::DefCampo>& colunas, const QVariantList& valores,
                    const db::DefCampo& primeira, const QVariant& valorPrimeira);

// "exportação dd.mm.yyyy.cli".
QString nomeArquivo(const QDate& hoje);

struct Resultado {
    QString arquivo;                 // the file written (or that could not be)
    QStringList falhas;              // tables that could not be read
    QStringList motivos;             // why, for a table refused for a row it cannot write safely
    QString erroArquivo;             // the file could not be created or written: nothing was
    bool caracteresTrocados = false; // a text held characters Windows-1252 lacks ("?")
    bool ok() const { return falhas.isEmpty() && erroArquivo.isEmpty(); }
};

// Writes the export file of `nomes` (file names of the tables, any order: the
// file follows the table order) into `pasta`, replacing a file of the same
// name. A table that cannot be read is left out whole and listed in `falhas`;
// so is a table with a row whose first column's text holds ";" or a line break
// (the condition of its UPDATE is written unquoted, as the format asks, and
// could be taken for a second statement), with the row named in `motivos`.
// The others are written. The file appears complete or not at all (written
// beside, then renamed) and only its owner may read it: it holds the users'
// password hashes.
Resultado exportar(db::Database& banco, const QString& pasta, const QDate& hoje, const QStringList& nomes);

// The lines of one table, each followed by CR LF, in Windows-1252, as the
// export files of older installations are read back (GerarArquivo). Throws
// db::Erro when the table cannot be read.
QByteArray gerarTabela(db::Database& banco, const QString& nome, bool* caracteresTrocados = nullptr);

} // namespace exportacao
