#include "platform/ui/combo_lookup.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/vinculo_campo.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QStandardItemModel>

namespace ui {

namespace {

// The list's rows, built apart from the combo and handed to it whole: filled
// through the combo one item at a time, every row would be announced to the
// combo and its view on its own, which a list of thousands of people makes
// slow. The keys are kept beside the items too, for finding the row of a key.
class ModeloLista : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QVariantList chaves;
};

} // namespace

ComboLookup::ComboLookup(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) {
        m_chave = campo ? campo->value() : QVariant();
        selecionar();
    };
    f.escrever = [this](db::Field& campo) {
        if (m_chave.isNull() || !m_chave.isValid())
            campo.clear();
        else
            campo.setValue(m_chave);
    };
    f.permitir = [this](bool editavel) { setEnabled(editavel); };
    m_vinculo = std::make_unique<VinculoCampo>(this, std::move(f));
    connect(this, &QComboBox::activated, this, [this](int indice) {
        m_chave = itemData(indice);
        if (m_vinculo->fonte())
            m_vinculo->alterado();
        emit chaveEscolhida(m_chave);
    });
}

ComboLookup::~ComboLookup() = default;

void ComboLookup::setLista(db::Table& lista, const QString& campoChave, const QString& campoLista)
{
    disconnect(m_conexaoLista);
    m_idxChave = lista.campo(campoChave).indice();
    m_idxLista = lista.campo(campoLista).indice();
    m_lista = &lista;
    m_conexaoLista = connect(&lista, &db::Table::dadosMudaram, this, &ComboLookup::recarregarLista);
    recarregarLista();
}

void ComboLookup::ligar(FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

void ComboLookup::recarregarLista()
{
    const QSignalBlocker bloqueio(this);
    auto* modelo = new ModeloLista(this);
    if (m_lista && m_lista->active()) {
        const qint64 n = m_lista->recordCount();
        QList<QStandardItem*> itens;
        itens.reserve(n);
        modelo->chaves.reserve(n);
        for (qint64 r = 0; r < n; ++r) {
            auto* item = new QStandardItem(m_lista->displayTextAt(r, m_idxLista));
            const QVariant chave = m_lista->valueAt(r, m_idxChave);
            item->setData(chave, Qt::UserRole);
            itens << item;
            modelo->chaves << chave;
        }
        if (!itens.isEmpty())
            modelo->appendColumn(itens);
    }
    // The combo takes the new list whole and drops the one it had (its own).
    setModel(modelo);
    selecionar();
}

void ComboLookup::setValorChave(const QVariant& chave)
{
    m_chave = chave;
    selecionar();
}

void ComboLookup::selecionar()
{
    int achado = -1;
    const auto* lista = dynamic_cast<const ModeloLista*>(model());
    if (lista && lista->rowCount() == lista->chaves.size()) {
        for (qsizetype i = 0; i < lista->chaves.size() && achado < 0; ++i)
            if (mesmaChave(lista->chaves.at(i), m_chave))
                achado = int(i);
    } else {
        for (int i = 0; i < count() && achado < 0; ++i)
            if (mesmaChave(itemData(i), m_chave))
                achado = i;
    }
    const QSignalBlocker bloqueio(this);
    setCurrentIndex(achado);
}

bool ComboLookup::mesmaChave(const QVariant& a, const QVariant& b)
{
    const bool nuloA = !a.isValid() || a.isNull(), nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA && nuloB;
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), dbl = b.toDouble(&okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == dbl;
    return a.toString() == b.toString();
}

} // namespace ui
