/*
 * Checks how charge counters become units, costs and texts, from a device image through to the
 * list columns and log line of a single call. Most tests build an image with Abbild and pass it to
 * Auswerten together with a counter array and a selection list. Both belong to the caller and
 * carry state from one pass to the next, which some tests use by calling Auswerten twice. Other
 * tests cover the increase since a reference reading, the closing of a call, including counter
 * resets and midnight, and the fixed-point number format underneath.
 */
#include "charges/GebuehrenAuswertung.h"
#include "charges/Verbindungstexte.h"
#include "charges/Zahlentexte.h"
#include "model/KonfigurationsAbbild.h"

#include <gtest/gtest.h>

namespace {

// The two locales differ in the decimal sign, comma against point, which the expected texts below
// depend on.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);
const QLocale kC = QLocale::c();

// An image of a device with n extensions whose charge block holds the given counters.
KonfigurationsAbbild Abbild(int n, std::initializer_list<std::uint16_t> einheiten)
{
    KonfigurationsAbbild abbild;
    abbild.AbSchnittstellenSetzen(std::uint8_t(n));
    abbild.AbgeleiteteWerteSetzen();
    // Counters are numbered from 1, so index 1 stands for extension 21 and index 8 for 28. The
    // list may be longer than n, which is how a test gives an absent extension a counter.
    int k = 1;
    for (std::uint16_t e : einheiten)
        abbild.EinheitenSetzen(k++, e);
    return abbild;
}

// Price 0,12 and the old units and costs of extension 22.
GebuehrenEinstellungen MitAltwerten22(int alteEinheiten, double alteKosten)
{
    GebuehrenEinstellungen e;
    e.Einheitenpreis = 0.12;
    e.AlteEinheiten[2] = alteEinheiten;
    e.AlteKosten[2] = alteKosten;
    return e;
}

// One row of the price table: the old units and costs of extension 22, its present counter, and
// the cost text expected for it.
struct KostenFall
{
    int alteEinheiten;
    double alteKosten;
    std::uint16_t einheiten;
    const char* gezeigt;
};

class Kostentabelle : public ::testing::TestWithParam<KostenFall> {};

// The old count fixes the costs up to it; at or below it the counter is priced anew.
TEST_P(Kostentabelle, PreiseGegenAlteEinheitenUndKosten)
{
    const KostenFall f = GetParam();
    const GebuehrenAuswertung auswertung(MitAltwerten22(f.alteEinheiten, f.alteKosten), kDeutsch);
    Zaehlerstaende einheiten{};
    AuswahlListe auswahl;
    const GebuehrenErgebnis e = auswertung.Auswerten(Abbild(3, {0, f.einheiten, 0}), einheiten, auswahl);
    EXPECT_EQ(e.KostenTexte[2], QString::fromLatin1(f.gezeigt));
    // The other two extensions stand at 0, so the sum is the same amount, padded on the left to
    // six characters.
    EXPECT_EQ(e.KostenSumme, QString::fromLatin1(f.gezeigt).rightJustified(6, u' '));
}

// At 0.12 a unit, 130 against an old 100 gives 10.00 + 30 * 0.12 = 13.60, and 101 gives 10.12.
// Exactly 100 is not above the old count, so the old costs are dropped and 100 * 0.12 = 12.00 is
// shown; 40 gives 4.80 likewise.
INSTANTIATE_TEST_SUITE_P(Gebuehren, Kostentabelle,
                         ::testing::Values(KostenFall{0, 0.0, 25, "3,00"},
                                           KostenFall{100, 10.0, 130, "13,60"},
                                           KostenFall{100, 10.0, 100, "12,00"},
                                           KostenFall{100, 10.0, 101, "10,12"},
                                           KostenFall{100, 10.0, 40, "4,80"}));

struct PreisFall
{
    double preis;
    const char* kosten25; // costs of 25 units
};

class Preis : public ::testing::TestWithParam<PreisFall> {};

// The settings reader hands over the price already checked; costs are rounded to cents.
TEST_P(Preis, KostenVon25Einheiten)
{
    const PreisFall f = GetParam();
    GebuehrenEinstellungen e;
    e.Einheitenpreis = f.preis;
    const GebuehrenAuswertung auswertung(e, kDeutsch);
    Zaehlerstaende einheiten{};
    AuswahlListe auswahl;
    const GebuehrenErgebnis ergebnis = auswertung.Auswerten(Abbild(3, {25, 0, 0}), einheiten, auswahl);
    EXPECT_EQ(ergebnis.KostenTexte[1], QString::fromLatin1(f.kosten25));
}

// The last price shows that rounding comes after the multiplication: 25 * 0.12345678 = 3.086 is
// shown as 3,09, while a price first cut to 0.12 would give 3,00. A price of 0 is valid and costs
// nothing.
INSTANTIATE_TEST_SUITE_P(Gebuehren, Preis,
                         ::testing::Values(PreisFall{0.12, "3,00"}, PreisFall{0.0, "0,00"},
                                           PreisFall{9.99, "249,75"}, PreisFall{0.12345678, "3,09"}));

class Dezimalzeichen : public ::testing::TestWithParam<std::pair<QLocale, QString>> {};

// Two extensions fewer than the counters: costs for 21..23 only, units for all eight;
// the counters of absent extensions keep what they held.
TEST_P(Dezimalzeichen, VeroeffentlichteTexteEinerKleinenAnlage)
{
    const auto& [locale, kosten] = GetParam();
    GebuehrenEinstellungen e;
    e.Einheitenpreis = 0.12;
    const GebuehrenAuswertung auswertung(e, locale);
    Zaehlerstaende einheiten{};
    AuswahlListe auswahl;
    // The 44 and 55 belong to extensions 24 and 25, which a device with three extensions lacks.
    // They reach neither the counter array nor the sum, 10 + 0 + 3 = 13, and the texts for 24 stay
    // empty.
    GebuehrenErgebnis ergebnis = auswertung.Auswerten(Abbild(3, {10, 0, 3, 44, 55}), einheiten, auswahl);
    EXPECT_EQ(ergebnis.DDEEinheiten, QStringLiteral("10;0;3;0;0;0;0;0"));
    EXPECT_EQ(ergebnis.DDEKosten, kosten);
    EXPECT_EQ(ergebnis.EinheitenSumme, QStringLiteral("13"));
    EXPECT_TRUE(ergebnis.KostenTexte[4].isEmpty());
    EXPECT_TRUE(ergebnis.EinheitenTexte[4].isEmpty());

    einheiten[5] = 7; // set by the extension editor meanwhile
    // The second pass reuses the same counter array. The 7 for extension 25 survives and is
    // published with the units, but the total still covers the three present extensions alone.
    ergebnis = auswertung.Auswerten(Abbild(3, {10, 0, 3}), einheiten, auswahl);
    EXPECT_EQ(ergebnis.DDEEinheiten, QStringLiteral("10;0;3;0;7;0;0;0"));
    EXPECT_EQ(ergebnis.GesamtEinheiten, 13);
    EXPECT_EQ(einheiten[5], 7);
}

// 10, 0 and 3 units at 0.12 each. The separator is a semicolon in both locales, so a decimal comma
// can't be mistaken for it.
INSTANTIATE_TEST_SUITE_P(Gebuehren, Dezimalzeichen,
                         ::testing::Values(std::pair{kDeutsch, QStringLiteral("1,20;0,00;0,36")},
                                           std::pair{kC, QStringLiteral("1.20;0.00;0.36")}));

TEST(Gebuehren, AchtNebenstellenUndSummen)
{
    GebuehrenEinstellungen e;
    e.Einheitenpreis = 0.5;
    const GebuehrenAuswertung auswertung(e, kDeutsch);
    Zaehlerstaende einheiten{};
    AuswahlListe auswahl;
    // 65535 is the highest value a 16-bit counter can hold. The total, 28 + 65535 = 65563, is
    // beyond that range, so it must be summed in a wider type.
    const GebuehrenErgebnis ergebnis =
        auswertung.Auswerten(Abbild(8, {1, 2, 3, 4, 5, 6, 7, 65535}), einheiten, auswahl);
    EXPECT_EQ(ergebnis.DDEEinheiten, QStringLiteral("1;2;3;4;5;6;7;65535"));
    // Eight amounts have seven separators between them and none at the end.
    EXPECT_EQ(ergebnis.DDEKosten.count(u';'), 7);
    EXPECT_EQ(ergebnis.EinheitenTexte[8], QStringLiteral("65535"));
    EXPECT_EQ(ergebnis.KostenTexte[8], QStringLiteral("32767,50"));
    EXPECT_EQ(ergebnis.EinheitenSumme, QStringLiteral("65563"));
    // Longer than the six characters the sum is padded to; the padding must not cut it.
    EXPECT_EQ(ergebnis.KostenSumme, QStringLiteral("32781,50"));
    EXPECT_DOUBLE_EQ(ergebnis.GesamtKosten, 32781.5);
}

TEST(Gebuehren, UebersichtszeileStelltJedenZaehlerDorthinWoStatistikzeilenIhnHaben)
{
    // Index 0 belongs to no extension. The values run from one digit to five and include a 0,
    // which must appear as a digit and not as blanks.
    const Zaehlerstaende einheiten{0, 1, 22, 333, 4444, 55555, 65535, 0, 7};
    const QString zeile = GebuehrenAuswertung::Uebersichtszeile(einheiten);
    ASSERT_EQ(zeile.size(), 82);
    EXPECT_TRUE(zeile.startsWith(QString(18, u' ')));
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Zahlentexte::ZaehlerLesen(zeile, k), einheiten[k]) << k;
        // Columns are eight characters apart with the numbers right-aligned: the last digit of
        // counter 1 is at index 25, that of counter 8 at 81, the end of the 82 characters.
        EXPECT_EQ(zeile[26 + 8 * (k - 1) - 1], QChar(u'0' + einheiten[k] % 10)) << k;
    }
}

