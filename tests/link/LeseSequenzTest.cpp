#include "AnzeigeProtokoll.h"
#include "GeraeteBloecke.h"
#include "SpeicherLeitung.h"
#include "link/AntwortUeberwachung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The function has the same name as the frame type, so the parameter needs the leading :: to reach
// the type. The length is fixed at the 4 bytes of a single frame.
QByteArray Rahmen(const ::Rahmen& r) { return QByteArray(reinterpret_cast<const char*>(r.data()), 4); }

class LeseSequenzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(leitung.Oeffnen(QStringLiteral("COM2"), QStringLiteral("/dev/null")));
        fenster.maximum = 0; // the read sets its own scale
        uebertragung.WarteSetzen([](int) {});
        QObject::connect(&fuehrung, &Leitungsfuehrung::empfangen, &antwort, &AntwortUeberwachung::Abschalten);
        QObject::connect(&sequenz, &LeseSequenz::grundkonfigurationGelesen, [this] { ++grundAngezeigt; });
        QObject::connect(&sequenz, &LeseSequenz::endgeraetekonfigurationGelesen, [this] { ++endgeraeteAngezeigt; });
        QObject::connect(&sequenz, &LeseSequenz::gebuehrenGelesen, [this] { ++gebuehrenAusgewertet; });
        QObject::connect(&sequenz, &LeseSequenz::lesenAbgeschlossen, [this] { abgeschlossen = true; });
        QObject::connect(&fuehrung, &Leitungsfuehrung::frei, [this] { ++freiGemeldet; });
    }

    ProtokollZustand Zustand() const { return fuehrung.Zustand(); }
    QList<QByteArray> Anfragen() const { return leitung.schreibvorgaenge(); }
    // Searches the whole log, so a message counts even if others followed it. Where a message must
    // be the last one, the tests look at meldungen.back() instead.
    bool Gemeldet(int nummer, int art) const
    {
        for (const auto& m : fenster.meldungen)
            if (m.nummer == nummer && m.art == art)
                return true;
        return false;
    }
    // Counts the answer time down without a real clock. A retry that falls due meanwhile does not
    // run here, because no events are processed.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            antwort.Sekunde();
    }

    // A charge block that cannot be trusted leaves the counters as they were (the byte at
    // bewacht holds 0x42), ends the read and says so.
    void GebuehrenAbgewiesen(std::size_t bewacht) const
    {
        EXPECT_EQ(abbild[800], 0x00);
        EXPECT_EQ(abbild[bewacht], 0x42);
        EXPECT_EQ(gebuehrenAusgewertet, 0);
        EXPECT_FALSE(abgeschlossen);
        EXPECT_EQ(Zustand(), pzRuhe);
        // freigabe is -1 while the sequence has not touched the controls, 0 while a read locks
        // them and 1 once they are given back.
        EXPECT_EQ(fenster.freigabe, 1);
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // reported.
        ASSERT_FALSE(fenster.meldungen.empty());
        EXPECT_EQ(fenster.meldungen.back().nummer, MeldungKommunikationsfehler);
        EXPECT_EQ(fenster.meldungen.back().text, QStringLiteral("COM2"));
    }

    SpeicherLeitung leitung;
    KonfigurationsAbbild abbild;
    Leitungsfuehrung fuehrung{leitung};
    // Asks the image on each call, so the transfer sees a new firmware number as soon as the base
    // block has been stored.
    Uebertragung uebertragung{leitung, [this] { return abbild.FirmwareNummer(); }};
    AntwortUeberwachung antwort;
    AnzeigeProtokoll fenster;
    LeseSequenz sequenz{fuehrung, uebertragung, abbild, fenster, antwort};
    int grundAngezeigt = 0;
    int endgeraeteAngezeigt = 0;
    int gebuehrenAusgewertet = 0;
    bool abgeschlossen = false;
    int freiGemeldet = 0;
};

