/*
 * Carries a process signal into the Qt event loop: the handler writes one byte to a socket pair,
 * and the notifier on the other end leads to beenden(). The pair is file-wide because a signal
 * handler receives no object.
 */
#include "EndeSignale.h"

#include <array>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write: the byte wakes the event loop, which does the rest.
std::array<int, 2> paar{-1, -1};

constexpr std::array<int, 3> kSignale{SIGTERM, SIGINT, SIGHUP};

extern "C" void SignalEmpfangen(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(paar[0], &byte, 1);
}

} // namespace

EndeSignale::EndeSignale(QObject* parent) : QObject(parent)
{
    // On failure melder_ stays null, the signals keep their previous handling and the destructor
    // has nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar.data()) != 0)
        return;
    melder_ = new QSocketNotifier(paar[1], QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, &EndeSignale::Gelesen);
    struct sigaction aktion = {};
    aktion.sa_handler = SignalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (const int signal : kSignale)
        ::sigaction(signal, &aktion, nullptr);
}

EndeSignale::~EndeSignale()
{
    if (!melder_)
        return;
    // The default handling comes back before the sockets close, or a late signal would write to a
    // closed or reused descriptor.
    for (const int signal : kSignale)
        ::signal(signal, SIG_DFL);
    ::close(paar[0]);
    ::close(paar[1]);
    paar = {-1, -1};
}

void EndeSignale::Gelesen()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(paar[1], &byte, 1);
    emit beenden();
}
