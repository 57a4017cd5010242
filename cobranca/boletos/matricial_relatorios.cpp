#include "cobranca/boletos/matricial_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/banda.h"
#include "platform/report/elementos.h"
#include "platform/report/elementos_ricos.h"
#include "platform/report/fonte.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"

#include <array>
#include <cmath>

namespace matricial {

namespace {

namespace Mg = campos::Margens;
namespace Mt = campos::Matricial;

// Columns of the slips' query.
namespace col {
constexpr auto NossoNumero = "nossonumero";
constexpr auto Data = "data";
constexpr auto Vencimento = "vencimento";
constexpr auto Documento = "documento";
constexpr auto Valor = "valor";
constexpr auto Instrucoes = "instrucoes";
constexpr auto Nome = "nome";
constexpr auto Endereco = "endereco";
constexpr auto Bairro = "bairro";
constexpr auto Cep = "cep";
constexpr auto Cidade = "cidade";
constexpr auto Uf = "uf";
} // namespace col

struct Desenho {
    const char* nome;
    QPointF lugar; // report pixels
    QSizeF tamanho;
    const char* coluna;
};

// The design: the items' places when no row moves them.
const std::array<Desenho, QuantidadeItens> desenho{{
    {"Data Documento", {19, 76}, {110, 18}, col::Data},
    {"Número Documento", {132, 76}, {120, 18}, col::Documento},
    {"Vencimento", {570, 19}, {110, 18}, col::Vencimento},
    {"Sacado", {19, 265}, {420, 18}, col::Nome},
    {"Valor", {570, 76}, {110, 18}, col::Valor},
    {"Instruções", {19, 113}, {530, 120}, col::Instrucoes},
    {"Endereço", {19, 284}, {420, 18}, col::Endereco},
    {"Bairro", {19, 303}, {200, 18}, col::Bairro},
    {"Cep", {230, 303}, {90, 18}, col::Cep},
    {"Cidade", {330, 303}, {200, 18}, col::Cidade},
    {"Uf", {540, 303}, {30, 18}, col::Uf},
}};

QString n(const char* c)
{
    return QString::fromUtf8(c);
}

class DadosBoletos final : public relatorio::FonteDados {
public:
    explicit DadosBoletos(QList<BoletoMatricial> b) : m_b(std::move(b)) {}
    void primeiro() override { m_i = 0; }
    void proximo() override
    {
        if (m_i < m_b.size())
            ++m_i;
    }
    bool fim() const override { return m_i >= m_b.size(); }
    QVariant valor(const QString& campo) const override
    {
        if (fim())
            return {};
        const BoletoMatricial& b = m_b[m_i];
        const QByteArray c = campo.toLatin1();
        if (c == col::NossoNumero)
            return QString::number(b.nossoNumero, 'f', 0);
        if (c == col::Data)
            return b.data;
        if (c == col::Vencimento)
            return b.vencimento;
        if (c == col::Documento)
            return QString::number(b.documento, 'f', 0);
        if (c == col::Valor)
            return b.valor;
        if (c == col::Instrucoes) {
            QString t = b.instrucoes;
            return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        if (c == col::Nome)
            return b.nome;
        if (c == col::Endereco)
            return b.endereco;
        if (c == col::Bairro)
            return b.bairro;
        if (c == col::Cep)
            return b.cep;
        if (c == col::Cidade)
            return b.cidade;
        if (c == col::Uf)
            return b.uf;
        return {};
    }

private:
    QList<BoletoMatricial> m_b;
    qsizetype m_i = 0;
};

} // namespace

QString nomeItem(Item item)
{
    return n(desenho[size_t(item)].nome);
}

QPointF posicaoDesenho(Item item)
{
    return desenho[size_t(item)].lugar;
}

QList<QPointF> posicoes(const QList<Posicao>& linhas)
{
    QList<QPointF> r;
    for (int i = 0; i < QuantidadeItens; ++i) {
        QPointF p = desenho[size_t(i)].lugar;
        const QString nome = n(desenho[size_t(i)].nome);
        for (const Posicao& l : linhas)
            if (l.campo.trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
                p = QPointF(relatorio::pixelsDeMm(l.esquerdo), relatorio::pixelsDeMm(l.topo));
                break;
            }
        r << p;
    }
    return r;
}

std::optional<Margens> lerMargens(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT folhalargura, folhaaltura, margemsuperior, margeminferior, "
                                      "margemesquerda, margemdireita FROM margens ORDER BY codigo"));
    q.open();
    if (q.eof())
        return std::nullopt;
    return Margens{q.campo(n(Mg::FolhaLargura)).asFloat(),   q.campo(n(Mg::FolhaAltura)).asFloat(),
                   q.campo(n(Mg::MargemSuperior)).asFloat(), q.campo(n(Mg::MargemInferior)).asFloat(),
                   q.campo(n(Mg::MargemEsquerda)).asFloat(), q.campo(n(Mg::MargemDireita)).asFloat()};
}