TEST_F(LeseSequenzTest, ProtokollZustandStartetBeiGrundkonfiguration)
{
    // This is the state before any request, so the state alone does not tell whether a read is
    // running; the holder of the line does.
    EXPECT_EQ(Zustand(), pzGrundkonfiguration);
}

TEST_F(LeseSequenzTest, VollstaendigesLesenFuelltDasAbbildUndEndetInRuhe)
{
    sequenz.GrundkonfigurationAnfordern();
    EXPECT_EQ(Zustand(), pzGrundkonfiguration);
    EXPECT_EQ(fenster.freigabe, 0);
    EXPECT_EQ(antwort.TimeOutZaehler(), antwort.TimeOut());
    ASSERT_EQ(fenster.meldungen.size(), 1u);
    EXPECT_EQ(fenster.meldungen[0].nummer, MeldungGrundkonfigurationLesen);
    EXPECT_EQ(fenster.meldungen[0].art, ArtFortschritt);

    // Plays a device with firmware 2.0, which the image reports as 2 * 100 + 0 = 200.
    leitung.empfangen(Grundblock(2, 0));
    EXPECT_EQ(Zustand(), pzEndgeraetekonfiguration);
    EXPECT_EQ(grundAngezeigt, 1);
    EXPECT_EQ(abbild.FirmwareNummer(), 200);
    // The first and the last byte of an area are checked, and then the one behind it: 0 to 224 for
    // the base block, 300 to 674 for the terminals, 800 to 967 for the charges.
    EXPECT_EQ(abbild[0], 0x0A);
    EXPECT_EQ(abbild[224], 0x11);
    EXPECT_EQ(abbild[225], 0x00); // freed by unpacking
    EXPECT_TRUE(Gemeldet(MeldungEndgeraetekonfigurationLesen, ArtFortschritt));
    EXPECT_EQ(fenster.freigabe, 0); // later requests leave the controls alone

    leitung.empfangen(Endgeraeteblock());
    EXPECT_EQ(Zustand(), pzGebuehreninformationen);
    EXPECT_EQ(endgeraeteAngezeigt, 1);
    EXPECT_EQ(abbild[300], 0x22);
    EXPECT_EQ(abbild[674], 0x22);
    EXPECT_EQ(abbild[675], 0x00);
    EXPECT_TRUE(Gemeldet(MeldungGebuehrenLesen, ArtFortschritt));

    leitung.empfangen(Gebuehrenblock(0x15));
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_EQ(abbild[800], 0x15);
    EXPECT_EQ(abbild[967], 0x33);
    EXPECT_EQ(abbild[968], 0x00);
    EXPECT_EQ(gebuehrenAusgewertet, 1);
    EXPECT_TRUE(abgeschlossen);
    EXPECT_EQ(fenster.freigabe, 1);
    EXPECT_EQ(antwort.TimeOutZaehler(), -1);
    // Three rising steps, then 0 to clear the bar at the end.
    EXPECT_EQ(fenster.fortschritte, (std::vector<int>{30, 70, 100, 0}));
    EXPECT_EQ(fenster.maximum, 100);
    EXPECT_TRUE(abbild.Vollstaendig());
    EXPECT_FALSE(fuehrung.Belegt());
    // Reported once for three exchanges: the line is not released between the blocks, so no other
    // sequence can get in between.
    EXPECT_EQ(freiGemeldet, 1);

    // Exactly one request per block, in this order.
    EXPECT_EQ(Anfragen(), (QList<QByteArray>{Rahmen(Befehl::GrundkonfigurationLesen),
                                             Rahmen(Befehl::EndgeraetekonfigurationLesen),
                                             Rahmen(Befehl::GebuehrenLesen)}));
}

