#include "SimProzess.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString DiagEin = QStringLiteral("diag on");
const QString DiagAus = QStringLiteral("diag off");
const QString LeseGebuehren = QStringLiteral("read charge");

// Time of the given occurrence of a message, counted from 1, or -1 when there are fewer. With
// "diag on" logged at 900 and 6000 ms, occurrence 2 gives 6000.
double Zeitpunkt(const SimProzess& sim, const QString& meldung, int vorkommen)
{
    int gefunden = 0;
    // The counter must stay behind the two comparisons: && then raises it for matching lines only.
    for (const SimLogZeile& z : sim.logZeilen())
        if (z.art == QLatin1String("msg") && z.text == meldung && ++gefunden == vorkommen)
            return z.ms;
    return -1;
}

// The real program, started with "DIAGNOSE", against quarn-sim: a call on the simulated
// system is recorded in the call log, and its end fetches the charges with diagnostic
// mode switched off around the read.
class DiagnoseE2E : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(5000);
        }
    }

    void Starten()
    {
        // The code passed here and the one in the settings file below are the same; change them
        // together.
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast"), QStringLiteral("--freischaltcode"),
                                                       QStringLiteral("12345678"), QStringLiteral("--call-scale"),
                                                       QStringLiteral("0.2")});
        ASSERT_TRUE(sim->starten());
        // COM1 is only a name here; the second section maps it to the simulator's pty.
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\nFreischaltcode=12345678\n"
                                        "[Schnittstellen]\nCOM1=%1\n")
                             .arg(sim->ptyPfad()));
        programm.setProcessChannelMode(QProcess::ForwardedChannels);
        programm.start(QStringLiteral(WINQUARN_BIN), {QStringLiteral("DIAGNOSE")});
        ASSERT_TRUE(programm.waitForStarted(5000));
    }

    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    QProcess programm;
};

TEST_F(DiagnoseE2E, AnrufWirdProtokolliertUndSeineGebuehrenGelesen)
{
    Starten();
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 10000)) << "diagnostic mode after the first read";
    EXPECT_EQ(sim->meldungen(QStringLiteral("rejected")).size(), 0);

    sim->befehl(QStringLiteral("call 23 0891 units 3 talk 1"));
    // The second charge read in all: the first belongs to the program's start.
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 15000, 2)) << "charges read after the call";
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 5000, 2)) << "diagnostic mode again after that read";

    const double aus = Zeitpunkt(*sim, DiagAus, 1);
    const double lesen = Zeitpunkt(*sim, LeseGebuehren, 2);
    const double wiederEin = Zeitpunkt(*sim, DiagEin, 2);
    ASSERT_GT(aus, 0);
    // With "diag off" at 5000 ms, the charge request may not appear before 7000 ms.
    EXPECT_GE(lesen - aus, 2000.0) << "the device gets its pause before the charge request";
    EXPECT_GT(wiederEin, lesen);
    EXPECT_EQ(sim->meldungen(QStringLiteral("read base")).size(), 1) << "only the charges are read again";

    QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = log.readAll().split('\n');
    // Four header lines and one record. A line end after the record would add an empty sixth
    // piece, so the record must stand without one.
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_TRUE(zeilen[0].startsWith("   Datum     Zeit     Nebenstelle"));
    // Splitting at LF leaves the CR of the line end on the piece.
    EXPECT_EQ(zeilen[1], QByteArray(110, '=') + '\r');
    const QByteArray satz = zeilen[4];
    // The extension stands right-aligned in the ten columns from 19, the dialled number from
    // column 36.
    EXPECT_EQ(satz.mid(19, 10), QByteArray("        23"));
    EXPECT_TRUE(satz.mid(36).startsWith("0891") || satz.mid(36).startsWith("0-891")) << satz.toStdString();
    // Completed by the charge pass of that read: units, costs and duration at its end.
    EXPECT_EQ(satz.right(24).left(6), QByteArray("     3")) << satz.toStdString();
    EXPECT_EQ(programm.state(), QProcess::Running);
}

// Two calls at once on the simulated system, one on each exchange line; the short one
// ends while the long one talks on and gathers units. Each log line gets its own
// extension's units and a duration of its own call.
class ZweiAnrufeE2E : public DiagnoseE2E
{
protected:
    struct Satz
    {
        int einheiten = -1;
        int sekunden = -1;
    };

