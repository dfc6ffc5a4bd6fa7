#pragma once

#include "model/Anlagenkennung.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The 1024-byte image of the telephone system's configuration memory, in three fixed
// blocks, plus the values derived from its base block.
//
// Extensions are addressed by k = 1..8 (extension 20 + k), MSNs by m = 1..10.
// The derived values (FirmwareNummer, AnzahlAnschluesse, SatzLaenge) change only in
// AbgeleiteteWerteSetzen(), called when a base block is shown: a terminal block is
// interpreted with the record length in force when it arrived.
class KonfigurationsAbbild
{
public:
    using Bytes = std::array<std::uint8_t, 1024>;

    // Blocks. Only the first three quarters of each carry data after a read
    // (the count byte of every 4-byte group has been removed).
    static constexpr std::size_t AbbildGroesse = 1024;
    static constexpr std::size_t GrundkonfigurationBeginn = 0;
    static constexpr std::size_t GrundkonfigurationGroesse = 300;
    static constexpr std::size_t EndgeraetekonfigurationBeginn = 300;
    static constexpr std::size_t EndgeraetekonfigurationGroesse = 500;
    static constexpr std::size_t GebuehreninformationenBeginn = 800;
    static constexpr std::size_t GebuehreninformationenGroesse = 224;

    // Base block offsets.
    static constexpr std::size_t OffsetGrundBlockcode = 0;
    static constexpr std::size_t OffsetAnschlussart = 1;
    static constexpr std::size_t OffsetAbSchnittstellen = 2;
    static constexpr std::size_t OffsetProtokoll = 3;
    static constexpr std::size_t OffsetFirmwareHaupt = 4;
    static constexpr std::size_t OffsetFirmwareNeben = 5;
    static constexpr std::size_t OffsetMSN1 = 7;          // MSN m at 7 + 5(m-1), 5 bytes
    static constexpr std::size_t MSNBytes = 5;
    static constexpr std::size_t OffsetMusicOnHold = 57;
    static constexpr std::size_t OffsetS0Intern = 58;
    static constexpr std::size_t OffsetS0Extern = 59;
    static constexpr std::size_t OffsetMSNZuordnung1 = 84; // MSN m at 83 + m
    static constexpr std::size_t OffsetMessageOnHold = 94;
    static constexpr std::size_t OffsetRufRhythmus1 = 102; // MSN m at 101 + m

    // Terminal block: one record per extension from offset 301.
    static constexpr std::size_t OffsetEndgeraeteBlockcode = 300;
    static constexpr std::size_t OffsetErsterSatz = 301;
    static constexpr int SatzLaengeKurz = 24; // firmware below 2.00
    static constexpr int SatzLaengeLang = 27; // firmware 2.00 and later

    // Offsets within an extension record.
    static constexpr std::size_t SatzKopf = 0;
    static constexpr std::size_t SatzBerechtigung = 1;
    static constexpr std::size_t SatzDienst = 2;
    static constexpr std::size_t SatzUmleitungSofort = 3;
    static constexpr std::size_t SatzGebuehrenimpuls = 4;
    static constexpr std::size_t SatzPIN = 5;               // 2 bytes, 4 digits
    static constexpr std::size_t SatzUmleitungsnummer = 7;  // 10 bytes, 20 digits
    static constexpr std::size_t UmleitungsnummerBytes = 10;
    static constexpr std::size_t SatzSpontaneAmtsholung = 17;
    static constexpr std::size_t SatzAnklopfenAnschluesse = 18;
    static constexpr std::size_t SatzAnklopfenMSNHoch = 19; // MSN 9, 10
    static constexpr std::size_t SatzAnklopfenMSNNieder = 20; // MSN 1..8
    static constexpr std::size_t SatzUmleitungBesetzt = 23;   // 27-byte records only
    static constexpr std::size_t SatzUmleitungNachRufen = 24; // 27-byte records only
    static constexpr std::size_t SatzAnzahlRufe = 25;         // 27-byte records only

    // Charge block.
    static constexpr std::size_t OffsetGebuehrenBlockcode = 800;
    static constexpr std::size_t OffsetEinheiten21 = 801; // extension 20+k at 801 + 2(k-1), low byte first
    // A configuration file load keeps these charge bytes [800, 976) from memory.
    static constexpr std::size_t GebuehrenBewahrtBeginn = 800;
    static constexpr std::size_t GebuehrenBewahrtEnde = 976;

