#include "reports/gerador/gerador_regras.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/valores.h"
#include "platform/text/formato.h"

#include <QtCore/QRegularExpression>

namespace gerador {

namespace {

bool palavra(const QString& token, const char* chave)
{
    return token.compare(QLatin1String(chave), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void recusar(const QString& motivo)
{
    throw ErroGerador(mensagemErroGerar() + QStringLiteral("\n\n") + motivo);
}

// The value typed for a condition, in the column's type.
QVariant valorTipado(const db::DefCampo& c, const QString& texto)
{
    switch (c.tipo) {
    case db::TipoCampo::Integer:
    case db::TipoCampo::AutoInc:
    case db::TipoCampo::Float:
    case db::TipoCampo::Currency: {
        const auto n = formato::lerNumero(texto.trimmed());
        if (!n)
            recusar(QStringLiteral("Valor inválido para o campo %1: %2").arg(c.nome, texto));
        return *n;
    }
    case db::TipoCampo::Date:
    case db::TipoCampo::DateTime: {
        const auto d = formato::lerData(texto.trimmed());
        if (!d)
            recusar(QStringLiteral("Data inválida para o campo %1: %2").arg(c.nome, texto));
        return *d;
    }
    case db::TipoCampo::Boolean: {
        const auto [sim, nao] = db::textosBooleanos(c);
        const QString t = texto.trimmed();
        if (t.compare(sim, Qt::CaseInsensitive) == 0 || palavra(t, "sim") || palavra(t, "s") || t == QLatin1String("1"))
            return true;
        if (t.compare(nao, Qt::CaseInsensitive) == 0 || palavra(t, "não") || palavra(t, "nao") || palavra(t, "n") ||
            t == QLatin1String("0"))
            return false;
        recusar(QStringLiteral("Valor inválido para o campo %1: %2 (use Sim ou Não)").arg(c.nome, texto));
    }
    default:
        return texto;
    }
}

const QRegularExpression& reConector()
{
    static const QRegularExpression re(QStringLiteral("^\\s*(AND|OR)\\b"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The registry's table after the first FROM, for typing the conditions' values.
const db::DefTabela* tabelaDoComando(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("\\bFROM\\s+\"?([\\p{L}_][\\p{L}\\p{N}_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? esquema::porTabela(m.captured(1)) : nullptr;
}

// The field before a condition's trailing operator ("Cidade =", " AND x.Valor >=").
QString campoDaCondicao(const QString& condicao)
{
    static const QRegularExpression re(
        QStringLiteral("([\\p{L}_][\\p{L}\\p{N}_]*)\"?\\s*(?:>=|<=|<>|!=|=|>|<|\\bNOT\\s+LIKE|\\bLIKE|\\bILIKE)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(condicao);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A control character (NUL included) in a text the clerk typed or pasted; the
// command may hold line breaks and tabs.
void exigirSemControle(const QString& texto, const QString& legenda, bool linhas)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t ch = texto.at(i).unicode();
        if (linhas && (ch == u'\n' || ch == u'\r' || ch == u'\t'))
            continue;
        if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0))
            recusar(QStringLiteral("O texto de \"%1\" tem um caractere de controle (posição %2): apague-o e digite "
                                   "de novo.")
                        .arg(legenda)
                        .arg(i + 1));
    }
}

bool letraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A parameter marker of either database (?, ?1, :nome, @nome, $1, $nome)
// outside strings, quoted names and comments: the values travel only through
// the conditions. A cast (::text) is no marker.
void exigirSemMarcadores(const QString& texto, const QString& legenda)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        const QChar seguinte = i + 1 < n ? texto.at(i + 1) : QChar();
        const QChar anterior = i > 0 ? texto.at(i - 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fim = texto.indexOf(c, i + 1);
            if (fim < 0)
                return; // an open quote: the database refuses it
            i = fim;
            continue;
        }
        if (c == QLatin1Char('-') && seguinte == QLatin1Char('-')) {
            const qsizetype fim = texto.indexOf(QLatin1Char('\n'), i);
            if (fim < 0)
                return;
            i = fim;
            continue;
        }
        if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
            const qsizetype fim = texto.indexOf(QStringLiteral("*/"), i + 2);
            if (fim < 0)
                return;
            i = fim + 1;
            continue;
        }
        bool marcador = c == QLatin1Char('?');
        if (c == QLatin1Char(':'))
            marcador = anterior != QLatin1Char(':') && seguinte != QLatin1Char(':') && letraDeNome(seguinte);
        if (c == QLatin1Char('@') || c == QLatin1Char('$'))
            marcador = letraDeNome(seguinte) && !letraDeNome(anterior);
        if (!marcador)
            continue;
        qsizetype fim = i + 1;
        while (fim < n && letraDeNome(texto.at(fim)))
            ++fim;
        recusar(QStringLiteral("O texto de \"%1\" tem um marcador de parâmetro (%2): os valores são digitados "
                               "em \"Relatórios salvos\", nas caixas das condições.")
                    .arg(legenda, texto.mid(i, fim - i)));
    }
}

} // namespace

ErroGerador::ErroGerador(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

QString mensagemErroGerar()
{
    return QStringLiteral("Erro ao gerar.  Reveja os parâmetros");
}

QString mensagemSemDados()
{
    return QStringLiteral("Sem dados para exibição");
}

namespace {

// The name as the clerk's command spells it (PostgreSQL answers in lower case).
QString comoNoComando(const QString& nome, const QString& sql)
{
    const QRegularExpression palavra(
        QStringLiteral("(?<![\\p{L}\\p{N}_.])%1(?![\\p{L}\\p{N}_])").arg(QRegularExpression::escape(nome)),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = palavra.match(sql);
    return m.hasMatch() ? m.captured(0) : nome;
}

} // namespace

QString motivoDoBanco(const QString& textoDoBanco, const QString& sql)
{
    struct Traducao {
        const char* padrao; // the database's words; group 1 the name
        const char* texto;  // %1 the name
    };
    static const Traducao traducoes[] = {
        // SQLite
        {R"re(^no such column: ([\p{L}\p{N}_."]+))re", "O campo \"%1\" não existe na tabela consultada."},
        {R"re(^no such table: ([\p{L}\p{N}_."]+))re", "A tabela \"%1\" não existe."},
        {R"re(^ambiguous column name: ([\p{L}\p{N}_."]+))re",
         "O campo \"%1\" existe em mais de uma tabela do comando: escreva-o com o nome da tabela (Tabela.Campo)."},
        {R"re(^no such function: ([\p{L}\p{N}_]+))re", "A função \"%1\" não existe."},
        {R"re(^near "(.*)": syntax error)re", "Erro de sintaxe no comando, perto de \"%1\"."},
        {R"re(^(incomplete input))re", "O comando está incompleto."},
        // PostgreSQL
        {R"re(^column "?([\p{L}\p{N}_.]+)"? does not exist)re", "O campo \"%1\" não existe na tabela consultada."},
        {R"re(^relation "([\p{L}\p{N}_.]+)" does not exist)re", "A tabela \"%1\" não existe."},
        {R"re(^column reference "([\p{L}\p{N}_.]+)" is ambiguous)re",
         "O campo \"%1\" existe em mais de uma tabela do comando: escreva-o com o nome da tabela (Tabela.Campo)."},
        {R"re(^function ([\p{L}\p{N}_]+)\(.*\) does not exist)re", "A função \"%1\" não existe."},
        {R"re(^syntax error at or near "(.*)")re", "Erro de sintaxe no comando, perto de \"%1\"."},
        {R"re(^syntax error at (end of input))re", "O comando está incompleto."},
    };
    // PostgreSQL's words may come after its severity ("ERROR:  ").
    QString texto = textoDoBanco.trimmed();
    static const QRegularExpression gravidade(QStringLiteral("^(ERRO|ERROR|FATAL):\\s+"));
    texto.remove(gravidade);
    for (const Traducao& t : traducoes) {
        const QRegularExpression re(QString::fromUtf8(t.padrao));
        const auto m = re.match(texto);
        if (!m.hasMatch())
            continue;
        const QString traduzido = QString::fromUtf8(t.texto);
        if (!traduzido.contains(QLatin1String("%1")))
            return traduzido;
        QString nome = m.captured(1);
        nome.remove(QLatin1Char('"'));
        return traduzido.arg(comoNoComando(nome, sql));
    }
    return textoDoBanco;
}

