#include "reports/relatorios/tabela_relatorios.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "modelo/log_erros.h"
#include "platform/db/erro.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <cmath>

namespace relatorios {

using namespace relatorio;

namespace {

const Fonte Normal9(QStringLiteral("Arial"), 9);
const Fonte Negrito9(QStringLiteral("Arial"), 9, Negrito);
const Fonte Negrito10(QStringLiteral("Arial"), 10, Negrito);

qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

void cabecalho(Relatorio& r, const DadosEmpresa& empresa, const QString& titulo, const QStringList& filtros)
{
    r.titulo = titulo;
    auto& t = cabecalhoEmpresa(r, empresa, titulo, TipoBanda::Titulo);
    if (!filtros.isEmpty()) {
        auto& f = t.filha(18 * filtros.size() + 4);
        for (int i = 0; i < filtros.size(); ++i)
            f.rotulo({0, 2.0 + 18 * i, larguraUtil(r), 16}, filtros.at(i)).fonte(Negrito9);
    }
    auto& rod = r.rodapePagina(20);
    rod.numeroPagina({0, 4, larguraUtil(r), 14}).fonte(Normal9).alinhar(Qt::AlignRight);
}

void resumo(Relatorio& r, const QStringList& linhas)
{
    if (linhas.isEmpty())
        return;
    const qreal w = larguraUtil(r);
    auto& res = r.resumo(8 + 18 * linhas.size());
    res.linha({0, 2}, {w, 2});
    for (int i = 0; i < linhas.size(); ++i)
        res.rotulo({0, 6.0 + 18 * i, w, 16}, linhas.at(i)).fonte(Negrito10);
}

// The rows of a listing with each text cut to its column's width, as a
// clipped cell shows it: the whole characters that fit, from the left (or, in
// a right-aligned column, from the right). Cutting here,
// once per cell, spares the printed page a clip region per cell (a saved and
// restored painter state in the PDF for every cell).
class ColunasCortadas final : public FonteDados {
public:
    ColunasCortadas(std::unique_ptr<LinhasDados> linhas, const Fonte& fonte)
        : m_linhas(std::move(linhas)), m_medida(fonte.qfont(), dispositivoReferencia())
    {
        m_folga = m_medida.maxWidth();
    }
    void limitar(const QString& campo, qreal largura, bool direita)
    {
        m_larguras.insert(campo.toLower(), {largura, direita});
    }

