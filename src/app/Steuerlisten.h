#pragma once

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

// Controls of one column, reachable by number so that code loops over extensions instead of
// naming controls. Extension lists are indexed 1..8 for extensions 21..28 (index 0 stays
// empty), time-control rows 1..6. An entry is null while its page does not exist.
template <typename T> using SteuerelementJeAnschluss = std::array<T*, 9>;
template <typename T> using SteuerelementJeZeitZeile = std::array<T*, 7>;

struct Steuerlisten
{
    // extension names on the pages Zuordnung (a), Berechtigungen (b), Gebühren (c),
    // Anklopfen (d) and Wecker (e)
    SteuerelementJeAnschluss<QLabel> BezeichnungZuordnung{};
    SteuerelementJeAnschluss<QLabel> BezeichnungBerechtigungen{};
    SteuerelementJeAnschluss<QLabel> BezeichnungGebuehren{};
    SteuerelementJeAnschluss<QLabel> BezeichnungAnklopfen{};
    SteuerelementJeAnschluss<QLabel> BezeichnungWecker{};

    // Berechtigungen: the hand-drawn check boxes
    SteuerelementJeAnschluss<QLabel> ImpulsMatrix{};
    SteuerelementJeAnschluss<QLabel> Amtsholung{};

    // Wecker
    SteuerelementJeAnschluss<QCheckBox> WeckerCheckBox{};
    SteuerelementJeAnschluss<QLineEdit> WeckzeitEdit{};

    // Zeitsteuerung
    SteuerelementJeZeitZeile<QLineEdit> EditUhrzeit{};
    SteuerelementJeZeitZeile<QLineEdit> EditDateiname{};
    SteuerelementJeZeitZeile<QCheckBox> MoFr{};
    SteuerelementJeZeitZeile<QCheckBox> SaSo{};
};

// Looks every listed control up by its objectName below the given window.
Steuerlisten SteuerlistenFuellen(const QWidget& fenster);
