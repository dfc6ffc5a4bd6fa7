/*
 * Tests the scheduled transfers of the main window by letting a simulated clock run past the time
 * set in a row and looking at what reached the line. A test starts the window with its settings on
 * disk, answers the first read, fills a row and then ticks through the seconds. Two results tell
 * whether a transfer happened: the end groups counted in the bytes written, and the first MSN of
 * the window's image, which carries the mark of the loaded file. The clock and the line are shared
 * by the helpers of a test, so the clock has to be set before the ticks that depend on it.
 */
#include "AbfrageAttrappe.h"
#include "Beispielanlage.h"
#include "FensterFixture.h"
#include "app/HauptFenster.h"
#include "link/Lesestart.h"
#include "settings/IniDatei.h"
#include "schedule/SekundenTakt.h"
#include "app/StatusZeile.h"
#include "schedule/Zeitdienste.h"
#include "views/Zeitfeld.h"

#include "app/DiagnoseAnbindung.h"
#include "app/KonfigurierAnbindung.h"
#include "views/Seiten.h"
#include "ui_HauptFenster.h"
#include "ui_TabVerbindungen.h"
#include "link/DiagnoseSequenz.h"
#include "link/KonfigurierSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/Nachrichten.h"
#include "link/Uebertragung.h"
#include "views/PasswortAbfrage.h"
#include "settings/PasswortSpeicher.h"
#include "model/KonfigurationsAbbild.h"
#include "resources/Meldungen.h"
#include "model/KonfigurationsDatei.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTableView>

#include <functional>

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// The length is given because the group contains zero bytes; without it the array would end after
// the first two bytes and match no group.
const QByteArray EndeGruppe("\x81\x0C\x00\x00", 4);

// Joins both frames into one run of 8 bytes in sending order, so that a message can be searched
// for in the bytes of the line.
QByteArray Bytes(const Doppelrahmen& n)
{
    return QByteArray(reinterpret_cast<const char*>(n.erster.data()), 4)
           + QByteArray(reinterpret_cast<const char*>(n.zweiter.data()), 4);
}

// Lays one diagnostic record out as two groups of four bytes: art and p1 go into the first, p2 and
// p3 into the second. Satz(5, 0, 0, 10) gives 03 DD 05 00 83 00 0A 00.
QByteArray Satz(int art, int p1, int p2, int p3)
{
    // The casts are required: an int parameter may not narrow to char inside braces, and 0xDD and
    // 0x83 do not fit where char is signed.
    const char roh[] = {0x03, char(0xDD), char(art), char(p1), char(0x83), char(p2), char(p3), 0x00};
    // The size comes from the array, since the record holds zero bytes and cannot be measured as a
    // string.
    return QByteArray(roh, sizeof roh);
}

// The password prompt of a scheduled transfer; while it is open the test lets time pass.
struct OffeneAbfrage final : PasswortAbfrage
{
    // Answers before it returns. The count goes up first and the answer comes last, so the code
    // run in between already sees this prompt counted while its caller still has no password.
    void Abfragen(Antwort a) override
    {
        ++gefragt;
        if (waehrendDessen)
            waehrendDessen();
        a(antwort);
    }
    // May stay empty; then the prompt is answered at once.
    std::function<void()> waehrendDessen;
    // Starts without a value, so a test that expects a transfer has to set the password before the
    // prompt opens.
    std::optional<QString> antwort;
    int gefragt = 0;
};

// The real window on an in-memory line with a set clock; the test plays the telephone
// system and drives the one-second timer tick by tick.
class ZeitsteuerungFenster : public FensterFixture
{
protected:
    // The tests set the clock they need; until then it shows no time at all.
    ZeitsteuerungFenster() { jetzt = QDateTime(); }

    // Writes the settings before the window is built, with the sections passed in added to the
    // base text. On return the first read is still open; a test ends it with Lesen or deliberately
    // leaves it running.
    void Starten(const QString& ini = {})
    {
        // A long answer time, so that a read left open does not run into its retry.
        heim.schreibeIni(IniText(QStringLiteral("TimeOut=1000"), ini));
        // The window has to exist before its pauses can be skipped, and they are skipped before it
        // opens.
        Bauen();
        PausenUeberspringen();
        Oeffnen();
    }

