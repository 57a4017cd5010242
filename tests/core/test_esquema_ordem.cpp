// The data module's table objects, the start-up order and the registry agree.
#include <QtCore/QSet>
#include <gtest/gtest.h>

#include "modelo/esquema.h"
#include "modelo/esquema_ordem.h"

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

TEST(OrdemAbertura, CadaTabelaDoRegistroAbreUmaVez)
{
    // Collects the objects seen so far, so the loop can spot a repeat and the registry can be
    // compared afterwards.
    QSet<QString> vistos;
    for (const auto& a : esquema::ordemAbertura()) {
        SCOPED_TRACE(s(a.objeto));
        EXPECT_NE(esquema::porObjeto(a.objeto), nullptr);
        EXPECT_FALSE(a.nomeExibido.trimmed().isEmpty());
        EXPECT_FALSE(vistos.contains(a.objeto)) << "aberta duas vezes";
        vistos.insert(a.objeto);
    }
    for (const auto& t : esquema::tabelas())
        EXPECT_TRUE(vistos.contains(t.objeto)) << "não aberta: " << s(t.objeto);
    // Every registry table was found above, so equal sizes also rule out an opened object that the
    // registry does not hold.
    EXPECT_EQ(vistos.size(), esquema::tabelas().size());
}

TEST(OrdemAbertura, SoOMarcadorDeAtualizacaoVemDaPastaDoPrograma)
{
    QStringList locais;
    for (const auto& a : esquema::ordemAbertura())
        if (a.pastaDoPrograma)
            locais << a.objeto;
    // Comparing the whole list also fixes the count: a second flagged entry fails as surely as
    // none.
    EXPECT_EQ(locais, QStringList{QStringLiteral("TblAtualiza")});
}

TEST(ObjetosDoModulo, CorrespondemAoRegistro)
{
    QSet<QString> objetos, fontes;
    int semTabela = 0;
    for (const auto& o : esquema::objetosTabela()) {
        SCOPED_TRACE(s(o.objeto));
        EXPECT_FALSE(objetos.contains(o.objeto)) << "declarado duas vezes";
        objetos.insert(o.objeto);
        EXPECT_FALSE(fontes.contains(o.fonte));
        fontes.insert(o.fonte);
        EXPECT_TRUE(o.fonte.startsWith(QLatin1String("Ds")));
        // "Ds" has two characters and "Tbl" three, so a source DsCampos and an object TblCampos
        // both leave "Campos".
        EXPECT_EQ(o.fonte.mid(2), o.objeto.mid(3));
        if (o.temTabela) {
            EXPECT_NE(esquema::porObjeto(o.objeto), nullptr);
        } else {
            // TblCampos is declared without a registry table; counting it here explains the extra
            // one in the final size check.
            ++semTabela;
            EXPECT_EQ(o.objeto, QStringLiteral("TblCampos"));
            EXPECT_EQ(esquema::porObjeto(o.objeto), nullptr);
        }
    }
    EXPECT_EQ(semTabela, 1);
    for (const auto& t : esquema::tabelas())
        EXPECT_TRUE(objetos.contains(t.objeto)) << "não declarado: " << s(t.objeto);
    // One more than the registry because of TblCampos.
    EXPECT_EQ(objetos.size(), esquema::tabelas().size() + 1);
}

} // namespace
