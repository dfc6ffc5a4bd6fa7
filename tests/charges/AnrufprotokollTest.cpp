#include "charges/Anrufprotokoll.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);
const QDateTime kBeginn(QDate(2026, 3, 14), QTime(9, 5, 7));

const QByteArray kKopf = "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       "
                         "Einheiten  Kosten  Dauer\r\n"
                         + QByteArray(110, '=') + "\r\n\r\n";

class AnrufprotokollTest : public ::testing::Test
{
protected:
    QByteArray inhalt() const
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    void beginnen(Anrufprotokoll& p, const QString& nummer, const QString& name = {})
    {
        EXPECT_EQ(p.VerbindungBeginnen(kBeginn, 23, nummer, name), Anrufprotokoll::Ergebnis::Geschrieben);
    }

    QTemporaryDir dir;
    QString pfad = dir.filePath(QStringLiteral("winquarn.log"));
    Anrufprotokoll protokoll{pfad};
};

TEST_F(AnrufprotokollTest, FirstCallCreatesHeaderAndRecordThenItIsCompleted)
{
    beginnen(protokoll, QStringLiteral("0-891"), QStringLiteral("Müller & Söhne €"));
    const QByteArray satz = "14.03.2026 09:05:07        23       0-891" + QByteArray(17, ' ')
                            + "[M\xFCller & S\xF6hne \x80]" + QByteArray(9, ' ');
    ASSERT_EQ(inhalt(), kKopf + "\r\n" + satz);
    EXPECT_EQ(kKopf.indexOf("\r\n"), 109);

    EXPECT_EQ(protokoll.VerbindungAbschliessen({3, 0.36, 65}, kDeutsch), Anrufprotokoll::Ergebnis::Geschrieben);
    const QByteArray zeile = inhalt().mid(kKopf.size() + 2);
    EXPECT_EQ(zeile.size(), 109);
    EXPECT_EQ(zeile.mid(85), "     3      0,36    1:05");
    EXPECT_EQ(zeile.indexOf('['), 58);
}

TEST_F(AnrufprotokollTest, RecordsFollowEachOtherEndedByTheNextStart)
{
    beginnen(protokoll, QStringLiteral("0-891"));
    protokoll.VerbindungAbschliessen({1, 0.12, 20}, kDeutsch);
    beginnen(protokoll, QStringLiteral("0711"), QStringLiteral("Büro"));
    protokoll.VerbindungAbschliessen({2, 0.24, 61}, kDeutsch);

    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size()).split('\n');
    ASSERT_EQ(zeilen.size(), 3) << "no line end after the last record";
    EXPECT_EQ(zeilen[0], "\r");
    EXPECT_TRUE(zeilen[1].endsWith("     1      0,12    0:20\r"));
    EXPECT_TRUE(zeilen[2].endsWith("     2      0,24    1:01"));
    EXPECT_EQ(zeilen[2].size(), 109);
    EXPECT_EQ(inhalt().count(kKopf), 1);
}

TEST_F(AnrufprotokollTest, RecordNeverCompletedEndsAfterItsNamePart)
{
    beginnen(protokoll, QStringLiteral("0-891"));
    beginnen(protokoll, QStringLiteral("0-892"));
    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size() + 2).split('\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].size(), 85 + 1);
    EXPECT_TRUE(zeilen[0].endsWith(" \r"));
    EXPECT_TRUE(zeilen[1].startsWith("14.03.2026 09:05:07        23       0-892 "));
}

