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
        const auto bauen = reinterpret_cast<torte::Bauen>(modul.resolve(torte::kBauen));
        const auto zeigen = reinterpret_cast<torte::Zeigen>(modul.resolve(torte::kZeigen));
        const auto gezeigt = reinterpret_cast<torte::Gezeigt>(modul.resolve(torte::kGezeigt));
        if (!bauen || !zeigen || !gezeigt) {
            fehler << modul.errorString();
            continue;
        }
        if (QWidget* widget = bauen(parent))
            return {Torte(widget, zeigen, gezeigt), {}};
        fehler << QStringLiteral("%1 baut kein Diagramm").arg(pfad);
    }
    if (fehler.isEmpty())
        fehler << QStringLiteral("%1 ist nicht vorhanden").arg(QStringLiteral(WINQUARN_TORTE_DATEI));
    return {std::nullopt, fehler.join(u'\n')};
}
