/*
 * Feeds device records to the diagnosis state and compares the returned events, in order, with
 * what is expected. A call builds up over several records: an extension takes an internal link,
 * dials, takes an outside line and releases the link, which yields the connection; releasing the
 * outside line then ends the call. The state remembers lamps, digits, link holders and open
 * connections between blocks, so the order of the records matters. The last test covers the naming
 * of dialled numbers from the speed-dial directory by itself.
 */
#include "link/DiagnoseZustand.h"
#include "model/Anschlusswerte.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace Diagnose;

// One device report as it arrives: 03 DD kind p1 83 p2 p3 00.
QByteArray Satz(int art, int p1, int p2, int p3)
{
    // The marker DD and the 83 exceed a signed char, as do some arguments, hence the explicit
    // conversions.
    const char roh[] = {0x03, char(0xDD), char(art), char(p1), char(0x83), char(p2), char(p3), 0x00};
    return QByteArray(roh, sizeof roh);
}

QByteArray Block(std::initializer_list<QByteArray> saetze)
{
    QByteArray block;
    for (const QByteArray& s : saetze)
        block += s;
    return block;
}

// These are the resource numbers in records of kind 2. The lamp column is one higher, because
// column 0 is the off-hook lamp: Amt2 is resource 1 and lights column 2.
constexpr int Amt1 = 0, Amt2 = 1, Int1 = 2, Int2 = 3;
// Digit 0 travels as code 10. Code 0 is no digit and is skipped, as the table of single blocks
// checks.
constexpr int kNull = 10;

class DiagnoseZustandTest : public ::testing::Test
{
protected:
    std::vector<DiagnoseEreignis> verarbeiten(std::initializer_list<QByteArray> saetze)
    {
        return zustand.BlockVerarbeiten(Block(saetze));
    }

    // Extension index e dials the digits one record each (kind 5).
    void waehlen(int e, const QString& ziffern)
    {
        // The events are dropped here, so tests that care about them feed the records themselves.
        for (QChar c : ziffern)
            verarbeiten({Satz(5, e, 0, c == u'0' ? kNull : c.digitValue())});
    }

    // A fixed clock makes the start time in VerbindungBegonnen predictable, so whole event lists
    // can be compared.
    const QDateTime jetzt{QDate(2026, 3, 14), QTime(9, 5, 7)};
    Anschlusswerte werte;
    Kurzwahlverzeichnis kurzwahlen;
    // The settings and the directory are filled by some tests after this member is built, and the
    // state must see those later changes.
    DiagnoseZustand zustand{werte, kurzwahlen, [this] { return jetzt; }};
};

