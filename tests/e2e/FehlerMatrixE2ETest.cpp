#include "GestellteUhr.h"
#include "SimProzess.h"
#include "TestUmgebung.h"
#include "app/DiagnoseAnbindung.h"
#include "app/HauptFenster.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "schedule/Zeitdienste.h"
#include "schedule/ZyklischesLesen.h"
#include "ui_HauptFenster.h"
#include "ui_TabINIDatei.h"
#include "ui_TabParametrierung.h"

#include "link/AntwortUeberwachung.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "resources/Meldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Every sequence that talks to the telephone system, against every way the line can fail.
// The window runs on the real serial port against quarn-sim on a pty, in a private home;
// the one-second timer is stopped and ticked here, so that the ten seconds of an answer
// time-out pass in two.
//
// Which cells exist (x) and why the others do not:
//
//                   silent split garbage bad-charge hang-up old-firmware vanishes
//   start-up read     x      x      x        x         x        x (1.92)    x, x back
//   cyclic read       x      x      x        x         -        x (1.92)    x
//   configure         x      -      -        -         -        x (1.92)    x
//   speed dials       x      x      x        -         -        x (1.99)    x
//   diagnostic call   x      x      x        x         -        -           x
//   alarm clock       -      -      -        -         -        -           x
//
// - The configure sequence and the alarm clock ask nothing, so a fault in the answers
//   cannot touch them; "silent" stays in for configure to show that a device that is off
//   does not hold the transfer up.
// - The simulator hangs up 200 ms after its N-th answer, and only once no request has
//   come meanwhile; where that lands inside a sequence depends on the speed of the
//   machine. The one hang-up cell lets it come after the last answer of the read (N = 3),
//   where it lands on any machine: the program must notice the closed line and read
//   again. A device that vanishes in the middle of a sequence stands for the closed line
//   everywhere else.
// - Only the read and the charge read of a finished call fetch a charge block.
// - Diagnostic mode and the alarm clock have no firmware gate.
// - "x back": the device comes back on the same path before the retry after the first
//   missed answer, which then reads it without the user's help. Elsewhere the device
//   stays away and the retry, which opens the port anew as "Lesen" does, reports that
//   the port cannot be opened.
// - The cyclic read runs the read sequence after a complete one: the faults meet an
//   image that is already whole (and a device replaced by an old one must gate the
//   pages again).
//
// Every cell ends the same way: the message of its fault in the status line (or the
// sequence complete, where the fault missed it), the controls usable again, the line idle. Then the faulty device is replaced by a sound
// one on the same path and "Lesen" reads the whole configuration, and "Beenden" ends the
// program with the port closed.

