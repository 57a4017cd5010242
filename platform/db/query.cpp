#include "platform/db/query.h"

#include "platform/db/database_p.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <climits>
#include <libpq-fe.h>

namespace db {

namespace {

PGconn* conexaoPostgres(Database& banco)
{
    const QVariant v = banco.impl().con.driver()->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (v.isValid() && (qstrcmp(v.typeName(), "PGconn*") == 0 || qstrcmp(v.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(v.constData());
    return nullptr;
}

} // namespace

struct Query::Impl final : public FonteCampos {
    Query* q = nullptr;
    QPointer<Database> banco;
    QString sql;
    QVariantMap nomeados;
    QVariantList posicionais;
    QHash<QString, DefCampo> tipos; // lower-case column -> declared type

    std::unique_ptr<QSqlQuery> consulta;
    bool ativa = false;
    bool tudo = false; // openAll
    bool emLotes = false;
    bool bofFlag = true, eofFlag = true;
    std::vector<std::unique_ptr<Field>> campos;
    std::vector<int> colunaDoCampo; // result column of each field (the row id is hidden)
    QHash<QString, int> porNome;
    QVariantList atual;
    std::vector<QVariantList> linhas; // openAll
    qint64 linhaAtual = -1;
    qint64 lidas = 0;

    Database::Impl& bd() const
    {
        if (!banco)
            throw Erro(TipoErro::Conexao, QStringLiteral("A conexão da consulta foi fechada."));
        return banco->impl();
    }

    QVariant valorCampo(int i) const override
    {
        if (!ativa)
            throw Erro(TipoErro::Estado, QStringLiteral("A consulta está fechada."));
        return atual.value(i);
    }
    QVariant valorAntigoCampo(int i) const override { return valorCampo(i); }
    void definirCampo(int, const QVariant&) override
    {
        throw Erro(TipoErro::Estado, QStringLiteral("Os campos de uma consulta não podem ser alterados."));
    }
    bool campoSomenteLeitura(int) const override { return true; }

    static TipoCampo tipoDoBanco(const QSqlField& f, bool postgres)
    {
        if (postgres && f.typeID() == 1700)
            return TipoCampo::Currency; // NUMERIC: the money columns
        switch (f.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return TipoCampo::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return TipoCampo::Float;
        case QMetaType::Bool:
            return TipoCampo::Boolean;
        case QMetaType::QDate:
            return TipoCampo::Date;
        case QMetaType::QTime:
            return TipoCampo::Time;
        case QMetaType::QDateTime:
            return TipoCampo::DateTime;
        case QMetaType::QByteArray:
            return TipoCampo::Blob;
        case QMetaType::QString:
            return TipoCampo::Memo;
        default:
            return TipoCampo::Lookup; // kept as the driver gives it
        }
    }

    void prepararCampos()
    {
        campos.clear();
        colunaDoCampo.clear();
        porNome.clear();
        const QSqlRecord r = consulta->record();
        const bool pg = bd().backend == Backend::PostgreSQL;
        for (int coluna = 0; coluna < r.count(); ++coluna) {
            const QString nome = r.fieldName(coluna);
            if (nome.compare(QLatin1String(ColunaRid), Qt::CaseInsensitive) == 0)
                continue; // "SELECT *" never shows the hidden row id
            const int i = static_cast<int>(campos.size());
            DefCampo def;
            const auto it = tipos.constFind(nome.toLower());
            if (it != tipos.constEnd()) {
                def = it.value();
                def.nome = nome;
            } else {
                def.nome = nome;
                def.tipo = tipoDoBanco(r.field(coluna), pg);
            }
            if (def.tipo == TipoCampo::String)
                def.tipo = TipoCampo::Memo; // a result has no width to enforce
            campos.push_back(std::make_unique<Field>(*this, i, def));
            colunaDoCampo.push_back(coluna);
            if (!porNome.contains(nome.toLower()))
                porNome.insert(nome.toLower(), i);
        }
    }

    QVariantList lerAtual() const
    {
        QVariantList l;
        const int n = static_cast<int>(campos.size());
        l.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QVariant v = consulta->value(colunaDoCampo[static_cast<size_t>(i)]);
            const TipoCampo t = campos[static_cast<size_t>(i)]->tipo();
            if (t == TipoCampo::Integer && v.isValid() && !v.isNull()) {
                const qlonglong x = v.toLongLong();
                l << (x >= INT_MIN && x <= INT_MAX ? QVariant(static_cast<int>(x)) : QVariant(x));
            } else {
                l << interno::deBanco(v, t);
            }
        }
        return l;
    }

    // PostgreSQL in batches, closed before its end: the rows still on their
    // way would all be read to finish the statement (an endless one never
    // ends), so the server is asked to stop it first.
    void pararEmLotes()
    {
        if (!consulta || !emLotes || !ativa || eofFlag || !banco || banco->backend() != Backend::PostgreSQL)
            return;
        if (PGconn* con = conexaoPostgres(*banco)) {
            if (PGcancel* c = PQgetCancel(con)) {
                char erro[256] = {};
                PQcancel(c, erro, sizeof erro);
                PQfreeCancel(c);
            }
        }
    }

    // The next row of the result; false at its end. A failure while the rows
    // are read (an interrupted statement, a division by zero at row n, a lost
    // connection) is not the end of the data: it throws.
    bool avancar()
    {
        if (consulta->next())
            return true;
        const QSqlError e = consulta->lastError();
        consulta->finish();
        if (e.isValid() && e.type() != QSqlError::NoError)
            throw bd().erroDe(e, sql, QStringLiteral("Erro ao ler as linhas de uma consulta do banco de dados."));
        return false;
    }

    void executar(bool leitura)
    {
        Database::Impl& b = bd();
        if (!leitura || !b.ehLeitura(sql))
            banco->exigirEscrita();
        consulta = std::make_unique<QSqlQuery>(b.novaConsulta());
        consulta->setForwardOnly(leitura && !tudo && (b.backend == Backend::SQLite || emLotes));
        if (nomeados.isEmpty() && posicionais.isEmpty()) {
            b.executarTexto(*consulta, sql, false);
            return;
        }
        b.preparar(*consulta, sql);
        for (auto it = nomeados.begin(); it != nomeados.end(); ++it)
            consulta->bindValue(it.key(), b.dialeto->paraBanco(it.value()));
        b.executar(*consulta, sql, posicionais, false);
    }
};

Query::Query(Database& banco, const QString& sql, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->banco = &banco;
    d->sql = sql;
    connect(&banco, &Database::fechando, this, [this]() { close(); });
}

Query::~Query()
{
    d->pararEmLotes();
}

Database& Query::banco() const
{
    if (!d->banco)
        throw Erro(TipoErro::Conexao, QStringLiteral("A conexão da consulta foi fechada."));
    return *d->banco;
}

void Query::setSql(const QString& sql)
{
    close();
    d->sql = sql;
    clearBinds();
}

QString Query::sql() const
{
    return d->sql;
}

void Query::bind(const QString& nome, const QVariant& valor)
{
    d->nomeados.insert(nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome, valor);
}

void Query::setEmLotes(bool ligado)
{
    d->emLotes = ligado;
}

void Query::addBindValue(const QVariant& valor)
{
    d->posicionais << valor;
}

void Query::clearBinds()
{
    d->nomeados.clear();
    d->posicionais.clear();
}

void Query::setTipos(const DefTabela& def)
{
    for (const DefCampo& c : def.campos)
        d->tipos.insert(c.nome.toLower(), c);
}

void Query::setTipo(const QString& coluna, const DefCampo& campo)
{
    d->tipos.insert(coluna.toLower(), campo);
}

void Query::open()
{
    close();
    d->tudo = false;
    d->executar(true);
    d->prepararCampos();
    d->ativa = true;
    d->lidas = 0;
    d->linhaAtual = -1;
    bool primeira = false;
    try {
        primeira = d->avancar();
    } catch (...) {
        close();
        throw;
    }
    if (primeira) {
        d->atual = d->lerAtual();
        d->linhaAtual = 0;
        d->lidas = 1;
        d->bofFlag = true;
        d->eofFlag = false;
    } else {
        d->atual = QVariantList();
        d->bofFlag = d->eofFlag = true;
    }
    emit dadosMudaram();
}

void Query::openAll()
{
    close();
    d->tudo = true;
    d->executar(true);
    d->prepararCampos();
    try {
        while (d->avancar())
            d->linhas.push_back(d->lerAtual());
    } catch (...) {
        close();
        throw;
    }
    d->ativa = true;
    d->lidas = static_cast<qint64>(d->linhas.size());
    d->linhaAtual = -1;
    if (!d->linhas.empty()) {
        d->linhaAtual = 0;
        d->atual = d->linhas.front();
        d->bofFlag = true;
        d->eofFlag = false;
    } else {
        d->bofFlag = d->eofFlag = true;
    }
    emit dadosMudaram();
}

void Query::close()
{
    d->pararEmLotes();
    if (d->consulta)
        d->consulta->finish();
    d->consulta.reset();
    const bool estava = d->ativa;
    d->ativa = false;
    d->linhas.clear();
    d->atual.clear();
    d->linhaAtual = -1;
    d->bofFlag = d->eofFlag = true;
    if (estava)
        emit dadosMudaram();
}

bool Query::active() const
{
    return d->ativa;
}
bool Query::eof() const
{
    return d->eofFlag;
}
bool Query::bof() const
{
    return d->bofFlag;
}
qint64 Query::recordCount() const
{
    return d->tudo ? static_cast<qint64>(d->linhas.size()) : d->lidas;
}
qint64 Query::currentRow() const
{
    return d->linhaAtual;
}

bool Query::next()
{
    if (!d->ativa || d->eofFlag)
        return false;
    if (d->tudo) {
        if (d->linhaAtual + 1 >= static_cast<qint64>(d->linhas.size())) {
            d->eofFlag = true;
            return false;
        }
        d->atual = d->linhas[static_cast<size_t>(++d->linhaAtual)];
        d->bofFlag = false;
        return true;
    }
    bool ha = false;
    try {
        ha = d->avancar();
    } catch (...) {
        // The rows read so far are not the whole result: the query closes.
        close();
        throw;
    }
    if (!ha) {
        d->eofFlag = true;
        return false;
    }
    d->atual = d->lerAtual();
    ++d->linhaAtual;
    ++d->lidas;
    d->bofFlag = false;
    return true;
}

namespace {
void exigirTudo(bool tudo)
{
    if (!tudo)
        throw Erro(TipoErro::Estado, QStringLiteral("Esta consulta só anda para a frente: abra-a com openAll()."));
}
} // namespace

bool Query::moveTo(qint64 linha)
{
    exigirTudo(d->tudo);
    if (!d->ativa || linha < 0 || linha >= static_cast<qint64>(d->linhas.size()))
        return false;
    d->linhaAtual = linha;
    d->atual = d->linhas[static_cast<size_t>(linha)];
    d->bofFlag = d->eofFlag = false;
    return true;
}

bool Query::first()
{
    exigirTudo(d->tudo);
    const bool ok = moveTo(0);
    d->bofFlag = true;
    d->eofFlag = !ok;
    return ok;
}

bool Query::last()
{
    exigirTudo(d->tudo);
    const bool ok = moveTo(static_cast<qint64>(d->linhas.size()) - 1);
    d->eofFlag = true;
    d->bofFlag = !ok;
    return ok;
}

bool Query::prior()
{
    exigirTudo(d->tudo);
    if (d->linhaAtual <= 0) {
        d->bofFlag = true;
        return false;
    }
    return moveTo(d->linhaAtual - 1);
}

QVariant Query::valueAt(qint64 linha, int coluna) const
{
    if (!d->tudo || linha < 0 || linha >= static_cast<qint64>(d->linhas.size()))
        return {};
    return d->linhas[static_cast<size_t>(linha)].value(coluna);
}

QString Query::displayTextAt(qint64 linha, int coluna) const
{
    if (coluna < 0 || coluna >= static_cast<int>(d->campos.size()))
        return {};
    return textoExibicao(valueAt(linha, coluna), d->campos[static_cast<size_t>(coluna)]->definicao());
}

int Query::fieldCount() const
{
    return static_cast<int>(d->campos.size());
}

Field& Query::field(int indice)
{
    if (indice < 0 || indice >= fieldCount())
        throw Erro(TipoErro::CampoInexistente, QStringLiteral("A consulta não tem a coluna número %1.").arg(indice));
    return *d->campos[static_cast<size_t>(indice)];
}

Field* Query::findField(const QString& nome)
{
    const auto it = d->porNome.constFind(nome.trimmed().toLower());
    return it == d->porNome.constEnd() ? nullptr : d->campos[static_cast<size_t>(it.value())].get();
}

Field& Query::campo(const QString& nome)
{
    if (Field* f = findField(nome))
        return *f;
    throw Erro(TipoErro::CampoInexistente, QStringLiteral("A consulta não tem a coluna %1.").arg(nome));
}

int Query::execSql()
{
    close();
    d->tudo = false;
    d->executar(false);
    const int n = d->consulta->numRowsAffected();
    d->consulta->finish();
    d->consulta.reset();
    Database::Impl& b = d->bd();
    if (!b.ehLeitura(d->sql))
        emit banco().tabelaAlterada(Database::Impl::tabelaEscrita(d->sql));
    return n;
}

} // namespace db
