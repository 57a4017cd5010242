#include "rentals/imoveis/combo_lista.h"

#include "platform/db/field.h"
#include "platform/ui/vinculo_campo.h"

#include <QtCore/QSignalBlocker>

ComboLista::ComboLista(ui::FonteDados& fonte, const QString& campo, const QStringList& itens, QWidget* pai)
    : QComboBox(pai), m_itens(itens)
{
    setEditable(false);
    ui::VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* c) { mostrar(c ? c->asString() : QString()); };
    f.escrever = [this](db::Field& c) { c.setAsString(currentText()); };
    f.permitir = [this](bool editavel) { setEnabled(editavel); };
    m_vinculo = std::make_unique<ui::VinculoCampo>(this, std::move(f));
    connect(this, &QComboBox::activated, this, [this](int) { m_vinculo->alterado(); });
    mostrar(QString());
    m_vinculo->ligar(&fonte, campo);
}

ComboLista::~ComboLista() = default;

void ComboLista::mostrar(const QString& texto)
{
    const QSignalBlocker b(this);
    clear();
    addItems(m_itens);
    if (!texto.isEmpty() && !m_itens.contains(texto))
        addItem(texto);
    setCurrentIndex(texto.isEmpty() ? -1 : findText(texto));
}