// The first pass adds the overview after the months; later passes give it and the
// latest month the current counters.
TEST(Gebuehren, UebersichtseintragKommtEinmalHinzuUndBleibtAktuell)
{
    const GebuehrenAuswertung auswertung(GebuehrenEinstellungen{}, kC);
    AuswahlListe auswahl;
    auswahl.Anhaengen(QStringLiteral("Januar 1998"), QStringLiteral("jan"));
    auswahl.Anhaengen(QStringLiteral("Februar 1998"), QStringLiteral("feb"));
    Zaehlerstaende einheiten{};

    // Entries and lines are parallel lists, so the new overview gets index 2 in both. On this pass
    // February's line stays as it was.
    GebuehrenErgebnis e = auswertung.Auswerten(Abbild(3, {5}), einheiten, auswahl);
    EXPECT_TRUE(e.UebersichtAngehaengt);
    EXPECT_EQ(auswahl.Eintraege, (QStringList{QStringLiteral("Januar 1998"), QStringLiteral("Februar 1998"),
                                              QStringLiteral("Gesamtübersicht")}));
    EXPECT_EQ(auswahl.Zeilen[1], QStringLiteral("feb"));
    EXPECT_EQ(auswahl.Zeilen[2], e.Uebersichtszeile);

    e = auswertung.Auswerten(Abbild(3, {9}), einheiten, auswahl);
    EXPECT_FALSE(e.UebersichtAngehaengt);
    // Stops the test here if the size is wrong, as the lines below index into the list.
    ASSERT_EQ(auswahl.Eintraege.size(), 3);
    // Just the last month before the overview follows the counters; earlier months keep their
    // stored lines.
    EXPECT_EQ(auswahl.Zeilen[0], QStringLiteral("jan"));
    EXPECT_EQ(auswahl.Zeilen[1], e.Uebersichtszeile);
    EXPECT_EQ(auswahl.Zeilen[2], e.Uebersichtszeile);
    EXPECT_EQ(Zahlentexte::ZaehlerLesen(auswahl.Zeilen[2], 1), 9);
}

