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

[[noreturn]] void recusarAberto(const QString& legenda, const QString& oque, qsizetype posicao)
{
    recusar(QStringLiteral("No texto de \"%1\", %2 aberto na posição %3 não foi fechado.")
                .arg(legenda, oque)
                .arg(posicao + 1));
}

// The end of the quoted text that opens at `i` with `aspa` (the closing one's
// index), a doubled quote standing for one inside it; with `barra` (a
// PostgreSQL E'...' string) a backslash escapes the next character.
qsizetype fimDasAspas(const QString& texto, qsizetype i, QChar aspa, bool barra)
{
    const qsizetype n = texto.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        const QChar c = texto.at(j);
        if (barra && c == QLatin1Char('\\')) {
            ++j;
            continue;
        }
        if (c != aspa)
            continue;
        if (j + 1 < n && texto.at(j + 1) == aspa) {
            ++j;
            continue;
        }
        return j;
    }
    return -1;
}

// PostgreSQL's dollar quote opening at `i` ($$ or $etiqueta$): its delimiter,
// empty when there is none.
QString delimitadorCifrao(const QString& texto, qsizetype i)
{
    if (i > 0 && (letraDeNome(texto.at(i - 1)) || texto.at(i - 1) == QLatin1Char('$')))
        return {}; // inside a name (a$b) or right after another dollar
    qsizetype j = i + 1;
    if (j < texto.size() && (texto.at(j).isLetter() || texto.at(j) == QLatin1Char('_')))
        while (j < texto.size() && letraDeNome(texto.at(j)))
            ++j;
    if (j < texto.size() && texto.at(j) == QLatin1Char('$'))
        return texto.mid(i, j - i + 1);
    return {};
}

// A stretch of the clerk's text that PostgreSQL reads as no SQL (a comment, a
// dollar-quoted or E'...' text), from `inicio` to `fim` (inclusive).
struct Trecho {
    qsizetype inicio = 0, fim = 0;
    QString descricao; // "um comentário (-- ...)"
};

// Where the driver's own reading of a command for PostgreSQL differs from the
// server's. The driver turns every ? outside '...', "..." and `...` into $1,
// $2 ... and knows no comment, no $$...$$ text and no backslash escape: a ?
// there becomes a parameter the statement never binds (the server then says
// "could not determine data type of parameter $1"), and a quote there opens a
// text for the driver that takes in the conditions' markers. The first such
// place and what is there (the ? or the quote), or -1.
std::pair<qsizetype, QChar> divergenciaDoDriver(const QString& texto)
{
    QChar fecha;
    qsizetype aberta = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!fecha.isNull()) {
            if (c == fecha)
                fecha = QChar();
            continue;
        }
        if (c == QLatin1Char('?'))
            return {i, c};
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            fecha = c;
            aberta = i;
        }
    }
    if (!fecha.isNull())
        return {aberta, fecha};
    return {-1, QChar()};
}

// Refuses a text whose ? or quote the driver would read otherwise than the
// server, naming the first stretch that the driver, reading it alone, reads
// otherwise (a quote in one comment closed by one in another stretch is read
// alike by both, and stays).
void exigirLeituraIgualNoDriver(const QString& texto, const QString& legenda, const QList<Trecho>& trechos)
{
    auto [posicao, c] = divergenciaDoDriver(texto);
    if (posicao < 0)
        return;
    QString onde = QStringLiteral("fora de um texto entre aspas");
    for (const Trecho& t : trechos) {
        const auto [noTrecho, sinal] = divergenciaDoDriver(texto.mid(t.inicio, t.fim - t.inicio + 1));
        if (noTrecho >= 0) {
            posicao = t.inicio + noTrecho;
            c = sinal;
            onde = QStringLiteral("dentro de ") + t.descricao;
            break;
        }
    }
    if (c == QLatin1Char('?'))
        recusar(QStringLiteral("O texto de \"%1\" tem um ponto de interrogação (?) %2, na posição %3: no "
                               "PostgreSQL ele seria tomado por um marcador de parâmetro. Apague-o ou troque-o por "
                               "outro caractere.")
                    .arg(legenda, onde)
                    .arg(posicao + 1));
    const QString sinal = c == QLatin1Char('\'')  ? QStringLiteral("um apóstrofo (')")
                          : c == QLatin1Char('"') ? QStringLiteral("aspas duplas (\")")
                                                  : QStringLiteral("um acento grave (`)");
    recusar(QStringLiteral("O texto de \"%1\" tem %2 %3, na posição %4, sem par no mesmo trecho: no PostgreSQL ele "
                           "abriria um texto que esconderia os valores das condições. Apague-o.")
                .arg(legenda, sinal, onde)
                .arg(posicao + 1));
}

