/*
 * Checks saving a configuration image to a file and loading it back, with the German messages for
 * what goes wrong. Loading accepts only a regular file of sufficient size whose values pass the
 * configuration check, keeps the charge bytes of the image in memory and sets the derived values
 * anew. Saving writes all 1024 bytes without checking their values, and on failure the old file
 * stays. The fixture supplies a fresh directory and files with a recognisable pattern, so each
 * byte can be traced to the file or to the image.
 */
#include "Beispielanlage.h"
#include "Dateirechte.h"
#include "model/KonfigurationsDatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <utility>
#include <sys/resource.h>

namespace {

using A = KonfigurationsAbbild;

class KonfigurationsDateiTest : public ::testing::Test
{
protected:
    QString Pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A configuration the device takes, whose bytes that nothing reads hold i * 7 + 1
    // (mod 256), so that those offsets are recognisable; beyond 1024 the pattern goes on.
    static QByteArray Muster(int n)
    {
        // The pattern goes in first, then the bytes with a meaning are overwritten from the
        // example configuration, or loading would refuse the file. Offset 6 keeps 6 * 7 + 1 = 43
        // and offset 112 keeps 785 mod 256 = 17. The smaller of n and the image size bounds the
        // second loop, so short and overlong files both work.
        QByteArray bytes(n, 0);
        for (int i = 0; i < n; ++i)
            bytes[i] = char(i * 7 + 1);
        const A gueltig = Beispielanlage();
        for (std::size_t i = 0; i < std::min<std::size_t>(std::size_t(n), A::AbbildGroesse); ++i)
            if (Gedeutet(i))
                bytes[qsizetype(i)] = char(gueltig[i]);
        return bytes;
    }
    // True for offsets 1 to 111 except 6, and for 301 to 799. Everything else keeps the pattern.
    static bool Gedeutet(std::size_t i) { return (i >= 1 && i < 112 && i != 6) || (i > 300 && i < 800); }

