#pragma once

#include <QString>

// Where the program's files live. The program file is $WINQUARN_PROGRAMMDATEI when set
// (tests point it into a temporary directory), else the running executable. Data files
// lie beside it and take its name; an installed program whose directory the user cannot
// write keeps them in $XDG_DATA_HOME/WinQuarn instead.
namespace ProgrammPfade {

QString ProgrammDatei();

// The directory for data files and the second settings-file location, without trailing
// separator; the $XDG_DATA_HOME fallback is created when it is chosen.
QString ProgrammVerzeichnis();

// ProgrammVerzeichnis() + "/" + the program file's name with `endung` in place of its
// extension: DatenDatei(".log") -> ".../winquarn.log"; also ".dat", ".bak".
QString DatenDatei(const QString& endung);

// The help page "winquarn.html": beside the program file when it is there, else in
// ProgrammVerzeichnis().
QString HilfeDatei();

// The first settings-file location: $XDG_CONFIG_HOME/WinQuarn.INI.
QString ErsteIniDatei();

// The second settings-file location: ProgrammVerzeichnis() + "/WinQuarn.INI".
QString ZweiteIniDatei();

// The serial traffic log of the start option "DEBUG": $XDG_STATE_HOME/winquarn.debug;
// its directory is created.
QString DebugProtokoll();

} // namespace ProgrammPfade
