#include "rentals/alugueis/movimentos_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/trava.h"
#include "platform/text/formato.h"

#include <QtCore/QRegularExpression>
#include <cmath>

namespace alugueis {

namespace {

namespace A = campos::Alugueis;
namespace I = campos::Imoveis;
namespace M = campos::MovimentosAluguel;

QString n(const char* campo)
{
    return QString::fromLatin1(campo);
}

std::optional<qint64> codigo(db::Field& f)
{
    if (f.isNull() || f.asFloat() == 0)
        return std::nullopt;
    return qint64(std::llround(f.asFloat()));
}

Currency moedaOuZero(db::Field& f)
{
    return f.isNull() ? Currency() : f.asCurrency();
}

std::unique_ptr<db::Query> consulta(TdmDados& dm, const QString& sql, const char* tabela)
{
    auto q = std::make_unique<db::Query>(dm.banco(), sql);
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela)))
        q->setTipos(*def);
    return q;
}

QString nomePessoa(TdmDados& dm, std::optional<qint64> pessoa)
{
    if (!pessoa)
        return {};
    auto q = consulta(dm, QStringLiteral("SELECT nome FROM clientes WHERE codigo = :c"), campos::Clientes::TABELA);
    q->bind(QStringLiteral("c"), double(*pessoa));
    q->open();
    return q->eof() ? QString() : q->campo(n(campos::Clientes::Nome)).asString();
}

QString dataTexto(const QDate& d)
{
    return formato::data(d);
}

} // namespace

std::optional<DadosAluguel> lerAluguel(TdmDados& dm, qint64 cod)
{
    auto q = consulta(dm, QStringLiteral("SELECT * FROM alugueis WHERE codigo = :c"), A::TABELA);
    q->bind(QStringLiteral("c"), cod);
    q->open();
    if (q->eof())
        return std::nullopt;
    DadosAluguel a;
    a.codigo = cod;
    a.imovel = codigo(q->campo(n(A::Imovel))).value_or(0);
    a.mes = q->campo(n(A::Mes)).asString();
    a.ano = q->campo(n(A::Ano)).asInteger();
    a.pagar = moedaOuZero(q->campo(n(A::Pagar)));
    if (!q->campo(n(A::Pago)).isNull())
        a.pago = q->campo(n(A::Pago)).asCurrency();
    a.vencimento = q->campo(n(A::Vencimento)).asDate();
    a.dtPagamento = q->campo(n(A::Dt_pagamento)).asDate();
    a.dtRepasse = q->campo(n(A::DtRepasse)).asDate();
    a.repasse = q->campo(n(A::Repasse)).asBoolean();
    a.credito = moedaOuZero(q->campo(n(A::Credito)));
    a.debito = moedaOuZero(q->campo(n(A::Debito)));
    a.iptu = moedaOuZero(q->campo(n(A::Iptu)));
    a.taxaLixo = moedaOuZero(q->campo(n(A::TaxaLixo)));
    a.cond = moedaOuZero(q->campo(n(A::Cond)));
    a.seguro = moedaOuZero(q->campo(n(A::Seguro)));
    a.agua = moedaOuZero(q->campo(n(A::Agua)));
    a.luz = moedaOuZero(q->campo(n(A::Luz)));
    a.irpj = moedaOuZero(q->campo(n(A::IRPJ)));
    a.descricao = q->campo(n(A::Descricao)).asString();
    a.parcela = q->campo(n(A::Parcela)).asString();
    a.codCDebito = codigo(q->campo(n(A::Cod_CDebito)));

    auto im = consulta(dm, QStringLiteral("SELECT * FROM imoveis WHERE codigo = :c"), I::TABELA);
    im->bind(QStringLiteral("c"), double(a.imovel));
    im->open();
    if (!im->eof()) {
        a.imovelEncontrado = true;
        a.multaImovel = moedaOuZero(im->campo(n(I::Multa_aluguel)));
        a.desconto = moedaOuZero(im->campo(n(I::Desconto)));
        a.porcentagem = im->campo(n(I::Porcentagem)).asFloat();
        a.endereco = im->campo(n(I::Endereco)).asString();
        a.bairro = im->campo(n(I::Bairro)).asString();
        a.cidade = im->campo(n(I::Cidade)).asString();
        a.contrato = im->campo(n(I::Contrato)).asString();
        a.proprietariosAdd = im->campo(n(I::Proprietarios_add)).asString();
        a.inicio = im->campo(n(I::Inicio)).asDate();
        a.fim = im->campo(n(I::Fim)).asDate();
        a.adiantado = im->campo(n(I::Adiantado)).asBoolean();
        a.inquilino = codigo(im->campo(n(I::Cliente)));
        a.proprietario = codigo(im->campo(n(I::Proprietario)));
        a.nomeInquilino = nomePessoa(dm, a.inquilino);
        a.nomeProprietario = nomePessoa(dm, a.proprietario);
    }

    if (a.vencimento.isValid()) {
        auto ant =
            consulta(dm,
                     QStringLiteral("SELECT vencimento, parcela FROM alugueis WHERE imovel = :i AND vencimento < "
                                    ":v ORDER BY vencimento DESC, codigo DESC"),
                     A::TABELA);
        ant->bind(QStringLiteral("i"), double(a.imovel));
        ant->bind(QStringLiteral("v"), a.vencimento);
        ant->open();
        if (!ant->eof()) {
            a.vencimentoAnterior = ant->campo(n(A::Vencimento)).asDate();
            a.parcelaAnterior = ant->campo(n(A::Parcela)).asString();
        }
        auto seg = consulta(dm,
                            QStringLiteral("SELECT vencimento FROM alugueis WHERE imovel = :i AND vencimento > :v "
                                           "ORDER BY vencimento, codigo"),
                            A::TABELA);
        seg->bind(QStringLiteral("i"), double(a.imovel));
        seg->bind(QStringLiteral("v"), a.vencimento);
        seg->open();
        if (!seg->eof())
            a.vencimentoSeguinte = seg->campo(n(A::Vencimento)).asDate();
    }
    return a;
}

