#include "tests/support/regras_teste.h"

#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <ostream>

namespace regrasteste {

void PrintTo(const LinhaLog& l, std::ostream* os)
{
    *os << (l.tabela + QLatin1Char(' ') + l.operacao + QLatin1Char(' ') + l.referencia + QStringLiteral(" [") +
            l.campo1 + QLatin1Char('|') + l.campo2 + QStringLiteral("] ") + l.usuario)
               .toStdString();
}

QList<LinhaLog> lerLog(db::Database& banco, const QString& tabela)
{
    QString sql = QStringLiteral("SELECT * FROM log");
    if (!tabela.isEmpty())
        sql += QStringLiteral(" WHERE tabela = ?");
    db::Query q(banco, sql + QStringLiteral(" ORDER BY codigo"));
    q.setTipos(*esquema::porTabela(QStringLiteral("log")));
    if (!tabela.isEmpty())
        q.addBindValue(tabela);
    q.open();
    QList<LinhaLog> r;
    for (; !q.eof(); q.next()) {
        LinhaLog l;
        l.usuario = q.campo(QStringLiteral("Usuario")).asString();
        l.data = q.campo(QStringLiteral("Data")).asDate();
        l.hora = q.campo(QStringLiteral("Hora")).asTime();
        l.tabela = q.campo(QStringLiteral("Tabela")).asString();
        l.operacao = q.campo(QStringLiteral("Operacao")).asString();
        l.referencia = q.campo(QStringLiteral("Referencia")).asString();
        l.campo1 = q.campo(QStringLiteral("Campo1")).asString();
        l.campo2 = q.campo(QStringLiteral("Campo2")).asString();
        r << l;
    }
    return r;
}

int contar(db::Database& banco, const QString& tabela)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

void gravar(db::Table& t, const QVariantMap& valores)
{
    ASSERT_TRUE(t.append());
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        t.campo(it.key()).setValue(it.value());
    ASSERT_TRUE(t.post()) << t.objeto().toStdString();
}

int criarUsuario(db::Database& banco, const QString& usuario, bool exclusivo, bool impressao)
{
    banco.executar(
        QStringLiteral("INSERT INTO security (usuario, nivel, leitura, impressao, exclusivo) VALUES (?, ?, ?, ?, ?)"),
        {usuario, 5.0, false, impressao, exclusivo});
    return banco.valor(QStringLiteral("SELECT codigo FROM security WHERE usuario = ?"), {usuario}).toInt();
}

int criarCorretor(db::Database& banco, const QString& nome)
{
    banco.executar(QStringLiteral("INSERT INTO corretores (corretor) VALUES (?)"), {nome});
    return banco.valor(QStringLiteral("SELECT codigo FROM corretores WHERE corretor = ?"), {nome}).toInt();
}

} // namespace regrasteste