    static constexpr int MaxAnschluesse = 8;
    static constexpr int AnzahlMSN = 10;

    // Raw bytes, for the link, the files and anything addressed by offset.
    Bytes& Daten() { return daten_; }
    const Bytes& Daten() const { return daten_; }
    std::uint8_t& operator[](std::size_t offset) { return daten_[offset]; }
    std::uint8_t operator[](std::size_t offset) const { return daten_[offset]; }
    std::span<std::uint8_t> Bereich(std::size_t beginn, std::size_t laenge);
    std::span<const std::uint8_t> Bereich(std::size_t beginn, std::size_t laenge) const;

    // Derived values: FirmwareNummer = major * 100 + minor; AnzahlAnschluesse = base
    // byte 2 (limited to 8, so that a damaged file cannot point past the records);
    // SatzLaenge 24 below firmware 2.00, else 27. All zero / 24 until first set.
    void AbgeleiteteWerteSetzen();
    int FirmwareNummer() const { return firmwareNummer_; }
    int AnzahlAnschluesse() const { return anzahlAnschluesse_; }
    int SatzLaenge() const { return satzLaenge_; }
    bool HatErweiterteSaetze() const { return satzLaenge_ == SatzLaengeLang; }
    // True for 21 .. 20 + AnzahlAnschluesse.
    bool IstEigeneNebenstelle(int nummer) const;

    // The image holds a whole configuration: the last read delivered all three blocks, or
    // a file has been loaded since. Only such an image may be written back or saved.
    bool Vollstaendig() const { return vollstaendig_; }
    void VollstaendigSetzen(bool vollstaendig) { vollstaendig_ = vollstaendig; }

    // The device the last complete read came from; unknown before it and while a read
    // runs. A configuration goes only to that device, and is sent by its firmware, whatever
    // a loaded file says of itself.
    const Anlagenkennung& GeleseneAnlage() const { return geleseneAnlage_; }
    void GeleseneAnlageSetzen(const Anlagenkennung& anlage) { geleseneAnlage_ = anlage; }
    // The firmware that paces the line: the device's of the last complete read, before it
    // that of the base block being read.
    int AnlagenFirmware() const
    {
        return geleseneAnlage_.Bekannt() ? geleseneAnlage_.firmwareNummer : firmwareNummer_;
    }

    // Base block.
    std::uint8_t Anschlussart() const { return daten_[OffsetAnschlussart]; }
    void AnschlussartSetzen(std::uint8_t v) { daten_[OffsetAnschlussart] = v; }
    std::uint8_t AbSchnittstellen() const { return daten_[OffsetAbSchnittstellen]; }
    void AbSchnittstellenSetzen(std::uint8_t v) { daten_[OffsetAbSchnittstellen] = v; }
    std::uint8_t Protokoll() const { return daten_[OffsetProtokoll]; }
    void ProtokollSetzen(std::uint8_t v) { daten_[OffsetProtokoll] = v; }
    std::uint8_t FirmwareHaupt() const { return daten_[OffsetFirmwareHaupt]; }
    std::uint8_t FirmwareNeben() const { return daten_[OffsetFirmwareNeben]; }
    void FirmwareSetzen(std::uint8_t haupt, std::uint8_t neben);
    QString FirmwareText() const; // "%d.%d" of bytes 4 and 5

    static std::size_t MSNAdresse(int m);
    QString MSN(int m) const; // empty positions removed
    void MSNSetzen(int m, const QString& nummer);

    bool MusicOnHold() const { return daten_[OffsetMusicOnHold] != 0; }
    void MusicOnHoldSetzen(bool an) { daten_[OffsetMusicOnHold] = an ? 1 : 0; }
    std::uint8_t S0Intern() const { return daten_[OffsetS0Intern]; }
    void S0InternSetzen(std::uint8_t v) { daten_[OffsetS0Intern] = v; }
    std::uint8_t S0Extern() const { return daten_[OffsetS0Extern]; }
    void S0ExternSetzen(std::uint8_t v) { daten_[OffsetS0Extern] = v; }

