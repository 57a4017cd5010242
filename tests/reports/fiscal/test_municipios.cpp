// The municipality tables: the IBGE list shipped with the program and its
// installation, the look-up by name (case, accents, apostrophes, homonyms in
// other states), and the import of an official list by an administrator,
// which replaces the table whole or leaves it as it was.
#include "modelo/sementes_referencias.h"
#include "platform/text/win1252.h"
#include "reports/dimob/municipios.h"
#include "tests/reports/fiscal/banco_fiscal.h"
#include "tests/support/util.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

namespace {

using namespace fiscalteste;
using fiscal::ListaMunicipios;
using fiscal::TabelaMunicipios;

// A few lines as the official municipality table of the federal government
// is published (code of the tax authority, IBGE code, names, state). A test
// list: the codes serve the tests.
const char kListaOficial[] =
    "CÓDIGO DO MUNICÍPIO - TOM;CÓDIGO DO MUNICÍPIO - IBGE;MUNICÍPIO - TOM;MUNICÍPIO - IBGE;UF\n"
    "7107;3550308;SAO PAULO;São Paulo;SP\n"
    "6001;3304557;RIO DE JANEIRO;Rio de Janeiro;RJ\n"
    "\"7003\";\"3545803\";\"SANTA BARBARA D'OESTE\";\"Santa Bárbara d'Oeste\";\"SP\"\n"
    "0643;1200013;ACRELANDIA;Acrelândia;AC\n"
    "linha sem código;;;\n";

TEST(ListaIbge, TemOsMunicipiosDoPaisComSeteDigitos)
{
    const auto lista = esquema::municipiosIbge();
    EXPECT_EQ(lista.size(), 5570);
    QSet<QString> codigos, estados;
    for (const char* uf : {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                           "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"})
        estados.insert(fiscal::codigoUfIbge(QString::fromLatin1(uf)));
    EXPECT_EQ(estados.size(), 27);
    for (const auto& m : lista) {
        EXPECT_EQ(m.codigo.size(), 7) << m.municipio.toStdString();
        EXPECT_TRUE(estados.contains(m.codigo.left(2))) << m.codigo.toStdString();
        codigos.insert(m.codigo);
    }
    EXPECT_EQ(codigos.size(), lista.size());
    QList<fiscal::Municipio> l;
    for (const auto& m : lista)
        l.append({m.municipio, m.codigo, QString()});
    const TabelaMunicipios ibge(l);
    EXPECT_EQ(ibge.codigo(QStringLiteral("São Paulo")), QStringLiteral("3550308"));
    EXPECT_EQ(ibge.codigo(QStringLiteral("SANTA BÁRBARA D'OESTE")), QStringLiteral("3545803"));
    EXPECT_EQ(ibge.codigo(QStringLiteral("Brasília")), QStringLiteral("5300108"));
    // "Bom Jesus" exists in several states: the state chooses.
    EXPECT_EQ(ibge.codigo(QStringLiteral("Bom Jesus"), QStringLiteral("RS")), QStringLiteral("4302303"));
    EXPECT_EQ(ibge.codigo(QStringLiteral("Bom Jesus"), QStringLiteral("pi")), QStringLiteral("2201903"));
    EXPECT_FALSE(ibge.codigo(QStringLiteral("Cidade Que Não Existe")).has_value());
}

TEST(ListaOficial, LeCodigoENomeDeCadaLinha)
{
    QString erro;
    const auto l = fiscal::lerListaMunicipios(QByteArray(kListaOficial), 4, &erro);
    ASSERT_TRUE(l.has_value()) << erro.toStdString();
    ASSERT_EQ(l->size(), 4);
    EXPECT_EQ(l->at(0).nome, "SAO PAULO");
    EXPECT_EQ(l->at(0).codigo, "7107");
    EXPECT_EQ(l->at(2).nome, "SANTA BARBARA D'OESTE");
    EXPECT_EQ(l->at(2).codigo, "7003");
    EXPECT_EQ(l->at(3).codigo, "0643");

    // The same list in Windows-1252, with tabs, and a simple "name,code" list.
    const QByteArray ansi = win1252::codificar(QStringLiteral("Município\tCódigo\nSão Paulo\t7107\n"));
    const auto l2 = fiscal::lerListaMunicipios(ansi, 4, nullptr);
    ASSERT_TRUE(l2.has_value());
    ASSERT_EQ(l2->size(), 1);
    EXPECT_EQ(l2->at(0).nome, QStringLiteral("São Paulo"));
    const auto l3 = fiscal::lerListaMunicipios("Campinas,6291\r\nSantos,7071\r\n", 4, nullptr);
    ASSERT_TRUE(l3.has_value());
    EXPECT_EQ(l3->size(), 2);
    EXPECT_EQ(l3->at(1).nome, "Santos");

    const auto vazio = fiscal::lerListaMunicipios("nada aqui\n1;2;3\n", 4, &erro);
    EXPECT_FALSE(vazio.has_value());
    EXPECT_FALSE(erro.isEmpty());
}

template <typename B>
class Municipios : public BancoFiscal<B> {};
TYPED_TEST_SUITE(Municipios, Backends, NomesBackends);

TYPED_TEST(Municipios, ListaDoIbgeInstaladaUmaVez)
{
    auto& b = *this->banco;
    // A new database comes with the list; an emptied table gets it again, once.
    EXPECT_EQ(b.contar(QStringLiteral("Municipios_ibge")), 5570);
    EXPECT_EQ(esquema::instalarReferencias(b.db()), 0);
    b.db().executar(QStringLiteral("DELETE FROM municipios_ibge"));
    EXPECT_EQ(esquema::instalarReferencias(b.db()), 5570);
    EXPECT_EQ(b.contar(QStringLiteral("Municipios_ibge")), 5570);
    EXPECT_EQ(esquema::instalarReferencias(b.db()), 0);
    EXPECT_EQ(b.contar(QStringLiteral("Municipios_ibge")), 5570);
    const auto t = TabelaMunicipios::carregar(b.db(), ListaMunicipios::Ibge);
    EXPECT_EQ(t.codigo(QStringLiteral("São Paulo"), QStringLiteral("SP")), QStringLiteral("3550308"));
    EXPECT_EQ(t.codigo(QStringLiteral("Mãe d'Água")), QStringLiteral("2508703"));
}

TYPED_TEST(Municipios, ImportacaoSubstituiATabelaInteira)
{
    auto& b = *this->banco;
    b.municipio(QStringLiteral("Antiga"), QStringLiteral("1"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("TABMUN.csv"));
    nivotest::escreverArquivo(arquivo, QByteArray(kListaOficial));
    const auto r = fiscal::importarMunicipios(b.db(), arquivo, ListaMunicipios::Dimob);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 4);
    EXPECT_EQ(b.contar(QStringLiteral("municipios")), 4);
    const auto t = TabelaMunicipios::carregar(b.db(), ListaMunicipios::Dimob);
    EXPECT_EQ(t.codigo(QStringLiteral("São Paulo")), QStringLiteral("7107"));
    EXPECT_EQ(t.codigo(QStringLiteral("Santa Bárbara d'Oeste")), QStringLiteral("7003"));
    EXPECT_FALSE(t.codigo(QStringLiteral("Antiga")).has_value());
}

// A list saved partly in UTF-8 and partly in Windows-1252 would store "SÃ£o
// Paulo" beside "Conceição": refused naming the line, the table as it was;
// the same list saved again as one encoding is imported.
TYPED_TEST(Municipios, ListaNemUtf8NemAnsiRecusadaComALinha)
{
    auto& b = *this->banco;
    b.municipio(QStringLiteral("Antiga"), QStringLiteral("1"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("TABMUN.csv"));
    const QString utf8 = QStringLiteral("São Paulo;7107;SP\n");
    const QString ansi = QStringLiteral("Conceição do Araguaia;0447;PA\n");
    nivotest::escreverArquivo(arquivo, utf8.toUtf8() + win1252::codificar(ansi));
    const auto r = fiscal::importarMunicipios(b.db(), arquivo, ListaMunicipios::Dimob);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Nada foi importado. Linha 2 do arquivo: o arquivo mistura duas "
                                                 "codificações")))
        << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 0);
    EXPECT_EQ(b.contar(QStringLiteral("municipios")), 1);

    for (const QByteArray& deNovo : {(utf8 + ansi).toUtf8(), win1252::codificar(utf8 + ansi)}) {
        nivotest::escreverArquivo(arquivo, deNovo);
        const auto ok = fiscal::importarMunicipios(b.db(), arquivo, ListaMunicipios::Dimob);
        EXPECT_TRUE(ok.erro.isEmpty()) << ok.erro.toStdString();
        EXPECT_EQ(ok.linhas, 2);
        const auto t = TabelaMunicipios::carregar(b.db(), ListaMunicipios::Dimob);
        EXPECT_EQ(t.codigo(QStringLiteral("Conceição do Araguaia"), QStringLiteral("PA")), QStringLiteral("0447"));
        EXPECT_EQ(t.codigo(QStringLiteral("São Paulo"), QStringLiteral("SP")), QStringLiteral("7107"));
        EXPECT_EQ(b.db()
                      .valor(QStringLiteral("SELECT municipio FROM municipios WHERE cod_municipio = ?"),
                             {QStringLiteral("0447")})
                      .toString(),
                  QStringLiteral("Conceição do Araguaia"));
    }
}

TYPED_TEST(Municipios, ArquivoSemLinhasUteisNaoMudaNada)
{
    auto& b = *this->banco;
    b.municipio(QStringLiteral("Antiga"), QStringLiteral("1"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ruim.csv"));
    nivotest::escreverArquivo(arquivo, "isto não é uma lista\n");
    const auto r = fiscal::importarMunicipios(b.db(), arquivo, ListaMunicipios::Dimob);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(r.linhas, 0);
    EXPECT_EQ(b.contar(QStringLiteral("municipios")), 1);
    const auto ausente =
        fiscal::importarMunicipios(b.db(), pasta.filePath(QStringLiteral("x.csv")), ListaMunicipios::Dimob);
    EXPECT_TRUE(ausente.erro.startsWith(QStringLiteral("Não foi possível abrir"))) << ausente.erro.toStdString();
    EXPECT_EQ(b.contar(QStringLiteral("municipios")), 1);
}

} // namespace
