/*
 * Drives the diagnosis sequence over an in-memory line and checks both directions. The on and off
 * commands must take the line, set the protocol state, write eight bytes and pause, and the log
 * filled by the replaced wait function shows that order. Received records reach the sequence
 * either through the line and its holder, where the protocol state decides whether they count, or
 * by a direct call that bypasses this check. Signal spies then count what the sequence reports.
 */
#include "SpeicherLeitung.h"
#include "link/DiagnoseSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Uebertragung.h"
#include "model/Anschlusswerte.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds one diagnosis record as two four-byte groups: 03 announces three payload bytes with more
// to come, 83 the last three. Satz(4, 0, 0, 1) gives 03 DD 04 00 83 00 01 00.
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
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM1"), QStringLiteral("/dev/null")));
        // Every step is logged in order: states set, bytes written, pauses taken.
        uebertragung.WarteSetzen([this](int ms) { notieren(QStringLiteral("warte %1").arg(ms)); });
    }

    // Every step is logged with the protocol state and whether the line is held then.
    void notieren(const QString& schritt)
    {
        ablauf << QStringLiteral("%1 in %2 %3").arg(schritt).arg(fuehrung.Zustand()).arg(QLatin1String(fuehrung.Belegt() ? "belegt" : "frei"));
    }

    // The order matters: the line comes first because the holder and the framing refer to it, and
    // the sequence comes last because it refers to the members above.
    SpeicherLeitung leitung;
    Leitungsfuehrung fuehrung{leitung};
    Uebertragung uebertragung{leitung, [] { return 200; }};
    Anschlusswerte werte;
    Kurzwahlverzeichnis kurzwahlen;
    QStringList ablauf;
    DiagnoseSequenz sequenz{fuehrung, uebertragung, Freischaltcode{0x12, 0x34, 0x56, 0x78}, werte, kurzwahlen};
};

TEST_F(DiagnoseSequenzTest, EinUndAusHaltenDieLeitungSetzenZuerstDenZustandUndPausierenDanach)
{
    QSignalSpy frei(&fuehrung, &Leitungsfuehrung::frei);
    // The wait function returns at once, so the whole command is over when the call returns and
    // nothing may still be running.
    ASSERT_FALSE(sequenz.DiagnoseEin().Laeuft());
    EXPECT_EQ(leitung.bytes().toHex(' '), QByteArray("03 dd 00 12 83 34 56 78"));
    EXPECT_TRUE(sequenz.Ein());
    ASSERT_FALSE(sequenz.DiagnoseAus(100).Laeuft());
    EXPECT_EQ(leitung.bytes().mid(8).toHex(' '), QByteArray("03 dd 01 00 83 00 00 00"));
    EXPECT_FALSE(sequenz.Ein());
    // Each command logs one 40 ms and one 100 ms pause. State 5 stands during both pauses of
    // switching on and state 6 during those of switching off, so the state was set before the
    // first pause, and the line was held throughout.
    const QStringList soll{QStringLiteral("warte 40 in 5 belegt"), QStringLiteral("warte 100 in 5 belegt"),
                           QStringLiteral("warte 40 in 6 belegt"), QStringLiteral("warte 100 in 6 belegt")};
    EXPECT_EQ(ablauf, soll);
    EXPECT_FALSE(fuehrung.Belegt());
    // The line is given back after each command, not kept between on and off.
    EXPECT_EQ(frei.size(), 2);
}

TEST_F(DiagnoseSequenzTest, SendetNichtsSolangeEineAndereSequenzDieLeitungHaelt)
{
    QObject andere;
    fuehrung.Belegen(&andere);
    fuehrung.ZustandSetzen(pzGebuehreninformationen);
    EXPECT_FALSE(sequenz.DiagnoseEin().Laeuft());
    EXPECT_FALSE(sequenz.DiagnoseAus(100).Laeuft());
    EXPECT_TRUE(leitung.bytes().isEmpty());
    EXPECT_EQ(fuehrung.Zustand(), pzGebuehreninformationen);
    EXPECT_TRUE(fuehrung.BelegtVon(&andere));
}

TEST_F(DiagnoseSequenzTest, SaetzeKommenNurImDiagnosezustandUeberDenLeitungsinhaber)
{
    QSignalSpy lampen(&sequenz, &DiagnoseSequenz::lampeGeaendert);
    fuehrung.ZustandSetzen(pzRuhe);
    // The same record is sent twice. At rest it changes no lamp; after switching on it does, so
    // the state makes the difference and not the bytes.
    leitung.empfangen(Satz(4, 0, 0, 1));
    EXPECT_TRUE(lampen.isEmpty());
    EXPECT_FALSE(sequenz.DiagnoseEin().Laeuft());
    leitung.empfangen(Satz(4, 0, 0, 1));
    EXPECT_EQ(lampen.size(), 1);
}

TEST_F(DiagnoseSequenzTest, BeendeterAnrufWirdGemeldetUndDerRestDesBlocksNochVerarbeitet)
{
    QSignalSpy verbindung(&sequenz, &DiagnoseSequenz::verbindungBegonnen);
    QSignalSpy beendet(&sequenz, &DiagnoseSequenz::gespraechBeendet);
    QSignalSpy bloecke(&sequenz, &DiagnoseSequenz::blockEmpfangen);

    // The values 10 and 8 of the two type 5 records come out as "0-8" below, so 10 stands for the
    // digit zero.
    sequenz.Empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1) + Satz(5, 0, 0, 10) + Satz(5, 0, 0, 8));
    sequenz.Empfangen(Satz(2, 0, 0, 1) + Satz(2, 2, 0, 0));
    ASSERT_EQ(verbindung.size(), 1);
    EXPECT_EQ(verbindung[0][2].toString(), QStringLiteral("0-8"));
    EXPECT_TRUE(beendet.isEmpty());

    sequenz.Empfangen(Satz(2, 0, 0, 0) + Satz(4, 0, 0, 0));
    EXPECT_EQ(beendet.size(), 1);
    // One signal per call, although the three calls carry four, two and two records.
    EXPECT_EQ(bloecke.size(), 3);
    EXPECT_TRUE(leitung.bytes().isEmpty()) << "the window decides how the charges are read";
    EXPECT_FALSE(sequenz.Zustand().Lampe(0, 0)) << "the rest of the block is still handled";
}

TEST_F(DiagnoseSequenzTest, AuchEinKurzerBlockAlarmiert)
{
    QSignalSpy bloecke(&sequenz, &DiagnoseSequenz::blockEmpfangen);
    QSignalSpy lampen(&sequenz, &DiagnoseSequenz::lampeGeaendert);
    // Only the last filler byte is cut off. The block is still reported, but a record of seven
    // bytes is not evaluated, so no lamp changes.
    sequenz.Empfangen(Satz(4, 0, 0, 1).left(7));
    EXPECT_EQ(bloecke.size(), 1);
    EXPECT_TRUE(lampen.isEmpty());
}

} // namespace
