/*
 * Stores the password lock as one line of text, falsch and gesperrtBisMs separated by a space, so
 * one run hands its state to the next. A file that cannot be opened or does not hold two words
 * reads as a default Stand.
 */
#include "SperrDatei.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString Datei()
{
    QString verzeichnis = qEnvironmentVariable("XDG_STATE_HOME");
    if (verzeichnis.isEmpty() || !QDir::isAbsolutePath(verzeichnis))
        verzeichnis = QDir::homePath() + QStringLiteral("/.local/state");
    QDir().mkpath(verzeichnis);
    return verzeichnis + QStringLiteral("/winquarnctl.sperre");
}

} // namespace

namespace SperrDatei {

PasswortSperre::Stand Lesen()
{
    QFile datei(Datei());
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // simplified() drops the newline Schreiben ends with, so "3 1700\n" splits into exactly two
    // words.
    const QList<QByteArray> werte = datei.readAll().simplified().split(' ');
    if (werte.size() != 2)
        return {};
    return {werte[0].toInt(), werte[1].toLongLong()};
}

void Schreiben(const PasswortSperre::Stand& stand)
{
    // The old file is replaced only by commit().
    QSaveFile datei(Datei());
    if (!datei.open(QIODevice::WriteOnly))
        return;
    datei.write(QByteArray::number(stand.falsch) + ' ' + QByteArray::number(stand.gesperrtBisMs) + '\n');
    datei.commit();
}

} // namespace SperrDatei
