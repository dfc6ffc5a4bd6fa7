/*
 * Ends the program in several ways and at awkward moments, and compares the bytes that reached the
 * in-memory line. The fixture starts the real window half a minute before an alarm, moves the
 * clock by hand and clears the record of the line, so that what follows is only what ending sent.
 * The closing of the line is the sign that the end is complete, and the bytes are compared after
 * that. The cases cover a ringing extension, the pause just after ringing began, diagnosis mode
 * and a running transfer.
 */
#include "FensterFixture.h"
#include "app/DiagnoseAnbindung.h"
#include "steuerung/EndeSignale.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "app/KonfigurierAnbindung.h"
#include "desktop/ProgrammEnde.h"
#include "schedule/SekundenTakt.h"
#include "views/Seiten.h"
#include "app/StatusZeile.h"
#include "schedule/Wecker.h"
#include "schedule/Zeitdienste.h"
#include "ui_HauptFenster.h"

#include "link/DiagnoseSequenz.h"
#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Nachrichten.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The length is given because the group contains zero bytes; read as a C string it would end after
// two.
const QByteArray EndeGruppe("\x81\x0C\x00\x00", 4);

// Puts the two frames of four bytes one after the other, in the order they are sent: eight bytes
// in all.
QByteArray Bytes(const Doppelrahmen& n)
{
    return QByteArray(reinterpret_cast<const char*>(n.erster.data()), 4)
           + QByteArray(reinterpret_cast<const char*>(n.zweiter.data()), 4);
}

// The real window on an in-memory line with a set clock; every way of ending is to leave
// the device as it found it.
class ProgrammEndeFenster : public FensterFixture
{
protected:
    // 30 seconds before the alarm of 06:45 that Starten writes into the settings, so nothing rings
    // until a test moves the clock.
    ProgrammEndeFenster() { jetzt = QDateTime(QDate(2026, 12, 15), QTime(6, 44, 30)); }

    void Starten()
    {
        heim.schreibeIni(IniText({}, QStringLiteral("[Wecken]\nNebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n")));
        Bauen();
        PausenUeberspringen();
        Oeffnen();
        Lesen();
        QCoreApplication::processEvents();
    }

    // The clock is set before the tick, because the tick reads it; the events it posts are worked
    // off before the test goes on.
    void Tick(const QTime& zeit)
    {
        jetzt = QDateTime(QDate(2026, 12, 15), zeit);
        fenster->Takt().OnSekunde();
        QCoreApplication::processEvents();
    }

    void Klingeln()
    {
        Tick(QTime(6, 45, 0));
        ASSERT_TRUE(fenster->Zeit().Weckdienst().Klingelt());
        Tick(QTime(6, 45, 1));
        // Forgets what switching the ringing on has sent, so that the tests can compare the whole
        // record with the farewell.
        leitung->vergessen();
    }

    // Keeps the event loop running while it waits, for at most five seconds, and returns as soon
    // as the line is closed.
    bool Beendet() { return QTest::qWaitFor([this] { return !leitung->IstOffen(); }, 5000); }

    // The order is part of the expectation: first the ringing goes off, then diagnosis ends.
    QByteArray Abschied() const
    {
        QByteArray aus;
        Anhaengen(aus, Befehl::Klingeln(2, false));
        Anhaengen(aus, Befehl::DiagnoseAus);
        return aus;
    }

    static void Anhaengen(QByteArray& bytes, const Doppelrahmen& n) { bytes += Bytes(n); }
};

TEST_F(ProgrammEndeFenster, BeendenWaehrendDesKlingelnsSchaltetDenRufAbUndEndet)
{
    Starten();
    Klingeln();
    QSignalSpy endet(&fenster->Ende(), &ProgrammEnde::programmEndet);
    // The button is disabled while the extension rings; the tray's items are not.
    fenster->Ende().BeendenButtonClick();
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungProgrammEndet, ArtFortschritt));
    ASSERT_TRUE(Beendet());
    EXPECT_EQ(leitung->bytes(), Abschied());
    EXPECT_EQ(endet.count(), 1);
    EXPECT_FALSE(fenster->Zeit().Weckdienst().Klingelt());
    // Nothing starts any more, not even a due job.
    fenster->Lesen().Starten();
    // The record still equals the farewell, so the read asked for after the end has sent nothing.
    EXPECT_EQ(leitung->bytes(), Abschied());
}

