/*
 * Edits the parameters of one extension at a time, with one set of controls serving all of them. A
 * change runs through OnabAuswahlChange, which stores the controls into the working values and the
 * image, colours the changed cells of the overview and then loads the controls again.
 * GewaehlterAnschluss names the extension whose values the controls hold and may lag behind the
 * selection list until the store is done. It counts from 0, whereas the records and the image
 * count from 1.
 */
#include "views/AnschlussParameter.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "model/FirmwareStufen.h"
#include "model/Wertetabellen.h"
#include "resources/Meldungen.h"
#include "views/AnklopfenListe.h"
#include "views/Eingabehilfen.h"
#include "views/Farben.h"
#include "model/ParameterKodierung.h"
#include "views/Uebersicht.h"
#include "model/UebersichtTexte.h"

#include "ui_abParametrierung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

void TextSetzen(QLineEdit* feld, const QString& text)
{
    // Only a real change moves the cursor, so reloading while the user types is harmless.
    if (feld->text() != text)
        feld->setText(text);
}

// A combo box shows "no selection" as -1, which an unsigned byte cannot hold; BedingungKeine
// stands for it in the working values.
int Position(std::uint8_t bedingung)
{
    return bedingung == BedingungKeine ? -1 : bedingung;
}

} // namespace

AnschlussParameter::AnschlussParameter(const Ui::abParametrierung& seite, KonfigurationsAbbild& abbild,
                                         Anschlusswerte& werte, Uebersicht& uebersicht,
                                         std::function<QLabel*(int k)> einheitenLabel,
                                         std::function<bool()> ruhezustand)
    : abbild_(abbild), werte_(werte), uebersicht_(uebersicht),
      einheitenLabel_(std::move(einheitenLabel)), ruhezustand_(std::move(ruhezustand)),
      abAuswahl_(seite.abAuswahl),
      gebuehrenImpuls_(seite.GebuehrenImpuls),
      spontaneAmtsholung_(seite.SpontaneAmtsholung),
      berechtigungsAuswahl_(seite.BerechtigungsAuswahl),
      dienstAuswahl_(seite.DienstAuswahl),
      gebuehrenEinheiten_(seite.GebuehrenEinheiten),
      pin_(seite.PIN),
      rufumleitung_(seite.Rufumleitung),
      comboBoxRufUmleitung_(seite.ComboBoxRufUmleitung),
      listBoxAnklopfen_(seite.ListBoxAnklopfen),
      anklopfen_(std::make_unique<AnklopfenListe>(listBoxAnklopfen_, abbild, werte, uebersicht))
{
    // The validators are owned by their fields, so they need no cleanup here.
    gebuehrenEinheiten_->setValidator(new EinheitenValidator(gebuehrenEinheiten_));
    pin_->setValidator(PINValidator(pin_));
    rufumleitung_->setValidator(ZiffernValidator(rufumleitung_));
    Verdrahten();
}

// Defined here because unique_ptr can only delete AnklopfenListe where that type is complete.
AnschlussParameter::~AnschlussParameter() = default;

void AnschlussParameter::Verdrahten()
{
    // This signal also fires when code changes the index, which is why AnlageAnpassen blocks it.
    QObject::connect(abAuswahl_, &QComboBox::currentIndexChanged, &kontext_,
                     [this] { OnabAuswahlChange(); });
    const auto uebernehmen = [this] { OnabAuswahlChange(); };
    for (QCheckBox* box : {gebuehrenImpuls_, spontaneAmtsholung_}) {
        BeimVerlassen(box, &kontext_, uebernehmen);
        // clicked comes from the user only; the setChecked calls in AnschlussParameterLaden do not
        // emit it and so start no store.
        QObject::connect(box, &QCheckBox::clicked, &kontext_, uebernehmen);
    }
    for (QComboBox* liste : {berechtigungsAuswahl_, dienstAuswahl_, comboBoxRufUmleitung_}) {
        BeimVerlassen(liste, &kontext_, uebernehmen);
        QObject::connect(liste, &QComboBox::activated, &kontext_, uebernehmen);
    }
    for (QLineEdit* feld : {gebuehrenEinheiten_, pin_, rufumleitung_}) {
        BeimVerlassen(feld, &kontext_, uebernehmen);
        QObject::connect(feld, &QLineEdit::returnPressed, &kontext_, uebernehmen);
    }
    // Every edit of the target is stored at once. The condition list follows what the
    // field now names first, so that an own extension is stored with its condition
    // rather than not at all.
    QObject::connect(rufumleitung_, &QLineEdit::textEdited, &kontext_, [this] {
        RufumleitungChange();
        OnabAuswahlChange();
    });
}

