#include "platform/db/mdb.h"

#include "platform/os/arquivo_privado.h"
#include "platform/text/currency.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimeZone>
#include <QtCore/QtEndian>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <mdbtools.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mdb {

namespace {

// Room for the longest text or memo value, in UTF-8 bytes (a memo of 65,535
// characters of three bytes each fits).
constexpr std::size_t TamanhoTexto = 256 * 1024;
// Room for one page of an OLE object as the library copies it piece by piece.
constexpr std::size_t TamanhoBufferOle = 2 * MDB_PGSIZE;

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

TipoColuna tipoDe(int tipoMdb)
{
    switch (tipoMdb) {
    case MDB_BOOL:
        return TipoColuna::Booleano;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return TipoColuna::Inteiro;
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return TipoColuna::Real;
    case MDB_MONEY:
        return TipoColuna::Moeda;
    case MDB_NUMERIC:
        return TipoColuna::Numerico;
    case MDB_DATETIME:
        return TipoColuna::DataHora;
    case MDB_TEXT:
    case MDB_MEMO:
        return TipoColuna::Texto;
    case MDB_BINARY:
    case MDB_OLE:
        return TipoColuna::Binario;
    default:
        return TipoColuna::Outro;
    }
}

template <typename T>
T lerLE(const unsigned char* p)
{
    return qFromLittleEndian<T>(p);
}

// An Access date: days since 30/12/1899 (the sign on the whole part only), the
// fraction the time of day.
QVariant dataHora(double valor)
{
    if (!std::isfinite(valor) || std::fabs(valor) > 1e8)
        return {};
    const double dias = std::trunc(valor);
    qint64 ms = std::llround(std::fabs(valor - dias) * 86400000.0);
    qint64 d = static_cast<qint64>(dias);
    if (ms >= 86400000) {
        ms -= 86400000;
        d += 1;
    }
    const QDate data = QDate(1899, 12, 30).addDays(d);
    return QDateTime(data, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), QTimeZone::utc());
}

QString textoDaBiblioteca(char* texto)
{
    if (!texto)
        return {};
    QString s = QString::fromUtf8(texto);
    g_free(texto);
    return s;
}

// A table definition read from the file, with its columns (and indexes when
// asked), freed on leaving the scope.
class TabelaLida {
public:
    TabelaLida(MdbCatalogEntry* entrada, const QString& caminho, bool comIndices) : m_tabela(mdb_read_table(entrada))
    {
        if (!m_tabela || !mdb_read_columns(m_tabela))
            throw ErroMdb(QStringLiteral("A tabela %1 do arquivo %2 não pôde ser lida.")
                              .arg(QString::fromUtf8(entrada->object_name), nativo(caminho)));
        if (comIndices)
            mdb_read_indices(m_tabela);
    }
    ~TabelaLida()
    {
        if (m_tabela) {
            for (unsigned i = 0; i < m_tabela->num_cols; ++i)
                coluna(i)->bind_ptr = nullptr; // the buffers are ours
            mdb_free_tabledef(m_tabela);
        }
    }
    TabelaLida(const TabelaLida&) = delete;
    TabelaLida& operator=(const TabelaLida&) = delete;

    MdbTableDef* operator->() const { return m_tabela; }
    MdbTableDef* get() const { return m_tabela; }
    MdbColumn* coluna(unsigned i) const { return static_cast<MdbColumn*>(g_ptr_array_index(m_tabela->columns, i)); }

private:
    MdbTableDef* m_tabela;
};

} // namespace

