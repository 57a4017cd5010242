#include "updater/grafia_tipos_migrel.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

namespace migrel {

namespace {

bool temColuna(const Estrutura& atual, const QString& tabela, const QString& coluna)
{
    const auto t = atual.constFind(db::nomeFisico(tabela));
    return t != atual.constEnd() && t->coluna(coluna);
}

QString id(const QString& nome)
{
    return db::identificador(nome);
}

qint64 contarAntigas(db::Database& banco)
{
    qint64 n = 0;
    for (const GrafiaEspecie& g : grafiasEspecies())
        n += banco
                 .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                            .arg(id(campos::Cfgboleto::TABELA), id(campos::Cfgboleto::Especie)),
                        {g.antiga})
                 .toLongLong();
    return n;
}

QString corrigir(db::Database& banco)
{
    db::Transacao tx(banco);
    const qint64 n = contarAntigas(banco);
    if (n == 0)
        return {};
    for (const GrafiaEspecie& g : grafiasEspecies())
        banco.executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                           .arg(id(campos::Cfgboleto::TABELA), id(campos::Cfgboleto::Especie)),
                       {g.nova, g.antiga});
    tx.confirmar();
    return QStringLiteral("Cfgboleto: espécie de %1 conta(s) de boleto gravada com acentos (\"Dívida Ativa\", "
                          "\"Duplicata Serviço\").")
        .arg(n);
}

} // namespace

const QList<GrafiaEspecie>& grafiasEspecies()
{
    static const QList<GrafiaEspecie> lista = {
        {QStringLiteral("Divida Ativa Estado"), QStringLiteral("Dívida Ativa Estado")},
        {QStringLiteral("Divida Ativa Município"), QStringLiteral("Dívida Ativa Município")},
        {QStringLiteral("Divida Ativa União"), QStringLiteral("Dívida Ativa União")},
        {QStringLiteral("Duplicata Servico"), QStringLiteral("Duplicata Serviço")},
        {QStringLiteral("Duplicata Servico Indicação"), QStringLiteral("Duplicata Serviço Indicação")},
    };
    return lista;
}

std::optional<PassoSemente> passoGrafiaEspecies(db::Database& banco, const Estrutura& atual)
{
    if (!temColuna(atual, campos::Cfgboleto::TABELA, campos::Cfgboleto::Especie) || contarAntigas(banco) == 0)
        return std::nullopt;
    return PassoSemente{QStringLiteral("grafia das espécies das contas de boleto"), corrigir};
}

} // namespace migrel
