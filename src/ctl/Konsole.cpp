/*
 * Writes raw bytes and flushes after each call, so data and messages keep their order when both
 * streams end in the same place.
 */
#include "Konsole.h"

#include <cstdio>

namespace Konsole {

void Daten(const QByteArray& daten)
{
    std::fwrite(daten.constData(), 1, std::size_t(daten.size()), stdout);
    std::fflush(stdout);
}

void Meldung(const QString& text)
{
    const QByteArray zeile = QStringLiteral("winquarnctl: %1\n").arg(text).toUtf8();
    std::fwrite(zeile.constData(), 1, std::size_t(zeile.size()), stderr);
    std::fflush(stderr);
}

int Ende(const Auftragsende& ende)
{
    if (!ende.meldung.isEmpty())
        Meldung(ende.meldung);
    return int(ende.ausgang);
}

} // namespace Konsole
