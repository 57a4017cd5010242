#include "platform/db/guarda_leitura.h"

#include "platform/db/database_p.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtSql/QSqlDriver>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

sqlite3* handleSqlite(Database& banco)
{
    const QVariant v = banco.impl().con.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

PGconn* handlePostgres(Database& banco)
{
    const QVariant v = banco.impl().con.driver()->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(v.constData());
    return nullptr;
}

QString texto(const char* c)
{
    return c ? QString::fromUtf8(c) : QString();
}

} // namespace

// ---- GuardaLeitura ----------------------------------------------------------

struct GuardaLeitura::Estado {
    Permissao permitido;
    QString recusa;
    bool dado = false;
    bool catalogo = false; // the guard itself reads the catalogue (table_info, index_info)
};

namespace {

QString nomeAcao(int acao, const char* a3)
{
    switch (acao) {
    case SQLITE_PRAGMA:
        return QStringLiteral("PRAGMA ") + texto(a3);
    case SQLITE_ATTACH:
        return QStringLiteral("ATTACH");
    case SQLITE_DETACH:
        return QStringLiteral("DETACH");
    case SQLITE_INSERT:
        return QStringLiteral("INSERT ") + texto(a3);
    case SQLITE_UPDATE:
        return QStringLiteral("UPDATE ") + texto(a3);
    case SQLITE_DELETE:
        return QStringLiteral("DELETE ") + texto(a3);
    case SQLITE_TRANSACTION:
        return QStringLiteral("TRANSACTION");
    case SQLITE_SAVEPOINT:
        return QStringLiteral("SAVEPOINT");
    case SQLITE_FUNCTION:
        return QStringLiteral("FUNCTION");
    default:
        return QStringLiteral("comando %1").arg(acao);
    }
}

int autorizar(void* dados, int acao, const char* a3, const char* a4, const char*, const char*)
{
    auto* e = static_cast<GuardaLeitura::Estado*>(dados);
    if (e->catalogo)
        return SQLITE_OK;
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        // Extensions would bring code of their own, and fts3_tokenizer takes a
        // pointer from its argument; every other built-in function only reads.
        if (a4 && (qstricmp(a4, "load_extension") == 0 || qstricmp(a4, "fts3_tokenizer") == 0))
            break;
        return SQLITE_OK;
    case SQLITE_READ: {
        const QString tabela = texto(a3).toLower();
        const QString coluna = texto(a4).toLower();
        if (e->permitido && !e->permitido(tabela, coluna)) {
            e->recusa = coluna.isEmpty() ? tabela : tabela + QLatin1Char('.') + coluna;
            e->dado = true;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    }
    default:
        break;
    }
    e->recusa = nomeAcao(acao, acao == SQLITE_FUNCTION ? a4 : a3);
    e->dado = false;
    return SQLITE_DENY;
}

} // namespace

GuardaLeitura::GuardaLeitura(Database& banco, Permissao permitido)
    : QObject(&banco), m_banco(&banco), m_estado(std::make_unique<Estado>())
{
    m_estado->permitido = std::move(permitido);
    // The guard is a child of the connection and is destroyed after it: it lets
    // go of the connection while the connection says it is closing (its state
    // is still there then), on every backend.
    connect(&banco, &Database::fechando, this, &GuardaLeitura::soltar);
    if (banco.backend() != Backend::SQLite)
        return;
    sqlite3* h = handleSqlite(banco);
    if (!h)
        throw Erro(TipoErro::Conexao, QStringLiteral("Não foi possível preparar o banco de dados SQLite."));
    // Statements prepared before this point are expired by SQLite and compiled
    // again, through the callback, when next used.
    sqlite3_set_authorizer(h, &autorizar, m_estado.get());
}

GuardaLeitura& GuardaLeitura::de(Database& banco, Permissao permitido)
{
    if (auto* g = banco.findChild<GuardaLeitura*>(QString(), Qt::FindDirectChildrenOnly)) {
        g->m_estado->permitido = std::move(permitido);
        g->limpar();
        return *g;
    }
    return *new GuardaLeitura(banco, std::move(permitido));
}

