/*
 * Checks reading and writing of INI files on real files in a temporary directory, comparing raw
 * bytes as well as parsed values. A test usually puts bytes on disk with Ablegen, opens an
 * IniDatei on the same path, reads or writes through it, and looks at the outcome with Inhalt.
 * Bytes are compared because encoding, line ends and untouched lines must survive a write. The
 * parameterised test at the end blocks writing in several ways; its block has to be lifted before
 * the file is inspected.
 */
#include "Dateirechte.h"
#include "settings/IniDatei.h"
#include "charges/Warnregeln.h"
#include "charges/Zielarten.h"
#include "model/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Each test runs on a fixture object of its own, so dir_ starts empty and is removed with its
// content afterwards. A test that does not call Ablegen begins without a file and so covers its
// creation by the first write.
class IniDateiTest : public ::testing::Test
{
protected:
    QString Pfad() const { return dir_.filePath(QStringLiteral("WinQuarn.INI")); }

    // Replaces the file with exactly these bytes, since without the text flag no line end is
    // translated. A failing ASSERT_TRUE leaves only this helper, not the calling test. The file is
    // closed, and so flushed, on return.
    void Ablegen(const QByteArray& bytes) const
    {
        QFile f(Pfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that cannot be opened gives the same empty array as an empty file, so only a
    // comparison with non-empty bytes reveals the difference.
    QByteArray Inhalt() const
    {
        QFile f(Pfad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(IniDateiTest, NamenOhneRuecksichtAufGrossKleinUndWerteOhneRaender)
{
    Ablegen("[allgemein]\r\n  STARTWARTEZEIT =  7 \r\nLeer=\r\n");
    const IniDatei ini(Pfad());
    EXPECT_EQ(ini.LiesZahl(u"Allgemein", u"Startwartezeit", 1), 7);
    // A key with nothing after the equals sign gives an empty text. The default "x" comes back
    // only when the key or the section is missing.
    EXPECT_EQ(ini.LiesText(u"ALLGEMEIN", u"leer", QStringLiteral("x")), QString());
    EXPECT_EQ(ini.LiesText(u"Allgemein", u"Fehlt", QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(ini.LiesText(u"Anderer", u"Startwartezeit", QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(IniDateiTest, ZahlenJaNeinUndBetraege)
{
    Ablegen("[A]\r\nDez=-42\r\nHex=0x1F\r\nHEXGROSS=0XfF\r\nNurPraefix=0x\r\nMitText=12abc\r\n"
            "Ja1=ja\r\nJa2=JA\r\nNein1=Jawohl\r\nNein2=Nein\r\n"
            "B1=0,12\r\nB2=0.12\r\nB3=1,5,0\r\nB4=12345678,91\r\nB5=nan\r\nB6=abc\r\n");
    const IniDatei ini(Pfad());
    EXPECT_EQ(ini.LiesZahl(u"A", u"Dez", 0), -42);
    // 0x1F is 1 * 16 + 15 = 31, and the prefix and digits may mix upper and lower case. A bare
    // prefix, or digits followed by letters, is not read in part: both give the default 9 instead
    // of 0 or 12.
    EXPECT_EQ(ini.LiesZahl(u"A", u"Hex", 0), 31);
    EXPECT_EQ(ini.LiesZahl(u"A", u"HexGross", 0), 255);
    EXPECT_EQ(ini.LiesZahl(u"A", u"NurPraefix", 9), 9);
    EXPECT_EQ(ini.LiesZahl(u"A", u"MitText", 9), 9);
    EXPECT_TRUE(ini.LiesJaNein(u"A", u"Ja1", false));
    EXPECT_TRUE(ini.LiesJaNein(u"A", u"Ja2", false));
    // The whole word has to match: Jawohl begins with ja and still reads as false, even against
    // the default true.
    EXPECT_FALSE(ini.LiesJaNein(u"A", u"Nein1", true));
    EXPECT_FALSE(ini.LiesJaNein(u"A", u"Nein2", true));
    EXPECT_TRUE(ini.LiesJaNein(u"A", u"Fehlt", true));
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"B1"), 0.12);
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"B2"), 0.12);
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"B3"), 0.0);       // "1.5,0" is no number
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"B4"), 12345678.9); // cut to ten characters
    // Number parsers commonly accept "nan" as a valid double, so it has a case of its own: it has
    // to end as 0.0 like other text that is no amount.
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"B5"), 0.0);
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"B6"), 0.0);
    EXPECT_DOUBLE_EQ(ini.LiesBetrag(u"A", u"Fehlt"), 0.0);
}

