/*
 * Supplies the current time and its four-digit text.
 */
#include "Uhr.h"

#include <QtGlobal>

SystemUhr::SystemUhr()
{
    bool gueltig = false;
    // Unset or not a whole number, the variable fails the conversion and the offset stays 0.
    const qint64 versatz = qEnvironmentVariable("WINQUARN_UHR_VERSATZ").toLongLong(&gueltig);
    if (gueltig)
        versatzSekunden_ = versatz;
}

QDateTime SystemUhr::Jetzt() const
{
    return QDateTime::currentDateTime().addSecs(versatzSekunden_);
}

QString UhrzeitText(const QDateTime& zeit)
{
    return zeit.time().toString(QStringLiteral("HHmm"));
}
