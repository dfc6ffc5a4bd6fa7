/*
 * Connects eight rows of check boxes and time fields with the settings file and with the service
 * that rings. Lesen fills the controls once at start; after the first read, a change to one of
 * them writes all rows back. dienst_ gets a callback onto Auftraege, so it works from the controls
 * as they stand, not from the saved values.
 */
#include "Wecker.h"

#include "settings/Einstellungen.h"
#include "views/Zeitfeld.h"

#include "model/Nebenstellen.h"

#include <QCheckBox>
#include <QLineEdit>

Wecker::Wecker(const Teile& t, QObject* parent)
    : QObject(parent)
    , erstesLesenFertig_(t.erstesLesenFertig)
    , iniDateiname_(t.iniDateiname)
    , dienst_({t.fuehrung, t.uebertragung, t.anzeige, [this] { return Auftraege(); }, t.erstesLesenFertig})
{
    // The row callback given to dienst_ reads these two arrays, so it must not be called before
    // both are filled.
    wecken_ = AnschlussSpalte<QCheckBox>(t.seite, FormularSpalte::Wecken);
    weckzeit_ = AnschlussSpalte<QLineEdit>(t.seite, FormularSpalte::Weckzeit);
    for (QCheckBox* box : wecken_)
        connect(box, &QCheckBox::toggled, this, &Wecker::WeckerDatenClick);
    for (QLineEdit* feld : weckzeit_)
        connect(feld, &QLineEdit::textChanged, this, &Wecker::WeckerDatenClick);
}

void Wecker::Lesen(const Einstellungen& einstellungen)
{
    dienst_.FreischaltcodeSetzen(einstellungen.Freischaltcode());
    for (int i = 0; i < 8; ++i) {
        // Row i belongs to extension ErsteNebenstelle + i, the same mapping WeckenSchreiben uses
        // when it stores the rows.
        const Weckauftrag auftrag = einstellungen.Wecken(ErsteNebenstelle + i);
        wecken_[i]->setChecked(auftrag.Wecken);
        ZeitfeldSetzen(*weckzeit_[i], auftrag.Zeit);
    }
}

std::array<Weckauftrag, 8> Wecker::Auftraege() const
{
    std::array<Weckauftrag, 8> auftraege;
    for (int i = 0; i < 8; ++i)
        auftraege[i] = {wecken_[i]->isChecked(), ZeitfeldText(*weckzeit_[i])};
    return auftraege;
}

void Wecker::WeckerDatenClick()
{
    // Filling the controls at start must not write the file back.
    if (!erstesLesenFertig_())
        return;
    try {
        Einstellungen(iniDateiname_).WeckenSchreiben(Auftraege());
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}
