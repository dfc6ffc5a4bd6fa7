#include "SpeicherLeitung.h"
#include "link/DiagnoseSequenz.h"
#include "link/Uebertragung.h"
#include "model/Anschlusswerte.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QByteArray Satz(int art, int p1, int p2, int p3)
{
    const char roh[] = {0x03, char(0xDD), char(art), char(p1), char(0x83), char(p2), char(p3), 0x00};
    return QByteArray(roh, sizeof roh);
}

class DiagnoseSequenzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.oeffnen(QStringLiteral("COM1"), QStringLiteral("/dev/null")));
        // Every step is logged in order: states set, bytes written, pauses taken.
        uebertragung.WarteSetzen([this](int ms) { ablauf << QStringLiteral("warte %1").arg(ms); });
        sequenz.WarteSetzen([this](int ms) { ablauf << QStringLiteral("warte %1").arg(ms); });
    }

    SpeicherLeitung leitung;
    Uebertragung uebertragung{leitung, [] { return 200; }};
    Anschlusswerte werte;
    QStringList ablauf;
    DiagnoseSequenz sequenz{uebertragung, Freischaltcode{0x12, 0x34, 0x56, 0x78},
                            [this](ProtokollZustand z) {
                                ablauf << QStringLiteral("zustand %1 nach %2 bytes").arg(z).arg(leitung.bytes().size());
                            },
                            werte};
};

TEST_F(DiagnoseSequenzTest, OnAndOffSetTheStateBeforeTheFramesAndPauseAfter)
{
    sequenz.DiagnoseEin();
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 00 12 83 34 56 78"));
    sequenz.DiagnoseAus(100);
    EXPECT_EQ(leitung.bytes().mid(8).toHex(' '), QByteArray("03 dd 01 00 83 00 00 00"));
    const QStringList soll{QStringLiteral("zustand 5 nach 0 bytes"), QStringLiteral("warte 40"),
                           QStringLiteral("warte 100"), QStringLiteral("zustand 6 nach 8 bytes"),
                           QStringLiteral("warte 40"), QStringLiteral("warte 100")};
    EXPECT_EQ(ablauf, soll);
}

TEST_F(DiagnoseSequenzTest, FinishedCallLeavesDiagnosticModeWaitsAndAsksForCharges)
{
    QSignalSpy verbindung(&sequenz, &DiagnoseSequenz::verbindungBegonnen);
    QSignalSpy gebuehren(&sequenz, &DiagnoseSequenz::gebuehrenLesen);
    QSignalSpy bloecke(&sequenz, &DiagnoseSequenz::blockEmpfangen);
    QObject::connect(&sequenz, &DiagnoseSequenz::gebuehrenLesen, [this] { ablauf << QStringLiteral("gebuehren"); });

    sequenz.Empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1) + Satz(5, 0, 0, 10) + Satz(5, 0, 0, 8));
    sequenz.Empfangen(Satz(2, 0, 0, 1) + Satz(2, 2, 0, 0));
    ASSERT_EQ(verbindung.size(), 1);
    EXPECT_EQ(verbindung[0][2].toString(), QStringLiteral("0-8"));
    EXPECT_TRUE(gebuehren.isEmpty());

    ablauf.clear();
    sequenz.Empfangen(Satz(2, 0, 0, 0) + Satz(4, 0, 0, 0));
    EXPECT_EQ(gebuehren.size(), 1);
    EXPECT_EQ(bloecke.size(), 3);
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 01 00 83 00 00 00"));
    const QStringList soll{QStringLiteral("zustand 6 nach 0 bytes"), QStringLiteral("warte 40"),
                           QStringLiteral("warte 2000"), QStringLiteral("gebuehren")};
    EXPECT_EQ(ablauf, soll);
    EXPECT_FALSE(sequenz.Zustand().Lampe(0, 0)) << "the rest of the block is still handled";
}

TEST_F(DiagnoseSequenzTest, EvenAShortBlockAlerts)
{
    QSignalSpy bloecke(&sequenz, &DiagnoseSequenz::blockEmpfangen);
    QSignalSpy lampen(&sequenz, &DiagnoseSequenz::lampeGeaendert);
    sequenz.Empfangen(Satz(4, 0, 0, 1).left(7));
    EXPECT_EQ(bloecke.size(), 1);
    EXPECT_TRUE(lampen.isEmpty());
}

} // namespace
