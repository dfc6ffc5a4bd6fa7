#include "FensterFixture.h"
#include "GeraeteBloecke.h"
#include "app/HauptFenster.h"
#include "views/Seiten.h"
#include "settings/IniDatei.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "schedule/Wecker.h"
#include "schedule/Zeitdienste.h"
#include "ui_HauptFenster.h"
#include "ui_TabVerbindungen.h"

#include "app/DiagnoseAnbindung.h"
#include "schedule/ZyklischesLesen.h"
#include "link/DiagnoseSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Nachrichten.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QAbstractItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray RahmenBytes(const Rahmen& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), 4);
}

// A message always travels as two frames, and the order matters for the comparisons.
void Anhaengen(QList<QByteArray>& frames, const Doppelrahmen& n)
{
    frames << RahmenBytes(n.erster) << RahmenBytes(n.zweiter);
}

// The same digits as Freischaltcode=12345678 in Starten, two to a byte; both have to be changed
// together.
const Freischaltcode Code{0x12, 0x34, 0x56, 0x78};

// Builds one eight-byte record as the device reports it in diagnostic mode; only the type and
// three values differ between the calls.
QByteArray Satz(int art, int p1, int p2, int p3)
{
    const char roh[] = {0x03, char(0xDD), char(art), char(p1), char(0x83), char(p2), char(p3), 0x00};
    // The length is given explicitly because the record contains zero bytes, at which a plain
    // string would end.
    return QByteArray(roh, sizeof roh);
}

// The real window on an in-memory line with a set clock; the pauses of the alarm and of
// the diagnostic switch are counted instead of waited.
class WeckerFenster : public FensterFixture
{
protected:
    // Lies before the alarm times used by most tests and at second 30, away from seconds 0 and 1
    // in which an idle tick also sends.
    WeckerFenster() { jetzt = QDateTime(QDate(2026, 12, 15), QTime(6, 0, 30)); }

    void Starten(const QString& wecken = {})
    {
        heim.schreibeIni(IniText(QStringLiteral("Freischaltcode=12345678"), QStringLiteral("[Wecken]\n") + wecken));
        Bauen();
        PausenUeberspringen();
        // Set between Bauen and Oeffnen, so that no pause is waited for in real time, not even
        // during the start.
        fenster->Zeit().Weckdienst().WarteSetzen([this](int ms) { pausen.append(ms); });
        Oeffnen();
    }

    void Lesen(int firmwareHaupt = 2, int firmwareNeben = 0)
    {
        // Hides the method of the base class and adds a pass through the event loop, so jobs that
        // waited for the end of the read have run when it returns.
        FensterFixture::Lesen(firmwareHaupt, firmwareNeben);
        QCoreApplication::processEvents();
    }

    // The frames one tick at the given time writes, and those of the jobs it lets start.
    QList<QByteArray> TickUm(const QTime& zeit, const QDate& datum = QDate(2026, 12, 15))
    {
        jetzt = QDateTime(datum, zeit);
        const qsizetype vorher = leitung->schreibvorgaenge().size();
        fenster->Takt().OnSekunde();
        // The jobs the tick lets start, and the ones that follow them on the line.
        for (int runde = 0; runde < 4; ++runde)
            QCoreApplication::processEvents();
        return leitung->schreibvorgaenge().mid(vorher);
    }

    // The ticks of the ringing after the one that started it.
    QList<QByteArray> Ausklingeln(const QTime& beginn)
    {
        QList<QByteArray> frames;
        // Starts at 1 because the tick that began the ringing has already been counted. The last
        // tick carries the frames that end it.
        for (int s = 1; s <= Wecker::kKlingelTakte; ++s)
            frames += TickUm(beginn.addSecs(s));
        return frames;
    }

    // How often the message went out, its two frames one after the other.
    int Gesendet(const Doppelrahmen& n) const
    {
        const QList<QByteArray>& frames = leitung->schreibvorgaenge();
        int anzahl = 0;
        // Only directly adjacent frames count as the message; each match adds 1. The index is
        // signed, so an empty list simply ends the loop.
        for (qsizetype i = 0; i + 1 < frames.size(); ++i)
            anzahl += frames[i] == RahmenBytes(n.erster) && frames[i + 1] == RahmenBytes(n.zweiter);
        return anzahl;
    }

    // The lengths in milliseconds the alarm asked to wait, in order.
    QList<int> pausen;
};

