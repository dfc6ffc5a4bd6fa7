/*
 * Runs the headless recorder as a separate process against the simulated telephone system, once
 * without and once with a stored password. The device's configuration is read, one MSN is changed
 * and the result saved as the file of the scheduled row before the recorder starts. The test then
 * follows two records, the JSON events on the recorder's standard output and the simulator's
 * message log, and finally reads the device again to see whether the change arrived.
 */
#include "GeplanteMinute.h"
#include "ProgrammLauf.h"

#include "settings/PasswortSpeicher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString NeueMSN = QStringLiteral("0307654321");

// The recorder rings and sends the rows of the time control as the window does, from the
// same settings; with a password set, nobody is there to type it, and the row is reported
// instead of sent.
class AufzeichnenZeitdiensteE2E : public GeplanteMinute, public ::testing::WithParamInterface<bool>
{
protected:
    bool RecorderStarten()
    {
        QProcessEnvironment umgebung = OhneSitzung();
        umgebung.insert(QStringLiteral("WINQUARN_UHR_VERSATZ"), QString::number(versatz));
        programm.setProcessEnvironment(umgebung);
        // Only standard error is passed through; standard output stays with the test, which parses
        // the events from it.
        programm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programm.start(QStringLiteral(WINQUARNCTL_BIN), {QStringLiteral("aufzeichnen"), QStringLiteral("--json")});
        return programm.waitForStarted(5000);
    }

    // The first event of that kind printed so far, empty when none has come.
    QJsonObject Ereignis(const QString& art)
    {
        // Whole lines only, so a half-received event stays buffered for the next call. Parsed
        // events are kept, so one that arrived during a wait for another kind is still found
        // later.
        while (programm.canReadLine())
            ereignisse.append(QJsonDocument::fromJson(programm.readLine()).object());
        for (const QJsonObject& e : ereignisse)
            if (e[QStringLiteral("ereignis")].toString() == art)
                return e;
        return {};
    }

    bool WarteAuf(const QString& art, int ms)
    {
        const QDeadlineTimer frist(ms);
        while (Ereignis(art).isEmpty()) {
            if (frist.hasExpired())
                return false;
            // QProcess takes in the recorder's output while events are processed; without this,
            // canReadLine() would stay false and the wait would run out.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
        }
        return true;
    }

    QList<QJsonObject> ereignisse;
};

TEST_P(AufzeichnenZeitdiensteE2E, WeckrufUndZeitsteuerungImDiagnosemodus)
{
    const bool passwort = GetParam();
    if (passwort) {
        ASSERT_TRUE(PasswortSpeicher().Speichern(QStringLiteral("geheim")));
    }
    ASSERT_TRUE(sim.starten());
    KonfigurationsAbbild abbild;
    ASSERT_TRUE(Lesen(abbild));
    const QString alteMSN = abbild.MSN(2);
    // If both numbers were equal, the last check could not tell a transfer from none.
    ASSERT_NE(alteMSN, NeueMSN);
    abbild.MSNSetzen(2, NeueMSN);
    const QString datei = heim.pfad() + QStringLiteral("/abend.qrn");
    ASSERT_TRUE(Speichern(abbild, datei));
    EinstellungenSchreiben(datei);
    ASSERT_TRUE(RecorderStarten());

    ASSERT_TRUE(WarteAuf(QStringLiteral("bereit"), 15000));
    ASSERT_TRUE(WarteAuf(QStringLiteral("alarm"), 40000)) << sim.meldungen().join('\n').toStdString();
    EXPECT_EQ(Ereignis(QStringLiteral("alarm"))[QStringLiteral("text")].toString(),
              QStringLiteral("Nebenstelle 23 klingelt"));
    ASSERT_TRUE(WarteAuf(QStringLiteral("zeitsteuerung"), 60000)) << sim.meldungen().join('\n').toStdString();
    const QString text = Ereignis(QStringLiteral("zeitsteuerung"))[QStringLiteral("text")].toString();
    EXPECT_TRUE(text.startsWith(datei + (passwort ? QStringLiteral(" nicht übertragen") : QStringLiteral(" übertragen"))))
        << text.toStdString();
    // Covers only the events printed up to this point.
    EXPECT_TRUE(Ereignis(QStringLiteral("fehler")).isEmpty());

    // The ringing within diagnostic mode, which is left only for the transfer after it.
    ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("ring 23 off"), 30000));
    QStringList weckruf;
    for (const QString& m : sim.meldungen())
        if (m.startsWith(QStringLiteral("diag ")) || m.startsWith(QStringLiteral("ring ")))
            weckruf.append(m);
    // Just the first three entries are compared, because without a password the transfer adds
    // further mode changes behind them.
    EXPECT_EQ(weckruf.mid(0, 3), (QStringList{QStringLiteral("diag on"), QStringLiteral("ring 23 on"),
                                              QStringLiteral("ring 23 off")}));
    EXPECT_EQ(weckruf.count(QStringLiteral("ring 23 on")), 1);
    EXPECT_EQ(sim.meldungen(QStringLiteral("write base")).size(), passwort ? 0 : 1);
    if (!passwort) {
        // Waits for the second "diag on", the first being from the start. With a password nothing
        // is written, so no second one is awaited.
        ASSERT_TRUE(sim.warteAufMeldung(QStringLiteral("diag on"), 20000, 2)) << "recording again after the transfer";
    }

    programm.terminate();
    ASSERT_TRUE(programm.waitForFinished(20000));
    EXPECT_EQ(programm.exitCode(), 0);
    KonfigurationsAbbild danach;
    ASSERT_TRUE(Lesen(danach));
    // The device itself is the proof: the old MSN with a password, the new one without.
    EXPECT_EQ(danach.MSN(2), passwort ? alteMSN : NeueMSN);
}

INSTANTIATE_TEST_SUITE_P(Passwort, AufzeichnenZeitdiensteE2E, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MitPasswort" : "OhnePasswort"; });

} // namespace
