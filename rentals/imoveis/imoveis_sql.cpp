#include "rentals/imoveis/imoveis_sql.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "rentals/pessoas/clientes_sql.h"

#include <cmath>

namespace imoveis {

namespace {

// The money and number columns typed as declared; the names (status, tipo
// ...) typed as texts.
void tiparValores(db::Query& q)
{
    const db::DefTabela* def = esquema::porTabela(QStringLiteral("Imoveis"));
    if (!def)
        return;
    for (const char* c : {"Codigo", "Valor", "Valor_venda", "Metragem"})
        if (const db::DefCampo* f = def->campo(QString::fromLatin1(c)))
            q.setTipo(QString::fromLatin1(c).toLower(), *f);
    // The data-module query may hold the numeric types of a former text
    // ("SELECT * FROM imoveis"): the names come as the texts of their tables.
    const std::pair<const char*, std::pair<const char*, const char*>> nomes[] = {
        {"proprietario", {"Clientes", "Nome"}},
        {"status", {"Status", "Status"}},
        {"modalidade", {"Modalidade", "Modalidade"}},
        {"tipo", {"Classificacao", "Tipo"}},
        {"categoria", {"Tipo", "Tipo"}}};
    for (const auto& [coluna, origem] : nomes)
        if (const db::DefTabela* t = esquema::porTabela(QString::fromLatin1(origem.first)))
            if (const db::DefCampo* f = t->campo(QString::fromLatin1(origem.second)))
                q.setTipo(QString::fromLatin1(coluna), *f);
}

} // namespace

QStringList nomesOrdem()
{
    return {QStringLiteral("Nenhum"),    QStringLiteral("Tipo"),   QStringLiteral("Endereço"),
            QStringLiteral("Categoria"), QStringLiteral("Bairro"), QStringLiteral("Aluguel"),
            QStringLiteral("Venda"),     QStringLiteral("Código")};
}

std::optional<Ordem> ordemPorTitulo(const QString& titulo)
{
    const int i = nomesOrdem().indexOf(titulo);
    if (i <= 0)
        return std::nullopt;
    return static_cast<Ordem>(i);
}

void pesquisar(db::Query& q, const CriteriosPesquisa& c, Ordem ordem)
{
    QString sql = QStringLiteral(
        "SELECT i.codigo AS codigo, p.nome AS proprietario, i.metragens AS metragens, i.referencia AS referencia, "
        "i.telefone AS telefone, i.valor AS valor, i.valor_venda AS valor_venda, i.endereco AS endereco, "
        "i.bairro AS bairro, i.cidade AS cidade, s.status AS status, m.modalidade AS modalidade, cl.tipo AS tipo, "
        "t.tipo AS categoria, i.garagens AS garagens, i.suites AS suites, i.dormitorios AS dormitorios, "
        "i.salas AS salas, i.metragem AS metragem, i.areaconstruida AS areaconstruida, "
        "i.areaterreno AS areaterreno, i.corretor AS corretor FROM imoveis i "
        "INNER JOIN status s ON i.status = s.codigo INNER JOIN modalidade m ON i.modalidade = m.codigo "
        "INNER JOIN tipo t ON i.categoria = t.codigo INNER JOIN classificacao cl ON i.tipo = cl.codigo "
        "INNER JOIN clientes p ON i.proprietario = p.codigo WHERE i.codigo <> 0");
    QVariantList v;
    const auto igual = [&](const char* coluna, const auto& valor) {
        if (valor) {
            sql += QStringLiteral(" AND i.%1 = ?").arg(QLatin1String(coluna));
            v << QVariant::fromValue(*valor);
        }
    };
    igual("codigo", c.codigo);
    igual("referencia", c.referencia);
    igual("cliente", c.cliente);
    igual("proprietario", c.proprietario);
    igual("categoria", c.categoria);
    igual("modalidade", c.modalidade);
    igual("tipo", c.tipo);
    igual("status", c.status);
    igual("condominio_res", c.condominio);
    const auto limite = [&](const char* coluna, const char* op, const std::optional<Currency>& valor) {
        if (valor) {
            sql += QStringLiteral(" AND i.%1 %2 ?").arg(QLatin1String(coluna), QLatin1String(op));
            v << valor->toDouble();
        }
    };
    limite("valor", ">=", c.aluguelMinimo);
    limite("valor", "<=", c.aluguelMaximo);
    limite("valor_venda", ">=", c.vendaMinimo);
    limite("valor_venda", "<=", c.vendaMaximo);
    const auto contem = [&](const char* coluna, const std::optional<QString>& texto) {
        if (texto) {
            sql += QStringLiteral(" AND nivo_dobra(i.%1) LIKE nivo_dobra(?) ESCAPE '\\'").arg(QLatin1String(coluna));
            v << clientes::padraoContem(*texto);
        }
    };
    contem("endereco", c.endereco);
    contem("bairro", c.bairro);
    contem("cidade", c.cidade);
    // A rooms text counts only when it is a whole number (digits, spaces
    // around allowed); any other text ("3 quartos", "2,5", an erased box) does
    // not match, on both backends alike: the CASE keeps the cast away from it.
    const auto pelomenos = [&](const char* coluna, const std::optional<int>& n) {
        if (n) {
            sql += QStringLiteral(" AND CASE WHEN TRIM(i.%1) <> '' AND LENGTH(TRIM(i.%1)) <= 18 AND "
                                  "TRIM(TRIM(i.%1), '0123456789') = '' THEN CAST(TRIM(i.%1) AS BIGINT) END >= ?")
                       .arg(QLatin1String(coluna));
            v << *n;
        }
    };
    pelomenos("dormitorios", c.dormitorios);
    pelomenos("salas", c.salas);
    pelomenos("suites", c.suites);
    pelomenos("garagens", c.garagens);
    if (!c.arquivoMorto)
        sql += QStringLiteral(" AND (i.arquivomorto IS NULL OR i.arquivomorto = ?)");
    if (!c.arquivoMorto)
        v << false;
    switch (ordem) {
    case Ordem::Nenhum:
        break;
    case Ordem::Tipo:
        sql += QStringLiteral(" ORDER BY cl.tipo, i.codigo");
        break;
    case Ordem::Endereco:
        sql += QStringLiteral(" ORDER BY i.endereco, i.codigo");
        break;
    case Ordem::Categoria:
        sql += QStringLiteral(" ORDER BY t.tipo, i.codigo");
        break;
    case Ordem::Bairro:
        sql += QStringLiteral(" ORDER BY i.bairro, i.codigo");
        break;
    case Ordem::Aluguel:
        sql += QStringLiteral(" ORDER BY i.valor, i.codigo");
        break;
    case Ordem::Venda:
        sql += QStringLiteral(" ORDER BY i.valor_venda, i.codigo");
        break;
    case Ordem::Codigo:
        sql += QStringLiteral(" ORDER BY i.codigo");
        break;
    }
    q.setSql(sql);
    tiparValores(q);
    for (const QVariant& x : v)
        q.addBindValue(x);
    q.openAll();
}

QList<int> codigosDoResultado(db::Query& q)
{
    QList<int> l;
    if (!q.active())
        return l;
    const qint64 n = q.recordCount();
    for (qint64 i = 0; i < n; ++i)
        if (q.moveTo(i))
            l << int(std::floor(q.campo(campos::Imoveis::Codigo).asFloat()));
    return l;
}

void abrirFichas(db::Query& q, const QList<int>& codigos)
{
    if (codigos.isEmpty()) {
        q.setSql(QStringLiteral("SELECT * FROM imoveis WHERE 1 = 0"));
        q.openAll();
        return;
    }
    QStringList marcas;
    for (int i = 0; i < codigos.size(); ++i)
        marcas << QStringLiteral("?");
    q.setSql(
        QStringLiteral("SELECT i.*, s.status AS statusnome, m.modalidade AS modalidadenome, t.tipo AS categorianome, "
                       "cl.tipo AS tiponome, co.corretor AS corretornomeficha, cd.nome AS condominionome, "
                       "p.nome AS proprietarionome, c.nome AS clientenome, f.nome AS fiadornome FROM imoveis i "
                       "INNER JOIN status s ON i.status = s.codigo INNER JOIN modalidade m ON i.modalidade = m.codigo "
                       "INNER JOIN tipo t ON i.categoria = t.codigo INNER JOIN classificacao cl ON i.tipo = cl.codigo "
                       "INNER JOIN corretores co ON i.corretor = co.codigo "
                       "INNER JOIN condominios cd ON i.condominio_res = cd.codigo "
                       "LEFT JOIN clientes p ON p.codigo = i.proprietario LEFT JOIN clientes c ON c.codigo = i.cliente "
                       "LEFT JOIN clientes f ON f.codigo = i.fiador WHERE i.codigo IN (%1)")
            .arg(marcas.join(QStringLiteral(", "))));
    if (const db::DefTabela* def = esquema::porTabela(QStringLiteral("Imoveis")))
        q.setTipos(*def);
    for (int c : codigos)
        q.addBindValue(c);
    q.openAll();
}

} // namespace imoveis