TEST_F(WeckerFenster, Nebenstelle23KlingeltZehnTakteLangInDerReihenfolgeDesGeraets)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    Lesen();
    QList<QByteArray> an;
    Anhaengen(an, Befehl::DiagnoseEin(Code));
    // The index counts from extension 21, so 23 is 2.
    Anhaengen(an, Befehl::Klingeln(2, true));
    EXPECT_EQ(TickUm(QTime(6, 45, 0)), an);
    EXPECT_FALSE(fenster->Form().LesenButton->isEnabled());

    // The ringing is a countdown: the ticks go on meanwhile and send nothing until it ends.
    for (int s = 1; s < Wecker::kKlingelTakte; ++s)
        EXPECT_TRUE(TickUm(QTime(6, 45, s)).isEmpty()) << s;
    // The line stays reserved through the silent ticks, so no other job can slip in before the
    // ringing is switched off.
    EXPECT_TRUE(fenster->Fuehrung().Belegt());
    QList<QByteArray> aus;
    Anhaengen(aus, Befehl::Klingeln(2, false));
    Anhaengen(aus, Befehl::DiagnoseAus);
    EXPECT_EQ(TickUm(QTime(6, 45, Wecker::kKlingelTakte)), aus);

    // One pause for each of the four messages: diagnostic mode on, ringing on, ringing off,
    // diagnostic mode off.
    EXPECT_EQ(pausen, QList<int>(4, Wecker::kNachrichtPauseMs));
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
    EXPECT_TRUE(fenster->Fuehrung().Frei());
    EXPECT_EQ(fenster->Fuehrung().Zustand(), pzRuhe);
    // Once a day: the rest of the minute brings no second ringing.
    EXPECT_TRUE(TickUm(QTime(6, 45, 30)).isEmpty());
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, true)), 1);
}

// Eight extensions at once take more than a second of frames at the device's pace. They go
// out beside the ticks: the clock moves on every second, and the ringing still lasts its
// ten seconds.
TEST_F(WeckerFenster, AchtNebenstellenKlingelnOhneDassDieUhrStehenBleibt)
{
    QString wecken;
    for (int n = 21; n <= 28; ++n)
        wecken += QStringLiteral("Nebenstelle %1=Ja\nNebenstelle %1, Zeit=0645\n").arg(n);
    Starten(wecken);
    Lesen();
    fenster->Sender().WarteSetzen({});
    fenster->Zeit().Weckdienst().WarteSetzen({});
    // The clock shows the time of day; a tick that reaches it draws it over midnight.
    const auto tick = [this](int sekunde) {
        fenster->Statuszeile().AktualisiereUhrzeit(QTime(0, 0));
        jetzt = QDateTime(QDate(2026, 12, 15), QTime(6, 45, sekunde));
        fenster->Takt().OnSekunde();
        return fenster->Statuszeile().PanelText(2) != QStringLiteral("00:00:00");
    };

    EXPECT_TRUE(tick(0));
    EXPECT_EQ(Gesendet(Befehl::Klingeln(7, true)), 0) << "the tick does not wait for the frames";
    EXPECT_TRUE(tick(1)) << "the clock stood still";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Gesendet(Befehl::Klingeln(7, true)) == 1; }, 10000));
    for (int s = 2; s < Wecker::kKlingelTakte; ++s)
        EXPECT_TRUE(tick(s)) << s;
    QCoreApplication::processEvents();
    EXPECT_EQ(Gesendet(Befehl::Klingeln(0, false)), 0) << "rang off before its ten seconds";
    EXPECT_TRUE(tick(Wecker::kKlingelTakte));
    ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->Fuehrung().Frei(); }, 10000));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Gesendet(Befehl::Klingeln(i, false)), 1) << i;
}

TEST_F(WeckerFenster, ZweiFaelligeNebenstellenKlingelnZusammen)
{
    Starten(QStringLiteral("Nebenstelle 21=Ja\nNebenstelle 21, Zeit=0645\n"
                           "Nebenstelle 28=Ja\nNebenstelle 28, Zeit=0645\n"
                           "Nebenstelle 24=Nein\nNebenstelle 24, Zeit=0645\n"));
    Lesen();
    QList<QByteArray> erwartet;
    // Diagnostic mode is switched on once for both extensions and off once at the end. 21 and 28
    // are the indexes 0 and 7; 24 has the same time but is set to Nein and stays silent.
    Anhaengen(erwartet, Befehl::DiagnoseEin(Code));
    Anhaengen(erwartet, Befehl::Klingeln(0, true));
    Anhaengen(erwartet, Befehl::Klingeln(7, true));
    EXPECT_EQ(TickUm(QTime(6, 45, 0)), erwartet);
    erwartet.clear();
    Anhaengen(erwartet, Befehl::Klingeln(0, false));
    Anhaengen(erwartet, Befehl::Klingeln(7, false));
    Anhaengen(erwartet, Befehl::DiagnoseAus);
    EXPECT_EQ(Ausklingeln(QTime(6, 45, 0)), erwartet);
}

