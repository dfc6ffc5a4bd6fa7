#include "Steuerlisten.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

template <typename T, std::size_t N>
void Fuellen(std::array<T*, N>& liste, const QWidget& fenster, int nummerVersatz, const char* vorsilbe,
             const char* nachsilbe = "")
{
    for (std::size_t i = 1; i < N; ++i) {
        const QString name = QLatin1String(vorsilbe) + QString::number(int(i) + nummerVersatz)
                             + QLatin1String(nachsilbe);
        liste[i] = fenster.findChild<T*>(name);
    }
}

constexpr int AnschlussVersatz = 20;

} // namespace

Steuerlisten SteuerlistenFuellen(const QWidget& fenster)
{
    Steuerlisten l;
    Fuellen(l.BezeichnungZuordnung, fenster, AnschlussVersatz, "Bezeichnung", "a");
    Fuellen(l.BezeichnungBerechtigungen, fenster, AnschlussVersatz, "Bezeichnung", "b");
    Fuellen(l.BezeichnungGebuehren, fenster, AnschlussVersatz, "Bezeichnung", "c");
    Fuellen(l.BezeichnungAnklopfen, fenster, AnschlussVersatz, "Bezeichnung", "d");
    Fuellen(l.BezeichnungWecker, fenster, AnschlussVersatz, "Bezeichnung", "e");
    Fuellen(l.ImpulsMatrix, fenster, AnschlussVersatz, "ImpulsMatrix");
    Fuellen(l.Amtsholung, fenster, AnschlussVersatz, "Amtsholung");
    Fuellen(l.WeckerCheckBox, fenster, AnschlussVersatz, "WeckerCheckBox");
    Fuellen(l.WeckzeitEdit, fenster, AnschlussVersatz, "WeckzeitEdit");
    Fuellen(l.EditUhrzeit, fenster, 0, "EditUhrzeit");
    Fuellen(l.EditDateiname, fenster, 0, "EditDateiname");
    Fuellen(l.MoFr, fenster, 0, "MoFr");
    Fuellen(l.SaSo, fenster, 0, "SaSo");
    return l;
}
