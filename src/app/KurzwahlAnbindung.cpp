#include "KurzwahlAnbindung.h"

#include "settings/Einstellungen.h"
#include "KurzwahlSortierung.h"
#include "views/Seiten.h"
#include "ui_TabKurzwahlen.h"

#include "link/KurzwahlSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "model/FirmwareStufen.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int SpalteNr = 0;
constexpr int SpalteBezeichnung = 1;
constexpr int SpalteRufnummer = 2;
constexpr int SpalteAttribute = 3;
constexpr std::array<int, 4> Spaltenbreiten{30, 200, 125, 165};
// The raw attribute word lies under this role in the column "Nr.", because the column of
// attributes holds only a text made from it. As item data it moves with its row when the list is
// sorted.
constexpr int AttributRolle = Qt::UserRole;

// Cadence byte of an entry by the position in the drop-down list "Keiner", "Standard",
// "Rhytmus 1", "Rhytmus 2", "Rhytmus 3".
constexpr std::array<std::uint8_t, 5> RhythmusNachListe{3, 0, 1, 2, 4};

// Inverse of RhythmusNachListe: cadence 3 gives entry 0, cadence 0 gives entry 1. A byte that is
// not in the table, such as 7, gives -1.
int ListeNachRhythmus(std::uint8_t rhythmus)
{
    const auto* stelle = std::find(RhythmusNachListe.begin(), RhythmusNachListe.end(), rhythmus);
    return stelle == RhythmusNachListe.end() ? -1 : int(stelle - RhythmusNachListe.begin());
}

QString OhneKlammern(const QString& rufnummer)
{
    // Only a complete pair is removed: "<0301>" becomes "0301", while "<0301" stays as it is.
    if (rufnummer.size() >= 2 && rufnummer.startsWith(u'<') && rufnummer.endsWith(u'>'))
        return rufnummer.mid(1, rufnummer.size() - 2);
    return rufnummer;
}

QString NurZiffern(const QString& text)
{
    // The comparison with '0' to '9' is deliberate in its effect: digits of other scripts, which
    // QChar::isDigit would accept, are dropped as well.
    QString ziffern;
    for (const QChar z : text)
        if (z >= u'0' && z <= u'9')
            ziffern += z;
    return ziffern;
}

} // namespace

KurzwahlAnbindung::KurzwahlAnbindung(const Teile& teile)
    : seite_(teile.seite)
    , abbild_(teile.abbild)
    , anzeige_(teile.anzeige)
    , fuehrung_(teile.fuehrung)
    , iniDateiname_(teile.iniDateiname)
{
    // When the sequence calls this function it gets the number as the directory holds it at that
    // moment, including entries saved since the start, not a copy from construction.
    sequenz_ = std::make_unique<KurzwahlSequenz>(teile.fuehrung, teile.uebertragung, teile.anzeige, teile.antwort,
                                                 [this](int n) { return GespeicherteRufnummer(n); });
    connect(sequenz_.get(), &KurzwahlSequenz::eintragGelesen, this, &KurzwahlAnbindung::EintragGelesen);
    connect(sequenz_.get(), &KurzwahlSequenz::fertig, this, &KurzwahlAnbindung::lesenBeendet);

    // The slots connected below index these two arrays by the position of the box, so they are
    // filled first.
    kurzwahl_ = AnschlussSpalte<QCheckBox>(teile.seitenWidget, FormularSpalte::Kurzwahl);
    babyRuf_ = AnschlussSpalte<QCheckBox>(teile.seitenWidget, FormularSpalte::BabyRuf);
    ListeEinrichten();
    EinstellungenLesen();

    connect(seite_.KurzwahlListe, &QTreeWidget::itemClicked, this, &KurzwahlAnbindung::ListeClick);
    connect(seite_.KurzwahlListe->header(), &QHeaderView::sectionClicked, this,
            &KurzwahlAnbindung::ListeColumnClick);
    connect(seite_.WahlSperre, &QCheckBox::clicked, this, &KurzwahlAnbindung::WahlSperreClick);
    connect(seite_.KWRufnummer, &QLineEdit::textChanged, this, &KurzwahlAnbindung::KWRufnummerChange);
    connect(seite_.KurzwahlSpeichern, &QPushButton::clicked, this, &KurzwahlAnbindung::KurzwahlSpeichernClick);
}

KurzwahlAnbindung::~KurzwahlAnbindung() = default;

