/*
 * Repeats the write from the first byte not yet taken; empty input succeeds without any call, and
 * a result of 0 counts as refusal.
 */
#include "DateiSchreiben.h"

#include <cerrno>
#include <unistd.h>

bool AllesSchreiben(int fd, const QByteArray& bytes)
{
    qsizetype geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + geschrieben, static_cast<size_t>(bytes.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}
