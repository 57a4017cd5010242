// The owner reports of the report form: the landlord statement, the estate
// report, the commissions, the transfers and the income-tax statement.
#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "platform/text/formato.h"
#include "reports/relatorios/relatorios_relatorios.h"
#include "reports/relatorios/tabela_relatorios.h"
#include "rentals/alugueis/repasse_regras.h"

namespace relatorios {

using relatorio::LinhasDados;

namespace {

namespace A = campos::Alugueis;
namespace C = campos::Clientes;
namespace D = campos::C_Debitos;
namespace I = campos::Imoveis;
namespace R = campos::Recibo;

// The computed and aliased columns of the queries below.
namespace col {
constexpr char Taxa[] = "taxa";
constexpr char Dono[] = "dono";
constexpr char CpfDono[] = "cpfdono";
constexpr char AchouImovel[] = "achouimovel";
constexpr char AchouDono[] = "achoudono";
constexpr char Locatario[] = "locatario";
constexpr char CpfLocatario[] = "cpflocatario";
constexpr char Cpf[] = "cpf";
constexpr char Achou[] = "achou";
constexpr char Conta[] = "conta";
} // namespace col

QLatin1String nome(const char* coluna)
{
    return QLatin1String(coluna);
}

QStringList periodo(const Periodo& p)
{
    return {QStringLiteral("De: ") + formato::data(p.de), QStringLiteral("Até: ") + formato::data(p.ate)};
}

// The agency's fee of a rent: the fee row it links to (`Cod_CDebito`); for a
// rent without a link, the property's fee row of the same month and year.
const QString TaxaDoAluguel = QStringLiteral(
    "CASE WHEN a.cod_cdebito IS NOT NULL AND a.cod_cdebito <> 0 "
    "THEN (SELECT SUM(d.valor) FROM c_debitos d WHERE d.codigo = CAST(a.cod_cdebito AS INTEGER)) "
    "ELSE (SELECT d.valor FROM c_debitos d WHERE d.imovel = a.imovel AND d.mes = a.mes AND d.ano = a.ano "
    "ORDER BY d.codigo LIMIT 1) END");

// The same fee for a listing of many rents: the linked fee row comes by a join
// (`JuncaoTaxa`, alias `dc`) that the database answers once for the whole
// period, instead of a look-up per rent. The fee codes are unique, so the join
// adds no row.
const QString JuncaoTaxa =
    QStringLiteral(" LEFT JOIN c_debitos dc ON a.cod_cdebito <> 0 AND dc.codigo = CAST(a.cod_cdebito AS INTEGER)");
const QString TaxaDoAluguelJunta = QStringLiteral(
    "CASE WHEN a.cod_cdebito IS NOT NULL AND a.cod_cdebito <> 0 THEN dc.valor "
    "ELSE (SELECT d.valor FROM c_debitos d WHERE d.imovel = a.imovel AND d.mes = a.mes AND d.ano = a.ano "
    "ORDER BY d.codigo LIMIT 1) END");

const QList<QPair<QString, QString>> TiposDonos = {
    {col::Dono, QStringLiteral("Clientes.Nome")},         {col::CpfDono, QStringLiteral("Clientes.CPF_CNPJ")},
    {I::Endereco, QStringLiteral("Imoveis.Endereco")},    {col::Taxa, QStringLiteral("C_Debitos.Valor")},
    {col::AchouImovel, QStringLiteral("Imoveis.Codigo")}, {col::AchouDono, QStringLiteral("Clientes.Codigo")}};

// The owner's name, or the warnings of a property or person that is gone.
QString nomeDono(db::Query& q)
{
    if (q.campo(col::AchouImovel).isNull())
        return QStringLiteral("IMÓVEL NÃO LOCALIZADO");
    if (q.campo(col::AchouDono).isNull())
        return QStringLiteral("CLIENTE NÃO LOCALIZADO");
    return q.campo(col::Dono).asString();
}

// The start of the description of a receipt the reversal marked.
const QString kEstornado = QStringLiteral("ESTORNADO%");

// What the rent's payment holds now, into `e`. A rent whose payment or
// transfer wrote movement rows: the receipts of its transfer, when it was
// transferred, else the payment itself. A rent without them (paid before the
// movements were kept, or settled by the bank without receipts): its latest
// receipt that no reversal marked, else the payment itself.
void lerRecebimento(db::Database& b, AluguelExtrato& e, qint64 aluguel, qint64 imovel, const QString& parcela,
                    const QString& descricao)
{
    const QVariant movimentos =
        b.valor(QStringLiteral("SELECT COUNT(*) FROM movimentosaluguel WHERE aluguel = ?"), {double(aluguel)});
    std::unique_ptr<db::Query> r;
    if (movimentos.toLongLong() > 0) {
        r = selecionar(b,
                       QStringLiteral("SELECT r.valor, r.multa, r.descricao FROM movimentosaluguel m "
                                      "INNER JOIN recibo r ON r.codigo = m.recibo WHERE m.aluguel = ? "
                                      "AND m.operacao = ? AND (r.descricao IS NULL OR r.descricao NOT LIKE ?) "
                                      "ORDER BY m.codigo"),
                       {double(aluguel), alugueis::OperacaoRepasse, kEstornado}, campos::Recibo::TABELA);
    } else {
        r = selecionar(b,
                       QStringLiteral("SELECT valor, multa, descricao FROM recibo WHERE contrato = ? AND parcela = ? "
                                      "AND (descricao IS NULL OR descricao NOT LIKE ?) ORDER BY codigo DESC"),
                       {QString::number(imovel), parcela, kEstornado}, campos::Recibo::TABELA);
    }
    e.temRecibo = true;
    if (r->eof()) {
        // The payment itself, split as a receipt splits it (the amount due,
        // and what was paid beyond it).
        e.doRepasse = false;
        e.reciboValor = e.pago < e.pagar ? e.pago : e.pagar;
        e.reciboMulta = e.pago - e.reciboValor;
        e.reciboDescricao = descricao;
        return;
    }
    e.doRepasse = true;
    e.reciboDescricao = r->campo(R::Descricao).asString();
    if (movimentos.toLongLong() == 0) {
        e.reciboValor = r->campo(R::Valor).asCurrency();
        e.reciboMulta = r->campo(R::Multa).asCurrency();
        return;
    }
    // One receipt, with the commission in its Multa; or one per owner of a
    // split transfer, which hold the owners' shares only.
    int n = 0;
    Currency valor, multa;
    for (; !r->eof(); r->next(), ++n) {
        valor += r->campo(R::Valor).asCurrency();
        multa += r->campo(R::Multa).asCurrency();
    }
    e.reciboValor = valor;
    e.reciboMulta = n > 1 ? e.comissao : multa;
}

} // namespace

Pdf extratoLocador(db::Database& b, qint64 proprietario, const Periodo& p, const PerguntaDetalhe& detalhe,
                   const QDateTime& agora)
{
    auto dono = selecionar(b, QStringLiteral("SELECT nome, cpf_cnpj FROM clientes WHERE codigo = ?"),
                           {double(proprietario)}, campos::Clientes::TABELA);
    const QString cabecalho = dono->eof() ? QString()
                                          : QStringLiteral("Nome: ") + dono->campo(C::Nome).asString() +
                                                QStringLiteral(" - CPF: ") + dono->campo(C::CPF_CNPJ).asString();
    auto imoveis = selecionar(b,
                              QStringLiteral("SELECT i.codigo, i.endereco, t.nome AS %1, t.cpf_cnpj AS %2, "
                                             "t.codigo AS %3 FROM imoveis i "
                                             "LEFT JOIN clientes t ON t.codigo = i.cliente "
                                             "WHERE i.proprietario = ? AND i.modalidade = 1 ORDER BY i.codigo")
                                  .arg(nome(col::Locatario), nome(col::Cpf), nome(col::Achou)),
                              {double(proprietario)}, campos::Imoveis::TABELA,
                              {{col::Locatario, QStringLiteral("Clientes.Nome")},
                               {col::Cpf, QStringLiteral("Clientes.CPF_CNPJ")},
                               {col::Achou, QStringLiteral("Clientes.Codigo")}});
    QList<Linha> linhas;
    Currency liquido, comissoes;
    for (; !imoveis->eof(); imoveis->next()) {
        const qint64 imovel = codigo(imoveis->campo(I::Codigo));
        linhas.append(Linha{QStringLiteral("Imóvel: ") + QString::number(imovel) + QStringLiteral(" - ") +
                                imoveis->campo(I::Endereco).asString(),
                            true});
        if (!imoveis->campo(col::Achou).isNull())
            linhas.append(Linha{QStringLiteral("Locatário: ") + imoveis->campo(col::Locatario).asString() +
                                QStringLiteral(" - CPF: ") + imoveis->campo(col::Cpf).asString()});
        linhas.append(Linha{});
        auto a = selecionar(b,
                            QStringLiteral("SELECT a.*, ") + alugueis::colunasRegistro() + QStringLiteral(", ") +
                                TaxaDoAluguel + QStringLiteral(" AS %1 FROM alugueis a").arg(nome(col::Taxa)) +
                                alugueis::juncaoRegistro() +
                                QStringLiteral(" WHERE a.vencimento >= ? AND a.vencimento <= ? AND a.imovel = ? AND "
                                               "a.pago >= 0.01 ORDER BY a.vencimento, a.codigo"),
                            {p.de, p.ate, double(imovel)}, campos::Alugueis::TABELA,
                            QList<QPair<QString, QString>>{{col::Taxa, QStringLiteral("C_Debitos.Valor")}} +
                                alugueis::tiposRegistro());
        for (; !a->eof(); a->next()) {
            const auto m = [&a](const char* c) { return a->campo(QString::fromLatin1(c).toLower()).asCurrency(); };
            AluguelExtrato e;
            e.mes = a->campo(A::Mes).asString();
            e.vencimento = a->campo(A::Vencimento).asDate();
            e.pagar = m(campos::Alugueis::Pagar);
            e.pago = m(campos::Alugueis::Pago);
            e.iptu = m(campos::Alugueis::Iptu);
            e.agua = m(campos::Alugueis::Agua);
            e.luz = m(campos::Alugueis::Luz);
            e.cond = m(campos::Alugueis::Cond);
            e.taxaLixo = m(campos::Alugueis::TaxaLixo);
            e.seguro = m(campos::Alugueis::Seguro);
            e.credito = m(campos::Alugueis::Credito);
            e.debito = m(campos::Alugueis::Debito);
            e.comissao = m(col::Taxa);
            e.levou = alugueis::oQueOPagamentoLevou(alugueis::pagamentoDaLinha(*a));
            lerRecebimento(b, e, codigo(a->campo(A::Codigo)), imovel, a->campo(A::Parcela).asString(),
                           a->campo(A::Descricao).asString());
            std::optional<QString> outros;
            if (detalhe && e.temRecibo)
                outros = detalhe(descricaoExtra(e.reciboDescricao));
            for (const LinhaExtrato& l : linhasAluguel(e, outros))
                linhas.append(Linha{l.texto, l.negrito});
            liquido += e.liquido();
            comissoes += e.comissao;
        }
    }
    return texto(empresa(b), QStringLiteral("EXTRATO DO LOCADOR"), QStringList{cabecalho} + periodo(p), linhas,
                 {QStringLiteral("Total Líquido: ") + formato::reais(liquido.arredondadoCentavos()),
                  QStringLiteral("Comissão: ") + formato::reais(comissoes.arredondadoCentavos())},
                 agora);
}

Pdf espolio(db::Database& b, qint64 proprietario, const Periodo& p, const QString& termo, const QDateTime& agora)
{
    auto dono = selecionar(b, QStringLiteral("SELECT nome FROM clientes WHERE codigo = ?"), {double(proprietario)},
                           campos::Clientes::TABELA);
    QList<Linha> linhas;
    linhas.append(
        Linha{QStringLiteral("Proprietário: ") + (dono->eof() ? QString() : dono->campo(C::Nome).asString()), true});
    auto imoveis = selecionar(b,
                              QStringLiteral("SELECT codigo, endereco, cidade FROM imoveis WHERE proprietario = ? "
                                             "ORDER BY codigo"),
                              {double(proprietario)}, campos::Imoveis::TABELA);
    for (; !imoveis->eof(); imoveis->next()) {
        const qint64 imovel = codigo(imoveis->campo(I::Codigo));
        Currency saldo;
        linhas.append(Linha{});
        linhas.append(Linha{QStringLiteral("Imóvel: ") + QString::number(imovel) + QStringLiteral(" - ") +
                                imoveis->campo(I::Endereco).asString() + u'/' + imoveis->campo(I::Cidade).asString(),
                            true});
        linhas.append(Linha{QStringLiteral("**********************************************")});
        auto a = selecionar(b,
                            QStringLiteral("SELECT a.mes, a.ano, a.pagar, a.pago, a.descricao, ") + TaxaDoAluguel +
                                QStringLiteral(" AS %1 FROM alugueis a WHERE a.imovel = ? AND a.vencimento >= ? "
                                               "AND a.vencimento <= ? ORDER BY a.vencimento, a.codigo")
                                    .arg(nome(col::Taxa)),
                            {double(imovel), p.de, p.ate}, campos::Alugueis::TABELA,
                            {{col::Taxa, QStringLiteral("C_Debitos.Valor")}});
        for (; !a->eof(); a->next()) {
            linhas.append(Linha{});
            linhas.append(Linha{a->campo(A::Mes).asString() + u'/' + textoNumero(a->campo(A::Ano))});
            linhas.append(Linha{QStringLiteral("*********Saldo: ") + formato::reais(saldo)});
            linhas.append(Linha{});
            linhas.append(Linha{QStringLiteral("Valor locação: +") + formato::reais(a->campo(A::Pagar).asCurrency())});
            linhas.append(Linha{});
            saldo += a->campo(A::Pago).asCurrency();
            const QString descricao = a->campo(A::Descricao).asString();
            if (!descricao.isEmpty()) {
                linhas.append(Linha{descricao});
                linhas.append(Linha{});
            }
            const Currency taxa = a->campo(col::Taxa).asCurrency();
            linhas.append(Linha{QStringLiteral("Taxa administração imobiliária: -") + formato::reais(taxa)});
            saldo -= taxa;
            linhas.append(Linha{});
            linhas.append(Linha{QStringLiteral("*********Saldo: ") + formato::reais(saldo)});
        }
        linhas.append(Linha{QStringLiteral("*********")});
        linhas.append(Linha{QStringLiteral("*********")});
        linhas.append(Linha{QStringLiteral("*********Saldo Final: ") + formato::reais(saldo), true});
    }
    QStringList resumo;
    if (!termo.trimmed().isEmpty())
        resumo = termo.split(u'\n');
    return texto(empresa(b), QStringLiteral("ESPÓLIO"), periodo(p), linhas, resumo, agora);
}

Pdf comissao(db::Database& b, const Periodo& p, const QDateTime& agora)
{
    // A fee counts when a rent links to it, or, for rents without a link, a
    // rent of the same property, month and year exists. The link is looked up
    // for each fee of the period in the rents' index of links; the months of
    // the rents without a link are one set built once, from the same index (a
    // look-up per fee by property and month would walk the property's rents).
    auto q = selecionar(
        b,
        QStringLiteral("SELECT d.codigo, d.imovel, d.mes, d.ano, d.vencimento, d.valor, "
                       "i.codigo AS %1, i.endereco, o.codigo AS %2, o.nome AS %3, o.cpf_cnpj AS %4, "
                       "CASE WHEN EXISTS (SELECT 1 FROM alugueis l WHERE l.cod_cdebito = d.codigo) "
                       "OR s.imovel IS NOT NULL THEN 1 ELSE 0 END AS %5 "
                       "FROM c_debitos d LEFT JOIN imoveis i ON i.codigo = d.imovel "
                       "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                       "LEFT JOIN (SELECT DISTINCT a.imovel, a.mes, a.ano FROM alugueis a "
                       "WHERE a.cod_cdebito IS NULL OR a.cod_cdebito = 0) s "
                       "ON s.imovel = d.imovel AND s.mes = d.mes AND s.ano = d.ano "
                       "WHERE d.vencimento >= ? AND d.vencimento <= ? AND d.imovel IS NOT NULL "
                       "ORDER BY d.vencimento, d.codigo")
            .arg(nome(col::AchouImovel), nome(col::AchouDono), nome(col::Dono), nome(col::CpfDono), nome(col::Conta)),
        {p.de, p.ate}, campos::C_Debitos::TABELA, TiposDonos);
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Proprietario"), QStringLiteral("Cpf"),
                                                            QStringLiteral("Imovel"), QStringLiteral("Vencimento"),
                                                            QStringLiteral("Valor")});
    Currency total;
    for (; !q->eof(); q->next()) {
        const bool conta = q->campo(col::Conta).asInteger() != 0;
        const Currency v = conta ? q->campo(D::Valor).asCurrency() : Currency();
        total += v;
        linhas->adicionar({nomeDono(*q), q->campo(col::CpfDono).asString(), q->campo(I::Endereco).asString(),
                           q->campo(D::Vencimento).asDate(), formato::reais(v)});
    }
    Listagem l;
    l.titulo = QStringLiteral("RELATÓRIO DE COMISSÃO (ALUGUEL)");
    l.filtros = periodo(p);
    l.colunas = {{QStringLiteral("Proprietário"), QStringLiteral("Proprietario"), 190},
                 {QStringLiteral("CPF/CNPJ"), QStringLiteral("Cpf"), 110},
                 {QStringLiteral("Imóvel"), QStringLiteral("Imovel"), 190},
                 {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 80},
                 {QStringLiteral("Valor"), QStringLiteral("Valor"), 100, true}};
    l.resumo = {QStringLiteral("Valor Total ") + formato::reais(total)};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf repasses(db::Database& b, const Periodo& p, bool apenasPendentes, const QDateTime& agora)
{
    QString sql = QStringLiteral("SELECT a.vencimento, a.pago, a.dt_pagamento, i.codigo AS %1, i.endereco, "
                                 "o.codigo AS %2, o.nome AS %3, o.cpf_cnpj AS %4, o.banco, o.ag, o.cc, ")
                      .arg(nome(col::AchouImovel), nome(col::AchouDono), nome(col::Dono), nome(col::CpfDono)) +
                  TaxaDoAluguelJunta + QStringLiteral(" AS ") + nome(col::Taxa) + QStringLiteral(" FROM alugueis a") +
                  JuncaoTaxa +
                  QStringLiteral(" LEFT JOIN imoveis i ON i.codigo = a.imovel "
                                 "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                                 "WHERE a.vencimento >= ? AND a.vencimento <= ? AND a.imovel IS NOT NULL");
    QVariantList v{p.de, p.ate};
    if (apenasPendentes) {
        sql += QStringLiteral(" AND a.dt_pagamento IS NOT NULL AND (a.repasse IS NULL OR a.repasse <> ?)");
        v << true;
    }
    auto q = selecionar(b, sql + QStringLiteral(" ORDER BY a.vencimento, a.codigo"), v, campos::Alugueis::TABELA,
                        TiposDonos + QList<QPair<QString, QString>>{{C::Banco, QStringLiteral("Clientes.Banco")},
                                                                    {C::Ag, QStringLiteral("Clientes.Ag")},
                                                                    {C::CC, QStringLiteral("Clientes.CC")}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Proprietario"), QStringLiteral("Cpf"), QStringLiteral("Imovel"), QStringLiteral("Vencimento"),
        QStringLiteral("Valor"), QStringLiteral("Banco"), QStringLiteral("Agencia"), QStringLiteral("Conta")});
    Currency total;
    for (; !q->eof(); q->next()) {
        QString valor;
        if (!q->campo(A::Dt_pagamento).asDate().isValid()) {
            valor = QStringLiteral("Locatário ainda não pagou");
        } else {
            const Currency d = q->campo(A::Pago).asCurrency() - q->campo(col::Taxa).asCurrency();
            const Currency repasse = d > Currency() ? d : Currency();
            total += repasse;
            valor = formato::reais(repasse);
        }
        const auto t = [&q](const char* c) { return q->campo(QString::fromLatin1(c)).asString(); };
        linhas->adicionar({nomeDono(*q), t(col::CpfDono), t(I::Endereco), q->campo(A::Vencimento).asDate(), valor,
                           t(C::Banco), t(C::Ag), t(C::CC)});
    }
    Listagem l;
    l.titulo = QStringLiteral("RELATÓRIO DE REPASSES");
    l.filtros = periodo(p) << QStringLiteral("O valor pode variar conforme as opções de repasse, multa e juros");
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Proprietário"), QStringLiteral("Proprietario"), 200},
                 {QStringLiteral("CPF/CNPJ"), QStringLiteral("Cpf"), 110},
                 {QStringLiteral("Imóvel"), QStringLiteral("Imovel"), 200},
                 {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 80},
                 {QStringLiteral("Valor a ser repassado"), QStringLiteral("Valor"), 160, true},
                 {QStringLiteral("Banco"), QStringLiteral("Banco"), 80},
                 {QStringLiteral("Agência"), QStringLiteral("Agencia"), 60},
                 {QStringLiteral("Conta"), QStringLiteral("Conta"), 80}};
    l.resumo = {QStringLiteral("Valor Total ") + formato::reais(total)};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

Pdf impostoRenda(db::Database& b, qint64 pessoa, int ano, const QDateTime& agora)
{
    // Rent the agency receives for the owner is the owner's income on the day
    // it is received: a rent counts in the year of its payment date, whether
    // or not it was transferred yet, as DIMOB declares it.
    auto q = selecionar(
        b,
        QStringLiteral("SELECT a.pagar, a.pago, a.credito, a.debito, a.iptu, a.taxalixo, a.cond, a.seguro, a.agua, "
                       "a.luz, a.descricao, a.dt_pagamento, i.endereco, o.nome AS %1, o.cpf_cnpj AS %2, "
                       "t.nome AS %3, t.cpf_cnpj AS %4, ")
                .arg(nome(col::Dono), nome(col::CpfDono), nome(col::Locatario), nome(col::CpfLocatario)) +
            alugueis::colunasRegistro() + QStringLiteral(", ") + TaxaDoAluguel + QStringLiteral(" AS ") +
            nome(col::Taxa) + QStringLiteral(" FROM alugueis a") + alugueis::juncaoRegistro() +
            QStringLiteral(" INNER JOIN imoveis i ON i.codigo = a.imovel "
                           "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                           "LEFT JOIN clientes t ON t.codigo = i.cliente "
                           "WHERE a.pago > 0 AND (i.proprietario = ? OR i.cliente = ?) "
                           "AND a.dt_pagamento >= ? AND a.dt_pagamento <= ? "
                           "ORDER BY a.dt_pagamento, a.codigo"),
        {double(pessoa), double(pessoa), QDate(ano, 1, 1), QDate(ano, 12, 31)}, campos::Alugueis::TABELA,
        TiposDonos +
            QList<QPair<QString, QString>>{{col::Locatario, QStringLiteral("Clientes.Nome")},
                                           {col::CpfLocatario, QStringLiteral("Clientes.CPF_CNPJ")}} +
            alugueis::tiposRegistro());
    auto linhas = std::make_unique<LinhasDados>(
        QStringList{QStringLiteral("Aluguel"), QStringLiteral("Imobiliaria"), QStringLiteral("Total"),
                    QStringLiteral("Locador"), QStringLiteral("CpfLocador"), QStringLiteral("Locatario"),
                    QStringLiteral("CpfLocatario"), QStringLiteral("Imovel"), QStringLiteral("Data")});
    Currency somaAlugueis, imobiliaria, total;
    for (; !q->eof(); q->next()) {
        // The rent less the charges its payment took (the same figure as DIMOB's).
        const Currency liquido = alugueis::aluguelRecebido(alugueis::pagamentoDaLinha(*q));
        somaAlugueis += liquido;
        auto& taxa = q->campo(col::Taxa);
        QVariant vi = formato::reais(Currency()), vt = formato::reais(Currency());
        if (!taxa.isNull()) {
            imobiliaria += taxa.asCurrency();
            total += liquido - taxa.asCurrency();
            vi = formato::reais(taxa.asCurrency());
            vt = formato::reais(liquido - taxa.asCurrency());
        }
        const auto t = [&q](const char* c) { return q->campo(QString::fromLatin1(c)).asString(); };
        linhas->adicionar({moeda(liquido), vi, vt, t(col::Dono), t(col::CpfDono), t(col::Locatario),
                           t(col::CpfLocatario), t(I::Endereco), q->campo(A::Dt_pagamento).asDate()});
    }
    Listagem l;
    l.titulo = QStringLiteral("DECLARAÇÃO DE IMPOSTO DE RENDA");
    l.filtros = {QString::number(ano), QStringLiteral("Aluguéis contados na data em que a imobiliária os recebeu "
                                                      "(data do pagamento), como na DIMOB; os encargos pagos "
                                                      "pelo locatário com o aluguel não entram no valor.")};
    l.paisagem = true;
    l.colunas = {{QStringLiteral("Aluguel"), QStringLiteral("Aluguel"), 90, true},
                 {QStringLiteral("Imobiliária"), QStringLiteral("Imobiliaria"), 90, true},
                 {QStringLiteral("Total"), QStringLiteral("Total"), 90, true},
                 {QStringLiteral("Locador"), QStringLiteral("Locador"), 140},
                 {QStringLiteral("CPF Locador"), QStringLiteral("CpfLocador"), 100},
                 {QStringLiteral("Locatário"), QStringLiteral("Locatario"), 140},
                 {QStringLiteral("CPF Locatário"), QStringLiteral("CpfLocatario"), 100},
                 {QStringLiteral("Imóvel"), QStringLiteral("Imovel"), 170},
                 {QStringLiteral("Data"), QStringLiteral("Data"), 80}};
    l.resumo = {QStringLiteral("Aluguel: ") + formato::reais(somaAlugueis),
                QStringLiteral("Imobiliária: ") + formato::reais(imobiliaria),
                QStringLiteral("Total: ") + formato::reais(total)};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

} // namespace relatorios
