// Small builders used by the table declarations of the schema registry, so that
// each column reads as one short line: texto("Nome", 80), data("Vencimento", kData).
// Internal to the registry's source files.
#pragma once

#include "platform/db/definicao.h"

namespace esquema::montagem {

inline const QString kData = QStringLiteral("99/99/9999");
inline const QString kHora = QStringLiteral("99:99");
// Every position required: a postal code typed in part is refused, not stored.
inline const QString kCep = QStringLiteral("00.000-000");
inline const QString kCpf = QStringLiteral("999.999.999-99");
inline const QString kCnpj = QStringLiteral("99.999.999/9999-99");
inline const QString kFone8 = QStringLiteral("(99)9999-9999");
inline const QString kFone9 = QStringLiteral("(99)99999-9999");
inline const QString kSimNao = QStringLiteral("Sim;Não");
inline const QString kEntradaSaida = QStringLiteral("Entrada;Saída");

inline db::DefCampo campo(const QString& nome, db::TipoCampo tipo, int tamanho = 0, const QString& mascara = {},
                          const QString& mostrado = {})
{
    db::DefCampo c;
    c.nome = nome;
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.mascara = mascara;
    c.mostrado = mostrado;
    return c;
}

// String(n)
inline db::DefCampo texto(const QString& nome, int tamanho, const QString& mascara = {})
{
    return campo(nome, db::TipoCampo::String, tamanho, mascara);
}
inline db::DefCampo real(const QString& nome)
{
    return campo(nome, db::TipoCampo::Float);
}
inline db::DefCampo moeda(const QString& nome)
{
    return campo(nome, db::TipoCampo::Currency);
}
inline db::DefCampo inteiro(const QString& nome)
{
    return campo(nome, db::TipoCampo::Integer);
}
inline db::DefCampo autoInc(const QString& nome)
{
    return campo(nome, db::TipoCampo::AutoInc);
}
inline db::DefCampo data(const QString& nome, const QString& mascara = {})
{
    return campo(nome, db::TipoCampo::Date, 0, mascara);
}
inline db::DefCampo hora(const QString& nome, const QString& mascara = {})
{
    return campo(nome, db::TipoCampo::Time, 0, mascara);
}
inline db::DefCampo logico(const QString& nome, const QString& mostrado = {})
{
    return campo(nome, db::TipoCampo::Boolean, 0, {}, mostrado);
}
// Memo(n): n is the part of the text older installations kept inside the
// record; the updater and the export still read it.
inline db::DefCampo memo(const QString& nome, int tamanho)
{
    return campo(nome, db::TipoCampo::Memo, tamanho);
}
// A column computed for display: `resultado` of the row of `tabela` whose
// `chave` equals this table's `campoLocal`.
inline db::DefCampo busca(const QString& nome, const QString& tabela, const QString& chave, const QString& resultado,
                          const QString& campoLocal)
{
    db::DefCampo c = campo(nome, db::TipoCampo::Lookup);
    c.lookupTabela = tabela;
    c.lookupChave = chave;
    c.lookupResultado = resultado;
    c.lookupCampo = campoLocal;
    return c;
}
inline db::DefCampo exibido(db::DefCampo c, db::Exibicao e)
{
    c.exibicao = e;
    return c;
}

inline db::DefIndice indice(const QString& nome, const QStringList& campos, bool semCaixa)
{
    db::DefIndice i;
    i.nome = nome;
    i.campos = campos;
    i.semCaixa = semCaixa;
    return i;
}

// A table with its key `Codigo` (the usual case); `chave` empty for the tables
// that have no key column.
inline db::DefTabela tabela(const QString& objeto, const QString& nome, QList<db::DefCampo> campos,
                            QStringList chave = {QStringLiteral("Codigo")})
{
    db::DefTabela t;
    t.objeto = objeto;
    t.tabela = nome;
    t.campos = std::move(campos);
    t.chave = std::move(chave);
    return t;
}

// A plain index for the program's own look-ups (the rents of one property, a
// slip by its number), marked so that nobody takes it for one of the declared
// orders: named "Por..." rather than "Idx...", never a table object's order.
inline void indiceDesempenho(db::DefTabela& t, const QString& nome, const QStringList& campos, bool semCaixa = false)
{
    db::DefIndice i = indice(nome, campos, semCaixa);
    i.desempenho = true;
    t.indices.append(std::move(i));
}

// A partial index over `campos` holding only the rows where one of `seNulo` is
// null: a statement looking for those rows (condicaoAlgumNulo of the same
// fields, in the same order) reads the few rows it holds instead of the table.
inline void indiceSeNulo(db::DefTabela& t, const QString& nome, const QStringList& campos, const QStringList& seNulo)
{
    db::DefIndice i = indice(nome, campos, false);
    i.desempenho = true;
    i.seNulo = seNulo;
    t.indices.append(std::move(i));
}

// The table object is ordered by `indice`, which is also declared on the table.
inline void ordenarPor(db::DefTabela& t, db::DefIndice indice)
{
    t.ordem = indice.nome;
    t.indices.append(std::move(indice));
}

} // namespace esquema::montagem

namespace esquema::detalhe {
// The declarations, one function per group of tables, in the registry's order.
void tabelasPessoasImoveis(QList<db::DefTabela>& lista);
void tabelasLotesCobrancaCaixa(QList<db::DefTabela>& lista);
void tabelasConfiguracaoUsuarios(QList<db::DefTabela>& lista);
} // namespace esquema::detalhe
