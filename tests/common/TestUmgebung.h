#pragma once

#include <QString>
#include <QTemporaryDir>

// A private home for one test: settings, state and data directories and the stand-in
// program file all live below a temporary directory that vanishes with the object.
// The variables are set in this process so that child processes inherit them.
class TestHeim
{
public:
    TestHeim();
    ~TestHeim();
    TestHeim(const TestHeim&) = delete;
    TestHeim& operator=(const TestHeim&) = delete;

    QString pfad() const { return dir_.path(); }
    QString konfigVerzeichnis() const;   // $XDG_CONFIG_HOME
    QString zustandVerzeichnis() const;  // $XDG_STATE_HOME
    QString programmVerzeichnis() const; // directory of the stand-in program file
    QString programmDatei() const;       // $WINQUARN_PROGRAMMDATEI
    QString iniDatei() const;            // $XDG_CONFIG_HOME/WinQuarn.INI

    // Writes text as Windows-1252 with CRLF line ends (lines given with "\n").
    void schreibeIni(const QString& text) const;

private:
    QTemporaryDir dir_;
    QByteArray alt_[7];
};
