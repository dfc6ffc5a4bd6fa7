// Photographs the real window, page by page, once its first read from the telephone system
// (quarn-sim, as scripts/bildschirmfotos starts it) has been shown: for the software
// centre and for looking at the pages at other fonts and scales.
//   winquarn-bildschirmfotos ZIEL [SCHRIFTFAKTOR] [oben]
// "oben" puts the page names in a row above the pages, as tabs, to compare with the list
// beside them that the window has.
#include "app/HauptFenster.h"
#include "desktop/ProgrammEnde.h"
#include "ui_HauptFenster.h"
#include "views/Seiten.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// The read of all three blocks at the simulator's pace, with room to spare.
constexpr int LesenMs = 6000;

QString Dateiname(int nummer, const QString& name)
{
    return QStringLiteral("%1-%2.png").arg(nummer, 2, 10, QLatin1Char('0')).arg(name);
}

void Fotografieren(THauptFenster& fenster, const QDir& ziel)
{
    QTabWidget& seiten = *fenster.Form().MainPageControl;
    QTabWidget& unter = fenster.Seiten().ParametrierungPageControl();
    for (int i = 0; i < seiten.count(); ++i) {
        seiten.setCurrentIndex(i);
        const int unterseiten = i == int(Hauptseite::Parametrierung) ? unter.count() : 1;
        for (int u = 0; u < unterseiten; ++u) {
            unter.setCurrentIndex(u);
            QString name = seiten.widget(i)->objectName();
            if (unterseiten > 1)
                name += QLatin1Char('-') + unter.widget(u)->objectName();
            const QString datei = ziel.filePath(Dateiname(i, name));
            if (!fenster.grab().save(datei))
                std::fprintf(stderr, "%s kann nicht geschrieben werden\n", qPrintable(datei));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList argumente = QApplication::arguments();
    if (argumente.size() < 2) {
        std::fprintf(stderr, "Aufruf: winquarn-bildschirmfotos ZIEL [SCHRIFTFAKTOR]\n");
        return 2;
    }
    const QDir ziel(argumente[1]);
    if (argumente.size() > 2) {
        QFont schrift = QApplication::font();
        schrift.setPointSizeF(schrift.pointSizeF() * argumente[2].toDouble());
        QApplication::setFont(schrift);
    }
    QApplication::setOrganizationName(QStringLiteral("Mervold"));
    QApplication::setApplicationName(QStringLiteral("WinQuarn"));

    THauptFenster fenster;
    if (argumente.size() > 3 && argumente[3] == QLatin1String("oben")) {
        fenster.Form().MainPageControl->setTabPosition(QTabWidget::North);
        fenster.Form().MainPageControl->setUsesScrollButtons(true);
    }
    fenster.OnCreate({});
    fenster.resize(fenster.minimumSizeHint());
    QTimer::singleShot(LesenMs, &fenster, [&fenster, &ziel] {
        Fotografieren(fenster, ziel);
        QApplication::exit(0);
    });
    return QApplication::exec();
}
