/*
 * Tests how the window reads the configuration: the request sequence, its timeouts and repetition,
 * the cyclic re-read, and what the firmware found allows afterwards. Opening the window sends the
 * first request, and each answer the test supplies brings the next, until three requests are
 * through and the line is at rest. Time passes only as far as a test calls for ticks, except for
 * the start pause, which runs in real time. The later tests use a finished read as their starting
 * point and look at what page changes and typed input do.
 */
#include "FensterFixture.h"
#include "GeraeteBloecke.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "app/InfoAnimation.h"
#include "schedule/SekundenTakt.h"
#include "schedule/ZyklischesLesen.h"
#include "app/StatusZeile.h"
#include "ui_HauptFenster.h"

#include "link/AntwortUeberwachung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/Nachrichten.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Makes a frame comparable with what the line recorded: four bytes, so the frame must hold at
// least that many. They are copied, so the result does not depend on the frame's lifetime.
QByteArray Anfrage(const Rahmen& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), 4);
}

// The real window on an in-memory line; the test plays the telephone system and drives
// the one-second timer tick by tick.
class LesenFenster : public FensterFixture
{
protected:
    // Leaves the opening read unanswered: the first request has been sent when this returns. Tests
    // that need a configuration call Lesen() next. The first argument adds lines to the ini file's
    // general section, such as shorter waiting times.
    void Starten(const QString& allgemein = {}, const QStringList& worte = {})
    {
        heim.schreibeIni(IniText(allgemein));
        Bauen();
        Oeffnen(worte);
    }
};

TEST_F(LesenFenster, StartLiestUndEndetMitFreienSteuerelementenInRuhe)
{
    Starten();
    // Only one request may be out before the first answer, and the answer timer has just been
    // wound up to its full length.
    ASSERT_EQ(leitung->schreibvorgaenge(), QList<QByteArray>{Anfrage(Befehl::GrundkonfigurationLesen)});
    EXPECT_FALSE(LesenFrei());
    EXPECT_EQ(fenster->Antwort().TimeOutZaehler(), fenster->Antwort().TimeOut());
    EXPECT_EQ(Meldetext(), StatusText(MeldungGrundkonfigurationLesen, ArtFortschritt));

    Lesen();
    EXPECT_EQ(leitung->schreibvorgaenge(),
              (QList<QByteArray>{Anfrage(Befehl::GrundkonfigurationLesen),
                                 Anfrage(Befehl::EndgeraetekonfigurationLesen),
                                 Anfrage(Befehl::GebuehrenLesen)}));
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_TRUE(LesenFrei());
    EXPECT_TRUE(fenster->Form().MainPageControl->isEnabled());
    EXPECT_EQ(fenster->Statuszeile().Fortschrittsbalken()->value(), 0);
    // -1 means that no answer is being waited for, as opposed to a countdown that is still
    // running.
    EXPECT_EQ(fenster->Antwort().TimeOutZaehler(), -1);
    EXPECT_TRUE(fenster->MessageHookAktiv());
    EXPECT_EQ(fenster->Abbild().FirmwareNummer(), 200);
    EXPECT_EQ(fenster->Abbild()[KonfigurationsAbbild::GebuehreninformationenBeginn], 0x15);
}

// 1.92 is refused and 1.93 accepted, so the two reads bracket the limit.
TEST_F(LesenFenster, ZuAlteFirmwareLaesstNurLesenHilfeUndBeendenFrei)
{
    Starten();
    leitung->empfangen(Grundblock(1, 92));
    EXPECT_EQ(Meldetext(), StatusText(MeldungFirmwareZuAlt, ArtFehler));
    // The first block already carries the firmware version, so the sequence stops there and does
    // not ask for the other two.
    EXPECT_EQ(Anfragen(), 1);
    EXPECT_TRUE(LesenFrei());
    EXPECT_TRUE(fenster->Form().HilfeButton->isEnabled());
    EXPECT_TRUE(fenster->Form().BeendenButton->isEnabled());
    EXPECT_FALSE(fenster->Form().MainPageControl->isEnabled());
    EXPECT_FALSE(fenster->MessageHookAktiv());

    // After an update of the system a new read gets through.
    QTest::mouseClick(fenster->Form().LesenButton, Qt::LeftButton);
    Lesen(1, 93);
    // One request from the refused read plus three from the complete one.
    EXPECT_EQ(Anfragen(), 4);
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_TRUE(fenster->Form().MainPageControl->isEnabled());
}

TEST_F(LesenFenster, BlockInRuheSchaltetNurDieAntwortzeitAb)
{
    Starten();
    Lesen();
    // Arms the timer without sending anything. The block that follows belongs to no sequence, so
    // it may stop the timer but must not set off a request or change the state.
    fenster->Antwort().Aufziehen();
    leitung->empfangen(Grundblock(2, 0));
    EXPECT_EQ(fenster->Antwort().TimeOutZaehler(), -1);
    EXPECT_EQ(Anfragen(), 3);
    EXPECT_EQ(Zustand(), pzRuhe);
}

