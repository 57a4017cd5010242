#include "modelo/esquema_consultas.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "modelo/esquema_montagem.h"

namespace esquema {

QString identificadorSql(const QString& nome)
{
    const QString minusculo = nome.toLower();
    for (const QChar c : minusculo)
        if (c.unicode() > 0x7f)
            return QLatin1Char('"') + minusculo + QLatin1Char('"');
    return minusculo;
}

namespace {

using namespace montagem;

// The property print: every stored column of the property and of the six tables
// it names, one row per property. A name that an earlier table already gave is
// suffixed "_1", "_2" ... in the order the columns come, as the print expects.
DefConsulta imprimeImoveis()
{
    struct Juncao {
        const char* tabela;
        const char* condicao;
    };
    static const Juncao juncoes[] = {
        {campos::Status::TABELA, "imoveis.status = status.codigo"},
        {campos::Modalidade::TABELA, "imoveis.modalidade = modalidade.codigo"},
        {campos::Tipo::TABELA, "imoveis.categoria = tipo.codigo"},
        {campos::Classificacao::TABELA, "imoveis.tipo = classificacao.codigo"},
        {campos::Corretores::TABELA, "imoveis.corretor = corretores.codigo"},
        {campos::Condominios::TABELA, "imoveis.condominio_res = condominios.codigo"},
    };

    DefConsulta q;
    q.nome = QStringLiteral("SqlImprimeImoveis");
    QStringList selecao;
    QStringList usados; // lower case
    auto incluir = [&](const db::DefTabela& t) {
        for (const auto& c : t.campos) {
            if (c.tipo == db::TipoCampo::Lookup)
                continue;
            QString nome = c.nome;
            for (int n = 1; usados.contains(nome.toLower()); ++n)
                nome = c.nome + QLatin1Char('_') + QString::number(n);
            usados.append(nome.toLower());
            db::DefCampo campo = c;
            campo.nome = nome;
            q.campos.append(campo);
            selecao.append(identificadorSql(t.tabela) + QLatin1Char('.') + identificadorSql(c.nome) +
                           QLatin1String(" AS ") + identificadorSql(nome));
        }
    };
    incluir(*porTabela(campos::Imoveis::TABELA));
    QString juncao;
    for (const auto& j : juncoes) {
        const db::DefTabela& t = *porTabela(QString::fromUtf8(j.tabela));
        incluir(t);
        juncao += QLatin1String("\nINNER JOIN ") + identificadorSql(t.tabela) + QLatin1String(" ON ") +
                  QLatin1String(j.condicao);
    }
    q.sql = QLatin1String("SELECT ") + selecao.join(QLatin1String(", ")) + QLatin1String("\nFROM imoveis") + juncao;
    return q;
}

DefConsulta simples(const char* nome, const char* sql, QList<db::DefCampo> campos = {})
{
    return {QString::fromLatin1(nome), {}, QString::fromLatin1(sql), std::move(campos)};
}

} // namespace

const QList<DefConsulta>& consultas()
{
    static const QList<DefConsulta> lista = [] {
        QList<DefConsulta> l = {
            simples("SqlGeral", ""),
            simples("SqlGeral2", ""),
            simples("SqlFotos", "SELECT * FROM fotos"),
            simples("SqlPesquisa", "SELECT * FROM imoveis"),
            simples("SqlImoveis", "SELECT * FROM imoveis"),
            simples("SqlVideos", "SELECT * FROM videos"),
            simples("SqlLotes", "SELECT * FROM lotes_"),
            // The cash screen replaces the text of these two before use.
            simples("SqlSuporte", "SELECT * FROM fotos"),
            simples("SqlCaixa", "SELECT * FROM fotos"),
            imprimeImoveis(),
            simples("SqlFotosLotes", "SELECT * FROM fotoslotes",
                    {
                        inteiro("Codigo"),
                        real("Lote"),
                        texto("Caminho", 255),
                        texto("Descricao", 80),
                    }),
            simples("SqlImporta", ""),
            simples("SqlVisita",
                    "SELECT visita.codigo AS codigo, clientes.nome AS cliente, "
                    "visita.imovel AS imovel, visita.data AS data, visita.hora AS hora, "
                    "visita.visitado AS visitado, visita.retrospecto AS retrospecto\n"
                    "FROM visita\n"
                    "INNER JOIN clientes ON clientes.codigo = visita.cliente",
                    {
                        texto("Cliente", 80),
                        real("Imovel"),
                        data("Data"),
                        hora("Hora"),
                        logico("Visitado", kSimNao),
                        memo("Retrospecto", 4),
                        inteiro("Codigo"),
                    }),
            simples("SqlPotencial", ""),
            simples("SqlRelatorio", ""),
        };
        // Each query has a data source named "Ds" plus its name.
        for (auto& q : l)
            q.fonte = QStringLiteral("Ds") + q.nome;
        return l;
    }();
    return lista;
}

const DefConsulta* consulta(const QString& nome)
{
    for (const auto& q : consultas())
        if (q.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

} // namespace esquema
