/*
 * Builds the pages straight from their generated forms, without the main window, and checks
 * geometry, texts and preset values. The parameterised test runs the same layout checks over a
 * list of pages, where a page is a name plus a function that fills an empty widget. The plain
 * tests then look at single forms: list entries and limits, the input of the wake time, the fit
 * between the diagnostic matrix and the Zuordnung page, and the up-down arrows. Nothing is shared
 * between the tests, as they build their widgets anew.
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
#include <QHeaderView>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A control may touch the edge but not cross it: one at x 500 with width 50 ends in the last
// column, 549, and passes, while width 51 fails.
const QRect Seitenflaeche(0, 0, 550, 232);

// The name serves twice: as the expected object name of the built page and as the suffix of the
// test's name.
struct Seite
{
    const char* name;
    std::function<void(QWidget*)> aufbauen;
};

// Hides the form's type behind a plain function, so pages of different Ui classes fit in one
// parameter list. The Ui object may die at the end of the call because it holds just pointers; the
// widgets belong to the page.
template <typename Ui> std::function<void(QWidget*)> Formular()
{
    return [](QWidget* seite) {
        Ui ui;
        ui.setupUi(seite);
    };
}

std::unique_ptr<QWidget> SeiteBauen(const Seite& seite)
{
    auto widget = std::make_unique<QWidget>();
    seite.aufbauen(widget.get());
    return widget;
}

// Covers labels and buttons, check boxes and radio buttons included. Other controls give an empty
// string, which makes the caller skip the text check, since their contents change at run time.
QString Text(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return {};
}

class SeitenFormular : public ::testing::TestWithParam<Seite>
{};

// Every control lies inside the page, no two controls of a page overlap, and every fixed
// text fits its control in the font the page is drawn with.
TEST_P(SeitenFormular, SteuerelementeLiegenLesbarInDerSeite)
{
    const auto seite = SeiteBauen(GetParam());
    EXPECT_EQ(seite->objectName(), QString::fromLatin1(GetParam().name));
    EXPECT_EQ(seite->font().pointSize(), 8);

    const QList<QWidget*> kinder = seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(kinder.isEmpty());
    for (const QWidget* w : kinder) {
        EXPECT_TRUE(Seitenflaeche.contains(w->geometry())) << qPrintable(w->objectName());
        EXPECT_FALSE(w->objectName().isEmpty());
        const QString text = Text(w);
        // Rich text is left out as well, recognised by its '<'.
        if (text.isEmpty() || text.contains(u'<'))
            continue;
        const auto* l = qobject_cast<const QLabel*>(w);
        // A wrapping label has its width given and grows downwards, so its height is compared; for
        // the others the text stands on fixed lines and the preferred width decides.
        if (l && l->wordWrap())
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << qPrintable(w->objectName());
        else
            EXPECT_LE(w->sizeHint().width(), w->width()) << qPrintable(w->objectName());
    }
    // Starting j behind i compares each pair once and no control with itself. Controls that merely
    // adjoin pass: x 0 with width 10 and x 10 share no pixel.
    for (qsizetype i = 0; i < kinder.size(); ++i)
        for (qsizetype j = i + 1; j < kinder.size(); ++j)
            EXPECT_FALSE(kinder[i]->geometry().intersects(kinder[j]->geometry()))
                << qPrintable(kinder[i]->objectName()) << " / " << qPrintable(kinder[j]->objectName());

    // The column widths are set here and not by the form, so this must come before the header is
    // measured.
    ListenSpaltenEinrichten(*seite);
    for (QTreeWidget* liste : seite->findChildren<QTreeWidget*>()) {
        const QHeaderView* kopf = liste->header();
        int summe = 0;
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            const int noetig = kopf->fontMetrics().horizontalAdvance(liste->headerItem()->text(spalte));
            // Strictly less, so the heading keeps at least one pixel of air in its column.
            EXPECT_LT(noetig, kopf->sectionSize(spalte)) << spalte;
            summe += kopf->sectionSize(spalte);
        }
        // all columns visible without scrolling sideways, beside the vertical scroll bar
        EXPECT_LE(summe, liste->width() - liste->verticalScrollBar()->sizeHint().width() - 4);
    }

    // Pictures for looking at the pages by eye.
    if (const QString ziel = qEnvironmentVariable("WINQUARN_SEITENBILDER"); !ziel.isEmpty())
        seite->grab().save(QDir(ziel).filePath(seite->objectName() + QStringLiteral(".png")));
}

// The last argument names a case after its page, so a failure shows the page instead of an index.
// Such names must be unique and may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Seiten, SeitenFormular,
    ::testing::Values(Seite{"TabGebuehren", Formular<Ui::TabGebuehren>()},
                      Seite{"TabGebuehrenAufteilung", Formular<Ui::TabGebuehrenAufteilung>()},
                      Seite{"TabKurzwahlen", Formular<Ui::TabKurzwahlen>()},
                      Seite{"TabVerbindungen", Formular<Ui::TabVerbindungen>()},
                      Seite{"TabDiagnoseModus", Formular<Ui::TabDiagnoseModus>()},
                      Seite{"TabSheetWecker", Formular<Ui::TabSheetWecker>()},
                      Seite{"TabINIDatei", Formular<Ui::TabINIDatei>()},
                      Seite{"TabProgrammInfo", Formular<Ui::TabProgrammInfo>()}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the entries in list order, so the comparisons also fail on a swapped entry, not just on a
// missing one.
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
    // Two characters are enough for the largest value of the arrows beside it, 60.
    EXPECT_EQ(p.WartezeitEingabe->maxLength(), 2);
    EXPECT_EQ(p.WarteZeitStoerung->maxLength(), 5);
    EXPECT_EQ(p.UpDownWartezeit->minimum(), 1);
    EXPECT_EQ(p.UpDownWartezeit->maximum(), 60);
    EXPECT_EQ(p.UpDownWarteZeitStoerung->maximum(), 30);

    EXPECT_EQ(Eintraege(k.KurzwahlRufRhytmus),
              (QStringList{"Keiner", "Standard", "Rhytmus 1", "Rhytmus 2", "Rhytmus 3"}));
    EXPECT_EQ(Spalten(k.KurzwahlListe),
              (QStringList{"Nr.", "Bezeichnung", "Rufnummer", "Attribute"}));
    // An ASSERT, because the next lines reach into rows 0 and 59 and would use a null item in a
    // shorter list. Row i holds number 301 + i, so row 59 is 360.
    ASSERT_EQ(k.KurzwahlListe->topLevelItemCount(), 60);
    EXPECT_EQ(k.KurzwahlListe->topLevelItem(0)->text(0), QStringLiteral("301"));
    EXPECT_EQ(k.KurzwahlListe->topLevelItem(59)->text(0), QStringLiteral("360"));
    EXPECT_EQ(k.KWRufnummer->maxLength(), 20);
    // These controls are disabled in the form itself, before any program code has run.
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

    // The colon comes from the field, not from the input: four digits go in and five characters
    // come out.
    feld->setText(QStringLiteral("0645"));
    EXPECT_EQ(feld->text(), QStringLiteral("06:45"));
    EXPECT_TRUE(feld->hasAcceptableInput());
    // A blank may stand for the first digit, so 7:30 needs no leading zero; the remaining places
    // must be filled, which is why "07" is refused below.
    feld->setText(QStringLiteral(" 730"));
    EXPECT_TRUE(feld->hasAcceptableInput());
    feld->setText(QStringLiteral("07"));
    EXPECT_FALSE(feld->hasAcceptableInput());
}

// The diagnostic matrix takes its rows from the extension rows of the Zuordnung page and
// its columns from its own headers: all must fall inside the image, and the row labels of
// the diagnostic page must stand beside the rows they name.
TEST(SeitenFormulare, DiagnoseMatrixPasstZuDenZeilenDerZuordnung)
{
    QWidget zuordnungsSeite, diagnoseSeite;
    Ui::TabZuordnung z;
    z.setupUi(&zuordnungsSeite);
    Ui::TabDiagnoseModus d;
    d.setupUi(&diagnoseSeite);

    const QRect matrix = d.DiagnoseMatrix->geometry();
    // Centre of the first row, counted from the top edge of the matrix image. The two pages are
    // separate widgets, so this works just because they use the same coordinates.
    const int zeilenMitte = z.Text21a->y() + z.Text21a->height() / 2 - matrix.y();
    const QList<QLabel*> zeilen{z.Text21a, z.Text22a, z.Text23a, z.Text24a,
                                z.Text25a, z.Text26a, z.Text27a, z.Text28a};
    for (int r = 0; r < 8; ++r) {
        // Moves the first centre down by the distance between the labels of row 21 and row 21 + r;
        // for r = 0 the distance is zero.
        const int y = zeilenMitte + zeilen[r]->y() - z.Text21a->y();
        // A mark needs 5 pixels above its centre and 6 below it, and both must stay within the
        // image.
        EXPECT_GE(y - 5, 0);
        EXPECT_LE(y + 6, matrix.height());
        const auto* beschriftung =
            diagnoseSeite.findChild<QLabel*>(QStringLiteral("DiagnoseAnschluss%1").arg(21 + r));
        ASSERT_NE(beschriftung, nullptr);
        // Compares centres, not top edges, so the labels of the two pages may differ in height.
        EXPECT_EQ(beschriftung->y() + beschriftung->height() / 2 - matrix.y(), y);
        const auto* nummer =
            diagnoseSeite.findChild<QLabel*>(QStringLiteral("LabelNummer%1").arg(21 + r));
        ASSERT_NE(nummer, nullptr);
        EXPECT_GE(nummer->x(), matrix.right());
    }

    const QList<QLabel*> koepfe{d.TextAmt1, d.TextAmt2, d.TextInt1, d.TextInt2, d.TextInt3,
                                d.TextTon, d.TextWTon, d.TextTFE, d.TextRuf};
    // Stands in for a column before the first. With 5 the check below asks for mitte - 5 > 11, so
    // the first centre must be at 17 or further right; later centres need the same gap of 12 from
    // their neighbour.
    int vorige = 5;
    for (const QLabel* kopf : koepfe) {
        const int mitte = kopf->x() + kopf->width() / 2 - matrix.x();
        EXPECT_GT(mitte - 5, vorige + 6) << qPrintable(kopf->objectName());
        EXPECT_LE(kopf->geometry().bottom(), matrix.top());
        vorige = mitte;
    }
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
    // Shown so that the page is laid out and the arrows have their real size when the click
    // positions are worked out.
    seite.show();
    for (QSpinBox* pfeile : {ui.UpDownWartezeit, ui.UpDownWarteZeitStoerung}) {
        pfeile->setValue(5);
        // Two pixels below the top edge hits the upper arrow, and three above the bottom the lower
        // one. Starting from 5 keeps both steps away from the limits.
        QTest::mouseClick(pfeile, Qt::LeftButton, {}, QPoint(pfeile->width() / 2, 2));
        EXPECT_EQ(pfeile->value(), 6) << qPrintable(pfeile->objectName());
        QTest::mouseClick(pfeile, Qt::LeftButton, {}, QPoint(pfeile->width() / 2, pfeile->height() - 3));
        EXPECT_EQ(pfeile->value(), 5) << qPrintable(pfeile->objectName());
    }
}

} // namespace
