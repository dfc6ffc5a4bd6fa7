#include "AnsichtFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Every control of the six pages lies wholly on its page, after a read and after edits
// (which show and fill further controls): a control placed or grown beyond the page's
// edge would be cut off or never seen. With WINQUARN_BILDER set, the pages are also
// saved as pictures there, for looking at them.
QStringList AusserhalbDerSeite(const QWidget* seite)
{
    QStringList ausserhalb;
    for (const QWidget* w : seite->findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))
            || !w->isVisibleTo(seite))
            continue;
        const QRect lage(w->mapTo(seite, QPoint(0, 0)), w->size());
        if (!seite->rect().contains(lage))
            ausserhalb << QStringLiteral("%1 (%2,%3 %4x%5)")
                              .arg(w->objectName())
                              .arg(lage.x())
                              .arg(lage.y())
                              .arg(lage.width())
                              .arg(lage.height());
    }
    return ausserhalb;
}

TEST(Bilder, SeitenVorUndNachAenderungen)
{
    const QString verzeichnis = qEnvironmentVariable("WINQUARN_BILDER");
    if (!verzeichnis.isEmpty())
        QDir().mkpath(verzeichnis);

    AnsichtFixture f;
    f.abbild = Beispielanlage();
    f.Anzeigen();
    const auto speichern = [&](const QString& stand) {
        for (QWidget* seite : {f.konfiguration, f.zuordnung, f.berechtigungen, f.anklopfen,
                               f.grundParameter, f.anschlussParameter}) {
            EXPECT_EQ(AusserhalbDerSeite(seite), QStringList()) << qPrintable(seite->objectName()) << " " << qPrintable(stand);
            const QPixmap bild = seite->grab();
            EXPECT_EQ(bild.size(), seite->size()) << qPrintable(seite->objectName());
            if (!verzeichnis.isEmpty())
                bild.save(QStringLiteral("%1/%2-%3.png").arg(verzeichnis, seite->objectName(), stand));
        }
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
