#include "GebuehrenAnbindung.h"

#include "settings/Einstellungen.h"
#include "settings/ProgrammPfade.h"
#include "views/Seiten.h"
#include "ui_TabGebuehren.h"
#include "ui_TabGebuehrenAufteilung.h"

#include "charges/Gebuehrenabrechnung.h"
#include "charges/TortenLader.h"
#include "charges/TortenStuecke.h"
#include "link/SequenzAnzeige.h"
#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"
#include "model/Nebenstellen.h"
#include "resources/Meldungen.h"
#include "views/Farben.h"
#include "views/FormularSpalten.h"
#include "views/KonfigurationsAnsicht.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

// After each pass of an unattended reading the window stays this many ticks, so that the
// user sees the result before it goes to the tray.
constexpr int SchliessTicks = 3;

void Zeigen(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

// The chart fills the form's placeholder and takes over its name; without its module the
// placeholder says why there is no chart.
std::optional<Torte> DiagrammEinsetzen(QWidget& platz)
{
    auto* layout = new QVBoxLayout(&platz);
    layout->setContentsMargins(0, 0, 0, 0);
    const TortenBau bau = TorteBauen(&platz);
    QWidget* inhalt = bau.torte ? bau.torte->Widget()
                                : new QLabel(QStringLiteral("Das Diagramm kann nicht gezeigt werden:\n%1").arg(bau.fehler),
                                             &platz);
    inhalt->setGeometry(platz.rect());
    layout->addWidget(inhalt);
    inhalt->show();
    return bau.torte;
}

} // namespace

GebuehrenAnbindung::GebuehrenAnbindung(const Teile& teile, bool autoEnde, QObject* parent)
    : QObject(parent), abbild_(teile.Abbild), werte_(teile.Werte), ansicht_(teile.Ansicht),
      anzeige_(teile.Anzeige), autoEnde_(autoEnde), abrechnung_(teile.Abrechnung),
      pass_(teile.Abrechnung, teile.Werte.Einheiten),
      veroeffentlichung_(ProgrammPfade::ProgrammDatei()), iniDateiname_(teile.IniDateiname),
      aufteilung_(teile.Seiten.GebuehrenAufteilung())
{
    const Ui::TabGebuehren& gebuehren = teile.Seiten.Gebuehren();
    const QWidget& gebuehrenSeite = teile.Seiten.Seite(Hauptseite::Gebuehren);
    einheiten_ = AnschlussSpalte<QLabel>(gebuehrenSeite, FormularSpalte::Einheiten);
    diff_ = AnschlussSpalte<QLabel>(gebuehrenSeite, FormularSpalte::Diff);
    kosten_ = AnschlussSpalte<QLabel>(gebuehrenSeite, FormularSpalte::Kosten);
    bezeichnungen_ = AnschlussSpalte<QLabel>(teile.Seiten.Seite(Hauptseite::Zuordnung), FormularSpalte::Bezeichnung);
    einheitenSumme_ = gebuehren.EinheitenSumme;
    diffSumme_ = gebuehren.DiffSumme;
    kostenSumme_ = gebuehren.KostenSumme;
    preis_ = gebuehren.PreisJeEinheit;
    preisNichtGesetzt_ = gebuehren.PreisNichtGesetzt;
    // The decimal sign of the regional settings, as every amount the program shows.
    preis_->setLocale(QLocale::system());
    preis_->setValue(abrechnung_.Auswertung().Einheitenpreis());
    PreisHinweisZeigen();
    connect(preis_, &QDoubleSpinBox::valueChanged, this, &GebuehrenAnbindung::PreisGeaendert);

    Ui::TabGebuehrenAufteilung& aufteilung = teile.Seiten.GebuehrenAufteilung();
    liste_ = aufteilung.GebuehrenAuswahlListBox;
    QWidget& platz = *aufteilung.TortenDiagramm;
    platz.setObjectName(QStringLiteral("TortenDiagrammPlatz"));
    platz.installEventFilter(this);
    // A chart view, as every view, keeps the font it has when the window's face is applied
    // (which comes after this); the place holds that font for the chart built later.
    QFont schrift = platz.font();
    schrift.setFamilies(schrift.families());
    schrift.setFamily(schrift.family());
    schrift.setPointSizeF(schrift.pointSizeF());
    platz.setFont(schrift);

    auswahl_ = pass_.Statistik().StatistikEinlesen();
    liste_->addItems(auswahl_.Eintraege);
    connect(liste_, &QListWidget::currentRowChanged, this, &GebuehrenAnbindung::GebuehrenAuswahlListBoxClick);
}

GebuehrenAnbindung::~GebuehrenAnbindung() = default;

