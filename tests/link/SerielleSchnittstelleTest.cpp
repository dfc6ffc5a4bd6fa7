/*
 * Drives SerielleSchnittstelle over a pseudo-terminal whose far end the test plays, and checks how
 * received bytes are cut into blocks, what becomes of written ones, and how opening, closing and
 * losing the device behave. Most tests share a fixture that opens the port beforehand and records
 * the blocks from the datenEmpfangen signal. Reception depends on the event loop, so the pauses
 * use QTest::qWait, which keeps it running. The result of a write tells the states apart: handed
 * over while open, not open after a deliberate close, an error after a loss.
 */
#include "PseudoTerminal.h"
#include "link/SerielleSchnittstelle.h"
#include <QTest>

#include <QSignalSpy>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono;

namespace {

class SerielleSchnittstelleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.gueltig());
        ASSERT_TRUE(port.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad())) << port.FehlerText().toStdString();
    }

    // Waits until the blocks hold the given number of bytes, then a little longer, so
    // that a block wrongly split off at the end would show up too.
    QList<QByteArray> bloeckeMit(qsizetype bytes)
    {
        QList<QByteArray> bloecke;
        qsizetype summe = 0;
        // Gives up after 100 rounds of at most 50 ms, about 5 seconds, so missing bytes show as a
        // failed comparison and not as a hang.
        for (int versuch = 0; versuch < 100 && summe < bytes; ++versuch) {
            bloecke_.wait(50);
            // Summed afresh each round, because the spy keeps the earlier blocks.
            summe = 0;
            for (const auto& signal : bloecke_)
                summe += signal.at(0).toByteArray().size();
        }
        QTest::qWait(2 * BlockSammler::kRuhezeitMs + 50);
        for (const auto& signal : bloecke_)
            bloecke << signal.at(0).toByteArray();
        // Empties the spy, so a later call counts only blocks that come after this one.
        bloecke_.clear();
        return bloecke;
    }

    // Counts upwards from start and wraps after 256 values, so lost, doubled or swapped bytes show
    // up in a comparison.
    static QByteArray folge(int n, char start = 0)
    {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(static_cast<char>(start + i));
        return b;
    }

    // The order of these three matters: the spy is attached to port, so it comes after it, and the
    // terminal is destroyed last.
    PseudoTerminal pty;
    SerielleSchnittstelle port;
    QSignalSpy bloecke_{&port, &Leitung::datenEmpfangen};
};

TEST_F(SerielleSchnittstelleTest, BytesMitKurzenLueckenErgebenEinenBlock)
{
    const QByteArray teil = folge(10);
    // The gaps of 20 ms are shorter than the quiet time that ends a block, so three times 10 bytes
    // arrive as one block of 30.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pty.senden(teil));
        QTest::qWait(20);
    }
    const auto bloecke = bloeckeMit(30);
    ASSERT_EQ(bloecke.size(), 1);
    EXPECT_EQ(bloecke[0], teil + teil + teil);
}

TEST_F(SerielleSchnittstelleTest, EinePauseVonMehrAls100msTeiltDenBlock)
{
    ASSERT_TRUE(pty.senden(folge(5, 1)));
    // Well above the quiet time, so the first five bytes are delivered as a block before the next
    // five are sent.
    QTest::qWait(300);
    ASSERT_TRUE(pty.senden(folge(5, 6)));
    const auto bloecke = bloeckeMit(10);
    ASSERT_EQ(bloecke.size(), 2);
    EXPECT_EQ(bloecke[0], folge(5, 1));
    EXPECT_EQ(bloecke[1], folge(5, 6));
}

TEST_F(SerielleSchnittstelleTest, EinBlockEndetBei2048Bytes)
{
    // Sent without a pause, so only the length can split it: a first block of 2048 bytes and a
    // second with the remaining 952.
    const QByteArray lang = folge(3000);
    ASSERT_TRUE(pty.senden(lang));
    const auto bloecke = bloeckeMit(3000);
    ASSERT_EQ(bloecke.size(), 2);
    EXPECT_EQ(bloecke[0], lang.first(2048));
    EXPECT_EQ(bloecke[1], lang.sliced(2048));
}

TEST_F(SerielleSchnittstelleTest, GeschriebenesErreichtDasGeraetUndEndetMitDemSchliessen)
{
    EXPECT_EQ(port.Schreiben(QByteArray::fromHex("830A0000")), Leitung::SchreibErgebnis::Uebergeben);
    EXPECT_EQ(pty.lesen(1000ms), QByteArray::fromHex("830A0000"));

    port.Schliessen();
    EXPECT_FALSE(port.IstOffen());
    // After a deliberate close a write is turned down and, as the empty read at the end shows,
    // nothing reaches the device. Closing a second time is allowed.
    EXPECT_EQ(port.Schreiben(QByteArray::fromHex("830A0000")), Leitung::SchreibErgebnis::NichtOffen);
    port.Schliessen();
    EXPECT_EQ(pty.lesen(50ms), QByteArray());
}

