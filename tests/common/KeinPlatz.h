#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file may grow beyond the given size, as on a disk that fills up: a
// write that would cross the limit writes what fits and then fails.
class KeinPlatz
{
public:
    explicit KeinPlatz(rlim_t groesse)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit grenze = alt_;
        grenze.rlim_cur = groesse;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~KeinPlatz()
    {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    KeinPlatz(const KeinPlatz&) = delete;
    KeinPlatz& operator=(const KeinPlatz&) = delete;

private:
    rlimit alt_{};
};