// The sections whose keys are not known in advance: every entry of the first section of
// the name up to the next section, comments and lines without "=" left out, the first of
// keys that differ in case; what the charge report makes of them.
TEST_F(IniDateiTest, AbschnittAlsGanzes)
{
    // The same section name appears twice in different case, with 0170 only in the second, and
    // nachts repeats NACHTS with another time span. Merging sections or letting the later key win
    // would therefore change the maps below.
    Ablegen("[Zielarten]\r\n; eigene Vorwahlen\r\n 0180 = Fern \r\n0049=Fern\r\n0900=Ausland\r\n"
            "kein Eintrag\r\n\r\n"
            "[Warnungen]\r\nVorwahlen=0190;00\r\nNACHTS=22:00-06:00\r\nKosten ab=5,00\r\nnachts=08:00-09:00\r\n"
            "[Andere]\r\n0137=Ort\r\n"
            "[zielarten]\r\n0170=Ort\r\n");
    const IniDatei ini(Pfad());

    const QMap<QString, QString> zielarten = ini.LiesAbschnitt(u"ZIELARTEN");
    EXPECT_EQ(zielarten, (QMap<QString, QString>{{QStringLiteral("0180"), QStringLiteral("Fern")},
                                                 {QStringLiteral("0049"), QStringLiteral("Fern")},
                                                 {QStringLiteral("0900"), QStringLiteral("Ausland")}}));
    const Zielarten arten(zielarten);
    EXPECT_EQ(arten.Bestimmen(u"018012345"), Zielart::Fern);
    EXPECT_EQ(arten.Bestimmen(u"004989123"), Zielart::Fern);
    EXPECT_EQ(arten.Bestimmen(u"0170123"), Zielart::Mobil); // the second section does not count

    const QMap<QString, QString> warnungen = ini.LiesAbschnitt(u"Warnungen");
    // The key keeps the spelling of its first occurrence, and the blank inside "Kosten ab" stays,
    // because only the outer blanks are removed.
    EXPECT_EQ(warnungen, (QMap<QString, QString>{{QStringLiteral("Vorwahlen"), QStringLiteral("0190;00")},
                                                 {QStringLiteral("NACHTS"), QStringLiteral("22:00-06:00")},
                                                 {QStringLiteral("Kosten ab"), QStringLiteral("5,00")}}));
    const Warnregeln regeln(warnungen);
    // 0190123 begins with the listed prefix 0190 and warns even at noon. 0900123 begins with
    // neither 0190 nor 00, and noon lies outside 22:00-06:00, so nothing is reported.
    EXPECT_FALSE(regeln.BeimBeginn(u"0190123", QTime(12, 0), Zielart::Fern).isEmpty());
    EXPECT_TRUE(regeln.BeimBeginn(u"0900123", QTime(12, 0), Zielart::Sonder).isEmpty());
    // 23:30 falls into the span that runs over midnight. 8:30 would fall only into 08:00-09:00, so
    // silence there shows that the second nachts entry was dropped.
    EXPECT_FALSE(regeln.BeimBeginn(u"0891", QTime(23, 30), Zielart::Fern).isEmpty());
    EXPECT_TRUE(regeln.BeimBeginn(u"0891", QTime(8, 30), Zielart::Fern).isEmpty());
    EXPECT_FALSE(regeln.BeiGebuehren(501).isEmpty());

    EXPECT_TRUE(ini.LiesAbschnitt(u"Fehlt").isEmpty());
    // A file that does not exist reads like one without sections: the map is empty and nothing is
    // thrown.
    EXPECT_TRUE(IniDatei(dir_.filePath(QStringLiteral("fehlt.ini"))).LiesAbschnitt(u"Zielarten").isEmpty());
}

TEST_F(IniDateiTest, TexteHoechstens1023Zeichen)
{
    Ablegen("[A]\r\nLang=" + QByteArray(2000, 'x') + "\r\n");
    // An overlong value is cut, not replaced by the default. The text is plain ASCII, so this case
    // does not tell a limit in bytes from one in characters.
    EXPECT_EQ(IniDatei(Pfad()).LiesText(u"A", u"Lang", {}).size(), 1023);
}