    // Hides the method of the base class and adds a round of events, so that work queued by the
    // end of the read is done before the test goes on. It also answers a later read that a test
    // has started.
    void Lesen()
    {
        FensterFixture::Lesen();
        QCoreApplication::processEvents();
    }

    // One tick per second from the clock's time on; what a tick started runs before the next.
    void Sekunden(int anzahl)
    {
        // The tick sees the present second and the clock moves on afterwards. From 07:29:58,
        // Sekunden(70) ticks at 07:29:58 up to 07:31:07 and leaves the clock at 07:31:08.
        for (int i = 0; i < anzahl; ++i) {
            fenster->Takt().OnSekunde();
            QCoreApplication::processEvents();
            // A second round, for work that was queued during the first one; it still belongs to
            // this second.
            QCoreApplication::processEvents();
            // The clock is a member, so a nested call from an open prompt moves it for the outer
            // loop as well.
            jetzt = jetzt.addSecs(1);
        }
    }

    // Finds a control by prefix and row number, as in EditUhrzeit1. The result is null if name or
    // type does not match the form.
    template <typename T> T* Element(const char* name, int n) const
    {
        return fenster->findChild<T*>(QString::fromLatin1(name) + QString::number(n));
    }

    // Sets the controls of row n without pressing the save button; the row takes effect from the
    // form alone.
    void ZeileSetzen(int n, const QString& feld, const QString& datei, bool moFr = true, bool saSo = true)
    {
        Element<QLineEdit>("EditUhrzeit", n)->setText(feld);
        Element<QLineEdit>("EditDateiname", n)->setText(datei);
        Element<QCheckBox>("MoFr", n)->setChecked(moFr);
        Element<QCheckBox>("SaSo", n)->setChecked(saSo);
    }

    // A saved configuration of the device read, with MSN 1 as its mark.
    QString Konfigurationsdatei(const QString& name, const QString& msn) const
    {
        // The file takes its number of lines and its firmware from the image in the window, so
        // that it suits the device the test plays.
        const KonfigurationsAbbild& gelesen = fenster->Abbild();
        KonfigurationsAbbild abbild = Beispielanlage(gelesen.AnzahlAnschluesse(), gelesen.FirmwareNummer());
        abbild.MSNSetzen(1, msn);
        const QString datei = heim.pfad() + QLatin1Char('/') + name;
        // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(KonfigurationsDateiSpeichern(datei, abbild).erfolgreich);
        return datei;
    }

    // Finished transfers: every message goes out in 4-byte groups, the end message last.
    int Uebertragungen() const
    {
        // Counts over everything the line has recorded since it was last cleared, so the number
        // includes transfers from earlier steps of the test.
        const QByteArray bytes = leitung->bytes();
        int anzahl = 0;
        // Steps by whole groups: the same four bytes lying across two neighbouring groups do not
        // count, and an incomplete group at the end is ignored.
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
            anzahl += bytes.mid(i, 4) == EndeGruppe ? 1 : 0;
        return anzahl;
    }

};

struct Fall
{
    // Becomes part of the test's name, so it may hold only letters and digits and must differ from
    // case to case.
    const char* name;
    const char* feld; // as typed into the masked field
    bool moFr;
    bool saSo;
    QDate tag;
    // Either 0 or 1: the test also derives from it whether the image must carry the file's mark.
    int uebertragungen;
};

class ZeitsteuerungZeile : public ZeitsteuerungFenster, public ::testing::WithParamInterface<Fall>
{
};

// 14.12.2026 is a Monday.
TEST_P(ZeitsteuerungZeile, LaedtUndKonfiguriertNurZurPassendenMinuteEinmal)
{
    const Fall fall = GetParam();
    Starten();
    Lesen();
    const QString datei = Konfigurationsdatei(QStringLiteral("tag.qrn"), QStringLiteral("7777"));
    ZeileSetzen(1, QString::fromLatin1(fall.feld), datei, fall.moFr, fall.saSo);
    // Two seconds early, so that the 70 ticks cover the whole minute 07:30 and the start of the
    // next. A row that fired again within its minute would be counted twice.
    jetzt = QDateTime(fall.tag, QTime(7, 29, 58));

    Sekunden(70);
    EXPECT_EQ(Uebertragungen(), fall.uebertragungen);
    // Checks both directions: with no transfer expected, the file must not have been loaded into
    // the image either.
    EXPECT_EQ(fenster->Abbild().MSN(1) == QStringLiteral("7777"), fall.uebertragungen == 1);
}