QList<Posicao> lerPosicoes(db::Database& banco)
{
    db::Query q(banco, QStringLiteral("SELECT campo, topo, esquerdo FROM matricial ORDER BY codigo"));
    q.open();
    QList<Posicao> r;
    for (; !q.eof(); q.next())
        r << Posicao{q.campo(n(Mt::Campo)).asString(), q.campo(n(Mt::Topo)).asInteger(),
                     q.campo(n(Mt::Esquerdo)).asInteger()};
    return r;
}

QList<BoletoMatricial> lerBoletos(db::Database& banco, qint64 de, qint64 ate)
{
    db::Query q(banco, QStringLiteral("SELECT b.nossonumero AS nossonumero, b.data AS data, b.vencimento AS "
                                      "vencimento, b.documento AS documento, b.valor AS valor, b.instrucoes AS "
                                      "instrucoes, c.nome AS nome, c.endereco AS endereco, c.bairro AS bairro, "
                                      "c.cep AS cep, c.cidade AS cidade, c.uf AS uf FROM boletos b LEFT JOIN "
                                      "clientes c ON c.codigo = b.sacado WHERE b.nossonumero >= ? AND "
                                      "b.nossonumero <= ? ORDER BY b.nossonumero, b.codigo"));
    q.addBindValue(double(de));
    q.addBindValue(double(ate));
    q.open();
    QList<BoletoMatricial> r;
    auto texto = [&](const char* c) { return q.campo(QString::fromLatin1(c)).asString(); };
    auto data = [&](const char* c) {
        const QVariant v = q.campo(QString::fromLatin1(c)).value();
        return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    };
    for (; !q.eof(); q.next())
        r << BoletoMatricial{q.campo(QString::fromLatin1(col::NossoNumero)).asFloat(),
                             data(col::Data),
                             data(col::Vencimento),
                             q.campo(QString::fromLatin1(col::Documento)).asFloat(),
                             q.campo(QString::fromLatin1(col::Valor)).asFloat(),
                             texto(col::Instrucoes),
                             texto(col::Nome),
                             texto(col::Endereco),
                             texto(col::Bairro),
                             texto(col::Cep),
                             texto(col::Cidade),
                             texto(col::Uf)};
    return r;
}

std::unique_ptr<relatorio::Relatorio> montarRelatorio(const Margens& m, const QList<Posicao>& linhas,
                                                      const QList<BoletoMatricial>& boletos)
{
    auto r = std::make_unique<relatorio::Relatorio>();
    r->titulo = QStringLiteral("Boleto Matricial");
    r->papel = relatorio::Papel::personalizado(m.folhaLargura, m.folhaAltura);
    r->papel.margens = QMarginsF(m.esquerda, m.superior, m.direita, m.inferior);
    r->fontePadrao = relatorio::Fonte(QStringLiteral("Courier New"), 10);
    r->definirDados(std::make_unique<DadosBoletos>(boletos));
    // One band per slip: the height of the printable sheet.
    const double alturaMm = std::max(10.0, m.folhaAltura - m.superior - m.inferior);
    relatorio::Banda& banda = r->detalhe(std::max(1.0, std::floor(relatorio::pixelsDeMm(alturaMm) - 1.0)));
    const QList<QPointF> lugares = posicoes(linhas);
    for (int i = 0; i < QuantidadeItens; ++i) {
        const Desenho& d = desenho[size_t(i)];
        const QRectF geo(lugares[i], d.tamanho);
        if (Item(i) == Item::Instrucoes) {
            banda.campo(geo, QString::fromLatin1(d.coluna)).quebrarLinhas();
        } else {
            auto& t = banda.campo(geo, QString::fromLatin1(d.coluna));
            if (Item(i) == Item::Valor)
                t.moeda().alinhar(Qt::AlignRight);
        }
    }
    return r;
}

} // namespace matricial
