#pragma once

#include "Verbindungstexte.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// The call log beside the program file: one line per connection record, its start
// written when the call is recorded and its charges appended after the charge read.
// Windows-1252 text with CRLF, as existing installations keep it; the file is only
// ever appended to and is opened for each write.
//
// Two calls can be under way at once, one on each exchange line, but only the last line of
// the file can still be completed. So the start of a record waits in memory while the line
// of an earlier record is still open at the end of the file, and is written, completed or
// not, as soon as that line is done with. Lines stand in the order the calls were recorded.
class Anrufprotokoll
{
public:
    static constexpr int kPfadHoechstlaenge = 128;

    enum class Ergebnis {
        Geschrieben,
        Uebersprungen,  // nothing written: the start waits for an earlier line, or the user
                        // removed the log and there is nothing to complete
        Fehler,         // the log could not be written; the first failure since the last success
        FehlerBekannt,  // failing still; already reported
    };

    // How the file is opened; tests put a refusal in place, since root may write anything.
    using Oeffnen = std::function<bool(QFile&, QIODevice::OpenMode)>;

    // pfad: ProgrammPfade::DatenDatei(".log"); it is cut to 128 characters.
    explicit Anrufprotokoll(const QString& pfad, Oeffnen oeffnen = {});
    // Records that still wait for an earlier line keep at least their start.
    ~Anrufprotokoll();
    Anrufprotokoll(const Anrufprotokoll&) = delete;
    Anrufprotokoll& operator=(const Anrufprotokoll&) = delete;

    const QString& Pfad() const { return pfad_; }
    // The last failed append found the disk full.
    bool Voll() const { return voll_; }

    // Starts the line of record satz (nebenstelle 21 to 28). The first record creates the
    // log with its header; an existing log that cannot be appended to is left untouched.
    Ergebnis VerbindungBeginnen(int satz, const QDateTime& beginn, int nebenstelle, const QString& nummer,
                                const QString& name);

    // Appends the charges to the line of record satz. Never creates the log; a record whose
    // start could not be written gets no completion either.
    Ergebnis VerbindungAbschliessen(int satz, const Verbindungsgebuehren& gebuehren,
                                    const QLocale& locale = QLocale::system());

    // Record satz will get no charges (a later call on its line replaced it): its line
    // ends after its start.
    Ergebnis VerbindungAufgeben(int satz);

private:
    struct Satz
    {
        int nummer = 0;
        QByteArray beginn;
        std::optional<QByteArray> abschluss;
        bool aufgegeben = false;
    };

    Ergebnis Nachziehen();
    Ergebnis BeginnSchreiben(const QByteArray& satz);
    Ergebnis Anhaengen(const QByteArray& bytes);
    Ergebnis Fehlschlag();
    Satz* Finden(int satz);

    QString pfad_;
    Oeffnen oeffnen_;
    bool fehlerGemeldet_ = false;
    bool voll_ = false;
    // In the order the records began; only the first can stand in the file.
    std::deque<Satz> saetze_;
    bool ersterImProtokoll_ = false;
};
