#include "tests/support/config_teste.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace configteste {

void digitar(QWidget* w, const QString& texto, bool limpar)
{
    ASSERT_NE(w, nullptr);
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w); e && limpar) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
    }
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w->focusProxy() ? w->focusProxy() : w, &press);
        QKeyEvent release(QEvent::KeyRelease, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w->focusProxy() ? w->focusProxy() : w, &release);
    }
}

void clicar(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    b->click();
}

void sair(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    QFocusEvent fora(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->focusProxy() ? w->focusProxy() : w, &fora);
}

} // namespace configteste
