#include "rentals/alugueis/repasse_regras.h"

#include "rentals/pessoas/empresa_relatorios.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/textos_pagamento.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/datas_dinheiro.h"
#include "rentals/encargos.h"
#include "rentals/recibos/recibos_regras.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace alugueis {

namespace {

namespace A = campos::Alugueis;
namespace D = campos::C_Debitos;
namespace C = campos::Caixa;
namespace R = campos::Recibo;

QString n(const char* campo)
{
    return QString::fromLatin1(campo);
}

const QString kTitulo = QStringLiteral("Nivo Profissional");

struct Encargo {
    Currency valor;
    const char* pergunta;
    const char* rotulo;
};

struct Agencia {
    QString nome, endereco;
};

Agencia agencia(TdmDados& dm)
{
    const relatorio::DadosEmpresa d = cadastros::lerDadosEmpresa(dm.banco());
    return {d.nome, d.endereco};
}

// The fee row of the rent: the one it links to, else the property's row of
// the rent's year and month.
db::Filtro filtroComissao(const DadosAluguel& a)
{
    return a.codCDebito ? db::Filtro::igual(n(D::Codigo), *a.codCDebito)
                        : db::Filtro::igual(n(D::Imovel), double(a.imovel)) && db::Filtro::igual(n(D::Ano), a.ano) &&
                              db::Filtro::igual(n(D::Mes), a.mes);
}

std::optional<QDate> perguntarDataCaixa(TdmDados& dm, const ContextoLedger& ledger, const QString& oQue)
{
    const auto data = dataDoCaixa(ledger.dataCaixa, dm.agora().date());
    if (!data)
        dialogos().erro(
            QStringLiteral("A data do caixa \"%1\" não é uma data válida. %2").arg(ledger.dataCaixa.trimmed(), oQue));
    return data;
}

std::optional<int> escolherCaixa(TdmDados& dm, const ContextoLedger& ledger)
{
    try {
        return dm.SelecionaCaixa(ledger.caixa && *ledger.caixa > 0 ? *ledger.caixa : 1);
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

// The slip the rent is tied to (its Boleto), as it stands.
struct BoletoDoAluguel {
    qint64 codigo = 0;
    bool pago = false;
    QString numero;    // its nosso número
    QString documento; // its Documento, as "Boleto Pago" names its compensation entry
    Currency valor;
    bool operator==(const BoletoDoAluguel&) const = default;
};

std::optional<BoletoDoAluguel> boletoDoAluguel(TdmDados& dm, qint64 aluguel)
{
    namespace B = campos::Boletos;
    db::Query q(dm.banco(), QStringLiteral("SELECT b.codigo, b.pago, b.nossonumero, b.documento, b.valor FROM "
                                           "alugueis a INNER JOIN boletos b ON b.codigo = a.boleto WHERE a.codigo = "
                                           ":c"));
    q.setTipos(*esquema::porTabela(n(B::TABELA)));
    q.bind(QStringLiteral("c"), double(aluguel));
    q.open();
    if (q.eof())
        return std::nullopt;
    auto texto = [](const db::Field& f) { return f.isNull() ? QString() : QString::number(f.asLargeInt()); };
    const db::Field& valor = q.campo(B::Valor);
    return BoletoDoAluguel{q.campo(B::Codigo).asLargeInt(), q.campo(B::Pago).asBoolean(),
                           texto(q.campo(B::Nossonumero)), texto(q.campo(B::Documento)),
                           valor.isNull() ? Currency() : valor.asCurrency()};
}

// The cash entry "Boleto Pago" posted for a rent it settled before its
// movement rows were kept (an upgraded database): the entries "Compensação do
// Boleto Nº " + the slip's Documento of the slip's amount, money in, that no
// movement row names (those are other rents' of this version), less the
// counter-entries "Estorno - " + that text. Exactly one left unreversed is the
// rent's; none or several cannot be told.
struct CompensacaoAntiga {
    QString descricao;
    Currency valor;
    std::optional<qint64> lancamento; // the one entry left unreversed
    QList<QDate> datas;               // the dates of the entries left unreversed (several: none chosen)
    bool operator==(const CompensacaoAntiga&) const = default;
};

CompensacaoAntiga compensacaoAntiga(TdmDados& dm, const BoletoDoAluguel& b)
{
    CompensacaoAntiga r;
    r.descricao = QStringLiteral("Compensação do Boleto Nº ") + b.documento;
    r.valor = b.valor;
    db::Query q(dm.banco(), QStringLiteral("SELECT codigo, data, valor, entrada, descricao FROM caixa WHERE descricao "
                                           "IN (:d, :e) AND codigo NOT IN (SELECT lancamento FROM movimentosaluguel "
                                           "WHERE lancamento IS NOT NULL) ORDER BY codigo"));
    q.setTipos(*esquema::porTabela(n(C::TABELA)));
    q.bind(QStringLiteral("d"), r.descricao);
    q.bind(QStringLiteral("e"), QStringLiteral("Estorno - ") + r.descricao);
    q.open();
    QList<std::pair<qint64, QDate>> entradas;
    int estornos = 0;
    for (; !q.eof(); q.next()) {
        const db::Field& v = q.campo(C::Valor);
        if (v.isNull() || v.asCurrency() != r.valor)
            continue;
        const bool entrada = q.campo(C::Entrada).asBoolean();
        if (entrada && q.campo(C::Descricao).asString() == r.descricao)
            entradas.append({q.campo(C::Codigo).asLargeInt(), q.campo(C::Data).asDate()});
        else if (!entrada)
            ++estornos;
    }
    // Which entries a counter-entry took back is not recorded: the newest stand.
    const qsizetype restam = entradas.size() - estornos;
    for (qsizetype i = std::max<qsizetype>(0, estornos); i < entradas.size(); ++i)
        r.datas << entradas[i].second;
    if (restam == 1)
        r.lancamento = entradas.last().first;
    return r;
}

// What the reversal says of the rent's paid slip that no movement row
// explains (settled before this version): reopened with its compensation
// entry, or left as it is and why.
QString textoCompensacaoAntiga(const BoletoDoAluguel& b, const CompensacaoAntiga& c)
{
    const QString entrada = QStringLiteral("\"%1\" de %2").arg(c.descricao, formato::reais(c.valor));
    if (c.lancamento)
        return QStringLiteral("O boleto de nosso número %1 voltou a ficar em aberto, e o lançamento %2 de %3 foi "
                              "estornado no caixa.")
            .arg(b.numero, entrada, formato::data(c.datas.last()));
    QString t = QStringLiteral("O boleto de nosso número %1 continua marcado como pago: o estorno reabriu somente o "
                               "aluguel e não mexeu no caixa. ")
                    .arg(b.numero);
    if (c.datas.isEmpty())
        return t + QStringLiteral("Não há no caixa um lançamento %1 sem estorno; se este aluguel entrou no caixa por "
                                  "outro lançamento, estorne-o à mão.")
                       .arg(entrada);
    QStringList datas;
    for (const QDate& d : c.datas)
        datas << formato::data(d);
    return t + QStringLiteral("Há %1 lançamentos %2 sem estorno no caixa (%3) e não se sabe qual é deste aluguel: "
                              "estorne à mão, no caixa, o lançamento deste aluguel.")
                   .arg(c.datas.size())
                   .arg(entrada, datas.join(QStringLiteral(", ")));
}

bool mesmosMovimentos(const QList<Movimento>& x, const QList<Movimento>& y)
{
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i].operacao != y[i].operacao || x[i].lancamento != y[i].lancamento || x[i].recibo != y[i].recibo ||
            x[i].cDebito != y[i].cDebito || x[i].comissao != y[i].comissao || x[i].recebido != y[i].recebido)
            return false;
    return true;
}

} // namespace

