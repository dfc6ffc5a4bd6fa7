/*
 * Runs a print request from the menu to the finished job on paper or in a PDF file. A menu entry
 * leads to DruckStarten, directly for the printer or by way of the file question in PdfStarten.
 * DruckStarten keeps mode and file name in members and either prints at once or leaves a flag for
 * KurzwahlenGelesen, which prints when the speed dials have been read. Both ways end in
 * DruckAusgeben, which collects the job from the pages' labels and the model and picks the target
 * by whether the file name is empty. Those members hold a single request, so a new one replaces
 * whatever was there.
 */
#include "DruckAnbindung.h"

#include "KurzwahlAnbindung.h"
#include "PdfDateiDialog.h"
#include "views/Seiten.h"
#include "ui_TabGebuehren.h"
#include "ui_TabINIDatei.h"
#include "ui_TabKonfiguration.h"
#include "ui_TabParametrierung.h"

#include "model/Anschlusswerte.h"
#include "model/ErsetzendeDatei.h"
#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"
#include "views/FormularSpalten.h"
#include "views/KonfigurationsAnsicht.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <utility>

// The parts are kept as references, so they must outlive this object. The menu belongs to menu_
// and is also a child of the window, so this object has to be destroyed before the window deletes
// its children; otherwise the menu would be deleted twice.
DruckAnbindung::DruckAnbindung(const Teile& teile)
    : seiten_(teile.seiten), abbild_(teile.abbild), werte_(teile.werte), ansicht_(teile.ansicht),
      kurzwahl_(teile.kurzwahl), anzeige_(teile.anzeige), fenster_(teile.fenster), version_(teile.version),
      menu_(std::make_unique<QMenu>(&teile.fenster))
{
    // The default question. PdfStarten calls whatever pdfAbfrage_ holds at that moment, so a
    // replacement set later applies from the next request on.
    pdfAbfrage_ = [this](DateiAntwort antwort) { PdfDateiErfragen(fenster_, this, std::move(antwort)); };
    MenuAufbauen();
    connect(seiten_.Parametrierung().DruckenButton, &QPushButton::clicked, this, &DruckAnbindung::DruckenButtonClick);
    connect(&kurzwahl_, &KurzwahlAnbindung::lesenBeendet, this, &DruckAnbindung::KurzwahlenGelesen);
}

DruckAnbindung::~DruckAnbindung() = default;

void DruckAnbindung::MenuAufbauen()
{
    menu_->setObjectName(QStringLiteral("DruckMenu"));
    // The handler is a generic parameter because each lambda passed in has its own type. With this
    // as the connection's context, Qt drops the connection when this object goes.
    const auto eintrag = [this](QMenu& menu, const char* name, const QString& text, auto handler) {
        QAction* aktion = menu.addAction(text);
        aktion->setObjectName(QString::fromLatin1(name));
        connect(aktion, &QAction::triggered, this, handler);
    };
    eintrag(*menu_, "ParametrierungsDruck", QStringLiteral("Parametrierung"),
            [this] { DruckStarten(DruckModus::Parametrierung); });
    eintrag(*menu_, "KurzwahlenDrucken", QStringLiteral("Kurzwahlen"),
            [this] { DruckStarten(DruckModus::Kurzwahlen); });
    menu_->addSeparator()->setObjectName(QStringLiteral("N1"));
    eintrag(*menu_, "AllesDrucken", QStringLiteral("Parametrierung und Kurzwahlen"),
            [this] { DruckStarten(DruckModus::Alles); });

    // The same three reports into a file, for a system without a printer.
    QMenu* pdf = menu_->addMenu(QStringLiteral("Als PDF speichern..."));
    pdf->setObjectName(QStringLiteral("PdfSpeichern"));
    eintrag(*pdf, "ParametrierungsPdf", QStringLiteral("Parametrierung"),
            [this] { PdfStarten(DruckModus::Parametrierung); });
    eintrag(*pdf, "KurzwahlenPdf", QStringLiteral("Kurzwahlen"), [this] { PdfStarten(DruckModus::Kurzwahlen); });
    eintrag(*pdf, "AllesPdf", QStringLiteral("Parametrierung und Kurzwahlen"),
            [this] { PdfStarten(DruckModus::Alles); });
}