ErroMdb::ErroMdb(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

struct ArquivoMdb::Dados {
    QString caminho;
    MdbHandle* mdb = nullptr;

    MdbCatalogEntry* entrada(const QString& tabela) const
    {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && mdb_is_user_table(e) &&
                QString::fromUtf8(e->object_name).compare(tabela, Qt::CaseInsensitive) == 0)
                return e;
        }
        throw ErroMdb(QStringLiteral("A tabela %1 não existe no arquivo %2.").arg(tabela, nativo(caminho)));
    }

    QVariant valor(MdbColumn* col) const
    {
        if (col->col_type == MDB_BOOL)
            return QVariant(col->cur_value_len == 0); // kept in the null bit: clear means true
        const int inicio = col->cur_value_start;
        const int tamanho = col->cur_value_len;
        if (tamanho <= 0)
            return {};
        const unsigned char* p = mdb->pg_buf + inicio;
        switch (col->col_type) {
        case MDB_BYTE:
            return QVariant(qint64(p[0]));
        case MDB_INT:
            return QVariant(qint64(lerLE<qint16>(p)));
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return QVariant(qint64(lerLE<qint32>(p)));
        case MDB_FLOAT:
            return QVariant(double(lerLE<float>(p)));
        case MDB_DOUBLE:
            return QVariant(lerLE<double>(p));
        case MDB_MONEY:
            return QVariant::fromValue(Currency::fromRaw(lerLE<qint64>(p)));
        case MDB_DATETIME:
            return dataHora(lerLE<double>(p));
        case MDB_NUMERIC:
            return textoDaBiblioteca(mdb_numeric_to_string(mdb, inicio, col->col_scale, col->col_prec));
        case MDB_BINARY:
            return QByteArray(reinterpret_cast<const char*>(p), tamanho);
        case MDB_OLE: {
            std::size_t n = 0;
            void* dados = mdb_ole_read_full(mdb, col, &n);
            QByteArray r(static_cast<const char*>(dados), static_cast<qsizetype>(n));
            std::free(dados);
            return r;
        }
        case MDB_TEXT:
        case MDB_MEMO: {
            QString s = textoDaBiblioteca(mdb_col_to_string(mdb, mdb->pg_buf, inicio, col->col_type, tamanho));
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        default:
            return textoDaBiblioteca(mdb_col_to_string(mdb, mdb->pg_buf, inicio, col->col_type, tamanho));
        }
    }
};

ArquivoMdb::ArquivoMdb(const QString& caminho) : d(std::make_unique<Dados>())
{
    d->caminho = caminho;
    if (!QFileInfo(caminho).isFile())
        throw ErroMdb(QStringLiteral("O arquivo %1 não foi encontrado.").arg(nativo(caminho)));
    if (!QFileInfo(caminho).isReadable())
        throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser lido.").arg(nativo(caminho)));
    d->mdb = mdb_open(QFile::encodeName(caminho).constData(), MDB_NOFLAGS);
    if (!d->mdb)
        throw ErroMdb(
            QStringLiteral("O arquivo %1 não é um banco de dados do Access ou está danificado.").arg(nativo(caminho)));
    // The catalogue is read with the library's own small text buffer: reading
    // it takes a buffer for every property it finds, and a damaged file may
    // claim very many.
    if (!mdb_read_catalog(d->mdb, MDB_ANY)) {
        mdb_close(d->mdb);
        throw ErroMdb(QStringLiteral("O catálogo de tabelas do arquivo %1 não pôde ser lido.").arg(nativo(caminho)));
    }
    mdb_set_bind_size(d->mdb, TamanhoTexto);
}

ArquivoMdb::~ArquivoMdb()
{
    if (d->mdb)
        mdb_close(d->mdb);
}

QString ArquivoMdb::caminho() const
{
    return d->caminho;
}

int ArquivoMdb::versaoJet() const
{
    return d->mdb->f->jet_version == MDB_VER_JET3 ? 3 : int(d->mdb->f->jet_version) + 3;
}

QStringList ArquivoMdb::tabelas() const
{
    QStringList r;
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d->mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            r << QString::fromUtf8(e->object_name);
    }
    return r;
}

bool ArquivoMdb::temTabela(const QString& tabela) const
{
    return tabelas().contains(tabela, Qt::CaseInsensitive);
}

