#include "lots/lotes/lotes_regras.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <cmath>

namespace lotes {

namespace L = campos::Lotes_;

db::Filtro filtroLoteamento(int loteamento)
{
    return db::Filtro::igual(QString::fromLatin1(L::Loteamento), loteamento);
}

db::Filtro filtroPesquisa(int loteamento, const Pesquisa& p)
{
    QList<db::Filtro> partes;
    if (!p.quadra.isEmpty())
        partes << db::Filtro::igual(QString::fromLatin1(L::Quadra), p.quadra);
    if (p.lote)
        partes << db::Filtro::igual(QString::fromLatin1(L::Lote), *p.lote);
    if (p.frenteMinima)
        partes << db::Filtro::maiorIgual(QString::fromLatin1(L::Frente), *p.frenteMinima);
    if (p.fundoMinimo)
        partes << db::Filtro::maiorIgual(QString::fromLatin1(L::Fundo), *p.fundoMinimo);
    if (p.status)
        partes << db::Filtro::igual(QString::fromLatin1(L::Status), *p.status);
    partes << filtroLoteamento(loteamento);
    return db::Filtro::e(partes);
}

bool loteDuplicado(db::Database& banco, int loteamento, const QString& quadra, double lote)
{
    return banco
               .valor(QStringLiteral("SELECT COUNT(*) FROM lotes_ WHERE loteamento = ? AND LOWER(quadra) = ? AND "
                                     "lote = ?"),
                      {static_cast<double>(loteamento), quadra.toLower(), lote})
               .toLongLong() > 0;
}

Dependentes dependentesDoLote(db::Database& banco, int loteamento, const QString& quadra, double lote, int codigo)
{
    Dependentes d;
    d.parcelas = banco
                     .valor(QStringLiteral("SELECT COUNT(*) FROM parcelamento WHERE loteamento = ? AND quadra = ? AND "
                                           "lote = ?"),
                            {static_cast<double>(loteamento), quadra, lote})
                     .toInt();
    d.medidas = banco.valor(QStringLiteral("SELECT COUNT(*) FROM medidas_lotes WHERE lote = ?"), {codigo}).toInt();
    return d;
}

QString mensagemLoteComDependentes(const Dependentes& d)
{
    return QStringLiteral("Este lote não pode ser excluído: ainda tem %1 parcela(s) e %2 medida(s).")
        .arg(d.parcelas)
        .arg(d.medidas);
}

void preencherComprador(db::Table& lotes, db::Database& banco, int cliente)
{
    db::Query q(banco, QStringLiteral("SELECT fax, endereco, bairro, cidade FROM clientes WHERE codigo = ?"));
    q.addBindValue(cliente);
    q.open();
    if (q.eof())
        return;
    // The lot's telephone is the person's Fax, as the property register and the reports have it.
    lotes.campo(L::Telefone).setAsString(q.field(0).asString());
    lotes.campo(L::Endereco)
        .setAsString(q.field(1).asString() + QStringLiteral(" - ") + q.field(2).asString() + QStringLiteral(" (") +
                     q.field(3).asString() + QStringLiteral(")"));
}

bool transferirComprador(db::Table& lotes, const QString& nomeComprador, const QDate& hoje)
{
    if (!lotes.edit())
        return false;
    db::Field& h = lotes.campo(L::HistoricoClientes);
    h.setAsString(h.asString() + QLatin1Char('\r') + hoje.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" - ") + nomeComprador);
    lotes.campo(L::Cliente).setAsFloat(0);
    return lotes.post();
}

void calcularArea(db::Table& lotes)
{
    db::Field& area = lotes.campo(L::Area);
    if (!area.isNull() && area.asFloat() != 0)
        return;
    area.setAsFloat(lotes.campo(L::Frente).asFloat() * lotes.campo(L::Fundo).asFloat());
}

QList<Foto> fotosDoLote(db::Database& banco, int lote)
{
    QList<Foto> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, caminho, descricao FROM fotoslotes WHERE lote = ? ORDER BY "
                                      "codigo"));
    q.addBindValue(static_cast<double>(lote));
    q.open();
    for (; !q.eof(); q.next())
        r << Foto{q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()};
    return r;
}

bool inserirFoto(db::Table& fotos, int lote, const QString& caminho, const QString& descricao)
{
    if (!fotos.append())
        return false;
    fotos.campo(campos::Fotoslotes::Lote).setAsFloat(lote);
    fotos.campo(campos::Fotoslotes::Caminho).setAsString(caminho);
    fotos.campo(campos::Fotoslotes::Descricao).setAsString(descricao);
    if (fotos.post())
        return true;
    fotos.cancel();
    return false;
}

bool excluirFoto(db::Table& fotos, int codigo)
{
    fotos.limparFiltro();
    if (!fotos.locate(QString::fromLatin1(campos::Fotoslotes::Codigo), codigo))
        return false;
    return fotos.remove();
}

QString LoteConjugavel::texto() const
{
    return loteamento + QStringLiteral(" / ") + quadra + QStringLiteral(" / ") + QString::number(lote);
}

QList<LoteConjugavel> lotesConjugaveis(db::Database& banco)
{
    QList<LoteConjugavel> r;
    db::Query q(banco, QStringLiteral("SELECT lotes_.codigo, loteamento.loteamento, lotes_.quadra, lotes_.lote FROM "
                                      "lotes_ INNER JOIN loteamento ON loteamento.codigo = lotes_.loteamento ORDER BY "
                                      "loteamento.loteamento, lotes_.quadra, lotes_.lote"));
    q.open();
    for (; !q.eof(); q.next())
        r << LoteConjugavel{q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                            std::llround(q.field(3).asFloat())};
    return r;
}

QString comLoteConjugado(const QString& memo, const QString& entrada)
{
    return memo.isEmpty() ? entrada : memo + QLatin1Char('\r') + entrada;
}

} // namespace lotes
