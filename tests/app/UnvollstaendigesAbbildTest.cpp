/*
 * Checks that settings read only in part from the device can neither be sent back nor saved.
 * Opening the window starts a first read; the tests feed it blocks or let it run into its timeouts
 * through ZweiMalSchweigen. Konfigurieren then tries to write, and the bytes on the line show
 * whether anything left. Writing is expected only after base, terminal and charge block have all
 * arrived.
 */
#include "FensterFixture.h"
#include "AbfrageAttrappe.h"
#include "GeraeteBloecke.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "app/KonfigurierAnbindung.h"
#include "schedule/SekundenTakt.h"
#include "ui_HauptFenster.h"
#include "ui_MSNParametrierung.h"
#include "ui_TabParametrierung.h"
#include "ui_abParametrierung.h"

#include "link/AntwortUeberwachung.h"
#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Uebertragung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The real window on an in-memory line; reads that stop half-way must leave nothing
// behind that "Konfigurieren" or a save could write back.
class UnvollstaendigesAbbild : public FensterFixture
{
protected:
    void Starten()
    {
        heim.schreibeIni(IniText(QStringLiteral("TimeOut=10")));
        Bauen();
        Oeffnen();
        // The pauses between frames are replaced by nothing, so a whole message is sent without
        // waiting in real time.
        fenster->Sender().WarteSetzen([](int) {});
        fenster->Konfigurieren().PasswortAbfrageSetzen(abfrage);
    }

    // The first miss is retried after the start pause, the second ends the read.
    void ZweiMalSchweigen()
    {
        // Ten ticks match TimeOut=10 from Starten; the two numbers have to change together.
        Ticks(10);
        // The pause before the retry runs in real time. Ticks given before the retry is out would
        // not count towards its timeout.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fenster->Antwort().WiederholungWartet(); }, 5000));
        Ticks(10);
        ASSERT_FALSE(fenster->Fuehrung().Belegt());
    }

    void Konfigurieren()
    {
        // Forgets the bytes of earlier reads, so that whatever is on the line afterwards comes
        // from this write.
        leitung->vergessen();
        // Calls the sequence directly instead of the button, so its own refusal is tested and not
        // just the disabled button.
        fenster->Konfigurieren().Sequenz().OnSchreibenClick();
    }

    const Ui::TabParametrierung& Parametrierung() const { return fenster->Seiten().Parametrierung(); }

    AbfrageAttrappe abfrage;
};

TEST_F(UnvollstaendigesAbbild, NachZeitueberschreitungWirdNichtsGeschriebenOderGespeichert)
{
    Starten();
    ZweiMalSchweigen();
    // No read is running any more, so the block must not start one or change the state.
    leitung->empfangen(Grundblock(2, 0)); // a late base block alone
    ASSERT_EQ(fenster->Fuehrung().Zustand(), pzRuhe);
    fenster->Lesen().Starten();
    leitung->empfangen(Grundblock(2, 0));
    ZweiMalSchweigen();

    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
    EXPECT_TRUE(fenster->Form().MainPageControl->isEnabled());
    EXPECT_FALSE(Parametrierung().SchreibenButton->isEnabled());
    EXPECT_FALSE(Parametrierung().SpeichernButton->isEnabled());
    // The base block has arrived by now, yet no byte may be sent because the other two blocks
    // never came.
    Konfigurieren();
    EXPECT_TRUE(leitung->bytes().isEmpty());

    // A complete read makes it writable again.
    fenster->Lesen().Starten();
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock());
    EXPECT_TRUE(Parametrierung().SchreibenButton->isEnabled());
    EXPECT_TRUE(Parametrierung().SpeichernButton->isEnabled());
}

TEST_F(UnvollstaendigesAbbild, AlteFirmwareBleibtAuchNachZeitueberschreitungGesperrt)
{
    Starten();
    // A complete read comes first, so a full image exists that the later reads have to make
    // unusable.
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock());
    fenster->Lesen().Starten();
    // Version 1.92 locks the pages. The timeout of the next read must free the read button without
    // unlocking them, unlike in the test above.
    leitung->empfangen(Grundblock(1, 92));
    fenster->Lesen().Starten();
    ZweiMalSchweigen();

    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
    EXPECT_FALSE(fenster->Form().MainPageControl->isEnabled());
    EXPECT_FALSE(Parametrierung().SchreibenButton->isEnabled());
    Konfigurieren();
    EXPECT_TRUE(leitung->bytes().isEmpty());
}

TEST_F(UnvollstaendigesAbbild, OffeneEingabenGehenVonJederUnterseiteMit)
{
    Starten();
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    leitung->empfangen(Gebuehrenblock());
    QTabWidget& unterseiten = fenster->Seiten().ParametrierungPageControl();
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::Parametrierung));
    // Entered but not confirmed; the change of subpage that follows must not lose it.
    fenster->Seiten().GrundParameter().TelefonNummer->setText(QStringLiteral("4711"));
    unterseiten.setCurrentIndex(int(Parametrierseite::Zeitsteuerung));

    Konfigurieren();
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("4711"));
    // The base message without its count bytes: type 9, then base-block bytes 1.. with
    // MSN 1 packed from byte 7 on.
    const QByteArray roh = leitung->bytes();
    QByteArray nachricht;
    // Each frame on the line has four bytes, a count byte and three of content. Twelve bytes of
    // content, from four frames, are enough to reach positions 7 and 8.
    for (qsizetype g = 0; g + 4 <= roh.size() && nachricht.size() < 12; g += 4)
        nachricht += roh.mid(g + 1, 3);
    // Two digits share a byte with the first one in the lower half: 4 and 7 become 0x74, 1 and 1
    // become 0x11.
    EXPECT_EQ(nachricht.mid(7, 2).toHex(), QByteArray("7411"));
}

} // namespace
