/*
 * Collects the labels and boxes of the four pages once, then copies values from the configuration
 * image onto them and into Anschlusswerte. GrundkonfigurationZeigen comes first: it sets the
 * image's derived values, and through AbwesendeSperren it empties the matrices and locks the cells
 * of absent ports. EndgeraetekonfigurationZeigen then draws the cells of the present ports, so
 * running the two the other way round would wipe what was drawn. Ports and MSNs are numbered from
 * 1 throughout; the label columns are indexed from 0, the arrays in Anschlusswerte by the number
 * itself.
 */
#include "views/Uebersicht.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Wertetabellen.h"
#include "views/Farben.h"
#include "model/UebersichtTexte.h"

#include "ui_TabAnklopfen.h"
#include "ui_TabKonfiguration.h"
#include "ui_TabZuordnung.h"

#include <QLabel>

namespace {

constexpr int Anschluesse = KonfigurationsAbbild::MaxAnschluesse;
constexpr int MSNs = KonfigurationsAbbild::AnzahlMSN;

// Number 1 is the lowest bit: mask 5 (binary 101) is true for 1 and 3 and false for 2. The number
// must be at least 1, as a negative shift is undefined.
bool Bit(unsigned maske, int nummer)
{
    return (maske >> (nummer - 1)) & 1U;
}

} // namespace

// Single labels come straight from the form structs, repeated ones as columns gathered from the
// page widgets. The pages must therefore have been set up before, and must outlive this object,
// which keeps plain pointers to their labels.
Uebersicht::Uebersicht(const Seiten& seiten, const MatrixGeometrie& geometrie)
{
    const Ui::TabKonfiguration& k = seiten.Konfiguration;
    const Ui::TabZuordnung& z = seiten.Zuordnung;
    const Ui::TabAnklopfen& a = seiten.Anklopfen;
    protokoll_ = k.Protokoll;
    anschlussart_ = k.Anschlussart;
    s0Extern_ = k.S0Extern;
    s0Intern_ = k.S0Intern;
    abSchnittstellen_ = k.abSchnittstellen;
    firmware_ = k.Firmware;
    musicOnHold_ = k.MusicOnHold;
    messageOnHold_ = k.MessageOnHold;
    msn_ = MsnSpalte<QLabel>(seiten.KonfigurationsSeite, FormularSpalte::Msn);
    rhythmus_ = MsnSpalte<QLabel>(seiten.KonfigurationsSeite, FormularSpalte::RhythmusMsn);

    // The same port designations stand on three pages; they are kept together so that
    // AbwesendeSperren can grey a port on all of them in one loop.
    bezeichnungen_[0] = AnschlussSpalte<QLabel>(seiten.ZuordnungsSeite, FormularSpalte::Bezeichnung);
    bezeichnungen_[1] = AnschlussSpalte<QLabel>(seiten.BerechtigungsSeite, FormularSpalte::Bezeichnung);
    bezeichnungen_[2] = AnschlussSpalte<QLabel>(seiten.AnklopfSeite, FormularSpalte::Bezeichnung);
    berechtigung_ = AnschlussSpalte<QLabel>(seiten.BerechtigungsSeite, FormularSpalte::Berechtigung);
    dienst_ = AnschlussSpalte<QLabel>(seiten.BerechtigungsSeite, FormularSpalte::Dienst);
    umleitungZiel_ = AnschlussSpalte<QLabel>(seiten.ZuordnungsSeite, FormularSpalte::Rufumleitung);
    umleitungKennung_ = AnschlussSpalte<QLabel>(seiten.ZuordnungsSeite, FormularSpalte::RufumleitungKennung);
    const QWidget& berechtigungen = seiten.BerechtigungsSeite;
    const JeAnschluss<QLabel> impuls = AnschlussSpalte<QLabel>(berechtigungen, FormularSpalte::ImpulsMatrix);
    const JeAnschluss<QLabel> amtsholung = AnschlussSpalte<QLabel>(berechtigungen, FormularSpalte::Amtsholung);
    for (std::size_t i = 0; i < impuls.size(); ++i) {
        // Each of these labels becomes a picture of its own with a single box, which is why the
        // rest of the code addresses it as cell (1, 1).
        impuls_[i] = std::make_unique<KastenBild>(impuls[i]);
        amtsholung_[i] = std::make_unique<KastenBild>(amtsholung[i]);
    }
    zuordnungMatrix_ = std::make_unique<KastenBild>(z.MSNMatrixZuordnung, geometrie, MSNs, false);
    anklopfenMSNMatrix_ = std::make_unique<KastenBild>(a.MSNMatrixAnklopfen, geometrie, MSNs, false);
    anklopfenAnschlussMatrix_ = std::make_unique<KastenBild>(a.abMatrixAnklopfen, geometrie, Anschluesse, true);
}

