/*
 * Measures whether texts fit their controls, whether controls stay inside their parents and
 * whether siblings keep clear of each other, at the smallest size of the main window and of four
 * dialogs. AllesPasst does the measuring: it collects the visible controls below a root, checks
 * each one and then compares them in pairs. Each test runs once with the desktop's font and once
 * with it enlarged. Since geometry is read directly, pending layout requests must be delivered
 * after a resize or a change of page and before measuring.
 */
#include "../charges/BeispielProtokoll.h"
#include "Beispielanlage.h"
#include "FensterFixture.h"
#include "app/AuswertungsDialog.h"
#include "app/NetzwerkDialog.h"
#include "app/StatusZeile.h"
#include "app/ZuordnenDialog.h"
#include "charges/liste/VerbindungsModell.h"
#include "resources/Meldungen.h"
#include "views/KonfigurationsAnsicht.h"
#include "ui_HauptFenster.h"
#include "ui_TabINIDatei.h"
#include "ui_TabKurzwahlen.h"
#include "ui_TabVerbindungen.h"
#include "ui_PasswortEingabe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Falls back to the class name, so that a failure message still tells something about a control
// without an object name.
QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Controls that draw their own parts (lists, spin boxes, combo boxes, tab bars) are judged as
// one piece; what lies inside them is theirs.
bool Zusammengesetzt(const QWidget* w)
{
    // QAbstractScrollArea takes in lists, trees and tables, but also a plain scroll area, whose
    // contents are then not checked one by one.
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w);
}

// Looks at the ancestors only, not at the control itself: a spin box stays in the list, while the
// line edit inside it drops out. The walk ends below the root, so the root's own type does not
// matter.
bool InnenTeil(const QWidget* w, const QWidget* wurzel)
{
    for (const QWidget* p = w->parentWidget(); p && p != wurzel; p = p->parentWidget())
        if (Zusammengesetzt(p))
            return true;
    return false;
}

// Visibility is taken relative to the root, so controls on a tab page that is not current are left
// out. A caller has to bring each page to the front before it is checked. Child windows such as
// dialogs have a geometry of their own and are left out too.
QList<QWidget*> Sichtbare(QWidget& wurzel)
{
    QList<QWidget*> sichtbar;
    for (QWidget* w : wurzel.findChildren<QWidget*>())
        if (w->isVisibleTo(&wurzel) && !w->isWindow() && !InnenTeil(w, &wurzel))
            sichtbar << w;
    return sichtbar;
}

