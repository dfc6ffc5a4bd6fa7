/*
 * Follows counter rows on their way to a pie chart. TortenStueckeBerechnen takes the rows, the
 * index of the selected one and the names, and returns slices with text, value and colour; the
 * chart that TorteBauen supplies takes them through StueckeZeigen and hands them back through
 * Gezeigt. The first tests check the slices alone, the last two need the built chart, and the
 * final one measures its labels on screen. Counters, names and colours are indexed 1 to 8 for
 * extensions 21 to 28.
 */
#include "charges/GebuehrenAuswertung.h"
#include "charges/TortenLader.h"
#include "charges/TortenStuecke.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString Zeile(std::initializer_list<int> werte)
{
    // Zeroed first, so extensions that werte does not reach read 0; werte may hold at most eight
    // values, since filling starts at index 1.
    Zaehlerstaende z{};
    int k = 1;
    for (int w : werte)
        z[k++] = w;
    return GebuehrenAuswertung::Uebersichtszeile(z);
}

std::array<QString, 9> Namen()
{
    // Index 0 stays an empty string, as no extension uses it.
    std::array<QString, 9> namen;
    for (int k = 1; k <= 8; ++k)
        namen[k] = QStringLiteral("Tel %1").arg(20 + k);
    return namen;
}

// Januar, Februar (a row from the statistics file), Gesamtübersicht.
const QStringList kZeilen{
    Zeile({10, 5, 0, 0, 0, 0, 0, 3}),
    QStringLiteral("| 27.02.1998 10:00 |    15 |     4 |     2 |     0 |     0 |     0 |     0 |     3 |    24 |"),
    Zeile({20, 4, 2, 0, 0, 0, 0, 3})};

// A month between others shows the units used in it; a counter that went down gives
// no slice, nor does one that did not move.
TEST(Torte, MonatZeigtSeineDifferenzen)
{
    // February less January: 21 gives 15 - 10 = 5 and 23 gives 2 - 0 = 2, while 22 fell from 5 to
    // 4 and 28 stayed at 3.
    const auto stuecke = TortenStueckeBerechnen(kZeilen, 1, Namen());
    ASSERT_EQ(stuecke.size(), 2u);
    EXPECT_EQ(stuecke[0].Text, QStringLiteral("Tel 21: 5 Gebühreneinheiten"));
    EXPECT_EQ(stuecke[0].Wert, 5);
    EXPECT_EQ(stuecke[0].Farbe, QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(stuecke[1].Text, QStringLiteral("Tel 23: 2 Gebühreneinheiten"));
    // The colour belongs to the extension and not to the position in the pie: the second slice has
    // the third colour because it is extension 23.
    EXPECT_EQ(stuecke[1].Farbe, QColor(0xFF, 0xFF, 0x00));
}

// The first and the last entry show their counters as they stand.
TEST(Torte, ErsterUndLetzterEintragZeigenIhreZaehler)
{
    const auto erste = TortenStueckeBerechnen(kZeilen, 0, Namen());
    ASSERT_EQ(erste.size(), 3u);
    EXPECT_EQ(erste[0].Wert, 10);
    EXPECT_EQ(erste[1].Wert, 5);
    EXPECT_EQ(erste[2].Text, QStringLiteral("Tel 28: 3 Gebühreneinheiten"));
    EXPECT_EQ(erste[2].Farbe, QColor(0x00, 0x00, 0x80));

    const auto letzte = TortenStueckeBerechnen(kZeilen, 2, Namen());
    ASSERT_EQ(letzte.size(), 4u);
    EXPECT_EQ(letzte[0].Wert, 20);

    // A single row is first and last at once, so its counters 15, 4, 2 and 3 are shown without a
    // difference.
    const auto einzige = TortenStueckeBerechnen(kZeilen.mid(1, 1), 0, Namen());
    EXPECT_EQ(einzige.size(), 4u);
}

TEST(Torte, KeineAuswahlOderKeinVerbrauchErgibtKeineStuecke)
{
    EXPECT_TRUE(TortenStueckeBerechnen(kZeilen, -1, Namen()).empty());
    EXPECT_TRUE(TortenStueckeBerechnen({}, 0, Namen()).empty());
    // Index 1 is the last entry here, so its counters are taken as they stand, and being all 0
    // they give no slice.
    EXPECT_TRUE(TortenStueckeBerechnen({Zeile({}), Zeile({})}, 1, Namen()).empty());
}

TEST(Torte, OhneBezeichnungNenntDasStueckSeineNebenstelle)
{
    std::array<QString, 9> namen = Namen();
    namen[1].clear();
    const auto stuecke = TortenStueckeBerechnen(kZeilen, 0, namen);
    ASSERT_FALSE(stuecke.empty());
    EXPECT_EQ(stuecke[0].Text, QStringLiteral("21: 10 Gebühreneinheiten"));
}

// A designation is text as typed, not a pattern: its "%" signs stay.
TEST(Torte, ProzentzeichenInEinerBezeichnungBleibenWieGetippt)
{
    std::array<QString, 9> namen = Namen();
    // With chained arg() calls the "%2" of this name would be taken for a placeholder and filled
    // with a later value.
    namen[1] = QStringLiteral("Fax%2");
    namen[2] = QStringLiteral("%1 100%");
    const auto stuecke = TortenStueckeBerechnen({Zeile({5, 7})}, 0, namen);
    ASSERT_EQ(stuecke.size(), 2u);
    EXPECT_EQ(stuecke[0].Text, QStringLiteral("Fax%2: 5 Gebühreneinheiten"));
    EXPECT_EQ(stuecke[1].Text, QStringLiteral("%1 100%: 7 Gebühreneinheiten"));
}

TEST(Torte, AchtFarbenDerReiheNach)
{
    const QRgb erwartet[] = {0x0000FF, 0xFF0000, 0xFFFF00, 0x008000, 0x808000, 0x800000, 0x008080, 0x000080};
    // QColor::rgb() carries an opaque alpha in its top byte, which the mask removes before the
    // comparison.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(TortenFarbe(k).rgb() & 0xFFFFFF, erwartet[k - 1]) << k;
}

// The chart comes from its module, built beside the test programs as beside the program.
TEST(Torte, DiagrammAusSeinemModulZeigtNurDieGegebenenStuecke)
{
    // Declared before bau, so the parent widget still exists when bau is destroyed.
    QWidget eltern;
    TortenBau bau = TorteBauen(&eltern);
    ASSERT_TRUE(bau.torte) << bau.fehler.toStdString();
    Torte& diagramm = *bau.torte;
    EXPECT_EQ(diagramm.Widget()->parent(), &eltern);
    EXPECT_EQ(diagramm.Widget()->objectName(), QStringLiteral("TortenDiagramm"));
    EXPECT_TRUE(diagramm.Gezeigt().empty());

    diagramm.StueckeZeigen(TortenStueckeBerechnen(kZeilen, 1, Namen()));
    // Held as a copy, which the later call with an empty list cannot change.
    const std::vector<TortenStueck> gezeigt = diagramm.Gezeigt();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1].Text, QStringLiteral("Tel 23: 2 Gebühreneinheiten"));
    EXPECT_EQ(gezeigt[1].Wert, 2);
    EXPECT_EQ(gezeigt[1].Farbe, QColor(0xFF, 0xFF, 0x00));

    // New slices replace the old ones, so an empty list clears the chart.
    diagramm.StueckeZeigen({});
    EXPECT_TRUE(diagramm.Gezeigt().empty());
}

