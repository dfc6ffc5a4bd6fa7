#pragma once

#include "Verbindungstexte.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>

#include <functional>

// The call log beside the program file: one line per connection record, its start
// written when the call is recorded and its charges appended after the charge read.
// Windows-1252 text with CRLF, as existing installations keep it; the file is only
// ever appended to and is opened for each write.
class Anrufprotokoll
{
public:
    static constexpr int kPfadHoechstlaenge = 128;

    enum class Ergebnis {
        Geschrieben,
        Uebersprungen,  // completion without a log: the user removed it, nothing to complete
        Fehler,         // the log could not be written; the first failure since the last success
        FehlerBekannt,  // failing still; already reported
    };

    // How the file is opened; tests put a refusal in place, since root may write anything.
    using Oeffnen = std::function<bool(QFile&, QIODevice::OpenMode)>;

    // pfad: ProgrammPfade::DatenDatei(".log"); it is cut to 128 characters.
    explicit Anrufprotokoll(const QString& pfad, Oeffnen oeffnen = {});

    const QString& Pfad() const { return pfad_; }

    // Starts a record line (nebenstelle 21 to 28). The first record creates the log with
    // its header; an existing log that cannot be appended to is left untouched.
    Ergebnis VerbindungBeginnen(const QDateTime& beginn, int nebenstelle, const QString& nummer, const QString& name);

    // Appends the charges to the record started last. Never creates the log.
    Ergebnis VerbindungAbschliessen(const Verbindungsgebuehren& gebuehren, const QLocale& locale = QLocale::system());

private:
    Ergebnis Anhaengen(const QByteArray& bytes);
    bool Schreiben(QFile& datei, const QByteArray& bytes);
    Ergebnis Fehlschlag();

    QString pfad_;
    Oeffnen oeffnen_;
    bool fehlerGemeldet_ = false;
};
