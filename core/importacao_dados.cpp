// Applying the checked rows of an export file in one transaction.
#include "core/importacao_dados.h"

#include "core/exportacao.h"
#include "core/importacao_p.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/text/codificacao.h"

#include <QtCore/QHash>

#include <algorithm>

namespace importacao {

using namespace detalhe;

namespace {

const QString Codigo = QStringLiteral("Codigo");
const QString Rid = QString::fromLatin1(db::ColunaRid);

// The text that tells two values of a column apart as the file writes them
// (a null text and an empty one are the same, as in the file).
QString chave(const QList<db::DefCampo>& colunas, const QVariantList& valores)
{
    QStringList partes;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        partes << exportacao::valor(colunas.at(i), valores.value(i));
    return partes.join(QLatin1Char(','));
}

QStringList identificadores(const QList<db::DefCampo>& colunas)
{
    QStringList r;
    for (const db::DefCampo& c : colunas)
        r << db::identificador(c.nome);
    return r;
}

// The statements of one list of columns, built once: the table's rows almost
// always carry the same columns, so a row only compares the names.
struct Formas {
    QStringList nomes;           // declared names, in the file's order
    QStringList identificadores; // the same, quoted for SQL
    QString insercao;            // INSERT ... RETURNING
    QString leitura;             // the row's current values by row id
    QString assinatura;          // the quoted names joined, naming the list

    bool serve(const QList<db::DefCampo>& colunas) const
    {
        if (colunas.size() != nomes.size())
            return false;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            if (colunas.at(i).nome != nomes.at(i))
                return false;
        return true;
    }
};

// A row that was in the table before the import.
struct Existente {
    qint64 rid = 0;
    std::optional<qint64> codigo;
};

class Aplicacao {
public:
    Aplicacao(db::Database& banco, Modo modo) : m_banco(banco), m_modo(modo) {}

    void aplicar(const QList<Registro>& registros)
    {
        // Tables whose codes other tables point at go first, so that those
        // codes can be turned into the receiving rows' codes.
        QStringList ordem;
        for (const Ligacao& l : ligacoes())
            if (!ordem.contains(l.alvo))
                ordem << l.alvo;
        QStringList resto;
        for (const exportacao::TabelaExportavel& t : exportacao::tabelas())
            if (!ordem.contains(t.nome))
                resto << t.nome;
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const QString& a, const QString& b) { return posicao(a) < posicao(b); });
        ordem << resto;

        for (const QString& tabela : ordem) {
            const bool temLinhas =
                std::any_of(registros.begin(), registros.end(), [&](const Registro& r) { return r.tabela == tabela; });
            if (!temLinhas)
                continue;
            iniciarTabela(tabela);
            for (const Registro& r : registros)
                if (r.tabela == tabela)
                    aplicar(r);
        }
    }

