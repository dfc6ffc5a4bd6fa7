#include "Wecker.h"

#include "settings/Einstellungen.h"
#include "Uhr.h"
#include "views/Zeitfeld.h"

#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "link/Uebertragung.h"
#include "model/Nebenstellen.h"

#include <QCheckBox>
#include <QLineEdit>

Wecker::Wecker(const Teile& t, QObject* parent)
    : QObject(parent)
    , fuehrung_(t.fuehrung)
    , uebertragung_(t.uebertragung)
    , anzeige_(t.anzeige)
    , erstesLesenFertig_(t.erstesLesenFertig)
    , iniDateiname_(t.iniDateiname)
{
    wecken_ = AnschlussSpalte<QCheckBox>(t.seite, FormularSpalte::Wecken);
    weckzeit_ = AnschlussSpalte<QLineEdit>(t.seite, FormularSpalte::Weckzeit);
    for (QCheckBox* box : wecken_)
        connect(box, &QCheckBox::toggled, this, &Wecker::WeckerDatenClick);
    for (QLineEdit* feld : weckzeit_)
        connect(feld, &QLineEdit::textChanged, this, &Wecker::WeckerDatenClick);
    // An extension left ringing would ring on after the program has gone.
    // The ringer frames still to go out go out first.
    connect(&fuehrung_, &Leitungsfuehrung::endet, this, [this] { ausklingeln_.Ausloesen(); });
}

void Wecker::Lesen(const Einstellungen& einstellungen)
{
    freischaltcode_ = einstellungen.Freischaltcode();
    for (int i = 0; i < 8; ++i) {
        const Weckauftrag auftrag = einstellungen.Wecken(ErsteNebenstelle + i);
        wecken_[i]->setChecked(auftrag.Wecken);
        ZeitfeldSetzen(*weckzeit_[i], auftrag.Zeit);
    }
}

void Wecker::WeckerDatenClick()
{
    // Filling the controls at start must not write the file back.
    if (!erstesLesenFertig_())
        return;
    std::array<Weckauftrag, 8> auftraege;
    for (int i = 0; i < 8; ++i)
        auftraege[i] = {wecken_[i]->isChecked(), ZeitfeldText(*weckzeit_[i])};
    try {
        Einstellungen(iniDateiname_).WeckenSchreiben(auftraege);
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}

void Wecker::Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten)
{
    // Every tick is a second; one that comes late counts all the seconds that have passed.
    const qint64 vergangen = letzterTakt_.isValid() ? std::max<qint64>(1, letzterTakt_.secsTo(jetzt)) : 1;
    letzterTakt_ = jetzt;
    if (Klingelt() && (restSekunden_ -= static_cast<int>(vergangen)) <= 0)
        ausklingeln_.Ausloesen();
    // Before the first complete read the device may not even speak the ringer message.
    if (!erstesLesenFertig_())
        return;
    for (const QDateTime& minute : neueMinuten)
        WeckerPruefen(minute);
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

void Wecker::WeckerPruefen(const QDateTime& minute)
{
    const QString uhrzeit = UhrzeitText(minute);
    for (int i = 0; i < 8; ++i)
        if (wecken_[i]->isChecked() && ZeitfeldText(*weckzeit_[i]) == uhrzeit)
            faellig_.set(std::size_t(i));
}

Ablauf Wecker::Klingeln()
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
    for (int i = 0; i < 8; ++i)
        if (klingelnd_.test(std::size_t(i)))
            co_await Senden(Befehl::Klingeln(i, true));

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

Ablauf Wecker::Leerlauf()
{
    if (!fuehrung_.Belegen(this))
        co_return;
    fuehrung_.ZustandSetzen(pzRuhe);
    co_await Senden(Befehl::DiagnoseEin(freischaltcode_));
    co_await Senden(Befehl::DiagnoseAus);
    fuehrung_.Freigeben(this);
}

Ablauf Wecker::Senden(Doppelrahmen nachricht)
{
    // A failed write is reported by the Uebertragung (message 36); the alarm goes on.
    co_await uebertragung_.NachrichtSenden(nachricht);
    co_await Warte(kNachrichtPauseMs, uhr_);
}
