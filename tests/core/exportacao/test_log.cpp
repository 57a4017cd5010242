// The action-log viewer's filters on the shared log table, on both backends:
// exact matches, an apostrophe in a user name, the date, "Limpar", and a date
// that is no date.
#include "modelo/dm.h"
#include "core/frm_log.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/modelo_grade.h"
#include "tests/support/dm_teste.h"
#include "tests/support/roteiro.h"

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QLineEdit>

using namespace dmteste;

namespace {

template <typename B>
class VisorLog : public DmTeste<B> {
public:
    void SetUp() override
    {
        DmTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->dm = this->criarDm();
        ASSERT_TRUE(this->dm->conectado());
        db::Database& b = this->dm->banco();
        b.executar(QStringLiteral("DELETE FROM log"));
        const QString sql =
            QStringLiteral("INSERT INTO log (usuario, data, hora, tabela, operacao, referencia, campo1, campo2) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QDate d1(2024, 3, 5), d2(2024, 3, 6);
        const QTime h(10, 0);
        b.executar(sql, {QStringLiteral("D'Ávila"), d1, h, QStringLiteral("TblCliente"), QStringLiteral("Salvar"),
                         QStringLiteral("7"), QStringLiteral("123.456.789-00"), QStringLiteral("Ana")});
        b.executar(sql, {QStringLiteral("D'Ávila"), d2, h, QStringLiteral("TblCaixa"), QStringLiteral("Exclusão"),
                         QStringLiteral("3"), QStringLiteral("Saque"), QStringLiteral("Ana Maria")});
        b.executar(sql, {QStringLiteral("gerente"), d2, h, QStringLiteral("TblCliente"), QStringLiteral("Salvar"),
                         QStringLiteral("8"), QStringLiteral("Saque"), QStringLiteral("ana")});
        b.executar(sql, {QStringLiteral("d'ávila"), d1, h, QStringLiteral("TblCliente"), QStringLiteral("Salvar"),
                         QStringLiteral("9"), QString(), QString()});
        this->dm->abrirTabelas();
    }
    qint64 linhas() { return this->dm->TblLog->recordCount(); }
};
TYPED_TEST_SUITE(VisorLog, Backends, NomesBackends);

TYPED_TEST(VisorLog, FiltrosExatosNaTabelaDoLog)
{
    nivotest::Roteiro roteiro;
    TFrmLog f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta ao Log - Últimos 90 dias"));
    QAbstractItemModel* grade = f.grade()->model();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->columnCount(), 8);
    EXPECT_EQ(grade->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Módulo"));
    EXPECT_EQ(grade->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Chave"));

    struct Caso {
        const char* usuario;
        QDate data;
        const char* campo1;
        const char* campo2;
        qint64 linhas;
    };
    const QList<Caso> casos{
        {"", {}, "", "", 4},        // every row (Codigo <> 0)
        {"D'Ávila", {}, "", "", 2}, // the apostrophe is a character; letter case counts
        {"D'Ávila", QDate(2024, 3, 6), "", "", 1},
        {"", QDate(2024, 3, 5), "", "", 2},
        {"", {}, "Saque", "", 2},
        {"", {}, "", "Ana", 1}, // exact: neither "Ana Maria" nor "ana"
        {"gerente", {}, "Saque", "ana", 1},
        {"D'Ávil", {}, "", "", 0}, // no partial match
    };
    for (const Caso& c : casos) {
        f.usuario()->setText(QString::fromUtf8(c.usuario));
        f.data()->setData(c.data);
        f.referencia1()->setText(QString::fromUtf8(c.campo1));
        f.referencia2()->setText(QString::fromUtf8(c.campo2));
        f.filtrar();
        EXPECT_EQ(this->linhas(), c.linhas) << c.usuario << " " << c.campo1 << " " << c.campo2;
        EXPECT_EQ(grade->rowCount(), c.linhas);
    }
    EXPECT_TRUE(roteiro.mensagens().isEmpty());

    // A date that is no date: the message, and the rows on screen stay.
    f.usuario()->setText(QStringLiteral("D'Ávila"));
    f.data()->setData({});
    f.referencia1()->clear();
    f.referencia2()->clear();
    f.filtrar();
    ASSERT_EQ(this->linhas(), 2);
    f.data()->setText(QStringLiteral("31/02/2024"));
    f.filtrar();
    EXPECT_EQ(roteiro.mensagens(), QStringList{QStringLiteral("Erro ao aplicar o filtro")});
    EXPECT_EQ(this->linhas(), 2);

    // "Limpar": inputs empty, every row again.
    f.limpar();
    EXPECT_TRUE(f.usuario()->text().isEmpty());
    EXPECT_TRUE(f.data()->vazia());
    EXPECT_FALSE(this->dm->TblLog->filtered());
    EXPECT_EQ(this->linhas(), 4);
}

TEST(FiltroLog, SoOsCamposPreenchidos)
{
    logacoes::FiltroLog f;
    EXPECT_EQ(logacoes::filtro(f).descrever(),
              db::Filtro::e({db::Filtro::diferente(QStringLiteral("Codigo"), 0)}).descrever());
    f.usuario = QStringLiteral("O'Neil");
    f.campo2 = QStringLiteral("x");
    const db::Filtro g = logacoes::filtro(f);
    ASSERT_EQ(g.partes().size(), 3);
    EXPECT_EQ(g.partes()[1].campo(), QStringLiteral("Usuario"));
    EXPECT_EQ(g.partes()[1].valor().toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(g.partes()[2].campo(), QStringLiteral("Campo2"));
}

} // namespace
