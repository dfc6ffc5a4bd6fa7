/*
 * Checks how a file is replaced through ErsetzendeDatei and when a symbolic link on the way to it
 * is refused. Data goes to a separate file first, and only Uebernehmen puts it in place of the old
 * one; an object destroyed before that leaves the old file as it was. The link tests save a
 * configuration through links whose owner and directory they arrange themselves, which takes root,
 * so they are skipped for other users.
 */
#include "model/ErsetzendeDatei.h"
#include "model/KonfigurationsDatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another user than the one running the test, as whom a link is planted.
constexpr uid_t kFremder = 65534;

// A file that cannot be opened reads as empty, so callers cannot tell a missing file from an empty
// one by this.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One arrangement of directory mode, directory owner and link owner, with the verdict expected for
// it.
struct LinkFall
{
    const char* name;
    mode_t verzeichnisModus;
    bool verzeichnisDesFremden;
    bool linkDesFremden;
    bool abgelehnt;
};

// A link in a shared directory, pointing at a file of ours that it must not overwrite.
TEST(ErsetzendeDatei, VerknuepfungEinesFremdenImStickyVerzeichnisWirdNichtGefolgt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: only root can make a link owned by a second user";
    // Only the first case is refused: the directory is sticky and writable by everyone, and the
    // link belongs neither to the running user nor to the directory's owner. Each further case
    // changes exactly one of these conditions, which is enough to let the link be followed.
    const LinkFall faelle[] = {
        {"FremderLinkInTmp", 01777, false, true, true},
        {"EigenerLinkInTmp", 01777, false, false, false},
        {"LinkDesVerzeichnisbesitzers", 01777, true, true, false},
        {"OhneStickyBit", 0777, false, true, false},
        {"NichtAllgemeinBeschreibbar", 01775, false, true, false},
    };
    for (const LinkFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QTemporaryDir heim;
        const QString geteilt = heim.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkdir(geteilt));
        // The mode is set separately because mkdir passes its mode through the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), fall.verzeichnisModus), 0);
        if (fall.verzeichnisDesFremden) {
            ASSERT_EQ(::chown(QFile::encodeName(geteilt).constData(), kFremder, kFremder), 0);
        }
        const QString opfer = heim.filePath(QStringLiteral("opfer.qrn"));
        {
            QFile f(opfer);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("alt");
        }
        const QString link = geteilt + QStringLiteral("/bericht.qrn");
        ASSERT_TRUE(QFile::link(opfer, link));
        if (fall.linkDesFremden) {
            // lchown changes the link itself. chown would follow it and give away the target file
            // instead.
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kFremder, kFremder), 0);
        }

        const SpeicherErgebnis ergebnis = KonfigurationsDateiSpeichern(link, KonfigurationsAbbild{});
        EXPECT_EQ(!ergebnis.erfolgreich, fall.abgelehnt) << qPrintable(ergebnis.fehlerText);
        // Three bytes are the untouched "alt", 1024 a complete image written through the link to
        // its target.
        EXPECT_EQ(Inhalt(opfer).size(), fall.abgelehnt ? 3 : 1024);
        if (fall.abgelehnt) {
            EXPECT_EQ(ergebnis.fehlerText, QStringLiteral("%1 wird nicht geschrieben: die Verknüpfung gehört einem "
                                                          "anderen Benutzer und liegt in einem Verzeichnis, in das "
                                                          "jeder schreiben darf.").arg(link));
            // The check gives the same text without the final full stop, hence chopped(1). The
            // path in it appears without the "/./" that was passed in.
            EXPECT_EQ(VerknuepfungPruefen(geteilt + QStringLiteral("/./bericht.qrn")), ergebnis.fehlerText.chopped(1));
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link itself stays";
    }
}

// A forbidden link on the way to the file counts as one at its end.
TEST(ErsetzendeDatei, AuchEinVerzeichnisUeberEineFremdeVerknuepfungWirdAbgelehnt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: only root can make a link owned by a second user";
    QTemporaryDir heim;
    const QString geteilt = heim.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(geteilt));
    ASSERT_EQ(::chmod(QFile::encodeName(geteilt).constData(), 01777), 0);
    const QString ordner = heim.filePath(QStringLiteral("privat"));
    ASSERT_TRUE(QDir().mkdir(ordner));
    const QString link = geteilt + QStringLiteral("/ordner");
    ASSERT_TRUE(QFile::link(ordner, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kFremder, kFremder), 0);
    EXPECT_FALSE(KonfigurationsDateiSpeichern(link + QStringLiteral("/neu.qrn"), KonfigurationsAbbild{}).erfolgreich);
    // Asking the target directory directly shows that nothing was written through the link.
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/neu.qrn")));
}

TEST(ErsetzendeDatei, ErsetztInEinemSchrittUndBehaeltDieRechteDerAltenDatei)
{
    QTemporaryDir heim;
    const QString datei = heim.filePath(QStringLiteral("a.txt"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    // 0640 is set explicitly so that the replacement has a definite mode to carry over, whatever
    // the umask is.
    ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), 0640), 0);
    {
        ErsetzendeDatei neu(datei);
        ASSERT_TRUE(neu.Oeffnen());
        neu.write("neu");
        EXPECT_EQ(Inhalt(datei), QByteArray("alt")) << "the old file stays until the end";
        ASSERT_TRUE(neu.Uebernehmen());
    }
    EXPECT_EQ(Inhalt(datei), QByteArray("neu"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    {
        // Uebernehmen is left out on purpose: leaving the scope must discard what was written.
        ErsetzendeDatei verworfen(datei);
        ASSERT_TRUE(verworfen.Oeffnen());
        verworfen.write("halb");
    }
    EXPECT_EQ(Inhalt(datei), QByteArray("neu"));
    // Hidden files are listed too, since a temporary name may begin with a dot. The one entry is
    // a.txt.
    EXPECT_EQ(QDir(heim.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left behind";
}

} // namespace
