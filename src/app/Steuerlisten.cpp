#include "Steuerlisten.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

template <typename T, std::size_t N>
void Fuellen(std::array<T*, N>& liste, const QWidget& fenster, std::size_t erster,
             std::size_t letzter, int nummerVersatz, const char* vorsilbe,
             const char* nachsilbe = "")
{
    for (std::size_t i = erster; i <= letzter; ++i) {
        const QString name = QLatin1String(vorsilbe) + QString::number(int(i) + nummerVersatz)
                             + QLatin1String(nachsilbe);
        liste[i] = fenster.findChild<T*>(name);
    }
}

template <typename T>
void AnschlussListe(JeAnschluss<T>& liste, const QWidget& fenster, const char* vorsilbe,
                    const char* nachsilbe = "")
{
    Fuellen(liste, fenster, 1, 8, 20, vorsilbe, nachsilbe);
}

template <typename T>
void ZeitZeilen(JeZeitZeile<T>& liste, const QWidget& fenster, const char* vorsilbe)
{
    Fuellen(liste, fenster, 1, 6, 0, vorsilbe);
}

} // namespace

Steuerlisten SteuerlistenFuellen(const QWidget& fenster)
{
    Steuerlisten l;
    Fuellen(l.MSN, fenster, 0, 9, 0, "MSN");
    Fuellen(l.RhytmusMSN, fenster, 0, 9, 0, "RhytmusMSN");

    AnschlussListe(l.BezeichnungZuordnung, fenster, "Bezeichnung", "a");
    AnschlussListe(l.BezeichnungBerechtigungen, fenster, "Bezeichnung", "b");
    AnschlussListe(l.BezeichnungGebuehren, fenster, "Bezeichnung", "c");
    AnschlussListe(l.BezeichnungAnklopfen, fenster, "Bezeichnung", "d");
    AnschlussListe(l.BezeichnungWecker, fenster, "Bezeichnung", "e");

    AnschlussListe(l.Berechtigung, fenster, "Berechtigung");
    AnschlussListe(l.Dienst, fenster, "Dienst");
    AnschlussListe(l.ImpulsMatrix, fenster, "ImpulsMatrix");
    AnschlussListe(l.Amtsholung, fenster, "Amtsholung");
    AnschlussListe(l.Einheiten, fenster, "Einheiten");
    AnschlussListe(l.Diff, fenster, "Diff");
    AnschlussListe(l.Kosten, fenster, "Kosten");
    AnschlussListe(l.Rufumleitung, fenster, "Rufumleitung");
    AnschlussListe(l.RufUmlKennung, fenster, "RufUmlKennung");
    AnschlussListe(l.Zuordnung, fenster, "Zuordnung");
    AnschlussListe(l.LabelNummer, fenster, "LabelNummer");
    AnschlussListe(l.Kurzwahl, fenster, "Kurzwahl");
    AnschlussListe(l.BabyRuf, fenster, "BabyRuf");
    AnschlussListe(l.WeckerCheckBox, fenster, "WeckerCheckBox");
    AnschlussListe(l.WeckzeitEdit, fenster, "WeckzeitEdit");

    ZeitZeilen(l.EditUhrzeit, fenster, "EditUhrzeit");
    ZeitZeilen(l.EditDateiname, fenster, "EditDateiname");
    ZeitZeilen(l.ButtonDurchsuchen, fenster, "ButtonDurchsuchen");
    ZeitZeilen(l.MoFr, fenster, "MoFr");
    ZeitZeilen(l.SaSo, fenster, "SaSo");
    return l;
}
