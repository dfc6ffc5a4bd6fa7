#include "charges/Statistikdatei.h"
#include "charges/Zahlentexte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StatistikKopf.h"

#include "KeinPlatz.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kZeit(QDate(1998, 1, 30), QTime(9, 5, 40));

QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

Zaehlerstaende Stand(std::initializer_list<int> werte)
{
    Zaehlerstaende z{};
    int k = 1;
    for (int w : werte)
        z[k++] = w;
    return z;
}

QByteArray Zeile(const QDateTime& zeit, std::initializer_list<int> werte, int summe)
{
    return Statistikdatei::Zeile(zeit, Stand(werte), summe) + "\r\n";
}

class StatistikTest : public ::testing::Test
{
protected:
    QString dat() const { return dir_.filePath(QStringLiteral("winquarn.dat")); }
    QString bak() const { return dir_.filePath(QStringLiteral("winquarn.bak")); }

    QTemporaryDir dir_;
    Statistikdatei statistik_{dat(), bak()};
};

TEST_F(StatistikTest, Zeilenaufbau)
{
    const QByteArray zeile = Statistikdatei::Zeile(kZeit, Stand({10, 0, 3, 0, 0, 0, 0, 65535}), 13);
    EXPECT_EQ(zeile, QByteArrayLiteral("| 30.01.1998 09:05 |    10 |     0 |     3 |     0 |     0 |     0 |"
                                       "     0 | 65535 |    13 |"));
    EXPECT_EQ(zeile.size(), Statistikdatei::ZeilenLaenge);
}

// No file yet: header and a first row even with all counters at zero; no backup of a
// file made in this run.
TEST_F(StatistikTest, FehlendeDateiEntstehtMitKopfUndEinerZeile)
{
    const StatistikErgebnis e = statistik_.StatistikFortschreiben(Stand({}), 3, kZeit);
    EXPECT_EQ(e.Status, StatistikStatus::Angelegt);
    EXPECT_EQ(e.Bezug.Bezugssumme, 0);
    EXPECT_EQ(Lesen(dat()), kStatistikKopf + Zeile(kZeit, {}, 0));
    EXPECT_FALSE(QFile::exists(bak()));

    // Unchanged: nothing appended, the reference is the row just written.
    const StatistikErgebnis zweite = statistik_.StatistikFortschreiben(Stand({}), 3, kZeit.addSecs(60));
    EXPECT_EQ(zweite.Status, StatistikStatus::Unveraendert);
    EXPECT_EQ(Lesen(dat()), kStatistikKopf + Zeile(kZeit, {}, 0));
}

// The backup is the file as it was before the first row of the run, made once per run.
TEST_F(StatistikTest, GeaenderteSummeHaengtAnUndSichertEinmalJeLauf)
{
    const QByteArray alt = kStatistikKopf + Zeile(kZeit, {100, 5, 0}, 105);
    Schreiben(dat(), alt);
    Schreiben(bak(), "older backup");

    StatistikErgebnis e = statistik_.StatistikFortschreiben(Stand({103, 5, 0, 9}), 3, kZeit.addDays(1));
    EXPECT_EQ(e.Status, StatistikStatus::Angehaengt);
    EXPECT_EQ(e.Bezug.Bezugsstand[1], 100);
    EXPECT_EQ(e.Bezug.Bezugsstand[2], 5);
    EXPECT_EQ(e.Bezug.Bezugssumme, 105);
    EXPECT_FALSE(e.SicherungFehlgeschlagen);
    const QByteArray nachErster = alt + Zeile(kZeit.addDays(1), {103, 5, 0, 9}, 108);
    EXPECT_EQ(Lesen(dat()), nachErster);
    EXPECT_EQ(Lesen(bak()), alt);

    e = statistik_.StatistikFortschreiben(Stand({104, 5, 0, 9}), 3, kZeit.addDays(2));
    EXPECT_EQ(e.Bezug.Bezugssumme, 108);
    EXPECT_EQ(e.Bezug.Bezugsstand[4], 9);
    EXPECT_EQ(Lesen(dat()), nachErster + Zeile(kZeit.addDays(2), {104, 5, 0, 9}, 109));
    EXPECT_EQ(Lesen(bak()), alt);

    // The next run backs up again.
    Statistikdatei naechsterLauf(dat(), bak());
    naechsterLauf.StatistikFortschreiben(Stand({105}), 3, kZeit.addDays(3));
    EXPECT_EQ(Lesen(bak()), nachErster + Zeile(kZeit.addDays(2), {104, 5, 0, 9}, 109));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2); // no temporary left over
}

