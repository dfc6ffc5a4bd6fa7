/*
 * Draws the configuration and speed dial reports onto a recording page and checks where texts,
 * boxes and shadows end up, in which font and colour, and where a text is cut. Drucken opens a
 * painter on the device and hands a DruckSeite to the report; afterwards the tests look up texts
 * by their content and compare their edges with a grid of 100 columns and 55 rows. The recording
 * grows with each Drucken call in a test and keeps drawing order, so the occurrence number passed
 * to Gedruckt depends on the order in which a report draws.
 */
#include "AufzeichnungsGeraet.h"
#include "model/Anschlusswerte.h"
#include "printing/DruckSeite.h"
#include "printing/KonfigurationsBericht.h"
#include "printing/KurzwahlBericht.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Text = AufzeichnungsEngine::Text;

const QString kVersion = QStringLiteral("9.87");
// Day, month, hour and minute have one digit each, so missing zero padding would show in
// "05.03.2024" and "07:09".
const QDateTime kZeitpunkt(QDate(2024, 3, 5), QTime(7, 9));

// A landscape page at 300 dpi; columns are 33, rows 42 device pixels apart.
class BerichtTest : public ::testing::Test
{
protected:
    static constexpr int kBreite = 3300;
    static constexpr int kHoehe = 2310;

    template <typename Zeichnen> void Drucken(bool mitRand, Zeichnen zeichnen)
    {
        // The page is declared after the painter it uses and is therefore destroyed first. The
        // painter ends with the function, so the device is free for another call.
        QPainter painter(&geraet);
        DruckSeite seite(painter, mitRand, kZeitpunkt);
        zeichnen(seite);
    }

    // The references handed out here and by Gedruckt point into the recording; printing more may
    // move its elements and leave a reference to a text dangling.
    const std::vector<Text>& Texte() const { return geraet.aufzeichnung().texte; }
    const std::vector<AufzeichnungsEngine::Rechteck>& Rechtecke() const { return geraet.aufzeichnung().rechtecke; }

    // The n-th drawing of the text (counted from 0); fails the test when there is none.
    const Text& Gedruckt(const QString& text, int n = 0) const
    {
        for (const Text& t : Texte()) {
            // n is counted down only when the text matches, because && skips the second part
            // otherwise. For n = 1 the first match lowers it to 0 and the second is returned.
            if (t.text == text && n-- == 0)
                return t;
        }
        ADD_FAILURE() << "not printed: " << text.toStdString();
        // ADD_FAILURE does not leave the function, so a reference is still needed; being static,
        // the empty text outlives the call.
        static const Text leer{};
        return leer;
    }
    int Anzahl(const QString& text) const
    {
        return static_cast<int>(std::count_if(Texte().begin(), Texte().end(),
                                              [&](const Text& t) { return t.text == text; }));
    }

    // Measured for the recording device, since the same point size has other pixel widths at
    // another resolution.
    QFontMetrics Metrik(const Text& t) const { return QFontMetrics(t.schrift, &geraet); }
    int Links(const Text& t) const { return qRound(t.grundlinie.x()); }
    // Texts are recorded at their baseline; subtracting the ascent gives the top of the line,
    // which is what the grid rows refer to.
    int Oben(const Text& t) const { return qRound(t.grundlinie.y()) - Metrik(t).ascent(); }
    int Rechts(const Text& t) const { return Links(t) + Metrik(t).horizontalAdvance(t.text); }
    int Breite(const Text& t) const { return Metrik(t).horizontalAdvance(t.text); }

    // Column and row sizes are whole numbers of pixels, 33 and 42, so multiplying adds no rounding
    // error.
    static int Spalte(int c) { return c * (kBreite / 100); }
    static int Zeile(int r) { return r * (kHoehe / 55); }
    // Offset and thickness of the shadows: 3300 / 200 = 16 pixels, rounded down.
    static constexpr int d = kBreite / 200;

