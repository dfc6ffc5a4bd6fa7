/*
 * Fills the list for one extension and carries a click through to the working masks and the
 * overview matrix. Aufbauen remembers the extension in s_, and later clicks apply to it, so it
 * must run again whenever another extension is chosen.
 */
#include "views/AnklopfenListe.h"

#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "views/AnklopfenDelegate.h"
#include "model/AnklopfenEintraege.h"
#include "views/Farben.h"
#include "views/Uebersicht.h"

#include <QLabel>
#include <QListWidget>

AnklopfenListe::AnklopfenListe(QListWidget* liste, const KonfigurationsAbbild& abbild,
                                 Anschlusswerte& werte, Uebersicht& uebersicht)
    : liste_(liste), abbild_(abbild), werte_(werte), uebersicht_(uebersicht)
{
    liste_->setItemDelegate(new AnklopfenDelegate(liste_));
    liste_->setUniformItemSizes(true);
    // Using kontext_ as the receiver ends the connection when this object is destroyed, although
    // the list widget may live on.
    QObject::connect(liste_, &QListWidget::itemClicked, &kontext_,
                     [this](QListWidgetItem* eintrag) { ListBoxAnklopfenClick(eintrag); });
}

void AnklopfenListe::Aufbauen(int s)
{
    s_ = s;
    liste_->clear();
    liste_->addItems(AnklopfenEintraege(werte_, s, abbild_.AnzahlAnschluesse(),
                                        [this](int m) { return uebersicht_.MSN(m)->text(); }));
}

void AnklopfenListe::ListBoxAnklopfenClick(QListWidgetItem* eintrag)
{
    if (!eintrag)
        return;
    // The text is toggled first, because the call below takes the entry's name from it with the
    // flag cut off.
    eintrag->setText(EintragUmschalten(eintrag->text()));
    liste_->setCurrentItem(eintrag);
    AnklopfenUmschalten(werte_, s_, abbild_.AnzahlAnschluesse(), eintrag->text().mid(1),
                        [this](bool msn, int spalte, bool gesetzt) {
                            // The callback says which of the two matrices is meant; the column
                            // comes from it, the row is the extension.
                            KastenBild& matrix = msn ? uebersicht_.AnklopfenMSNMatrix()
                                                     : uebersicht_.AnklopfenAnschlussMatrix();
                            matrix.Zeigen(spalte, s_, gesetzt, FarbeGeaendert);
                        });
}