TEST(Gebuehren, ZuwaechseGegenDieLetzteStatistikzeile)
{
    const GebuehrenAuswertung auswertung(GebuehrenEinstellungen{}, kC);
    const Zaehlerstaende einheiten{0, 103, 50, 7, 99, 0, 0, 0, 0};
    Bezugswerte bezug;
    bezug.Bezugsstand = {0, 100, 50, 9, 0, 0, 0, 0, 0};
    bezug.Bezugssumme = 159;
    // Three extensions are present, so the 99 of the fourth counter must be ignored even though
    // its reference is 0.
    Zuwaechse z = auswertung.ZuwaechseBerechnen(einheiten, 3, bezug);
    EXPECT_EQ(z.DiffTexte[1], QStringLiteral("(+3)"));
    EXPECT_TRUE(z.DiffTexte[2].isEmpty());
    EXPECT_TRUE(z.DiffTexte[3].isEmpty()); // counter below its reference
    EXPECT_TRUE(z.DiffTexte[4].isEmpty()); // not present
    // The sum has its own reference: 103 + 50 + 7 = 160 against 159. It is not the total of the
    // increases shown, because the third counter fell by 2 and shows nothing.
    EXPECT_EQ(z.DiffSumme, QStringLiteral("(+1)"));

    bezug.Bezugssumme = 160;
    // The reference now equals the sum of 160, and an increase of 0 is left blank rather than
    // shown as (+0).
    EXPECT_TRUE(auswertung.ZuwaechseBerechnen(einheiten, 3, bezug).DiffSumme.isEmpty());
}

