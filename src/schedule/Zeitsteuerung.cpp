#include "Zeitsteuerung.h"

#include "settings/Einstellungen.h"
#include "views/KonfigurationsDateiAktionen.h"
#include "views/Zeitfeld.h"
#include "ui_ZeitParametrierung.h"

#include "link/KonfigurierSequenz.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"
#include "views/DialogOeffnen.h"
#include "views/FormularSpalten.h"
#include "views/KonfigurationsDateiAktionen.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

void KonfigurationAuswaehlen(QWidget* eltern, const QObject* kontext, DateiAntwort antwort)
{
    auto dialog = std::make_unique<QFileDialog>(eltern, QStringLiteral("Konfiguration auswählen"), QString(),
                                                QStringLiteral("Quarn-Parametrierung (*.qrn)"));
    dialog->setObjectName(QStringLiteral("ZeitOpenDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QStringLiteral("qrn"));
    dialog->selectFile(QStringLiteral("*.qrn"));
    DateiDialogOeffnen(std::move(dialog), kontext, std::move(antwort));
}

} // namespace

Zeitsteuerung::Zeitsteuerung(const Teile& t, QObject* parent)
    : QObject(parent)
    , fuehrung_(t.fuehrung)
    , dateien_(t.dateien)
    , konfigurieren_(t.konfigurieren)
    , anzeige_(t.anzeige)
    , erstesLesenFertig_(t.erstesLesenFertig)
    , dialog_([fenster = t.fenster](const QObject* kontext, DateiAntwort antwort) {
        KonfigurationAuswaehlen(fenster, kontext, std::move(antwort));
    })
    , iniDateiname_(t.iniDateiname)
{
    // Queued: the job that gave the line back returns first.
    connect(&fuehrung_, &Leitungsfuehrung::frei, this, &Zeitsteuerung::Fragen, Qt::QueuedConnection);
    const Ui::ZeitParametrierung& s = t.seite;
    const QWidget& zeilen = t.seitenWidget;
    uhrzeit_ = ZeilenSpalte<QLineEdit, kZeilen>(zeilen, FormularSpalte::Uhrzeit);
    dateiname_ = ZeilenSpalte<QLineEdit, kZeilen>(zeilen, FormularSpalte::Dateiname);
    moFr_ = ZeilenSpalte<QCheckBox, kZeilen>(zeilen, FormularSpalte::MoFr);
    saSo_ = ZeilenSpalte<QCheckBox, kZeilen>(zeilen, FormularSpalte::SaSo);
    const std::array<QPushButton*, kZeilen> durchsuchen =
        ZeilenSpalte<QPushButton, kZeilen>(zeilen, FormularSpalte::Durchsuchen);
    for (int n = 1; n <= kZeilen; ++n)
        connect(durchsuchen[n - 1], &QPushButton::clicked, this, [this, n] { ButtonDurchsuchenClick(n); });
    connect(s.ZeitenSpeichern, &QPushButton::clicked, this, &Zeitsteuerung::OnZeitenSpeichernClick);
}

void Zeitsteuerung::Lesen(const Einstellungen& einstellungen)
{
    for (int n = 1; n <= kZeilen; ++n) {
        const Zeitpunkt zeile = einstellungen.ZeitpunktLesen(n);
        ZeitfeldSetzen(*uhrzeit_[n - 1], zeile.Zeit);
        dateiname_[n - 1]->setText(zeile.Datei);
        moFr_[n - 1]->setChecked(zeile.MoFr);
        saSo_[n - 1]->setChecked(zeile.SaSo);
    }
}

std::array<ZeitZeile, Zeitsteuerung::kZeilen> Zeitsteuerung::Zeilen() const
{
    std::array<ZeitZeile, kZeilen> zeilen;
    // The values stand in the field order of ZeitZeile; the two boxes have the same type, so
    // swapping them would still compile.
    for (int i = 0; i < kZeilen; ++i)
        zeilen[i] = {ZeitfeldText(*uhrzeit_[i]), dateiname_[i]->text(), moFr_[i]->isChecked(), saSo_[i]->isChecked()};
    return zeilen;
}

void Zeitsteuerung::Sekunde(const QDateTime& jetzt, const QList<QDateTime>& neueMinuten)
{
    if (!erstesLesenFertig_())
        return;
    Verfallen(jetzt);
    for (const QDateTime& minute : neueMinuten)
        if (const QString datei = FaelligeDatei(Zeilen(), minute); !datei.isEmpty())
            zuFragen_.push_back({++naechsteNummer_, datei, jetzt});
    // Out of the tick: the prompt waits for the user, and the ticks must go on meanwhile.
    if (!zuFragen_.empty() && !fragt_)
        QTimer::singleShot(0, this, &Zeitsteuerung::Fragen);
}

// One row at a time, and only while no job runs: a prompt opened during a transfer would
// keep the user's answer, and the line, waiting on each other. A row that is not free to
// ask yet is asked at a later tick or when the line is given back.
void Zeitsteuerung::Fragen()
{
    if (fragt_ || zuFragen_.empty() || !fuehrung_.Frei())
        return;
    fragt_ = true;
    const Wartend zeile = zuFragen_.front();
    zuFragen_.pop_front();
    konfigurieren_.PasswortPruefen([this, zeile](KonfigurierVorgaben::Freigabe freigabe) {
        fragt_ = false;
        if (freigabe == KonfigurierVorgaben::Freigabe::Weiter) {
            wartend_.push_back(zeile);
            const int nummer = zeile.nummer;
            fuehrung_.Einreihen({this, [this, nummer] { return Ausfuehren(nummer); }});
        } else {
            // Nobody may find out later why the configuration did not change.
            anzeige_.StatusMeldung(MeldungZeitsteuerungOhnePasswort, ArtFehler, zeile.datei);
            fuehrung_.Anschluss().Vermerken(Meldung(MeldungZeitsteuerungOhnePasswort, zeile.datei));
        }
        QTimer::singleShot(0, this, &Zeitsteuerung::Fragen);
    });
}

Ablauf Zeitsteuerung::Ausfuehren(int nummer)
{
    const auto zeile = std::find_if(wartend_.begin(), wartend_.end(),
                                    [nummer](const Wartend& w) { return w.nummer == nummer; });
    // Given up meanwhile.
    if (zeile == wartend_.end())
        co_return;
    const QString datei = zeile->datei;
    wartend_.erase(zeile);
    // The job holds the line from the load on, so that no read replaces the loaded image
    // before it is sent; the transfer takes it over without a gap. Sent right away, the
    // file must fit the device before it replaces anything.
    if (!dateien_.KonfigurationLaden(datei, KonfigurationsDateien::Pruefung::Anlage))
        co_return;
    co_await konfigurieren_.Konfigurieren();
}

void Zeitsteuerung::Verfallen(const QDateTime& jetzt)
{
    // A row waiting for its prompt counts its quarter of an hour as well.
    while (!zuFragen_.empty() && zuFragen_.front().seit.secsTo(jetzt) >= kWartezeitSekunden) {
        const QString datei = zuFragen_.front().datei;
        zuFragen_.pop_front();
        anzeige_.StatusMeldung(MeldungZeitsteuerungVerfallen, ArtFehler, datei);
        fuehrung_.Anschluss().Vermerken(Meldung(MeldungZeitsteuerungVerfallen, datei));
    }
    while (!wartend_.empty() && wartend_.front().seit.secsTo(jetzt) >= kWartezeitSekunden) {
        const QString datei = wartend_.front().datei;
        wartend_.pop_front();
        anzeige_.StatusMeldung(MeldungZeitsteuerungVerfallen, ArtFehler, datei);
        fuehrung_.Anschluss().Vermerken(Meldung(MeldungZeitsteuerungVerfallen, datei));
    }
}

void Zeitsteuerung::ButtonDurchsuchenClick(int zeile)
{
    dialog_(this, [this, zeile](const QString& gewaehlt) { DateiGewaehlt(zeile, gewaehlt.left(kDateinameLaengeMax)); });
}

void Zeitsteuerung::DateiGewaehlt(int zeile, const QString& datei)
{
    if (datei.isEmpty())
        return;
    dateiname_[zeile - 1]->setText(datei);
    try {
        Einstellungen(iniDateiname_).ZeitpunktDateiSchreiben(zeile, datei);
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}

void Zeitsteuerung::OnZeitenSpeichernClick()
{
    // All rows in one replacement, so that a refused write leaves the file as it was.
    std::array<Zeitpunkt, kZeilen> zeitpunkte;
    for (int i = 0; i < kZeilen; ++i)
        zeitpunkte[i] = {ZeitfeldText(*uhrzeit_[i]), dateiname_[i]->text(), moFr_[i]->isChecked(),
                         saSo_[i]->isChecked()};
    try {
        Einstellungen(iniDateiname_).ZeitpunkteSchreiben(zeitpunkte);
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}