// Quitting sends its last frames (diagnostic mode off) and closes at once. What the
// port object still holds because the far end has not yet taken it (a pseudo-terminal
// holds only a few kilobytes) must leave before the port closes, not be thrown away.
TEST_F(SerielleSchnittstelleTest, KurzVorDemSchliessenGeschriebeneRahmenKommenNochAn)
{
    QByteArray gesendet;
    // 16384 frames of four bytes make 65536 bytes, far more than the terminal holds, so a large
    // part is still waiting in the port object when it is closed.
    for (int i = 0; i < 16 * 1024; ++i)
        gesendet += QByteArray::fromHex("83") + folge(3, char(i));
    QByteArray angekommen;
    std::atomic<bool> geschlossen = false;
    // Reads in a thread of its own because the main thread is busy in Schliessen, which can finish
    // sending only while somebody empties the far end.
    std::thread gegenstelle([&] {
        // The far end reads on until the line has been quiet for a while after closing.
        for (auto ruhig = steady_clock::now(); !geschlossen || steady_clock::now() - ruhig < 300ms;) {
            const QByteArray teil = pty.lesen(10ms);
            if (!teil.isEmpty())
                ruhig = steady_clock::now();
            angekommen += teil;
        }
    });
    ASSERT_EQ(port.Schreiben(gesendet), Leitung::SchreibErgebnis::Uebergeben);
    port.Schliessen();
    // Set only after the close has returned. Until then a quiet spell does not stop the reader, so
    // a slow close cannot cut the count short.
    geschlossen = true;
    // angekommen belongs to the reader until the join; only after it may the comparison look at
    // the array.
    gegenstelle.join();
    EXPECT_FALSE(port.IstOffen());
    EXPECT_EQ(angekommen.size(), gesendet.size());
    // Compared as a plain condition, so a mismatch does not print both 64 KiB arrays.
    EXPECT_TRUE(angekommen == gesendet);
}

TEST_F(SerielleSchnittstelleTest, SchliessenVerwirftEinenHalbEmpfangenenBlock)
{
    ASSERT_TRUE(pty.senden(folge(4)));
    QTest::qWait(20);
    // 20 ms after the bytes the quiet time has not run out, so they are still being collected and
    // have not been reported.
    port.Schliessen();
    // Twice the time that would have completed the block: a timer left running after the close
    // would deliver it here.
    QTest::qWait(2 * BlockSammler::kRuhezeitMs);
    EXPECT_EQ(bloecke_.count(), 0);
}

TEST_F(SerielleSchnittstelleTest, EinOffenerAnschlussWirdNichtZweimalGeoeffnet)
{
    // The refusal must leave the connection that already exists untouched.
    EXPECT_FALSE(port.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
    EXPECT_FALSE(port.FehlerText().isEmpty());
    EXPECT_TRUE(port.IstOffen());
}

TEST(SerielleSchnittstelleOeffnen, ScheitertDeutlichAnEtwasDasKeineSerielleSchnittstelleIst)
{
    // An ordinary file that does exist, so the error must come from its kind and not from its
    // absence. /dev/null tests the same with a character device that is no terminal.
    QTemporaryFile datei;
    ASSERT_TRUE(datei.open());
    struct Fall
    {
        QString pfad;
        const char* grund;
    };
    const Fall faelle[] = {
        {QStringLiteral("/dev/ttyWQ-gibt-es-nicht"), "nicht vorhanden"},
        {datei.fileName(), "keine serielle Schnittstelle"},
        {QStringLiteral("/dev/null"), "keine serielle Schnittstelle"},
    };
    for (const Fall& f : faelle) {
        SerielleSchnittstelle port;
        EXPECT_FALSE(port.Oeffnen(QStringLiteral("COM3"), f.pfad)) << f.pfad.toStdString();
        EXPECT_FALSE(port.IstOffen());
        EXPECT_TRUE(port.FehlerText().contains(QString::fromUtf8(f.grund))) << port.FehlerText().toStdString();
        // The name is kept although the opening failed.
        EXPECT_EQ(port.PortName(), QStringLiteral("COM3")) << "reports need the name";
        EXPECT_EQ(port.Schreiben("x"), Leitung::SchreibErgebnis::NichtOffen);
    }
}

TEST(SerielleSchnittstelleOeffnen, EinBelegterAnschlussWirdNichtNochEinmalGeoeffnet)
{
    PseudoTerminal pty;
    SerielleSchnittstelle erster;
    SerielleSchnittstelle zweiter;
    ASSERT_TRUE(erster.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
    EXPECT_FALSE(zweiter.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad()));
    EXPECT_FALSE(zweiter.FehlerText().isEmpty());
    // Closing the first port must release the device fully, including whatever kept the second one
    // out.
    erster.Schliessen();
    EXPECT_TRUE(zweiter.Oeffnen(QStringLiteral("COM1"), pty.geraetePfad())) << zweiter.FehlerText().toStdString();
}

} // namespace

namespace {

TEST(SerielleSchnittstelleVerloren, EinVerschwundenesGeraetSchliesstDenAnschlussUndSchreibenScheitertBisZumNeuenOeffnen)
{
    SerielleSchnittstelle port;
    {
        // Lives only in this block: its end takes the device away while the port is still open.
        PseudoTerminal pty;
        ASSERT_TRUE(port.Oeffnen(QStringLiteral("COM4"), pty.geraetePfad()));
    }
    // The loss is noticed in the event loop, so the test lets it run, for about 500 ms at most.
    for (int i = 0; i < 50 && port.IstOffen(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(port.IstOffen());
    // An error and not NichtOffen, since nobody closed the port: the caller has to learn that its
    // bytes went nowhere. This holds until the port is opened again.
    EXPECT_EQ(port.Schreiben("x"), Leitung::SchreibErgebnis::Fehler);

    // The device is back: a fresh start on it.
    PseudoTerminal wieder;
    // The new terminal may have another path; what matters is that opening works without a
    // Schliessen after the loss and clears the lost state.
    ASSERT_TRUE(port.Oeffnen(QStringLiteral("COM4"), wieder.geraetePfad()));
    EXPECT_EQ(port.Schreiben("x"), Leitung::SchreibErgebnis::Uebergeben);
    EXPECT_EQ(wieder.lesen(1000ms), QByteArray("x"));
    // Closed on purpose, writes are merely not sent.
    port.Schliessen();
    EXPECT_EQ(port.Schreiben("x"), Leitung::SchreibErgebnis::NichtOffen);
}

} // namespace