// The counter at the end of a call and at its reference, the start and end times, and the texts
// expected in the list columns and the log.
struct AbschlussFall
{
    int einheiten, bezug;
    QDateTime beginn, jetzt;
    const char *einheitenText, *kostenText, *dauerText, *protokoll;
};

const QDate kTag(2026, 3, 1);

// A time on the fixed test day, or the given number of days after it, for calls that run over
// midnight.
QDateTime Am(QTime zeit, int tage = 0)
{
    return QDateTime(kTag.addDays(tage), zeit);
}

class Verbindungsabschluss : public ::testing::TestWithParam<AbschlussFall> {};

// The columns of the list and the completion of the log line, as the window writes them.
TEST_P(Verbindungsabschluss, EinheitenKostenUndDauerDesAnrufs)
{
    const AbschlussFall f = GetParam();
    GebuehrenEinstellungen e;
    e.Einheitenpreis = 0.12;
    e.AlteEinheiten[1] = 10; // old units and costs play no part for a single call
    e.AlteKosten[1] = 99.0;
    const VerbindungsAbschluss a =
        GebuehrenAuswertung(e, kDeutsch).VerbindungAbschliessen(f.einheiten, f.bezug, f.beginn, f.jetzt);
    // One set of charges feeds both the list row and the log text, so the two can't disagree about
    // a call.
    const Verbindungsgebuehren gebuehren{a.Einheiten, a.Kosten, a.DauerSekunden};
    const auto spalten = VerbindungsZeile(f.beginn, 21, QStringLiteral("0-891"), {}, gebuehren, kDeutsch);
    EXPECT_EQ(spalten[4], QString::fromLatin1(f.einheitenText));
    EXPECT_EQ(spalten[5], QString::fromLatin1(f.kostenText));
    EXPECT_EQ(spalten[6], QString::fromLatin1(f.dauerText));
    EXPECT_EQ(ProtokollAbschluss(gebuehren, kDeutsch), QString::fromLatin1(f.protokoll));
}