Uebersicht::~Uebersicht() = default;

void Uebersicht::GrundkonfigurationZeigen(KonfigurationsAbbild& abbild, Anschlusswerte& werte)
{
    LabelZeigen(protokoll_, ProtokollText(abbild.Protokoll()), FarbeAbbild);
    LabelZeigen(anschlussart_, AnschlussartText(abbild.Anschlussart()), FarbeAbbild);

    LabelZeigen(musicOnHold_, JaNeinText(abbild.MusicOnHold()), FarbeAbbild);
    // The values on display are noted beside the labels, so that Anschlusswerte matches what the
    // page shows.
    werte.MusicOnHoldAngezeigt = abbild.MusicOnHold();
    // The text depends on both settings, so it needs Music on Hold as well as Message on Hold.
    LabelZeigen(messageOnHold_, MessageOnHoldText(abbild.MusicOnHold(), abbild.MessageOnHold()),
                FarbeAbbild);
    werte.MessageOnHoldAngezeigt = abbild.MessageOnHold();

    LabelZeigen(s0Extern_, QString::number(abbild.S0Extern()), FarbeAbbild);
    LabelZeigen(s0Intern_, QString::number(abbild.S0Intern()), FarbeAbbild);

    // Run before the port counts below are read from the image. It changes the image, which is why
    // this method takes it non-const.
    abbild.AbgeleiteteWerteSetzen();
    LabelZeigen(abSchnittstellen_, QString::number(abbild.AbSchnittstellen()), FarbeAbbild);
    AbwesendeSperren(abbild.AnzahlAnschluesse());

    LabelZeigen(firmware_, abbild.FirmwareText(), FarbeAbbild);
    for (int m = 1; m <= MSNs; ++m) {
        const QString nummer = abbild.MSN(m);
        LabelZeigen(MSN(m), nummer, FarbeAbbild);
        // The rhythm text is made from the number and the firmware as well as the rhythm itself,
        // while only the raw rhythm is kept in werte.
        LabelZeigen(Rhythmus(m), RhythmusText(nummer, abbild.FirmwareNummer(), abbild.RufRhythmus(m)),
                    FarbeAbbild);
        werte.RhythmusAngezeigt[std::size_t(m)] = abbild.RufRhythmus(m);
    }
}

// Locks whatever belongs to ports above anzahl. With anzahl = 4, ports 5 to 8 get grey
// designations, locked rows in the MSN matrices, a locked row and column in the port matrix, and
// locked single boxes.
void Uebersicht::AbwesendeSperren(int anzahl)
{
    // Emptied before locking, so that cells locked for a smaller system become usable again when a
    // larger one is shown.
    zuordnungMatrix_->Leeren();
    anklopfenMSNMatrix_->Leeren();
    anklopfenAnschlussMatrix_->Leeren();
    for (int k = 1; k <= Anschluesse; ++k) {
        const bool vorhanden = k <= anzahl;
        for (auto& seite : bezeichnungen_)
            if (QLabel* bezeichnung = seite[std::size_t(k - 1)])
                bezeichnung->setEnabled(vorhanden);
        Impuls(k).Leeren();
        Amtsholung(k).Leeren();
        if (vorhanden)
            continue;
        for (int m = 1; m <= MSNs; ++m) {
            zuordnungMatrix_->Sperren(m, k);
            anklopfenMSNMatrix_->Sperren(m, k);
        }
        // The diagonal, a port against itself, is left out here and when drawing. A cell between
        // two absent ports is locked twice: (5, 6) once for k = 5 and once for k = 6.
        for (int j = 1; j <= Anschluesse; ++j)
            if (j != k) {
                anklopfenAnschlussMatrix_->Sperren(j, k); // row of the absent port
                anklopfenAnschlussMatrix_->Sperren(k, j); // its column in every row
            }
        Impuls(k).Sperren(1, 1);
        Amtsholung(k).Sperren(1, 1);
    }
}