// The version that the base block carries, and whether the read may go on after it.
struct FirmwareFall
{
    int haupt;
    int neben;
    bool weiter;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FirmwareSperreTest : public LeseSequenzTest, public ::testing::WithParamInterface<FirmwareFall>
{
};

TEST_P(FirmwareSperreTest, NurAbVersion193WirdWeitergelesen)
{
    const auto fall = GetParam();
    sequenz.GrundkonfigurationAnfordern();
    leitung.empfangen(Grundblock(fall.haupt, fall.neben));

    // The base configuration is announced even for firmware that is too old; the check stops only
    // what follows.
    EXPECT_EQ(grundAngezeigt, 1);
    // With firmware that is too old, the base request stays the only one.
    EXPECT_EQ(Anfragen().size(), fall.weiter ? 2 : 1);
    EXPECT_EQ(Gemeldet(MeldungFirmwareZuAlt, ArtFehler), !fall.weiter);
    if (fall.weiter) {
        EXPECT_EQ(Zustand(), pzEndgeraetekonfiguration);
        // The block has stopped the answer time and the next request has wound it up again, so the
        // stop must come before the request.
        EXPECT_EQ(antwort.TimeOutZaehler(), antwort.TimeOut());
    } else {
        // Idle with the controls given back to the gate, which leaves only "Lesen", help and
        // quitting to an unserved system; no time-out pending; the message stays the last one.
        EXPECT_EQ(Zustand(), pzRuhe);
        EXPECT_EQ(fenster.freigabe, 1);
        EXPECT_FALSE(abbild.Vollstaendig());
        EXPECT_FALSE(fuehrung.Belegt());
        EXPECT_EQ(antwort.TimeOutZaehler(), -1);
        EXPECT_EQ(fenster.meldungen.back().nummer, MeldungFirmwareZuAlt);
        EXPECT_EQ(fenster.fortschritte.back(), 0);
    }
}

// 1.92 and 1.93 lie on either side of the limit. 0.99 and 2.0 catch a comparison of the minor
// number alone: 99 is above 93 but too old, 0 is below it but new enough.
INSTANTIATE_TEST_SUITE_P(Versionen, FirmwareSperreTest,
                         ::testing::Values(FirmwareFall{1, 92, false}, FirmwareFall{0, 99, false},
                                           FirmwareFall{1, 93, true}, FirmwareFall{2, 0, true}));

TEST_F(LeseSequenzTest, GebuehrenblockOhneKennungLaesstDieZaehlerUnberuehrt)
{
    sequenz.GebuehrenAnfordern();
    // A marker inside the charge area; any part of the block written to the image would replace it
    // or the zero at 800.
    abbild[801] = 0x42;
    // An accepted charge block starts with 0x15, as in the full read above; 0x14 is enough to have
    // it refused.
    leitung.empfangen(Gebuehrenblock(0x14));
    GebuehrenAbgewiesen(801);
}

TEST_F(LeseSequenzTest, GeteilterGebuehrenblockLaesstDieZaehlerUnberuehrt)
{
    const QByteArray gebuehren = Gebuehrenblock();
    sequenz.GebuehrenAnfordern();
    abbild[900] = 0x42;
    // A block cut off after 112 bytes is refused as a whole, and not even its first part is
    // stored.
    leitung.empfangen(gebuehren.first(112));
    GebuehrenAbgewiesen(900);

    // The rest arrives when nothing is awaited any more.
    leitung.empfangen(gebuehren.sliced(112));
    EXPECT_EQ(abbild[900], 0x42);
    EXPECT_EQ(gebuehrenAusgewertet, 0);
}

TEST_F(LeseSequenzTest, JederBlockSchaltetDieAntwortzeitAb)
{
    // Needed because the state starts as pzGrundkonfiguration, not as idle.
    fuehrung.ZustandSetzen(pzRuhe);
    antwort.Aufziehen();
    leitung.empfangen(Grundblock(2, 0));
    EXPECT_EQ(antwort.TimeOutZaehler(), -1);
    EXPECT_EQ(grundAngezeigt, 0);
    EXPECT_TRUE(Anfragen().isEmpty());

    // Unknown values count as idle.
    fuehrung.ZustandSetzen(ProtokollZustand(9));
    antwort.Aufziehen();
    leitung.empfangen(Grundblock(2, 0));
    EXPECT_EQ(antwort.TimeOutZaehler(), -1);
    EXPECT_TRUE(Anfragen().isEmpty());
}

TEST_F(LeseSequenzTest, GeteilteAntwortWirdImFolgezustandVerarbeitet)
{
    const QByteArray grund = Grundblock(2, 0);
    sequenz.GrundkonfigurationAnfordern();
    // Parts are not joined: whatever arrives counts as the complete answer. These 100 bytes
    // already carry firmware 200, so the read passes the version check and asks for the terminals.
    leitung.empfangen(grund.first(100));
    leitung.empfangen(grund.sliced(100));
    // The tail was taken for the terminal block, so the charges are asked for next.
    EXPECT_EQ(Zustand(), pzGebuehreninformationen);
    EXPECT_EQ(endgeraeteAngezeigt, 1);
    EXPECT_EQ(abbild.FirmwareNummer(), 200);

    // The real terminal block then fails the charge test and is kept out of the image.
    leitung.empfangen(Endgeraeteblock());
    // The terminal block begins with 0x22 instead of the 0x15 of a charge block, so the read ends
    // here with an error.
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_EQ(abbild[800], 0x00);
    EXPECT_EQ(fenster.freigabe, 1);
}

TEST_F(LeseSequenzTest, AndereZustaendeGehenAnIhreEmpfaenger)
{
    QList<QByteArray> diagnose;
    // A receiver is registered for one state and gets the block unchanged. The lambda writes to
    // the local list, which therefore has to outlive the calls below.
    fuehrung.EmpfaengerSetzen(pzDiagnose, [&](const QByteArray& b) { diagnose.append(b); });
    fuehrung.ZustandSetzen(pzDiagnose);
    leitung.empfangen(QByteArray::fromHex("03dd0102830304"));
    fuehrung.ZustandSetzen(pzKurzwahlEintrag); // nobody registered: ignored
    leitung.empfangen(QByteArray::fromHex("8301"));

    EXPECT_EQ(diagnose, QList<QByteArray>{QByteArray::fromHex("03dd0102830304")});
    EXPECT_EQ(grundAngezeigt, 0);
}

TEST_F(LeseSequenzTest, SchreibfehlerWirdGemeldetUndDieAntwortzeitLaeuftTrotzdem)
{
    // The request never gets out, but the sequence does not stop for that. It stays in its state
    // with the answer time running, so the failure is handled later like a missing answer.
    leitung.setSchreibFehler(true);
    QList<int> meldungen;
    QObject::connect(&uebertragung, &Uebertragung::meldung,
                     [&](int nummer, int, const QString&) { meldungen.append(nummer); });
    sequenz.GrundkonfigurationAnfordern();
    EXPECT_EQ(meldungen, QList<int>{MeldungSchnittstelleSchreibenFehler});
    EXPECT_EQ(antwort.TimeOutZaehler(), antwort.TimeOut());
    EXPECT_EQ(Zustand(), pzGrundkonfiguration);
}

TEST_F(LeseSequenzTest, ErsteAusgebliebeneAntwortWirdNachDerStartpauseWiederholtJedeWeitereGemeldet)
{
    // Time-out after 2 ticks, then a start pause of 1 before the retry.
    antwort.Einstellen(2, 1);
    sequenz.GrundkonfigurationAnfordern();
    QSignalSpy wiederholt(&antwort, &AntwortUeberwachung::wiederholen);
    Ticks(2);
    // The one retry of the run is spent as soon as it is scheduled, not when it is sent.
    EXPECT_FALSE(antwort.ErsterVersuch());
    EXPECT_TRUE(antwort.WiederholungWartet());
    EXPECT_EQ(Anfragen().size(), 1); // not before the start pause
    // wait() runs the event loop in which the pause elapses; 3000 ms is the upper limit, not the
    // expected time.
    ASSERT_TRUE(wiederholt.wait(3000));
    EXPECT_EQ(Anfragen().size(), 2);
    EXPECT_TRUE(fuehrung.Belegt());

    leitung.empfangen(Grundblock(2, 0)); // the base block comes, then the device is silent
    Ticks(2);
    // No second retry is scheduled; the miss is reported straight away.
    EXPECT_FALSE(antwort.WiederholungWartet());
    EXPECT_EQ(fenster.meldungen.back().nummer, MeldungKommunikationsfehler);
    EXPECT_EQ(fenster.meldungen.back().text, QStringLiteral("COM2"));
    // Idle again with the progress bar cleared; the half-read image may not be written.
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_EQ(fenster.freigabe, 1);
    EXPECT_EQ(fenster.fortschritte.back(), 0);
    EXPECT_FALSE(abbild.Vollstaendig());
    EXPECT_FALSE(fuehrung.Belegt());
}

TEST_F(LeseSequenzTest, EineSpaeteErsteAntwortBeendetAuchDieWiederholung)
{
    // The answer comes after the time-out but before the start pause is over: the read
    // completes, and its retry ends with it instead of sending a request into whatever
    // comes next (diagnostic mode, another job).
    antwort.Einstellen(2, 1);
    sequenz.GrundkonfigurationAnfordern();
    Ticks(2);
    ASSERT_TRUE(antwort.WiederholungWartet());
    leitung.empfangen(Grundblock(2, 0));
    leitung.empfangen(Endgeraeteblock());
    leitung.empfangen(Gebuehrenblock());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !fuehrung.Belegt(); }, 2000));
    EXPECT_FALSE(antwort.WiederholungWartet());
    // The device sits in diagnostic mode, which holds the line only while it switches.
    fuehrung.ZustandSetzen(pzDiagnose);
    QTest::qWait(1300);
    EXPECT_EQ(Anfragen().size(), 3);
    EXPECT_EQ(Zustand(), pzDiagnose);
    EXPECT_FALSE(fuehrung.Belegt());
}

