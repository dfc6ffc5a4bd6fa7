/*
 * Checks the written workbook from the outside: a sample call log becomes a report, the report
 * becomes an .xlsx file, and a Python script reads that file back through openpyxl and prints it
 * as JSON. The fixture's Lesen runs this whole chain and hands the parsed JSON to the first test,
 * which looks up cells by row and header text through Zelle. The second test skips the chain and
 * gives the writer targets it can't write. Both work in the fixture's temporary directory, so
 * nothing outside it is written.
 */
#include "BeispielProtokoll.h"
#include "ProgrammLauf.h"

#include "charges/Arbeitsmappe.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The workbook as a spreadsheet program sees it, read back with openpyxl: per sheet the
// frozen cell, the autofilter, the column widths and every cell with its type (s text,
// n number, d date), value and number format.
const char kLeser[] = R"(
import json, sys, openpyxl
mappe = openpyxl.load_workbook(sys.argv[1])
aus = {"blaetter": mappe.sheetnames}
for blatt in mappe.worksheets:
    aus[blatt.title] = {
        "fixiert": blatt.freeze_panes,
        "filter": blatt.auto_filter.ref,
        "breiten": {k: d.width for k, d in blatt.column_dimensions.items()},
        "zeilen": [[None if z.value is None else {"typ": "d" if z.is_date else z.data_type, "wert": str(z.value),
                                                   "format": z.number_format} for z in zeile]
                   for zeile in blatt.iter_rows()],
    }
print(json.dumps(aus))
)";

class ArbeitsmappeTest : public ::testing::Test
{
protected:
    // Uses EXPECT rather than ASSERT because ASSERT returns without a value and so can't stand in
    // a function that returns one. After a failure the chain therefore runs on, with an empty
    // report if need be, and the caller may get an empty object.
    QJsonObject Lesen()
    {
        EXPECT_TRUE(BeispielProtokollSchreiben(dir.filePath(QStringLiteral("winquarn.log"))));
        // November with both end days included, no extensions named, which selects all of them,
        // and the single calls kept, since the sheets per extension list them.
        const auto bericht = BerichtLesen(dir.filePath(QStringLiteral("winquarn.log")),
                                          {QDate(2026, 11, 1), QDate(2026, 11, 30), {}, true}, Zielarten(), Warnregeln());
        EXPECT_TRUE(bericht);
        EXPECT_TRUE(ArbeitsmappeSchreiben(mappe, bericht.value_or(Bericht{})));
        // Debian's interpreter, which python3-openpyxl is installed for, rather than another
        // one first on the PATH.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
        // With -c the script's own arguments start at sys.argv[1], which is where it looks for the
        // workbook's path.
        const Programmergebnis lauf = ProgrammAusfuehren(python, {QStringLiteral("-c"), QString::fromUtf8(kLeser), mappe});
        EXPECT_EQ(lauf.code, 0) << qPrintable(lauf.meldungen);
        // Output that isn't JSON gives a null document and so an empty object; later lookups then
        // fail as expectations instead of crashing.
        return QJsonDocument::fromJson(lauf.ausgabe).object();
    }

    // A cell of a row, its column found by its header.
    static QJsonObject Zelle(const QJsonObject& blatt, int zeile, const QString& spalte)
    {
        // Row 0 is the header, so the data rows count from 1. A blank cell arrives as JSON null
        // and comes back as an empty object.
        const QJsonArray zeilen = blatt[QStringLiteral("zeilen")].toArray();
        const QJsonArray kopf = zeilen[0].toArray();
        for (qsizetype i = 0; i < kopf.size(); ++i) {
            if (kopf[i][QStringLiteral("wert")].toString() == spalte)
                return zeilen[zeile].toArray()[i].toObject();
        }
        // Without this failure a misspelt header would look just like a blank cell, as both return
        // an empty object.
        ADD_FAILURE() << "no column " << qPrintable(spalte);
        return {};
    }

    // Must stay declared before mappe, whose initializer asks it for a path; members are
    // initialized in the order of their declaration.
    QTemporaryDir dir;
    QString mappe = dir.filePath(QStringLiteral("november.xlsx"));
};

