/*
 * Plays the device for the sequence that reads and writes speed-dial entries, with an in-memory
 * line and a clock turned by hand. A read opens the list and then requests entry after entry; each
 * answer fed in triggers the next request within the same call, so the tests alternate between
 * taking the requests and supplying an answer. The line's holder, the display and the answer
 * monitor are shared with the sequence and show whether it cleans up after success, an invalid
 * answer or silence.
 */
#include "AnzeigeProtokoll.h"
#include "GeraeteBloecke.h"
#include "SpeicherLeitung.h"
#include "link/AntwortUeberwachung.h"
#include "link/KurzwahlSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Nachrichten.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray Bytes(const Rahmen& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

// Entry n as the device answers it: number 0301 followed by n, speed dial for 21.
QByteArray Antwort(int n, int ziffernZahl = 6)
{
    // The last digit byte holds n in decimal digits: n = 12 gives 12 hex, and the number reads
    // 030112. The default length of 6 covers the three digit bytes.
    const auto z = static_cast<std::uint8_t>(n % 10);
    std::vector<std::uint8_t> nutz{0xCC, 0x06, 0x03, static_cast<std::uint8_t>(n),
                                   static_cast<std::uint8_t>(ziffernZahl), 0x03, 0x01,
                                   static_cast<std::uint8_t>(n / 10 << 4 | z), 0x00, 0x01, 0x00, 0x00};
    return Gruppiert(nutz);
}

// A sequence of another kind that holds the line.
struct AndereSequenz : QObject
{
};

class KurzwahlSequenzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM2"), QStringLiteral("/dev/null")));
        uebertragung.WarteSetzen([](int) {});
        // A received block stops the monitor. Without this connection its count would go on
        // despite the answer, and later ticks would report a miss.
        QObject::connect(&fuehrung, &Leitungsfuehrung::empfangen, &antwort, &AntwortUeberwachung::Abschalten);
    }

    // The requests written since the last call, one write each.
    QList<QByteArray> Anfragen()
    {
        // Fetches the list before the line forgets it. Some tests call this only to discard
        // earlier requests.
        const QList<QByteArray> a = leitung.schreibvorgaenge();
        leitung.vergessen();
        return a;
    }
    // Reading an entry takes two frames, which are expected as two separate writes in this order.
    static QList<QByteArray> EintragAnfrage(int n)
    {
        const Doppelrahmen d = Befehl::KurzwahlEintragLesen(n);
        return {Bytes(d.erster), Bytes(d.zweiter)};
    }
    // Each call stands for one second, so a timeout is reached without waiting.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            antwort.Sekunde();
    }

    SpeicherLeitung leitung;
    Leitungsfuehrung fuehrung{leitung};
    Uebertragung uebertragung{leitung, [] { return 200; }};
    AntwortUeberwachung antwort;
    AnzeigeProtokoll anzeige;
    // The stored number 1 equals what the device answers for entry 1, 030101, while number 2
    // differs from its 030102. This covers both the plain and the bracketed display.
    std::map<int, QString> gespeichert{{1, QStringLiteral("030101")}, {2, QStringLiteral("99")}};
    // An entry without a stored number yields an empty text.
    KurzwahlSequenz sequenz{fuehrung, uebertragung, anzeige, antwort,
                            [this](int n) { return gespeichert.count(n) ? gespeichert.at(n) : QString(); }};
    // The spies follow the sequence because they connect to it when they are constructed.
    QSignalSpy eintraege{&sequenz, &KurzwahlSequenz::eintragGelesen};
    QSignalSpy fertig{&sequenz, &KurzwahlSequenz::fertig};
};

