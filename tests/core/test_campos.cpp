// The column-name constants of modelo/campos.h against the schema registry: each
// constant names a declared column of its table with the registry's exact
// spelling, and every declared column has a constant. A table or a column added
// or renamed without running scripts/gerar-campos fails here.
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <gtest/gtest.h>

#include "modelo/campos.h"
#include "modelo/esquema.h"

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

QString chave(const QString& tabela, const QString& coluna)
{
    return tabela + u'.' + coluna;
}

TEST(Campos, CadaConstanteNomeiaUmaColunaDoRegistro)
{
    for (const auto& par : campos::detalhe::todos) {
        const QString tabela = QString::fromUtf8(par.tabela);
        const QString coluna = QString::fromUtf8(par.coluna);
        SCOPED_TRACE(s(chave(tabela, coluna)));
        const db::DefTabela* t = esquema::porTabela(tabela);
        ASSERT_NE(t, nullptr) << "tabela fora do registro";
        EXPECT_EQ(s(t->tabela), s(tabela)) << "grafia do nome da tabela";
        const db::DefCampo* c = t->campo(coluna);
        ASSERT_NE(c, nullptr) << "coluna fora do registro";
        EXPECT_EQ(s(c->nome), s(coluna)) << "grafia do nome da coluna";
    }
}

TEST(Campos, CadaColunaDoRegistroTemUmaConstante)
{
    QHash<QString, int> constantes;
    for (const auto& par : campos::detalhe::todos)
        ++constantes[chave(QString::fromUtf8(par.tabela), QString::fromUtf8(par.coluna))];
    QSet<QString> declaradas;
    for (const auto& t : esquema::tabelas())
        for (const auto& c : t.campos) {
            const QString k = chave(t.tabela, c.nome);
            declaradas.insert(k);
            EXPECT_EQ(constantes.value(k), 1) << s(k) << ": rode scripts/gerar-campos";
        }
    for (auto it = constantes.cbegin(); it != constantes.cend(); ++it)
        EXPECT_TRUE(declaradas.contains(it.key())) << s(it.key()) << " não é coluna declarada";
}

TEST(Campos, ConstantesUsadasNoCodigoNomeiamSuasTabelas)
{
    // A few through the namespaces themselves, as code uses them.
    EXPECT_EQ(s(esquema::porTabela(campos::Alugueis::TABELA)->tabela), "Alugueis");
    EXPECT_NE(esquema::porTabela(campos::Lotes_::TABELA)->campo(campos::Lotes_::LoteamentoNome), nullptr);
    EXPECT_NE(esquema::porTabela(campos::Tipo::TABELA)->campo(campos::Tipo::Tipo), nullptr);
    EXPECT_EQ(s(esquema::porTabela(campos::Clientes::TABELA)->campo(campos::Clientes::Proprietario)->nome),
              "Proprietário");
}

} // namespace
