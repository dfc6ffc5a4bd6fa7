#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct Optionen
{
    std::string link;                 // symlink to the pty slave, empty = none
    std::string log;                  // log file, empty = stderr
    std::string script;               // timed command file
    std::string image;                // 1024-byte configuration file
    std::optional<int> firmwareHaupt; // from --firmware X.YY
    int firmwareNeben = 0;
    std::optional<int> anschluesse;
    std::array<std::uint8_t, 4> freischaltcode{};
    double turnaroundMs = 20.0;
    double toleranzMs = 3.0;
    double anrufTempo = 1.0;
    bool fast = false;
    bool strict = false;
    bool silent = false;
    bool badCharge = false;
    int splitMs = 0;
    int garbage = 0;
    int hangupAfter = 0; // 0 = never
    std::string vanishAt; // the device vanishes on this message, empty = never
};

// Fills the options from the command line. On a fault returns the text to show.
std::optional<std::string> optionenLesen(int argc, char** argv, Optionen& optionen);

extern const char* const hilfeText;
