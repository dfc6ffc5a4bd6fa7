#pragma once

#include <QByteArray>

// Writes all bytes to the descriptor, retrying after interruptions and short writes;
// false when the descriptor refuses them.
bool AllesSchreiben(int fd, const QByteArray& bytes);
