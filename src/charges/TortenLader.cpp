#include "TortenLader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

// Only these two places: a module found anywhere else (the working folder, a path from the
// environment) could be anybody's code.
QStringList Orte()
{
    const QDir programm(QCoreApplication::applicationDirPath());
    const QString datei = QStringLiteral(WINQUARN_TORTE_DATEI);
    return {programm.filePath(datei), programm.filePath(QStringLiteral(WINQUARN_MODULVERZEICHNIS "/") + datei)};
}

} // namespace

TortenBau TorteBauen(QWidget* parent)
{
    QStringList fehler;
    for (const QString& pfad : Orte()) {
        if (!QFileInfo::exists(pfad))
            continue;
        // The module stays loaded once the chart is built: the QLibrary object does not
        // unload it when it goes.
        QLibrary modul(pfad);
        const auto bauen = reinterpret_cast<TorteBauenFunktion>(modul.resolve(kTorteBauen));
        if (!bauen) {
            fehler << modul.errorString();
            continue;
        }
        if (Torte* torte = bauen(parent))
            return {torte, {}};
        fehler << QStringLiteral("%1 baut kein Diagramm").arg(pfad);
    }
    if (fehler.isEmpty())
        fehler << QStringLiteral("%1 ist nicht vorhanden").arg(QStringLiteral(WINQUARN_TORTE_DATEI));
    return {nullptr, fehler.join(u'\n')};
}
