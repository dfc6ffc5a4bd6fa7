/*
 * Checks how settings are read from and written to the ini file, and which ini file and data
 * directory the program picks. A table pairs an ini text with a reading function and the expected
 * value, and one parameterised test runs all its rows. The other tests write through Einstellungen
 * and read back through the same object, a second one or the raw bytes on disk. Each begins with a
 * TestHeim, which supplies the paths and has to outlive the objects working on them.
 */
#include "settings/Einstellungen.h"
#include "settings/ProgrammPfade.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The bytes are promoted to int on their way into the QVariant, so they compare equal to the plain
// numbers in the table.
QVariant Liste(const std::array<std::uint8_t, 4>& code)
{
    return QVariantList{code[0], code[1], code[2], code[3]};
}

// Holds the length of the file name instead of the name, so that a case can state the limit of 128
// as a number. The order is time, length, Mo-Fr, Sa-So, and the expected lists must keep to it.
QVariant Als(const Zeitpunkt& z)
{
    return QVariantList{z.Zeit, static_cast<int>(z.Datei.size()), z.MoFr, z.SaSo};
}

// One key as stored (or absent) and the value the program works with.
struct Fall
{
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters and digits.
    const char* name;
    QString ini;
    // Gets the settings as const, so a case can read but not write.
    std::function<QVariant(const Einstellungen&)> lesen;
    // A QVariant lets one table hold numbers, texts, points and lists. Lists compare element by
    // element, so length and order count too.
    QVariant erwartet;
};

// Blanks around the stored value are dropped, but its case is kept: "com2" stays "com2". A missing
// key reads as "COMx".
const auto kAnschluss = [](const Einstellungen& e) { return QVariant(e.Anschluss()); };
// Comma and point both serve as decimal sign. A value out of range is discarded, not cut to the
// limit: 9,99 is kept, while 12,50 and -1 give 0.
const auto kKosten = [](const Einstellungen& e) { return QVariant(e.Kosten()); };
// 10 is the lower limit as well as the value for text that is no number: 3 becomes 10, 30 stays.
const auto kTimeOut = [](const Einstellungen& e) { return QVariant(e.TimeOut()); };
// Unlike the costs, this value is moved to the nearest limit: 0 and -5 become 1, 61 becomes 60.
// Hexadecimal is read too, so 0x7FFFFFFF arrives as a huge number and also ends at 60.
const auto kWartezeit = [](const Einstellungen& e) { return QVariant(e.Wartezeit()); };
// Small values are seconds, large ones milliseconds from older files: 5 stays 5, 1000 becomes 1
// and 2500 becomes 3. The limits of 1 and 30 hold after the conversion, so 600000, which is 600
// seconds, gives 30. The key is found in any case.
const auto kStartWartezeit = [](const Einstellungen& e) { return QVariant(e.StartWartezeit()); };
// Eight hex digits in either case make four bytes, two digits each: 0a1B2c3D gives 0A, 1B, 2C, 3D.
// One wrong digit or a missing pair discards the whole code; no leading part is kept.
const auto kFreischaltcode = [](const Einstellungen& e) { return Liste(e.Freischaltcode()); };
// Row 3 without a section of its own gives the time 9999, no file and both boxes set, even when
// Zeitpunkt2 exists with other values.
const auto kZeitpunkt3 = [](const Einstellungen& e) { return Als(e.ZeitpunktLesen(3)); };

// Ten characters longer than the limit of 40 for names. It must stay above kFaelle, since objects
// of one source file are initialised in the order of their definition and the table reads this
// one.
const QString kFuenfzig = QString(50, u'N');