// The order matters. When the list moves from position 0 to 2, the controls still hold the values
// of k = 1 and are stored there; only then does GewaehlterAnschluss become 2 and k = 3 get loaded.
// When the list has not moved, the same extension is stored and shown again.
void AnschlussParameter::OnabAuswahlChange()
{
    AnschlussParameterUebernehmen();
    werte_.GewaehlterAnschluss = std::max(0, abAuswahl_->currentIndex());
    AnschlussParameterLaden();
}

void AnschlussParameter::AnschlussParameterLaden()
{
    // An empty list reports index -1, which is raised to 0, so k is at least 1.
    const int k = std::max(0, abAuswahl_->currentIndex()) + 1;
    const auto i = std::size_t(k);
    gebuehrenImpuls_->setChecked(werte_.Gebuehrenimpuls[i]);
    spontaneAmtsholung_->setChecked(werte_.SpontaneAmtsholung[i]);
    {
        const QSignalBlocker sperre1(berechtigungsAuswahl_);
        const QSignalBlocker sperre2(dienstAuswahl_);
        berechtigungsAuswahl_->setCurrentIndex(werte_.Berechtigung[i]);
        dienstAuswahl_->setCurrentIndex(werte_.Dienst[i]);
    }
    // The text of the units label takes precedence; the working value serves when there is no
    // label.
    const QLabel* einheiten = einheitenLabel_ ? einheitenLabel_(k) : nullptr;
    TextSetzen(gebuehrenEinheiten_, einheiten ? einheiten->text().trimmed()
                                              : QString::number(werte_.Einheiten[i]));
    {
        const QSignalBlocker sperre(rufumleitung_);
        // The target comes from the overview, so typed text that was refused by the store gives
        // way to the last accepted one.
        TextSetzen(rufumleitung_, uebersicht_.UmleitungZiel(k)->text());
    }
    // Has to follow the target, because it reads the field just filled.
    UmleitungsBedingungLaden();
    TextSetzen(pin_, werte_.PIN[i]);
    anklopfen_->Aufbauen(k);
}

// Sets the condition list to match the target field. Firmware below FirmwareErweitert leaves it
// untouched.
void AnschlussParameter::UmleitungsBedingungLaden()
{
    if (abbild_.FirmwareNummer() < FirmwareErweitert)
        return;
    const int k = std::max(0, abAuswahl_->currentIndex()) + 1;
    const QString ziel = rufumleitung_->text();
    const QSignalBlocker sperre(comboBoxRufUmleitung_);
    if (!ziel.isEmpty())
        comboBoxRufUmleitung_->setCurrentIndex(Position(werte_.UmleitungsBedingung[std::size_t(k)]));
    // The condition only means something for an own extension.
    comboBoxRufUmleitung_->setEnabled(IstInternesZiel(ziel, abbild_.AnzahlAnschluesse()));
}

