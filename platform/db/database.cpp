#include "platform/db/database_p.h"
#include "platform/db/falha_conexao.h"
#include "platform/os/arquivo_privado.h"

#include "platform/db/nomes.h"
#include "platform/db/rede.h"
#include "platform/db/sqlite_funcoes.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>

namespace db {

namespace {

QString novoNomeConexao()
{
    static QAtomicInteger<quint64> contador;
    return QStringLiteral("nivo-db-%1-%2").arg(QCoreApplication::applicationPid()).arg(++contador);
}

constexpr int MaxPreparados = 256;

} // namespace

// ---- Impl -------------------------------------------------------------------

Database::Impl::~Impl()
{
    esquecerPreparados();
    if (con.isOpen())
        con.close();
    con = QSqlDatabase();
    if (!nomeConexao.isEmpty())
        QSqlDatabase::removeDatabase(nomeConexao);
}

void Database::Impl::esquecerPreparados()
{
    indiceCache.clear();
    cache.clear();
    insercoesPreparadas.clear();
}

QSqlQuery Database::Impl::novaConsulta() const
{
    QSqlQuery c(con);
    if (backend == Backend::PostgreSQL)
        c.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return c;
}

void Database::Impl::anotar(const QString& sql)
{
    ++comandos;
    if (rastreio)
        rastreio(sql);
}

QSqlQuery& Database::Impl::preparado(const QString& sql)
{
    auto it = indiceCache.find(sql);
    if (it != indiceCache.end()) {
        cache.splice(cache.begin(), cache, it.value());
        return *cache.front().second;
    }
    auto consulta = std::make_unique<QSqlQuery>(novaConsulta());
    // SQLite reads the rows as they are stepped; PostgreSQL must receive whole
    // results (its forward-only mode loses them when another statement runs).
    consulta->setForwardOnly(backend == Backend::SQLite);
    preparar(*consulta, sql);
    cache.emplace_front(sql, std::move(consulta));
    indiceCache.insert(sql, cache.begin());
    while (static_cast<int>(cache.size()) > MaxPreparados) {
        indiceCache.remove(cache.back().first);
        cache.pop_back();
    }
    return *cache.front().second;
}

void Database::Impl::preparar(QSqlQuery& consulta, const QString& sql)
{
    const bool ponto = backend == Backend::PostgreSQL && nivel > 0;
    if (ponto)
        direto(QStringLiteral("SAVEPOINT nivo_prep"));
    if (consulta.prepare(sql)) {
        if (ponto)
            direto(QStringLiteral("RELEASE SAVEPOINT nivo_prep"));
        return;
    }
    const QSqlError e = consulta.lastError();
    if (ponto) {
        direto(QStringLiteral("ROLLBACK TO SAVEPOINT nivo_prep"));
        direto(QStringLiteral("RELEASE SAVEPOINT nivo_prep"));
    }
    throw erroDe(e, sql, QStringLiteral("Erro ao preparar um comando do banco de dados."));
}

void Database::Impl::executarTexto(QSqlQuery& consulta, const QString& sql, bool protegido)
{
    rodar(consulta, sql, protegido, [&] { return consulta.exec(sql); });
}

void Database::Impl::executar(QSqlQuery& consulta, const QString& sql, const QVariantList& valores, bool protegido)
{
    for (qsizetype i = 0; i < valores.size(); ++i)
        consulta.bindValue(static_cast<int>(i), dialeto->paraBanco(valores.at(i)));
    rodar(consulta, sql, protegido, [&] { return consulta.exec(); });
}

void Database::Impl::rodar(QSqlQuery& consulta, const QString& sql, bool protegido, const std::function<bool()>& exec)
{
    const bool ponto = protegido && backend == Backend::PostgreSQL && nivel > 0;
    if (ponto)
        direto(QStringLiteral("SAVEPOINT nivo_cmd"));
    anotar(sql);
    if (exec()) {
        if (ponto)
            direto(QStringLiteral("RELEASE SAVEPOINT nivo_cmd"));
        return;
    }
    const QSqlError e = consulta.lastError();
    if (ponto) {
        direto(QStringLiteral("ROLLBACK TO SAVEPOINT nivo_cmd"));
        direto(QStringLiteral("RELEASE SAVEPOINT nivo_cmd"));
    } else if (backend == Backend::PostgreSQL && nivel > 0) {
        abortada = true;
    }
    throw erroDe(e, sql, QStringLiteral("Erro no banco de dados."));
}

void Database::Impl::direto(const QString& sql)
{
    QSqlQuery c = novaConsulta();
    anotar(sql);
    if (!c.exec(sql)) {
        const QSqlError e = c.lastError();
        if (backend == Backend::PostgreSQL && nivel > 0 && !sql.startsWith(QLatin1String("ROLLBACK")))
            abortada = true;
        throw erroDe(e, sql, QStringLiteral("Erro no banco de dados."));
    }
    if (sql.startsWith(QLatin1String("ROLLBACK TO")))
        abortada = false;
}

Erro Database::Impl::erroDe(const QSqlError& e, const QString& sql, const QString& mensagem) const
{
    return erroDe(e.nativeErrorCode(), e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                  e.type() == QSqlError::ConnectionError, sql, mensagem);
}

namespace {

// Which rule of the table refused a row, for the clerk.
QString motivoRecusa(const QString& codigo, const QString& baixo)
{
    if (codigo == QLatin1String("23502") || codigo == QLatin1String("1299") ||
        baixo.contains(QLatin1String("not null")) || baixo.contains(QLatin1String("not-null")))
        return QStringLiteral("um campo obrigatório ficou vazio");
    if (codigo == QLatin1String("23503") || codigo == QLatin1String("787") ||
        baixo.contains(QLatin1String("foreign key")))
        return QStringLiteral("o registro se refere a outro que não existe ou ainda é usado por outro");
    if (codigo == QLatin1String("23514") || codigo == QLatin1String("275") || baixo.contains(QLatin1String("check")))
        return QStringLiteral("um valor não atende a uma regra da tabela");
    return QStringLiteral("uma regra da tabela não foi atendida");
}

} // namespace

Erro Database::Impl::erroDe(const QString& codigo, const QString& texto, bool conexao, const QString& sql,
                            const QString& mensagem) const
{
    const QString detalhe = QStringLiteral("%1 [%2] %3\nComando: %4").arg(descricao, codigo, texto.trimmed(), sql);
    const QString baixo = texto.toLower();
    if (codigo == QLatin1String("23505") || codigo == QLatin1String("2067") || codigo == QLatin1String("1555") ||
        baixo.contains(QLatin1String("unique constraint")))
        return Erro(TipoErro::ChaveDuplicada, QStringLiteral("Já existe um registro com esta chave."), detalhe);
    if (codigo == QLatin1String("25006") || codigo == QLatin1String("8") || baixo.contains(QLatin1String("readonly")) ||
        baixo.contains(QLatin1String("read-only")))
        return Erro(TipoErro::SomenteLeitura,
                    QStringLiteral("O banco de dados está aberto somente para leitura: nenhuma alteração é permitida."),
                    detalhe);
    // The server refused this login the table (a table of another role, or
    // one the role may not read).
    if (codigo == QLatin1String("42501"))
        return Erro(TipoErro::Comando,
                    QStringLiteral("O servidor recusou ao usuário do banco de dados o acesso a estes dados (%1).")
                        .arg(texto.simplified().left(200)),
                    detalhe);
    if (codigo == QLatin1String("22001"))
        return Erro(TipoErro::TextoLongo, QStringLiteral("Um texto excede o tamanho do seu campo."), detalhe);
    // A full disk or a failed write is said as such, whatever else broke with it
    // (SQLite's primary codes 13 FULL and 10 IOERR with their extended forms;
    // PostgreSQL's 53100 disk full and 58030 I/O error).
    bool numero = false;
    const int primario = codigo.toInt(&numero) & 0xFF;
    const QString onde = descricao.mid(descricao.indexOf(u' ') + 1);
    if ((backend == Backend::SQLite && numero && primario == 13) || codigo == QLatin1String("53100") ||
        baixo.contains(QLatin1String("disk is full")) || baixo.contains(QLatin1String("no space left")))
        return Erro(TipoErro::Gravacao,
                    QStringLiteral("Não há espaço em disco para gravar no banco de dados (%1). Libere espaço no "
                                   "disco e tente de novo; nada desta operação foi gravado.")
                        .arg(onde),
                    detalhe);
    if ((backend == Backend::SQLite && numero && primario == 10) || codigo == QLatin1String("58030"))
        return Erro(TipoErro::Gravacao,
                    QStringLiteral("O disco recusou a gravação no banco de dados (%1): falha de leitura ou escrita. "
                                   "Nada desta operação foi gravado.")
                        .arg(onde),
                    detalhe);
    // A row the database refused by a rule of the table (a required column
    // left empty, a check, a reference): SQLite's primary code 19 CONSTRAINT
    // (its unique forms are above), PostgreSQL's class 23. Qt's SQLite driver
    // marks every failed step as a connection error; a file that is there and
    // answers with a code has not lost its connection.
    if ((backend == Backend::SQLite && numero && primario == 19) ||
        (backend == Backend::PostgreSQL && codigo.size() == 5 && codigo.startsWith(QLatin1String("23"))))
        return Erro(TipoErro::Gravacao,
                    QStringLiteral("O banco de dados recusou gravar o registro (%1): %2.")
                        .arg(motivoRecusa(codigo, baixo), texto.simplified().left(200)),
                    detalhe);
    const bool conexaoPerdida = conexao && !(backend == Backend::SQLite && numero);
    if (codigo.startsWith(QLatin1String("08")) || conexaoPerdida)
        return Erro(TipoErro::Conexao, QStringLiteral("A conexão com o banco de dados falhou."), detalhe);
    return Erro(TipoErro::Comando, mensagem, detalhe);
}

bool Database::Impl::ehLeitura(const QString& sql) const
{
    static const QRegularExpression re(QStringLiteral("^[\\s(]*(\\w+)"));
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return false;
    const QString p = m.captured(1).toUpper();
    return p == QLatin1String("SELECT") || p == QLatin1String("WITH") || p == QLatin1String("VALUES") ||
           p == QLatin1String("EXPLAIN") || p == QLatin1String("SHOW");
}

QString Database::Impl::tabelaEscrita(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:UPDATE|INSERT\\s+INTO|DELETE\\s+FROM)\\s+(?:\"([^\"]+)\"|([\\w]+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    return m.captured(1).isEmpty() ? m.captured(2).toLower() : m.captured(1);
}

// ---- Database ---------------------------------------------------------------

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl))
{
    d->q = this;
}