TEST_F(LeseSequenzTest, NurDieGebuehrenOhneWartendenAnrufFuellenDenBalken)
{
    // The charges a call's record waits for leave the bar alone; a charge read of its
    // own without one fills it.
    for (const bool fuerAnruf : {true, false}) {
        fenster.fortschritte.clear();
        ASSERT_TRUE(sequenz.GebuehrenAnfordern(fuerAnruf));
        leitung.empfangen(Gebuehrenblock());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fuehrung.Belegt(); }, 2000));
        const bool voll = std::find(fenster.fortschritte.begin(), fenster.fortschritte.end(), 100) != fenster.fortschritte.end();
        EXPECT_EQ(voll, !fuerAnruf) << fuerAnruf;
    }
}

TEST_F(LeseSequenzTest, AusgebliebeneGebuehrenEinesGespraechsWerdenGemeldet)
{
    // The one retry of the run is used up by a start-up read.
    antwort.Einstellen(2, 1);
    sequenz.GrundkonfigurationAnfordern();
    Ticks(2);
    // Creating the spy after the ticks is early enough, since the retry can fire only once wait()
    // runs the event loop.
    QSignalSpy wiederholt(&antwort, &AntwortUeberwachung::wiederholen);
    ASSERT_TRUE(wiederholt.wait(3000));
    leitung.empfangen(Grundblock(2, 0));
    leitung.empfangen(Endgeraeteblock());
    leitung.empfangen(Gebuehrenblock());
    ASSERT_FALSE(fuehrung.Belegt());

    // The charges of a finished call, and the device says nothing.
    sequenz.GebuehrenAnfordern();
    EXPECT_TRUE(fuehrung.BelegtVon(&sequenz));
    // The completed read in between did not renew the retry, so this first miss of the charge
    // request is already reported as an error.
    Ticks(2);
    EXPECT_EQ(fenster.meldungen.back().nummer, MeldungKommunikationsfehler);
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_FALSE(fuehrung.Belegt());
    EXPECT_EQ(fenster.freigabe, 1);
}

