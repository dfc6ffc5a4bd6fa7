/*
 * Edits one MSN at a time in a cycle of commit, switch and load. Each notification of the controls
 * ends in OnMSNAuswahlChange, which first writes the fields to the MSN held in GewaehlteMSN, then
 * takes over the selection and refills the fields. A commit writes to the image and compares with
 * the values last shown, kept in the working values or in the overview labels, to decide what
 * turns red. List positions count from 0, while MSNs and extensions count from 1 in the image and
 * the working values.
 */
#include "views/GrundParameter.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "model/FirmwareStufen.h"
#include "model/Wertetabellen.h"
#include "resources/Meldungen.h"
#include "views/Eingabehilfen.h"
#include "views/Farben.h"
#include "views/Uebersicht.h"
#include "model/UebersichtTexte.h"

#include "ui_MSNParametrierung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// "Intern (Musik)", "Aus", then one entry per extension.
constexpr int PositionMusik = 0;
constexpr int PositionErsteNebenstelle = 2;
constexpr int NummerHoechstlaenge = 14;

} // namespace

GrundParameter::GrundParameter(const Ui::MSNParametrierung& seite, const QWidget& seitenWidget,
                               KonfigurationsAbbild& abbild, Anschlusswerte& werte, Uebersicht& uebersicht)
    : abbild_(abbild), werte_(werte), uebersicht_(uebersicht),
      messageOnHold_(seite.ComboBoxMessageOnHold),
      msnAuswahl_(seite.MSNAuswahl),
      telefonNummer_(seite.TelefonNummer),
      rufRhytmus_(seite.ComboBoxRufRhytmus),
      zuordnung_(AnschlussSpalte<QCheckBox>(seitenWidget, FormularSpalte::Zuordnung))
{
    // The line edit does not own a validator by itself; passing it as parent ties the two
    // lifetimes together.
    telefonNummer_->setValidator(ZiffernValidator(telefonNummer_));
    messageOnHold_->setCurrentIndex(-1);
    rufRhytmus_->setCurrentIndex(-1);
    Verdrahten();
}

void GrundParameter::Verdrahten()
{
    QObject::connect(msnAuswahl_, &QComboBox::currentIndexChanged, &kontext_,
                     [this] { OnMSNAuswahlChange(); });
    // With the selection unchanged, the same handler commits and reloads the current MSN, so the
    // field then shows the number as it was stored.
    const auto uebernehmen = [this] { OnMSNAuswahlChange(); };
    BeimVerlassen(telefonNummer_, &kontext_, uebernehmen);
    QObject::connect(telefonNummer_, &QLineEdit::returnPressed, &kontext_, uebernehmen);
    for (QCheckBox* box : zuordnung_) {
        BeimVerlassen(box, &kontext_, uebernehmen);
        QObject::connect(box, &QCheckBox::clicked, &kontext_, uebernehmen);
    }
    // The two lists have no commit of their own in the classic program; committing the
    // user's choice at once keeps it from being lost when the page is shown again.
    for (QComboBox* liste : {messageOnHold_, rufRhytmus_}) {
        BeimVerlassen(liste, &kontext_, uebernehmen);
        QObject::connect(liste, &QComboBox::activated, &kontext_, uebernehmen);
    }
}

void GrundParameter::OnMSNAuswahlChange()
{
    // The commit must come before GewaehlteMSN moves on, as the list already shows the new choice.
    // Going from index 2 to 5 writes the fields to MSN 3, then loads MSN 6; the other order would
    // write the old fields to MSN 6.
    GrundParameterUebernehmen();
    werte_.GewaehlteMSN = std::max(0, msnAuswahl_->currentIndex());
    GrundParameterLaden();
}

void GrundParameter::GrundParameterLaden()
{
    const int s = std::max(0, msnAuswahl_->currentIndex());
    const int m = s + 1;
    const QSignalBlocker sperre1(messageOnHold_);
    const QSignalBlocker sperre2(rufRhytmus_);
    // Music takes precedence over a message source. Otherwise source 0 selects "Aus" at position
    // 1, and source 3 selects position 4, the third extension.
    messageOnHold_->setCurrentIndex(abbild_.MusicOnHold() ? PositionMusik
                                                          : abbild_.MessageOnHold() + 1);
    if (abbild_.FirmwareNummer() >= FirmwareErweitert) {
        const int position = RhythmusPosition(abbild_.RufRhythmus(m));
        if (position >= 0)
            rufRhytmus_->setCurrentIndex(position);
    }
    // The number comes from the overview label, the same text that NummerUebernehmen compares
    // with.
    telefonNummer_->setText(uebersicht_.MSN(m)->text());
    ZuordnungLaden();
}

void GrundParameter::ZuordnungLaden()
{
    const auto m = std::size_t(std::max(0, msnAuswahl_->currentIndex()) + 1);
    // setChecked does not emit clicked, so filling the boxes starts no commit.
    for (int k = 1; k <= abbild_.AnzahlAnschluesse(); ++k)
        zuordnung_[std::size_t(k - 1)]->setChecked(werte_.Zuordnung[m][std::size_t(k)]);
}

