/*
 * Connects the settings page to the settings file and to the running parts that use the values. A
 * user's change goes to a handler, which checks it where needed, writes it through Schreiben() and
 * only then passes it to the running part, so a refused write leaves that part as it was. The two
 * reading methods fill the same controls at start through calls that do not trigger the writing
 * handlers. Port changes do not act directly but are queued as jobs on the line.
 */
#include "ProgrammParameter.h"

#include "AnschlussWahl.h"
#include "AnschlussZuordnung.h"
#include "settings/Einstellungen.h"
#include "Schriftart.h"
#include "views/Seiten.h"
#include "ZuordnenDialog.h"
#include "schedule/ZyklischesLesen.h"
#include "ui_TabINIDatei.h"

#include "link/AntwortUeberwachung.h"
#include "link/Leitungsfuehrung.h"
#include "link/SequenzAnzeige.h"
#include "resources/Meldungen.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace {

constexpr int WartezeitMin = 1;
constexpr int WartezeitMax = 60;
constexpr int StoerungMin = 1;
constexpr int StoerungMax = 30;

// Gives the whole number in text if it lies within both limits, which are themselves allowed. With
// 1 to 60, " 15 " gives 15, while "", "61" and "5 min" give nothing.
std::optional<int> Zahl(const QString& text, int minimum, int maximum)
{
    bool ok = false;
    const int wert = text.trimmed().toInt(&ok);
    if (!ok || wert < minimum || wert > maximum)
        return std::nullopt;
    return wert;
}

// The position is the entry's index in ComboAktionDiagnose, so the order here must match the
// form's.
const QString AktionDiagnoseWerte[] = {QStringLiteral("Akustisch"), QStringLiteral("FensterZeigen"),
                                       QStringLiteral("Akustisch und Fenster zeigen")};

// The reverse of AktionDiagnoseWerte. The whole text is compared, not its beginning, so "Akustisch
// und Fenster zeigen" does not count as "Akustisch"; it reaches entry 2, as does an empty or
// unknown text.
int AktionDiagnoseEintrag(const QString& wert)
{
    const QString anfang = wert.left(30);
    if (anfang == QStringLiteral("Akustisch"))
        return 0;
    if (anfang == QStringLiteral("FensterZeigen"))
        return 1;
    return 2;
}

// The arrows beside a field follow what is typed, without counting as a change.
void PfeileNachfuehren(QLineEdit& feld, QSpinBox& pfeile)
{
    QObject::connect(&feld, &QLineEdit::textChanged, &pfeile, [&pfeile](const QString& text) {
        bool ok = false;
        const int wert = text.trimmed().toInt(&ok);
        if (ok) {
            // Without this, valueChanged would run the handler that writes the setting, even while
            // the start fills the field. It would also put a value clamped to the spin box's range
            // back into the field over what the user is typing.
            const QSignalBlocker still(pfeile);
            pfeile.setValue(wert);
        }
    });
}

} // namespace

// Apart from the file name and the device source, teile holds references, so the objects behind
// them must outlive this one.
ProgrammParameter::ProgrammParameter(Teile teile, QObject* parent) : QObject(parent), t_(std::move(teile))
{
    Verbinden();
}

void ProgrammParameter::Verbinden()
{
    Ui::TabINIDatei& s = t_.seite;
    // Only the user's choices count: the start fills the controls without writing.
    connect(s.COMSchnittstelle, &QComboBox::activated, this, &ProgrammParameter::COMSchnittstelleChange);
    connect(s.ComboAktionDiagnose, &QComboBox::activated, this, &ProgrammParameter::ComboAktionDiagnoseChange);
    connect(s.FontComboBox, &QComboBox::activated, this, &ProgrammParameter::FontComboBoxChange);
    connect(s.CheckBoxDruckenMitRand, &QCheckBox::clicked, this, &ProgrammParameter::CheckBoxDruckenMitRandClick);
    connect(s.ZuordnenButton, &QPushButton::clicked, this, &ProgrammParameter::ZuordnenButtonClick);
    // textEdited reports typing but not setText(), which is why Lesen() and
    // ZyklusUndSchriftLesen() can fill the fields without writing.
    connect(s.WartezeitEingabe, &QLineEdit::textEdited, this, &ProgrammParameter::WartezeitEingabeChange);
    connect(s.WarteZeitStoerung, &QLineEdit::textEdited, this, &ProgrammParameter::WarteZeitStoerungChange);

    // Must run before ZyklusUndSchriftLesen(), which finds the stored font by the item data set
    // here.
    SchriftListeEinrichten(*s.FontComboBox);
    PfeileNachfuehren(*s.WartezeitEingabe, *s.UpDownWartezeit);
    PfeileNachfuehren(*s.WarteZeitStoerung, *s.UpDownWarteZeitStoerung);
    // setText() does not emit textEdited, so the handler is called directly. The textChanged it
    // does emit only sets the arrows to the value they already have.
    connect(s.UpDownWartezeit, &QSpinBox::valueChanged, this, [this](int wert) {
        t_.seite.WartezeitEingabe->setText(QString::number(wert));
        WartezeitEingabeChange(t_.seite.WartezeitEingabe->text());
    });
    connect(s.UpDownWarteZeitStoerung, &QSpinBox::valueChanged, this, [this](int wert) {
        t_.seite.WarteZeitStoerung->setText(QString::number(wert));
        WarteZeitStoerungChange(t_.seite.WarteZeitStoerung->text());
    });
}

