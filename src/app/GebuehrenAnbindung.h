#pragma once

#include "schedule/AutomatischesSchliessen.h"

#include "charges/AuswahlListe.h"
#include "charges/Bezugswerte.h"
#include "charges/GebuehrenVeroeffentlichung.h"
#include "aufzeichnung/Gebuehrenpass.h"
#include "charges/Statistikdatei.h"
#include "charges/Torte.h"
#include "charges/TortenStuecke.h"
#include "views/FormularSpalten.h"

#include <QObject>

#include <array>
#include <optional>
#include <vector>

class Gebuehrenabrechnung;
class HauptSeiten;
class KonfigurationsAbbild;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class SequenzAnzeige;
class KonfigurationsAnsicht;
namespace Ui {
class TabGebuehrenAufteilung;
}
struct Anschlusswerte;

// The window side of the charge accounting: after every charge block it prices the
// counters, fills the pages "Gebühren" and "Gebührenaufteilung", publishes units and
// costs on the session bus, keeps the statistics file and reloads "Anschluß-Parameter".
// With the start option "AUTOENDE" each pass starts the close countdown.
class GebuehrenAnbindung : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        HauptSeiten& Seiten;
        const KonfigurationsAbbild& Abbild;
        // The charge units of the extensions live here; the editor "Anschluß-Parameter"
        // compares its field against them.
        Anschlusswerte& Werte;
        KonfigurationsAnsicht& Ansicht;
        SequenzAnzeige& Anzeige;
        // The pricing of the run and the references of the calls, moved on by every pass.
        Gebuehrenabrechnung& Abrechnung;
        // Where "Preis je Einheit" is kept ("Kosten").
        QString IniDateiname;
    };

    // Reads the statistics file once for the month entries of the chart list and puts
    // the chart on the page "Gebührenaufteilung" in place of the form's placeholder.
    GebuehrenAnbindung(const Teile& teile, bool autoEnde, QObject* parent = nullptr);
    ~GebuehrenAnbindung() override;

    // One charge pass over the charge block now in the image.
    void GebuehrenAuswerten();
    // Redraws the chart for the selected entry of the chart list (empty when none is).
    void GebuehrenAuswahlListBoxClick();

    AutomatischesSchliessen& AutoSchliessen() { return schliessen_; }
    // Built on first use: see DiagrammBauen. Null when the chart's module cannot be loaded.
    Torte* Diagramm() const;
    const GebuehrenVeroeffentlichung& Veroeffentlichung() const { return veroeffentlichung_; }
    // The object on the bus, which the telephone system's interface joins.
    GebuehrenVeroeffentlichung& Veroeffentlichung() { return veroeffentlichung_; }

signals:
    // The settings file refused the new price (the message to show).
    void schreibFehler(const QString& meldung);

private:
    void UebersichtZeigen(bool angehaengt);
    // "Preis je Einheit": priced from the next call and pass on, kept in the settings file.
    void PreisGeaendert(double preis);
    void PreisHinweisZeigen();
    void EinmaligeMeldungen(const StatistikErgebnis& statistik);

    const KonfigurationsAbbild& abbild_;
    Anschlusswerte& werte_;
    KonfigurationsAnsicht& ansicht_;
    SequenzAnzeige& anzeige_;
    const bool autoEnde_;
    Gebuehrenabrechnung& abrechnung_;
    Gebuehrenpass pass_;
    GebuehrenVeroeffentlichung veroeffentlichung_;
    AutomatischesSchliessen schliessen_;
    AuswahlListe auswahl_;
    Bezugswerte bezug_;
    bool veroeffentlichungGemeldet_ = false;

    // Controls of the pages, children of the window's pages; index k for extension 20 + k.
    JeAnschluss<QLabel> einheiten_{};
    JeAnschluss<QLabel> diff_{};
    JeAnschluss<QLabel> kosten_{};
    JeAnschluss<QLabel> bezeichnungen_{}; // page "Zuordnung": the names of the slices
    QLabel* einheitenSumme_ = nullptr;
    QLabel* diffSumme_ = nullptr;
    QLabel* kostenSumme_ = nullptr;
    QListWidget* liste_ = nullptr;
    QDoubleSpinBox* preis_ = nullptr;
    QLabel* preisNichtGesetzt_ = nullptr;
    QString iniDateiname_;
    // The chart library's scene, theme and code cost about 2 MB, and most runs never show
    // the page; so the chart takes the form's placeholder's place when the page is first
    // shown (or asked for), with the slices computed meanwhile. Built once: a module that
    // cannot be loaded leaves a note in its place.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void DiagrammBauen() const;
    Ui::TabGebuehrenAufteilung& aufteilung_;
    mutable std::optional<Torte> diagramm_;
    mutable bool diagrammVersucht_ = false;
    std::vector<TortenStueck> stuecke_;
};