std::optional<DadosAluguel> lerAluguelTravado(TdmDados& dm, qint64 cod)
{
    db::travarLinhas(dm.banco(), n(A::TABELA), n(A::Codigo), double(cod));
    return lerAluguel(dm, cod);
}

bool mesmaLinha(const DadosAluguel& x, const DadosAluguel& y)
{
    return x.codigo == y.codigo && x.imovel == y.imovel && x.mes == y.mes && x.ano == y.ano && x.pagar == y.pagar &&
           x.pago == y.pago && x.vencimento == y.vencimento && x.dtPagamento == y.dtPagamento &&
           x.dtRepasse == y.dtRepasse && x.repasse == y.repasse && x.credito == y.credito && x.debito == y.debito &&
           x.iptu == y.iptu && x.taxaLixo == y.taxaLixo && x.cond == y.cond && x.seguro == y.seguro &&
           x.agua == y.agua && x.luz == y.luz && x.irpj == y.irpj && x.descricao == y.descricao &&
           x.parcela == y.parcela && x.codCDebito == y.codCDebito;
}

QString textoAlteradoPorOutraEstacao(const QString& operacao)
{
    return QStringLiteral("Este aluguel foi alterado em outra estação enquanto %1 era informado. Nada foi gravado: "
                          "confira o aluguel e refaça a operação.")
        .arg(operacao);
}

std::optional<QDate> dataDoCaixa(const QString& texto, const QDate& hoje)
{
    QString t = texto;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (t.isEmpty())
        return hoje;
    return formato::lerData(texto.trimmed());
}

bool aluguelAdiantadoGeral(TdmDados& dm)
{
    auto q = consulta(dm, QStringLiteral("SELECT aluguelAdiantado FROM configuracoes"), campos::Configuracoes::TABELA);
    q->open();
    return !q->eof() && q->campo(n(campos::Configuracoes::AluguelAdiantado)).asBoolean();
}

QString periodoInquilino(const DadosAluguel& a, bool adiantado)
{
    if (adiantado) {
        const QDate ate = a.vencimentoSeguinte ? a.vencimentoSeguinte->addDays(-1) : a.fim;
        return QStringLiteral("período de ") + dataTexto(a.vencimento) + QStringLiteral(" a ") + dataTexto(ate);
    }
    const QDate de = a.vencimentoAnterior ? a.vencimentoAnterior->addDays(1) : a.inicio;
    return QStringLiteral("período de ") + dataTexto(de) + QStringLiteral(" a ") + dataTexto(a.vencimento) +
           QStringLiteral(" / parc. ") + a.parcela;
}

QString periodoProprietario(const DadosAluguel& a, bool adiantado)
{
    if (adiantado) {
        QString p = QStringLiteral("período de ") + dataTexto(a.vencimento);
        if (a.vencimentoSeguinte)
            p += QStringLiteral(" a ") + dataTexto(a.vencimentoSeguinte->addDays(-1));
        return p;
    }
    // The same words as the tenant's receipt: the instalment is named once,
    // after the period, never glued to its first day.
    return periodoInquilino(a, false);
}

QString consideracoes(const DadosAluguel& a, const QString& rotulo, const QString& nome)
{
    return QStringLiteral("Imóvel: %1 - %2 - %3 - %4\n").arg(a.imovel).arg(a.endereco, a.bairro, a.cidade) + rotulo +
           nome;
}

std::unique_ptr<db::Table> tabelaPropria(TdmDados& dm, const QString& objeto)
{
    db::Table* original = dm.tabela(objeto);
    const db::DefTabela* def = esquema::porObjeto(objeto);
    if (!original || !def)
        throw db::Erro(db::TipoErro::CampoInexistente, QStringLiteral("A tabela %1 não está declarada.").arg(objeto));
    auto t = std::make_unique<db::Table>(dm.banco(), *def);
    t->setObjectName(objeto);
    t->eventos() = original->eventos();
    t->setReadOnly(original->readOnly());
    return t;
}

