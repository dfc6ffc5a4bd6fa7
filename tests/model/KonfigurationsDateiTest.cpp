/*
 * Exercises loading and saving a configuration image as a 1024-byte file, together with the German
 * error texts and the suggested file name. The fixture supplies a temporary directory, pattern
 * files whose bytes reveal their offset, and a prefilled image. Loading is compared with a copy
 * taken beforehand, because part of the old contents must survive and a rejected file must change
 * nothing. Saving is checked through the file left on disk, also under a file size limit and in a
 * directory without write permission; those two tests alter process or directory state and restore
 * it before they judge the result.
 */
#include "Dateirechte.h"
#include "model/KonfigurationsDatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <utility>
#include <sys/resource.h>

namespace {

using A = KonfigurationsAbbild;

// GoogleTest builds a new fixture for each test, so each gets its own directory and names such as
// k.qrn can be reused. QTemporaryDir removes the directory with its contents on destruction.
class KonfigurationsDateiTest : public ::testing::Test
{
protected:
    QString Pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // File bytes 0..n-1 hold i * 7 + 1 (mod 256), so every offset is recognisable.
    QString DateiMitMuster(const char* name, int n) const
    {
        QByteArray bytes(n, 0);
        // 7 is odd, so the values repeat only after 256 bytes: offset 36 holds 253, offset 37
        // holds 260 - 256 = 4.
        for (int i = 0; i < n; ++i)
            bytes[i] = char(i * 7 + 1);
        QFile f(Pfad(name));
        // ASSERT_TRUE would not compile here, since it returns without a value. The file is
        // closed, and so flushed, when f goes out of scope on return.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    static A AbbildMitGebuehren()
    {
        A abbild;
        abbild.Daten().fill(0xAB);
        // Has to follow the fill, which would otherwise overwrite the units.
        abbild.EinheitenSetzen(1, 10000);
        return abbild;
    }

    static QByteArray Inhalt(const QString& datei)
    {
        QFile f(datei);
        // A file that cannot be opened looks like an empty one, so callers compare with a known
        // size or content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(KonfigurationsDateiTest, LadenUebernimmtDieKonfigurationUndBehaeltDieGebuehrenbytes)
{
    A abbild = AbbildMitGebuehren();
    const A vorher = abbild;
    ASSERT_TRUE(KonfigurationsDateiLaden(DateiMitMuster("a.qrn", 1024), abbild));

    for (std::size_t i = 0; i < A::AbbildGroesse; ++i) {
        // The 176 bytes from 800 to 975 stay as they were in the image; the neighbours come from
        // the file, for example 218 at offset 799 and 177 at offset 976.
        const bool bewahrt = i >= 800 && i < 976;
        ASSERT_EQ(abbild[i], bewahrt ? vorher[i] : std::uint8_t(i * 7 + 1)) << "offset " << i;
    }
    EXPECT_EQ(abbild.Einheiten(1), 10000);
}

TEST_F(KonfigurationsDateiTest, LadenSetztDieAbgeleitetenWerteAusDemGrundblockDerDatei)
{
    A datei;
    datei.FirmwareSetzen(1, 94);
    datei.AbSchnittstellenSetzen(3);
    ASSERT_TRUE(KonfigurationsDateiSpeichern(Pfad("alt.qrn"), datei).erfolgreich);

    // The target starts with different values (firmware 200, 8 ports) that are already derived, so
    // values left over from before the load would show. Afterwards 1 and 94 from the file give 1 *
    // 100 + 94 = 194.
    A abbild;
    abbild.FirmwareSetzen(2, 0);
    abbild.AbSchnittstellenSetzen(8);
    abbild.AbgeleiteteWerteSetzen();
    ASSERT_TRUE(KonfigurationsDateiLaden(Pfad("alt.qrn"), abbild));
    EXPECT_EQ(abbild.FirmwareNummer(), 194);
    EXPECT_EQ(abbild.SatzLaenge(), 24);
    EXPECT_EQ(abbild.AnzahlAnschluesse(), 3);
}

TEST_F(KonfigurationsDateiTest, KurzeOderFehlendeDateiWirdAbgelehntUndAendertNichts)
{
    A abbild = AbbildMitGebuehren();
    abbild.AbgeleiteteWerteSetzen();
    const A vorher = abbild;
    // 1023 bytes is one short of an image. The directory itself stands for a path that exists but
    // cannot be opened as a file.
    for (const QString& datei : {DateiMitMuster("kurz.qrn", 1023), DateiMitMuster("leer.qrn", 0),
                                 Pfad("fehlt.qrn"), dir.path()}) {
        EXPECT_FALSE(KonfigurationsDateiLaden(datei, abbild)) << datei.toStdString();
        EXPECT_EQ(abbild.Daten(), vorher.Daten());
        // Compared separately because the firmware number is a derived value, which equal data
        // bytes alone would not vouch for.
        EXPECT_EQ(abbild.FirmwareNummer(), vorher.FirmwareNummer());
    }
}

TEST_F(KonfigurationsDateiTest, LaengereDateiGibtIhreErsten1024Bytes)
{
    A abbild;
    ASSERT_TRUE(KonfigurationsDateiLaden(DateiMitMuster("lang.qrn", 2000), abbild));
    EXPECT_EQ(abbild[0], 1);
    // 1023 * 7 + 1 = 7162, which is 250 modulo 256; the cast does the same reduction.
    EXPECT_EQ(abbild[1023], std::uint8_t(1023 * 7 + 1));
}

TEST_F(KonfigurationsDateiTest, SpeichernSchreibtDasGanzeAbbildUndErsetztEineAlteDatei)
{
    // Longer than an image, so a tail left from the old file would show in the size.
    const QString datei = DateiMitMuster("k.qrn", 3000);
    const A abbild = AbbildMitGebuehren();
    const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(datei, abbild);
    ASSERT_TRUE(ergebnis.erfolgreich) << ergebnis.fehlerText.toStdString();
    const QByteArray inhalt = Inhalt(datei);
    ASSERT_EQ(inhalt.size(), 1024);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(abbild.Daten().data()), 1024), inhalt);
}

TEST_F(KonfigurationsDateiTest, FehlgeschlagenesSpeichernBehaeltDieAlteDateiUndNenntDenGrund)
{
    const QString datei = DateiMitMuster("k.qrn", 100);
    const QByteArray alt = Inhalt(datei);

    // A file size limit below the image makes the write fail even for root, like a
    // full disk would.
    rlimit vorher{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an error
    // that the save can report.
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit knapp = vorher;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges.
    knapp.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &knapp), 0);
    const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(datei, AbbildMitGebuehren());
    // Restored before the first check, so that neither the test output nor later tests run under
    // the limit.
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, alterHandler);

