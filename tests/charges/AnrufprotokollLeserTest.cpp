#include "charges/AnrufprotokollLeser.h"
#include "charges/Anrufprotokoll.h"
#include "charges/Verbindungstexte.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);

struct Gelesen
{
    std::vector<Anrufsatz> saetze;
    ProtokollLesung lesung;
};

Gelesen Lesen(QByteArray bytes)
{
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    Gelesen g;
    g.lesung = AnrufprotokollLesen(puffer, [&g](const Protokollsatz& s) { g.saetze.push_back(s.Satz()); });
    return g;
}

QByteArray DateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Anhaengen(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write(bytes);
}

Anrufsatz Satz(QDate datum, QTime zeit, int nebenstelle, const QString& nummer, const QString& name,
               std::optional<Anrufgebuehren> gebuehren)
{
    return Anrufsatz{datum, zeit, nebenstelle, nummer, name, gebuehren};
}

// A small log as the program writes it: completed records, a start that never got its
// charges, a record cut off by a crash, a Windows-1252 name, two records a second apart
// across midnight.
TEST(AnrufprotokollLeser, LiestWasDerSchreiberSchrieb)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("winquarn.log"));
    Anrufprotokoll log(pfad);
    int satz = 0;
    const auto beginnen = [&](QDate d, QTime t, int nst, const QString& nummer, const QString& name) {
        ASSERT_EQ(log.VerbindungBeginnen(++satz, QDateTime(d, t), nst, nummer, name), Anrufprotokoll::Ergebnis::Geschrieben);
    };
    const auto abschliessen = [&](Verbindungsgebuehren g, const QLocale& locale) {
        ASSERT_EQ(log.VerbindungAbschliessen(satz, g, locale), Anrufprotokoll::Ergebnis::Geschrieben);
    };
    const QDate tag(2026, 11, 3);
    const QDate folgetag(2026, 11, 4);
    beginnen(tag, QTime(9, 15, 2), 23, QStringLiteral("0891"), {});
    abschliessen({3, 0.36, 183}, kDeutsch);
    beginnen(tag, QTime(12, 0, 0), 21, QStringLiteral("0-0900123456"), QStringLiteral("Müller & Söhne €"));
    abschliessen({12, 1.44, 754}, kDeutsch);
    beginnen(tag, QTime(23, 59, 59), 22, QStringLiteral("110"), {});
    log.VerbindungAufgeben(satz); // its charges never came
    Anhaengen(pfad, "\r\n04.11.2026 00:00:00        25       089"); // cut off while written
    beginnen(folgetag, QTime(0, 0, 0), 28, QStringLiteral("01701234567"), QStringLiteral("Oma"));
    abschliessen({1, 0.12, 5}, QLocale::c());

    const Gelesen g = Lesen(DateiInhalt(pfad));
    const std::vector<Anrufsatz> soll{
        Satz(tag, QTime(9, 15, 2), 23, QStringLiteral("0891"), {}, Anrufgebuehren{3, 36, 183}),
        Satz(tag, QTime(12, 0, 0), 21, QStringLiteral("0-0900123456"), QStringLiteral("Müller & Söhne €"),
             Anrufgebuehren{12, 144, 754}),
        Satz(tag, QTime(23, 59, 59), 22, QStringLiteral("110"), {}, std::nullopt),
        Satz(folgetag, QTime(0, 0, 0), 28, QStringLiteral("01701234567"), QStringLiteral("Oma"),
             Anrufgebuehren{1, 12, 5}),
    };
    EXPECT_EQ(g.saetze, soll);
    EXPECT_EQ(g.lesung.uebersprungen, 1);
    EXPECT_TRUE(g.lesung.bisZumEnde);
}

