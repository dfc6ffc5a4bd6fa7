/*
 * Runs the command-line client as a separate process on an example log and checks what a caller
 * gets: exit code, standard output, messages and written files. The fixture lays out the log and
 * the ini in a home of its own, Aufrufen starts the client there, and November() limits most runs
 * to one month, so the same totals reappear as JSON, CSV, table and PDF. Exit code 0 stands for a
 * finished run, 1 for a file that cannot be read or written, 2 for contradictory options. One
 * further test needs no home and looks only at the libraries the client is linked with.
 */
#include "ProgrammLauf.h"
#include "TestUmgebung.h"

#include "../charges/BeispielProtokoll.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using Ergebnis = Programmergebnis;

// anrufe and bericht in a private home with the worked-out month of calls as the program
// directory's winquarn.log: no device, no window, no bus and no display.
class WinquarnctlBerichtE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The directory has to exist before the log can be written into it. A fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(QDir().mkpath(heim.programmVerzeichnis()));
        ASSERT_TRUE(BeispielProtokollSchreiben(heim.programmVerzeichnis() + QStringLiteral("/winquarn.log")));
        // The name given to 23 is looked for again in the PDF.
        heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM1\n[Bezeichnungen]\n23=Zimmer Blau\n"));
    }

    // Each call is a new process, so within a test only the files in heim carry over from one call
    // to the next.
    Ergebnis Aufrufen(const QStringList& argumente)
    {
        return ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN), argumente, OhneSitzung());
    }

    // One option takes its value as the next argument, the other after an equals sign, so every
    // run with this range uses both spellings. Both days belong to the range: the call of
    // 2026-11-01 at 00:00:00 is expected in the result.
    static const QStringList November() { return {QStringLiteral("--von"), QStringLiteral("2026-11-01"), QStringLiteral("--bis=2026-11-30")}; }

    // GoogleTest builds a new fixture for each test, so files written or removed in one test are
    // not seen by the next.
    TestHeim heim;
};

TEST_F(WinquarnctlBerichtE2E, AnrufeAlsJsonMitDenFestenSchluesseln)
{
    // The repeated option adds up: both extensions are chosen, not just the last one named.
    const Ergebnis e = Aufrufen(QStringList{QStringLiteral("anrufe"), QStringLiteral("--json"),
                                            QStringLiteral("--nebenstelle"), QStringLiteral("23"),
                                            QStringLiteral("--nebenstelle=25")}
                                + November());
    ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
    // A damaged line is reported apart from the data and does not change the exit code, so the
    // standard output remains pure JSON.
    EXPECT_TRUE(e.meldungen.contains(QStringLiteral("1 beschädigte Zeilen übersprungen"))) << e.meldungen.toStdString();
    // Input that does not parse would give an empty array just like a month without calls; the
    // error code tells the two apart.
    QJsonParseError fehler{};
    const QJsonArray anrufe = QJsonDocument::fromJson(e.ausgabe, &fehler).array();
    ASSERT_EQ(fehler.error, QJsonParseError::NoError) << e.ausgabe.toStdString();
    // 23 twice and 25 twice in November; 21 is not chosen, the edges of the month are out.
    ASSERT_EQ(anrufe.size(), 4);
    const QJsonObject erster = anrufe[0].toObject();
    // The whole object is compared, so an added, missing or renamed key fails as well. 3 units
    // cost 0.36, that is 0.12 each.
    EXPECT_EQ(erster, (QJsonObject{{"datum", "2026-11-01"}, {"zeit", "00:00:00"}, {"nebenstelle", 23},
                                   {"rufnummer", "0891"}, {"name", ""}, {"einheiten", 3}, {"kosten", 0.36},
                                   {"dauer_s", 183}, {"zielart", "Fern"}, {"warnung", ""}}));
    const QJsonObject ohneGebuehren = anrufe[2].toObject();
    EXPECT_EQ(ohneGebuehren.value(QStringLiteral("rufnummer")).toString(), QStringLiteral("0049301234"));
    // A call without charges has null here, not 0. The keys must still be present: value() gives
    // Undefined for a missing key, and isNull() is false for that.
    for (const char* schluessel : {"einheiten", "kosten", "dauer_s"})
        EXPECT_TRUE(ohneGebuehren.value(QLatin1String(schluessel)).isNull()) << schluessel;
    EXPECT_EQ(ohneGebuehren.value(QStringLiteral("warnung")).toString(), QStringLiteral("Auslandsgespräch"));
}

