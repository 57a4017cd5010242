#include "platform/ui/combo_lookup.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/vinculo_campo.h"

#include <QtCore/QSignalBlocker>

namespace ui {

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
    clear();
    if (m_lista && m_lista->active()) {
        const qint64 n = m_lista->recordCount();
        for (qint64 r = 0; r < n; ++r)
            addItem(m_lista->displayTextAt(r, m_idxLista), m_lista->valueAt(r, m_idxChave));
    }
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
    for (int i = 0; i < count() && achado < 0; ++i)
        if (mesmaChave(itemData(i), m_chave))
            achado = i;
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
