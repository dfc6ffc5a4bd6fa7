/*
 * Evaluates the call log for a period and a choice of extensions, shows the totals in two tables
 * and writes the report to a file or printer. Each change of the form and each export passes
 * through Lesen, which checks the filter, reads the log and reports errors in the hint line. The
 * exports then ask for a target through a replaceable callback and carry on in a lambda that holds
 * the report, so the answer may come later. The tables, the CSV file and the messages work with
 * totals alone, while PDF, workbook and print also request the calls.
 */
#include "AuswertungsDialog.h"

#include "ListenSpalten.h"

#include "settings/Einstellungen.h"
#include "PdfDateiDialog.h"
#include "ui_AuswertungsDialog.h"

#include "charges/Arbeitsmappe.h"
#include "charges/BerichtExport.h"
#include "charges/StatistikZuwachs.h"
#include "model/ErsetzendeDatei.h"
#include "model/Nebenstellen.h"
#include "printing/drucker/GebuehrenberichtDruck.h"
#include "views/FormularSpalten.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>

namespace {

QString Betrag(qint64 cent, const QLocale& locale)
{
    // Cents are divided only for display: 1234 gives 12.34, with the decimal sign of the locale.
    return locale.toString(double(cent) / 100.0, 'f', 2);
}

// Minutes and seconds, as the list "Verbindungen" shows a call.
QString Dauer(qint64 sekunden)
{
    // Minutes do not roll over into hours: 125 seconds give 2:05 and 3725 give 62:05.
    return QString::asprintf("%lld:%2.2lld", sekunden / 60, sekunden % 60);
}

// Columns from ersteZahl on hold numbers and are aligned right: from 2 in the extension table,
// from 1 in the table of destination kinds. The table takes ownership of each cell and deletes the
// one it replaces, so refilling leaks nothing.
void ZeileSetzen(QTableWidget& tabelle, int zeile, const QStringList& texte, int ersteZahl)
{
    for (int spalte = 0; spalte < texte.size(); ++spalte) {
        auto* zelle = new QTableWidgetItem(texte[spalte]);
        if (spalte >= ersteZahl)
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabelle.setItem(zeile, spalte, zelle);
    }
}

// The order must match the last four headings of both tables: calls, units, cost, duration.
QStringList SummenTexte(const Summen& s, const QLocale& locale)
{
    return {QString::number(s.anrufe), QString::number(s.einheiten), Betrag(s.kostenCent, locale), Dauer(s.sekunden)};
}

void TabelleEinrichten(QTableWidget& tabelle, const QStringList& koepfe)
{
    tabelle.setColumnCount(int(koepfe.size()));
    tabelle.setHorizontalHeaderLabels(koepfe);
    tabelle.verticalHeader()->setVisible(false);
    tabelle.verticalHeader()->setDefaultSectionSize(18);
    tabelle.horizontalHeader()->setStretchLastSection(true);
}

void DateiErfragen(QWidget& eltern, AuswertungsDialog::Dateiart art, DateiAntwort antwort)
{
    switch (art) {
    case AuswertungsDialog::Dateiart::Pdf:
        return PdfDateiErfragen(eltern, &eltern, std::move(antwort));
    case AuswertungsDialog::Dateiart::Xlsx:
        return XlsxDateiErfragen(eltern, &eltern, std::move(antwort));
    case AuswertungsDialog::Dateiart::Csv:
        break;
    }
    // Csv leaves the switch by its break and is asked for here; the other two kinds have returned.
    CsvDateiErfragen(eltern, &eltern, std::move(antwort));
}

void DruckerWaehlen(QWidget& eltern, QPrinter& drucker, std::function<void(bool)> antwort)
{
    // The print dialog keeps a pointer to the printer, so the caller must keep the printer alive
    // until the answer comes.
    DialogOeffnen(std::make_unique<QPrintDialog>(&drucker, &eltern), &eltern, std::move(antwort));
}

} // namespace

