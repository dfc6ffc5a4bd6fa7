/*
 * These tests pin the exact bytes that Anrufprotokoll writes and the result it reports for each
 * step. A record is written in two parts: the start, with date, extension, number and name, and
 * later the completion, with units, costs and duration, appended to the same line. Because the
 * file only grows at its end, one record at a time may be open; later starts wait until it is
 * completed or given up. The tests drive this through the record numbers passed to both calls,
 * then compare the file with expected lines, also for a full disk, a removed log and a refused
 * open.
 */
#include "charges/Anrufprotokoll.h"

#include <QDir>
#include <QTemporaryDir>

#include "KeinPlatz.h"

#include <gtest/gtest.h>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);
const QDateTime kBeginn(QDate(2026, 3, 14), QTime(9, 5, 7));

// The line end that opens a record is not part of the header: a record puts "\r\n" before itself
// and leaves none behind. That is why the tests skip kKopf.size() + 2 bytes to reach the first
// record's text.
const QByteArray kKopf = "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       "
                         "Einheiten  Kosten  Dauer\r\n"
                         + QByteArray(110, '=') + "\r\n\r\n";

// Gives every test an empty temporary directory, so the log does not exist until a record is
// begun.
class AnrufprotokollTest : public ::testing::Test
{
protected:
    // Reads the file afresh on every call, so it shows what has reached the file, not what the
    // object still holds back. A missing log gives "<fehlt>", which keeps it apart from an empty
    // one.
    QByteArray inhalt() const
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    // Starts the next record and returns its number.
    int beginnen(Anrufprotokoll& p, const QString& nummer, const QString& name = {})
    {
        // Expects the start to be written at once, so this helper fits only while no other record
        // is open; a start that has to wait returns Uebersprungen.
        EXPECT_EQ(p.VerbindungBeginnen(naechster, kBeginn, 23, nummer, name), Anrufprotokoll::Ergebnis::Geschrieben);
        return naechster++;
    }

    int naechster = 0;

    // The order of these three matters: pfad is built from dir, and protokoll from pfad.
    // Destruction runs the other way, so the log object is gone before its directory is removed.
    QTemporaryDir dir;
    QString pfad = dir.filePath(QStringLiteral("winquarn.log"));
    Anrufprotokoll protokoll{pfad};
};

TEST_F(AnrufprotokollTest, ErsterAnrufLegtKopfUndSatzAnDannWirdErVervollstaendigt)
{
    const int erster = beginnen(protokoll, QStringLiteral("0-891"), QStringLiteral("Müller & Söhne €"));
    // Built by hand from the columns: the number starts at 36 and the bracket at 58, and the start
    // ends at 85. The umlauts and the euro sign are single Windows-1252 bytes, so characters and
    // columns agree.
    const QByteArray satz = "14.03.2026 09:05:07        23       0-891" + QByteArray(17, ' ')
                            + "[M\xFCller & S\xF6hne \x80]" + QByteArray(9, ' ');
    ASSERT_EQ(inhalt(), kKopf + "\r\n" + satz);
    EXPECT_EQ(kKopf.indexOf("\r\n"), 109);

    EXPECT_EQ(protokoll.VerbindungAbschliessen(erster, {3, 0.36, 65}, kDeutsch), Anrufprotokoll::Ergebnis::Geschrieben);
    const QByteArray zeile = inhalt().mid(kKopf.size() + 2);
    EXPECT_EQ(zeile.size(), 109);
    // The completion is 24 characters, 85 + 24 = 109, as wide as the header's first line. 65
    // seconds become 1:05, and the locale passed in supplies the decimal comma.
    EXPECT_EQ(zeile.mid(85), "     3      0,36    1:05");
    EXPECT_EQ(zeile.indexOf('['), 58);
}

