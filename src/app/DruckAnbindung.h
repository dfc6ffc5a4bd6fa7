#pragma once

#include "printing/drucker/DruckAusgabe.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct Anschlusswerte;
class HauptSeiten;
class KonfigurationsAbbild;
class KurzwahlAnbindung;
class QMenu;
class QWidget;
class SequenzAnzeige;
class KonfigurationsAnsicht;

// The button "Drucken..." on "Anlagen-Parameter": its menu, the wait for the speed dials
// when they are to be printed, and the job on the default printer or into a PDF file.
class DruckAnbindung : public QObject
{
    Q_OBJECT

public:
    struct Teile
    {
        HauptSeiten& seiten;
        const KonfigurationsAbbild& abbild;
        const Anschlusswerte& werte;
        KonfigurationsAnsicht& ansicht;
        KurzwahlAnbindung& kurzwahl;
        SequenzAnzeige& anzeige;
        // Parent of the menu and of the save dialog.
        QWidget& fenster;
        // The program's version as the Info page shows it.
        QString version;
    };
    // Asks for the PDF file to write; empty when the user cancels.
    using DateiAbfrage = std::function<void(std::function<void(const QString& datei)>)>;

    explicit DruckAnbindung(const Teile& teile);
    ~DruckAnbindung() override;

    QMenu& DruckMenu() const { return *menu_; }
    // Another question in place of the save dialog (tests answer without a modal window).
    void PdfDateiAbfrageSetzen(DateiAbfrage abfrage) { pdfAbfrage_ = std::move(abfrage); }

    void DruckenButtonClick();
    // A print request; pdfDatei empty prints on the default printer. With the speed dials
    // not yet read it waits for their read and prints when the last entry has arrived.
    void DruckStarten(DruckModus modus, const QString& pdfDatei = {});

private:
    void MenuAufbauen();
    void PdfStarten(DruckModus modus);
    void KurzwahlenGelesen(bool vollstaendig);
    // Prints the request; a failure is reported in the status line.
    void DruckAusgeben();
    DruckAuftrag AuftragBauen() const;

    HauptSeiten& seiten_;
    const KonfigurationsAbbild& abbild_;
    const Anschlusswerte& werte_;
    KonfigurationsAnsicht& ansicht_;
    KurzwahlAnbindung& kurzwahl_;
    SequenzAnzeige& anzeige_;
    QWidget& fenster_;
    QString version_;
    std::unique_ptr<QMenu> menu_;
    DateiAbfrage pdfAbfrage_;
    DruckModus druckModus_ = DruckModus::Parametrierung;
    QString pdfDatei_;
    bool druckNachKurzwahlen_ = false;
};
