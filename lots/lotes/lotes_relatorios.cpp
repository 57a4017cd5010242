#include "lots/lotes/lotes_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/cabecalho_empresa.h"
#include "platform/report/relatorio.h"
#include "platform/text/currency.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <QtCore/QHash>
#include <cmath>

namespace lotes {

using namespace relatorio;
namespace L = campos::Lotes_;

namespace {

const Fonte Normal9(QStringLiteral("Arial"), 9);
const Fonte Negrito9(QStringLiteral("Arial"), 9, Negrito);
const Fonte Italico8(QStringLiteral("Arial"), 8, Italico);

qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

// A number as the regional currency-to-text conversion writes it: decimal
// comma, no thousands separator, at most four decimals, no trailing zeros.
QString numeroTexto(double v)
{
    QString t = QString::number(std::round(v * 10000.0) / 10000.0, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A Currency field's value as the table holds it.
Currency moeda(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return v.isNull() ? Currency() : Currency::deDouble(v.toDouble());
}

// The agency's row of Dados (the first one).
DadosEmpresa dadosEmpresa(db::Database& banco)
{
    return cadastros::lerDadosEmpresa(banco);
}

} // namespace

QString metragem(double frente, double fundo, double area)
{
    const QString t = numeroTexto(frente * fundo) + QStringLiteral(" m²");
    if (t == QStringLiteral("0 m²"))
        return numeroTexto(area) + QStringLiteral(" m²");
    return t;
}

std::unique_ptr<LinhasDados> linhasLotes(db::Table& t)
{
    auto linhas = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Quadra"), QStringLiteral("Lote"), QStringLiteral("Metragem"), QStringLiteral("Cliente"),
        QStringLiteral("Telefone"), QStringLiteral("Valor"), QStringLiteral("Endereco")});
    const auto indice = [&t](const char* c) { return t.campo(QString::fromLatin1(c)).indice(); };
    const int iQuadra = indice(L::Quadra), iLote = indice(L::Lote), iCliente = indice(L::Cliente),
              iTelefone = indice(L::Telefone), iFrente = indice(L::Frente), iFundo = indice(L::Fundo),
              iArea = indice(L::Area), iValor = indice(L::Valor), iEndereco = indice(L::Endereco);
    db::Query nome(t.banco(), QStringLiteral("SELECT nome FROM clientes WHERE codigo = ?"));
    QHash<qint64, QString> nomes;
    const qint64 n = t.recordCount();
    for (qint64 r = 0; r < n; ++r) {
        QString cliente;
        const QVariant c = t.valueAt(r, iCliente);
        if (!c.isNull() && c.isValid()) {
            const qint64 codigo = std::llround(c.toDouble());
            if (auto it = nomes.constFind(codigo); it != nomes.cend()) {
                cliente = *it;
            } else {
                nome.close();
                nome.clearBinds();
                nome.addBindValue(codigo);
                nome.open();
                cliente = nome.eof() ? QString() : nome.field(0).asString();
                nomes.insert(codigo, cliente);
            }
        }
        const QVariant lote = t.valueAt(r, iLote);
        linhas->adicionar({t.valueAt(r, iQuadra).toString(),
                           lote.isNull() ? QString() : QString::number(std::llround(lote.toDouble())),
                           metragem(t.valueAt(r, iFrente).toDouble(), t.valueAt(r, iFundo).toDouble(),
                                    t.valueAt(r, iArea).toDouble()),
                           cliente, t.valueAt(r, iTelefone).toString(),
                           QVariant::fromValue(moeda(t.valueAt(r, iValor))), t.valueAt(r, iEndereco).toString()});
    }
    return linhas;
}

std::unique_ptr<Relatorio> relatorioLotes(db::Table& lotes, const QString& nomeLoteamento, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Lotes");
    r->agora = agora;
    cabecalhoEmpresa(*r, dadosEmpresa(lotes.banco()), r->titulo);
    const qreal w = larguraUtil(*r);
    auto& col = r->cabecalhoColunas(40);
    col.rotulo({0, 2, w, 16}, QStringLiteral("Loteamento: ") + nomeLoteamento).fonte(Negrito9);
    col.rotulo({0, 22, 60, 16}, QStringLiteral("Quadra")).fonte(Negrito9);
    col.rotulo({65, 22, 45, 16}, QStringLiteral("Lote")).fonte(Negrito9);
    col.rotulo({115, 22, 90, 16}, QStringLiteral("Metragem")).fonte(Negrito9);
    col.rotulo({210, 22, 250, 16}, QStringLiteral("Cliente")).fonte(Negrito9);
    col.rotulo({465, 22, 120, 16}, QStringLiteral("Telefone")).fonte(Negrito9);
    col.rotulo({w - 100, 22, 100, 16}, QStringLiteral("Valor")).fonte(Negrito9).alinhar(Qt::AlignRight);
    col.linha({0, 39}, {w, 39});
    r->definirDados(linhasLotes(lotes));
    auto& det = r->detalhe(30);
    det.campo({0, 0, 60, 14}, QStringLiteral("Quadra")).fonte(Normal9).cortar();
    det.campo({65, 0, 45, 14}, QStringLiteral("Lote")).fonte(Normal9);
    det.campo({115, 0, 90, 14}, QStringLiteral("Metragem")).fonte(Normal9).cortar();
    det.campo({210, 0, 250, 14}, QStringLiteral("Cliente")).fonte(Normal9).cortar();
    det.campo({465, 0, 120, 14}, QStringLiteral("Telefone")).fonte(Normal9).cortar();
    det.campo({w - 100, 0, 100, 14}, QStringLiteral("Valor")).fonte(Normal9).alinhar(Qt::AlignRight);
    det.campo({65, 14, w - 65, 14}, QStringLiteral("Endereco")).fonte(Italico8).cortar();
    auto& rod = r->rodapePagina(20);
    rod.numeroPagina({0, 4, w, 14}).fonte(Normal9).alinhar(Qt::AlignRight);
    return r;
}

} // namespace lotes