TEST_F(WinquarnctlBerichtE2E, BerichtAlsCsvUndJsonMitDenSummenDesMonats)
{
    const Ergebnis csv = Aufrufen(QStringList{QStringLiteral("bericht"), QStringLiteral("--csv")} + November());
    ASSERT_EQ(csv.code, 0) << csv.meldungen.toStdString();
    // The CSV begins with the three bytes of the UTF-8 byte order mark, which mid(3) takes off
    // before the text is decoded.
    ASSERT_TRUE(csv.ausgabe.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(csv.ausgabe.mid(3));
    // 21: 2 calls, 14 units, 1,68 €; the whole month 2,16 €.
    EXPECT_TRUE(text.contains(QStringLiteral("21;"))) << text.toStdString();
    // Fields are separated by semicolons because the amounts carry a decimal comma.
    EXPECT_TRUE(text.contains(QStringLiteral(";2;14;1,68;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2,16"))) << text.toStdString();

    const Ergebnis json = Aufrufen(QStringList{QStringLiteral("bericht"), QStringLiteral("--json")} + November());
    ASSERT_EQ(json.code, 0) << json.meldungen.toStdString();
    const QJsonObject b = QJsonDocument::fromJson(json.ausgabe).object();
    EXPECT_EQ(b.value(QStringLiteral("von")).toString(), QStringLiteral("2026-11-01"));
    EXPECT_EQ(b.value(QStringLiteral("uebersprungen")).toInt(), 1);
    const QJsonArray nebenstellen = b.value(QStringLiteral("nebenstellen")).toArray();
    ASSERT_EQ(nebenstellen.size(), 3);
    // 23 comes second, between 21 and 25. Its first call has 3 units and 183 s, so the other
    // accounts for 1 unit and 20 s: 4 units, 0.48 and 203 s together. With the 1.68 of 21 that
    // makes the month's 2.16, so 25 adds no cost.
    EXPECT_EQ(nebenstellen[1].toObject(), (QJsonObject{{"nebenstelle", 23}, {"anrufe", 2}, {"einheiten", 4},
                                                       {"kosten", 0.48}, {"dauer_s", 203}}));
    EXPECT_EQ(b.value(QStringLiteral("warnungen")).toArray().size(), 2);
}

// Beside the log, the statistics file counts 16 units of 21 in November where the log's
// calls carry 14, and 4 of 23 as the log does: 2 units "nicht zugeordnet" for 21.
TEST_F(WinquarnctlBerichtE2E, BerichtZeigtDieEinheitenOhneAnrufAusDerStatistikdatei)
{
    const QString dat = heim.programmVerzeichnis() + QStringLiteral("/winquarn.dat");
    // SetUp writes no statistics file; only this test has one.
    ASSERT_TRUE(BeispielStatistikSchreiben(dat));
    const QStringList auswahl{QStringLiteral("--nebenstelle"), QStringLiteral("21"), QStringLiteral("--nebenstelle=23")};

    const Ergebnis json = Aufrufen(QStringList{QStringLiteral("bericht"), QStringLiteral("--json")} + auswahl + November());
    ASSERT_EQ(json.code, 0) << json.meldungen.toStdString();
    const QJsonObject b = QJsonDocument::fromJson(json.ausgabe).object();
    // 16 - 14 = 2 for 21 and 4 - 4 = 0 for 23. An extension with nothing left over is still
    // listed, with 0.
    EXPECT_EQ(b.value(QStringLiteral("nicht_zugeordnet")).toArray(),
              (QJsonArray{QJsonObject{{"nebenstelle", 21}, {"einheiten", 2}}, QJsonObject{{"nebenstelle", 23}, {"einheiten", 0}}}))
        << json.ausgabe.toStdString();

    const Ergebnis text = Aufrufen(QStringList{QStringLiteral("bericht")} + auswahl + November());
    ASSERT_EQ(text.code, 0) << text.meldungen.toStdString();
    const QString t = QString::fromUtf8(text.ausgabe);
    // Under the column of the units.
    EXPECT_TRUE(t.contains(QStringLiteral("nicht zugeordnet\nNSt. 21                      2\nNSt. 23                      0\n")))
        << t.toStdString();

    // Without the file the report cannot say.
    ASSERT_TRUE(QFile::remove(dat));
    const Ergebnis ohne = Aufrufen(QStringList{QStringLiteral("bericht"), QStringLiteral("--json")} + November());
    // null means that there was nothing to compare with, unlike the 0 above, which is a result.
    // The key stays in the object.
    EXPECT_TRUE(QJsonDocument::fromJson(ohne.ausgabe).object().value(QStringLiteral("nicht_zugeordnet")).isNull());
}

// Without a format, short tables for a person at a terminal.
TEST_F(WinquarnctlBerichtE2E, OhneFormatTabellenFuerDasTerminal)
{
    const Ergebnis anrufe = Aufrufen(QStringList{QStringLiteral("anrufe"), QStringLiteral("--nebenstelle"), QStringLiteral("21")} + November());
    ASSERT_EQ(anrufe.code, 0) << anrufe.meldungen.toStdString();
    // The line break at the end would otherwise count as an empty row. Two rows for two calls also
    // means that the table has no heading on standard output.
    const QStringList zeilen = QString::fromUtf8(anrufe.ausgabe).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2) << anrufe.ausgabe.toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("03.11.2026 10:00:00  21  0900123456"))) << zeilen[0].toStdString();
    // This call has 10 of the 14 units and 10 of the 14 minutes that the report below gives for
    // 21; the second row holds the rest.
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral(" 10      1,20   0:10:00  Sonder    Sonderrufnummer"))) << zeilen[0].toStdString();

    const Ergebnis bericht = Aufrufen(QStringList{QStringLiteral("bericht")} + November());
    ASSERT_EQ(bericht.code, 0) << bericht.meldungen.toStdString();
    const QString text = QString::fromUtf8(bericht.ausgabe);
    EXPECT_TRUE(text.contains(QStringLiteral("NSt. 21            2        14        1,68    0:14:00"))) << text.toStdString();
    // The text report carries the count of skipped lines in its own output, as the JSON one does
    // in "uebersprungen".
    EXPECT_TRUE(text.contains(QStringLiteral("Übersprungene Zeilen: 1"))) << text.toStdString();
}