// A file that is there but cannot be read keeps its history: no row, reported once.
TEST_F(StatistikTest, UnlesbareDateiWirdNieNeuAngelegt)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("winquarn.dat")));
    StatistikErgebnis e = statistik_.StatistikFortschreiben(Stand({5}), 3, kZeit);
    EXPECT_EQ(e.Status, StatistikStatus::NichtLesbar);
    EXPECT_TRUE(e.MeldungFaellig);
    EXPECT_EQ(e.Bezug.Bezugssumme, 0);
    e = statistik_.StatistikFortschreiben(Stand({6}), 3, kZeit);
    EXPECT_EQ(e.Status, StatistikStatus::NichtLesbar);
    EXPECT_FALSE(e.MeldungFaellig);
    EXPECT_FALSE(QFile::exists(bak()));
}

TEST_F(StatistikTest, NichtAnlegbareDateiSchreibtNichts)
{
    Statistikdatei statistik(dir_.filePath(QStringLiteral("fehlt/winquarn.dat")), bak());
    const StatistikErgebnis e = statistik.StatistikFortschreiben(Stand({5}), 3, kZeit);
    EXPECT_EQ(e.Status, StatistikStatus::Schreibfehler);
    EXPECT_TRUE(e.MeldungFaellig);
}

// A last line without its line end must not swallow the new row.
TEST_F(StatistikTest, ZeileBeginntNachAbgeschnittenemEndeAufNeuerZeile)
{
    const QByteArray alt = kStatistikKopf + Statistikdatei::Zeile(kZeit, Stand({1}), 1);
    Schreiben(dat(), alt);
    statistik_.StatistikFortschreiben(Stand({2}), 3, kZeit);
    EXPECT_EQ(Lesen(dat()), alt + "\r\n" + Zeile(kZeit, {2}, 2));
}

// Only the end of the file is read; a last line longer than one read block is found
// all the same. Damaged as it is, it is no reference: the whole row before it is.
TEST_F(StatistikTest, BezugIstDieLetzteGanzeZeileWieLangAuchImmer)
{
    QByteArray inhalt = kStatistikKopf;
    for (int i = 0; i < 200; ++i)
        inhalt += Zeile(kZeit, {i}, i);
    inhalt += Zeile(kZeit, {7, 8}, 15);
    inhalt += Statistikdatei::Zeile(kZeit, Stand({9, 9}), 18) + QByteArray(20000, 'x') + "\r\n";
    Schreiben(dat(), inhalt);
    StatistikErgebnis e = statistik_.StatistikFortschreiben(Stand({7, 8}), 3, kZeit);
    EXPECT_EQ(e.Status, StatistikStatus::Unveraendert);
    EXPECT_TRUE(e.BezugGefunden);
    EXPECT_EQ(e.Uebersprungen, 1);
    EXPECT_EQ(e.Bezug.Bezugsstand[2], 8);
}

// A last row that is cut, or whose counters do not add up to its total, is no reference;
// the row before it is, and without one there is none (the first read of the run is).
TEST_F(StatistikTest, NurEineGanzeZeileIstBezug)
{
    const QByteArray gut = Statistikdatei::Zeile(kZeit, Stand({0, 0, 300}), 300) + "\r\n";
    const struct
    {
        const char* name;
        QByteArray letzte;
    } faelle[] = {
        {"cut by a full disk", "| 14.03.2026 09:00 |     0 |     0 |     3"},
        {"12x4 in a counter", "| 14.03.2026 09:00 |     0 |     0 |  12x4 |     0 |     0 |     0 |     0 |     0 |   300 |\r\n"},
        {"-1 in a counter", "| 14.03.2026 09:00 |     0 |     0 |    -1 |     0 |     0 |     0 |     0 |     0 |   300 |\r\n"},
        {"sum off", "| 14.03.2026 09:00 |     0 |     0 |   301 |     0 |     0 |     0 |     0 |     0 |   300 |\r\n"},
    };
    for (const auto& f : faelle) {
        for (const bool mitVorgaenger : {true, false}) {
            Schreiben(dat(), kStatistikKopf + (mitVorgaenger ? gut : QByteArray()) + f.letzte);
            const StatistikErgebnis e = statistik_.StatistikFortschreiben(Stand({0, 0, 300}), 3, kZeit);
            EXPECT_EQ(e.BezugGefunden, mitVorgaenger) << f.name;
            EXPECT_EQ(e.Bezug.Bezugsstand[3], mitVorgaenger ? 300 : 0) << f.name;
            EXPECT_EQ(e.Status, mitVorgaenger ? StatistikStatus::Unveraendert : StatistikStatus::Angehaengt) << f.name;
        }
    }
    ASSERT_TRUE(Statistikdatei::GanzeZeileLesen(QString::fromLatin1(gut.chopped(2)), 3));
    // A row of the large device read while the small one is on the port.
    const QByteArray acht = Statistikdatei::Zeile(kZeit, Stand({1, 1, 1, 1, 1, 1, 1, 1}), 8);
    EXPECT_TRUE(Statistikdatei::GanzeZeileLesen(QString::fromLatin1(acht), 3));
}

