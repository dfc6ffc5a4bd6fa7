/*
 * Checks what the status line shows: the message with its kind and colour, the clock, the progress
 * bar and the joined errors of one pass. The text of a panel carries the kind as a digit before a
 * colon, while the drawing leaves both out, so some tests read the text and others count pixels of
 * a grabbed image. A message without a collection replaces the one before; while a Sammlung object
 * lives, errors that follow each other are joined. The last test watches paint events to see when
 * the clock is drawn.
 */
#include "app/StatusZeile.h"
#include "resources/Meldungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QProgressBar>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Number, kind and argument go in; the panel text and colour are what must come out.
struct MeldungsFall
{
    int nummer;
    int art;
    QString argument;
    QString panelText;
    QColor farbe;
};

class StatusZeileTest : public ::testing::TestWithParam<MeldungsFall>
{
protected:
    StatusZeileTest() { zeile.resize(563, 20); }
    StatusZeile zeile;
};

TEST_P(StatusZeileTest, ZeigtMeldungMitArtUndFarbe)
{
    const MeldungsFall& fall = GetParam();
    zeile.StatusMeldung(fall.nummer, fall.art, fall.argument);
    EXPECT_EQ(zeile.PanelText(0), fall.panelText);
    EXPECT_EQ(zeile.MeldungsFarbe(), fall.farbe);
}

// Message 2 has no place for an argument, so COM1 vanishes without a trace. Message 32 has one,
// and the empty argument leaves two blanks side by side in the text.
INSTANTIATE_TEST_SUITE_P(
    Meldungen, StatusZeileTest,
    ::testing::Values(
        MeldungsFall{0, 0, {}, QStringLiteral("0:"), Qt::black},
        MeldungsFall{5, 2, QStringLiteral("COM3"),
                     QStringLiteral("2:Schnittstelle COM3 kann nicht geöffnet werden"), Qt::red},
        MeldungsFall{2, 1, QStringLiteral("COM1"),
                     QStringLiteral("1:Grundkonfiguration wird gelesen"), Qt::blue},
        MeldungsFall{50, 1, QStringLiteral("307"), QStringLiteral("1:Kurzwahl 307 wird gelesen"),
                     Qt::blue},
        MeldungsFall{32, 2, QString(), QStringLiteral("2:Datei  konnte nicht geöffnet werden"),
                     Qt::red}));

TEST(StatusZeile, UnbekannteArtBehaeltDieFarbeDerVorigenMeldung)
{
    StatusZeile zeile;
    zeile.StatusMeldung(4, 2, QStringLiteral("COM2"));
    // Kind 7 has no colour of its own. The digit in the text changes, yet the red of the error
    // before it stays.
    zeile.StatusMeldung(56, 7);
    EXPECT_EQ(zeile.PanelText(0), QStringLiteral("7:Ungültige Wartezeit"));
    EXPECT_EQ(zeile.MeldungsFarbe(), QColor(Qt::red));
}

