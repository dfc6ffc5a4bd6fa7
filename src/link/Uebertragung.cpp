#include "Uebertragung.h"

#include "Gruppen.h"
#include "Leitung.h"
#include "Warte.h"
#include "model/FirmwareStufen.h"
#include "resources/Meldungen.h"

namespace {

QByteArray EinByte(std::uint8_t b)
{
    return QByteArray(1, static_cast<char>(b));
}

} // namespace

Uebertragung::Uebertragung(Leitung& leitung, std::function<int()> firmwareNummer, QObject* parent)
    : QObject(parent)
    , leitung_(leitung)
    , firmwareNummer_(std::move(firmwareNummer))
{
}

Ablauf Uebertragung::BlockSenden(std::span<const std::uint8_t> daten, int anzahl)
{
    if (anzahl <= 0)
        co_return;
    const bool schnell = firmwareNummer_() >= FirmwareErweitert;
    const int positionen = (anzahl + kNutzbytesProGruppe - 1) / kNutzbytesProGruppe * kNutzbytesProGruppe;
    bool fehlerfrei = true;
    for (int i = 0; i < positionen; ++i) {
        if (i % kNutzbytesProGruppe == 0) {
            co_await Warte(schnell ? kGruppenPauseMs : kGruppenPauseAltMs, uhr_);
            fehlerfrei = Schreiben(EinByte(Zaehlbyte(i, anzahl))) && fehlerfrei;
        }
        if (!schnell)
            co_await Warte(kBytePauseAltMs, uhr_);
        emit byteGesendet();
        const auto pos = static_cast<std::size_t>(i);
        fehlerfrei = Schreiben(EinByte(pos < daten.size() ? daten[pos] : 0)) && fehlerfrei;
    }
    // One report per message: the status line shows a single text anyway.
    if (!fehlerfrei)
        SchreibFehlerMelden();
}

void Uebertragung::RahmenSenden(const Rahmen& rahmen)
{
    if (!Schreiben(QByteArray(reinterpret_cast<const char*>(rahmen.data()), static_cast<qsizetype>(rahmen.size()))))
        SchreibFehlerMelden();
}

Ablauf Uebertragung::NachrichtSenden(Doppelrahmen nachricht)
{
    RahmenSenden(nachricht.erster);
    co_await Warte(kRahmenAbstandMs, uhr_);
    RahmenSenden(nachricht.zweiter);
}

// A closed line swallows writes without a word; only a real write failure is reported.
bool Uebertragung::Schreiben(const QByteArray& bytes)
{
    return leitung_.Schreiben(bytes) != Leitung::SchreibErgebnis::Fehler;
}

void Uebertragung::SchreibFehlerMelden()
{
    emit meldung(MeldungSchnittstelleSchreibenFehler, ArtFehler, leitung_.PortName());
}