void KurzwahlAnbindung::ListeEinrichten()
{
    QTreeWidget& liste = *seite_.KurzwahlListe;
    // The list sorts itself by its own rules (empty entries last), never by the view's.
    liste.setSortingEnabled(false);
    // A header whose sections are not clickable emits no sectionClicked, and ListeColumnClick
    // would not be reached.
    liste.header()->setSectionsClickable(true);
    liste.header()->setSortIndicatorShown(false);
    for (int spalte = 0; spalte < int(Spaltenbreiten.size()); ++spalte)
        liste.setColumnWidth(spalte, Spaltenbreiten[spalte]);
}

void KurzwahlAnbindung::EinstellungenLesen()
{
    const Einstellungen einstellungen(iniDateiname_);
    for (int n = 1; n <= kKurzwahlAnzahl; ++n) {
        // Directory slots run from 1 to kKurzwahlAnzahl and slot 0 stays unused. The settings file
        // is asked with 300 added: speed dial 1 is 301, speed dial 12 is 312.
        Kurzwahl& k = verzeichnis_[std::size_t(n)];
        k = {einstellungen.KurzwahlRufnummer(300 + n), einstellungen.KurzwahlName(300 + n)};
        // Only the designation is shown now. The number column waits for EintragGelesen, since the
        // device may hold another number than the one stored here.
        if (QTreeWidgetItem* zeile = Zeile(n))
            zeile->setText(SpalteBezeichnung, k.bezeichnung);
    }
}

bool KurzwahlAnbindung::Lesen()
{
    if (abbild_.FirmwareNummer() < FirmwareErweitert || leseMarke_)
        return false;
    // Set before the read begins and not cleared again in this class, so a run asks for the list
    // at most once, even when the read ends early.
    leseMarke_ = true;
    // The entries come in code order; sorted otherwise, the list goes back to that order
    // (ascending by "Nr.") so that a click on "Nr." then turns it round.
    if (sortierSchluessel_ != 1)
        Sortieren(1, true);
    sortierSchluessel_ = 1;
    Starten();
    return true;
}

bool KurzwahlAnbindung::LesenLaeuft() const
{
    return lesenWartet_ || sequenz_->Laeuft();
}

void KurzwahlAnbindung::Starten()
{
    lesenWartet_ = true;
    fuehrung_.Einreihen({this, [this] {
        lesenWartet_ = false;
        sequenz_->KurzwahlAnfordern(0);
        return Ablauf();
    }});
}

void KurzwahlAnbindung::OnMainPageChange(int seite)
{
    if (seite != int(Hauptseite::Kurzwahlen))
        return;
    const bool vorhanden = abbild_.FirmwareNummer() >= FirmwareErweitert;
    seite_.KWBezeichnung->setEnabled(vorhanden);
    seite_.KWRufnummer->setEnabled(vorhanden);
    if (!vorhanden) {
        // A system without speed dials: nothing on the page may lead to a write.
        for (QWidget* w : std::initializer_list<QWidget*>{seite_.WahlSperre, seite_.KurzwahlRufRhytmus,
                                                          seite_.KurzwahlSpeichern})
            w->setEnabled(false);
        // The loop covers all boxes of the form, not just the first AnzahlAnschluesse() as
        // elsewhere.
        for (std::size_t i = 0; i < kurzwahl_.size(); ++i) {
            kurzwahl_[i]->setEnabled(false);
            babyRuf_[i]->setEnabled(false);
        }
        anzeige_.StatusMeldung(MeldungKurzwahlNichtVerfuegbar, ArtFehler);
        return;
    }
    // Called on each visit to the page; once a read has been asked for, Lesen just returns false.
    Lesen();
}

QString KurzwahlAnbindung::GespeicherteRufnummer(int n) const
{
    // A number outside 1 to kKurzwahlAnzahl gives an empty string instead of reaching outside the
    // directory.
    return n >= 1 && n <= kKurzwahlAnzahl ? verzeichnis_[std::size_t(n)].rufnummer : QString();
}

QString KurzwahlAnbindung::Bezeichnung(int n) const
{
    return n >= 1 && n <= kKurzwahlAnzahl ? verzeichnis_[std::size_t(n)].bezeichnung : QString();
}