Database::~Database()
{
    emit fechando();
    if (d->nivel > 0) {
        try {
            d->direto(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The connection is closing: the server drops what a refused rollback leaves.
        }
    }
}

namespace {

// Why a SQLite data file could not be opened, and what to do, for the clerk.
QString motivoAberturaSqlite(const QFileInfo& arquivo, const QString& textoSqlite)
{
    const QString baixo = textoSqlite.toLower();
    const bool danificado = baixo.contains(QLatin1String("not a database")) ||
                            baixo.contains(QLatin1String("malformed")) || baixo.contains(QLatin1String("corrupt"));
    QString motivo;
    if (danificado)
        motivo = QStringLiteral("o arquivo está danificado ou não é um banco de dados do Nivo.");
    else if (baixo.contains(QLatin1String("locked")) || baixo.contains(QLatin1String("busy")))
        motivo = QStringLiteral("outro programa (o Migrel, por exemplo) está usando o banco sozinho. Espere que ele "
                                "termine, ou feche-o, e abra o Nivo de novo.");
    else if (baixo.contains(QLatin1String("readonly")) || baixo.contains(QLatin1String("read-only")) ||
             baixo.contains(QLatin1String("unable to open")) || baixo.contains(QLatin1String("permission")))
        motivo = QStringLiteral("o arquivo, ou a pasta onde ele está, não pode ser gravado por este usuário. Confira "
                                "o dono e as permissões da pasta de dados e dos arquivos dela.");
    else
        motivo = QStringLiteral("o banco respondeu \"%1\".").arg(textoSqlite.simplified().left(200));
    QString r = QStringLiteral("O banco de dados \"%1\" não pôde ser aberto: %2")
                    .arg(QDir::toNativeSeparators(arquivo.absoluteFilePath()), motivo);
    const QString wal = arquivo.fileName() + QStringLiteral("-wal");
    const QString shm = arquivo.fileName() + QStringLiteral("-shm");
    const bool diario = arquivo.dir().exists(wal) || arquivo.dir().exists(shm);
    if (diario)
        r += QStringLiteral(" Ao lado dele estão os arquivos %1 e %2, o diário de uma sessão interrompida (uma queda "
                            "de energia, por exemplo); se a pasta foi restaurada de uma cópia, eles não pertencem "
                            "a ela.")
                 .arg(wal, shm);
    if (diario || danificado)
        r += QStringLiteral(" Restaure a última cópia como o manual ensina (Backup dos dados, \"Restaurar uma "
                            "cópia\"): uma pasta de dados nova, só com os arquivos da cópia.");
    return r;
}

} // namespace

std::unique_ptr<Database> Database::abrirSqlite(const QString& arquivo, PastaDeRede politica)
{
    const QFileInfo info(arquivo);
    const QString pasta = info.absolutePath();
    if (!QFileInfo(pasta).isDir())
        throw Erro(TipoErro::Conexao, QStringLiteral("A pasta de dados \"%1\" não existe.").arg(pasta));

    auto impl = std::make_unique<Impl>();
    impl->backend = Backend::SQLite;
    impl->dialeto = interno::dialetoSqlite();
    impl->descricao = QStringLiteral("SQLite %1").arg(info.absoluteFilePath());
    const QString rede = sistemaDeArquivosDeRede(pasta);
    if (!rede.isEmpty()) {
        const QString msg =
            QStringLiteral(
                "A pasta de dados \"%1\" está numa unidade de rede (%2). O banco SQLite só pode ficar num disco local "
                "desta máquina; para várias estações, use um servidor PostgreSQL.")
                .arg(pasta, rede);
        if (politica == PastaDeRede::Recusar)
            throw Erro(TipoErro::PastaDeRede, msg);
        impl->avisoRede = msg;
    }
    // A new database is private from its first byte (its journal files take
    // its mode); an existing one keeps the mode it has.
    QString erroCriacao;
    if (!info.exists() && !privado::criarArquivo(info.absoluteFilePath(), &erroCriacao) &&
        !QFileInfo::exists(info.absoluteFilePath()))
        throw Erro(TipoErro::Conexao, QStringLiteral("O banco de dados \"%1\" não pôde ser criado: %2")
                                          .arg(info.absoluteFilePath(), erroCriacao));

    impl->nomeConexao = novoNomeConexao();
    impl->con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->nomeConexao);
    impl->con.setDatabaseName(info.absoluteFilePath());
    impl->con.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!impl->con.open())
        throw Erro(TipoErro::Conexao, motivoAberturaSqlite(info, impl->con.lastError().text()),
                   impl->con.lastError().text());
    registrarFuncoesSqlite(impl->con);

    {
        QSqlQuery c(impl->con);
        if (!c.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !c.next() ||
            c.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            if (impl->avisoRede.isEmpty())
                throw Erro(TipoErro::Conexao, motivoAberturaSqlite(info, c.lastError().text()),
                           QStringLiteral("Não foi possível ligar o modo WAL no banco de dados \"%1\": %2")
                               .arg(info.absoluteFilePath(), c.lastError().text()));
        }
    }
    // A page cache of up to 64 MB (the default is 2 MB): the rents and their
    // indexes stay in memory instead of being read again from the system.
    for (const char* pragma : {"PRAGMA synchronous = FULL", "PRAGMA case_sensitive_like = ON",
                               "PRAGMA foreign_keys = OFF", "PRAGMA cache_size = -65536"})
        impl->direto(QString::fromLatin1(pragma));
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