namespace {

// The words a counter payment writes for each charge it took (pagamento_regras).
constexpr char kRotuloIptu[] = " / Iptu: R$ ";
constexpr char kRotuloTaxaLixo[] = " / Taxa de Lixo: R$ ";
constexpr char kRotuloCond[] = " / Condomínio: R$ ";
constexpr char kRotuloSeguro[] = " / Seguro: R$ ";
constexpr char kRotuloAgua[] = " / Água: R$ ";
constexpr char kRotuloLuz[] = " / Luz: R$ ";
constexpr char kRotuloDebitos[] = " / Outros Débitos: R$ ";

bool contem(const QString& descricao, const char* rotulo)
{
    return descricao.contains(QString::fromUtf8(rotulo));
}

} // namespace

EncargosCobrados encargosCobrados(const PagamentoDoAluguel& p)
{
    EncargosCobrados e;
    const QString& d = p.descricao;
    e.iptu = contem(d, kRotuloIptu);
    e.taxaLixo = contem(d, kRotuloTaxaLixo);
    e.cond = contem(d, kRotuloCond);
    e.seguro = contem(d, kRotuloSeguro);
    e.agua = contem(d, kRotuloAgua);
    e.luz = contem(d, kRotuloLuz);
    e.debito = contem(d, kRotuloDebitos);
    const bool registroDoBalcao = e.iptu || e.taxaLixo || e.cond || e.seguro || e.agua || e.luz || e.debito ||
                                  d.contains(QStringLiteral(" / Multa: ")) ||
                                  d.contains(QStringLiteral(" / Juros: ")) ||
                                  d.contains(QStringLiteral(" / Outros Créditos: R$ "));
    if (registroDoBalcao)
        return e;
    // Paid without the counter's record: what the amount covers.
    const Currency base = p.pagar - p.credito + p.debito;
    const Currency todos = p.iptu + p.taxaLixo + p.cond + p.seguro + p.agua + p.luz;
    const bool semLixo = p.pago >= base + todos - p.taxaLixo;
    e.iptu = semLixo && !p.iptu.isZero();
    e.cond = semLixo && !p.cond.isZero();
    e.seguro = semLixo && !p.seguro.isZero();
    e.agua = semLixo && !p.agua.isZero();
    e.luz = semLixo && !p.luz.isZero();
    e.taxaLixo = p.pago == base + todos && !p.taxaLixo.isZero();
    e.debito = p.pago >= base && !p.debito.isZero();
    return e;
}

