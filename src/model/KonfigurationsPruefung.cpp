/*
 * Checks a 1024-byte configuration before it goes to the device. KonfigurationPruefen copies the
 * bytes into a local image, checks the base block, then the record of each existing extension, and
 * stops at the first finding. The helpers return an empty optional for a good value and a
 * Pruefbefund otherwise, so a finding passes straight up to the caller. AnlagePruefen works
 * separately on the raw bytes and compares port count and firmware level, not field values.
 */
#include "model/KonfigurationsPruefung.h"

#include "model/FirmwareStufen.h"
#include "model/Nebenstellen.h"
#include "model/Wertetabellen.h"
#include "model/ZiffernPackung.h"

#include <array>

namespace {

using A = KonfigurationsAbbild;

// The highest firmware whose layout this program knows: the 27-byte record of 2.00.
constexpr int FirmwareHoechstens = 299;
constexpr int FirmwareNebenHoechstens = 99; // the minor level counts hundredths

QString Zahl(int wert) { return QString::number(wert); }

// Pads to at least the given number of digits and never shortens: Hex(5, 2) gives "0x05", Hex(12,
// 1) gives "0xC". Upper case is applied before the prefix is joined, so the x stays small.
QString Hex(int wert, int stellen)
{
    return QStringLiteral("0x") + QString::number(wert, 16).toUpper().rightJustified(stellen, QLatin1Char('0'));
}

QString AnschlussFeld(const char* feld, int k)
{
    return QStringLiteral("%1 Anschluß %2").arg(QLatin1String(feld)).arg(Nebenstellennummer(k));
}

// Both limits are allowed values. A protocol of 70 with the limits 0 and 1 yields a finding with
// "70" and "0 bis 1".
std::optional<Pruefbefund> Bereich(QString feld, int wert, int von, int bis)
{
    if (wert >= von && wert <= bis)
        return std::nullopt;
    return Pruefbefund{std::move(feld), Zahl(wert), QStringLiteral("%1 bis %2").arg(von).arg(bis)};
}

// Digits 0..9 and the empty position 0xF; 0xA..0xE is no digit the device can dial.
std::optional<Pruefbefund> Ziffern(QString feld, std::span<const std::uint8_t> bytes)
{
    // The low nibble holds the earlier digit of a pair, so the finding names the first bad digit
    // in dialling order: 0xBA reports 0xA, not 0xB.
    for (const std::uint8_t b : bytes)
        for (const int nibble : {b & 0x0F, b >> 4})
            if (nibble > 9 && nibble != LeereZiffer)
                return Pruefbefund{std::move(feld), QStringLiteral("Ziffer %1").arg(Hex(nibble, 1)),
                                   QStringLiteral("Ziffern 0 bis 9 und leere Stellen (0xF)")};
    return std::nullopt;
}

std::optional<Pruefbefund> Firmware(const A& a)
{
    const int haupt = a.FirmwareHaupt();
    const int neben = a.FirmwareNeben();
    // The minor level is also tested on its own because it would otherwise spill into the major
    // one: 1 and 150 add up to 250, which would pass as 2.50.
    const int nummer = haupt * 100 + neben;
    if (neben <= FirmwareNebenHoechstens && nummer >= FirmwareMindestens && nummer <= FirmwareHoechstens)
        return std::nullopt;
    return Pruefbefund{QStringLiteral("Firmware"),
                       QStringLiteral("%1.%2").arg(haupt).arg(neben, 2, 10, QLatin1Char('0')),
                       QStringLiteral("%1 bis %2").arg(FirmwareStufenText(FirmwareMindestens),
                                                       FirmwareStufenText(FirmwareHoechstens))};
}

std::optional<Pruefbefund> Grundblock(const A& a)
{
    if (auto f = Firmware(a))
        return f;
    const int ports = a.AbSchnittstellen();
    if (ports != 3 && ports != A::MaxAnschluesse)
        return Pruefbefund{QStringLiteral("a/b-Schnittstellen"), Zahl(ports), QStringLiteral("3 oder 8")};
    if (auto f = Bereich(QStringLiteral("Anschlußart"), a.Anschlussart(), AnschlussartMehrgeraete, AnschlussartAnlagen))
        return f;
    if (auto f = Bereich(QStringLiteral("Protokoll"), a.Protokoll(), Protokoll1TR6, ProtokollDSS1))
        return f;
    for (int m = 1; m <= A::AnzahlMSN; ++m)
        if (auto f = Ziffern(QStringLiteral("MSN %1").arg(m), a.Bereich(A::MSNAdresse(m), A::MSNBytes)))
            return f;
    if (auto f = Bereich(QStringLiteral("Message on Hold"), a.MessageOnHold(), 0, A::MaxAnschluesse))
        return f;
    // Below 2.00 the device keeps no cadences; whatever stands there is not its.
    if (a.FirmwareNummer() >= FirmwareErweitert)
        for (int m = 1; m <= A::AnzahlMSN; ++m)
            if (auto f = Bereich(QStringLiteral("Rufrhythmus MSN %1").arg(m), a.RufRhythmus(m), RhythmusStandard,
                                 Rhythmus3))
                return f;
    return std::nullopt;
}

std::optional<Pruefbefund> UmleitungSofort(const A& a, int k)
{
    const int ziel = a.UmleitungSofort(k);
    if (ziel == UmleitungKeine || ziel == UmleitungExtern || a.IstEigeneNebenstelle(ziel))
        return std::nullopt;
    // The upper number follows the configuration's own size: with three extensions the text reads
    // "0, 1 oder 21 bis 23".
    return Pruefbefund{AnschlussFeld("Rufumleitung", k), Zahl(ziel),
                       QStringLiteral("0, 1 oder %1 bis %2")
                           .arg(ErsteNebenstelle)
                           .arg(Nebenstellennummer(a.AnzahlAnschluesse()))};
}

std::optional<Pruefbefund> Satz(const A& a, int k)
{
    if (auto f = Bereich(AnschlussFeld("Berechtigung", k), a.Berechtigung(k), BerechtigungVollamt, BerechtigungKeine))
        return f;
    if (auto f = Bereich(AnschlussFeld("Dienst", k), a.Dienst(k), DienstTelefon, DienstKombidienst))
        return f;
    if (auto f = UmleitungSofort(a, k))
        return f;
    if (auto f = Ziffern(AnschlussFeld("PIN", k), a.Bereich(a.SatzAdresse(k) + A::SatzPIN, 2)))
        return f;
    if (auto f = Ziffern(AnschlussFeld("Umleitungsnummer", k),
                         a.Bereich(a.SatzAdresse(k) + A::SatzUmleitungsnummer, A::UmleitungsnummerBytes)))
        return f;
    // Only MSN 9 and MSN 10 live in the high byte.
    if (const int hoch = a.SatzByte(k, A::SatzAnklopfenMSNHoch); hoch > 0x03)
        return Pruefbefund{AnschlussFeld("Anklopfen auf MSN 9 und 10 bei", k), Hex(hoch, 2), QStringLiteral("0x00 bis 0x03")};
    // The fields below are checked only in extended records; for the shorter ones the check ends
    // here without a finding.
    if (!a.HatErweiterteSaetze())
        return std::nullopt;
    if (auto f = Bereich(AnschlussFeld("Umleitung bei besetzt", k), a.UmleitungBesetzt(k), 0, A::MaxAnschluesse))
        return f;
    if (auto f = Bereich(AnschlussFeld("Umleitung nach Rufen", k), a.UmleitungNachRufen(k), 0, A::MaxAnschluesse))
        return f;
    // The count of rings belongs to the forwarding after rings and means nothing without it.
    if (a.UmleitungNachRufen(k) != 0)
        if (auto f = Bereich(AnschlussFeld("Anzahl der Rufe", k), a.AnzahlRufe(k), BedingungZuRufen(BedingungNachDreiRufen),
                             BedingungZuRufen(BedingungNachZehnRufen)))
            return f;
    return std::nullopt;
}

// The accessors work on an image, so the bytes are copied and the caller's stay untouched. The
// derived values come from the base block and must be set after the copy.
A AlsAbbild(KonfigurationsBytes konfiguration)
{
    A a;
    std::copy(konfiguration.begin(), konfiguration.end(), a.Daten().begin());
    a.AbgeleiteteWerteSetzen();
    return a;
}

// How many of the gates a firmware passes; levels with the same count behave alike.
int Stufe(int firmwareNummer)
{
    // A number that passes one gate also passes every lower one, so equal counts mean that the
    // same gates were passed, whatever order the list has.
    int stufe = 0;
    for (const int tor : {FirmwareMindestens, FirmwareAnklopfen, FirmwareErweitert})
        stufe += firmwareNummer >= tor ? 1 : 0;
    return stufe;
}

} // namespace

