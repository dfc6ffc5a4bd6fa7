/*
 * Reads and writes the device configuration as fields in one block of bytes, daten_, at offsets
 * worked out from the MSN or extension number. AbgeleiteteWerteSetzen caches the firmware number,
 * the extension count and the record length; it has to run before the extension records are used,
 * because their addresses depend on that length. MSN and extension numbers count from 1, and their
 * limits are checked by Q_ASSERT alone, which does nothing in builds with QT_NO_DEBUG.
 */
#include "model/KonfigurationsAbbild.h"

#include "model/FirmwareStufen.h"
#include "model/Nebenstellen.h"
#include "model/Wertetabellen.h"
#include "model/ZiffernPackung.h"

#include <QtGlobal>

namespace {

// Stops the build when the highest extension number and the number of records drift apart.
static_assert(LetzteNebenstelle == Nebenstellennummer(KonfigurationsAbbild::MaxAnschluesse));

bool GueltigesAnschlussIndex(int k) { return k >= 1 && k <= KonfigurationsAbbild::MaxAnschluesse; }
bool GueltigeMSN(int m) { return m >= 1 && m <= KonfigurationsAbbild::AnzahlMSN; }

} // namespace

std::span<std::uint8_t> KonfigurationsAbbild::Bereich(std::size_t beginn, std::size_t laenge)
{
    Q_ASSERT(beginn + laenge <= AbbildGroesse);
    // The span is a view into daten_, not a copy: writing through it changes the image, and it
    // must not outlive this object.
    return std::span<std::uint8_t>(daten_).subspan(beginn, laenge);
}

std::span<const std::uint8_t> KonfigurationsAbbild::Bereich(std::size_t beginn, std::size_t laenge) const
{
    Q_ASSERT(beginn + laenge <= AbbildGroesse);
    return std::span<const std::uint8_t>(daten_).subspan(beginn, laenge);
}

void KonfigurationsAbbild::AbgeleiteteWerteSetzen()
{
    // Major 1 and minor 95 give 195, the form in which the levels in FirmwareStufen.h are written.
    firmwareNummer_ = FirmwareHaupt() * 100 + FirmwareNeben();
    // A device that names more interfaces than MaxAnschluesse is cut to that number, so that loops
    // up to the count stay within the range SatzAdresse accepts.
    anzahlAnschluesse_ = qMin(int(AbSchnittstellen()), MaxAnschluesse);
    satzLaenge_ = firmwareNummer_ < FirmwareErweitert ? SatzLaengeKurz : SatzLaengeLang;
}

bool KonfigurationsAbbild::IstEigeneNebenstelle(int nummer) const
{
    // Extensions that are not present count as foreign: with four of them, 24 passes and 25 does
    // not.
    return nummer >= ErsteNebenstelle && nummer <= Nebenstellennummer(anzahlAnschluesse_);
}

void KonfigurationsAbbild::FirmwareSetzen(std::uint8_t haupt, std::uint8_t neben)
{
    // Changes the two bytes only; the cached firmware number and record length keep their old
    // values until AbgeleiteteWerteSetzen runs.
    daten_[OffsetFirmwareHaupt] = haupt;
    daten_[OffsetFirmwareNeben] = neben;
}

QString KonfigurationsAbbild::FirmwareText() const
{
    return QStringLiteral("%1.%2").arg(FirmwareHaupt()).arg(FirmwareNeben());
}

std::size_t KonfigurationsAbbild::MSNAdresse(int m)
{
    Q_ASSERT(GueltigeMSN(m));
    // MSN 1 lies at the offset itself and MSN 3 starts 2 * MSNBytes after it.
    return OffsetMSN1 + MSNBytes * std::size_t(m - 1);
}

QString KonfigurationsAbbild::MSN(int m) const
{
    return ZiffernEntpacken(Bereich(MSNAdresse(m), MSNBytes));
}

void KonfigurationsAbbild::MSNSetzen(int m, const QString& nummer)
{
    ZiffernPackenNach(nummer, Bereich(MSNAdresse(m), MSNBytes));
}

std::uint8_t KonfigurationsAbbild::MSNZuordnung(int m) const
{
    Q_ASSERT(GueltigeMSN(m));
    return daten_[OffsetMSNZuordnung1 + std::size_t(m - 1)];
}

void KonfigurationsAbbild::MSNZuordnungSetzen(int m, std::uint8_t maske)
{
    Q_ASSERT(GueltigeMSN(m));
    daten_[OffsetMSNZuordnung1 + std::size_t(m - 1)] = maske;
}

bool KonfigurationsAbbild::KlingeltFuer(int m, int k) const
{
    Q_ASSERT(GueltigesAnschlussIndex(k));
    // Bit k - 1 stands for extension k, so mask 0x05 rings at k = 1 and k = 3.
    return (MSNZuordnung(m) >> (k - 1)) & 1;
}

std::uint8_t KonfigurationsAbbild::RufRhythmus(int m) const
{
    Q_ASSERT(GueltigeMSN(m));
    return daten_[OffsetRufRhythmus1 + std::size_t(m - 1)];
}

void KonfigurationsAbbild::RufRhythmusSetzen(int m, std::uint8_t code)
{
    Q_ASSERT(GueltigeMSN(m));
    daten_[OffsetRufRhythmus1 + std::size_t(m - 1)] = code;
}