std::unique_ptr<Database> Database::abrirSqliteLeitura(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile())
        throw Erro(TipoErro::Conexao, QStringLiteral("O arquivo \"%1\" não existe.").arg(info.absoluteFilePath()));
    auto impl = std::make_unique<Impl>();
    impl->backend = Backend::SQLite;
    impl->dialeto = interno::dialetoSqlite();
    impl->descricao = QStringLiteral("SQLite %1").arg(info.absoluteFilePath());
    impl->nomeConexao = novoNomeConexao();
    impl->con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->nomeConexao);
    impl->con.setDatabaseName(info.absoluteFilePath());
    impl->con.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    if (!impl->con.open())
        throw Erro(TipoErro::Conexao,
                   QStringLiteral("Não foi possível abrir o banco de dados \"%1\".").arg(info.absoluteFilePath()),
                   impl->con.lastError().text());
    registrarFuncoesSqlite(impl->con);
    // The driver opens lazily: read the catalogue now so that a file that is
    // no database fails here.
    {
        QSqlQuery c(impl->con);
        if (!c.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            throw Erro(TipoErro::Conexao,
                       QStringLiteral("O arquivo \"%1\" não é um banco de dados SQLite.").arg(info.absoluteFilePath()),
                       c.lastError().text());
    }
    impl->direto(impl->dialeto->comandoSomenteLeitura(true));
    impl->somenteLeitura = true;
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

std::unique_ptr<Database> Database::abrirPostgres(const ConfigPostgres& cfg)
{
    auto impl = std::make_unique<Impl>();
    impl->backend = Backend::PostgreSQL;
    impl->dialeto = interno::dialetoPostgres();
    impl->descricao = QStringLiteral("PostgreSQL %1:%2/%3").arg(cfg.host, QString::number(cfg.porta), cfg.banco);
    impl->nomeConexao = novoNomeConexao();
    impl->con = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), impl->nomeConexao);
    impl->con.setHostName(cfg.host);
    impl->con.setPort(cfg.porta);
    impl->con.setDatabaseName(cfg.banco);
    impl->con.setUserName(cfg.usuario);
    impl->con.setPassword(cfg.senha);
    impl->con.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!impl->con.open()) {
        // The driver's text never carries the password.
        const QSqlError e = impl->con.lastError();
        const QString texto = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).simplified();
        throw Erro(TipoErro::Conexao, mensagemFalhaConexao(cfg, texto),
                   QStringLiteral("%1: %2").arg(impl->descricao, texto));
    }
    for (const char* ajuste :
         {"SET client_min_messages = warning", "SET DateStyle = ISO, DMY", "SET standard_conforming_strings = on",
          // No compiling of statements to machine code: for the program's
          // statements it costs more than it saves (a year's report with a
          // look-up per row ran 0.7 to 0.9 s longer with it). A server
          // without the setting (before version 11) is left as it is.
          "SELECT set_config('jit', 'off', false) WHERE current_setting('jit', true) IS NOT NULL"})
        impl->direto(QString::fromLatin1(ajuste));
    return std::unique_ptr<Database>(new Database(std::move(impl)));
}

