#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Values of the extensions and MSNs as last shown on the overview pages. The editors
// load their fields from these and find the user's changes by comparing against them.
// Per-extension arrays are indexed 1..8 (extension 20 + k), per-MSN arrays 1..10;
// index 0 is unused so that the index is the number the user sees.
struct Anschlusswerte
{
    template <typename T> using WertJeAnschluss = std::array<T, 9>;
    template <typename T> using JeMSN = std::array<T, 11>;

    WertJeAnschluss<std::uint8_t> Berechtigung{};
    WertJeAnschluss<std::uint8_t> Dienst{};
    WertJeAnschluss<bool> Gebuehrenimpuls{};
    WertJeAnschluss<bool> SpontaneAmtsholung{};
    WertJeAnschluss<std::uint8_t> AnklopfenAnschluesse{}; // extension bit mask
    WertJeAnschluss<std::uint16_t> AnklopfenMSN{};        // MSN bit mask
    WertJeAnschluss<QString> PIN;                         // four characters, '?' for empty
    WertJeAnschluss<QString> UmleitungsText;              // caption of the forwarding target
    WertJeAnschluss<std::uint8_t> UmleitungsBedingung{};  // 0..9, BedingungKeine when none selected
    WertJeAnschluss<int> Einheiten{};                     // shared with the charge accounting

    JeMSN<WertJeAnschluss<bool>> Zuordnung{};             // [MSN m][extension k]: k rings for m
    JeMSN<std::uint8_t> RhythmusAngezeigt{};

    bool MusicOnHoldAngezeigt = false;
    std::uint8_t MessageOnHoldAngezeigt = 0;

    // What the editors currently show: MSN 1 + GewaehlteMSN, extension 21 + GewaehlterAnschluss.
    int GewaehlteMSN = 0;
    int GewaehlterAnschluss = 0;
};