TEST_F(IniDateiTest, Windows1252HinUndZurueck)
{
    IniDatei ini(Pfad());
    ini.SchreibeText(QStringLiteral("Allgemein"), QStringLiteral("Anschluß"), QStringLiteral("COM2"));
    ini.SchreibeText(QStringLiteral("Bezeichnungen"), QStringLiteral("21"), QStringLiteral("Büro € „Süd“"));
    // A new section is set off by an empty line, and no byte order mark is written. The literal is
    // split before "d" because a hex escape swallows every hex digit that follows it.
    EXPECT_EQ(Inhalt(), QByteArray("[Allgemein]\r\nAnschlu\xDF=COM2\r\n\r\n"
                                   "[Bezeichnungen]\r\n21=B\xFCro \x80 \x84S\xFC" "d\x93\r\n"));
    EXPECT_EQ(ini.LiesText(u"allgemein", u"ANSCHLUß", {}), QStringLiteral("COM2"));
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"21", {}), QStringLiteral("Büro € „Süd“"));

    QByteArray alleBytes;
    for (int b = 0; b < 256; ++b)
        alleBytes += static_cast<char>(b);
    // All 256 byte values must survive the round trip, including 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
    // to which the code page assigns no character. Otherwise decoding and encoding a file could
    // damage lines that a write merely carries along.
    EXPECT_EQ(Windows1252::Kodieren(Windows1252::Dekodieren(alleBytes)), alleBytes);
}

// A value the code page cannot hold turns the whole file into UTF-8: no character of the
// new value nor of the lines already there is lost, and the file stays UTF-8 afterwards.
TEST_F(IniDateiTest, WertAusserhalbVonWindows1252MachtDieDateiUtf8)
{
    // Single-byte umlauts and the euro sign stand in a comment, a key and a value, so the
    // conversion of each kind of line is covered.
    Ablegen("; Gr\xFC\xDF" "e\r\n[Allgemein]\r\nAnschlu\xDF=COM2\r\n[Bezeichnungen]\r\n21=B\xFCro \x80\r\n");
    IniDatei ini(Pfad());
    ini.SchreibeText(QStringLiteral("Bezeichnungen"), QStringLiteral("22"), QStringLiteral("Ωμέγα 日本"));
    EXPECT_EQ(Inhalt(), QByteArray("; Gr\xC3\xBC\xC3\x9F" "e\r\n[Allgemein]\r\nAnschlu\xC3\x9F=COM2\r\n"
                                   "[Bezeichnungen]\r\n21=B\xC3\xBCro \xE2\x82\xAC\r\n"
                                   "22=\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\x97\xA5\xE6\x9C\xAC\r\n"));
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"22", {}), QStringLiteral("Ωμέγα 日本"));
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"21", {}), QStringLiteral("Büro €"));
    EXPECT_EQ(ini.LiesText(u"Allgemein", u"Anschluß", {}), QStringLiteral("COM2"));

    // Küche alone would fit the code page, but the file now holds text that does not. A single
    // byte FC here would make the file invalid as UTF-8 and endanger the entry under 22.
    ini.SchreibeText(QStringLiteral("Bezeichnungen"), QStringLiteral("23"), QStringLiteral("Küche"));
    EXPECT_TRUE(Inhalt().endsWith("23=K\xC3\xBC" "che\r\n"));
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"22", {}), QStringLiteral("Ωμέγα 日本"));
}

// A Windows-1252 file whose last byte is an umlaut, without a line end after it: up to that
// byte it is valid UTF-8, and the umlaut at the end starts a UTF-8 sequence.
TEST_F(IniDateiTest, Windows1252UmlautAmDateiendeBleibtWindows1252)
{
    // DF is the lead byte of a two-byte UTF-8 sequence whose second byte never comes. A check that
    // tolerates an unfinished sequence at the end would take the file for UTF-8 and lose the ß.
    Ablegen("[Bezeichnungen]\r\n21=Stra\xDF");
    IniDatei ini(Pfad());
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"21", {}), QStringLiteral("Straß"));
    ini.SchreibeText(QStringLiteral("Bezeichnungen"), QStringLiteral("22"), QStringLiteral("Küche"));
    // The old last line first gets its missing line end; without it the new entry would be glued
    // to the value of 21.
    EXPECT_EQ(Inhalt(), QByteArray("[Bezeichnungen]\r\n21=Stra\xDF\r\n22=K\xFC" "che\r\n"));
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"21", {}), QStringLiteral("Straß"));
    EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"22", {}), QStringLiteral("Küche"));
}

