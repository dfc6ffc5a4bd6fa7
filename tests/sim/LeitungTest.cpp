/*
 * Checks what becomes of the simulator's pty and of the link to it when a client closes and
 * reopens the line, and when the simulator stops, hangs up, vanishes or stays silent.
 * SimVerbindung starts the process and opens the pty, the client sends read frames, and the
 * results come from the raw answer and from the simulator's log. Because the log comes from
 * another process, some checks wait for an entry instead of looking once.
 */
#include "SimVerbindung.h"

#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>

namespace {

TEST(SimLeitung, ProgrammDarfDieLeitungSchliessenUndWiederOeffnen)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    EXPECT_EQ(s.anfragen(lesenGebuehren).size(), 224);
    // reset() runs the destructor and closes the descriptor first. Assigning the new client
    // straight away would open the second before closing the first, and the line would never be
    // without a client.
    for (int i = 0; i < 2; ++i) {
        s.leitung.reset();
        QThread::msleep(50);
        s.leitung = std::make_unique<PtyKlient>(s.sim.ptyPfad());
        ASSERT_TRUE(s.leitung->offen());
        EXPECT_EQ(s.anfragen(lesenGebuehren).size(), 224);
    }
    EXPECT_TRUE(s.sim.laeuft());
    // One read before the loop and two inside it, and likewise three openings below.
    EXPECT_EQ(s.sim.meldungen(QStringLiteral("read charge")).size(), 3);
    EXPECT_TRUE(s.sim.warteAufLog(QStringLiteral("line"), QStringLiteral("opened"), 1000, 3));
}

TEST(SimLeitung, LinkZeigtAufDieLeitungUndVerschwindetAmEnde)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("quarn"));
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--link"), link});
    ASSERT_TRUE(s.bereit());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), s.sim.ptyPfad());
    PtyKlient ueberLink(link);
    ASSERT_TRUE(ueberLink.offen());
    // Two descriptors on one pty compete for the same input, so the direct client has to go before
    // the answer is read through the link.
    s.leitung.reset();
    ueberLink.schreiben(lesenGrund);
    EXPECT_EQ(ueberLink.lesen().size(), 300);
    s.sim.stoppen();
    // exists() follows the link and is false for a dangling one too; only isSymLink() shows that
    // the link itself is gone.
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(SimLeitung, AuflegenNachAnfragen)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("quarn"));
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--hangup-after"), QStringLiteral("2"),
                     QStringLiteral("--link"), link});
    ASSERT_TRUE(s.bereit());
    EXPECT_EQ(s.anfragen(lesenGrund).size(), 300);
    EXPECT_EQ(s.anfragen(lesenEndgeraet).size(), 500);
    // Both answers were read in full before this, since aufgelegt() takes a waiting byte without a
    // hang-up as a sign that the line still lives.
    EXPECT_TRUE(s.leitung->aufgelegt(2000));
    EXPECT_TRUE(s.sim.warteAufMeldung(QStringLiteral("hangup after 2 requests")));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(s.sim.laeuft());
}

TEST(SimLeitung, VerschwindetUnbeantwortetUndLaesstDenLinkZurueck)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("quarn"));
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--turnaround-ms"), QStringLiteral("0"),
                     QStringLiteral("--vanish-at"), QStringLiteral("read terminal"), QStringLiteral("--link"), link});
    ASSERT_TRUE(s.bereit());
    EXPECT_EQ(s.anfragen(lesenGrund).size(), 300);
    EXPECT_TRUE(s.anfragen(lesenEndgeraet).isEmpty());
    EXPECT_TRUE(s.leitung->aufgelegt(2000));
    ASSERT_TRUE(s.sim.warteAufEnde());
    EXPECT_EQ(s.sim.meldungen().mid(1), (QStringList{QStringLiteral("read terminal"),
                                                     QStringLiteral("vanish at read terminal")}));
    // Unlike after a hang-up, the link stays but leads nowhere.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(link));
    // Not at the pty it was: the next simulator may get the same one.
    EXPECT_NE(QFileInfo(link).symLinkTarget(), s.sim.ptyPfad());
}

TEST(SimLeitung, StummeAnlageAntwortetNie)
{
    SimVerbindung s({QStringLiteral("--fast"), QStringLiteral("--silent")});
    ASSERT_TRUE(s.bereit());
    // With no first byte to start the quiet time, this read lasts the full 3000 ms.
    EXPECT_TRUE(s.anfragen(lesenGrund).isEmpty());
    EXPECT_TRUE(s.sim.warteAufMeldung(QStringLiteral("no answer (silent)")));
}

TEST(SimLeitung, LogHaeltEchtzeitUndEmpfangeneBytes)
{
    SimVerbindung s({QStringLiteral("--fast")});
    ASSERT_TRUE(s.bereit());
    s.anfragen(lesenGebuehren);
    EXPECT_GT(s.sim.startEchtzeitMs(), 1'600'000'000'000LL);
    const auto empfangen = s.sim.empfangeneBytes();
    ASSERT_EQ(empfangen.size(), 4);
    EXPECT_EQ(empfangen[1].wert, 0x06);
    EXPECT_EQ(s.sim.gesendeteBytes().size(), 224);
}

} // namespace