std::size_t KonfigurationsAbbild::SatzAdresse(int k) const
{
    Q_ASSERT(GueltigesAnschlussIndex(k));
    // The records follow each other without gaps. At 27 bytes each, record 3 begins 54 bytes after
    // the first; a wrong satzLaenge_ would misplace every record but the first.
    return OffsetErsterSatz + std::size_t(k - 1) * std::size_t(satzLaenge_);
}

std::size_t KonfigurationsAbbild::SatzFeldAdresse(int k, std::size_t feld) const
{
    // Keeps the start of a field inside its own record, since an offset past the end would land in
    // the next extension's data.
    Q_ASSERT(feld < std::size_t(satzLaenge_));
    return SatzAdresse(k) + feld;
}

std::uint8_t KonfigurationsAbbild::SatzByte(int k, std::size_t feld) const
{
    return daten_[SatzFeldAdresse(k, feld)];
}

void KonfigurationsAbbild::SatzByteSetzen(int k, std::size_t feld, std::uint8_t v)
{
    daten_[SatzFeldAdresse(k, feld)] = v;
}

QString KonfigurationsAbbild::PIN(int k) const
{
    return ZiffernAnzeigen(Bereich(SatzFeldAdresse(k, SatzPIN), 2));
}

void KonfigurationsAbbild::PINSetzen(int k, const QString& pin)
{
    ZiffernPackenNach(pin, Bereich(SatzFeldAdresse(k, SatzPIN), 2));
}

QString KonfigurationsAbbild::Umleitungsnummer(int k) const
{
    return ZiffernEntpacken(Bereich(SatzFeldAdresse(k, SatzUmleitungsnummer), UmleitungsnummerBytes));
}

void KonfigurationsAbbild::UmleitungsnummerSetzen(int k, const QString& nummer)
{
    ZiffernPackenNach(nummer, Bereich(SatzFeldAdresse(k, SatzUmleitungsnummer), UmleitungsnummerBytes));
}

std::uint16_t KonfigurationsAbbild::AnklopfenMSN(int k) const
{
    // The high byte comes first, unlike in Einheiten: 0x02 and 0x01 give 0x0201.
    return std::uint16_t(SatzByte(k, SatzAnklopfenMSNHoch) << 8 | SatzByte(k, SatzAnklopfenMSNNieder));
}

void KonfigurationsAbbild::AnklopfenMSNSetzen(int k, std::uint16_t maske)
{
    SatzByteSetzen(k, SatzAnklopfenMSNHoch, std::uint8_t(maske >> 8));
    SatzByteSetzen(k, SatzAnklopfenMSNNieder, std::uint8_t(maske & 0xFF));
}

std::uint8_t KonfigurationsAbbild::UmleitungBesetzt(int k) const
{
    // Without extended records the getter answers 0 and the setter drops the value silently, so
    // callers can use both whatever the firmware. UmleitungNachRufen and AnzahlRufe follow the
    // same rule.
    return HatErweiterteSaetze() ? SatzByte(k, SatzUmleitungBesetzt) : 0;
}

void KonfigurationsAbbild::UmleitungBesetztSetzen(int k, std::uint8_t v)
{
    if (HatErweiterteSaetze())
        SatzByteSetzen(k, SatzUmleitungBesetzt, v);
}

std::uint8_t KonfigurationsAbbild::UmleitungNachRufen(int k) const
{
    return HatErweiterteSaetze() ? SatzByte(k, SatzUmleitungNachRufen) : 0;
}

void KonfigurationsAbbild::UmleitungNachRufenSetzen(int k, std::uint8_t v)
{
    if (HatErweiterteSaetze())
        SatzByteSetzen(k, SatzUmleitungNachRufen, v);
}

std::uint8_t KonfigurationsAbbild::AnzahlRufe(int k) const
{
    return HatErweiterteSaetze() ? SatzByte(k, SatzAnzahlRufe) : 0;
}

void KonfigurationsAbbild::AnzahlRufeSetzen(int k, std::uint8_t v)
{
    if (HatErweiterteSaetze())
        SatzByteSetzen(k, SatzAnzahlRufe, v);
}

std::size_t KonfigurationsAbbild::EinheitenAdresse(int k)
{
    Q_ASSERT(GueltigesAnschlussIndex(k));
    // The charge counters form a table of their own with two bytes per extension, so their place
    // does not depend on the record length.
    return OffsetEinheiten21 + 2 * std::size_t(k - 1);
}

std::uint16_t KonfigurationsAbbild::Einheiten(int k) const
{
    const std::size_t a = EinheitenAdresse(k);
    // The low byte comes first: 0x2C and 0x01 give 0x012C, which is 300 units. EinheitenSetzen
    // must keep the same order.
    return std::uint16_t(daten_[a] | daten_[a + 1] << 8);
}

void KonfigurationsAbbild::EinheitenSetzen(int k, std::uint16_t einheiten)
{
    const std::size_t a = EinheitenAdresse(k);
    daten_[a] = std::uint8_t(einheiten & 0xFF);
    daten_[a + 1] = std::uint8_t(einheiten >> 8);
}
