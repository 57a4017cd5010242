/*
 * Builds a booklet as plain data, ready for the print. carneLocatario() and carneLocador() work
 * alike: cabecalho() fills what all coupons share, then one query gives the rows due in the period
 * and each row becomes one Cupom. They differ in the person's column, the table read and the
 * coupon fields filled. The amount, the extra line and the key come from small functions that need
 * no database.
 */
#include "rentals/carnes/carnes_regras.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/formato.h"
#include "rentals/recibos/recibos_sql.h"

#include <cmath>

namespace carnes {

namespace {

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

// The property's address line and the person (tenant or owner) of the booklet.
void cabecalho(db::Database& banco, qint64 imovel, const char* colunaPessoa, Carne& c)
{
    namespace I = campos::Imoveis;
    c.localPagamento = recibos::sql::agencia(banco).nome;
    auto q = recibos::sql::selecionar(banco, QStringLiteral("SELECT * FROM imoveis WHERE codigo = ?"), {imovel},
                                      nome(I::TABELA));
    // An unknown property or an empty person column leaves 0 here, and the lookup below is made
    // all the same; when it finds nobody, semCliente is set.
    qint64 pessoa = 0;
    if (!q->eof()) {
        // Blank parts are left out so that no separator dangles: "Rua A", an empty Bairro and
        // "Santos" give "Rua A - Santos".
        QStringList partes;
        for (const char* campo : {I::Endereco, I::Bairro, I::Cidade}) {
            const QString t = q->campo(nome(campo)).asString().trimmed();
            if (!t.isEmpty())
                partes << t;
        }
        c.endereco = partes.join(QStringLiteral(" - "));
        const db::Field& f = q->campo(nome(colunaPessoa));
        pessoa = f.isNull() ? 0 : qint64(std::llround(f.asFloat()));
    }
    if (auto p = recibos::sql::pessoa(banco, pessoa)) {
        c.cliente = p->nome;
        c.cpf = p->cpf;
    } else {
        c.semCliente = true;
    }
    auto cfg = recibos::sql::selecionar(banco, QStringLiteral("SELECT instrucoes FROM configuracoes"), {},
                                        nome(campos::Configuracoes::TABELA));
    if (!cfg->eof())
        c.instrucoes = cfg->campo(nome(campos::Configuracoes::Instrucoes)).asString();
}

} // namespace

// The credit is the one amount subtracted: rent 1000, water 30 and credit 20 give 1010.
Currency valorDoCupom(const ValoresAluguel& v)
{
    return v.pagar + v.agua + v.luz + v.taxaLixo + v.debito - v.credito + v.iptu + v.cond + v.seguro;
}

// With rent 1000, water 30 and credit 20 the line is "aluguel: 1.000,00 / água: 30,00 / outros
// créditos: 20,00 / ". The credit is printed without a minus, its caption telling the direction.
// The rent alone does not make a line, since it is not an extra charge.
QString linhaAdicional(const ValoresAluguel& v)
{
    const std::pair<const char*, Currency> extras[] = {
        {"água: ", v.agua},
        {"luz: ", v.luz},
        {"tx lixo: ", v.taxaLixo},
        {"outros débitos: ", v.debito},
        {"outros créditos: ", v.credito},
        {"iptu: ", v.iptu},
        {"condomínio: ", v.cond},
        {"seguro: ", v.seguro},
    };
    QString linha;
    for (const auto& [legenda, valor] : extras)
        if (!valor.isZero())
            linha += QString::fromUtf8(legenda) + formato::moeda(valor) + QStringLiteral(" / ");
    if (linha.isEmpty())
        return {};
    return QStringLiteral("aluguel: ") + formato::moeda(v.pagar) + QStringLiteral(" / ") + linha;
}

// Zero, negative and non-finite values give an empty text; the finite test must come before
// llround, whose result is unspecified for NaN and infinity. A stored 4711.0 gives "4711", without
// decimals or exponent.
QString chaveDaBarra(double barras)
{
    if (!std::isfinite(barras) || barras <= 0)
        return {};
    return QString::number(qint64(std::llround(barras)));
}

// The boxes are read in screen order and the first bad one ends the reading, so the message names
// one box. erro may be null when the caller wants no message.
std::optional<Periodo> lerPeriodo(const QString& de, const QString& ate, QString* erro)
{
    const std::pair<QString, QString> datas[] = {{QStringLiteral("Vencimento de"), de},
                                                 {QStringLiteral("Vencimento até"), ate}};
    Periodo p;
    for (int i = 0; i < 2; ++i) {
        const QString texto = datas[i].second.trimmed();
        const auto lida = formato::lerData(texto);
        if (!lida) {
            if (erro)
                *erro = texto.isEmpty() || texto == QStringLiteral("/  /")
                            ? QStringLiteral("Informe a data em \"%1\".").arg(datas[i].first)
                            : QStringLiteral("A data \"%1\" em \"%2\" não é válida.").arg(texto, datas[i].first);
            return std::nullopt;
        }
        (i == 0 ? p.de : p.ate) = *lida;
    }
    return p;
}

Carne carneLocatario(db::Database& banco, qint64 imovel, const Periodo& periodo)
{
    namespace A = campos::Alugueis;
    Carne c;
    c.locatario = true;
    cabecalho(banco, imovel, campos::Imoveis::Cliente, c);
    // Both ends of the period count: 01/03 to 31/03 includes rents due on either day. codigo
    // orders rents with the same due date, so that a reprint keeps the sequence.
    auto q = recibos::sql::selecionar(banco,
                                      QStringLiteral("SELECT * FROM alugueis WHERE imovel = ? AND vencimento >= ? AND "
                                                     "vencimento <= ? ORDER BY vencimento, codigo"),
                                      {imovel, periodo.de, periodo.ate}, nome(A::TABELA));
    for (; !q->eof(); q->next()) {
        // Reads from the row the query stands on, so the amounts must be taken before next().
        auto m = [&](const char* campo) { return q->campo(nome(campo)).asCurrency(); };
        // The values follow the field order of ValoresAluguel. All are Currency, so the compiler
        // would not notice two that were swapped.
        const ValoresAluguel v{m(A::Pagar),   m(A::Agua), m(A::Luz),  m(A::TaxaLixo), m(A::Debito),
                               m(A::Credito), m(A::Iptu), m(A::Cond), m(A::Seguro)};
        Cupom cp;
        cp.vencimento = q->campo(nome(A::Vencimento)).asDate();
        cp.barras = chaveDaBarra(q->campo(nome(A::Barras)).asFloat());
        // The printed number and the bar code are the same key, so the number can be typed if the
        // code cannot be scanned.
        cp.documento = cp.barras;
        const QString parcela = q->campo(nome(A::Parcela)).asString().trimmed();
        // Property 12 with Parcela "3/10" shows "12 - 3/10"; without a Parcela it shows just "12".
        cp.imovel = QString::number(imovel) + (parcela.isEmpty() ? QString() : QStringLiteral(" - ") + parcela);
        cp.valor = valorDoCupom(v);
        cp.adicional = linhaAdicional(v);
        c.cupons.push_back(std::move(cp));
    }
    return c;
}

// barras and adicional stay empty here, since an agency row has one amount and no rent key; the
// print leaves out the bar code when locatario is false.
Carne carneLocador(db::Database& banco, qint64 imovel, const Periodo& periodo)
{
    namespace D = campos::C_Debitos;
    Carne c;
    c.locatario = false;
    cabecalho(banco, imovel, campos::Imoveis::Proprietario, c);
    auto q = recibos::sql::selecionar(banco,
                                      QStringLiteral("SELECT * FROM c_debitos WHERE imovel = ? AND vencimento >= ? AND "
                                                     "vencimento <= ? ORDER BY vencimento, codigo"),
                                      {imovel, periodo.de, periodo.ate}, nome(D::TABELA));
    for (; !q->eof(); q->next()) {
        Cupom cp;
        cp.vencimento = q->campo(nome(D::Vencimento)).asDate();
        cp.documento = QString::number(q->campo(nome(D::Codigo)).asLargeInt());
        cp.imovel = QString::number(imovel);
        cp.valor = q->campo(nome(D::Valor)).asCurrency();
        c.cupons.push_back(std::move(cp));
    }
    return c;
}

} // namespace carnes
