#include "tests/updater/ambiente_migrel.h"
#include "tests/updater/layout_antigo.h"

#include "tests/support/pg.h"
#include "tests/support/util.h"

#include "modelo/configuracao_banco.h"
#include "modelo/copia_seguranca.h"
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <csignal>

namespace migrelteste {

namespace {

const QString AliasPg = QStringLiteral("Escritorio");

db::ConfigPostgres configPg(const QString& banco)
{
    const auto s = nivotest::servidorPg();
    db::ConfigPostgres c;
    c.host = s.host;
    c.porta = s.porta;
    c.usuario = s.usuario;
    c.banco = banco;
    return c;
}

QString texto80()
{
    QString s = QStringLiteral("Aluguel de março, com desconto de pontualidade e taxa de condomínio ");
    while (s.size() < 80)
        s += QLatin1Char('x');
    return s;
}

void inserir(db::Database& banco, const QString& tabela, const QVariantMap& valores)
{
    QStringList colunas, marcas;
    QVariantList v;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        colunas << db::identificador(it.key());
        marcas << QStringLiteral("?");
        v << it.value();
    }
    banco.executar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::identificador(tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        v);
}

} // namespace

Ambiente::Ambiente(bool pg) : m_pg(pg)
{
    QDir raiz(m_raiz.path());
    raiz.mkpath(QStringLiteral("programa"));
    raiz.mkpath(QStringLiteral("home/.config/nivo"));
    raiz.mkpath(QStringLiteral("dados"));
    m_programa = raiz.filePath(QStringLiteral("programa/migrel"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(PROGRAMA_MIGREL), m_programa));
    if (pg) {
        m_nomePg = nivotest::criarBancoPg();
        const auto s = nivotest::servidorPg();
        configbanco::EntradaAlias e;
        e.tipo = configbanco::TipoBanco::PostgreSQL;
        e.servidor = s.host;
        e.porta = s.porta;
        e.banco = m_nomePg;
        e.usuario = s.usuario;
        configbanco::gravarAlias(raiz.filePath(QStringLiteral("home/.config/nivo/motor.ini")), AliasPg, e);
        apontarPara(AliasPg);
    } else {
        apontarPara(pastaDados());
    }
}

Ambiente::~Ambiente()
{
    if (m_pg && !m_nomePg.isEmpty())
        nivotest::apagarBancoPg(m_nomePg);
}

void Ambiente::apontarPara(const QString& nome) const
{
    nivotest::escreverArquivo(QDir(m_raiz.path()).filePath(QStringLiteral("programa/path.ali")), nome.toUtf8() + "\n");
}

QString Ambiente::pastaCopia() const
{
    // One folder per update (its date and time), and in it one per database.
    const QDir copias(copiaseguranca::pastaAntesDaAtualizacao(pastaHome()));
    const QStringList atualizacoes = copias.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (atualizacoes.size() != 1)
        return copias.path();
    const QDir atualizacao(copias.filePath(atualizacoes.first()));
    const QStringList bancos = atualizacao.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return bancos.size() == 1 ? atualizacao.filePath(bancos.first()) : atualizacao.path();
}

std::unique_ptr<db::Database> Ambiente::conectar() const
{
    if (m_pg)
        return db::Database::abrirPostgres(configPg(m_nomePg));
    return db::Database::abrirSqlite(QDir(pastaDados()).filePath(QStringLiteral("nivo.sqlite3")));
}

