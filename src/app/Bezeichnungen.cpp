#include "Bezeichnungen.h"

#include "Steuerlisten.h"
#include "model/Nebenstellen.h"
#include "settings/Einstellungen.h"

#include <QLabel>

void BezeichnungenAnzeigen(const Steuerlisten& listen, const Einstellungen& einstellungen)
{
    for (int k = 1; k <= 8; ++k) {
        const QString name = einstellungen.Bezeichnung(Nebenstellennummer(k));
        for (QLabel* feld : {listen.BezeichnungZuordnung[k], listen.BezeichnungBerechtigungen[k],
                             listen.BezeichnungGebuehren[k], listen.BezeichnungAnklopfen[k],
                             listen.BezeichnungWecker[k]})
            if (feld)
                feld->setText(name);
    }
}
