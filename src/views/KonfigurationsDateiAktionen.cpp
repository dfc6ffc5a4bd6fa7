/*
 * Carries the save and load commands between the dialogs and the image in memory. A click opens a
 * dialog through dialoge_ and returns; the chosen name comes in a callback, which either writes
 * the image or reads, checks and takes over the file. KonfigurationLaden keeps the file's bytes
 * apart from abbild_ until the checks have passed, and only then are the image replaced and the
 * view refreshed.
 */
#include "views/KonfigurationsDateiAktionen.h"

#include "resources/Meldungen.h"
#include "views/KonfigurationsAnsicht.h"
#include "model/KonfigurationsDatei.h"
#include "model/KonfigurationsPruefung.h"

#include "views/DialogOeffnen.h"

#include <QFileDialog>
#include <QFileInfo>

void QtDateiDialoge::SpeichernUnter(QWidget* eltern, const QString& vorschlag, const QObject* kontext,
                                    Antwort antwort)
{
    auto dialog = std::make_unique<QFileDialog>(eltern, KonfigurationSichernTitel(), QString(), KonfigurationsDateiFilter());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(KonfigurationsDateiEndung());
    dialog->selectFile(vorschlag);
    DateiDialogOeffnen(std::move(dialog), kontext, std::move(antwort));
}

void QtDateiDialoge::Oeffnen(QWidget* eltern, const QObject* kontext, Antwort antwort)
{
    auto dialog = std::make_unique<QFileDialog>(eltern, KonfigurationLadenTitel(), QString(), KonfigurationsDateiFilter());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(KonfigurationsDateiEndung());
    DateiDialogOeffnen(std::move(dialog), kontext, std::move(antwort));
}

void QtDateiDialoge::FehlerZeigen(QWidget* eltern, const QString& text, const QString& detail)
{
    FehlerHinweisOeffnen(eltern, text, detail);
}

// Image and view are kept as references, so both must outlive this object. The standard dialogs
// are in place from the start, and DialogeSetzen can swap them before a click.
KonfigurationsDateien::KonfigurationsDateien(KonfigurationsAbbild& abbild, KonfigurationsAnsicht& ansicht,
                                               Anbindung anbindung, QWidget* eltern)
    : abbild_(abbild)
    , ansicht_(ansicht)
    , anbindung_(std::move(anbindung))
    , eltern_(eltern)
    , dialoge_(std::make_unique<QtDateiDialoge>())
{
}

KonfigurationsDateien::~KonfigurationsDateien() = default;

// An empty name stays empty, so that Speichern still recognises a cancelled dialog. "anlage"
// becomes "anlage.qrn", while "anlage.txt" is left alone: whatever follows the last dot counts as
// the extension.
QString KonfigurationsDateien::MitEndung(const QString& datei)
{
    if (datei.isEmpty() || !QFileInfo(datei).suffix().isEmpty())
        return datei;
    return datei + QLatin1Char('.') + KonfigurationsDateiEndung();
}

void KonfigurationsDateien::SpeichernClick()
{
    // Speichern writes abbild_ as it stands, so edits still pending on the parameter page must be
    // moved into it first.
    anbindung_.ParameterUebernehmen();
    dialoge_->SpeichernUnter(eltern_, VorgeschlagenerDateiname(), this,
                             [this](const QString& datei) { Speichern(MitEndung(datei)); });
}

void KonfigurationsDateien::Speichern(const QString& datei)
{
    if (datei.isEmpty())
        return;
    const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(datei, abbild_);
    if (!ergebnis.erfolgreich)
        dialoge_->FehlerZeigen(eltern_, ergebnis.fehlerText, ergebnis.systemText);
}

void KonfigurationsDateien::OeffnenClick()
{
    dialoge_->Oeffnen(eltern_, this, [this](const QString& datei) {
        if (!datei.isEmpty())
            KonfigurationLaden(datei);
    });
}

bool KonfigurationsDateien::KonfigurationLaden(const QString& datei, Pruefung pruefung)
{
    // An unset callback counts as no transfer running. This refusal returns false without a status
    // message, unlike the two below.
    if (anbindung_.UebertragungLaeuft && anbindung_.UebertragungLaeuft())
        return false;
    const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(datei);
    if (!inhalt.Gelesen()) {
        anbindung_.StatusMeldung(inhalt.meldung, ArtFehler, inhalt.text);
        return false;
    }
    if (pruefung == Pruefung::Anlage) {
        // An empty text from AnlagePruefen means accepted; otherwise it holds the reason and goes
        // along with the message. The check must come before Uebernehmen, which replaces the image
        // without asking again.
        if (const QString abgelehnt = AnlagePruefen(inhalt.bytes, abbild_.GeleseneAnlage()); !abgelehnt.isEmpty()) {
            anbindung_.StatusMeldung(MeldungKonfigurationAbgelehnt, ArtFehler, abgelehnt);
            return false;
        }
    }
    Uebernehmen(inhalt.bytes);
    return true;
}

void KonfigurationsDateien::Uebernehmen(const KonfigurationsAbbild::Bytes& konfiguration)
{
    // The image changes first, so that the two displays refreshed after it can show the new state.
    KonfigurationUebernehmen(konfiguration, abbild_);
    ansicht_.GrundkonfigurationAnzeigen();
    ansicht_.EndgeraetekonfigurationAnzeigen();
}
