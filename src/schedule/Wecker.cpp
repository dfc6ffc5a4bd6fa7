#include "Wecker.h"

#include "settings/Einstellungen.h"
#include "Uhr.h"
#include "views/Zeitfeld.h"

#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "link/Uebertragung.h"
#include "link/Warte.h"
#include "model/Nebenstellen.h"

#include <QCheckBox>
#include <QLineEdit>

Wecker::Wecker(const Teile& t, QObject* parent)
    : QObject(parent)
    , fuehrung_(t.fuehrung)
    , uebertragung_(t.uebertragung)
    , anzeige_(t.anzeige)
    , erstesLesenFertig_(t.erstesLesenFertig)
    , warte_(Warte)
    , iniDateiname_(t.iniDateiname)
{
    wecken_ = AnschlussSpalte<QCheckBox>(t.seite, FormularSpalte::Wecken);
    weckzeit_ = AnschlussSpalte<QLineEdit>(t.seite, FormularSpalte::Weckzeit);
    for (QCheckBox* box : wecken_)
        connect(box, &QCheckBox::toggled, this, &Wecker::WeckerDatenClick);
    for (QLineEdit* feld : weckzeit_)
        connect(feld, &QLineEdit::textChanged, this, &Wecker::WeckerDatenClick);
    // An extension left ringing would ring on after the program has gone.
    connect(&fuehrung_, &Leitungsfuehrung::endet, this, [this] {
        if (!Klingelt())
            return;
        // Inside the pause after a ringer frame the others are still to go out first.
        if (schaltetEin_)
            sofortAus_ = true;
        else
            Ausklingeln();
    });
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
    if (Klingelt() && --klingelZaehler_ == 0)
        Ausklingeln();
    // Before the first complete read the device may not even speak the ringer message.
    if (!erstesLesenFertig_())
        return;
    for (const QDateTime& minute : neueMinuten)
        WeckerPruefen(minute);
    if (faellig_.any()) {
        if (!fuehrung_.Wartet(this))
            fuehrung_.Einreihen({this, [this] { Einschalten(); }, true});
        return;
    }
    // The device's idle switch in and out of diagnostic mode, twice a minute, only when
    // nothing else talks to it and it is not in diagnostic mode anyway.
    if (jetzt.time().second() <= 1 && fuehrung_.Frei() && !fuehrung_.ImDauermodus())
        fuehrung_.Einreihen({this, [this] { Leerlauf(); }, true});
}

void Wecker::WeckerPruefen(const QDateTime& minute)
{
    const QString uhrzeit = UhrzeitText(minute);
    for (int i = 0; i < 8; ++i)
        if (wecken_[i]->isChecked() && ZeitfeldText(*weckzeit_[i]) == uhrzeit)
            faellig_.set(std::size_t(i));
}

void Wecker::Einschalten()
{
    if (faellig_.none() || !fuehrung_.Belegen(this))
        return;
    imDiagnosemodus_ = fuehrung_.ImDauermodus();
    klingelnd_ = std::exchange(faellig_, {});
    klingelZaehler_ = kKlingelTakte;
    schaltetEin_ = true;
    // Inside diagnostic mode its reports go on being evaluated, so that a call made while
    // the extension rings is recorded; otherwise they are not looked at. The controls of
    // diagnostic mode stay as they are; otherwise nothing is to be started by hand while
    // the extensions ring.
    if (!imDiagnosemodus_) {
        fuehrung_.ZustandSetzen(pzRuhe);
        anzeige_.SteuerelementeFreigeben(false);
        Senden(Befehl::DiagnoseEin(freischaltcode_));
    }
    for (int i = 0; i < 8; ++i)
        if (klingelnd_.test(std::size_t(i)))
            Senden(Befehl::Klingeln(i, true));
    schaltetEin_ = false;
    if (std::exchange(sofortAus_, false))
        Ausklingeln();
}

void Wecker::Ausklingeln()
{
    klingelZaehler_ = 0;
    for (int i = 0; i < 8; ++i)
        if (klingelnd_.test(std::size_t(i)))
            Senden(Befehl::Klingeln(i, false));
    klingelnd_.reset();
    if (!imDiagnosemodus_) {
        Senden(Befehl::DiagnoseAus);
        anzeige_.SteuerelementeFreigeben(true);
    }
    fuehrung_.Freigeben(this);
}

void Wecker::Leerlauf()
{
    if (!fuehrung_.Belegen(this))
        return;
    fuehrung_.ZustandSetzen(pzRuhe);
    Senden(Befehl::DiagnoseEin(freischaltcode_));
    Senden(Befehl::DiagnoseAus);
    fuehrung_.Freigeben(this);
}

void Wecker::Senden(const Doppelrahmen& nachricht)
{
    // A failed write is reported by the Uebertragung (message 36); the alarm goes on.
    uebertragung_.NachrichtSenden(nachricht);
    warte_(kNachrichtPauseMs);
}