TEST(StatusZeile, ZeichnetNurDenTextNachDemDoppelpunktInDerFarbeDerArt)
{
    StatusZeile zeile;
    zeile.resize(563, 20);
    zeile.StatusMeldung(22, 2, QStringLiteral("COMx"));
    zeile.AktualisiereUhrzeit(QTime(9, 5, 7));
    zeile.Fortschrittsbalken()->setValue(40);
    QImage bild = zeile.grab().toImage();
    if (const QString ziel = qEnvironmentVariable("WINQUARN_SEITENBILDER"); !ziel.isEmpty())
        bild.save(QDir(ziel).filePath(QStringLiteral("StatusZeile.png")));
    // Three pixels are cut off on each side so that the frame of the panel is not counted.
    const QRect meldung = zeile.PanelRechteck(0).adjusted(3, 3, -3, -3);
    int rot = 0;
    // Smoothed letters have mixed colours at their edges, so a range of strong red is accepted and
    // more than 50 such pixels are asked for, not an exact number.
    for (int y = meldung.top(); y <= meldung.bottom(); ++y)
        for (int x = meldung.left(); x <= meldung.right(); ++x)
            if (const QColor c = bild.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++rot;
    EXPECT_GT(rot, 50);

    zeile.StatusMeldung(0, 0);
    bild = zeile.grab().toImage();
    // Now any pixel that differs from the top left one counts, whatever its colour, so a leftover
    // in black would be found too.
    rot = 0;
    for (int y = meldung.top(); y <= meldung.bottom(); ++y)
        for (int x = meldung.left(); x <= meldung.right(); ++x)
            if (bild.pixelColor(x, y) != bild.pixelColor(meldung.topLeft()))
                ++rot;
    EXPECT_EQ(rot, 0) << "the cleared panel must look empty: no kind digit, no colon";
}

// The failures of one charge pass (call log, session bus, statistics file) all reach the
// user in one line; outside a pass a message replaces the one before as always.
TEST(StatusZeile, FehlerEinesDurchgangsStehenNebeneinander)
{
    StatusZeile zeile;
    const QString protokoll = QStringLiteral("Datei /x/winquarn.log konnte nicht geöffnet werden");
    {
        // The object must have a name: an unnamed one would be destroyed at the end of the
        // statement, and the collection would be over before the first message.
        const StatusZeile::Sammlung sammlung = zeile.MeldungenSammeln();
        zeile.StatusMeldung(MeldungKeine, ArtNormal);
        zeile.StatusMeldung(MeldungDateiOeffnenFehler, ArtFehler, QStringLiteral("/x/winquarn.log"));
        zeile.StatusMeldung(MeldungGebuehrenNichtVeroeffentlicht, ArtFehler, QStringLiteral("kein D-Bus-Sitzungsbus"));
        EXPECT_EQ(zeile.PanelText(0), QStringLiteral("2:") + protokoll
                                          + QStringLiteral(" – Gebühren werden nicht veröffentlicht: kein D-Bus-Sitzungsbus"));
        // Skips the kind digit and the colon, two characters, which are not meant for the user.
        EXPECT_EQ(zeile.toolTip(), zeile.PanelText(0).mid(2)) << "the whole text, also where the panel cuts it";
        EXPECT_EQ(zeile.MeldungsFarbe(), QColor(Qt::red));
    }
    // The collection ended with the block above, so this error stands alone again and is not
    // appended to the two before it.
    zeile.StatusMeldung(MeldungDateiOeffnenFehler, ArtFehler, QStringLiteral("/x/winquarn.dat"));
    EXPECT_EQ(zeile.PanelText(0), StatusText(MeldungDateiOeffnenFehler, ArtFehler, QStringLiteral("/x/winquarn.dat")));

    // A progress message between two errors of a pass ends the first one's turn.
    const StatusZeile::Sammlung sammlung = zeile.MeldungenSammeln();
    zeile.StatusMeldung(MeldungGebuehrenLesen, ArtFortschritt);
    zeile.StatusMeldung(MeldungDateiOeffnenFehler, ArtFehler, QStringLiteral("/x/winquarn.log"));
    // Just the second error is left: neither the progress text nor anything joined to it may
    // remain.
    EXPECT_EQ(zeile.PanelText(0), QStringLiteral("2:") + protokoll);
}

TEST(StatusZeile, UhrzeitMitFuehrendenNullen)
{
    StatusZeile zeile;
    zeile.AktualisiereUhrzeit(QTime(9, 5, 7));
    EXPECT_EQ(zeile.PanelText(2), QStringLiteral("09:05:07"));
    zeile.AktualisiereUhrzeit(QTime(23, 59, 0));
    EXPECT_EQ(zeile.PanelText(2), QStringLiteral("23:59:00"));
}

TEST(StatusZeile, FortschrittsbalkenLiegtUeberDemZweitenPanel)
{
    StatusZeile zeile;
    zeile.resize(563, 20);
    zeile.show();
    // The widths add up to the 563 pixels set above: 370 + 113 + 80.
    EXPECT_EQ(zeile.PanelBreite(0), 370);
    EXPECT_EQ(zeile.PanelBreite(1), 113);
    EXPECT_EQ(zeile.PanelBreite(2), 80);

    auto* balken = zeile.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_NE(balken, nullptr);
    EXPECT_EQ(balken, zeile.Fortschrittsbalken());
    // Starts 2 pixels inside the second panel, at 370 + 2, and ends with it: 372 + 111 = 483 = 370
    // + 113. Downwards it fills the line, 2 + 18 = 20.
    EXPECT_EQ(balken->geometry(), QRect(372, 2, 111, 18));
    EXPECT_EQ(balken->minimum(), 0);
    EXPECT_EQ(balken->maximum(), 100);
    EXPECT_EQ(balken->value(), 0);
}

} // namespace

namespace {

// Counts the paint events of the watched widget.
class Maler : public QObject
{
public:
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        anzahl += ereignis->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on, so the widget still paints itself and the counting changes
        // nothing.
        return false;
    }
};

// The clock of a minimised window is not drawn every second for nobody; the window that
// comes back draws it with the time of then.
TEST(StatusZeile, UhrRuhtImMinimiertenFenster)
{
    QWidget fenster;
    auto* zeile = new StatusZeile(&fenster);
    zeile->setGeometry(0, 0, 563, 20);
    fenster.resize(563, 40);
    fenster.show();
    Maler maler;
    zeile->installEventFilter(&maler);
    zeile->AktualisiereUhrzeit(QTime(9, 0, 0));
    // Painting is only requested by the update and happens in the event loop; without this call
    // the counter would stay at zero.
    QCoreApplication::processEvents();
    EXPECT_GT(maler.anzahl, 0);

    fenster.showMinimized();
    QCoreApplication::processEvents();
    // Set back after the events of minimising are handled, so that paints caused by that change
    // are not charged to the clock.
    maler.anzahl = 0;
    zeile->AktualisiereUhrzeit(QTime(9, 0, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(maler.anzahl, 0);
    // The time is taken over although nothing is drawn; that is how the returning window can show
    // it at once.
    EXPECT_EQ(zeile->PanelText(2), QStringLiteral("09:00:01"));

    fenster.showNormal();
    QCoreApplication::processEvents();
    EXPECT_GT(maler.anzahl, 0);
}

} // namespace
