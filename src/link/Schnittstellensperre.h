#pragma once

#include <QByteArray>
#include <QString>

// The lock file "LCK..name" that QSerialPort makes for a device, in the first lock
// directory it finds usable. Other programs (minicom, the UUCP tools) use the same files,
// each writing its process id in its own way.

// Where QSerialPort puts the lock file of the device; empty when no lock directory is usable.
QString SperrdateiPfad(const QString& geraetePfad);

// The process id a lock file names: Qt's ("4711\nwinquarn\nhost\n..."), the UUCP one
// ("      4711\n") and minicom's ("      4711 minicom user\n") all begin with it. 0 when
// the text names none.
qint64 SperrProzess(const QByteArray& inhalt);

struct Sperrbefund
{
    // The running process whose lock is respected; 0 when the device is not locked by
    // another running process.
    qint64 prozess = 0;
    // A stale lock that could not be removed, with why; empty otherwise.
    QString fehler;
};

// Before the device is opened. A lock whose process no longer runs is removed, so that
// QSerialPort takes it over; a lock whose process runs is reported. Qt's own judgement
// would take over the lock of any running program whose name differs from the one the
// file gives (minicom writes none), and could not name the process. A lock file that
// names no process, or one of this process, is left to QSerialPort.
Sperrbefund FremdeSperrePruefen(const QString& sperrdatei);