Tipo tipoCampo(db::TipoCampo tipo)
{
    switch (tipo) {
    case db::TipoCampo::Integer:
    case db::TipoCampo::AutoInc:
        return Tipo::IN;
    case db::TipoCampo::Float:
    case db::TipoCampo::Currency:
        return Tipo::NU;
    case db::TipoCampo::Date:
        return Tipo::D2;
    case db::TipoCampo::DateTime:
        return Tipo::DT;
    default:
        return Tipo::ST;
    }
}

bool tabelaSecreta(const QString& tabela)
{
    return esquema::tabelaProtegida(semExtensao(tabela));
}

bool colunaSecreta(const QString& tabela, const QString& coluna)
{
    return esquema::colunaProtegida(semExtensao(tabela), coluna);
}

QStringList tabelasOferecidas()
{
    QStringList r;
    for (const db::DefTabela& t : esquema::tabelas())
        if (!t.tabela.isEmpty() && !tabelaSecreta(t.tabela) && !r.contains(t.tabela, Qt::CaseInsensitive))
            r << t.tabela;
    return r;
}

QStringList camposOferecidos(const QString& tabela)
{
    QStringList r;
    if (tabelaSecreta(tabela))
        return r;
    const db::DefTabela* t = esquema::porTabela(semExtensao(tabela));
    if (!t)
        return r;
    for (const db::DefCampo& c : t->campos)
        if (c.tipo != db::TipoCampo::Lookup && c.tipo != db::TipoCampo::Blob && !colunaSecreta(t->tabela, c.nome))
            r << c.nome;
    return r;
}