AuswertungsDialog::AuswertungsDialog(const Teile& teile, QWidget* eltern)
    : QDialog(eltern)
    , ui_(std::make_unique<Ui::AuswertungsDialog>())
    , teile_(teile)
{
    ui_->setupUi(this);
    const Einstellungen einstellungen(teile_.iniDatei);
    // Destination kinds, warning rules and designations are taken from the settings once; only the
    // call log is read again later.
    zielarten_ = Zielarten(einstellungen.ZielartenAbschnitt());
    regeln_ = Warnregeln(einstellungen.WarnungenAbschnitt());
    dateiAbfrage_ = [this](Dateiart art, DateiAntwort antwort) { DateiErfragen(*this, art, std::move(antwort)); };
    druckerWahl_ = [this](QPrinter& drucker, std::function<void(bool)> antwort) {
        DruckerWaehlen(*this, drucker, std::move(antwort));
    };

    // A valid day in teile_ replaces the current date, which gives a fixed starting period.
    const QDate heute = teile_.heute.isValid() ? teile_.heute : QDate::currentDate();
    const QDate monatsanfang(heute.year(), heute.month(), 1);
    ui_->VonDatum->setDate(monatsanfang);
    // The first of the next month less one day is the last day for any length of month: 15
    // February 2024 gives 1 to 29 February.
    ui_->BisDatum->setDate(monatsanfang.addMonths(1).addDays(-1));

    const JeAnschluss<QCheckBox> boxen = AnschlussSpalte<QCheckBox>(*this, FormularSpalte::Nebenstelle);
    for (int i = 0; i < int(bezeichnungen_.size()); ++i) {
        const int nebenstelle = ErsteNebenstelle + i;
        bezeichnungen_[std::size_t(i)] = einstellungen.Bezeichnung(nebenstelle);
        QCheckBox* box = boxen[std::size_t(i)];
        // Without a designation the box keeps the text from the form; with one it shows the number
        // and the name.
        if (!bezeichnungen_[std::size_t(i)].isEmpty())
            box->setText(QStringLiteral("%1 %2").arg(nebenstelle).arg(bezeichnungen_[std::size_t(i)]));
        box->setToolTip(box->text());
        connect(box, &QCheckBox::toggled, this, &AuswertungsDialog::Auswerten);
    }
    TabelleEinrichten(*ui_->NebenstellenTabelle, {QStringLiteral("NSt."), QStringLiteral("Bezeichnung"),
                                                  QStringLiteral("Anrufe"), QStringLiteral("Einheiten"),
                                                  QStringLiteral("Kosten"), QStringLiteral("Dauer")});
    TabelleEinrichten(*ui_->ZielartenTabelle, {QStringLiteral("Zielart"), QStringLiteral("Anrufe"),
                                               QStringLiteral("Einheiten"), QStringLiteral("Kosten"),
                                               QStringLiteral("Dauer")});
    ListenSpaltenEinrichten(*this);

    // Connected after the dates were set above, so that filling in the period does not start an
    // evaluation before the tables are ready. The call at the end makes the first one.
    connect(ui_->VonDatum, &QDateEdit::dateChanged, this, &AuswertungsDialog::Auswerten);
    connect(ui_->BisDatum, &QDateEdit::dateChanged, this, &AuswertungsDialog::Auswerten);
    connect(ui_->CsvButton, &QPushButton::clicked, this, &AuswertungsDialog::CsvSpeichern);
    connect(ui_->PdfButton, &QPushButton::clicked, this, &AuswertungsDialog::PdfSpeichern);
    connect(ui_->TabelleButton, &QPushButton::clicked, this, &AuswertungsDialog::TabelleSpeichern);
    connect(ui_->DruckenButton, &QPushButton::clicked, this, &AuswertungsDialog::Drucken);
    connect(ui_->SchliessenButton, &QPushButton::clicked, this, &QDialog::accept);
    Auswerten();
}

AuswertungsDialog::~AuswertungsDialog() = default;

Berichtsfilter AuswertungsDialog::Filter(bool mitAnrufen) const
{
    Berichtsfilter filter{ui_->VonDatum->date(), ui_->BisDatum->date(), {}, mitAnrufen};
    const JeAnschluss<QCheckBox> boxen = AnschlussSpalte<QCheckBox>(*this, FormularSpalte::Nebenstelle);
    // Boxes are indexed from 0 while Nebenstellennummer is given a position from 1, so the first
    // box passes 1. With no box ticked the list stays empty, which Lesen rejects.
    for (int i = 0; i < int(boxen.size()); ++i)
        if (boxen[std::size_t(i)]->isChecked())
            filter.nebenstellen.push_back(Nebenstellennummer(i + 1));
    return filter;
}