// Everything the writer can produce comes back as it went in, also where the fields are
// pushed out of their columns.
TEST(AnrufprotokollLeser, HinUndZurueckDerRandfaelleDesSchreibers)
{
    struct Fall
    {
        QString nummer;
        QString name;
        std::optional<Verbindungsgebuehren> gebuehren;
        QLocale locale;
        QString sollName;
        std::optional<Anrufgebuehren> soll;
    };
    const QString lang(25, u'N');
    const Fall faelle[] = {
        {QStringLiteral("0-891"), {}, Verbindungsgebuehren{0, 0.0, 0}, kDeutsch, {}, Anrufgebuehren{0, 0, 0}},
        {QString(19, u'1'), QStringLiteral("Zentrale"), Verbindungsgebuehren{5, 0.6, 61}, kDeutsch,
         QStringLiteral("Zentrale"), Anrufgebuehren{5, 60, 61}},
        {QString(22, u'2'), QStringLiteral("Zentrale"), std::nullopt, kDeutsch, QStringLiteral("Zentrale"), std::nullopt},
        {QString(23, u'3'), {}, Verbindungsgebuehren{1, 0.12, 59}, kDeutsch, {}, Anrufgebuehren{1, 12, 59}},
        {QString(30, u'4'), {}, Verbindungsgebuehren{1, 0.12, 59}, QLocale::c(), {}, Anrufgebuehren{1, 12, 59}},
        {QStringLiteral("089"), lang, Verbindungsgebuehren{2, 0.24, 3600}, kDeutsch, lang.left(20),
         Anrufgebuehren{2, 24, 3600}},
        // A name with brackets and blanks of its own.
        {QStringLiteral("089"), QStringLiteral(" [a] b] "), std::nullopt, kDeutsch, QStringLiteral(" [a] b] "), std::nullopt},
        // Older versions wrote a call over midnight with a negative duration.
        {QStringLiteral("089"), {}, Verbindungsgebuehren{1, 0.12, -65}, kDeutsch, {}, Anrufgebuehren{1, 12, -65}},
        {QStringLiteral("089"), {}, Verbindungsgebuehren{1, 0.12, -5}, kDeutsch, {}, Anrufgebuehren{1, 12, -5}},
        // The widest values a call can have fill their columns: the counter's whole range at
        // the highest price, the units' and the costs' signs running into each other; a
        // duration wider than its columns is capped to them, as are units and costs.
        {QStringLiteral("089"), {}, Verbindungsgebuehren{65535, 654694.65, 6'000'000}, kDeutsch, {},
         Anrufgebuehren{65535, 65469465, 99999 * 60 + 59}},
        {QStringLiteral("089"), {}, Verbindungsgebuehren{1'000'000, 1e12, 99999 * 60 + 59}, kDeutsch, {},
         Anrufgebuehren{999999, 999999999, 99999 * 60 + 59}},
        {QStringLiteral("089"), {}, Verbindungsgebuehren{-1'000'000, -1e12, -1'000'000}, kDeutsch, {},
         Anrufgebuehren{-99999, -99999999, -(9999 * 60 + 59)}},
        {QStringLiteral("089"), {}, Verbindungsgebuehren{-65535, -654694.65, -59}, QLocale::c(), {},
         Anrufgebuehren{-65535, -65469465, -59}},
    };
    const QDateTime beginn(QDate(2026, 2, 28), QTime(7, 8, 9));
    for (const Fall& f : faelle) {
        QString zeile = ProtokollBeginn(beginn, 24, f.nummer, f.name);
        if (f.gebuehren)
            zeile += ProtokollAbschluss(*f.gebuehren, f.locale);
        SCOPED_TRACE(qPrintable(zeile));
        const Gelesen g = Lesen(zeile.toLatin1());
        ASSERT_EQ(g.saetze.size(), 1u);
        EXPECT_EQ(g.lesung.uebersprungen, 0);
        EXPECT_EQ(g.saetze[0], Satz(beginn.date(), beginn.time(), 24, f.nummer, f.sollName, f.soll));
    }
}

// The whole range of the counter, at any price, with any duration: what the writer writes
// is read back as the same values, as the writer capped them.
TEST(AnrufprotokollLeser, HinUndZurueckUeberDenGanzenWertebereich)
{
    std::mt19937 zufall(36);
    std::uniform_int_distribution<int> einheiten(-65535, 65535);
    std::uniform_int_distribution<int> preisCent(0, 999);
    std::uniform_int_distribution<int> dauer(kDauerMin - 1000, kDauerMax + 1000);
    std::uniform_int_distribution<int> nummernlaenge(1, 30);
    const QDateTime beginn(QDate(2026, 2, 28), QTime(7, 8, 9));
    QByteArray log;
    std::vector<Anrufgebuehren> soll;
    for (int i = 0; i < 20000; ++i) {
        const int e = einheiten(zufall);
        const qint64 cent = qint64(e) * preisCent(zufall);
        const Verbindungsgebuehren g{e, double(cent) / 100.0, dauer(zufall)};
        const QLocale& locale = i % 2 ? kDeutsch : QLocale::c();
        log += (ProtokollBeginn(beginn, 21 + i % 8, QString(nummernlaenge(zufall), u'7'), i % 3 ? QString() : QStringLiteral("Name"))
                + ProtokollAbschluss(g, locale) + QStringLiteral("\r\n"))
                   .toLatin1();
        soll.push_back({e, cent, std::clamp(g.sekunden, kDauerMin, kDauerMax)});
    }
    const Gelesen g = Lesen(log);
    EXPECT_EQ(g.lesung.uebersprungen, 0);
    ASSERT_EQ(g.saetze.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i)
        ASSERT_EQ(g.saetze[i].gebuehren, soll[i]) << i;
}

// Older logs carry the time separator of the regional settings they were written with.
TEST(AnrufprotokollLeser, AnderesZeittrennzeichen)
{
    QByteArray zeile = (ProtokollBeginn(QDateTime(QDate(2026, 11, 3), QTime(9, 15, 2)), 23, QStringLiteral("0891"), {})
                        + ProtokollAbschluss({3, 0.36, 183}, kDeutsch))
                           .toLatin1();
    zeile[13] = '.';
    zeile[16] = '.';
    const Gelesen g = Lesen(zeile);
    ASSERT_EQ(g.saetze.size(), 1u);
    EXPECT_EQ(g.saetze[0].zeit, QTime(9, 15, 2));
    EXPECT_EQ(g.saetze[0].gebuehren, (Anrufgebuehren{3, 36, 183}));
}

