/*
 * Turns bytes and messages into log lines that all pass through the timed zeile, which stamps and
 * flushes them. Messages are also compared with a watched prefix; a match sets a flag that stays
 * set until another prefix is given.
 */
#include "SimLog.h"

SimLog::SimLog(Zeitpunkt start)
    : start_(start)
{
}

SimLog::~SimLog()
{
    if (datei_ != stderr)
        std::fclose(datei_);
}

bool SimLog::oeffnen(const std::string& pfad)
{
    std::FILE* f = std::fopen(pfad.c_str(), "w");
    if (!f)
        return false;
    datei_ = f;
    return true;
}

void SimLog::zeile(const std::string& text)
{
    zeile(Uhr::now(), text);
}

void SimLog::zeile(Zeitpunkt wann, const std::string& text)
{
    std::fprintf(datei_, "%10.3f %s\n", alsMillis(wann - start_), text.c_str());
    std::fflush(datei_);
}

void SimLog::bytes(Zeitpunkt wann, const char* richtung, std::span<const std::uint8_t> daten)
{
    zeile(wann, std::string(richtung) + " " + hex(daten));
}

void SimLog::meldung(const std::string& text)
{
    meldung(Uhr::now(), text);
}

void SimLog::meldung(Zeitpunkt wann, const std::string& text)
{
    zeile(wann, "msg " + text);
    // An empty prefix would match every text, so it counts as nothing being watched.
    if (!beobachtet_.empty() && text.starts_with(beobachtet_))
        gesehen_ = true;
}

void SimLog::beobachten(std::string anfang)
{
    beobachtet_ = std::move(anfang);
    gesehen_ = false;
}

std::string hex(std::span<const std::uint8_t> daten)
{
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : daten) {
        if (!s.empty())
            s += ' ';
        // High half first, so that 0x3A becomes "3A".
        s += ziffern[b >> 4];
        s += ziffern[b & 0x0F];
    }
    return s;
}
