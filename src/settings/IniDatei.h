#pragma once

#include <QMap>
#include <QString>
#include <QStringView>

#include <stdexcept>
#include <vector>

// A write to the settings file that the system refused; the old file is left as it was.
class IniSchreibFehler : public std::runtime_error
{
public:
    explicit IniSchreibFehler(const QString& dateiname);

    const QString& Dateiname() const { return dateiname_; }
    // "Kann nicht nach <Datei> schreiben"
    QString Meldung() const;

private:
    QString dateiname_;
};

// A flag as the file holds it: "Ja" or "Nein".
QString JaNein(bool ja);

// One value to write; several of them go into the file in one replacement.
struct IniEintrag
{
    QString Abschnitt;
    QString Schluessel;
    QString Wert;
};

// The sectioned settings file: Windows-1252 text with CRLF line ends (UTF-8 once it holds
// a character Windows-1252 has not, and when an editor saved it so), section and key
// names matched without regard to case. Every call opens the file, does its one job and
// closes it again; a write replaces the whole file atomically and keeps every other line
// (comments, unknown keys, blank lines) byte for byte.
class IniDatei
{
public:
    explicit IniDatei(QString dateiname);

    const QString& Dateiname() const { return dateiname_; }

    // The stored text without the blanks around it, at most 1023 characters; the
    // default when the section or key is absent (also when the file is missing).
    QString LiesText(QStringView abschnitt, QStringView schluessel, const QString& vorgabe) const;

    // Signed decimal, or hexadecimal after "0x"/"0X"; the default for anything else.
    int LiesZahl(QStringView abschnitt, QStringView schluessel, int vorgabe) const;

    // Yes exactly when the text in upper case is "JA".
    bool LiesJaNein(QStringView abschnitt, QStringView schluessel, bool vorgabe) const;

    // A decimal amount such as "0,12": at most 10 characters, the first comma taken as
    // the decimal point; 0 when absent or not a finite number.
    double LiesBetrag(QStringView abschnitt, QStringView schluessel) const;

    // Every key of a section with its value, for sections whose keys are not known in
    // advance ("Zielarten": key = prefix) or that a part reads as a whole ("Warnungen").
    // Keys as written; of keys that differ only in case the first counts, as for
    // LiesText. Values as LiesText gives them; empty when the section or file is absent.
    QMap<QString, QString> LiesAbschnitt(QStringView abschnitt) const;

    // Each write throws IniSchreibFehler when the file cannot be replaced. A missing
    // key is added to its section, a missing section at the end of the file. Line
    // breaks inside a value are written as blanks so that a value can never add lines.
    void SchreibeText(const QString& abschnitt, const QString& schluessel, const QString& wert);
    void SchreibeZahl(const QString& abschnitt, const QString& schluessel, int wert);
    void SchreibeJaNein(const QString& abschnitt, const QString& schluessel, bool wert); // "Ja"/"Nein"
    void Schreibe(const std::vector<IniEintrag>& eintraege);

private:
    QString dateiname_;
};
