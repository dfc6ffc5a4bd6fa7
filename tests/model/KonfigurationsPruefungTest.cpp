/*
 * Checks which configurations KonfigurationPruefen accepts, which field it names otherwise, and
 * when AnlagePruefen lets a file go to a device. Most field cases start from an example
 * configuration that passes, change one thing and expect either no finding or the name of that
 * field. Foreign file contents and random changes to single bytes go through the same check. A
 * configuration that passes must then yield a plausible number of connections and firmware once
 * AbgeleiteteWerteSetzen has run.
 */
#include "Beispielanlage.h"
#include "model/KonfigurationsPruefung.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using A = KonfigurationsAbbild;

// ports and firmware choose the example to start from, and aendern then makes the change under
// test.
struct FeldFall
{
    const char* name;
    int ports;
    int firmware;
    std::function<void(A&)> aendern;
    const char* feld; // nullptr: the configuration passes
};

// GoogleTest finds this by its name and argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FeldFall& f, std::ostream* os) { *os << f.name; }

A Geaendert(const FeldFall& fall)
{
    // Each call builds a new example, so no case sees the change of another.
    A a = Beispielanlage(fall.ports, fall.firmware);
    fall.aendern(a);
    return a;
}

class KonfigurationPruefenFeld : public ::testing::TestWithParam<FeldFall>
{
};

TEST_P(KonfigurationPruefenFeld, EinWertEinsUeberDemBereichNenntSeinFeld)
{
    const FeldFall& fall = GetParam();
    const std::optional<Pruefbefund> befund = KonfigurationPruefen(Geaendert(fall).Daten());
    if (!fall.feld) {
        // The text is streamed only when the expectation fails, which means a finding exists, so
        // the access is valid.
        EXPECT_FALSE(befund) << qPrintable(befund->Text());
        return;
    }
    ASSERT_TRUE(befund);
    EXPECT_EQ(befund->feld, QString::fromUtf8(fall.feld)) << qPrintable(befund->Text());
}

// Offset of the record of connection k, counted from 1. The fourth record of 27 bytes starts at
// 301 + 3 * 27 = 382.
constexpr std::size_t Satz(int k, int satzLaenge) { return 301 + std::size_t(k - 1) * std::size_t(satzLaenge); }

