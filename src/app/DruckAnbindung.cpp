#include "DruckAnbindung.h"

#include "KurzwahlAnbindung.h"
#include "PdfDateiDialog.h"
#include "views/Seiten.h"
#include "ui_TabINIDatei.h"
#include "ui_TabParametrierung.h"

#include "model/Anschlusswerte.h"
#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"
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

namespace {

QString Beschriftung(const QWidget& seite, const QString& name)
{
    const auto* feld = seite.findChild<const QLabel*>(name);
    return feld ? feld->text() : QString();
}

} // namespace

DruckAnbindung::DruckAnbindung(const Teile& teile)
    : seiten_(teile.seiten), abbild_(teile.abbild), werte_(teile.werte), ansicht_(teile.ansicht),
      kurzwahl_(teile.kurzwahl), anzeige_(teile.anzeige), fenster_(teile.fenster), version_(teile.version),
      menu_(std::make_unique<QMenu>(&teile.fenster))
{
    pdfAbfrage_ = [this] { return PdfDateiErfragen(fenster_); };
    MenuAufbauen();
    connect(seiten_.Parametrierung().DruckenButton, &QPushButton::clicked, this, &DruckAnbindung::DruckenButtonClick);
    connect(&kurzwahl_, &KurzwahlAnbindung::lesenBeendet, this, &DruckAnbindung::KurzwahlenGelesen);
}

DruckAnbindung::~DruckAnbindung() = default;

void DruckAnbindung::MenuAufbauen()
{
    menu_->setObjectName(QStringLiteral("DruckMenu"));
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
    menu_->popup(knopf->mapToGlobal(knopf->rect().bottomLeft()));
}

void DruckAnbindung::PdfStarten(DruckModus modus)
{
    // The dialog has given the name its extension and asked before replacing a file: a name
    // changed here would write where nobody was asked.
    const QString datei = pdfAbfrage_();
    if (datei.isEmpty())
        return;
    DruckStarten(modus, datei);
}

void DruckAnbindung::DruckStarten(DruckModus modus, const QString& pdfDatei)
{
    druckModus_ = modus;
    pdfDatei_ = pdfDatei;
    // Pending edits of the parameter editors go to the overview labels the report prints,
    // whichever sub-page is shown, as for "Konfigurieren".
    ansicht_.ParameterUebernehmen(seiten_.ParametrierungPageControl().currentWidget());
    anzeige_.SteuerelementeFreigeben(false);
    const bool ohneKurzwahlen = modus == DruckModus::Parametrierung || abbild_.FirmwareNummer() < FirmwareErweitert;
    if (ohneKurzwahlen || kurzwahl_.Gelesen()) {
        DruckAusgeben();
        anzeige_.SteuerelementeFreigeben(true);
        return;
    }
    // The controls stay off until the last entry has arrived; then the read gives them
    // back and the print follows.
    druckNachKurzwahlen_ = true;
    if (!kurzwahl_.LesenLaeuft())
        kurzwahl_.Lesen();
}

void DruckAnbindung::KurzwahlenGelesen(bool vollstaendig)
{
    if (!std::exchange(druckNachKurzwahlen_, false))
        return;
    // A read cut short has its error in the status line; half a list is not printed.
    if (vollstaendig)
        DruckAusgeben();
}

void DruckAnbindung::DruckAusgeben()
{
    const DruckAuftrag auftrag = AuftragBauen();
    if (!pdfDatei_.isEmpty()) {
        QPdfWriter pdf(pdfDatei_);
        pdf.setResolution(300);
        if (!::DruckAusgeben(pdf, auftrag))
            anzeige_.StatusMeldung(MeldungDruckenFehler, ArtFehler,
                                   QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(pdfDatei_));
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
    const QWidget& konfiguration = seiten_.Seite(Hauptseite::Konfiguration);
    const auto text = [&konfiguration](const char* name) { return Beschriftung(konfiguration, QString::fromLatin1(name)); };
    k.Protokoll = text("Protokoll");
    k.Anschlussart = text("Anschlussart");
    k.S0Extern = text("S0Extern");
    k.S0Intern = text("S0Intern");
    k.AbSchnittstellen = text("abSchnittstellen");
    k.Firmware = text("Firmware");
    k.MusicOnHold = text("MusicOnHold");
    k.MessageOnHold = text("MessageOnHold");
    for (int m = 0; m < 10; ++m) {
        k.MSN[m] = Beschriftung(konfiguration, QStringLiteral("MSN%1").arg(m));
        k.RhythmusMSN[m] = Beschriftung(konfiguration, QStringLiteral("RhytmusMSN%1").arg(m));
    }
    const QWidget& zuordnung = seiten_.Seite(Hauptseite::Zuordnung);
    const QWidget& berechtigungen = seiten_.Seite(Hauptseite::Berechtigungen);
    const QWidget& gebuehren = seiten_.Seite(Hauptseite::Gebuehren);
    for (int i = 1; i <= std::clamp(a.AnzahlAnschluesse, 0, 8); ++i) {
        const QString nr = QString::number(Nebenstellennummer(i));
        AnschlussDruckzeile z = AnschlussDruckzeileAusWerten(werte_, i);
        z.Bezeichnung = Beschriftung(zuordnung, QStringLiteral("Bezeichnung%1a").arg(nr));
        z.Rufumleitung = Beschriftung(zuordnung, QStringLiteral("Rufumleitung") + nr);
        z.Berechtigung = Beschriftung(berechtigungen, QStringLiteral("Berechtigung") + nr);
        z.Dienst = Beschriftung(berechtigungen, QStringLiteral("Dienst") + nr);
        z.Einheiten = Beschriftung(gebuehren, QStringLiteral("Einheiten") + nr);
        z.Kosten = Beschriftung(gebuehren, QStringLiteral("Kosten") + nr);
        k.Anschluesse.push_back(std::move(z));
    }
    k.EinheitenSumme = Beschriftung(gebuehren, QStringLiteral("EinheitenSumme"));
    k.KostenSumme = Beschriftung(gebuehren, QStringLiteral("KostenSumme"));

    a.Kurzwahlen = kurzwahl_.Druckzeilen();
    return a;
}