// A value whose Windows-1252 bytes happen to be valid UTF-8 as well would be read back as
// UTF-8, as another value: such a file is written as UTF-8.
TEST_F(IniDateiTest, Windows1252DasAuchUtf8WaereWirdAlsUtf8Geschrieben)
{
    // In Windows-1252, Ã© is C3 A9, which as UTF-8 reads é, and Í with U+008F is CD 8F, also a
    // valid pair. The rest of the file is ASCII, so no other byte would give the encoding away.
    for (const QString& wert : {QStringLiteral("Raum Ã©"), QStringLiteral("!Í\u008F0x0")}) {
        Ablegen("[Allgemein]\r\nStartwartezeit=2\r\n");
        IniDatei ini(Pfad());
        ini.SchreibeText(QStringLiteral("Bezeichnungen"), QStringLiteral("21"), wert);
        EXPECT_EQ(ini.LiesText(u"Bezeichnungen", u"21", {}), wert);
        EXPECT_EQ(ini.LiesText(u"Allgemein", u"Startwartezeit", {}), QStringLiteral("2"));
        EXPECT_TRUE(Inhalt().endsWith("21=" + wert.toUtf8() + "\r\n")) << Inhalt().toStdString();
    }
}

// A name that begins with a byte order mark, on a line other than the first, is found again.
TEST_F(IniDateiTest, ByteOrderMarkNurAmDateianfang)
{
    // With two marks in a row, removing just one would already change the name. The section header
    // takes the first line, so the key stands on the second.
    const QString schluessel = QStringLiteral("\uFEFF\uFEFF1");
    IniDatei ini(Pfad());
    ini.SchreibeText(QStringLiteral("Programm"), schluessel, QStringLiteral("x"));
    EXPECT_EQ(ini.LiesText(u"Programm", schluessel, QStringLiteral("fehlt")), QStringLiteral("x"));
}

// A file a Linux editor saved as UTF-8 still works and stays UTF-8.
TEST_F(IniDateiTest, AlsUtf8GespeicherteDateiBleibtUtf8)
{
    Ablegen("\xEF\xBB\xBF[Allgemein]\nAnschlu\xC3\x9F=COM2\n");
    IniDatei ini(Pfad());
    EXPECT_EQ(ini.LiesText(u"Allgemein", u"Anschluß", {}), QStringLiteral("COM2"));
    ini.SchreibeText(QStringLiteral("Bezeichnungen"), QStringLiteral("22"), QStringLiteral("Küche"));
    // Existing lines keep their bare LF, while the added ones, including the separating empty
    // line, end in CR LF. The byte order mark stays in front.
    EXPECT_EQ(Inhalt(), QByteArray("\xEF\xBB\xBF[Allgemein]\nAnschlu\xC3\x9F=COM2\n\r\n[Bezeichnungen]\r\n22=K\xC3\xBC" "che\r\n"));
}

TEST_F(IniDateiTest, SchreibenLaesstAlleAnderenZeilenStehen)
{
    const QByteArray vorher = "; Kommentar am Anfang\r\n"
                              "[Allgemein]\r\n"
                              "Anschlu\xDF=COM1\r\n"
                              "; Kommentar im Abschnitt\r\n"
                              "Unbekannt = bleibt \r\n"
                              "\r\n"
                              "[Fremd]\n"
                              "nur=LF\n"
                              "ohne Gleichheitszeichen\r\n"
                              "[Fenster]\r\n"
                              "X-Position=1";
    Ablegen(vorher);
    IniDatei ini(Pfad());
    // Four cases in one call: replacing a key, adding one to a section, adding one after a last
    // line without line end, and creating a section. ALLGEMEIN finds [Allgemein] and leaves the
    // header as it is, but the replaced line takes the caller's spelling of the key and loses its
    // blanks.
    ini.Schreibe({{QStringLiteral("ALLGEMEIN"), QStringLiteral("unbekannt"), QStringLiteral("neu")},
                  {QStringLiteral("Allgemein"), QStringLiteral("TimeOut"), QStringLiteral("20")},
                  {QStringLiteral("Fenster"), QStringLiteral("Y-Position"), QStringLiteral("2")},
                  {QStringLiteral("Wecken"), QStringLiteral("Nebenstelle 21"), QStringLiteral("Ja")}});
    // TimeOut goes behind the last entry of its section and before the empty line, so the gap to
    // the next section is kept.
    EXPECT_EQ(Inhalt(), QByteArray("; Kommentar am Anfang\r\n"
                                   "[Allgemein]\r\n"
                                   "Anschlu\xDF=COM1\r\n"
                                   "; Kommentar im Abschnitt\r\n"
                                   "unbekannt=neu\r\n"
                                   "TimeOut=20\r\n"
                                   "\r\n"
                                   "[Fremd]\n"
                                   "nur=LF\n"
                                   "ohne Gleichheitszeichen\r\n"
                                   "[Fenster]\r\n"
                                   "X-Position=1\r\n"
                                   "Y-Position=2\r\n"
                                   "\r\n"
                                   "[Wecken]\r\n"
                                   "Nebenstelle 21=Ja\r\n"));
}

