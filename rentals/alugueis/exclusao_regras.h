// Deleting rows of the rent ledger without a window: one rent typed or
// chosen by the clerk (with its movement rows), and the whole schedule of a
// property ("Excluir todos os registros": every rent and every agency-fee row
// of the property).
//
// The whole-schedule delete asks first (warning, Yes/No); a read-only user is
// told that nothing was deleted. The rows go one by one through table objects
// of the operation's own carrying the data module's rules, so that the action
// log records every row deleted, inside one transaction: a failure part-way
// leaves every row where it was and says so ("HOUVE UM ERRO AO PROCESSAR.").
// The movement rows that the reversal reads go with their rents. Receipts and
// cash entries already written are documents of their own and stay.
#pragma once

#include <QtCore/QString>

class TdmDados;

namespace db {
class Table;
}

namespace alugueis {

inline constexpr char MsgConfirmaExclusaoTodos[] =
    "Confirma a exclusão de todos os registros de aluguel para este imóvel";
inline constexpr char MsgSucessoExclusao[] = "Procedimento realizado com sucesso";
inline constexpr char MsgErroExclusao[] = "HOUVE UM ERRO AO PROCESSAR.";
inline constexpr char MsgSomenteLeituraExclusao[] =
    "Usuário somente leitura: os registros de aluguel não foram excluídos.";
inline constexpr char MsgConfirmaExclusaoLinha[] = "Deseja realmente excluir este regsitro ?";

struct ResultadoExclusao {
    enum class Situacao { Excluido, Desistiu, SomenteLeitura, Falhou };
    Situacao situacao = Situacao::Falhou;
    int alugueis = 0;  // rent rows deleted
    int comissoes = 0; // agency-fee rows deleted
};

// The whole schedule of property `imovel`, with the question and the messages.
ResultadoExclusao excluirTodos(TdmDados& dm, int imovel, bool somenteLeitura);

// Deletes the current row of `tabela` (the ledger's TblAlugueis or
// TblC_Debitos) after "Deseja realmente excluir este regsitro ?"; a rent
// takes its movement rows with it, in one transaction. A pending edit or
// insert is dropped first. False when nothing was deleted (declined, empty,
// refused: the message shown).
bool excluirLinha(TdmDados& dm, db::Table& tabela);

} // namespace alugueis
