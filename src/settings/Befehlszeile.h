#pragma once

#include <QStringList>

// The start options. Each argument counts when it equals one of the words after
// conversion to upper case; any order, other arguments ignored.
struct Befehlszeile
{
    bool AutoEnde = false;          // "AUTOENDE"
    bool ZyklischStart = false;     // "ZYKLISCH", but never together with "AUTOENDE"
    bool Debug = false;             // "DEBUG"
    bool DiagnoseNachLesen = false; // "DIAGNOSE"
    bool Icon = false;              // "ICON": the window is not shown at start

    // `argumente` as QCoreApplication::arguments() gives them: the first is the program.
    static Befehlszeile Auswerten(const QStringList& argumente);
};