// The dates run from Monday the 14th to Sunday the 20th, and each pair of day boxes is tried on a
// matching and a non-matching day. The last two cases have both boxes ticked and fail on the time
// alone: 99:99 never comes, and a blank first digit does not equal the 0 of 07:30.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ZeitsteuerungZeile,
    ::testing::Values(Fall{"MoFrAmMontag", "07:30", true, false, QDate(2026, 12, 14), 1},
                      Fall{"MoFrAmFreitag", "07:30", true, false, QDate(2026, 12, 18), 1},
                      Fall{"MoFrAmSamstag", "07:30", true, false, QDate(2026, 12, 19), 0},
                      Fall{"SaSoAmSonntag", "07:30", false, true, QDate(2026, 12, 20), 1},
                      Fall{"SaSoAmMittwoch", "07:30", false, true, QDate(2026, 12, 16), 0},
                      Fall{"KeinTag", "07:30", false, false, QDate(2026, 12, 14), 0},
                      Fall{"KeineZeit", "99:99", true, true, QDate(2026, 12, 14), 0},
                      Fall{"ErsteZifferLeer", " 7:30", true, true, QDate(2026, 12, 14), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The text keeps the blank and loses the colon. That is why the case ErsteZifferLeer above does
// not fire: " 730" is not "0730".
TEST_F(ZeitsteuerungFenster, LeereErsteZifferBleibtImFeldtextStehen)
{
    Starten();
    Element<QLineEdit>("EditUhrzeit", 1)->setText(QStringLiteral(" 7:30"));
    EXPECT_EQ(ZeitfeldText(*Element<QLineEdit>("EditUhrzeit", 1)), QStringLiteral(" 730"));
}

// Rows 2 and 5 fall due in the same second. One transfer goes out, with the file of row 5, and row
// 2 is not made up for in the following ticks.
TEST_F(ZeitsteuerungFenster, ZweiFaelligeZeilenLadenDieHoehere)
{
    Starten();
    Lesen();
    ZeileSetzen(2, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("zwei.qrn"), QStringLiteral("2222")));
    ZeileSetzen(5, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("fuenf.qrn"), QStringLiteral("5555")));
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 30, 0));
    Sekunden(3);
    EXPECT_EQ(Uebertragungen(), 1);
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("5555"));
}

TEST_F(ZeitsteuerungFenster, ZeileWaehrendDesErstenLesensEntfaellt)
{
    Starten();
    ZeileSetzen(1, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("frueh.qrn"), QStringLiteral("1111")));
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 29, 59));
    // Ticks from 07:29:59 to 07:30:59, so the row's minute is over before the first read is
    // answered.
    Sekunden(61);
    Lesen();
    ASSERT_TRUE(fenster->MessageHookAktiv());
    // A row that had merely been postponed would go out during these ticks.
    Sekunden(70);
    EXPECT_EQ(Uebertragungen(), 0);
    EXPECT_NE(fenster->Abbild().MSN(1), QStringLiteral("1111"));
}

TEST_F(ZeitsteuerungFenster, ZeileWaehrendEinesSpaeterenLesensFolgtDanachEinmal)
{
    Starten();
    Lesen();
    ZeileSetzen(1, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("spaet.qrn"), QStringLiteral("3333")));
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 29, 59));
    // Starts a second read that stays unanswered during the ticks below; the row falls due at the
    // second of them.
    fenster->Lesen().Starten();
    Sekunden(6);
    // Nothing loaded into the image while the read fills it, nothing sent into the read.
    EXPECT_NE(fenster->Abbild().MSN(1), QStringLiteral("3333"));
    EXPECT_EQ(Uebertragungen(), 0);

    Lesen();
    // The wait passes real time only, the set clock stands at 07:30:05. The 70 ticks further down
    // therefore still cover the rest of the row's minute and would show a repetition.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Uebertragungen() == 1; }, 10000));
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("3333"));
    Sekunden(70);
    EXPECT_EQ(Uebertragungen(), 1);
}