    // Extension bit mask of the extensions that ring for MSN m.
    std::uint8_t MSNZuordnung(int m) const;
    void MSNZuordnungSetzen(int m, std::uint8_t maske);
    bool KlingeltFuer(int m, int k) const;

    // 0 = none, n = 1..8: extension 20 + n plays the message on hold.
    std::uint8_t MessageOnHold() const { return daten_[OffsetMessageOnHold]; }
    void MessageOnHoldSetzen(std::uint8_t v) { daten_[OffsetMessageOnHold] = v; }

    std::uint8_t RufRhythmus(int m) const;
    void RufRhythmusSetzen(int m, std::uint8_t code);

    // Terminal block. SatzAdresse(k) = 301 + (k-1) * SatzLaenge.
    std::size_t SatzAdresse(int k) const;
    std::uint8_t SatzByte(int k, std::size_t feld) const;
    void SatzByteSetzen(int k, std::size_t feld, std::uint8_t v);

    std::uint8_t Berechtigung(int k) const { return SatzByte(k, SatzBerechtigung); }
    void BerechtigungSetzen(int k, std::uint8_t v) { SatzByteSetzen(k, SatzBerechtigung, v); }
    std::uint8_t Dienst(int k) const { return SatzByte(k, SatzDienst); }
    void DienstSetzen(int k, std::uint8_t v) { SatzByteSetzen(k, SatzDienst, v); }
    // 0 none, 1 external number, 21..28 own extension.
    std::uint8_t UmleitungSofort(int k) const { return SatzByte(k, SatzUmleitungSofort); }
    void UmleitungSofortSetzen(int k, std::uint8_t v) { SatzByteSetzen(k, SatzUmleitungSofort, v); }
    bool Gebuehrenimpuls(int k) const { return SatzByte(k, SatzGebuehrenimpuls) != 0; }
    void GebuehrenimpulsSetzen(int k, bool an) { SatzByteSetzen(k, SatzGebuehrenimpuls, an ? 1 : 0); }

    // Four characters, low nibble of byte 5 first; '?' for an empty position.
    QString PIN(int k) const;
    // Packs the first four characters as they stand (the editor pads beforehand).
    void PINSetzen(int k, const QString& pin);

    QString Umleitungsnummer(int k) const; // empty positions removed
    void UmleitungsnummerSetzen(int k, const QString& nummer);

    bool SpontaneAmtsholung(int k) const { return SatzByte(k, SatzSpontaneAmtsholung) != 0; }
    void SpontaneAmtsholungSetzen(int k, bool an) { SatzByteSetzen(k, SatzSpontaneAmtsholung, an ? 1 : 0); }
    std::uint8_t AnklopfenAnschluesse(int k) const { return SatzByte(k, SatzAnklopfenAnschluesse); }
    void AnklopfenAnschluesseSetzen(int k, std::uint8_t maske) { SatzByteSetzen(k, SatzAnklopfenAnschluesse, maske); }
    // MSN bit mask; stored high byte first, unlike every other two-byte field.
    std::uint16_t AnklopfenMSN(int k) const;
    void AnklopfenMSNSetzen(int k, std::uint16_t maske);

    // Fields of 27-byte records. With 24-byte records those offsets belong to the next
    // extension: the getters return 0 and the setters change nothing.
    std::uint8_t UmleitungBesetzt(int k) const;    // 0 or v: to extension 20 + v
    void UmleitungBesetztSetzen(int k, std::uint8_t v);
    std::uint8_t UmleitungNachRufen(int k) const;  // 0 or v: to extension 20 + v
    void UmleitungNachRufenSetzen(int k, std::uint8_t v);
    std::uint8_t AnzahlRufe(int k) const;          // 3..10
    void AnzahlRufeSetzen(int k, std::uint8_t v);

    // Charge block.
    static std::size_t EinheitenAdresse(int k);
    std::uint16_t Einheiten(int k) const;
    void EinheitenSetzen(int k, std::uint16_t einheiten);

private:
    std::size_t SatzFeldAdresse(int k, std::size_t feld) const;

    Bytes daten_{};
    int firmwareNummer_ = 0;
    int anzahlAnschluesse_ = 0;
    int satzLaenge_ = SatzLaengeKurz;
    bool vollstaendig_ = false;
    Anlagenkennung geleseneAnlage_;
};
