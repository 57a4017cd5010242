// The registry's one list of protected data (esquema.h). Kept apart from the
// table declarations, which build the column-name header and cannot use it.
#include "modelo/campos.h"
#include "modelo/esquema.h"

namespace esquema {

namespace {

QString semExtensao(const QString& tabela)
{
    QString nome = tabela.trimmed();
    if (nome.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        nome.chop(3);
    return nome;
}

} // namespace

const QList<DadoProtegido>& dadosProtegidos()
{
    static const QList<DadoProtegido> lista = {
        {QString::fromLatin1(campos::Security::TABELA), {}},
        {QString::fromLatin1(campos::CfgEmail::TABELA), {}},
        {QString::fromLatin1(campos::backup::TABELA), {}},
        {QString::fromLatin1(campos::Configuracoes::TABELA), QString::fromLatin1(campos::Configuracoes::Backup_user)},
        {QString::fromLatin1(campos::Configuracoes::TABELA), QString::fromLatin1(campos::Configuracoes::Backup_senha)},
    };
    return lista;
}

bool tabelaProtegida(const QString& tabela)
{
    const QString nome = semExtensao(tabela);
    for (const DadoProtegido& d : dadosProtegidos())
        if (d.coluna.isEmpty() && d.tabela.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool colunaProtegida(const QString& tabela, const QString& coluna)
{
    if (tabelaProtegida(tabela))
        return true;
    const QString nome = semExtensao(tabela);
    for (const DadoProtegido& d : dadosProtegidos())
        if (!d.coluna.isEmpty() && d.tabela.compare(nome, Qt::CaseInsensitive) == 0 &&
            d.coluna.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList colunasProtegidas(const QString& tabela)
{
    QStringList r;
    const QString nome = semExtensao(tabela);
    for (const DadoProtegido& d : dadosProtegidos())
        if (!d.coluna.isEmpty() && d.tabela.compare(nome, Qt::CaseInsensitive) == 0)
            r << d.coluna;
    return r;
}

} // namespace esquema