    const Contagem& contagem() const { return m_contagem; }
    int linhaAtual() const { return m_linha; }

private:
    static int posicao(const QString& tabela)
    {
        const auto& l = exportacao::tabelas();
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l.at(i).nome == tabela)
                return int(i);
        return int(l.size());
    }

    void iniciarTabela(const QString& tabela)
    {
        m_def = exportacao::definicao(tabela);
        m_tabela = tabela;
        m_sql = db::identificador(m_def->tabela);
        const db::DefCampo* codigo = m_def->campo(Codigo);
        m_codigoAuto = codigo && codigo->tipo == db::TipoCampo::AutoInc;
        m_referencias.clear();
        m_formas.clear();
        // The rows present before this table's rows are applied: only they
        // count as already imported (two equal rows of the file are two rows).
        m_ridAntes =
            m_banco.valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(db::identificador(Rid), m_sql)).toLongLong();
        m_ligacoes.clear();
        for (const Ligacao& l : ligacoes())
            if (l.tabela == tabela)
                m_ligacoes << l;
    }

    const Formas& formas(const QList<db::DefCampo>& colunas)
    {
        for (const Formas& f : m_formas)
            if (f.serve(colunas))
                return f;
        Formas f;
        for (const db::DefCampo& c : colunas)
            f.nomes << c.nome;
        f.identificadores = identificadores(colunas);
        f.assinatura = f.identificadores.join(QLatin1Char(','));
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        QString retorno = db::identificador(Rid);
        // On PostgreSQL the code the trigger gave comes back with the row id.
        if (m_codigoAuto && m_banco.ehPostgres())
            retorno += QStringLiteral(", ") + db::identificador(Codigo);
        f.insercao = colunas.isEmpty()
                         ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(m_sql, retorno)
                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                               .arg(m_sql, f.identificadores.join(QStringLiteral(", ")),
                                    marcas.join(QStringLiteral(", ")), retorno);
        f.leitura = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(f.identificadores.join(QStringLiteral(", ")), m_sql, db::identificador(Rid));
        m_formas.append(std::move(f));
        return m_formas.last();
    }

    // Codes of other imported tables turned into the receiving rows' codes.
    void religar(Valores& v) const
    {
        for (const Ligacao& l : m_ligacoes) {
            const qsizetype i = v.indice(l.coluna);
            if (i < 0 || !v.valores.at(i).isValid())
                continue;
            const auto mapa = m_codigos.constFind(l.alvo);
            if (mapa == m_codigos.constEnd())
                continue;
            const auto novo = mapa->constFind(qRound64(v.valores.at(i).toDouble()));
            if (novo == mapa->constEnd())
                continue;
            const db::DefCampo& c = v.colunas.at(i);
            v.valores[i] = c.tipo == db::TipoCampo::Integer ? QVariant(int(*novo)) : QVariant(double(*novo));
        }
    }

    void aplicar(Registro r)
    {
        m_linha = r.linha;
        if (r.insercao)
            religar(*r.insercao);
        if (r.atualizacao)
            religar(*r.atualizacao);

        std::optional<qint64> rid;
        std::optional<qint64> codigo;
        bool inserido = false;
        // The row holds the INSERT's values (just written, or matched in
        // every column the file carries): the UPDATE compares with them.
        bool valoresDoInsert = false;

        // The row's own code decides where the file carries it.
        const Valores& identifica = r.insercao ? *r.insercao : *r.atualizacao;
        const qsizetype ic = exportacao::levaCodigo(m_tabela) ? identifica.indice(Codigo) : -1;
        if (ic >= 0 && identifica.valores.at(ic).isValid()) {
            const QVariant achado = m_banco.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                      .arg(db::identificador(Rid), m_sql, db::identificador(Codigo)),
                                                  {identifica.valores.at(ic)});
            if (achado.isValid())
                rid = achado.toLongLong();
        } else if (r.insercao && m_modo == Modo::Pulo) {
            if (const Existente* e = existente(*r.insercao)) {
                rid = e->rid;
                codigo = e->codigo;
                valoresDoInsert = true;
            }
        }

        if (!rid && r.insercao) {
            rid = inserir(*r.insercao, codigo);
            inserido = true;
            valoresDoInsert = true;
            ++m_contagem.incluidos;
        }
        if (!rid) {
            // An UPDATE alone whose row is not in the database: nothing to do.
            ++m_contagem.pulados;
            return;
        }

        bool mudou = false;
        if (r.atualizacao) {
            m_linha = r.atualizacao->linha;
            mudou = atualizar(*rid, *r.atualizacao, valoresDoInsert ? &*r.insercao : nullptr);
        }
        if (!inserido)
            ++(mudou ? m_contagem.atualizados : m_contagem.pulados);

        if (r.codigoOrigem && m_codigoAuto) {
            if (!codigo)
                codigo = m_banco
                             .valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                        .arg(db::identificador(Codigo), m_sql, db::identificador(Rid)),
                                    {*rid})
                             .toLongLong();
            m_codigos[m_tabela].insert(*r.codigoOrigem, *codigo);
        }
    }

    // The row of the table, present before the import, equal to the file's
    // row in every column the file carries.
    const Existente* existente(const Valores& v)
    {
        const QString assinatura = formas(v.colunas).assinatura;
        auto it = m_referencias.find(assinatura);
        if (it == m_referencias.end())
            it = m_referencias.insert(assinatura, lerReferencia(v.colunas));
        const auto e = it->constFind(chave(v.colunas, v.valores));
        return e == it->constEnd() ? nullptr : &*e;
    }

    QHash<QString, Existente> lerReferencia(const QList<db::DefCampo>& colunas)
    {
        QHash<QString, Existente> r;
        // The row id under another name: a column named as the hidden id is
        // never a field of a query.
        QStringList selecao{db::identificador(Rid) + QStringLiteral(" AS nivo_linha")};
        if (m_codigoAuto)
            selecao << db::identificador(Codigo);
        selecao << identificadores(colunas);
        db::Query q(m_banco, QStringLiteral("SELECT %1 FROM %2 WHERE %3 <= ? ORDER BY %3")
                                 .arg(selecao.join(QStringLiteral(", ")), m_sql, db::identificador(Rid)));
        q.setTipos(*m_def);
        for (const db::DefCampo& c : m_def->colunasExtras)
            q.setTipo(c.nome, c);
        q.addBindValue(m_ridAntes);
        q.open();
        const int primeira = m_codigoAuto ? 2 : 1;
        QVariantList valores;
        while (!q.eof()) {
            valores.clear();
            for (int i = 0; i < colunas.size(); ++i)
                valores << q.field(primeira + i).value();
            const QString k = chave(colunas, valores);
            if (!r.contains(k)) {
                Existente e;
                e.rid = q.field(0).value().toLongLong();
                if (m_codigoAuto && q.field(1).value().isValid())
                    e.codigo = q.field(1).value().toLongLong();
                r.insert(k, e);
            }
            q.next();
        }
        return r;
    }

    // Inserts the row and returns its row id. On PostgreSQL the code the
    // trigger gave comes back with it (`codigo`), so no statement per row
    // reads the table again; SQLite gives the code after the insert's
    // trigger, which RETURNING does not see, and it is read when needed.
    qint64 inserir(const Valores& v, std::optional<qint64>& codigo)
    {
        const bool comCodigo = m_codigoAuto && m_banco.ehPostgres();
        const QVariantList linha = m_banco.linha(formas(v.colunas).insercao, v.valores);
        if (linha.isEmpty() || !linha.first().isValid())
            throw db::Erro(db::TipoErro::Gravacao,
                           QStringLiteral("O registro incluído na tabela %1 não foi encontrado.").arg(m_tabela));
        if (comCodigo && linha.size() > 1 && linha.at(1).isValid())
            codigo = linha.at(1).toLongLong();
        return linha.first().toLongLong();
    }

    // Writes the UPDATE's values that differ from the row's; true when any did.
    // `inserido`: the values the row is known to hold (else it is read).
    bool atualizar(qint64 rid, const Valores& v, const Valores* inserido)
    {
        QVariantList atuais;
        bool conhecidos = inserido != nullptr;
        if (inserido) {
            for (qsizetype i = 0; i < v.colunas.size() && conhecidos; ++i) {
                const qsizetype j = inserido->indice(v.colunas.at(i).nome);
                if (j < 0)
                    conhecidos = false;
                else
                    atuais << inserido->valores.at(j);
            }
        }
        if (!conhecidos) {
            atuais.clear();
            db::Query q(m_banco, formas(v.colunas).leitura);
            q.setTipos(*m_def);
            for (const db::DefCampo& c : m_def->colunasExtras)
                q.setTipo(c.nome, c);
            q.addBindValue(rid);
            q.open();
            for (int i = 0; i < v.colunas.size(); ++i)
                atuais << (q.eof() ? QVariant() : q.field(i).value());
        }
        const QStringList nomes = formas(v.colunas).identificadores;
        QStringList atribuicoes;
        QVariantList valores;
        for (qsizetype i = 0; i < v.colunas.size(); ++i) {
            if (exportacao::mesmoValor(v.colunas.at(i), v.valores.at(i), atuais.at(i)))
                continue;
            atribuicoes << nomes.at(i) + QStringLiteral(" = ?");
            valores << v.valores.at(i);
        }
        if (atribuicoes.isEmpty())
            return false;
        valores << rid;
        m_banco.executar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                             .arg(m_sql, atribuicoes.join(QStringLiteral(", ")), db::identificador(Rid)),
                         valores);
        return true;
    }

    db::Database& m_banco;
    Modo m_modo;
    Contagem m_contagem;
    int m_linha = 0;

    const db::DefTabela* m_def = nullptr;
    QString m_tabela, m_sql;
    bool m_codigoAuto = false;
    qint64 m_ridAntes = 0;
    QList<Ligacao> m_ligacoes;
    QHash<QString, QHash<QString, Existente>> m_referencias;
    QList<Formas> m_formas; // of the current table
    // Per table: the sending database's code -> the receiving row's code.
    QHash<QString, QHash<qint64, qint64>> m_codigos;
};

