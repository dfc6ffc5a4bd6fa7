#pragma once

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls of one column or row, reachable by number so that code loops over extensions
// instead of naming controls. Extension lists are indexed 1..8 for extensions 21..28
// (index 0 stays empty), MSN lists 0..9 for MSN1..MSN10, time-control rows 1..6.
// An entry is null while the page that holds the control does not exist.
template <typename T> using JeAnschluss = std::array<T*, 9>;
template <typename T> using JeMSNSteuerelement = std::array<T*, 10>;
template <typename T> using JeZeitZeile = std::array<T*, 7>;

struct Steuerlisten
{
    // Konfiguration
    JeMSNSteuerelement<QLabel> MSN{};
    JeMSNSteuerelement<QLabel> RhytmusMSN{};

    // extension names on the pages Zuordnung (a), Berechtigungen (b), Gebühren (c),
    // Anklopfen (d) and Wecker (e)
    JeAnschluss<QLabel> BezeichnungZuordnung{};
    JeAnschluss<QLabel> BezeichnungBerechtigungen{};
    JeAnschluss<QLabel> BezeichnungGebuehren{};
    JeAnschluss<QLabel> BezeichnungAnklopfen{};
    JeAnschluss<QLabel> BezeichnungWecker{};

    // Berechtigungen
    JeAnschluss<QLabel> Berechtigung{};
    JeAnschluss<QLabel> Dienst{};
    JeAnschluss<QLabel> ImpulsMatrix{};
    JeAnschluss<QLabel> Amtsholung{};

    // Gebühren
    JeAnschluss<QLabel> Einheiten{};
    JeAnschluss<QLabel> Diff{};
    JeAnschluss<QLabel> Kosten{};

    // Zuordnung
    JeAnschluss<QLabel> Rufumleitung{};
    JeAnschluss<QLabel> RufUmlKennung{};

    // Grund-Parameter
    JeAnschluss<QCheckBox> Zuordnung{};

    // Diagnosemodus
    JeAnschluss<QLabel> LabelNummer{};

    // Kurzwahlen
    JeAnschluss<QCheckBox> Kurzwahl{};
    JeAnschluss<QCheckBox> BabyRuf{};

    // Wecker
    JeAnschluss<QCheckBox> WeckerCheckBox{};
    JeAnschluss<QLineEdit> WeckzeitEdit{};

    // Zeitsteuerung
    JeZeitZeile<QLineEdit> EditUhrzeit{};
    JeZeitZeile<QLineEdit> EditDateiname{};
    JeZeitZeile<QPushButton> ButtonDurchsuchen{};
    JeZeitZeile<QCheckBox> MoFr{};
    JeZeitZeile<QCheckBox> SaSo{};
};

// Looks every listed control up by its objectName below the given window.
Steuerlisten SteuerlistenFuellen(const QWidget& fenster);
