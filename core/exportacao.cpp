#include "core/exportacao.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/os/arquivo_salvo.h"
#include "platform/text/currency.h"
#include "platform/text/win1252.h"

#include <QtCore/QDir>
#include <cmath>

namespace exportacao {

namespace {

const QString Codigo = QStringLiteral("Codigo");

bool armazenada(const db::DefCampo& c)
{
    return c.tipo != db::TipoCampo::Lookup;
}

QString citado(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool nulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString textoData(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString textoHora(const QTime& t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

// Every stored column of a table in its order, the ones the table object
// leaves out at the end (as the table is created).
QList<db::DefCampo> armazenadas(const db::DefTabela& def)
{
    QList<db::DefCampo> r;
    QStringList vistos;
    QList<db::DefCampo> todas = def.campos;
    todas << def.colunasExtras;
    for (const db::DefCampo& c : todas) {
        if (!armazenada(c) || vistos.contains(db::nomeFisico(c.nome)))
            continue;
        vistos << db::nomeFisico(c.nome);
        r << c;
    }
    return r;
}

} // namespace

const QList<TabelaExportavel>& tabelas()
{
    static const QList<TabelaExportavel> lista = {
        {QStringLiteral("Clientes"), QStringLiteral("clientes")},
        {QStringLiteral("Recibo automático"), QStringLiteral("recibo")},
        {QStringLiteral("Loteamento"), QStringLiteral("loteamento")},
        {QStringLiteral("Imóveis"), QStringLiteral("imoveis")},
        {QStringLiteral("Dados da Imobiliária"), QStringLiteral("dados")},
        {QStringLiteral("Caixa (financeiro)"), QStringLiteral("caixa")},
        {QStringLiteral("Aluguéis"), QStringLiteral("alugueis")},
        {QStringLiteral("Comissão Aluguéis"), QStringLiteral("c_debitos")},
        {QStringLiteral("Lotes"), QStringLiteral("lotes_")},
        {QStringLiteral("Promissória"), QStringLiteral("promissoria")},
        {QStringLiteral("Comissão"), QStringLiteral("comissao")},
        {QStringLiteral("Parcelamento"), QStringLiteral("parcelamento")},
        {QStringLiteral("Recibo manual"), QStringLiteral("recibom")},
        {QStringLiteral("Plano de contas"), QStringLiteral("plano")},
        {QStringLiteral("Contas"), QStringLiteral("contas")},
        {QStringLiteral("Reajuste dos Lotes"), QStringLiteral("reajuste")},
        {QStringLiteral("Fornecedores"), QStringLiteral("fornecedores")},
        {QStringLiteral("Visita aos Imóveis"), QStringLiteral("visita")},
        {QStringLiteral("Corretores"), QStringLiteral("corretores")},
        {QStringLiteral("Parâmetros"), QStringLiteral("configuracoes")},
        {QStringLiteral("Usuários"), QStringLiteral("security")},
        {QStringLiteral("Níveis de Acesso"), QStringLiteral("nivel")},
        {QStringLiteral("Contratos"), QStringLiteral("contrato")},
        {QStringLiteral("Boletos"), QStringLiteral("boletos")},
    };
    return lista;
}

const TabelaExportavel* porNome(const QString& nome)
{
    for (const auto& t : tabelas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TabelaExportavel* porLegenda(const QString& legenda)
{
    for (const auto& t : tabelas())
        if (t.legenda.compare(legenda, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const db::DefTabela* definicao(const QString& nome)
{
    // A table protected as a whole never travels, except the users (see colunas()).
    if (esquema::tabelaProtegida(nome) && nome.compare(QLatin1String(campos::Security::TABELA), Qt::CaseInsensitive) != 0)
        return nullptr;
    return porNome(nome) ? esquema::porTabela(nome) : nullptr;
}

bool levaCodigo(const QString& nome)
{
    return nome.compare(QLatin1String(campos::Clientes::TABELA), Qt::CaseInsensitive) == 0 ||
           nome.compare(QLatin1String(campos::Imoveis::TABELA), Qt::CaseInsensitive) == 0;
}

QList<db::DefCampo> colunas(const QString& nome)
{
    const db::DefTabela* def = definicao(nome);
    if (!def)
        return {};
    const bool comCodigo = levaCodigo(nome);
    // The registry's protected columns of a table that travels (the backup
    // login of the settings) stay out of the file; the users' passwords travel
    // as they are stored, in their protected form, so that the users can log
    // in where the file is imported.
    const bool senhasGuardadas = nome.compare(QLatin1String(campos::Security::TABELA), Qt::CaseInsensitive) == 0;
    QList<db::DefCampo> r;
    for (const db::DefCampo& c : armazenadas(*def))
        if ((comCodigo || c.nome != Codigo) && (senhasGuardadas || !esquema::colunaProtegida(def->tabela, c.nome)))
            r << c;
    return r;
}

db::DefCampo primeiraColuna(const QString& nome)
{
    const db::DefTabela* def = definicao(nome);
    if (!def)
        return {};
    const QList<db::DefCampo> todas = armazenadas(*def);
    return todas.isEmpty() ? db::DefCampo{} : todas.first();
}

QString textoNumero(double v)
{
    if (!std::isfinite(v) || v == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, then the plain or the scientific form.
    const QString e = QString::number(v, 'e', 14);
    const qsizetype pe = e.indexOf(QLatin1Char('e'));
    QString mantissa = e.left(pe);
    const int expoente = e.mid(pe + 1).toInt();
    const bool negativo = mantissa.startsWith(QLatin1Char('-'));
    if (negativo)
        mantissa.remove(0, 1);
    QString digitos = mantissa.remove(QLatin1Char('.'));
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0')))
        digitos.chop(1);

    QString r;
    if (expoente >= 15 || expoente < -5) {
        r = digitos.left(1);
        if (digitos.size() > 1)
            r += QLatin1Char('.') + digitos.mid(1);
        r += QLatin1Char('E') + QString::number(expoente);
    } else if (expoente >= 0) {
        QString inteira = digitos.left(expoente + 1);
        while (inteira.size() < expoente + 1)
            inteira += QLatin1Char('0');
        const QString fracao = digitos.mid(expoente + 1);
        r = fracao.isEmpty() ? inteira : inteira + QLatin1Char('.') + fracao;
    } else {
        r = QStringLiteral("0.") + QString(-expoente - 1, QLatin1Char('0')) + digitos;
    }
    return negativo ? QLatin1Char('-') + r : r;
}

QString valor(const db::DefCampo& campo, const QVariant& v)
{
    using T = db::TipoCampo;
    switch (campo.tipo) {
    case T::String:
    case T::Memo:
        return citado(nulo(v) ? QString() : v.toString());
    case T::Date:
        return nulo(v) ? QStringLiteral("null") : citado(textoData(v.toDate()));
    case T::Time:
        return nulo(v) ? QStringLiteral("null") : citado(textoHora(v.toTime()));
    case T::DateTime:
        return nulo(v) ? QStringLiteral("null")
                       : citado(textoData(v.toDateTime().date()) + QLatin1Char(' ') + textoHora(v.toDateTime().time()));
    case T::Currency:
        return nulo(v) ? QStringLiteral("0") : v.value<Currency>().toPlainString();
    case T::Boolean:
        return nulo(v) ? QStringLiteral("null") : (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    case T::Integer:
    case T::AutoInc:
        return nulo(v) ? QStringLiteral("Null") : QString::number(v.toLongLong());
    case T::Float:
        return nulo(v) ? QStringLiteral("Null") : textoNumero(v.toDouble());
    case T::Blob:
    case T::Lookup:
        break;
    }
    return QStringLiteral("Null");
}

namespace {

bool mesmaHora(const QTime& a, const QTime& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.hour() == b.hour() && a.minute() == b.minute() && a.second() == b.second();
}

} // namespace

bool mesmoValor(const db::DefCampo& campo, const QVariant& a, const QVariant& b)
{
    using T = db::TipoCampo;
    const bool na = nulo(a);
    const bool nb = nulo(b);
    switch (campo.tipo) {
    case T::String:
    case T::Memo:
        return (na ? QString() : a.toString()) == (nb ? QString() : b.toString());
    case T::Currency:
        return (na ? Currency() : a.value<Currency>()) == (nb ? Currency() : b.value<Currency>());
    case T::Blob:
    case T::Lookup:
        return true; // never written: always "Null"
    default:
        break;
    }
    if (na || nb)
        return na == nb;
    switch (campo.tipo) {
    case T::Date:
        return a.toDate() == b.toDate() || textoData(a.toDate()) == textoData(b.toDate());
    case T::Time:
        return mesmaHora(a.toTime(), b.toTime());
    case T::DateTime: {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return textoData(x.date()) == textoData(y.date()) && mesmaHora(x.time(), y.time());
    }
    case T::Boolean:
        return a.toBool() == b.toBool();
    case T::Integer:
    case T::AutoInc:
        return a.toLongLong() == b.toLongLong();
    case T::Float: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // Equal numbers are written alike; unequal ones may still be at 15 digits.
        return x == y || textoNumero(x) == textoNumero(y);
    }
    default:
        return valor(campo, a) == valor(campo, b);
    }
}

QString atribuicao(const db::DefCampo& campo, const QVariant& v)
{
    using T = db::TipoCampo;
    const QString& n = campo.nome;
    switch (campo.tipo) {
    case T::String:
    case T::Memo:
    case T::Currency:
        return n + QStringLiteral(" = ") + valor(campo, v);
    case T::Date:
    case T::DateTime:
        return nulo(v) ? n + QStringLiteral(" = Null") : n + QStringLiteral(" = ") + valor(campo, v);
    case T::Time:
    case T::Boolean:
        return nulo(v) ? n + QStringLiteral(" = Null") : n + QLatin1Char('=') + valor(campo, v);
    case T::Integer:
    case T::AutoInc:
    case T::Float:
    case T::Blob:
    case T::Lookup:
        break;
    }
    return nulo(v) ? n + QStringLiteral("= Null") : n + QLatin1Char('=') + valor(campo, v);
}

QString textoCondicao(const db::DefCampo& campo, const QVariant& v)
{
    using T = db::TipoCampo;
    if (nulo(v))
        return {};
    switch (campo.tipo) {
    case T::String:
    case T::Memo:
        return v.toString();
    case T::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case T::Time:
        return textoHora(v.toTime());
    case T::Currency:
    case T::Boolean:
    case T::Integer:
    case T::AutoInc:
    case T::Float:
        return valor(campo, v);
    case T::DateTime:
    case T::Blob:
    case T::Lookup:
        break;
    }
    return v.toString();
}

QString linhaInsert(const QString& tabela, const QList<db::DefCampo>& colunas, const QVariantList& valores)
{
    QStringList nomes, lista;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        nomes << colunas.at(i).nome;
        lista << valor(colunas.at(i), valores.value(i));
    }
    return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES (") + lista.join(QLatin1Char(',')) + QStringLiteral(");");
}

QString linhaUpdate(const QString& tabela, const QList<db::DefCampo>& colunas, const QVariantList& valores,
                    const db::DefCampo& primeira, const QVariant& valorPrimeira)
{
    QStringList lista;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        lista << atribuicao(colunas.at(i), valores.value(i));
    return QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + lista.join(QLatin1Char(',')) +
           QStringLiteral(" WHERE ") + primeira.nome + QStringLiteral(" = ") + textoCondicao(primeira, valorPrimeira) +
           QLatin1Char(';');
}

QString nomeArquivo(const QDate& hoje)
{
    return QStringLiteral("exportação ") + hoje.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".cli");
}

QByteArray gerarTabela(db::Database& banco, const QString& nome, bool* caracteresTrocados)
{
    const db::DefTabela* def = definicao(nome);
    if (!def)
        throw db::Erro(db::TipoErro::Comando, QStringLiteral("A tabela %1 não é exportada.").arg(nome));
    const QString tabela = porNome(nome)->nome;
    const QList<db::DefCampo> cols = colunas(tabela);
    const db::DefCampo primeira = primeiraColuna(tabela);

    // The first column, then the file's columns (the first may be among them).
    QStringList selecao{db::identificador(primeira.nome)};
    for (const db::DefCampo& c : cols)
        selecao << db::identificador(c.nome);
    // The table's natural order: by its key, else as the rows were written.
    QStringList ordem;
    for (const QString& k : def->chave)
        ordem << db::identificador(k);
    ordem << db::identificador(QString::fromLatin1(db::ColunaRid));

    db::Query q(banco, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(selecao.join(QStringLiteral(", ")), db::identificador(def->tabela),
                                ordem.join(QStringLiteral(", "))));
    q.setTipos(*def);
    for (const db::DefCampo& c : def->colunasExtras)
        q.setTipo(c.nome, c);
    q.open();
    QByteArray saida;
    QVariantList valores;
    while (!q.eof()) {
        valores.clear();
        for (int i = 0; i < cols.size(); ++i)
            valores << q.field(i + 1).value();
        // The condition is written as it is, up to the ";" that ends its line
        // (the format older installations read): a ";" or a line break in it
        // could end the statement early and start another.
        const QString condicao = textoCondicao(primeira, q.field(0).value());
        if (condicao.contains(u';') || condicao.contains(u'\r') || condicao.contains(u'\n'))
            throw db::Erro(
                db::TipoErro::ValorInvalido,
                QStringLiteral("A tabela %1 não foi exportada: o registro cujo %2 é \"%3\" tem \";\" ou "
                               "quebra de linha nesse campo, que o arquivo de exportação não consegue "
                               "guardar. Corrija o registro e exporte de novo.")
                    .arg(tabela, primeira.nome, condicao.left(60).replace(u'\n', u' ').replace(u'\r', u' ')));
        const QString linhas = linhaInsert(tabela, cols, valores) + QStringLiteral("\r\n") +
                               linhaUpdate(tabela, cols, valores, primeira, q.field(0).value()) +
                               QStringLiteral("\r\n");
        if (caracteresTrocados && !win1252::representavel(linhas))
            *caracteresTrocados = true;
        saida += win1252::codificar(linhas);
        q.next();
    }
    return saida;
}

Resultado exportar(db::Database& banco, const QString& pasta, const QDate& hoje, const QStringList& nomes)
{
    Resultado r;
    r.arquivo = QDir(pasta).filePath(nomeArquivo(hoje));
    // A saved file (platform/os/arquivo_salvo.h): private from its first byte
    // (the users' password hashes travel in it), whole or not at all.
    arquivos::ArquivoSalvo arquivo(r.arquivo);
    if (!arquivo.abrir()) {
        r.erroArquivo = arquivo.motivo();
        return r;
    }
    for (const TabelaExportavel& t : tabelas()) {
        const bool escolhida = std::any_of(
            nomes.begin(), nomes.end(), [&](const QString& n) { return n.compare(t.nome, Qt::CaseInsensitive) == 0; });
        if (!escolhida)
            continue;
        try {
            if (!arquivo.escrever(gerarTabela(banco, t.nome, &r.caracteresTrocados)))
                break; // refused below, with the reason
        } catch (const db::Erro& e) {
            r.falhas << t.nome;
            if (e.tipo() == db::TipoErro::ValorInvalido)
                r.motivos << e.mensagem();
        }
    }
    if (!arquivo.concluir())
        r.erroArquivo = arquivo.motivo();
    return r;
}

} // namespace exportacao
