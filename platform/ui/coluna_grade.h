// The columns a grid shows, and what a cell shows for a field's value: the
// display text (dates dd/mm/yyyy, money "1.234,56", a boolean's shown texts),
// numbers right-aligned, and a check box for a boolean that declares no shown
// texts (or when the column asks for one).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
struct DefCampo;
}

namespace ui {

struct ColunaGrade {
    enum class Booleano { Automatico, Texto, Caixa };

    ColunaGrade() = default;
    ColunaGrade(QString campo_, QString titulo_ = {}, int largura_ = 0)
        : campo(std::move(campo_)), titulo(std::move(titulo_)), largura(largura_)
    {}

    QString campo;   // field name (ignoring case)
    QString titulo;  // caption; empty: the field's name
    int largura = 0; // pixels; 0: the grid's default
    bool somenteLeitura = false;
    QStringList opcoes; // pick list of the in-place editor
    Booleano booleano = Booleano::Automatico;
};

// Columns for every field of a declaration but pictures, captioned by name.
QList<ColunaGrade> colunasPadrao(const QList<db::DefCampo>& campos);

namespace celula {

// The text a grid shows: textoExibicao, but a Float shown as money has two
// decimals and a memo shows its first line.
QString texto(const db::DefCampo& campo, const QVariant& valor);
bool caixa(const db::DefCampo& campo, const ColunaGrade& coluna);
Qt::Alignment alinhamento(const db::DefCampo& campo, const ColunaGrade& coluna);
// DisplayRole, EditRole, CheckStateRole and TextAlignmentRole of a cell.
QVariant dado(const db::DefCampo& campo, const ColunaGrade& coluna, const QVariant& valor, int papel);
// The pick list of the in-place editor: the column's, or a boolean's shown texts.
QStringList opcoes(const db::DefCampo& campo, const ColunaGrade& coluna);

} // namespace celula

} // namespace ui