TEST_F(LesenFenster, ErsteFehlendeAntwortWirdWiederholtJedeWeitereGemeldet)
{
    Starten(QStringLiteral("StartWartezeit=1\nTimeOut=10"));
    // One tick short of the timeout of 10, to show that nothing is repeated early.
    Ticks(9);
    EXPECT_EQ(Anfragen(), 1);

    Ticks(1);
    EXPECT_FALSE(fenster->Antwort().ErsterVersuch());
    // The start pause runs beside the timer, which goes on ticking meanwhile.
    EXPECT_EQ(Anfragen(), 1);
    // The pause of one second before the repetition is real time and not made of ticks, so the
    // event loop has to run here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Anfragen() == 2; }, 5000));
    EXPECT_EQ(leitung->schreibvorgaenge().at(1), Anfrage(Befehl::GrundkonfigurationLesen));
    const auto& bytes = leitung->gesendet();
    // Compares the last byte of the repetition with the first byte of the original request, so the
    // whole pause lies between them.
    EXPECT_GE(bytes.back().zeit - bytes.front().zeit, std::chrono::seconds(1));
    EXPECT_FALSE(LesenFrei());

    // The second timeout in a row is no longer repeated. It reports the port, ends the sequence
    // and frees the controls.
    Ticks(10);
    EXPECT_EQ(Anfragen(), 2);
    EXPECT_EQ(Meldetext(), StatusText(MeldungKommunikationsfehler, ArtFehler, QStringLiteral("COM2")));
    EXPECT_TRUE(LesenFrei());
    EXPECT_LE(fenster->Antwort().TimeOutZaehler(), 0);
    EXPECT_EQ(Zustand(), pzRuhe);
    EXPECT_EQ(fenster->Statuszeile().Fortschrittsbalken()->value(), 0);

    Ticks(10); // nothing armed, nothing happens
    EXPECT_EQ(Anfragen(), 2);
}

// One combination of the tick box and a line held by another sequence, with the number of reads
// expected from it.
struct ZyklusFall
{
    // Becomes part of the test's name, so it must be unique and may contain only letters, digits
    // and underscores.
    const char* name;
    bool angehakt;
    bool beschaeftigt;
    // A cycle is 60 ticks, so 125 ticks reach ticks 60 and 120: at most two reads.
    int lesevorgaenge; // within 125 ticks of one-minute cycles
};

class ZyklischLesen : public LesenFenster, public ::testing::WithParamInterface<ZyklusFall>
{
};