void ProgrammParameter::Lesen(const Einstellungen& einstellungen)
{
    Ui::TabINIDatei& s = t_.seite;
    t_.antwort.Einstellen(einstellungen.TimeOut(), einstellungen.StartWartezeit());
    // Shows the time the monitor holds after Einstellen(), not the one read from the file.
    s.WarteZeitStoerung->setText(QString::number(t_.antwort.StartWartezeit()));
    s.ComboAktionDiagnose->setCurrentIndex(AktionDiagnoseEintrag(einstellungen.AktionDiagnose()));
    s.CheckBoxDruckenMitRand->setChecked(einstellungen.DruckenMitRand());
}

void ProgrammParameter::ZyklusUndSchriftLesen(const Einstellungen& einstellungen)
{
    const int minuten = einstellungen.Wartezeit();
    // Set directly, because filling the field below does not run its handler.
    t_.zyklus.DauerSetzen(minuten);
    t_.seite.WartezeitEingabe->setText(QString::number(minuten));
    QComboBox& auswahl = *t_.seite.FontComboBox;
    auswahl.setCurrentIndex(SchriftEintrag(auswahl, einstellungen.Schriftart()));
    SchriftAnwenden(t_.fenster, SchriftName(auswahl, auswahl.currentIndex()), &auswahl);
}

// Opens the settings file anew for each write. Only IniSchreibFehler is caught and reported by
// signal; callers with something to apply must do so only on true.
bool ProgrammParameter::Schreiben(const std::function<void(Einstellungen&)>& schreiben)
{
    try {
        Einstellungen einstellungen(t_.iniDateiname);
        schreiben(einstellungen);
        return true;
    } catch (const IniSchreibFehler& fehler) {
        emit schreibFehler(fehler.Meldung());
        return false;
    }
}

void ProgrammParameter::COMSchnittstelleChange(int eintrag)
{
    // Entries count from 0 and ports from 1: entry 2 is COM3.
    const QString anschluss = QStringLiteral("COM%1").arg(eintrag + 1);
    if (!Schreiben([&anschluss](Einstellungen& e) { e.AnschlussSchreiben(anschluss); }))
        return;
    // No read follows: the user starts one when the device is there.
    Wechseln(anschluss, false);
}

// A job like any other: the port closes and opens only between conversations, never under
// one (a call's charge read, a speed-dial write, the ringing), and diagnostic mode is
// left on the old port first.
void ProgrammParameter::Wechseln(const QString& anschluss, bool meldungLoeschen)
{
    // The values are captured by copy because the job may run after this call has returned. The
    // status line is cleared only if the port change succeeded and the caller asked for it.
    t_.fuehrung.Einreihen({this, [this, anschluss, meldungLoeschen] {
        if (t_.anschluss.Wechseln(anschluss) && meldungLoeschen)
            t_.anzeige.StatusMeldung(MeldungKeine, ArtNormal);
        return Ablauf();
    }, false, true});
}

void ProgrammParameter::ZuordnenButtonClick()
{
    // Without a selection the index is -1; it is raised to 0, which means COM1.
    const int eintrag = std::max(t_.seite.COMSchnittstelle->currentIndex(), 0);
    const QString anschluss = QStringLiteral("COM%1").arg(eintrag + 1);
    const QString aktuell = Einstellungen(t_.iniDateiname).Geraetepfad(anschluss);
    auto* dialog = new ZuordnenDialog(QStringLiteral("COM %1").arg(eintrag + 1), t_.geraete(), aktuell, &t_.fenster);
    // Gone once it has finished; closing deletes it too early, when the answer's status
    // message lets pending events run before the dialog has sent all its signals.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // anschluss is the port chosen when the dialog opened, so a later change in the combo box does
    // not redirect the assignment.
    connect(dialog, &QDialog::accepted, this, [this, dialog, anschluss] { Zuordnen(anschluss, dialog->GewaehlterPfad()); });
    dialog->open();
}

