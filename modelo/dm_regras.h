// The save rules of the data module: what every screen relies on without
// calling it, hung on the events of the table objects when the data module
// is created.
//
// General rules. After a post the table is committed (TdmDados::Commit) and
// one "Salvar" row goes to the action log; before a delete one "Exclusão" row.
// Tables without a `Codigo` column (Configuracoes, Modelos, Comissao, Reajuste,
// net, Atualiza) are committed but not logged; the log itself is only
// committed; the rents (Alugueis) are logged on delete only; the saved reports
// (Relatorios), the municipalities and TblCampos have no rule. A write that
// fails on a committed table shows "Erro ao gravar": the post fails (returns
// false) and the record keeps its state and changes.
//
// Table rules (each also under its handler's name below):
// - Clientes: the code of a saved person cannot change; the broker rule.
// - Imoveis: the broker rule; a new property takes the late fee of the
//   settings; each move to another property tells the property screen which
//   parts it may show (TdmDados::TblImoveisAfterScroll).
// - Broker rule: an exclusive broker (Security.Exclusivo of CodigoUsuario) may
//   save or delete only the people and properties whose broker's name
//   (CorretorNome) is his user name; a record without a broker is refused to
//   him. Other users are never refused.
// - Caixa: date from the cash screen, box from its combo (else the entry's
//   own); without a box the entry is refused; an entry without Entrada/Saída is
//   refused; the cash screen's balances are recomputed after a post, a cancel
//   or a delete. With no cash screen registered the entry keeps its own date
//   (today when it has none) and box, as with a screen whose combo is empty.
// - Alugueis / C_Debitos: the ledger's property for rows typed without one;
//   a rent inserted by hand on the ledger gets its agency-fee row.
// - Parcelamento: an instalment the instalment screen inserts or edits takes
//   the lot the screen shows and its month name.
// - Contas: the description from the bills screen; a paid bill is locked
//   except for its payment.
// - Promissoria: a note that becomes paid offers its cash entry.
// - Boletos: a new slip takes the next numbers of its bank account, drawn in
//   one transaction with the account row locked; a duplicate number warns.
// - Caixas, Condominios: record 1 cannot be deleted.
// - medidas_lotes: the measure belongs to the current lot.
//
// Flags. The rules that depend on what a screen is doing read a flag that the
// screen sets for exactly one operation: a flag bound to the record being
// inserted or edited (it ends with that record's post or cancel, and no other
// record or table sees it), or a guard object alive for the duration of a
// payment. A flag left by a post that never happened therefore changes
// nothing afterwards.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <utility>

namespace db {
class Table;
class Erro;
struct DefTabela;
enum class AcaoErro;
} // namespace db

class TdmDados;

// The two descriptive texts of an action-log row (Campo1, Campo2): the first
// and second declared columns of a table with fewer than three, otherwise the
// second and third (Clientes: Nome and Endereco; Caixa: Descricao and Valor;
// Caixas: Codigo and Nome). A password column is never copied: its text stays
// empty (Security: Campo1 empty, Campo2 the level). `texto` gives the text of
// the column of that declared index, in the field's own text form (Field::
// asString: 12 and "12", 150,5 as "150,5", dates dd/mm/yyyy, booleans as shown).
std::pair<QString, QString> textosDescritivos(const db::DefTabela& def, const std::function<QString(int)>& texto);

class RegrasGravacao {
public:
    explicit RegrasGravacao(TdmDados& dm);
    ~RegrasGravacao();
    RegrasGravacao(const RegrasGravacao&) = delete;
    RegrasGravacao& operator=(const RegrasGravacao&) = delete;

    // Attaches the rules to every table object of the data module.
    void instalar();

    // The rent ledger's "F1 - Inserir" (InsercaoManualAluguel), right after it
    // started the new row in TblAlugueis (first tab) or TblC_Debitos (second
    // tab): that row is one typed by hand. A rent row so marked gets its
    // agency-fee row when saved; a fee row so marked takes the ledger's
    // property. The mark ends with the row's post or cancel. Throws
    // std::logic_error for another table or a table not inserting.
    void marcarInsercaoManualAluguel(db::Table& tabela);
    bool insercaoManualAluguel(const db::Table& tabela) const;