GuardaLeitura::~GuardaLeitura()
{
    soltar();
}

void GuardaLeitura::soltar()
{
    if (m_banco && m_banco->backend() == Backend::SQLite)
        if (sqlite3* h = handleSqlite(*m_banco))
            sqlite3_set_authorizer(h, nullptr, nullptr);
    m_banco = nullptr;
}

QString GuardaLeitura::recusa() const
{
    return m_estado->recusa;
}

bool GuardaLeitura::recusouDado() const
{
    return m_estado->dado;
}

void GuardaLeitura::limpar()
{
    m_estado->recusa.clear();
    m_estado->dado = false;
}

bool GuardaLeitura::maisDeUmComando(const QString& sql)
{
    if (!m_banco || m_banco->backend() != Backend::SQLite)
        return false;
    sqlite3* h = handleSqlite(*m_banco);
    if (!h)
        return false;
    const QByteArray texto = sql.toUtf8();
    const char* resto = texto.constData();
    const char* fim = resto + texto.size();
    int comandos = 0;
    // SQLite's own parser walks the text statement by statement; blanks and
    // comments give no statement. What fails to compile counts as one more.
    while (resto < fim) {
        sqlite3_stmt* st = nullptr;
        const char* seguinte = nullptr;
        const int rc = sqlite3_prepare_v2(h, resto, int(fim - resto), &st, &seguinte);
        if (st) {
            ++comandos;
            sqlite3_finalize(st);
        }
        if (rc != SQLITE_OK) {
            ++comandos;
            break;
        }
        if (!seguinte || seguinte <= resto)
            break;
        resto = seguinte;
        if (comandos > 1)
            break;
    }
    limpar();
    return comandos > 1;
}

std::optional<QStringList> GuardaLeitura::parametros(const QString& sql)
{
    if (!m_banco || m_banco->backend() != Backend::SQLite)
        return std::nullopt;
    sqlite3* h = handleSqlite(*m_banco);
    if (!h)
        return std::nullopt;
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &st, nullptr);
    limpar();
    if (rc != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    QStringList nomes;
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        const char* nome = sqlite3_bind_parameter_name(st, i);
        nomes << (nome ? QString::fromUtf8(nome) : QString());
    }
    sqlite3_finalize(st);
    return nomes;
}

namespace {

// One row of the catalogue as the compiled program names it: a table or index
// by its root page.
struct Raiz {
    QString tabela;        // the table (of an index: its table)
    bool indice = false;
    bool protegida = false; // the whole b-tree holds protected data
    QSet<int> colunas;      // a table's protected columns, by position
    QStringList nomes;      // a table's columns, by position
};

class Comando {
public:
    Comando(sqlite3* h, const QByteArray& sql)
    {
        m_rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &m_st, nullptr);
    }
    ~Comando() { sqlite3_finalize(m_st); }
    bool ok() const { return m_rc == SQLITE_OK && m_st; }
    bool linha() { return sqlite3_step(m_st) == SQLITE_ROW; }
    QString texto(int i) const { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, i))); }
    int inteiro(int i) const { return sqlite3_column_int(m_st, i); }
    void ligar(int i, const QString& v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    void reiniciar() { sqlite3_reset(m_st); }

private:
    sqlite3_stmt* m_st = nullptr;
    int m_rc = SQLITE_ERROR;
};

// OP_Open*'s P5 flag: P2 is a register holding the root page, not the page.
constexpr int OpflagP2EhRegistro = 0x10;

} // namespace