TEST_F(LeseSequenzTest, WiederholungPrueftErstDieLeitung)
{
    // A device that went away and came back: the retry opens the port anew first.
    int geprueft = 0;
    sequenz.LeitungPruefenSetzen([&] {
        ++geprueft;
        return true;
    });
    antwort.Einstellen(2, 1);
    sequenz.GrundkonfigurationAnfordern();
    Ticks(2);
    QSignalSpy wiederholt(&antwort, &AntwortUeberwachung::wiederholen);
    ASSERT_TRUE(wiederholt.wait(3000));
    // One check for two requests: the first request goes out without it, only the retry asks.
    EXPECT_EQ(geprueft, 1);
    EXPECT_EQ(Anfragen().size(), 2);
}

TEST_F(LeseSequenzTest, WiederholungOhneLeitungEndetInRuhe)
{
    // The line cannot be restored, so the retry must give up instead of writing, and must still
    // release the line and the controls.
    sequenz.LeitungPruefenSetzen([] { return false; });
    antwort.Einstellen(2, 1);
    sequenz.GrundkonfigurationAnfordern();
    Ticks(2);
    QSignalSpy wiederholt(&antwort, &AntwortUeberwachung::wiederholen);
    ASSERT_TRUE(wiederholt.wait(3000));
    EXPECT_EQ(Anfragen().size(), 1);
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_FALSE(fuehrung.Belegt());
    EXPECT_EQ(fenster.freigabe, 1);
}

