#include "tests/rentals/banco_alugueis.h"

#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "tests/support/pg.h"

#include <cmath>

namespace alugteste {

namespace {

const db::DefTabela& def(const char* objeto)
{
    const db::DefTabela* d = esquema::porObjeto(QString::fromLatin1(objeto));
    if (!d)
        throw std::logic_error(objeto);
    return *d;
}

} // namespace

bool pgDisponivel()
{
    return nivotest::pgDisponivel();
}

Banco::Banco(bool pg) : BancoNovo(pg)
{
    // The brokers too: the property's broker-name lookup reads them.
    for (const char* objeto : {"TblCorretores", "TblImoveis", "TblAlugueis", "TblC_Debitos"}) {
        db().criarTabela(def(objeto));
        db().criarIndices(def(objeto));
    }
    m_imoveis = std::make_unique<db::Table>(db(), def("TblImoveis"));
    m_alugueis = std::make_unique<db::Table>(db(), def("TblAlugueis"));
    m_cDebitos = std::make_unique<db::Table>(db(), def("TblC_Debitos"));
    m_imoveis->open();
    m_alugueis->open();
    m_cDebitos->open();
}

Banco::~Banco()
{
    m_imoveis.reset();
    m_alugueis.reset();
    m_cDebitos.reset();
}

void inserirImovel(db::Table& t, const Imovel& im)
{
    ASSERT_TRUE(t.append());
    t.campo(QStringLiteral("Codigo")).setAsFloat(static_cast<double>(im.codigo));
    t.campo(QStringLiteral("Valor")).setAsCurrency(im.valor);
    if (im.vencimento)
        t.campo(QStringLiteral("Vencimento")).setAsFloat(*im.vencimento);
    if (im.inicio.isValid())
        t.campo(QStringLiteral("Inicio")).setAsDate(im.inicio);
    if (im.fim.isValid())
        t.campo(QStringLiteral("Fim")).setAsDate(im.fim);
    t.campo(QStringLiteral("Porcentagem")).setAsFloat(im.porcentagem);
    t.campo(QStringLiteral("Primeiro")).setAsFloat(im.primeiro);
    t.campo(QStringLiteral("Iptu")).setAsCurrency(im.iptu);
    if (im.condominio)
        t.campo(QStringLiteral("Condominio")).setAsCurrency(*im.condominio);
    t.campo(QStringLiteral("Adiantado")).setAsBoolean(im.adiantado);
    ASSERT_TRUE(t.post());
    ASSERT_TRUE(t.locate(QStringLiteral("Codigo"), static_cast<double>(im.codigo)));
}

QList<Linha> lerLinhas(db::Database& banco, qint64 imovel)
{
    QList<Linha> linhas;
    db::Query a(banco, QStringLiteral("SELECT * FROM alugueis WHERE imovel = ? ORDER BY codigo"));
    a.setTipos(def("TblAlugueis"));
    a.addBindValue(static_cast<double>(imovel));
    a.open();
    db::Query c(banco, QStringLiteral("SELECT * FROM c_debitos WHERE codigo = ?"));
    c.setTipos(def("TblC_Debitos"));
    for (; !a.eof(); a.next()) {
        Linha l;
        l.parcela = a.campo(QStringLiteral("Parcela")).asString();
        l.ano = a.campo(QStringLiteral("Ano")).asInteger();
        l.mes = a.campo(QStringLiteral("Mes")).asString();
        l.vencimento = a.campo(QStringLiteral("Vencimento")).asDate();
        l.pagar = a.campo(QStringLiteral("Pagar")).asCurrency();
        if (!a.campo(QStringLiteral("Iptu")).isNull())
            l.iptu = a.campo(QStringLiteral("Iptu")).asCurrency();
        l.descricao = a.campo(QStringLiteral("Descricao")).asString();
        l.barras = QString::number(std::llround(a.campo(QStringLiteral("Barras")).asFloat()));
        if (!a.campo(QStringLiteral("Cond")).isNull())
            l.cond = a.campo(QStringLiteral("Cond")).asCurrency();
        l.dtCadastro = a.campo(QStringLiteral("Dt_Cadastro")).asDate();
        const double codigo = a.campo(QStringLiteral("Cod_CDebito")).asFloat();
        c.close();
        c.clearBinds();
        c.addBindValue(static_cast<qint64>(std::llround(codigo)));
        c.open();
        if (!c.eof()) {
            l.comissaoEncontrada = true;
            l.comissao = c.campo(QStringLiteral("Valor")).asCurrency();
            l.comissaoImovel = std::llround(c.campo(QStringLiteral("Imovel")).asFloat());
            l.comissaoAno = c.campo(QStringLiteral("Ano")).asInteger();
            l.comissaoMes = c.campo(QStringLiteral("Mes")).asString();
            l.comissaoVencimento = c.campo(QStringLiteral("Vencimento")).asDate();
            l.comissaoDescricao = c.campo(QStringLiteral("Descricao")).asString();
            l.comissaoCredito = c.campo(QStringLiteral("Credito")).asBoolean();
        }
        linhas.append(l);
    }
    return linhas;
}

qint64 contar(db::Database& banco, const QString& tabela)
{
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM ") + db::identificador(tabela)).toLongLong();
}

Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromUtf8(texto));
}

} // namespace alugteste
