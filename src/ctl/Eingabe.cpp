/*
 * Reads a password or a yes from standard input, one line at a time, and writes its prompts to
 * standard error so that they do not mix with the data on standard output.
 */
#include "Eingabe.h"

#include <QTextStream>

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

// Echo off while the password is typed, and back on whatever happens.
class OhneEcho
{
public:
    OhneEcho()
    {
        if (tcgetattr(STDIN_FILENO, &alt_) != 0)
            return;
        termios neu = alt_;
        neu.c_lflag &= ~tcflag_t(ECHO);
        // Remembers whether the change worked, so the destructor restores only what was really
        // changed. TCSAFLUSH also discards input typed before the prompt.
        aktiv_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &neu) == 0;
    }
    ~OhneEcho()
    {
        if (aktiv_)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt_);
    }
    OhneEcho(const OhneEcho&) = delete;
    OhneEcho& operator=(const OhneEcho&) = delete;

private:
    termios alt_{};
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