void DruckAnbindung::DruckenButtonClick()
{
    const QPushButton* knopf = seiten_.Parametrierung().DruckenButton;
    // popup returns at once and takes global coordinates, hence the mapping of the button's lower
    // left corner.
    menu_->popup(knopf->mapToGlobal(knopf->rect().bottomLeft()));
}

void DruckAnbindung::PdfStarten(DruckModus modus)
{
    // The dialog has given the name its extension and asked before replacing a file: a name
    // changed here would write where nobody was asked.
    pdfAbfrage_([this, modus](const QString& datei) {
        // An empty name must stop here: DruckStarten reads it as "default printer", so a cancelled
        // save would otherwise come out on paper.
        if (!datei.isEmpty())
            DruckStarten(modus, datei);
    });
}

void DruckAnbindung::DruckStarten(DruckModus modus, const QString& pdfDatei)
{
    // Kept in members because the output may happen long after this call returns, started by a
    // signal that carries neither mode nor file.
    druckModus_ = modus;
    pdfDatei_ = pdfDatei;
    // Pending edits of the parameter editors go to the overview labels the report prints,
    // whichever sub-page is shown, as for "Konfigurieren".
    ansicht_.ParameterUebernehmen(seiten_.ParametrierungPageControl().currentWidget());
    anzeige_.SteuerelementeFreigeben(false);
    // No wait when the mode leaves the speed dials out or the firmware number is below
    // FirmwareErweitert. For example, DruckModus::Alles at exactly FirmwareErweitert waits unless
    // the list has been read already; one number lower it prints at once.
    const bool ohneKurzwahlen = modus == DruckModus::Parametrierung || abbild_.FirmwareNummer() < FirmwareErweitert;
    if (ohneKurzwahlen || kurzwahl_.Gelesen()) {
        DruckAusgeben();
        anzeige_.SteuerelementeFreigeben(true);
        return;
    }
    // The controls stay off until the last entry has arrived; then the read gives them
    // back and the print follows.
    druckNachKurzwahlen_ = true;
    // A read already under way is joined, not started twice; its end signal serves this request
    // too. The flag is set before Lesen so that it is in place however early that signal comes.
    if (!kurzwahl_.LesenLaeuft())
        kurzwahl_.Lesen();
}

void DruckAnbindung::KurzwahlenGelesen(bool vollstaendig)
{
    // Reads that no print waits for end here as well. The flag is cleared even after an incomplete
    // read, so a later read cannot set off an abandoned request.
    if (!std::exchange(druckNachKurzwahlen_, false))
        return;
    // A read cut short has its error in the status line; half a list is not printed.
    if (vollstaendig)
        DruckAusgeben();
}

void DruckAnbindung::DruckAusgeben()
{
    // Built at output time, not at request time, so that entries which arrived during the wait are
    // included.
    const DruckAuftrag auftrag = AuftragBauen();
    if (!pdfDatei_.isEmpty()) {
        // Written aside and moved in place, and never through a link another user planted.
        ErsetzendeDatei ziel(pdfDatei_);
        bool geschrieben = ziel.Oeffnen();
        // The block ends the PDF writer before Uebernehmen moves the file into place, and while
        // its device still exists.
        if (geschrieben) {
            QPdfWriter pdf(&ziel);
            pdf.setResolution(300);
            // The leading :: is needed: inside the class the member of the same name hides the
            // free function.
            geschrieben = ::DruckAusgeben(pdf, auftrag);
        }
        // Uebernehmen is reached only after a complete write. Failures in opening, writing or
        // moving share one message, where the reason from Ablehnung takes precedence over the
        // general text.
        if (!geschrieben || !ziel.Uebernehmen())
            anzeige_.StatusMeldung(MeldungDruckenFehler, ArtFehler,
                                   ziel.Ablehnung().isEmpty()
                                       ? QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(pdfDatei_)
                                       : ziel.Ablehnung());
        return;
    }
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (standard.isNull()) {
        anzeige_.StatusMeldung(MeldungDruckenFehler, ArtFehler, QStringLiteral("kein Drucker eingerichtet"));
        return;
    }
    QPrinter drucker(standard, QPrinter::HighResolution);
    if (!::DruckAusgeben(drucker, auftrag))
        anzeige_.StatusMeldung(MeldungDruckenFehler, ArtFehler,
                               QStringLiteral("Druckauftrag an %1 fehlgeschlagen").arg(standard.printerName()));
}

