#include "platform/ui/combo_lookup.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/valores.h"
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
        // The two columns the list shows and keeps, of the list table's rows in
        // its order and filter, read at once (not each row whole).
        const QList<QVariantList> colunas = m_lista->lerColunas({m_idxChave, m_idxLista});
        const db::DefCampo& campoLista = m_lista->definicao().campos.at(m_idxLista);
        modelo->chaves = colunas.at(0);
        const QVariantList& textos = colunas.at(1);
        QList<QStandardItem*> itens;
        itens.reserve(textos.size());
        for (qsizetype r = 0; r < textos.size(); ++r) {
            auto* item = new QStandardItem(db::textoExibicao(textos.at(r), campoLista));
            item->setData(modelo->chaves.at(r), Qt::UserRole);
            itens << item;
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