QString Ambiente::rodarMigrel(int* codigo) const
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), pastaHome());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(pastaHome()).filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("MIGREL_ESPERA"), QStringLiteral("0"));
    QProcess p;
    p.setProcessEnvironment(env);
    // What the program says on its error output shows in the test's log.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(m_programa, {});
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "migrel não iniciou";
        return {};
    }
    if (!p.waitForFinished(300000)) {
        ADD_FAILURE() << "migrel não terminou";
        const qint64 pid = p.processId();
        if (p.state() == QProcess::Running && pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        p.waitForFinished(10000);
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    if (codigo)
        *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void criarBancoAntigo(db::Database& banco, const Antigo& antigo)
{
    db::Transacao tx(banco);
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        if (antigo.semAcrescimosRecentes && tabelasRecentes().contains(db::nomeFisico(def.tabela)))
            continue;
        const db::DefTabela t = versaoAntiga(def, antigo);
        banco.criarTabela(t);
        banco.criarIndices(t);
    }
    // Rents: three given codes by the counter, the last one deleted (its code
    // and its row id stay used).
    for (int i = 0; i < 3; ++i)
        inserir(banco, QStringLiteral("alugueis"),
                {{"imovel", 1.0},
                 {"mes", QStringLiteral("Março")},
                 {"ano", 2026.0},
                 {"vencimento", QDate(2026, 3, 10 + i)},
                 {"descricao", i == 0 ? texto80() : QStringLiteral("curta %1").arg(i)}});
    banco.executar(QStringLiteral("DELETE FROM alugueis WHERE codigo = 3"));
    inserir(banco, QStringLiteral("clientes"),
            {{"codigo", 1.0},
             {"nome", QStringLiteral("Maria da Conceição")},
             {"celular", QStringLiteral("(11)98888-7777")},
             {"telefone", QStringLiteral("(11)3333-4444")}});
    for (int lote = 1; lote <= 2; ++lote)
        inserir(banco, QStringLiteral("lotes_"),
                {{"loteamento", 1.0}, {"quadra", QStringLiteral("A")}, {"lote", double(lote)}});
    inserir(banco, QStringLiteral("contrato"),
            {{"quadra", antigo.quadraReal ? QVariant(3.0) : QVariant(QStringLiteral("B12"))}});
    inserir(banco, QStringLiteral("recibo"),
            {{"nome", QStringLiteral("João")}, {"periodo", QStringLiteral("01/03/2026 a 31/03/2026")}});
    inserir(banco, QStringLiteral("configuracoes"), {{"juros", 1.5}, {"multa", 2.0}});
    inserir(banco, QStringLiteral("nivel"), {{"modulo", QStringLiteral("Clientes")}, {"nivel", 1.0}});
    inserir(banco, QStringLiteral("nivel"), {{"modulo", QStringLiteral("log")}, {"nivel", 7.0}});
    tx.confirmar();
}

std::unique_ptr<db::Database> bancoNovo(bool pg, const QString& pasta, QString* nomePg)
{
    std::unique_ptr<db::Database> b;
    if (pg) {
        *nomePg = nivotest::criarBancoPg();
        b = db::Database::abrirPostgres(configPg(*nomePg));
    } else {
        b = db::Database::abrirSqlite(QDir(pasta).filePath(QStringLiteral("nivo.sqlite3")));
    }
    dmbanco::criarSeVazio(*b);
    return b;
}

QStringList diferencas(db::Database& atualizado, db::Database& novo)
{
    const auto a = db::lerEstrutura(atualizado);
    const auto n = db::lerEstrutura(novo);
    QStringList r;
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        const QString nome = db::nomeFisico(def.tabela);
        if (!n.contains(nome)) {
            r << QStringLiteral("o banco novo não tem %1").arg(nome);
            continue;
        }
        if (!a.contains(nome)) {
            r << QStringLiteral("falta a tabela %1").arg(nome);
            continue;
        }
        QMap<QString, QString> ca, cn;
        for (const auto& c : a[nome].colunas)
            ca.insert(c.nome, c.tipo);
        for (const auto& c : n[nome].colunas)
            cn.insert(c.nome, c.tipo);
        for (auto it = cn.begin(); it != cn.end(); ++it) {
            if (!ca.contains(it.key()))
                r << QStringLiteral("%1.%2 falta").arg(nome, it.key());
            else if (ca.value(it.key()) != it.value())
                r << QStringLiteral("%1.%2 é %3, novo %4").arg(nome, it.key(), ca.value(it.key()), it.value());
        }
        for (auto it = ca.begin(); it != ca.end(); ++it)
            if (!cn.contains(it.key()))
                r << QStringLiteral("%1.%2 sobra").arg(nome, it.key());
        for (const auto& i : n[nome].indices) {
            const db::EstruturaIndice* x = a[nome].indice(i.nome);
            if (!x)
                r << QStringLiteral("índice %1 falta").arg(i.nome);
            else if (!(*x == i))
                r << QStringLiteral("índice %1 é (%2) e devia ser (%3)").arg(i.nome, x->definicao, i.definicao);
        }
        for (const auto& i : a[nome].indices)
            if (!n[nome].indice(i.nome))
                r << QStringLiteral("índice %1 sobra").arg(i.nome);
        if (a[nome].gatilhos != n[nome].gatilhos)
            r << QStringLiteral("%1: gatilhos %2, novo %3")
                     .arg(nome, a[nome].gatilhos.join(QLatin1Char(',')), n[nome].gatilhos.join(QLatin1Char(',')));
    }
    return r;
}

