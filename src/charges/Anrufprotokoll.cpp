#include "Anrufprotokoll.h"

#include "DateiAnlegen.h"

#include "model/Windows1252.h"

#include <QFileInfo>


namespace {

const QString kKopfzeile = QStringLiteral(
    "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       Einheiten  Kosten  Dauer");
constexpr int kLinienLaenge = 110;
constexpr char kZeilenende[] = "\r\n";

// The ranks are spelled out because the enum's own order does not fit: it lists Geschrieben before
// Uebersprungen and FehlerBekannt after Fehler.
int Gewicht(Anrufprotokoll::Ergebnis e)
{
    using E = Anrufprotokoll::Ergebnis;
    switch (e) {
    case E::Uebersprungen:
        return 0;
    case E::Geschrieben:
        return 1;
    case E::FehlerBekannt:
        return 2;
    case E::Fehler:
        return 3;
    }
    return 0;
}

bool StandardOeffnen(QFile& datei, QIODevice::OpenMode modus)
{
    return datei.open(modus);
}

} // namespace

Anrufprotokoll::Anrufprotokoll(const QString& pfad, Oeffnen oeffnen)
    : pfad_(pfad.left(kPfadHoechstlaenge))
    , oeffnen_(oeffnen ? std::move(oeffnen) : Oeffnen(StandardOeffnen))
{
}

Anrufprotokoll::~Anrufprotokoll()
{
    // Giving up every record lets Nachziehen run the queue empty instead of stopping at an open
    // line. Charges already known are still written, since they are looked at before this mark.
    for (Satz& satz : saetze_)
        satz.aufgegeben = true;
    Nachziehen();
}

Anrufprotokoll::Ergebnis Anrufprotokoll::VerbindungBeginnen(int satz, const QDateTime& beginn, int nebenstelle,
                                                            const QString& nummer, const QString& name)
{
    // The line end goes in front of the record, not behind it: the file then ends right after the
    // start, and the charges can be appended to the same line.
    saetze_.push_back({satz, kZeilenende + Windows1252::Kodieren(ProtokollBeginn(beginn, nebenstelle, nummer, name)), {}, false});
    return Nachziehen();
}

Anrufprotokoll::Ergebnis Anrufprotokoll::VerbindungAbschliessen(int satz, const Verbindungsgebuehren& gebuehren,
                                                                const QLocale& locale)
{
    // Not found means the record was never begun or has left the queue, for instance because its
    // start could not be written.
    Satz* s = Finden(satz);
    if (!s)
        return Ergebnis::Uebersprungen;
    // Only stored here; if an earlier line is still open, the charges wait with their start and
    // both go out in one write.
    s->abschluss = Windows1252::Kodieren(ProtokollAbschluss(gebuehren, locale));
    return Nachziehen();
}

Anrufprotokoll::Ergebnis Anrufprotokoll::VerbindungAufgeben(int satz)
{
    Satz* s = Finden(satz);
    if (!s)
        return Ergebnis::Uebersprungen;
    s->aufgegeben = true;
    return Nachziehen();
}

Anrufprotokoll::Satz* Anrufprotokoll::Finden(int satz)
{
    for (Satz& s : saetze_) {
        if (s.nummer == satz)
            return &s;
    }
    return nullptr;
}

// Example: record 1 is open in the file and record 2 begins, so 2 waits and the result is
// Uebersprungen. Charges for 2 are stored and change nothing yet. Charges for 1 are then appended,
// 1 leaves the queue, and 2 is written whole and leaves too; the result is Geschrieben.
Anrufprotokoll::Ergebnis Anrufprotokoll::Nachziehen()
{
    // Of several writes the one the user must hear of counts: a new failure before an old
    // one, any failure before a success, a success before a skipped completion.
    Ergebnis ergebnis = Ergebnis::Uebersprungen;
    const auto merken = [&ergebnis](Ergebnis e) {
        if (Gewicht(e) > Gewicht(ergebnis))
            ergebnis = e;
    };
    while (!saetze_.empty()) {
        Satz& erster = saetze_.front();
        if (!ersterImProtokoll_) {
            const Ergebnis e = BeginnSchreiben(erster.beginn + erster.abschluss.value_or(QByteArray()));
            merken(e);
            // A start that could not be written gets no completion: it would land on the
            // line of another record.
            if (e != Ergebnis::Geschrieben || erster.abschluss || erster.aufgegeben) {
                saetze_.pop_front();
                continue;
            }
            ersterImProtokoll_ = true;
            break;
        }
        // The record leaves the queue whether or not this write succeeds, so a failed completion
        // is not tried again and later records are not held up.
        if (erster.abschluss)
            merken(QFile::exists(pfad_) ? Anhaengen(*erster.abschluss) : Ergebnis::Uebersprungen);
        else if (!erster.aufgegeben)
            break;
        saetze_.pop_front();
        ersterImProtokoll_ = false;
    }
    return ergebnis;
}

Anrufprotokoll::Ergebnis Anrufprotokoll::BeginnSchreiben(const QByteArray& satz)
{
    const QByteArray kopf = Windows1252::Kodieren(kKopfzeile) + kZeilenende + QByteArray(kLinienLaenge, '=') + kZeilenende + kZeilenende;
    if (QFile::exists(pfad_)) {
        // An empty log (an earlier version left one so when it crashed while creating it)
        // gets its header before the first record.
        const QByteArray bytes = QFileInfo(pfad_).size() == 0 ? kopf + satz : satz;
        // Uebersprungen means the log vanished between the check and the opening; it is then
        // created anew below.
        if (const Ergebnis e = Anhaengen(bytes); e != Ergebnis::Uebersprungen)
            return e;
    }

    // Created whole with its first record; a log that appears meanwhile never gets a
    // second header.
    switch (DateiAnlegen(pfad_, kopf + satz)) {
    case AnlegenErgebnis::Angelegt:
        // Creating the file bypasses Schreiben, so the failure mark has to be cleared here as
        // well.
        fehlerGemeldet_ = false;
        return Ergebnis::Geschrieben;
    case AnlegenErgebnis::Vorhanden:
        // Should the log vanish once more at this point, that counts as a failure instead of
        // starting another round.
        if (const Ergebnis e = Anhaengen(satz); e != Ergebnis::Uebersprungen)
            return e;
        return Fehlschlag();
    case AnlegenErgebnis::Fehler:
        break;
    }
    return Fehlschlag();
}

Anrufprotokoll::Ergebnis Anrufprotokoll::Anhaengen(const QByteArray& bytes)
{
    QFile datei(pfad_);
    if (!oeffnen_(datei, QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return QFile::exists(pfad_) ? Fehlschlag() : Ergebnis::Uebersprungen;
    // Cut back when it fails: a full disk leaves no half record that a reading would take.
    const AnhaengenErgebnis e = GanzAnhaengen(datei.handle(), bytes);
    datei.close();
    voll_ = e == AnhaengenErgebnis::Voll;
    if (e != AnhaengenErgebnis::Angehaengt)
        return Fehlschlag();
    fehlerGemeldet_ = false;
    return Ergebnis::Geschrieben;
}

// Changes the mark, so it must run once per failed write: fail, fail, success, fail gives Fehler,
// FehlerBekannt, Geschrieben, Fehler. BeginnSchreiben therefore passes on a failure from Anhaengen
// as it is.
Anrufprotokoll::Ergebnis Anrufprotokoll::Fehlschlag()
{
    if (fehlerGemeldet_)
        return Ergebnis::FehlerBekannt;
    fehlerGemeldet_ = true;
    return Ergebnis::Fehler;
}
