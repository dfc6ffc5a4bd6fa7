#include "KurzwahlSequenz.h"

#include "AntwortUeberwachung.h"
#include "BefristeteVerbindung.h"
#include "Leitung.h"
#include "Leitungsfuehrung.h"
#include "Nachrichten.h"
#include "SequenzAnzeige.h"
#include "Uebertragung.h"
#include "resources/Meldungen.h"

namespace {

constexpr int kFortschrittStandard = 100;

} // namespace

KurzwahlSequenz::KurzwahlSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung, SequenzAnzeige& anzeige,
                                 AntwortUeberwachung& antwort, GespeicherteRufnummer gespeichert, QObject* parent)
    : QObject(parent)
    , fuehrung_(fuehrung)
    , uebertragung_(uebertragung)
    , anzeige_(anzeige)
    , antwort_(antwort)
    , gespeichert_(std::move(gespeichert))
{
    const auto empfaenger = [this](const QByteArray& block) { Empfangen(block); };
    fuehrung_.EmpfaengerSetzen(pzKurzwahlBeginn, empfaenger);
    fuehrung_.EmpfaengerSetzen(pzKurzwahlEintrag, empfaenger);
    // The retry after the first missed answer is a whole read, which takes the line over.
    connect(&fuehrung_, &Leitungsfuehrung::abgegeben, this, [this](const QObject* bisher) {
        if (bisher != this)
            return;
        Beenden();
        emit fertig(false);
    });
    connect(&antwort_, &AntwortUeberwachung::ausgeblieben, this, &KurzwahlSequenz::AntwortAusgeblieben);
}

bool KurzwahlSequenz::Laeuft() const
{
    return fuehrung_.BelegtVon(this);
}

bool KurzwahlSequenz::KurzwahlAnfordern(int n)
{
    if (n == 0 ? !fuehrung_.Belegen(this) : !Laeuft())
        return false;
    angefordert_ = n;
    // The state is set before sending, so that even an early answer is dispatched right.
    if (n == 0) {
        anzeige_.SteuerelementeFreigeben(false);
        anzeige_.FortschrittMaximumSetzen(kKurzwahlAnzahl);
        anzeige_.FortschrittSetzen(0);
        fuehrung_.ZustandSetzen(pzKurzwahlBeginn);
        uebertragung_.RahmenSenden(Befehl::KurzwahlOeffnen);
        antwort_.Aufziehen();
    } else {
        anfrage_ = EintragAnfragen(n);
    }
    return true;
}

Ablauf KurzwahlSequenz::EintragAnfragen(int n)
{
    anzeige_.FortschrittSetzen(n);
    anzeige_.StatusMeldung(MeldungKurzwahlLesen, ArtFortschritt, KurzwahlCode(n));
    fuehrung_.ZustandSetzen(pzKurzwahlEintrag);
    co_await uebertragung_.NachrichtSenden(Befehl::KurzwahlEintragLesen(n));
    antwort_.Aufziehen();
}

Ablauf KurzwahlSequenz::KurzwahlSchreiben(int n, QString rufnummer, KurzwahlAttribute attribute)
{
    // Not inside a read of our own either: the entry would go out between a request and its
    // answer, and giving the line back afterwards would orphan the read.
    if (Laeuft() || !fuehrung_.Belegen(this))
        co_return;
    fuehrung_.ZustandSetzen(pzRuhe);
    const KurzwahlSchreibnachricht nachricht = KurzwahlNachrichtBauen(n, rufnummer, attribute);
    anzeige_.FortschrittMaximumSetzen(nachricht.FortschrittMaximum);
    anzeige_.FortschrittSetzen(0);
    int gesendet = 0;
    {
        const BefristeteVerbindung fortschritt(connect(&uebertragung_, &Uebertragung::byteGesendet, this,
                                                       [this, &gesendet] { anzeige_.FortschrittSetzen(++gesendet); }));
        co_await uebertragung_.BlockSenden(nachricht.Bytes, nachricht.Anzahl);
    }
    anzeige_.FortschrittSetzen(0);
    anzeige_.FortschrittMaximumSetzen(kFortschrittStandard);
    fuehrung_.Freigeben(this);
}

void KurzwahlSequenz::Empfangen(const QByteArray& block)
{
    // A block left over from a read that has been given up belongs to nobody.
    if (!Laeuft())
        return;
    if (fuehrung_.Zustand() == pzKurzwahlBeginn)
        KurzwahlAnfordern(1); // the opening answer carries nothing of use
    else
        EintragEmpfangen(block);
}

void KurzwahlSequenz::EintragEmpfangen(const QByteArray& block)
{
    const KurzwahlEintrag e = KurzwahlEintragDekodieren(block);
    if (!e.Gueltig) {
        // No row to fill and no entry to go on from: the read ends here, as after a
        // garbled answer, and the user may read again.
        Abbrechen();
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
    anzeige_.StatusMeldung(MeldungKeine, ArtNormal);
    emit fertig(true);
}

void KurzwahlSequenz::AntwortAusgeblieben()
{
    if (Laeuft())
        Abbrechen();
}

void KurzwahlSequenz::Abbrechen()
{
    Beenden();
    anzeige_.StatusMeldung(MeldungKommunikationsfehler, ArtFehler, fuehrung_.Anschluss().PortName());
    emit fertig(false);
}

void KurzwahlSequenz::Beenden()
{
    antwort_.Abschalten();
    fuehrung_.ZustandSetzen(pzRuhe);
    anzeige_.SteuerelementeFreigeben(true);
    anzeige_.FortschrittSetzen(0);
    anzeige_.FortschrittMaximumSetzen(kFortschrittStandard);
    fuehrung_.Freigeben(this);
}
