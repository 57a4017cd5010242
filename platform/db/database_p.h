// Internal to platform/db: the connection's state shared by Table and Query.
#pragma once

#include "platform/db/database.h"
#include "platform/db/dialeto.h"
#include "platform/db/erro.h"

#include <QtCore/QHash>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <functional>
#include <list>
#include <optional>

class QSqlError;

namespace db {

struct Database::Impl {
    Database* q = nullptr;
    QString nomeConexao;
    QString descricao;
    QString avisoRede;
    QSqlDatabase con;
    Backend backend = Backend::SQLite;
    std::unique_ptr<interno::Dialeto> dialeto;
    int nivel = 0;
    int tentativas = 0;    // savepoints of tentar() open, for their names
    bool abortada = false; // PostgreSQL: a statement failed inside the open transaction
    bool somenteLeitura = false;
    bool suportePronto = false;
    std::function<void(const QString&)> rastreio;
    quint64 comandos = 0;
    QHash<QString, QStringList> colunasCache;
    // PostgreSQL: the inserts a table sends apart in one round trip with their
    // savepoint (table_insercao.cpp), prepared on this connection: SQL -> name.
    QHash<QString, QByteArray> insercoesPreparadas;
    quint64 insercoesNomeadas = 0; // names are never reused on a connection

    // Prepared statements, most recently used first.
    std::list<std::pair<QString, std::unique_ptr<QSqlQuery>>> cache;
    QHash<QString, std::list<std::pair<QString, std::unique_ptr<QSqlQuery>>>::iterator> indiceCache;

    ~Impl();

    QSqlQuery novaConsulta() const;
    // A prepared statement for `sql`, kept for the next use; throws on failure.
    QSqlQuery& preparado(const QString& sql);
    // Binds `valores` (converted for the backend) in order and runs it. With
    // `protegido` on PostgreSQL inside a transaction, the statement runs in its
    // own savepoint so that its failure leaves the transaction usable (only for
    // the layer's own catalog probes; callers ask through Database::tentar).
    void executar(QSqlQuery& consulta, const QString& sql, const QVariantList& valores, bool protegido);
    // Runs `sql` without preparing it (statements without values: DDL and the
    // like), protected as executar() is.
    void executarTexto(QSqlQuery& consulta, const QString& sql, bool protegido);
    // The common part of both: `exec` runs the statement, in its savepoint when
    // protected; a failure throws with the statement's text.
    void rodar(QSqlQuery& consulta, const QString& sql, bool protegido, const std::function<bool()>& exec);
    // Prepares `consulta`; on PostgreSQL inside a transaction in a savepoint, so
    // that a statement the server refuses leaves the transaction usable.
    void preparar(QSqlQuery& consulta, const QString& sql);
    // A statement without parameters (transaction control, DDL of the layer).
    void direto(const QString& sql);
    void anotar(const QString& sql);
    void esquecerPreparados();

    Erro erroDe(const QSqlError& e, const QString& sql, const QString& mensagem) const;
    // The same from the server's code and text (a refusal a server function
    // caught and handed back); `conexao` when the connection itself failed.
    Erro erroDe(const QString& codigo, const QString& texto, bool conexao, const QString& sql,
                const QString& mensagem) const;
    bool ehLeitura(const QString& sql) const;
    static QString tabelaEscrita(const QString& sql);
};

} // namespace db