void GebuehrenAnbindung::GebuehrenAuswerten()
{
    anzeige_.StatusMeldung(MeldungKeine, ArtNormal);

    const auto [e, statistik] = pass_.Auswerten(abbild_, auswahl_);
    const int n = e.AnzahlAnschluesse;
    // Fresh from the device: black again, also where "Anschluß-Parameter" had set a
    // count by hand.
    for (int k = 1; k <= n; ++k)
        LabelZeigen(einheiten_[std::size_t(k - 1)], e.EinheitenTexte[k], FarbeAbbild);
    UebersichtZeigen(e.UebersichtAngehaengt);
    // Clients are told once, with both finished texts.
    veroeffentlichung_.Veroeffentlichen(e.DDEEinheiten, e.DDEKosten);
    for (int k = 1; k <= n; ++k)
        Zeigen(kosten_[std::size_t(k - 1)], e.KostenTexte[k]);
    Zeigen(einheitenSumme_, e.EinheitenSumme);
    Zeigen(kostenSumme_, e.KostenSumme);

    bezug_ = statistik.Bezug;
    const Zuwaechse z = abrechnung_.Auswertung().ZuwaechseBerechnen(werte_.Einheiten, n, bezug_);
    for (int k = 1; k <= n; ++k)
        Zeigen(diff_[std::size_t(k - 1)], z.DiffTexte[k]);
    Zeigen(diffSumme_, z.DiffSumme);

    ansicht_.AnschlussParameterLaden();
    if (autoEnde_)
        schliessen_.Starten(SchliessTicks);
    EinmaligeMeldungen(statistik);
}

void GebuehrenAnbindung::PreisGeaendert(double preis)
{
    abrechnung_.EinheitenpreisSetzen(preis);
    PreisHinweisZeigen();
    try {
        Einstellungen(iniDateiname_).KostenSchreiben(abrechnung_.Auswertung().Einheitenpreis());
    } catch (const IniSchreibFehler& fehler) {
        emit schreibFehler(fehler.Meldung());
    }
}

void GebuehrenAnbindung::PreisHinweisZeigen()
{
    preisNichtGesetzt_->setVisible(abrechnung_.Auswertung().Einheitenpreis() == 0.0);
}

void GebuehrenAnbindung::UebersichtZeigen(bool angehaengt)
{
    if (angehaengt)
        liste_->addItem(AuswahlListe::Gesamtuebersicht);
    const int letzte = liste_->count() - 1;
    {
        // The chart is redrawn below in any case, also when the entry was selected already.
        const QSignalBlocker sperre(liste_);
        liste_->setCurrentRow(letzte);
    }
    liste_->scrollToItem(liste_->item(letzte), QAbstractItemView::PositionAtTop);
    GebuehrenAuswahlListBoxClick();
}

void GebuehrenAnbindung::GebuehrenAuswahlListBoxClick()
{
    std::array<QString, 9> namen;
    for (std::size_t i = 0; i < bezeichnungen_.size(); ++i)
        namen[i + 1] = bezeichnungen_[i] ? bezeichnungen_[i]->text() : QString();
    const QListWidgetItem* eintrag = liste_->currentItem();
    const int gewaehlt = eintrag && eintrag->isSelected() ? liste_->currentRow() : -1;
    stuecke_ = TortenStueckeBerechnen(auswahl_.Zeilen, gewaehlt, namen);
    if (diagramm_)
        diagramm_->StueckeZeigen(stuecke_);
}

Torte* GebuehrenAnbindung::Diagramm() const
{
    DiagrammBauen();
    return diagramm_ ? &*diagramm_ : nullptr;
}

void GebuehrenAnbindung::DiagrammBauen() const
{
    if (std::exchange(diagrammVersucht_, true))
        return;
    diagramm_ = DiagrammEinsetzen(*aufteilung_.TortenDiagramm);
    if (diagramm_)
        diagramm_->StueckeZeigen(stuecke_);
}

bool GebuehrenAnbindung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::Show && !diagrammVersucht_ && objekt == aufteilung_.TortenDiagramm)
        DiagrammBauen();
    return QObject::eventFilter(objekt, ereignis);
}

void GebuehrenAnbindung::EinmaligeMeldungen(const StatistikErgebnis& statistik)
{
    // Said once per run: the status line is cleared by the next pass, and repeating it
    // every pass would hide the messages of the reads.
    if (!veroeffentlichung_.Angemeldet() && !std::exchange(veroeffentlichungGemeldet_, true)) {
        const QString grund = QDBusConnection::sessionBus().isConnected()
                                  ? QStringLiteral("%1 ist schon vergeben").arg(veroeffentlichung_.Dienstname())
                                  : QStringLiteral("kein D-Bus-Sitzungsbus");
        anzeige_.StatusMeldung(MeldungGebuehrenNichtVeroeffentlicht, ArtFehler, grund);
    }
    if (statistik.MeldungFaellig)
        anzeige_.StatusMeldung(statistik.Status == StatistikStatus::Voll ? MeldungDatentraegerVoll
                                                                          : MeldungDateiOeffnenFehler,
                               ArtFehler, pass_.Statistik().Dateiname());
}