TEST_F(KurzwahlSequenzTest, LiestAlle60EintraegeNacheinanderUndHaeltDieLeitung)
{
    // The argument 0 asks for all entries.
    ASSERT_TRUE(sequenz.KurzwahlAnfordern(0));
    EXPECT_EQ(Anfragen(), QList<QByteArray>{Bytes(Befehl::KurzwahlOeffnen)});
    EXPECT_EQ(fuehrung.Zustand(), pzKurzwahlBeginn);
    EXPECT_TRUE(fuehrung.BelegtVon(&sequenz));
    EXPECT_FALSE(anzeige.Frei());
    EXPECT_EQ(anzeige.maximum, 60);
    // The monitor is wound up to its full time as soon as the opening request is out.
    EXPECT_EQ(antwort.TimeOutZaehler(), antwort.TimeOut());

    leitung.empfangen(QByteArray::fromHex("83020200")); // whatever the opening answer holds
    for (int n = 1; n <= 60; ++n) {
        // Stops at the first wrong request, since all later rounds would fail as a consequence.
        ASSERT_EQ(Anfragen(), EintragAnfrage(n)) << n;
        ASSERT_EQ(fuehrung.Zustand(), pzKurzwahlEintrag);
        EXPECT_EQ(anzeige.LetzteMeldung(), (QList<QVariant>{MeldungKurzwahlLesen, ArtFortschritt, KurzwahlCode(n)}));
        EXPECT_EQ(anzeige.Position(), n);
        EXPECT_TRUE(fuehrung.BelegtVon(&sequenz));
        leitung.empfangen(Antwort(n));
    }
    // The answer to entry 60 ends the read; no entry 61 is asked for.
    EXPECT_TRUE(Anfragen().isEmpty());
    EXPECT_EQ(fuehrung.Zustand(), pzRuhe);
    EXPECT_FALSE(fuehrung.Belegt());
    ASSERT_EQ(eintraege.count(), 60);
    // Entry 1 equals the stored number, entry 2 differs from it.
    EXPECT_EQ(eintraege[0], (QList<QVariant>{1, QStringLiteral("030101"), 0x00010000u, QStringLiteral("Kurzwahl")}));
    // The device's number is what appears in the brackets, not the stored 99.
    EXPECT_EQ(eintraege[1].at(1).toString(), QStringLiteral("<030102>"));
    EXPECT_EQ(anzeige.LetzteMeldung(), (QList<QVariant>{MeldungKeine, ArtNormal, QString()}));
    EXPECT_TRUE(anzeige.Frei());
    EXPECT_EQ(anzeige.Position(), 0);
    EXPECT_EQ(anzeige.maximum, 100);
    ASSERT_EQ(fertig.count(), 1);
    EXPECT_TRUE(fertig.first().at(0).toBool());

    // Blocks after the read are not taken for entries.
    leitung.empfangen(Antwort(3));
    EXPECT_EQ(eintraege.count(), 60);
    EXPECT_TRUE(Anfragen().isEmpty());
}

TEST_F(KurzwahlSequenzTest, DieNummerDerAntwortBestimmtDieNaechsteAnfrage)
{
    sequenz.KurzwahlAnfordern(0);
    // Even an empty block serves as the opening answer and leads to the request for entry 1.
    leitung.empfangen({});
    Anfragen();
    // Entry 1 was requested, but the answer names 59. The sequence reports 59 and goes on with 60,
    // so it keeps to the answer and not to a counter of its own.
    leitung.empfangen(Antwort(59));
    EXPECT_EQ(eintraege.last().at(0).toInt(), 59);
    EXPECT_EQ(Anfragen(), EintragAnfrage(60));
}

TEST_F(KurzwahlSequenzTest, EineAntwortOhneGueltigeNummerBeendetDasLesenMitFehler)
{
    // 0 and 61 are the nearest values outside 1 to 60. The second round runs on the same objects
    // and so also shows that a new read can start after a failed one.
    for (const int falsch : {0, 61}) {
        sequenz.KurzwahlAnfordern(0);
        leitung.empfangen({});
        leitung.empfangen(Antwort(1));
        Anfragen();
        // Removes entry 1, which was read properly, so that the count below concerns only the
        // invalid answer.
        eintraege.clear();
        fertig.clear();

        leitung.empfangen(Antwort(falsch));
        EXPECT_EQ(eintraege.count(), 0) << falsch;
        EXPECT_TRUE(Anfragen().isEmpty()) << falsch;
        EXPECT_EQ(fuehrung.Zustand(), pzRuhe);
        EXPECT_FALSE(fuehrung.Belegt());
        EXPECT_EQ(anzeige.LetzteMeldung(), (QList<QVariant>{MeldungKommunikationsfehler, ArtFehler, QStringLiteral("COM2")}));
        EXPECT_TRUE(anzeige.Frei());
        ASSERT_EQ(fertig.count(), 1);
        EXPECT_FALSE(fertig.first().at(0).toBool());
    }
}

TEST_F(KurzwahlSequenzTest, AufEineBelegteLeitungGehtNichtsHinaus)
{
    AndereSequenz andere;
    ASSERT_TRUE(fuehrung.Belegen(&andere));
    EXPECT_FALSE(sequenz.KurzwahlAnfordern(0));
    // The refusal holds for a single entry as well as for the whole list.
    EXPECT_FALSE(sequenz.KurzwahlAnfordern(5));
    EXPECT_FALSE(sequenz.KurzwahlSchreiben(7, QStringLiteral("12345"), {}).Laeuft());
    EXPECT_TRUE(Anfragen().isEmpty());
    EXPECT_TRUE(anzeige.Frei());
    // Nor is a miss of the other sequence's answer taken for one of ours.
    antwort.Aufziehen();
    // Three times the allowed span, enough for a first miss and a further one. Both belong to the
    // sequence that holds the line, so no end may be reported here.
    Ticks(antwort.TimeOut() * 3);
    EXPECT_EQ(fertig.count(), 0);
    EXPECT_TRUE(fuehrung.BelegtVon(&andere));
}