TEST_F(ProgrammEndeFenster, SigtermWaehrendDesKlingelnsEndetEbenso)
{
    Starten();
    // Must exist and be connected before the signal is raised; with the default handling SIGTERM
    // would kill the test process itself.
    EndeSignale signale;
    QObject::connect(&signale, &EndeSignale::beenden, &fenster->Ende(), &ProgrammEnde::Beenden);
    Klingeln();
    ::raise(SIGTERM);
    ASSERT_TRUE(Beendet());
    EXPECT_EQ(leitung->bytes(), Abschied());
    EXPECT_TRUE(fenster->Ende().BeendenAngefordert());
}

TEST_F(ProgrammEndeFenster, EndeInDerPauseNachDemEinschaltenDesRufsSchaltetIhnGleichWiederAb)
{
    Starten();
    const QByteArray an = Bytes(Befehl::Klingeln(2, true));
    // The wait function is replaced, so the test gets control inside the pauses. Only the pause
    // whose last bytes switch the ringing on asks for the end; earlier ones pass without effect.
    fenster->Zeit().Weckdienst().WarteSetzen([this, an](int) {
        if (leitung->bytes().endsWith(an))
            fenster->Ende().Beenden();
    });
    leitung->vergessen();
    Tick(QTime(6, 45, 0));
    ASSERT_TRUE(Beendet());
    // Diagnosis on, ringing on, then at once the farewell: nothing else may come between switching
    // on and switching off.
    QByteArray erwartet = Bytes(Befehl::DiagnoseEin({}));
    erwartet += an;
    erwartet += Abschied();
    EXPECT_EQ(leitung->bytes(), erwartet);
}

TEST_F(ProgrammEndeFenster, ImDiagnosemodusKommtDiagnoseAusZuerst)
{
    Starten();
    QTabBar* leiste = fenster->Form().MainPageControl->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(int(Hauptseite::DiagnoseModus)).center());
    ASSERT_EQ(fenster->Fuehrung().Zustand(), pzDiagnose);
    leitung->vergessen();
    fenster->Ende().PopupItemSchliessenClick();
    ASSERT_TRUE(Beendet());
    // Nothing rings here, so leaving diagnosis mode is all that may be sent, and only once.
    EXPECT_EQ(leitung->bytes(), Bytes(Befehl::DiagnoseAus));
}

TEST_F(ProgrammEndeFenster, EineLaufendeUebertragungWirdErstZuEndeGebracht)
{
    Starten();
    leitung->vergessen();
    // "Beenden" comes while the first groups are on their way.
    bool einmal = false;
    // The signal comes for each byte, but exchange returns false only the first time, so the end
    // is asked for once, in the middle of the transfer.
    QObject::connect(&fenster->Sender(), &Uebertragung::byteGesendet, [&] {
        if (!std::exchange(einmal, true))
            fenster->Ende().BeendenButtonClick();
    });
    fenster->Konfigurieren().Sequenz().OnSchreibenClick();
    // Shows that bytes went out during the call above, so the end really was asked for while the
    // transfer ran.
    EXPECT_TRUE(einmal);
    ASSERT_TRUE(Beendet());
    // The closing group in the record shows that the transfer was not cut off by the request.
    EXPECT_TRUE(leitung->bytes().contains(EndeGruppe));
}

// The session manager's quit, the window shown on the screen: the transfer runs to its
// end first, then the program ends as every other way ends it.
TEST_F(ProgrammEndeFenster, SitzungsendeBeiGezeigtemFensterBringtDieUebertragungZuEnde)
{
    Starten();
    fenster->show();
    leitung->vergessen();
    bool einmal = false;
    QObject::connect(&fenster->Sender(), &Uebertragung::byteGesendet, [&] {
        if (!std::exchange(einmal, true)) {
            // Sent directly, so the application handles it before the next byte goes out, just as
            // the button's click above is handled within the transfer.
            QEvent beenden(QEvent::Quit);
            EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &beenden));
        }
    });
    fenster->Konfigurieren().Sequenz().OnSchreibenClick();
    EXPECT_TRUE(einmal);
    EXPECT_TRUE(fenster->Ende().BeendenAngefordert());
    // Besides the request to end, which SIGTERM sets too, the quit event must be remembered as an
    // end that came from the session.
    EXPECT_TRUE(fenster->Ende().WindowsBeendet());
    ASSERT_TRUE(Beendet());
    EXPECT_TRUE(leitung->bytes().contains(EndeGruppe));
}

} // namespace