QString GuardaLeitura::programaLeProtegido(const QString& sql)
{
    if (!m_banco || m_banco->backend() != Backend::SQLite || !m_estado->permitido)
        return {};
    sqlite3* h = handleSqlite(*m_banco);
    if (!h)
        return {};
    // The catalogue of the main database, read by the guard itself: every
    // table's and index's root page, and what of it is protected.
    QHash<int, Raiz> raizes;
    {
        m_estado->catalogo = true;
        struct Volta {
            Estado* e;
            ~Volta() { e->catalogo = false; }
        } volta{m_estado.get()};
        Comando catalogo(h, "SELECT type, name, tbl_name, rootpage FROM main.sqlite_schema "
                            "WHERE rootpage > 0 AND type IN ('table', 'index')");
        Comando colunasTabela(h, "SELECT cid, name FROM pragma_table_info(?) ORDER BY cid");
        Comando colunasIndice(h, "SELECT name FROM pragma_index_info(?)");
        if (!catalogo.ok() || !colunasTabela.ok() || !colunasIndice.ok())
            return QStringLiteral("sqlite_schema");
        struct Indice {
            QString nome;
            int raiz;
        };
        QHash<QString, QList<Indice>> indicesDaTabela;
        while (catalogo.linha()) {
            const QString tipo = catalogo.texto(0);
            const QString tabela = catalogo.texto(2).toLower();
            const int raiz = catalogo.inteiro(3);
            Raiz r;
            r.tabela = tabela;
            r.protegida = !m_estado->permitido(tabela, QString());
            if (tipo == QLatin1String("index")) {
                r.indice = true;
                indicesDaTabela[tabela] << Indice{catalogo.texto(1), raiz};
            } else if (!r.protegida) {
                colunasTabela.ligar(1, tabela);
                while (colunasTabela.linha()) {
                    const QString coluna = colunasTabela.texto(1).toLower();
                    r.nomes << coluna;
                    if (!m_estado->permitido(tabela, coluna))
                        r.colunas.insert(colunasTabela.inteiro(0));
                }
                colunasTabela.reiniciar();
            }
            raizes.insert(raiz, r);
        }
        // An index of a table with protected columns that holds one of them is
        // protected as a whole (a covering index reads the value itself).
        for (auto it = indicesDaTabela.begin(); it != indicesDaTabela.end(); ++it) {
            const Raiz* tabela = nullptr;
            for (const Raiz& r : std::as_const(raizes))
                if (!r.indice && r.tabela == it.key())
                    tabela = &r;
            for (const Indice& i : it.value()) {
                Raiz& ri = raizes[i.raiz];
                if (!tabela || tabela->protegida) {
                    ri.protegida = ri.protegida || !tabela || tabela->protegida;
                    continue;
                }
                if (tabela->colunas.isEmpty())
                    continue;
                colunasIndice.ligar(1, i.nome);
                while (colunasIndice.linha())
                    if (!m_estado->permitido(it.key(), colunasIndice.texto(0).toLower()))
                        ri.protegida = true;
                colunasIndice.reiniciar();
            }
        }
    }
    // The compiled program of the statement (nothing runs): every b-tree it
    // opens and every column it reads from a table's cursor.
    Comando programa(h, QByteArrayLiteral("EXPLAIN ") + sql.toUtf8());
    limpar();
    if (!programa.ok())
        return {}; // does not compile: the run itself says why
    QHash<int, int> cursores; // cursor -> root page
    while (programa.linha()) {
        const QString op = programa.texto(1);
        const int p1 = programa.inteiro(2);
        const int p2 = programa.inteiro(3);
        const int p3 = programa.inteiro(4);
        const int p5 = programa.inteiro(6);
        if (op == QLatin1String("OpenRead") || op == QLatin1String("ReopenIdx") || op == QLatin1String("OpenWrite")) {
            if (p3 != 0)
                continue; // the temporary database holds nothing of the agency's
            if (p5 & OpflagP2EhRegistro)
                return QStringLiteral("sqlite_schema");
            const auto it = raizes.constFind(p2);
            if (it == raizes.constEnd())
                return QStringLiteral("sqlite_schema");
            if (it->protegida)
                return it->tabela;
            cursores.insert(p1, p2);
        } else if (op == QLatin1String("OpenDup")) {
            if (cursores.contains(p2))
                cursores.insert(p1, cursores.value(p2));
        } else if (op == QLatin1String("Column") || op == QLatin1String("RowData")) {
            const auto c = cursores.constFind(p1);
            if (c == cursores.constEnd())
                continue;
            const Raiz& r = raizes[c.value()];
            if (r.indice || r.colunas.isEmpty())
                continue;
            if (op == QLatin1String("RowData") || r.colunas.contains(p2))
                return r.tabela + QLatin1Char('.') +
                       (op == QLatin1String("RowData") ? r.nomes.value(*r.colunas.begin()) : r.nomes.value(p2));
        }
    }
    return {};
}

