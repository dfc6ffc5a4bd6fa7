#pragma once

// The fuzz input read from the front, in the order a target asks for its parts, so that a
// seed is simply the parts written one after the other (see fuzz/seeds.py). Once the input
// is used up every part reads as zero or empty.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sanitizer/common_interface_defs.h>

namespace fuzz {

class Eingabe
{
public:
    Eingabe(const std::uint8_t* daten, std::size_t groesse) : daten_(daten), rest_(groesse) {}

    bool Leer() const { return rest_ == 0; }
    std::size_t Rest() const { return rest_; }

    std::uint8_t Byte()
    {
        if (rest_ == 0)
            return 0;
        --rest_;
        return *daten_++;
    }
    bool Bool() { return Byte() & 1; }
    // Two bytes, low byte first.
    std::uint16_t Wort()
    {
        const std::uint16_t tief = Byte();
        return std::uint16_t(tief | Byte() << 8);
    }
    std::uint32_t Doppelwort()
    {
        const std::uint32_t tief = Wort();
        return tief | std::uint32_t(Wort()) << 16;
    }
    // von..bis (at most 65536 values), from one byte when 256 values suffice, else two.
    int Zahl(int von, int bis)
    {
        const unsigned anzahl = unsigned(bis - von) + 1;
        const unsigned roh = anzahl <= 256 ? Byte() : Wort();
        return von + int(roh % anzahl);
    }
    // Up to n bytes, fewer where the input ends.
    std::string Bytes(std::size_t n)
    {
        n = n < rest_ ? n : rest_;
        std::string s(reinterpret_cast<const char*>(daten_), n);
        daten_ += n;
        rest_ -= n;
        return s;
    }
    // A length word (taken modulo hoechstens + 1), then that many bytes.
    std::string Stueck(std::size_t hoechstens) { return Bytes(Wort() % (hoechstens + 1)); }
    std::string Alles() { return Bytes(rest_); }

private:
    const std::uint8_t* daten_;
    std::size_t rest_;
};

[[noreturn]] inline void Verletzt(const char* bedingung, const char* datei, int zeile)
{
    std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", bedingung, datei, zeile);
    __sanitizer_print_stack_trace();
    std::abort();
}

} // namespace fuzz

// A broken invariant stops the run like a crash, so that libFuzzer keeps the input.
#define FUZZ_PRUEFEN(bedingung) ((bedingung) ? void(0) : ::fuzz::Verletzt(#bedingung, __FILE__, __LINE__))
