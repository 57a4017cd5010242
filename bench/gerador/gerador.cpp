/*
 * Fills a new agency database with made-up people, properties, rents, cash entries, lots, boletos
 * and log rows. gerar runs the steps in a fixed order over one Contexto, which carries the random
 * source, the ranges of person codes and the boleto counters from step to step. The lists and
 * people come first because later rows draw codes from them, and the boleto accounts come after
 * rents and lots because they store the counters those steps advanced. Row codes are counted here,
 * so references between tables are known without reading anything back. Each step ends its inserts
 * with terminar() and then calls confirmar().
 */
#include "bench/gerador/gerador.h"

#include "bench/gerador/gerador_p.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/nomes.h"
#include "platform/text/currency.h"
#include "rentals/datas_dinheiro.h"

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace interno;

// Each arg() call fills the lowest-numbered marker still left, so the calls must stay in the order
// of %1 to %11. The inserted values are plain numbers and cannot bring in a marker of their own.
QString Resumo::texto() const
{
    return QStringLiteral("%1 pessoas, %2 imóveis, %3 aluguéis (%4 comissões), %5 lançamentos de caixa, %6 contas, "
                          "%7 loteamentos com %8 lotes e %9 parcelas, %10 boletos, %11 linhas de log")
        .arg(pessoas)
        .arg(imoveis)
        .arg(alugueis)
        .arg(taxas)
        .arg(caixa)
        .arg(contas)
        .arg(loteamentos)
        .arg(lotes)
        .arg(parcelas)
        .arg(boletos)
        .arg(log);
}

