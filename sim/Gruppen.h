#pragma once

#include "Zeit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Both directions travel in 4-byte groups: a count byte (3 = more follow, 0x80 + n = last
// group with n payload bytes) and three payload bytes.
std::vector<std::uint8_t> gruppenPacken(std::span<const std::uint8_t> nutzdaten);

struct RohByte
{
    Zeitpunkt zeit;
    bool zaehlbyte = false;
};

struct Nachricht
{
    std::vector<std::uint8_t> nutzdaten;   // the payload bytes up to the last group's n
    std::vector<RohByte> roh;              // every received byte incl. count bytes and filler
    std::optional<Zeitpunkt> vorherigesByte; // the last byte received before this message
};

// Collects the received byte stream into messages by their count bytes.
class GruppenLeser
{
public:
    struct Ergebnis
    {
        std::optional<Nachricht> nachricht;
        std::optional<std::string> problem;
    };

    Ergebnis byteEmpfangen(std::uint8_t b, Zeitpunkt wann);

    // A message left unfinished by a quiet line is dropped, so that a program that
    // stopped in mid-message does not garble the next one. Returns what was dropped.
    std::optional<std::string> verwerfenWennStill(Zeitpunkt jetzt, Mikros stille);
    void zuruecksetzen();

private:
    Nachricht laufend_;
    int positionInGruppe_ = 0; // 0 = a count byte is due
    int nutzInGruppe_ = 0;     // payload bytes the current group carries
    bool letzteGruppe_ = false;
    std::optional<Zeitpunkt> letztesByte_;
};
