/*
 * Builds the designed page forms on bare widgets, without the main window, and reads back what
 * they contain: list entries, column headings, input limits and geometry. The form structs hold
 * just pointers, so the widget behind a form has to outlive its use. The geometry test compares
 * two pages, because the rows drawn on one follow the rows of the other. The arrow test shows its
 * page first, as it sends real mouse clicks.
 */
#include "app/ListenSpalten.h"
#include "ui_TabDiagnoseModus.h"
#include "ui_TabGebuehren.h"
#include "ui_TabGebuehrenAufteilung.h"
#include "ui_TabINIDatei.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabProgrammInfo.h"
#include "ui_TabSheetWecker.h"
#include "ui_TabVerbindungen.h"
#include "ui_TabZuordnung.h"

#include <QDir>
#include <QLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList Eintraege(const QComboBox* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->itemText(i);
    return texte;
}

QStringList Spalten(const QTreeWidget* liste)
{
    QStringList texte;
    for (int i = 0; i < liste->columnCount(); ++i)
        texte << liste->headerItem()->text(i);
    return texte;
}

TEST(SeitenFormulare, AuswahlListenUndSpaltenWieVorgegeben)
{
    QWidget parameter, kurzwahlen;
    Ui::TabINIDatei p;
    p.setupUi(&parameter);
    Ui::TabKurzwahlen k;
    k.setupUi(&kurzwahlen);

    EXPECT_EQ(Eintraege(p.COMSchnittstelle), (QStringList{"COM 1", "COM 2", "COM 3", "COM 4"}));
    EXPECT_EQ(Eintraege(p.ComboAktionDiagnose),
              (QStringList{"Akustisches Signal", "Programmfenster aufblenden",
                           "Programmfenster und akust. Signal"}));
    EXPECT_EQ(Eintraege(p.FontComboBox), (QStringList{"MS Sans Serif", "Tahoma"}));
    EXPECT_EQ(p.WartezeitEingabe->maxLength(), 2);
    EXPECT_EQ(p.WarteZeitStoerung->maxLength(), 5);
    EXPECT_EQ(p.UpDownWartezeit->minimum(), 1);
    EXPECT_EQ(p.UpDownWartezeit->maximum(), 60);
    EXPECT_EQ(p.UpDownWarteZeitStoerung->maximum(), 30);

    EXPECT_EQ(Eintraege(k.KurzwahlRufRhytmus),
              (QStringList{"Keiner", "Standard", "Rhytmus 1", "Rhytmus 2", "Rhytmus 3"}));
    EXPECT_EQ(Spalten(k.KurzwahlListe),
              (QStringList{"Nr.", "Bezeichnung", "Rufnummer", "Attribute"}));
    // Asserted, not just expected: with fewer rows topLevelItem(59) would be null and the last
    // text check would crash. The numbers run from 301, so index 59 is 301 + 59 = 360.
    ASSERT_EQ(k.KurzwahlListe->topLevelItemCount(), 60);
    EXPECT_EQ(k.KurzwahlListe->topLevelItem(0)->text(0), QStringLiteral("301"));
    EXPECT_EQ(k.KurzwahlListe->topLevelItem(59)->text(0), QStringLiteral("360"));
    EXPECT_EQ(k.KWRufnummer->maxLength(), 20);
    // No program code has run yet, so these controls are disabled by the form itself.
    for (QWidget* w : std::initializer_list<QWidget*>{k.Kurzwahl21, k.BabyRuf28, k.WahlSperre,
                                                     k.KurzwahlRufRhytmus, k.KurzwahlSpeichern})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
}

TEST(SeitenFormulare, WeckzeitNimmtVierZiffernMitOptionalerErsterStelle)
{
    QWidget seite;
    Ui::TabSheetWecker ui;
    ui.setupUi(&seite);
    QLineEdit* feld = ui.WeckzeitEdit23;

    // Digits alone are enough; the field puts in the colon.
    feld->setText(QStringLiteral("0645"));
    EXPECT_EQ(feld->text(), QStringLiteral("06:45"));
    EXPECT_TRUE(feld->hasAcceptableInput());
    // A blank may stand for the first digit, so half past seven needs no leading zero.
    feld->setText(QStringLiteral(" 730"));
    EXPECT_TRUE(feld->hasAcceptableInput());
    // The hour alone is incomplete, since both minute digits are required.
    feld->setText(QStringLiteral("07"));
    EXPECT_FALSE(feld->hasAcceptableInput());
}