TEST(AnrufprotokollLeser, BeschaedigteZeilenWerdenUebersprungenUndGezaehlt)
{
    const QByteArray gut = ProtokollBeginn(QDateTime(QDate(2026, 11, 3), QTime(9, 0)), 23, QStringLiteral("0891"), {})
                               .toLatin1()
                           + ProtokollAbschluss({3, 0.36, 183}, kDeutsch).toLatin1();
    const auto ersetzt = [&](qsizetype stelle, const QByteArray& text) {
        return QByteArray(gut).replace(stelle, text.size(), text);
    };
    const QByteArray faelle[] = {
        "irgendein Text",
        gut.left(60),
        gut + ProtokollAbschluss({3, 0.36, 183}, kDeutsch).toLatin1(), // completed twice
        ersetzt(0, "31.02"),                                          // no such day
        ersetzt(27, "29"),                                            // no such extension
        ersetzt(11, "24"),                                            // no such hour
        ersetzt(36, " "),                                             // no number
        ersetzt(gut.size() - 11, "0;36"),                             // costs
        ersetzt(gut.size() - 22, "7"),                                // a blank between the units' digits
        ersetzt(gut.size() - 2, "60"),                                // seconds
        gut.left(gut.size() - 3),
        gut + QByteArray(2 << 20, 'x'), // longer than the reader's buffer
    };
    for (const QByteArray& kaputt : faelle) {
        SCOPED_TRACE(kaputt.left(120).constData());
        const Gelesen g = Lesen(gut + "\r\n" + kaputt + "\r\n" + gut);
        EXPECT_EQ(g.saetze.size(), 2u);
        EXPECT_EQ(g.lesung.uebersprungen, 1);
    }
}

// Records that cross the pieces the reader takes the log in are read whole, from a file as
// from any other device; a line longer than any piece is one damaged line.
TEST(AnrufprotokollLeser, LiestEinProtokollGroesserAlsSeineStuecke)
{
    QByteArray log;
    constexpr int kAnzahl = 90000; // about 10 MB
    for (int i = 0; i < kAnzahl; ++i) {
        log += "\r\n" + ProtokollBeginn(QDateTime(QDate(2026, 1, 1), QTime(0, 0).addSecs(i % 86400)), 21 + i % 8,
                                        QString::number(100 + i), i % 3 ? QString() : QStringLiteral("Name"))
                            .toLatin1();
        if (i % 5)
            log += ProtokollAbschluss({i % 7, (i % 7) * 0.12, i % 600}, kDeutsch).toLatin1();
        if (i == kAnzahl / 2)
            log += "\r\n" + QByteArray(9 << 20, 'x');
    }
    qint64 soll = 0;
    for (int i = 0; i < kAnzahl; ++i)
        soll += i % 5 ? i % 7 : 0;

    QTemporaryDir dir;
    QFile datei(dir.filePath(QStringLiteral("winquarn.log")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write(log) == log.size());
    datei.close();
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QBuffer puffer(&log);
    puffer.open(QIODevice::ReadOnly);

    for (QIODevice* quelle : std::initializer_list<QIODevice*>{&datei, &puffer}) {
        SCOPED_TRACE(quelle->metaObject()->className());
        int anzahl = 0;
        qint64 summe = 0;
        const ProtokollLesung lesung = AnrufprotokollLesen(*quelle, [&](const Protokollsatz& s) {
            EXPECT_EQ(s.rufnummer, QByteArray::number(100 + anzahl));
            ++anzahl;
            summe += s.gebuehren ? s.gebuehren->einheiten : 0;
        });
        EXPECT_EQ(anzahl, kAnzahl);
        EXPECT_EQ(summe, soll);
        EXPECT_EQ(lesung.uebersprungen, 1);
        EXPECT_TRUE(lesung.bisZumEnde);
    }
}

// A log cut short while it is read (the user empties it, a disk runs full) ends the reading
// where the file now ends; it must not bring the program down, as a mapped file would.
TEST(AnrufprotokollLeser, EinWaehrendDesLesensGekuerztesProtokollBeendetDasLesen)
{
    QByteArray log;
    constexpr int kAnzahl = 60000; // several pieces of the reader
    for (int i = 0; i < kAnzahl; ++i)
        log += "\r\n"
               + (ProtokollBeginn(QDateTime(QDate(2026, 1, 1), QTime(0, 0).addSecs(i % 86400)), 21, QString::number(i), {})
                  + ProtokollAbschluss({1, 0.12, 60}, kDeutsch))
                     .toLatin1();
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("winquarn.log"));
    QFile schreiber(pfad);
    ASSERT_TRUE(schreiber.open(QIODevice::WriteOnly) && schreiber.write(log) == log.size());
    schreiber.flush();

    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    int anzahl = 0;
    const ProtokollLesung lesung = AnrufprotokollLesen(datei, [&](const Protokollsatz&) {
        if (++anzahl == 1) {
            ASSERT_TRUE(schreiber.resize(0));
        }
    });
    EXPECT_GE(anzahl, 1);
    EXPECT_LT(anzahl, kAnzahl);
    EXPECT_TRUE(lesung.bisZumEnde);
}

} // namespace
