// Dot-matrix slips on pre-printed continuous forms: one detail band per slip
// of a nosso-número range, on a custom page of the sheet size and margins of
// `Margens`, each printed item where its `Matricial` row puts it.
//
// The items and the names their rows go by (matched ignoring case):
// "Data Documento", "Número Documento", "Vencimento", "Sacado", "Valor",
// "Instruções", "Endereço", "Bairro", "Cep", "Cidade", "Uf". A row's Topo and
// Esquerdo are millimetres from the band's top-left corner, converted to
// report pixels as round(mm × 3.779527559) (10 → 38, 25 → 94). An item
// without a row keeps its place in the design below; other rows are ignored.
// The payer's texts (name, address, district, postal code, city, state) come
// from the person whose Codigo is the slip's Sacado.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace db {
class Database;
}
namespace relatorio {
class Relatorio;
}

namespace matricial {

enum class Item {
    DataDocumento,
    NumeroDocumento,
    Vencimento,
    Sacado,
    Valor,
    Instrucoes,
    Endereco,
    Bairro,
    Cep,
    Cidade,
    Uf
};
inline constexpr int QuantidadeItens = 11;

// The row name of an item ("Número Documento").
QString nomeItem(Item item);

// Sheet and margins, millimetres.
struct Margens {
    double folhaLargura = 0, folhaAltura = 0;
    double superior = 0, inferior = 0, esquerda = 0, direita = 0;
};

// A Matricial row.
struct Posicao {
    QString campo;
    int topo = 0;     // mm
    int esquerdo = 0; // mm
};

// Where each item prints, in report pixels from the band's corner: the
// design's place, replaced by its row's when there is one.
QPointF posicaoDesenho(Item item);
QList<QPointF> posicoes(const QList<Posicao>& linhas);

// A slip with its payer's texts.
struct BoletoMatricial {
    double nossoNumero = 0;
    QDate data, vencimento;
    double documento = 0;
    double valor = 0;
    QString instrucoes;
    QString nome, endereco, bairro, cep, cidade, uf;
};

// The first Margens row (nullopt when there is none).
std::optional<Margens> lerMargens(db::Database& banco);
QList<Posicao> lerPosicoes(db::Database& banco);
// The slips whose nosso número lies in [de, ate], by nosso número (bound).
QList<BoletoMatricial> lerBoletos(db::Database& banco, qint64 de, qint64 ate);

// The report of those slips: one band per slip, on the custom page.
std::unique_ptr<relatorio::Relatorio> montarRelatorio(const Margens& margens, const QList<Posicao>& linhas,
                                                      const QList<BoletoMatricial>& boletos);

} // namespace matricial