namespace {

// Amounts are computed as whole centavos throughout and become Currency only here, on their way
// into a row.
QVariant dinheiro(qint64 centavos)
{
    return QVariant::fromValue(Currency::fromCentavos(centavos));
}

// A value in reais rounded to ten centavos, in centavos.
qint64 centavosRedondos(qint64 reais)
{
    return reais * 100;
}

// porMil is the increase in thousandths, and the result is rounded to the nearest ten centavos.
// 104500 at 45 gives 109202 after the integer division, then (109202 + 5) / 10 * 10 = 109200.
qint64 reajustado(qint64 centavos, int porMil)
{
    return (centavos * (1000 + porMil) / 1000 + 5) / 10 * 10;
}

// Takes year and month from mes and clamps the day to the length of that month, so day 31 in
// February 2025 becomes the 28th instead of an invalid date.
QDate noDia(const QDate& mes, int dia)
{
    return QDate(mes.year(), mes.month(), std::min(dia, mes.daysInMonth()));
}

QString semAcento(const QString& t)
{
    return db::dobrarTexto(t);
}

// State shared by the steps of one gerar call. The single random source s is used in sequence, so
// adding or removing a draw in one step changes the data of the steps after it for the same seed.
// banco and p are references and must outlive the object.
struct Contexto {
    db::Database& banco;
    const Parametros& p;
    QDate hoje;
    Sorteio s;
    Resumo r;
    // Codes the later steps pick from.
    int corretores = 8;
    int donos = 0;      // people 1..donos own properties
    int inquilinos = 0; // people donos+1 .. donos+inquilinos rent them
    int compradores = 0;
    int primeiroComprador = 0;
    // Boleto accounts' counters.
    qint64 nossoNumero[2] = {1, 1};
    // Index 0 belongs to account 1, used for rents, and index 1 to account 2, used for lots. Both
    // counters hold the next unused number, which contasDeBoleto later saves.
    qint64 documento[2] = {1, 1};
    qint64 boletos = 0;
};

// Writes the small tables that the other steps refer to. Later code draws from fixed code ranges
// (suppliers 1 to 10, classifications 1 to 7, condominiums 2 to 5), so shortening a list here
// means changing those ranges too.
void listas(Contexto& c)
{
    Gravacao g(c.banco);
    // Inserts the names with consecutive codes beginning at primeiro. A start of 2 leaves code 1
    // to the row a new database already has.
    auto lista = [&](const char* tabela, const char* coluna, const QList<const char*>& nomes, int primeiro = 1) {
        Insercao i(c.banco, QString::fromLatin1(tabela), {QStringLiteral("Codigo"), QString::fromLatin1(coluna)});
        int codigo = primeiro;
        for (const char* n : nomes)
            i.linha({codigo++, QString::fromUtf8(n)});
        i.terminar();
    };
    lista("Tipo", "Tipo", {"Residencial", "Comercial", "Rural", "Industrial"});
    // The order matters: imoveisEAlugueis writes 1 for a house and draws 2 to 7 for the rest.
    lista("Classificacao", "Tipo",
          {"Casa", "Apartamento", "Sala comercial", "Terreno", "Chácara", "Galpão", "Sobrado"});
    // Modality 1 "Aluguel" and the statuses 1 "Alugado", 2 "Vendido",
    // 3 "Suspenso" and 4 "Vendendo" come with the new database.
    lista("Modalidade", "Modalidade", {"Venda", "Aluguel e Venda"}, 2);
    // Adds cash account 2; caixaEContas spreads its entries over accounts 1 and 2.
    lista("Caixas", "Nome", {"Banco do Brasil"}, 2);
    lista("Categoria", "Nome", {"Aluguéis", "Administrativas", "Impostos", "Manutenção", "Comissões", "Vendas"});
    lista("Fornecedores", "Fornecedor",
          {"Copel Energia", "Sanasa Água", "Papelaria Central", "Limpeza Brilho", "Contabilidade Exata",
           "Gráfica Rápida", "Telefônica", "Posto Avenida", "Manutenções Silva", "Seguradora Amparo"});

    // Cash entries refer to these accounts and categories by name, not by code, so the texts in
    // caixaEContas have to match the ones here.
    Insercao plano(c.banco, QStringLiteral("Plano"), {"Codigo", "Nome", "Entrada", "Categoria"});
    const struct {
        const char* nome;
        bool entrada;
        const char* categoria;
    } contas[] = {
        {"Recebimento de aluguel", true, "Aluguéis"},         {"Comissão de venda", true, "Vendas"},
        {"Taxa de administração", true, "Comissões"},         {"Repasse ao proprietário", false, "Aluguéis"},
        {"Energia elétrica", false, "Administrativas"},       {"Água e esgoto", false, "Administrativas"},
        {"Material de escritório", false, "Administrativas"}, {"Impostos municipais", false, "Impostos"},
        {"Reparos em imóveis", false, "Manutenção"},          {"Comissão de corretor", false, "Comissões"},
    };
    int codigo = 1;
    for (const auto& k : contas)
        plano.linha({codigo++, QString::fromUtf8(k.nome), k.entrada, QString::fromUtf8(k.categoria)});
    plano.terminar();

    Insercao corretores(c.banco, QStringLiteral("Corretores"),
                        {"Codigo", "Corretor", "Telefone", "Creci", "Email", "Cidade"});
    // Codes run from 1 to c.corretores, the range from which people, properties and lots draw
    // their broker.
    for (int i = 1; i <= c.corretores; ++i) {
        const QString nome = c.s.texto(nomes) + QLatin1Char(' ') + c.s.texto(sobrenomes);
        corretores.linha(
            {i, nome, telefone(c.s, true), QStringLiteral("CRECI %1-F").arg(c.s.entre(10000, 99999)),
             semAcento(nome).replace(QLatin1Char(' '), QLatin1Char('.')) + QStringLiteral("@horizonte.imb.br"),
             QStringLiteral("Campinas")});
    }
    corretores.terminar();

    Insercao condominios(c.banco, QStringLiteral("Condominios"),
                         {"Codigo", "Nome", "Endereco", "Bairro", "Cidade", "Uf", "Condominio"});
    const char* edificios[] = {"Edifício Aurora", "Residencial Ipê", "Condomínio Vila Verde", "Edifício Solar"};
    // Codes 2 to 5. A property with condominium code 1 is treated as having none and pays no fee.
    for (int i = 0; i < 4; ++i)
        condominios.linha({i + 2, QString::fromUtf8(edificios[i]),
                           c.s.texto(ruas) + QStringLiteral(", ") + QString::number(c.s.entre(10, 2000)),
                           c.s.texto(bairros), QStringLiteral("Campinas"), QStringLiteral("SP"),
                           dinheiro(centavosRedondos(c.s.entre(250, 900)))});
    condominios.terminar();

    // There is no WHERE clause: this fills in the agency row that already exists and inserts
    // nothing.
    c.banco.executar(QStringLiteral("UPDATE dados SET nome = ?, endereco = ?, bairro = ?, cep = ?, cidade = ?, uf = ?, "
                                    "telefone = ?, email = ?, site = ?, cnpj = ?, creci = ?, representante = ?"),
                     {QStringLiteral("Imobiliária Horizonte Ltda."), QStringLiteral("Rua Barão de Jaguara, 1200"),
                      QStringLiteral("Centro"), QStringLiteral("13.015-001"), QStringLiteral("Campinas"),
                      QStringLiteral("SP"), QStringLiteral("(19)3232-1000"), QStringLiteral("contato@horizonte.imb.br"),
                      QStringLiteral("www.horizonte.imb.br"), cnpj(c.s), QStringLiteral("J-12345"),
                      QStringLiteral("Helena Duarte")});
    g.confirmar();
}

// Splits the person codes into consecutive ranges, so later steps can pick an owner, tenant,
// guarantor or buyer by drawing a number. With 1,000 people, owners are 1 to 300, tenants 301 to
// 800, guarantors 801 to 900 and buyers 901 to 1000.
void pessoas(Contexto& c)
{
    const int n = c.p.pessoas;
    // The lower bound of one keeps the ranges that later draws use from being empty when n is very
    // small.
    c.donos = std::max(1, n * 3 / 10);
    c.inquilinos = std::max(1, n / 2);
    c.primeiroComprador = std::min(n, c.donos + c.inquilinos + n / 10 + 1);
    c.compradores = std::max(1, n - c.primeiroComprador + 1);
    Gravacao g(c.banco);
    Insercao i(c.banco, QStringLiteral("Clientes"),
               {"Codigo",    "CPF_CNPJ",  "Nome",         "Endereco",  "Bairro",        "Cidade",
                "UF",        "DtNasc",    "Email",        "Pessoa",    "Cep",           "Fiador",
                "Locador",   "Locatario", "Proprietário", "Comprador", "Nacionalidade", "Estado_civ",
                "Profissao", "Rg",        "Celular",      "Telefone",  "Corretor"});
    for (int codigo = 1; codigo <= n; ++codigo) {
        // About 8 % are companies. They get a CNPJ and a company name, and their birth date,
        // marital status and profession stay null.
        const bool juridica = c.s.chance(8);
        const QString nome =
            juridica ? c.s.texto(empresas) + QLatin1Char(' ') + c.s.texto(sobrenomes) + QStringLiteral(" Ltda.")
                     : c.s.texto(nomes) + QLatin1Char(' ') + c.s.texto(sobrenomes) + QLatin1Char(' ') +
                           c.s.texto(sobrenomes);
        const Cidade& cidade = cidades.at(static_cast<int>(c.s.entre(0, cidades.size() - 1)));
        const bool dono = codigo <= c.donos;
        const bool inquilino = !dono && codigo <= c.donos + c.inquilinos;
        const bool comprador = codigo >= c.primeiroComprador;
        // Guarantors are the people left between tenants and buyers, the gap from which
        // imoveisEAlugueis draws a guarantor for each rented property.
        const bool fiador = !dono && !inquilino && !comprador;
        // Values are matched to columns by position, so both lists must change together. dono
        // appears twice because it fills both Locador and Proprietário.
        i.linha({double(codigo),
                 juridica ? cnpj(c.s) : cpf(c.s),
                 nome,
                 c.s.texto(ruas) + QStringLiteral(", ") + QString::number(c.s.entre(1, 3000)),
                 c.s.texto(bairros),
                 QString::fromUtf8(cidade.nome),
                 QString::fromLatin1(cidade.uf),
                 juridica ? QVariant() : QVariant(c.hoje.addDays(-c.s.entre(18 * 365, 80 * 365))),
                 semAcento(nome).replace(QLatin1Char(' '), QLatin1Char('.')).remove(QLatin1Char(',')) +
                     QStringLiteral("@exemplo.com.br"),
                 juridica ? QStringLiteral("Jurídica") : QStringLiteral("Física"),
                 cep(c.s),
                 fiador,
                 dono,
                 inquilino,
                 dono,
                 comprador,
                 QStringLiteral("Brasileira"),
                 juridica ? QVariant() : QVariant(c.s.texto(estadosCivis)),
                 juridica ? QVariant() : QVariant(c.s.texto(profissoes)),
                 c.s.digitos(9),
                 telefone(c.s, true),
                 telefone(c.s, false),
                 int(c.s.entre(1, c.corretores))});
        g.contar(1);
    }
    i.terminar();
    g.confirmar();
    c.r.pessoas = i.total();
}

// One rented property's term: its rents with the agency's fee row each, and
// a boleto for some of the rents around today.
struct Locacao {
    // Equals the property's code, which its rents and fee rows store.
    int imovel = 0;
    int inquilino = 0;
    // Due day of the month, drawn from 1 to 28 so that it exists in every month.
    int dia = 10;
    qint64 aluguel = 0; // centavos
    // The agency's fee as a percentage of the rent.
    int porcentagem = 10;
    qint64 condominio = 0;
    // Due date of the first rent; the k-th falls k - 1 months later.
    QDate inicio;
    // Zero for a property that is not rented, which is then left out of the list given to
    // alugueis.
    int meses = 0;
};

// Writes one rent and one fee row per month of each term, under the same code, so a rent's
// Cod_CDebito leads to its fee. Some rents also get a boleto. The three inserts stay open side by
// side in one Gravacao.
void alugueis(Contexto& c, const QList<Locacao>& locacoes)
{
    Gravacao g(c.banco);
    Insercao rents(c.banco, QStringLiteral("Alugueis"),
                   {"Codigo",     "Imovel",       "Mes",         "Ano",         "Pagar",       "Pago",
                    "Vencimento", "Dt_pagamento", "Repasse",     "Cod_CDebito", "Dt_Cadastro", "Barras",
                    "Credito",    "Debito",       "Agua",        "Iptu",        "Cond",        "Seguro",
                    "Luz",        "Parcela",      "NossoNumero", "TaxaLixo",    "DtRepasse"});
    Insercao taxas(c.banco, QStringLiteral("C_Debitos"),
                   {"Codigo", "Imovel", "Mes", "Ano", "Descricao", "Vencimento", "Valor", "Credito"});
    Insercao boletos(
        c.banco, QStringLiteral("Boletos"),
        {"Codigo", "Sacado", "Vencimento", "Data", "Documento", "Valor", "Instrucoes", "Pago", "Nossonumero", "Banco"});
    int codigo = 0;
    const QDate janelaBoleto = c.hoje.addDays(-45);
    for (const Locacao& l : locacoes) {
        // Starts at the contract's rent and carries each yearly increase into the next, so the
        // adjustments compound within one term.
        qint64 valor = l.aluguel;
        for (int k = 1; k <= l.meses; ++k) {
            ++codigo;
            // True for k = 13, 25, 37 and so on, the first rent of each new contract year. A rent
            // of 100000 centavos becomes 104500 in the second year and 109200 in the third.
            if (k > 1 && (k - 1) % 12 == 0)
                valor = reajustado(valor, 45); // yearly adjustment, 4.5 %
            const QDate vencimento = noDia(l.inicio.addMonths(k - 1), l.dia);
            // Adding 50 before the division rounds the fee to the nearest centavo instead of
            // cutting it off.
            const qint64 taxa = (valor * l.porcentagem + 50) / 100;
            QVariant pago, dtPagamento, dtRepasse;
            bool repasse = false;
            // Positive when the due date has passed, zero on the day itself, negative for rents
            // still to come.
            const qint64 dias = vencimento.daysTo(c.hoje);
            // Rents more than 10 days past due are paid in 97 % of cases, those due within the
            // last 10 days in 60 %, and future ones not at all. The 3 % left over are the
            // long-overdue rents.
            const bool pagou = (dias > 10 && c.s.chance(97)) || (dias >= 0 && dias <= 10 && c.s.chance(60));
            if (pagou) {
                // Payment falls between 4 days early and 8 days late, but is capped at today so
                // that no payment lies in the future.
                const QDate quando = std::min(c.hoje, vencimento.addDays(c.s.entre(-4, 8)));
                const qint64 atraso = std::max<qint64>(0, vencimento.daysTo(quando));
                // Late payments add a 2 % fine and interest of 1 % per 30 days (valor / 3000 per
                // day). For 90000 centavos paid 5 days late that is 90000 + 1800 + 150 = 91950.
                pago = dinheiro(valor + (atraso > 0 ? valor * 2 / 100 + valor * atraso / 3000 : 0));
                dtPagamento = quando;
                // The transfer to the owner follows 2 to 10 days after payment. If that day is
                // still ahead, the rent stays paid but not transferred, with a null DtRepasse.
                const QDate passe = quando.addDays(c.s.entre(2, 10));
                if (passe <= c.hoje) {
                    repasse = true;
                    dtRepasse = passe;
                }
            }
            // Digits of property, month number and due date joined together: property 12, month 3,
            // due 10/05/2024 gives 12310052024. It is stored as a number.
            const QString barras =
                QString::number(l.imovel) + QString::number(k) + vencimento.toString(QStringLiteral("ddMMyyyy"));
            QVariant nosso;
            // Boletos go to about half the rents due from 45 days ago to 35 days ahead, until the
            // requested total is reached. Rents are written before lots, so they use up that total
            // first.
            if (c.boletos < c.p.boletos && vencimento >= janelaBoleto && vencimento <= c.hoje.addDays(35) &&
                c.s.chance(50)) {
                // The number goes both to the boleto and, as text, to the rent's NossoNumero,
                // which ties the two rows together. Rents without a boleto keep it null.
                const qint64 numero = c.nossoNumero[0]++;
                nosso = QString::number(numero);
                boletos.linha(
                    {int(++c.boletos), double(l.inquilino), vencimento, vencimento.addDays(-10),
                     double(c.documento[0]++), dinheiro(valor),
                     QStringLiteral("Não receber após 30 dias do vencimento.\nMulta de 2% após o vencimento."), pagou,
                     double(numero), 1.0});
            }
            const QString mes = imoveis::NomeDoMes(vencimento.month());
            // Matched by position to the column list above. An unpaid rent leaves Pago and
            // Dt_pagamento null, while charges that do not apply are written as zero amounts.
            rents.linha({codigo,
                         double(l.imovel),
                         mes,
                         double(vencimento.year()),
                         dinheiro(valor),
                         pago,
                         vencimento,
                         dtPagamento,
                         repasse,
                         double(codigo),
                         l.inicio,
                         barras.toDouble(),
                         dinheiro(0),
                         dinheiro(0),
                         dinheiro(0),
                         dinheiro(0),
                         dinheiro(l.condominio),
                         dinheiro(0),
                         dinheiro(0),
                         QStringLiteral("%1/%2").arg(k).arg(l.meses),
                         nosso,
                         dinheiro(0),
                         dtRepasse});
            taxas.linha({codigo, double(l.imovel), mes, double(vencimento.year()),
                         QStringLiteral("Comissão da Imobiliária"), vencimento, dinheiro(taxa), true});
            g.contar(2);
        }
    }
    rents.terminar();
    taxas.terminar();
    boletos.terminar();
    g.confirmar();
    // Taken from the inserts, so the summary reports the rows written rather than the number asked
    // for.
    c.r.alugueis = rents.total();
    c.r.taxas = taxas.total();
}

// Writes the properties and collects a Locacao for each rented one, then hands the list to
// alugueis. The first four fifths of the codes are rented and the requested rents are shared out
// among them.
void imoveisEAlugueis(Contexto& c)
{
    const int n = c.p.imoveis;
    // At least one, since it is the divisor of the next two lines.
    const int alugados = std::max(1, std::min(n, n * 4 / 5));
    const int porImovel = c.p.alugueis / alugados;
    // Rents left over after the even split go one each to the first rented properties. With 10
    // properties and 100 rents, 8 are rented at 12 rents each with 4 over, so four get 13 and four
    // get 12.
    int sobra = c.p.alugueis % alugados;
    QList<Locacao> locacoes;
    Gravacao g(c.banco);
    Insercao i(c.banco, QStringLiteral("Imoveis"),
               {"Codigo",       "Cliente",      "Endereco",       "Bairro",    "Cep",         "Cidade",
                "Uf",           "Status",       "Modalidade",     "Categoria", "Tipo",        "Corretor",
                "Valor",        "Proprietario", "Inicio",         "Fim",       "Vencimento",  "Porcentagem",
                "Contrato",     "Iptu",         "Condominio",     "Cadastro",  "Valor_venda", "Dormitorios",
                "Salas",        "Garagens",     "Condominio_res", "Fiador",    "Referencia",  "Garantia",
                "ArquivoMorto", "Adiantado",    "Metragem"});
    for (int codigo = 1; codigo <= n; ++codigo) {
        const bool alugado = codigo <= alugados;
        Locacao l;
        l.imovel = codigo;
        // Tenants are drawn independently, so one person may rent several properties.
        l.inquilino = c.donos + 1 + static_cast<int>(c.s.entre(0, c.inquilinos - 1));
        l.dia = static_cast<int>(c.s.entre(1, 28));
        // Between 600 and 4,500 reais in steps of ten.
        l.aluguel = centavosRedondos(c.s.entre(60, 450) * 10);
        l.porcentagem = static_cast<int>(c.s.entre(6, 12));
        // About a third of the properties belong to one of the condominiums 2 to 5; code 1 marks
        // the others, whose fee is then zero.
        const int condominio = c.s.chance(35) ? static_cast<int>(c.s.entre(2, 5)) : 1;
        l.condominio = condominio > 1 ? centavosRedondos(c.s.entre(250, 900)) : 0;
        l.meses = alugado ? porImovel + (sobra-- > 0 ? 1 : 0) : 0;
        // Most of the term lies behind today; the rest is still to be paid.
        l.inicio = noDia(c.hoje.addMonths(-(l.meses * 85 / 100)), l.dia);
        const bool casa = c.s.chance(55);
        // Only the first ten cities are used for properties, while people are spread over the
        // whole list; cidades must therefore keep at least ten entries.
        const Cidade& cidade = cidades.at(static_cast<int>(c.s.entre(0, 9)));
        // Tenant, start, end, contract and guarantor stay null for a property that is not rented.
        // Status and modality are 1 when rented and otherwise drawn from the remaining codes.
        i.linha({double(codigo),
                 alugado ? QVariant(double(l.inquilino)) : QVariant(),
                 c.s.texto(ruas) + QStringLiteral(", ") + QString::number(c.s.entre(1, 3000)),
                 c.s.texto(bairros),
                 cep(c.s),
                 QString::fromUtf8(cidade.nome),
                 QString::fromLatin1(cidade.uf),
                 alugado ? 1.0 : double(c.s.entre(2, 4)),
                 alugado ? 1.0 : double(c.s.entre(2, 3)),
                 double(c.s.entre(1, 2)),
                 casa ? 1.0 : double(c.s.entre(2, 7)),
                 double(c.s.entre(1, c.corretores)),
                 dinheiro(l.aluguel),
                 double(c.s.entre(1, c.donos)),
                 alugado ? QVariant(l.inicio) : QVariant(),
                 alugado ? QVariant(noDia(l.inicio.addMonths(l.meses - 1), l.dia)) : QVariant(),
                 double(l.dia),
                 double(l.porcentagem),
                 alugado ? QVariant(QString::number(codigo)) : QVariant(),
                 dinheiro(centavosRedondos(c.s.entre(300, 4000))),
                 dinheiro(l.condominio),
                 c.hoje.addDays(-c.s.entre(30, 3000)),
                 dinheiro(centavosRedondos(c.s.entre(150, 1500) * 1000)),
                 QString::number(c.s.entre(1, 4)),
                 QString::number(c.s.entre(1, 3)),
                 QString::number(c.s.entre(0, 3)),
                 double(condominio),
                 alugado ? QVariant(int(c.s.entre(c.donos + c.inquilinos + 1, c.primeiroComprador - 1))) : QVariant(),
                 QStringLiteral("REF-%1").arg(codigo, 5, 10, QLatin1Char('0')),
                 c.s.texto({"Fiador", "Caução", "Seguro fiança"}),
                 false,
                 false,
                 double(c.s.entre(40, 400))});
        g.contar(1);
        // A property marked as rented can still have no rents when fewer were requested than there
        // are rented properties.
        if (l.meses > 0)
            locacoes << l;
    }
    i.terminar();
    g.confirmar();
    c.r.imoveis = i.total();
    // Runs after the properties are confirmed, because alugueis opens a Gravacao of its own on the
    // same database.
    alugueis(c, locacoes);
}

// Cash entries and bills are drawn at random and not derived from the rents, so their totals do
// not add up to the rent payments.
void caixaEContas(Contexto& c)
{
    Gravacao g(c.banco);
    Insercao caixa(
        c.banco, QStringLiteral("Caixa"),
        {"Codigo", "Descricao", "Valor", "Entrada", "Conta", "Data", "Caixa", "Categoria", "Fornecedor", "Descreve"});
    // minimo and maximo are whole reais. The draw below uses indexes 0 to 6, so a type added here
    // needs that upper bound raised.
    const struct {
        const char* conta;
        bool entrada;
        const char* categoria;
        int minimo, maximo;
    } tipos[] = {
        {"Recebimento de aluguel", true, "Aluguéis", 600, 4500},
        {"Taxa de administração", true, "Comissões", 50, 450},
        {"Repasse ao proprietário", false, "Aluguéis", 500, 4000},
        {"Energia elétrica", false, "Administrativas", 150, 600},
        {"Material de escritório", false, "Administrativas", 20, 300},
        {"Reparos em imóveis", false, "Manutenção", 80, 2500},
        {"Comissão de venda", true, "Vendas", 3000, 30000},
    };
    for (int codigo = 1; codigo <= c.p.caixa; ++codigo) {
        const auto& t = tipos[c.s.entre(0, 6)];
        // Money coming in has no supplier and mentions a property; money going out has a supplier
        // and an empty note. The dates cover the last three years.
        caixa.linha({codigo, QString::fromUtf8(t.conta), dinheiro(centavosRedondos(c.s.entre(t.minimo, t.maximo))),
                     t.entrada, QString::fromUtf8(t.conta), c.hoje.addDays(-c.s.entre(0, 3 * 365)),
                     double(c.s.entre(1, 2)), QString::fromUtf8(t.categoria),
                     t.entrada ? QVariant() : QVariant(double(c.s.entre(1, 10))),
                     t.entrada ? QStringLiteral("Imóvel %1").arg(c.s.entre(1, std::max(1, c.p.imoveis))) : QString()});
        g.contar(1);
    }
    caixa.terminar();
    c.r.caixa = caixa.total();

    Insercao contas(c.banco, QStringLiteral("Contas"),
                    {"Codigo", "Descricao", "Tipo", "Valor", "Vencimento", "Imovel", "Pago", "Caixa", "Categoria",
                     "Fornecedor", "NumDuplicata", "Descreve"});
    for (int codigo = 1; codigo <= c.p.contas; ++codigo) {
        const bool receber = c.s.chance(30);
        // From 720 days ago to 90 days ahead. Bills due today or later stay open, and about 8 % of
        // the earlier ones remain overdue.
        const QDate vencimento = c.hoje.addDays(c.s.entre(-720, 90));
        contas.linha({codigo,
                      receber ? QStringLiteral("Comissão de venda a receber") : QStringLiteral("Conta de fornecedor"),
                      receber, dinheiro(centavosRedondos(c.s.entre(80, 5000))), vencimento,
                      c.s.chance(40) ? QVariant(double(c.s.entre(1, std::max(1, c.p.imoveis)))) : QVariant(),
                      vencimento < c.hoje && c.s.chance(92), 1.0,
                      receber ? QStringLiteral("Vendas") : QStringLiteral("Administrativas"),
                      receber ? QVariant() : QVariant(double(c.s.entre(1, 10))), QStringLiteral("DUP-%1").arg(codigo),
                      QString()});
        g.contar(1);
    }
    contas.terminar();
    g.confirmar();
    c.r.contas = contas.total();
}

// Works back from the requested instalments to the number of lots and subdivisions, then walks
// every lot and sells it while instalments remain. A sold lot gets its instalments and perhaps
// boletos at once.
void loteamentos(Contexto& c)
{
    const int porLote = std::max(1, c.p.parcelasPorLote);
    // Rounded up, so the last sold lot may have fewer instalments.
    const int vendidos = (c.p.parcelas + porLote - 1) / porLote;
    const int quadras = 12, lotesPorQuadra = 20;
    // Plans 30 % more lots than must be sold, as only 80 % of them are: 1.3 * 0.8 = 1.04. The
    // minimum is one full subdivision of 12 * 20 = 240 lots.
    const int total = std::max(vendidos * 13 / 10, quadras * lotesPorQuadra);
    // Rounded up to whole subdivisions: 50,000 instalments at 100 per lot need 500 sold lots, so
    // 650 are planned and 3 subdivisions give 720.
    const int subdivisoes = (total + quadras * lotesPorQuadra - 1) / (quadras * lotesPorQuadra);
    const char* nomesLoteamento[] = {"Jardim das Palmeiras", "Residencial Bela Vista", "Parque dos Ipês",
                                     "Recanto do Sol",       "Vila das Acácias",       "Portal da Serra"};
    Gravacao g(c.banco);
    Insercao lot(
        c.banco, QStringLiteral("Loteamento"),
        {"Codigo", "Loteamento", "Bairro", "Endereco", "Cidade", "Estado", "Quadras", "Lotes", "LotesxQuadras"});
    // The six names repeat with a rising number: subdivision 8 uses index 7 % 6 = 1 and 7 / 6 + 1
    // = 2, giving "Residencial Bela Vista 2".
    for (int i = 1; i <= subdivisoes; ++i)
        lot.linha({i, QStringLiteral("%1 %2").arg(QString::fromUtf8(nomesLoteamento[(i - 1) % 6])).arg((i - 1) / 6 + 1),
                   c.s.texto(bairros), QStringLiteral("Estrada Municipal, km %1").arg(c.s.entre(1, 30)),
                   QStringLiteral("Campinas"), QStringLiteral("SP"), double(quadras), double(quadras * lotesPorQuadra),
                   double(lotesPorQuadra)});
    lot.terminar();
    c.r.loteamentos = lot.total();

    Insercao lotes(c.banco, QStringLiteral("Lotes_"),
                   {"Codigo", "Loteamento", "Quadra", "Lote", "Cliente", "Telefone", "Frente", "Fundo", "Valor",
                    "Status", "Corretor", "Endereco", "Area", "Inicio", "Termino", "Entrada", "Cep"});
    Insercao parcelas(c.banco, QStringLiteral("Parcelamento"),
                      {"Codigo", "Lote", "Mes", "Ano", "Pagar", "Pago", "Vencimento", "Dt_pagamento", "Descricao",
                       "Dt_Cadastro", "Barras", "Loteamento", "Quadra", "Parcela", "NossoNumero"});
    Insercao boletos(
        c.banco, QStringLiteral("Boletos"),
        {"Codigo", "Sacado", "Vencimento", "Data", "Documento", "Valor", "Instrucoes", "Pago", "Nossonumero", "Banco"});
    int codigoLote = 0, codigoParcela = 0, restantes = c.p.parcelas;
    for (int sub = 1; sub <= subdivisoes; ++sub) {
        for (int q = 0; q < quadras; ++q) {
            // Blocks are lettered from A, so the 12 blocks end at L.
            const QString quadra = QString(QChar(u'A' + q));
            for (int numero = 1; numero <= lotesPorQuadra; ++numero) {
                ++codigoLote;
                // Once no instalments are left, every remaining lot is written as unsold.
                const bool vendido = restantes > 0 && c.s.chance(80);
                // The last sale takes what remains: with 30 left and 100 per lot, that lot gets 30
                // instalments.
                const int n = vendido ? std::min(porLote, restantes) : 0;
                restantes -= n;
                const int frente = static_cast<int>(c.s.entre(10, 15)), fundo = static_cast<int>(c.s.entre(25, 35));
                // Area times a price of 250 to 600 reais per square metre: 12 x 30 m at 300 is
                // 108,000 reais.
                const qint64 valor = centavosRedondos(frente * fundo * c.s.entre(250, 600));
                const qint64 entrada = vendido ? valor / 10 : 0;
                // Places about two thirds of the instalments in the past. For 100 of them, 66
                // months before June 2025 puts the first on 10 December 2019.
                const QDate inicio = noDia(c.hoje.addMonths(-(n * 2 / 3)), 10);
                const int comprador = c.primeiroComprador + static_cast<int>(c.s.entre(0, c.compradores - 1));
                lotes.linha({codigoLote, double(sub), quadra, double(numero),
                             vendido ? QVariant(double(comprador)) : QVariant(),
                             vendido ? QVariant(telefone(c.s, true)) : QVariant(), double(frente), double(fundo),
                             dinheiro(valor), vendido ? 2.0 : 4.0, double(c.s.entre(1, c.corretores)),
                             QStringLiteral("Rua %1, lote %2").arg(quadra).arg(numero), double(frente * fundo),
                             vendido ? QVariant(inicio) : QVariant(),
                             vendido ? QVariant(inicio.addMonths(n - 1)) : QVariant(), dinheiro(entrada),
                             QStringLiteral("13100-000")});
                // The 10 % down payment is taken off first: 10,800,000 centavos less 1,080,000
                // over 100 instalments gives 97,200 each. An unsold lot has n = 0 and must not
                // reach the division.
                const qint64 prestacao = n > 0 ? (valor - entrada) / n : 0;
                for (int k = 1; k <= n; ++k) {
                    ++codigoParcela;
                    const QDate vencimento = inicio.addMonths(k - 1);
                    // Instalments due in the last five days or later are unpaid. Paid ones were
                    // due at least six days ago, so a payment up to three days late still falls
                    // before today without a cap.
                    const bool pagou = vencimento < c.hoje.addDays(-5) ? c.s.chance(95) : false;
                    QVariant nosso;
                    // Uses what the rents left of the requested boletos, for due dates from 30
                    // days ago to 60 days ahead. c.boletos keeps counting from the rents, so the
                    // codes do not clash in the shared table.
                    if (c.boletos < c.p.boletos && vencimento >= c.hoje.addDays(-30) &&
                        vencimento <= c.hoje.addDays(60) && c.s.chance(30)) {
                        const qint64 numeroBoleto = c.nossoNumero[1]++;
                        nosso = QString::number(numeroBoleto);
                        boletos.linha({int(++c.boletos), double(comprador), vencimento, vencimento.addDays(-15),
                                       double(c.documento[1]++), dinheiro(prestacao),
                                       QStringLiteral("Não receber após o vencimento."), pagou, double(numeroBoleto),
                                       2.0});
                    }
                    const QString barras = QString::number(sub) + QString::number(codigoLote) +
                                           QString::number(numero) + QString::number(k);
                    // An instalment refers to its lot by subdivision, block and lot number
                    // together, not by codigoLote; the number alone repeats in every block. Unlike
                    // a rent, an unpaid instalment stores zero in Pago instead of null.
                    parcelas.linha(
                        {codigoParcela, double(numero), imoveis::NomeDoMes(vencimento.month()),
                         double(vencimento.year()), dinheiro(prestacao), pagou ? dinheiro(prestacao) : dinheiro(0),
                         vencimento, pagou ? QVariant(vencimento.addDays(c.s.entre(-5, 3))) : QVariant(), QString(),
                         inicio, barras.toDouble(), double(sub), quadra, QStringLiteral("%1/%2").arg(k).arg(n), nosso});
                    g.contar(1);
                }
                g.contar(1);
            }
        }
    }
    lotes.terminar();
    parcelas.terminar();
    boletos.terminar();
    g.confirmar();
    c.r.lotes = lotes.total();
    c.r.parcelas = parcelas.total();
    // Covers the boletos of rents and of lots, since both steps advance the same counter.
    c.r.boletos = c.boletos;
}

// Writes the two accounts that the boletos name in their Banco column. It must run after rents and
// lots: the counters then hold the first unused numbers, from which new boletos can continue.
void contasDeBoleto(Contexto& c)
{
    Gravacao g(c.banco);
    Insercao i(c.banco, QStringLiteral("Cfgboleto"),
               {"Codigo", "Carteira", "Instrucoes", "LocalPagamento", "NumeroDocumento", "CodigoCedente",
                "DigitoCedente", "BancoNome", "BancoNumero", "NossoNumero", "Layout", "Agencia", "CodigoAgencia",
                "Conta", "CodigoConta", "NomeCedente", "CnpjCpf", "Convenio", "Especie"});
    const QString cedente = QStringLiteral("Imobiliária Horizonte Ltda.");
    // Account 1, used by the rents, takes its counters from index 0.
    i.linha({1, QStringLiteral("17"), QStringLiteral("Multa de 2% após o vencimento."),
             QStringLiteral("Pagável em qualquer banco até o vencimento"), double(c.documento[0]),
             QStringLiteral("1234567"), QStringLiteral("0"), QStringLiteral("Banco do Brasil"), QStringLiteral("001"),
             double(c.nossoNumero[0]), QStringLiteral("Padrão"), QStringLiteral("3149"), QStringLiteral("6"),
             QStringLiteral("12345"), QStringLiteral("7"), cedente, QStringLiteral("12.345.678/0001-95"),
             QStringLiteral("1234567"), QStringLiteral("DM")});
    // Account 2, used by the lots, takes its counters from index 1.
    i.linha({2, QStringLiteral("RG"), QStringLiteral("Não receber após o vencimento."),
             QStringLiteral("Preferencialmente nas casas lotéricas"), double(c.documento[1]), QStringLiteral("123456"),
             QStringLiteral("3"), QStringLiteral("Caixa Econômica Federal"), QStringLiteral("104"),
             double(c.nossoNumero[1]), QStringLiteral("Padrão"), QStringLiteral("0345"), QStringLiteral("0"),
             QStringLiteral("00098765"), QStringLiteral("4"), cedente, QStringLiteral("12.345.678/0001-95"), QString(),
             QStringLiteral("DM")});
    i.terminar();
    g.confirmar();
}

} // namespace