QStringList diferencasDoRegistro(db::Database& banco)
{
    const auto e = db::lerEstrutura(banco);
    QStringList r;
    for (const db::DefTabela& def : esquema::tabelas()) {
        if (dmbanco::ehTabelaLocal(def))
            continue;
        const QString nome = db::nomeFisico(def.tabela);
        if (!e.contains(nome)) {
            r << QStringLiteral("falta a tabela %1").arg(def.tabela);
            continue;
        }
        const db::EstruturaTabela& t = e[nome];
        for (const db::DefCampo& c : def.campos + def.colunasExtras) {
            if (c.tipo == db::TipoCampo::Lookup)
                continue;
            const db::EstruturaColuna* col = t.coluna(c.nome);
            if (!col)
                r << QStringLiteral("falta %1.%2").arg(def.tabela, c.nome);
            else if (col->tipo != db::tipoArmazenado(banco, c))
                r << QStringLiteral("%1.%2 é %3, o registro diz %4")
                         .arg(def.tabela, c.nome, col->tipo, db::tipoArmazenado(banco, c));
        }
        for (const db::DefIndice& i : def.indices) {
            const db::EstruturaIndice* x = t.indice(db::nomeIndice(def.tabela, i.nome));
            if (!x)
                r << QStringLiteral("falta o índice %1 de %2").arg(i.nome, def.tabela);
            else if (x->unico != i.unico)
                r << QStringLiteral("o índice %1 de %2 não tem a unicidade declarada").arg(i.nome, def.tabela);
            else
                for (const QString& campo : i.campos)
                    if (!x->definicao.contains(db::nomeFisico(campo)))
                        r << QStringLiteral("o índice %1 de %2 não cobre %3").arg(i.nome, def.tabela, campo);
        }
        if (!def.chave.isEmpty()) {
            const db::EstruturaIndice* k = t.indice(db::nomeIndice(def.tabela, QStringLiteral("chave")));
            if (!k || !k->unico)
                r << QStringLiteral("falta a chave de %1").arg(def.tabela);
        }
    }
    return r;
}

QString retrato(db::Database& banco)
{
    QString r;
    const auto e = db::lerEstrutura(banco);
    for (const db::DefTabela& def : esquema::tabelas()) {
        const QString nome = db::nomeFisico(def.tabela);
        if (dmbanco::ehTabelaLocal(def) || !e.contains(nome))
            continue;
        db::Query q(banco, QStringLiteral("SELECT * FROM %1 ORDER BY nivo_rid").arg(db::identificador(nome)));
        q.open();
        r += nome + QLatin1Char('\n');
        for (; !q.eof(); q.next()) {
            QStringList l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l << q.field(i).value().toString();
            r += l.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return r;
}

} // namespace migrelteste
