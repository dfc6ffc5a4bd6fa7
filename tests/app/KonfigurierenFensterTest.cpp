/*
 * Tests how the main window writes the configuration to the telephone system, and what guards that
 * write: the locked controls, the password prompt and the file buttons. The first fixture puts the
 * window on an in-memory line with its opening read already answered, so a test can count the
 * exact bytes a click produces. The second starts a simulator process and lets the window talk to
 * it over a serial port; there the outcome is judged by reading the values back and by the
 * simulator's log. Both need the first read to be finished before a test edits or writes.
 */
#include "FensterFixture.h"
#include "SimProzess.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "app/KonfigurierAnbindung.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "schedule/ZyklischesLesen.h"
#include "link/Leitungsfuehrung.h"
#include "ui_HauptFenster.h"
#include "ui_MSNParametrierung.h"
#include "ui_TabParametrierung.h"
#include "ui_TabPasswort.h"
#include "ui_abParametrierung.h"

#include "link/KonfigurierSequenz.h"
#include "link/LeseSequenz.h"
#include "link/Uebertragung.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"
#include "views/Farben.h"
#include "views/KonfigurationsDateiAktionen.h"
#include "views/PasswortAbfrage.h"
#include "settings/PasswortSpeicher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include "AbfrageAttrappe.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the file dialogs. A name is handed over before the call returns, so speichernName
// or oeffnenName must be set before the button is clicked, and the result can be checked directly
// after the click.
struct DialogAttrappe final : DateiDialoge
{
    void SpeichernUnter(QWidget*, const QString&, const QObject*, Antwort antwort) override { antwort(speichernName); }
    void Oeffnen(QWidget*, const QObject*, Antwort antwort) override { antwort(oeffnenName); }
    void FehlerZeigen(QWidget*, const QString& text, const QString&) override { fehler << text; }
    QString speichernName;
    QString oeffnenName;
    QStringList fehler;
};

// Puts a plain-text password into the password file without going through PasswortSpeicher's own
// way of saving. The QSettings object is a temporary; its destructor at the end of the statement
// writes the value to disk, so the file is complete when this returns.
void KlartextAblegen(const QString& wert)
{
    QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).setValue(QStringLiteral("Paßwort"), wert);
}

// The real window on an in-memory line that plays a 2610 (three extensions, firmware
// 2.00). The sender's pacing is skipped, the sequence's own pauses are kept.
class KonfigurierenFenster : public FensterFixture
{
protected:
    void Starten()
    {
        heim.schreibeIni(IniText());
        Bauen();
        Oeffnen();
        Lesen(2, 0, 3);
        fenster->Sender().WarteSetzen([](int) {});
        // Drops the requests of the opening read. Without this, the byte counts and the isEmpty()
        // checks below would include traffic that no write caused.
        leitung->vergessen();
        fenster->Konfigurieren().PasswortAbfrageSetzen(abfrage);
    }

    QPushButton* Schreiben() const { return fenster->Seiten().Parametrierung().SchreibenButton; }
    QProgressBar& Balken() const { return *fenster->Statuszeile().Fortschrittsbalken(); }

    // The tests change the answer between clicks and read the counter afterwards. An empty answer
    // stands for a cancelled prompt.
    AbfrageAttrappe abfrage;
};

