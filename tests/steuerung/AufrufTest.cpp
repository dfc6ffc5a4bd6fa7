/*
 * Checks how AufrufAuswerten turns an argument list into an Aufruf. The outcome is read from
 * fehler: empty means the line was accepted and the other fields count, any text means it was
 * refused. One table holds accepted lines with the values expected from them, a second holds
 * refused ones. Single tests cover the call log filters, following, and the switches that need no
 * command.
 */
#include "steuerung/Aufruf.h"

#include <gtest/gtest.h>

namespace {

// One accepted line: the arguments without a program name, then what the parser must make of them.
struct Fall
{
    QStringList argumente;
    Aufruf::Befehl befehl;
    QString datei;
    Aufruf::Format format;
    bool ja;
};

class AufrufGueltig : public ::testing::TestWithParam<Fall>
{
};

TEST_P(AufrufGueltig, WirdErkannt)
{
    const Aufruf a = AufrufAuswerten(GetParam().argumente);
    EXPECT_TRUE(a.fehler.isEmpty()) << a.fehler.toStdString();
    EXPECT_EQ(a.befehl, GetParam().befehl);
    EXPECT_EQ(a.datei, GetParam().datei);
    EXPECT_EQ(a.format, GetParam().format);
    EXPECT_EQ(a.ja, GetParam().ja);
}

using B = Aufruf::Befehl;
using F = Aufruf::Format;

// Options may stand before or after the command, and Tabelle is expected wherever no format is
// asked for. In the rows without a file, {} is a null QString, which compares equal to an empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AufrufGueltig,
    ::testing::Values(Fall{{"status"}, B::Status, {}, F::Tabelle, false},
                      Fall{{"--json", "status"}, B::Status, {}, F::Json, false},
                      Fall{{"gebuehren", "--csv"}, B::Gebuehren, {}, F::Csv, false},
                      Fall{{"kurzwahlen", "--csv"}, B::Kurzwahlen, {}, F::Csv, false},
                      Fall{{"lesen", "--json"}, B::Lesen, {}, F::Json, false},
                      Fall{{"aufzeichnen", "--json"}, B::Aufzeichnen, {}, F::Json, false},
                      Fall{{"sichern", "/tmp/a.qrn"}, B::Sichern, "/tmp/a.qrn", F::Tabelle, false},
                      // A file whose name starts with a dash, after "--".
                      Fall{{"einspielen", "--ja", "--", "-a.qrn"}, B::Einspielen, "-a.qrn", F::Tabelle, true}));

class AufrufFalsch : public ::testing::TestWithParam<QStringList>
{
};

// Only the presence of an error is checked, not its text, so a row with two mistakes would still
// pass if one of them were no longer caught. Keep to one mistake per row: status is accepted alone
// and --csv with gebuehren, so "status", "--csv" is refused for the combination.
TEST_P(AufrufFalsch, SagtWarum)
{
    EXPECT_FALSE(AufrufAuswerten(GetParam()).fehler.isEmpty());
}

