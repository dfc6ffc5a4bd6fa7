#pragma once

#include <string>

// The simulator's end of the line: a pseudo-terminal whose slave the program opens as its
// serial port, optionally reachable through a symlink at a fixed path.
class Pty
{
public:
    Pty() = default;
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Returns an empty text on success, otherwise what went wrong.
    std::string oeffnen(const std::string& link);
    void schliessen();
    // Points the link at a path that cannot exist and lets it stay: the device node of a
    // pulled adapter is gone, while the pty's number goes to the next one that asks.
    void verwaisen();

    int master() const { return master_; }
    // Speed and format the far end has set the line to, "9600 8N1"; the master sees the
    // slave's settings.
    std::string einstellungen() const;
    const std::string& slavePfad() const { return slavePfad_; }

private:
    std::string verknuepfen(const std::string& link);

    int master_ = -1;
    std::string slavePfad_;
    std::string link_;
};