TEST_F(ZeitsteuerungFenster, FehlendeDateiMeldet32UndSendetNichts)
{
    Starten();
    Lesen();
    const QString datei = heim.pfad() + QStringLiteral("/fehlt.qrn");
    ZeileSetzen(1, QStringLiteral("07:30"), datei);
    // Taken after the read, so the comparison covers just what the two ticks send.
    const QByteArray vorher = leitung->bytes();
    // Past the seconds of the alarm check, which talks to the device every minute.
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 30, 5));
    Sekunden(2);
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungDateiOeffnenFehler, ArtFehler, datei));
    EXPECT_EQ(leitung->bytes(), vorher);
}

TEST_F(ZeitsteuerungFenster, DateiwahlSchreibtNurDateiIhrerZeile)
{
    Starten(QStringLiteral("[Zeitpunkt4]\nZeit=0900\n"));
    Lesen();
    const QString gewaehlt = QStringLiteral("/daten/nacht.qrn");
    // Replaces the file dialog by one that answers at once. The path is captured by copy, as the
    // function stays installed after this statement.
    fenster->Zeit().Steuerung().ZeitOpenDialogSetzen([gewaehlt](const QObject*, auto antwort) { antwort(gewaehlt); });
    // Changed in the form but not saved: the file choice must leave the stored 0900 as it is.
    Element<QLineEdit>("EditUhrzeit", 4)->setText(QStringLiteral("10:00"));
    QTest::mouseClick(Element<QPushButton>("ButtonDurchsuchen", 4), Qt::LeftButton);

    EXPECT_EQ(Element<QLineEdit>("EditDateiname", 4)->text(), gewaehlt);
    EXPECT_EQ(IniWert(QStringLiteral("Zeitpunkt4"), QStringLiteral("Datei")), gewaehlt);
    EXPECT_EQ(IniWert(QStringLiteral("Zeitpunkt4"), QStringLiteral("Zeit")), QStringLiteral("0900"));
    for (int n = 1; n <= 6; ++n) {
        if (n == 4)
            continue;
        // IniWert returns this text for a key that does not exist, so the other rows must not even
        // have been created with default values.
        for (const char* schluessel : {"Datei", "Zeit", "Mo-Fr", "Sa-So"})
            EXPECT_EQ(IniWert(QStringLiteral("Zeitpunkt%1").arg(n), QString::fromLatin1(schluessel)),
                      QStringLiteral("<fehlt>"));
    }

    // A cancelled choice changes nothing.
    fenster->Zeit().Steuerung().ZeitOpenDialogSetzen([](const QObject*, auto antwort) { antwort(QString()); });
    QTest::mouseClick(Element<QPushButton>("ButtonDurchsuchen", 4), Qt::LeftButton);
    // The empty answer stands for a cancelled dialog and must not overwrite the earlier choice.
    EXPECT_EQ(Element<QLineEdit>("EditDateiname", 4)->text(), gewaehlt);
}

TEST_F(ZeitsteuerungFenster, ZeitenSpeichernSchreibtAlleSchluesselAllerZeilen)
{
    Starten();
    Lesen();
    ZeileSetzen(3, QStringLiteral("12:15"), QStringLiteral("/daten/mittag.qrn"), false, true);
    QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("ZeitenSpeichern")), Qt::LeftButton);
    for (int n = 1; n <= 6; ++n) {
        const QString abschnitt = QStringLiteral("Zeitpunkt%1").arg(n);
        const bool drei = n == 3;
        EXPECT_EQ(IniWert(abschnitt, QStringLiteral("Zeit")), drei ? QStringLiteral("1215") : QStringLiteral("9999"));
        // An empty value is not the same as a missing key, which would read <fehlt>; the key has
        // to be written for rows without a file too.
        EXPECT_EQ(IniWert(abschnitt, QStringLiteral("Datei")), drei ? QStringLiteral("/daten/mittag.qrn") : QString());
        EXPECT_EQ(IniWert(abschnitt, QStringLiteral("Mo-Fr")), drei ? QStringLiteral("Nein") : QStringLiteral("Ja"));
        EXPECT_EQ(IniWert(abschnitt, QStringLiteral("Sa-So")), QStringLiteral("Ja"));
    }
}

