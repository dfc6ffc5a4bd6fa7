#include "Gebuehrenabrechnung.h"

#include "model/Nebenstellen.h"

#include <utility>

Gebuehrenabrechnung::Gebuehrenabrechnung(GebuehrenEinstellungen einstellungen, const Zaehlerstaende& einheiten,
                                         QObject* parent)
    : QObject(parent), auswertung_(std::move(einstellungen)), einheiten_(einheiten)
{
}

void Gebuehrenabrechnung::Fortschreiben(int anzahlAnschluesse, const StatistikErgebnis& statistik)
{
    // Must precede the signal, as its handlers charge against the updated references.
    stand_.Fortschreiben(einheiten_, anzahlAnschluesse, statistik);
    emit gebuehrenAusgewertet();
}

VerbindungsAbschluss Gebuehrenabrechnung::VerbindungAbschliessen(int nebenstelle, std::optional<int> bezugsstand,
                                                                 const QDateTime& beginn, const QDateTime& jetzt,
                                                                 std::optional<int> endstand)
{
    const int k = AnschlussIndex(nebenstelle);
    if (k < 1 || k > 8)
        return auswertung_.VerbindungAbschliessen(0, 0, beginn, jetzt);
    const int zaehler = endstand.value_or(einheiten_[static_cast<std::size_t>(k)]);
    return auswertung_.VerbindungAbschliessen(zaehler, stand_.Abrechnen(k, zaehler, bezugsstand), beginn, jetzt);
}

std::optional<int> Gebuehrenabrechnung::VerbindungBeginnen(int nebenstelle)
{
    const int k = AnschlussIndex(nebenstelle);
    return k >= 1 && k <= 8 ? stand_.Beginnen(k) : std::nullopt;
}

void Gebuehrenabrechnung::VerbindungAufgeben(int nebenstelle)
{
    const int k = AnschlussIndex(nebenstelle);
    if (k >= 1 && k <= 8)
        stand_.Aufgeben(k);
}