TEST_F(IniDateiTest, ZeilenumbruchImWertFuegtKeineZeilenHinzu)
{
    IniDatei ini(Pfad());
    // Written unchanged, this value would open a section [Allgemein] with its own Anschluß entry;
    // getting the default COMx back shows that it did not.
    ini.SchreibeText(QStringLiteral("Zeitpunkt1"), QStringLiteral("Datei"), QStringLiteral("a\r\n[Allgemein]\nAnschluß=COM4"));
    EXPECT_EQ(ini.LiesText(u"Allgemein", u"Anschluß", QStringLiteral("COMx")), QStringLiteral("COMx"));
    // One line feed belongs to the section header and one to the entry.
    EXPECT_EQ(Inhalt().count('\n'), 2);
}

// A write that cannot complete throws the settings-file error and leaves the old file
// exactly as it was: the new content never replaces it half-written.
struct Schreibsperre
{
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Plain function pointers accept only lambdas without captures, so both paths are passed even
    // where an entry ignores them.
    void (*setzen)(const QString& verzeichnis, const QString& datei);
    void (*aufheben)(const QString& verzeichnis, const QString& datei);
};

const Schreibsperre kSchreibsperren[] = {
    {"VerzeichnisNurLesbar",
     [](const QString& v, const QString&) { QFile::setPermissions(v, QFile::ReadOwner | QFile::ExeOwner); },
     [](const QString& v, const QString&) {
         // Without write permission on the directory, QTemporaryDir could not delete the file
         // inside it.
         QFile::setPermissions(v, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
     }},
    {"DateiNichtLesbar", [](const QString&, const QString& d) { QFile::setPermissions(d, {}); },
     [](const QString&, const QString& d) { QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner); }},
    {"DateigroesseBegrenzt",
     [](const QString&, const QString&) {
         // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
         // lets the write fail with an ordinary error instead.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit grenze{};
         getrlimit(RLIMIT_FSIZE, &grenze);
         // Only the soft limit is lowered, so it can be raised again without privileges. Header
         // and first entry alone take 13 + 15 = 28 bytes, so no complete new file fits into 16.
         grenze.rlim_cur = 16;
         setrlimit(RLIMIT_FSIZE, &grenze);
     },
     [](const QString&, const QString&) {
         rlimit grenze{};
         getrlimit(RLIMIT_FSIZE, &grenze);
         grenze.rlim_cur = grenze.rlim_max;
         setrlimit(RLIMIT_FSIZE, &grenze);
         std::signal(SIGXFSZ, SIG_DFL);
     }},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from IniDateiTest.
class IniSchreibFehlerTest : public IniDateiTest, public ::testing::WithParamInterface<Schreibsperre>
{
};

TEST_P(IniSchreibFehlerTest, AlteDateiBleibtUnversehrt)
{
    const Schreibsperre& sperre = GetParam();
    const QByteArray vorher = "[Allgemein]\r\nAnschlu\xDF=COM1\r\n; alles hier muss bleiben\r\n";
    Ablegen(vorher);
    IniDatei ini(Pfad());

    sperre.setzen(dir_.path(), Pfad());
    bool geworfen = false;
    {
        const DateirechteGelten rechte;
        if (!rechte.wirksam()) {
            // GTEST_SKIP returns at once and would pass over the release below, so the block is
            // lifted here first.
            sperre.aufheben(dir_.path(), Pfad());
            GTEST_SKIP() << "file permissions cannot be enforced for this user";
        }
        try {
            ini.SchreibeText(QStringLiteral("Allgemein"), QStringLiteral("Anschluß"), QStringLiteral("COM2"));
        } catch (const IniSchreibFehler& fehler) {
            geworfen = true;
            EXPECT_EQ(fehler.Meldung(), QStringLiteral("Kann nicht nach %1 schreiben").arg(Pfad()));
        }
    }
    // Has to come before the checks: Inhalt could not open the file while its permissions are
    // withdrawn, and the size limit applies to the whole process.
    sperre.aufheben(dir_.path(), Pfad());

    EXPECT_TRUE(geworfen);
    EXPECT_EQ(Inhalt(), vorher);
    // Hidden files are listed as well, so a temporary file left by the failed write would show up.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("WinQuarn.INI")});
}

INSTANTIATE_TEST_SUITE_P(Sperren, IniSchreibFehlerTest, ::testing::ValuesIn(kSchreibsperren),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
