#include "desktop/EinzigeInstanz.h"
#include "steuerung/EndeSignale.h"
#include "HauptFenster.h"
#include "desktop/ProgrammEnde.h"

#include "resources/Version.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Answered before the application object exists: it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("winquarn %s\n", qPrintable(ProgrammVersion));
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mervold"));
    QApplication::setApplicationName(QStringLiteral("WinQuarn"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.mervold.WinQuarn"));
    // The application title is not set as display name: the window system would append it
    // to the main window's own title "WinQuarn - Konfiguration der Quarn 2610/2620".
    // The program lives in the tray; hiding the window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    // Decided before any window exists, so that a second start never shows one.
    EinzigeInstanz instanz;
    if (instanz.DoIExist()) {
        instanz.ErsteInstanzWecken();
        return 0;
    }

    THauptFenster fenster;
    QObject::connect(&instanz, &EinzigeInstanz::geweckt, &fenster, &THauptFenster::FensterHervorholen);
    EndeSignale signale;
    QObject::connect(&signale, &EndeSignale::beenden, &fenster.Ende(), &ProgrammEnde::Beenden);
    fenster.OnCreate(QApplication::arguments());
    return QApplication::exec();
}