QList<Coluna> ArquivoMdb::colunas(const QString& tabela) const
{
    TabelaLida t(d->entrada(tabela), d->caminho, false);
    QList<Coluna> r;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const MdbColumn* c = t.coluna(i);
        r.append({QString::fromUtf8(c->name), tipoDe(c->col_type), c->col_size});
    }
    return r;
}

QStringList ArquivoMdb::nomesColunas(const QString& tabela) const
{
    QStringList r;
    for (const Coluna& c : colunas(tabela))
        r << c.nome;
    return r;
}

QList<Indice> ArquivoMdb::indices(const QString& tabela) const
{
    TabelaLida t(d->entrada(tabela), d->caminho, true);
    QList<Indice> r;
    if (!t->indices)
        return r;
    for (unsigned i = 0; i < t->indices->len; ++i) {
        const auto* idx = static_cast<const MdbIndex*>(g_ptr_array_index(t->indices, i));
        if (idx->index_type == 2) // the reference side of a relationship
            continue;
        Indice ind;
        ind.nome = QString::fromUtf8(idx->name);
        ind.primario = idx->index_type == 1;
        ind.unico = ind.primario || (idx->flags & MDB_IDX_UNIQUE);
        for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            const int n = idx->key_col_num[k];
            if (n >= 1 && n <= int(t->num_cols))
                ind.colunas << QString::fromUtf8(t.coluna(unsigned(n - 1))->name);
        }
        if (!ind.colunas.isEmpty())
            r << ind;
    }
    return r;
}

void ArquivoMdb::lerLinhas(const QString& tabela, const std::function<bool(const QVariantList&)>& linha) const
{
    TabelaLida t(d->entrada(tabela), d->caminho, false);
    // OLE objects are read through a bound buffer; nothing else is bound (values
    // are taken straight from the page).
    std::vector<QByteArray> buffers;
    buffers.reserve(t->num_cols);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn* c = t.coluna(i);
        if (c->col_type == MDB_OLE) {
            buffers.emplace_back(static_cast<qsizetype>(TamanhoBufferOle), '\0');
            c->bind_ptr = buffers.back().data();
        }
    }
    mdb_rewind_table(t.get());
    QVariantList valores;
    while (mdb_fetch_row(t.get())) {
        valores.clear();
        valores.reserve(t->num_cols);
        for (unsigned i = 0; i < t->num_cols; ++i)
            valores << d->valor(t.coluna(i));
        if (!linha(valores))
            break;
    }
}

QList<QVariantList> ArquivoMdb::linhas(const QString& tabela) const
{
    QList<QVariantList> r;
    lerLinhas(tabela, [&r](const QVariantList& v) {
        r << v;
        return true;
    });
    return r;
}

// ---------------------------------------------------------------------------
// The SQLite cache.

