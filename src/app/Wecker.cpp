/*
 * Carries eight alarms between the controls and the settings file and rings the extensions whose
 * time has come. A change in one control writes all eight back. The call made each second hands
 * the current time to the check, which takes the line, switches the diagnostic mode on, rings,
 * waits, stops the ringing and switches the mode off. Lesen has to run before that, as it supplies
 * the file name and the code used later.
 */
#include "Wecker.h"

#include "Einstellungen.h"
#include "Uhr.h"
#include "Zeitfeld.h"
#include "ui_TabSheetWecker.h"

#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "link/Uebertragung.h"
#include "link/Warte.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <vector>

Wecker::Wecker(const Teile& t, QObject* parent)
    : QObject(parent)
    , fuehrung_(t.fuehrung)
    , uebertragung_(t.uebertragung)
    , anzeige_(t.anzeige)
    , lesenButton_(t.lesenButton)
    , erstesLesenFertig_(t.erstesLesenFertig)
    , warte_(Warte)
{
    const Ui::TabSheetWecker& s = t.seite;
    // Position i stands for extension 21 + i in both arrays, so their order must not change.
    wecken_ = {s.WeckerCheckBox21, s.WeckerCheckBox22, s.WeckerCheckBox23, s.WeckerCheckBox24,
               s.WeckerCheckBox25, s.WeckerCheckBox26, s.WeckerCheckBox27, s.WeckerCheckBox28};
    weckzeit_ = {s.WeckzeitEdit21, s.WeckzeitEdit22, s.WeckzeitEdit23, s.WeckzeitEdit24,
                 s.WeckzeitEdit25, s.WeckzeitEdit26, s.WeckzeitEdit27, s.WeckzeitEdit28};
    for (QCheckBox* box : wecken_)
        connect(box, &QCheckBox::toggled, this, &Wecker::WeckerDatenClick);
    for (QLineEdit* feld : weckzeit_)
        connect(feld, &QLineEdit::textChanged, this, &Wecker::WeckerDatenClick);
}

void Wecker::Lesen(const Einstellungen& einstellungen)
{
    iniDateiname_ = einstellungen.IniDateiname();
    freischaltcode_ = einstellungen.Freischaltcode();
    for (int i = 0; i < 8; ++i) {
        const Weckauftrag auftrag = einstellungen.Wecken(21 + i);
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
    // The exception is turned into a signal here, because it must not leave a slot and pass
    // through Qt's event handling.
    try {
        Einstellungen(iniDateiname_).WeckenSchreiben(auftraege);
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}

void Wecker::Sekunde(const QDateTime& jetzt)
{
    // Twice a minute; never inside a running sequence or inside its own ringing.
    if (jetzt.time().second() > 1 || !lesenButton_.isEnabled() || fuehrung_.Belegt())
        return;
    WeckerPruefen(UhrzeitText(jetzt));
}

void Wecker::WeckerPruefen(const QString& uhrzeit)
{
    // Held for the whole ringing, so that no read starts between the ringer frames.
    if (!fuehrung_.Belegen(this))
        return;
    // Releases the line on every way out, an exception included.
    const auto ende = qScopeGuard([this] { fuehrung_.Freigeben(this); });
    // The reports of the diagnostic mode are not evaluated here.
    fuehrung_.ZustandSetzen(pzRuhe);
    Senden(Befehl::DiagnoseEin(freischaltcode_));

    std::vector<int> klingelnd;
    for (int i = 0; i < 8; ++i)
        if (wecken_[i]->isChecked() && ZeitfeldText(*weckzeit_[i]) == uhrzeit) {
            Senden(Befehl::Klingeln(i, true));
            // Remembered because boxes and times may change while the wait lets events run; the
            // stop must reach exactly the extensions that were started.
            klingelnd.push_back(i);
        }
    if (!klingelnd.empty()) {
        anzeige_.SteuerelementeFreigeben(false);
        warte_(kKlingelMs);
    }
    for (const int i : klingelnd)
        Senden(Befehl::Klingeln(i, false));
    if (!klingelnd.empty())
        anzeige_.SteuerelementeFreigeben(true);
    Senden(Befehl::DiagnoseAus);
}

void Wecker::Senden(const Doppelrahmen& nachricht)
{
    // A failed write is reported by the Uebertragung (message 36); the alarm goes on.
    uebertragung_.NachrichtSenden(nachricht);
    // The pause follows the last message too. With two alarms due, six messages and six pauses
    // pass besides the ringing time, all while the line is held.
    warte_(kNachrichtPauseMs);
}
