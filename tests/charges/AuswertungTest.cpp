#include "BeispielProtokoll.h"

#include "charges/Auswertung.h"
#include "charges/Verbindungstexte.h"

#include <QFile>

#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

const QDate kNovember1(2026, 11, 1);
const QDate kNovember30(2026, 11, 30);

class AuswertungTest : public ::testing::Test
{
protected:
    Bericht Lesen(const Berichtsfilter& filter)
    {
        const auto bericht = BerichtLesen(pfad, filter, zielarten, regeln);
        EXPECT_TRUE(bericht);
        return bericht.value_or(Bericht{});
    }

    QTemporaryDir dir;
    QString pfad = dir.filePath(QStringLiteral("winquarn.log"));
    bool geschrieben = BeispielProtokollSchreiben(pfad);
    Zielarten zielarten;
    Warnregeln regeln;
};

TEST_F(AuswertungTest, SummenDesNovembers)
{
    ASSERT_TRUE(geschrieben);
    const Bericht b = Lesen({kNovember1, kNovember30, {}, false});

    const std::vector<std::pair<int, Summen>> nebenstellen{
        {21, {2, 14, 168, 840}}, {23, {2, 4, 48, 203}}, {25, {2, 0, 0, 30}}};
    EXPECT_EQ(b.nebenstellen, nebenstellen);
    EXPECT_EQ(b.Gesamt(), (Summen{6, 18, 216, 1073}));

    const std::array<Summen, kAnzahlZielarten> zielartSoll{
        Summen{}, Summen{2, 4, 48, 203}, Summen{1, 4, 48, 240}, Summen{1, 0, 0, 0}, Summen{1, 10, 120, 600},
        Summen{1, 0, 0, 30}};
    EXPECT_EQ(b.zielarten, zielartSoll);

    // Both forms of 0891 are one number; equal costs go by units, then by the number.
    std::vector<QString> nummern;
    for (const Nummernsumme& n : b.teuerste)
        nummern.push_back(n.rufnummer);
    const std::vector<QString> nummernSoll{QStringLiteral("0900123456"), QStringLiteral("01701234567"),
                                           QStringLiteral("0891"), QStringLiteral("0049301234"),
                                           QStringLiteral("112")};
    EXPECT_EQ(nummern, nummernSoll);
    EXPECT_EQ(b.teuerste[2].summen, (Summen{2, 4, 48, 203}));
    EXPECT_EQ(b.teuerste[2].zielart, Zielart::Fern);

    ASSERT_EQ(b.warnungen.size(), 2u);
    EXPECT_EQ(b.warnungen[0].satz.rufnummer, QStringLiteral("0900123456"));
    EXPECT_EQ(b.warnungen[0].warnung, QStringLiteral("Sonderrufnummer"));
    EXPECT_EQ(b.warnungen[1].satz.rufnummer, QStringLiteral("0049301234"));
    EXPECT_EQ(b.warnungen[1].warnung, QStringLiteral("Auslandsgespräch"));
    EXPECT_FALSE(b.warnungen[1].satz.gebuehren);

    EXPECT_EQ(b.uebersprungen, 1);
    EXPECT_TRUE(b.anrufe.empty());
}

TEST_F(AuswertungTest, GewaehlteNebenstellenUndEinTag)
{
    ASSERT_TRUE(geschrieben);
    const Bericht gewaehlt = Lesen({kNovember1, kNovember30, {27, 23}, true});
    const std::vector<std::pair<int, Summen>> soll{{23, {2, 4, 48, 203}}, {27, {}}};
    EXPECT_EQ(gewaehlt.nebenstellen, soll);
    EXPECT_TRUE(gewaehlt.warnungen.empty());
    ASSERT_EQ(gewaehlt.anrufe.size(), 2u);
    EXPECT_EQ(gewaehlt.anrufe[1].satz.name, QStringLiteral("Büro"));

    // A day runs from midnight to midnight.
    const Bericht tag = Lesen({QDate(2026, 10, 31), QDate(2026, 10, 31), {}, false});
    EXPECT_EQ(tag.Gesamt(), (Summen{1, 2, 24, 100}));
    const Bericht dezember = Lesen({QDate(2026, 12, 1), QDate(2026, 12, 31), {}, false});
    EXPECT_EQ(dezember.Gesamt(), (Summen{1, 5, 60, 300}));
}

// Numbers longer than their columns add up in both their forms all the same.
TEST_F(AuswertungTest, AuchLangeNummernZaehlenMit)
{
    const QString lang = QStringLiteral("0") + QString(29, u'7');
    QByteArray log;
    for (const QString& nummer : {lang, QStringLiteral("0-") + lang.mid(1), lang})
        log += "\r\n"
               + (ProtokollBeginn(QDateTime(kNovember1, QTime(12, 0)), 22, nummer, {})
                  + ProtokollAbschluss({1, 0.5, 10}, QLocale::c()))
                     .toLatin1();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(log) == log.size());
    datei.close();

    const Bericht b = Lesen({kNovember1, kNovember30, {}, false});
    ASSERT_EQ(b.teuerste.size(), 1u);
    EXPECT_EQ(b.teuerste[0].rufnummer, lang);
    EXPECT_EQ(b.teuerste[0].summen, (Summen{3, 3, 150, 30}));
    EXPECT_EQ(b.teuerste[0].zielart, Zielart::Fern);
}