// The last argument turns each name into part of the test name, so names must be unique and use
// only letters, digits or underscores. Many cases come in pairs on both sides of a limit: with
// eight ports a diversion to 29 is refused, with three ports 24 is refused and 23 passes.
INSTANTIATE_TEST_SUITE_P(
    Felder, KonfigurationPruefenFeld,
    ::testing::Values(
        FeldFall{"Beispiel2620", 8, 200, [](A&) {}, nullptr},
        FeldFall{"Beispiel2610", 3, 200, [](A&) {}, nullptr},
        FeldFall{"Beispiel194", 8, 194, [](A&) {}, nullptr},
        FeldFall{"Beispiel2610Mit193", 3, 193, [](A&) {}, nullptr},
        FeldFall{"Firmware192", 8, 200, [](A& a) { a.FirmwareSetzen(1, 92); }, "Firmware"},
        FeldFall{"Firmware300", 8, 200, [](A& a) { a.FirmwareSetzen(3, 0); }, "Firmware"},
        FeldFall{"FirmwareNebenstufe100", 8, 200, [](A& a) { a.FirmwareSetzen(1, 100); }, "Firmware"},
        FeldFall{"Firmware299", 8, 200, [](A& a) { a.FirmwareSetzen(2, 99); }, nullptr},
        FeldFall{"VierPorts", 8, 200, [](A& a) { a.AbSchnittstellenSetzen(4); }, "a/b-Schnittstellen"},
        FeldFall{"NeunPorts", 8, 200, [](A& a) { a.AbSchnittstellenSetzen(9); }, "a/b-Schnittstellen"},
        FeldFall{"Anschlussart2", 8, 200, [](A& a) { a.AnschlussartSetzen(2); }, "Anschlußart"},
        FeldFall{"Protokoll2", 8, 200, [](A& a) { a.ProtokollSetzen(2); }, "Protokoll"},
        FeldFall{"MSNZifferA", 8, 200, [](A& a) { a[A::MSNAdresse(3) + 1] = 0xA1; }, "MSN 3"},
        FeldFall{"MSNLueckeErlaubt", 8, 200, [](A& a) { a[A::MSNAdresse(3)] = 0x1F; }, nullptr},
        FeldFall{"MessageOnHold9", 8, 200, [](A& a) { a.MessageOnHoldSetzen(9); }, "Message on Hold"},
        FeldFall{"MessageOnHold8", 8, 200, [](A& a) { a.MessageOnHoldSetzen(8); }, nullptr},
        FeldFall{"Rhythmus5", 8, 200, [](A& a) { a.RufRhythmusSetzen(5, 5); }, "Rufrhythmus MSN 5"},
        FeldFall{"Rhythmus5Vor200", 8, 194, [](A& a) { a.RufRhythmusSetzen(5, 5); }, nullptr},
        FeldFall{"Berechtigung5", 8, 200, [](A& a) { a.BerechtigungSetzen(2, 5); }, "Berechtigung Anschluß 22"},
        FeldFall{"Dienst6", 8, 200, [](A& a) { a.DienstSetzen(8, 6); }, "Dienst Anschluß 28"},
        FeldFall{"Dienst6Bei194", 3, 194, [](A& a) { a.DienstSetzen(3, 6); }, "Dienst Anschluß 23"},
        FeldFall{"UmleitungSofort2", 8, 200, [](A& a) { a.UmleitungSofortSetzen(1, 2); }, "Rufumleitung Anschluß 21"},
        FeldFall{"UmleitungSofort20", 8, 200, [](A& a) { a.UmleitungSofortSetzen(1, 20); }, "Rufumleitung Anschluß 21"},
        FeldFall{"UmleitungSofort29", 8, 200, [](A& a) { a.UmleitungSofortSetzen(1, 29); }, "Rufumleitung Anschluß 21"},
        FeldFall{"UmleitungSofort24Bei2610", 3, 200, [](A& a) { a.UmleitungSofortSetzen(1, 24); }, "Rufumleitung Anschluß 21"},
        FeldFall{"UmleitungSofort23Bei2610", 3, 200, [](A& a) { a.UmleitungSofortSetzen(1, 23); }, nullptr},
        FeldFall{"PINZifferC", 8, 200, [](A& a) { a.PINSetzen(4, QStringLiteral("12<4")); }, "PIN Anschluß 24"},
        FeldFall{"UmleitungsnummerZifferB", 8, 200,
                 [](A& a) { a.UmleitungsnummerSetzen(6, QStringLiteral("030;")); }, "Umleitungsnummer Anschluß 26"},
        FeldFall{"AnklopfenMSNHoch4", 8, 200, [](A& a) { a.AnklopfenMSNSetzen(2, 0x0400); },
                 "Anklopfen auf MSN 9 und 10 bei Anschluß 22"},
        FeldFall{"AnklopfenMSN10", 8, 200, [](A& a) { a.AnklopfenMSNSetzen(2, 0x03FF); }, nullptr},
        FeldFall{"UmleitungBesetzt9", 8, 200, [](A& a) { a.UmleitungBesetztSetzen(7, 9); },
                 "Umleitung bei besetzt Anschluß 27"},
        FeldFall{"UmleitungNachRufen9", 8, 200, [](A& a) { a.UmleitungNachRufenSetzen(1, 9); },
                 "Umleitung nach Rufen Anschluß 21"},
        FeldFall{"Rufe11", 8, 200,
                 [](A& a) {
                     // The number of rings is checked only when a diversion after ringing is set,
                     // so that is switched on first. Without it even 0 rings pass, as a later case
                     // shows.
                     a.UmleitungNachRufenSetzen(1, 2);
                     a.AnzahlRufeSetzen(1, 11);
                 },
                 "Anzahl der Rufe Anschluß 21"},
        FeldFall{"Rufe2", 8, 200,
                 [](A& a) {
                     a.UmleitungNachRufenSetzen(1, 2);
                     // The lower end: 2 is refused here and 11 above, so whatever is allowed lies
                     // within 3 to 10.
                     a.AnzahlRufeSetzen(1, 2);
                 },
                 "Anzahl der Rufe Anschluß 21"},
        FeldFall{"RufeOhneUmleitungZaehlenNicht", 8, 200, [](A& a) { a.AnzahlRufeSetzen(1, 0); }, nullptr},
        // Bytes 23..25 of a 24-byte record belong to the next one, and are checked there.
        FeldFall{"KurzerSatzHatKeineUmleitungBeiBesetzt", 8, 194, [](A& a) { a[Satz(1, 24) + 23] = 9; }, nullptr},
        // A 2610 keeps whatever the memory holds behind its three records.
        FeldFall{"SatzEinesFehlendenAnschlusses", 3, 200, [](A& a) { a[Satz(4, 27) + 1] = 0xEE; }, nullptr},
        FeldFall{"NichtGedeuteteBytes", 8, 200,
                 [](A& a) {
                     // The two record offsets come to 301 and 322. A value of 0xEE at any of these
                     // places must not lead to a finding.
                     for (std::size_t i : {std::size_t(0), std::size_t(6), std::size_t(60), std::size_t(200),
                                           std::size_t(300), Satz(1, 27), Satz(1, 27) + 21, std::size_t(900)})
                         a[i] = 0xEE;
                 },
                 nullptr}),
    [](const ::testing::TestParamInfo<FeldFall>& info) { return std::string(info.param.name); });