// An empty file (a crash between creating and writing it) gets its header before the
// row, and the backup of the last good file is not replaced by an empty one.
TEST_F(StatistikTest, LeereDateiBekommtIhrenKopfUndBehaeltDieSicherung)
{
    Schreiben(dat(), QByteArray());
    Schreiben(bak(), "older backup");
    for (const int summe : {0, 4}) {
        QFile::resize(dat(), 0);
        const StatistikErgebnis e = statistik_.StatistikFortschreiben(Stand({summe}), 3, kZeit);
        EXPECT_EQ(e.Status, StatistikStatus::Angelegt);
        EXPECT_EQ(Lesen(dat()), kStatistikKopf + Zeile(kZeit, {summe}, summe));
        EXPECT_EQ(Lesen(bak()), "older backup");
    }
}

// The small device totals three extensions while the row lists all eight.
TEST_F(StatistikTest, SummeUmfasstNurDieVorhandenenNebenstellen)
{
    statistik_.StatistikFortschreiben(Stand({1, 2, 3, 4, 5, 6, 7, 8}), 3, kZeit);
    const QByteArray zeile = Lesen(dat()).split('\n').at(3);
    const Bezugswerte bezug = Statistikdatei::BezugLesen(QString::fromLatin1(zeile));
    EXPECT_EQ(bezug.Bezugssumme, 6);
    EXPECT_EQ(bezug.Bezugsstand[8], 8);
}

struct FeldFall
{
    const char* zeile;
    int k;         // extension field to look at
    int stand;     // its reference
    int summe;
};

class Bezugsfelder : public ::testing::TestWithParam<FeldFall> {};

TEST_P(Bezugsfelder, ZifferFuerZifferGelesen)
{
    const FeldFall f = GetParam();
    const Bezugswerte bezug = Statistikdatei::BezugLesen(QString::fromLatin1(f.zeile));
    EXPECT_EQ(bezug.Bezugsstand[f.k], f.stand);
    EXPECT_EQ(bezug.Bezugssumme, f.summe);
}

INSTANTIATE_TEST_SUITE_P(
    Statistik, Bezugsfelder,
    ::testing::Values(
        // Counters up to 65535 are real: the device counts 16 bits.
        FeldFall{"| 30.01.1998 09:05 | 40000 |     0 |     0 |     0 |     0 |     0 |     0 |     0 | 40000 |", 1, 40000, 40000},
        FeldFall{"| 30.01.1998 09:05 | 65535 |     0 |     0 |     0 |     0 |     0 |     0 |     0 | 65535 |", 1, 65535, 65535},
        FeldFall{"| 30.01.1998 09:05 | 70000 |     0 |     0 |     0 |     0 |     0 |     0 |     0 |123456 |", 1, 0, 123456},
        // The first position of a six-wide field is not part of the counter.
        FeldFall{"| 30.01.1998 09:05 |912345 |     0 |     0 |     0 |     0 |     0 |     0 |     0 |     1 |", 1, 12345, 1},
        // Stray characters are skipped; a field without digits reads 0.
        FeldFall{"| 30.01.1998 09:05 |    10 |  1a2 |    ab |     0 |     0 |     0 |     0 |     0 | 1 2 3 |", 2, 12, 123},
        FeldFall{"| 30.01.1998 09:05 |    10 |  1a2 |    ab |     0 |     0 |     0 |     0 |     0 | x     |", 3, 0, 0},
        // A short line has no digits where it ends.
        FeldFall{"| 30.01.1998 09:05 |    10 |    2", 2, 2, 0},
        FeldFall{"", 1, 0, 0},
        FeldFall{"=============================================================================================", 1, 0, 0}));