// Rows differ in what a missing key means, so each default needs its own "Fehlt" row. AlteKosten
// takes the 12,50 that Kosten refuses. FensterPosition fills single gaps: with only X stored, Y
// comes from the caller's default, giving (10, 380). Geraetepfad counts from zero where Windows
// counts from one, so COM3 becomes /dev/ttyS2, unless a stored entry, found in any case, names
// another device. COMx leads to no device.
const Fall kFaelle[] = {
    {"KostenMitKomma", "[Allgemein]\nKosten=0,12\n", kKosten, 0.12},
    {"KostenMitPunkt", "[Allgemein]\nKosten=0.12\n", kKosten, 0.12},
    {"KostenUeber999", "[Allgemein]\nKosten=12,50\n", kKosten, 0.0},
    {"KostenNegativ", "[Allgemein]\nKosten=-1\n", kKosten, 0.0},
    {"KostenObergrenze", "[Allgemein]\nKosten=9,99\n", kKosten, 9.99},
    {"KostenFehlt", "", kKosten, 0.0},
    {"AlteKosten", "[AlteKosten]\n23=12,50\n", [](const Einstellungen& e) { return QVariant(e.AlteKosten(23)); }, 12.5},
    {"AlteEinheiten", "[AlteEinheiten]\n28=0x10\n", [](const Einstellungen& e) { return QVariant(e.AlteEinheiten(28)); }, 16},
    {"TimeOutKlein", "[Allgemein]\nTimeOut=3\n", kTimeOut, 10},
    {"TimeOutGross", "[Allgemein]\nTimeOut=30\n", kTimeOut, 30},
    {"TimeOutKeineZahl", "[Allgemein]\nTimeOut=lang\n", kTimeOut, 10},
    {"AnschlussMitBlanks", "[Allgemein]\nAnschluß= COM2 \n", kAnschluss, QStringLiteral("COM2")},
    {"AnschlussKleinBleibt", "[Allgemein]\nAnschluß=com2\n", kAnschluss, QStringLiteral("com2")},
    {"AnschlussFehlt", "[Allgemein]\n", kAnschluss, QStringLiteral("COMx")},
    {"AktionDiagnoseWieGespeichert", "[Allgemein]\nAktionDiagnose=fensterzeigen\n",
     [](const Einstellungen& e) { return QVariant(e.AktionDiagnose()); }, QStringLiteral("fensterzeigen")},
    {"AktionDiagnoseFehlt", "", [](const Einstellungen& e) { return QVariant(e.AktionDiagnose()); },
     QStringLiteral("Akustisch")},
    {"DruckenMitRandFehlt", "", [](const Einstellungen& e) { return QVariant(e.DruckenMitRand()); }, true},
    {"DruckenMitRandNein", "[Allgemein]\nDruckenMitRand=Nein\n",
     [](const Einstellungen& e) { return QVariant(e.DruckenMitRand()); }, false},
    // Minutes become seconds at the caller: a value of any size must stay within an hour.
    {"WartezeitNull", "[Allgemein]\nWartezeit=0\n", kWartezeit, 1},
    {"WartezeitNegativ", "[Allgemein]\nWartezeit=-5\n", kWartezeit, 1},
    {"WartezeitStunde", "[Allgemein]\nWartezeit=60\n", kWartezeit, 60},
    {"WartezeitUeberStunde", "[Allgemein]\nWartezeit=61\n", kWartezeit, 60},
    {"WartezeitUeberlauf", "[Allgemein]\nWartezeit=0x7FFFFFFF\n", kWartezeit, 60},
    {"WartezeitFehlt", "", kWartezeit, 1},
    {"SchriftartFehlt", "", [](const Einstellungen& e) { return QVariant(e.Schriftart()); },
     QStringLiteral("MS Sans Serif")},
    {"StartWartezeitSekunden", "[Allgemein]\nStartwartezeit=5\n", kStartWartezeit, 5},
    {"StartWartezeitAndereSchreibung", "[Allgemein]\nSTARTWARTEZEIT=30\n", kStartWartezeit, 30},
    {"StartWartezeitAlteMillisekunden", "[Allgemein]\nStartwartezeit=2500\n", kStartWartezeit, 3},
    {"StartWartezeitAlteVorgabe", "[Allgemein]\nStartwartezeit=1000\n", kStartWartezeit, 1},
    {"StartWartezeitZuLang", "[Allgemein]\nStartwartezeit=600000\n", kStartWartezeit, 30},
    {"StartWartezeitFehlt", "", kStartWartezeit, 1},
    {"StartWartezeitNull", "[Allgemein]\nStartwartezeit=0\n", kStartWartezeit, 1},
    {"StartWartezeitNegativ", "[Allgemein]\nStartwartezeit=-4\n", kStartWartezeit, 1},
    {"FreischaltcodeGueltig", "[Allgemein]\nFreischaltcode=0a1B2c3D\n", kFreischaltcode,
     QVariantList{0x0A, 0x1B, 0x2C, 0x3D}},
    {"FreischaltcodeZuKurz", "[Allgemein]\nFreischaltcode=0a1B2c\n", kFreischaltcode, QVariantList{0, 0, 0, 0}},
    {"FreischaltcodeKeinHex", "[Allgemein]\nFreischaltcode=0a1B2c3G\n", kFreischaltcode, QVariantList{0, 0, 0, 0}},
    {"FreischaltcodeFehlt", "", kFreischaltcode, QVariantList{0, 0, 0, 0}},
    {"Zeitpunkt3Fehlt", "[Zeitpunkt2]\nZeit=0800\nMo-Fr=Nein\n", kZeitpunkt3,
     QVariantList{QStringLiteral("9999"), 0, true, true}},
    {"ZeitpunktDateiAuf128", "[Zeitpunkt3]\nZeit=0630\nDatei=" + QString(200, u'd') + "\nSa-So=Nein\n", kZeitpunkt3,
     QVariantList{QStringLiteral("0630"), 128, true, false}},
    {"BezeichnungAuf40", "[Bezeichnungen]\n21=" + kFuenfzig + "\n",
     [](const Einstellungen& e) { return QVariant(e.Bezeichnung(21)); }, QString(40, u'N')},
    {"KurzwahlNameAuf40", "[Kurzwahlen]\n301=" + kFuenfzig + "\n",
     [](const Einstellungen& e) { return QVariant(e.KurzwahlName(301)); }, QString(40, u'N')},
    {"KurzwahlRufnummerAuf20", "[Kurzwahlen-Rufnummer]\n360=" + QString(25, u'7') + "\n",
     [](const Einstellungen& e) { return QVariant(e.KurzwahlRufnummer(360)); }, QString(20, u'7')},
    {"SchriftartAuf40", "[Allgemein]\nSchriftart=" + kFuenfzig + "\n",
     [](const Einstellungen& e) { return QVariant(e.Schriftart()); }, QString(40, u'N')},
    {"WeckenFehlt", "", [](const Einstellungen& e) { return QVariantList{e.Wecken(25).Wecken, e.Wecken(25).Zeit}; },
     QVariantList{false, QStringLiteral("9999")}},
    {"FensterpositionGespeichert", "[Fenster]\nX-Position=10\n",
     [](const Einstellungen& e) { return QVariant(e.FensterPosition({321, 380})); }, QPoint(10, 380)},
    {"GeraetVorgabe", "", [](const Einstellungen& e) { return QVariant(e.Geraetepfad(QStringLiteral("COM3"))); },
     QStringLiteral("/dev/ttyS2")},
    {"GeraetGespeichert", "[Schnittstellen]\ncom1=/dev/ttyUSB0\n",
     [](const Einstellungen& e) { return QVariant(e.Geraetepfad(QStringLiteral("COM1"))); },
     QStringLiteral("/dev/ttyUSB0")},
    {"GeraetUngueltigerAnschluss", "",
     [](const Einstellungen& e) { return QVariant(e.Geraetepfad(QStringLiteral("COMx"))); }, QString()},
};