// The first matching type decides how the text is measured; a control of another type, such as a
// line edit or a spin box, passes without a check. The expectations do not stop the test, so one
// run reports every text that is cut.
void TextPasst(const QWidget* w, const QString& wo)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // The advance of rich text would include its tags and come out too wide, so such labels
        // are not measured.
        if (l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            return;
        if (l->wordWrap()) {
            // A wrapped text may be wider than its label; what counts is the height it needs at
            // the present width.
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << qPrintable(wo + Name(w));
            return;
        }
        const QFontMetrics m = l->fontMetrics();
        // The label's margin is taken off on both sides: 100 pixels with a margin of 4 leave 92
        // for the text. The lower bound of 0 keeps a negative margin from adding room.
        const int platz = l->contentsRect().width() - 2 * std::max(0, l->margin());
        EXPECT_LE(m.horizontalAdvance(l->text()), platz) << qPrintable(wo + Name(w) + ": " + l->text());
        EXPECT_LE(m.height(), l->contentsRect().height()) << qPrintable(wo + Name(w) + ": " + l->text());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) {
        // The width hint includes the frame, padding and icon, so this asks for more than the bare
        // text width. The height is only held against one line of the font.
        EXPECT_LE(b->sizeHint().width(), b->width()) << qPrintable(wo + Name(w) + ": " + b->text());
        EXPECT_LE(b->fontMetrics().height(), b->height()) << qPrintable(wo + Name(w) + ": " + b->text());
    } else if (const auto* auswahl = qobject_cast<const QComboBox*>(w); auswahl && !auswahl->currentText().isEmpty()) {
        QStyleOptionComboBox option;
        option.initFrom(auswahl);
        option.editable = auswahl->isEditable();
        option.frame = auswahl->hasFrame();
        option.currentText = auswahl->currentText();
        // The style is asked for the part that holds the text, since the frame and the arrow take
        // away a share of the width that differs between styles.
        const QRect feld = auswahl->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, auswahl);
        EXPECT_LE(auswahl->fontMetrics().horizontalAdvance(auswahl->currentText()), feld.width())
            << qPrintable(wo + Name(w) + ": " + auswahl->currentText());
    } else if (const auto* leiste = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < leiste->count(); ++i) {
            const QRect reiter = leiste->tabRect(i);
            // A tab scrolled out of a bar that is too narrow lies outside the bar's rectangle and
            // fails here, even if its own text would fit.
            EXPECT_TRUE(leiste->rect().contains(reiter)) << qPrintable(wo + leiste->tabText(i));
            EXPECT_LE(leiste->fontMetrics().horizontalAdvance(leiste->tabText(i)), reiter.width())
                << qPrintable(wo + leiste->tabText(i));
        }
    } else if (const auto* liste = qobject_cast<const QAbstractItemView*>(w)) {
        const QAbstractItemModel* modell = liste->model();
        if (!modell)
            return;
        const QHeaderView* kopf = nullptr;
        if (const auto* baum = qobject_cast<const QTreeView*>(w))
            kopf = baum->header();
        else if (const auto* tabelle = qobject_cast<const QTableView*>(w))
            kopf = tabelle->horizontalHeader();
        // Plain lists have no header, so kopf stays null: no title is checked, and a cell may use
        // the whole width of the viewport. With a header each column is held against its own
        // section.
        for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
            if (kopf) {
                const QString titel = modell->headerData(spalte, Qt::Horizontal).toString();
                EXPECT_LT(kopf->fontMetrics().horizontalAdvance(titel), kopf->sectionSize(spalte))
                    << qPrintable(wo + Name(w) + ": " + titel);
            }
            // The first five rows stand for the rest: 3 rows are all checked, of 200 only five,
            // and an empty model leaves just the titles.
            for (int zeile = 0; zeile < std::min(modell->rowCount(), 5); ++zeile) {
                const QModelIndex zelle = modell->index(zeile, spalte);
                const QString text = zelle.data().toString();
                const int breite = kopf ? kopf->sectionSize(spalte) : liste->viewport()->width();
                // Six pixels are kept for the cell's edges, so a text of 94 pixels needs a column
                // of 100.
                EXPECT_LE(liste->fontMetrics().horizontalAdvance(text) + 6, breite)
                    << qPrintable(wo + Name(w) + ": " + text);
                // rows of a fixed height cut a larger font at the top and bottom
                EXPECT_LE(liste->fontMetrics().height(), liste->visualRect(zelle).height())
                    << qPrintable(wo + Name(w) + ": " + text);
            }
        }
    }
}

// Only siblings are compared, because geometry() is relative to the parent and a child naturally
// lies on its parent. Starting j behind i takes each pair once. Controls that merely touch do not
// intersect: one at x 0 with width 10 and one at x 10 pass.
void KeineUeberdeckung(const QList<QWidget*>& sichtbar, const QString& wo)
{
    for (qsizetype i = 0; i < sichtbar.size(); ++i)
        for (qsizetype j = i + 1; j < sichtbar.size(); ++j) {
            const QWidget* a = sichtbar[i];
            const QWidget* b = sichtbar[j];
            if (a->parentWidget() == b->parentWidget()) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << qPrintable(wo + Name(a) + " / " + Name(b));
            }
        }
}

void AllesPasst(QWidget& wurzel, const QString& wo)
{
    const QList<QWidget*> sichtbar = Sichtbare(wurzel);
    // Without this an empty root, such as a page that never came to the front, would pass with
    // nothing measured.
    ASSERT_FALSE(sichtbar.isEmpty());
    for (const QWidget* w : sichtbar) {
        TextPasst(w, wo);
        // inside its parent: a control that sticks out is cut by it
        if (w->parentWidget() && !qobject_cast<const QStatusBar*>(w->parentWidget())) {
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << qPrintable(wo + Name(w));
        }
    }
    KeineUeberdeckung(sichtbar, wo);
}

