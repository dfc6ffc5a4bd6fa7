#include "PseudoTerminal.h"

#include "DateiSchreiben.h"

#include <cerrno>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    char name[256] = {};
    termios roh {};
    cfmakeraw(&roh);
    if (::openpty(&master_, &slave_, name, &roh, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    pfad_ = QString::fromLocal8Bit(name);
    // The slave stays open here too, so that the master never sees a hang-up while the
    // program under test closes and reopens its side.
}

PseudoTerminal::~PseudoTerminal()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

bool PseudoTerminal::senden(const QByteArray& bytes)
{
    return AllesSchreiben(master_, bytes);
}

QByteArray PseudoTerminal::lesen(std::chrono::milliseconds warten)
{
    QByteArray gelesen;
    pollfd bereit{master_, POLLIN, 0};
    int frist = static_cast<int>(warten.count());
    while (::poll(&bereit, 1, frist) == 1 && (bereit.revents & POLLIN)) {
        char puffer[4096];
        const ssize_t n = ::read(master_, puffer, sizeof puffer);
        if (n <= 0)
            break;
        gelesen.append(puffer, n);
        frist = 0;
    }
    return gelesen;
}
