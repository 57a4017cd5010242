#include "reports/gerador/gerador_relatorios.h"

#include "reports/gerador/gerador_sql.h"
#include "platform/db/query.h"
#include "platform/db/valores.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace relatorio;

namespace {

const QString CampoTexto = QStringLiteral("texto");
constexpr qint64 ContagemMaxima = 1000000;

struct Corte {
    qint64 limite = LimiteLinhas;
    qint64 deixadas = 0; // rows left out (0: none)
    bool maisQue = false; // more than ContagemMaxima were left
};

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
// After `limite` rows the listing ends and the rows left are counted (up to
// ContagemMaxima more). `acompanhar` runs every few rows read.
class FonteConsulta final : public FonteDados {
public:
    FonteConsulta(std::unique_ptr<db::Query> q, Consulta c, std::shared_ptr<Corte> corte,
                  std::function<void()> acompanhar)
        : m_q(std::move(q)), m_c(std::move(c)), m_corte(std::move(corte)), m_acompanhar(std::move(acompanhar))
    {}
    void primeiro() override {} // the query stands on its first row when opened
    void proximo() override
    {
        if (fim())
            return;
        ++m_lidas;
        if (m_acompanhar && m_lidas % 256 == 0)
            m_acompanhar();
        m_q->next();
        if (!m_q->eof() && m_lidas >= m_corte->limite)
            contarResto();
    }
    bool fim() const override { return m_q->eof() || m_corte->deixadas > 0; }
    QVariant valor(const QString& campo) const override
    {
        if (campo != CampoTexto || fim())
            return {};
        QVariantList v;
        for (int i = 0; i < m_c.colunas.size(); ++i)
            v << valorColuna(*m_q, m_c, i);
        return textoRegistro(m_c.colunas, v);
    }

private:
    void contarResto()
    {
        qint64 n = 0;
        while (!m_q->eof() && n <= ContagemMaxima) {
            ++n;
            if (m_acompanhar && n % 4096 == 0)
                m_acompanhar();
            m_q->next();
        }
        m_corte->deixadas = n;
        m_corte->maisQue = !m_q->eof();
        m_q->close();
    }

    std::unique_ptr<db::Query> m_q;
    Consulta m_c;
    std::shared_ptr<Corte> m_corte;
    std::function<void()> m_acompanhar;
    qint64 m_lidas = 0;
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

QString textoCorte(qint64 limite, qint64 deixadas, bool maisQue)
{
    if (deixadas <= 0)
        return {};
    const QString quantas = maisQue ? QStringLiteral("mais de %1 registros não foram listados")
                                          .arg(formato::numero(double(ContagemMaxima), 0))
                                    : deixadas == 1 ? QStringLiteral("1 registro não foi listado")
                                                    : QStringLiteral("%1 registros não foram listados")
                                                          .arg(formato::numero(double(deixadas), 0));
    return QStringLiteral("Listagem limitada aos primeiros %1 registros: %2.")
        .arg(formato::numero(double(limite), 0), quantas);
}

std::unique_ptr<Relatorio> relatorioListagem(std::unique_ptr<db::Query> consulta, const Consulta& c,
                                             const DadosEmpresa& empresa, const QDateTime& agora,
                                             std::function<void()> acompanhar, qint64 limite)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Relatório");
    r->agora = agora;
    const qreal w =
        r->papel.tamanhoPixels().width() - (r->papel.margens.left() + r->papel.margens.right()) * PixelsPorMm;
    cabecalhoEmpresa(*r, empresa, QString(), TipoBanda::Titulo);
    auto corte = std::make_shared<Corte>();
    corte->limite = std::max<qint64>(1, limite);
    r->definirDados(std::make_unique<FonteConsulta>(std::move(consulta), c, corte, std::move(acompanhar)));
    const Fonte courier(QStringLiteral("Courier New"), 9);
    auto& det = r->detalhe(18);
    det.campo({0, 2, w, 14}, CampoTexto).fonte(courier).quebrarLinhas().esticar();
    // The end of a listing cut at its limit says how many rows were left out.
    auto& fim = r->resumo(24);
    fim.texto({0, 6, w, 14}, [corte](const Contexto&) {
           return textoCorte(corte->limite, corte->deixadas, corte->maisQue);
       })
        .fonte(Fonte(QStringLiteral("Courier New"), 9, Negrito))
        .quebrarLinhas()
        .esticar();
    fim.antesDeImprimir = [corte](Banda&, const Contexto&) { return corte->deixadas > 0; };
    auto& rodape = r->rodapePagina(20);
    rodape.numeroPagina({w - 200, 2, 200, 16}, QStringLiteral("Página %1")).fonte(courier).alinhar(Qt::AlignRight);
    return r;
}

} // namespace gerador