Composicao oQueOPagamentoLevou(const PagamentoDoAluguel& p)
{
    if (p.registro)
        return *p.registro;
    const EncargosCobrados e = encargosCobrados(p);
    Composicao c;
    const Currency z;
    c.iptu = e.iptu ? p.iptu : z;
    c.taxaLixo = e.taxaLixo ? p.taxaLixo : z;
    c.cond = e.cond ? p.cond : z;
    c.seguro = e.seguro ? p.seguro : z;
    c.agua = e.agua ? p.agua : z;
    c.luz = e.luz ? p.luz : z;
    c.debito = e.debito ? p.debito : z;
    const Currency alem = p.pago - (p.pagar - p.credito) - c.encargos();
    c.multaJuros = alem > z ? alem : z;
    c.aluguel = p.pago - c.multaJuros - c.encargos();
    return c;
}

namespace {

namespace M = campos::MovimentosAluguel;

// The names the record's columns take in a rent's query (each column of
// MovimentosAluguel under its own alias, so that the rent's own columns of the
// same name stay readable).
constexpr char RgAluguel[] = "rgaluguel", RgMultaJuros[] = "rgmultajuros", RgIptu[] = "rgiptu",
               RgTaxaLixo[] = "rgtaxalixo", RgCond[] = "rgcond", RgSeguro[] = "rgseguro", RgAgua[] = "rgagua",
               RgLuz[] = "rgluz", RgDebito[] = "rgdebito";

// The record's columns: (alias, column of MovimentosAluguel).
const std::pair<const char*, const char*> kColunasRegistro[] = {
    {RgAluguel, M::ValorAluguel}, {RgMultaJuros, M::MultaJuros}, {RgIptu, M::Iptu},
    {RgTaxaLixo, M::TaxaLixo},    {RgCond, M::Cond},             {RgSeguro, M::Seguro},
    {RgAgua, M::Agua},            {RgLuz, M::Luz},               {RgDebito, M::Debito}};

} // namespace

QString colunasRegistro()
{
    QStringList l;
    for (const auto& [alias, coluna] : kColunasRegistro)
        l << QStringLiteral("rg.%1 AS %2").arg(QString::fromLatin1(coluna).toLower(), QLatin1String(alias));
    return l.join(QStringLiteral(", "));
}

QString juncaoRegistro()
{
    // One record at most: the newest row holding one (the reversal deletes
    // them, so a rent paid again has only its new payment's).
    return QStringLiteral(" LEFT JOIN movimentosaluguel rg ON rg.codigo = (SELECT MAX(m.codigo) FROM "
                          "movimentosaluguel m WHERE m.aluguel = a.codigo AND m.valoraluguel IS NOT NULL)");
}

void tiparRegistro(db::Query& q)
{
    const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(M::TABELA));
    for (const auto& [alias, coluna] : kColunasRegistro)
        if (const db::DefCampo* c = def ? def->campo(QString::fromLatin1(coluna)) : nullptr)
            q.setTipo(QString::fromLatin1(alias), *c);
}

QList<QPair<QString, QString>> tiposRegistro()
{
    QList<QPair<QString, QString>> r;
    for (const auto& [alias, coluna] : kColunasRegistro)
        r.append({QString::fromLatin1(alias), QString::fromLatin1(M::TABELA) + u'.' + QString::fromLatin1(coluna)});
    return r;
}

PagamentoDoAluguel pagamentoDaLinha(db::Query& q)
{
    const auto m = [&q](const char* c) {
        db::Field& f = q.campo(QString::fromLatin1(c));
        return f.isNull() ? Currency() : f.asCurrency();
    };
    namespace A = campos::Alugueis;
    PagamentoDoAluguel p{.pagar = m(A::Pagar),
                         .pago = m(A::Pago),
                         .credito = m(A::Credito),
                         .debito = m(A::Debito),
                         .iptu = m(A::Iptu),
                         .taxaLixo = m(A::TaxaLixo),
                         .cond = m(A::Cond),
                         .seguro = m(A::Seguro),
                         .agua = m(A::Agua),
                         .luz = m(A::Luz),
                         .descricao = q.campo(QString::fromLatin1(A::Descricao)).asString()};
    if (const db::Field* r = q.findField(QString::fromLatin1(RgAluguel)); r && !r->isNull())
        p.registro = Composicao{.aluguel = m(RgAluguel),
                                .multaJuros = m(RgMultaJuros),
                                .iptu = m(RgIptu),
                                .taxaLixo = m(RgTaxaLixo),
                                .cond = m(RgCond),
                                .seguro = m(RgSeguro),
                                .agua = m(RgAgua),
                                .luz = m(RgLuz),
                                .debito = m(RgDebito)};
    return p;
}

Currency aluguelRecebido(const PagamentoDoAluguel& p)
{
    const Composicao c = oQueOPagamentoLevou(p);
    const Currency v = c.aluguel + c.multaJuros;
    return v < Currency() ? Currency() : v;
}