// Every way out without a report has already put its reason in the hint line, so callers just
// return on nullopt and need no message of their own. The filter is checked before the log is
// read.
std::optional<Bericht> AuswertungsDialog::Lesen(bool mitAnrufen)
{
    const Berichtsfilter filter = Filter(mitAnrufen);
    if (filter.nebenstellen.empty()) {
        Melden(QStringLiteral("Keine Nebenstelle gewählt"));
        return std::nullopt;
    }
    // Equal dates pass, so a period of one day is allowed.
    if (filter.bis < filter.von) {
        Melden(QStringLiteral("Der Zeitraum endet vor seinem Beginn"));
        return std::nullopt;
    }
    // The units without a call are added in a second step, and only to a report that could be
    // read.
    auto bericht = BerichtLesen(teile_.protokoll, filter, zielarten_, regeln_);
    if (!bericht)
        Melden(QStringLiteral("Anrufprotokoll %1 kann nicht gelesen werden").arg(teile_.protokoll));
    else
        NichtZugeordnetLesen(*bericht, teile_.protokoll, filter);
    return bericht;
}

void AuswertungsDialog::Auswerten()
{
    const auto bericht = Lesen(false);
    // Exports are offered only while the current filter gives a report. They still read the log
    // again when clicked and can fail then.
    for (QPushButton* knopf : {ui_->CsvButton, ui_->PdfButton, ui_->TabelleButton, ui_->DruckenButton})
        knopf->setEnabled(bericht.has_value());
    if (!bericht) {
        // Old totals must not stay beside an error. The early return also keeps the message that
        // Lesen has just shown.
        ui_->NebenstellenTabelle->setRowCount(0);
        ui_->ZielartenTabelle->setRowCount(0);
        return;
    }
    TabellenFuellen(*bericht);
    QString hinweis = QStringLiteral("Auffällige Anrufe: %1, übersprungene Zeilen im Anrufprotokoll: %2")
                          .arg(bericht->warnungen.size())
                          .arg(bericht->uebersprungen);
    // Units the device counted that no call in the log carries: calls it never reported.
    if (bericht->nichtZugeordnet) {
        QStringList je;
        // Only positive remainders are listed: 3 units for 21 and 0 for 22 give "NSt. 21: 3". If
        // none is positive the line says "keine", and if the report carries no such data the line
        // is left out altogether.
        for (const auto& [nebenstelle, einheiten] : *bericht->nichtZugeordnet) {
            if (einheiten > 0)
                je << QStringLiteral("NSt. %1: %2").arg(nebenstelle).arg(einheiten);
        }
        hinweis += QStringLiteral("\nEinheiten nicht zugeordnet: %1").arg(je.isEmpty() ? QStringLiteral("keine") : je.join(QStringLiteral(", ")));
    }
    Melden(hinweis);
}

void AuswertungsDialog::TabellenFuellen(const Bericht& bericht)
{
    const QLocale locale;
    QTableWidget& nebenstellen = *ui_->NebenstellenTabelle;
    // One row more than there are extensions, for the sum at the end.
    nebenstellen.setRowCount(int(bericht.nebenstellen.size()) + 1);
    int zeile = 0;
    // The number less ErsteNebenstelle is the index of the designation, so the report may hold
    // only extensions within that array.
    for (const auto& [nebenstelle, summen] : bericht.nebenstellen) {
        ZeileSetzen(nebenstellen, zeile++,
                    QStringList{QString::number(nebenstelle),
                                bezeichnungen_[std::size_t(nebenstelle - ErsteNebenstelle)]}
                        + SummenTexte(summen, locale),
                    2);
    }
    // The sum row moves when the number of extensions changes. A span left at its old place would
    // hide the designation of the extension now shown there.
    nebenstellen.clearSpans();
    ZeileSetzen(nebenstellen, zeile, QStringList{QStringLiteral("Summe"), QString()} + SummenTexte(bericht.Gesamt(), locale), 2);
    nebenstellen.setSpan(zeile, 0, 1, 2); // wider than an extension's number

    QTableWidget& zielarten = *ui_->ZielartenTabelle;
    // The position in the array is the value of the Zielart, so row and name come from the same
    // index and no kind is skipped, even without calls.
    zielarten.setRowCount(int(bericht.zielarten.size()));
    for (std::size_t i = 0; i < bericht.zielarten.size(); ++i)
        ZeileSetzen(zielarten, int(i), QStringList{ZielartName(Zielart(i))} + SummenTexte(bericht.zielarten[i], locale), 1);
}

namespace {

// A reason given by the file object itself is preferred to the general text.
QString NichtGeschrieben(const ErsetzendeDatei& ziel, const QString& datei)
{
    return ziel.Ablehnung().isEmpty() ? QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(datei)
                                      : ziel.Ablehnung();
}

} // namespace

