// A lookup combo: shows the list field of another table's rows and stands for
// their key (a broker chosen by name, stored by its Codigo).
//
//   ui::ComboLookup corretor;
//   corretor.setLista(tblCorretores, "Codigo", "Corretor");
//   corretor.ligar(&dsImoveis, "Corretor");   // the key field of the edited row
//
// Bound, choosing a row puts the edited table into edit state and writes the
// key into the field. Unbound (no ligar), it is a chooser: valorChave() and the
// signal chaveEscolhida. The list follows the list table's changes; it reads
// the rows without moving that table's cursor.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>
#include <memory>

namespace db {
class Table;
}

namespace ui {

class FonteDados;
class VinculoCampo;

class ComboLookup : public QComboBox {
    Q_OBJECT
public:
    explicit ComboLookup(QWidget* parent = nullptr);
    ~ComboLookup() override;

    // Throws db::Erro for an unknown field.
    void setLista(db::Table& lista, const QString& campoChave, const QString& campoLista);
    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

    QVariant valorChave() const { return m_chave; }
    void setValorChave(const QVariant& chave);
    // Re-reads the list.
    void recarregarLista();

    // Keys compare as numbers when both are numbers (a Float key field against
    // an AutoInc code), else as texts.
    static bool mesmaChave(const QVariant& a, const QVariant& b);

signals:
    void chaveEscolhida(const QVariant& chave);

private:
    void selecionar();

    std::unique_ptr<VinculoCampo> m_vinculo;
    QPointer<db::Table> m_lista;
    int m_idxChave = -1, m_idxLista = -1;
    QVariant m_chave;
    QMetaObject::Connection m_conexaoLista;
};

} // namespace ui