Backend Database::backend() const
{
    return d->backend;
}
QString Database::nomeConexao() const
{
    return d->nomeConexao;
}
QString Database::descricao() const
{
    return d->descricao;
}
QString Database::avisoRede() const
{
    return d->avisoRede;
}
int Database::nivelTransacao() const
{
    return d->nivel;
}
bool Database::somenteLeitura() const
{
    return d->somenteLeitura;
}
quint64 Database::comandosExecutados() const
{
    return d->comandos;
}

void Database::copiarPara(const QString& arquivo)
{
    if (d->backend != Backend::SQLite)
        throw Erro(TipoErro::Comando, QStringLiteral("A cópia de arquivo só existe para bancos SQLite."));
    if (d->nivel > 0)
        throw Erro(TipoErro::Estado, QStringLiteral("Não é possível copiar o banco com uma transação aberta."));
    if (QFileInfo::exists(arquivo))
        throw Erro(TipoErro::Comando, QStringLiteral("O arquivo \"%1\" já existe.").arg(arquivo));
    // The copy is made private first (VACUUM INTO fills an empty file); a copy
    // that fails leaves nothing behind.
    const QString destino = QFileInfo(arquivo).absoluteFilePath();
    QString erro;
    if (!privado::criarArquivo(destino, &erro))
        throw Erro(TipoErro::Gravacao, QStringLiteral("O arquivo \"%1\" não pôde ser criado: %2").arg(destino, erro));
    const QString sql = QStringLiteral("VACUUM INTO ?");
    QSqlQuery c = d->novaConsulta();
    try {
        d->preparar(c, sql);
        d->executar(c, sql, {destino}, false);
    } catch (...) {
        QFile::remove(destino);
        throw;
    }
}