    bool SchwarzGefuellt(const QRect& r) const
    {
        // The rectangle must match exactly; a larger black area that merely covers it does not
        // count.
        return std::any_of(Rechtecke().begin(), Rechtecke().end(), [&](const auto& x) {
            return x.flaeche.toRect() == r && x.fuellung == QColor(Qt::black);
        });
    }
    bool WeisserKasten(const QRect& r) const
    {
        return std::any_of(Rechtecke().begin(), Rechtecke().end(), [&](const auto& x) {
            // The outline is required as well, so a plain white area is no box.
            return x.flaeche.toRect() == r && x.fuellung == QColor(Qt::white) && x.umrandet;
        });
    }
    // Takes two corners, with the right and bottom ones exclusive. QRect's own constructor from
    // two points would include the second corner and be one pixel larger each way.
    static QRect Von(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

    AufzeichnungsGeraet geraet{kBreite, kHoehe};
};

// Test data for n extensions. Nearly every field holds a text of its own, so finding a text also
// tells which field was printed.
KonfigurationsDruckdaten Konfiguration(int n)
{
    KonfigurationsDruckdaten d;
    d.Protokoll = QStringLiteral("DSS1");
    d.Firmware = QStringLiteral("2.10");
    // The array counts from 0, so index 9 is MSN 10.
    d.MSN[9] = QStringLiteral("4711");
    for (std::size_t m = 0; m < d.RhythmusMSN.size(); ++m)
        d.RhythmusMSN[m] = QStringLiteral("Takt %1").arg(m + 1);
    Anschlusswerte werte;
    // The first index is the MSN, the second the extension, both counted from 1 here: extension 21
    // gets MSN 1, 3 and 10.
    for (int m : {1, 3, 10})
        werte.Zuordnung[static_cast<std::size_t>(m)][1] = true;
    // One flag for extension 21 and another for 22 put exactly two "Ja" on the page, in different
    // rows and columns.
    werte.Gebuehrenimpuls[1] = true;
    werte.SpontaneAmtsholung[2] = true;
    for (int k = 1; k <= n; ++k) {
        // The row built from the values brings the number, the MSN list and the flags; the
        // remaining texts are filled in afterwards.
        AnschlussDruckzeile a = AnschlussDruckzeileAusWerten(werte, k);
        a.Bezeichnung = QStringLiteral("Platz %1").arg(k);
        a.Rufumleitung = QStringLiteral("0891%1").arg(k);
        a.Berechtigung = QStringLiteral("Recht %1").arg(k);
        a.Dienst = QStringLiteral("Dienst %1").arg(k);
        a.Einheiten = QString::number(100 * k);
        a.Kosten = QStringLiteral("%1,00").arg(k);
        d.Anschluesse.push_back(a);
    }
    // The totals deliberately differ from the sums of the rows (600 units for three extensions),
    // so they can only come from these fields.
    d.EinheitenSumme = QStringLiteral("9999");
    d.KostenSumme = QStringLiteral("123,45");
    return d;
}

// Runs with the number of extensions as its parameter; the positions below the table shift with
// it.
class KonfigurationsBerichtTest : public BerichtTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(KonfigurationsBerichtTest, ZeilenFolgenDerZahlDerAnschluesse)
{
    const int n = GetParam();
    Drucken(true, [&](DruckSeite& s) { KonfigurationsBerichtZeichnen(s, Konfiguration(n), kVersion); });

    const Text& anschlussKopf = Gedruckt(QStringLiteral("Anschluß"));
    EXPECT_EQ(Links(anschlussKopf), Spalte(8));
    EXPECT_EQ(Oben(anschlussKopf), Zeile(25));
    // The row after the last extension must not appear.
    EXPECT_EQ(Anzahl(QStringLiteral("Platz %1").arg(n + 1)), 0);
    for (int k = 1; k <= n; ++k) {
        const Text& nummer = Gedruckt(QString::number(20 + k));
        // Extension 21 stands in row 27, and 28 would stand in row 34.
        EXPECT_EQ(Oben(nummer), Zeile(26 + k)) << k;
        // Centred under the header. The two widths are halved separately, as integers; halving
        // their difference could be off by a pixel.
        EXPECT_EQ(Links(nummer), Spalte(8) + Breite(anschlussKopf) / 2 - Breite(nummer) / 2) << k;
        const Text& name = Gedruckt(QStringLiteral("Platz %1").arg(k));
        EXPECT_EQ(Links(name), Spalte(15));
        EXPECT_EQ(Oben(name), Zeile(26 + k));
        for (const auto& [text, spalte] : {std::pair{QStringLiteral("0891%1").arg(k), 40},
                                           std::pair{QStringLiteral("Recht %1").arg(k), 50},
                                           std::pair{QStringLiteral("Dienst %1").arg(k), 60}}) {
            const Text& wert = Gedruckt(text);
            EXPECT_EQ(Links(wert), Spalte(spalte)) << text.toStdString();
            EXPECT_EQ(Oben(wert), Zeile(26 + k)) << text.toStdString();
        }
        // Units and costs are right-aligned, so their right edges are compared; the left ones vary
        // with the number of digits.
        EXPECT_EQ(Rechts(Gedruckt(QString::number(100 * k))), Spalte(92)) << k;
        EXPECT_EQ(Rechts(Gedruckt(QStringLiteral("%1,00").arg(k))), Spalte(98)) << k;
    }

