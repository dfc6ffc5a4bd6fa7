/*
 * Checks the CSV and JSON forms of calls and reports by reading the output back and comparing the
 * fields, so quoting and number formats are tested as a reader of the files meets them. Single
 * calls are built by hand, while the report comes from the sample log, written to a temporary
 * directory and read for November with default number types and rules. CsvLesen and Dezimal undo
 * the CSV side, and on the JSON side the objects go through text and back before they are
 * compared.
 */
#include "BeispielProtokoll.h"

#include "charges/BerichtExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tabelle = std::vector<QStringList>;

// A CSV reader as spreadsheets read these files: UTF-8 after a byte order mark, ";"
// between fields, quoted fields with doubled quotes, CRLF.
Tabelle CsvLesen(const QByteArray& bytes, bool* mitBom)
{
    *mitBom = bytes.startsWith("\xEF\xBB\xBF");
    // Exactly the three bytes of the mark are dropped, and only if they are there, so a call line
    // without the header can be read too.
    const QString text = QString::fromUtf8(bytes.sliced(*mitBom ? 3 : 0));
    Tabelle zeilen;
    QStringList zeile;
    QString feld;
    bool zitiert = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (zitiert) {
            // The pair must be tested before the single quote, or the first of two quotes would
            // end the field. In "Hot;line ""24""" the last three quotes are one pair and then the
            // closing quote.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                feld += text[++i];
            else if (c == u'"')
                zitiert = false;
            else
                feld += c;
        } else if (c == u'"') {
            zitiert = true;
        } else if (c == u';') {
            // The exchange empties feld for the next field, so two separators in a row give an
            // empty field instead of losing a column.
            zeile << std::exchange(feld, {});
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // A line ends only at CRLF outside quotes; a lone CR or LF stays in the field as an
            // ordinary character.
            zeile << std::exchange(feld, {});
            zeilen.push_back(std::exchange(zeile, {}));
            ++i;
        } else {
            feld += c;
        }
    }
    // Whatever is left here never reached zeilen. A quote that is never closed shows up here too,
    // as it swallows the line ends after it.
    EXPECT_TRUE(feld.isEmpty() && zeile.isEmpty()) << "last line without CRLF";
    return zeilen;
}

double Dezimal(const QString& text)
{
    return QString(text).replace(u',', u'.').toDouble();
}

Bericht Beispielbericht()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("winquarn.log"));
    // A function that returns a value cannot use ASSERT, so a failed write is only noted here, and
    // a report that cannot be read becomes an empty one whose values then fail in the tests.
    EXPECT_TRUE(BeispielProtokollSchreiben(pfad));
    return BerichtLesen(pfad, {QDate(2026, 11, 1), QDate(2026, 11, 30), {}, false}, Zielarten(), Warnregeln())
        .value_or(Bericht{});
}

TEST(BerichtExport, AnrufzeilenAlsCsvUndJson)
{
    const Anruf anruf{{QDate(2026, 11, 3), QTime(9, 15, 2), 23, QStringLiteral("0891"), {}, Anrufgebuehren{3, 36, 183}},
                      Zielart::Fern,
                      {}};
    bool bom = false;
    // The byte order mark comes with the header, so the header followed by call lines makes a
    // complete file.
    const Tabelle t = CsvLesen(AnrufCsvKopf() + AnrufCsvZeile(anruf), &bom);
    EXPECT_TRUE(bom);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].join(u'|'), QStringLiteral("Datum|Zeit|Nebenstelle|Rufnummer|Name|Einheiten|Kosten|Dauer (s)|Zielart|Warnung"));
    // 36 cents are written as 0,36. The empty name and the empty warning keep their columns, which
    // is why two bars meet and one stands at the end.
    EXPECT_EQ(t[1].join(u'|'), QStringLiteral("2026-11-03|09:15:02|23|0891||3|0,36|183|Fern|"));

    // The example scripts rely on, key for key.
    const QJsonDocument json = QJsonDocument::fromJson(QJsonDocument(AnrufJson(anruf)).toJson());
    // Both sides are objects, so the order of the keys does not matter, but a missing, additional
    // or renamed key fails.
    EXPECT_EQ(json.object(), QJsonDocument::fromJson(R"({"datum": "2026-11-03", "zeit": "09:15:02", "nebenstelle": 23,
        "rufnummer": "0891", "name": "", "einheiten": 3, "kosten": 0.36, "dauer_s": 183, "zielart": "Fern",
        "warnung": ""})").object());

    const Anruf offen{{QDate(2026, 11, 3), QTime(9, 15, 2), 21, QStringLiteral("0900123"), QStringLiteral("Ä"), std::nullopt},
                      Zielart::Sonder,
                      QStringLiteral("Sonderrufnummer")};
    const QJsonObject o = AnrufJson(offen);
    // A call without charges must differ from one that cost nothing: null here instead of 0, and
    // three empty fields in the CSV line below.
    EXPECT_TRUE(o[QStringLiteral("einheiten")].isNull());
    EXPECT_TRUE(o[QStringLiteral("kosten")].isNull());
    EXPECT_TRUE(o[QStringLiteral("dauer_s")].isNull());
    EXPECT_EQ(o[QStringLiteral("warnung")].toString(), QStringLiteral("Sonderrufnummer"));
    EXPECT_EQ(CsvLesen(AnrufCsvZeile(offen), &bom)[0].join(u'|'),
              QStringLiteral("2026-11-03|09:15:02|21|0900123|Ä||||Sonder|Sonderrufnummer"));
}

