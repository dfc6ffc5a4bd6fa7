/*
 * Checks the traffic log of a serial port: the layout of its hex lines, its default path and what
 * one opening and closing of the port leaves in it. The port runs on a pseudo terminal, whose far
 * end plays the device. The log path has to be set before Oeffnen. A test home and the
 * XDG_STATE_HOME variable decide where the default path points, so the path is asked for only
 * after the environment is set.
 */
#include "PseudoTerminal.h"
#include "TestUmgebung.h"
#include "link/SerielleSchnittstelle.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(VerkehrsProtokoll, HexzeilenFassenJe20BytesAlsZweiZiffernUndEinLeerzeichen)
{
    // 45 bytes split into 20, 20 and 5. The values wrap after FF, so the last line starts at i =
    // 40 with 0xF0 + 40 = 0x118, cut to 18.
    QByteArray bytes;
    for (int i = 0; i < 45; ++i)
        bytes.append(static_cast<char>(0xF0 + i));
    const QStringList zeilen = VerkehrsProtokoll::HexZeilen(bytes);
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("F0 F1 F2 ")));
    // Twenty bytes at three characters each, the space after the last one included.
    EXPECT_EQ(zeilen[0].size(), 60);
    EXPECT_EQ(zeilen[1].size(), 60);
    EXPECT_EQ(zeilen[2], QStringLiteral("18 19 1A 1B 1C "));
    EXPECT_TRUE(VerkehrsProtokoll::HexZeilen({}).isEmpty());
}

TEST(VerkehrsProtokoll, VorgabeIstDasZustandsverzeichnisUnterHome)
{
    TestHeim heim;
    EXPECT_EQ(VerkehrsProtokoll::StandardPfad(), heim.zustandVerzeichnis() + QStringLiteral("/winquarn.debug"));
    // Without the variable the path falls back to .local/state below the home directory.
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(VerkehrsProtokoll::StandardPfad(), heim.pfad() + QStringLiteral("/.local/state/winquarn.debug"));
}

TEST(VerkehrsProtokoll, ProtokolliertEinstellungenUndJedenBlockEinerOeffnung)
{
    TestHeim heim;
    // A state directory that does not exist yet, and an old log that must not survive.
    qputenv("XDG_STATE_HOME", (heim.pfad() + QStringLiteral("/neu/state")).toLocal8Bit());
    const QString pfad = VerkehrsProtokoll::StandardPfad();
    PseudoTerminal pty;
    SerielleSchnittstelle port;
    port.ProtokollDateiSetzen(pfad);
    // This first opening has to create the missing directories and the log. Opening the file for
    // Append below could create a file, but not its directory.
    ASSERT_TRUE(port.Oeffnen(QStringLiteral("COM2"), pty.geraetePfad()));
    port.Schliessen();
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::Append));
        alt.write("ALTER INHALT\n");
    }

    // The second opening starts the log afresh, so the line appended above must be gone
    // afterwards.
    ASSERT_TRUE(port.Oeffnen(QStringLiteral("COM2"), pty.geraetePfad()));
    QByteArray gesendet;
    for (int i = 0; i < 25; ++i)
        gesendet.append(static_cast<char>(i));
    port.Schreiben(gesendet);
    // The spy exists before the far end sends, so the signal cannot be missed. Waiting for it
    // makes sure the block has arrived before the port closes.
    QSignalSpy bloecke(&port, &Leitung::datenEmpfangen);
    pty.senden(QByteArray::fromHex("830A0000"));
    ASSERT_TRUE(bloecke.wait(2000));
    port.Schliessen();

    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The tests run as the file's owner, so the user bits mirror the owner bits.
    EXPECT_EQ(datei.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                       | QFileDevice::WriteUser);
    const QString inhalt = QString::fromUtf8(datei.readAll());
    EXPECT_FALSE(inhalt.contains(QStringLiteral("ALTER INHALT")));
    // The text after the final line break would be an empty entry without a time stamp and fail
    // the match below.
    const QStringList zeilen = inhalt.split(QChar(u'\n'), Qt::SkipEmptyParts);

    // Eight characters of time and two spaces make the ten that mid(10) cuts off.
    const QRegularExpression stempel(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  "));
    for (const QString& z : zeilen)
        EXPECT_TRUE(stempel.match(z).hasMatch()) << z.toStdString();
    auto texte = zeilen;
    for (QString& z : texte)
        z = z.mid(10);
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_EQ(texte[0], QStringLiteral("Port COM2, Bytesize 8, Parity 0, StopBits 0, Flags 4097"));
    const qsizetype geschrieben = texte.indexOf(QStringLiteral("Block geschrieben, 25 Bytes"));
    // indexOf gives -1 when the line is missing, and the test must stop before it uses that as an
    // index.
    ASSERT_GE(geschrieben, 0);
    EXPECT_EQ(texte[geschrieben + 1],
              QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 "));
    EXPECT_EQ(texte[geschrieben + 2], QStringLiteral("14 15 16 17 18 "));
    const qsizetype empfangen = texte.indexOf(QStringLiteral("Block empfangen, 4 Bytes"));
    ASSERT_GE(empfangen, 0);
    EXPECT_EQ(texte[empfangen + 1], QStringLiteral("83 0A 00 00 "));
    EXPECT_EQ(texte.last(), QStringLiteral("Port COM2 geschlossen"));
}

TEST(VerkehrsProtokoll, KeinProtokollOhneDieOption)
{
    TestHeim heim;
    PseudoTerminal pty;
    SerielleSchnittstelle port;
    ASSERT_TRUE(port.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
    port.Schreiben("x");
    port.Schliessen();
    // No log path was given to this port, so even the default file must not appear.
    EXPECT_FALSE(QFile::exists(VerkehrsProtokoll::StandardPfad()));
}

} // namespace
