#include "platform/db/filtro.h"
#include "platform/db/filtro_sql.h"

#include "platform/db/erro.h"
#include "platform/db/valores.h"

namespace db {

Filtro Filtro::comparar(const QString& campo, Op op, const QVariant& valor)
{
    Filtro f;
    f.m_op = op;
    f.m_campo = campo.trimmed();
    f.m_valor = valor;
    return f;
}

Filtro Filtro::e(const QList<Filtro>& partes)
{
    Filtro f;
    for (const Filtro& p : partes) {
        if (p.vazio())
            continue;
        if (p.m_op == Op::E)
            f.m_partes += p.m_partes;
        else
            f.m_partes << p;
    }
    if (f.m_partes.isEmpty())
        return {};
    if (f.m_partes.size() == 1)
        return f.m_partes.first();
    f.m_op = Op::E;
    return f;
}

Filtro Filtro::ou(const QList<Filtro>& partes)
{
    Filtro f;
    for (const Filtro& p : partes) {
        if (p.vazio())
            return {}; // "everything or x" is everything
        if (p.m_op == Op::Ou)
            f.m_partes += p.m_partes;
        else
            f.m_partes << p;
    }
    if (f.m_partes.isEmpty())
        return {};
    if (f.m_partes.size() == 1)
        return f.m_partes.first();
    f.m_op = Op::Ou;
    return f;
}

Filtro Filtro::nao(const Filtro& parte)
{
    Filtro f;
    f.m_op = Op::Nao;
    f.m_partes << parte;
    return f;
}

QString Filtro::descrever() const
{
    auto valorTexto = [this]() {
        if (!m_valor.isValid() || m_valor.isNull())
            return QStringLiteral("null");
        if (m_valor.typeId() == QMetaType::QString)
            return QLatin1Char('"') + m_valor.toString() + QLatin1Char('"');
        if (m_valor.typeId() == QMetaType::Bool)
            return m_valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return m_valor.toString();
    };
    auto juntar = [this](const char* sep) {
        QStringList s;
        for (const Filtro& p : m_partes)
            s << p.descrever();
        return QLatin1Char('(') + s.join(QLatin1String(sep)) + QLatin1Char(')');
    };
    switch (m_op) {
    case Op::Tudo:
        return QStringLiteral("(tudo)");
    case Op::Igual:
        return m_campo + QStringLiteral(" = ") + valorTexto();
    case Op::Diferente:
        return m_campo + QStringLiteral(" <> ") + valorTexto();
    case Op::Menor:
        return m_campo + QStringLiteral(" < ") + valorTexto();
    case Op::MenorIgual:
        return m_campo + QStringLiteral(" <= ") + valorTexto();
    case Op::Maior:
        return m_campo + QStringLiteral(" > ") + valorTexto();
    case Op::MaiorIgual:
        return m_campo + QStringLiteral(" >= ") + valorTexto();
    case Op::Como:
        return m_campo + QStringLiteral(" LIKE ") + valorTexto();
    case Op::ComecaCom:
        return m_campo + QStringLiteral(" STARTS ") + valorTexto();
    case Op::Nulo:
        return m_campo + QStringLiteral(" IS NULL");
    case Op::NaoNulo:
        return m_campo + QStringLiteral(" IS NOT NULL");
    case Op::E:
        return juntar(" AND ");
    case Op::Ou:
        return juntar(" OR ");
    case Op::Nao:
        return QStringLiteral("NOT ") + m_partes.first().descrever();
    }
    return {};
}

namespace interno {

namespace {

bool ehTexto(TipoCampo t)
{
    return t == TipoCampo::String || t == TipoCampo::Memo;
}

class Compilador {
public:
    Compilador(const DefTabela& def, bool semCaixa, const std::function<QString(const DefCampo&)>& expressao)
        : m_def(def), m_semCaixa(semCaixa), m_expressao(expressao)
    {}

    QString compilar(const Filtro& f)
    {
        switch (f.op()) {
        case Filtro::Op::Tudo:
            return {};
        case Filtro::Op::E:
        case Filtro::Op::Ou: {
            QStringList partes;
            for (const Filtro& p : f.partes()) {
                const QString s = compilar(p);
                partes << (s.isEmpty() ? QStringLiteral("1 = 1") : s);
            }
            return QLatin1Char('(') +
                   partes.join(f.op() == Filtro::Op::E ? QLatin1String(" AND ") : QLatin1String(" OR ")) +
                   QLatin1Char(')');
        }
        case Filtro::Op::Nao: {
            const QString s = compilar(f.partes().first());
            return QStringLiteral("NOT (%1)").arg(s.isEmpty() ? QStringLiteral("1 = 1") : s);
        }
        default:
            return comparacao(f);
        }
    }