QString Pruefbefund::Text() const
{
    return QStringLiteral("%1 ist %2, erlaubt sind %3").arg(feld, wert, erlaubt);
}

std::optional<Pruefbefund> KonfigurationPruefen(KonfigurationsBytes konfiguration)
{
    const A a = AlsAbbild(konfiguration);
    // The base block first: the records are found by its port count and firmware.
    if (auto f = Grundblock(a))
        return f;
    // Records beyond the configuration's own extensions are not looked at, so leftover bytes there
    // cannot refuse a file.
    for (int k = 1; k <= a.AnzahlAnschluesse(); ++k)
        if (auto f = Satz(a, k))
            return f;
    return std::nullopt;
}

Anlagenkennung KonfigurationsKennung(KonfigurationsBytes konfiguration)
{
    // Read directly from the bytes, without an image or a check: major 1 and minor 92 give 192.
    return {konfiguration[A::OffsetFirmwareHaupt] * 100 + konfiguration[A::OffsetFirmwareNeben],
            konfiguration[A::OffsetAbSchnittstellen]};
}

bool GleicheFirmwareStufe(int firmwareA, int firmwareB)
{
    return Stufe(firmwareA) == Stufe(firmwareB);
}

QString AnlagePruefen(KonfigurationsBytes konfiguration, const Anlagenkennung& anlage)
{
    // Without a completely read device there is nothing to compare with, so the answer is a
    // refusal, not the empty text that means consent.
    if (!anlage.Bekannt())
        return QStringLiteral("Die Anlage wurde noch nicht vollständig gelesen");
    const Anlagenkennung datei = KonfigurationsKennung(konfiguration);
    if (datei.anzahlAnschluesse == anlage.anzahlAnschluesse
        && GleicheFirmwareStufe(datei.firmwareNummer, anlage.firmwareNummer))
        return {};
    return QStringLiteral("Die Datei ist für %1, die Anlage ist %2").arg(AnlagenText(datei), AnlagenText(anlage));
}
