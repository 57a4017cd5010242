// A person chosen by name and stored by code (the client, owner and guarantor
// of a property, a visitor, the people criteria of the searches), with one
// list of the people shared by every such combo of a screen: ten thousand
// names are read once per screen, not once per combo, and a key is found
// without walking the list.
//
//   ListaPessoas pessoas(*dmDados->TblCliente, "Nome", this);
//   auto* dono = new ComboPessoa(pessoas, this);
//   dono->ligar(&dsImoveis, "Proprietario");
//
// The list is read again whenever the people table changes; an exclusive
// broker gets only the people in his charge (sessao::corretorExclusivo). Bound, choosing a name puts the edited table into
// edit state and writes the code; unbound it is a chooser (valorChave(),
// chaveEscolhida).
#pragma once

#include <QtCore/QHash>
#include <optional>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <memory>

namespace db {
class Table;
}
namespace ui {
class FonteDados;
class VinculoCampo;
} // namespace ui

class ListaPessoas : public QStandardItemModel {
    Q_OBJECT
public:
    // `campoLista` is what the combos show ("Nome", "CPF_CNPJ"); the key is Codigo.
    ListaPessoas(db::Table& clientes, const QString& campoLista, QObject* pai = nullptr);
    // The row of a code; -1 when none.
    int linha(const QVariant& chave) const;
    void recarregar();

private:
    QPointer<db::Table> m_tabela;
    int m_idxChave = -1, m_idxLista = -1;
    QHash<qint64, int> m_linhas;
};

class ComboPessoa : public QComboBox {
    Q_OBJECT
public:
    explicit ComboPessoa(ListaPessoas& lista, QWidget* pai = nullptr);
    ~ComboPessoa() override;
    void ligar(ui::FonteDados* fonte, const QString& campo);
    QVariant valorChave() const { return m_chave; }
    void setValorChave(const QVariant& chave);

signals:
    void chaveEscolhida(const QVariant& chave);

private:
    void selecionar();

    ListaPessoas& m_lista;
    std::unique_ptr<ui::VinculoCampo> m_vinculo;
    QVariant m_chave;
};