namespace {

const QString TabelaOrigem = QStringLiteral("nivo_origem_cache");

QString aspas(const QString& nome)
{
    QString r = nome;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString tipoSqlite(TipoColuna t)
{
    switch (t) {
    case TipoColuna::Booleano:
    case TipoColuna::Inteiro:
        return QStringLiteral("INTEGER");
    case TipoColuna::Real:
    case TipoColuna::Moeda:
        return QStringLiteral("REAL");
    case TipoColuna::Numerico:
        return QStringLiteral("NUMERIC");
    case TipoColuna::Binario:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QVariant paraSqlite(const QVariant& v)
{
    if (v.isNull())
        return v;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    if (v.metaType() == QMetaType::fromType<QDateTime>()) {
        const QDateTime dt = v.toDateTime();
        return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool() ? 1 : 0;
    return v;
}

struct Origem {
    qint64 tamanho = -1;
    qint64 modificado = -1;
    QString tabelas;
};

Origem origemDe(const QString& arquivoMdb, const QStringList& tabelas)
{
    const QFileInfo info(arquivoMdb);
    Origem o;
    o.tamanho = info.size();
    o.modificado = info.lastModified().toMSecsSinceEpoch();
    o.tabelas = tabelas.join(QLatin1Char('\n'));
    return o;
}

QString novoNomeConexao()
{
    static QAtomicInteger<quint64> contador;
    return QStringLiteral("nivo-cache-mdb-%1").arg(contador.fetchAndAddRelaxed(1));
}

// A QSQLITE connection removed when leaving the scope.
class Conexao {
public:
    Conexao(const QString& arquivo, bool somenteLeitura) : m_nome(novoNomeConexao())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
        db.setDatabaseName(arquivo);
        if (somenteLeitura)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_aberta = db.open();
    }
    ~Conexao()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool aberta() const { return m_aberta; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_nome, false); }

private:
    QString m_nome;
    bool m_aberta = false;
};

Origem origemGravada(const QString& cacheSqlite)
{
    Origem o;
    if (!QFileInfo(cacheSqlite).isFile())
        return o;
    Conexao c(cacheSqlite, true);
    if (!c.aberta())
        return o;
    QSqlQuery q(c.db());
    if (!q.exec(QStringLiteral("SELECT chave, valor FROM ") + TabelaOrigem))
        return o;
    while (q.next()) {
        const QString chave = q.value(0).toString();
        if (chave == QLatin1String("tamanho"))
            o.tamanho = q.value(1).toLongLong();
        else if (chave == QLatin1String("modificado"))
            o.modificado = q.value(1).toLongLong();
        else if (chave == QLatin1String("tabelas"))
            o.tabelas = q.value(1).toString();
    }
    return o;
}

void executar(QSqlQuery& q, const QString& sql, const QString& cache)
{
    if (!q.exec(sql))
        throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(nativo(cache), q.lastError().text()));
}

void copiarTabela(const ArquivoMdb& origem, const QString& tabela, QSqlDatabase& db, const QString& cache)
{
    const QList<Coluna> colunas = origem.colunas(tabela);
    QStringList definicoes;
    QStringList marcadores;
    for (const Coluna& c : colunas) {
        definicoes << aspas(c.nome) + QLatin1Char(' ') + tipoSqlite(c.tipo);
        marcadores << QStringLiteral("?");
    }
    QSqlQuery q(db);
    executar(q, QStringLiteral("CREATE TABLE %1 (%2)").arg(aspas(tabela), definicoes.join(QStringLiteral(", "))),
             cache);

    QSqlQuery insercao(db);
    if (!insercao.prepare(
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(aspas(tabela), marcadores.join(QLatin1Char(',')))))
        throw ErroMdb(
            QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(nativo(cache), insercao.lastError().text()));
    origem.lerLinhas(tabela, [&](const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i)
            insercao.bindValue(i, paraSqlite(valores[i]));
        if (!insercao.exec())
            throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                              .arg(nativo(cache), insercao.lastError().text()));
        return true;
    });
}

void criarIndice(QSqlDatabase& db, const QString& tabela, const QStringList& colunas, int numero, const QString& cache)
{
    QStringList lista;
    for (const QString& c : colunas)
        lista << aspas(c);
    QSqlQuery q(db);
    executar(q,
             QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                 .arg(aspas(QStringLiteral("nivo_indice_%1").arg(numero)), aspas(tabela), lista.join(QLatin1Char(','))),
             cache);
}