// Delivers only the layout requests already posted, to all receivers. Without it the geometry read
// next could still be that of the page or size before.
void AnordnungAbwarten()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The font of the desktop, as it is and half as large again, unscaled.
class Passung : public FensterFixture, public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        // The font is set before a test builds its window, so the window is laid out with it from
        // the start. At 1.5 a font of 10 points becomes one of 15.
        vorher_ = QApplication::font();
        QFont gross = vorher_;
        gross.setPointSizeF(vorher_.pointSizeF() * GetParam());
        QApplication::setFont(gross);
    }
    void TearDown() override
    {
        FensterFixture::TearDown();
        // The application's font holds for the whole process; left enlarged, it would reach later
        // tests and be scaled once more by the next run of this fixture.
        QApplication::setFont(vorher_);
    }
    QString Wo(const QString& seite) const
    {
        return QStringLiteral("%1x %2: ").arg(GetParam()).arg(seite);
    }

private:
    QFont vorher_;
};

// At its smallest size the window shows every text of every page whole, and no two of its
// controls lie on each other.
TEST_P(Passung, JedeSeiteZeigtJedenTextGanzBeiKleinsterGroesse)
{
    heim.schreibeIni(IniText(QString(), QStringLiteral("[Bezeichnungen]\n21=Büro Erdgeschoss\n22=Wohnzimmer\n")));
    Bauen();
    Oeffnen();
    Lesen();
    QCoreApplication::processEvents();
    // Every list with rows: the call-waiting list of an extension that other calls may
    // knock at, and a charged call.
    fenster->Abbild() = Beispielanlage();
    // The image was replaced directly in memory, so both views are told to show it anew; otherwise
    // their lists would keep the rows from before.
    fenster->Konfigurationsansicht().GrundkonfigurationAnzeigen();
    fenster->Konfigurationsansicht().EndgeraetekonfigurationAnzeigen();
    auto* verbindungen = qobject_cast<VerbindungsModell*>(fenster->Seiten().Verbindungen().VerbindungsListView->model());
    ASSERT_NE(verbindungen, nullptr);
    // Anhaengen returns the handle by which the charge is added to this same call below.
    const int anruf = verbindungen->Anhaengen(QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30)), 21,
                                              QStringLiteral("0-01701234567"), QStringLiteral("Zentrale München"));
    verbindungen->Abrechnen(anruf, {1234, 148.08, 3725});
    fenster->show();
    fenster->resize(fenster->minimumSizeHint());
    AnordnungAbwarten();
    // Fails if the window refused the size or if its hint changed while the layout settled; the
    // pages would then not be measured at the smallest size.
    EXPECT_EQ(fenster->size(), fenster->minimumSizeHint());

    QTabWidget& seiten = *fenster->Form().MainPageControl;
    QTabWidget& unter = fenster->Seiten().ParametrierungPageControl();
    for (int i = 0; i < seiten.count(); ++i) {
        seiten.setCurrentIndex(i);
        if (i == int(Hauptseite::Kurzwahlen)) {
            // the chosen entry's number stands in its field, with the window already shown
            QTreeWidget& kurzwahlen = *fenster->Seiten().Kurzwahlen().KurzwahlListe;
            kurzwahlen.setCurrentItem(kurzwahlen.topLevelItem(0));
            // Setting the current item does not emit itemClicked, so the signal is sent by hand to
            // reach what a real click would.
            emit kurzwahlen.itemClicked(kurzwahlen.topLevelItem(0), 0);
            ASSERT_EQ(fenster->Seiten().Kurzwahlen().KWNummer->text(), QStringLiteral("301"));
        }
        AnordnungAbwarten();
        // Only the Parametrierung page has subpages to go through. The other pages run once with u
        // at 0, which is why their messages also carry the name of the first subpage.
        const int unterseiten = i == int(Hauptseite::Parametrierung) ? unter.count() : 1;
        for (int u = 0; u < unterseiten; ++u) {
            unter.setCurrentIndex(u);
            AnordnungAbwarten();
            AllesPasst(*fenster, Wo(seiten.widget(i)->objectName() + QLatin1Char('/') + unter.widget(u)->objectName()));
        }
    }
}

