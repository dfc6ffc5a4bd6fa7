/*
 * Runs one long test in which each pass reads the five files, starts the writer process, kills it
 * after a random wait and reads the files again. The old and new contents then go through one
 * check per file kind. The checks rebuild the expected bytes with the program's own formatting
 * code, from a round number or the values found in the file itself, so the test needs no record of
 * how far the writer got. The files carry over from one pass to the next, so later writers also
 * start from what a kill left behind.
 */
#include "settings/Einstellungen.h"
#include "charges/Statistikdatei.h"
#include "charges/Verbindungstexte.h"
#include "StatistikKopf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

// Kills the writer (tests/absturz/schreiber) with SIGKILL at random moments while it
// rewrites the settings file and a configuration file and appends to the statistics, its
// backup and the call log, and checks after each kill that every file holds its old or its
// new content: rewritten files one whole round's content, appended files the old content
// plus whole rows. A call record may lack its charges (killed between its start and its
// completion), as one whose completion never came.

namespace {

constexpr int kAbstuerze = 100;
// Call records are rebuilt with this start time, so it has to be the one the writer uses.
const QDateTime kZeit(QDate(2026, 12, 15), QTime(14, 0));
// Text entered by hand that has to survive each rewrite of the settings; \xDF is "ß" as a Latin-1
// byte.
const QByteArray kIniVorspann = "; von Hand eingetragen\r\n[Allgemein]\r\nAnschlu\xDF=COM2\r\n\r\n";
const QByteArray kLogKopf = "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       "
                            "Einheiten  Kosten  Dauer\r\n"
                            + QByteArray(110, '=') + "\r\n\r\n";

using Inhalt = std::optional<QByteArray>;

// Tells a missing file (nullopt) from an empty one (empty array): some checks accept the first,
// while an empty file fails them for lack of header or size.
Inhalt Lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Cuts contents to 300 bytes to keep failure messages readable.
std::string Text(const QByteArray& inhalt)
{
    return inhalt.left(300).toStdString() + (inhalt.size() > 300 ? "..." : "");
}

class AbsturzTest : public ::testing::Test
{
protected:
    QString pfad(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // What the writer's settings call makes of the file for the given round.
    QByteArray IniNachRunde(const QString& nummer) const
    {
        // The real settings code runs on a scratch file that starts from the same hand-written
        // text, so the result is what one complete write leaves.
        QTemporaryDir probe;
        const QString ini = probe.filePath(QStringLiteral("WinQuarn.INI"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kIniVorspann);
        f.close();
        const long long runde = nummer.toLongLong();
        // Number 1000003 gives "0003" as the four characters and, being odd, false for the first
        // flag; a shorter number such as 7 would be padded to "0007".
        Einstellungen(ini).ZeitpunktSchreiben(1, {nummer.right(4).rightJustified(4, u'0'), nummer, runde % 2 == 0, true});
        return Lesen(ini).value_or(QByteArray());
    }

    // The file exists before the first writer starts, so here a missing file is a failure. The
    // round is read from the file under test, the whole content is rebuilt for it and compared
    // byte by byte; a mix of two rounds cannot match.
    void IniPruefen(const Inhalt& alt, const Inhalt& neu) const
    {
        ASSERT_TRUE(neu) << "settings file gone";
        // Still the starting text: no round has been completed yet.
        if (*neu == kIniVorspann)
            return;
        const QString nummer = Einstellungen(pfad("WinQuarn.INI")).ZeitpunktLesen(1).Datei;
        EXPECT_EQ(*neu, IniNachRunde(nummer)) << "settings file not one round's whole content";
        // Rounds may not go backwards. Einstellungen reads from a path, so the old number comes
        // from the copy in pfadAlt_, not from the bytes in alt.
        if (alt && *alt != kIniVorspann) {
            EXPECT_GE(nummer.toLongLong(), Einstellungen(pfadAlt_).ZeitpunktLesen(1).Datei.toLongLong());
        }
    }

    // A round fills the file with 1024 equal bytes. If 600 bytes came from one round and 424 from
    // another with a different value, the count of the first byte would be 600. The size is
    // asserted first, so at(0) never meets an empty array.
    static void QrnPruefen(const Inhalt& neu)
    {
        if (!neu)
            return;
        ASSERT_EQ(neu->size(), 1024) << "configuration file cut";
        EXPECT_EQ(neu->count(neu->at(0)), 1024) << "configuration file mixes two rounds";
    }

    // Header and whole rows, each row's total the sum of its counters.
    static void StatistikGueltig(const QByteArray& inhalt, const char* was)
    {
        ASSERT_TRUE(inhalt.startsWith(kStatistikKopf)) << was << " without its header: " << Text(inhalt);
        const QByteArray zeilen = inhalt.mid(kStatistikKopf.size());
        // Each row is followed by CR and LF, hence the 2 added to its length.
        ASSERT_EQ(zeilen.size() % (Statistikdatei::ZeilenLaenge + 2), 0) << was << " ends in a partial row";
        for (qsizetype i = 0; i < zeilen.size(); i += Statistikdatei::ZeilenLaenge + 2) {
            const QByteArray zeile = zeilen.mid(i, Statistikdatei::ZeilenLaenge);
            const Bezugswerte b = Statistikdatei::BezugLesen(QString::fromLatin1(zeile));
            // Starts zeroed, so any counter beyond those copied from the row is 0.
            Zaehlerstaende z{};
            std::copy(b.Bezugsstand.begin(), b.Bezugsstand.end(), z.begin());
            ASSERT_EQ(zeilen.mid(i + Statistikdatei::ZeilenLaenge, 2), "\r\n") << was;
            // The row is parsed and formatted again from its own date, counters and total; damage
            // shows as a difference. The date is the 16 characters from position 2 on.
            ASSERT_EQ(zeile, Statistikdatei::Zeile(QDateTime::fromString(QString::fromLatin1(zeile.mid(2, 16)),
                                                                         QStringLiteral("dd.MM.yyyy HH:mm")),
                                                   z, b.Bezugssumme))
                << was << " row damaged";
        }
    }

    // A line break stands before each record, not after it: behind the header comes CR LF, record,
    // CR LF, record. Splitting at LF thus gives a lone CR first and a last record without CR. A
    // header with nothing behind it does not pass, as the first piece is then empty.
    static void LogGueltig(const QByteArray& inhalt)
    {
        ASSERT_TRUE(inhalt.startsWith(kLogKopf)) << "call log without its header: " << Text(inhalt);
        const QList<QByteArray> saetze = inhalt.mid(kLogKopf.size()).split('\n');
        ASSERT_EQ(saetze.front(), "\r");
        for (qsizetype i = 1; i < saetze.size(); ++i) {
            QByteArray satz = saetze[i];
            if (i + 1 < saetze.size()) {
                ASSERT_TRUE(satz.endsWith('\r')) << "record " << i << " ended by a bare line feed";
                satz.chop(1);
            }
            // The round is the number after " 0-", up to the next blank.
            const qsizetype nummerAnfang = satz.indexOf(" 0-") + 3;
            const QString nummer = QString::fromLatin1(satz.mid(nummerAnfang, satz.indexOf(' ', nummerAnfang) - nummerAnfang));
            const long long runde = nummer.toLongLong();
            // The other fields follow from the round: 1000003 gives extension 21 + 3 = 24 and a
            // completion that starts with 3.
            const QByteArray beginn = ProtokollBeginn(kZeit, 21 + int(runde % 8), QStringLiteral("0-") + nummer, QStringLiteral("Runde")).toLatin1();
            const QByteArray ganz = beginn + ProtokollAbschluss({int(runde % 100), 0.12, 61}).toLatin1();
            // A record without its completion may stand anywhere, since the next writer appends
            // behind it.
            EXPECT_TRUE(satz == beginn || satz == ganz) << "call record damaged: " << satz.toStdString() << "\n expected " << ganz.toStdString();
        }
    }

    // Appended files only grow, by whole rows.
    static void Angehaengt(const Inhalt& alt, const Inhalt& neu, const char* was)
    {
        // Nothing is compared if either state is missing, as when the file was first created in
        // this pass.
        if (alt && neu) {
            EXPECT_TRUE(neu->startsWith(*alt)) << was << " lost or changed old content";
        }
    }

    QTemporaryDir dir_;
    // Kept apart from dir_, so that the copy of the old settings does not turn up among the files
    // left behind.
    QTemporaryDir altDir_;
    // Initialised from altDir_, which must therefore be declared before it.
    QString pfadAlt_ = altDir_.filePath(QStringLiteral("WinQuarn.INI"));
};

TEST_F(AbsturzTest, NachEinemSigkillIstJedeDateiAltOderNeu)
{
    {
        // The block closes the file, and so writes it out, before the first writer starts.
        QFile ini(pfad("WinQuarn.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(kIniVorspann);
    }
    const std::uint32_t saat = std::random_device{}();
    // Puts the seed into each failure message, so that the same waits can be drawn again.
    SCOPED_TRACE(::testing::Message() << "seed " << saat);
    std::mt19937 zufall(saat);
    std::uniform_int_distribution<int> warten(0, 30000); // microseconds after the start of the writing

    const char* namen[] = {"WinQuarn.INI", "test.qrn", "winquarn.dat", "winquarn.bak", "winquarn.log"};
    // Same order as namen: settings, configuration, statistics, backup, call log. The checks below
    // rely on these indices.
    std::array<Inhalt, 5> alt;
    int unversehrt = 0;
    for (int absturz = 0; absturz < kAbstuerze; ++absturz) {
        // Every tenth run starts without statistics and log, so that kills also hit their creation.
        if (absturz % 10 == 0) {
            for (const char* name : {"winquarn.dat", "winquarn.bak", "winquarn.log"})
                QFile::remove(pfad(name));
        }
        // Read after the removal above, so that deleted files count as missing and not as
        // shortened.
        for (std::size_t i = 0; i < alt.size(); ++i)
            alt[i] = Lesen(pfad(namen[i]));
        // QFile::copy does not overwrite an existing file, so the previous copy has to go first.
        QFile::remove(pfadAlt_);
        if (alt[0])
            QFile::copy(pfad("WinQuarn.INI"), pfadAlt_);

        QProcess schreiber;
        schreiber.start(QStringLiteral(ABSTURZ_SCHREIBER_BIN),
                        {dir_.path(), QString::number(1000000LL * (absturz + 1))});
        // The wait is counted from the writer's first output, so that process start-up does not
        // use it up.
        ASSERT_TRUE(schreiber.waitForReadyRead(10000)) << "writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(warten(zufall)));
        // A writer that had already ended would make the kill, and with it this pass, meaningless.
        ASSERT_EQ(schreiber.state(), QProcess::Running) << "writer stopped by itself: " << schreiber.exitCode();
        schreiber.kill(); // SIGKILL
        // The files are read only once the process is gone and can no longer change them.
        ASSERT_TRUE(schreiber.waitForFinished(10000));

        std::array<Inhalt, 5> neu;
        for (std::size_t i = 0; i < neu.size(); ++i)
            neu[i] = Lesen(pfad(namen[i]));
        SCOPED_TRACE(::testing::Message() << "kill " << absturz);
        // Passed checks add no part to the result, so an unchanged count after the checks means
        // that this kill did no damage.
        const int fehlerVorher = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        IniPruefen(alt[0], neu[0]);
        QrnPruefen(neu[1]);
        if (neu[2])
            StatistikGueltig(*neu[2], "statistics");
        if (neu[3]) {
            StatistikGueltig(*neu[3], "backup");
            // The backup may lag behind but must be a beginning of the statistics, which also
            // means it cannot exist without them.
            EXPECT_TRUE(neu[2] && neu[2]->startsWith(*neu[3])) << "backup is no earlier state of the statistics";
        }
        if (neu[4])
            LogGueltig(*neu[4]);
        Angehaengt(alt[2], neu[2], "statistics");
        Angehaengt(alt[4], neu[4], "call log");
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == fehlerVorher)
            ++unversehrt;
        // An ASSERT in a helper only leaves that helper, so the loop has to be ended here.
        if (HasFatalFailure())
            break;
    }
    std::printf("%d/%d kills left every file intact\n", unversehrt, kAbstuerze);
    // A replace killed before its rename leaves Qt's temporary beside the file; nothing
    // else may be left.
    const QRegularExpression erlaubt(QStringLiteral("^(WinQuarn\\.INI|test\\.qrn|winquarn\\.(dat|bak|log))(\\.[A-Za-z0-9]{6})?$"));
    int temporaere = 0;
    for (const QString& datei : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden)) {
        EXPECT_TRUE(erlaubt.match(datei).hasMatch()) << "left behind: " << datei.toStdString();
        // A second dot marks a temporary: "winquarn.dat" has one, "winquarn.dat.Ab12Cd" two.
        temporaere += datei.count(u'.') > 1 ? 1 : 0;
    }
    std::printf("%d temporary files of interrupted replaces left\n", temporaere);
    // Also fails when the loop ended early, since the kills not carried out are missing from the
    // count.
    EXPECT_EQ(unversehrt, kAbstuerze);
}

} // namespace
