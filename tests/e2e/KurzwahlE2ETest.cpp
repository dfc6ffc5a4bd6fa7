/*
 * Drives the main window inside the test process against a simulated device and checks when its
 * speed-dial page reads from that device. Starten comes first: it starts the simulator, maps COM1
 * to its pty, opens the window and waits for an idle line. The tests then click page tabs and
 * judge the outcome mainly by the simulator's message log, where an unwanted request would show as
 * well.
 */
#include "SimProzess.h"
#include "TestUmgebung.h"
#include "app/HauptFenster.h"
#include "app/StatusZeile.h"
#include "ui_HauptFenster.h"

#include "link/Leitungsfuehrung.h"
#include "resources/Meldungen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window on the real serial port against quarn-sim, in a private home whose settings
// file maps COM1 to the simulator; the page is selected as the user selects it.
class KurzwahlE2E : public ::testing::Test
{
protected:
    void Starten(const QStringList& simOptionen)
    {
        sim = std::make_unique<SimProzess>(QStringList{QStringLiteral("--fast")} + simOptionen);
        ASSERT_TRUE(sim->starten());
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=%1\n")
                             .arg(sim->ptyPfad()));
        fenster = std::make_unique<THauptFenster>();
        fenster->OnCreate({QStringLiteral("winquarn")});
        ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("read charge"), 10000));
        // The charge request is logged while its answer may still be under way, so the test also
        // waits until the window has finished with the line.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Ruhe(); }, 5000));
    }

    bool Ruhe() const
    {
        return fenster->Fuehrung().Zustand() == pzRuhe && !fenster->Fuehrung().Belegt();
    }

    void SeiteAnklicken(Hauptseite seite)
    {
        QTabBar* leiste = fenster->Form().MainPageControl->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(int(seite)).center());
    }

    // The window lives in this process, so its timers and serial port only advance while events
    // are processed here.
    void Weiterlaufen(int ms)
    {
        const QDeadlineTimer frist(ms);
        while (!frist.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
    }

    qsizetype Kurzwahlanfragen() const
    {
        return sim->meldungen(QStringLiteral("read speed dial")).size();
    }

    // Members are destroyed in reverse order: the window goes before the simulator it talks to,
    // and the home with the settings goes last.
    TestHeim heim;
    std::unique_ptr<SimProzess> sim;
    std::unique_ptr<THauptFenster> fenster;
};

TEST_F(KurzwahlE2E, SeiteKurzwahlenLiestAlle60EintraegeEinmalProLauf)
{
    Starten({});
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    ASSERT_TRUE(sim->warteAufMeldung(QStringLiteral("read speed dial 60"), 20000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ruhe(); }, 5000));
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());

    // Leaving the page and coming back must not start a second reading in the same run.
    SeiteAnklicken(Hauptseite::Konfiguration);
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    Weiterlaufen(600);
    EXPECT_EQ(sim->meldungen(QStringLiteral("speed-dial open")).size(), 1);
    EXPECT_EQ(Kurzwahlanfragen(), 60);
    EXPECT_TRUE(sim->meldungen(QStringLiteral("ignored")).isEmpty());
    // A plain text match for entry 1 would also take in 10 to 19, so the pattern "dial 1$" ties
    // the number to the end of the message.
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(sim->meldungen(QStringLiteral("read speed dial %1").arg(n)).filter(
                      QRegularExpression(QStringLiteral("dial %1$").arg(n))).size(), 1) << n;
}

TEST_F(KurzwahlE2E, Firmware199ZeigtMeldung51UndLiestNichts)
{
    Starten({QStringLiteral("--firmware"), QStringLiteral("1.99")});
    SeiteAnklicken(Hauptseite::Kurzwahlen);
    // Checked straight after the click without waiting, so the refusal has to be shown while the
    // click is being handled.
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungKurzwahlNichtVerfuegbar, ArtFehler));
    Weiterlaufen(800);
    EXPECT_TRUE(sim->meldungen(QStringLiteral("speed-dial")).isEmpty());
    EXPECT_EQ(Kurzwahlanfragen(), 0);
    EXPECT_TRUE(Ruhe());
}

} // namespace