// A parameter marker (?, ?1, :nome, @nome, $1, $nome) outside strings, quoted
// names and comments, by the quoting rules of the database the command runs
// on: both quote texts with '...' and names with "..." (the quote doubled
// inside) and have -- and /* */ comments; SQLite also quotes names with [...]
// and `...`; PostgreSQL has E'...' texts with backslash escapes, $$...$$ or
// $etiqueta$...$etiqueta$ texts and nested /* */ comments. The values travel
// only through the conditions, and a quote or comment left open would take in
// the condition's marker that follows it: both are refused with a message
// saying where. A cast (::text) is no marker. In a condition (one line, its
// marker right after it) a -- comment is refused too.
void exigirSemMarcadores(const QString& texto, const QString& legenda, Banco banco, bool condicao)
{
    const bool pg = banco == Banco::PostgreSQL;
    const qsizetype n = texto.size();
    QList<Trecho> trechos; // what PostgreSQL reads as no SQL
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        const QChar seguinte = i + 1 < n ? texto.at(i + 1) : QChar();
        const QChar anterior = i > 0 ? texto.at(i - 1) : QChar();
        if (c == QLatin1Char('\'')) {
            // E'...' (not the end of a name such as "nome'")
            const bool barra = pg && (anterior == QLatin1Char('E') || anterior == QLatin1Char('e')) &&
                               (i < 2 || !letraDeNome(texto.at(i - 2)));
            const qsizetype fim = fimDasAspas(texto, i, c, barra);
            if (fim < 0)
                recusarAberto(legenda, QStringLiteral("o texto entre aspas simples ('...')"), i);
            if (barra)
                trechos.append({i - 1, fim, QStringLiteral("um texto E'...'")});
            i = fim;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype fim = fimDasAspas(texto, i, c, false);
            if (fim < 0)
                recusarAberto(legenda, QStringLiteral("o nome entre aspas duplas (\"...\")"), i);
            i = fim;
            continue;
        }
        if (!pg && (c == QLatin1Char('[') || c == QLatin1Char('`'))) {
            const QChar fecha = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype fim = c == QLatin1Char('[') ? texto.indexOf(fecha, i + 1) : fimDasAspas(texto, i, c, false);
            if (fim < 0)
                recusarAberto(legenda,
                              c == QLatin1Char('[') ? QStringLiteral("o nome entre colchetes ([...])")
                                                    : QStringLiteral("o nome entre acentos graves (`...`)"),
                              i);
            i = fim;
            continue;
        }
        if (pg && c == QLatin1Char('$')) {
            if (const QString delimitador = delimitadorCifrao(texto, i); !delimitador.isEmpty()) {
                const qsizetype fim = texto.indexOf(delimitador, i + delimitador.size());
                if (fim < 0)
                    recusarAberto(legenda, QStringLiteral("o texto entre cifrões (%1...%1)").arg(delimitador), i);
                trechos.append({i, fim + delimitador.size() - 1,
                                QStringLiteral("um texto entre cifrões (%1...%1)").arg(delimitador)});
                i = fim + delimitador.size() - 1;
                continue;
            }
        }
        if (c == QLatin1Char('-') && seguinte == QLatin1Char('-')) {
            if (condicao)
                recusar(QStringLiteral("O texto de \"%1\" tem um comentário (--), que esconderia o valor da "
                                       "condição: apague-o.")
                            .arg(legenda));
            const qsizetype fim = texto.indexOf(QLatin1Char('\n'), i);
            trechos.append({i, fim < 0 ? n - 1 : fim, QStringLiteral("um comentário (-- ...)")});
            if (fim < 0)
                break; // to the end of the text: what is added after it starts on a new line
            i = fim;
            continue;
        }
        if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
            // PostgreSQL nests them; SQLite ends at the first */.
            int nivel = 1;
            qsizetype j = i + 2;
            for (; j < n && nivel > 0; ++j) {
                if (texto.at(j) == QLatin1Char('*') && j + 1 < n && texto.at(j + 1) == QLatin1Char('/')) {
                    --nivel;
                    ++j;
                } else if (pg && texto.at(j) == QLatin1Char('/') && j + 1 < n && texto.at(j + 1) == QLatin1Char('*')) {
                    ++nivel;
                    ++j;
                }
            }
            if (nivel > 0)
                recusarAberto(legenda, QStringLiteral("o comentário /* ... */"), i);
            trechos.append({i, j - 1, QStringLiteral("um comentário (/* ... */)")});
            i = j - 1;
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
    if (pg)
        exigirLeituraIgualNoDriver(texto, legenda, trechos);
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

Consulta montarConsulta(const Definicao& d, const QStringList& valores, Banco banco)
{
    static const QRegularExpression fim(QStringLiteral("[\\s;]+$"));
    static const QRegularExpression inicio(QStringLiteral("^\\s*\\(*\\s*(\\w+)"));
    static const QRegularExpression extensao(QStringLiteral("\\b(FROM|JOIN)(\\s+[\\p{L}_][\\p{L}\\p{N}_]*)\\.db\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    exigirSemControle(d.sql, QStringLiteral("Comando Final"), true);
    exigirSemMarcadores(d.sql, QStringLiteral("Comando Final"), banco, false);
    for (int i = 0; i < 4; ++i) {
        const QString legenda = QStringLiteral("Condição %1").arg(i + 1);
        exigirSemControle(d.condicoes[i], legenda, false);
        exigirSemMarcadores(d.condicoes[i], legenda, banco, true);
        exigirSemControle(valores.value(i), QStringLiteral("valor da ") + legenda, false);
    }
    exigirSemControle(d.ordenacao, QStringLiteral("Ordenar"), false);
    exigirSemMarcadores(d.ordenacao, QStringLiteral("Ordenar"), banco, false);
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
    // What is added to the command starts on a line of its own: a -- comment
    // ending the command cannot take it in.
    QString resto;
    QString restoNumerado;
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
        resto += cond + QStringLiteral(" ?");
        restoNumerado += cond + QStringLiteral(" $") + QString::number(c.valores.size());
    }
    if (!d.ordenacao.trimmed().isEmpty()) {
        const QString ordem = QStringLiteral(" ORDER BY ") + d.ordenacao.trimmed();
        resto += ordem;
        restoNumerado += ordem;
    }
    c.sql = resto.isEmpty() ? sql : sql + QLatin1Char('\n') + resto;
    c.sqlNumerado = restoNumerado.isEmpty() ? sql : sql + QLatin1Char('\n') + restoNumerado;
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