TEST(BerichtExport, BerichtAlsCsvErgibtWiederSeineSummen)
{
    const Bericht b = Beispielbericht();
    bool bom = false;
    const Tabelle t = CsvLesen(BerichtCsv(b), &bom);
    EXPECT_TRUE(bom);
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[0], (QStringList{QStringLiteral("Zeitraum"), QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")}));
    EXPECT_EQ(t[1], (QStringList{QStringLiteral("Übersprungene Zeilen"), QStringLiteral("1")}));

    // Rows of six fields are totals, found again by their first two columns. The row for the whole
    // report has an empty second column, so its key is "Gesamt " with the blank at the end.
    std::map<QString, QStringList> summen;
    std::vector<QStringList> warnungen;
    bool inWarnungen = false;
    for (const QStringList& z : t) {
        // Once the heading has been seen, the rows after it are calls. Their column header starts
        // with "Datum" and has ten fields, so it falls through both other branches.
        if (z.value(0) == QStringLiteral("Auffällige Anrufe"))
            inWarnungen = true;
        else if (inWarnungen && z.value(0) != QStringLiteral("Datum"))
            warnungen.push_back(z);
        else if (z.size() == 6)
            summen[z[0] + u' ' + z[1]] = z;
    }
    // mid(2) cuts off the two key columns and leaves calls, units, costs and seconds. Extension 21
    // has 10 + 4 units and 600 + 240 seconds.
    EXPECT_EQ(summen[QStringLiteral("Nebenstelle 21")].mid(2).join(u'|'), QStringLiteral("2|14|1,68|840"));
    EXPECT_EQ(summen[QStringLiteral("Gesamt ")].mid(2).join(u'|'), QStringLiteral("6|18|2,16|1073"));
    EXPECT_EQ(summen[QStringLiteral("Zielart Sonder")].mid(2).join(u'|'), QStringLiteral("1|10|1,20|600"));
    // A number type without calls still gets its row, with zeros.
    EXPECT_EQ(summen[QStringLiteral("Zielart Ort")].mid(2).join(u'|'), QStringLiteral("0|0|0,00|0"));
    EXPECT_EQ(summen[QStringLiteral("Rufnummer 0891")].mid(2).join(u'|'), QStringLiteral("2|4|0,48|203"));
    EXPECT_DOUBLE_EQ(Dezimal(summen[QStringLiteral("Gesamt ")][4]), 2.16);
    ASSERT_EQ(warnungen.size(), 2u);
    // Column 4 is the name; the semicolon and quotes in it would shift the columns if the writer
    // did not quote the field.
    EXPECT_EQ(warnungen[0][4], QStringLiteral("Hot;line \"24\""));
    EXPECT_EQ(warnungen[0][9], QStringLiteral("Sonderrufnummer"));
}

TEST(BerichtExport, BerichtAlsJsonErgibtWiederSeineSummen)
{
    const QJsonObject o = QJsonDocument::fromJson(QJsonDocument(BerichtJson(Beispielbericht())).toJson()).object();
    EXPECT_EQ(o[QStringLiteral("von")].toString(), QStringLiteral("2026-11-01"));
    EXPECT_EQ(o[QStringLiteral("bis")].toString(), QStringLiteral("2026-11-30"));
    EXPECT_EQ(o[QStringLiteral("uebersprungen")].toInt(), 1);

    const QJsonArray nebenstellen = o[QStringLiteral("nebenstellen")].toArray();
    ASSERT_EQ(nebenstellen.size(), 3);
    // Extension 23 made two calls of 36 and 12 cents in November; the sum is given as 0.48, a
    // number and not a text.
    EXPECT_EQ(nebenstellen[1].toObject(), QJsonDocument::fromJson(R"({"nebenstelle": 23, "anrufe": 2,
        "einheiten": 4, "kosten": 0.48, "dauer_s": 203})").object());

    const QJsonArray zielarten = o[QStringLiteral("zielarten")].toArray();
    // All six number types appear, also those without calls, so the position in the array is fixed
    // and Sonder is found at index 4.
    ASSERT_EQ(zielarten.size(), 6);
    EXPECT_EQ(zielarten[4].toObject(), QJsonDocument::fromJson(R"({"zielart": "Sonder", "anrufe": 1,
        "einheiten": 10, "kosten": 1.2, "dauer_s": 600})").object());

    const QJsonArray teuerste = o[QStringLiteral("teuerste")].toArray();
    ASSERT_EQ(teuerste.size(), 5);
    EXPECT_EQ(teuerste[0].toObject()[QStringLiteral("rufnummer")].toString(), QStringLiteral("0900123456"));
    EXPECT_DOUBLE_EQ(teuerste[0].toObject()[QStringLiteral("kosten")].toDouble(), 1.2);

    const QJsonArray warnungen = o[QStringLiteral("warnungen")].toArray();
    ASSERT_EQ(warnungen.size(), 2);
    EXPECT_EQ(warnungen[1].toObject()[QStringLiteral("zielart")].toString(), QStringLiteral("Ausland"));
    // Missing charges stay null inside a report as well.
    EXPECT_TRUE(warnungen[1].toObject()[QStringLiteral("kosten")].isNull());
}

} // namespace
