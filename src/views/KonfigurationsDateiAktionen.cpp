#include "views/KonfigurationsDateiAktionen.h"

#include "resources/Meldungen.h"
#include "views/KonfigurationsAnsicht.h"
#include "model/KonfigurationsDatei.h"
#include "model/KonfigurationsPruefung.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

QString QtDateiDialoge::SpeichernUnter(QWidget* eltern, const QString& vorschlag)
{
    QFileDialog dialog(eltern, KonfigurationSichernTitel(), QString(), KonfigurationsDateiFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(KonfigurationsDateiEndung());
    dialog.selectFile(vorschlag);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

QString QtDateiDialoge::Oeffnen(QWidget* eltern)
{
    QFileDialog dialog(eltern, KonfigurationLadenTitel(), QString(), KonfigurationsDateiFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(KonfigurationsDateiEndung());
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

void QtDateiDialoge::FehlerZeigen(QWidget* eltern, const QString& text, const QString& detail)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("WinQuarn"), text, QMessageBox::Ok, eltern);
    box.setDetailedText(detail);
    box.exec();
}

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

QString KonfigurationsDateien::MitEndung(const QString& datei)
{
    if (datei.isEmpty() || !QFileInfo(datei).suffix().isEmpty())
        return datei;
    return datei + QLatin1Char('.') + KonfigurationsDateiEndung();
}

void KonfigurationsDateien::SpeichernClick()
{
    anbindung_.ParameterUebernehmen();
    const QString datei = MitEndung(dialoge_->SpeichernUnter(eltern_, VorgeschlagenerDateiname()));
    if (datei.isEmpty())
        return;
    const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(datei, abbild_);
    if (!ergebnis.erfolgreich)
        dialoge_->FehlerZeigen(eltern_, ergebnis.fehlerText, ergebnis.systemText);
}

void KonfigurationsDateien::OeffnenClick()
{
    const QString datei = dialoge_->Oeffnen(eltern_);
    if (!datei.isEmpty())
        KonfigurationLaden(datei);
}

bool KonfigurationsDateien::KonfigurationLaden(const QString& datei, Pruefung pruefung)
{
    if (anbindung_.UebertragungLaeuft && anbindung_.UebertragungLaeuft())
        return false;
    const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(datei);
    if (!inhalt.Gelesen()) {
        anbindung_.StatusMeldung(inhalt.meldung, ArtFehler, inhalt.text);
        return false;
    }
    if (pruefung == Pruefung::Anlage) {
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
    KonfigurationUebernehmen(konfiguration, abbild_);
    ansicht_.GrundkonfigurationAnzeigen();
    ansicht_.EndgeraetekonfigurationAnzeigen();
}
