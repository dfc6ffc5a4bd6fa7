/*
 * Pins down the outward forms of an event: the JSON line, the German text line and the argument
 * list of the D-Bus signal. The events come from one sample call or a short message, with a fixed
 * start time, and most results are compared literally, so a change in key order, spacing or
 * wording fails. For the bus the direction is reversed: a list is put together by hand and read
 * back into a call.
 */
#include "steuerung/DBusWerte.h"
#include "steuerung/Ereignis.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QDateTime Beginn(QDate(2027, 1, 4), QTime(9, 15, 2));

// Built afresh on each call, so a test can alter its copy. The values are positional: the two
// empty strings are name and warnung, and 183 is the duration in seconds.
Anrufereignis Anruf()
{
    return {Beginn, 23, QStringLiteral("0891234"), QString(), QStringLiteral("Fern"), QString(), 3, 0.36, 183};
}

TEST(Ereignis, JsonZeilenMitDenFestenSchluesseln)
{
    struct Fall
    {
        Ereignis ereignis;
        QByteArray zeile;
    };
    Anrufereignis auffaellig = Anruf();
    auffaellig.name = QStringLiteral("Müller \"Büro\"");
    auffaellig.warnung = QStringLiteral("nachts");
    // anruf_beginn leaves out units, cost and duration although the sample call holds them. The
    // line end is a separate plain literal because a raw literal would keep \n as two characters.
    const Fall faelle[] = {
        {Ereignis::Anruf(Ereignis::Art::AnrufBeginn, Anruf()),
         R"({"ereignis": "anruf_beginn", "zeit": "2027-01-04T09:15:02", "nebenstelle": 23, "rufnummer": "0891234", )"
         R"("name": "", "zielart": "Fern", "warnung": ""})"
         "\n"},
        {Ereignis::Anruf(Ereignis::Art::AnrufEnde, Anruf()),
         R"({"ereignis": "anruf_ende", "zeit": "2027-01-04T09:15:02", "nebenstelle": 23, "rufnummer": "0891234", )"
         R"("name": "", "zielart": "Fern", "warnung": "", "einheiten": 3, "kosten": 0.36, "dauer_s": 183})"
         "\n"},
        {Ereignis::Meldung(Ereignis::Art::Fehler, QStringLiteral("Kommunikationsfehler auf Schnittstelle COM1"), Beginn),
         R"({"ereignis": "fehler", "zeit": "2027-01-04T09:15:02", "text": "Kommunikationsfehler auf Schnittstelle COM1"})"
         "\n"},
        {Ereignis::Meldung(Ereignis::Art::Bereit, QStringLiteral("Firmware 2.01"), Beginn),
         R"({"ereignis": "bereit", "zeit": "2027-01-04T09:15:02", "text": "Firmware 2.01"})"
         "\n"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EreignisJson(f.ereignis).toStdString(), f.zeile.toStdString());

    // A name with quotes and umlauts stays one valid JSON object.
    const QByteArray zeile = EreignisJson(Ereignis::Anruf(Ereignis::Art::AnrufBeginn, auffaellig));
    ASSERT_TRUE(zeile.endsWith('\n'));
    EXPECT_EQ(zeile.count('\n'), 1);
    // Parsing back accepts any valid escaping. If it failed, the object would be empty and the
    // comparisons below would fail.
    const QJsonObject o = QJsonDocument::fromJson(zeile).object();
    EXPECT_EQ(o.value(QStringLiteral("name")).toString(), auffaellig.name);
    EXPECT_EQ(o.value(QStringLiteral("warnung")).toString(), QStringLiteral("nachts"));
}

TEST(Ereignis, DeutscheZeilen)
{
    // The locale is fixed so that the decimal comma in 0,36 does not depend on the machine. 183 s
    // become 3:03, as 3 * 60 + 3.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    Anrufereignis benannt = Anruf();
    benannt.name = QStringLiteral("Praxis");
    benannt.warnung = QStringLiteral("teuer");
    EXPECT_EQ(EreignisZeile(Ereignis::Anruf(Ereignis::Art::AnrufBeginn, Anruf()), deutsch),
              QByteArray("04.01.2027 09:15:02 Anruf: 23 wählt 0891234, Fern\n"));
    EXPECT_EQ(EreignisZeile(Ereignis::Anruf(Ereignis::Art::AnrufEnde, benannt), deutsch),
              QByteArray("04.01.2027 09:15:02 Ende: 23 wählte 0891234 (Praxis), Fern: 3 Einheiten, Kosten 0,36, "
                         "Dauer 3:03 – auffällig: teuer\n"));
    EXPECT_EQ(EreignisZeile(Ereignis::Meldung(Ereignis::Art::Alarm, QStringLiteral("21 klingelt"), Beginn), deutsch),
              QByteArray("04.01.2027 09:15:02 Wecker: 21 klingelt\n"));
}

TEST(Ereignis, AnrufSignalAufDemBus)
{
    const Anrufereignis a = Anruf();
    const QVariantList beendet{DBusWerte::Zeitpunkt(a.beginn), a.nebenstelle, a.rufnummer, a.name, a.zielart,
                               a.warnung, a.einheiten, a.kosten, a.dauerSekunden};
    const std::optional<Anrufereignis> zurueck = DBusWerte::AnrufAusDBus(beendet);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->beginn, a.beginn);
    EXPECT_EQ(zurueck->nebenstelle, 23);
    EXPECT_EQ(zurueck->einheiten, 3);
    EXPECT_DOUBLE_EQ(zurueck->kosten, 0.36);
    EXPECT_EQ(zurueck->dauerSekunden, 183);
    // A starting call has only the first six values; the missing units must then read 0.
    const std::optional<Anrufereignis> begonnen = DBusWerte::AnrufAusDBus(beendet.mid(0, 6));
    ASSERT_TRUE(begonnen);
    EXPECT_EQ(begonnen->einheiten, 0);
    // Another program's signal of the same name, with other arguments, is no call.
    EXPECT_FALSE(DBusWerte::AnrufAusDBus(beendet.mid(0, 5)));
    // Six values are the right number, but integers throughout do not fit the types.
    EXPECT_FALSE(DBusWerte::AnrufAusDBus({1, 2, 3, 4, 5, 6}));
}

} // namespace
