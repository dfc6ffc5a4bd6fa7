/*
 * Opens a pseudo-terminal master, puts its slave into raw mode and can publish the slave's path
 * through a symlink. oeffnen has to come first, since it fills master_ and slavePfad_, on which
 * the link handling and einstellungen rely. Failures travel back as text built from errno, with an
 * empty string for success. The link ends in one of two ways: schliessen removes it, verwaisen
 * leaves it dangling.
 */
#include "Pty.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

namespace {

std::string systemFehler(const std::string& was)
{
    return was + ": " + std::strerror(errno);
}

// Raw 8N1 at 9600 baud, like the telephone system's port. The settings stay with the pty
// while the master is open, so a program that does not set them itself finds them too.
std::string rohModus(const std::string& slave)
{
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return systemFehler("open " + slave);
    termios t{};
    std::string fehler;
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B9600);
        ::cfsetospeed(&t, B9600);
        t.c_cflag |= CLOCAL | CREAD;
        if (::tcsetattr(fd, TCSANOW, &t) != 0)
            fehler = systemFehler("tcsetattr");
    } else {
        // The text is built before close, which could overwrite errno.
        fehler = systemFehler("tcgetattr");
    }
    ::close(fd);
    return fehler;
}

} // namespace

std::string Pty::einstellungen() const
{
    termios t{};
    if (master_ < 0 || ::tcgetattr(master_, &t) != 0)
        return "unknown";
    static constexpr std::pair<speed_t, int> geschwindigkeiten[] = {
        {B300, 300}, {B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600},
        {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    int baud = 0;
    // A speed missing from the table leaves baud at 0, so the result then reads like "0 8N1".
    for (const auto& [kennung, wert] : geschwindigkeiten)
        if (::cfgetospeed(&t) == kennung)
            baud = wert;
    const tcflag_t groesse = t.c_cflag & CSIZE;
    const int bits = groesse == CS5 ? 5 : groesse == CS6 ? 6 : groesse == CS7 ? 7 : 8;
    const char paritaet = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
    return std::to_string(baud) + " " + std::to_string(bits) + paritaet + ((t.c_cflag & CSTOPB) ? "2" : "1");
}

Pty::~Pty()
{
    schliessen();
}

std::string Pty::oeffnen(const std::string& link)
{
    // O_NONBLOCK lets a caller read the master until nothing is left without getting stuck there.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return systemFehler("posix_openpt");
    // From here on a failure leaves master_ open; schliessen closes it, at the latest from the
    // destructor.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return systemFehler("grantpt/unlockpt");
    char name[PATH_MAX];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        return systemFehler("ptsname");
    slavePfad_ = name;
    if (std::string fehler = rohModus(slavePfad_); !fehler.empty())
        return fehler;
    return link.empty() ? std::string() : verknuepfen(link);
}

std::string Pty::verknuepfen(const std::string& link)
{
    struct stat st{};
    // lstat looks at the link itself, so a dangling one is found and replaced too.
    if (::lstat(link.c_str(), &st) == 0) {
        // Only a link left behind by an earlier run may be replaced, never a real file.
        if (!S_ISLNK(st.st_mode))
            return link + " exists and is not a symlink";
        ::unlink(link.c_str());
    }
    if (::symlink(slavePfad_.c_str(), link.c_str()) != 0)
        return systemFehler("symlink " + link);
    link_ = link;
    return {};
}

void Pty::verwaisen()
{
    if (link_.empty())
        return;
    const std::string ziel = slavePfad_ + ".vanished";
    // Renaming a finished link over the old one swaps the target in one step; the path is never
    // missing in between.
    const std::string neu = link_ + ".new";
    ::unlink(neu.c_str());
    if (::symlink(ziel.c_str(), neu.c_str()) == 0)
        ::rename(neu.c_str(), link_.c_str());
    link_.clear();
}

void Pty::schliessen()
{
    if (!link_.empty()) {
        char ziel[PATH_MAX];
        // readlink adds no terminator, hence the explicit length. A link that by now points to
        // another slave is left alone.
        const ssize_t n = ::readlink(link_.c_str(), ziel, sizeof ziel - 1);
        if (n >= 0 && std::string(ziel, static_cast<std::size_t>(n)) == slavePfad_)
            ::unlink(link_.c_str());
        link_.clear();
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}