TEST_F(ZeitsteuerungFenster, ZeileImDiagnosemodusVerlaesstIhnUndKehrtZurueck)
{
    Starten();
    Lesen();
    ZeileSetzen(1, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("nacht.qrn"), QStringLiteral("4444")));
    SeiteAnklicken(Hauptseite::DiagnoseModus);
    ASSERT_EQ(fenster->Fuehrung().Zustand(), pzDiagnose);
    // Drops the frames of the read and of entering diagnostic mode, so that the recording starts
    // with what the row sends.
    leitung->vergessen();

    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 30, 0));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // The condition drives the clock itself: each poll is one more tick, until the
            // transfer is out and diagnostic mode is back.
            Sekunden(1);
            return Uebertragungen() == 1 && fenster->Fuehrung().Zustand() == pzDiagnose;
        },
        10000));
    const QByteArray bytes = leitung->bytes();
    const Freischaltcode code{};
    EXPECT_TRUE(bytes.startsWith(Bytes(Befehl::DiagnoseAus)));
    EXPECT_TRUE(bytes.endsWith(Bytes(Befehl::DiagnoseEin(code))));
    // Exactly one switch-off: the alarm check at seconds 0 and 1 must not add a switch of its own
    // to the row's.
    EXPECT_EQ(bytes.count(Bytes(Befehl::DiagnoseAus)), 1);
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("4444"));

    // The next call is recorded as before.
    leitung->empfangen(Satz(4, 0, 0, 1) + Satz(2, 2, 0, 1) + Satz(5, 0, 0, 10) + Satz(5, 0, 0, 8)
                       + Satz(2, 0, 0, 1) + Satz(2, 2, 0, 0));
    // The six records describe a single call, so they make one line in the list.
    EXPECT_EQ(fenster->Seiten().Verbindungen().VerbindungsListView->model()->rowCount(), 1);
    EXPECT_FALSE(fenster->Form().LesenButton->isEnabled());
}

TEST_F(ZeitsteuerungFenster, ZeileDieSechzehnMinutenAufDieLeitungWartetEntfaelltMitMeldung)
{
    Starten();
    Lesen();
    const QString datei = Konfigurationsdatei(QStringLiteral("spaet.qrn"), QStringLiteral("6666"));
    ZeileSetzen(1, QStringLiteral("07:30"), datei);
    // Stands for another user of the line. The line is held and released by the address of its
    // owner, so the same object must be passed to both calls.
    QObject andere;
    ASSERT_TRUE(fenster->Fuehrung().Belegen(&andere));
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 29, 59));
    // 840 ticks, the last at 07:43:58: the row is still waiting and nothing has been noted.
    Sekunden(14 * 60);
    EXPECT_TRUE(leitung->vermerke().isEmpty());
    // 120 more, up to 07:45:58. The row must be given up within these two minutes, before sixteen
    // full minutes have passed since 07:30.
    Sekunden(2 * 60);
    const QString meldung = Meldung(MeldungZeitsteuerungVerfallen, datei);
    EXPECT_EQ(fenster->Statuszeile().PanelText(0), StatusText(MeldungZeitsteuerungVerfallen, ArtFehler, datei));
    // Comparing the whole list also shows that the message is noted once and not again at each
    // further tick.
    EXPECT_EQ(leitung->vermerke(), QStringList{meldung});

    fenster->Fuehrung().Freigeben(&andere);
    // The line is free again, but a row that was given up must not come back.
    Sekunden(3);
    EXPECT_EQ(Uebertragungen(), 0);
    EXPECT_NE(fenster->Abbild().MSN(1), QStringLiteral("6666"));
}