    void primeiro() override { m_linhas->primeiro(); }
    void proximo() override { m_linhas->proximo(); }
    bool fim() const override { return m_linhas->fim(); }
    QStringList campos() const override { return m_linhas->campos(); }
    QVariant valor(const QString& campo) const override
    {
        QVariant v = m_linhas->valor(campo);
        if (v.typeId() != QMetaType::QString)
            return v;
        const auto l = m_larguras.constFind(campo.toLower());
        if (l == m_larguras.constEnd())
            return v;
        const QString t = v.toString();
        const auto [largura, direita] = *l;
        // Short texts fit whatever their letters.
        if (t.size() * m_folga <= largura)
            return v;
        // The advances of the characters one by one (kept per character), a
        // pixel spared for what kerning may add to the line.
        qreal usada = 1;
        qsizetype cabe = 0;
        for (; cabe < t.size(); ++cabe) {
            const QChar ch = t.at(direita ? t.size() - 1 - cabe : cabe);
            auto a = m_avancos.constFind(ch);
            if (a == m_avancos.constEnd())
                a = m_avancos.insert(ch, m_medida.horizontalAdvance(ch));
            if (usada + *a > largura)
                break;
            usada += *a;
        }
        if (cabe == t.size())
            return v;
        return direita ? t.right(cabe) : t.left(cabe);
    }

private:
    std::unique_ptr<LinhasDados> m_linhas;
    QFontMetricsF m_medida;
    qreal m_folga = 0;
    QHash<QString, std::pair<qreal, bool>> m_larguras; // width, right-aligned
    mutable QHash<QChar, qreal> m_avancos;
};

} // namespace

std::unique_ptr<Relatorio> tabela(const DadosEmpresa& empresa, const Listagem& l, std::unique_ptr<LinhasDados> linhas,
                                  const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->agora = agora;
    if (l.paisagem)
        r->papel.orientacao = QPageLayout::Landscape;
    cabecalho(*r, empresa, l.titulo, l.filtros);
    const qreal w = larguraUtil(*r);
    qreal total = 0;
    for (const Coluna& c : l.colunas)
        total += c.largura;
    const qreal escala = total > w ? w / total : 1;
    auto& col = r->cabecalhoColunas(22);
    auto dados = std::make_unique<ColunasCortadas>(std::move(linhas), Normal9);
    auto& det = r->detalhe(16);
    qreal x = 0;
    for (const Coluna& c : l.colunas) {
        const qreal lc = c.largura * escala;
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        col.rotulo({x, 4, lc - 4, 16}, c.titulo).fonte(Negrito9).alinhar(a);
        det.campo({x, 0, lc - 4, 16}, c.campo).fonte(Normal9).alinhar(a);
        dados->limitar(c.campo, lc - 4, c.direita);
        x += lc;
    }
    r->definirDados(std::move(dados));
    col.linha({0, 21}, {w, 21});
    resumo(*r, l.resumo);
    return r;
}

std::unique_ptr<Relatorio> texto(const DadosEmpresa& empresa, const QString& titulo, const QStringList& filtros,
                                 const QList<Linha>& linhas, const QStringList& resumoLinhas, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->agora = agora;
    cabecalho(*r, empresa, titulo, filtros);
    const qreal w = larguraUtil(*r);
    auto dados = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Texto"), QStringLiteral("Negrito")});
    for (const Linha& l : linhas)
        dados->adicionar({l.texto, l.negrito});
    r->definirDados(std::move(dados));
    auto& det = r->detalhe(15);
    det.campo({0, 0, w, 15}, QStringLiteral("Texto")).fonte(Negrito9).condicao = [](const Contexto& c) {
        return c.valor(QStringLiteral("Negrito")).toBool();
    };
    det.campo({0, 0, w, 15}, QStringLiteral("Texto")).fonte(Normal9).condicao = [](const Contexto& c) {
        return !c.valor(QStringLiteral("Negrito")).toBool();
    };
    resumo(*r, resumoLinhas);
    return r;
}

DadosEmpresa empresa(db::Database& banco)
{
    return cadastros::lerDadosEmpresa(banco);
}

std::unique_ptr<db::Query> selecionar(db::Database& banco, const QString& sql, const QVariantList& valores,
                                      const char* tabela, const QList<QPair<QString, QString>>& tipos)
{
    auto q = std::make_unique<db::Query>(banco, sql);
    if (const db::DefTabela* d = esquema::porTabela(QString::fromLatin1(tabela)))
        q->setTipos(*d);
    for (const auto& [coluna, origem] : tipos) {
        const QStringList p = origem.split(u'.');
        if (const db::DefTabela* d = esquema::porTabela(p.value(0)))
            if (const db::DefCampo* c = d->campo(p.value(1)))
                q->setTipo(coluna, *c);
    }
    for (const QVariant& v : valores)
        q->addBindValue(v);
    const QString jit =
        banco.ehPostgres() ? banco.valor(QStringLiteral("SELECT current_setting('jit', true)")).toString() : QString();
    if (jit.isEmpty()) {
        q->open();
        return q;
    }
    // A report reads many rows with small look-ups per row: the server's
    // estimate then passes its threshold for compiling the query, which costs
    // more than running it. The session's setting comes back afterwards.
    banco.valor(QStringLiteral("SELECT set_config('jit', 'off', false)"));
    const auto restaurar = [&banco, &jit] {
        try {
            banco.valor(QStringLiteral("SELECT set_config('jit', ?, false)"), {jit});
        } catch (const db::Erro& e) {
            logerros::registrarErro(
                QStringLiteral("Relatório: a opção jit da sessão não voltou a \"%1\": %2").arg(jit, e.textoCompleto()));
        }
    };
    try {
        q->open();
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
    return q;
}

qint64 codigo(db::Field& f)
{
    return f.isNull() ? 0 : std::llround(f.asFloat());
}

QString textoNumero(db::Field& f)
{
    return f.isNull() ? QString() : QString::number(std::llround(f.asFloat()));
}

QVariant moeda(Currency c)
{
    return QVariant::fromValue(c);
}

Currency soma(LinhasDados& linhas, const QString& campo)
{
    Currency t;
    for (linhas.primeiro(); !linhas.fim(); linhas.proximo())
        t += linhas.valor(campo).value<Currency>();
    linhas.primeiro();
    return t;
}

} // namespace relatorios