std::vector<KurzwahlDruckzeile> KurzwahlAnbindung::Druckzeilen() const
{
    const QTreeWidget& liste = *seite_.KurzwahlListe;
    std::vector<KurzwahlDruckzeile> zeilen;
    for (int i = 0; i < liste.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = liste.topLevelItem(i);
        // A row whose entry has not been read yet has no data under the role, and toUInt turns
        // that into the attribute word 0.
        zeilen.push_back({z->text(SpalteNr), z->text(SpalteBezeichnung), z->text(SpalteRufnummer),
                          z->data(SpalteNr, AttributRolle).toUInt()});
    }
    return zeilen;
}

QTreeWidgetItem* KurzwahlAnbindung::Zeile(int n) const
{
    // Rows are found by their caption: sorting moves them.
    const QString code = KurzwahlCode(n);
    const QTreeWidget& liste = *seite_.KurzwahlListe;
    for (int i = 0; i < liste.topLevelItemCount(); ++i)
        if (QTreeWidgetItem* zeile = liste.topLevelItem(i); zeile->text(SpalteNr) == code)
            return zeile;
    // Null means there is no such row; the callers check for it before they touch the row.
    return nullptr;
}

int KurzwahlAnbindung::AnzahlAnschluesse() const
{
    // Callers use the result as a loop limit over kurzwahl_ and babyRuf_, so a count from the
    // image that is negative or larger than the form must not get through.
    return std::clamp(abbild_.AnzahlAnschluesse(), 0, int(kurzwahl_.size()));
}

void KurzwahlAnbindung::EintragGelesen(int nummer, const QString& rufnummer, quint32 attribute,
                                       const QString& attributText)
{
    QTreeWidgetItem* zeile = Zeile(nummer);
    if (!zeile)
        return;
    // Only the row changes. verzeichnis_ keeps the number last saved by the program, which
    // GespeicherteRufnummer hands to the sequence.
    zeile->setText(SpalteRufnummer, rufnummer);
    zeile->setData(SpalteNr, AttributRolle, attribute);
    zeile->setText(SpalteAttribute, attributText);
}

void KurzwahlAnbindung::ListeClick()
{
    const QTreeWidgetItem* zeile = seite_.KurzwahlListe->currentItem();
    // A click can also take the selection away while the row stays current, hence the separate
    // check of isSelected.
    if (!zeile || !zeile->isSelected() || abbild_.FirmwareNummer() < FirmwareErweitert)
        return;
    seite_.KWNummer->setText(zeile->text(SpalteNr));
    seite_.KWBezeichnung->setText(zeile->text(SpalteBezeichnung));
    // Setting the text triggers KWRufnummerChange. Brackets left in would be stripped there too,
    // but with a beep.
    seite_.KWRufnummer->setText(OhneKlammern(zeile->text(SpalteRufnummer)));

    const KurzwahlAttribute a = KurzwahlAttribute::AusWort(zeile->data(SpalteNr, AttributRolle).toUInt());
    // An unknown cadence leaves the drop-down list at its previous entry.
    if (const int eintrag = ListeNachRhythmus(a.Rhythmus); eintrag >= 0)
        seite_.KurzwahlRufRhytmus->setCurrentIndex(eintrag);
    const bool sperre = a.Wahlsperre != 0;
    seite_.WahlSperre->setChecked(sperre);
    for (int i = 0; i < AnzahlAnschluesse(); ++i) {
        kurzwahl_[i]->setEnabled(true);
        babyRuf_[i]->setEnabled(!sperre);
        // Bit i belongs to box i: a value of 0x05 ticks boxes 0 and 2 and clears the others.
        babyRuf_[i]->setChecked(a.Babyruf & (1u << i));
        kurzwahl_[i]->setChecked(a.Kurzwahl & (1u << i));
    }
    seite_.WahlSperre->setEnabled(true);
    seite_.KurzwahlRufRhytmus->setEnabled(true);
    seite_.KurzwahlSpeichern->setEnabled(true);
}

void KurzwahlAnbindung::WahlSperreClick()
{
    // Only the enabled state follows the lock. The ticks stay, so lifting the lock shows the
    // earlier choice again.
    for (int i = 0; i < AnzahlAnschluesse(); ++i)
        babyRuf_[i]->setEnabled(!seite_.WahlSperre->isChecked());
}

