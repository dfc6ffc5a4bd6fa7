#pragma once

#include <QString>
#include <QStringList>

// The entries of the chart's selection list and, at the same positions, their counter
// lines (a statistics row or the overview line). The window shows Eintraege in its list
// box and keeps both in step by only ever appending.
struct AuswahlListe
{
    QStringList Eintraege;
    QStringList Zeilen;

    static const QString Gesamtuebersicht; // "Gesamtübersicht"

    void Anhaengen(const QString& eintrag, const QString& zeile)
    {
        Eintraege.append(eintrag);
        Zeilen.append(zeile);
    }

    // Gives every "Gesamtübersicht" entry and the entry before it the current counters;
    // appends the entry when there is none. True when it was appended, so that the
    // window adds it to its list box too.
    bool UebersichtEintragen(const QString& uebersichtszeile);
};
