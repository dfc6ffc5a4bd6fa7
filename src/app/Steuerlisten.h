#pragma once

#include <array>

class QLabel;
class QWidget;

// Controls of one column, reachable by number so that code loops over extensions instead of
// naming controls. Indexed 1..8 for extensions 21..28 (index 0 stays empty).
template <typename T> using SteuerelementJeAnschluss = std::array<T*, 9>;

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
};

// Looks every listed control up by its objectName below the given window.
Steuerlisten SteuerlistenFuellen(const QWidget& fenster);
