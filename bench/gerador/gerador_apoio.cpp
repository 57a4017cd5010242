/*
 * Supplies the draw, write and formatting helpers that fill a database with made-up rows. Rows
 * gather in memory and go out as multi-row INSERT commands, while a separate object holds the
 * transaction and commits as the reported row counts add up. The two share only the database, so
 * the caller must report its rows itself, flush the last partial batch and then confirm. Document
 * numbers, phones and postcodes take their digits from the caller's Sorteio, so each call moves
 * its sequence on and changes what later draws give.
 */
#include "bench/gerador/gerador_p.h"

#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"

#include <algorithm>

namespace gerador::interno {

// Takes one draw per digit and returns text, so leading zeros survive. Zero or a negative n gives
// an empty string.
QString Sorteio::digitos(int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += QChar(u'0' + static_cast<char16_t>(entre(0, 9)));
    return r;
}

// ---- batched inserts ---------------------------------------------------------

Insercao::Insercao(db::Database& banco, const QString& tabela, const QStringList& colunas)
    : m_banco(banco), m_tabela(tabela), m_colunas(colunas)
{
    // Well inside SQLite's limit of bound values per statement.
    m_porComando = std::max(1, std::min(400, 20000 / static_cast<int>(colunas.size())));
}

// Does not flush: rows still pending are dropped unless terminar() ran first.
Insercao::~Insercao() = default;

void Insercao::linha(QVariantList valores)
{
    Q_ASSERT(valores.size() == m_colunas.size());
    // Appends the elements one by one, not the list as a single value, so the pending values stay
    // flat in the order of the placeholders.
    m_pendentes << valores;
    if (++m_linhasPendentes == m_porComando)
        gravar();
}

// Sends the last, partly filled batch. With nothing pending it does nothing, as an INSERT needs at
// least one group of values; total() covers all rows only after this.
void Insercao::terminar()
{
    if (m_linhasPendentes > 0)
        gravar();
}

void Insercao::gravar()
{
    QStringList cols;
    for (const QString& c : m_colunas)
        cols << db::identificador(c);
    // One group per row: three columns give (?,?,?), and two pending rows repeat it as
    // (?,?,?),(?,?,?).
    const QString uma =
        QLatin1Char('(') + QStringList(m_colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(db::identificador(m_tabela), cols.join(QLatin1Char(',')),
                                 QStringList(m_linhasPendentes, uma).join(QLatin1Char(',')));
    m_banco.executar(sql, m_pendentes);
    // Counted and cleared only once the command has returned, so total() never includes rows still
    // waiting.
    m_total += m_linhasPendentes;
    m_pendentes.clear();
    m_linhasPendentes = 0;
}

// ---- transactions ------------------------------------------------------------

Gravacao::Gravacao(db::Database& banco) : m_banco(banco)
{
    m_tx.emplace(m_banco);
}

// Destroying an unconfirmed object undoes only the rows since the last commit; batches already
// committed by contar() stay.
Gravacao::~Gravacao() = default;

void Gravacao::contar(qint64 linhas)
{
    m_desde += linhas;
    // Tested after adding, so a commit can cover more than 50000 rows: 49900 counted plus a batch
    // of 400 commits at 50300.
    if (m_desde >= 50000) {
        m_tx->confirmar();
        m_tx.reset();
        m_tx.emplace(m_banco);
        m_desde = 0;
    }
}

// Ends the work for good: m_tx is left empty, so neither this nor contar() may be called
// afterwards.
void Gravacao::confirmar()
{
    m_tx->confirmar();
    m_tx.reset();
}

// ---- documents and contacts --------------------------------------------------

namespace {

// Weights run from the rightmost digit, starting at pesoInicial and returning to 2 after
// pesoMaximo. Remainders 0 and 1 give 0, because 11 minus them would not fit one digit.
int digitoMod11(const QString& base, int pesoInicial, int pesoMaximo)
{
    int soma = 0;
    int peso = pesoInicial;
    for (int i = base.size() - 1; i >= 0; --i) {
        soma += base.at(i).digitValue() * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

QString cpf(Sorteio& s)
{
    QString n = s.digitos(9);
    // The second digit is computed over the first as well, so the order matters. For 111111111 the
    // sum is 54, remainder 10, digit 1; then 65, remainder 10, digit 1 again.
    n += QString::number(digitoMod11(n, 2, 11));
    n += QString::number(digitoMod11(n, 2, 11));
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3) + QLatin1Char('-') + n.mid(9);
}

QString cnpj(Sorteio& s)
{
    // Eight drawn digits plus the fixed branch 0001 make twelve; their weights pass 9 and start
    // again at 2.
    QString n = s.digitos(8) + QStringLiteral("0001");
    n += QString::number(digitoMod11(n, 2, 9));
    n += QString::number(digitoMod11(n, 2, 9));
    return n.left(2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('.') + n.mid(5, 3) + QLatin1Char('/') +
           n.mid(8, 4) + QLatin1Char('-') + n.mid(12);
}

QString telefone(Sorteio& s, bool celular)
{
    const QString ddd = QString::number(s.entre(11, 19));
    // A mobile number has nine digits starting with 9, a landline eight starting with 3.
    return celular ? QStringLiteral("(%1)9%2-%3").arg(ddd, s.digitos(4), s.digitos(4))
                   : QStringLiteral("(%1)3%2-%3").arg(ddd, s.digitos(3), s.digitos(4));
}

QString cep(Sorteio& s)
{
    // The padding keeps the total at eight digits: 7 becomes 07, giving the form 07.123-456.
    const QString n = QString::number(s.entre(1, 19)).rightJustified(2, QLatin1Char('0')) + s.digitos(6);
    return n.left(2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('-') + n.mid(5);
}

// ---- word lists --------------------------------------------------------------

const QList<const char*> nomes = {
    "Ana",      "Beatriz", "Camila",   "Daniela",  "Eduarda",   "Fernanda", "Gabriela", "Helena",  "Isabela",
    "Juliana",  "Larissa", "Mariana",  "Natália",  "Patrícia",  "Renata",   "Sofia",    "Tatiana", "Vanessa",
    "Aline",    "Cláudia", "Antônio",  "Bruno",    "Carlos",    "Diego",    "Eduardo",  "Fábio",   "Gustavo",
    "Henrique", "Igor",    "João",     "Leonardo", "Marcelo",   "Nelson",   "Otávio",   "Paulo",   "Rafael",
    "Sérgio",   "Thiago",  "Vinícius", "José",     "Luís",      "André",    "Rodrigo",  "Márcio",  "Adriana",
    "Simone",   "Luciana", "Roberto",  "Ricardo",  "Sebastião",
};

// The header's extern declaration gives this const list external linkage. Sorteio::texto() decodes
// entries as UTF-8, so accented literals must be compiled as UTF-8.
const QList<const char*> sobrenomes = {
    "Silva",     "Santos",    "Oliveira", "Souza",   "Rodrigues", "Ferreira", "Alves",      "Pereira",
    "Lima",      "Gomes",     "Costa",    "Ribeiro", "Martins",   "Carvalho", "Almeida",    "Lopes",
    "Soares",    "Fernandes", "Vieira",   "Barbosa", "Rocha",     "Dias",     "Nascimento", "Andrade",
    "Moreira",   "Nunes",     "Marques",  "Machado", "Mendes",    "Freitas",  "Cardoso",    "Ramos",
    "Gonçalves", "Santana",   "Teixeira", "Araújo",  "Pinto",     "Correia",  "Cavalcanti", "Brandão",
};

const QList<const char*> empresas = {
    "Comercial",   "Distribuidora", "Construtora", "Padaria", "Auto Peças",  "Farmácia",    "Papelaria",  "Mercado",
    "Transportes", "Contabilidade", "Clínica",     "Oficina", "Restaurante", "Imobiliária", "Engenharia",
};

// A pick depends on the list's length and order, so adding, removing or moving an entry changes
// the rows a seed gives.
const QList<const char*> ruas = {
    "Rua das Flores",       "Rua XV de Novembro",        "Avenida Brasil",        "Rua Sete de Setembro",
    "Rua Tiradentes",       "Avenida Paulista",          "Rua São Bento",         "Rua Barão de Jaguara",
    "Rua Dom Pedro II",     "Rua José Bonifácio",        "Avenida Independência", "Rua Santa Cruz",
    "Rua Marechal Deodoro", "Rua Rui Barbosa",           "Rua Castro Alves",      "Avenida Getúlio Vargas",
    "Rua Duque de Caxias",  "Rua Voluntários da Pátria", "Rua Coronel Quirino",   "Rua Benjamin Constant",
    "Alameda dos Ipês",     "Rua dos Jacarandás",        "Travessa da Matriz",    "Rua do Comércio",
};

const QList<const char*> bairros = {
    "Centro",        "Jardim América",   "Vila Nova",          "Cambuí",           "Bela Vista",
    "Jardim Europa", "Vila Industrial",  "Parque das Árvores", "Jardim Paulista",  "Vila Mariana",
    "Santa Cecília", "Botafogo",         "Taquaral",           "Jardim Guanabara", "Vila Rica",
    "Nova Campinas", "Jardim Primavera", "São Bernardo",       "Castelo",          "Bosque",
};

// City and state sit in one entry so that a single draw keeps them matched.
const QList<Cidade> cidades = {
    {"Campinas", "SP"},       {"São Paulo", "SP"},       {"Jundiaí", "SP"},   {"Valinhos", "SP"},   {"Vinhedo", "SP"},
    {"Sumaré", "SP"},         {"Indaiatuba", "SP"},      {"Americana", "SP"}, {"Piracicaba", "SP"}, {"Limeira", "SP"},
    {"Belo Horizonte", "MG"}, {"Poços de Caldas", "MG"}, {"Curitiba", "PR"},  {"Londrina", "PR"},
};

const QList<const char*> profissoes = {
    "Professor(a)", "Engenheiro(a)", "Comerciante",   "Advogado(a)",          "Médico(a)",
    "Autônomo(a)",  "Bancário(a)",   "Aposentado(a)", "Analista de sistemas", "Contador(a)",
    "Vendedor(a)",  "Enfermeiro(a)", "Motorista",
};

const QList<const char*> estadosCivis = {"Solteiro(a)", "Casado(a)", "Divorciado(a)", "Viúvo(a)"};

} // namespace gerador::interno
