// What the lot register (TFrmLotes) decides apart from its widgets: the lots of
// a subdivision and the search over them, the duplicate check of a new lot,
// the buyer's telephone and address, the transfer of the buyer to the
// history, the area from the measures, and the refusal to delete a lot that
// still has instalments or measures. Each works on the data module's tables
// (TblLotes and the others) passed in.
#pragma once

#include "platform/db/filtro.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
class Table;
} // namespace db

namespace lotes {

// The search panel's inputs; empty ones do not filter.
struct Pesquisa {
    QString quadra;                     // Edit1
    std::optional<int> lote;            // CurrencyEdit2
    std::optional<double> frenteMinima; // CurrencyEdit3
    std::optional<double> fundoMinimo;  // CurrencyEdit4 ("Lateral")
    std::optional<int> status;          // the Codigo of the status chosen in ComboBox1
};

// The lots of a subdivision: Loteamento = code.
db::Filtro filtroLoteamento(int loteamento);
// The search: the inputs that are filled, and always the subdivision.
db::Filtro filtroPesquisa(int loteamento, const Pesquisa& p);

// Another lot of the subdivision with the same block (ignoring case) and lot
// number. Throws db::Erro when the query fails.
bool loteDuplicado(db::Database& banco, int loteamento, const QString& quadra, double lote);

// What stops a lot's deletion: its instalments and measures.
struct Dependentes {
    int parcelas = 0;
    int medidas = 0;
    bool vazio() const { return parcelas == 0 && medidas == 0; }
};
Dependentes dependentesDoLote(db::Database& banco, int loteamento, const QString& quadra, double lote, int codigo);
// "Este lote não pode ser excluído: ainda tem 3 parcela(s) e 1 medida(s)."
QString mensagemLoteComDependentes(const Dependentes& d);

// The buyer chosen (DBLookupComboBox2Click): the lot (being edited) takes the
// person's Fax as its Telefone and "Endereco - Bairro (Cidade)" as its
// Endereco. Nothing when the person is not found.
void preencherComprador(db::Table& lotes, db::Database& banco, int cliente);

// "Transferir Cliente": the current buyer goes to HistoricoClientes as
// CR + "dd/mm/yyyy - name"; Cliente := 0; posted. False when vetoed.
bool transferirComprador(db::Table& lotes, const QString& nomeComprador, const QDate& hoje);

// Leaving "Frente" or "Lateral": an empty or zero Area becomes Frente × Fundo
// (the lot must be being edited); a non-zero area stays.
void calcularArea(db::Table& lotes);

// Photos: the Fotoslotes rows of a lot (its Codigo). Only the path is kept:
// picture files are never copied or deleted.
struct Foto {
    int codigo = 0;
    QString caminho;
    QString descricao;
};
QList<Foto> fotosDoLote(db::Database& banco, int lote);
// Inserts a photo row through TblFotosLotes; false when vetoed.
bool inserirFoto(db::Table& fotos, int lote, const QString& caminho, const QString& descricao);
// Deletes the photo row `codigo`; false when not found or vetoed.
bool excluirFoto(db::Table& fotos, int codigo);

// Joined lots: every lot of every subdivision, as the chooser lists them.
struct LoteConjugavel {
    int codigo = 0;
    QString loteamento; // the subdivision's name
    QString quadra;
    qint64 lote = 0;
    // "Loteamento / Quadra / Lote", as Lote_conjugado keeps it.
    QString texto() const;
};
QList<LoteConjugavel> lotesConjugaveis(db::Database& banco);
// The memo with one more entry: a carriage return before it when not empty.
QString comLoteConjugado(const QString& memo, const QString& entrada);

} // namespace lotes