TEST_F(WinquarnctlBerichtE2E, BerichtAlsPdfOhneAnzeigeMitEinerSeiteJeNebenstelle)
{
    const QString pdf = heim.pfad() + QStringLiteral("/november.pdf");
    const Ergebnis e = Aufrufen(QStringList{QStringLiteral("bericht"), QStringLiteral("--pdf"), pdf} + November());
    ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
    EXPECT_TRUE(e.ausgabe.isEmpty());

    QProcess text;
    // The "-" sends the text to standard output, and -layout keeps columns side by side. Without
    // pdftotext installed the wait below fails, and the test with it.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    ASSERT_EQ(text.exitCode(), 0);
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    // The totals, then 21, 23 and 25 each on a page of their own.
    EXPECT_EQ(inhalt.count(u'\f'), 4) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("2,16"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("1,68")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("0,48")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Zimmer Blau")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Summe: 2 Anrufe")));
}

// As cron runs it: no session, no XDG_RUNTIME_DIR, and a damaged line in the log. A run
// that wrote its statement says nothing, so that cron mails nothing.
TEST_F(WinquarnctlBerichtE2E, BerichtAlsPdfUnterCronOhneMeldungen)
{
    // Aufrufen has a fixed environment, so this test changes a copy and starts the program
    // directly.
    QProcessEnvironment cron = OhneSitzung();
    cron.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString pdf = heim.pfad() + QStringLiteral("/november.pdf");
    const Ergebnis e = ProgrammAusfuehren(QStringLiteral(WINQUARNCTL_BIN),
                                          QStringList{QStringLiteral("bericht"), QStringLiteral("--pdf"), pdf} + November(), cron);
    EXPECT_EQ(e.code, 0);
    EXPECT_TRUE(e.ausgabe.isEmpty());
    // The same log makes anrufe --json report its damaged line, but here even that must stay
    // silent. An empty QString equals a null one, so this asks only for no text.
    EXPECT_EQ(e.meldungen, QString());
    EXPECT_TRUE(QFile::exists(pdf));
}