// The report comes to what the written records add up to, for every filter, with numbers
// repeated in both their forms, names, records without charges, a day that does not exist
// and an LF inside a name.
TEST_F(AuswertungTest, SummiertWieSatzFuerSatz)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const std::array<QString, 5> nummern{QStringLiteral("0891"), QStringLiteral("0-891"), QStringLiteral("01701234567"),
                                         QStringLiteral("0900123456"), QStringLiteral("030123")};
    struct Geschrieben
    {
        QDate tag;
        int nebenstelle;
        QString nummer;
        std::optional<Anrufgebuehren> gebuehren;
    };
    std::vector<Geschrieben> gute;
    QByteArray log;
    for (int i = 0; i < 200; ++i) {
        const QDateTime beginn(QDate(2026, 11, 1 + i / 20), QTime(i % 24, i * 7 % 60, i * 13 % 60));
        const QString name = i % 3 == 0 ? QStringLiteral("Müller & Söhne") : QString();
        QByteArray zeile = ProtokollBeginn(beginn, 21 + i % 8, nummern[std::size_t(i % 5)], name).toLatin1();
        std::optional<Anrufgebuehren> gebuehren;
        if (i % 7 != 6) {
            zeile += ProtokollAbschluss({i % 9, (i % 9) * 0.12, 30 + i * 17}, deutsch).toLatin1();
            gebuehren = Anrufgebuehren{i % 9, (i % 9) * 12, 30 + i * 17};
        }
        if (i == 40)
            zeile.replace(0, 10, "31.02.2026");
        if (i == 60)
            zeile[60] = '\n';
        if (i != 40 && i != 60)
            gute.push_back({beginn.date(), 21 + i % 8, QString(nummern[std::size_t(i % 5)]).remove(u'-'), gebuehren});
        log += "\r\n" + zeile;
    }
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(log) == log.size());
    datei.close();

    const std::array<Berichtsfilter, 3> filter{Berichtsfilter{kNovember1, kNovember30, {}, false},
                                               Berichtsfilter{QDate(2026, 11, 3), QDate(2026, 11, 5), {22, 25}, false},
                                               Berichtsfilter{kNovember1, kNovember30, {}, true}};
    for (const Berichtsfilter& f : filter) {
        std::map<int, Summen> nebenstellen;
        std::map<QString, Summen> jeNummer;
        std::size_t anrufe = 0;
        for (const Geschrieben& g : gute) {
            const bool gewaehlt = f.nebenstellen.empty()
                                  || std::find(f.nebenstellen.begin(), f.nebenstellen.end(), g.nebenstelle)
                                         != f.nebenstellen.end();
            if (g.tag < f.von || g.tag > f.bis || !gewaehlt)
                continue;
            nebenstellen[g.nebenstelle].Hinzufuegen(g.gebuehren);
            jeNummer[g.nummer].Hinzufuegen(g.gebuehren);
            ++anrufe;
        }
        const Bericht ist = Lesen(f);
        EXPECT_EQ(ist.nebenstellen, (std::vector<std::pair<int, Summen>>(nebenstellen.begin(), nebenstellen.end())));
        ASSERT_EQ(ist.teuerste.size(), jeNummer.size());
        for (const Nummernsumme& n : ist.teuerste)
            EXPECT_EQ(n.summen, jeNummer[n.rufnummer]) << qPrintable(n.rufnummer);
        EXPECT_EQ(ist.anrufe.size(), f.mitAnrufen ? anrufe : 0u);
        EXPECT_FALSE(f.von == kNovember1 && ist.warnungen.empty());
        EXPECT_EQ(ist.uebersprungen, 3); // the day that does not exist, and both halves of the line with the LF
    }
}

