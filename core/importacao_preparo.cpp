// Reading an export file's statements into checked rows: tables and columns of
// the export only, every value converted for its column, INSERT and UPDATE
// paired.
#include "core/exportacao.h"
#include "core/importacao_p.h"
#include "modelo/campos.h"
#include "modelo/dm_banco.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/db/valores.h"
#include "platform/text/currency.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <cmath>
#include <limits>

namespace importacao::detalhe {

namespace {

const QString Codigo = QStringLiteral("Codigo");

bool palavra(const Literal& l, const char* texto)
{
    return l.tipo == Literal::Tipo::Palavra && l.texto.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void recusar(int linha, const QString& motivo)
{
    throw ErroLeitura(linha, motivo);
}

QDate lerData(const QString& t)
{
    for (const char* formato : {"dd.MM.yyyy", "dd/MM/yyyy", "d.M.yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QTime lerHora(const QString& t)
{
    for (const char* formato : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(formato));
        if (h.isValid())
            return h;
    }
    return {};
}

bool ehSeguranca(const QString& tabela)
{
    return tabela == QLatin1String("security") || tabela == QLatin1String("nivel");
}

// The stored columns of a table by name (the WHERE may name `Codigo`).
const db::DefCampo* colunaArmazenada(const db::DefTabela& def, const QString& nome)
{
    const db::DefCampo* c = def.campo(nome);
    if (c && c->tipo != db::TipoCampo::Lookup)
        return c;
    for (const db::DefCampo& e : def.colunasExtras)
        if (e.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// The columns a table's statements may name, found by name in any letter
// case: built once for every exported table (a file repeats the same few
// column lists thousands of times).
struct Permitidas {
    QList<db::DefCampo> lista;
    QHash<QString, qsizetype> porNome; // nomeFisico -> index in lista
};

const Permitidas& permitidas(const QString& tabela)
{
    static const QHash<QString, Permitidas> todas = [] {
        QHash<QString, Permitidas> r;
        for (const exportacao::TabelaExportavel& t : exportacao::tabelas()) {
            Permitidas p;
            p.lista = exportacao::colunas(t.nome);
            for (qsizetype i = 0; i < p.lista.size(); ++i)
                p.porNome.insert(db::nomeFisico(p.lista.at(i).nome), i);
            r.insert(t.nome, p);
        }
        return r;
    }();
    static const Permitidas nenhuma;
    const auto it = todas.constFind(tabela);
    return it == todas.constEnd() ? nenhuma : *it;
}

Valores valores(const QString& tabela, const Comando& k)
{
    const Permitidas& p = permitidas(tabela);
    Valores v;
    v.linha = k.linha;
    v.colunas.reserve(k.colunas.size());
    v.valores.reserve(k.colunas.size());
    for (qsizetype i = 0; i < k.colunas.size(); ++i) {
        const QString& nome = k.colunas.at(i);
        const qsizetype indice = p.porNome.value(db::nomeFisico(nome), -1);
        const db::DefCampo* campo = indice < 0 ? nullptr : &p.lista.at(indice);
        if (!campo) {
            if (nome.compare(Codigo, Qt::CaseInsensitive) == 0)
                recusar(k.linha,
                        QStringLiteral("a coluna Codigo da tabela %1 é numerada pelo banco de dados que recebe "
                                       "e não pode vir no arquivo")
                            .arg(tabela));
            recusar(k.linha, QStringLiteral("a tabela %1 não tem a coluna %2").arg(tabela, nome));
        }
        if (v.indice(campo->nome) >= 0)
            recusar(k.linha, QStringLiteral("a coluna %1 aparece duas vezes").arg(campo->nome));
        v.colunas << *campo;
        v.valores << converter(*campo, k.valores.at(i), k.linha);
    }
    return v;
}

} // namespace

qsizetype Valores::indice(const QString& coluna) const
{
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QList<Ligacao>& ligacoes()
{
    static const QList<Ligacao> lista = [] {
        // The rent's agency-share row, and every code the registry declares
        // as pointing at another exported table numbered by the database.
        QList<Ligacao> l{{QStringLiteral("alugueis"), campos::Alugueis::Cod_CDebito, QStringLiteral("c_debitos")}};
        for (const exportacao::TabelaExportavel& t : exportacao::tabelas()) {
            const db::DefTabela* def = exportacao::definicao(t.nome);
            for (const db::DefCampo& c : def->campos) {
                if (c.tipo != db::TipoCampo::Lookup || c.lookupChave.compare(Codigo, Qt::CaseInsensitive) != 0)
                    continue;
                const exportacao::TabelaExportavel* alvo = exportacao::porNome(c.lookupTabela);
                if (!alvo || exportacao::levaCodigo(alvo->nome))
                    continue;
                const db::DefCampo* chave = exportacao::definicao(alvo->nome)->campo(Codigo);
                if (chave && chave->tipo == db::TipoCampo::AutoInc)
                    l << Ligacao{t.nome, c.lookupCampo, alvo->nome};
            }
        }
        return l;
    }();
    return lista;
}

namespace {

// The largest magnitude a Float column takes from an import.
constexpr double NumeroMaximo = 999999999999999.0;

// A column holding a code: the row's `Codigo`, a `Cod...` column, or one of
// the columns that name a row of another table by its code.
bool ehColunaCodigo(const db::DefCampo& campo)
{
    static const QStringList referencias = {
        QStringLiteral("Cliente"),    QStringLiteral("Proprietario"), QStringLiteral("Imovel"),
        QStringLiteral("Loteamento"), QStringLiteral("Fornecedor"),   QStringLiteral("Locador"),
        QStringLiteral("Caixa"),      QStringLiteral("Corretor"),
    };
    const QString n = campo.nome.trimmed();
    return n.startsWith(QStringLiteral("Cod"), Qt::CaseInsensitive) || referencias.contains(n, Qt::CaseInsensitive);
}

} // namespace

QVariant converter(const db::DefCampo& campo, const Literal& l, int linha)
{
    using T = db::TipoCampo;
    if (palavra(l, "null"))
        return {};
    auto invalido = [&](const QString& esperado) -> QVariant {
        recusar(linha,
                QStringLiteral("o valor %1 não serve para a coluna %2 (%3)")
                    .arg(l.tipo == Literal::Tipo::Texto ? QLatin1Char('\'') + l.texto + QLatin1Char('\'') : l.texto,
                         campo.nome, esperado));
    };
    switch (campo.tipo) {
    case T::String:
    case T::Memo:
        if (l.tipo != Literal::Tipo::Texto)
            return invalido(QStringLiteral("um texto entre aspas"));
        try {
            return db::converterValor(l.texto, campo);
        } catch (const db::Erro& e) {
            recusar(linha, QStringLiteral("coluna %1: %2").arg(campo.nome, e.mensagem()));
        }
    case T::Date: {
        if (l.tipo != Literal::Tipo::Texto)
            return invalido(QStringLiteral("uma data"));
        if (l.texto.trimmed().isEmpty())
            return {};
        const QDate d = lerData(l.texto.trimmed());
        return d.isValid() ? QVariant(d) : invalido(QStringLiteral("uma data"));
    }
    case T::Time: {
        if (l.tipo != Literal::Tipo::Texto)
            return invalido(QStringLiteral("uma hora"));
        if (l.texto.trimmed().isEmpty())
            return {};
        const QTime h = lerHora(l.texto.trimmed());
        return h.isValid() ? QVariant(h) : invalido(QStringLiteral("uma hora"));
    }
    case T::DateTime: {
        if (l.tipo != Literal::Tipo::Texto)
            return invalido(QStringLiteral("uma data e hora"));
        const QString t = l.texto.trimmed();
        if (t.isEmpty())
            return {};
        const qsizetype espaco = t.indexOf(QLatin1Char(' '));
        const QDate d = lerData(espaco < 0 ? t : t.left(espaco));
        const QTime h = espaco < 0 ? QTime(0, 0) : lerHora(t.mid(espaco + 1).trimmed());
        return d.isValid() && h.isValid() ? QVariant(QDateTime(d, h)) : invalido(QStringLiteral("uma data e hora"));
    }
    case T::Currency: {
        if (l.tipo != Literal::Tipo::Numero)
            return invalido(QStringLiteral("um valor em dinheiro"));
        const auto c = Currency::parsePonto(l.texto);
        return c ? QVariant::fromValue(*c) : invalido(QStringLiteral("um valor em dinheiro"));
    }
    case T::Boolean:
        if (palavra(l, "true"))
            return true;
        if (palavra(l, "false"))
            return false;
        return invalido(QStringLiteral("True ou False"));
    case T::Float:
    case T::Integer: {
        if (l.tipo != Literal::Tipo::Numero)
            return invalido(QStringLiteral("um número"));
        bool ok = false;
        const double d = l.texto.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return invalido(QStringLiteral("um número"));
        if (campo.tipo == T::Float) {
            // A code (the row's own or one naming another row) is a whole
            // number the program keeps; any other number stays within what a
            // Float column holds exactly enough to show and sum.
            if (ehColunaCodigo(campo)) {
                if (d != std::floor(d) || std::fabs(d) > dmbanco::CodigoMaximo)
                    return invalido(QStringLiteral("um código inteiro de até %1")
                                        .arg(QString::number(dmbanco::CodigoMaximo, 'f', 0)));
            } else if (std::fabs(d) > NumeroMaximo) {
                return invalido(QStringLiteral("um número de até 15 dígitos"));
            }
            return d;
        }
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return invalido(QStringLiteral("um número inteiro"));
        return static_cast<int>(d);
    }
    case T::AutoInc:
    case T::Blob:
    case T::Lookup:
        break;
    }
    return invalido(QStringLiteral("coluna que não se importa"));
}

QList<Registro> preparar(const QList<Comando>& comandos, int nivelUsuario)
{
    QList<Registro> registros;
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        const Comando& k = comandos.at(i);
        const exportacao::TabelaExportavel* t = exportacao::porNome(k.tabela);
        if (!t)
            recusar(k.linha, QStringLiteral("a tabela %1 não faz parte da importação").arg(k.tabela));
        if (ehSeguranca(t->nome) && nivelUsuario < 10)
            recusar(k.linha,
                    QStringLiteral("usuários e níveis de acesso só são importados por um usuário de nível 10"));

        if (k.tipo == Comando::Tipo::Insert) {
            Registro r;
            r.tabela = t->nome;
            r.linha = k.linha;
            r.insercao = valores(t->nome, k);
            registros << r;
            continue;
        }

        const db::DefTabela* def = exportacao::definicao(t->nome);
        const db::DefCampo* condicao = colunaArmazenada(*def, k.colunaCondicao);
        if (!condicao)
            recusar(k.linha, QStringLiteral("a tabela %1 não tem a coluna %2").arg(t->nome, k.colunaCondicao));
        Valores v = valores(t->nome, k);

        // The UPDATE of the row whose INSERT comes just before it.
        const bool doAnterior = i > 0 && comandos.at(i - 1).tipo == Comando::Tipo::Insert && !registros.isEmpty() &&
                                registros.last().tabela == t->nome && !registros.last().atualizacao;
        if (doAnterior) {
            Registro& r = registros.last();
            r.atualizacao = std::move(v);
            if (condicao->nome == Codigo && condicao->tipo == db::TipoCampo::AutoInc) {
                bool ok = false;
                const double codigo = k.valorCondicao.toDouble(&ok);
                if (ok && codigo == std::floor(codigo))
                    r.codigoOrigem = static_cast<qint64>(codigo);
            }
            continue;
        }
        // Alone, it can only name its row by the row's own code.
        const qsizetype ic = v.indice(Codigo);
        if (!exportacao::levaCodigo(t->nome) || ic < 0 || !v.valores.at(ic).isValid())
            recusar(k.linha, QStringLiteral("UPDATE sem o INSERT do mesmo registro na linha anterior"));
        Registro r;
        r.tabela = t->nome;
        r.linha = k.linha;
        r.atualizacao = std::move(v);
        registros << r;
    }
    return registros;
}

} // namespace importacao::detalhe