// ---- planoPostgres ----------------------------------------------------------

QByteArray planoPostgres(Database& banco, const QString& sql, const QVariantList& valores)
{
    PGconn* con = banco.backend() == Backend::PostgreSQL ? handlePostgres(banco) : nullptr;
    if (!con)
        throw Erro(TipoErro::Conexao, QStringLiteral("A conexão não é de um servidor PostgreSQL."));
    const QByteArray comando = QStringLiteral("EXPLAIN (VERBOSE, FORMAT JSON) ").append(sql).toUtf8();
    // Values travel as text with their type, so that the server reads them as
    // the run will (a number is compared as a number).
    std::vector<QByteArray> textos;
    std::vector<const char*> ponteiros;
    std::vector<Oid> tipos;
    textos.reserve(valores.size());
    for (const QVariant& v : valores) {
        Oid tipo = 0;
        QByteArray t;
        switch (v.typeId()) {
        case QMetaType::Bool:
            tipo = 16;
            t = v.toBool() ? "true" : "false";
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            tipo = 20;
            t = QByteArray::number(v.toLongLong());
            break;
        case QMetaType::Double:
            tipo = 1700;
            t = QByteArray::number(v.toDouble(), 'g', 17);
            break;
        case QMetaType::QDate:
            tipo = 1082;
            t = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::QDateTime:
            tipo = 1114;
            t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
            break;
        default:
            t = v.toString().toUtf8();
            break;
        }
        tipos.push_back(tipo);
        textos.push_back(v.isNull() ? QByteArray() : t);
        ponteiros.push_back(v.isNull() ? nullptr : textos.back().constData());
    }
    PGresult* r = PQexecParams(con, comando.constData(), static_cast<int>(ponteiros.size()), tipos.data(),
                               ponteiros.data(), nullptr, nullptr, 0);
    const std::unique_ptr<PGresult, void (*)(PGresult*)> dono(r, &PQclear);
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK) {
        const QString erro = r ? texto(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : texto(PQerrorMessage(con));
        const QString estado = r ? texto(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
        throw Erro(TipoErro::Comando, QStringLiteral("O servidor recusou o comando."),
                   QStringLiteral("%1 [%2] %3\nComando: %4").arg(banco.descricao(), estado, erro.trimmed(), sql));
    }
    QByteArray plano;
    for (int i = 0; i < PQntuples(r); ++i)
        plano += PQgetvalue(r, i, 0);
    return plano;
}

// ---- Interruptor ------------------------------------------------------------

struct Interruptor::Estado {
    QMutex trava;
    sqlite3* sqlite = nullptr;
    PGcancel* cancelar = nullptr;
};

Interruptor::Interruptor(Database& banco) : m_estado(std::make_unique<Estado>())
{
    if (banco.backend() == Backend::SQLite)
        m_estado->sqlite = handleSqlite(banco);
    else if (PGconn* con = handlePostgres(banco))
        m_estado->cancelar = PQgetCancel(con);
}

Interruptor::~Interruptor()
{
    QMutexLocker l(&m_estado->trava);
    if (m_estado->cancelar)
        PQfreeCancel(m_estado->cancelar);
}

void Interruptor::interromper()
{
    QMutexLocker l(&m_estado->trava);
    if (m_estado->sqlite)
        sqlite3_interrupt(m_estado->sqlite);
    if (m_estado->cancelar) {
        char erro[256] = {};
        // A request the server does not take leaves the statement running to its end.
        PQcancel(m_estado->cancelar, erro, sizeof erro);
    }
}

} // namespace db
