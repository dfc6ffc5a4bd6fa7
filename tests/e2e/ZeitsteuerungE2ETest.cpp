#include "GeplanteMinute.h"

#include <gtest/gtest.h>

namespace {

const QString NeueMSN = QStringLiteral("0307654321");

class ZeitsteuerungE2E : public GeplanteMinute
{};

// The same minute also wakes extension 23: the ringing holds the line, and the scheduled
// configuration follows once it is over.
TEST_F(ZeitsteuerungE2E, GespeicherteKonfigurationUndWeckrufZuIhrerMinute)
{
    ASSERT_TRUE(sim.starten());
    KonfigurationsAbbild abbild;
    ASSERT_TRUE(Lesen(abbild));
    ASSERT_NE(abbild.MSN(2), NeueMSN);
    abbild.MSNSetzen(2, NeueMSN);
    const QString datei = heim.pfad() + QStringLiteral("/abend.qrn");
    ASSERT_TRUE(Speichern(abbild, datei));
    EinstellungenSchreiben(datei);
    ASSERT_TRUE(ProgrammStarten({}));

    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("read charge"), 10000, 2));
    // About eight seconds to the minute, ten of ringing and six of transfer: on a loaded
    // machine, and under the sanitizers, that can take well over the sum.
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("end of transfer"), 60000)) << sim.meldungen().join('\n').toStdString();
    EXPECT_EQ(sim.meldungen(QStringLiteral("write base")).size(), 1);
    EXPECT_EQ(sim.meldungen(QStringLiteral("write record")).size(), 8);
    const QStringList meldungen = sim.meldungen();
    QStringList weckruf;
    for (const QString& m : meldungen)
        if (m.startsWith(QStringLiteral("diag ")) || m.startsWith(QStringLiteral("ring ")))
            weckruf.append(m);
    EXPECT_EQ(weckruf.mid(0, 4), (QStringList{QStringLiteral("diag on"), QStringLiteral("ring 23 on"),
                                              QStringLiteral("ring 23 off"), QStringLiteral("diag off")}));
    EXPECT_EQ(weckruf.count(QStringLiteral("ring 23 on")), 1);
    EXPECT_GT(meldungen.indexOf(QStringLiteral("write base")), meldungen.indexOf(QStringLiteral("ring 23 off")));
    programm.kill();
    programm.waitForFinished(5000);

    KonfigurationsAbbild danach;
    ASSERT_TRUE(Lesen(danach));
    EXPECT_EQ(danach.MSN(2), NeueMSN);
    EXPECT_EQ(sim.meldungen(QStringLiteral("write base")).size(), 1);
}

} // namespace