// One extension with nearly all units and three with a few: every name is drawn whole, and
// no two of them lie on each other.
TEST(Torte, NamenKleinerStueckeLiegenNichtAufeinander)
{
    QWidget eltern;
    TortenBau bau = TorteBauen(&eltern);
    ASSERT_TRUE(bau.torte) << bau.fehler.toStdString();
    std::array<QString, 9> namen = Namen();
    namen[1] = QStringLiteral("Büro Erdgeschoss");
    namen[4].clear();
    // Extensions 23, 24 and 27 share 6 of 98771 units, so their slices are far thinner than a line
    // of text and lie side by side. Extension 24 has no name and must appear as "24: 2
    // Gebühreneinheiten".
    const std::vector<TortenStueck> stuecke =
        TortenStueckeBerechnen({Zeile({98765, 0, 3, 2, 0, 0, 1, 0})}, 0, namen);
    ASSERT_EQ(stuecke.size(), 4u);
    Torte& diagramm = *bau.torte;
    diagramm.StueckeZeigen(stuecke);
    QWidget* widget = diagramm.Widget();
    // The smallest size the widget asks for is the hardest case for placing the names.
    widget->resize(widget->minimumSizeHint());
    eltern.show();
    widget->show();
    const QImage bild = widget->grab().toImage();
    // The picture is written only when the variable names a directory; the checks below do not
    // depend on it.
    if (const QString ziel = qEnvironmentVariable("WINQUARN_BILDER"); !ziel.isEmpty())
        bild.save(ziel + QStringLiteral("/torte-klein.png"));

    QList<QRect> rechtecke;
    QStringList texte;
    for (const QLabel* name : widget->findChildren<QLabel*>()) {
        // Labels without text show no name and could overlap others without harm.
        if (name->text().isEmpty())
            continue;
        // Labels may sit in different child widgets, so their positions are mapped to the chart
        // widget before they are compared.
        rechtecke << QRect(name->mapTo(widget, QPoint(0, 0)), name->size());
        texte << name->text();
        // Text wider than the inside of its label would be clipped, even though text() still
        // returned it in full.
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width())
            << qPrintable(name->text());
    }
    for (const TortenStueck& stueck : stuecke)
        EXPECT_TRUE(texte.contains(stueck.Text)) << qPrintable(stueck.Text + " in " + texte.join(" | "));
    const QRect sichtbar = widget->rect();
    for (qsizetype i = 0; i < rechtecke.size(); ++i) {
        EXPECT_TRUE(sichtbar.contains(rechtecke[i])) << qPrintable(texte[i]);
        // Starting at i + 1 compares each pair once and no label with itself.
        for (qsizetype j = i + 1; j < rechtecke.size(); ++j)
            EXPECT_FALSE(rechtecke[i].intersects(rechtecke[j])) << qPrintable(texte[i] + " / " + texte[j]);
    }
}

} // namespace
