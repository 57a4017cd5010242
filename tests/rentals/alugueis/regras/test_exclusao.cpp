// Deleting a property's whole rent schedule without a window, on both
// backends: everything of the property goes (rents, fee rows, the movement
// rows of its rents) and nothing of another; a failure part-way leaves every
// row in place and says so; a read-only user deletes nothing.
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "rentals/alugueis/exclusao_regras.h"
#include "tests/rentals/alugueis/regras/alugueis_teste.h"

using namespace alugteste2;

namespace {

// Runs excluirTodos for property 15 over a small schedule and then counts, by direct SQL, the rows
// left for it and for a neighbour. The fixture gives property 15 two rents with a fee row each,
// property 16 one rent with its fee row, and one movement row to a rent of each property, so a
// deletion that reaches too far shows in the counts. The tests cover a confirmed deletion, a
// failure at the fee rows, a read-only call and a declined question. Each builds its Roteiro with
// the scripted answer before making the call.
template <typename B>
class ExclusaoTeste : public OperacoesTeste<B> {
public:
    void SetUp() override
    {
        OperacoesTeste<B>::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is checked
        // again here before the database is used.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->banco().executar(QStringLiteral("INSERT INTO imoveis (codigo, endereco) VALUES (16, 'Rua B')"));
        abril = this->aluguel(QDate(2025, 4, 20));
        this->aluguel(QDate(2025, 5, 20), {{QStringLiteral("Dt_pagamento"), QDate(2025, 5, 20)},
                                           {QStringLiteral("Pago"), 1000.0},
                                           {QStringLiteral("Repasse"), true}});
        outro = this->aluguel(QDate(2025, 4, 20), {{QStringLiteral("Imovel"), 16.0}});
        // The fee row has to be under property 16 as well: the tests expect two fee rows for 15
        // and one for 16.
        this->banco().executar(QStringLiteral("UPDATE c_debitos SET imovel = 16 WHERE codigo = ?"),
                               {double(this->comissaoDe(outro))});
        for (qint64 a : {abril, outro})
            this->banco().executar(
                QStringLiteral("INSERT INTO movimentosaluguel (aluguel, operacao) VALUES (?, 'Pagamento')"),
                {double(a)});
    }
    int de(const char* tabela, int imovel)
    {
        // SQL cannot bind a table name, so it is put into the text; the property number stays a
        // parameter.
        return this->banco()
            .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE imovel = ?").arg(QString::fromLatin1(tabela)),
                   {double(imovel)})
            .toInt();
    }
    qint64 abril = 0, outro = 0;
};
TYPED_TEST_SUITE(ExclusaoTeste, Backends, NomesBackends);

TYPED_TEST(ExclusaoTeste, ApagaSoOCronogramaDoImovel)
{
    nivotest::Roteiro r;
    r.sim(QString::fromUtf8(alugueis::MsgConfirmaExclusaoTodos));
    const auto res = alugueis::excluirTodos(*this->dm, 15, false);
    EXPECT_EQ(res.situacao, alugueis::ResultadoExclusao::Situacao::Excluido);
    EXPECT_EQ(res.alugueis, 2);
    EXPECT_EQ(res.comissoes, 2);
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Procedimento realizado com sucesso")});
    EXPECT_EQ(this->de("alugueis", 15), 0);
    EXPECT_EQ(this->de("c_debitos", 15), 0);
    EXPECT_EQ(this->de("alugueis", 16), 1);
    EXPECT_EQ(this->de("c_debitos", 16), 1);
    // Read together with the count of 1 below: the only movement row left is the one of the other
    // property's rent.
    EXPECT_EQ(this->banco().valor(QStringLiteral("SELECT aluguel FROM movimentosaluguel")).toLongLong(), this->outro);
    EXPECT_EQ(this->contar(QStringLiteral("movimentosaluguel")), 1);
    // Every row deleted is in the action log.
    QStringList apagados;
    for (const auto& l : this->log())
        if (l.operacao == QStringLiteral("Exclusão"))
            apagados << l.tabela;
    apagados.sort();
    // Sorting makes the check independent of the deletion order. The match is exact: two rents and
    // two fee rows, with no entry for the movement row.
    EXPECT_EQ(apagados, (QStringList{QStringLiteral("TblAlugueis"), QStringLiteral("TblAlugueis"),
                                     QStringLiteral("TblC_Debitos"), QStringLiteral("TblC_Debitos")}));
}

// The fee rows cannot be deleted (their table refuses writes): the rents
// already deleted in the same transaction come back.
TYPED_TEST(ExclusaoTeste, FalhaNoMeioNaoApagaNada)
{
    this->dm->TblC_Debitos->setReadOnly(true);
    {
        nivotest::Roteiro r;
        r.sim(QString::fromUtf8(alugueis::MsgConfirmaExclusaoTodos));
        const auto res = alugueis::excluirTodos(*this->dm, 15, false);
        EXPECT_EQ(res.situacao, alugueis::ResultadoExclusao::Situacao::Falhou);
        // The question and the error message, in that order; the assertion also keeps last() from
        // running on an empty list.
        ASSERT_EQ(r.registro().size(), 2);
        EXPECT_EQ(r.registro().last().texto, QStringLiteral("HOUVE UM ERRO AO PROCESSAR."));
    }
    this->dm->TblC_Debitos->setReadOnly(false);
    EXPECT_EQ(this->de("alugueis", 15), 2);
    EXPECT_EQ(this->de("c_debitos", 15), 2);
    // One row for each property's rent, so the movement of abril is still there too.
    EXPECT_EQ(this->contar(QStringLiteral("movimentosaluguel")), 2);
}

TYPED_TEST(ExclusaoTeste, RecusaSomenteLeituraEDesistencia)
{
    {
        nivotest::Roteiro r;
        r.sim(QString::fromUtf8(alugueis::MsgConfirmaExclusaoTodos));
        // The scripted answer is yes, so the refusal comes from the last argument and not from the
        // user.
        EXPECT_EQ(alugueis::excluirTodos(*this->dm, 15, true).situacao,
                  alugueis::ResultadoExclusao::Situacao::SomenteLeitura);
        EXPECT_EQ(r.mensagens(),
                  QStringList{QStringLiteral("Usuário somente leitura: os registros de aluguel não foram excluídos.")});
    }
    {
        nivotest::Roteiro r;
        r.nao(QString::fromUtf8(alugueis::MsgConfirmaExclusaoTodos));
        EXPECT_EQ(alugueis::excluirTodos(*this->dm, 15, false).situacao,
                  alugueis::ResultadoExclusao::Situacao::Desistiu);
    }
    EXPECT_EQ(this->de("alugueis", 15), 2);
    EXPECT_EQ(this->de("c_debitos", 15), 2);
}

} // namespace
