// Sanity of the schema registry: the checks catch transcription faults (a
// misspelt field in a key, an index or a lookup, a string without size, a
// duplicated column) without restating the column lists.
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <gtest/gtest.h>

#include "modelo/esquema.h"

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

const db::DefCampo* campoGuardado(const db::DefTabela& t, const QString& nome)
{
    const db::DefCampo* c = t.campo(nome);
    return c && c->tipo != db::TipoCampo::Lookup ? c : nullptr;
}

TEST(Esquema, CadaTabelaTemObjetoNomeECampos)
{
    const auto& tabelas = esquema::tabelas();
    ASSERT_FALSE(tabelas.isEmpty());
    QSet<QString> objetos, nomes;
    for (const auto& t : tabelas) {
        SCOPED_TRACE(s(t.tabela));
        EXPECT_TRUE(t.objeto.startsWith(QLatin1String("Tbl"))) << s(t.objeto);
        EXPECT_FALSE(t.tabela.isEmpty());
        EXPECT_FALSE(t.campos.isEmpty());
        EXPECT_FALSE(objetos.contains(t.objeto.toLower())) << "objeto repetido " << s(t.objeto);
        EXPECT_FALSE(nomes.contains(t.tabela.toLower())) << "tabela repetida";
        objetos.insert(t.objeto.toLower());
        nomes.insert(t.tabela.toLower());
    }
}

TEST(Esquema, NomesDeCamposUnicosEBemFormados)
{
    // Letters (accented ones too), digits and underscores, starting with a letter.
    const QRegularExpression forma(QStringLiteral("^\\p{L}[\\p{L}\\d_]*$"));
    for (const auto& t : esquema::tabelas()) {
        SCOPED_TRACE(s(t.tabela));
        QSet<QString> vistos;
        for (const auto& lista : {t.campos, t.colunasExtras})
            for (const auto& c : lista) {
                EXPECT_TRUE(forma.match(c.nome).hasMatch()) << s(c.nome);
                // Stored names are compared without regard to letter case.
                EXPECT_FALSE(vistos.contains(c.nome.toLower())) << "campo repetido " << s(c.nome);
                vistos.insert(c.nome.toLower());
            }
    }
}

TEST(Esquema, TamanhosMascarasETextosMostradosCoerentesComOTipo)
{
    for (const auto& t : esquema::tabelas()) {
        for (const auto& lista : {t.campos, t.colunasExtras})
            for (const auto& c : lista) {
                SCOPED_TRACE(s(t.tabela + QLatin1Char('.') + c.nome));
                switch (c.tipo) {
                case db::TipoCampo::String:
                    // Stored text fields hold at most 255 characters.
                    EXPECT_GT(c.tamanho, 0);
                    EXPECT_LE(c.tamanho, 255);
                    break;
                case db::TipoCampo::Memo:
                    EXPECT_GT(c.tamanho, 0);
                    break;
                default:
                    EXPECT_EQ(c.tamanho, 0);
                }
                if (!c.mascara.isEmpty()) {
                    EXPECT_TRUE(c.tipo == db::TipoCampo::String || c.tipo == db::TipoCampo::Date ||
                                c.tipo == db::TipoCampo::Time);
                    // A masked text column holds the whole masked text.
                    if (c.tipo == db::TipoCampo::String) {
                        EXPECT_GE(c.tamanho, c.mascara.size());
                    }
                }
                if (!c.mostrado.isEmpty()) {
                    EXPECT_EQ(c.tipo, db::TipoCampo::Boolean);
                    const auto partes = c.mostrado.split(QLatin1Char(';'));
                    ASSERT_EQ(partes.size(), 2);
                    EXPECT_FALSE(partes[0].isEmpty());
                    EXPECT_FALSE(partes[1].isEmpty());
                }
                if (c.exibicao == db::Exibicao::Dinheiro) {
                    EXPECT_EQ(c.tipo, db::TipoCampo::Float);
                }
                if (c.exibicao == db::Exibicao::Numero) {
                    EXPECT_EQ(c.tipo, db::TipoCampo::Currency);
                }
                if (c.tipo != db::TipoCampo::Lookup) {
                    EXPECT_TRUE(c.lookupTabela.isEmpty() && c.lookupCampo.isEmpty());
                }
            }
        for (const auto& c : t.colunasExtras)
            EXPECT_NE(c.tipo, db::TipoCampo::Lookup) << s(c.nome);
    }
}