void Database::setRastreio(std::function<void(const QString&)> rastreio)
{
    d->rastreio = std::move(rastreio);
}

void Database::iniciarTransacao()
{
    if (d->nivel == 0) {
        d->direto(d->dialeto->comandoIniciar(d->somenteLeitura));
        d->abortada = false;
    } else {
        d->direto(QStringLiteral("SAVEPOINT nivo_sp%1").arg(d->nivel));
    }
    ++d->nivel;
}

void Database::confirmarTransacao()
{
    if (d->nivel == 0)
        throw Erro(TipoErro::Estado, QStringLiteral("Não há transação aberta para confirmar."));
    if (d->nivel > 1) {
        d->direto(QStringLiteral("RELEASE SAVEPOINT nivo_sp%1").arg(d->nivel - 1));
        --d->nivel;
        return;
    }
    QString detalhe;
    bool ok = false;
    if (d->abortada) {
        detalhe = QStringLiteral("%1: um comando falhou dentro da transação.").arg(d->descricao);
    } else {
        try {
            d->direto(QStringLiteral("COMMIT"));
            ok = true;
        } catch (const Erro& e) {
            detalhe = e.detalhe();
        }
    }
    if (ok) {
        d->nivel = 0;
        return;
    }
    try {
        d->direto(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The failed commit is what the caller hears; a refused rollback has nothing left to undo.
    }
    d->nivel = 0;
    d->abortada = false;
    emit transacaoDesfeita();
    emit tabelaAlterada(QString());
    throw Erro(TipoErro::Gravacao,
               QStringLiteral("Não foi possível gravar no banco de dados: a operação foi desfeita."), detalhe);
}

void Database::desfazerTransacao()
{
    if (d->nivel == 0)
        throw Erro(TipoErro::Estado, QStringLiteral("Não há transação aberta para desfazer."));
    if (d->nivel == 1) {
        d->nivel = 0;
        d->abortada = false;
        try {
            d->direto(QStringLiteral("ROLLBACK"));
        } catch (...) {
            emit transacaoDesfeita();
            emit tabelaAlterada(QString());
            throw;
        }
    } else {
        const QString ponto = QStringLiteral("nivo_sp%1").arg(d->nivel - 1);
        --d->nivel;
        d->direto(QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
        d->direto(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
    }
    emit transacaoDesfeita();
    emit tabelaAlterada(QString());
}

void Database::tentar(const std::function<void()>& passo)
{
    if (d->nivel == 0) {
        passo();
        return;
    }
    const QString ponto = QStringLiteral("nivo_tentativa%1").arg(d->tentativas);
    d->direto(QStringLiteral("SAVEPOINT ") + ponto);
    ++d->tentativas;
    try {
        passo();
    } catch (...) {
        --d->tentativas;
        try {
            d->direto(QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
            d->direto(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
        } catch (const Erro& e) {
            // The connection itself failed: the transaction stays failed and its
            // commit is refused; the step's own failure is what the caller gets.
            Q_UNUSED(e);
        }
        emit tabelaAlterada(QString());
        throw;
    }
    --d->tentativas;
    d->direto(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
}

void Database::setSomenteLeitura(bool ligado)
{
    if (ligado == d->somenteLeitura)
        return;
    if (d->nivel > 0)
        throw Erro(TipoErro::Estado,
                   QStringLiteral("Não é possível mudar o modo somente leitura com uma transação aberta."));
    d->direto(d->dialeto->comandoSomenteLeitura(ligado));
    d->somenteLeitura = ligado;
}

void Database::exigirEscrita() const
{
    if (d->somenteLeitura)
        throw Erro(TipoErro::SomenteLeitura,
                   QStringLiteral("O banco de dados está aberto somente para leitura: nenhuma alteração é permitida."));
}

int Database::executar(const QString& sql, const QVariantList& valores)
{
    const bool leitura = d->ehLeitura(sql);
    if (!leitura)
        exigirEscrita();
    int n = 0;
    if (valores.isEmpty()) {
        QSqlQuery c = d->novaConsulta();
        d->executarTexto(c, sql, false);
        n = c.numRowsAffected();
    } else {
        QSqlQuery& c = d->preparado(sql);
        d->executar(c, sql, valores, false);
        n = c.numRowsAffected();
        c.finish();
    }
    if (!leitura)
        emit tabelaAlterada(Impl::tabelaEscrita(sql));
    return n;
}

int Database::executar(const QString& sql, const QVariantMap& nomeados)
{
    const bool leitura = d->ehLeitura(sql);
    if (!leitura)
        exigirEscrita();
    QSqlQuery c = d->novaConsulta();
    d->preparar(c, sql);
    for (auto it = nomeados.begin(); it != nomeados.end(); ++it)
        c.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(),
                    d->dialeto->paraBanco(it.value()));
    d->executar(c, sql, {}, false);
    const int n = c.numRowsAffected();
    if (!leitura)
        emit tabelaAlterada(Impl::tabelaEscrita(sql));
    return n;
}

QVariant Database::valor(const QString& sql, const QVariantList& valores)
{
    const QVariantList l = linha(sql, valores);
    return l.isEmpty() ? QVariant() : l.first();
}

QVariantList Database::linha(const QString& sql, const QVariantList& valores)
{
    const bool leitura = d->ehLeitura(sql);
    if (!leitura)
        exigirEscrita();
    QVariantList r;
    const auto ler = [&r](QSqlQuery& c) {
        if (!c.next())
            return;
        const int n = c.record().count();
        for (int i = 0; i < n; ++i) {
            const QVariant v = c.value(i);
            r << (v.isNull() ? QVariant() : v);
        }
    };
    if (valores.isEmpty()) {
        QSqlQuery c = d->novaConsulta();
        c.setForwardOnly(d->backend == Backend::SQLite);
        d->executarTexto(c, sql, false);
        ler(c);
    } else {
        QSqlQuery& c = d->preparado(sql);
        d->executar(c, sql, valores, false);
        ler(c);
        c.finish();
    }
    if (!leitura)
        emit tabelaAlterada(Impl::tabelaEscrita(sql));
    return r;
}

} // namespace db