// Adds quantidade log rows dated between diasAtras and diasAtras + espalhar days before hoje. It
// needs no Contexto and continues after the highest code present, so it can be called several
// times on one database, as gerar does.
void gerarLog(db::Database& banco, quint64 semente, const QDate& hoje, int quantidade, int diasAtras, int espalhar)
{
    // A random source of its own, so the log rows do not depend on how many draws other steps
    // made.
    Sorteio s(semente);
    Gravacao g(banco);
    // Codes given here: on PostgreSQL the AutoInc counter row, updated once per
    // row, slows down a transaction of many thousands of rows.
    int codigo = banco.valor(QStringLiteral("SELECT MAX(codigo) FROM log")).toInt();
    Insercao log(banco, QStringLiteral("log"),
                 {"Codigo", "Usuario", "Data", "Hora", "Tabela", "Operacao", "Referencia", "Campo1", "Campo2"});
    const char* tabelas[] = {"TblCliente", "TblImoveis", "TblCaixa", "TblParcelamento", "TblContas", "TblBoletos"};
    for (int i = 0; i < quantidade; ++i) {
        // A negative espalhar counts as zero, which puts all rows on one day. Times fall between
        // 08:00 and 18:59.
        log.linha({++codigo, s.texto({"ana", "bruno", "carla", "diego"}),
                   hoje.addDays(-diasAtras - s.entre(0, std::max(0, espalhar))),
                   QTime(static_cast<int>(s.entre(8, 18)), static_cast<int>(s.entre(0, 59))),
                   QString::fromLatin1(tabelas[s.entre(0, 5)]), s.texto({"Salvar", "Excluir"}),
                   QString::number(s.entre(1, 50000)), s.texto(nomes), s.texto(sobrenomes)});
        g.contar(1);
    }
    log.terminar();
    g.confirmar();
}