void sincronizarArquivo(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool cacheAtualizado(const QString& arquivoMdb, const QString& cacheSqlite, const QStringList& tabelas)
{
    if (!QFileInfo(arquivoMdb).isFile())
        return false;
    const Origem atual = origemDe(arquivoMdb, tabelas);
    const Origem gravada = origemGravada(cacheSqlite);
    return gravada.tamanho == atual.tamanho && gravada.modificado == atual.modificado &&
           gravada.tabelas == atual.tabelas;
}

bool construirCache(const QString& arquivoMdb, const QString& cacheSqlite, const QStringList& tabelas,
                    const QList<IndiceCache>& indicesExtras)
{
    if (cacheAtualizado(arquivoMdb, cacheSqlite, tabelas))
        return false;

    const ArquivoMdb origem(arquivoMdb);
    for (const QString& t : tabelas)
        if (!origem.temTabela(t))
            throw ErroMdb(QStringLiteral("A tabela %1 não existe no arquivo %2.").arg(t, nativo(arquivoMdb)));
    for (const IndiceCache& i : indicesExtras) {
        // Checked here: SQLite would take an unknown quoted column name for a text.
        bool valido = tabelas.contains(i.tabela, Qt::CaseInsensitive) && !i.colunas.isEmpty();
        const QStringList existentes = valido ? origem.nomesColunas(i.tabela) : QStringList();
        for (const QString& c : i.colunas)
            valido = valido && existentes.contains(c, Qt::CaseInsensitive);
        if (!valido)
            throw ErroMdb(QStringLiteral("O índice pedido (%1: %2) não corresponde às colunas copiadas para %3.")
                              .arg(i.tabela, i.colunas.join(QStringLiteral(", ")), nativo(cacheSqlite)));
    }
    const Origem registro = origemDe(arquivoMdb, tabelas);

    const QFileInfo destino(cacheSqlite);
    privado::criarPasta(destino.absolutePath());
    QString temporario;
    {
        QTemporaryFile t(destino.absoluteFilePath() + QStringLiteral(".novo-XXXXXX"));
        t.setAutoRemove(false);
        if (!t.open())
            throw ErroMdb(
                QStringLiteral("O arquivo %1 não pôde ser criado: %2").arg(nativo(cacheSqlite), t.errorString()));
        temporario = t.fileName();
    }
    privado::proteger(temporario); // 0600, or the group of a shared folder
    auto removerTemporario = [&temporario] {
        QFile::remove(temporario);
        QFile::remove(temporario + QStringLiteral("-journal"));
    };

    try {
        {
            Conexao c(temporario, false);
            if (!c.aberta())
                throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser criado: %2")
                                  .arg(nativo(cacheSqlite), c.db().lastError().text()));
            QSqlDatabase db = c.db();
            QSqlQuery q(db);
            // The file is not in use until complete: no journal needed while building.
            executar(q, QStringLiteral("PRAGMA journal_mode=OFF"), cacheSqlite);
            executar(q, QStringLiteral("PRAGMA synchronous=OFF"), cacheSqlite);
            if (!db.transaction())
                throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                                  .arg(nativo(cacheSqlite), db.lastError().text()));
            int numero = 0;
            for (const QString& t : tabelas) {
                copiarTabela(origem, t, db, cacheSqlite);
                for (const Indice& i : origem.indices(t))
                    criarIndice(db, t, i.colunas, ++numero, cacheSqlite);
            }
            for (const IndiceCache& i : indicesExtras)
                criarIndice(db, i.tabela, i.colunas, ++numero, cacheSqlite);

            executar(q, QStringLiteral("CREATE TABLE %1 (chave TEXT PRIMARY KEY, valor TEXT)").arg(TabelaOrigem),
                     cacheSqlite);
            QSqlQuery meta(db);
            meta.prepare(QStringLiteral("INSERT INTO %1 (chave, valor) VALUES (?, ?)").arg(TabelaOrigem));
            const std::pair<QString, QVariant> valores[] = {
                {QStringLiteral("tamanho"), registro.tamanho},
                {QStringLiteral("modificado"), registro.modificado},
                {QStringLiteral("tabelas"), registro.tabelas},
            };
            for (const auto& [chave, valor] : valores) {
                meta.bindValue(0, chave);
                meta.bindValue(1, valor.toString());
                if (!meta.exec())
                    throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                                      .arg(nativo(cacheSqlite), meta.lastError().text()));
            }
            if (!db.commit())
                throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                                  .arg(nativo(cacheSqlite), db.lastError().text()));
        }
        sincronizarArquivo(temporario);
        if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(cacheSqlite).constData()) != 0)
            throw ErroMdb(QStringLiteral("O arquivo %1 não pôde ser substituído: %2")
                              .arg(nativo(cacheSqlite), QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        removerTemporario();
        throw;
    }
    return true;
}

} // namespace mdb