// The diagnostic matrix takes its row steps from the extension rows of the Zuordnung page and
// its columns from its own headers: all must fall inside the image, and the row labels of
// the diagnostic page must stand beside the rows they name.
TEST(SeitenFormulare, DiagnoseMatrixPasstZuDenZeilenDerZuordnung)
{
    QWidget zuordnungsSeite, diagnoseSeite;
    Ui::TabZuordnung z;
    z.setupUi(&zuordnungsSeite);
    Ui::TabDiagnoseModus d;
    d.setupUi(&diagnoseSeite);
    // The pages are never shown, so nothing else would trigger their layout; the positions read
    // below are valid only after activate().
    for (QWidget* seite : {&zuordnungsSeite, &diagnoseSeite}) {
        seite->adjustSize();
        seite->layout()->invalidate();
        seite->layout()->activate();
    }

    const QRect matrix = d.DiagnoseMatrix->geometry();
    // Centre of the first row label, turned from page into image coordinates by subtracting the
    // image's top.
    const int zeilenMitte = d.DiagnoseAnschluss21->y() + d.DiagnoseAnschluss21->height() / 2 - matrix.y();
    const QList<QLabel*> zeilen{z.Text21a, z.Text22a, z.Text23a, z.Text24a,
                                z.Text25a, z.Text26a, z.Text27a, z.Text28a};
    for (int r = 0; r < 8; ++r) {
        // Each row keeps the distance its Zuordnung label has from Text21a. For r = 0 that is
        // zero; a label 50 pixels lower puts the row at zeilenMitte + 50.
        const int y = zeilenMitte + zeilen[r]->y() - z.Text21a->y();
        EXPECT_GE(y - 5, 0);
        EXPECT_LE(y + 6, matrix.height());
        const auto* beschriftung =
            diagnoseSeite.findChild<QLabel*>(QStringLiteral("DiagnoseAnschluss%1").arg(21 + r));
        ASSERT_NE(beschriftung, nullptr);
        EXPECT_EQ(beschriftung->y() + beschriftung->height() / 2 - matrix.y(), y);
        const auto* nummer =
            diagnoseSeite.findChild<QLabel*>(QStringLiteral("LabelNummer%1").arg(21 + r));
        ASSERT_NE(nummer, nullptr);
        EXPECT_GE(nummer->x(), matrix.right());
    }

    const QList<QLabel*> koepfe{d.TextAmt1, d.TextAmt2, d.TextInt1, d.TextInt2, d.TextInt3,
                                d.TextTon, d.TextWTon, d.TextTFE, d.TextRuf};
    // Centre of the previous column. With 5 as start the first centre must be at least 17, and
    // later ones at least 12 pixels after their predecessor.
    int vorige = 5;
    for (const QLabel* kopf : koepfe) {
        const int mitte = kopf->x() + kopf->width() / 2 - matrix.x();
        EXPECT_GT(mitte - 5, vorige + 6) << qPrintable(kopf->objectName());
        EXPECT_LE(kopf->geometry().bottom(), matrix.top());
        vorige = mitte;
    }
    // vorige is now the centre of the last column, which needs 15 pixels up to the right edge.
    EXPECT_LE(vorige + 15, matrix.width());
}

} // namespace

namespace {

// The up-down arrows count up with the upper arrow, as such arrows beside a number do.
TEST(SeitenFormulare, ObererPfeilZaehltHoch)
{
    QWidget seite;
    Ui::TabINIDatei ui;
    ui.setupUi(&seite);
    seite.show();
    for (QSpinBox* pfeile : {ui.UpDownWartezeit, ui.UpDownWarteZeitStoerung}) {
        // 5 lies well inside both ranges, so neither click is stopped by a limit.
        pfeile->setValue(5);
        // Two pixels below the top edge is on the upper arrow; the second click, close to the
        // bottom edge, is on the lower one.
        QTest::mouseClick(pfeile, Qt::LeftButton, {}, QPoint(pfeile->width() / 2, 2));
        EXPECT_EQ(pfeile->value(), 6) << qPrintable(pfeile->objectName());
        QTest::mouseClick(pfeile, Qt::LeftButton, {}, QPoint(pfeile->width() / 2, pfeile->height() - 3));
        EXPECT_EQ(pfeile->value(), 5) << qPrintable(pfeile->objectName());
    }
}

} // namespace
