#include "Anrufprotokoll.h"

#include "DateiAnlegen.h"

#include "model/Windows1252.h"

#include <QFileInfo>


namespace {

const QString kKopfzeile = QStringLiteral(
    "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       Einheiten  Kosten  Dauer");
constexpr int kLinienLaenge = 110;
constexpr char kZeilenende[] = "\r\n";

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

Anrufprotokoll::Ergebnis Anrufprotokoll::VerbindungBeginnen(const QDateTime& beginn, int nebenstelle,
                                                            const QString& nummer, const QString& name)
{
    const QByteArray satz = kZeilenende + Windows1252::Kodieren(ProtokollBeginn(beginn, nebenstelle, nummer, name));
    const QByteArray kopf = Windows1252::Kodieren(kKopfzeile) + kZeilenende + QByteArray(kLinienLaenge, '=') + kZeilenende + kZeilenende;
    if (QFile::exists(pfad_)) {
        // An empty log (an earlier version left one so when it crashed while creating it)
        // gets its header before the first record.
        const QByteArray bytes = QFileInfo(pfad_).size() == 0 ? kopf + satz : satz;
        if (const Ergebnis e = Anhaengen(bytes); e != Ergebnis::Uebersprungen)
            return e;
    }

    // Created whole with its first record; a log that appears meanwhile never gets a
    // second header.
    switch (DateiAnlegen(pfad_, kopf + satz)) {
    case AnlegenErgebnis::Angelegt:
        fehlerGemeldet_ = false;
        return Ergebnis::Geschrieben;
    case AnlegenErgebnis::Vorhanden:
        if (const Ergebnis e = Anhaengen(satz); e != Ergebnis::Uebersprungen)
            return e;
        return Fehlschlag();
    case AnlegenErgebnis::Fehler:
        break;
    }
    return Fehlschlag();
}

Anrufprotokoll::Ergebnis Anrufprotokoll::VerbindungAbschliessen(const Verbindungsgebuehren& gebuehren,
                                                                const QLocale& locale)
{
    if (!QFile::exists(pfad_))
        return Ergebnis::Uebersprungen;
    return Anhaengen(Windows1252::Kodieren(ProtokollAbschluss(gebuehren, locale)));
}

Anrufprotokoll::Ergebnis Anrufprotokoll::Anhaengen(const QByteArray& bytes)
{
    QFile datei(pfad_);
    if (!oeffnen_(datei, QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return QFile::exists(pfad_) ? Fehlschlag() : Ergebnis::Uebersprungen;
    return Schreiben(datei, bytes) ? Ergebnis::Geschrieben : Fehlschlag();
}

bool Anrufprotokoll::Schreiben(QFile& datei, const QByteArray& bytes)
{
    const bool ok = datei.write(bytes) == bytes.size() && datei.flush();
    datei.close();
    if (ok)
        fehlerGemeldet_ = false;
    return ok;
}

Anrufprotokoll::Ergebnis Anrufprotokoll::Fehlschlag()
{
    if (fehlerGemeldet_)
        return Ergebnis::FehlerBekannt;
    fehlerGemeldet_ = true;
    return Ergebnis::Fehler;
}
