/*
 * Fills the per-extension arrays by building each object name from a prefix, the extension number
 * and a suffix, so the names in the forms must keep this pattern.
 */
#include "Steuerlisten.h"

#include <QLabel>
#include <QWidget>

namespace {

constexpr int AnschlussVersatz = 20;

template <typename T, std::size_t N>
void Fuellen(std::array<T*, N>& liste, const QWidget& fenster, const char* vorsilbe,
             const char* nachsilbe = "")
{
    // Index 1 with "Bezeichnung" and "a" looks up "Bezeichnung21a". A missing name or a control of
    // another type leaves a null pointer.
    for (std::size_t i = 1; i < N; ++i) {
        const QString name = QLatin1String(vorsilbe) + QString::number(int(i) + AnschlussVersatz)
                             + QLatin1String(nachsilbe);
        liste[i] = fenster.findChild<T*>(name);
    }
}

} // namespace

Steuerlisten SteuerlistenFuellen(const QWidget& fenster)
{
    Steuerlisten l;
    Fuellen(l.BezeichnungZuordnung, fenster, "Bezeichnung", "a");
    Fuellen(l.BezeichnungBerechtigungen, fenster, "Bezeichnung", "b");
    Fuellen(l.BezeichnungGebuehren, fenster, "Bezeichnung", "c");
    Fuellen(l.BezeichnungAnklopfen, fenster, "Bezeichnung", "d");
    Fuellen(l.BezeichnungWecker, fenster, "Bezeichnung", "e");
    Fuellen(l.ImpulsMatrix, fenster, "ImpulsMatrix");
    Fuellen(l.Amtsholung, fenster, "Amtsholung");
    return l;
}