// Nothing waits between the click and the expectations, so the whole transfer has to be over when
// the click returns. The interference therefore has to come from inside, through the signal sent
// for each byte.
TEST_F(KonfigurierenFenster, UebertragungHaeltDieSteuerelementeUndJedenAnderenSender)
{
    Starten();
    bool gesperrtGesehen = false;
    int maximum = 0;
    QObject::connect(&fenster->Sender(), &Uebertragung::byteGesendet, fenster.get(), [&] {
        // Once the locked controls have been seen, later bytes pass straight through. This keeps
        // the provocation below to one round and prevents recursion should one of those calls send
        // a byte itself.
        if (gesperrtGesehen)
            return;
        gesperrtGesehen = !fenster->Form().LesenButton->isEnabled() && !Schreiben()->isEnabled();
        // Has to be read during the transfer, because the bar is back at its resting maximum of
        // 100 when the click returns.
        maximum = Balken().maximum();
        // Whatever could start a request meanwhile: the button's handler, a second
        // "Konfigurieren", the cyclic re-read and the answer watch.
        fenster->Lesen().Starten();
        fenster->Konfigurieren().Sequenz().OnSchreibenClick();
        // With the counter at 1 and the box ticked, the one tick below brings the cycle to its
        // end, the moment at which a re-read would start if the line were free.
        fenster->Zyklus().ZyklusZaehlerSetzen(1);
        fenster->Form().ZyklischNeuLesen->setChecked(true);
        fenster->Takt().OnSekunde();
    });
    QTest::mouseClick(Schreiben(), Qt::LeftButton);

    EXPECT_TRUE(gesperrtGesehen);
    EXPECT_EQ(maximum, 182);
    EXPECT_EQ(abfrage.gefragt, 0) << "no password, no prompt";
    const auto& vorgaenge = leitung->schreibvorgaenge();
    // Three extensions give (36 + 27 + 1) * 4 = 256 writes. A request that slipped in would raise
    // the count.
    EXPECT_EQ(vorgaenge.size(), (36 + 3 * 9 + 1) * 4) << "one write per byte, nothing else";
    // Read requests go out as four bytes in one write, so this also catches an intruder that
    // happened to leave the total unchanged.
    EXPECT_TRUE(std::all_of(vorgaenge.begin(), vorgaenge.end(), [](const QByteArray& b) { return b.size() == 1; }));
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
    EXPECT_TRUE(Schreiben()->isEnabled());
    EXPECT_EQ(Balken().maximum(), 100);
    EXPECT_EQ(Balken().value(), 0);
    EXPECT_EQ(Meldetext(), QStringLiteral("0:"));
    EXPECT_EQ(fenster->Fuehrung().Zustand(), pzRuhe);
    EXPECT_EQ(fenster->Abbild()[0], 9);
}

// Three clicks on the same window: wrong, cancelled, right. The password is stored before the
// window is built, so the window finds it from the start.
TEST_F(KonfigurierenFenster, FalschesPasswortZeigtMeldung39UndAbbrechenZeigtNichts)
{
    KlartextAblegen(QStringLiteral("geheim"));
    Starten();
    abfrage.antwort = QStringLiteral("falsch");
    QTest::mouseClick(Schreiben(), Qt::LeftButton);
    EXPECT_EQ(Meldetext(), QStringLiteral("2:Falsches Paßwort"));
    EXPECT_TRUE(leitung->bytes().isEmpty());

    // Clears the error of the first attempt. Otherwise a leftover message could not be told from
    // one that the cancelled prompt had wrongly produced.
    fenster->Statuszeile().StatusMeldung(0, 0);
    abfrage.antwort.reset();
    QTest::mouseClick(Schreiben(), Qt::LeftButton);
    EXPECT_EQ(Meldetext(), QStringLiteral("0:"));
    EXPECT_TRUE(leitung->bytes().isEmpty());

    abfrage.antwort = QStringLiteral("geheim");
    QTest::mouseClick(Schreiben(), Qt::LeftButton);
    // One prompt for each click: neither the failed nor the cancelled attempt spares the user the
    // next question.
    EXPECT_EQ(abfrage.gefragt, 3);
    EXPECT_FALSE(leitung->bytes().isEmpty());
}

TEST_F(KonfigurierenFenster, DateiknoepfeUndPasswortUnterseiteSindVerbunden)
{
    Starten();
    auto eigene = std::make_unique<DialogAttrappe>();
    // The reference is taken before the pointer is moved away. The window owns the dialogs from
    // then on, and the test goes on setting names through this reference.
    DialogAttrappe& dialoge = *eigene;
    fenster->Konfigurieren().Dateien().DialogeSetzen(std::move(eigene));
    const Ui::TabParametrierung& seite = fenster->Seiten().Parametrierung();

    // The name has no suffix, yet the file is looked for as anlage.qrn: saving has to add the
    // suffix itself.
    dialoge.speichernName = heim.pfad() + QStringLiteral("/anlage");
    QTest::mouseClick(seite.SpeichernButton, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(heim.pfad() + QStringLiteral("/anlage.qrn")).size(), 1024);

    dialoge.oeffnenName = heim.pfad() + QStringLiteral("/fehlt.qrn");
    QTest::mouseClick(seite.OeffnenButton, Qt::LeftButton);
    EXPECT_EQ(Meldetext(), QStringLiteral("2:Datei %1 konnte nicht geöffnet werden").arg(dialoge.oeffnenName));

    const Ui::TabPasswort& passwort = fenster->Seiten().Passwort();
    // Text left in the field must be gone once the page is selected. No password was stored in
    // this test, so there is no old one to ask for and only the new one can be typed.
    passwort.EditNeuesPasswort1->setText(QStringLiteral("x"));
    fenster->Seiten().ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::Passwort));
    EXPECT_TRUE(passwort.EditNeuesPasswort1->text().isEmpty());
    EXPECT_TRUE(passwort.EditNeuesPasswort1->isEnabled());
    EXPECT_FALSE(passwort.EditAltesPasswort->isEnabled());
}

