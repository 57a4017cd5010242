/*
 * Works out which default rows a database lacks and adds them in separate steps. planejarSementes
 * looks at the structure snapshot and the tables and sets a flag per row set; passosSementes turns
 * the flags into named functions, which write nothing until a caller runs them. Apart from the
 * municipality step, each function tests its condition again inside its own transaction, because
 * the tables may have changed since the plan was made. Rows inserted here go through inserir,
 * which follows the registry's field definitions.
 */
#include "updater/sementes_migrel.h"

#include "modelo/sementes_referencias.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "modelo/sementes.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/db/valores.h"

namespace migrel {

namespace {

const QString ModuloLog = QStringLiteral("Log");
const QString CampoEndereco = QStringLiteral("Endereço");

// The snapshot is looked up by physical table name, so the declared name is converted first. A
// table absent from the snapshot gives false, just like an absent column.
bool temColuna(const Estrutura& atual, const QString& tabela, const QString& coluna)
{
    const auto t = atual.constFind(db::nomeFisico(tabela));
    return t != atual.constEnd() && t->coluna(coluna);
}

QString id(const QString& nome)
{
    return db::identificador(nome);
}

// Builds one INSERT from a seed row. Columns, placeholders and values grow together in the same
// loop, so the nth value always binds to the nth column; two values give "(a, b) VALUES (?, ?)".
// An unknown table or column throws before any SQL runs, and each value is converted to its
// field's type before binding.
void inserir(db::Database& banco, const esquema::LinhaSemente& linha)
{
    const db::DefTabela* def = esquema::porTabela(linha.tabela);
    if (!def)
        throw db::Erro(db::TipoErro::Comando, QStringLiteral("Tabela desconhecida %1.").arg(linha.tabela));
    QStringList colunas, marcas;
    QVariantList valores;
    for (const esquema::ValorSemente& v : linha.valores) {
        const db::DefCampo* campo = def->campo(v.coluna);
        if (!campo)
            throw db::Erro(db::TipoErro::CampoInexistente,
                           QStringLiteral("A tabela %1 não tem o campo %2.").arg(def->tabela, v.coluna));
        colunas << id(campo->nome);
        marcas << QStringLiteral("?");
        valores << db::converterValor(v.valor, *campo);
    }
    banco.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(id(def->tabela), colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
}

// Keeps the order of the seed list; a table without seeds gives an empty list, which makes the
// callers' loops do nothing.
QList<esquema::LinhaSemente> sementesDe(const QString& tabela)
{
    QList<esquema::LinhaSemente> r;
    for (const esquema::LinhaSemente& l : esquema::sementes())
        if (l.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
            r << l;
    return r;
}

// The settings row the older update edits: the first one.
QVariant linhaConfiguracoes(db::Database& banco)
{
    // The lowest row id stands for the first row. faltaCarta and gravarCarta take an invalid
    // result as meaning there is no settings row.
    return banco.valor(
        QStringLiteral("SELECT MIN(%1) FROM %2").arg(QLatin1String(db::ColunaRid), id(campos::Configuracoes::TABELA)));
}

// No settings row, a NULL letter and an empty letter all count as missing, since NULL also turns
// into an empty string. A letter holding only spaces counts as present and is kept.
bool faltaCarta(db::Database& banco)
{
    const QVariant rid = linhaConfiguracoes(banco);
    if (!rid.isValid())
        return true;
    const QVariant carta = banco.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(id(campos::Configuracoes::InstrucoesCarta),
                                                id(campos::Configuracoes::TABELA), QLatin1String(db::ColunaRid)),
                                       {rid});
    return carta.toString().isEmpty();
}

bool faltaNivelLog(db::Database& banco)
{
    return banco
               .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(id(campos::Nivel::TABELA), id(campos::Nivel::Modulo)),
                      {ModuloLog})
               .toLongLong() == 0;
}

// The prefix is compared in Qt rather than in SQL: SQLite's built-in case folding covers only
// ASCII and would not match the Ç of "ENDEREÇO". The first match ends the scan, and an empty table
// counts as missing.
bool faltaMatricial(db::Database& banco)
{
    db::Query q(banco,
                QStringLiteral("SELECT %1 FROM %2").arg(id(campos::Matricial::Campo), id(campos::Matricial::TABELA)));
    q.open();
    for (; !q.eof(); q.next())
        if (q.field(0).asString().startsWith(CampoEndereco, Qt::CaseInsensitive))
            return false;
    return true;
}

QString gravarCarta(db::Database& banco)
{
    db::Transacao tx(banco);
    // Leaving here skips confirmar, but nothing has been written yet; the empty text tells the
    // caller that no row was needed.
    if (!faltaCarta(banco))
        return {};
    const QVariant rid = linhaConfiguracoes(banco);
    QString linha;
    // Without a settings row the whole seeded row goes in, not just the letter. With one, only the
    // letter column of that same row is updated and the agency's other settings stay as they are.
    if (!rid.isValid()) {
        for (const esquema::LinhaSemente& l : sementesDe(campos::Configuracoes::TABELA))
            inserir(banco, l);
        linha = QStringLiteral("Configuracoes: linha de configurações criada como num banco novo, com a carta de "
                               "cobrança padrão.");
    } else {
        banco.executar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(id(campos::Configuracoes::TABELA), id(campos::Configuracoes::InstrucoesCarta),
                                QLatin1String(db::ColunaRid)),
                       {esquema::textoCartaCobranca(), rid});
        linha = QStringLiteral("Configuracoes: carta de cobrança padrão gravada.");
    }
    tx.confirmar();
    return linha;
}

QString gravarNivelLog(db::Database& banco)
{
    db::Transacao tx(banco);
    if (!faltaNivelLog(banco))
        return {};
    bool feito = false;
    // Picks out of the seeded levels only the row whose module is Log; the other modules' levels
    // are not added, even if the table lacks them.
    for (const esquema::LinhaSemente& l : sementesDe(campos::Nivel::TABELA)) {
        for (const esquema::ValorSemente& v : l.valores)
            if (v.coluna.compare(campos::Nivel::Modulo, Qt::CaseInsensitive) == 0 && v.valor.toString() == ModuloLog) {
                inserir(banco, l);
                feito = true;
            }
    }
    // Fallback for a seed list without a Log row: a row with just the module and level 1 is
    // inserted, so the message returned below holds either way.
    if (!feito)
        inserir(banco, {campos::Nivel::TABELA, {{campos::Nivel::Modulo, ModuloLog}, {campos::Nivel::Nivel, 1.0}}});
    tx.confirmar();
    return QStringLiteral("Nivel: nível de acesso do módulo Log incluído (1).");
}

// All the seeded positions go in together or not at all: a single existing field that begins with
// the prefix is enough to skip the whole set.
QString gravarMatricial(db::Database& banco)
{
    db::Transacao tx(banco);
    if (!faltaMatricial(banco))
        return {};
    const auto linhas = sementesDe(campos::Matricial::TABELA);
    for (const esquema::LinhaSemente& l : linhas)
        inserir(banco, l);
    tx.confirmar();
    return QStringLiteral("Matricial: %1 posições do endereço do boleto matricial incluídas.").arg(linhas.size());
}

// Only an entirely empty table counts as missing; a list with even one municipality is taken as
// present and is not topped up.
bool faltamMunicipiosIbge(db::Database& banco)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(id(campos::Municipios_ibge::TABELA)))
               .toLongLong() == 0;
}

