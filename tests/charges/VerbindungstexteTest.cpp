/*
 * Pins down the texts made for one call: the seven cells of the list row, and the log line that is
 * written in two parts. ProtokollBeginn supplies the front part with date, extension, number and
 * name, and ProtokollAbschluss the 24 characters of units, cost and duration that follow it.
 * Widths are checked to the character, since the columns line up by blanks alone.
 */
#include "charges/Verbindungstexte.h"

#include <gtest/gtest.h>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);
// Hour, minute and second have one digit each, so a missing leading zero would show.
const QDateTime kBeginn(QDate(2026, 3, 14), QTime(9, 5, 7));

TEST(Verbindungstexte, ZeileDerVerbindungsliste)
{
    // Without charges the last three cells stay empty instead of reading 0.
    const auto ohne = VerbindungsZeile(kBeginn, 23, QStringLiteral("0-891"), QStringLiteral("Müller"), std::nullopt, kDeutsch);
    const std::array<QString, 7> sollOhne{QStringLiteral("14.03.2026 09:05:07"), QStringLiteral("23"),
                                          QStringLiteral("0-891"), QStringLiteral("Müller"), {}, {}, {}};
    EXPECT_EQ(ohne, sollOhne);

    struct Fall
    {
        Verbindungsgebuehren gebuehren;
        QLocale locale;
        std::array<QString, 3> soll;
    };
    // Minutes are not carried into hours, so 3600 seconds read 60:00. The German cost text has two
    // blanks behind it, the C locale one has none, and neither groups thousands.
    const Fall faelle[] = {
        {{3, 0.36, 65}, kDeutsch, {QStringLiteral("3"), QStringLiteral("0,36  "), QStringLiteral("1:05")}},
        {{0, 0.0, 0}, kDeutsch, {QStringLiteral("0"), QStringLiteral("0,00  "), QStringLiteral("0:00")}},
        {{1234, 1234.5, 3600}, QLocale::c(), {QStringLiteral("1234"), QStringLiteral("1234.50"), QStringLiteral("60:00")}},
    };
    for (const Fall& f : faelle) {
        const auto zeile = VerbindungsZeile(kBeginn, 28, QStringLiteral("089"), {}, f.gebuehren, f.locale);
        EXPECT_EQ(zeile[4], f.soll[0]);
        EXPECT_EQ(zeile[5], f.soll[1]);
        EXPECT_EQ(zeile[6], f.soll[2]);
    }
}

TEST(Verbindungstexte, ProtokollabschlussHat24ZeichenMitDemDezimalzeichenDesBenutzers)
{
    // The fields are right-aligned, 6 characters for units, 10 for cost and 8 for duration; in the
    // next case 754 seconds give 12:34.
    EXPECT_EQ(ProtokollAbschluss({0, 0.0, 0}, kDeutsch), QStringLiteral("     0      0,00    0:00"));
    EXPECT_EQ(ProtokollAbschluss({12, 1.44, 754}, kDeutsch), QStringLiteral("    12      1,44   12:34"));
    // Grouping would push the columns apart.
    EXPECT_EQ(ProtokollAbschluss({99999, 12345.678, 59}, kDeutsch), QStringLiteral(" 99999  12345,68    0:59"));
}

TEST(Verbindungstexte, NamensteilEndetUnterDenEinheitenSolangeDieNummerPasst)
{
    struct Fall
    {
        int nummerLaenge;
        QString name;
        int nameSpalte;      // -1 without a name
        int abschlussSpalte; // where the completion will start
    };
    // The number starts at column 36. With 19 characters it ends before column 55, leaving one
    // blank before the bracket part at 56 and the name at 59. From 20 on each further character
    // pushes the name along: 36+20+1+3=60. The line ends 26 columns after the name starts, however
    // long the name is.
    const Fall faelle[] = {
        {4, QStringLiteral("Zentrale"), 59, 85},
        {19, QStringLiteral("Zentrale"), 59, 85},
        {20, QStringLiteral("Zentrale"), 60, 86},
        {22, QStringLiteral("Zentrale"), 62, 88},
        {22, QString(25, u'N'), 62, 88},
        {4, {}, -1, 85},
        {23, {}, -1, 85},
        {24, {}, -1, 86},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummerLaenge);
        // The prefix counts towards the length, so two digits fewer are filled in.
        const QString nummer = QStringLiteral("0-") + QString(f.nummerLaenge - 2, u'7');
        const QString zeile = ProtokollBeginn(kBeginn, 26, nummer, f.name);
        EXPECT_EQ(zeile.left(36), QStringLiteral("14.03.2026 09:05:07        26       "));
        EXPECT_EQ(zeile.mid(36, f.nummerLaenge), nummer);
        EXPECT_EQ(zeile.size(), f.abschlussSpalte);
        if (f.nameSpalte >= 0) {
            // Names are cut to 20 characters; the case with 25 checks this.
            const QString name = f.name.left(20);
            EXPECT_EQ(zeile.mid(f.nameSpalte - 3, 3 + name.size() + 1), QStringLiteral("  [") + name + u']');
            // Between number and bracket there may be only blanks: 16 for a number of 4
            // characters, 1 for one of 19.
            EXPECT_EQ(zeile.mid(36 + f.nummerLaenge, f.nameSpalte - 3 - 36 - f.nummerLaenge).trimmed(), QString());
        } else {
            EXPECT_EQ(zeile.mid(36 + f.nummerLaenge).trimmed(), QString());
        }
    }
}

} // namespace
