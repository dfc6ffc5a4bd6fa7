/*
 * Takes the overriding capabilities out of the thread's effective set on construction and restores
 * the saved set on destruction. Two flags carry the outcome: one says whether the mode bits now
 * apply, the other whether there is anything to restore.
 */
#include "Dateirechte.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// All three capability numbers are below 32, so their bits lie in the first of the two data words.
constexpr unsigned kUebergehend = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// The thread's own capability sets; the wrappers of libcap are not needed for this.
bool Lesen(__user_cap_data_struct (&daten)[2])
{
    // Process id 0 means the calling thread; version 3 of the interface expects two data elements.
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &kopf, daten) == 0;
}

bool Setzen(__user_cap_data_struct (&daten)[2])
{
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &kopf, daten) == 0;
}

} // namespace

DateirechteGelten::DateirechteGelten()
{
    __user_cap_data_struct daten[2]{};
    if (!Lesen(daten))
        return;
    effektivAlt_[0] = daten[0].effective;
    effektivAlt_[1] = daten[1].effective;
    if ((daten[0].effective & kUebergehend) == 0) {
        wirksam_ = true;
        return;
    }
    // The permitted set stays as it is, which is what lets the destructor raise these bits again.
    daten[0].effective &= ~kUebergehend;
    geaendert_ = wirksam_ = Setzen(daten);
}

DateirechteGelten::~DateirechteGelten()
{
    if (!geaendert_)
        return;
    __user_cap_data_struct daten[2]{};
    if (!Lesen(daten))
        return;
    daten[0].effective = effektivAlt_[0];
    daten[1].effective = effektivAlt_[1];
    Setzen(daten);
}