void ProgrammParameter::Zuordnen(const QString& anschluss, const QString& geraetePfad)
{
    // An empty path means no device was chosen; the existing assignment stays.
    if (geraetePfad.isEmpty())
        return;
    if (!Schreiben([&](Einstellungen& e) { e.ZuordnungSchreiben(anschluss, geraetePfad); }))
        return;
    // Done before the change is queued, so the list already shows the new device while the job
    // waits.
    AnschlussListeFuellen();
    // Like a port change, no read follows; what the start or an earlier opening
    // complained about is settled.
    Wechseln(anschluss, true);
}

void ProgrammParameter::AnschlussListeFuellen()
{
    QComboBox& auswahl = *t_.seite.COMSchnittstelle;
    const Einstellungen einstellungen(t_.iniDateiname);
    const QList<SeriellesGeraet> geraete = t_.geraete();
    for (int eintrag = 0; eintrag < auswahl.count(); ++eintrag) {
        const QString anschluss = QStringLiteral("COM%1").arg(eintrag + 1);
        // Only the text changes. The entry's position still identifies the port, as the handlers
        // rely on it.
        auswahl.setItemText(eintrag, AnschlussEintrag(eintrag + 1, einstellungen.Geraetepfad(anschluss), geraete));
    }
    // The closed box grows with its entries (the form lets it), so that a port named anew
    // shows whole; the open list shows each entry whole.
    auswahl.view()->setMinimumWidth(auswahl.view()->sizeHintForColumn(0) + 2 * auswahl.view()->frameWidth());
}

void ProgrammParameter::ComboAktionDiagnoseChange(int eintrag)
{
    if (eintrag < 0 || eintrag >= int(std::size(AktionDiagnoseWerte)))
        return;
    // Nothing in the running program has to follow, so the result is not needed; a refusal is
    // reported by the signal.
    Schreiben([eintrag](Einstellungen& e) { e.AktionDiagnoseSchreiben(AktionDiagnoseWerte[eintrag]); });
}

void ProgrammParameter::WartezeitEingabeChange(const QString& text)
{
    // Runs on every keystroke: typing "15" first stores 1 and then 15. An empty field, 0 or 61
    // shows the error and leaves both the file and the running cycle unchanged.
    const std::optional<int> minuten = Zahl(text, WartezeitMin, WartezeitMax);
    if (!minuten) {
        t_.anzeige.StatusMeldung(MeldungUngueltigeWartezeit, ArtFehler);
        return;
    }
    if (!Schreiben([&minuten](Einstellungen& e) { e.WartezeitSchreiben(*minuten); }))
        return;
    t_.zyklus.DauerSetzen(*minuten);
    // Removes the error that an invalid text in between may have left.
    t_.anzeige.StatusMeldung(MeldungKeine, ArtNormal);
}

void ProgrammParameter::WarteZeitStoerungChange(const QString& text)
{
    const std::optional<int> sekunden = Zahl(text, StoerungMin, StoerungMax);
    if (!sekunden) {
        t_.anzeige.StatusMeldung(MeldungUngueltigeWartezeit, ArtFehler);
        return;
    }
    if (!Schreiben([&sekunden](Einstellungen& e) { e.StartWartezeitSchreiben(*sekunden); }))
        return;
    // Einstellen() takes both times, so the current timeout is passed back unchanged.
    t_.antwort.Einstellen(t_.antwort.TimeOut(), *sekunden);
    t_.anzeige.StatusMeldung(MeldungKeine, ArtNormal);
}

void ProgrammParameter::FontComboBoxChange(int eintrag)
{
    QComboBox& auswahl = *t_.seite.FontComboBox;
    // The stored face, not the entry's text, which may name a substitute in brackets.
    const QString schrift = SchriftName(auswahl, eintrag);
    if (!Schreiben([&schrift](Einstellungen& e) { e.SchriftartSchreiben(schrift); }))
        return;
    SchriftAnwenden(t_.fenster, schrift, &auswahl);
    // Showing another page and this one again lays the page out in the new font.
    const int seite = t_.mainPageControl.currentIndex();
    t_.mainPageControl.setCurrentIndex(int(Hauptseite::ProgrammInfo));
    t_.mainPageControl.setCurrentIndex(seite);
}

void ProgrammParameter::CheckBoxDruckenMitRandClick(bool angehakt)
{
    Schreiben([angehakt](Einstellungen& e) { e.DruckenMitRandSchreiben(angehakt); });
}