    EXPECT_FALSE(ergebnis.erfolgreich);
    EXPECT_FALSE(ergebnis.fehlerText.isEmpty());
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind
}

// The user reads why in German; the system's (English) text stays as a detail.
TEST_F(KonfigurationsDateiTest, SpeichernInFehlendesVerzeichnisMeldetDenFehlerAufDeutsch)
{
    const QString datei = Pfad("gibt/es/nicht.qrn");
    const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(datei, A{});
    EXPECT_FALSE(ergebnis.erfolgreich);
    EXPECT_EQ(ergebnis.fehlerText, QStringLiteral("Die Konfiguration konnte nicht in %1 gespeichert werden: "
                                                  "Das Verzeichnis ist nicht vorhanden.").arg(datei));
    EXPECT_FALSE(ergebnis.systemText.isEmpty());
}

TEST_F(KonfigurationsDateiTest, SpeichernInVerzeichnisOhneSchreibrechtMeldetZugriffVerweigert)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Declared outside the block so that the result outlives DateirechteGelten, which exists only
    // around the save.
    SpeicherErgebnis ergebnis;
    bool wirksam = false;
    {
        const DateirechteGelten rechte;
        wirksam = rechte.wirksam();
        ergebnis = KonfigurationsDateiSpeichern(Pfad("k.qrn"), A{});
    }
    // Has to come before the skip, which leaves the test: without write permission QTemporaryDir
    // could not delete entries in the directory.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!wirksam)
        GTEST_SKIP() << "file permissions cannot be enforced for this user";
    EXPECT_FALSE(ergebnis.erfolgreich);
    EXPECT_TRUE(ergebnis.fehlerText.endsWith(QStringLiteral(": Dateizugriff verweigert."))) << qPrintable(ergebnis.fehlerText);
}

TEST(KonfigurationsDateiFehler, HaeufigeFehlerHabenDeutscheGruende)
{
    // Several error numbers share a reason. EIO and 0 stand for numbers without a reason of their
    // own and get the general text.
    const std::pair<int, const char*> faelle[] = {
        {EACCES, "Dateizugriff verweigert"},
        {EPERM, "Dateizugriff verweigert"},
        {ENOSPC, "Der Datenträger ist voll"},
        {EDQUOT, "Der Datenträger ist voll"},
        {ENOENT, "Das Verzeichnis ist nicht vorhanden"},
        {ENOTDIR, "Das Verzeichnis ist nicht vorhanden"},
        {EROFS, "Das Dateisystem ist schreibgeschützt"},
        {EIO, "Die Datei konnte nicht geschrieben werden"},
        {0, "Die Datei konnte nicht geschrieben werden"},
    };
    for (const auto& [nummer, grund] : faelle)
        EXPECT_EQ(SpeicherFehlerGrund(nummer), QString::fromUtf8(grund)) << nummer;
}

TEST(KonfigurationsDateiname, JahrMonatUndTagJeZweistellig)
{
    // The year keeps its last two digits, and month and day are padded: 1999-03-05 becomes 990305.
    EXPECT_EQ(VorgeschlagenerDateiname(QDate(1999, 3, 5)), QStringLiteral("WinQuarn_990305.QRN"));
    EXPECT_EQ(VorgeschlagenerDateiname(QDate(2026, 12, 15)), QStringLiteral("WinQuarn_261215.QRN"));
}

} // namespace