QString semExtensao(const QString& tabela)
{
    QString r = tabela;
    r.remove(QStringLiteral(".db"), Qt::CaseInsensitive);
    return r;
}

QStringList linhasComando(const QString& tabela, const QStringList& campos)
{
    QStringList l{QStringLiteral("SELECT ")};
    for (const QString& c : campos)
        l << c << QStringLiteral(",");
    l.removeLast(); // the trailing "," (or, with no field, the "SELECT " line)
    l << QStringLiteral(" FROM ") + semExtensao(tabela);
    return l;
}

QString sinal(const QString& texto, const QString& operador)
{
    return texto + QLatin1Char(' ') + operador;
}

QString prefixoE(const QString& texto)
{
    return QStringLiteral(" AND ") + texto;
}

QString prefixoOu(const QString& texto)
{
    return QStringLiteral(" OR ") + texto;
}

QStringList textoComposto(const Definicao& d, const QStringList& valores)
{
    QStringList l{d.sql};
    bool primeira = true;
    for (int i = 0; i < 4; ++i) {
        const QString valor = valores.value(i);
        if (d.condicoes[i].isEmpty() || valor.isEmpty())
            continue;
        QString cond = d.condicoes[i];
        if (primeira) {
            static const QRegularExpression conector(QStringLiteral("^\\s*(AND|OR)\\s+"),
                                                     QRegularExpression::CaseInsensitiveOption);
            cond.remove(conector);
            cond = QStringLiteral(" WHERE ") + cond;
            primeira = false;
        }
        QString v = valor;
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        l << cond + QLatin1Char('\'') + v + QLatin1Char('\'');
    }
    if (!d.ordenacao.trimmed().isEmpty())
        l << QStringLiteral(" ORDER BY ") + d.ordenacao;
    return l;
}

