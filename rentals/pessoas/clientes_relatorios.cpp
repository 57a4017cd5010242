/*
 * Turns the selected people into report rows and lays those rows out as two printed reports. Both
 * reports start the same way: the agency heading, then the usable width, then the rows from
 * linhasImpressao, whose column names the detail fields refer to. The sheet also adds a text block
 * that queries the database again for each person, using the code carried in the row. Rows are
 * read while the report is being built, so a database error there reaches the caller, whereas an
 * error inside the block is caught.
 */
#include "rentals/pessoas/clientes_relatorios.h"

#include "rentals/pessoas/empresa_relatorios.h"
#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "platform/text/currency.h"

#include <cmath>

namespace clientes {

using namespace relatorio;
namespace C = campos::Clientes;

namespace {

// The broker's name beside each client row (the client's own CorretorNome
// column is not the joined one), and the status name beside each property.
constexpr char NomeCorretor[] = "corretornome_";
constexpr char NomeStatus[] = "statusnome";
// The subdivision's name beside each lot.
constexpr char NomeLoteamento[] = "nome";

const Fonte Normal9(QStringLiteral("Arial"), 9);
const Fonte Negrito9(QStringLiteral("Arial"), 9, Negrito);

// Paper width in pixels less the left and right margins, which are in millimetres and are
// converted before being subtracted. Both reports derive their column widths from it.
qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

// The only role columns that may enter the SQL of linhasImpressao. The list is built once, on the
// first call.
const QStringList& papeisValidos()
{
    static const QStringList l{QString::fromUtf8(C::Locatario), QString::fromUtf8(C::Locador),
                               QString::fromUtf8(C::Fiador), QString::fromUtf8(C::Proprietario),
                               QString::fromUtf8(C::Comprador)};
    return l;
}

// A number as the old text conversion wrote it: "1500", "1500,5"; nothing for null.
QString numeroSimples(const db::Field& f)
{
    if (f.isNull())
        return {};
    QString t = f.asCurrency().toPlainString();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

// The statement and its values grow side by side: each condition added to the text appends its
// value at the same moment. With de 1, ate 500 and the role Locador, the bound values are 1, 500
// and true, in that order.
std::unique_ptr<LinhasDados> linhasImpressao(db::Database& banco, const CriteriosImpressao& c)
{
    QString sql = QStringLiteral("SELECT clientes.*, corretores.corretor AS %1 FROM clientes "
                                 "LEFT JOIN corretores ON corretores.codigo = clientes.corretor "
                                 "WHERE clientes.codigo <> 0 AND clientes.codigo >= ? AND clientes.codigo <= ?")
                      .arg(QLatin1String(NomeCorretor));
    QVariantList valores{c.de, c.ate};
    // The loop walks the permitted names, not the caller's list, so an unknown role is ignored, a
    // repeated one adds a single condition and the caller's spelling never reaches the SQL. Two
    // roles checked means that both flags must be true.
    for (const QString& valido : papeisValidos()) {
        if (!c.papeis.contains(valido, Qt::CaseInsensitive))
            continue;
        // A column name cannot be bound, so it goes into the text through db::identificador. The
        // table prefix keeps it apart from the columns of the joined corretores.
        sql += QStringLiteral(" AND clientes.%1 = ?").arg(db::identificador(valido));
        valores << true;
    }
    if (!c.sinalizacao.isEmpty()) {
        sql += QStringLiteral(" AND clientes.sinalizacao = ?");
        valores << c.sinalizacao;
    }
    // An optional with no value leaves the broker out of the conditions; any number it holds, zero
    // included, filters by that number.
    if (c.corretor) {
        sql += QStringLiteral(" AND clientes.corretor = ?");
        valores << *c.corretor;
    }
    sql += QStringLiteral(" ORDER BY clientes.codigo");
    db::Query q(banco, sql);
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(C::TABELA)))
        q.setTipos(*def);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.open();
    const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(C::TABELA));
    // These names fix the column order of the result, and each row below must append its values in
    // the same order. Lookup fields are left out, and the broker's name is added as one extra
    // column at the end.
    QStringList nomes;
    for (const db::DefCampo& f : def->campos)
        if (f.tipo != db::TipoCampo::Lookup)
            nomes << f.nome;
    auto linhas = std::make_unique<LinhasDados>(nomes + QStringList{QString::fromLatin1(C::CorretorNome)});
    for (; !q.eof(); q.next()) {
        QVariantList l;
        for (const QString& n : nomes) {
            const db::Field& f = q.campo(n);
            // The code stays a whole number instead of display text, because relatorioFichas reads
            // it back with toInt to fetch the person's properties. A stored 12.0 becomes 12.
            if (n == QLatin1String(C::Codigo))
                l << QVariant(qint64(std::floor(f.asFloat())));
            else
                l << (f.isNull() ? QVariant() : QVariant(f.displayText()));
        }
        // Goes last to match the extra column, so a report asking for CorretorNome gets the name
        // from the join. The LEFT JOIN keeps people who have no broker.
        l << q.campo(NomeCorretor).asString();
        linhas->adicionar(l);
    }
    return linhas;
}