// A table with a `Codigo` column is keyed by it; a table without one has no key.
// At most one AutoInc per table, and it is the key.
TEST(Esquema, ChaveEhOCodigoQuandoExiste)
{
    for (const auto& t : esquema::tabelas()) {
        SCOPED_TRACE(s(t.tabela));
        const db::DefCampo* codigo = campoGuardado(t, QStringLiteral("Codigo"));
        if (codigo) {
            EXPECT_EQ(t.chave, QStringList{QStringLiteral("Codigo")});
            EXPECT_TRUE(codigo->tipo == db::TipoCampo::AutoInc || codigo->tipo == db::TipoCampo::Float);
        } else {
            EXPECT_TRUE(t.chave.isEmpty());
        }
        int autoIncs = 0;
        for (const auto& c : t.campos)
            if (c.tipo == db::TipoCampo::AutoInc) {
                ++autoIncs;
                EXPECT_TRUE(t.chave.contains(c.nome)) << s(c.nome);
            }
        EXPECT_LE(autoIncs, 1);
        for (const auto& k : t.chave)
            EXPECT_NE(campoGuardado(t, k), nullptr) << s(k);
    }
}

TEST(Esquema, IndicesEOrdemNomeiamCamposExistentes)
{
    for (const auto& t : esquema::tabelas()) {
        SCOPED_TRACE(s(t.tabela));
        QSet<QString> nomes;
        QSet<QString> declarados;
        for (const auto& i : t.indices) {
            EXPECT_FALSE(nomes.contains(i.nome.toLower())) << "índice repetido " << s(i.nome);
            nomes.insert(i.nome.toLower());
            ASSERT_FALSE(i.campos.isEmpty()) << s(i.nome);
            for (const auto& c : i.campos)
                EXPECT_NE(campoGuardado(t, c), nullptr) << s(i.nome) << ": " << s(c);
            if (i.desempenho) {
                // The program's own look-up indexes never pass for declared ones.
                EXPECT_TRUE(i.nome.startsWith(QLatin1String("Por"))) << s(i.nome);
                continue;
            }
            declarados.insert(i.nome);
            EXPECT_TRUE(i.nome.startsWith(QLatin1String("Idx"))) << s(i.nome);
            // The index is named after its first field.
            EXPECT_EQ(i.nome.mid(3).toLower(), i.campos.first().toLower()) << s(i.nome);
        }
        if (!t.ordem.isEmpty()) {
            EXPECT_TRUE(declarados.contains(t.ordem)) << "ordem sem índice declarado: " << s(t.ordem);
        }
    }
}

TEST(Esquema, BuscasApontamParaTabelasECamposExistentes)
{
    int buscas = 0;
    for (const auto& t : esquema::tabelas())
        for (const auto& c : t.campos) {
            if (c.tipo != db::TipoCampo::Lookup)
                continue;
            ++buscas;
            SCOPED_TRACE(s(t.tabela + QLatin1Char('.') + c.nome));
            EXPECT_NE(campoGuardado(t, c.lookupCampo), nullptr);
            const db::DefTabela* outra = esquema::porTabela(c.lookupTabela);
            ASSERT_NE(outra, nullptr);
            EXPECT_NE(campoGuardado(*outra, c.lookupChave), nullptr);
            EXPECT_NE(campoGuardado(*outra, c.lookupResultado), nullptr);
            // Looked up by the other table's key.
            EXPECT_EQ(outra->chave, QStringList{c.lookupChave});
        }
    EXPECT_GT(buscas, 0);
}

