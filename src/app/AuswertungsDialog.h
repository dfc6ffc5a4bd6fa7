#pragma once

#include "charges/Auswertung.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

struct GebuehrenberichtAuftrag;
class QPrinter;

namespace Ui {
class AuswertungsDialog;
}

// The dialog "Auswertung..." of the page "Verbindungen": the totals of the call log for a
// period and a choice of extensions, and the report as CSV, as PDF, as a workbook and on a
// printer. The
// log is read again whenever the period or the choice changes, so the tables always show
// what the files hold now.
class AuswertungsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Teile
    {
        QString protokoll; // the call log
        QString iniDatei;  // the settings file: designations, "Zielarten", "Warnungen"
        QString version;   // at the foot of every printed page
        bool mitRand = true; // "Drucken mit breitem schwarzen Rand"
        QDate heute;       // the period starts as this day's month
    };
    enum class Dateiart { Csv, Pdf, Xlsx };
    // Asks for the file to write and answers with it once asked; empty when the user
    // cancels. The question must not give a name that replaces a file the user was not
    // asked about.
    using DateiAbfrage = std::function<void(Dateiart, std::function<void(const QString& datei)>)>;
    // Lets the user set up the printer, and answers false when the user cancels.
    using DruckerWahl = std::function<void(QPrinter&, std::function<void(bool gewaehlt)>)>;

    AuswertungsDialog(const Teile& teile, QWidget* eltern = nullptr);
    ~AuswertungsDialog() override;

    // Other questions in place of the dialogs (tests answer without a window).
    void DateiAbfrageSetzen(DateiAbfrage abfrage) { dateiAbfrage_ = std::move(abfrage); }
    void DruckerWahlSetzen(DruckerWahl wahl) { druckerWahl_ = std::move(wahl); }

    const Ui::AuswertungsDialog& Form() const { return *ui_; }

    void Auswerten();
    void CsvSpeichern();
    void PdfSpeichern();
    void TabelleSpeichern();
    void Drucken();

private:
    Berichtsfilter Filter(bool mitAnrufen) const;
    std::optional<Bericht> Lesen(bool mitAnrufen);
    void TabellenFuellen(const Bericht& bericht);
    GebuehrenberichtAuftrag Auftrag() const;
    void CsvSchreiben(const Bericht& bericht, const QString& datei);
    void PdfSchreiben(const Bericht& bericht, const QString& datei);
    void Melden(const QString& text);

    std::unique_ptr<Ui::AuswertungsDialog> ui_;
    Teile teile_;
    Zielarten zielarten_;
    Warnregeln regeln_;
    std::array<QString, 8> bezeichnungen_; // 21..28
    DateiAbfrage dateiAbfrage_;
    DruckerWahl druckerWahl_;
};
