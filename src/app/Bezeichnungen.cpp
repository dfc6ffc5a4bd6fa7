/*
 * Reads the extensions' names from the settings once and writes them into the designation labels
 * of five form pages.
 */
#include "Bezeichnungen.h"

#include "model/Nebenstellen.h"
#include "settings/Einstellungen.h"
#include "views/FormularSpalten.h"
#include "views/Seiten.h"

#include <QLabel>

void BezeichnungenAnzeigen(const HauptSeiten& seiten, const Einstellungen& einstellungen)
{
    std::array<QString, AnschlussZeilen> namen;
    // Row i belongs to extension ErsteNebenstelle + i, in this array as in the label columns
    // below.
    for (std::size_t i = 0; i < namen.size(); ++i)
        namen[i] = einstellungen.Bezeichnung(ErsteNebenstelle + int(i));
    for (const Hauptseite seite : {Hauptseite::Zuordnung, Hauptseite::Berechtigungen, Hauptseite::Gebuehren,
                                   Hauptseite::Anklopfen, Hauptseite::Wecker}) {
        const JeAnschluss<QLabel> felder = AnschlussSpalte<QLabel>(seiten.Seite(seite), FormularSpalte::Bezeichnung);
        // Null entries are skipped, so a row may lack its label.
        for (std::size_t i = 0; i < felder.size(); ++i)
            if (felder[i])
                felder[i]->setText(namen[i]);
    }
}