QString plural(int n, const char* um, const char* varios)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? um : varios);
}

} // namespace

namespace {

// The file's text. The export writes Windows-1252; a file an editor saved
// again is UTF-8, with or without the byte-order mark: told apart by the bytes
// (platform/text/codificacao.h), and a file that reads as neither is refused
// naming its line, never imported as garbled text.
QString textoDoArquivo(const QByteArray& conteudo)
{
    try {
        return codificacao::lerTextoImportado(conteudo).texto;
    } catch (const codificacao::ErroCodificacao& e) {
        throw ErroLeitura(e.linha(), e.motivo());
    }
}

} // namespace

QString mensagemContagem(const Contagem& c)
{
    return QStringLiteral("Importei os dados: %1, %2, %3.")
        .arg(plural(c.incluidos, "registro incluído", "registros incluídos"),
             plural(c.atualizados, "atualizado", "atualizados"),
             plural(c.pulados, "já existente (pulado)", "já existentes (pulados)"));
}

Resultado importar(db::Database& banco, const QByteArray& conteudo, const Opcoes& opcoes)
{
    Resultado r;
    if (opcoes.somenteLeitura || banco.somenteLeitura()) {
        r.mensagem = QStringLiteral("Usuário somente leitura: a importação não é permitida.");
        return r;
    }
    QList<Registro> registros;
    try {
        registros = preparar(lerComandos(textoDoArquivo(conteudo)), opcoes.nivelUsuario);
    } catch (const ErroLeitura& e) {
        r.linhaErro = e.linha();
        r.mensagem = QStringLiteral("Nada foi importado. Linha %1 do arquivo: %2.").arg(e.linha()).arg(e.motivo());
        return r;
    }

    Aplicacao a(banco, opcoes.modo);
    try {
        db::Transacao tx(banco);
        a.aplicar(registros);
        tx.confirmar();
    } catch (const db::Erro& e) {
        r.linhaErro = a.linhaAtual();
        r.mensagem =
            a.linhaAtual() > 0
                ? QStringLiteral("Nada foi importado. Linha %1 do arquivo: %2").arg(a.linhaAtual()).arg(e.mensagem())
                : QStringLiteral("Nada foi importado: %1").arg(e.mensagem());
        return r;
    }
    r.ok = true;
    r.contagem = a.contagem();
    r.mensagem = mensagemContagem(r.contagem);
    return r;
}

} // namespace importacao