void AuswertungsDialog::CsvSpeichern()
{
    // Read before the question, so a bad filter is reported without asking for a name. What gets
    // written is the state at the click, even if the form changes before the answer.
    auto bericht = Lesen(false);
    if (!bericht)
        return;
    // The shared pointer keeps the report alive until the answer and lets std::function copy the
    // lambda without copying the report.
    dateiAbfrage_(Dateiart::Csv, [this, bericht = std::make_shared<Bericht>(std::move(*bericht))](const QString& datei) {
        CsvSchreiben(*bericht, datei);
    });
}

void AuswertungsDialog::CsvSchreiben(const Bericht& bericht, const QString& datei)
{
    if (datei.isEmpty())
        return;
    ErsetzendeDatei ziel(datei);
    // The steps run in this order and stop at the first failure, so Uebernehmen is reached only
    // after a write that did not return a negative value.
    if (ziel.Oeffnen() && ziel.write(BerichtCsv(bericht)) >= 0 && ziel.Uebernehmen())
        Melden(QStringLiteral("Gespeichert in %1").arg(datei));
    else
        Melden(NichtGeschrieben(ziel, datei));
}

GebuehrenberichtAuftrag AuswertungsDialog::Auftrag() const
{
    GebuehrenberichtAuftrag auftrag;
    auftrag.MitRand = teile_.mitRand;
    auftrag.Version = teile_.version;
    // The time of output, taken after the user has answered, not the time the log was read.
    auftrag.Zeitpunkt = QDateTime::currentDateTime();
    auftrag.Locale = QLocale(); // the decimal sign of the tables
    // Keyed by extension number here, whereas the array counts from 0.
    for (std::size_t i = 0; i < bezeichnungen_.size(); ++i)
        auftrag.Bezeichnungen[ErsteNebenstelle + int(i)] = bezeichnungen_[i];
    return auftrag;
}

void AuswertungsDialog::PdfSpeichern()
{
    auto bericht = Lesen(true);
    if (!bericht)
        return;
    // The dialog has given the name its extension and asked before replacing a file.
    dateiAbfrage_(Dateiart::Pdf, [this, bericht = std::make_shared<Bericht>(std::move(*bericht))](const QString& datei) {
        PdfSchreiben(*bericht, datei);
    });
}

void AuswertungsDialog::PdfSchreiben(const Bericht& bericht, const QString& datei)
{
    if (datei.isEmpty())
        return;
    // Written aside and moved in place, as the other files: a failure leaves an old PDF whole.
    ErsetzendeDatei ziel(datei);
    bool geschrieben = ziel.Oeffnen();
    if (geschrieben) {
        // The inner block destroys the writer before Uebernehmen is called. QPdfWriter needs its
        // device until it has finished the document, so the file must not be moved into place
        // earlier.
        QPdfWriter pdf(&ziel);
        pdf.setResolution(300);
        geschrieben = GebuehrenberichtAusgeben(pdf, bericht, Auftrag());
    }
    if (geschrieben && ziel.Uebernehmen())
        Melden(QStringLiteral("Gespeichert in %1").arg(datei));
    else
        Melden(NichtGeschrieben(ziel, datei));
}

void AuswertungsDialog::TabelleSpeichern()
{
    auto bericht = Lesen(true);
    if (!bericht)
        return;
    // ArbeitsmappeSchreiben gets the file name and does the writing itself, so a failure here has
    // only the general text.
    dateiAbfrage_(Dateiart::Xlsx, [this, bericht = std::make_shared<Bericht>(std::move(*bericht))](const QString& datei) {
        if (datei.isEmpty())
            return;
        if (ArbeitsmappeSchreiben(datei, *bericht))
            Melden(QStringLiteral("Gespeichert in %1").arg(datei));
        else
            Melden(QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(datei));
    });
}

void AuswertungsDialog::Drucken()
{
    auto bericht = Lesen(true);
    if (!bericht)
        return;
    // The printer lives until the printer dialog has answered.
    auto drucker = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // Set before the question, so the dialog starts from landscape and the user's choice comes
    // after it.
    drucker->setPageOrientation(QPageLayout::Landscape);
    druckerWahl_(*drucker, [this, drucker, bericht = std::make_shared<Bericht>(std::move(*bericht))](bool gewaehlt) {
        // Cancelling and success both leave the hint line as it is; only a failed job is reported.
        if (gewaehlt && !GebuehrenberichtDrucken(*drucker, *bericht, Auftrag()))
            Melden(QStringLiteral("Druckauftrag an %1 fehlgeschlagen").arg(drucker->printerName()));
    });
}

void AuswertungsDialog::Melden(const QString& text)
{
    ui_->Hinweis->setText(text);
}
