#include "rentals/contratos/contratos_regras.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/text/formato.h"

#include <cmath>

namespace contratos {

namespace C = campos::Contrato;
namespace I = campos::Imoveis;

namespace {

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

// The distinct values of one column of the subdivision's lots.
constexpr char Valor[] = "valor";

qint64 codigoDe(const db::Field& f)
{
    if (f.isNull())
        return 0;
    const double v = f.asFloat();
    return std::isfinite(v) ? qint64(std::llround(v)) : 0;
}

Parte parte(db::Database& banco, const QString& titulo, qint64 codigo)
{
    Parte p;
    p.titulo = titulo;
    if (auto pessoa = recibos::sql::pessoa(banco, codigo)) {
        p.achada = true;
        p.pessoa = *pessoa;
    }
    return p;
}

QString textoNumero(const db::Field& f)
{
    return f.isNull() ? QString() : QString::number(codigoDe(f));
}

// The property block of a rental or a property sale; the property's row for the terms.
std::unique_ptr<db::Query> imovel(db::Database& banco, qint64 codigo, Objeto& o)
{
    auto q = recibos::sql::selecionar(banco, QStringLiteral("SELECT * FROM imoveis WHERE codigo = ?"), {codigo},
                                      nome(I::TABELA));
    o.codigo = QString::number(codigo);
    if (q->eof())
        return q;
    auto t = [&](const char* c) { return q->campo(nome(c)).asString().trimmed(); };
    o.endereco = t(I::Endereco);
    o.bairro = t(I::Bairro) + QStringLiteral(" - Cep: ") + t(I::Cep);
    o.cidade = t(I::Cidade) + QStringLiteral(" ") + t(I::Uf);
    return q;
}

} // namespace

int abaDoTipo(const QString& tipo)
{
    if (tipo == VendaImovel)
        return 1;
    if (tipo == VendaLote)
        return 2;
    return 0;
}

QString tipoDaAba(int aba)
{
    return aba == 1 ? VendaImovel : aba == 2 ? VendaLote : Aluguel;
}

int duracaoEmMeses(const QDate& inicio, const QDate& termino)
{
    if (!inicio.isValid() || !termino.isValid() || termino < inicio)
        return 0;
    const QDate fim = termino.addDays(1);
    int meses = (fim.year() - inicio.year()) * 12 + (fim.month() - inicio.month());
    // A month counts once its day is reached (a start on the 31st reaches it at the month's end).
    if (inicio.addMonths(meses) > fim)
        --meses;
    return std::max(meses, 0);
}

Impressao montarImpressao(db::Database& banco, qint64 codigo)
{
    auto q = recibos::sql::selecionar(banco, QStringLiteral("SELECT * FROM contrato WHERE codigo = ?"), {codigo},
                                      nome(C::TABELA));
    if (q->eof())
        throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("Contrato %1 não encontrado.").arg(codigo));
    auto campo = [&](const char* c) -> db::Field& { return q->campo(nome(c)); };
    auto texto = [&](const char* c) { return campo(c).asString(); };

    Impressao im;
    im.codigo = codigo;
    im.tipo = texto(C::Tipo).trimmed();
    if (im.tipo != VendaImovel && im.tipo != VendaLote)
        im.tipo = Aluguel;
    im.clausulas = texto(C::Clausulas);
    im.justificado = campo(C::Justificado).asBoolean();
    const auto agencia = recibos::sql::agencia(banco);
    im.representante = agencia.representante;
    im.cidadeData = agencia.cidade + QStringLiteral(", ") + formato::data(campo(C::Data).asDate());
    const QString numero = QString::number(codigo);
    const QString valor = formato::moeda(campo(C::Valor).asCurrency());
    im.objeto.medidas = texto(C::Medidas);

