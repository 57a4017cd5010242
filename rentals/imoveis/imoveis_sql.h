// The property search (the search panel of TFrmImoveis, shared with the
// enlarged result) and the sheet query of the prints, every typed or chosen
// value bound.
//
// The search joins Imoveis with Status, Modalidade, Tipo (as Categoria),
// Classificacao (as Tipo) and the owner in Clientes (as Proprietario), all
// inner joins: a property lacking one of them is never found. Codigo 0 is
// never found; archived properties only with `arquivoMorto`.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace db {
class Database;
class Query;
} // namespace db

namespace imoveis {

// Each criterion is active when given.
struct CriteriosPesquisa {
    std::optional<int> codigo;
    std::optional<QString> referencia;
    std::optional<int> cliente, proprietario;
    std::optional<int> categoria, modalidade, tipo, status, condominio;
    std::optional<Currency> aluguelMinimo, aluguelMaximo, vendaMinimo, vendaMaximo;
    std::optional<QString> endereco, bairro, cidade;         // contained, ignoring case and accents
    std::optional<int> dormitorios, salas, suites, garagens; // at least
    bool arquivoMorto = false;                               // "Exibir arquivo morto"
};

// "Ordenar por".
enum class Ordem { Nenhum, Tipo, Endereco, Categoria, Bairro, Aluguel, Venda, Codigo };
QStringList nomesOrdem(); // "Nenhum", "Tipo", "Endereço", ... in the enum's order
// The order named by a result column's title ("Venda"); nullopt for a title
// that names no order ("Cidade").
std::optional<Ordem> ordemPorTitulo(const QString& titulo);

// Runs the search on `q` (SqlPesquisa), read whole. Columns: Codigo,
// Proprietario, Metragens, Referencia, Telefone, Valor, Valor_venda,
// Endereco, Bairro, Cidade, Status, Modalidade, Tipo, Categoria, Garagens,
// Suites, Dormitorios, Salas, and Metragem, AreaConstruida, AreaTerreno for
// the list print. Throws db::Erro (a rooms criterion over a text that is not
// a number may fail on PostgreSQL).
void pesquisar(db::Query& q, const CriteriosPesquisa& c, Ordem ordem);

// The codes of the rows of an open search result, in its order.
QList<int> codigosDoResultado(db::Query& q);

// The sheet query (SqlImprimeImoveis): every property column with the names
// of status, modality, category, type, broker and condominium (StatusNome,
// ModalidadeNome, CategoriaNome, TipoNome, CorretorNomeFicha,
// CondominioNome) and the people's names (ProprietarioNome, ClienteNome,
// FiadorNome), for the codes given, in that order. Broker and condominium are
// inner joins: a property lacking them is not in it. Throws db::Erro.
void abrirFichas(db::Query& q, const QList<int>& codigos);

} // namespace imoveis