// Room for a few bytes more than the log: neither a start nor a completion is left cut,
// and the failure says the disk is full.
TEST_F(AnrufprotokollTest, VolleDatenplatteLaesstKeinenHalbenSatz)
{
    protokoll.VerbindungAbschliessen(beginnen(protokoll, QStringLiteral("0-891")), {1, 0.12, 20}, kDeutsch);
    const int offen = beginnen(protokoll, QStringLiteral("0711"));
    const QByteArray alt = inhalt();
    {
        // Five more bytes fit but a completion needs 24, so a partial write is possible and has to
        // be taken back for the file to equal alt again.
        const KeinPlatz platz(rlim_t(alt.size() + 5));
        EXPECT_EQ(protokoll.VerbindungAbschliessen(offen, {3, 0.36, 65}, kDeutsch), Anrufprotokoll::Ergebnis::Fehler);
        EXPECT_TRUE(protokoll.Voll());
        EXPECT_EQ(inhalt(), alt);
        // The second failure in a row is FehlerBekannt, so a caller can report a lasting fault
        // once.
        EXPECT_EQ(protokoll.VerbindungBeginnen(naechster, kBeginn, 23, QStringLiteral("0-89"), {}),
                  Anrufprotokoll::Ergebnis::FehlerBekannt);
        EXPECT_EQ(inhalt(), alt);
    }
}

TEST_F(AnrufprotokollTest, SaetzeFolgenAufeinanderBeendetVomNaechstenBeginn)
{
    protokoll.VerbindungAbschliessen(beginnen(protokoll, QStringLiteral("0-891")), {1, 0.12, 20}, kDeutsch);
    protokoll.VerbindungAbschliessen(beginnen(protokoll, QStringLiteral("0711"), QStringLiteral("Büro")),
                                     {2, 0.24, 61}, kDeutsch);

    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size()).split('\n');
    // The pieces are the "\r" left of the first record's leading line end, the first record with
    // its "\r", and the second record without one.
    ASSERT_EQ(zeilen.size(), 3) << "no line end after the last record";
    EXPECT_EQ(zeilen[0], "\r");
    EXPECT_TRUE(zeilen[1].endsWith("     1      0,12    0:20\r"));
    EXPECT_TRUE(zeilen[2].endsWith("     2      0,24    1:01"));
    EXPECT_EQ(zeilen[2].size(), 109);
    EXPECT_EQ(inhalt().count(kKopf), 1);
}

TEST_F(AnrufprotokollTest, NieVervollstaendigterSatzEndetNachSeinemNamensteil)
{
    // Giving up writes nothing. The "\r" after column 85 comes from the next start, hence 85 + 1.
    EXPECT_EQ(protokoll.VerbindungAufgeben(beginnen(protokoll, QStringLiteral("0-891"))),
              Anrufprotokoll::Ergebnis::Uebersprungen);
    beginnen(protokoll, QStringLiteral("0-892"));
    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size() + 2).split('\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].size(), 85 + 1);
    EXPECT_TRUE(zeilen[0].endsWith(" \r"));
    EXPECT_TRUE(zeilen[1].startsWith("14.03.2026 09:05:07        23       0-892 "));
}

TEST_F(AnrufprotokollTest, LangeNummernVerschiebenDieSpaltenUndLangeNamenWerdenGekuerzt)
{
    // The number is padded to 19 characters and followed by three blanks. With 20 characters
    // everything behind it moves by one, the units from 85 to 86; with 22 it moves by three, to
    // 88. The name is cut to 20 characters.
    const QString nummer20 = QStringLiteral("0-") + QString(18, u'5');
    const QString nummer22 = QStringLiteral("0-") + QString(20, u'5');
    protokoll.VerbindungAbschliessen(beginnen(protokoll, nummer20, QStringLiteral("Zwanzig")), {1, 0.12, 5}, kDeutsch);
    protokoll.VerbindungAbschliessen(beginnen(protokoll, nummer22, QStringLiteral("Fünfundzwanzig Zeichen!!")),
                                     {1, 0.12, 5}, kDeutsch);

    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size() + 2).split('\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].indexOf("  [Zwanzig]"), 57);
    EXPECT_EQ(zeilen[0].indexOf("     1      0,12    0:05"), 86);
    EXPECT_EQ(zeilen[1].indexOf("  [F\xFCnfundzwanzig Zeich]"), 59);
    EXPECT_EQ(zeilen[1].indexOf("     1      0,12    0:05"), 88);
}