// Opens no transaction of its own here, unlike the other steps, and leaves the work to
// instalarReferencias. A count of 0 is reported as nothing added.
QString gravarMunicipiosIbge(db::Database& banco)
{
    const int n = esquema::instalarReferencias(banco);
    if (n == 0)
        return {};
    return QStringLiteral("Municipios_ibge: %1 municípios do IBGE incluídos.").arg(n);
}

bool listaVazia(db::Database& banco, const QString& tabela)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(id(tabela))).toLongLong() == 0;
}

// The seeded entries of a list, when the list is still empty.
std::function<QString(db::Database&)> gravarLista(const QString& tabela)
{
    // The table name is captured by value because the function runs after gravarLista has
    // returned.
    return [tabela](db::Database& banco) -> QString {
        db::Transacao tx(banco);
        if (!listaVazia(banco, tabela))
            return {};
        QStringList entradas;
        for (const esquema::LinhaSemente& l : sementesDe(tabela)) {
            inserir(banco, l);
            QString codigo, nome;
            // The conditional picks the variable to assign to: the Codigo column fills codigo, any
            // other column fills nome, and with several others the last one stays. Codigo 1 with
            // "Aluguel" is reported as 1 "Aluguel".
            for (const esquema::ValorSemente& v : l.valores)
                (v.coluna.compare(QLatin1String("Codigo"), Qt::CaseInsensitive) == 0 ? codigo : nome) =
                    v.valor.toString();
            entradas << QStringLiteral("%1 \"%2\"").arg(codigo, nome);
        }
        tx.confirmar();
        return QStringLiteral("%1: lista vazia; entrada %2 incluída.").arg(tabela, entradas.join(QStringLiteral(", ")));
    };
}

// Looks at the code alone: an entry with this code under any name counts as present, so a name the
// agency chose is respected.
bool faltaStatusGerado(db::Database& banco)
{
    return banco
               .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(id(campos::Status::TABELA), id(campos::Status::Codigo)),
                      {esquema::StatusLoteGerado})
               .toLongLong() == 0;
}

