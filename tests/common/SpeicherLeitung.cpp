/*
 * Stands in for a real port: what Oeffnen and Schreiben report depends on flags a test sets
 * beforehand, and written bytes go into two records. Oeffnen settles at once or leaves the line
 * connecting until verbindungBeenden decides.
 */
#include "SpeicherLeitung.h"

SpeicherLeitung::SpeicherLeitung(QObject* parent)
    : Leitung(parent)
{
}

bool SpeicherLeitung::Oeffnen(const QString& portName, const QString& geraetePfad)
{
    // A refused second opening changes only the error text, so the message still names the port
    // that is in use.
    if (offen_ || verbindet_) {
        fehlerText_ = QStringLiteral("Schnittstelle %1 ist bereits geöffnet").arg(portName_);
        return false;
    }
    portName_ = portName;
    geraetePfad_ = geraetePfad;
    // Without a device path there is nothing to open, as on the real port.
    fehlerText_ = geraetePfad.isEmpty() ? QStringLiteral("Kein Gerät angegeben") : oeffnenFehler_;
    // Errors come first: an empty device path fails at once even with verbindetErst_ set. True
    // here means begun, while IstOffen() is still false.
    if (verbindetErst_ && fehlerText_.isEmpty()) {
        verbindet_ = true;
        return true;
    }
    offen_ = fehlerText_.isEmpty();
    return offen_;
}

void SpeicherLeitung::verbindungBeenden(bool offen)
{
    if (!verbindet_)
        return;
    // Both flags are final before the signal goes out, so a slot that asks sees the outcome.
    verbindet_ = false;
    offen_ = offen;
    if (!offen)
        fehlerText_ = QStringLiteral("Verbindung gescheitert");
    emit oeffnungBeendet(offen);
}

void SpeicherLeitung::Schliessen()
{
    offen_ = false;
    verbindet_ = false;
}

Leitung::SchreibErgebnis SpeicherLeitung::Schreiben(const QByteArray& daten)
{
    if (!offen_)
        return SchreibErgebnis::NichtOffen;
    if (schreibFehler_)
        return SchreibErgebnis::Fehler;
    // One time for the whole block: writing three bytes gives three entries with equal zeit.
    const auto jetzt = std::chrono::steady_clock::now();
    for (const char b : daten)
        gesendet_.push_back({static_cast<std::uint8_t>(b), jetzt});
    schreibvorgaenge_.append(daten);
    return SchreibErgebnis::Uebergeben;
}

QByteArray SpeicherLeitung::bytes() const
{
    QByteArray alle;
    for (const GesendetesByte& b : gesendet_)
        alle.append(static_cast<char>(b.wert));
    return alle;
}

void SpeicherLeitung::vergessen()
{
    gesendet_.clear();
    schreibvorgaenge_.clear();
}
