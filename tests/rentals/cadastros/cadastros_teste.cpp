#include "tests/rentals/cadastros/cadastros_teste.h"

#include <QtWidgets/QComboBox>

namespace cadteste {

void escolher(QComboBox* combo, const QString& texto)
{
    ASSERT_NE(combo, nullptr);
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

} // namespace cadteste