    if (im.tipo == Aluguel) {
        im.partes.push_back(parte(banco, QStringLiteral("Locador"), codigoDe(campo(C::Locador))));
        Parte locatario = parte(banco, QStringLiteral("Locatário"), codigoDe(campo(C::Cliente)));
        locatario.detalhes = true;
        im.partes.push_back(locatario);
        im.partes.push_back(parte(banco, QStringLiteral("Fiador"), codigoDe(campo(C::Fiador))));
        auto p = imovel(banco, codigoDe(campo(C::Imovel)), im.objeto);
        const bool temImovel = !p->eof();
        const QString garantia = temImovel ? p->campo(nome(I::Garantia)).asString() : QString();
        im.fiador = garantia == QStringLiteral("Fiador");
        const QDate inicio = campo(C::Dt_Inicio).asDate();
        const QDate termino = campo(C::Dt_Termino).asDate();
        // The duration the clerk typed prints as typed; only an empty one is
        // worked out from the dates.
        const db::Field& duracao = campo(C::Duracao);
        const QString meses = !duracao.isNull()                       ? QString::number(codigoDe(duracao))
                              : inicio.isValid() && termino.isValid() ? QString::number(duracaoEmMeses(inicio, termino))
                                                                      : QString();
        im.termos = {
            {QStringLiteral("Contrato Número"), numero},
            {QStringLiteral("Início do contrato em"), formato::data(inicio)},
            {QStringLiteral("Término do contrato em"), formato::data(termino)},
            {QStringLiteral("Duração (em meses)"), meses},
            {QStringLiteral("Dia do vencimento"), temImovel ? textoNumero(p->campo(nome(I::Vencimento))) : QString()},
            {QStringLiteral("Valor mensal"), valor},
            {QStringLiteral("Índice de correção"), texto(C::Indice)},
            {QStringLiteral("Garantia"), garantia},
        };
        const Currency desconto = temImovel ? p->campo(nome(I::Desconto)).asCurrency() : Currency();
        if (!desconto.isZero())
            im.termos.push_back({QStringLiteral("Desconto para pagamento até o vencimento"), formato::moeda(desconto)});
    } else if (im.tipo == VendaImovel) {
        im.partes.push_back(parte(banco, QStringLiteral("Vendedor"), codigoDe(campo(C::Vendedor))));
        im.partes.push_back(parte(banco, QStringLiteral("Comprador"), codigoDe(campo(C::Comprador))));
        imovel(banco, codigoDe(campo(C::Imovel)), im.objeto);
        im.termos = {{QStringLiteral("Contrato Número"), numero},
                     {QStringLiteral("Valor de Venda"), valor},
                     {QStringLiteral("Condições Pgto"), texto(C::Pagamento)}};
    } else {
        im.partes.push_back(parte(banco, QStringLiteral("Comprador"), codigoDe(campo(C::Comprador))));
        const QString loteTexto = texto(C::Lote).trimmed();
        bool ok = false;
        const double lote = formato::lerNumero(loteTexto).value_or(0);
        ok = formato::lerNumero(loteTexto).has_value() && std::isfinite(lote);
        if (!ok)
            throw LoteInvalido(
                QStringLiteral("O número do lote \"%1\" não é um número. Corrija o lote do contrato.").arg(loteTexto));
        im.objeto.quadra = texto(C::Quadra);
        im.objeto.lote = loteTexto;
        auto l = recibos::sql::selecionar(
            banco, QStringLiteral("SELECT endereco FROM lotes_ WHERE loteamento = ? AND quadra = ? AND lote = ?"),
            {codigoDe(campo(C::Loteamento)), im.objeto.quadra, lote}, nome(campos::Lotes_::TABELA));
        if (!l->eof())
            im.objeto.endereco = l->campo(nome(campos::Lotes_::Endereco)).asString();
        im.termos = {{QStringLiteral("Contrato Número"), numero},
                     {QStringLiteral("Valor de Venda"), valor},
                     {QStringLiteral("Condições Pgto"), texto(C::Pagamento)}};
    }
    return im;
}

namespace {

QStringList distintos(db::Database& banco, const QString& coluna, qint64 loteamento)
{
    // `coluna` is one of two fixed names, never a typed value.
    auto q =
        recibos::sql::selecionar(banco,
                                 QStringLiteral("SELECT DISTINCT %1 AS %2 FROM lotes_ WHERE loteamento = ? ORDER BY %1")
                                     .arg(coluna, QLatin1String(Valor)),
                                 {loteamento}, QString());
    QStringList l;
    for (; !q->eof(); q->next()) {
        const db::Field& f = q->campo(nome(Valor));
        if (f.isNull())
            continue;
        const QVariant v = f.value();
        l << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                  ? formato::numero(v.toDouble(), std::fmod(v.toDouble(), 1.0) == 0 ? 0 : 2, false)
                  : v.toString());
    }
    return l;
}

} // namespace

QStringList quadrasDoLoteamento(db::Database& banco, qint64 loteamento)
{
    return distintos(banco, QStringLiteral("quadra"), loteamento);
}

QStringList lotesDoLoteamento(db::Database& banco, qint64 loteamento)
{
    return distintos(banco, QStringLiteral("lote"), loteamento);
}

std::optional<double> lerMargem(const QString& texto)
{
    const auto v = formato::lerNumero(texto.trimmed());
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 100)
        return std::nullopt;
    return v;
}

bool copiarModelo(db::Database& banco, const QString& modelo, db::Table& contrato)
{
    auto q =
        recibos::sql::selecionar(banco, QStringLiteral("SELECT clausulas, justificado FROM modelos WHERE nome = ?"),
                                 {modelo}, nome(campos::Modelos::TABELA));
    if (q->eof())
        return false;
    if (contrato.state() == db::Estado::Navegacao)
        contrato.edit();
    contrato.campo(nome(C::Clausulas)).setAsString(q->campo(nome(campos::Modelos::Clausulas)).asString());
    contrato.campo(nome(C::Justificado)).setAsBoolean(q->campo(nome(campos::Modelos::Justificado)).asBoolean());
    return true;
}

bool associarAoImovel(db::Table& imoveis, qint64 imovel, qint64 contrato)
{
    if (!imoveis.active())
        imoveis.open();
    if (!imoveis.locate(nome(I::Codigo), double(imovel)))
        return false;
    imoveis.edit();
    imoveis.campo(nome(I::Contrato)).setAsString(QString::number(contrato));
    return imoveis.post();
}

} // namespace contratos
