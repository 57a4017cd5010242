#include "rentals/contas/contas_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"
#include "rentals/caixa/caixa_regras.h"
#include "rentals/caixa/caixa_relatorios.h"

#include <QtCore/QHash>

namespace contas {

using namespace relatorio;

namespace {

namespace C = campos::Contas;

const Fonte Normal8(QStringLiteral("Arial"), 8);
const Fonte Negrito8(QStringLiteral("Arial"), 8, Negrito);

QHash<int, QString> nomesFornecedores(db::Database& banco)
{
    QHash<int, QString> r;
    db::Query q(banco, QStringLiteral("SELECT codigo, fornecedor FROM fornecedores"));
    q.open();
    for (; !q.eof(); q.next())
        r.insert(q.field(0).asInteger(), q.field(1).asString());
    return r;
}

} // namespace

QList<LinhaConta> linhasContas(db::Database& banco, db::Table& t)
{
    const QHash<int, QString> fornecedores = nomesFornecedores(banco);
    auto indice = [&](const char* nome) { return t.campo(QString::fromLatin1(nome)).indice(); };
    const int iDescricao = indice(C::Descricao), iImovel = indice(C::Imovel), iVenc = indice(C::Vencimento),
              iValor = indice(C::Valor), iTipo = indice(C::Tipo), iForn = indice(C::Fornecedor),
              iDup = indice(C::NumDuplicata), iDescreve = indice(C::Descreve);
    QList<LinhaConta> r;
    const qint64 n = t.recordCount();
    for (qint64 i = 0; i < n; ++i) {
        LinhaConta l;
        l.descricao = t.valueAt(i, iDescricao).toString();
        const QVariant imovel = t.valueAt(i, iImovel);
        if (imovel.isValid() && !imovel.isNull())
            l.imovel = QString::number(qRound64(imovel.toDouble()));
        l.vencimento = t.valueAt(i, iVenc).toDate();
        l.valor = t.valueAt(i, iValor).value<Currency>();
        l.receber = t.valueAt(i, iTipo).toBool();
        const QVariant forn = t.valueAt(i, iForn);
        if (forn.isValid() && !forn.isNull())
            l.fornecedor = fornecedores.value(qRound(forn.toDouble()));
        l.numDuplicata = t.valueAt(i, iDup).toString();
        l.descreve = t.valueAt(i, iDescreve).toString();
        r << l;
    }
    return r;
}

std::unique_ptr<Relatorio> relatorioContas(const DadosEmpresa& empresa, const QString& titulo,
                                           const QList<LinhaConta>& linhas, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = titulo;
    r->agora = agora;
    cabecalhoEmpresa(*r, empresa, titulo);
    const qreal w =
        r->papel.tamanhoPixels().width() - (r->papel.margens.left() + r->papel.margens.right()) * PixelsPorMm;

    auto& col = r->cabecalhoColunas(20);
    col.rotulo({0, 3, 200, 14}, QStringLiteral("Descrição")).fonte(Negrito8);
    col.rotulo({205, 3, 50, 14}, QStringLiteral("Imóvel")).fonte(Negrito8);
    col.rotulo({260, 3, 70, 14}, QStringLiteral("Vencimento")).fonte(Negrito8);
    col.rotulo({335, 3, 80, 14}, QStringLiteral("Valor")).fonte(Negrito8).alinhar(Qt::AlignRight);
    col.rotulo({425, 3, 60, 14}, QStringLiteral("Tipo")).fonte(Negrito8);
    col.rotulo({490, 3, w - 490, 14}, QStringLiteral("Fornecedor")).fonte(Negrito8);
    col.linha({0, 19}, {w, 19});

    Currency receber, pagar;
    auto dados = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Descricao"), QStringLiteral("Imovel"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
        QStringLiteral("Tipo"), QStringLiteral("Fornecedor"), QStringLiteral("Detalhe")});
    for (const LinhaConta& l : linhas) {
        (l.receber ? receber : pagar) += l.valor;
        QString detalhe = l.numDuplicata;
        if (!l.descreve.isEmpty())
            detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral(" - ")) + l.descreve;
        dados->adicionar({l.descricao, l.imovel, l.vencimento, QVariant::fromValue(l.valor),
                          l.receber ? QStringLiteral("A receber") : QStringLiteral("A pagar"), l.fornecedor, detalhe});
    }
    r->definirDados(std::move(dados));
    auto& det = r->detalhe(28);
    det.campo({0, 0, 200, 14}, QStringLiteral("Descricao")).fonte(Normal8).cortar();
    det.campo({205, 0, 50, 14}, QStringLiteral("Imovel")).fonte(Normal8);
    det.campo({260, 0, 70, 14}, QStringLiteral("Vencimento")).fonte(Normal8);
    det.campo({335, 0, 80, 14}, QStringLiteral("Valor")).fonte(Normal8).alinhar(Qt::AlignRight);
    det.campo({425, 0, 60, 14}, QStringLiteral("Tipo")).fonte(Normal8);
    det.campo({490, 0, w - 490, 14}, QStringLiteral("Fornecedor")).fonte(Normal8).cortar();
    det.campo({20, 13, w - 20, 14}, QStringLiteral("Detalhe")).fonte(Normal8).cortar();

    auto& res = r->resumo(70);
    res.linha({0, 2}, {w, 2});
    const QStringList rotulos = caixa::rotulosTotais();
    const Currency valores[] = {receber, pagar, receber - pagar};
    for (int i = 0; i < 3; ++i) {
        res.rotulo({20, 8.0 + i * 15, 200, 14}, rotulos[i]).fonte(Negrito8);
        res.rotulo({220, 8.0 + i * 15, 140, 14}, caixa::textoCurto(valores[i])).fonte(Normal8).alinhar(Qt::AlignRight);
    }
    return r;
}

} // namespace contas