void GrundParameter::GrundParameterUebernehmen()
{
    // Before the first base block there is no system to write to.
    if (abbild_.AnzahlAnschluesse() == 0)
        return;
    // Taken from GewaehlteMSN and not from the list, which may already have moved to another MSN.
    const int m = werte_.GewaehlteMSN + 1;
    MessageOnHoldUebernehmen();
    // The cadence goes first because NummerUebernehmen reads it back from the image to mark its
    // label.
    RhythmusUebernehmen(m);
    NummerUebernehmen(m);
    ZuordnungUebernehmen(m);
}

void GrundParameter::MessageOnHoldUebernehmen()
{
    const int position = messageOnHold_->currentIndex();
    // Reverses the mapping of the load: position 1 stores 0 and position 4 stores 3. Choosing
    // music leaves the stored source as it is.
    if (position > PositionMusik)
        abbild_.MessageOnHoldSetzen(std::uint8_t(position - 1));
    if (abbild_.MessageOnHold() != werte_.MessageOnHoldAngezeigt) {
        const std::uint8_t quelle = abbild_.MessageOnHold();
        LabelZeigen(uebersicht_.MessageOnHold(),
                    quelle == 0 ? Meldung(MeldungMessageOnHoldNein)
                                : Meldung(MeldungAnschlussNummer, Nebenstellennummer(quelle)),
                    FarbeGeaendert);
        werte_.MessageOnHoldAngezeigt = quelle;
    }
    abbild_.MusicOnHoldSetzen(position == PositionMusik);
    if (abbild_.MusicOnHold() != werte_.MusicOnHoldAngezeigt) {
        LabelZeigen(uebersicht_.MusicOnHold(), JaNeinText(abbild_.MusicOnHold()), FarbeGeaendert);
        werte_.MusicOnHoldAngezeigt = abbild_.MusicOnHold();
    }
}

void GrundParameter::RhythmusUebernehmen(int m)
{
    const int position = rufRhytmus_->currentIndex();
    // A list without a selection has position -1, which must not index the code table; the image
    // then keeps its cadence.
    if (abbild_.FirmwareNummer() >= FirmwareErweitert && position >= 0)
        abbild_.RufRhythmusSetzen(m, RhythmusCodeJePosition[std::size_t(position)]);
}

void GrundParameter::NummerUebernehmen(int m)
{
    const QString nummer = telefonNummer_->text().left(NummerHoechstlaenge);
    QLabel* label = uebersicht_.MSN(m);
    if (nummer != label->text())
        LabelZeigen(label, nummer, FarbeGeaendert);
    // The cadence label is only touched for an MSN that has a number.
    const std::uint8_t code = abbild_.RufRhythmus(m);
    if (!nummer.isEmpty() && code != werte_.RhythmusAngezeigt[std::size_t(m)])
        LabelZeigen(uebersicht_.Rhythmus(m), RhythmusName(code), FarbeGeaendert);
    abbild_.MSNSetzen(m, nummer);
}

void GrundParameter::ZuordnungUebernehmen(int m)
{
    std::uint8_t maske = 0;
    // Bit k - 1 stands for extension k, so boxes 1 and 3 give mask 5. Bits beyond the present
    // extensions stay 0.
    for (int k = 1; k <= abbild_.AnzahlAnschluesse(); ++k) {
        const bool klingelt = zuordnung_[std::size_t(k - 1)]->isChecked();
        if (klingelt)
            maske |= std::uint8_t(1U << (k - 1));
        bool& angezeigt = werte_.Zuordnung[std::size_t(m)][std::size_t(k)];
        if (klingelt != angezeigt) {
            angezeigt = klingelt;
            uebersicht_.ZuordnungMatrix().Zeigen(m, k, klingelt, FarbeGeaendert);
        }
    }
    abbild_.MSNZuordnungSetzen(m, maske);
}

void GrundParameter::AnlageAnpassen()
{
    const int anzahl = abbild_.AnzahlAnschluesse();
    {
        const QSignalBlocker sperre(messageOnHold_);
        // Saved first, because removing the current entry makes the list move its selection.
        const int position = messageOnHold_->currentIndex();
        while (messageOnHold_->count() > PositionErsteNebenstelle + anzahl)
            messageOnHold_->removeItem(messageOnHold_->count() - 1);
        // Adds only the missing extensions: a list of 6 entries already holds four, so for eight
        // the loop starts at k = 5.
        for (int k = messageOnHold_->count() - PositionErsteNebenstelle + 1; k <= anzahl; ++k)
            messageOnHold_->addItem(Meldung(MeldungAnschlussNummer, Nebenstellennummer(k)));
        // A choice that was cut off becomes no selection instead of sliding to a neighbouring
        // extension.
        messageOnHold_->setCurrentIndex(position < messageOnHold_->count() ? position : -1);
    }
    for (int k = 1; k <= KonfigurationsAbbild::MaxAnschluesse; ++k)
        zuordnung_[std::size_t(k - 1)]->setEnabled(k <= anzahl);
    rufRhytmus_->setEnabled(abbild_.FirmwareNummer() >= FirmwareErweitert);
}