void Uebersicht::EndgeraetekonfigurationZeigen(const KonfigurationsAbbild& abbild,
                                                Anschlusswerte& werte)
{
    // Only present ports are written to werte; entries above anzahl keep their values.
    const int anzahl = abbild.AnzahlAnschluesse();
    for (int k = 1; k <= anzahl; ++k)
        NebenstelleZeigen(abbild, werte, k);
    // Absent ports show nothing, not what an earlier, larger system held.
    for (int k = anzahl + 1; k <= Anschluesse; ++k)
        for (QLabel* label : {Berechtigung(k), Dienst(k), UmleitungZiel(k), UmleitungKennung(k)})
            LabelZeigen(label, QString(), FarbeAbbild);

    for (int m = 1; m <= MSNs; ++m)
        for (int k = 1; k <= anzahl; ++k) {
            const bool klingelt = abbild.KlingeltFuer(m, k);
            werte.Zuordnung[std::size_t(m)][std::size_t(k)] = klingelt;
            zuordnungMatrix_->Zeigen(m, k, klingelt, FarbeAbbild);
        }
}

// Stores each value in werte first and draws from there, so that display and working value agree.
// k must be a present port, since the cells of absent ones are locked.
void Uebersicht::NebenstelleZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte, int k)
{
    const auto i = std::size_t(k);
    werte.Berechtigung[i] = abbild.Berechtigung(k);
    LabelZeigen(Berechtigung(k), BerechtigungsText(werte.Berechtigung[i]), FarbeAbbild);
    werte.Dienst[i] = abbild.Dienst(k);
    LabelZeigen(Dienst(k), DienstText(werte.Dienst[i]), FarbeAbbild);

    werte.SpontaneAmtsholung[i] = abbild.SpontaneAmtsholung(k);
    Amtsholung(k).Zeigen(1, 1, werte.SpontaneAmtsholung[i], FarbeAbbild);

    // One mask per row k, with bit j - 1 for column j: mask 6 in row 1 marks columns 2 and 3.
    werte.AnklopfenAnschluesse[i] = abbild.AnklopfenAnschluesse(k);
    for (int j = 1; j <= abbild.AnzahlAnschluesse(); ++j)
        if (j != k)
            anklopfenAnschlussMatrix_->Zeigen(j, k, Bit(werte.AnklopfenAnschluesse[i], j), FarbeAbbild);

    werte.AnklopfenMSN[i] = abbild.AnklopfenMSN(k);
    for (int m = 1; m <= MSNs; ++m)
        anklopfenMSNMatrix_->Zeigen(m, k, Bit(werte.AnklopfenMSN[i], m), FarbeAbbild);

    werte.Gebuehrenimpuls[i] = abbild.Gebuehrenimpuls(k);
    Impuls(k).Zeigen(1, 1, werte.Gebuehrenimpuls[i], FarbeAbbild);

    // Kept in werte only; no label on these pages is given the PIN.
    werte.PIN[i] = abbild.PIN(k);
    UmleitungZeigen(abbild, werte, k);
}

// Target and code go onto the labels, target and condition into werte. UmleitungLesen supplies all
// three in one reading, so they belong to the same state of the image.
void Uebersicht::UmleitungZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte, int k)
{
    const UmleitungsAnzeige anzeige = UmleitungLesen(abbild, k);
    LabelZeigen(UmleitungZiel(k), anzeige.Ziel, FarbeAbbild);
    LabelZeigen(UmleitungKennung(k), anzeige.Kennung, FarbeAbbild);
    werte.UmleitungsText[std::size_t(k)] = anzeige.Ziel;
    werte.UmleitungsBedingung[std::size_t(k)] = anzeige.Bedingung;
}