TEST_F(ArbeitsmappeTest, NummernAlsTextKostenAlsZahlenEinBlattJeNebenstelle)
{
    const QJsonObject m = Lesen();
    // Extension 22 has no calls in the sample and so gets no sheet.
    const QStringList blaetter{QStringLiteral("Übersicht"), QStringLiteral("Nebenstelle 21"), QStringLiteral("Nebenstelle 23"),
                               QStringLiteral("Nebenstelle 25"), QStringLiteral("Warnungen")};
    EXPECT_EQ(m[QStringLiteral("blaetter")].toVariant().toStringList(), blaetter);

    // Extension 23's calls of November: 0891 and its "0-" form, with their 0.
    const QJsonObject nst23 = m[QStringLiteral("Nebenstelle 23")].toObject();
    // The header and two calls; the call of extension 23 one second before November must not
    // appear.
    ASSERT_EQ(nst23[QStringLiteral("zeilen")].toArray().size(), 3);
    for (int zeile : {1, 2}) {
        const QJsonObject nummer = Zelle(nst23, zeile, QStringLiteral("Rufnummer"));
        EXPECT_EQ(nummer[QStringLiteral("typ")].toString(), QStringLiteral("s"));
    }
    EXPECT_EQ(Zelle(nst23, 1, QStringLiteral("Rufnummer"))[QStringLiteral("wert")].toString(), QStringLiteral("0891"));
    EXPECT_EQ(Zelle(nst23, 2, QStringLiteral("Rufnummer"))[QStringLiteral("wert")].toString(), QStringLiteral("0-891"));
    const QJsonObject kosten = Zelle(nst23, 1, QStringLiteral("Kosten"));
    EXPECT_EQ(kosten[QStringLiteral("typ")].toString(), QStringLiteral("n"));
    // The report holds 36 cents; the cell holds the amount in euros.
    EXPECT_DOUBLE_EQ(kosten[QStringLiteral("wert")].toString().toDouble(), 0.36);
    EXPECT_TRUE(kosten[QStringLiteral("format")].toString().contains(u'€'));
    const QJsonObject datum = Zelle(nst23, 2, QStringLiteral("Datum"));
    EXPECT_EQ(datum[QStringLiteral("typ")].toString(), QStringLiteral("d"));
    // Row 2 is the call of 3 November. Only the start is compared, because the text of a date cell
    // may go on with a time of day.
    EXPECT_TRUE(datum[QStringLiteral("wert")].toString().startsWith(QStringLiteral("2026-11-03")));
    // The brackets keep hours counting past 24 instead of starting again at 0.
    EXPECT_EQ(Zelle(nst23, 1, QStringLiteral("Dauer"))[QStringLiteral("format")].toString(), QStringLiteral("[h]:mm:ss"));
    // Freezing at A2 keeps the row above it, the header, in view.
    EXPECT_EQ(nst23[QStringLiteral("fixiert")].toString(), QStringLiteral("A2"));
    // Nine columns, A to I, over the header and the two calls.
    EXPECT_EQ(nst23[QStringLiteral("filter")].toString(), QStringLiteral("A1:I3"));
    // Every column as wide as its header at least.
    const QJsonObject breiten = nst23[QStringLiteral("breiten")].toObject();
    EXPECT_EQ(breiten.size(), 9);
    EXPECT_GE(breiten[QStringLiteral("C")].toDouble(), double(QStringLiteral("Rufnummer").size()));

    // A number longer than a spreadsheet's digits, and a call without charges.
    const QJsonObject nst25 = m[QStringLiteral("Nebenstelle 25")].toObject();
    EXPECT_EQ(Zelle(nst25, 1, QStringLiteral("Rufnummer"))[QStringLiteral("wert")].toString(), QStringLiteral("0049301234"));
    // The sample record has no charges, and its cost cell must be blank rather than 0.
    EXPECT_TRUE(Zelle(nst25, 1, QStringLiteral("Kosten")).isEmpty());

    // The totals: per extension, then the sum, as numbers.
    const QJsonObject uebersicht = m[QStringLiteral("Übersicht")].toObject();
    EXPECT_EQ(Zelle(uebersicht, 1, QStringLiteral("Nebenstelle"))[QStringLiteral("wert")].toString(), QStringLiteral("21"));
    // Rows 1 to 3 belong to 21, 23 and 25, so the sum stands in row 4: 168 + 48 + 0 cents are
    // 2.16, and 14 + 4 + 0 units are 18.
    EXPECT_EQ(Zelle(uebersicht, 4, QStringLiteral("Nebenstelle"))[QStringLiteral("wert")].toString(), QStringLiteral("Summe"));
    EXPECT_DOUBLE_EQ(Zelle(uebersicht, 4, QStringLiteral("Kosten"))[QStringLiteral("wert")].toString().toDouble(), 2.16);
    EXPECT_EQ(Zelle(uebersicht, 4, QStringLiteral("Einheiten"))[QStringLiteral("wert")].toString().toDouble(), 18);

    const QJsonObject warnungen = m[QStringLiteral("Warnungen")].toObject();
    // The header, the special-rate number and the foreign number, in the order of the log.
    ASSERT_EQ(warnungen[QStringLiteral("zeilen")].toArray().size(), 3);
    EXPECT_EQ(Zelle(warnungen, 1, QStringLiteral("Rufnummer"))[QStringLiteral("wert")].toString(), QStringLiteral("0900123456"));
    EXPECT_EQ(Zelle(warnungen, 1, QStringLiteral("Warnung"))[QStringLiteral("wert")].toString(), QStringLiteral("Sonderrufnummer"));
}

// A workbook that cannot be written leaves what stood there as it was, and no scratch file.
TEST_F(ArbeitsmappeTest, EinFehlschlagLaesstAllesWieEsWar)
{
    EXPECT_FALSE(ArbeitsmappeSchreiben(dir.filePath(QStringLiteral("fehlt/november.xlsx")), Bericht{}));
    // A directory with something in it stands where the workbook should go, so the finished file
    // can't take its place.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("november.xlsx/alt")));
    EXPECT_FALSE(ArbeitsmappeSchreiben(mappe, Bericht{}));
    EXPECT_TRUE(QFileInfo(mappe + QStringLiteral("/alt")).isDir());
    // Hidden entries are listed too, so that a scratch file with a leading dot would be noticed.
    // The list also shows that the first attempt did not create the missing directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("november.xlsx")});
}

} // namespace
