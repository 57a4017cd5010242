#include "reports/dimob/municipios.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/text/codificacao.h"
#include "reports/dimob/texto_fiscal.h"

#include <QtCore/QFile>
#include <algorithm>

namespace fiscal {

namespace {

struct Colunas {
    QString tabela, nome, codigo, uf;
};

// uf is empty for the IBGE list: its code tells the state.
Colunas colunas(ListaMunicipios lista)
{
    if (lista == ListaMunicipios::Dimob)
        return {QString::fromLatin1(campos::municipios::TABELA), QString::fromLatin1(campos::municipios::Municipio),
                QString::fromLatin1(campos::municipios::Cod_municipio), QString::fromLatin1(campos::municipios::Uf)};
    return {QString::fromLatin1(campos::Municipios_ibge::TABELA),
            QString::fromLatin1(campos::Municipios_ibge::Municipio),
            QString::fromLatin1(campos::Municipios_ibge::CodMun), QString()};
}

// The state of a row: its own, or that of its seven-digit IBGE code.
QString estadoDe(const Municipio& m)
{
    if (!m.uf.trimmed().isEmpty())
        return m.uf.trimmed().toUpper();
    if (m.codigo.size() == 7) {
        const QString prefixo = m.codigo.left(2);
        for (const char* uf : {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                               "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"})
            if (codigoUfIbge(QString::fromLatin1(uf)) == prefixo)
                return QString::fromLatin1(uf);
    }
    return {};
}

QString semZerosAEsquerda(const QString& codigo)
{
    QString c = codigo.trimmed();
    while (c.size() > 1 && c.startsWith(u'0'))
        c.remove(0, 1);
    return c;
}

QString semAspas(QString c)
{
    c = c.trimmed();
    if (c.size() >= 2 && c.startsWith(u'"') && c.endsWith(u'"'))
        c = c.mid(1, c.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return c.trimmed();
}

bool temLetra(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
}

bool soNumeros(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString codigoUfIbge(const QString& uf)
{
    static const QHash<QString, QString> tabela = {
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
    };
    return tabela.value(uf.trimmed().toUpper());
}

TabelaMunicipios::TabelaMunicipios(QList<Municipio> linhas) : m_linhas(std::move(linhas))
{
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const Municipio& a, const Municipio& b) {
        return QString::localeAwareCompare(a.nome, b.nome) < 0;
    });
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        m_porChave[chaveMunicipio(m_linhas[i].nome)].append(i);
}

TabelaMunicipios TabelaMunicipios::carregar(db::Database& banco, ListaMunicipios lista)
{
    const Colunas c = colunas(lista);
    // The two lists name their columns differently; the query names them alike.
    constexpr char Nome[] = "nome";
    constexpr char Codigo[] = "codigo";
    constexpr char Uf[] = "uf";
    const QString colunaUf = c.uf.isEmpty() ? QStringLiteral("''") : db::identificador(c.uf);
    db::Query q(banco, QStringLiteral("SELECT %1 AS %4, %2 AS %5, %6 AS %7 FROM %3 ORDER BY %2")
                           .arg(db::identificador(c.nome), db::identificador(c.codigo), db::identificador(c.tabela),
                                QLatin1String(Nome), QLatin1String(Codigo), colunaUf, QLatin1String(Uf)));
    q.open();
    QList<Municipio> l;
    for (; !q.eof(); q.next())
        l.append({q.campo(Nome).asString().trimmed(), q.campo(Codigo).asString().trimmed(),
                  q.campo(Uf).asString().trimmed().toUpper()});
    return TabelaMunicipios(std::move(l));
}

TabelaMunicipios::Busca TabelaMunicipios::procurar(const QString& nome, const QString& uf) const
{
    Busca r;
    const auto it = m_porChave.constFind(chaveMunicipio(nome));
    if (it == m_porChave.constEnd() || it->isEmpty())
        return r;
    const QString estado = uf.trimmed().toUpper();
    // The one code of these rows, if they have one (a row listed twice is one).
    auto unico = [this](const QList<qsizetype>& linhas) -> std::optional<QString> {
        std::optional<QString> c;
        for (qsizetype i : linhas) {
            const QString codigo = semZerosAEsquerda(m_linhas[i].codigo);
            if (c && semZerosAEsquerda(*c) != codigo)
                return std::nullopt;
            if (!c)
                c = m_linhas[i].codigo;
        }
        return c;
    };
    QList<qsizetype> candidatos;
    for (qsizetype i : *it) {
        const QString dele = estadoDe(m_linhas[i]);
        if (estado.isEmpty() || dele.isEmpty() || dele == estado)
            candidatos << i;
    }
    if (candidatos.isEmpty())
        return r; // only in other states
    if (!estado.isEmpty()) {
        // The rows known to be in the state decide; rows of unknown state
        // count only when none is.
        QList<qsizetype> doEstado;
        for (qsizetype i : candidatos)
            if (estadoDe(m_linhas[i]) == estado)
                doEstado << i;
        if (!doEstado.isEmpty())
            candidatos = doEstado;
    }
    r.codigo = unico(candidatos);
    r.ambiguo = !r.codigo.has_value();
    return r;
}

std::optional<QString> TabelaMunicipios::codigo(const QString& nome, const QString& uf) const
{
    return procurar(nome, uf).codigo;
}

bool TabelaMunicipios::temCodigo(const QString& codigo) const
{
    const QString c = semZerosAEsquerda(codigo);
    if (c.isEmpty())
        return false;
    return std::any_of(m_linhas.begin(), m_linhas.end(),
                       [&](const Municipio& m) { return semZerosAEsquerda(m.codigo) == c; });
}

std::optional<QList<Municipio>> lerListaMunicipios(const QByteArray& conteudo, int digitos, QString* erro)
{
    // UTF-8 or Windows-1252 told apart by the bytes; a file that reads as
    // neither is refused naming its line (platform/text/codificacao.h).
    QString texto;
    try {
        texto = codificacao::lerTextoImportado(conteudo).texto;
    } catch (const codificacao::ErroCodificacao& e) {
        if (erro)
            *erro = QStringLiteral("Nada foi importado. Linha %1 do arquivo: %2.").arg(e.linha()).arg(e.motivo());
        return std::nullopt;
    }
    QList<Municipio> l;
    for (QStringView linhaV : QStringView(texto).split(u'\n')) {
        const QString linha = linhaV.toString().trimmed();
        if (linha.isEmpty())
            continue;
        QChar sep = u';';
        if (!linha.contains(u';'))
            sep = linha.contains(u'\t') ? QChar(u'\t') : QChar(u',');
        QString nome, codigo, uf;
        for (const QString& bruto : linha.split(sep)) {
            const QString c = semAspas(bruto);
            if (codigo.isEmpty() && soNumeros(c) && c.size() <= digitos)
                codigo = c;
            else if (nome.isEmpty() && temLetra(c) && c.size() > 2)
                nome = limparTexto(c).simplified();
            else if (uf.isEmpty() && c.size() == 2 && !codigoUfIbge(c).isEmpty())
                uf = c.toUpper();
        }
        if (!nome.isEmpty() && !codigo.isEmpty())
            l.append({nome.left(255), codigo, uf});
    }
    if (l.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("O arquivo não tem nenhuma linha com o nome de um município e um código de até %1 "
                                   "dígitos.")
                        .arg(digitos);
        return std::nullopt;
    }
    return l;
}

ResultadoImportacao importarMunicipios(db::Database& banco, const QString& arquivo, ListaMunicipios lista)
{
    ResultadoImportacao r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, f.errorString());
        return r;
    }
    QString erro;
    const auto linhas = lerListaMunicipios(f.readAll(), lista == ListaMunicipios::Dimob ? 4 : 7, &erro);
    if (!linhas) {
        r.erro = erro;
        return r;
    }
    const Colunas c = colunas(lista);
    try {
        db::Transacao tx(banco);
        banco.executar(QStringLiteral("DELETE FROM ") + db::identificador(c.tabela));
        if (c.uf.isEmpty()) {
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                    .arg(db::identificador(c.tabela), db::identificador(c.nome), db::identificador(c.codigo));
            for (const Municipio& m : *linhas)
                banco.executar(sql, {m.nome, m.codigo});
        } else {
            const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                    .arg(db::identificador(c.tabela), db::identificador(c.nome),
                                         db::identificador(c.codigo), db::identificador(c.uf));
            for (const Municipio& m : *linhas)
                banco.executar(sql, {m.nome, m.codigo, m.uf});
        }
        tx.confirmar();
    } catch (const db::Erro& e) {
        r.erro = QStringLiteral("A lista de municípios não foi importada: %1").arg(e.mensagem());
        return r;
    }
    r.linhas = int(linhas->size());
    return r;
}

} // namespace fiscal