// Creates the tables if needed, refuses a database that already has people, and then runs the
// steps. progresso may be empty; otherwise it is told the name of each step before that step
// starts.
Resumo gerar(db::Database& banco, const Parametros& p, const std::function<void(const QString&)>& progresso)
{
    auto passo = [&](const char* nome) {
        if (progresso)
            progresso(QString::fromUtf8(nome));
    };
    passo("Estrutura do banco");
    dmbanco::criarSeVazio(banco);
    // The steps number their rows from fixed codes, so they would collide with existing records.
    // The check has to follow criarSeVazio, as the table may not exist before it.
    if (banco.valor(QStringLiteral("SELECT COUNT(*) FROM clientes")).toLongLong() > 0)
        throw db::Erro(
            db::TipoErro::Comando,
            QStringLiteral("O banco de dados já tem pessoas cadastradas: o gerador só preenche um banco novo."));
    // Without a valid p.hoje the current date is used and the data shifts from day to day; a fixed
    // date together with the seed is needed to compare runs.
    Contexto c{banco, p, p.hoje.isValid() ? p.hoje : QDate::currentDate(), Sorteio(p.semente), {}};
    passo("Listas, corretores e condomínios");
    listas(c);
    passo("Pessoas");
    pessoas(c);
    passo("Imóveis, aluguéis e comissões");
    imoveisEAlugueis(c);
    passo("Caixa e contas");
    caixaEContas(c);
    passo("Loteamentos, lotes e parcelas");
    loteamentos(c);
    passo("Contas de boleto");
    contasDeBoleto(c);
    passo("Log");
    // Recent rows, from today back to 89 days ago. The seed differs from the one below so that the
    // two sets are not drawn alike.
    gerarLog(banco, p.semente + 1, c.hoje, p.log, 0, 89);
    // Old rows, from 91 to 691 days ago, leaving day 90 itself without any row from either call.
    gerarLog(banco, p.semente + 2, c.hoje, p.logAntigo, 91, 600);
    c.r.log = p.log + p.logAntigo;
    return c.r;
}

} // namespace gerador