TEST_F(AnrufprotokollTest, VorDemAbschlussEntferntesProtokollWirdNichtNeuAngelegt)
{
    const int satz = beginnen(protokoll, QStringLiteral("0-891"));
    ASSERT_TRUE(QFile::remove(pfad));
    // A completion alone would be a line without date or number, so it is dropped; the next start
    // creates the log anew, header included.
    EXPECT_EQ(protokoll.VerbindungAbschliessen(satz, {3, 0.36, 65}, kDeutsch), Anrufprotokoll::Ergebnis::Uebersprungen);
    EXPECT_FALSE(QFile::exists(pfad));

    beginnen(protokoll, QStringLiteral("0-892"));
    EXPECT_TRUE(inhalt().startsWith(kKopf + "\r\n14.03.2026"));
}

TEST_F(AnrufprotokollTest, VorhandenesProtokollOhneAnhaengenBleibtUnberuehrtUndWirdEinmalGemeldet)
{
    protokoll.VerbindungAufgeben(beginnen(protokoll, QStringLiteral("0-891")));
    const QByteArray vorher = inhalt();

    bool sperren = true;
    // The function passed in takes over opening the file. It holds sperren by reference, so the
    // test can refuse and allow access while the same object lives on.
    Anrufprotokoll gesperrt(pfad, [&sperren](QFile& f, QIODevice::OpenMode modus) {
        return !sperren && f.open(modus);
    });
    using E = Anrufprotokoll::Ergebnis;
    EXPECT_EQ(gesperrt.VerbindungBeginnen(1, kBeginn, 24, QStringLiteral("0-1"), {}), E::Fehler);
    EXPECT_EQ(gesperrt.VerbindungAbschliessen(1, {1, 0.12, 5}, kDeutsch), E::Uebersprungen)
        << "no completion without its start";
    // A start that failed does not hold the line: this one is tried at once instead of waiting.
    EXPECT_EQ(gesperrt.VerbindungBeginnen(2, kBeginn, 24, QStringLiteral("0-1"), {}), E::FehlerBekannt);
    EXPECT_EQ(inhalt(), vorher);

    sperren = false;
    EXPECT_EQ(gesperrt.VerbindungBeginnen(3, kBeginn, 24, QStringLiteral("0-1"), {}), E::Geschrieben);
    sperren = true;
    EXPECT_EQ(gesperrt.VerbindungAbschliessen(3, {1, 0.12, 5}, kDeutsch), E::Fehler) << "reported again after a success";
}

// A crash between creating and writing the log could leave it empty; its first record
// comes after the header all the same.
TEST_F(AnrufprotokollTest, LeeresProtokollBekommtSeinenKopf)
{
    QFile leer(pfad);
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    beginnen(protokoll, QStringLiteral("0-891"));
    EXPECT_TRUE(inhalt().startsWith(kKopf + "\r\n14.03.2026"));
    EXPECT_EQ(inhalt().count(kKopf), 1);
}

TEST_F(AnrufprotokollTest, NichtAnlegbaresProtokollIstEinFehler)
{
    Anrufprotokoll ohneVerzeichnis(dir.filePath(QStringLiteral("fehlt/winquarn.log")));
    EXPECT_EQ(ohneVerzeichnis.VerbindungBeginnen(0, kBeginn, 21, QStringLiteral("0-1"), {}),
              Anrufprotokoll::Ergebnis::Fehler);
    EXPECT_FALSE(QFile::exists(ohneVerzeichnis.Pfad()));
}