    for (int m = 1; m <= 10; ++m) {
        const Text& takt = Gedruckt(QStringLiteral("Takt %1").arg(m));
        EXPECT_EQ(Links(takt), Spalte(82)) << m;
        // The cadences take rows 12 to 21 whatever the number of extensions.
        EXPECT_EQ(Oben(takt), Zeile(11 + m)) << m;
    }
    EXPECT_EQ(Anzahl(QStringLiteral("Dienst %1").arg(n + 1)), 0);

    const Text& summe = Gedruckt(QStringLiteral("Summe"));
    EXPECT_EQ(Links(summe), Spalte(8));
    // One row stays free above the total: with 3 extensions the last is in row 29 and the total in
    // row 31.
    EXPECT_EQ(Oben(summe), Zeile(n + 28));
    EXPECT_TRUE(summe.schrift.bold());
    EXPECT_EQ(Rechts(Gedruckt(QStringLiteral("9999"))), Spalte(92));
    EXPECT_EQ(Oben(Gedruckt(QStringLiteral("123,45"))), Zeile(n + 28));
    EXPECT_EQ(Rechts(Gedruckt(QStringLiteral("Kosten"))), Spalte(98));

    // The box grows with the table, to row 33 for 3 extensions and row 38 for 8.
    EXPECT_TRUE(WeisserKasten(Von(Spalte(7), Zeile(24), Spalte(99), Zeile(n + 30))));
    // The black margin on the left reaches as far down as the shadow of the box, hence the extra
    // d.
    EXPECT_TRUE(SchwarzGefuellt(Von(Spalte(3), Zeile(7), Spalte(6), Zeile(n + 30) + d)));

    const Text& version = Gedruckt(QStringLiteral("WinQuarn - Version 9.87"));
    // The version line is aligned with the left end of the shadow, one row below the box.
    EXPECT_EQ(Links(version), Spalte(7) + d);
    EXPECT_EQ(Oben(version), Zeile(n + 31));
    EXPECT_EQ(version.schrift.pointSize(), DruckSeite::kNormalPunkte / 2);
}

INSTANTIATE_TEST_SUITE_P(Quarn2610Und2620, KonfigurationsBerichtTest, ::testing::Values(3, 8));

TEST_F(BerichtTest, KonfigurationZeigtWerteUnterIhrenKoepfen)
{
    Drucken(false, [&](DruckSeite& s) { KonfigurationsBerichtZeichnen(s, Konfiguration(3), kVersion); });

    const Text& protokoll = Gedruckt(QStringLiteral("DSS1"));
    EXPECT_EQ(Links(protokoll), Spalte(30));
    EXPECT_EQ(Oben(protokoll), Zeile(13));
    EXPECT_FALSE(protokoll.schrift.bold());
    EXPECT_EQ(Oben(Gedruckt(QStringLiteral("2.10"))), Zeile(18));
    EXPECT_TRUE(Gedruckt(QStringLiteral("Message on Hold")).schrift.bold());

    const Text& msn10 = Gedruckt(QStringLiteral("MSN 10"));
    EXPECT_EQ(Links(msn10), Spalte(62));
    // MSN m stands in row 11 + m, so MSN 10 is in row 21.
    EXPECT_EQ(Oben(msn10), Zeile(21));
    EXPECT_EQ(Links(Gedruckt(QStringLiteral("4711"))), Spalte(72));

    // Extension 21 rings for MSN 1, 3 and 10; the others for none, so nothing is drawn for them.
    const Text& kopf = Gedruckt(QStringLiteral("MSN-Zuordnung"));
    const Text& zuordnung = Gedruckt(QStringLiteral("1, 3, 10"));
    EXPECT_EQ(Links(zuordnung), Spalte(30) + Breite(kopf) / 2 - Breite(zuordnung) / 2);
    EXPECT_EQ(Oben(zuordnung), Zeile(27));

    const Text& impulsKopf = Gedruckt(QStringLiteral("Impuls"));
    // Both flags print the same text and are told apart by drawing order: the first is the charge
    // pulse of 21, the second the line access of 22.
    const Text& impuls = Gedruckt(QStringLiteral("Ja"), 0);
    EXPECT_EQ(Oben(impuls), Zeile(27));
    EXPECT_EQ(Links(impuls), Spalte(69) + Breite(impulsKopf) / 2 - Breite(impuls) / 2);
    const Text& spontanKopf = Gedruckt(QStringLiteral("Spontane Amtsholung"));
    const Text& spontan = Gedruckt(QStringLiteral("Ja"), 1);
    EXPECT_EQ(Oben(spontan), Zeile(28));
    EXPECT_EQ(Links(spontan), Spalte(74) + Breite(spontanKopf) / 2 - Breite(spontan) / 2);
    // A flag that is not set leaves its cell empty instead of printing "Nein".
    EXPECT_EQ(Anzahl(QStringLiteral("Ja")), 2);
}

class RandTest : public BerichtTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RandTest, BreiterRandMachtTitelleisteSchwarzUndSchriftWeiss)
{
    const bool mitRand = GetParam();
    // An empty list is enough, because the title, the boxes and the column heads are drawn without
    // any entries.
    Drucken(mitRand, [&](DruckSeite& s) { KurzwahlBerichtZeichnen(s, {}, 8, kVersion); });

