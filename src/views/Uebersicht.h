#pragma once

#include "views/FormularSpalten.h"
#include "views/Kaesten.h"
#include "views/MatrixGeometrie.h"

#include <array>
#include <memory>

struct Anschlusswerte;
class KonfigurationsAbbild;
class QLabel;

namespace Ui {
class TabAnklopfen;
class TabKonfiguration;
class TabZuordnung;
}

// The four read-only pages "Konfiguration", "Zuordnung", "Berechtigungen" and
// "Anklopfen": fills them from the image and sets the working values they show.
// The editors draw the user's changes onto the same labels and boxes in red.
class Uebersicht
{
public:
    struct Seiten
    {
        const Ui::TabKonfiguration& Konfiguration;
        const Ui::TabZuordnung& Zuordnung;
        const Ui::TabAnklopfen& Anklopfen;
        // The pages the four forms are set up on, which declare the columns.
        const QWidget& KonfigurationsSeite;
        const QWidget& ZuordnungsSeite;
        const QWidget& BerechtigungsSeite;
        const QWidget& AnklopfSeite;
    };

    Uebersicht(const Seiten& seiten, const MatrixGeometrie& geometrie);
    ~Uebersicht();

    // Base block on "Konfiguration", and the rows and columns of the absent ports greyed
    // on the other pages (given back again when a system with more ports is shown).
    // Sets the derived values of the image first.
    void GrundkonfigurationZeigen(KonfigurationsAbbild& abbild, Anschlusswerte& werte);
    // Terminal block on "Zuordnung", "Berechtigungen" and "Anklopfen".
    void EndgeraetekonfigurationZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte);

    // m = 1..10, k = 1..8 (extension 20 + k).
    QLabel* MusicOnHold() const { return musicOnHold_; }
    QLabel* MessageOnHold() const { return messageOnHold_; }
    QLabel* MSN(int m) const { return msn_[std::size_t(m - 1)]; }
    QLabel* Rhythmus(int m) const { return rhythmus_[std::size_t(m - 1)]; }
    QLabel* Berechtigung(int k) const { return berechtigung_[std::size_t(k - 1)]; }
    QLabel* Dienst(int k) const { return dienst_[std::size_t(k - 1)]; }
    QLabel* UmleitungZiel(int k) const { return umleitungZiel_[std::size_t(k - 1)]; }
    QLabel* UmleitungKennung(int k) const { return umleitungKennung_[std::size_t(k - 1)]; }
    KastenBild& Impuls(int k) { return *impuls_[std::size_t(k - 1)]; }
    KastenBild& Amtsholung(int k) { return *amtsholung_[std::size_t(k - 1)]; }
    // Cells (column, row): MSN or extension column, extension row.
    KastenBild& ZuordnungMatrix() { return *zuordnungMatrix_; }
    KastenBild& AnklopfenMSNMatrix() { return *anklopfenMSNMatrix_; }
    KastenBild& AnklopfenAnschlussMatrix() { return *anklopfenAnschlussMatrix_; }

private:
    void AbwesendeSperren(int anzahl);
    void NebenstelleZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte, int k);
    void UmleitungZeigen(const KonfigurationsAbbild& abbild, Anschlusswerte& werte, int k);

    QLabel* protokoll_ = nullptr;
    QLabel* anschlussart_ = nullptr;
    QLabel* s0Extern_ = nullptr;
    QLabel* s0Intern_ = nullptr;
    QLabel* abSchnittstellen_ = nullptr;
    QLabel* firmware_ = nullptr;
    QLabel* musicOnHold_ = nullptr;
    QLabel* messageOnHold_ = nullptr;
    JeMsn<QLabel> msn_{};
    JeMsn<QLabel> rhythmus_{};

    // Designations on Zuordnung (a), Berechtigungen (b) and Anklopfen (d).
    std::array<JeAnschluss<QLabel>, 3> bezeichnungen_{};
    JeAnschluss<QLabel> berechtigung_{};
    JeAnschluss<QLabel> dienst_{};
    JeAnschluss<QLabel> umleitungZiel_{};
    JeAnschluss<QLabel> umleitungKennung_{};
    std::array<std::unique_ptr<KastenBild>, AnschlussZeilen> impuls_;
    std::array<std::unique_ptr<KastenBild>, AnschlussZeilen> amtsholung_;
    std::unique_ptr<KastenBild> zuordnungMatrix_;
    std::unique_ptr<KastenBild> anklopfenMSNMatrix_;
    std::unique_ptr<KastenBild> anklopfenAnschlussMatrix_;
};
