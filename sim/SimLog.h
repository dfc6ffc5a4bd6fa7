#pragma once

#include "Zeit.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// The simulator's log: every byte on the line and one line per decoded message, each
// line stamped with milliseconds since start and flushed at once, so that a test can
// read it while the simulator runs.
class SimLog
{
public:
    explicit SimLog(Zeitpunkt start);
    ~SimLog();
    SimLog(const SimLog&) = delete;
    SimLog& operator=(const SimLog&) = delete;

    // Without a path the log goes to stderr. Returns false when the file cannot be opened.
    bool oeffnen(const std::string& pfad);

    void zeile(const std::string& text);
    void zeile(Zeitpunkt wann, const std::string& text);
    void bytes(Zeitpunkt wann, const char* richtung, std::span<const std::uint8_t> daten);
    void meldung(const std::string& text);
    void meldung(Zeitpunkt wann, const std::string& text);

    // Remembers whether a message starting with this text has been logged since.
    void beobachten(std::string anfang);
    bool beobachtetGesehen() const { return gesehen_; }

private:
    Zeitpunkt start_;
    std::FILE* datei_ = stderr;
    std::string beobachtet_;
    bool gesehen_ = false;
};

std::string hex(std::span<const std::uint8_t> daten);