    // The completed record line of extension nebenstelle in the call log.
    Satz Protokollsatz(const QList<QByteArray>& zeilen, int nebenstelle) const
    {
        // Skips the four header lines.
        for (const QByteArray& zeile : zeilen.mid(4)) {
            // Drops a trailing CR, which would shift the columns counted from the right.
            const QByteArray z = zeile.trimmed();
            // A line of another extension, or one too short to be complete, is passed over.
            if (z.mid(19, 10).trimmed() != QByteArray::number(nebenstelle) || z.size() < 109)
                continue;
            // The last eight columns hold minutes and seconds: "1:05" gives 1 * 60 + 5 = 65.
            const QList<QByteArray> dauer = z.right(8).trimmed().split(':');
            return {z.right(24).left(6).trimmed().toInt(), dauer[0].toInt() * 60 + dauer[1].toInt()};
        }
        // Both values stay -1, which no check in Anrufen() accepts.
        return {};
    }

    // Both variants start 23 before 25 and swap only the talk times. A program that completed
    // simply the first or simply the last open record would thus fail in one of them.
    void Anrufen(bool langer23)
    {
        Starten();
        ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 10000)) << "diagnostic mode after the first read";
        sim->befehl(QStringLiteral("call 23 0891 units 3 talk %1").arg(langer23 ? 12 : 2));
        sim->befehl(QStringLiteral("call 25 0892 units 5 talk %1").arg(langer23 ? 2 : 12));
        // One charge read at the start and one after each of the two calls.
        ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 40000, 3)) << "charges read after each call";
        ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 5000, 3)) << "diagnostic mode again after the last read";
        EXPECT_EQ(sim->meldungen(QStringLiteral("rejected")).size(), 0);

        QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = log.readAll().split('\n');
        ASSERT_EQ(zeilen.size(), 6) << "two record lines after the header";
        const Satz s23 = Protokollsatz(zeilen, 23);
        const Satz s25 = Protokollsatz(zeilen, 25);
        // The units differ, 3 and 5, so records that had got each other's charges would show.
        EXPECT_EQ(s23.einheiten, 3);
        EXPECT_EQ(s25.einheiten, 5);
        const Satz& lang = langer23 ? s23 : s25;
        const Satz& kurz = langer23 ? s25 : s23;
        EXPECT_GE(lang.sekunden, 12) << "talk and the pause before its charge read";
        EXPECT_GE(kurz.sekunden, 2);
        // The long call lasts at least 12 seconds, so a short record carrying its duration fails
        // here.
        EXPECT_LT(kurz.sekunden, 12);
        EXPECT_EQ(programm.state(), QProcess::Running);
    }
};

// Here 25 ends first, although its call was started last.
TEST_F(ZweiAnrufeE2E, DreiundzwanzigLegtZuletztAuf)
{
    Anrufen(true);
}

// Here 23 ends first, and the record of the later call is still open.
TEST_F(ZweiAnrufeE2E, FuenfundzwanzigLegtZuletztAuf)
{
    Anrufen(false);
}

// 25 hangs up a second after 23, while the device is out of diagnostic mode for 23's
// charge read: its release and its hang-up are never reported. When 25 lifts again, its
// first call is known to be over and is completed with its own units, and its second call
// with its own.
TEST_F(ZweiAnrufeE2E, FuenfundzwanzigLegtInDerPauseAuf)
{
    Starten();
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 10000)) << "diagnostic mode after the first read";
    sim->befehl(QStringLiteral("call 23 0891 units 3 talk 2"));
    sim->befehl(QStringLiteral("call 25 0892 units 5 talk 3"));
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 20000, 2)) << "charges read after 23's call";
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 5000, 2));
    ASSERT_FALSE(sim->meldungen(QStringLiteral("not sent: diagnostic mode off")).isEmpty())
        << "25's end fell into the pause";
    sim->befehl(QStringLiteral("call 25 0893 units 2 talk 1"));
    ASSERT_TRUE(sim->warteAufMeldung(LeseGebuehren, 20000, 3)) << "charges read after 25's second call";
    ASSERT_TRUE(sim->warteAufMeldung(DiagEin, 5000, 3));

    QFile log(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList saetze;
    for (const QByteArray& zeile : log.readAll().split('\n').mid(4)) {
        const QByteArray z = zeile.trimmed();
        if (!z.isEmpty())
            saetze << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(z.mid(19, 10).trimmed()),
                                                     QString::fromLatin1(z.mid(36, 6).trimmed()).remove(u'-'),
                                                     QString::fromLatin1(z.size() >= 109 ? z.right(24).left(6).trimmed() : "-"));
    }
    EXPECT_EQ(saetze, (QStringList{QStringLiteral("23 0891 3"), QStringLiteral("25 0892 5"), QStringLiteral("25 0893 2")}));
    EXPECT_EQ(programm.state(), QProcess::Running);
}

} // namespace