class Monatseintraege : public StatistikTest
{
protected:
    void Zeilen(std::initializer_list<QDate> tage, const QByteArray& anhang = {})
    {
        QByteArray inhalt = kStatistikKopf;
        int i = 1;
        for (const QDate& tag : tage) {
            inhalt += Zeile(QDateTime(tag, QTime(12, 0)), {i}, i);
            ++i;
        }
        Schreiben(dat(), inhalt + anhang);
    }
};

TEST_F(Monatseintraege, EinEintragJeMonatsfolgeMitIhrerLetztenZeile)
{
    Zeilen({QDate(1998, 1, 3), QDate(1998, 1, 30), QDate(1998, 2, 2), QDate(1998, 3, 1), QDate(1998, 3, 31)});
    AuswahlListe liste = statistik_.StatistikEinlesen();
    EXPECT_EQ(liste.Eintraege, (QStringList{QStringLiteral("Januar 1998"), QStringLiteral("Februar 1998"),
                                            QStringLiteral("März 1998")}));
    ASSERT_EQ(liste.Zeilen.size(), 3);
    EXPECT_EQ(Zahlentexte::ZaehlerLesen(liste.Zeilen[0], 1), 2);
    EXPECT_EQ(Zahlentexte::ZaehlerLesen(liste.Zeilen[1], 1), 3);
    EXPECT_EQ(Zahlentexte::ZaehlerLesen(liste.Zeilen[2], 1), 5);
    EXPECT_TRUE(liste.Zeilen[2].startsWith(QStringLiteral("| 31.03.1998")));

    // The first charge pass then adds the overview behind the months.
    liste.UebersichtEintragen(QStringLiteral("uebersicht"));
    EXPECT_EQ(liste.Eintraege.value(3), QStringLiteral("Gesamtübersicht"));
    EXPECT_EQ(liste.Zeilen.value(3), QStringLiteral("uebersicht"));
    EXPECT_TRUE(liste.Zeilen[2].startsWith(QStringLiteral("| 31.03.1998")));
}

TEST_F(Monatseintraege, MonateUnterscheidenSichAllenNachDemMonat)
{
    Zeilen({QDate(1998, 1, 30), QDate(1999, 1, 2), QDate(1999, 12, 2)});
    const AuswahlListe liste = statistik_.StatistikEinlesen();
    EXPECT_EQ(liste.Eintraege, (QStringList{QStringLiteral("Januar 1999"), QStringLiteral("Dezember 1999")}));
}

TEST_F(Monatseintraege, ZeilenOhneGueltigenMonatZaehlenAlsKopfzeilen)
{
    Zeilen({QDate(1998, 5, 1)}, QByteArrayLiteral("| 01.13.1998 12:00 |     9 |\r\n"));
    EXPECT_TRUE(statistik_.StatistikEinlesen().Eintraege.isEmpty()); // the last line is no row

    Zeilen({QDate(1998, 5, 1)}, QByteArrayLiteral("| 01.13.1998 12:00 |     9 |\r\n")
                                  + Zeile(QDateTime(QDate(1998, 5, 9), QTime(1, 0)), {7}, 7));
    const AuswahlListe liste = statistik_.StatistikEinlesen();
    EXPECT_EQ(liste.Eintraege, QStringList{QStringLiteral("Mai 1998")});
    EXPECT_EQ(Zahlentexte::ZaehlerLesen(liste.Zeilen.value(0), 1), 7);
}

TEST_F(Monatseintraege, KeineDateiOderKeineZeilenErgebenKeineEintraege)
{
    EXPECT_TRUE(statistik_.StatistikEinlesen().Eintraege.isEmpty());
    Zeilen({});
    EXPECT_TRUE(statistik_.StatistikEinlesen().Eintraege.isEmpty());
    Zeilen({QDate(2024, 6, 6)});
    EXPECT_EQ(statistik_.StatistikEinlesen().Eintraege, QStringList{QStringLiteral("Juni 2024")});
}

} // namespace