// Writes to the extension in GewaehlterAnschluss, not to the one selected in the list. Most values
// are compared first, so that only real changes are coloured; PIN and call-waiting masks are
// written each time.
void AnschlussParameter::AnschlussParameterUebernehmen()
{
    const int k = werte_.GewaehlterAnschluss + 1;
    // Before the first base block, or for a port the system does not have, there is no
    // record to write.
    if (k > abbild_.AnzahlAnschluesse())
        return;
    const auto i = std::size_t(k);

    if (gebuehrenImpuls_->isChecked() != werte_.Gebuehrenimpuls[i]) {
        werte_.Gebuehrenimpuls[i] = gebuehrenImpuls_->isChecked();
        abbild_.GebuehrenimpulsSetzen(k, werte_.Gebuehrenimpuls[i]);
        uebersicht_.Impuls(k).Zeigen(1, 1, werte_.Gebuehrenimpuls[i], FarbeGeaendert);
    }
    const int berechtigung = berechtigungsAuswahl_->currentIndex();
    // Index -1 means nothing is selected, and the stored value is kept. The same holds for the
    // service below.
    if (berechtigung >= 0 && berechtigung != werte_.Berechtigung[i]) {
        werte_.Berechtigung[i] = std::uint8_t(berechtigung);
        abbild_.BerechtigungSetzen(k, werte_.Berechtigung[i]);
        LabelZeigen(uebersicht_.Berechtigung(k), BerechtigungsText(werte_.Berechtigung[i]),
                    FarbeGeaendert);
    }
    const int dienst = dienstAuswahl_->currentIndex();
    if (dienst >= 0 && dienst != werte_.Dienst[i]) {
        werte_.Dienst[i] = std::uint8_t(dienst);
        abbild_.DienstSetzen(k, werte_.Dienst[i]);
        LabelZeigen(uebersicht_.Dienst(k), DienstText(werte_.Dienst[i]), FarbeGeaendert);
    }
    EinheitenUebernehmen(k);
    UmleitungUebernehmen(k);
    PINUebernehmen(k);
    if (spontaneAmtsholung_->isChecked() != werte_.SpontaneAmtsholung[i]) {
        werte_.SpontaneAmtsholung[i] = spontaneAmtsholung_->isChecked();
        abbild_.SpontaneAmtsholungSetzen(k, werte_.SpontaneAmtsholung[i]);
        uebersicht_.Amtsholung(k).Zeigen(1, 1, werte_.SpontaneAmtsholung[i], FarbeGeaendert);
    }
    // Clicks in the call-waiting list change only the working masks; here they reach the image.
    abbild_.AnklopfenAnschluesseSetzen(k, werte_.AnklopfenAnschluesse[i]);
    abbild_.AnklopfenMSNSetzen(k, werte_.AnklopfenMSN[i]);
}

void AnschlussParameter::EinheitenUebernehmen(int k)
{
    const std::uint16_t einheiten = EinheitenWert(gebuehrenEinheiten_->text());
    // A reference, so the assignment below updates the working value itself.
    int& angezeigt = werte_.Einheiten[std::size_t(k)];
    // Compares the parsed value, not the text; another spelling of the same number writes nothing.
    if (einheiten == angezeigt)
        return;
    angezeigt = einheiten;
    abbild_.EinheitenSetzen(k, einheiten);
    if (einheitenLabel_)
        LabelZeigen(einheitenLabel_(k), gebuehrenEinheiten_->text(), FarbeGeaendert);
}

// Stores target and condition together, since either one alone may have changed.
void AnschlussParameter::UmleitungUebernehmen(int k)
{
    const auto i = std::size_t(k);
    const QString ziel = rufumleitung_->text();
    const int position = comboBoxRufUmleitung_->currentIndex();
    // Older firmware has its condition list disabled, so its position must not count as a change.
    const bool bedingungGeaendert = abbild_.FirmwareNummer() >= FirmwareErweitert
                                    && position != Position(werte_.UmleitungsBedingung[i]);
    if (ziel == werte_.UmleitungsText[i] && !bedingungGeaendert)
        return;
    const KennungsAenderung kennung = UmleitungSchreiben(abbild_, k, ziel, position);
    // What was not stored stays as it was, so that the pages show what "Konfigurieren"
    // would send.
    if (kennung.art == KennungsAenderung::NichtGespeichert)
        return;
    // Updated only after the image took the target. After a refusal the old text remains, so the
    // next store sees a difference and tries again.
    werte_.UmleitungsText[i] = ziel;
    // The reverse of Position: -1 becomes BedingungKeine again.
    werte_.UmleitungsBedingung[i] = position < 0 ? BedingungKeine : std::uint8_t(position);

    QLabel* zielLabel = uebersicht_.UmleitungZiel(k);
    // A change of the condition alone leaves the target's colour as it was.
    if (zielLabel->text() != ziel)
        LabelZeigen(zielLabel, ziel, FarbeGeaendert);
    if (kennung.art == KennungsAenderung::Leeren)
        LabelZeigen(uebersicht_.UmleitungKennung(k), QString(), FarbeAbbild);
    else if (kennung.art == KennungsAenderung::Setzen)
        LabelZeigen(uebersicht_.UmleitungKennung(k), kennung.text, FarbeGeaendert);
}