// Amt1 and Amt2 each carry a call: the second start waits until the first line is done,
// whichever call ends first, so that no completion lands on the other call's line.
TEST_F(AnrufprotokollTest, ZweiGleichzeitigeAnrufeBekommenJeEineGanzeZeile)
{
    for (const bool zweiterZuerst : {false, true}) {
        SCOPED_TRACE(zweiterZuerst);
        QFile::remove(pfad);
        const QDateTime beginn2 = kBeginn.addSecs(10);
        const QByteArray zeile1 = "14.03.2026 09:05:07        23       0-891" + QByteArray(44, ' ')
                                  + "     3      0,36    1:05";
        const QByteArray zeile2 = "14.03.2026 09:05:17        25       0-892" + QByteArray(44, ' ')
                                  + "     2      0,24    0:40";
        {
            Anrufprotokoll p(pfad);
            ASSERT_EQ(p.VerbindungBeginnen(0, kBeginn, 23, QStringLiteral("0-891"), {}),
                      Anrufprotokoll::Ergebnis::Geschrieben);
            EXPECT_EQ(p.VerbindungBeginnen(1, beginn2, 25, QStringLiteral("0-892"), {}),
                      Anrufprotokoll::Ergebnis::Uebersprungen);
            EXPECT_EQ(inhalt(), kKopf + "\r\n" + zeile1.left(85)) << "the second start waits";
            if (zweiterZuerst) {
                // Call 1 ends while its start is still waiting, so its charges are kept with it
                // and the file stays as it was. Completing call 0 then writes both lines, in the
                // order the calls began.
                p.VerbindungAbschliessen(1, {2, 0.24, 40}, kDeutsch);
                EXPECT_EQ(inhalt(), kKopf + "\r\n" + zeile1.left(85));
                p.VerbindungAbschliessen(0, {3, 0.36, 65}, kDeutsch);
                EXPECT_EQ(inhalt(), kKopf + "\r\n" + zeile1 + "\r\n" + zeile2);
            } else {
                p.VerbindungAbschliessen(0, {3, 0.36, 65}, kDeutsch);
                EXPECT_EQ(inhalt(), kKopf + "\r\n" + zeile1 + "\r\n" + zeile2.left(85))
                    << "the waiting start is written as soon as the line before it is done";
                p.VerbindungAbschliessen(1, {2, 0.24, 40}, kDeutsch);
            }
            EXPECT_EQ(inhalt(), kKopf + "\r\n" + zeile1 + "\r\n" + zeile2);
        }
    }
}

// A call whose charges never come keeps its start, also when another waits behind it or
// the program ends first; nothing written is ever rewritten.
TEST_F(AnrufprotokollTest, WartendeBeginneBleibenWennDerSatzDavorAufgegebenWirdOderDasProgrammEndet)
{
    {
        Anrufprotokoll p(pfad);
        p.VerbindungBeginnen(0, kBeginn, 23, QStringLiteral("0-891"), {});
        p.VerbindungBeginnen(1, kBeginn, 25, QStringLiteral("0-892"), {});
        p.VerbindungBeginnen(2, kBeginn, 26, QStringLiteral("0-893"), {});
        p.VerbindungAufgeben(0);
        const QList<QByteArray> zeilen = inhalt().mid(kKopf.size() + 2).split('\n');
        ASSERT_EQ(zeilen.size(), 2);
        EXPECT_TRUE(zeilen[1].contains("25       0-892"));
        // Record 1 is still open here, so 26 waits with its charges. The file is read again only
        // after the block, when p has been destroyed and has written what was waiting.
        p.VerbindungAbschliessen(2, {1, 0.12, 9}, kDeutsch);
    }
    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size() + 2).split('\n');
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[1].size(), 85 + 1) << "25 never got its charges";
    EXPECT_TRUE(zeilen[2].contains("26       0-893"));
    EXPECT_TRUE(zeilen[2].endsWith("     1      0,12    0:09"));
}

TEST_F(AnrufprotokollTest, PfadWirdAuf128ZeichenGekuerzt)
{
    const QString lang = dir.path() + u'/' + QString(200, u'w') + QStringLiteral(".log");
    Anrufprotokoll p(lang);
    ASSERT_EQ(p.Pfad(), lang.left(128));
    beginnen(p, QStringLiteral("0-891"));
    EXPECT_TRUE(QFile::exists(lang.left(128)));
    // The uncut name would be valid too, so the count shows that no second file was made under it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