void KurzwahlAnbindung::KWRufnummerChange(const QString& text)
{
    const QString ziffern = NurZiffern(text);
    // setText below emits textChanged and enters this method a second time; that call finds digits
    // only and ends here. Typing "12a" thus becomes "12" with a single beep.
    if (ziffern == text)
        return;
    seite_.KWRufnummer->setText(ziffern);
    seite_.KWRufnummer->setCursorPosition(int(ziffern.size()));
    seite_.KWRufnummer->deselect();
    QApplication::beep();
}

void KurzwahlAnbindung::KurzwahlSpeichernClick()
{
    const QString code = seite_.KWNummer->text();
    const int n = code.mid(1, 2).toInt();
    QTreeWidgetItem* zeile = Zeile(n);
    if (!zeile)
        return;
    const QString bezeichnung = seite_.KWBezeichnung->text();
    const QString rufnummer = seite_.KWRufnummer->text();
    try {
        Einstellungen(iniDateiname_).KurzwahlSchreiben(300 + n, bezeichnung, rufnummer);
    } catch (const IniSchreibFehler& fehler) {
        // The entry still goes to the device: it is what the user asked for.
        anzeige_.StatusMeldung(MeldungEinstellungenSchreibenFehler, ArtFehler, fehler.Dateiname());
    }
    // From now on the device's number is compared with (and named after) this one.
    verzeichnis_[std::size_t(n)] = {rufnummer, bezeichnung};

    KurzwahlAttribute a;
    for (int i = 0; i < AnzahlAnschluesse(); ++i) {
        if (babyRuf_[i]->isChecked())
            a.Babyruf |= std::uint8_t(1u << i);
        if (kurzwahl_[i]->isChecked())
            a.Kurzwahl |= std::uint8_t(1u << i);
    }
    const int eintrag = seite_.KurzwahlRufRhytmus->currentIndex();
    a.Rhythmus = eintrag >= 0 && eintrag < int(RhythmusNachListe.size()) ? RhythmusNachListe[eintrag] : 0;
    a.Wahlsperre = seite_.WahlSperre->isChecked() ? 0xFF : 0x00;

    zeile->setText(SpalteBezeichnung, bezeichnung);
    zeile->setText(SpalteRufnummer, rufnummer);
    zeile->setData(SpalteNr, AttributRolle, a.Wort());
    zeile->setText(SpalteAttribute, KurzwahlAttributText(a, int(rufnummer.size())));

    fuehrung_.Einreihen({this, [this, n, rufnummer, a] { return sequenz_->KurzwahlSchreiben(n, rufnummer, a); }});
    emit kurzwahlGespeichert(n);
}

void KurzwahlAnbindung::ListeColumnClick(int spalte)
{
    static const std::array<QString, 3> sortierbar{QStringLiteral("Nr."), QStringLiteral("Bezeichnung"),
                                                   QStringLiteral("Rufnummer")};
    // The column is recognised by its caption. The attribute column is not among the sortable
    // ones, so a click on it changes nothing.
    const QString kopf = seite_.KurzwahlListe->headerItem()->text(spalte);
    const auto* stelle = std::find(sortierbar.begin(), sortierbar.end(), kopf);
    if (stelle == sortierbar.end())
        return;
    const int k = int(stelle - sortierbar.begin()) + 1;
    // A repeated click on the same column turns the order round. Clicking "Rufnummer" on an
    // unsorted list gives k = 3, ascending, key 3; the next click finds 3, sorts descending and
    // stores -3; a third finds -3 and sorts ascending again.
    const bool aufsteigend = sortierSchluessel_ != k;
    Sortieren(k, aufsteigend);
    sortierSchluessel_ = aufsteigend ? k : -k;
}

void KurzwahlAnbindung::Sortieren(int k, bool aufsteigend)
{
    QTreeWidget& liste = *seite_.KurzwahlListe;
    QList<QTreeWidgetItem*> zeilen;
    // takeTopLevelItem hands over ownership, so between here and addTopLevelItems the rows belong
    // to nobody else and each must go back into the list.
    while (liste.topLevelItemCount() > 0)
        zeilen.append(liste.takeTopLevelItem(0));
    const int spalte = k - 1;
    // The stable sort keeps rows with equal texts in their previous order: after sorting by "Nr.",
    // entries of the same designation stay in the order of their codes.
    std::stable_sort(zeilen.begin(), zeilen.end(), [spalte, k, aufsteigend](const auto* a, const auto* b) {
        return KurzwahlZeileVorher(a->text(spalte), b->text(spalte), k, aufsteigend);
    });
    liste.addTopLevelItems(zeilen);
}