TEST_P(ZyklischLesen, StartetAlleZyklusDauerTicksNurWennErlaubt)
{
    const ZyklusFall fall = GetParam();
    Starten(QStringLiteral("Wartezeit=1"));
    Lesen();
    fenster->Form().ZyklischNeuLesen->setChecked(fall.angehakt);
    // Serves only as the identity of another holder of the line. It is declared outside the
    // condition so that it lives through the whole loop, and the line is not released in between.
    QObject andereSequenz;
    if (fall.beschaeftigt)
        fenster->Fuehrung().Belegen(&andereSequenz);
    // The countdown started at 60 with the window; the first read took no tick.
    int gestartet = 0;
    for (int tick = 1; tick <= 125; ++tick) {
        const int vorher = Anfragen();
        Ticks(1);
        if (Anfragen() > vorher) {
            ++gestartet;
            EXPECT_EQ(tick % 60, 0) << "read at tick " << tick;
            // Answers at once, so that the line is free again when the next cycle ends; otherwise
            // the second read could not start.
            Lesen();
        }
    }
    EXPECT_EQ(gestartet, fall.lesevorgaenge);
    // 125 ticks are two full cycles and 5 more, which leaves 55. This holds in all three cases:
    // the countdown goes on and reloads even when no read is allowed.
    EXPECT_EQ(fenster->Zyklus().ZyklusZaehler(), 60 - 5);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZyklischLesen,
    ::testing::Values(ZyklusFall{"angehakt", true, false, 2},
                      ZyklusFall{"nichtAngehakt", false, false, 0},
                      ZyklusFall{"andereSequenzLaeuft", true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A firmware version, split into its two parts, with the page to click and the message expected
// there.
struct SeitenFall
{
    const char* name;
    int haupt;
    int neben;
    Hauptseite seite;
    int meldung; // 0: the status line is cleared
};

class SeitenSperre : public LesenFenster, public ::testing::WithParamInterface<SeitenFall>
{
};

TEST_P(SeitenSperre, MeldetFehlendeFunktionenDerFirmware)
{
    const SeitenFall fall = GetParam();
    Starten();
    Lesen(fall.haupt, fall.neben);
    // Puts an unrelated message into the status line first, so that a page which should clear it
    // can be seen to do so.
    fenster->Statuszeile().StatusMeldung(MeldungGrundkonfigurationLesen, ArtFortschritt);
    SeiteAnklicken(fall.seite);
    // A missing function brings a message but does not stop the user from opening the page.
    ASSERT_EQ(fenster->Form().MainPageControl->currentIndex(), int(fall.seite));
    EXPECT_EQ(Meldetext(), fall.meldung ? StatusText(fall.meldung, ArtFehler) : StatusText(MeldungKeine, ArtNormal));
}

// Each page is tried on both sides of its limit: 1.94 and 1.95 for call waiting, 1.99 and 2.00 for
// speed dials.
INSTANTIATE_TEST_SUITE_P(
    Firmware, SeitenSperre,
    ::testing::Values(SeitenFall{"Anklopfen194", 1, 94, Hauptseite::Anklopfen, MeldungAnklopfenNichtVerfuegbar},
                      SeitenFall{"Anklopfen195", 1, 95, Hauptseite::Anklopfen, 0},
                      SeitenFall{"Kurzwahlen199", 1, 99, Hauptseite::Kurzwahlen, MeldungKurzwahlNichtVerfuegbar},
                      SeitenFall{"Kurzwahlen200", 2, 0, Hauptseite::Kurzwahlen, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LesenFenster, SeitenwechselDesProgrammsLoestKeineHandlerAus)
{
    Starten();
    Lesen(1, 94);
    fenster->Statuszeile().StatusMeldung(MeldungGrundkonfigurationLesen, ArtFortschritt);
    // With firmware 1.94 a click on this page would bring an error. Set by the program, the page
    // changes but the old message has to stay.
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::Anklopfen));
    EXPECT_EQ(Meldetext(), StatusText(MeldungGrundkonfigurationLesen, ArtFortschritt));
}

TEST_F(LesenFenster, VerlassenDerParameterseiteUebernimmtDieEingaben)
{
    Starten();
    Lesen();
    SeiteAnklicken(Hauptseite::Parametrierung);
    auto* nummer = fenster->findChild<QLineEdit*>(QStringLiteral("TelefonNummer"));
    ASSERT_NE(nummer, nullptr);
    // The text is only in the field at this point; leaving the page by a click has to carry it
    // into the configuration image.
    nummer->setText(QStringLiteral("4711"));
    SeiteAnklicken(Hauptseite::Konfiguration);
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("4711"));
}

// The forwarding condition follows the typed target only while no sequence runs.
TEST_F(LesenFenster, UmleitungsbedingungFolgtDemZielNurInRuhe)
{
    Starten();
    Lesen();
    auto* ziel = fenster->findChild<QLineEdit*>(QStringLiteral("Rufumleitung"));
    auto* bedingung = fenster->findChild<QComboBox*>(QStringLiteral("ComboBoxRufUmleitung"));
    ASSERT_NE(ziel, nullptr);
    ASSERT_NE(bedingung, nullptr);
    // setText() does not emit textEdited, which Qt keeps for input by the user, so the signal is
    // sent by hand to imitate typing.
    const auto eintippen = [ziel](const QString& text) {
        ziel->setText(text);
        emit ziel->textEdited(text);
    };

    // An outside number leaves the condition without a selection. That is the starting point for
    // both attempts with "22".
    eintippen(QStringLiteral("0301234"));
    EXPECT_EQ(bedingung->currentIndex(), -1);

    // This read stays unanswered for now, so the same input that works further down meets a busy
    // line and must change nothing.
    fenster->Lesen().Starten();
    ASSERT_NE(Zustand(), pzRuhe);
    eintippen(QStringLiteral("22"));
    EXPECT_EQ(bedingung->currentIndex(), -1);

    Lesen();
    ASSERT_EQ(Zustand(), pzRuhe);
    // The same text again, now at rest: the condition is freed and its first choice selected.
    eintippen(QStringLiteral("22"));
    EXPECT_TRUE(bedingung->isEnabled());
    EXPECT_EQ(bedingung->currentIndex(), 0);
}

// Clicks are used for the page changes, since a page set by the program does not run the handlers
// that start and stop the animation.
TEST_F(LesenFenster, InfoAnimationLaeuftGenauSolangeDieSeiteAktivIst)
{
    Starten();
    Lesen();
    EXPECT_FALSE(fenster->Animation().Laeuft());
    SeiteAnklicken(Hauptseite::ProgrammInfo);
    EXPECT_TRUE(fenster->Animation().Laeuft());
    SeiteAnklicken(Hauptseite::Zuordnung);
    EXPECT_FALSE(fenster->Animation().Laeuft());
}

} // namespace
