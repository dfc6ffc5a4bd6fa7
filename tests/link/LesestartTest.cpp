/*
 * Runs Lesestart with a real read sequence and line queue over an in-memory line. A start passes
 * the port check, then the queue, and the sequence takes the line and writes its request; the
 * tests judge this by the number of writes and by who waits for or holds the line. No test feeds
 * in an answer, so a read that has begun still holds the line when it is checked.
 */
#include "SpeicherLeitung.h"
#include "link/AntwortUeberwachung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Lesestart.h"
#include "link/SequenzAnzeige.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class OhneAnzeige final : public SequenzAnzeige
{
public:
    void StatusMeldung(int, int, const QString&) override {}
    void SteuerelementeFreigeben(bool) override {}
    void FortschrittMaximumSetzen(int) override {}
    void FortschrittSetzen(int) override {}
};

// However often a read is asked for, one request goes out per read, and none to a port
// that cannot be opened.
class LesestartTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM2"), QStringLiteral("/dev/null"))); }

    // Counts writes, not bytes, so one request counts as 1 whatever its length.
    int Anfragen() const { return int(leitung.schreibvorgaenge().size()); }

    SpeicherLeitung leitung;
    KonfigurationsAbbild abbild;
    Leitungsfuehrung fuehrung{leitung};
    Uebertragung uebertragung{leitung, [this] { return abbild.FirmwareNummer(); }};
    AntwortUeberwachung antwort;
    OhneAnzeige anzeige;
    LeseSequenz sequenz{fuehrung, uebertragung, abbild, anzeige, antwort};
    bool leitungDa = true;
    int geprueft = 0;
    // Declared last because members are built in order: it takes references to the queue and the
    // sequence, and its check uses leitungDa and geprueft.
    Lesestart start{fuehrung, sequenz, [this] { ++geprueft; return leitungDa; }};
};

TEST_F(LesestartTest, EinZweiterStartNebenEinemLaufendenLesenSchicktNichts)
{
    start.Starten();
    start.Starten();
    // Gives a second read, had one been queued, its chance to run before the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(Anfragen(), 1);
    EXPECT_FALSE(fuehrung.Wartet(&sequenz));
    EXPECT_EQ(geprueft, 2) << "the port is checked before every read";
}

TEST_F(LesestartTest, BeiBelegterLeitungWartetEinLesenUndBeginntNachDerFreigabe)
{
    QObject andere;
    ASSERT_TRUE(fuehrung.Belegen(&andere));
    start.Starten();
    start.Starten();
    EXPECT_EQ(Anfragen(), 0);
    EXPECT_TRUE(fuehrung.Wartet(&sequenz));

    fuehrung.Freigeben(&andere);
    // The release only makes the waiting read due; it starts from the event loop, so without this
    // call the count would still be 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(Anfragen(), 1);
    EXPECT_TRUE(fuehrung.BelegtVon(&sequenz));
}

TEST_F(LesestartTest, WaehrendDerGebuehrenEinesGespraechsWartetEinLesenDahinter)
{
    // A call's charge read is no whole read: "Lesen" and the cyclic read queue behind it.
    ASSERT_TRUE(sequenz.GebuehrenAnfordern());
    start.Starten();
    // The one request is the charge read's own. The sequence holds the line here as it does during
    // a whole read, so the holder alone cannot tell Lesestart whether to queue.
    EXPECT_EQ(Anfragen(), 1);
    EXPECT_TRUE(fuehrung.Wartet(&sequenz));
}

TEST_F(LesestartTest, OhneLeitungWirdNichtsEingereiht)
{
    // The line itself is open from SetUp; only the check's answer stops the start.
    leitungDa = false;
    start.Starten();
    QCoreApplication::processEvents();
    EXPECT_EQ(Anfragen(), 0);
    EXPECT_FALSE(fuehrung.Wartet(&sequenz));
    EXPECT_FALSE(fuehrung.Belegt());
}

TEST_F(LesestartTest, EinLesenDasAufDieVerbindungWartetBeginntNurAufDerOffenenLeitung)
{
    // A port on the network: the read waits for the connection, and one that failed
    // leaves the read unstarted, so that the opening's message stands.
    for (const bool verbunden : {false, true}) {
        // The failed round must come first: it writes nothing and leaves the line free, while the
        // connected one ends with the read holding it.
        SCOPED_TRACE(verbunden ? "connected" : "connection failed");
        leitung.Schliessen();
        leitung.setVerbindetErst(true);
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM2"), QStringLiteral("tcp://pi:3001")));
        start.Starten();
        QCoreApplication::processEvents();
        EXPECT_EQ(Anfragen(), 0);
        EXPECT_TRUE(fuehrung.Wartet(&sequenz));

        leitung.verbindungBeenden(verbunden);
        QCoreApplication::processEvents();
        EXPECT_EQ(Anfragen(), verbunden ? 1 : 0);
        // False in both rounds for different reasons: the read was dropped after the failure, or
        // has left the queue to run.
        EXPECT_FALSE(fuehrung.Wartet(&sequenz));
        EXPECT_EQ(fuehrung.BelegtVon(&sequenz), verbunden);
    }
}

} // namespace