    const QColor kopfFarbe = mitRand ? Qt::white : Qt::black;
    const Text& titel = Gedruckt(QStringLiteral("Quarn 2610/2620 - Konfiguration"));
    EXPECT_EQ(titel.farbe, kopfFarbe);
    EXPECT_TRUE(titel.schrift.bold());
    EXPECT_EQ(titel.schrift.pointSize(), 2 * DruckSeite::kNormalPunkte);
    // Centred on 52 percent of the width, pixel 1716, because the margin takes up space on the
    // left.
    EXPECT_EQ(Links(titel), 52 * kBreite / 100 - Breite(titel) / 2);
    // 15 * 2310 / 110 = 315, half a row below row 7.
    EXPECT_EQ(Oben(titel), 15 * kHoehe / 110);

    const Text& zeit = Gedruckt(QStringLiteral("07:09"));
    const Text& datum = Gedruckt(QStringLiteral("05.03.2024"));
    EXPECT_EQ(zeit.farbe, kopfFarbe);
    EXPECT_EQ(datum.farbe, kopfFarbe);
    EXPECT_EQ(Rechts(zeit), Spalte(99));
    EXPECT_EQ(Oben(zeit), Zeile(8));
    // The date ends five spaces, measured in the font of the time, to the left of the time.
    EXPECT_EQ(Links(datum),
              Spalte(99) - Breite(zeit) - Metrik(zeit).horizontalAdvance(QStringLiteral("     ")) - Breite(datum));

