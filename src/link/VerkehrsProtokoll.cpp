/*
 * Writes a time-stamped traffic log that is active only between Beginnen and Beenden; outside that
 * span Ereignis and Block do nothing, so callers need not ask first whether logging is on. Both go
 * through Zeile, which stamps the text, encodes it as UTF-8 and flushes it.
 */
#include "VerkehrsProtokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace {
constexpr auto kNurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

QString VerkehrsProtokoll::StandardPfad()
{
    QString basis = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG directories given as relative paths are invalid and must be ignored.
    if (basis.isEmpty() || QDir::isRelativePath(basis))
        basis = QDir::homePath() + QStringLiteral("/.local/state");
    return basis + QStringLiteral("/winquarn.debug");
}

QStringList VerkehrsProtokoll::HexZeilen(const QByteArray& bytes)
{
    QStringList zeilen;
    // mid cuts the last piece short: 45 bytes give lines of 20, 20 and 5, an empty block gives
    // none.
    for (qsizetype i = 0; i < bytes.size(); i += kBytesProZeile) {
        QString zeile;
        // Without the cast, bytes from 0x80 up would be negative where char is signed; 0xFF must
        // come out as "FF ".
        for (const char b : bytes.mid(i, kBytesProZeile))
            zeile += QStringLiteral("%1 ").arg(static_cast<unsigned char>(b), 2, 16, QChar(u'0')).toUpper();
        zeilen << zeile;
    }
    return zeilen;
}

bool VerkehrsProtokoll::Beginnen(const QString& pfad)
{
    // QFile must be closed before it takes a new name and opens again.
    Beenden();
    const QString verzeichnis = QFileInfo(pfad).absolutePath();
    if (!QFileInfo::exists(verzeichnis)) {
        if (!QDir().mkpath(verzeichnis))
            return false;
        // Only a directory created here is restricted; an existing one keeps its rights. The owner
        // needs the execute bit to reach files inside.
        QFile::setPermissions(verzeichnis, kNurBesitzer | QFileDevice::ExeOwner);
    }
    datei_.setFileName(pfad);
    if (!datei_.open(QIODevice::WriteOnly | QIODevice::Truncate, kNurBesitzer))
        return false;
    // An older log may have been created with wider rights.
    datei_.setPermissions(kNurBesitzer);
    return true;
}

void VerkehrsProtokoll::Beenden()
{
    if (datei_.isOpen())
        datei_.close();
}

void VerkehrsProtokoll::Ereignis(const QString& text)
{
    Zeile(text);
}

void VerkehrsProtokoll::Block(const QString& ansage, const QByteArray& bytes)
{
    // Spares the hex formatting when no log is open.
    if (!Aktiv())
        return;
    Zeile(ansage);
    for (const QString& hex : HexZeilen(bytes))
        Zeile(hex);
}

void VerkehrsProtokoll::Zeile(const QString& text)
{
    if (!Aktiv())
        return;
    const QString stempel = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    datei_.write((stempel + QStringLiteral("  ") + text + QChar(u'\n')).toUtf8());
    // Written through at once, so that the log still tells what happened after a crash.
    datei_.flush();
}