// A port on the network that dropped: the retry connects anew, which takes its time;
// the parameter is whether the connection is made.
class LeseSequenzNeuVerbinden : public LeseSequenzTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LeseSequenzNeuVerbinden, WiederholungWartetAufDieVerbindung)
{
    const bool verbunden = GetParam();
    sequenz.LeitungPruefenSetzen([&] {
        leitung.Schliessen();
        leitung.setVerbindetErst(true);
        return leitung.Oeffnen(QStringLiteral("COM2"), QStringLiteral("/dev/null"));
    });
    QSignalSpy abgebrochen(&sequenz, &LeseSequenz::lesenAbgebrochen);
    antwort.Einstellen(2, 0);
    sequenz.GrundkonfigurationAnfordern();
    Ticks(2);
    QSignalSpy wiederholt(&antwort, &AntwortUeberwachung::wiederholen);
    ASSERT_TRUE(wiederholt.wait(3000));
    ASSERT_TRUE(leitung.Verbindet());
    EXPECT_EQ(Anfragen().size(), 1) << "nothing is sent before the line is open";
    EXPECT_TRUE(fuehrung.BelegtVon(&sequenz)) << "the read keeps the line while it waits";

    leitung.verbindungBeenden(verbunden);
    EXPECT_EQ(Anfragen().size(), verbunden ? 2 : 1);
    EXPECT_EQ(abgebrochen.size(), verbunden ? 0 : 1);
    EXPECT_EQ(fuehrung.BelegtVon(&sequenz), verbunden);
    EXPECT_EQ(Zustand(), verbunden ? pzGrundkonfiguration : pzRuhe);
}

INSTANTIATE_TEST_SUITE_P(Verbindung, LeseSequenzNeuVerbinden, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Hergestellt" : "Gescheitert");
                         });

TEST_F(LeseSequenzTest, KeinLesenSolangeEineAndereSequenzDieLeitungHaelt)
{
    QObject andere;
    // Any QObject can hold the line; the holder is told apart by its address.
    ASSERT_TRUE(fuehrung.Belegen(&andere));
    sequenz.GrundkonfigurationAnfordern();
    EXPECT_TRUE(Anfragen().isEmpty());
    // The refused read must not lock the controls either, as no answer would ever come to unlock
    // them.
    EXPECT_EQ(fenster.freigabe, -1);

    fuehrung.Freigeben(&andere);
    sequenz.GrundkonfigurationAnfordern();
    sequenz.GrundkonfigurationAnfordern(); // a read over a running read starts anew
    // Both requests come from the two calls after the release; the refused one left no trace.
    EXPECT_EQ(Anfragen().size(), 2);
    EXPECT_FALSE(fuehrung.Belegen(&andere));
}

