/*
 * Checks how warning reasons come about: from the dialled number and the time when a call begins,
 * and from the charges once they are known. Each test builds the rules from key and value pairs,
 * or from none for the defaults, and compares the returned text, where an empty string means no
 * warning. The helper classifies the number with a Zielarten that has no settings of its own, so
 * the start-of-call checks also rest on the built-in kinds of destination.
 */
#include "charges/Warnregeln.h"

#include <gtest/gtest.h>

namespace {

QString BeimBeginn(const Warnregeln& r, const QString& nummer, QTime zeit)
{
    return r.BeimBeginn(nummer, zeit, Zielarten().Bestimmen(nummer));
}

TEST(Warnregeln, VorgegebeneVorwahlenMarkierenDenAnrufBeimBeginn)
{
    const Warnregeln r;
    const QTime mittag(12, 0);
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0900123456"), mittag), QStringLiteral("Sonderrufnummer"));
    // The dash after the leading 0 must not matter: this number has to give the same reason as the
    // one above.
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0-900123456"), mittag), QStringLiteral("Sonderrufnummer"));
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0137123"), mittag), QStringLiteral("Sonderrufnummer"));
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("11833"), mittag), QStringLiteral("Sonderrufnummer"));
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0049301234"), mittag), QStringLiteral("Auslandsgespräch"));
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0891"), mittag), QString());
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0800123"), mittag), QString()); // free of charge
    // Night and costs are off by default.
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0891"), QTime(3, 0)), QString());
    EXPECT_EQ(r.BeiGebuehren(1'000'000), QString());
}

TEST(Warnregeln, NachtbereichUeberMitternacht)
{
    // The end lies before the start, so the range runs over midnight. The outer spaces and the
    // one-digit hour belong to the case and must still be read.
    const Warnregeln r({{QStringLiteral("nachts"), QStringLiteral(" 22:00 - 6:30 ")},
                        {QStringLiteral("Vorwahlen"), QStringLiteral("017; 0-89")}});
    // The start belongs to the range, the end does not: 22:00 and 6:29:59 count as night, 21:59:59
    // and 6:30 do not.
    const std::pair<QTime, bool> faelle[] = {
        {QTime(21, 59, 59), false}, {QTime(22, 0), true},       {QTime(23, 59, 59), true},
        {QTime(0, 0), true},        {QTime(6, 29, 59), true},    {QTime(6, 30), false},
        {QTime(12, 0), false},
    };
    for (const auto& [zeit, nachts] : faelle)
        EXPECT_EQ(BeimBeginn(r, QStringLiteral("0301234"), zeit), nachts ? QStringLiteral("nachts") : QString())
            << zeit.toString().toStdString();
    // Two reasons at once are joined by a comma, the prefix before the night.
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0171234"), QTime(23, 0)), QStringLiteral("Vorwahl 017, nachts"));
    // The prefix was set as "0-89" but is named without its dash, and it matches a number written
    // either way.
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0-891"), QTime(12, 0)), QStringLiteral("Vorwahl 089"));
    EXPECT_EQ(BeimBeginn(r, QStringLiteral("0900123"), QTime(12, 0)), QString()); // the list replaces the default

    // Here the key is capitalised, above it was not; both must be found. This range stays within
    // one day, with the same inclusive start and exclusive end.
    const Warnregeln tags({{QStringLiteral("Nachts"), QStringLiteral("08:00-12:00")}});
    EXPECT_EQ(BeimBeginn(tags, QStringLiteral("0891"), QTime(7, 59)), QString());
    EXPECT_EQ(BeimBeginn(tags, QStringLiteral("0891"), QTime(8, 0)), QStringLiteral("nachts"));
    EXPECT_EQ(BeimBeginn(tags, QStringLiteral("0891"), QTime(12, 0)), QString());
}

TEST(Warnregeln, KostengrenzeMarkiertDenAnrufWennSeineGebuehrenEintreffen)
{
    const Warnregeln r({{QStringLiteral("Kosten ab"), QStringLiteral("5,00")}, {QStringLiteral("Vorwahlen"), {}}});
    // Charges are given in hundredths, so "5,00" means 500, and the limit itself already warns:
    // 499 stays silent, 500 does not.
    EXPECT_EQ(r.BeiGebuehren(499), QString());
    EXPECT_EQ(r.BeiGebuehren(500), QStringLiteral("Kosten ab 5,00"));
    // No prefixes; while the charges are still to come the costs say nothing.
    const QString grund = r.Vorwahlgrund(QStringView(u"0900123"), Zielart::Sonder);
    EXPECT_EQ(r.Warnung(grund, QTime(9, 0), std::nullopt), QString());
    // Of these three numbers only 600 reaches the limit of 500.
    EXPECT_EQ(r.Warnung(grund, QTime(9, 0), Anrufgebuehren{50, 600, 300}), QStringLiteral("Kosten ab 5,00"));

    // Values that cannot be read leave their rule off.
    for (const char16_t* wert : {u"", u"0", u"-3", u"fünf"}) {
        const Warnregeln aus({{QStringLiteral("Kosten ab"), QString::fromUtf16(wert)},
                              {QStringLiteral("Nachts"), QString::fromUtf16(wert)}});
        EXPECT_EQ(aus.BeiGebuehren(1'000'000), QString());
        // The default prefixes still apply here, but 0891 is not among them, so only the night
        // rule could give a reason.
        EXPECT_EQ(BeimBeginn(aus, QStringLiteral("0891"), QTime(0, 0)), QString());
    }
}

} // namespace