// The port list names a port's device once it is assigned, with the window already shown:
// the box grows with its new entry.
TEST_P(Passung, EinZugeordneterAnschlussStehtGanzInDerListe)
{
    // Two adapters by their stable names, as under /dev/serial/by-id, that lead to devices.
    QList<SeriellesGeraet> geraete;
    for (const QString& seriennummer : {QStringLiteral("A1"), QStringLiteral("A2")}) {
        const QString name = heim.pfad() + QStringLiteral("/usb-FTDI_FT232R_USB_UART_%1-if00-port0").arg(seriennummer);
        // The links need a target that exists on any such system; the device's name later has to
        // appear in the port list in place of the link's.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), name));
        geraete.append({name, QStringLiteral("/dev/null"), QStringLiteral("FTDI"), QStringLiteral("FT232R USB UART"),
                        seriennummer, true});
    }
    Bauen([geraete] { return geraete; });
    Oeffnen(); // two adapters: the start waits for a choice
    fenster->show();
    fenster->resize(fenster->minimumSizeHint());
    fenster->Form().MainPageControl->setCurrentIndex(int(Hauptseite::INIDatei));
    AnordnungAbwarten();

    Ui::TabINIDatei& parameter = fenster->Seiten().ProgrammParameter();
    parameter.COMSchnittstelle->setCurrentIndex(1);
    // The click returns with the dialog still open, so the test can find it, choose the first
    // device and press OK itself.
    parameter.ZuordnenButton->click();
    auto* dialog = fenster->findChild<ZuordnenDialog*>(QStringLiteral("ZuordnenDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QListWidget*>(QStringLiteral("GeraeteListe"))->setCurrentRow(0);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    AnordnungAbwarten();

    ASSERT_EQ(parameter.COMSchnittstelle->currentText(), QStringLiteral("COM 2 – /dev/null (FT232R USB UART)"));
    AllesPasst(*fenster, Wo(QStringLiteral("TabINIDatei")));
}

// The message that tells a new user what to do stands whole in the status line of the
// smallest window, beside the progress bar and the clock.
TEST_P(Passung, DieMeldungDesErstenStartsStehtGanzInDerStatuszeile)
{
    OhneLeitungBauen();
    Oeffnen(); // no settings file
    ASSERT_EQ(Meldetext(), StatusText(MeldungPortZuordnen, ArtFehler, QStringLiteral("COMx")));
    fenster->resize(fenster->minimumSizeHint());
    AnordnungAbwarten();
    // The full message is read from the tool tip and held against the first panel. A panel of 400
    // pixels leaves 393 for the text.
    const StatusZeile& zeile = fenster->Statuszeile();
    // the text stands 5 pixels from the panel's left edge and 2 from its right
    EXPECT_LE(zeile.fontMetrics().horizontalAdvance(zeile.toolTip()), zeile.PanelBreite(0) - 7) << qPrintable(zeile.toolTip());
    // The three panels must fill the line exactly, so a wider message panel cannot be had by
    // pushing another one out of sight.
    EXPECT_EQ(zeile.PanelBreite(0) + zeile.PanelBreite(1) + zeile.PanelBreite(2), zeile.width());
}

TEST_P(Passung, DialogeZeigenJedenTextGanz)
{
    QDialog passwort;
    Ui::PasswortEingabe p;
    // Only the form is laid out here, on a plain dialog, since its texts and sizes are all that is
    // measured.
    p.setupUi(&passwort);
    // a month of calls, so that both tables have rows
    const QString protokoll = heim.pfad() + QStringLiteral("/winquarn.log");
    // Written before the evaluation dialog is created, which is given the path and needs the calls
    // for its tables.
    ASSERT_TRUE(BeispielProtokollSchreiben(protokoll));
    AuswertungsDialog auswertung({protokoll, heim.pfad() + QStringLiteral("/WinQuarn.INI"), QStringLiteral("4.24"), false,
                                  QDate(2026, 11, 20)});
    ZuordnenDialog zuordnen(QStringLiteral("COM 2"), {{QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0"),
                                                        QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FTDI"),
                                                        QStringLiteral("FT232R USB UART"), QStringLiteral("A1"), true}},
                            QStringLiteral("/dev/ttyUSB0"), nullptr);
    NetzwerkDialog netzwerk(QStringLiteral("COM 2"), nullptr);
    // The casts give the list one element type, without which the loop could not deduce it from
    // four different dialogs.
    for (QDialog* dialog : {&passwort, static_cast<QDialog*>(&auswertung), static_cast<QDialog*>(&zuordnen),
                            static_cast<QDialog*>(&netzwerk)}) {
        dialog->show();
        dialog->resize(dialog->minimumSizeHint());
        AnordnungAbwarten();
        AllesPasst(*dialog, Wo(dialog->objectName()));
    }
}

// The names are spelled out because test names may hold only letters, digits and underscores, so
// "1.5" could not be one. Comparing with 1.0 is exact, as both values come from literals.
INSTANTIATE_TEST_SUITE_P(Schriften, Passung, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return info.param == 1.0 ? "Desktop" : "AnderthalbFach"; });

} // namespace