TEST_F(AnrufprotokollTest, LongNumbersShiftTheColumnsAndLongNamesAreCut)
{
    const QString nummer20 = QStringLiteral("0-") + QString(18, u'5');
    const QString nummer22 = QStringLiteral("0-") + QString(20, u'5');
    beginnen(protokoll, nummer20, QStringLiteral("Zwanzig"));
    protokoll.VerbindungAbschliessen({1, 0.12, 5}, kDeutsch);
    beginnen(protokoll, nummer22, QStringLiteral("Fünfundzwanzig Zeichen!!"));
    protokoll.VerbindungAbschliessen({1, 0.12, 5}, kDeutsch);

    const QList<QByteArray> zeilen = inhalt().mid(kKopf.size() + 2).split('\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].indexOf("  [Zwanzig]"), 57);
    EXPECT_EQ(zeilen[0].indexOf("     1      0,12    0:05"), 86);
    EXPECT_EQ(zeilen[1].indexOf("  [F\xFCnfundzwanzig Zeich]"), 59);
    EXPECT_EQ(zeilen[1].indexOf("     1      0,12    0:05"), 88);
}

TEST_F(AnrufprotokollTest, LogRemovedBeforeCompletionIsNotCreatedAgain)
{
    beginnen(protokoll, QStringLiteral("0-891"));
    ASSERT_TRUE(QFile::remove(pfad));
    EXPECT_EQ(protokoll.VerbindungAbschliessen({3, 0.36, 65}, kDeutsch), Anrufprotokoll::Ergebnis::Uebersprungen);
    EXPECT_FALSE(QFile::exists(pfad));

    beginnen(protokoll, QStringLiteral("0-892"));
    EXPECT_TRUE(inhalt().startsWith(kKopf + "\r\n14.03.2026"));
}

TEST_F(AnrufprotokollTest, ExistingLogThatCannotBeAppendedToIsLeftAloneAndReportedOnce)
{
    beginnen(protokoll, QStringLiteral("0-891"));
    const QByteArray vorher = inhalt();

    bool sperren = true;
    Anrufprotokoll gesperrt(pfad, [&sperren](QFile& f, QIODevice::OpenMode modus) {
        return !sperren && f.open(modus);
    });
    using E = Anrufprotokoll::Ergebnis;
    EXPECT_EQ(gesperrt.VerbindungBeginnen(kBeginn, 24, QStringLiteral("0-1"), {}), E::Fehler);
    EXPECT_EQ(gesperrt.VerbindungAbschliessen({1, 0.12, 5}, kDeutsch), E::FehlerBekannt);
    EXPECT_EQ(gesperrt.VerbindungBeginnen(kBeginn, 24, QStringLiteral("0-1"), {}), E::FehlerBekannt);
    EXPECT_EQ(inhalt(), vorher);

    sperren = false;
    EXPECT_EQ(gesperrt.VerbindungAbschliessen({1, 0.12, 5}, kDeutsch), E::Geschrieben);
    sperren = true;
    EXPECT_EQ(gesperrt.VerbindungAbschliessen({1, 0.12, 5}, kDeutsch), E::Fehler) << "reported again after a success";
}

// A crash between creating and writing the log could leave it empty; its first record
// comes after the header all the same.
TEST_F(AnrufprotokollTest, EmptyLogGetsItsHeader)
{
    QFile leer(pfad);
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    beginnen(protokoll, QStringLiteral("0-891"));
    EXPECT_TRUE(inhalt().startsWith(kKopf + "\r\n14.03.2026"));
    EXPECT_EQ(inhalt().count(kKopf), 1);
}

TEST_F(AnrufprotokollTest, LogThatCannotBeCreatedIsAFailure)
{
    Anrufprotokoll ohneVerzeichnis(dir.filePath(QStringLiteral("fehlt/winquarn.log")));
    EXPECT_EQ(ohneVerzeichnis.VerbindungBeginnen(kBeginn, 21, QStringLiteral("0-1"), {}), Anrufprotokoll::Ergebnis::Fehler);
    EXPECT_FALSE(QFile::exists(ohneVerzeichnis.Pfad()));
}

TEST_F(AnrufprotokollTest, PathIsCutTo128Characters)
{
    const QString lang = dir.path() + u'/' + QString(200, u'w') + QStringLiteral(".log");
    Anrufprotokoll p(lang);
    ASSERT_EQ(p.Pfad(), lang.left(128));
    beginnen(p, QStringLiteral("0-891"));
    EXPECT_TRUE(QFile::exists(lang.left(128)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