TEST_F(LeseSequenzTest, FehlendeAntwortEinerAnderenSequenzBleibtDerenSache)
{
    antwort.Einstellen(10, 1);
    antwort.Sekunde(); // nothing awaited: the first miss of the run is not used up here
    QObject andere;
    ASSERT_TRUE(fuehrung.Belegen(&andere));
    antwort.Aufziehen();
    Ticks(10); // the first miss: retried after the start pause, refused while the line is held
    // The first miss has used up the counter, so it is wound up again, as for another request of
    // the other sequence.
    antwort.Aufziehen();
    Ticks(10); // every later one: reported by the one holding the line
    EXPECT_FALSE(Gemeldet(MeldungKommunikationsfehler, ArtFehler));
    EXPECT_EQ(fenster.freigabe, -1);
    EXPECT_TRUE(fuehrung.BelegtVon(&andere));
    // A release here would let a third sequence into the exchange of the one still holding the
    // line.
    EXPECT_EQ(freiGemeldet, 0);
}

TEST_F(LeseSequenzTest, OhneLaufendesLesenBleibtJederBlockLiegen)
{
    // Before the first read the state is pzGrundkonfiguration already, and after a read has
    // been given up a late answer still comes in the state of its request.
    abbild[0] = 0x77;
    // Each reading state gets the block that fits it, so a missing holder is the only reason left
    // to ignore it.
    for (const ProtokollZustand zustand : {pzGrundkonfiguration, pzEndgeraetekonfiguration, pzGebuehreninformationen}) {
        fuehrung.ZustandSetzen(zustand);
        leitung.empfangen(zustand == pzGebuehreninformationen ? Gebuehrenblock(0x15)
                          : zustand == pzGrundkonfiguration ? Grundblock(2, 0) : Endgeraeteblock());
        EXPECT_TRUE(Anfragen().isEmpty()) << "nothing goes out on a line nobody holds, state " << int(zustand);
    }
    // One sum is enough, since the counters never go down.
    EXPECT_EQ(grundAngezeigt + endgeraeteAngezeigt + gebuehrenAusgewertet, 0);
    EXPECT_EQ(abbild[0], 0x77);
    EXPECT_EQ(abbild[800], 0x00);
    EXPECT_EQ(fenster.freigabe, -1);
}

TEST_F(LeseSequenzTest, GebuehrenAlleinHaltenDieLeitungBisZurAntwort)
{
    QObject andere;
    ASSERT_TRUE(fuehrung.Belegen(&andere));
    sequenz.GebuehrenAnfordern();
    EXPECT_TRUE(Anfragen().isEmpty()) << "no request inside another sequence's exchange";
    fuehrung.Freigeben(&andere);

    sequenz.GebuehrenAnfordern();
    // Asking for the charges alone skips the two configuration blocks.
    EXPECT_EQ(Anfragen(), QList<QByteArray>{Rahmen(Befehl::GebuehrenLesen)});
    EXPECT_TRUE(fuehrung.BelegtVon(&sequenz));
    // Refused until the answer is in, so no foreign request can come between the charge request
    // and its block.
    EXPECT_FALSE(fuehrung.Belegen(&andere));
    leitung.empfangen(Gebuehrenblock(0x15));
    EXPECT_EQ(gebuehrenAusgewertet, 1);
    // The charge block ends the exchange, whether it was requested alone or as the last part of a
    // full read.
    EXPECT_FALSE(fuehrung.Belegt());
}

} // namespace