// The real window on the real serial port against quarn-sim: edits made in the editors
// go to the system with "Konfigurieren" and come back with "Lesen". Pacing is judged
// where it is made, not from the simulator's side, which a busy machine can starve.
class KonfigurierenMitSimulator : public FensterFixture
{
protected:
    void SetUp() override
    {
        // The simulator comes first because its terminal path goes into the ini file, where COM1
        // is mapped to it. A failed assertion here keeps the test body from running. The last step
        // waits for the opening read, without which the editors would hold no values from the
        // system.
        ASSERT_TRUE(sim.starten());
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n").arg(sim.ptyPfad()));
        OhneLeitungBauen();
        Oeffnen();
        ASSERT_TRUE(LesenAbwarten(1));
    }

    // Waits until the simulator has logged exactly this many charge reads, the last request of a
    // read. The enabled button is needed as well, since the log entry can appear before the window
    // has handled the answer. The count is the total since the start; one read too many makes this
    // time out and return false.
    bool LesenAbwarten(int lesungen)
    {
        const QDeadlineTimer frist(15000);
        while (!frist.hasExpired()) {
            if (sim.meldungen(QStringLiteral("read charge")).size() == lesungen && fenster->Form().LesenButton->isEnabled())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QTest::qWait(20);
        }
        return false;
    }

    SimProzess sim;
};

// The editors count from 0, the configuration image from 1: selection 1 becomes MSN(2), selection
// 0 Berechtigung(1) and selection 3 UmleitungSofort(4).
TEST_F(KonfigurierenMitSimulator, GeaenderteBerechtigungMSNUndUmleitungKommenZurueck)
{
    HauptSeiten& seiten = fenster->Seiten();
    seiten.ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::GrundParameter));
    const Ui::MSNParametrierung& grund = seiten.GrundParameter();
    grund.MSNAuswahl->setCurrentIndex(1);
    grund.TelefonNummer->setText(QStringLiteral("0301234"));

    seiten.ParametrierungPageControl().setCurrentIndex(int(Parametrierseite::AnschlussParameter));
    const Ui::abParametrierung& anschluss = seiten.AnschlussParameter();
    anschluss.abAuswahl->setCurrentIndex(0);
    // Picks a value that differs from the present one, 1 if it is 3 and otherwise 3, so that an
    // unwritten permission cannot pass by coincidence.
    const int berechtigung = anschluss.BerechtigungsAuswahl->currentIndex() == 3 ? 1 : 3;
    anschluss.BerechtigungsAuswahl->setCurrentIndex(berechtigung);
    // Moving on to another extension must keep the permission just chosen for the first one. The
    // target typed next is still in its field when the write button is clicked, so the write has
    // to collect it.
    anschluss.abAuswahl->setCurrentIndex(3);
    anschluss.Rufumleitung->setText(QStringLiteral("08912345"));

    QTest::mouseClick(seiten.Parametrierung().SchreibenButton, Qt::LeftButton);
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("end of transfer"), 30000));
    // The transfer's last pause gives the controls back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Form().LesenButton->isEnabled(); }, 5000));
    // Reads everything back, so the values checked below come from the system and not from what
    // the editors left in the image.
    QTest::mouseClick(fenster->Form().LesenButton, Qt::LeftButton);
    ASSERT_TRUE(LesenAbwarten(2));

    const KonfigurationsAbbild& abbild = fenster->Abbild();
    EXPECT_EQ(abbild.Berechtigung(1), berechtigung);
    EXPECT_EQ(abbild.MSN(2), QStringLiteral("0301234"));
    EXPECT_EQ(abbild.UmleitungSofort(4), 1);
    EXPECT_EQ(abbild.Umleitungsnummer(4), QStringLiteral("08912345"));
    const auto* label = fenster->findChild<QLabel*>(QStringLiteral("Berechtigung21"));
    ASSERT_TRUE(label);
    // The permission texts lie one after another in the message table, so the selection index is
    // simply added to the first one.
    EXPECT_EQ(label->text(), Meldung(MeldungBerechtigungVollamt + berechtigung));
    EXPECT_EQ(LabelFarbe(label), FarbeAbbild) << "read from the system, so black";

    EXPECT_EQ(sim.meldungen(QStringLiteral("write record")).size(), 8);
    EXPECT_TRUE(sim.meldungen(QStringLiteral("rejected")).isEmpty());
}

} // namespace