TEST(Esquema, ProcuraPorObjetoEPorTabela)
{
    const db::DefTabela* clientes = esquema::porObjeto(QStringLiteral("TblCliente"));
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(clientes->tabela, QStringLiteral("Clientes"));
    EXPECT_EQ(esquema::porObjeto(QStringLiteral("tblcliente")), clientes);
    for (const char* nome : {"Clientes", "clientes", "CLIENTES.DB", "Clientes.db", " Clientes.DB "})
        EXPECT_EQ(esquema::porTabela(QString::fromLatin1(nome)), clientes) << nome;
    EXPECT_EQ(esquema::porTabela(QStringLiteral("Lotes_.DB"))->objeto, QStringLiteral("TblLotes"));
    EXPECT_EQ(esquema::porTabela(QStringLiteral("Security"))->objeto, QStringLiteral("TblSeguranca"));
    EXPECT_EQ(esquema::porTabela(QStringLiteral("Clientes.dbx")), nullptr);
    EXPECT_EQ(esquema::porTabela(QStringLiteral("Inexistente")), nullptr);
    EXPECT_EQ(esquema::porTabela(QString()), nullptr);
    // The report generator's table object has no table of its own.
    EXPECT_EQ(esquema::porObjeto(QStringLiteral("TblCampos")), nullptr);
    // Every table is found both ways.
    for (const auto& t : esquema::tabelas()) {
        EXPECT_EQ(esquema::porObjeto(t.objeto), &t);
        EXPECT_EQ(esquema::porTabela(t.tabela + QStringLiteral(".DB")), &t);
    }
}

TEST(Esquema, NomesAcentuadosMantidos)
{
    // Names with accented letters survive the source encoding.
    const db::DefTabela* clientes = esquema::porTabela(QStringLiteral("Clientes"));
    ASSERT_NE(clientes, nullptr);
    ASSERT_NE(clientes->campo(QStringLiteral("Proprietário")), nullptr);
    EXPECT_EQ(clientes->campo(QStringLiteral("Proprietário"))->nome, QString::fromUtf8("Propriet\xc3\xa1rio"));
    const db::DefTabela* condominios = esquema::porTabela(QStringLiteral("Condominios"));
    ASSERT_NE(condominios, nullptr);
    EXPECT_NE(condominios->campo(QString::fromUtf8("\xc3\x81gua")), nullptr);
    EXPECT_NE(condominios->campo(QString::fromUtf8("Sal\xc3\xa3oFestas")), nullptr);
}

TEST(Esquema, SenhaDosUsuariosCabeUmHashArgon2id)
{
    const db::DefTabela* seguranca = esquema::porObjeto(QStringLiteral("TblSeguranca"));
    ASSERT_NE(seguranca, nullptr);
    const db::DefCampo* senha = seguranca->campo(QStringLiteral("Senha"));
    ASSERT_NE(senha, nullptr);
    EXPECT_EQ(senha->tipo, db::TipoCampo::String);
    // "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>" with libsodium's strongest
    // limits stays within 128 characters.
    EXPECT_GE(senha->tamanho, 255);
}

// The one list of protected data names tables and columns of the registry
// (a misspelt entry would protect nothing), and the look-ups read it with any
// letter case and the old ".db" names.
TEST(Esquema, DadosProtegidosNomeiamTabelasECamposDoRegistro)
{
    for (const esquema::DadoProtegido& d : esquema::dadosProtegidos()) {
        const db::DefTabela* t = esquema::porTabela(d.tabela);
        ASSERT_NE(t, nullptr) << d.tabela.toStdString();
        if (!d.coluna.isEmpty()) {
            EXPECT_NE(t->campo(d.coluna), nullptr) << d.tabela.toStdString() << "." << d.coluna.toStdString();
        }
    }
    struct Caso {
        const char* tabela;
        const char* coluna;
        bool tabelaInteira;
        bool coluna_;
    };
    const Caso casos[] = {
        {"Security", "Senha", true, true},       {"security.db", "usuario", true, true},
        {"CFGEMAIL", "Smtp", true, true},        {"backup", "Backup_diretorio", true, true},
        {"Configuracoes", "backup_senha", false, true}, {"configuracoes.DB", "Backup_user", false, true},
        {"Configuracoes", "Juros", false, false}, {"Clientes", "Nome", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(esquema::tabelaProtegida(QString::fromLatin1(c.tabela)), c.tabelaInteira) << c.tabela;
        EXPECT_EQ(esquema::colunaProtegida(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)), c.coluna_)
            << c.tabela << "." << c.coluna;
    }
    EXPECT_EQ(esquema::colunasProtegidas(QStringLiteral("configuracoes")),
              (QStringList{QStringLiteral("Backup_user"), QStringLiteral("Backup_senha")}));
    EXPECT_TRUE(esquema::colunasProtegidas(QStringLiteral("Security")).isEmpty());
}

} // namespace
