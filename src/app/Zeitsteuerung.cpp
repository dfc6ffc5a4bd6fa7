/*
 * Works through a timetable of six rows: a tick that finds a row due has its file loaded and then
 * written into the telephone system. Sekunde starts a hold-off counter and parks the file in
 * ausstehend_, Ausfuehren takes it from there once the line is free, and KonfigurierenNachLaden
 * starts the write sequence or parks the file again. Later ticks and the signal of the freed line
 * both retry a parked file until the hold-off ends. The two button handlers write to the settings
 * file whose name Lesen stores, so Lesen has to run before them.
 */
#include "Zeitsteuerung.h"

#include "Einstellungen.h"
#include "IniDatei.h"
#include "Zeitfeld.h"
#include "ui_ZeitParametrierung.h"

#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "views/KonfigurationsDateiAktionen.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace {

constexpr int kDateinameLaengeMax = 128;

// Row 3 gives "Zeitpunkt3". Both button handlers build the section name here, so a file name
// stored by browsing lands in the section that saving all rows replaces.
QString Abschnitt(int zeile)
{
    return QStringLiteral("Zeitpunkt%1").arg(zeile);
}

QString JaNein(bool ja)
{
    return ja ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

QString KonfigurationAuswaehlen(QWidget* eltern)
{
    QFileDialog dialog(eltern, QStringLiteral("Konfiguration auswählen"), QString(),
                       QStringLiteral("Quarn-Parametrierung (*.qrn)"));
    dialog.setObjectName(QStringLiteral("ZeitOpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("qrn"));
    dialog.selectFile(QStringLiteral("*.qrn"));
    // exec() runs an event loop of its own, so timer ticks and the signal of the freed line still
    // arrive while the chooser is open.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

} // namespace

// The default chooser captures the window pointer by value, since t is only a reference and need
// not outlive the constructor.
Zeitsteuerung::Zeitsteuerung(const Teile& t, QObject* parent)
    : QObject(parent)
    , fuehrung_(t.fuehrung)
    , dateien_(t.dateien)
    , konfigurieren_(t.konfigurieren)
    , erstesLesenFertig_(t.erstesLesenFertig)
    , dialog_([fenster = t.fenster] { return KonfigurationAuswaehlen(fenster); })
{
    // Position n - 1 holds row n in all the arrays; the order of the widgets in these lists is the
    // only thing that ties a time to its file name and day boxes.
    const Ui::ZeitParametrierung& s = t.seite;
    uhrzeit_ = {s.EditUhrzeit1, s.EditUhrzeit2, s.EditUhrzeit3, s.EditUhrzeit4, s.EditUhrzeit5, s.EditUhrzeit6};
    dateiname_ = {s.EditDateiname1, s.EditDateiname2, s.EditDateiname3,
                  s.EditDateiname4, s.EditDateiname5, s.EditDateiname6};
    moFr_ = {s.MoFr1, s.MoFr2, s.MoFr3, s.MoFr4, s.MoFr5, s.MoFr6};
    saSo_ = {s.SaSo1, s.SaSo2, s.SaSo3, s.SaSo4, s.SaSo5, s.SaSo6};
    const std::array<QPushButton*, kZeilen> durchsuchen{s.ButtonDurchsuchen1, s.ButtonDurchsuchen2,
                                                        s.ButtonDurchsuchen3, s.ButtonDurchsuchen4,
                                                        s.ButtonDurchsuchen5, s.ButtonDurchsuchen6};
    for (int n = 1; n <= kZeilen; ++n)
        connect(durchsuchen[n - 1], &QPushButton::clicked, this, [this, n] { ButtonDurchsuchenClick(n); });
    connect(s.ZeitenSpeichern, &QPushButton::clicked, this, &Zeitsteuerung::OnZeitenSpeichernClick);
    // The line may come free between two ticks, inside the sequence that held it; the
    // waiting row runs once that sequence has returned.
    connect(&fuehrung_, &Leitungsfuehrung::frei, this, [this] {
        if (!ausstehend_.isEmpty())
            QTimer::singleShot(0, this, &Zeitsteuerung::Ausfuehren);
    });
}

void Zeitsteuerung::Lesen(const Einstellungen& einstellungen)
{
    iniDateiname_ = einstellungen.IniDateiname();
    for (int n = 1; n <= kZeilen; ++n) {
        const Zeitpunkt zeile = einstellungen.ZeitpunktLesen(n);
        // Filling the widgets writes nothing back: the constructor connects button clicks, not
        // changes of text or boxes.
        ZeitfeldSetzen(*uhrzeit_[n - 1], zeile.Zeit);
        dateiname_[n - 1]->setText(zeile.Datei);
        moFr_[n - 1]->setChecked(zeile.MoFr);
        saSo_[n - 1]->setChecked(zeile.SaSo);
    }
}

// Taken from the widgets, not from the settings file, so an edited row counts from the next check
// on, saved or not.
std::array<ZeitZeile, Zeitsteuerung::kZeilen> Zeitsteuerung::Zeilen() const
{
    std::array<ZeitZeile, kZeilen> zeilen;
    for (int i = 0; i < kZeilen; ++i)
        zeilen[i] = {ZeitfeldText(*uhrzeit_[i]), dateiname_[i]->text(), moFr_[i]->isChecked(), saSo_[i]->isChecked()};
    return zeilen;
}

void Zeitsteuerung::Sekunde(const QDateTime& jetzt)
{
    if (!erstesLesenFertig_())
        return;
    // With a row found at 08:00:00 the counter starts at 61, stands at 1 at 08:01:00 and reaches 0
    // at 08:01:01; the next search is at 08:01:02, when the old minute no longer matches but a row
    // for 08:01 still does. A file still waiting when the counter reaches 0 is dropped, not run
    // late.
    if (sperre_ != 0) {
        --sperre_;
        if (sperre_ == 0)
            ausstehend_.clear();
        else if (!ausstehend_.isEmpty())
            Ausfuehren();
        return;
    }
    const QString datei = FaelligeDatei(Zeilen(), jetzt);
    if (datei.isEmpty())
        return;
    // Both members must be set before the call: Ausfuehren does nothing while the hold-off is 0 or
    // no file is parked.
    sperre_ = kSperre;
    ausstehend_ = datei;
    Ausfuehren();
}

void Zeitsteuerung::Ausfuehren()
{
    // Loading while a read or a transfer runs would change the image under it and start
    // a second sequence on the line; the row waits for the line instead.
    if (ausstehend_.isEmpty() || sperre_ == 0 || fuehrung_.Belegt())
        return;
    // Emptied before loading, so that neither a tick nor the freed line starts the same file a
    // second time. A failed load therefore ends the row's turn without a retry.
    const QString datei = std::exchange(ausstehend_, QString());
    if (!dateien_.KonfigurationLaden(datei))
        return;
    // Pending events first, as the button would see them; the transfer then runs outside
    // the tick.
    QTimer::singleShot(0, this, [this, datei] { KonfigurierenNachLaden(datei); });
}

// The line is checked again because other events ran since the load. A file parked again goes
// through Ausfuehren and a fresh load; once the hold-off is over it is given up instead.
void Zeitsteuerung::KonfigurierenNachLaden(const QString& datei)
{
    if (fuehrung_.Belegt()) {
        // A read took the line in between and replaced the loaded image: load again
        // once it is done.
        if (sperre_ != 0)
            ausstehend_ = datei;
        return;
    }
    konfigurieren_.OnSchreibenClick();
}

void Zeitsteuerung::ButtonDurchsuchenClick(int zeile)
{
    // A cancelled chooser returns an empty name and leaves both the row and the settings file as
    // they were.
    const QString datei = dialog_().left(kDateinameLaengeMax);
    if (datei.isEmpty())
        return;
    dateiname_[zeile - 1]->setText(datei);
    try {
        // Stores the file name at once; the time and the day boxes of the row reach the settings
        // file only with OnZeitenSpeichernClick.
        IniDatei(iniDateiname_).SchreibeText(Abschnitt(zeile), QStringLiteral("Datei"), datei);
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}

void Zeitsteuerung::OnZeitenSpeichernClick()
{
    // All rows in one replacement, so that a refused write leaves the file as it was.
    std::vector<IniEintrag> eintraege;
    // Six rows with four keys each make 24 entries, collected first and handed over in a single
    // call.
    for (int n = 1; n <= kZeilen; ++n) {
        const QString abschnitt = Abschnitt(n);
        eintraege.push_back({abschnitt, QStringLiteral("Zeit"), ZeitfeldText(*uhrzeit_[n - 1])});
        eintraege.push_back({abschnitt, QStringLiteral("Datei"), dateiname_[n - 1]->text()});
        eintraege.push_back({abschnitt, QStringLiteral("Mo-Fr"), JaNein(moFr_[n - 1]->isChecked())});
        eintraege.push_back({abschnitt, QStringLiteral("Sa-So"), JaNein(saSo_[n - 1]->isChecked())});
    }
    try {
        IniDatei(iniDateiname_).Schreibe(eintraege);
    } catch (const IniSchreibFehler& fehler) {
        emit einstellungsFehler(fehler.Meldung());
    }
}
