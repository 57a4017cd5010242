// The property register's decisions, apart from its screen (TFrmImoveis): the
// save with its checks, the refused delete, the due-day rule, the
// measurement line, the map address, the data panel's text, the commission of
// a sale and the owner and condominium imports.
//
// Save, in order: a new code (highest + 1) when the code is empty, taken
// inside the saving transaction; the key fields (any one missing refuses the
// save: nothing is written and the record stays as typed); the duplicate
// question (same address, owner and district); on "Vendido" the commission
// question; then Cadastro (when empty) and
// Alterado are stamped and the record posted, with the commission row, in one
// transaction.
//
// Delete: refused, with the counts, while the property has rent, agency-fee,
// financing or commission rows; otherwise its photos, videos and visitors go
// with it in one transaction.
#pragma once

#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <optional>

namespace db {
class Database;
class Table;
} // namespace db

namespace imoveis {

inline const QString MsgCodigoInvalido = QStringLiteral("Código informado é inválido");
inline const QString PerguntaDuplicado = QStringLiteral("Este imóvel já está cadastrado.  Deseja prosseguir ?");
inline const QString PerguntaComissao = QStringLiteral("Deseja lançar a comissão?");
inline const QString MsgDia31 = QStringLiteral("Vencimentos com dia 31 não são aceitáveis [data inconstante]");
inline const QString MsgCodigoNulo = QStringLiteral("O código não pode ser nulo");

// What the screen's lookups show when the clerk saves.
struct TextosChave {
    QString tipo, categoria, modalidade, status, corretor;
};
// Any key lookup showing nothing, or neither rent nor sale value given.
bool faltamCamposChave(const TextosChave& t, bool valorVazio, bool vendaVazio);
// The names of what is missing, in the order Status, Tipo, Modalidade,
// Categoria, Corretor, then "Valor ou Valor de venda" when neither is given.
QStringList camposChaveFaltando(const TextosChave& t, bool valorVazio, bool vendaVazio);
// "Nem todos os campos chave foram preenchidos [Tipo e Corretor]": the missing
// ones only, that the property was not saved, and, for each missing one whose
// list has no entry yet (`listasVazias`, names as in `faltando`), where the
// clerk creates its entries.
QString mensagemCamposChave(const QStringList& faltando, const QStringList& listasVazias = {});
// The missing key fields whose lists have no entry in the database (a new
// database has no types, categories or brokers). Throws db::Erro.
QStringList listasVaziasDe(db::Database& banco, const QStringList& faltando);
// The windows where those empty lists are filled, by their openers' names
// (aberturas.h): "Configurações" for Status, Tipo, Modalidade and Categoria,
// "Corretores" for Corretor; each once, in that order.
QStringList janelasDasListas(const QStringList& listasVazias);
// Asked after a refusal that names empty lists: the record stays on screen.
inline const QString PerguntaAbrirListas =
    QStringLiteral("Deseja abrir agora onde essas opções são cadastradas? O imóvel digitado continua nesta janela, "
                   "para ser salvo depois.");

// The sale commission: sale value × percentage ÷ 100, not rounded.
Currency comissaoVenda(Currency valorVenda, double percentual);

struct OpcoesSalvar {
    TextosChave textos;
    double percentualComissao = 0; // the sale tab's "Comissão sobre o valor da venda (%)"
    QDate hoje;
};
enum class ResultadoSalvar {
    Salvo,     // status "Registro Salvo"
    Recusado,  // a message said why (a key field missing among them); nothing written
    Desistiu,  // the clerk answered No to the duplicate question
};
// "Salvar" on the current record of `imoveis` (TblImoveis) in edit or insert;
// `comissao` is TblComissao.
ResultadoSalvar salvar(db::Table& imoveis, db::Table& comissao, const OpcoesSalvar& opcoes);

// The rows that keep a property from being deleted, one line each ("3
// aluguel(is)"); empty when none. Throws db::Erro.
QStringList referenciasDoImovel(db::Database& banco, double codigo);
enum class ResultadoExcluir { Excluido, Recusado, Desistiu };
// "Excluir": the question, the refusal above, then the property with its
// photos, videos and visitors in one transaction.
ResultadoExcluir excluir(db::Table& imoveis);

// Leaving the due-day box: "31" becomes "30" (the screen shows MsgDia31);
// anything else stays. True when it changed.
bool corrigirDia31(QString& dia);

// The measurement line: the filled values joined by " x " ("3 x 4"); empty
// when none is filled.
QString linhaMetragem(const QList<std::optional<double>>& valores);
// The memo after "Gerar": old text + room + ": " + line + carriage return.
QString acrescentarMetragem(const QString& antigo, const QString& comodo, const QString& linha);
// The rooms offered by the measurement builder.
QStringList comodos();

// The web-map search for an address: <servico>/maps?f=q&hl=pt-BR&geocode=&q=
// + the address with spaces as "+", then "-", city, ",", state. Every other
// character that would change the query ("&", "#", "+", ...) is
// percent-encoded.
QUrl enderecoMapa(const QString& servico, const QString& endereco, const QString& cidade, const QString& uf);
// The map service's default address (the setting [Imoveis] ServicoMapas).
inline const QString ServicoMapasPadrao = QStringLiteral("https://maps.google.com");

// The data panel's lines (Image16Click "Dados").
struct DadosPainel {
    QString codigo, endereco, bairro, cidade, uf, tipo, categoria, modalidade, status, descricao;
    std::optional<Currency> valor, valorVenda;
};
QStringList textoPainelDados(const DadosPainel& d);

// "Deseja importar os dados do proprietário?": the owner's address, district,
// postal code, city, state, fax (into Telefone) and mobile into the property
// (put in edit). False when the owner is not found. Throws db::Erro.
bool importarProprietario(db::Table& imoveis, db::Database& banco);
// The condominium's data into the property (in edit or insert). False when
// the condominium is not found. Throws db::Erro.
bool importarCondominio(db::Table& imoveis, db::Database& banco, int condominio);

// A photo or video file may be opened: it exists, is a regular file, and its
// extension is one of `extensoes` (lower case, without the dot).
bool arquivoDeMidia(const QString& caminho, const QStringList& extensoes);
QStringList extensoesFoto();  // jpg, jpeg, bmp, png
QStringList extensoesVideo(); // wmv, avi, mpg, mpeg, mp4

} // namespace imoveis
