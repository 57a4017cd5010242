// The save rules of the data module: what every screen relies on without
// calling it, hung on the events of the table objects when the data module
// is created.
//
// General rules (here). After a post the table is committed
// (TdmDados::Commit) and one "Salvar" row goes to the action log; before a
// delete one "Exclusão" row. Tables without a `Codigo` column (Configuracoes,
// Modelos, Comissao, Reajuste, net, Atualiza) are committed but not logged;
// the log itself is only committed; the rents (Alugueis) are logged on delete
// only; the saved reports (Relatorios), the municipalities and TblCampos have
// no rule. A write that fails (a rent's too) shows "Erro ao gravar" with the
// cause in the box's details: the post fails (returns false) and the record
// keeps its state and changes. Record 1 of Caixas and of Condominios cannot
// be deleted.
//
// Module rules. Each module keeps its own rules next to it and adds them,
// once at start-up, through its registration function, as a short table of
// (table object, event, function):
//
//   static const regras::Linha linhas[] = {
//       {"TblAlugueis", Evento::BeforePost, TblAlugueisBeforePost},
//       {"TblAlugueis", Evento::AfterPost, TblAlugueisAfterPost},
//   };
//   regras::registrar(QStringLiteral("alugueis"), linhas);
//
// Every data module created afterwards installs what is registered. On one
// event, the module rows run first, in the order registered, then the general
// rule of that event: a veto (db::abortar) in a module row so stops the
// general one too (a refused delete leaves no log row). A module row on
// Evento::PostError replaces the general failed-write message.
//
// Module flags. The rules that depend on what a screen is doing read a flag
// that the screen sets for exactly one operation: a flag bound to the record
// being inserted or edited (it ends with that record's post or cancel), or a
// guard object alive for the duration of a payment. A module keeps its flags
// per data module (RegrasGravacao::estado), so a flag left by a post that
// never happened changes nothing afterwards and no other data module sees it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <typeindex>
#include <typeinfo>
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

namespace regras {

// The events of a table object a rule can hang on (db::Eventos).
enum class Evento {
    BeforeInsert,
    AfterInsert,
    OnNewRecord,
    BeforeEdit,
    AfterEdit,
    BeforePost,
    AfterPost,
    BeforeCancel,
    AfterCancel,
    BeforeDelete,
    AfterDelete,
    BeforeScroll,
    AfterScroll,
    PostError, // the write failed: the rule says whether the post fails loudly
};

using Regra = void (*)(TdmDados& dm, db::Table& tabela);
using RegraErro = db::AcaoErro (*)(TdmDados& dm, db::Table& tabela, const db::Erro& erro);

// One row of a module's table.
struct Linha {
    Linha(const char* objeto, Evento evento, Regra regra) : objeto(objeto), evento(evento), regra(regra) {}
    Linha(const char* objeto, Evento evento, RegraErro regra) : objeto(objeto), evento(evento), regraErro(regra) {}

    const char* objeto; // the table object ("TblAlugueis")
    Evento evento;
    Regra regra = nullptr;         // every event but PostError
    RegraErro regraErro = nullptr; // PostError
};

// Adds the rows of a module; registering the same module again replaces its
// rows (so a registration may run more than once). Data modules already
// created keep what they installed.
void registrar(const QString& modulo, std::span<const Linha> linhas);
// Forgets a module's rows (tests).
void retirar(const QString& modulo);
// The modules registered, in registration order.
QStringList modulos();

} // namespace regras

class RegrasGravacao {
public:
    explicit RegrasGravacao(TdmDados& dm);
    ~RegrasGravacao();
    RegrasGravacao(const RegrasGravacao&) = delete;
    RegrasGravacao& operator=(const RegrasGravacao&) = delete;

    // Attaches the general rules and every registered module row to the
    // table objects of the data module.
    void instalar();

    // A module's state for this data module (its flags), made on first use
    // and freed with the data module. T is the module's own type.
    template <typename T>
    T& estado()
    {
        auto& e = m_estados[std::type_index(typeid(T))];
        if (!e)
            e = std::make_shared<T>();
        return *static_cast<T*>(e.get());
    }

private:
    // The modules' after-post rows, then the commit and "Salvar".
    void depoisDeGravar(db::Table& t, const std::function<void(db::Table&)>& doModulo);
    void antesDeExcluir(db::Table& t); // "Exclusão"
    void gravarSemLog(db::Table& t);   // commit only
    db::AcaoErro erroAoGravar(db::Table& t, const db::Erro& e);
    void commitSilencioso(db::Table& t);
    void registroProtegido(db::Table& t);

    TdmDados& m_dm;
    std::map<std::type_index, std::shared_ptr<void>> m_estados;
};
