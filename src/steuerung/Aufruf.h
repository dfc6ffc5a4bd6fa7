#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// The command line of winquarnctl: one command, its file where it takes one, and the
// options. The password is never among them.
struct Aufruf
{
    enum class Befehl { Keiner, Status, Lesen, Gebuehren, Sichern, Einspielen, Kurzwahlen, Anrufe, Bericht, Aufzeichnen };
    enum class Format { Tabelle, Json, Csv };

    Befehl befehl = Befehl::Keiner;
    QString datei;
    Format format = Format::Tabelle;
    bool ja = false;
    // anrufe and bericht: the period (an invalid date leaves its side open), the chosen
    // extensions (none: all), another call log, the statement PDF of bericht, the workbook.
    QDate von;
    QDate bis;
    std::vector<int> nebenstellen;
    QString protokoll;
    QString pdf;
    QString xlsx;
    // anrufe: the calls as they come, from the window or the recorder, until Ctrl-C.
    bool folgen = false;
    bool hilfe = false;
    bool version = false;
    // Why the command line is wrong use; empty when it is fine.
    QString fehler;
};

// argumente without the program name.
Aufruf AufrufAuswerten(const QStringList& argumente);

// The text of --help.
QString AufrufHilfe();