namespace {

enum class Ablauf { Start, Zyklisch, Konfigurieren, Kurzwahlen, Diagnose, Wecker };

struct Zelle
{
    const char* name;
    Ablauf ablauf;
    QStringList stoerung;        // options of the faulty simulator
    const char* verschwindetBei; // the device vanishes on this message, unanswered
    int meldung;                 // message in the status line at the end (0: cleared, or kAbgeschlossen)
    bool nurLesenFrei;           // an old firmware leaves only Lesen, Hilfe and Beenden usable
    bool kommtWieder = false;    // a sound device takes the place of the vanished one at once
    // A check of what the device received, on the faulty simulator's messages.
    std::function<void(const SimProzess&)> pruefen;
};

const QString Anschluss = QStringLiteral("COM2");
// The sequence got all its answers, in spite of the fault.
constexpr int kAbgeschlossen = -1;
// One tick of the one-second timer, as the test drives it.
constexpr int kTickMs = 200;
const QString FreischaltcodeText = QStringLiteral("12345678");

QStringList Opt(std::initializer_list<const char*> teile)
{
    QStringList liste;
    for (const char* t : teile)
        liste << QString::fromLatin1(t);
    return liste;
}

void Weiterlaufen(int ms)
{
    const QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

class FehlerMatrixE2E : public ::testing::TestWithParam<Zelle>
{
protected:
    void TearDown() override
    {
        fenster.reset();
        for (auto* s : {&gesund, &fehlerhaft, &ersatz})
            if (*s)
                (*s)->stoppen();
    }

    // The settings file: COM1 leads to a sound device, COM2 to the faulty one; both are
    // reached through links in the home, so that a device can be replaced on the same
    // path. The names are unique because the serial port locks its device by name.
    QString Verbindung(const char* seite) const
    {
        return heim.pfad() + QStringLiteral("/quarn-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(seite));
    }

    bool VonAnfang() const
    {
        const Zelle& z = GetParam();
        return z.ablauf == Ablauf::Start
               || ((z.ablauf == Ablauf::Konfigurieren || z.ablauf == Ablauf::Kurzwahlen)
                   && z.stoerung.contains(QStringLiteral("--firmware")));
    }

    std::unique_ptr<SimProzess> SimStarten(const QString& pfad, const QStringList& optionen)
    {
        auto sim = std::make_unique<SimProzess>(Opt({"--fast", "--call-scale", "0.2", "--freischaltcode"})
                                                << FreischaltcodeText << QStringLiteral("--link") << pfad << optionen);
        if (!sim->starten())
            return nullptr;
        return sim;
    }

    void Starten()
    {
        const Zelle& z = GetParam();
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=%1\nFreischaltcode=%2\nStartwartezeit=1\n"
                                        "[Schnittstellen]\nCOM1=%3\nCOM2=%4\n"
                                        "[Wecken]\nNebenstelle 21=Ja\nNebenstelle 21, Zeit=1201\n")
                             .arg(VonAnfang() ? Anschluss : QStringLiteral("COM1"), FreischaltcodeText,
                                  Verbindung("gesund"), Verbindung("stoerung")));
        QStringList stoerung = z.stoerung;
        if (z.verschwindetBei)
            stoerung << QStringLiteral("--vanish-at") << QString::fromLatin1(z.verschwindetBei);
        fehlerhaft = SimStarten(Verbindung("stoerung"), stoerung);
        ASSERT_TRUE(fehlerhaft);
        if (!VonAnfang()) {
            gesund = SimStarten(Verbindung("gesund"), {});
            ASSERT_TRUE(gesund);
        }
        fenster = std::make_unique<THauptFenster>();
        fenster->Takt().SekundenTimer().stop();
        fenster->Zeit().UhrSetzen(std::make_unique<GestellteUhr>(jetzt));
        fenster->show();
        fenster->OnCreate({QStringLiteral("winquarn")});
        if (VonAnfang() && z.ablauf != Ablauf::Start) {
            ASSERT_TRUE(fehlerhaft->warteAufMeldung(QStringLiteral("read base"), 10000));
            ASSERT_TRUE(WarteAufRuhe(0)) << Status().toStdString();
        }
        if (!VonAnfang()) {
            ASSERT_TRUE(gesund->warteAufMeldung(QStringLiteral("read charge"), 10000));
            ASSERT_TRUE(WarteAufRuhe(0)) << Status().toStdString();
            // The user chooses the other port on the program parameters page.
            QComboBox* auswahl = fenster->Seiten().ProgrammParameter().COMSchnittstelle;
            auswahl->setCurrentIndex(1);
            emit auswahl->activated(1);
            ASSERT_TRUE(fehlerhaft->warteAufLog(QStringLiteral("line"), QStringLiteral("opened"), 5000));
        }
    }

    // Runs the sequence of the cell (the start-up read runs by itself).
    void Ausloesen()
    {
        const Zelle& z = GetParam();
        switch (z.ablauf) {
        case Ablauf::Start:
            break;
        case Ablauf::Zyklisch:
            fenster->Form().ZyklischNeuLesen->setChecked(true);
            fenster->Zyklus().ZyklusZaehlerSetzen(1);
            Tick();
            break;
        case Ablauf::Konfigurieren: {
            QPushButton* knopf = fenster->Seiten().Parametrierung().SchreibenButton;
            if (z.stoerung.contains(QStringLiteral("--firmware")))
                EXPECT_FALSE(knopf->isEnabled());
            else
                ASSERT_TRUE(knopf->isEnabled());
            QTest::mouseClick(knopf, Qt::LeftButton);
            break;
        }
        case Ablauf::Kurzwahlen:
            SeiteAnklicken(Hauptseite::Kurzwahlen);
            break;
        case Ablauf::Diagnose:
            SeiteAnklicken(Hauptseite::DiagnoseModus);
            ASSERT_TRUE(fehlerhaft->warteAufMeldung(QStringLiteral("diag on"), 5000));
            fehlerhaft->befehl(QStringLiteral("call 23 0891 units 3 talk 1"));
            break;
        case Ablauf::Wecker:
            jetzt = QDateTime(jetzt.date(), QTime(12, 1, 0));
            Tick();
            break;
        }
    }

    // The faulty device vanishes by itself, on the message of the cell and before it answers
    // it, wherever the program is then; for "x back" a sound one takes its path at once.
    void ErsatzNachDemVerschwinden()
    {
        ersatzStarter.setInterval(5);
        QObject::connect(&ersatzStarter, &QTimer::timeout, [this] {
            if (!fehlerhaft || fehlerhaft->meldungen(QStringLiteral("vanish at")).isEmpty())
                return;
            ersatzStarter.stop();
            fehlerhaft->warteAufEnde();
            ersatz = SimStarten(Verbindung("stoerung"), {});
        });
        ersatzStarter.start();
    }

    void Tick()
    {
        fenster->Takt().OnSekunde();
    }

    // Idle: nothing holds the line, no answer and no retry awaited, Lesen usable.
    bool Ruhe() const
    {
        return fenster->Fuehrung().Zustand() == pzRuhe && !fenster->Fuehrung().Belegt()
               && fenster->Antwort().TimeOutZaehler() <= 0 && !fenster->Antwort().WiederholungWartet()
               && fenster->Form().LesenButton->isEnabled();
    }

    // Waits for the idle state; after the grace time the one-second timer is ticked every
    // 200 ms, so that a missing answer runs into its time-out after two seconds. Answers
    // that do come need about 150 ms, which leaves room for a busy machine.
    bool WarteAufRuhe(int schonfristMs, int hoechstensMs = 30000)
    {
        return WarteAuf([this] { return Ruhe(); }, schonfristMs, hoechstensMs);
    }

    bool WarteAufDiagnosemodus()
    {
        return WarteAuf(
            [this] {
                return fenster->Fuehrung().Zustand() == pzDiagnose && !fenster->Fuehrung().Belegt()
                       && fenster->Antwort().TimeOutZaehler() <= 0 && !fenster->Antwort().WiederholungWartet()
                       && fenster->Aufnahme().Aktiv();
            },
            1500, 30000);
    }

    bool WarteAuf(const std::function<bool()>& bedingung, int schonfristMs, int hoechstensMs)
    {
        const QDeadlineTimer frist(hoechstensMs);
        QDeadlineTimer naechsterTick(schonfristMs);
        for (;;) {
            if (bedingung()) {
                // Stable for a moment: a retry or a next request would show meanwhile.
                Weiterlaufen(300);
                if (bedingung())
                    return true;
            }
            if (frist.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
            if (schonfristMs > 0 && naechsterTick.hasExpired()) {
                Tick();
                naechsterTick.setRemainingTime(kTickMs);
            }
        }
    }

    void SeiteAnklicken(Hauptseite seite)
    {
        QTabBar* leiste = fenster->Form().MainPageControl->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(int(seite)).center());
    }

    QString Status() const { return fenster->Statuszeile().PanelText(0); }

    // The end of a simulator's log, to tell what the device saw when a cell fails.
    static std::string LogEnde(const SimProzess& sim)
    {
        const QList<SimLogZeile> zeilen = sim.logZeilen();
        std::string text;
        for (qsizetype i = std::max<qsizetype>(0, zeilen.size() - 12); i < zeilen.size(); ++i)
            text += "\n  " + QString::number(zeilen[i].ms, 'f', 0).toStdString() + " " + zeilen[i].art.toStdString()
                    + " " + zeilen[i].text.toStdString();
        return text;
    }

    TestHeim heim;
    QDateTime jetzt{QDate(2026, 12, 15), QTime(12, 0, 30)};
    std::unique_ptr<SimProzess> gesund;
    std::unique_ptr<SimProzess> fehlerhaft;
    std::unique_ptr<SimProzess> ersatz;
    std::unique_ptr<THauptFenster> fenster;
    QTimer ersatzStarter;
};

TEST_P(FehlerMatrixE2E, MeldungRuheUndWiederLesenNachDerStoerung)
{
    const Zelle& z = GetParam();
    if (z.kommtWieder)
        ErsatzNachDemVerschwinden();
    Starten();
    if (HasFatalFailure())
        return;
    Ausloesen();
    if (HasFatalFailure())
        return;

    // A failed charge read of a call returns to diagnostic mode while the page is open and
    // the device is there; the read after it has come back does so otherwise.
    const bool zurueckImDiagnosemodus = z.ablauf == Ablauf::Diagnose && !z.verschwindetBei;
    if (zurueckImDiagnosemodus) {
        ASSERT_TRUE(WarteAuf([this] { return fehlerhaft->meldungen(QStringLiteral("diag on")).size() == 2; }, 1500,
                             30000))
            << "never back in diagnostic mode; status " << Status().toStdString() << LogEnde(*fehlerhaft);
    }
    ASSERT_TRUE(zurueckImDiagnosemodus ? WarteAufDiagnosemodus() : WarteAufRuhe(1500))
        << "not idle; status " << Status().toStdString() << ", state " << int(fenster->Fuehrung().Zustand())
        << LogEnde(*fehlerhaft);
    if (z.verschwindetBei) {
        EXPECT_TRUE(fehlerhaft->warteAufEnde(0)) << "the device never vanished";
    }
    if (z.meldung == kAbgeschlossen) {
        EXPECT_TRUE(fenster->Abbild().Vollstaendig());
    } else if (zurueckImDiagnosemodus) {
        // Reports the device sends once it is back in diagnostic mode may replace the message
        // in the status line; the window test of the diagnostic page checks the message.
    } else {
        // A vanished device is absent: the message names the path it was looked for under.
        const QString text = z.meldung == MeldungSchnittstelleOeffnenFehler
                                 ? QStringLiteral("%1 (%2)").arg(Anschluss, Verbindung("stoerung"))
                                 : Anschluss;
        EXPECT_EQ(Status().toStdString(),
                  (z.meldung ? StatusText(z.meldung, ArtFehler, text) : QStringLiteral("0:")).toStdString())
            << LogEnde(*fehlerhaft);
    }
    EXPECT_EQ(fenster->Form().MainPageControl->isEnabled(), !z.nurLesenFrei);
    EXPECT_TRUE(fenster->Form().BeendenButton->isEnabled());
    if (z.pruefen)
        z.pruefen(*fehlerhaft);
    if (z.stoerung.contains(QStringLiteral("--hangup-after"))) {
        EXPECT_TRUE(WarteAuf([this] { return !fenster->Communication().IstOffen(); }, 0, 3000))
            << "the hang-up went unnoticed";
    }
    if (z.kommtWieder) {
        // Read by the retry after the missed answer, without the user's help.
        ASSERT_TRUE(ersatz);
        EXPECT_EQ(ersatz->meldungen(QStringLiteral("read charge")).size(), 1);
    }

    // The fault is gone: a sound device on the same path, and the user reads again, having
    // left the diagnostic page where that keeps "Lesen" off; back on it after the read.
    if (zurueckImDiagnosemodus) {
        EXPECT_FALSE(fenster->Form().LesenButton->isEnabled());
        SeiteAnklicken(Hauptseite::Konfiguration);
        ASSERT_TRUE(WarteAufRuhe(0)) << Status().toStdString();
    }
    fehlerhaft->stoppen();
    Weiterlaufen(300);
    const QStringList vorher = ersatz ? ersatz->meldungen(QStringLiteral("read ")) : QStringList{};
    if (!ersatz)
        ersatz = SimStarten(Verbindung("stoerung"), {});
    ASSERT_TRUE(ersatz);
    QTest::mouseClick(fenster->Form().LesenButton, Qt::LeftButton);
    ASSERT_TRUE(ersatz->warteAufMeldung(QStringLiteral("read charge"), 10000, int(vorher.size()) / 3 + 1))
        << Status().toStdString();
    if (zurueckImDiagnosemodus) {
        ASSERT_TRUE(WarteAufRuhe(0)) << Status().toStdString();
        SeiteAnklicken(Hauptseite::DiagnoseModus);
    }
    if (z.ablauf == Ablauf::Diagnose) {
        // Still on the diagnostic page: the read ends in diagnostic mode again.
        ASSERT_TRUE(ersatz->warteAufMeldung(QStringLiteral("diag on"), 10000)) << Status().toStdString();
        EXPECT_TRUE(WarteAuf([this] { return fenster->Fuehrung().Zustand() == pzDiagnose
                                             && !fenster->Fuehrung().Belegt(); }, 0, 5000));
        EXPECT_TRUE(fenster->Aufnahme().Aktiv());
    } else {
        ASSERT_TRUE(WarteAufRuhe(0)) << Status().toStdString();
    }
    EXPECT_EQ(ersatz->meldungen(QStringLiteral("read ")).mid(vorher.size()),
              (QStringList{QStringLiteral("read base"), QStringLiteral("read terminal"), QStringLiteral("read charge")}));
    EXPECT_TRUE(fenster->Abbild().Vollstaendig());
    EXPECT_EQ(fenster->Abbild().FirmwareNummer(), 200);
    EXPECT_TRUE(fenster->Form().MainPageControl->isEnabled());

    // "Beenden" ends the program with the port closed, diagnostic mode switched off first.
    QTest::mouseClick(fenster->Form().BeendenButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !fenster->Communication().IstOffen(); }, 5000));
    EXPECT_TRUE(ersatz->warteAufLog(QStringLiteral("line"), QStringLiteral("closed"), 5000));
    EXPECT_EQ(ersatz->meldungen(QStringLiteral("diag off")).size(), z.ablauf == Ablauf::Diagnose ? 1 : 0);
}