TEST_F(WeckerFenster, OhneFaelligeNebenstelleNurDiagnoseEinUndAusZuDenSekundenNullUndEins)
{
    // 9999 is no time of day, so the extension is switched on but never due.
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=9999\n"));
    Lesen();
    QList<QByteArray> einAus;
    Anhaengen(einAus, Befehl::DiagnoseEin(Code));
    Anhaengen(einAus, Befehl::DiagnoseAus);
    // On and off go out within the same tick, in second 0 and again in second 1; from second 2 on
    // the line is quiet.
    for (const int sekunde : {0, 1})
        EXPECT_EQ(TickUm(QTime(9, 59, sekunde)), einAus);
    EXPECT_TRUE(TickUm(QTime(9, 59, 2)).isEmpty());
}

TEST_F(WeckerFenster, VorDemErstenVollstaendigenLesenKlingeltNichts)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    // The first read still runs.
    EXPECT_TRUE(TickUm(QTime(6, 45, 0)).isEmpty());
    // Firmware 1.92: the first read ends after the base block and never completes.
    leitung->empfangen(Grundblock(1, 92));
    QCoreApplication::processEvents();
    ASSERT_TRUE(fenster->Fuehrung().Frei());
    EXPECT_TRUE(TickUm(QTime(6, 45, 1)).isEmpty());
    EXPECT_TRUE(TickUm(QTime(6, 46, 0)).isEmpty());
    // A new time typed into the field must not get round the condition either.
    auto* zeit = fenster->findChild<QLineEdit*>(QStringLiteral("WeckzeitEdit23"));
    zeit->setText(QStringLiteral("06:47"));
    EXPECT_TRUE(TickUm(QTime(6, 47, 0)).isEmpty());
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, true)), 0);
}

TEST_F(WeckerFenster, FaelligWaehrendEinZyklischesLesenDieLeitungHaeltKlingeltEsDanachEinmal)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    Lesen();
    fenster->Form().ZyklischNeuLesen->setChecked(true);
    // With the counter at 1 the very next tick starts the cyclic read.
    fenster->Zyklus().ZyklusZaehlerSetzen(1);
    // The cyclic read comes first in the tick and holds the line over seconds 0 and 1.
    EXPECT_EQ(TickUm(QTime(6, 45, 0)), QList<QByteArray>{RahmenBytes(Befehl::GrundkonfigurationLesen)});
    EXPECT_TRUE(TickUm(QTime(6, 45, 1)).isEmpty());
    leitung->empfangen(Grundblock(2, 0));
    leitung->empfangen(Endgeraeteblock());
    // Taken before the last block, because that block frees the line and lets the waiting alarm
    // start without a further tick.
    const qsizetype vorher = leitung->schreibvorgaenge().size();
    leitung->empfangen(Gebuehrenblock());
    QCoreApplication::processEvents();
    QList<QByteArray> an;
    Anhaengen(an, Befehl::DiagnoseEin(Code));
    Anhaengen(an, Befehl::Klingeln(2, true));
    EXPECT_EQ(leitung->schreibvorgaenge().mid(vorher), an);
    Ausklingeln(QTime(6, 45, 2));
    // The next minute must not repeat the delayed alarm.
    TickUm(QTime(6, 46, 0));
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, true)), 1);
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, false)), 1);
}

TEST_F(WeckerFenster, ImDiagnosemodusKlingeltEsDarinUndEinAnrufWirdVerzeichnet)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    Lesen();
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    ASSERT_EQ(fenster->Fuehrung().Zustand(), pzDiagnose);

    // Diagnostic mode is already on, so only the ringing itself is sent.
    EXPECT_EQ(TickUm(QTime(6, 45, 0)), QList<QByteArray>({RahmenBytes(Befehl::Klingeln(2, true).erster),
                                                           RahmenBytes(Befehl::Klingeln(2, true).zweiter)}));
    // Extension 21 calls out while 23 rings; its reports are still records.
    EXPECT_EQ(fenster->Fuehrung().Zustand(), pzDiagnose);
    leitung->empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1));
    leitung->empfangen(Satz(5, 0, 0, 10) + Satz(5, 0, 0, 8) + Satz(2, 0, 0, 1));
    leitung->empfangen(Satz(2, 2, 0, 0));
    leitung->empfangen(Satz(2, 0, 0, 0));
    const QAbstractItemModel& liste = *fenster->Seiten().Verbindungen().VerbindungsListView->model();
    EXPECT_EQ(liste.rowCount(), 1);

    // The charge read of the call waits for the ringing, which ends inside diagnostic mode.
    QList<QByteArray> erwartet;
    // Charges are read outside diagnostic mode: first the ringing ends, then the mode is left,
    // then the request goes out.
    Anhaengen(erwartet, Befehl::Klingeln(2, false));
    Anhaengen(erwartet, Befehl::DiagnoseAus);
    erwartet << RahmenBytes(Befehl::GebuehrenLesen);
    EXPECT_EQ(Ausklingeln(QTime(6, 45, 0)), erwartet);
    const qsizetype vorher = leitung->schreibvorgaenge().size();
    leitung->empfangen(Gebuehrenblock());
    QCoreApplication::processEvents();
    QList<QByteArray> zurueck;
    // After the charge block the mode is switched on again, and column 4 of the call must be
    // filled.
    Anhaengen(zurueck, Befehl::DiagnoseEin(Code));
    EXPECT_EQ(leitung->schreibvorgaenge().mid(vorher), zurueck);
    EXPECT_EQ(fenster->Fuehrung().Zustand(), pzDiagnose);
    EXPECT_FALSE(liste.index(0, 4).data().toString().isEmpty());
    EXPECT_FALSE(fenster->Form().LesenButton->isEnabled());
    // No idle switch while the device is in diagnostic mode.
    EXPECT_TRUE(TickUm(QTime(6, 46, 0)).isEmpty());
}