void AnschlussParameter::PINUebernehmen(int k)
{
    const QString pin = PINAuffuellen(pin_->text());
    // The field shows the filled-up PIN at once, so the user sees what is stored.
    TextSetzen(pin_, pin);
    // The working copy keeps at most four characters, and the next load puts these into the field.
    werte_.PIN[std::size_t(k)] = pin.left(4);
    abbild_.PINSetzen(k, pin);
}

// Runs on each edit of the target, before the store. As soon as the text names an own extension,
// the condition is set to BedingungSofort; any other text clears and disables it. Outside the idle
// state nothing happens.
void AnschlussParameter::RufumleitungChange()
{
    if (!ruhezustand_() || abbild_.FirmwareNummer() < FirmwareErweitert)
        return;
    // The label belongs to the extension being edited, so it is found through GewaehlterAnschluss.
    QLabel* kennung = uebersicht_.UmleitungKennung(werte_.GewaehlterAnschluss + 1);
    const QSignalBlocker sperre(comboBoxRufUmleitung_);
    if (IstInternesZiel(rufumleitung_->text(), abbild_.AnzahlAnschluesse())) {
        comboBoxRufUmleitung_->setEnabled(true);
        comboBoxRufUmleitung_->setCurrentIndex(BedingungSofort);
        LabelZeigen(kennung, Meldung(MeldungSofort), FarbeGeaendert);
    } else {
        comboBoxRufUmleitung_->setEnabled(false);
        comboBoxRufUmleitung_->setCurrentIndex(-1);
        LabelZeigen(kennung, QString(), FarbeAbbild);
    }
}

// Fits the selection list to the number of extensions in the image. The fields are not reloaded
// here, so AnschlussParameterLaden must run before the next store if the selection has moved.
void AnschlussParameter::AnlageAnpassen()
{
    const int anzahl = abbild_.AnzahlAnschluesse();
    {
        // Removing entries can shift the current index, and the signal would store the controls
        // halfway through the rebuild.
        const QSignalBlocker sperre(abAuswahl_);
        const int position = abAuswahl_->currentIndex();
        // Entries are dropped or added at the end only, so the remaining positions keep their
        // meaning: going from 4 to 8 adds k = 5 to 8.
        while (abAuswahl_->count() > anzahl)
            abAuswahl_->removeItem(abAuswahl_->count() - 1);
        for (int k = abAuswahl_->count() + 1; k <= anzahl; ++k)
            abAuswahl_->addItem(Meldung(MeldungAnschlussNummer, Nebenstellennummer(k)));
        // A position beyond the new end falls back to the first entry, for example 6 when only 4
        // extensions are left.
        abAuswahl_->setCurrentIndex(position >= 0 && position < anzahl ? position : 0);
    }
    // The extension being edited must be one the system has.
    werte_.GewaehlterAnschluss = std::max(0, abAuswahl_->currentIndex());
    const bool erweitert = abbild_.FirmwareNummer() >= FirmwareErweitert;
    // Only the disabling is done here; whether newer firmware enables the list depends on the
    // target and is decided in UmleitungsBedingungLaden.
    if (!erweitert)
        comboBoxRufUmleitung_->setEnabled(false);
    listBoxAnklopfen_->setEnabled(abbild_.FirmwareNummer() >= FirmwareAnklopfen);
}