QString pecasMultaJuros(const QString& descricao)
{
    QString d;
    for (const QString& palavra : {QStringLiteral("Multa"), QStringLiteral("Juros")}) {
        qsizetype i = descricao.indexOf(palavra, 0, Qt::CaseSensitive);
        while (i >= 0) {
            const qsizetype fim = descricao.indexOf(QLatin1Char('/'), i);
            d += descricao.mid(i, fim < 0 ? -1 : fim - i);
            i = descricao.indexOf(palavra, i + palavra.size(), Qt::CaseSensitive);
        }
    }
    return d;
}

ResultadoRepasse registrarRepasse(TdmDados& dm, qint64 codigo, const ContextoLedger& ledger)
{
    ResultadoRepasse r;
    Dialogos& d = dialogos();
    std::optional<DadosAluguel> lido;
    bool adiantadoGeral = false;
    Agencia ag;
    std::optional<qint64> codComissao;
    Currency comissaoAtual;
    std::optional<Composicao> registro; // what the tenant's payment took
    try {
        lido = lerAluguel(dm, codigo);
        adiantadoGeral = aluguelAdiantadoGeral(dm);
        ag = agencia(dm);
        for (const Movimento& m : lerMovimentos(dm, codigo))
            if (m.recebido)
                registro = m.recebido;
        if (lido) {
            auto deb = tabelaPropria(dm, QStringLiteral("TblC_Debitos"));
            deb->setFiltro(filtroComissao(*lido));
            deb->open();
            if (deb->first()) {
                codComissao = deb->campo(n(D::Codigo)).asLargeInt();
                const db::Field& v = deb->campo(n(D::Valor));
                comissaoAtual = v.isNull() ? Currency() : v.asCurrency();
            }
        }
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível ler o aluguel.\n") + e.mensagem());
        return r;
    }
    if (!lido) {
        d.erro(QStringLiteral("Aluguel não encontrado."));
        return r;
    }
    const DadosAluguel& a = *lido;
    r.situacao = SituacaoRepasse::Recusado;
    if (a.repasse)
        return r;
    const QDate hoje = dm.agora().date();

    Currency pago = a.pago.value_or(Currency());
    if (encargos::semPagamento(a.dtPagamento)) {
        if (a.dtPagamento.isValid()) {
            d.informacao(QStringLiteral("É necessário realizar o pagamento do locatário antes de realizar o repasse"));
            return r;
        }
        r.situacao = SituacaoRepasse::Desistiu;
        if (!d.simNao(QStringLiteral("O pagamento deste aluguel ainda não foi realizado.  Deseja antecipar o repasse "
                                     "ao proprietário?"),
                      {}, Icone::Aviso))
            return r;
        r.antecipado = true;
        pago = a.pagar - a.credito + a.debito + a.cond + a.agua + a.iptu + a.seguro + a.luz + a.taxaLixo;
    }
    r.situacao = SituacaoRepasse::Desistiu;
    if (!d.simNao(QStringLiteral("Confirma o repasse para o locador?")))
        return r;

    auto valorDigitado = [&](const QString& titulo, const QString& prompt,
                             const QString& padrao) -> std::optional<Currency> {
        const auto texto = d.entrada(titulo, prompt, padrao);
        if (!texto) {
            r.situacao = SituacaoRepasse::Desistiu;
            return std::nullopt;
        }
        const auto v = lerValor(*texto);
        if (!v || *v < Currency()) {
            d.erro(QStringLiteral("\"%1\" não é um valor válido. O repasse não foi registrado.").arg(*texto));
            r.situacao = SituacaoRepasse::Invalido;
            return std::nullopt;
        }
        return v;
    };

    Currency comissao;
    if (codComissao) {
        // The fee as stored (it may carry four decimals, from a percentage):
        // answered unchanged, it stays exactly what it was.
        const QString padrao = comissaoAtual.raw() % 100 == 0 ? formato::moeda(comissaoAtual)
                                                              : formato::numero(comissaoAtual.toDouble(), 4, true);
        const auto v = valorDigitado(kTitulo, QStringLiteral("Informe o valor da comissão da imobiliária"), padrao);
        if (!v)
            return r;
        comissao = *v;
    }
    Currency descontoBruto;
    if (d.simNao(QStringLiteral("Deseja realizar algum desconto no valor bruto do repasse para o locador?"))) {
        const auto v =
            valorDigitado(kTitulo, QStringLiteral("Informe o valor do desconto bruto"), QStringLiteral("0,00"));
        if (!v)
            return r;
        descontoBruto = *v;
    }

    QString texto = pecasMultaJuros(a.descricao);
    Currency deducoes, creditos;
    // Only the charges the tenant's payment took (or the advance holds) are
    // money of this transfer, in the amounts it took: the others are neither
    // asked, written nor deducted.
    Composicao levou;
    if (r.antecipado) {
        levou = {.aluguel = a.pagar - a.credito,
                 .iptu = a.iptu,
                 .taxaLixo = a.taxaLixo,
                 .cond = a.cond,
                 .seguro = a.seguro,
                 .agua = a.agua,
                 .luz = a.luz,
                 .debito = a.debito};
    } else {
        levou = oQueOPagamentoLevou({.pagar = a.pagar,
                                     .pago = pago,
                                     .credito = a.credito,
                                     .debito = a.debito,
                                     .iptu = a.iptu,
                                     .taxaLixo = a.taxaLixo,
                                     .cond = a.cond,
                                     .seguro = a.seguro,
                                     .agua = a.agua,
                                     .luz = a.luz,
                                     .descricao = a.descricao,
                                     .registro = registro});
    }
    const Encargo encargosDono[] = {
        {levou.iptu, "O IPTU será pago pelo locador?", "Iptu"},
        {levou.taxaLixo, "A TAXA DE LIXO será paga pelo locador?", "Taxa de Lixo"},
        {levou.cond, "O CONDOMÍNIO será pago pelo locador?", "Condomínio"},
        {levou.seguro, "O SEGURO será pago pelo locador?", "Seguro"},
        {levou.agua, "A ÁGUA será paga pelo locador?", "Água"},
        {levou.luz, "A LUZ será paga pelo locador?", "Luz"},
    };
    for (const Encargo& e : encargosDono) {
        if (e.valor.isZero())
            continue;
        const bool dono = d.simNao(QString::fromUtf8(e.pergunta), {}, Icone::Nenhum);
        texto += (dono ? QStringLiteral(" / (+)") : QStringLiteral(" / (-)")) + QString::fromUtf8(e.rotulo) +
                 QStringLiteral(": R$ ") + formato::moeda(e.valor);
        if (!dono)
            deducoes = deducoes + e.valor;
    }
    if (!a.irpj.isZero() && d.simNao(QStringLiteral("O IRPJ será retido?"), {}, Icone::Nenhum)) {
        texto += QStringLiteral(" / (-)IRPJ: R$ ") + formato::moeda(a.irpj);
        deducoes = deducoes + a.irpj;
    }
    if (!a.credito.isZero()) {
        if (d.simNao(QStringLiteral("Descontar o valor dos outros créditos?")))
            texto += QStringLiteral(" / Outros Créditos: R$ ") + formato::moeda(a.credito);
        else
            creditos = a.credito;
    }
    if (!levou.debito.isZero()) {
        if (d.simNao(QStringLiteral("Repassar o pagamento dos outros débitos?")))
            texto += QStringLiteral(" / Outros Débitos: R$ ") + formato::moeda(levou.debito);
        else
            deducoes = deducoes + levou.debito;
    }
    if (descontoBruto > Currency() && d.simNao(QStringLiteral("Deseja editar a descrição do recibo?"))) {
        const auto t = d.entrada(kTitulo, QStringLiteral("Informe a descrição do recibo"), texto);
        if (!t)
            return r;
        texto = *t;
    }
    const Currency valor = imoveis::Arredondar((pago - comissao - descontoBruto - deducoes + creditos).toDouble(), 2);
    if (valor < Currency()) {
        d.erro(QStringLiteral("O valor do repasse (%1) ficou negativo. O repasse não foi registrado.")
                   .arg(formato::reais(valor)));
        r.situacao = SituacaoRepasse::Invalido;
        return r;
    }

    bool lancarNoCaixa = false;
    QDate dataCaixa;
    std::optional<int> caixaEscolhido;
    if (d.simNao(QStringLiteral("Deseja efetuar este lançamento no caixa?"))) {
        const auto data = perguntarDataCaixa(dm, ledger, QStringLiteral("O repasse não foi registrado."));
        if (!data) {
            r.situacao = SituacaoRepasse::Invalido;
            return r;
        }
        dataCaixa = *data;
        lancarNoCaixa = true;
        caixaEscolhido = escolherCaixa(dm, ledger);
    }

    // Owners of a split transfer and their shares.
    struct Parte {
        QString nome;
        Currency valor;
    };
    QList<Parte> partes;
    if (!a.proprietariosAdd.trimmed().isEmpty() &&
        d.simNao(QStringLiteral("Foi localizado mais de um proprietário para esse imóvel.  Deseja realizar o repasse "
                                "de maneira fracionada?"))) {
        QStringList nomes;
        for (const QString& linha : a.proprietariosAdd.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            if (!linha.trimmed().isEmpty())
                nomes << linha.trimmed();
        nomes << a.nomeProprietario;
        for (;;) {
            partes.clear();
            Currency soma;
            for (const QString& nome : nomes) {
                const auto v =
                    valorDigitado(QStringLiteral("Sistema"), QStringLiteral("Informe o valor do recibo para ") + nome,
                                  QStringLiteral("0,00"));
                if (!v) {
                    if (r.situacao == SituacaoRepasse::Invalido)
                        break; // asked again below
                    return r;
                }
                partes << Parte{nome, *v};
                soma = soma + *v;
            }
            if (partes.size() == nomes.size() && soma == valor)
                break;
            const QString motivo = partes.size() == nomes.size()
                                       ? QStringLiteral("A soma dos recibos (%1) difere do valor do repasse (%2).")
                                             .arg(formato::reais(soma), formato::reais(valor))
                                       : QStringLiteral("Um dos valores não é válido.");
            r.situacao = SituacaoRepasse::Desistiu;
            if (!d.simNao(motivo + QStringLiteral("\nDeseja informar os valores novamente?"), {}, Icone::Aviso))
                return r;
        }
    }

    try {
        db::Transacao transacao(dm.banco());
        // Another station may have transferred, paid or reversed the rent while
        // the clerk answered: decide again on the row as it stands, held until
        // the commit.
        const auto agora = lerAluguelTravado(dm, codigo);
        if (!agora)
            throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O aluguel foi excluído em outra estação."));
        std::optional<Composicao> registroAgora;
        for (const Movimento& m : lerMovimentos(dm, codigo))
            if (m.recebido)
                registroAgora = m.recebido;
        if (agora->repasse || !mesmaLinha(a, *agora) || registroAgora != registro) {
            transacao.desfazer();
            if (agora->repasse) {
                d.informacao(QStringLiteral("O repasse deste aluguel já foi realizado em outra estação. Nada foi "
                                            "gravado."));
                r.situacao = SituacaoRepasse::Recusado;
            } else {
                d.erro(textoAlteradoPorOutraEstacao(QStringLiteral("o repasse")));
                r.situacao = SituacaoRepasse::Falhou;
            }
            return r;
        }
        if (codComissao) {
            // The fee the clerk confirmed was read before the questions.
            db::Query q(dm.banco(), QStringLiteral("SELECT valor FROM c_debitos WHERE codigo = :c"));
            q.setTipos(*esquema::porTabela(n(D::TABELA)));
            q.bind(QStringLiteral("c"), double(*codComissao));
            q.open();
            const Currency valorAgora =
                q.eof() || q.campo(D::Valor).isNull() ? Currency() : q.campo(D::Valor).asCurrency();
            if (valorAgora != comissaoAtual) {
                transacao.desfazer();
                d.erro(textoAlteradoPorOutraEstacao(QStringLiteral("o repasse")));
                r.situacao = SituacaoRepasse::Falhou;
                return r;
            }
        }
        auto alug = tabelaPropria(dm, QStringLiteral("TblAlugueis"));
        alug->setFiltro(db::Filtro::igual(n(A::Codigo), codigo));
        alug->open();
        if (!alug->first() || !alug->edit())
            throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O aluguel não pôde ser alterado."));
        if (r.antecipado)
            alug->campo(n(A::Pago)).setAsCurrency(pago);
        alug->campo(n(A::Repasse)).setAsBoolean(true);
        alug->campo(n(A::DtRepasse)).setAsDate(hoje);
        r.situacao = SituacaoRepasse::Falhou;
        if (!alug->post())
            return r;

        if (codComissao && comissao != comissaoAtual) {
            auto deb = tabelaPropria(dm, QStringLiteral("TblC_Debitos"));
            deb->setFiltro(db::Filtro::igual(n(D::Codigo), *codComissao));
            deb->open();
            if (!deb->first() || !deb->edit())
                throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("A comissão não pôde ser alterada."));
            deb->campo(n(D::Valor)).setAsCurrency(comissao);
            if (!deb->post())
                return r;
        }

        if (lancarNoCaixa) {
            const auto l = caixa::lancar(
                dm, {.data = dataCaixa,
                     .caixa = caixaEscolhido,
                     .conta = QStringLiteral("Repasse para Locador"),
                     .descricao = QStringLiteral("Repasse do imóvel %1 para %2").arg(a.imovel).arg(a.nomeProprietario),
                     .valor = valor,
                     .entrada = false});
            if (!l)
                return r;
            r.lancamento = l.codigo;
            r.caixa = caixaEscolhido;
        }

        auto rec = tabelaPropria(dm, QStringLiteral("TblRecibo"));
        rec->open();
        recibos::NovoRecibo base;
        base.data = hoje;
        base.nome = ag.nome;
        base.endereco = ag.endereco;
        base.parcela = a.parcela;
        base.descricao = texto;
        base.consideracoes = consideracoes(a, QStringLiteral("LOCATÁRIO: "), a.nomeInquilino);
        base.contrato = QString::number(a.imovel);
        base.periodo = periodoProprietario(a, adiantadoGeral || a.adiantado);
        base.proprietario = a.proprietario;
        if (partes.isEmpty()) {
            base.valor = valor;
            base.total = valor;
            base.multa = comissao;
            const qint64 c = recibos::gravarRecibo(*rec, base);
            if (c == 0)
                return r;
            r.recibos << c;
        } else {
            for (const Parte& p : partes) {
                recibos::NovoRecibo nr = base;
                nr.valor = p.valor;
                nr.total = p.valor;
                nr.multa = Currency();
                nr.alternativo = p.nome;
                const qint64 c = recibos::gravarRecibo(*rec, nr);
                if (c == 0)
                    return r;
                r.recibos << c;
            }
        }
        for (qsizetype i = 0; i < r.recibos.size(); ++i)
            gravarMovimento(dm, codigo,
                            {.operacao = OperacaoRepasse,
                             .lancamento = i == 0 ? r.lancamento : std::nullopt,
                             .recibo = r.recibos[i]});
        transacao.confirmar();
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível registrar o repasse; nada foi gravado.\n") + e.mensagem());
        r = {};
        return r;
    }
    r.situacao = SituacaoRepasse::Feito;
    r.valor = valor;

    if (!partes.isEmpty()) {
        if (ledger.imprimir)
            for (qint64 c : r.recibos)
                ledger.imprimir(c, {});
    } else if (d.simNao(QStringLiteral("Deseja imprimir o recibo ?")) && ledger.imprimir) {
        ledger.imprimir(r.recibos.first(), {});
    }
    return r;
}

