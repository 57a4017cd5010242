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

#include <QtCore/QSet>

namespace relatorios {

using relatorio::LinhasDados;

namespace {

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

const QList<QPair<QString, QString>> TiposDonos = {{QStringLiteral("dono"), QStringLiteral("Clientes.Nome")},
                                                   {QStringLiteral("cpfdono"), QStringLiteral("Clientes.CPF_CNPJ")},
                                                   {QStringLiteral("endereco"), QStringLiteral("Imoveis.Endereco")},
                                                   {QStringLiteral("taxa"), QStringLiteral("C_Debitos.Valor")},
                                                   {QStringLiteral("achouimovel"), QStringLiteral("Imoveis.Codigo")},
                                                   {QStringLiteral("achoudono"), QStringLiteral("Clientes.Codigo")}};

// The owner's name, or the warnings of a property or person that is gone.
QString nomeDono(db::Query& q)
{
    if (q.campo(QStringLiteral("achouimovel")).isNull())
        return QStringLiteral("IMÓVEL NÃO LOCALIZADO");
    if (q.campo(QStringLiteral("achoudono")).isNull())
        return QStringLiteral("CLIENTE NÃO LOCALIZADO");
    return q.campo(QStringLiteral("dono")).asString();
}

} // namespace

Pdf extratoLocador(db::Database& b, qint64 proprietario, const Periodo& p, const PerguntaDetalhe& detalhe,
                   const QDateTime& agora)
{
    auto dono = selecionar(b, QStringLiteral("SELECT nome, cpf_cnpj FROM clientes WHERE codigo = ?"),
                           {double(proprietario)}, campos::Clientes::TABELA);
    const QString cabecalho = dono->eof()
                                  ? QString()
                                  : QStringLiteral("Nome: ") + dono->campo(QStringLiteral("nome")).asString() +
                                        QStringLiteral(" - CPF: ") + dono->campo(QStringLiteral("cpf_cnpj")).asString();
    auto imoveis = selecionar(b,
                              QStringLiteral("SELECT i.codigo, i.endereco, t.nome AS locatario, t.cpf_cnpj AS cpf, "
                                             "t.codigo AS achou FROM imoveis i "
                                             "LEFT JOIN clientes t ON t.codigo = i.cliente "
                                             "WHERE i.proprietario = ? AND i.modalidade = 1 ORDER BY i.codigo"),
                              {double(proprietario)}, campos::Imoveis::TABELA,
                              {{QStringLiteral("locatario"), QStringLiteral("Clientes.Nome")},
                               {QStringLiteral("cpf"), QStringLiteral("Clientes.CPF_CNPJ")},
                               {QStringLiteral("achou"), QStringLiteral("Clientes.Codigo")}});
    QList<Linha> linhas;
    Currency liquido, comissoes;
    for (; !imoveis->eof(); imoveis->next()) {
        const qint64 imovel = codigo(imoveis->campo(QStringLiteral("codigo")));
        linhas.append(Linha{QStringLiteral("Imóvel: ") + QString::number(imovel) + QStringLiteral(" - ") +
                                imoveis->campo(QStringLiteral("endereco")).asString(),
                            true});
        if (!imoveis->campo(QStringLiteral("achou")).isNull())
            linhas.append(Linha{QStringLiteral("Locatário: ") + imoveis->campo(QStringLiteral("locatario")).asString() +
                                QStringLiteral(" - CPF: ") + imoveis->campo(QStringLiteral("cpf")).asString()});
        linhas.append(Linha{});
        auto a = selecionar(b,
                            QStringLiteral("SELECT a.*, ") + TaxaDoAluguel +
                                QStringLiteral(" AS taxa FROM alugueis a WHERE a.vencimento >= ? AND a.vencimento <= ? "
                                               "AND a.imovel = ? AND a.pago >= 0.01 ORDER BY a.vencimento, a.codigo"),
                            {p.de, p.ate, double(imovel)}, campos::Alugueis::TABELA,
                            {{QStringLiteral("taxa"), QStringLiteral("C_Debitos.Valor")}});
        for (; !a->eof(); a->next()) {
            const auto m = [&a](const char* c) { return a->campo(QString::fromLatin1(c).toLower()).asCurrency(); };
            AluguelExtrato e;
            e.mes = a->campo(QStringLiteral("mes")).asString();
            e.vencimento = a->campo(QStringLiteral("vencimento")).asDate();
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
            e.comissao = m("taxa");
            // The latest receipt of the rent.
            auto r = selecionar(b,
                                QStringLiteral("SELECT valor, multa, descricao FROM recibo WHERE contrato = ? "
                                               "AND parcela = ? ORDER BY codigo DESC"),
                                {QString::number(imovel), a->campo(QStringLiteral("parcela")).asString()},
                                campos::Recibo::TABELA);
            if (!r->eof()) {
                e.temRecibo = true;
                e.reciboValor = r->campo(QStringLiteral("valor")).asCurrency();
                e.reciboMulta = r->campo(QStringLiteral("multa")).asCurrency();
                e.reciboDescricao = r->campo(QStringLiteral("descricao")).asString();
            }
            std::optional<QString> outros;
            if (detalhe && e.temRecibo)
                outros = detalhe(descricaoExtra(e.reciboDescricao));
            for (const LinhaExtrato& l : linhasAluguel(e, outros))
                linhas.append(Linha{l.texto, l.negrito});
            liquido += e.temRecibo ? e.reciboValor : Currency();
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
    linhas.append(Linha{QStringLiteral("Proprietário: ") +
                            (dono->eof() ? QString() : dono->campo(QStringLiteral("nome")).asString()),
                        true});
    auto imoveis = selecionar(b,
                              QStringLiteral("SELECT codigo, endereco, cidade FROM imoveis WHERE proprietario = ? "
                                             "ORDER BY codigo"),
                              {double(proprietario)}, campos::Imoveis::TABELA);
    for (; !imoveis->eof(); imoveis->next()) {
        const qint64 imovel = codigo(imoveis->campo(QStringLiteral("codigo")));
        Currency saldo;
        linhas.append(Linha{});
        linhas.append(Linha{QStringLiteral("Imóvel: ") + QString::number(imovel) + QStringLiteral(" - ") +
                                imoveis->campo(QStringLiteral("endereco")).asString() + u'/' +
                                imoveis->campo(QStringLiteral("cidade")).asString(),
                            true});
        linhas.append(Linha{QStringLiteral("**********************************************")});
        auto a = selecionar(b,
                            QStringLiteral("SELECT a.mes, a.ano, a.pagar, a.pago, a.descricao, ") + TaxaDoAluguel +
                                QStringLiteral(" AS taxa FROM alugueis a WHERE a.imovel = ? AND a.vencimento >= ? "
                                               "AND a.vencimento <= ? ORDER BY a.vencimento, a.codigo"),
                            {double(imovel), p.de, p.ate}, campos::Alugueis::TABELA,
                            {{QStringLiteral("taxa"), QStringLiteral("C_Debitos.Valor")}});
        for (; !a->eof(); a->next()) {
            linhas.append(Linha{});
            linhas.append(Linha{a->campo(QStringLiteral("mes")).asString() + u'/' +
                                textoNumero(a->campo(QStringLiteral("ano")))});
            linhas.append(Linha{QStringLiteral("*********Saldo: ") + formato::reais(saldo)});
            linhas.append(Linha{});
            linhas.append(Linha{QStringLiteral("Valor locação: +") +
                                formato::reais(a->campo(QStringLiteral("pagar")).asCurrency())});
            linhas.append(Linha{});
            saldo += a->campo(QStringLiteral("pago")).asCurrency();
            const QString descricao = a->campo(QStringLiteral("descricao")).asString();
            if (!descricao.isEmpty()) {
                linhas.append(Linha{descricao});
                linhas.append(Linha{});
            }
            const Currency taxa = a->campo(QStringLiteral("taxa")).asCurrency();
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
    // rent of the same property, month and year exists. Both sets are read
    // once (a per-row look-up would walk every rent for each fee).
    QSet<qint64> ligadas;
    {
        auto l = selecionar(b,
                            QStringLiteral("SELECT DISTINCT cod_cdebito FROM alugueis WHERE cod_cdebito IS NOT NULL "
                                           "AND cod_cdebito <> 0"),
                            {}, campos::Alugueis::TABELA);
        for (; !l->eof(); l->next())
            ligadas.insert(codigo(l->campo(QStringLiteral("cod_cdebito"))));
    }
    QSet<QString> semLigacao;
    const auto chaveMes = [](qint64 imovel, const QString& mes, const QString& ano) {
        return QString::number(imovel) + u'|' + mes + u'|' + ano;
    };
    {
        auto l = selecionar(b,
                            QStringLiteral("SELECT DISTINCT imovel, mes, ano FROM alugueis "
                                           "WHERE cod_cdebito IS NULL OR cod_cdebito = 0"),
                            {}, campos::Alugueis::TABELA);
        for (; !l->eof(); l->next())
            semLigacao.insert(chaveMes(codigo(l->campo(QStringLiteral("imovel"))),
                                       l->campo(QStringLiteral("mes")).asString(),
                                       textoNumero(l->campo(QStringLiteral("ano")))));
    }
    auto q = selecionar(b,
                        QStringLiteral("SELECT d.codigo, d.imovel, d.mes, d.ano, d.vencimento, d.valor, "
                                       "i.codigo AS achouimovel, i.endereco, "
                                       "o.codigo AS achoudono, o.nome AS dono, o.cpf_cnpj AS cpfdono "
                                       "FROM c_debitos d LEFT JOIN imoveis i ON i.codigo = d.imovel "
                                       "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                                       "WHERE d.vencimento >= ? AND d.vencimento <= ? AND d.imovel IS NOT NULL "
                                       "ORDER BY d.vencimento, d.codigo"),
                        {p.de, p.ate}, campos::C_Debitos::TABELA, TiposDonos);
    auto linhas = std::make_unique<LinhasDados>(QStringList{QStringLiteral("Proprietario"), QStringLiteral("Cpf"),
                                                            QStringLiteral("Imovel"), QStringLiteral("Vencimento"),
                                                            QStringLiteral("Valor")});
    Currency total;
    for (; !q->eof(); q->next()) {
        const bool conta = ligadas.contains(codigo(q->campo(QStringLiteral("codigo")))) ||
                           semLigacao.contains(chaveMes(codigo(q->campo(QStringLiteral("imovel"))),
                                                        q->campo(QStringLiteral("mes")).asString(),
                                                        textoNumero(q->campo(QStringLiteral("ano")))));
        const Currency v = conta ? q->campo(QStringLiteral("valor")).asCurrency() : Currency();
        total += v;
        linhas->adicionar({nomeDono(*q), q->campo(QStringLiteral("cpfdono")).asString(),
                           q->campo(QStringLiteral("endereco")).asString(),
                           q->campo(QStringLiteral("vencimento")).asDate(), formato::reais(v)});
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
    QString sql =
        QStringLiteral("SELECT a.vencimento, a.pago, a.dt_pagamento, i.codigo AS achouimovel, i.endereco, "
                       "o.codigo AS achoudono, o.nome AS dono, o.cpf_cnpj AS cpfdono, o.banco, o.ag, o.cc, ") +
        TaxaDoAluguel +
        QStringLiteral(" AS taxa FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
                       "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                       "WHERE a.vencimento >= ? AND a.vencimento <= ? AND a.imovel IS NOT NULL");
    QVariantList v{p.de, p.ate};
    if (apenasPendentes) {
        sql += QStringLiteral(" AND a.dt_pagamento IS NOT NULL AND (a.repasse IS NULL OR a.repasse <> ?)");
        v << true;
    }
    auto q = selecionar(b, sql + QStringLiteral(" ORDER BY a.vencimento, a.codigo"), v, campos::Alugueis::TABELA,
                        TiposDonos +
                            QList<QPair<QString, QString>>{{QStringLiteral("banco"), QStringLiteral("Clientes.Banco")},
                                                           {QStringLiteral("ag"), QStringLiteral("Clientes.Ag")},
                                                           {QStringLiteral("cc"), QStringLiteral("Clientes.CC")}});
    auto linhas = std::make_unique<LinhasDados>(QStringList{
        QStringLiteral("Proprietario"), QStringLiteral("Cpf"), QStringLiteral("Imovel"), QStringLiteral("Vencimento"),
        QStringLiteral("Valor"), QStringLiteral("Banco"), QStringLiteral("Agencia"), QStringLiteral("Conta")});
    Currency total;
    for (; !q->eof(); q->next()) {
        QString valor;
        if (!q->campo(QStringLiteral("dt_pagamento")).asDate().isValid()) {
            valor = QStringLiteral("Locatário ainda não pagou");
        } else {
            const Currency d =
                q->campo(QStringLiteral("pago")).asCurrency() - q->campo(QStringLiteral("taxa")).asCurrency();
            const Currency repasse = d > Currency() ? d : Currency();
            total += repasse;
            valor = formato::reais(repasse);
        }
        const auto t = [&q](const char* c) { return q->campo(QString::fromLatin1(c)).asString(); };
        linhas->adicionar({nomeDono(*q), t("cpfdono"), t("endereco"), q->campo(QStringLiteral("vencimento")).asDate(),
                           valor, t("banco"), t("ag"), t("cc")});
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
    auto q = selecionar(
        b,
        QStringLiteral(
            "SELECT (a.pago - COALESCE(a.iptu, 0) - COALESCE(a.agua, 0) - COALESCE(a.luz, 0) - "
            "COALESCE(a.cond, 0) - COALESCE(a.seguro, 0) - COALESCE(a.taxalixo, 0) - COALESCE(a.debito, 0) + "
            "COALESCE(a.credito, 0)) AS liquido, a.dt_pagamento, i.endereco, o.nome AS dono, "
            "o.cpf_cnpj AS cpfdono, t.nome AS locatario, t.cpf_cnpj AS cpflocatario, ") +
            TaxaDoAluguel +
            QStringLiteral(" AS taxa FROM alugueis a INNER JOIN imoveis i ON i.codigo = a.imovel "
                           "LEFT JOIN clientes o ON o.codigo = i.proprietario "
                           "LEFT JOIN clientes t ON t.codigo = i.cliente "
                           "WHERE a.pago IS NOT NULL AND (i.proprietario = ? OR i.cliente = ?) "
                           "AND a.dt_pagamento >= ? AND a.dt_pagamento <= ? AND a.repasse = ? "
                           "ORDER BY a.dt_pagamento, a.codigo"),
        {double(pessoa), double(pessoa), QDate(ano, 1, 1), QDate(ano, 12, 31), true}, campos::Alugueis::TABELA,
        TiposDonos +
            QList<QPair<QString, QString>>{{QStringLiteral("liquido"), QStringLiteral("Alugueis.Pago")},
                                           {QStringLiteral("locatario"), QStringLiteral("Clientes.Nome")},
                                           {QStringLiteral("cpflocatario"), QStringLiteral("Clientes.CPF_CNPJ")}});
    auto linhas = std::make_unique<LinhasDados>(
        QStringList{QStringLiteral("Aluguel"), QStringLiteral("Imobiliaria"), QStringLiteral("Total"),
                    QStringLiteral("Locador"), QStringLiteral("CpfLocador"), QStringLiteral("Locatario"),
                    QStringLiteral("CpfLocatario"), QStringLiteral("Imovel"), QStringLiteral("Data")});
    Currency alugueis, imobiliaria, total;
    for (; !q->eof(); q->next()) {
        const Currency liquido = q->campo(QStringLiteral("liquido")).asCurrency();
        alugueis += liquido;
        auto& taxa = q->campo(QStringLiteral("taxa"));
        QVariant vi = formato::reais(Currency()), vt = formato::reais(Currency());
        if (!taxa.isNull()) {
            imobiliaria += taxa.asCurrency();
            total += liquido - taxa.asCurrency();
            vi = formato::reais(taxa.asCurrency());
            vt = formato::reais(liquido - taxa.asCurrency());
        }
        const auto t = [&q](const char* c) { return q->campo(QString::fromLatin1(c)).asString(); };
        linhas->adicionar({moeda(liquido), vi, vt, t("dono"), t("cpfdono"), t("locatario"), t("cpflocatario"),
                           t("endereco"), q->campo(QStringLiteral("dt_pagamento")).asDate()});
    }
    Listagem l;
    l.titulo = QStringLiteral("DECLARAÇÃO DE IMPOSTO DE RENDA");
    l.filtros = {QString::number(ano)};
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
    l.resumo = {QStringLiteral("Aluguel: ") + formato::reais(alugueis),
                QStringLiteral("Imobiliária: ") + formato::reais(imobiliaria),
                QStringLiteral("Total: ") + formato::reais(total)};
    return tabela(empresa(b), l, std::move(linhas), agora);
}

} // namespace relatorios