A AusBytes(const QByteArray& bytes)
{
    A a;
    // At most one image is copied. Shorter input leaves the rest as a new image has it.
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), 1024), a.Daten().begin());
    return a;
}

TEST(KonfigurationPruefen, FremdeDateienSindKeineKonfiguration)
{
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 zufall(20260104);
    QByteArray zufallsbytes(1024, '\0');
    for (char& c : zufallsbytes)
        c = char(zufall());
    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    pdf.append(1024 - pdf.size(), ' ');
    // The length is given because the bytes contain zeros, at which the constructor would
    // otherwise stop. The literal is split after 7F since the E that follows would be read as
    // another hex digit.
    QByteArray elf("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0\x01\0\0\0", 24);
    elf.append(1024 - elf.size(), '\0');
    const std::pair<const char*, QByteArray> faelle[] = {
        {"Nullen", QByteArray(1024, '\0')}, {"Zufall", zufallsbytes}, {"PDF", pdf}, {"ELF", elf}};
    for (const auto& [name, bytes] : faelle) {
        const std::optional<Pruefbefund> befund = KonfigurationPruefen(AusBytes(bytes).Daten());
        EXPECT_TRUE(befund) << name;
    }
    // Several fields of an empty image could be wrong, but the finding names the firmware.
    EXPECT_EQ(KonfigurationPruefen(A{}.Daten())->Text(),
              QStringLiteral("Firmware ist 0.00, erlaubt sind 1.93 bis 2.99"));
}

