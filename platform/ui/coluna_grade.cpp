/*
 * Picks a grid's default columns and works out what each cell answers for a field's value. dado()
 * is the entry by item role: it first asks caixa() whether the cell is a check box, then returns
 * the text, edit value, check state or alignment that matches. A check-box cell gives no display
 * text and other cells give no check state, so a value is not shown twice. Nothing is stored
 * between calls; answers come from the field's declaration, the column's settings and the value.
 */
#include "platform/ui/coluna_grade.h"

#include "platform/db/definicao.h"
#include "platform/db/valores.h"
#include "platform/text/formato.h"

namespace ui {

QList<ColunaGrade> colunasPadrao(const QList<db::DefCampo>& campos)
{
    QList<ColunaGrade> colunas;
    for (const db::DefCampo& c : campos) {
        if (c.tipo == db::TipoCampo::Blob)
            continue;
        ColunaGrade col;
        col.campo = c.nome;
        colunas << col;
    }
    return colunas;
}

namespace celula {

namespace {

bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool numerico(db::TipoCampo t)
{
    return t == db::TipoCampo::Float || t == db::TipoCampo::Currency || t == db::TipoCampo::Integer ||
           t == db::TipoCampo::AutoInc;
}

} // namespace

QString texto(const db::DefCampo& campo, const QVariant& valor)
{
    if (nulo(valor))
        return {};
    if (campo.tipo == db::TipoCampo::Float && campo.exibicao == db::Exibicao::Dinheiro)
        return formato::numero(valor.toDouble(), 2);
    if (campo.tipo == db::TipoCampo::Memo) {
        const QString t = valor.toString();
        // Cutting at the line feed leaves the carriage return of a Windows line end, so it is
        // dropped next: "abc\r\ndef" gives "abc\r", then "abc". The result is capped at 255
        // characters.
        const qsizetype fim = t.indexOf(QLatin1Char('\n'));
        QString linha = fim < 0 ? t : t.left(fim);
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        return linha.left(255);
    }
    return db::textoExibicao(valor, campo);
}

bool caixa(const db::DefCampo& campo, const ColunaGrade& coluna)
{
    if (campo.tipo != db::TipoCampo::Boolean)
        return false;
    // An explicit choice on the column wins; only Automatico falls through to whether the field
    // declares shown texts.
    switch (coluna.booleano) {
    case ColunaGrade::Booleano::Caixa:
        return true;
    case ColunaGrade::Booleano::Texto:
        return false;
    case ColunaGrade::Booleano::Automatico:
        break;
    }
    return campo.mostrado.isEmpty();
}

Qt::Alignment alinhamento(const db::DefCampo& campo, const ColunaGrade& coluna)
{
    if (caixa(campo, coluna))
        return Qt::AlignCenter;
    if (numerico(campo.tipo))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant dado(const db::DefCampo& campo, const ColunaGrade& coluna, const QVariant& valor, int papel)
{
    const bool ehCaixa = caixa(campo, coluna);
    switch (papel) {
    case Qt::DisplayRole:
        return ehCaixa ? QVariant() : QVariant(texto(campo, valor));
    case Qt::EditRole:
        // A null boolean edits as false, in step with the unchecked state given below.
        if (ehCaixa)
            return QVariant(!nulo(valor) && valor.toBool());
        return db::textoEdicao(valor, campo);
    case Qt::CheckStateRole:
        if (!ehCaixa)
            return {};
        return (!nulo(valor) && valor.toBool()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(alinhamento(campo, coluna));
    default:
        return {};
    }
}

QStringList opcoes(const db::DefCampo& campo, const ColunaGrade& coluna)
{
    if (!coluna.opcoes.isEmpty())
        return coluna.opcoes;
    // A column's own list has priority. Without one, a boolean shown as text offers its two texts,
    // while a check box needs no list.
    if (campo.tipo == db::TipoCampo::Boolean && !caixa(campo, coluna)) {
        const auto [sim, nao] = db::textosBooleanos(campo);
        return {sim, nao};
    }
    return {};
}

} // namespace celula

} // namespace ui
