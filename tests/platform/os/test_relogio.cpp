// The suite's one clock: the system clock by default, a stand-in while it
// lives, the newest living stand-in when several are in force.
#include <gtest/gtest.h>

#include "platform/os/relogio.h"

#include <memory>

namespace {

const QDateTime Manha(QDate(2026, 3, 15), QTime(9, 30, 45, 678));
const QDateTime Tarde(QDate(2027, 1, 31), QTime(16, 5, 0));

// A moment taken while no stand-in is in force lies between two readings of
// the system clock.
void esperarRelogioDoSistema()
{
    const QDateTime antes = QDateTime::currentDateTime();
    const QDateTime lido = relogio::agora();
    const QDateTime depois = QDateTime::currentDateTime();
    EXPECT_LE(antes, lido);
    EXPECT_LE(lido, depois);
}

TEST(Relogio, SemSubstitutoRespondeORelogioDoSistema)
{
    esperarRelogioDoSistema();
    EXPECT_EQ(relogio::hoje(), relogio::agora().date());
}

TEST(Relogio, FixoVigoraEnquantoVive)
{
    {
        const relogio::Fixo f(Manha);
        EXPECT_EQ(relogio::agora(), Manha);
        EXPECT_EQ(relogio::hoje(), QDate(2026, 3, 15));
        // The time of day to the second: the milliseconds go.
        EXPECT_EQ(relogio::hora(), QTime(9, 30, 45));
    }
    esperarRelogioDoSistema();
}

TEST(Relogio, OMaisNovoVivoResponde)
{
    auto primeiro = std::make_unique<relogio::Fixo>(Manha);
    auto segundo = std::make_unique<relogio::Fixo>(Tarde);
    EXPECT_EQ(relogio::agora(), Tarde);
    // Ended out of order: the older one ends first and the newer still answers.
    primeiro.reset();
    EXPECT_EQ(relogio::agora(), Tarde);
    segundo.reset();
    esperarRelogioDoSistema();

    // In order: the older answers again once the newer ends.
    relogio::Fixo a(Manha);
    {
        relogio::Fixo b(Tarde);
        EXPECT_EQ(relogio::agora(), Tarde);
    }
    EXPECT_EQ(relogio::agora(), Manha);
}

TEST(Relogio, SubstitutoPerguntaAFonteACadaLeitura)
{
    QDateTime momento = Manha;
    const relogio::Substituto s([&momento]() { return momento; });
    EXPECT_EQ(relogio::agora(), Manha);
    momento = Tarde;
    EXPECT_EQ(relogio::agora(), Tarde);
}

TEST(Relogio, FonteVaziaEMomentoInvalidoDeixamORelogioDoSistema)
{
    const relogio::Fixo fixo(Manha);
    {
        // An empty source changes nothing: the older stand-in still answers.
        const relogio::Substituto vazio{relogio::Fonte()};
        EXPECT_EQ(relogio::agora(), Manha);
    }
    {
        // An invalid moment means the system clock, even over an older stand-in.
        const relogio::Fixo invalido{QDateTime()};
        esperarRelogioDoSistema();
    }
    EXPECT_EQ(relogio::agora(), Manha);
}

} // namespace
