#include "platform/db/trava.h"

#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"

#include <QtCore/QRegularExpression>

namespace db {

int travarLinhas(Database& banco, const QString& tabela, const QString& coluna, const QVariant& valor)
{
    if (banco.nivelTransacao() == 0)
        throw Erro(TipoErro::Estado, QStringLiteral("Uma linha só pode ser travada dentro de uma transação."));
    // Names are the program's own declarations; still, only plain names go into the statement.
    static const QRegularExpression nome(QStringLiteral("^\\w+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (!nome.match(tabela).hasMatch() || !nome.match(coluna).hasMatch())
        throw Erro(TipoErro::Estado, QStringLiteral("Nome de tabela ou coluna inválido: %1.%2").arg(tabela, coluna));
    QString sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 = ?")
                      .arg(identificador(tabela), identificador(coluna));
    if (banco.ehPostgres())
        sql += QStringLiteral(" FOR UPDATE");
    sql += QStringLiteral(") AS travadas");
    return banco.valor(sql, {valor}).toInt();
}

} // namespace db
