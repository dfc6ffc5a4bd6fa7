#include "KurzwahlSequenz.h"

#include "Leitung.h"
#include "Nachrichten.h"
#include "resources/Meldungen.h"
#include "Uebertragung.h"

namespace {

constexpr int kFortschrittStandard = 100;

} // namespace

KurzwahlSequenz::KurzwahlSequenz(Uebertragung& uebertragung, const Leitung& leitung, ZustandSetzen zustandSetzen,
                                 GespeicherteRufnummer gespeichert, QObject* parent)
    : QObject(parent)
    , uebertragung_(uebertragung)
    , leitung_(leitung)
    , zustandSetzen_(std::move(zustandSetzen))
    , gespeichert_(std::move(gespeichert))
{
}

void KurzwahlSequenz::KurzwahlAnfordern(int n)
{
    // The state is set before sending, so that even an early answer is dispatched right.
    if (n == 0) {
        emit steuerelementeFreigeben(false);
        emit fortschritt(0, kKurzwahlAnzahl);
        ZustandWechseln(pzKurzwahlBeginn);
        uebertragung_.RahmenSenden(Befehl::KurzwahlOeffnen);
    } else {
        emit fortschritt(n, kKurzwahlAnzahl);
        emit meldung(MeldungKurzwahlLesen, ArtFortschritt, KurzwahlCode(n));
        ZustandWechseln(pzKurzwahlEintrag);
        uebertragung_.NachrichtSenden(Befehl::KurzwahlEintragLesen(n));
    }
    emit antwortAbwarten();
}

void KurzwahlSequenz::KurzwahlSchreiben(int n, const QString& rufnummer, const KurzwahlAttribute& attribute)
{
    ZustandWechseln(pzRuhe);
    const KurzwahlSchreibnachricht nachricht = KurzwahlNachrichtBauen(n, rufnummer, attribute);
    emit fortschritt(0, nachricht.FortschrittMaximum);
    uebertragung_.BlockSenden(nachricht.Bytes, nachricht.Anzahl);
    emit fortschritt(0, kFortschrittStandard);
}

void KurzwahlSequenz::OnReceiveData(const QByteArray& block)
{
    if (zustand_ == pzKurzwahlBeginn)
        KurzwahlAnfordern(1); // the opening answer carries nothing of use
    else if (zustand_ == pzKurzwahlEintrag)
        EintragEmpfangen(block);
}

void KurzwahlSequenz::EintragEmpfangen(const QByteArray& block)
{
    const KurzwahlEintrag e = KurzwahlEintragDekodieren(block);
    if (!e.Gueltig) {
        // No row to fill and no entry to go on from: the read ends here, as after a
        // garbled answer, and the user may read again.
        Beenden();
        emit meldung(MeldungKommunikationsfehler, ArtFehler, leitung_.portName());
        emit fertig(false);
        return;
    }
    // The answer's own number decides the row and the next request.
    emit eintragGelesen(e.Nummer, KurzwahlRufnummerAnzeige(e.Rufnummer, gespeichert_(e.Nummer)),
                        e.Attribute.Wort(), KurzwahlAttributText(e.Attribute, static_cast<int>(e.Rufnummer.size())));
    if (e.Nummer < kKurzwahlAnzahl) {
        KurzwahlAnfordern(e.Nummer + 1);
        return;
    }
    Beenden();
    emit meldung(MeldungKeine, ArtNormal, {});
    emit fertig(true);
}

void KurzwahlSequenz::Beenden()
{
    ZustandWechseln(pzRuhe);
    emit steuerelementeFreigeben(true);
    emit fortschritt(0, kFortschrittStandard);
}

void KurzwahlSequenz::ZustandWechseln(ProtokollZustand zustand)
{
    zustand_ = zustand;
    zustandSetzen_(zustand);
}
