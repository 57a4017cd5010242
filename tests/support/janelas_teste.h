// The scripted Dialogs with the window system's habit that screens must
// survive: once each box, file chooser or print question is answered, the
// front goes to another window of the program (the main window, the ledger
// under a form), as a desktop does when the box's own window goes away. A
// screen whose commands end with itself in front passes under it.
//
//   nivotest::Roteiro r;
//   nivotest::DialogosComJanelas d(r, principal);   // installed until destroyed
//   r.nao(QStringLiteral("Deseja imprimir o recibo ?"));
//   QTest::keyClick(tela.grade(), Qt::Key_F3);
//   EXPECT_TRUE(nivotest::naFrente(&tela));
#pragma once

#include "tests/support/roteiro.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>
#include <type_traits>

namespace nivotest {

class DialogosComJanelas final : public Dialogos {
public:
    DialogosComJanelas(Roteiro& roteiro, QWidget& outra) : m_r(roteiro), m_outra(&outra)
    {
        m_anterior = instalarDialogos(this);
    }
    ~DialogosComJanelas() override { instalarDialogos(m_anterior); }

    // Answers as the script says, then hands the front to the other window.
    template <typename F>
    auto depois(F&& f)
    {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            entregarAFrente();
        } else {
            auto r = f();
            entregarAFrente();
            return r;
        }
    }

    void informacao(const QString& t, const QString& c) override
    {
        depois([&] { m_r.informacao(t, c); });
    }
    void aviso(const QString& t, const QString& c) override
    {
        depois([&] { m_r.aviso(t, c); });
    }
    void erro(const QString& t, const QString& c) override
    {
        depois([&] { m_r.erro(t, c); });
    }
    void erroComDetalhes(const QString& t, const QString& d, const QString& c) override
    {
        depois([&] { m_r.erroComDetalhes(t, d, c); });
    }
    bool simNao(const QString& t, const QString& c, Icone i, bool p) override
    {
        return depois([&] { return m_r.simNao(t, c, i, p); });
    }
    Resposta simNaoCancelar(const QString& t, const QString& c, Icone i) override
    {
        return depois([&] { return m_r.simNaoCancelar(t, c, i); });
    }
    bool okCancelar(const QString& t, const QString& c, Icone i) override
    {
        return depois([&] { return m_r.okCancelar(t, c, i); });
    }
    std::optional<QString> entrada(const QString& c, const QString& p, const QString& d) override
    {
        return depois([&] { return m_r.entrada(c, p, d); });
    }
    std::optional<QString> senha(const QString& c, const QString& p) override
    {
        return depois([&] { return m_r.senha(c, p); });
    }
    QString abrirArquivo(const QString& c, const QString& f, const QString& p) override
    {
        return depois([&] { return m_r.abrirArquivo(c, f, p); });
    }
    QString salvarArquivo(const QString& c, const QString& f, const QString& s) override
    {
        return depois([&] { return m_r.salvarArquivo(c, f, s); });
    }
    QString escolherPasta(const QString& c, const QString& p) override
    {
        return depois([&] { return m_r.escolherPasta(c, p); });
    }
    DestinoImpressao destinoImpressao(const QString& c) override
    {
        return depois([&] { return m_r.destinoImpressao(c); });
    }

    // The front handed to the other window, as when a box closes.
    void entregarAFrente()
    {
        if (!m_outra)
            return;
        m_outra->raise();
        m_outra->activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == m_outra; }, 1000))
            ADD_FAILURE() << "a outra janela não veio para a frente";
    }

private:
    Roteiro& m_r;
    QPointer<QWidget> m_outra;
    Dialogos* m_anterior = nullptr;
};

// True once `janela` is the active window (waiting up to two seconds for the
// window system).
inline bool naFrente(const QWidget* janela)
{
    return QTest::qWaitFor([janela] { return janela && QApplication::activeWindow() == janela; }, 2000);
}

} // namespace nivotest
