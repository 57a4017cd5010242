#include "reports/gerador/gerador_relatorios.h"

#include "reports/gerador/gerador_sql.h"
#include "platform/db/query.h"
#include "platform/db/valores.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"

#include <cmath>

namespace gerador {

using namespace relatorio;

namespace {

const QString CampoTexto = QStringLiteral("texto");

QString textoSimples(const Coluna& col, const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool) {
        const auto [sim, nao] = db::textosBooleanos(col.campo);
        return v.toBool() ? sim : nao;
    }
    const QString t = v.toString();
    if (col.campo.tipo == db::TipoCampo::String && col.campo.tamanho > 0)
        return t.left(col.campo.tamanho);
    return t;
}

// The rows of the open query, read forward; the one field is the record's text.
class FonteConsulta final : public FonteDados {
public:
    FonteConsulta(std::unique_ptr<db::Query> q, Consulta c) : m_q(std::move(q)), m_c(std::move(c)) {}
    void primeiro() override {} // the query stands on its first row when opened
    void proximo() override
    {
        if (!m_q->eof())
            m_q->next();
    }
    bool fim() const override { return m_q->eof(); }
    QVariant valor(const QString& campo) const override
    {
        if (campo != CampoTexto || m_q->eof())
            return {};
        QVariantList v;
        for (int i = 0; i < m_c.colunas.size(); ++i)
            v << valorColuna(*m_q, m_c, i);
        return textoRegistro(m_c.colunas, v);
    }

private:
    std::unique_ptr<db::Query> m_q;
    Consulta m_c;
};

} // namespace

QString textoRegistro(const QList<Coluna>& colunas, const QVariantList& valores)
{
    QString r;
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna& col = colunas[i];
        if (col.ordenar)
            continue;
        const QString rotulo = col.nome + QStringLiteral(": ");
        const QVariant v = valores.value(i);
        switch (tipoCampo(col.campo.tipo)) {
        case Tipo::IN:
            r += rotulo + (v.isNull() ? QString() : QString::number(qint64(std::llround(v.toDouble())))) + '\n';
            break;
        case Tipo::ST:
            r += rotulo + (v.isNull() ? QString() : textoSimples(col, v)) + '\n';
            break;
        case Tipo::D2:
        case Tipo::DT: {
            const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            r += rotulo + (d.isValid() ? formato::data(d) : v.toString().left(10)) + '\n';
            break;
        }
        case Tipo::NU:
            if (!v.isNull())
                r += rotulo + formato::numero(v.toDouble(), 2) + QStringLiteral("\n ");
            else
                r += rotulo + QString(11, QLatin1Char(' ')) + QLatin1Char(' ');
            break;
        }
    }
    return r;
}

std::unique_ptr<Relatorio> relatorioListagem(std::unique_ptr<db::Query> consulta, const Consulta& c,
                                             const DadosEmpresa& empresa, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Relatório");
    r->agora = agora;
    const qreal w =
        r->papel.tamanhoPixels().width() - (r->papel.margens.left() + r->papel.margens.right()) * PixelsPorMm;
    cabecalhoEmpresa(*r, empresa, QString(), TipoBanda::Titulo);
    r->definirDados(std::make_unique<FonteConsulta>(std::move(consulta), c));
    const Fonte courier(QStringLiteral("Courier New"), 9);
    auto& det = r->detalhe(18);
    det.campo({0, 2, w, 14}, CampoTexto).fonte(courier).quebrarLinhas().esticar();
    auto& rodape = r->rodapePagina(20);
    rodape.numeroPagina({w - 200, 2, 200, 16}, QStringLiteral("Página %1")).fonte(courier).alinhar(Qt::AlignRight);
    return r;
}

} // namespace gerador
