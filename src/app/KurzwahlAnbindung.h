#pragma once

#include "link/KurzwahlEintrag.h"
#include "link/KurzwahlNamen.h"
#include "printing/KurzwahlBericht.h"
#include "views/FormularSpalten.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class AntwortUeberwachung;
class KonfigurationsAbbild;
class KurzwahlSequenz;
class Leitungsfuehrung;
class QCheckBox;
class QTreeWidgetItem;
class SequenzAnzeige;
class Uebertragung;
namespace Ui {
class TabKurzwahlen;
}

// The page "Kurzwahlen": the list of the 60 speed dials with the designations and numbers
// kept in the settings file, its editors, the read from the device (once per run) and the
// writing of one entry.
class KurzwahlAnbindung : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        Ui::TabKurzwahlen& seite;
        // The page the form is set up on, which declares the columns of boxes.
        const QWidget& seitenWidget;
        const KonfigurationsAbbild& abbild;
        Leitungsfuehrung& fuehrung;
        Uebertragung& uebertragung;
        SequenzAnzeige& anzeige;
        AntwortUeberwachung& antwort;
        // The settings file with the sections "Kurzwahlen" and "Kurzwahlen-Rufnummer".
        QString iniDateiname;
    };

    explicit KurzwahlAnbindung(const Teile& teile);
    ~KurzwahlAnbindung() override;

    // Starts the read of the speed dials unless the firmware has none or they have been
    // read (or asked for) in this run already; a line held by another sequence delays the
    // start until it is free. True when a read has been started or is waiting for the line.
    bool Lesen();
    // The read of this run is asked for and not yet over.
    bool LesenLaeuft() const;
    // The list carries its read mark and no read is running: it shows what it will show.
    bool Gelesen() const { return leseMarke_ && !LesenLaeuft(); }

    // The user has selected a main page (tab index).
    void OnMainPageChange(int seite);

    // The number of speed dial n (1..60) as last saved by the program.
    QString GespeicherteRufnummer(int n) const;
    // The designation shown for speed dial n (1..60).
    QString Bezeichnung(int n) const;
    // What the program knows of the speed dials: read from the settings file at start and
    // kept as they are saved.
    const Kurzwahlverzeichnis& Verzeichnis() const { return verzeichnis_; }
    // The rows in the list's current order, for the printed report.
    std::vector<KurzwahlDruckzeile> Druckzeilen() const;

    KurzwahlSequenz& Sequenz() const { return *sequenz_; }

signals:
    // Speed dial n has been saved: its designation and number are stored.
    void kurzwahlGespeichert(int n);
    // The read of the speed dials is over; false when it was cut short.
    void lesenBeendet(bool vollstaendig);

private:
    void ListeEinrichten();
    void EinstellungenLesen();
    void Starten();
    void EintragGelesen(int nummer, const QString& rufnummer, quint32 attribute, const QString& attributText);
    void ListeClick();
    void WahlSperreClick();
    void KWRufnummerChange(const QString& text);
    void KurzwahlSpeichernClick();
    void ListeColumnClick(int spalte);
    void Sortieren(int spalte, bool aufsteigend);
    QTreeWidgetItem* Zeile(int n) const;
    int AnzahlAnschluesse() const;

    Ui::TabKurzwahlen& seite_;
    const KonfigurationsAbbild& abbild_;
    SequenzAnzeige& anzeige_;
    Leitungsfuehrung& fuehrung_;
    QString iniDateiname_;
    std::unique_ptr<KurzwahlSequenz> sequenz_;
    JeAnschluss<QCheckBox> kurzwahl_{};
    JeAnschluss<QCheckBox> babyRuf_{};
    Kurzwahlverzeichnis verzeichnis_;
    // The read of this run has been asked for. Kept apart from the sort order, so that
    // sorting the list before a read cannot stop the read from ever happening.
    bool leseMarke_ = false;
    // +k / -k: sorted by column k ascending / descending; 0 before the first sort or read.
    int sortierSchluessel_ = 0;
    // The read waits on the line's queue.
    bool lesenWartet_ = false;
};
