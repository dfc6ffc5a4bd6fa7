#include "Weckdienst.h"

#include "Uhr.h"

#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "link/Uebertragung.h"
#include "model/Nebenstellen.h"

Weckdienst::Weckdienst(const Teile& t, QObject* parent)
    : QObject(parent)
    , fuehrung_(t.fuehrung)
    , uebertragung_(t.uebertragung)
    , anzeige_(t.anzeige)
    , auftraege_(t.auftraege)
    , bereit_(t.bereit)
{
    // An extension left ringing would ring on after the program has gone.
    // The ringer frames still to go out go out first.
    connect(&fuehrung_, &Leitungsfuehrung::endet, this, [this] { ausklingeln_.Ausloesen(); });
}

void Weckdienst::Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten)
{
    // Every tick is a second; one that comes late counts all the seconds that have passed.
    const qint64 vergangen = letzterTakt_.isValid() ? std::max<qint64>(1, letzterTakt_.secsTo(jetzt)) : 1;
    letzterTakt_ = jetzt;
    if (Klingelt() && (restSekunden_ -= static_cast<int>(vergangen)) <= 0)
        ausklingeln_.Ausloesen();
    // Before the first complete read the device may not even speak the ringer message.
    if (!bereit_())
        return;
    for (const QDateTime& minute : neueMinuten)
        Pruefen(minute);
    if (faellig_.any()) {
        if (!fuehrung_.Wartet(this))
            fuehrung_.Einreihen({this, [this] { return Klingeln(); }, true});
        return;
    }
    // The device's idle switch in and out of diagnostic mode, twice a minute, only when
    // nothing else talks to it and it is not in diagnostic mode anyway.
    if (jetzt.time().second() <= 1 && fuehrung_.Frei() && !fuehrung_.ImDauermodus())
        fuehrung_.Einreihen({this, [this] { return Leerlauf(); }, true});
}

void Weckdienst::Pruefen(const QDateTime& minute)
{
    const QString uhrzeit = UhrzeitText(minute);
    const std::array<Weckauftrag, 8> auftraege = auftraege_();
    for (std::size_t i = 0; i < auftraege.size(); ++i)
        if (auftraege[i].Wecken && auftraege[i].Zeit == uhrzeit)
            faellig_.set(i);
}

Ablauf Weckdienst::Klingeln()
{
    if (faellig_.none() || !fuehrung_.Belegen(this))
        co_return;
    const bool imDiagnosemodus = fuehrung_.ImDauermodus();
    klingelnd_ = std::exchange(faellig_, {});
    restSekunden_ = kKlingelTakte;
    ausklingeln_.Zuruecksetzen();
    if (fuehrung_.Endet())
        ausklingeln_.Ausloesen();
    // Inside diagnostic mode its reports go on being evaluated, so that a call made while
    // the extension rings is recorded; otherwise they are not looked at. The controls of
    // diagnostic mode stay as they are; otherwise nothing is to be started by hand while
    // the extensions ring.
    if (!imDiagnosemodus) {
        fuehrung_.ZustandSetzen(pzRuhe);
        anzeige_.SteuerelementeFreigeben(false);
        co_await Senden(Befehl::DiagnoseEin(freischaltcode_));
    }
    QList<int> nebenstellen;
    for (int i = 0; i < 8; ++i)
        if (klingelnd_.test(std::size_t(i))) {
            co_await Senden(Befehl::Klingeln(i, true));
            nebenstellen.append(ErsteNebenstelle + i);
        }
    emit klingelt(nebenstellen);

    co_await ausklingeln_;

    for (int i = 0; i < 8; ++i)
        if (klingelnd_.test(std::size_t(i)))
            co_await Senden(Befehl::Klingeln(i, false));
    klingelnd_.reset();
    if (!imDiagnosemodus) {
        co_await Senden(Befehl::DiagnoseAus);
        anzeige_.SteuerelementeFreigeben(true);
    }
    fuehrung_.Freigeben(this);
}

Ablauf Weckdienst::Leerlauf()
{
    if (!fuehrung_.Belegen(this))
        co_return;
    fuehrung_.ZustandSetzen(pzRuhe);
    co_await Senden(Befehl::DiagnoseEin(freischaltcode_));
    co_await Senden(Befehl::DiagnoseAus);
    fuehrung_.Freigeben(this);
}

Ablauf Weckdienst::Senden(Doppelrahmen nachricht)
{
    // A failed write is reported by the Uebertragung (message 36); the alarm goes on.
    co_await uebertragung_.NachrichtSenden(nachricht);
    co_await Warte(kNachrichtPauseMs, uhr_);
}