// Both commands write the same workbook, and nothing on the terminal.
TEST_F(WinquarnctlBerichtE2E, AnrufeUndBerichtAlsArbeitsmappe)
{
    for (const QString& befehl : {QStringLiteral("anrufe"), QStringLiteral("bericht")}) {
        // A file name for each command, so the second cannot pass on the workbook of the first.
        const QString mappe = heim.pfad() + u'/' + befehl + QStringLiteral(".xlsx");
        const Ergebnis e = Aufrufen(QStringList{befehl, QStringLiteral("--xlsx"), mappe} + November());
        ASSERT_EQ(e.code, 0) << e.meldungen.toStdString();
        EXPECT_TRUE(e.ausgabe.isEmpty());
        QFile datei(mappe);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // An .xlsx file is a zip archive, and these four bytes open its first entry.
        EXPECT_TRUE(datei.read(4) == QByteArray("PK\x03\x04", 4)) << "not a zip container";
    }
    // Two output formats at once are a wrong call, hence 2; the missing directory below is met
    // only when writing, hence 1.
    const Ergebnis falsch = Aufrufen({QStringLiteral("anrufe"), QStringLiteral("--xlsx"), QStringLiteral("a.xlsx"),
                                      QStringLiteral("--csv")});
    EXPECT_EQ(falsch.code, 2);
    const Ergebnis fehlt = Aufrufen(QStringList{QStringLiteral("bericht"), QStringLiteral("--xlsx"),
                                                heim.pfad() + QStringLiteral("/fehlt/a.xlsx")});
    EXPECT_EQ(fehlt.code, 1);
    EXPECT_TRUE(fehlt.meldungen.contains(QStringLiteral("kann nicht geschrieben werden"))) << fehlt.meldungen.toStdString();
}

// The statement brings QtGui into the client, and with a careless link Qt Widgets too,
// which a server without a desktop may not have installed.
TEST(WinquarnctlBibliotheken, OhneQtWidgets)
{
    // ldd also lists libraries that come in through other libraries, so an indirect dependency on
    // Qt Widgets shows up too.
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(WINQUARNCTL_BIN)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QByteArray bibliotheken = ldd.readAllStandardOutput();
    // Besides the dependency itself, this proves that ldd gave a real list: empty output would
    // satisfy the two checks that follow.
    EXPECT_TRUE(bibliotheken.contains("libQt6Gui")) << bibliotheken.toStdString();
    EXPECT_FALSE(bibliotheken.contains("libQt6Widgets")) << bibliotheken.toStdString();
    EXPECT_FALSE(bibliotheken.contains("libQt6PrintSupport")) << bibliotheken.toStdString();
}

TEST_F(WinquarnctlBerichtE2E, EinFalscherAufrufUndEinFehlendesProtokoll)
{
    const Ergebnis falsch = Aufrufen({QStringLiteral("bericht"), QStringLiteral("--pdf"), QStringLiteral("x.pdf"), QStringLiteral("--csv")});
    EXPECT_EQ(falsch.code, 2);
    // The contradiction has to be noticed before the PDF is begun, so that a wrong call leaves no
    // file behind.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x.pdf")));

    // The program directory does hold a readable log from SetUp. Exit code 1 therefore also shows
    // that --datei takes its place and that the client does not fall back on it.
    const Ergebnis fehlt = Aufrufen({QStringLiteral("bericht"), QStringLiteral("--datei"), heim.pfad() + QStringLiteral("/fehlt.log")});
    EXPECT_EQ(fehlt.code, 1);
    EXPECT_TRUE(fehlt.ausgabe.isEmpty());
    EXPECT_TRUE(fehlt.meldungen.contains(QStringLiteral("fehlt.log"))) << fehlt.meldungen.toStdString();
}

} // namespace
