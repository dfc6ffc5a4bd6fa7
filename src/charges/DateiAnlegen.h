#pragma once

#include <QByteArray>
#include <QString>

enum class AnlegenErgebnis {
    Angelegt,
    Vorhanden, // someone else created the file meanwhile; it was left as it is
    Fehler,
};

// Creates a file with its whole first content in one step. The content goes to a nameless
// file in the same directory, reaches the disk and is then linked in under its name, which
// fails rather than replaces when the name exists meanwhile: a crash at any moment leaves
// either no file or the whole content, never an empty file that the next run would
// continue without its header, and no temporary file behind. Where the file system cannot
// do that (no nameless files, no hard links) the file is created and written directly.
AnlegenErgebnis DateiAnlegen(const QString& pfad, const QByteArray& inhalt);

enum class AnhaengenErgebnis {
    Angehaengt,
    Voll,   // the disk (or the user's share of it) is full; the file is as it was
    Fehler, // any other failure; the file is as it was
};

// Appends bytes to the file open for appending behind fd, whole or not at all: a short or
// failed write is cut back to the length the file had before, so that a full disk never
// leaves a cut line that a later reading would take for data.
AnhaengenErgebnis GanzAnhaengen(int fd, const QByteArray& inhalt);