TEST_F(DiagnoseZustandTest, BloeckeGegenEinenFrischenZustand)
{
    struct Fall
    {
        const char* name;
        QByteArray block;
        std::vector<DiagnoseEreignis> soll;
    };
    const QByteArray abheben23 = Satz(4, 2, 0, 1);
    // Rows count from 0, so extension 23 is index 2 and 28 is index 7. Ringing, kind 3, lights
    // column 9. A record that fails a check is skipped by its eight bytes, so the next one is
    // still found: in the last case index 9 is dropped and extension 5 still rings.
    const Fall faelle[] = {
        {"two records in 16 bytes", abheben23 + Satz(3, 5, 0, 1), {LampeGeaendert{2, 0, true}, LampeGeaendert{5, 9, true}}},
        {"7 bytes: no record", abheben23.left(7), {}},
        {"12 bytes: one record, the rest ignored", abheben23 + Satz(3, 5, 0, 1).left(4), {LampeGeaendert{2, 0, true}}},
        {"Amt2 taken by 28", Satz(2, 1, 7, 1), {LampeGeaendert{7, 2, true}}},
        {"bad marker", QByteArray(Satz(4, 2, 0, 1)).replace(1, 1, "\xDC"), {}},
        {"kind 7 is not a report", Satz(7, 2, 0, 1), {}},
        {"kind 0 is not a report", Satz(0, 2, 0, 1), {}},
        {"extension index 8 off-hook", Satz(4, 8, 0, 1), {}},
        {"extension index 8 rings", Satz(3, 8, 0, 1), {}},
        {"extension index 8 dials", Satz(5, 8, 0, 3), {}},
        {"extension index 8 takes Int1", Satz(2, Int1, 8, 1), {}},
        {"resource 8", Satz(2, 8, 0, 1), {}},
        {"digit on Int link 2", Satz(6, 2, 0, 3), {}},
        {"digit on a free Int link", Satz(6, 0, 0, 3), {}},
        {"digit 11", Satz(5, 0, 0, 11), {}},
        {"digit 0 code", Satz(5, 0, 0, 0), {}},
        {"bad record between two good ones", abheben23 + Satz(4, 9, 0, 1) + Satz(3, 5, 0, 1),
         {LampeGeaendert{2, 0, true}, LampeGeaendert{5, 9, true}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new state for each case keeps lamps and digits of one case from hiding the events of
        // the next.
        DiagnoseZustand frisch{werte, kurzwahlen, [this] { return jetzt; }};
        EXPECT_EQ(frisch.BlockVerarbeiten(f.block), f.soll);
        // An empty event list alone would not show a silent change, so numbers, link holders and
        // the dialled marks are checked as well.
        if (f.soll.empty()) {
            for (int z = 0; z < DiagnoseZustand::kZeilen; ++z)
                EXPECT_TRUE(frisch.Nummer(z).isEmpty());
            EXPECT_EQ(frisch.IntBelegung(0), 0);
            EXPECT_EQ(frisch.IntBelegung(1), 0);
            for (int z = 0; z < DiagnoseZustand::kZeilen; ++z)
                EXPECT_FALSE(frisch.ZiffernGewaehlt(z));
        }
    }
}

TEST_F(DiagnoseZustandTest, UebersprungeneSaetzeLassenEinenBestehendenZustandInRuhe)
{
    verarbeiten({Satz(4, 1, 0, 1), Satz(2, Int1, 1, 1)});
    waehlen(1, QStringLiteral("089"));
    // Each of these has one value out of range: extension 8, resource 9, extension 8 again and
    // internal link 5. The first would free Int1 if the resource were handled before the extension
    // is checked.
    EXPECT_TRUE(verarbeiten({Satz(2, Int1, 8, 0), Satz(2, 9, 1, 0), Satz(4, 8, 0, 0), Satz(6, 5, 0, 2)}).empty());
    // The holder is stored as index plus one, so that 0 can mean free: extension index 1 reads as
    // 2.
    EXPECT_EQ(zustand.IntBelegung(0), 2);
    EXPECT_EQ(zustand.Nummer(1), QStringLiteral("0-89"));
    EXPECT_TRUE(zustand.Lampe(1, Int1 + 1));
}

TEST_F(DiagnoseZustandTest, FuehrendeNullZeigtDieAmtsleitungOhneSpontaneBelegung)
{
    for (const bool spontan : {false, true}) {
        SCOPED_TRACE(spontan);
        // This setting counts extensions from 1, while the records count from 0: index 2 in the
        // record is entry 3 here.
        werte.SpontaneAmtsholung[3] = spontan;
        DiagnoseZustand z{werte, kurzwahlen};
        std::vector<DiagnoseEreignis> ereignisse;
        for (int code : {kNull, 8, 9}) {
            const auto e = z.BlockVerarbeiten(Satz(5, 2, 0, code));
            ereignisse.insert(ereignisse.end(), e.begin(), e.end());
        }
        // Without spontaneous line seizure the leading 0 fetches the outside line and is set off
        // by a dash. With it, the 0 is part of the number. The codes 10, 8, 9 thus read 0-89 or
        // 089.
        const QString soll = spontan ? QStringLiteral("089") : QStringLiteral("0-89");
        EXPECT_EQ(z.Nummer(2), soll);
        // One event per digit, the last carrying the whole text so far.
        ASSERT_EQ(ereignisse.size(), 3u);
        EXPECT_EQ(ereignisse.back(), DiagnoseEreignis(NummerGeaendert{2, soll}));
        EXPECT_TRUE(z.ZiffernGewaehlt(2));
    }
}

// quarn-sim's "call 23 0891 units 3": digits on the extension, Int1 and Amt1.
TEST_F(DiagnoseZustandTest, AbgehenderAnrufErgibtEinenSatzUndFragtEinmalNachSeinenGebuehren)
{
    verarbeiten({Satz(4, 2, 0, 1), Satz(2, Int1, 2, 1)});
    EXPECT_EQ(zustand.IntBelegung(0), 3);
    waehlen(2, QStringLiteral("0891"));
    // The outside line is taken while Int1 is still held; this is how the connection later knows
    // that it runs on Amt1.
    verarbeiten({Satz(2, Amt1, 2, 1)});

    // Releasing the internal link is what turns the digits into a connection. The number text
    // stays the same here, so no NummerGeaendert comes between lamp and connection.
    const auto intFrei = verarbeiten({Satz(2, Int1, 2, 0)});
    const std::vector<DiagnoseEreignis> sollFrei{LampeGeaendert{2, Int1 + 1, false},
                                                 VerbindungBegonnen{2, jetzt, QStringLiteral("0-891"), {}, Amt1}};
    EXPECT_EQ(intFrei, sollFrei);
    // Index plus one again: extension index 2 is kept as 3, and 0 means that no connection is open
    // on the line.
    EXPECT_EQ(zustand.OffeneVerbindung(Amt1), 3);
    EXPECT_EQ(zustand.OffeneVerbindung(Amt2), 0);
    EXPECT_EQ(zustand.IntBelegung(0), 0);
    // The mark is cleared with the connection, so the same digits do not count for another one.
    EXPECT_FALSE(zustand.ZiffernGewaehlt(2));

    // The end of the call is reported before its lamp goes out, and the number is cleared by the
    // on-hook record, not by the release of the line.
    const auto amtFrei = verarbeiten({Satz(2, Amt1, 2, 0), Satz(4, 2, 0, 0)});
    const std::vector<DiagnoseEreignis> sollAmt{GespraechBeendet{Amt1}, LampeGeaendert{2, Amt1 + 1, false},
                                                LampeGeaendert{2, 0, false}, NummerGeaendert{2, {}}};
    EXPECT_EQ(amtFrei, sollAmt);

    EXPECT_EQ(zustand.OffeneVerbindung(Amt1), 0);
    // Extension 4 takes the line without a connection having begun. Its release must yield the
    // lamp alone, or the finished call would be reported twice.
    verarbeiten({Satz(2, Amt1, 4, 1)});
    EXPECT_EQ(verarbeiten({Satz(2, Amt1, 4, 0)}), (std::vector<DiagnoseEreignis>{LampeGeaendert{4, 1, false}}));
}

// quarn-sim's two overlapping calls: 23 on Int1 and Amt1, 25 on Int2 and Amt2. Each
// release names its own line, in whichever order the calls end.
TEST_F(DiagnoseZustandTest, ZweiGleichzeitigeAnrufeEndenJederAufSeinerEigenenLeitung)
{
    for (const bool amt2Zuerst : {false, true}) {
        SCOPED_TRACE(amt2Zuerst);
        DiagnoseZustand z{werte, kurzwahlen, [this] { return jetzt; }};
        const auto satz = [&z](std::initializer_list<QByteArray> saetze) { return z.BlockVerarbeiten(Block(saetze)); };
        satz({Satz(4, 2, 0, 1), Satz(2, Int1, 2, 1), Satz(5, 2, 0, 3), Satz(5, 2, 0, 4), Satz(2, Amt1, 2, 1)});
        satz({Satz(4, 4, 0, 1), Satz(2, Int2, 4, 1), Satz(5, 4, 0, 5), Satz(5, 4, 0, 6), Satz(2, Amt2, 4, 1)});
        // The links are released with both outside lines taken, so each connection has to find the
        // line of its own extension.
        const auto erster = satz({Satz(2, Int1, 2, 0)});
        const auto zweiter = satz({Satz(2, Int2, 4, 0)});
        ASSERT_EQ(erster.size(), 2u);
        ASSERT_EQ(zweiter.size(), 2u);
        EXPECT_EQ(std::get<VerbindungBegonnen>(erster[1]).amtsleitung, Amt1);
        EXPECT_EQ(std::get<VerbindungBegonnen>(zweiter[1]).amtsleitung, Amt2);
        EXPECT_EQ(z.OffeneVerbindung(Amt1), 3);
        EXPECT_EQ(z.OffeneVerbindung(Amt2), 5);

        const int zuerst = amt2Zuerst ? Amt2 : Amt1;
        const int danach = amt2Zuerst ? Amt1 : Amt2;
        // Extension index 2 is on Amt1 and 4 on Amt2. As the two add up to 6, 6 - stelle below is
        // the extension on the other line.
        const int stelle = [](int linie) { return linie == Amt1 ? 2 : 4; }(zuerst);
        EXPECT_EQ(satz({Satz(2, zuerst, stelle, 0)}).front(), DiagnoseEreignis(GespraechBeendet{zuerst}));
        EXPECT_EQ(z.OffeneVerbindung(zuerst), 0);
        EXPECT_GT(z.OffeneVerbindung(danach), 0) << "the other call goes on";
        EXPECT_EQ(satz({Satz(2, danach, 6 - stelle, 0)}).front(), DiagnoseEreignis(GespraechBeendet{danach}));
        // Lamp and open connection are already cleared, so a repeated release changes nothing.
        EXPECT_EQ(satz({Satz(2, danach, 6 - stelle, 0)}).size(), 0u) << "once only";
    }
}

TEST_F(DiagnoseZustandTest, ZiffernAufInt2GehenAnDieNebenstelleDieSieHaelt)
{
    werte.SpontaneAmtsholung[2] = true;
    verarbeiten({Satz(4, 1, 0, 1), Satz(2, Int2, 1, 1)});
    // In kind 6 the first argument is the internal link, 1 for Int2, not an extension. The digits
    // go to whoever holds that link, here extension index 1.
    for (int code : {kNull, 3, 4})
        verarbeiten({Satz(6, 1, 0, code)});
    EXPECT_EQ(zustand.Nummer(1), QStringLiteral("034"));
    EXPECT_TRUE(verarbeiten({Satz(6, 0, 0, 5)}).empty()) << "Int1 is held by nobody";

    const auto e = verarbeiten({Satz(2, Int2, 1, 0)});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(std::get<VerbindungBegonnen>(e[1]).nebenstelle, 1);
    // With the link released there is no holder to credit. The digit is dropped and the number
    // shown stays as it was.
    EXPECT_TRUE(verarbeiten({Satz(6, 1, 0, 5)}).empty()) << "Int2 is free again";
    EXPECT_EQ(zustand.Nummer(1), QStringLiteral("034"));
}

TEST_F(DiagnoseZustandTest, EineMitUngerademZustandswertBelegteIntVerbindungHatKeinenInhaber)
{
    // The value 3 is neither taken (1) nor free (0); it must set neither holder nor lamp.
    verarbeiten({Satz(2, Int1, 2, 3)});
    EXPECT_EQ(zustand.IntBelegung(0), 0);
    EXPECT_FALSE(zustand.Lampe(2, Int1 + 1));
}

TEST_F(DiagnoseZustandTest, KeinSatzOhneZiffernOderFuerEineEinzelneZiffer)
{
    verarbeiten({Satz(2, Int1, 0, 1), Satz(2, Int1, 0, 0)});
    waehlen(0, QStringLiteral("5"));
    verarbeiten({Satz(2, Int1, 0, 1)});
    // The one event left is the lamp. A single digit is not enough for a connection.
    EXPECT_EQ(verarbeiten({Satz(2, Int1, 0, 0)}).size(), 1u);
    EXPECT_EQ(zustand.OffeneVerbindung(Amt1), 0);
}

TEST_F(DiagnoseZustandTest, NummerntextEndetBeiDerLaengstenWaehlbarenNummer)
{
    waehlen(4, QString(40, u'7'));
    EXPECT_EQ(zustand.Nummer(4), QString(DiagnoseZustand::kNummerHoechstlaenge, u'7'));
    // Once the text is full, a further digit changes nothing and therefore raises no event.
    EXPECT_TRUE(verarbeiten({Satz(5, 4, 0, 7)}).empty());
}

TEST_F(DiagnoseZustandTest, KurzwahlcodeWirdZurGespeichertenNummerInDerNummernspalte)
{
    kurzwahlen[5] = {QStringLiteral("089"), QStringLiteral("Zentrale München Hauptverwaltung")};
    verarbeiten({Satz(2, Int1, 6, 1)});
    // A 3 followed by a two-digit entry number is a speed-dial code: 305 means entry 5.
    waehlen(6, QStringLiteral("305"));

    const auto e = verarbeiten({Satz(2, Int1, 6, 0)});
    // The code is replaced by the stored number when the link is released, so the number event
    // comes before the connection that uses it. The name is cut to 20 characters, and no outside
    // line was taken, hence kKeineAmtsleitung.
    const std::vector<DiagnoseEreignis> soll{
        LampeGeaendert{6, Int1 + 1, false}, NummerGeaendert{6, QStringLiteral("0-89")},
        VerbindungBegonnen{6, jetzt, QStringLiteral("0-89"), QStringLiteral("Zentrale München Hau"),
                           DiagnoseZustand::kKeineAmtsleitung}};
    EXPECT_EQ(e, soll);
    EXPECT_EQ(zustand.Nummer(6), QStringLiteral("0-89"));
}

TEST(NummerBenennen, KurzwahlenGebenNummernIhreNamen)
{
    // The entries are chosen for their edges: 7 and 12 share a number, 20 has a name without a
    // number, 30 has a number of 20 digits and an overlong name, and 60 has a number without a
    // name.
    Kurzwahlverzeichnis k;
    k[5] = {QStringLiteral("089"), QStringLiteral("Zentrale")};
    k[7] = {QStringLiteral("0891234"), QStringLiteral("Alt")};
    k[12] = {QStringLiteral("0891234"), QStringLiteral("Neu")};
    k[20] = {{}, QStringLiteral("Leer")};
    k[30] = {QStringLiteral("12345678901234567890"), QString(70, u'x')};
    k[60] = {QStringLiteral("0711"), {}};

    struct Fall
    {
        QString gewaehlt;
        bool spontan;
        BenannteNummer soll;
    };
    // For a shared number the later entry wins, and the dash is ignored when comparing. A longer
    // number does not match a shorter entry, yet beyond 20 digits just the first 20 are compared,
    // so the 23-digit number still finds entry 30. The codes 300 and 361 lie outside entries 1 to
    // 60 and 3055 has a digit too many, so they stay as dialled. Names end at 60 characters.
    const Fall faelle[] = {
        {QStringLiteral("305"), false, {QStringLiteral("0-89"), QStringLiteral("Zentrale")}},
        {QStringLiteral("305"), true, {QStringLiteral("089"), QStringLiteral("Zentrale")}},
        {QStringLiteral("0891234"), true, {QStringLiteral("0891234"), QStringLiteral("Neu")}},
        {QStringLiteral("0-891234"), false, {QStringLiteral("0-891234"), QStringLiteral("Neu")}},
        {QStringLiteral("08912345"), true, {QStringLiteral("08912345"), {}}},
        {QStringLiteral("320"), true, {QStringLiteral("320"), QStringLiteral("Leer")}},
        {QStringLiteral("330"), true, {QStringLiteral("12345678901234567890"), QString(60, u'x')}},
        {QStringLiteral("360"), false, {QStringLiteral("0-711"), {}}},
        {QStringLiteral("300"), true, {QStringLiteral("300"), {}}},
        {QStringLiteral("361"), true, {QStringLiteral("361"), {}}},
        {QStringLiteral("3055"), true, {QStringLiteral("3055"), {}}},
        {QStringLiteral("12345678901234567890999"), true, {QStringLiteral("12345678901234567890999"), QString(60, u'x')}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gewaehlt.toStdString());
        const BenannteNummer ist = NummerBenennen(f.gewaehlt, f.spontan, k);
        EXPECT_EQ(ist.nummer, f.soll.nummer);
        EXPECT_EQ(ist.name, f.soll.name);
    }
}

} // namespace