    QVariantList valores;

private:
    const DefCampo& campo(const QString& nome) const
    {
        const DefCampo* c = m_def.campo(nome);
        if (!c)
            throw Erro(TipoErro::Filtro,
                       QStringLiteral("O filtro usa o campo \"%1\", que a tabela %2 não tem.").arg(nome, m_def.tabela));
        return *c;
    }

    QVariant converter(const DefCampo& c, const QVariant& v) const
    {
        if (c.tipo == TipoCampo::Lookup)
            return v;
        DefCampo semLimite = c;
        if (semLimite.tipo == TipoCampo::String)
            semLimite.tipo = TipoCampo::Memo; // a longer value simply matches nothing
        try {
            return converterValor(v, semLimite);
        } catch (const Erro& e) {
            throw Erro(TipoErro::Filtro, QStringLiteral("Valor inválido no filtro: %1").arg(e.mensagem()));
        }
    }

    QString comparacao(const Filtro& f)
    {
        const DefCampo& c = campo(f.campo());
        const bool texto = ehTexto(c.tipo) || c.tipo == TipoCampo::Lookup;
        const bool dobra = m_semCaixa && texto;
        const QString col = m_expressao(c);
        const QString e = dobra ? QStringLiteral("nivo_dobra(%1)").arg(col) : col;
        const QString ph = dobra ? QStringLiteral("nivo_dobra(?)") : QStringLiteral("?");
        const bool textoArmazenado = ehTexto(c.tipo);

        switch (f.op()) {
        case Filtro::Op::Nulo:
            return textoArmazenado ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                                   : QStringLiteral("%1 IS NULL").arg(col);
        case Filtro::Op::NaoNulo:
            return textoArmazenado ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(col)
                                   : QStringLiteral("%1 IS NOT NULL").arg(col);
        case Filtro::Op::Como:
            valores << f.valor().toString();
            return QStringLiteral("%1 LIKE %2").arg(e, ph);
        case Filtro::Op::ComecaCom: {
            if (!texto)
                return comparacao(Filtro::igual(f.campo(), f.valor()));
            const QString prefixo = f.valor().toString();
            if (prefixo.isEmpty())
                return QStringLiteral("1 = 1");
            valores << static_cast<int>(contarCaracteres(prefixo)) << prefixo;
            return QStringLiteral("substr(%1, 1, ?) = %2").arg(e, ph);
        }
        default:
            break;
        }

        const QVariant v = converter(c, f.valor());
        const bool nulo = !v.isValid();
        const bool vazio = textoArmazenado && !nulo && v.toString().isEmpty();
        switch (f.op()) {
        case Filtro::Op::Igual:
            if (nulo || vazio)
                return comparacao(Filtro::nulo(f.campo()));
            valores << v;
            return QStringLiteral("%1 = %2").arg(e, ph);
        case Filtro::Op::Diferente:
            if (nulo || vazio)
                return comparacao(Filtro::naoNulo(f.campo()));
            valores << v;
            return QStringLiteral("(%1 <> %2 OR %3 IS NULL)").arg(e, ph, col);
        default:
            break;
        }
        if (nulo)
            throw Erro(TipoErro::Filtro, QStringLiteral("O filtro compara o campo %1 com um valor vazio.").arg(c.nome));
        valores << v;
        const char* op = "=";
        switch (f.op()) {
        case Filtro::Op::Menor:
            op = "<";
            break;
        case Filtro::Op::MenorIgual:
            op = "<=";
            break;
        case Filtro::Op::Maior:
            op = ">";
            break;
        case Filtro::Op::MaiorIgual:
            op = ">=";
            break;
        default:
            break;
        }
        return QStringLiteral("%1 %2 %3").arg(e, QLatin1String(op), ph);
    }

    const DefTabela& m_def;
    bool m_semCaixa;
    const std::function<QString(const DefCampo&)>& m_expressao;
};

} // namespace

SqlFiltro compilarFiltro(const Filtro& filtro, const DefTabela& def, bool semCaixa,
                         const std::function<QString(const DefCampo&)>& expressao)
{
    Compilador c(def, semCaixa, expressao);
    SqlFiltro r;
    r.sql = c.compilar(filtro);
    r.valores = c.valores;
    return r;
}

} // namespace interno

} // namespace db