Consulta montarConsulta(const Definicao& d, const QStringList& valores)
{
    static const QRegularExpression fim(QStringLiteral("[\\s;]+$"));
    static const QRegularExpression inicio(QStringLiteral("^\\s*\\(*\\s*(\\w+)"));
    static const QRegularExpression extensao(QStringLiteral("\\b(FROM|JOIN)(\\s+[\\p{L}_][\\p{L}\\p{N}_]*)\\.db\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    exigirSemControle(d.sql, QStringLiteral("Comando Final"), true);
    exigirSemMarcadores(d.sql, QStringLiteral("Comando Final"));
    for (int i = 0; i < 4; ++i) {
        const QString legenda = QStringLiteral("Condição %1").arg(i + 1);
        exigirSemControle(d.condicoes[i], legenda, false);
        exigirSemMarcadores(d.condicoes[i], legenda);
        exigirSemControle(valores.value(i), QStringLiteral("valor da ") + legenda, false);
    }
    exigirSemControle(d.ordenacao, QStringLiteral("Ordenar"), false);
    exigirSemMarcadores(d.ordenacao, QStringLiteral("Ordenar"));
    QString sql = d.sql;
    sql.remove(fim);
    sql.replace(extensao, QStringLiteral("\\1\\2"));
    const auto primeira = inicio.match(sql);
    if (!primeira.hasMatch() || !(palavra(primeira.captured(1), "SELECT") || palavra(primeira.captured(1), "WITH")))
        recusar(QStringLiteral("O comando deve ser uma consulta SELECT."));

    Consulta c;
    const db::DefTabela* t = tabelaDoComando(sql);
    if (t)
        c.tabela = t->tabela;
    QString numerado = sql;
    bool primeiraCondicao = true;
    for (int i = 0; i < 4; ++i) {
        const QString valor = valores.value(i);
        QString cond = d.condicoes[i].trimmed();
        if (cond.isEmpty() || valor.isEmpty())
            continue;
        const bool temConector = reConector().match(cond).hasMatch();
        if (primeiraCondicao)
            cond = QStringLiteral(" WHERE ") + cond.remove(reConector()).trimmed();
        else
            cond = (temConector ? QStringLiteral(" ") : QStringLiteral(" AND ")) + cond;
        primeiraCondicao = false;
        const db::DefCampo* campo = t ? t->campo(campoDaCondicao(cond)) : nullptr;
        c.valores << (campo ? valorTipado(*campo, valor) : QVariant(valor));
        sql += cond + QStringLiteral(" ?");
        numerado += cond + QStringLiteral(" $") + QString::number(c.valores.size());
    }
    if (!d.ordenacao.trimmed().isEmpty()) {
        const QString ordem = QStringLiteral(" ORDER BY ") + d.ordenacao.trimmed();
        sql += ordem;
        numerado += ordem;
    }
    c.sql = sql;
    c.sqlNumerado = numerado;
    return c;
}

Coluna colunaDoResultado(const QString& tabela, const db::DefCampo& doResultado)
{
    Coluna col{doResultado.nome, doResultado, false};
    const db::DefTabela* t = tabela.isEmpty() ? nullptr : esquema::porTabela(tabela);
    if (const db::DefCampo* f = t ? t->campo(doResultado.nome) : nullptr;
        f && f->tipo != db::TipoCampo::Lookup && f->tipo != db::TipoCampo::Blob) {
        col.campo = *f;
        col.nome = f->nome;
    }
    col.ordenar = col.nome.compare(QLatin1String("ORDENAR"), Qt::CaseInsensitive) == 0;
    return col;
}

} // namespace gerador
