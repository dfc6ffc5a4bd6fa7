/*
 * Works out each path afresh on every call, so a changed environment takes effect at once. Data
 * files and the second settings file go through ProgrammVerzeichnis, which picks between the
 * program's own directory and the user's data directory. The first settings file and the debug log
 * depend only on their XDG variable or, failing that, the home directory.
 */
#include "ProgrammPfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// An XDG variable counts only when it holds an absolute path.
QString XdgVerzeichnis(const char* variable, const QString& unterHome)
{
    const QString wert = qEnvironmentVariable(variable);
    if (!wert.isEmpty() && QDir::isAbsolutePath(wert))
        return QDir::cleanPath(wert);
    return QDir::homePath() + u'/' + unterHome;
}

QString MitEndung(const QString& verzeichnis, const QString& endung)
{
    // completeBaseName drops only the last extension: for a program file winquarn.neu.exe, ".log"
    // gives winquarn.neu.log.
    return verzeichnis + u'/' + QFileInfo(ProgrammPfade::ProgrammDatei()).completeBaseName() + endung;
}

QString ProgrammDateiVerzeichnis()
{
    return QFileInfo(ProgrammPfade::ProgrammDatei()).absolutePath();
}

} // namespace

namespace ProgrammPfade {

QString ProgrammDatei()
{
    const QString vertreter = qEnvironmentVariable("WINQUARN_PROGRAMMDATEI");
    return vertreter.isEmpty() ? QCoreApplication::applicationFilePath() : vertreter;
}

QString ProgrammVerzeichnis()
{
    const QString neben = ProgrammDateiVerzeichnis();
    // The test is on the directory itself, since new files have to be created in it.
    if (QFileInfo(neben).isWritable())
        return neben;
    const QString daten = XdgVerzeichnis("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/WinQuarn");
    QDir().mkpath(daten);
    return daten;
}

QString DatenDatei(const QString& endung)
{
    return MitEndung(ProgrammVerzeichnis(), endung);
}

QString HilfeDatei()
{
    const QString neben = MitEndung(ProgrammDateiVerzeichnis(), QStringLiteral(".html"));
    // When no page lies beside the program, the returned path need not exist.
    return QFileInfo::exists(neben) ? neben : DatenDatei(QStringLiteral(".html"));
}

QString ErsteIniDatei()
{
    return XdgVerzeichnis("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/WinQuarn.INI");
}

QString ZweiteIniDatei()
{
    return ProgrammVerzeichnis() + QStringLiteral("/WinQuarn.INI");
}

QString DebugProtokoll()
{
    const QString verzeichnis = XdgVerzeichnis("XDG_STATE_HOME", QStringLiteral(".local/state"));
    QDir().mkpath(verzeichnis);
    return verzeichnis + QStringLiteral("/winquarn.debug");
}

} // namespace ProgrammPfade
