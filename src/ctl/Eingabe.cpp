#include "Eingabe.h"

#include <QTextStream>

#include <csignal>
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::optional<QString> Zeile()
{
    std::string zeile;
    if (!std::getline(std::cin, zeile))
        return std::nullopt;
    // getline drops only the newline; input with Windows line ends would leave a carriage return
    // at the end of the password.
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return QString::fromStdString(zeile);
}

// The terminal as it was, for the signal handler: Ctrl-C at the prompt must not leave the
// shell without echo.
termios terminalVorher{};

extern "C" void AbbruchAmPrompt(int)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalVorher);
    const char zeilenende = '\n';
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, &zeilenende, 1);
    // Cancelled by the user: the exit code of a command not carried out.
    _exit(2);
}

// Echo off while the password is typed, and back on whatever happens, a signal included.
class OhneEcho
{
public:
    OhneEcho()
    {
        if (tcgetattr(STDIN_FILENO, &alt_) != 0)
            return;
        terminalVorher = alt_;
        struct sigaction abbruch {};
        abbruch.sa_handler = AbbruchAmPrompt;
        sigemptyset(&abbruch.sa_mask);
        for (std::size_t i = 0; i < signale_.size(); ++i)
            sigaction(signale_[i], &abbruch, &vorher_[i]);
        termios neu = alt_;
        neu.c_lflag &= ~tcflag_t(ECHO);
        aktiv_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &neu) == 0;
    }
    ~OhneEcho()
    {
        if (aktiv_)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt_);
        for (std::size_t i = 0; i < signale_.size(); ++i)
            sigaction(signale_[i], &vorher_[i], nullptr);
    }
    OhneEcho(const OhneEcho&) = delete;
    OhneEcho& operator=(const OhneEcho&) = delete;

private:
    static constexpr std::array<int, 4> signale_{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    termios alt_{};
    std::array<struct sigaction, 4> vorher_{};
    bool aktiv_ = false;
};

} // namespace

namespace Eingabe {

bool IstTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

std::optional<QString> Passwort()
{
    if (!IstTerminal())
        return Zeile();
    std::fputs("Paßwort: ", stderr);
    std::fflush(stderr);
    std::optional<QString> passwort;
    {
        const OhneEcho ohneEcho;
        passwort = Zeile();
    }
    // The Enter that ended the password was not echoed, so the line is ended here.
    std::fputs("\n", stderr);
    return passwort;
}

bool Bestaetigt(const QString& frage)
{
    std::fputs(qPrintable(frage + QStringLiteral(" [j/N] ")), stderr);
    std::fflush(stderr);
    const std::optional<QString> antwort = Zeile();
    // An ended input counts as a no.
    if (!antwort)
        return false;
    const QString a = antwort->trimmed().toLower();
    return a == QLatin1String("j") || a == QLatin1String("ja");
}

} // namespace Eingabe
