#include "FensterFixture.h"
#include "app/HauptFenster.h"
#include "PseudoTerminal.h"
#include "ui_HauptFenster.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Every control of a page must lie inside the part of the page that the page control
// shows, or it is cut off.
void PruefeInnerhalb(const QWidget& seite)
{
    const QRect erlaubt = seite.rect();
    for (const QWidget* w : seite.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        EXPECT_TRUE(erlaubt.contains(w->geometry()))
                << seite.objectName().toStdString() << "/" << w->objectName().toStdString() << " at "
                << w->geometry().x() << "," << w->geometry().y() << " " << w->geometry().width() << "x"
                << w->geometry().height();
    }
}

class SeitenBilder : public FensterFixture
{
protected:
    PseudoTerminal pty;
};

// Renders the window once per page into <build>/bin/seiten/*.png, so that the pages can
// be looked at without a display; checks that no control sticks out of its page.
TEST_F(SeitenBilder, JedeSeiteLiegtInIhrerFlaecheUndWirdGezeichnet)
{
    ASSERT_TRUE(pty.gueltig());
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Schnittstellen]\nCOM1=")
                     + pty.geraetePfad() + QStringLiteral("\n[Bezeichnungen]\n21=Büro\n22=Wohnzimmer\n"));
    OhneLeitungBauen();
    Oeffnen();
    ASSERT_TRUE(fenster->isVisible());

    const QDir ziel(QCoreApplication::applicationDirPath() + QStringLiteral("/seiten"));
    ASSERT_TRUE(ziel.mkpath(QStringLiteral(".")));
    QTabWidget& seiten = *fenster->Form().MainPageControl;
    for (int i = 0; i < seiten.count(); ++i) {
        seiten.setCurrentIndex(i);
        PruefeInnerhalb(*seiten.widget(i));
        const QImage bild = fenster->grab().toImage();
        EXPECT_FALSE(bild.isNull());
        bild.save(ziel.filePath(QStringLiteral("%1-%2.png").arg(i, 2, 10, QLatin1Char('0'))
                                    .arg(seiten.widget(i)->objectName())));
    }
    seiten.setCurrentIndex(int(Hauptseite::Parametrierung));
    QTabWidget& unter = fenster->Seiten().ParametrierungPageControl();
    for (int i = 0; i < unter.count(); ++i) {
        unter.setCurrentIndex(i);
        PruefeInnerhalb(*unter.widget(i));
        fenster->grab().toImage().save(
            ziel.filePath(QStringLiteral("09-%1-%2.png").arg(i).arg(unter.widget(i)->objectName())));
    }
}

} // namespace