// Collects the lines for one person, properties first and lots second, and joins them at the end.
// Someone with neither still gets both totals: "Total de imóveis: 0" and "Total de lotes: 0", with
// three blank lines between them.
QString blocoImoveisLotes(db::Database& banco, int codigo)
{
    QStringList linhas;
    {
        db::Query q(banco,
                    QStringLiteral("SELECT imoveis.codigo AS codigo, imoveis.endereco AS endereco, imoveis.bairro "
                                   "AS bairro, imoveis.valor AS valor, status.status AS %1, "
                                   "imoveis.valor_venda AS valor_venda FROM imoveis INNER JOIN status ON "
                                   "imoveis.status = status.codigo WHERE imoveis.proprietario = ? "
                                   "ORDER BY imoveis.codigo")
                        .arg(QLatin1String(NomeStatus)));
        q.setTipos(*esquema::porTabela(QString::fromLatin1(campos::Imoveis::TABELA)));
        q.addBindValue(codigo);
        // A property with rent 1500,5, no sale value and status "Livre" gives "5: Rua A - Centro -
        // R$ 1500,5 - LIVRE", since numeroSimples returns nothing for the null value. All texts go
        // into one arg call, which substitutes in a single pass, so a "%2" inside an address is
        // left as it is.
        for (q.open(); !q.eof(); q.next())
            linhas << QStringLiteral("%1: %2 - %3 - R$ %4%5 - %6")
                          .arg(QString::number(qint64(std::floor(q.campo(campos::Imoveis::Codigo).asFloat()))),
                               q.campo(campos::Imoveis::Endereco).asString(),
                               q.campo(campos::Imoveis::Bairro).asString(),
                               numeroSimples(q.campo(campos::Imoveis::Valor)),
                               numeroSimples(q.campo(campos::Imoveis::Valor_venda)),
                               q.campo(NomeStatus).asString().toUpper());
        const qint64 total =
            banco.valor(QStringLiteral("SELECT COUNT(codigo) FROM imoveis WHERE proprietario = ?"), {codigo})
                .toLongLong();
        linhas << QString() << QStringLiteral("Total de imóveis: %1").arg(total);
    }
    linhas << QString() << QString();
    {
        // The subdivision is a LEFT JOIN, so a lot without a matching one is still listed. Sorting
        // uses the subdivision's code, not the name that is printed.
        db::Query q(banco, QStringLiteral("SELECT loteamento.loteamento AS %1, lotes_.quadra AS quadra, lotes_.lote AS "
                                          "lote, lotes_.endereco AS endereco, lotes_.valor AS valor FROM lotes_ "
                                          "INNER JOIN status ON lotes_.status = status.codigo LEFT JOIN loteamento ON "
                                          "loteamento.codigo = lotes_.loteamento WHERE lotes_.cliente = ? "
                                          "ORDER BY lotes_.loteamento, lotes_.quadra, lotes_.lote")
                               .arg(QLatin1String(NomeLoteamento)));
        q.setTipos(*esquema::porTabela(QStringLiteral("Lotes_")));
        q.addBindValue(codigo);
        for (q.open(); !q.eof(); q.next())
            linhas << QStringLiteral("Loteamento: %1 - Quadra: %2 - Lote: %3: %4 - R$ %5")
                          .arg(q.campo(NomeLoteamento).asString(), q.campo(campos::Lotes_::Quadra).asString(),
                               QString::number(qint64(std::floor(q.campo(campos::Lotes_::Lote).asFloat()))),
                               q.campo(campos::Lotes_::Endereco).asString(),
                               numeroSimples(q.campo(campos::Lotes_::Valor)));
        const qint64 total =
            banco.valor(QStringLiteral("SELECT COUNT(loteamento) FROM lotes_ WHERE cliente = ?"), {codigo})
                .toLongLong();
        linhas << QString() << QStringLiteral("Total de lotes: %1").arg(total);
    }
    return linhas.join(QLatin1Char('\n'));
}

