#pragma once

#include <array>
#include <cstdint>

// Codes the device stores in the configuration image, and how the editors' lists
// map onto them.

// Line type (base byte 1) and D-channel protocol (base byte 3).
inline constexpr std::uint8_t AnschlussartMehrgeraete = 0;
inline constexpr std::uint8_t AnschlussartAnlagen = 1;
inline constexpr std::uint8_t Protokoll1TR6 = 0;
inline constexpr std::uint8_t ProtokollDSS1 = 1;

// Permission (record byte 1); the editor's list position equals the code.
inline constexpr std::uint8_t BerechtigungVollamt = 0;
inline constexpr std::uint8_t BerechtigungInland = 1;
inline constexpr std::uint8_t BerechtigungOrtsgespraech = 2;
inline constexpr std::uint8_t BerechtigungAnkommend = 3;
inline constexpr std::uint8_t BerechtigungKeine = 4;

// Service (record byte 2); the editor's list position equals the code.
inline constexpr std::uint8_t DienstTelefon = 0;
inline constexpr std::uint8_t DienstFaxG3 = 1;
inline constexpr std::uint8_t DienstDaten = 2;
inline constexpr std::uint8_t DienstTOnline = 3;
inline constexpr std::uint8_t DienstAnrufbeantworter = 4;
inline constexpr std::uint8_t DienstKombidienst = 5;

// Only extensions with a voice service can be knocked at or knock themselves.
constexpr bool DienstMitAnklopfen(std::uint8_t dienst)
{
    return dienst == DienstTelefon || dienst == DienstAnrufbeantworter
        || dienst == DienstKombidienst;
}

// Ring cadence codes (base bytes 102..111). The device's code order differs from the
// order of the editor's list, which starts with "Keiner".
inline constexpr std::uint8_t RhythmusStandard = 0;
inline constexpr std::uint8_t Rhythmus1 = 1;
inline constexpr std::uint8_t Rhythmus2 = 2;
inline constexpr std::uint8_t RhythmusKeiner = 3;
inline constexpr std::uint8_t Rhythmus3 = 4;
inline constexpr std::array<std::uint8_t, 5> RhythmusCodeJePosition{
    RhythmusKeiner, RhythmusStandard, Rhythmus1, Rhythmus2, Rhythmus3};

// List position of a cadence code, -1 for a code outside the table.
constexpr int RhythmusPosition(std::uint8_t code)
{
    for (int p = 0; p < int(RhythmusCodeJePosition.size()); ++p)
        if (RhythmusCodeJePosition[p] == code)
            return p;
    return -1;
}

// Immediate forwarding target (record byte 3): 0 none, 1 the external number,
// 21..28 an own extension.
inline constexpr std::uint8_t UmleitungKeine = 0;
inline constexpr std::uint8_t UmleitungExtern = 1;

// Forwarding condition index = position in the editor's list "sofort", "wenn besetzt",
// "nach drei Rufen" .. "nach zehn Rufen". Index i >= 2 means i + 1 rings.
inline constexpr std::uint8_t BedingungSofort = 0;
inline constexpr std::uint8_t BedingungBesetzt = 1;
inline constexpr std::uint8_t BedingungNachDreiRufen = 2;
inline constexpr std::uint8_t BedingungNachZehnRufen = 9;
inline constexpr std::uint8_t BedingungKeine = 255; // no list entry selected
constexpr std::uint8_t RufeZuBedingung(std::uint8_t rufe) { return std::uint8_t(rufe - 1); }
constexpr std::uint8_t BedingungZuRufen(std::uint8_t bedingung) { return std::uint8_t(bedingung + 1); }