// Whatever the bytes, a configuration found good has the layout the checks read it with.
TEST(KonfigurationPruefen, ZufaelligeAenderungenDerBeispielanlage)
{
    std::mt19937 zufall(34);
    int abgelehnt = 0;
    for (int i = 0; i < 2000; ++i) {
        // The two remainders mix both port counts with both firmware numbers: i = 0 gives 3 and
        // 194, i = 1 gives 8 and 200, i = 2 gives 3 and 200, i = 3 gives 8 and 194.
        A a = Beispielanlage(i % 2 ? 8 : 3, i % 3 ? 200 : 194);
        // One byte among offsets 0 to 599 gets a random value, which may also be the one it had.
        a[zufall() % 600] = std::uint8_t(zufall());
        if (const std::optional<Pruefbefund> befund = KonfigurationPruefen(a.Daten())) {
            ++abgelehnt;
            EXPECT_FALSE(befund->feld.isEmpty());
            continue;
        }
        // The derived values are computed only for a configuration that passed, from the bytes the
        // check has just accepted.
        a.AbgeleiteteWerteSetzen();
        EXPECT_TRUE(a.AnzahlAnschluesse() == 3 || a.AnzahlAnschluesse() == 8);
        EXPECT_GE(a.FirmwareNummer(), 193);
    }
    // Guards against a check that accepts everything, in which case the loop would never test a
    // finding.
    EXPECT_GT(abgelehnt, 0);
}

// Ports and firmware of the file, then those of the device it is meant for.
struct AnlagenFall
{
    int dateiPorts;
    int dateiFirmware;
    int anlagePorts;
    int anlageFirmware;
    const char* abgelehnt; // nullptr: the file fits
};

TEST(AnlagePruefen, NurEineDateiDerselbenAnlagenartUndFirmwarestufe)
{
    // The firmware need not be equal, only on the same level: 2.05 fits 2.00, 1.99 fits 1.95 and
    // 1.93 fits 1.94, but 1.95 does not fit 1.94. The number of ports has to match in every case.
    const AnlagenFall faelle[] = {
        {8, 200, 8, 200, nullptr},
        {3, 194, 3, 194, nullptr},
        {8, 205, 8, 200, nullptr},
        {8, 199, 8, 195, nullptr},
        {8, 193, 8, 194, nullptr},
        {8, 200, 8, 194, "Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2620 mit Firmware 1.94"},
        {8, 200, 3, 194, "Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2610 mit Firmware 1.94"},
        {8, 200, 3, 200, "Die Datei ist für eine Quarn 2620 mit Firmware 2.00, die Anlage ist eine Quarn 2610 mit Firmware 2.00"},
        {3, 194, 3, 200, "Die Datei ist für eine Quarn 2610 mit Firmware 1.94, die Anlage ist eine Quarn 2610 mit Firmware 2.00"},
        // Call waiting opens at 1.95: the same record length is not enough.
        {8, 195, 8, 194, "Die Datei ist für eine Quarn 2620 mit Firmware 1.95, die Anlage ist eine Quarn 2620 mit Firmware 1.94"},
    };
    for (const AnlagenFall& f : faelle) {
        // The device is given as firmware first and ports second, the reverse of the order in
        // AnlagenFall.
        const QString text = AnlagePruefen(Beispielanlage(f.dateiPorts, f.dateiFirmware).Daten(),
                                           {f.anlageFirmware, f.anlagePorts});
        EXPECT_EQ(text, f.abgelehnt ? QString::fromUtf8(f.abgelehnt) : QString())
            << f.dateiPorts << "/" << f.dateiFirmware << " -> " << f.anlagePorts << "/" << f.anlageFirmware;
    }
    // A device with default values counts as not yet read and gets its own message instead of a
    // comparison.
    EXPECT_EQ(AnlagePruefen(Beispielanlage().Daten(), {}), QStringLiteral("Die Anlage wurde noch nicht vollständig gelesen"));
}

TEST(FirmwareStufenText, NebenstufeZweistellig)
{
    EXPECT_EQ(FirmwareStufenText(200), QStringLiteral("2.00"));
    // 205 splits into 2 and 5, and the 5 needs its leading zero, or it would read as 2.5.
    EXPECT_EQ(FirmwareStufenText(205), QStringLiteral("2.05"));
    EXPECT_EQ(FirmwareStufenText(194), QStringLiteral("1.94"));
}

} // namespace