ResultadoEstorno estornarPagamento(TdmDados& dm, qint64 codigo, const ContextoLedger& ledger)
{
    ResultadoEstorno r;
    Dialogos& d = dialogos();
    std::optional<DadosAluguel> lido;
    QList<Movimento> movimentos;
    std::optional<BoletoDoAluguel> boleto;
    std::optional<CompensacaoAntiga> antiga;
    // How the rent's slip was settled, by the movement rows: "Boleto Pago"
    // (a clerk) or the bank's return.
    auto houve = [](const QList<Movimento>& ms, const QString& operacao) {
        return std::any_of(ms.begin(), ms.end(), [&](const Movimento& m) { return m.operacao == operacao; });
    };
    // A paid slip no movement row explains (settled before this version): its
    // compensation entry, if "Boleto Pago" posted one.
    auto procurarAntiga = [&](const QList<Movimento>& ms, const std::optional<BoletoDoAluguel>& b) {
        return b && b->pago && !houve(ms, OperacaoBoleto) && !houve(ms, OperacaoRetorno)
                   ? std::optional<CompensacaoAntiga>(compensacaoAntiga(dm, *b))
                   : std::nullopt;
    };
    try {
        lido = lerAluguel(dm, codigo);
        movimentos = lerMovimentos(dm, codigo);
        boleto = boletoDoAluguel(dm, codigo);
        antiga = procurarAntiga(movimentos, boleto);
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível ler o aluguel.\n") + e.mensagem());
        return r;
    }
    if (!lido) {
        d.erro(QStringLiteral("Aluguel não encontrado."));
        return r;
    }
    const DadosAluguel& a = *lido;
    if (!a.pago) {
        d.informacao(QStringLiteral("Pagamento ainda não realizado.  Não é possível estornar!"));
        r.situacao = SituacaoEstorno::NaoPago;
        return r;
    }
    if (!d.simNao(QStringLiteral("Confirma o estorno desta parcela"))) {
        r.situacao = SituacaoEstorno::Desistiu;
        return r;
    }
    bool temLancamento = antiga && antiga->lancamento;
    for (const Movimento& m : movimentos)
        temLancamento = temLancamento || m.lancamento.has_value();
    QDate dataCaixa;
    if (temLancamento) {
        const auto data = perguntarDataCaixa(dm, ledger, QStringLiteral("O estorno não foi feito."));
        if (!data) {
            r.situacao = SituacaoEstorno::Invalido;
            return r;
        }
        dataCaixa = *data;
    }
    const bool pagoPorBoleto = houve(movimentos, OperacaoBoleto);
    const bool pagoPeloBanco = houve(movimentos, OperacaoRetorno);
    bool boletoReaberto = false;

    // A counter-entry of cash entry `lancamento`, on its box, at the ledger's cash date.
    auto contraLancar = [&](qint64 lancamento) {
        db::Query q(dm.banco(), QStringLiteral("SELECT conta, descricao, valor, entrada, caixa FROM caixa "
                                               "WHERE codigo = :c"));
        q.setTipos(*esquema::porTabela(n(C::TABELA)));
        q.bind(QStringLiteral("c"), double(lancamento));
        q.open();
        if (q.eof())
            return true;
        const auto& caixaCampo = q.campo(C::Caixa);
        const auto l =
            caixa::lancar(dm, {.data = dataCaixa,
                               .caixa = caixaCampo.isNull() ? std::nullopt : std::optional<int>(caixaCampo.asInteger()),
                               .conta = q.campo(C::Conta).asString(),
                               .descricao = QStringLiteral("Estorno - ") + q.campo(C::Descricao).asString(),
                               .valor = q.campo(C::Valor).asCurrency(),
                               .entrada = !q.campo(C::Entrada).asBoolean()});
        if (!l)
            return false;
        r.contraLancamentos << l.codigo;
        return true;
    };

    try {
        db::Transacao transacao(dm.banco());
        // Another station may have reversed (or paid again) the rent, or
        // settled its slip, while the clerk answered: decide again on the row,
        // its movements and its slip as they stand, held until the commit (the
        // rent first, then its slip, the order "Boleto Pago" holds them in).
        const auto agora = lerAluguelTravado(dm, codigo);
        if (!agora)
            throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O aluguel foi excluído em outra estação."));
        std::optional<BoletoDoAluguel> boletoAgora;
        if (boleto) {
            db::travarLinhas(dm.banco(), n(campos::Boletos::TABELA), n(campos::Boletos::Codigo),
                             double(boleto->codigo));
        }
        boletoAgora = boletoDoAluguel(dm, codigo);
        const QList<Movimento> movimentosAgora = lerMovimentos(dm, codigo);
        if (!agora->pago || !mesmaLinha(a, *agora) || !mesmosMovimentos(movimentos, movimentosAgora) ||
            boletoAgora != boleto || procurarAntiga(movimentosAgora, boletoAgora) != antiga) {
            transacao.desfazer();
            if (!agora->pago) {
                d.informacao(QStringLiteral("Pagamento ainda não realizado.  Não é possível estornar!"));
                r.situacao = SituacaoEstorno::NaoPago;
            } else {
                d.erro(textoAlteradoPorOutraEstacao(QStringLiteral("o estorno")));
            }
            return r;
        }
        // The slip the rent is tied to. Closed by "Boleto Pago" (a clerk
        // marked it, on this payment or paying the rent with it), or settled
        // before this version with the one compensation entry found: it opens
        // again with the rent, and that entry gets its counter-entry. Settled
        // by the bank's return: the bank did receive the money, so it stays
        // paid and the clerk is told.
        const bool reabrir = boleto && boleto->pago && (pagoPorBoleto || (antiga && antiga->lancamento));
        if (reabrir)
            dm.banco().executar(QStringLiteral("UPDATE boletos SET pago = ? WHERE codigo = ?"),
                                {false, double(boleto->codigo)});
        if (antiga && antiga->lancamento && !contraLancar(*antiga->lancamento))
            return r;
        std::optional<Movimento> pagamento;
        for (const Movimento& m : movimentos) {
            if (m.anterior)
                pagamento = m;
            if (m.lancamento && !contraLancar(*m.lancamento))
                return r;
            if (m.recibo) {
                auto rec = tabelaPropria(dm, QStringLiteral("TblRecibo"));
                rec->setFiltro(db::Filtro::igual(n(R::Codigo), *m.recibo));
                rec->open();
                if (rec->first()) {
                    rec->edit();
                    rec->campo(n(R::Descricao))
                        .setAsString(QStringLiteral("ESTORNADO em %1 - ").arg(formato::data(dm.agora().date())) +
                                         rec->campo(n(R::Descricao)).asString(),
                                     db::Excesso::Cortar);
                    if (!rec->post())
                        return r;
                }
            }
            // Every commission the payment booked (the counter's share of fine
            // and interest, the one a slip's settlement took) leaves the fee row.
            if (m.cDebito && !m.comissao.isZero()) {
                auto deb = tabelaPropria(dm, QStringLiteral("TblC_Debitos"));
                deb->setFiltro(db::Filtro::igual(n(D::Codigo), *m.cDebito));
                deb->open();
                if (deb->first()) {
                    deb->edit();
                    const db::Field& v = deb->campo(n(D::Valor));
                    const Currency atual = v.isNull() ? Currency() : v.asCurrency();
                    deb->campo(n(D::Valor)).setAsCurrency(atual - m.comissao);
                    if (!deb->post())
                        return r;
                }
            }
        }
        auto alug = tabelaPropria(dm, QStringLiteral("TblAlugueis"));
        alug->setFiltro(db::Filtro::igual(n(A::Codigo), codigo));
        alug->open();
        if (!alug->first() || !alug->edit())
            throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O aluguel não pôde ser alterado."));
        alug->campo(n(A::Pago)).clear();
        alug->campo(n(A::Dt_pagamento)).clear();
        alug->campo(n(A::DtRepasse)).clear();
        alug->campo(n(A::Repasse)).setAsBoolean(false);
        if (pagamento) {
            if (pagamento->credito.isZero())
                alug->campo(n(A::Credito)).clear();
            else
                alug->campo(n(A::Credito)).setAsCurrency(pagamento->credito);
            alug->campo(n(A::Descricao)).setAsString(pagamento->descricao, db::Excesso::Cortar);
        } else if (std::none_of(movimentos.begin(), movimentos.end(),
                                [](const Movimento& m) { return m.recebido.has_value(); })) {
            // A payment made before payments kept their record: its texts
            // leave the description (what it was before is not known).
            alug->campo(n(A::Descricao))
                .setAsString(textospagamento::semTextosDePagamento(alug->campo(n(A::Descricao)).asString()),
                             db::Excesso::Cortar);
        }
        if (!alug->post())
            return r;
        boletoReaberto = reabrir;
        apagarMovimentos(dm, codigo);
        // The slip the bank paid stays paid, and says so at a later reversal too.
        if (boleto && boleto->pago && pagoPeloBanco)
            gravarMovimento(dm, codigo, {.operacao = OperacaoRetorno});
        transacao.confirmar();
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível estornar o pagamento; nada foi alterado.\n") + e.mensagem());
        r = {};
        return r;
    }
    r.situacao = SituacaoEstorno::Estornado;
    r.boletoReaberto = boletoReaberto;
    QString texto = QStringLiteral("Estorno realizado com sucesso");
    if (antiga)
        texto += QLatin1Char('\n') + textoCompensacaoAntiga(*boleto, *antiga);
    else if (boletoReaberto)
        texto += QStringLiteral("\nO boleto de nosso número %1 voltou a ficar em aberto.").arg(boleto->numero);
    else if (boleto && boleto->pago && pagoPeloBanco)
        texto += QStringLiteral("\nO boleto de nosso número %1 continua pago no banco: o estorno reabriu somente o "
                                "aluguel.")
                     .arg(boleto->numero);
    d.informacao(texto);
    return r;
}

} // namespace alugueis