TEST_F(ZeitsteuerungFenster, OffenePasswortabfrageHaeltWederLeitungNochWecker)
{
    // The temporary object writes its value when it is destroyed at the end of the statement, so
    // the password is on disk before the window is built.
    QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).setValue(QStringLiteral("Paßwort"),
                                                                           QStringLiteral("geheim"));
    Starten(QStringLiteral("[Wecken]\nNebenstelle 23=Ja\nNebenstelle 23, Zeit=0731\n"));
    Lesen();
    OffeneAbfrage abfrage;
    fenster->Konfigurieren().PasswortAbfrageSetzen(abfrage);
    ZeileSetzen(1, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("tag.qrn"), QStringLiteral("8888")));
    const Freischaltcode code{};
    int klingelnWaehrendDerAbfrage = 0;
    abfrage.antwort = QStringLiteral("geheim");
    // Runs inside the prompt, before its answer. The 61 ticks start in minute 07:30 and reach the
    // alarm at 07:31.
    abfrage.waehrendDessen = [&] {
        // The user takes his time; the alarm of the next minute rings meanwhile.
        Sekunden(61);
        klingelnWaehrendDerAbfrage = int(leitung->bytes().count(Bytes(Befehl::Klingeln(2, true))));
    };
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 30, 0));
    Sekunden(1);
    // Asked once no sequence pauses further up: it would hold that one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return abfrage.gefragt == 1; }, 5000));
    EXPECT_EQ(klingelnWaehrendDerAbfrage, 1);
    // The transfer waits for the ringing, then goes out once.
    Sekunden(12);
    // The twelve ticks outlast the ringing, which holds the line and so delays the transfer.
    EXPECT_EQ(Uebertragungen(), 1);
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("8888"));
    EXPECT_EQ(leitung->bytes().count(Bytes(Befehl::DiagnoseEin(code))) > 0, true);
}

// A row falls due while the user's own transfer runs: its prompt opens only after the
// transfer's last byte, never between two of its records.
TEST_F(ZeitsteuerungFenster, PasswortabfrageEinerZeileOeffnetErstNachDerLaufendenUebertragung)
{
    QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).setValue(QStringLiteral("Paßwort"),
                                                                           QStringLiteral("geheim"));
    Starten();
    FensterFixture::Lesen(2, 0, 3);
    QCoreApplication::processEvents();
    OffeneAbfrage abfrage;
    abfrage.antwort = QStringLiteral("geheim");
    // One entry for each prompt: whether the line was free at that moment, and how many transfers
    // had been completed.
    QList<bool> freiBeimFragen;
    QList<int> uebertragungenBeimFragen;
    abfrage.waehrendDessen = [&] {
        freiBeimFragen << fenster->Fuehrung().Frei();
        uebertragungenBeimFragen << Uebertragungen();
    };
    fenster->Konfigurieren().PasswortAbfrageSetzen(abfrage);
    ZeileSetzen(1, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("tag.qrn"), QStringLiteral("8888")));
    // The real pacing: the transfer runs beside the ticks.
    fenster->Sender().WarteSetzen({});
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 29, 59));
    // Brings up the first prompt, which is answered at once, so the user's transfer is already on
    // its way when the call returns.
    fenster->Konfigurieren().Sequenz().OnSchreibenClick();
    ASSERT_FALSE(fenster->Fuehrung().Frei()) << "the user's transfer runs";
    // Ticks at 07:29:59 and 07:30:00: the row falls due in the middle of the user's transfer.
    Sekunden(2);
    EXPECT_EQ(abfrage.gefragt, 1) << "the row's prompt waits for the transfer";
    ASSERT_TRUE(QTest::qWaitFor([&] { return abfrage.gefragt == 2; }, 20000));
    EXPECT_EQ(freiBeimFragen, (QList<bool>{true, true}));
    EXPECT_EQ(uebertragungenBeimFragen, (QList<int>{0, 1})) << "asked after the end message";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Uebertragungen() == 2 && fenster->Fuehrung().Frei(); }, 20000));
    EXPECT_EQ(fenster->Abbild().MSN(1), QStringLiteral("8888"));
}