    // Comparing with mitRand checks both directions: the black areas are there with the margin and
    // absent without it.
    EXPECT_EQ(SchwarzGefuellt(Von(Spalte(3), Zeile(7), Spalte(99) + d, Zeile(10))), mitRand);
    EXPECT_EQ(SchwarzGefuellt(Von(Spalte(3), Zeile(7), Spalte(6), Zeile(45) + d)), mitRand);
    // Boxes and shadows are the same either way; the table heads stand in black.
    EXPECT_TRUE(WeisserKasten(Von(Spalte(53), Zeile(11), Spalte(99), Zeile(45))));
    // The shadow consists of two strips, one below and one to the right of the box, each 16 pixels
    // thick and starting 16 pixels in from the corner.
    EXPECT_TRUE(SchwarzGefuellt(Von(Spalte(53) + d, Zeile(45), Spalte(99) + d, Zeile(45) + d)));
    EXPECT_TRUE(SchwarzGefuellt(Von(Spalte(99), Zeile(11) + d, Spalte(99) + d, Zeile(45) + d)));
    EXPECT_EQ(Gedruckt(QStringLiteral("Bezeichnung")).farbe, QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(MitUndOhne, RandTest, ::testing::Bool());

TEST_F(BerichtTest, KurzwahlenInZweiHaelftenInDerReihenfolgeDerListe)
{
    std::vector<KurzwahlDruckzeile> zeilen;
    // Entry 0 is 360 and entry 59 is 301. Each half holds 30 rows from row 14, so entry 29 (331)
    // ends the left half in row 43 and entry 30 (330) starts the right one in row 14.
    for (int i = 0; i < 60; ++i) {
        // Sorted descending, as after a click on "Nr.".
        zeilen.push_back({QString::number(360 - i), QStringLiteral("Name %1").arg(i), {}, 0});
    }
    zeilen[0].Rufnummer = QStringLiteral("<0301234>");
    // Baby call on 21 and 22, speed dial for 21, 23 and 24; a Quarn 2610 has no 24.
    zeilen[0].Attribute = 0x03'0D'00'00;
    // With 3 extensions bit 3 of the byte 0x0D, extension 24, has to drop out, which leaves "KW
    // 21, 23".
    Drucken(true, [&](DruckSeite& s) { KurzwahlBerichtZeichnen(s, zeilen, 3, kVersion); });

    const struct { QString text; int spalte; int zeile; } erwartet[] = {
        {QStringLiteral("Kurzwahl"), 8, 12},   {QStringLiteral("Attribute"), 34, 12},
        {QStringLiteral("360"), 9, 14},        {QStringLiteral("Name 0"), 13, 14},
        {QStringLiteral("<0301234>"), 25, 14}, {QStringLiteral("Baby 21, 22 KW 21, 23"), 34, 14},
        {QStringLiteral("331"), 9, 43},        {QStringLiteral("330"), 55, 14},
        {QStringLiteral("Name 30"), 59, 14},   {QStringLiteral("301"), 55, 43},
    };
    for (const auto& e : erwartet) {
        const Text& t = Gedruckt(e.text);
        EXPECT_EQ(Links(t), Spalte(e.spalte)) << e.text.toStdString();
        EXPECT_EQ(Oben(t), Zeile(e.zeile)) << e.text.toStdString();
    }
    // The second occurrence belongs to the right half, whose columns lie 46 further on: 8 becomes
    // 54 and 34 becomes 80.
    EXPECT_EQ(Links(Gedruckt(QStringLiteral("Kurzwahl"), 1)), Spalte(54));
    EXPECT_EQ(Links(Gedruckt(QStringLiteral("Attribute"), 1)), Spalte(80));
    const Text& version = Gedruckt(QStringLiteral("WinQuarn - Version 9.87"));
    EXPECT_EQ(Oben(version), Zeile(46));
    EXPECT_EQ(Links(version), Spalte(7) + d);
}

TEST_F(BerichtTest, KurzwahlKoepfeStehenDurchIhreSpaltenGetrennt)
{
    Drucken(false, [&](DruckSeite& s) { KurzwahlBerichtZeichnen(s, {}, 8, kVersion); });
    // Each header is cut off before the next column starts, whatever the font's widths.
    const struct { QString text; int n; int naechsteSpalte; } koepfe[] = {
        {QStringLiteral("Kurzwahl"), 0, 13},  {QStringLiteral("Bezeichnung"), 0, 25},
        {QStringLiteral("Rufnummer"), 0, 34}, {QStringLiteral("Attribute"), 0, 51},
        {QStringLiteral("Kurzwahl"), 1, 59},  {QStringLiteral("Bezeichnung"), 1, 71},
        {QStringLiteral("Rufnummer"), 1, 80}, {QStringLiteral("Attribute"), 1, 99},
    };
    for (const auto& k : koepfe) {
        const Text& t = Gedruckt(k.text, k.n);
        // A text drawn without a clip is recorded with a null rectangle, whose edges would make
        // the comparisons below meaningless.
        ASSERT_FALSE(t.grenze.isNull()) << k.text.toStdString();
        EXPECT_EQ(qRound(t.grenze.left()), Links(t)) << k.text.toStdString();
        EXPECT_LT(t.grenze.right(), Spalte(k.naechsteSpalte)) << k.text.toStdString();
        // With Arial's widths (Liberation Sans from the install list) no header is cut.
        EXPECT_LE(Rechts(t), t.grenze.right()) << k.text.toStdString();
    }
}

TEST_F(BerichtTest, KonfigurationsKoepfeSindMitArialsBreitenGanz)
{
    Drucken(false, [&](DruckSeite& s) { KonfigurationsBerichtZeichnen(s, Konfiguration(8), kVersion); });
    // The lookup compares whole texts, so "Anschluß" does not find "Anschlußart".
    for (const char* kopf : {"Protokoll", "Anschlußart", "Externe S0-Anschlüsse", "Interne S0-Anschlüsse",
                             "a/b-Schnittstellen", "Firmware-Version", "Music on Hold", "Message on Hold", "MSN 10",
                             "Anschluß", "Bezeichnung", "MSN-Zuordnung", "Rufumleitung", "Berechtigung", "Dienst",
                             "Impuls", "Spontane Amtsholung", "Einheiten", "Kosten", "Summe"}) {
        const Text& t = Gedruckt(QString::fromUtf8(kopf));
        ASSERT_FALSE(t.grenze.isNull()) << kopf;
        // The header need not start at the edge of its clip, it only has to lie inside it on both
        // sides.
        EXPECT_GE(Links(t), t.grenze.left()) << kopf;
        EXPECT_LE(Rechts(t), t.grenze.right()) << kopf;
    }
}

TEST_F(BerichtTest, LangeWerteWerdenAnIhrerSpalteAbgeschnitten)
{
    const QString lang = QStringLiteral("Ein sehr langer Text, der weit über seine Spalte hinausreicht");
    KonfigurationsDruckdaten daten = Konfiguration(3);
    // The same long text goes into one field each of different cells, so its occurrence number
    // follows the drawing order: the box at the top left, the cadence, then the rows of 21, 22 and
    // 23.
    daten.Protokoll = lang;
    daten.RhythmusMSN[0] = lang;
    daten.Anschluesse[0].Bezeichnung = lang;
    daten.Anschluesse[1].Dienst = lang;
    daten.Anschluesse[2].Einheiten = lang;
    Drucken(false, [&](DruckSeite& s) { KonfigurationsBerichtZeichnen(s, daten, kVersion); });
    std::vector<KurzwahlDruckzeile> zeilen(60);
    // The two upper attribute bytes are full, which names all eight extensions for both features
    // and makes the longest attribute text.
    zeilen[0] = {QStringLiteral("301"), lang, lang, 0xFF'FF'00'00};
    // Printed onto the same recording, so the long texts of this report continue at occurrence 5.
    Drucken(false, [&](DruckSeite& s) { KurzwahlBerichtZeichnen(s, zeilen, 8, kVersion); });

    // Text, occurrence, cell from column to column; the cell ends a little before the next
    // column (a right-aligned one starts a little after the previous).
    const struct { QString text; int n; int von; int bis; } faelle[] = {
        {lang, 0, 30, 51}, // Protokoll, left box
        {lang, 1, 82, 99}, // cadence of MSN 1
        {lang, 2, 15, 30}, // Bezeichnung of 21
        {lang, 3, 60, 69}, // Dienst of 22
        {lang, 4, 86, 92}, // Einheiten of 23, right-aligned
        {lang, 5, 13, 25}, // speed dial 301: Bezeichnung
        {lang, 6, 25, 34}, //                 Rufnummer
        {QStringLiteral("Baby 21, 22, 23, 24, 25, 26, 27, 28 KW 21, 22, 23, 24, 25, 26, 27, 28"), 0, 34, 51},
    };
    for (const auto& f : faelle) {
        const Text& t = Gedruckt(f.text, f.n);
        ASSERT_FALSE(t.grenze.isNull()) << f.n;
        // Both clip edges may be off the column by less than 16 pixels, and only inwards. For
        // columns 15 to 30 the left edge lies from 495 to below 511, the right one above 974 and
        // up to 990.
        EXPECT_GE(t.grenze.left(), Spalte(f.von)) << f.n;
        EXPECT_LT(t.grenze.left(), Spalte(f.von) + d) << f.n;
        EXPECT_LE(t.grenze.right(), Spalte(f.bis)) << f.n;
        EXPECT_GT(t.grenze.right(), Spalte(f.bis) - d) << f.n;
        EXPECT_GT(Breite(t), t.grenze.width()) << "the text is cut, not moved: " << f.n;
    }
}

TEST(KurzwahlDruckAttribute, NennenNurVorhandeneNebenstellenOhneUeberzaehligeTrenner)
{
    // The top byte lists the extensions with baby call, the next one those with speed dial, bit 0
    // being 21; the lower 16 bits are ignored. 0x80 is bit 7, extension 28: with 3 extensions
    // nothing remains, and the "KW" label goes too.
    const struct { std::uint32_t wort; int n; const char* text; } faelle[] = {
        {0x00'00'04'FF, 8, ""},
        {0x03'00'00'00, 8, "Baby 21, 22"},
        {0x00'80'00'00, 8, "KW 28"},
        {0x00'80'00'00, 3, ""},
        {0x03'0D'00'00, 3, "Baby 21, 22 KW 21, 23"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KurzwahlDruckAttribute(f.wort, f.n), QString::fromUtf8(f.text)) << std::hex << f.wort;
}

} // namespace