    // The instalment screen, right after it started inserting or editing a
    // row of TblParcelamento (its F1 and F2, its grid, the plan generator
    // working through it): the row takes the screen's lot when saved. Rows
    // posted by anyone else (return settlement, adjustments, bar-code
    // payment) keep their own lot. The mark ends with the row's post or
    // cancel. Throws std::logic_error for another table or a table not
    // inserting or editing.
    void marcarParcelaDaTela(db::Table& tabela);
    bool parcelaDaTela(const db::Table& tabela) const;

    bool pagandoConta() const { return m_pagandoConta; }
    bool pagamentoPorBarras() const { return m_pagamentoPorBarras; }

private:
    friend class PagandoConta;
    friend class PagamentoPorBarras;

    // General rules.
    void depoisDeGravar(db::Table& t); // commit and "Salvar"
    void antesDeExcluir(db::Table& t); // "Exclusão"
    void gravarSemLog(db::Table& t);   // commit only
    db::AcaoErro erroAoGravar(db::Table& t, const db::Erro& e);
    void commitSilencioso(db::Table& t);

    // People and properties (dm_regras_pessoas.cpp).
    void TblClienteAfterEdit(db::Table& t);
    void TblClienteBeforePost(db::Table& t);
    void TblClienteBeforeDelete(db::Table& t);
    void TblImoveisBeforePost(db::Table& t);
    void TblImoveisBeforeDelete(db::Table& t);
    void TblImoveisAfterInsert(db::Table& t);
    void TblImoveisAfterScroll(db::Table& t);
    void regraCorretor(db::Table& t);

    // Cash book, bills and notes (dm_regras_caixa.cpp).
    void TblCaixaBeforePost(db::Table& t);
    void TblCaixaAfterPost(db::Table& t);
    void TblCaixaAfterCancel(db::Table& t);
    db::AcaoErro TblCaixaPostError(db::Table& t, const db::Erro& e);
    void TblContasBeforePost(db::Table& t);
    void TblPromissoriaBeforePost(db::Table& t);
    void TblPromissoriaAfterPost(db::Table& t);
    void lancarPromissoriaNoCaixa(db::Table& nota);
    void registroProtegido(db::Table& t);

    // Rents (dm_regras_alugueis.cpp).
    void TblAlugueisBeforePost(db::Table& t);
    void TblAlugueisAfterPost(db::Table& t);
    void TblC_DebitosBeforePost(db::Table& t);
    void cancelouAluguel(db::Table& t);
    void comissaoDaImobiliaria(db::Table& aluguel);

    // Lots and slips (dm_regras_lotes.cpp, dm_regras_boletos.cpp).
    void TblParcelamentoBeforePost(db::Table& t);
    void TblMedidasLotesBeforePost(db::Table& t);
    void TblBoletosBeforePost(db::Table& t);
    void numerarBoleto(db::Table& t);
    void conferirNossoNumero(db::Table& t);

    TdmDados& m_dm;
    // InsercaoManualAluguel: the table whose row being inserted is the manual one.
    const db::Table* m_insercaoManual = nullptr;
    bool m_aluguelManualNestePost = false;
    // The instalment screen's row being inserted or edited.
    const db::Table* m_parcelaDaTela = nullptr;
    bool m_pagandoConta = false;
    bool m_pagamentoPorBarras = false;
    // The remembered client code, from the start of an edit to its post.
    std::optional<int> m_codigoCliente;
    // The note being saved becomes paid with this post.
    bool m_promissoriaFicaPaga = false;
};

// The bills screen's payment (PagandoConta): while alive, the one post of
// `Contas` that pays the bill is let through the paid-bill lock (the rule uses
// the flag up on that post).
//
//   { PagandoConta pagando(*dmDados); tbl.edit(); ... Pago := true; tbl.post(); }
class PagandoConta {
public:
    explicit PagandoConta(TdmDados& dm);
    ~PagandoConta();
    PagandoConta(const PagandoConta&) = delete;
    PagandoConta& operator=(const PagandoConta&) = delete;

private:
    RegrasGravacao& m_regras;
};

// The instalment ledger's bar-code payment (PagamentoPorBarras): while alive,
// no instalment post takes the lot from the instalment screen, even one the
// screen marked (the row found may belong to another lot).
class PagamentoPorBarras {
public:
    explicit PagamentoPorBarras(TdmDados& dm);
    ~PagamentoPorBarras();
    PagamentoPorBarras(const PagamentoPorBarras&) = delete;
    PagamentoPorBarras& operator=(const PagamentoPorBarras&) = delete;

private:
    RegrasGravacao& m_regras;
};
