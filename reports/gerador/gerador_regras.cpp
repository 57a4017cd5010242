#include "reports/gerador/gerador_regras.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/nomes.h"
#include "platform/db/valores.h"
#include "platform/text/formato.h"

#include <QtCore/QRegularExpression>

namespace gerador {

namespace {

const QStringList& tabelasSecretas()
{
    static const QStringList l{QStringLiteral("Security"), QStringLiteral("CfgEmail"), QStringLiteral("backup")};
    return l;
}

// Identifiers the command may hold: letters (accented too), digits, "_", and
// the dot of "Clientes.db".
const QRegularExpression& reIdentificador()
{
    static const QRegularExpression re(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    return re;
}

bool palavra(const QString& token, const char* chave)
{
    return token.compare(QLatin1String(chave), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void recusar(const QString& motivo)
{
    throw ErroGerador(mensagemErroGerar() + QStringLiteral("\n\n") + motivo);
}

// The command split into words, "*", "," and ";"; anything else is refused.
QStringList tokens(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("\\s*(?:([\\p{L}_][\\p{L}\\p{N}_.]*)|([*,;])|(\\S))"));
    QStringList r;
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.hasCaptured(3))
            recusar(QStringLiteral("Caractere não permitido no comando: %1").arg(m.captured(3)));
        r << (m.hasCaptured(1) ? m.captured(1) : m.captured(2));
    }
    return r;
}

const db::DefTabela& tabelaPermitida(const QString& nome)
{
    const QString semDb = semExtensao(nome);
    if (!reIdentificador().match(semDb).hasMatch())
        recusar(QStringLiteral("Tabela desconhecida: %1").arg(nome));
    if (tabelaSecreta(semDb))
        throw ErroGerador(
            QStringLiteral("A tabela %1 guarda dados protegidos e não pode ser usada em relatórios.").arg(semDb));
    const db::DefTabela* def = esquema::porTabela(semDb);
    if (!def)
        recusar(QStringLiteral("Tabela desconhecida: %1").arg(nome));
    return *def;
}

const db::DefCampo& campoPermitido(const db::DefTabela& t, const QString& nome)
{
    const db::DefCampo* c = reIdentificador().match(nome).hasMatch() ? t.campo(nome) : nullptr;
    if (!c || c->tipo == db::TipoCampo::Lookup || c->tipo == db::TipoCampo::Blob || colunaSecreta(t.tabela, c->nome))
        recusar(QStringLiteral("Campo desconhecido na tabela %1: %2").arg(t.tabela, nome));
    return *c;
}

QString ident(const QString& declarado)
{
    return db::identificador(declarado);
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

struct Condicao {
    QString conector; // "", "AND", "OR"
    const db::DefCampo* campo = nullptr;
    QString operador;
};

Condicao lerCondicao(const db::DefTabela& t, const QString& texto)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:(AND|OR)\\s+)?([\\p{L}_][\\p{L}\\p{N}_]*)\\s*(>=|<=|<>|=|>|<)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(texto);
    if (!m.hasMatch())
        recusar(QStringLiteral("Condição não reconhecida: %1").arg(texto.trimmed()));
    Condicao c;
    c.conector = m.captured(1).toUpper();
    c.campo = &campoPermitido(t, m.captured(2));
    c.operador = m.captured(3);
    return c;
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
    return tabelasSecretas().contains(semExtensao(tabela).trimmed(), Qt::CaseInsensitive);
}

bool colunaSecreta(const QString& tabela, const QString& coluna)
{
    if (tabelaSecreta(tabela))
        return true;
    if (semExtensao(tabela).compare(QLatin1String(campos::Configuracoes::TABELA), Qt::CaseInsensitive) != 0)
        return false;
    return coluna.compare(QLatin1String(campos::Configuracoes::Backup_user), Qt::CaseInsensitive) == 0 ||
           coluna.compare(QLatin1String(campos::Configuracoes::Backup_senha), Qt::CaseInsensitive) == 0;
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
    QStringList tk = tokens(d.sql);
    if (!tk.isEmpty() && tk.last() == QLatin1String(";"))
        tk.removeLast();
    if (tk.isEmpty() || !palavra(tk.first(), "SELECT"))
        recusar(QStringLiteral("O comando deve ser uma consulta SELECT ... FROM tabela."));
    if (tk.contains(QStringLiteral(";")))
        recusar(QStringLiteral("Somente um comando pode ser executado."));
    int from = -1;
    for (int i = 1; i < tk.size(); ++i)
        if (palavra(tk[i], "FROM")) {
            from = i;
            break;
        }
    if (from < 0 || from + 2 != tk.size())
        recusar(QStringLiteral("O comando deve terminar em FROM seguido de uma tabela."));
    const db::DefTabela& t = tabelaPermitida(tk[from + 1]);

    Consulta c;
    c.tabela = t.tabela;
    // The fields: "*" or "campo [AS nome]" separated by ",".
    QStringList partes;
    for (int i = 1; i < from;) {
        if (tk[i] == QLatin1String("*")) {
            for (const QString& n : camposOferecidos(t.tabela))
                c.colunas << Coluna{n, *t.campo(n), false};
            ++i;
        } else {
            const db::DefCampo& f = campoPermitido(t, tk[i]);
            Coluna col{f.nome, f, false};
            ++i;
            if (i < from && palavra(tk[i], "AS")) {
                if (i + 1 >= from || !reIdentificador().match(tk[i + 1]).hasMatch())
                    recusar(QStringLiteral("Nome de coluna inválido após AS."));
                col.nome = tk[i + 1];
                i += 2;
            }
            c.colunas << col;
        }
        if (i < from) {
            if (tk[i] != QLatin1String(",") || i + 1 >= from)
                recusar(QStringLiteral("Separe os campos por vírgula: %1").arg(tk[i]));
            ++i;
        }
    }
    if (c.colunas.isEmpty())
        recusar(QStringLiteral("Escolha ao menos um campo."));
    QStringList selecionados;
    for (Coluna& col : c.colunas) {
        col.ordenar = col.nome.compare(QLatin1String("ORDENAR"), Qt::CaseInsensitive) == 0;
        selecionados << ident(col.campo.nome) + QStringLiteral(" AS ") + ident(col.nome);
    }
    QString sql = QStringLiteral("SELECT ") + selecionados.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  ident(t.tabela);

    bool primeira = true;
    for (int i = 0; i < 4; ++i) {
        const QString valor = valores.value(i);
        if (d.condicoes[i].trimmed().isEmpty() || valor.isEmpty())
            continue;
        const Condicao cond = lerCondicao(t, d.condicoes[i]);
        sql += primeira ? QStringLiteral(" WHERE ")
                        : (cond.conector == QLatin1String("OR") ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
        primeira = false;
        sql += ident(cond.campo->nome) + QLatin1Char(' ') + cond.operador + QStringLiteral(" ?");
        c.valores << valorTipado(*cond.campo, valor);
    }

    if (!d.ordenacao.trimmed().isEmpty()) {
        QStringList ordem;
        static const QRegularExpression re(QStringLiteral("^\\s*([\\p{L}_][\\p{L}\\p{N}_]*)(?:\\s+(ASC|DESC))?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (const QString& parte : d.ordenacao.split(QLatin1Char(','))) {
            const auto m = re.match(parte);
            if (!m.hasMatch())
                recusar(QStringLiteral("Ordenação não reconhecida: %1").arg(parte.trimmed()));
            QString nome;
            for (const Coluna& col : c.colunas)
                if (col.nome.compare(m.captured(1), Qt::CaseInsensitive) == 0 && col.nome != col.campo.nome)
                    nome = ident(col.nome);
            if (nome.isEmpty())
                nome = ident(campoPermitido(t, m.captured(1)).nome);
            ordem << nome + (m.captured(2).isEmpty() ? QString() : QLatin1Char(' ') + m.captured(2).toUpper());
        }
        sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    }
    c.sql = sql;
    return c;
}

} // namespace gerador