// Adds nothing to its base; TEST_P needs a fixture class of its own, whose name links the test
// with its instantiation below.
class EinstellungenLesen : public ::testing::TestWithParam<Fall>
{
};

TEST_P(EinstellungenLesen, WertWieErwartet)
{
    TestHeim heim;
    // Written before the object is made, so the result does not depend on whether the file is read
    // at construction or at the first access.
    heim.schreibeIni(GetParam().ini);
    const Einstellungen einstellungen(heim.iniDatei());
    EXPECT_EQ(GetParam().lesen(einstellungen), GetParam().erwartet);
}

// The last argument replaces the running index in the test names, so a failure reads
// WertWieErwartet/KostenMitKomma and leads straight to its row.
INSTANTIATE_TEST_SUITE_P(Schluessel, EinstellungenLesen, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// Put together here without asking ProgrammPfade, so the checks do not compare the program's
// answer with itself.
QString ZweiteIni(const TestHeim& heim)
{
    return heim.programmVerzeichnis() + QStringLiteral("/WinQuarn.INI");
}

TEST(EinstellungenOrt, ErsteDateiMitAnschlussGewinntUndBekommtAlleSchreibvorgaenge)
{
    TestHeim heim;
    heim.schreibeIni(QStringLiteral("[Allgemein]\nAnschluß=COM3\n"));
    QFile zweite(ZweiteIni(heim));
    ASSERT_TRUE(zweite.open(QIODevice::WriteOnly));
    // Raw bytes, as the file is stored in the Windows code page: \xDF is the ß of the key.
    zweite.write("[Allgemein]\r\nAnschlu\xDF=COM1\r\n");
    zweite.close();

    // Stops the test if the wrong file was chosen, because the steps below write to it.
    ASSERT_EQ(Einstellungen::IniDateinameBestimmen(), heim.iniDatei());
    Einstellungen einstellungen(Einstellungen::IniDateinameBestimmen());
    EXPECT_EQ(einstellungen.Anschluss(), QStringLiteral("COM3"));
    einstellungen.WartezeitSchreiben(5);
    // A new object reads the value while the first still lives, so the write must be visible
    // outside that object at once.
    EXPECT_EQ(Einstellungen(heim.iniDatei()).Wartezeit(), 5);
    // 1 is the value for a missing key and shows that the 5 did not reach the second file.
    EXPECT_EQ(Einstellungen(ZweiteIni(heim)).Wartezeit(), 1);
}

TEST(EinstellungenOrt, OhneAnschlussGiltDieDateiImProgrammverzeichnis)
{
    TestHeim heim;
    // The first file exists and holds a setting, yet without the key Anschluß it is passed over.
    // Removing it below must not change the choice.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nWartezeit=7\n"));
    EXPECT_EQ(Einstellungen::IniDateinameBestimmen(), ZweiteIni(heim));
    QFile::remove(heim.iniDatei());
    EXPECT_EQ(Einstellungen::IniDateinameBestimmen(), ZweiteIni(heim));
    // The chosen file need not exist; the first write creates it there.
    Einstellungen(Einstellungen::IniDateinameBestimmen()).AnschlussSchreiben(QStringLiteral("COM2"));
    EXPECT_EQ(Einstellungen(ZweiteIni(heim)).Anschluss(), QStringLiteral("COM2"));
    // The write went to the chosen file alone and did not bring the removed one back.
    EXPECT_FALSE(QFile::exists(heim.iniDatei()));
}

TEST(EinstellungenSchreiben, WerteKommenSoZurueckWieGeschrieben)
{
    TestHeim heim;
    // Both keys already hold other values, so writing has to replace entries and not just add
    // them.
    heim.schreibeIni(QStringLiteral("[Allgemein]\nStartwartezeit=1000\n[Zeitpunkt4]\nZeit=1200\n"));
    Einstellungen e(heim.iniDatei());

    e.StartWartezeitSchreiben(12);
    e.AktionDiagnoseSchreiben(QStringLiteral("Akustisch und Fenster zeigen"));
    e.DruckenMitRandSchreiben(false);
    e.SchriftartSchreiben(QStringLiteral("Tahoma"));
    e.FensterPlatzSchreiben({-5, 700}, {640, 420});
    e.ZeitpunktSchreiben(4, {QStringLiteral("0645"), QStringLiteral("/home/x/Nacht.qrn"), false, true});
    // Writes the file name alone, with no section for row 6 beforehand; its time must then still
    // read as 9999.
    e.ZeitpunktDateiSchreiben(6, QStringLiteral("/home/x/Tag.qrn"));
    e.KurzwahlSchreiben(305, QStringLiteral("Müller"), QStringLiteral("0301234"));
    std::array<Weckauftrag, 8> wecker{};
    // Index 0 stands for extension 21, so this sets 23, and the last element belongs to 28.
    wecker[2] = {true, QStringLiteral("0645")};
    e.WeckenSchreiben(wecker);

    // These reads go through the object that wrote; what is really on disk is looked at further
    // down.
    EXPECT_EQ(e.StartWartezeit(), 12);
    EXPECT_EQ(e.AktionDiagnose(), QStringLiteral("Akustisch und Fenster zeigen"));
    EXPECT_FALSE(e.DruckenMitRand());
    EXPECT_EQ(e.Schriftart(), QStringLiteral("Tahoma"));
    // The default passed in differs from the written value, so the answer can only come from the
    // settings. The negative X must survive.
    EXPECT_EQ(e.FensterPosition({}), QPoint(-5, 700));
    EXPECT_EQ(e.FensterGroesse({}), QSize(640, 420));
    const Zeitpunkt z4 = e.ZeitpunktLesen(4);
    EXPECT_EQ(QVariantList({z4.Zeit, z4.Datei, z4.MoFr, z4.SaSo}),
              QVariantList({QStringLiteral("0645"), QStringLiteral("/home/x/Nacht.qrn"), false, true}));
    EXPECT_EQ(e.ZeitpunktLesen(6).Datei, QStringLiteral("/home/x/Tag.qrn"));
    EXPECT_EQ(e.ZeitpunktLesen(6).Zeit, QStringLiteral("9999"));
    EXPECT_EQ(e.KurzwahlName(305), QStringLiteral("Müller"));
    EXPECT_EQ(e.KurzwahlRufnummer(305), QStringLiteral("0301234"));
    EXPECT_TRUE(e.Wecken(23).Wecken);
    EXPECT_EQ(e.Wecken(23).Zeit, QStringLiteral("0645"));
    EXPECT_FALSE(e.Wecken(21).Wecken);

    // The old spelling of the key is replaced, not kept beside the new one.
    QFile f(heim.iniDatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // The search text leaves out the w, whose case differs between the two spellings, and so
    // counts both. Wartezeit would match as well, so this test must not write that key.
    EXPECT_EQ(inhalt.count("artezeit="), 1);
    // An element left untouched is written with 9999 and not omitted. The line ends in CR LF, as
    // Windows ini files do.
    EXPECT_TRUE(inhalt.contains("Nebenstelle 28, Zeit=9999\r\n"));
}

// Each row lands in its own section, its two boxes not swapped.
TEST(EinstellungenSchreiben, AlleZeitpunkteInIhreAbschnitte)
{
    TestHeim heim;
    Einstellungen e(heim.iniDatei());
    std::array<Zeitpunkt, 6> zeilen;
    // Times run from 0100 to 0600, padded to four digits. The boxes follow n % 2 and n % 3, so all
    // four combinations occur: none for 1 and 5, the first for 2 and 4, the second for 3, both for
    // 6.
    for (int n = 1; n <= 6; ++n)
        zeilen[std::size_t(n - 1)] = {QStringLiteral("%1").arg(n * 100, 4, 10, QLatin1Char('0')),
                                      QStringLiteral("/q/%1.qrn").arg(n), n % 2 == 0, n % 3 == 0};
    e.ZeitpunkteSchreiben(zeilen);

    for (int n = 1; n <= 6; ++n) {
        // Every row is read back only after all six are written, so one that overwrote another's
        // section would show.
        const Zeitpunkt z = e.ZeitpunktLesen(n);
        const Zeitpunkt& erwartet = zeilen[std::size_t(n - 1)];
        EXPECT_EQ(QVariantList({z.Zeit, z.Datei, z.MoFr, z.SaSo}),
                  QVariantList({erwartet.Zeit, erwartet.Datei, erwartet.MoFr, erwartet.SaSo}))
            << "Zeitpunkt" << n;
    }
}

TEST(ProgrammPfadeTest, DatenDateienNebenDerProgrammdateiOderImDatenverzeichnis)
{
    TestHeim heim;
    EXPECT_EQ(ProgrammPfade::ProgrammDatei(), heim.programmDatei());
    // The caller gives just the ending; the base name winquarn is added.
    EXPECT_EQ(ProgrammPfade::DatenDatei(QStringLiteral(".log")), heim.programmVerzeichnis() + QStringLiteral("/winquarn.log"));
    EXPECT_EQ(ProgrammPfade::ErsteIniDatei(), heim.iniDatei());
    EXPECT_EQ(ProgrammPfade::DebugProtokoll(), heim.zustandVerzeichnis() + QStringLiteral("/winquarn.debug"));

    // A program directory the user cannot write to (here: one that does not exist).
    qputenv("WINQUARN_PROGRAMMDATEI", "/nicht/vorhanden/winquarn");
    // The variable changed in the middle of the test, so ProgrammPfade must work out its paths
    // anew on each call and not keep the earlier answer.
    const QString daten = heim.pfad() + QStringLiteral("/data/WinQuarn");
    EXPECT_EQ(ProgrammPfade::ProgrammVerzeichnis(), daten);
    // The directory must be there once its path has been handed out, so that a caller can create
    // files in it.
    EXPECT_TRUE(QDir(daten).exists());
    // All files beside the program move together: data, ini and help file are looked for in the
    // same substitute directory.
    EXPECT_EQ(ProgrammPfade::DatenDatei(QStringLiteral(".dat")), daten + QStringLiteral("/winquarn.dat"));
    EXPECT_EQ(ProgrammPfade::ZweiteIniDatei(), daten + QStringLiteral("/WinQuarn.INI"));
    EXPECT_EQ(ProgrammPfade::HilfeDatei(), daten + QStringLiteral("/winquarn.html"));
}

} // namespace
