#pragma once

#include "Abrechnungsstand.h"
#include "GebuehrenAuswertung.h"
#include "Statistikdatei.h"

#include <QDateTime>
#include <QObject>

#include <optional>

// The charge accounting of one run: the pricing of the settings and, per extension, the
// counter up to which its units are accounted for. The charge pages move it on with every
// pass; the calls recorded in diagnostic mode are charged from it, so that both see the
// same counters and no unit is charged twice.
class Gebuehrenabrechnung : public QObject
{
    Q_OBJECT

public:
    // einheiten: the counters of the charge block, which every pass fills in.
    Gebuehrenabrechnung(GebuehrenEinstellungen einstellungen, const Zaehlerstaende& einheiten,
                        QObject* parent = nullptr);

    const GebuehrenAuswertung& Auswertung() const { return auswertung_; }

    // After the statistics file has had its say in a charge pass over the counters of
    // extensions 21 .. 20 + anzahlAnschluesse.
    void Fortschreiben(int anzahlAnschluesse, const StatistikErgebnis& statistik);

    // The charge columns of a call of extension nebenstelle (21..28) that began at beginn,
    // when the extension's reference stood at bezugsstand (Bezugsstand): the rise of its
    // counter since. Meant for the handler of gebuehrenAusgewertet(); the reference then
    // moves on, so no unit is charged twice. An extension outside 21..28 has no units.
    // endstand: the counter the call ended at, when that is known to lie before the
    // current one.
    VerbindungsAbschluss VerbindungAbschliessen(int nebenstelle, std::optional<int> bezugsstand,
                                                const QDateTime& beginn,
                                                const QDateTime& jetzt = QDateTime::currentDateTime(),
                                                std::optional<int> endstand = std::nullopt);
    // An outside call of extension nebenstelle (21..28) is recorded now: its reference,
    // which stays put until the call is charged or given up.
    std::optional<int> VerbindungBeginnen(int nebenstelle);
    // A recorded outside call will never be charged: a later call on its line replaced it.
    void VerbindungAufgeben(int nebenstelle);
    // The price of one unit for calls that end from now on; costs already charged stay.
    void EinheitenpreisSetzen(double preis) { auswertung_.EinheitenpreisSetzen(preis); }

signals:
    // A pass has priced the counters and taken the reference from the statistics file:
    // a call waiting for its charges can be completed now.
    void gebuehrenAusgewertet();

private:
    GebuehrenAuswertung auswertung_;
    const Zaehlerstaende& einheiten_;
    Abrechnungsstand stand_;
};
