#include "modelo/cep.h"

#include "modelo/configuracao_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/mdb.h"
#include "platform/db/mdb_isolado.h"
#include "platform/os/programa.h"
#include "platform/db/query.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace cep {

QList<TabelaCep> tabelasPadrao()
{
    return {
        {QStringLiteral("tblLogradouros"), {QStringLiteral("Cep")}},
        {QStringLiteral("tblBairros"), {QStringLiteral("Codigo")}},
        {QStringLiteral("tblCidades"), {QStringLiteral("Codigo")}},
    };
}

QString arquivoMdb(const QString& pastaPrograma)
{
    return QDir(QDir(pastaPrograma).filePath(configbanco::PastaPadrao)).filePath(QStringLiteral("bd_cep.mdb"));
}

QString arquivoCache(const QString& pastaPrograma)
{
    return QDir(QDir(pastaPrograma).filePath(configbanco::PastaPadrao)).filePath(QStringLiteral("bd_cep.sqlite3"));
}

namespace {

QString& leitorDefinido()
{
    static QString leitor;
    return leitor;
}

} // namespace

void definirLeitor(const QString& programaLeitor)
{
    leitorDefinido() = programaLeitor;
}

QString leitor()
{
    if (!leitorDefinido().isEmpty())
        return leitorDefinido();
    return programa::DiretoriodoExecutavel() + QString::fromLatin1(mdb::NomeLeitor);
}

std::unique_ptr<db::Database> abrir(const QString& mdb, const QString& cache, const QList<TabelaCep>& tabelas,
                                    QString* erro)
{
    auto falhar = [erro](const QString& motivo) -> std::unique_ptr<db::Database> {
        if (erro)
            *erro = motivo;
        return nullptr;
    };
    if (!QFileInfo(mdb).isFile())
        return falhar(QStringLiteral("O arquivo de CEPs %1 não existe.").arg(QDir::toNativeSeparators(mdb)));
    QStringList nomes;
    QList<mdb::IndiceCache> indices;
    for (const TabelaCep& t : tabelas) {
        nomes << t.tabela;
        if (!t.indice.isEmpty())
            indices.append({t.tabela, t.indice});
    }
    try {
        // The Access file is read by the reader program, never here.
        mdb::construirCacheIsolado(leitor(), mdb, cache, nomes, indices);
        return db::Database::abrirSqliteLeitura(cache);
    } catch (const mdb::ErroMdb& e) {
        return falhar(e.mensagem());
    } catch (const db::Erro& e) {
        return falhar(e.textoCompleto());
    }
}

std::unique_ptr<db::Database> abrirDoPrograma(const QString& pastaPrograma, QString* erro)
{
    return abrir(arquivoMdb(pastaPrograma), arquivoCache(pastaPrograma), tabelasPadrao(), erro);
}

QString limpar(const QString& cepDigitado)
{
    QString r = cepDigitado;
    r.remove(QLatin1Char('-'));
    r.remove(QLatin1Char('.'));
    return r.trimmed();
}

namespace {

// One row's columns by name, or nothing when there is no row or it fails.
std::optional<QVariantList> linha(db::Database& banco, const QString& sql, const QVariant& chave,
                                  const QStringList& colunas)
{
    try {
        db::Query q(banco, sql);
        q.addBindValue(chave);
        q.open();
        if (q.eof())
            return std::nullopt;
        QVariantList r;
        for (const QString& c : colunas)
            r << q.campo(c).value();
        return r;
    } catch (const db::Erro&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Endereco> buscar(db::Database& cache, const QString& cepDigitado)
{
    const QString codigo = limpar(cepDigitado);
    if (codigo.isEmpty())
        return std::nullopt;
    const auto rua =
        linha(cache, QStringLiteral("SELECT * FROM tblLogradouros WHERE Cep = ?"), codigo,
              {QStringLiteral("Descricao"), QStringLiteral("CodigoBairro"), QStringLiteral("CodigoCidade")});
    if (!rua)
        return std::nullopt;
    Endereco e;
    e.logradouro = rua->at(0).toString();
    if (const auto b = linha(cache, QStringLiteral("SELECT * FROM tblBairros WHERE Codigo = ?"), rua->at(1),
                             {QStringLiteral("Descricao")}))
        e.bairro = b->at(0).toString();
    if (const auto c = linha(cache, QStringLiteral("SELECT * FROM tblCidades WHERE Codigo = ?"), rua->at(2),
                             {QStringLiteral("Descricao"), QStringLiteral("UF")})) {
        e.cidade = c->at(0).toString();
        e.uf = c->at(1).toString();
    }
    return e;
}

} // namespace cep
