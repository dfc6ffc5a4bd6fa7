/*
 * Tests the password store through its settings file: what is written, with which permissions, and
 * what Passt accepts afterwards. TestHeim provides the configuration directory in which that file
 * lies. A second PasswortSpeicher stands for a restart, because it can know only what reached the
 * disk. Plain-text values are planted with QSettings directly, bypassing the store.
 */
#include "settings/PasswortSpeicher.h"

#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PasswortSpeicherTest : public ::testing::Test
{
protected:
    static QByteArray Dateiinhalt()
    {
        QFile f(PasswortSpeicher::Datei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The mask drops the file type bits, so the result compares directly with an octal mode such
    // as 0600. If stat fails, that is recorded and the zeroed structure gives 0.
    static mode_t Modus()
    {
        struct stat st{};
        EXPECT_EQ(::stat(QFile::encodeName(PasswortSpeicher::Datei()).constData(), &st), 0);
        return st.st_mode & 0777;
    }

    // QSettings writes pending changes when it is destroyed, so the value is on disk once this
    // returns.
    static void AltenWertSchreiben(const QString& wert)
    {
        QSettings einstellungen(PasswortSpeicher::Datei(), QSettings::NativeFormat);
        einstellungen.setValue(QStringLiteral("Paßwort"), wert);
    }

    TestHeim heim;
};

TEST_F(PasswortSpeicherTest, NichtsGespeichertHeisstKeinSchutz)
{
    const PasswortSpeicher speicher;
    EXPECT_FALSE(speicher.IstGesetzt());
    // No protection does not mean that everything matches: the empty entry passes, but "x" is
    // still refused.
    EXPECT_TRUE(speicher.Passt(QString()));
    EXPECT_FALSE(speicher.Passt(QStringLiteral("x")));
}

TEST_F(PasswortSpeicherTest, GespeichertesPasswortIstGehashtPrivatUndUeberstehtDenNeustart)
{
    const QString passwort = QStringLiteral("Paßwört €1");
    ASSERT_TRUE(PasswortSpeicher().Speichern(passwort));

    EXPECT_TRUE(PasswortSpeicher::Datei().startsWith(heim.konfigVerzeichnis()));
    EXPECT_EQ(Modus(), 0600u);
    const QByteArray inhalt = Dateiinhalt();
    EXPECT_TRUE(inhalt.contains("$argon2id$"));
    EXPECT_FALSE(inhalt.contains(passwort.toUtf8()));
    // A fragment is searched for too, since a partly escaped password would not be found as a
    // whole.
    EXPECT_FALSE(inhalt.contains("wört"));

    const PasswortSpeicher neu;
    EXPECT_TRUE(neu.IstGesetzt());
    EXPECT_TRUE(neu.Passt(passwort));
    EXPECT_FALSE(neu.Passt(QStringLiteral("paßwört €1")));
    EXPECT_FALSE(neu.Passt(QString()));
}

TEST_F(PasswortSpeicherTest, KlartextEinerFrueherenInstallationPasstBisErErsetztIst)
{
    AltenWertSchreiben(QStringLiteral("alt123"));
    PasswortSpeicher speicher;
    EXPECT_FALSE(PasswortSpeicher::IstHashForm(QStringLiteral("alt123")));
    EXPECT_TRUE(speicher.Passt(QStringLiteral("alt123")));
    // A prefix of the stored text must not pass; the comparison covers its full length.
    EXPECT_FALSE(speicher.Passt(QStringLiteral("alt12")));

    ASSERT_TRUE(speicher.Speichern(QStringLiteral("neu")));
    EXPECT_FALSE(Dateiinhalt().contains("alt123"));
    EXPECT_FALSE(speicher.Passt(QStringLiteral("alt123")));
    EXPECT_TRUE(PasswortSpeicher().Passt(QStringLiteral("neu")));
}

TEST_F(PasswortSpeicherTest, LeeresNeuesPasswortHebtDenSchutzAuf)
{
    PasswortSpeicher speicher;
    ASSERT_TRUE(speicher.Speichern(QStringLiteral("geheim")));
    ASSERT_TRUE(speicher.Speichern(QString()));
    EXPECT_FALSE(speicher.IstGesetzt());
    EXPECT_FALSE(PasswortSpeicher().IstGesetzt());
}

TEST_F(PasswortSpeicherTest, LesbareDateiWirdPrivatUndAndereEinstellungenBleiben)
{
    AltenWertSchreiben(QString());
    {
        QSettings einstellungen(PasswortSpeicher::Datei(), QSettings::NativeFormat);
        einstellungen.setValue(QStringLiteral("Anderes"), 7);
    }
    // Sets mode 0644 explicitly, so the starting point does not depend on the umask or on how
    // QSettings created the file.
    QFile::setPermissions(PasswortSpeicher::Datei(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    EXPECT_EQ(Modus(), 0600u);
    EXPECT_EQ(QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).value(QStringLiteral("Anderes")).toInt(), 7);
}

TEST_F(PasswortSpeicherTest, FehlgeschlagenesSchreibenBehaeltDasVorigePasswort)
{
    PasswortSpeicher speicher;
    ASSERT_TRUE(speicher.Speichern(QStringLiteral("alt")));
    // A plain file where the settings directory should be: nothing can be written.
    const QString blockiert = heim.pfad() + QStringLiteral("/blockiert");
    QFile f(blockiert);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Redirected only after the first save, so the store already holds "alt". A regular file in
    // the middle of a path blocks creating directories even for root, which withdrawn permissions
    // would not.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blockiert + QStringLiteral("/config")));

    EXPECT_FALSE(speicher.Speichern(QStringLiteral("neu")));
    // The object in use must not switch to the new password before the save has succeeded.
    EXPECT_TRUE(speicher.Passt(QStringLiteral("alt")));
    EXPECT_FALSE(speicher.Passt(QStringLiteral("neu")));
}

TEST(PasswortHashForm, NurArgon2idTexteGeltenAlsGehasht)
{
    EXPECT_TRUE(PasswortSpeicher::IstHashForm(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$abc$def")));
    // "$argon2i" is also how the accepted form begins, so the check has to include the following
    // d.
    EXPECT_FALSE(PasswortSpeicher::IstHashForm(QStringLiteral("$argon2i$v=19$m=4096")));
    EXPECT_FALSE(PasswortSpeicher::IstHashForm(QString()));
}

} // namespace