// A wrapped counter adds what was left up to 65536: 65536 - 65530 + 5 = 11, and 65536 - 64535 + 0
// = 1001. A reference of 64534 is just too low to count as a wrap, so the 7 is taken as the units
// since a reset. Costs are padded on the right to six characters, and minutes run on past 60, so
// two hours read 120:00.
INSTANTIATE_TEST_SUITE_P(
    Gebuehren, Verbindungsabschluss,
    ::testing::Values(
        // No rise: nothing charged, no duration although time went by.
        AbschlussFall{100, 100, Am(QTime(10, 0, 0)), Am(QTime(10, 5, 0)), "0", "0,00  ", "0:00",
                      "     0      0,00    0:00"},
        AbschlussFall{103, 100, Am(QTime(10, 0, 0)), Am(QTime(10, 2, 5, 900)), "3", "0,36  ", "2:05",
                      "     3      0,36    2:05"},
        // Never negative: a counter below the reference was reset, or wrapped past 65535
        // when the reference stood within 1000 of it; the call gets the units since.
        AbschlussFall{3, 1234, Am(QTime(10, 0, 0)), Am(QTime(10, 2, 5)), "3", "0,36  ", "2:05",
                      "     3      0,36    2:05"},
        AbschlussFall{5, 65530, Am(QTime(10, 0, 0)), Am(QTime(10, 2, 5)), "11", "1,32  ", "2:05",
                      "    11      1,32    2:05"},
        AbschlussFall{0, 64535, Am(QTime(10, 0, 0)), Am(QTime(10, 2, 5)), "1001", "120,12", "2:05",
                      "  1001    120,12    2:05"},
        AbschlussFall{7, 64534, Am(QTime(10, 0, 0)), Am(QTime(10, 2, 5)), "7", "0,84  ", "2:05",
                      "     7      0,84    2:05"},
        // Across midnight the call runs into the next day.
        AbschlussFall{101, 100, Am(QTime(23, 59, 30)), Am(QTime(0, 0, 45), 1), "1", "0,12  ", "1:15",
                      "     1      0,12    1:15"},
        AbschlussFall{1100, 100, Am(QTime(8, 0, 0)), Am(QTime(10, 0, 0)), "1000", "120,00", "120:00",
                      "  1000    120,00  120:00"}));

// With full date and time the duration follows the calendar: over midnight, over days,
// and never below 0 when the clock was set back during the call.
TEST(Gebuehren, DauerAusDatumUndUhrzeit)
{
    GebuehrenEinstellungen e;
    e.Einheitenpreis = 0.12;
    const GebuehrenAuswertung auswertung(e, kDeutsch);
    const QDate tag(2026, 3, 1);
    // Milliseconds are dropped from each time before subtracting: 23:59:30.900 to 00:00:45.100 is
    // 74.2 seconds apart but counts as 75. A day and a second give 86401, and a clock set back by
    // a minute gives 0.
    const struct
    {
        QDateTime beginn, jetzt;
        int dauer;
    } faelle[] = {
        {QDateTime(tag, QTime(23, 59, 30, 900)), QDateTime(tag.addDays(1), QTime(0, 0, 45, 100)), 75},
        {QDateTime(tag, QTime(10, 0, 0)), QDateTime(tag.addDays(1), QTime(10, 0, 1)), 86401},
        {QDateTime(tag, QTime(10, 0, 0)), QDateTime(tag, QTime(9, 59, 0)), 0},
    };
    for (const auto& f : faelle) {
        // The counter rises by one here, because a call without a rise gets a duration of 0
        // whatever the times are.
        const VerbindungsAbschluss a = auswertung.VerbindungAbschliessen(101, 100, f.beginn, f.jetzt);
        EXPECT_EQ(a.DauerSekunden, f.dauer) << f.beginn.toString().toStdString();
    }
    // An hour passes but the counter doesn't move, so the duration is 0.
    EXPECT_EQ(auswertung.VerbindungAbschliessen(100, 100, QDateTime(tag, QTime(10, 0)), QDateTime(tag, QTime(11, 0)))
                  .DauerSekunden,
              0);
}

} // namespace

namespace {

TEST(Zahlentexte, FestkommaBreitenUndVorzeichen)
{
    using Zahlentexte::Festkomma;
    // The second argument is a minimum width, filled with blanks on the left.
    EXPECT_EQ(Festkomma(1.2, 6, kDeutsch), QStringLiteral("  1,20"));
    EXPECT_EQ(Festkomma(1234567.891, 4, kC), QStringLiteral("1234567.89")); // never grouped nor cut
    // The product is a negative zero in floating point, which must not be shown with a minus sign.
    EXPECT_EQ(Festkomma(0.0 * -3, 4, kDeutsch), QStringLiteral("0,00"));
    // A real negative amount keeps its sign, and the sign counts towards the width: five
    // characters and one blank.
    EXPECT_EQ(Festkomma(-0.24, 6, kDeutsch), QStringLiteral(" -0,24"));
}

} // namespace