// The rows cover a missing command, missing or empty values, values out of range such as month 13,
// and options that are fine alone but clash. Extension 20 is refused, while 23 and 25 pass in the
// filter test below.
INSTANTIATE_TEST_SUITE_P(Faelle, AufrufFalsch,
                         ::testing::Values(QStringList{}, QStringList{"anrufen"}, QStringList{"sichern"}, QStringList{"sichern", ""},
                                           QStringList{"einspielen", ""},
                                           QStringList{"status", "zuviel"}, QStringList{"status", "--csv"},
                                           QStringList{"lesen", "--csv"}, QStringList{"gebuehren", "--json", "--csv"},
                                           QStringList{"sichern", "a.qrn", "--json"}, QStringList{"status", "--bunt"},
                                           // The password never comes on the command line.
                                           QStringList{"einspielen", "a.qrn", "--passwort=geheim"},
                                           QStringList{"einspielen", "a.qrn", "--password", "geheim"},
                                           // The filters of the call log.
                                           QStringList{"anrufe", "--von", "2026-13-01"},
                                           QStringList{"anrufe", "--von", "1.11.2026"}, QStringList{"bericht", "--bis"},
                                           QStringList{"bericht", "--nebenstelle", "20"},
                                           QStringList{"bericht", "--nebenstelle=2x"},
                                           QStringList{"bericht", "--pdf", "a.pdf", "--json"},
                                           QStringList{"anrufe", "--pdf", "a.pdf"},
                                           QStringList{"bericht", "--xlsx", "a.xlsx", "--pdf", "a.pdf"},
                                           QStringList{"anrufe", "--xlsx", "a.xlsx", "--json"},
                                           QStringList{"gebuehren", "--xlsx", "a.xlsx"},
                                           QStringList{"anrufe", "--folgen", "--xlsx", "a.xlsx"},
                                           QStringList{"lesen", "--von", "2026-11-01"},
                                           QStringList{"gebuehren", "--datei", "a.log"},
                                           QStringList{"bericht", "--von", "2026-11-30", "--bis", "2026-11-01"},
                                           // Following is for the calls alone, live.
                                           QStringList{"status", "--folgen"}, QStringList{"anrufe", "--folgen", "--csv"},
                                           QStringList{"anrufe", "--folgen", "--von", "2026-11-01"},
                                           QStringList{"anrufe", "--folgen", "--datei", "a.log"},
                                           QStringList{"aufzeichnen", "--csv"}));

// Values are given both as the next argument and after an equals sign; both forms must work within
// one line.
TEST(Aufruf, FilterDesAnrufprotokolls)
{
    const Aufruf a = AufrufAuswerten({"bericht", "--von", "2026-11-01", "--bis=2026-11-30", "--nebenstelle", "23",
                                      "--nebenstelle=25", "--datei", "/tmp/alt.log", "--pdf", "/tmp/nov.pdf"});
    ASSERT_TRUE(a.fehler.isEmpty()) << a.fehler.toStdString();
    EXPECT_EQ(a.befehl, Aufruf::Befehl::Bericht);
    EXPECT_EQ(a.von, QDate(2026, 11, 1));
    EXPECT_EQ(a.bis, QDate(2026, 11, 30));
    // A repeated option adds to the list in the order given instead of replacing the earlier
    // value.
    EXPECT_EQ(a.nebenstellen, (std::vector<int>{23, 25}));
    EXPECT_EQ(a.protokoll, QStringLiteral("/tmp/alt.log"));
    EXPECT_EQ(a.pdf, QStringLiteral("/tmp/nov.pdf"));

    // Without filters the fields must show that nothing was set. isNull is stricter than isEmpty:
    // an empty but non-null path would fail.
    const Aufruf offen = AufrufAuswerten({"anrufe", "--csv"});
    EXPECT_TRUE(offen.fehler.isEmpty());
    EXPECT_FALSE(offen.von.isValid());
    EXPECT_TRUE(offen.nebenstellen.empty());
    EXPECT_TRUE(offen.protokoll.isNull());
}

// Following goes together with --json and an extension filter, whereas the refused lines above
// rule out --csv, --von, --datei and --xlsx beside it.
TEST(Aufruf, AnrufeFolgen)
{
    const Aufruf a = AufrufAuswerten({"anrufe", "--folgen", "--json", "--nebenstelle", "23"});
    ASSERT_TRUE(a.fehler.isEmpty()) << a.fehler.toStdString();
    EXPECT_TRUE(a.folgen);
    EXPECT_EQ(a.format, Aufruf::Format::Json);
    EXPECT_EQ(a.nebenstellen, (std::vector<int>{23}));
    EXPECT_FALSE(AufrufAuswerten({"anrufe"}).folgen);
}

// An empty list is refused above, so these switches must lift the need for a command.
TEST(Aufruf, HilfeUndVersionBrauchenKeinenBefehl)
{
    EXPECT_TRUE(AufrufAuswerten({"--help"}).hilfe);
    EXPECT_TRUE(AufrufAuswerten({"-h"}).fehler.isEmpty());
    EXPECT_TRUE(AufrufAuswerten({"--version"}).version);
    EXPECT_TRUE(AufrufHilfe().contains(QStringLiteral("einspielen DATEI")));
}

} // namespace