// A line of a number already counted that is damaged elsewhere is one damaged line, and a
// number is taken in only from a line that counts.
TEST_F(AuswertungTest, BeschaedigteZeileEinerBekanntenNummer)
{
    const QByteArray gut = ProtokollBeginn(QDateTime(QDate(2026, 11, 3), QTime(9, 0)), 23, QStringLiteral("0891"), {})
                               .toLatin1()
                           + ProtokollAbschluss({3, 0.36, 183}, QLocale(QLocale::German, QLocale::Germany)).toLatin1();
    const auto ersetzt = [&](qsizetype stelle, const QByteArray& text) {
        return QByteArray(gut).replace(stelle, text.size(), text);
    };
    const QByteArray faelle[] = {
        ersetzt(0, "31.02"),            // no such day
        ersetzt(10, "-"),               // no blank after the day
        ersetzt(11, "24"),              // no such hour
        ersetzt(14, "60"),              // no such minute
        ersetzt(17, "6"),               // no such second
        ersetzt(13, " "),               // no time separator
        ersetzt(27, "1;"),              // "1;" is 21 when read as digits
        ersetzt(27, "29"),              // no such extension
        ersetzt(33, "x"),               // a character among the blanks
        ersetzt(gut.size() - 22, "7"),  // a blank between the units' digits
        ersetzt(gut.size() - 11, "0;"), // no decimal sign
        ersetzt(gut.size() - 3, "/"),   // no colon
        ersetzt(gut.size() - 2, "60"),  // no such second
        ersetzt(36, "0777") + "x",      // a new number, and a letter after the seconds
        ersetzt(36, "0777").replace(gut.size() - 2, 2, "6x"),
    };
    for (const QByteArray& kaputt : faelle) {
        SCOPED_TRACE(kaputt.constData());
        const QByteArray log = "\r\n" + gut + "\r\n" + kaputt + "\r\n" + gut + "\r\n";
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(log) == log.size());
        datei.close();

        const Bericht b = Lesen({kNovember1, kNovember30, {}, false});
        EXPECT_EQ(b.Gesamt(), (Summen{2, 6, 72, 366}));
        EXPECT_EQ(b.uebersprungen, 1);
        ASSERT_EQ(b.teuerste.size(), 1u);
        EXPECT_EQ(b.teuerste[0].rufnummer, QStringLiteral("0891"));
    }
}

// Older logs hold negative units (a counter reset) and negative durations (a call over
// midnight): they count as 0 and are counted as corrected, so that a statement never
// shrinks by them.
TEST_F(AuswertungTest, NegativeEinheitenUndDauernZaehlenAlsNull)
{
    QFile log(pfad);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QDateTime beginn(QDate(2026, 11, 5), QTime(23, 50));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (const Verbindungsgebuehren& g : {Verbindungsgebuehren{-474, -56.88, 0}, Verbindungsgebuehren{2, 0.24, -86098},
                                          Verbindungsgebuehren{3, 0.36, 65}, Verbindungsgebuehren{-2, -0.24, 120}})
        log.write(("\r\n" + ProtokollBeginn(beginn, 23, QStringLiteral("0891"), {}) + ProtokollAbschluss(g, deutsch)).toLatin1());
    log.close();
    const Bericht b = Lesen({kNovember1, kNovember30, {}, false});
    ASSERT_EQ(b.nebenstellen.size(), 1u);
    // A reset counter's call keeps its talk time.
    EXPECT_EQ(b.nebenstellen[0].second, (Summen{4, 5, 60, 185}));
    EXPECT_EQ(b.korrigiert, 3);
}

// A log over many pieces of the reader, with more numbers than the table starts with and
// each called several times: per number and per extension, the report comes to what the
// records add up to one by one, and it keeps the marked calls in the order of the log.
TEST_F(AuswertungTest, VieleStueckeUndNummernWieSatzFuerSatz)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QByteArray log;
    for (int i = 0; i < 30000; ++i) {
        const QString nummer = (i % 7 == 0 ? QStringLiteral("0900") : QStringLiteral("089")) + QString::number((qint64(i) * i * 31 + i) % 5003);
        log += "\r\n"
               + (ProtokollBeginn(QDateTime(QDate(2026, 11, 1 + i % 30), QTime(8, 0).addSecs(i % 3600)), 21 + i % 8, nummer, {})
                  + ProtokollAbschluss({i % 9, (i % 9) * 0.12, i % 600}, deutsch))
                     .toLatin1();
    }
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(log) == log.size());
    datei.close();

    std::map<int, Summen> nebenstellen;
    std::map<QString, Summen> nummern;
    std::vector<QString> warnungen;
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    AnrufprotokollLesen(datei, [&](const Protokollsatz& s) {
        const Anrufsatz satz = s.Satz();
        nebenstellen[satz.nebenstelle].Hinzufuegen(satz.gebuehren);
        nummern[satz.rufnummer].Hinzufuegen(satz.gebuehren);
        if (satz.rufnummer.startsWith(QStringLiteral("0900")))
            warnungen.push_back(satz.rufnummer);
    });
    const Bericht b = Lesen({kNovember1, kNovember30, {}, false});
    EXPECT_EQ(b.nebenstellen, (std::vector<std::pair<int, Summen>>(nebenstellen.begin(), nebenstellen.end())));
    ASSERT_EQ(b.teuerste.size(), Bericht::kTeuerste);
    for (const Nummernsumme& n : b.teuerste)
        EXPECT_EQ(n.summen, nummern[n.rufnummer]) << n.rufnummer.toStdString();
    std::vector<QString> vermerkt;
    for (const Anruf& a : b.warnungen)
        vermerkt.push_back(a.satz.rufnummer);
    EXPECT_EQ(vermerkt, warnungen);
}

TEST_F(AuswertungTest, FehlendesProtokollErgibtKeinenBericht)
{
    EXPECT_FALSE(BerichtLesen(dir.filePath(QStringLiteral("fehlt.log")), {kNovember1, kNovember30, {}, false},
                              zielarten, regeln));
}

} // namespace