// Both prompts share one dialog: a row due while the user types keeps out of it, and its
// own prompt follows the user's.
TEST_F(ZeitsteuerungFenster, ZeileWaehrendDerAbfrageDesBenutzersWartetUndWirdDanachGefragt)
{
    QSettings(PasswortSpeicher::Datei(), QSettings::NativeFormat).setValue(QStringLiteral("Paßwort"),
                                                                           QStringLiteral("geheim"));
    Starten();
    Lesen();
    AbfrageAttrappe abfrage;
    // The prompt stays open until the test closes it, unlike OffeneAbfrage, which answers within
    // the call.
    abfrage.offenLassen = true;
    fenster->Konfigurieren().PasswortAbfrageSetzen(abfrage);
    ZeileSetzen(1, QStringLiteral("07:30"), Konfigurationsdatei(QStringLiteral("tag.qrn"), QStringLiteral("8888")));
    jetzt = QDateTime(QDate(2026, 12, 15), QTime(7, 29, 59));
    fenster->Konfigurieren().Sequenz().OnSchreibenClick();
    ASSERT_TRUE(abfrage.Offen());
    // The row falls due at the second of these ticks, while the user's prompt is open.
    Sekunden(3);
    EXPECT_EQ(abfrage.gefragt, 1) << "the open prompt is not opened anew";
    abfrage.Schliessen(QStringLiteral("geheim"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return abfrage.gefragt == 2; }, 5000));
    EXPECT_EQ(Uebertragungen(), 1) << "the user's transfer went first";
    // No value means cancelled, in contrast to an empty password.
    abfrage.Schliessen(std::nullopt);
    Sekunden(1);
    EXPECT_EQ(Uebertragungen(), 1);
    EXPECT_TRUE(leitung->vermerke().contains(Meldung(MeldungZeitsteuerungOhnePasswort, Element<QLineEdit>("EditDateiname", 1)->text())))
        << "a cancelled row is given up where the user can find it";
    EXPECT_EQ(StatusTextZerlegen(Meldetext()).text, Meldung(MeldungZeitsteuerungOhnePasswort, Element<QLineEdit>("EditDateiname", 1)->text()));
}

// Files may grow by a few bytes only while it lives, so that every replacement fails.
class Dateigroesse
{
public:
    Dateigroesse()
    {
        // Without this, the first write beyond the limit would end the process; with the signal
        // ignored the write just returns an error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &alt_);
        // Copies the old limits so that the hard one stays untouched. Only the soft limit is
        // lowered, which an ordinary process may raise again afterwards.
        rlimit grenze = alt_;
        // In bytes per file and valid for the whole process, test output into a file included, so
        // an object should live no longer than the action it is meant to disturb.
        grenze.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~Dateigroesse()
    {
        // The limit goes first: were the signal restored before it, a write in between could end
        // the process.
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit alt_{};
};

TEST_F(ZeitsteuerungFenster, AbgelehntesSpeichernMeldetUndLaesstDieDateiStehen)
{
    Starten(QStringLiteral("[Zeitpunkt1]\nZeit=0800\n"));
    Lesen();
    QFile ini(heim.iniDatei());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The content before the attempt, to be compared byte by byte at the end.
    const QByteArray vorher = ini.readAll();
    ini.close();
    QSignalSpy fehler(&fenster->Zeit(), &Zeitdienste::einstellungsFehler);
    ZeileSetzen(1, QStringLiteral("09:00"), QStringLiteral("/daten/neu.qrn"));
    {
        // The block confines the limit to the click, so that it is lifted before the results are
        // checked.
        const Dateigroesse grenze;
        QTest::mouseClick(fenster->findChild<QPushButton*>(QStringLiteral("ZeitenSpeichern")), Qt::LeftButton);
    }
    // ASSERT, because the next line takes the first entry and there must be one. A single failed
    // save is reported once, not once per row.
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_EQ(fehler.front().front().toString(), QStringLiteral("Kann nicht nach %1 schreiben").arg(heim.iniDatei()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The old settings survive in full: neither a shortened file nor a part of the new row is left
    // behind.
    EXPECT_EQ(ini.readAll(), vorher);
}

} // namespace