// The status list: an empty one gets every seeded entry, as a new database
// has them; one the agency filled keeps every code and name it has and gets
// only the entry of the code the program itself writes (4, the lots "Gerar
// Lotes" makes) when that code is missing, under the seeded name, or, when
// the agency already gave that name to another code, a name of its own.
QString gravarStatus(db::Database& banco)
{
    db::Transacao tx(banco);
    const QString tabela = QString::fromLatin1(campos::Status::TABELA);
    // Has to be tested before faltaStatusGerado: an empty list lacks the generated-lots code too,
    // and would otherwise receive that single entry instead of the full list.
    if (listaVazia(banco, tabela)) {
        QStringList entradas;
        for (const esquema::StatusSemente& s : esquema::StatusSementes) {
            inserir(banco, {tabela,
                            {{campos::Status::Codigo, s.codigo}, {campos::Status::Status, QString::fromUtf8(s.nome)}}});
            entradas << QStringLiteral("%1 \"%2\"").arg(s.codigo).arg(QString::fromUtf8(s.nome));
        }
        tx.confirmar();
        return QStringLiteral("Status: lista vazia; entradas %1 incluídas.").arg(entradas.join(QStringLiteral(", ")));
    }
    if (!faltaStatusGerado(banco))
        return {};
    QString nome;
    for (const esquema::StatusSemente& s : esquema::StatusSementes)
        if (s.codigo == esquema::StatusLoteGerado)
            nome = QString::fromUtf8(s.nome);
    // The code itself is known to be absent at this point, so a match on the name can only belong
    // to an entry with another code.
    const bool usado = banco
                           .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LOWER(%2) = ?")
                                      .arg(id(campos::Status::TABELA), id(campos::Status::Status)),
                                  {nome.toLower()})
                           .toLongLong() > 0;
    // A seeded name X already in use becomes "X (lotes gerados)", which keeps the two entries
    // apart in the list.
    if (usado)
        nome += QStringLiteral(" (lotes gerados)");
    inserir(banco, {tabela, {{campos::Status::Codigo, esquema::StatusLoteGerado}, {campos::Status::Status, nome}}});
    tx.confirmar();
    return QStringLiteral("Status: entrada %1 \"%2\" incluída (o status dos lotes criados por \"Gerar Lotes\"); "
                          "as demais entradas da lista ficaram como estavam.")
        .arg(esquema::StatusLoteGerado)
        .arg(nome);
}

} // namespace

// Only reads. In each condition the column test comes first, and || stops there when the column is
// missing, so no query runs against a table or column that does not exist yet and would fail.
PlanoSementes planejarSementes(db::Database& banco, const Estrutura& atual)
{
    PlanoSementes p;
    p.carta =
        !temColuna(atual, campos::Configuracoes::TABELA, campos::Configuracoes::InstrucoesCarta) || faltaCarta(banco);
    p.nivelLog = !temColuna(atual, campos::Nivel::TABELA, campos::Nivel::Modulo) || faltaNivelLog(banco);
    p.matricial = !temColuna(atual, campos::Matricial::TABELA, campos::Matricial::Campo) || faltaMatricial(banco);
    p.municipiosIbge = !temColuna(atual, campos::Municipios_ibge::TABELA, campos::Municipios_ibge::CodMun) ||
                       faltamMunicipiosIbge(banco);
    p.modalidade = !temColuna(atual, campos::Modalidade::TABELA, campos::Modalidade::Codigo) ||
                   listaVazia(banco, QString::fromLatin1(campos::Modalidade::TABELA));
    // Two separate reasons set this flag: an empty list, or a filled one without the
    // generated-lots code. gravarStatus tells them apart again when it runs.
    p.status = !temColuna(atual, campos::Status::TABELA, campos::Status::Codigo) ||
               listaVazia(banco, QString::fromLatin1(campos::Status::TABELA)) || faltaStatusGerado(banco);
    return p;
}

// The list keeps the order written here and holds only the flagged steps, so an empty plan gives
// an empty list.
QList<PassoSemente> passosSementes(const PlanoSementes& plano)
{
    QList<PassoSemente> r;
    if (plano.carta)
        r.append({QStringLiteral("carta de cobrança padrão"), gravarCarta});
    if (plano.nivelLog)
        r.append({QStringLiteral("nível do módulo Log"), gravarNivelLog});
    if (plano.matricial)
        r.append({QStringLiteral("posições do boleto matricial"), gravarMatricial});
    if (plano.municipiosIbge)
        r.append({QStringLiteral("municípios do IBGE"), gravarMunicipiosIbge});
    // gravarLista is called right away, but only to build the function for this table; the rows
    // are written when that function runs.
    if (plano.modalidade)
        r.append({QStringLiteral("modalidade Aluguel"), gravarLista(QString::fromLatin1(campos::Modalidade::TABELA))});
    if (plano.status)
        r.append({QStringLiteral("lista de status"), gravarStatus});
    return r;
}

} // namespace migrel