// The clock's face in Berlin: forward from 02:00 to 03:00 on 29 March, back from 03:00 to
// 02:00 on 25 October; the alarm at 02:30 rings once on both days.
TEST_F(WeckerFenster, UmstellungDerSommerzeitLaesstDenWeckerGenauEinmalKlingeln)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0230\n"));
    Lesen();
    const QDate fruehling(2026, 3, 29);
    // These two ticks give the alarm a last time before the jump, from which it can see that 02:30
    // was passed over.
    TickUm(QTime(1, 59, 58), fruehling);
    TickUm(QTime(1, 59, 59), fruehling);
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, true)), 0);
    // The skipped minutes come right after the jump.
    TickUm(QTime(3, 0, 0), fruehling);
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, true)), 1);
    Ausklingeln(QTime(3, 0, 0));

    const QDate herbst(2026, 10, 25);
    // The same clock times run twice on purpose, once before and once after the clock goes back.
    // Fifteen ticks from 02:29:58 reach 02:30:12 and so cover the start and the whole ringing.
    for (const QTime beginn : {QTime(2, 29, 58), QTime(2, 29, 58)}) {
        for (int s = 0; s < 15; ++s)
            TickUm(beginn.addSecs(s), herbst);
        TickUm(QTime(2, 59, 59), herbst);
    }
    // One ringing in March and one in October.
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, true)), 2);
    EXPECT_EQ(Gesendet(Befehl::Klingeln(2, false)), 2);
}

TEST_F(WeckerFenster, SchreibfehlerMeldet36UndSendetWeiter)
{
    Starten(QStringLiteral("Nebenstelle 23=Ja\nNebenstelle 23, Zeit=0645\n"));
    Lesen();
    // From here on each write fails. The run must still count down to its end and release line and
    // button.
    leitung->setSchreibFehler(true);
    TickUm(QTime(6, 45, 0));
    EXPECT_EQ(fenster->Statuszeile().PanelText(0),
              StatusText(MeldungSchnittstelleSchreibenFehler, ArtFehler, QStringLiteral("COM2")));
    Ausklingeln(QTime(6, 45, 0));
    EXPECT_TRUE(fenster->Fuehrung().Frei());
    EXPECT_TRUE(fenster->Form().LesenButton->isEnabled());
}

TEST_F(WeckerFenster, EinstellungenErstNachDemErstenLesenGeschrieben)
{
    Starten();
    QFile ini(heim.iniDatei());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The raw bytes are kept, so even a rewrite with equal values in another form would be
    // noticed.
    const QByteArray vorher = ini.readAll();
    ini.close();

    auto* box = fenster->findChild<QCheckBox*>(QStringLiteral("WeckerCheckBox23"));
    auto* zeit = fenster->findChild<QLineEdit*>(QStringLiteral("WeckzeitEdit23"));
    // The controls are disabled while the first read runs; the program may still set them.
    box->setChecked(true);
    zeit->setText(QStringLiteral("06:45"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), vorher);
    ini.close();

    Lesen();
    zeit->setText(QStringLiteral("06:46"));
    // Opened only after the change, so it reads what is really in the file.
    const IniDatei datei(heim.iniDatei());
    // Changing one field writes all eight extensions. 23 also carries the tick set before the
    // read; the others get Nein and 9999.
    for (int n = 21; n <= 28; ++n) {
        const QString schluessel = QStringLiteral("Nebenstelle %1").arg(n);
        EXPECT_EQ(datei.LiesText(u"Wecken", schluessel, {}), n == 23 ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        EXPECT_EQ(datei.LiesText(u"Wecken", schluessel + QStringLiteral(", Zeit"), {}),
                  n == 23 ? QStringLiteral("0646") : QStringLiteral("9999"));
    }
}

} // namespace