std::optional<double> lerTaxa(const QString& texto)
{
    const auto v = formato::lerNumero(texto.trimmed());
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

std::optional<Currency> lerValor(const QString& texto)
{
    return Currency::parse(texto.trimmed());
}

QString textoNumero(double v)
{
    QString t = formato::numero(v, 4, true);
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

Composicao composicaoDoRecebido(const Composicao& boleto, Currency recebido)
{
    Composicao c = boleto;
    const Currency diferenca = recebido - boleto.total();
    if (diferenca > Currency())
        c.multaJuros += diferenca;
    else
        c.aluguel += diferenca;
    return c;
}

void gravarMovimento(TdmDados& dm, qint64 aluguel, const Movimento& m)
{
    db::Query q(dm.banco(), QStringLiteral("INSERT INTO movimentosaluguel (aluguel, operacao, lancamento, recibo, "
                                           "cdebito, comissao, anterior, credito, descricao, valoraluguel, "
                                           "multajuros, iptu, taxalixo, cond, seguro, agua, luz, debito) VALUES "
                                           "(:a, :o, :l, :r, :c, :v, :an, :cr, :d, :ra, :rm, :ri, :rt, :rc, :rs, "
                                           ":rg, :rl, :rd)"));
    auto cod = [](std::optional<qint64> c) {
        return c ? QVariant(double(*c)) : QVariant(QMetaType(QMetaType::Double));
    };
    q.bind(QStringLiteral("a"), double(aluguel));
    q.bind(QStringLiteral("o"), m.operacao);
    q.bind(QStringLiteral("l"), cod(m.lancamento));
    q.bind(QStringLiteral("r"), cod(m.recibo));
    q.bind(QStringLiteral("c"), cod(m.cDebito));
    q.bind(QStringLiteral("v"), m.comissao.toDouble());
    q.bind(QStringLiteral("an"), m.anterior);
    q.bind(QStringLiteral("cr"), m.credito.toDouble());
    q.bind(QStringLiteral("d"), m.descricao);
    const auto parte = [&m](Currency Composicao::*p) {
        return m.recebido ? QVariant(((*m.recebido).*p).toDouble()) : QVariant(QMetaType(QMetaType::Double));
    };
    q.bind(QStringLiteral("ra"), parte(&Composicao::aluguel));
    q.bind(QStringLiteral("rm"), parte(&Composicao::multaJuros));
    q.bind(QStringLiteral("ri"), parte(&Composicao::iptu));
    q.bind(QStringLiteral("rt"), parte(&Composicao::taxaLixo));
    q.bind(QStringLiteral("rc"), parte(&Composicao::cond));
    q.bind(QStringLiteral("rs"), parte(&Composicao::seguro));
    q.bind(QStringLiteral("rg"), parte(&Composicao::agua));
    q.bind(QStringLiteral("rl"), parte(&Composicao::luz));
    q.bind(QStringLiteral("rd"), parte(&Composicao::debito));
    q.execSql();
}

QList<Movimento> lerMovimentos(TdmDados& dm, qint64 aluguel)
{
    auto q =
        consulta(dm, QStringLiteral("SELECT * FROM movimentosaluguel WHERE aluguel = :a ORDER BY codigo"), M::TABELA);
    q->bind(QStringLiteral("a"), double(aluguel));
    q->open();
    QList<Movimento> r;
    for (; !q->eof(); q->next()) {
        Movimento m;
        m.operacao = q->campo(n(M::Operacao)).asString();
        m.lancamento = codigo(q->campo(n(M::Lancamento)));
        m.recibo = codigo(q->campo(n(M::Recibo)));
        m.cDebito = codigo(q->campo(n(M::CDebito)));
        m.comissao = moedaOuZero(q->campo(n(M::Comissao)));
        m.anterior = q->campo(n(M::Anterior)).asBoolean();
        m.credito = moedaOuZero(q->campo(n(M::Credito)));
        m.descricao = q->campo(n(M::Descricao)).asString();
        if (!q->campo(n(M::ValorAluguel)).isNull())
            m.recebido = Composicao{.aluguel = moedaOuZero(q->campo(n(M::ValorAluguel))),
                                    .multaJuros = moedaOuZero(q->campo(n(M::MultaJuros))),
                                    .iptu = moedaOuZero(q->campo(n(M::Iptu))),
                                    .taxaLixo = moedaOuZero(q->campo(n(M::TaxaLixo))),
                                    .cond = moedaOuZero(q->campo(n(M::Cond))),
                                    .seguro = moedaOuZero(q->campo(n(M::Seguro))),
                                    .agua = moedaOuZero(q->campo(n(M::Agua))),
                                    .luz = moedaOuZero(q->campo(n(M::Luz))),
                                    .debito = moedaOuZero(q->campo(n(M::Debito)))};
        r << m;
    }
    return r;
}

void apagarMovimentos(TdmDados& dm, qint64 aluguel)
{
    db::Query q(dm.banco(), QStringLiteral("DELETE FROM movimentosaluguel WHERE aluguel = :a"));
    q.bind(QStringLiteral("a"), double(aluguel));
    q.execSql();
}

} // namespace alugueis