// The hang-up came after the last answer; the program noticed that the line is gone.
void AufgelegtBemerkt(const SimProzess& sim)
{
    EXPECT_TRUE(sim.warteAufMeldung(QStringLiteral("hangup"), 3000));
}

void KeinSchreiben(const SimProzess& sim)
{
    EXPECT_TRUE(sim.meldungen(QStringLiteral("write")).isEmpty());
}

void KeineKurzwahl(const SimProzess& sim)
{
    EXPECT_TRUE(sim.meldungen(QStringLiteral("speed")).isEmpty());
}

const Zelle Zellen[] = {
    {"Start_Stumm", Ablauf::Start, Opt({"--silent"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Start_Geteilt", Ablauf::Start, Opt({"--split-ms", "150"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Start_Muell", Ablauf::Start, Opt({"--garbage", "7"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Start_FalscheGebuehren", Ablauf::Start, Opt({"--bad-charge"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Start_Auflegen", Ablauf::Start, Opt({"--hangup-after", "3"}), nullptr, kAbgeschlossen, false, false, AufgelegtBemerkt},
    {"Start_AlteFirmware", Ablauf::Start, Opt({"--firmware", "1.92"}), nullptr, MeldungFirmwareZuAlt, true, false, {}},
    {"Start_Verschwinden", Ablauf::Start, {}, "read terminal", MeldungSchnittstelleOeffnenFehler, false, false, {}},
    {"Start_VerschwindenUndWieder", Ablauf::Start, {}, "read terminal", kAbgeschlossen, false, true, {}},

    {"Zyklisch_Stumm", Ablauf::Zyklisch, Opt({"--silent"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Zyklisch_Geteilt", Ablauf::Zyklisch, Opt({"--split-ms", "150"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Zyklisch_Muell", Ablauf::Zyklisch, Opt({"--garbage", "7"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Zyklisch_FalscheGebuehren", Ablauf::Zyklisch, Opt({"--bad-charge"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Zyklisch_AlteFirmware", Ablauf::Zyklisch, Opt({"--firmware", "1.92"}), nullptr, MeldungFirmwareZuAlt, true, false, {}},
    {"Zyklisch_Verschwinden", Ablauf::Zyklisch, {}, "read terminal", MeldungSchnittstelleOeffnenFehler, false, false, {}},

    {"Konfigurieren_Stumm", Ablauf::Konfigurieren, Opt({"--silent"}), nullptr, 0, false, false, {}},
    {"Konfigurieren_AlteFirmware", Ablauf::Konfigurieren, Opt({"--firmware", "1.92"}), nullptr, MeldungFirmwareZuAlt, true, false, KeinSchreiben},
    {"Konfigurieren_Verschwinden", Ablauf::Konfigurieren, {}, "write record 23", MeldungSchnittstelleSchreibenFehler, false, false, {}},

    {"Kurzwahlen_Stumm", Ablauf::Kurzwahlen, Opt({"--silent"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Kurzwahlen_Geteilt", Ablauf::Kurzwahlen, Opt({"--split-ms", "150"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Kurzwahlen_Muell", Ablauf::Kurzwahlen, Opt({"--garbage", "7"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Kurzwahlen_AlteFirmware", Ablauf::Kurzwahlen, Opt({"--firmware", "1.99"}), nullptr, MeldungKurzwahlNichtVerfuegbar, false, false, KeineKurzwahl},
    {"Kurzwahlen_Verschwinden", Ablauf::Kurzwahlen, {}, "read speed dial 20", MeldungSchnittstelleOeffnenFehler, false, false, {}},

    {"Diagnose_Stumm", Ablauf::Diagnose, Opt({"--silent"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Diagnose_Geteilt", Ablauf::Diagnose, Opt({"--split-ms", "150"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Diagnose_Muell", Ablauf::Diagnose, Opt({"--garbage", "7"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Diagnose_FalscheGebuehren", Ablauf::Diagnose, Opt({"--bad-charge"}), nullptr, MeldungKommunikationsfehler, false, false, {}},
    {"Diagnose_Verschwinden", Ablauf::Diagnose, {}, "diag off", MeldungSchnittstelleOeffnenFehler, false, false, {}},

    {"Wecker_Verschwinden", Ablauf::Wecker, {}, "ring 21 on", MeldungSchnittstelleSchreibenFehler, false, false, {}},
};

void PrintTo(const Zelle& z, std::ostream* aus)
{
    *aus << z.name;
}

INSTANTIATE_TEST_SUITE_P(Zellen, FehlerMatrixE2E, ::testing::ValuesIn(Zellen),
                         [](const ::testing::TestParamInfo<Zelle>& info) { return std::string(info.param.name); });

} // namespace