// Most texts are copied from the labels as displayed, which is why DruckStarten first brings
// pending edits into them. The job is filled the same way for every mode.
DruckAuftrag DruckAnbindung::AuftragBauen() const
{
    DruckAuftrag a;
    a.Modus = druckModus_;
    a.MitRand = seiten_.ProgrammParameter().CheckBoxDruckenMitRand->isChecked();
    a.Version = version_;
    a.Zeitpunkt = QDateTime::currentDateTime();
    a.FirmwareNummer = abbild_.FirmwareNummer();
    a.AnzahlAnschluesse = abbild_.AnzahlAnschluesse();

    KonfigurationsDruckdaten& k = a.Konfiguration;
    const Ui::TabKonfiguration& konfiguration = seiten_.Konfiguration();
    k.Protokoll = konfiguration.Protokoll->text();
    k.Anschlussart = konfiguration.Anschlussart->text();
    k.S0Extern = konfiguration.S0Extern->text();
    k.S0Intern = konfiguration.S0Intern->text();
    k.AbSchnittstellen = konfiguration.abSchnittstellen->text();
    k.Firmware = konfiguration.Firmware->text();
    k.MusicOnHold = konfiguration.MusicOnHold->text();
    k.MessageOnHold = konfiguration.MessageOnHold->text();
    const QWidget& konfigurationsSeite = seiten_.Seite(Hauptseite::Konfiguration);
    // The labels are dereferenced unchecked below, so the page must supply all MsnZeilen rows of
    // both columns.
    const JeMsn<QLabel> msn = MsnSpalte<QLabel>(konfigurationsSeite, FormularSpalte::Msn);
    const JeMsn<QLabel> rhythmus = MsnSpalte<QLabel>(konfigurationsSeite, FormularSpalte::RhythmusMsn);
    for (std::size_t m = 0; m < MsnZeilen; ++m) {
        k.MSN[m] = msn[m]->text();
        k.RhythmusMSN[m] = rhythmus[m]->text();
    }
    const QWidget& zuordnung = seiten_.Seite(Hauptseite::Zuordnung);
    const QWidget& berechtigungen = seiten_.Seite(Hauptseite::Berechtigungen);
    const QWidget& gebuehren = seiten_.Seite(Hauptseite::Gebuehren);
    const JeAnschluss<QLabel> bezeichnung = AnschlussSpalte<QLabel>(zuordnung, FormularSpalte::Bezeichnung);
    const JeAnschluss<QLabel> rufumleitung = AnschlussSpalte<QLabel>(zuordnung, FormularSpalte::Rufumleitung);
    const JeAnschluss<QLabel> berechtigung = AnschlussSpalte<QLabel>(berechtigungen, FormularSpalte::Berechtigung);
    const JeAnschluss<QLabel> dienst = AnschlussSpalte<QLabel>(berechtigungen, FormularSpalte::Dienst);
    const JeAnschluss<QLabel> einheiten = AnschlussSpalte<QLabel>(gebuehren, FormularSpalte::Einheiten);
    const JeAnschluss<QLabel> kosten = AnschlussSpalte<QLabel>(gebuehren, FormularSpalte::Kosten);
    // The clamp keeps the index inside the label columns: a count of zero or less gives no rows,
    // one above AnschlussZeilen gives AnschlussZeilen rows.
    for (int i = 0; i < std::clamp(a.AnzahlAnschluesse, 0, int(AnschlussZeilen)); ++i) {
        const auto zeile = std::size_t(i);
        // Extensions count from 1, the label columns from 0: i = 0 joins the values of extension 1
        // with the labels at index 0. This call returns the whole row, so the label texts must be
        // set after it.
        AnschlussDruckzeile z = AnschlussDruckzeileAusWerten(werte_, i + 1);
        z.Bezeichnung = bezeichnung[zeile]->text();
        z.Rufumleitung = rufumleitung[zeile]->text();
        z.Berechtigung = berechtigung[zeile]->text();
        z.Dienst = dienst[zeile]->text();
        z.Einheiten = einheiten[zeile]->text();
        z.Kosten = kosten[zeile]->text();
        k.Anschluesse.push_back(std::move(z));
    }
    k.EinheitenSumme = seiten_.Gebuehren().EinheitenSumme->text();
    k.KostenSumme = seiten_.Gebuehren().KostenSumme->text();

    // Taken in every mode, so also when a parameter-only print runs before the speed dials have
    // been read.
    a.Kurzwahlen = kurzwahl_.Druckzeilen();
    return a;
}
