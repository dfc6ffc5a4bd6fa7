#include "AnsichtFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Renders the pages before and after a few edits into the directory named by
// WINQUARN_BILDER, for looking at them; skipped when the variable is not set.
TEST(Bilder, SeitenVorUndNachAenderungen)
{
    const QString verzeichnis = qEnvironmentVariable("WINQUARN_BILDER");
    if (verzeichnis.isEmpty())
        GTEST_SKIP() << "WINQUARN_BILDER not set";
    QDir().mkpath(verzeichnis);

    AnsichtFixture f;
    f.abbild = AnsichtFixture::Beispielanlage();
    f.Anzeigen();
    const auto speichern = [&](const QString& stand) {
        for (QWidget* seite : {f.konfiguration, f.zuordnung, f.berechtigungen, f.anklopfen,
                               f.grundParameter, f.anschlussParameter})
            seite->grab().save(QStringLiteral("%1/%2-%3.png").arg(verzeichnis, seite->objectName(), stand));
    };
    speichern(QStringLiteral("vorher"));

    f.uiGrund.TelefonNummer->setText(QStringLiteral("0301234"));
    f.uiGrund.Zuordnung25->click();
    f.uiGrund.ComboBoxRufRhytmus->setCurrentIndex(4);
    f.uiGrund.ComboBoxMessageOnHold->setCurrentIndex(4);
    emit f.uiGrund.ComboBoxMessageOnHold->activated(4);

    f.uiAnschluss.abAuswahl->setCurrentIndex(3);
    f.uiAnschluss.Rufumleitung->setText(QStringLiteral("22"));
    f.uiAnschluss.ComboBoxRufUmleitung->setCurrentIndex(4);
    f.uiAnschluss.BerechtigungsAuswahl->setCurrentIndex(4);
    f.uiAnschluss.GebuehrenImpuls->click();
    f.uiAnschluss.abAuswahl->setCurrentIndex(0);
    emit f.uiAnschluss.ListBoxAnklopfen->itemClicked(f.uiAnschluss.ListBoxAnklopfen->item(3));
    f.uiAnschluss.ListBoxAnklopfen->setCurrentRow(1);
    emit f.uiAnschluss.ListBoxAnklopfen->itemClicked(f.uiAnschluss.ListBoxAnklopfen->item(1));
    speichern(QStringLiteral("nachher"));
}

} // namespace