    QString DateiMitMuster(const char* name, int n) const
    {
        const QByteArray bytes = Muster(n);
        QFile f(Pfad(name));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return the name. The file is closed when f goes out of scope, before a caller reads it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // An image full of 0xAB with 10000 units on the first connection, so bytes kept from it differ
    // visibly from those of a file.
    static A AbbildMitGebuehren()
    {
        A abbild;
        abbild.Daten().fill(0xAB);
        abbild.EinheitenSetzen(1, 10000);
        return abbild;
    }

    static QByteArray Inhalt(const QString& datei)
    {
        // An unreadable file gives an empty array, the same as an empty one.
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(KonfigurationsDateiTest, LadenUebernimmtDieKonfigurationUndBehaeltDieGebuehrenbytes)
{
    A abbild = AbbildMitGebuehren();
    const A vorher = abbild;
    ASSERT_EQ(KonfigurationsDateiLaden(DateiMitMuster("a.qrn", 1024), abbild), QString());

    const QByteArray muster = Muster(1024);
    for (std::size_t i = 0; i < A::AbbildGroesse; ++i) {
        // Offsets 800 to 975 must come from the image as it was before loading. All others come
        // from the file, including those that have no meaning.
        const bool bewahrt = i >= 800 && i < 976;
        ASSERT_EQ(abbild[i], bewahrt ? vorher[i] : std::uint8_t(muster[qsizetype(i)])) << "offset " << i;
    }
    EXPECT_EQ(abbild.Einheiten(1), 10000);
}

TEST_F(KonfigurationsDateiTest, LadenSetztDieAbgeleitetenWerteAusDemGrundblockDerDatei)
{
    const A datei = Beispielanlage(3, 194);
    ASSERT_TRUE(KonfigurationsDateiSpeichern(Pfad("alt.qrn"), datei).erfolgreich);

    A abbild;
    // The image starts out as 2.00 with eight ports, so derived values left over from before
    // loading would differ from the 194 and 3 expected below.
    abbild.FirmwareSetzen(2, 0);
    abbild.AbSchnittstellenSetzen(8);
    abbild.AbgeleiteteWerteSetzen();
    ASSERT_EQ(KonfigurationsDateiLaden(Pfad("alt.qrn"), abbild), QString());
    EXPECT_EQ(abbild.FirmwareNummer(), 194);
    EXPECT_EQ(abbild.SatzLaenge(), 24);
    EXPECT_EQ(abbild.AnzahlAnschluesse(), 3);
}

TEST_F(KonfigurationsDateiTest, KurzeFehlendeOderUngewoehnlicheDateiWirdAbgelehntUndAendertNichts)
{
    const QString fifo = Pfad("fifo.qrn");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    A abbild = AbbildMitGebuehren();
    // The derived values are set before the copy is taken, so the comparison covers the firmware
    // number as well as the bytes.
    abbild.AbgeleiteteWerteSetzen();
    const A vorher = abbild;
    // The first file is one byte short of an image. Each message keeps its %1 until the loop puts
    // in the path.
    const std::pair<QString, QString> faelle[] = {
        {DateiMitMuster("kurz.qrn", 1023), QStringLiteral("Datei %1 konnte nicht geöffnet werden")},
        {DateiMitMuster("leer.qrn", 0), QStringLiteral("Datei %1 konnte nicht geöffnet werden")},
        {Pfad("fehlt.qrn"), QStringLiteral("Datei %1 konnte nicht geöffnet werden")},
        // Nothing writes into the FIFO: a blocking open would never return.
        {fifo, QStringLiteral("Konfiguration nicht übernommen: %1 ist keine gewöhnliche Datei")},
        {dir.path(), QStringLiteral("Konfiguration nicht übernommen: %1 ist keine gewöhnliche Datei")},
        {QStringLiteral("/dev/null"), QStringLiteral("Konfiguration nicht übernommen: %1 ist keine gewöhnliche Datei")},
    };
    for (const auto& [datei, meldung] : faelle) {
        EXPECT_EQ(KonfigurationsDateiLaden(datei, abbild), meldung.arg(datei));
        EXPECT_EQ(abbild.Daten(), vorher.Daten());
        EXPECT_EQ(abbild.FirmwareNummer(), vorher.FirmwareNummer());
    }
}

TEST_F(KonfigurationsDateiTest, GepruefteDateiNenntDasFalscheFeldUndAendertNichts)
{
    A datei = Beispielanlage();
    // Only this value is out of range. Saving it still succeeds, because the check belongs to
    // loading, and the same holds for the image of zeros below.
    datei.ProtokollSetzen(70);
    ASSERT_TRUE(KonfigurationsDateiSpeichern(Pfad("falsch.qrn"), datei).erfolgreich);
    ASSERT_TRUE(KonfigurationsDateiSpeichern(Pfad("nullen.qrn"), A{}).erfolgreich);

    // The target differs from both files in ports and firmware, so even a partly adopted file
    // would show in its bytes.
    A abbild = Beispielanlage(3, 194);
    const A vorher = abbild;
    EXPECT_EQ(KonfigurationsDateiLaden(Pfad("falsch.qrn"), abbild),
              QStringLiteral("Konfiguration nicht übernommen: %1 ist keine Konfiguration, die die Anlage annimmt: "
                             "Protokoll ist 70, erlaubt sind 0 bis 1").arg(Pfad("falsch.qrn")));
    EXPECT_EQ(KonfigurationsDateiLaden(Pfad("nullen.qrn"), abbild),
              QStringLiteral("Konfiguration nicht übernommen: %1 ist keine Konfiguration, die die Anlage annimmt: "
                             "Firmware ist 0.00, erlaubt sind 1.93 bis 2.99").arg(Pfad("nullen.qrn")));
    EXPECT_EQ(abbild.Daten(), vorher.Daten());
}

TEST_F(KonfigurationsDateiTest, SpeichernSchreibtDasGanzeAbbildUndErsetztEineAlteDatei)
{
    // The old file is longer than an image. Its size afterwards shows that nothing of the old tail
    // remains.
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
    // Going over the limit raises SIGXFSZ, which would end the test program. Ignored, it lets the
    // write return an error instead, so this has to come before the limit is lowered.
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit knapp = vorher;
    // Only the soft limit goes down to 512 bytes, half an image; the hard limit stays, so the old
    // value can be set again without privileges.
    knapp.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &knapp), 0);
    const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(datei, AbbildMitGebuehren());
    // Limit and handler apply to the whole process, so both are put back before the checks, which
    // may write output of their own.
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
    // Without the write permission on the directory, no new file can be created in it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    SpeicherErgebnis ergebnis;
    bool wirksam = false;
    {
        // The guard lives just for the save. Its verdict is copied out because it is needed after
        // the scope has ended.
        const DateirechteGelten rechte;
        wirksam = rechte.wirksam();
        ergebnis = KonfigurationsDateiSpeichern(Pfad("k.qrn"), A{});
    }
    // GTEST_SKIP returns from the test, so the permissions are restored before it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!wirksam)
        GTEST_SKIP() << "file permissions cannot be enforced for this user";
    EXPECT_FALSE(ergebnis.erfolgreich);
    EXPECT_TRUE(ergebnis.fehlerText.endsWith(QStringLiteral(": Dateizugriff verweigert."))) << qPrintable(ergebnis.fehlerText);
}

TEST(KonfigurationsDateiFehler, HaeufigeFehlerHabenDeutscheGruende)
{
    // Several error numbers share a reason. EIO and 0 show the general one used when there is
    // nothing more specific to say.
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
    // 1999 becomes 99, and month 3 and day 5 get a leading zero.
    EXPECT_EQ(VorgeschlagenerDateiname(QDate(1999, 3, 5)), QStringLiteral("WinQuarn_990305.QRN"));
    EXPECT_EQ(VorgeschlagenerDateiname(QDate(2026, 12, 15)), QStringLiteral("WinQuarn_261215.QRN"));
}

} // namespace