// The captions and the detail fields use the same x positions and widths, 0 and 90, so a change to
// one must be made to the other.
std::unique_ptr<Relatorio> relatorioListagem(db::Database& banco, const CriteriosImpressao& c, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Listagem de Clientes");
    r->agora = agora;
    cabecalhoEmpresa(*r, cadastros::lerDadosEmpresa(banco), r->titulo);
    const qreal w = larguraUtil(*r);
    auto& col = r->cabecalhoColunas(22);
    col.rotulo({0, 4, 80, 16}, QStringLiteral("Código")).fonte(Negrito9);
    col.rotulo({90, 4, w - 90, 16}, QStringLiteral("Nome")).fonte(Negrito9);
    col.linha({0, 21}, {w, 21});
    r->definirDados(linhasImpressao(banco, c));
    auto& det = r->detalhe(16);
    det.campo({0, 0, 80, 16}, QString::fromLatin1(C::Codigo)).fonte(Normal9);
    det.campo({90, 0, w - 90, 16}, QString::fromLatin1(C::Nome)).fonte(Normal9).cortar();
    return r;
}

// Each person takes a detail band with the caption and field grid, then a child band with the
// properties and lots.
std::unique_ptr<Relatorio> relatorioFichas(db::Database& banco, const CriteriosImpressao& c, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Ficha de Clientes");
    r->agora = agora;
    cabecalhoEmpresa(*r, cadastros::lerDadosEmpresa(banco), r->titulo);
    const qreal w = larguraUtil(*r);
    r->definirDados(linhasImpressao(banco, c));
    // Pairs of caption and field, three a row.
    struct Par {
        const char* rotulo;
        const char* campo;
    };
    // The order here is the order on paper, left to right and then down. Each field must be a
    // column delivered by linhasImpressao; a new pair needs no other change, because the height
    // and positions are computed from the number of entries.
    static const Par pares[] = {
        {"Cliente:", C::Nome},
        {"Cod.:", C::Codigo},
        {"Endereço:", C::Endereco},
        {"Bairro:", C::Bairro},
        {"Cep:", C::Cep},
        {"Cidade:", C::Cidade},
        {"Estado:", C::UF},
        {"Cpf/Cnpj:", C::CPF_CNPJ},
        {"Rg/Ie:", C::Rg},
        {"Telefone:", C::Telefone},
        {"Dt. Nasc.", C::DtNasc},
        {"Fax:", C::Fax},
        {"Celular:", C::Celular},
        {"Nacionalidade:", C::Nacionalidade},
        {"Est. Civil:", C::Estado_civ},
        {"Profissão:", C::Profissao},
        {"Regime do Casamento:", C::Regime},
        {"E-mail:", C::Email},
        {"Tipo de cadastro:", C::Pessoa},
        {"Locatário:", C::Locatario},
        {"Locador:", C::Locador},
        {"Fiador:", C::Fiador},
        {"Proprietário:", C::Proprietario},
        {"Comprador:", C::Comprador},
        {"Cônjuge", C::Conjuge},
        {"Cpf", C::Cpf_C},
        {"Rg", C::Rg_C},
        {"Sinalização", C::Sinalizacao},
        {"CORRETOR", C::CorretorNome},
        {"Observações:", C::Observacao},
    };
    const int porLinha = 3;
    const qreal colW = w / porLinha;
    const int n = int(std::size(pares));
    // Rounds up to whole rows of 16 pixels and leaves 6 below: 30 pairs give 10 rows and a height
    // of 166, and a 31st would give 11 rows and 182.
    const qreal alturaPares = ((n + porLinha - 1) / porLinha) * 16 + 6;
    auto& det = r->detalhe(alturaPares);
    for (int i = 0; i < n; ++i) {
        // Remainder gives the column and quotient the row: entry 4 lands in the second column of
        // the second row, at x = colW and y = 16.
        const qreal x = (i % porLinha) * colW, y = (i / porLinha) * 16;
        det.rotulo({x, y, 95, 16}, QString::fromUtf8(pares[i].rotulo)).fonte(Negrito9);
        // The field starts 96 pixels in, just after its caption, and ends 4 pixels before the next
        // column.
        det.campo({x + 96, y, colW - 100, 16}, QString::fromUtf8(pares[i].campo)).fonte(Normal9).cortar();
    }
    auto& bloco = det.filha(40);
    bloco.rotulo({0, 2, w, 16}, QStringLiteral("Imóveis e/ou lotes em que este cliente é/foi proprietário"))
        .fonte(Negrito9);
    // The lambda keeps this pointer inside the returned report, so the database must outlive the
    // report.
    db::Database* b = &banco;
    bloco
        .texto({0, 20, w, 16},
               [b](const Contexto& ctx) {
                   const int codigo = ctx.valor(QString::fromLatin1(C::Codigo)).toInt();
                   // A failed query leaves this person's block empty instead of letting the
                   // exception out through the report engine.
                   try {
                       return blocoImoveisLotes(*b, codigo);
                   } catch (const db::Erro&) {
                       return QString();
                   }
               })
        .fonte(Normal9)
        .quebrarLinhas()
        .esticar();
    // The closing line has its own band under the block, because the text above it can stretch and
    // has no fixed bottom.
    auto& sep = bloco.filha(10);
    sep.linha({0, 5}, {w, 5});
    return r;
}

} // namespace clientes
