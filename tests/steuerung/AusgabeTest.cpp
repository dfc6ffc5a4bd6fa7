/*
 * Renders small hand-built values through the Ausgabe functions and checks the result, parsing the
 * JSON back with QJsonDocument and comparing the CSV as raw bytes. Both charge tests take their
 * input from Stand(), so a change to its numbers moves the expectations of both. Fields are looked
 * up by literal key, which pins the key names along with the values.
 */
#include "steuerung/Ausgabe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

GebuehrenStand Stand()
{
    GebuehrenStand s;
    // The semicolon in the first name forces quoting in the CSV, the empty second name gives an
    // empty field, and 0.1 + 0.2 makes 0.30000000000000004, so an unrounded amount would show.
    s.nebenstellen = {{21, QStringLiteral("Büro; hinten"), 130, 13.6}, {22, QString(), 7, 0.1 + 0.2}};
    // The totals are set by hand and must match the rows: 130 + 7 = 137 units, 13.60 + 0.30 =
    // 13.90.
    s.summeEinheiten = 137;
    s.summeKosten = 13.6 + 0.1 + 0.2;
    return s;
}

TEST(Ausgabe, GebuehrenAlsJsonMitDenFestenSchluesselnUndCentBetraegen)
{
    const QJsonObject json = QJsonDocument::fromJson(Ausgabe::GebuehrenJson(Stand())).object();
    const QJsonObject erste = json[QStringLiteral("nebenstellen")].toArray()[0].toObject();
    // QJsonObject::keys() returns the keys sorted, so this order is alphabetical and not that of
    // the output. An additional key fails the comparison too.
    EXPECT_EQ(erste.keys(), (QStringList{"bezeichnung", "einheiten", "kosten", "nebenstelle"}));
    EXPECT_EQ(erste[QStringLiteral("nebenstelle")].toInt(), 21);
    EXPECT_EQ(erste[QStringLiteral("bezeichnung")].toString(), QStringLiteral("Büro; hinten"));
    // 0.1 + 0.2 is not 0.3 in binary; the bill is.
    EXPECT_EQ(json[QStringLiteral("nebenstellen")].toArray()[1].toObject()[QStringLiteral("kosten")].toDouble(), 0.3);
    const QJsonObject summe = json[QStringLiteral("summe")].toObject();
    EXPECT_EQ(summe[QStringLiteral("einheiten")].toInt(), 137);
    EXPECT_EQ(summe[QStringLiteral("kosten")].toDouble(), 13.9);
}

TEST(Ausgabe, GebuehrenAlsCsvFuerDieTabellenkalkulation)
{
    const QByteArray csv = Ausgabe::GebuehrenCsv(Stand());
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF" "Nebenstelle;Bezeichnung;Einheiten;Kosten\r\n"));
    EXPECT_TRUE(csv.contains(QStringLiteral("21;\"Büro; hinten\";130;13,60\r\n").toUtf8())) << csv.toStdString();
    EXPECT_TRUE(csv.contains("22;;7;0,30\r\n"));
    EXPECT_TRUE(csv.endsWith("Summe;;137;13,90\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(csv.count('\n'), csv.count("\r\n"));
}

TEST(Ausgabe, KurzwahlenAlsJsonMitListenDerNebenstellen)
{
    KurzwahlZeile z;
    z.nr = 312;
    z.bezeichnung = QStringLiteral("Notruf");
    z.rufnummer = QStringLiteral("110");
    z.kurzwahl = {21, 22};
    z.babyruf = {25};
    z.wahlsperre = true;
    const QJsonObject json = QJsonDocument::fromJson(Ausgabe::KurzwahlenJson({z})).array()[0].toObject();
    EXPECT_EQ(json[QStringLiteral("nr")].toInt(), 312);
    // Kept as a string: a JSON number could not hold a leading zero.
    EXPECT_EQ(json[QStringLiteral("rufnummer")].toString(), QStringLiteral("110"));
    EXPECT_EQ(json[QStringLiteral("kurzwahl")].toArray(), (QJsonArray{21, 22}));
    EXPECT_EQ(json[QStringLiteral("babyruf")].toArray(), QJsonArray{25});
    EXPECT_TRUE(json[QStringLiteral("wahlsperre")].toBool());
}

TEST(Ausgabe, StatusAlsJsonMitIsoDatum)
{
    AnlagenStatus s;
    s.anschluss = QStringLiteral("COM1");
    s.geraet = QStringLiteral("/dev/ttyUSB0");
    s.firmware = QStringLiteral("2.0");
    s.nebenstellen = 8;
    s.letztesLesen = QDateTime(QDate(2026, 12, 16), QTime(1, 2, 3));
    const QJsonObject json = QJsonDocument::fromJson(Ausgabe::StatusJson(s)).object();
    for (const char* schluessel : {"anschluss", "geraet", "firmware", "nebenstellen", "diagnose"})
        EXPECT_TRUE(json.contains(QLatin1String(schluessel))) << schluessel;
    EXPECT_EQ(json[QStringLiteral("letztes_lesen")].toString(), QStringLiteral("2026-12-16T01:02:03"));
    EXPECT_TRUE(QJsonDocument::fromJson(Ausgabe::StatusJson({})).object()[QStringLiteral("letztes_lesen")].isNull());
}

} // namespace