TEST_F(KurzwahlSequenzTest, ErsteFehlendeAntwortWirdAlsGanzesLesenWiederholtDieNaechsteBeendetEs)
{
    // The retry is a whole new read, whatever request had been pending, inside the job
    // that holds the line: nothing else may start in between.
    KonfigurationsAbbild abbild;
    // Takes over the retry. It works on the same line, display and monitor, and only its image is
    // its own.
    LeseSequenz lesen{fuehrung, uebertragung, abbild, anzeige, antwort};
    // Shortens the span to ten ticks, the number used below for each miss.
    antwort.Einstellen(10, 0);
    sequenz.KurzwahlAnfordern(0);
    leitung.empfangen({});
    leitung.empfangen(Antwort(1));
    Anfragen();
    QSignalSpy frei(&fuehrung, &Leitungsfuehrung::frei);

    Ticks(10);
    // The new read does not start within the tick itself, so the event loop has to run until
    // something is written, for two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !leitung.schreibvorgaenge().isEmpty(); }, 2000));
    EXPECT_EQ(Anfragen(), QList<QByteArray>{Bytes(Befehl::GrundkonfigurationLesen)});
    EXPECT_TRUE(fuehrung.BelegtVon(&lesen));
    EXPECT_EQ(fuehrung.Zustand(), pzGrundkonfiguration);
    // The line passes from one sequence to the other without being reported as free. A waiting
    // sequence would otherwise slip in between.
    EXPECT_EQ(frei.count(), 0);
    // The speed-dial read has ended without its entries.
    ASSERT_EQ(fertig.count(), 1);
    EXPECT_FALSE(fertig.first().at(0).toBool());
    // The entry answered before the silence remains reported.
    EXPECT_EQ(eintraege.count(), 1);

    Ticks(10);
    EXPECT_EQ(fuehrung.Zustand(), pzRuhe);
    EXPECT_FALSE(fuehrung.Belegt());
    EXPECT_TRUE(anzeige.Frei());
    EXPECT_EQ(anzeige.LetzteMeldung(), (QList<QVariant>{MeldungKommunikationsfehler, ArtFehler, QStringLiteral("COM2")}));
    // Still one: the failed retry does not report the end of the speed-dial read a second time.
    EXPECT_EQ(fertig.count(), 1);
    EXPECT_TRUE(Anfragen().isEmpty());
}

TEST_F(KurzwahlSequenzTest, SchreibenSendetDenEintragUndGibtDieLeitungZurueck)
{
    EXPECT_FALSE(sequenz.KurzwahlSchreiben(7, QStringLiteral("12345"), {}).Laeuft());
    // The same five groups as for a message built directly: entry 7, five digits, the digits with
    // an F as filler, four zero attributes and the closing FF.
    EXPECT_EQ(leitung.bytes(), QByteArray::fromHex("03CC0509" "03070512" "03345F00" "03000000" "81FF0000"));
    EXPECT_EQ(fuehrung.Zustand(), pzRuhe);
    EXPECT_FALSE(fuehrung.Belegt());
    EXPECT_EQ(anzeige.maximum, 100);
    // The value -1 means that the monitor is not running. Writing expects no answer, so no timeout
    // may follow it.
    EXPECT_EQ(antwort.TimeOutZaehler(), -1);
    // The line is at rest again, so even a well-formed entry that arrives now is ignored.
    leitung.empfangen(Antwort(1));
    EXPECT_EQ(eintraege.count(), 0);
}

TEST_F(KurzwahlSequenzTest, SchreibenWartetBisDasEigeneLesenVorbeiIst)
{
    sequenz.KurzwahlAnfordern(0);
    leitung.empfangen({});
    Anfragen();

    // The sequence holds the line itself here, yet its own write gets no further than a foreign
    // one would.
    EXPECT_FALSE(sequenz.KurzwahlSchreiben(7, QStringLiteral("12345"), {}).Laeuft());
    EXPECT_TRUE(Anfragen().isEmpty()) << "nothing between a request and its answer";
    EXPECT_TRUE(fuehrung.BelegtVon(&sequenz)) << "the read keeps the line";
    leitung.empfangen(Antwort(1));
    EXPECT_EQ(eintraege.count(), 1);
    // The read goes on with entry 2, and the two frames of its request are all that was written.
    // The attempt to write has neither disturbed the order nor put its own bytes in between.
    EXPECT_EQ(Anfragen(), EintragAnfrage(2));
}

} // namespace
