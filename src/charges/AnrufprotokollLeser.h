#pragma once

#include "Anrufsatz.h"

#include <QByteArrayView>
#include <QIODevice>

#include <array>
#include <cstdint>
#include <functional>

// One record where it stands in the reader's buffer, so that summing a long log costs no
// allocation per record: the texts are the log's Windows-1252 bytes, valid only while the
// receiver runs. Satz() makes the copy to keep.
struct Protokollsatz
{
    int jahr = 0;
    int monat = 0;
    int tag = 0;
    int sekundeDesTages = 0;
    int nebenstelle = 0;
    QByteArrayView zeile; // the whole line; the texts below lie within it
    QByteArrayView rufnummer;
    QByteArrayView name;
    std::optional<Anrufgebuehren> gebuehren;
    // Columns 0 to 7 and 3 to 10 of the line jahr, monat and tag were read from, zeros for
    // none: the next record of the same day takes them over unread.
    std::array<std::uint64_t, 2> tagWorte{};

    // 20261103 for 3 November 2026: days compare as numbers.
    int Datumszahl() const { return jahr * 10000 + monat * 100 + tag; }
    QDate Datum() const { return QDate(jahr, monat, tag); }
    QTime Zeit() const { return QTime::fromMSecsSinceStartOfDay(sekundeDesTages * 1000); }
    Anrufsatz Satz() const;
};

struct ProtokollLesung
{
    bool bisZumEnde = true;  // false when reading failed before the end
    qint64 uebersprungen = 0; // damaged lines; header, rule and empty lines are not counted
};

// Reads the call log record by record, in pieces of a fixed size, so that a log of any
// length takes the same memory. It takes what Anrufprotokoll writes: completed records
// and record starts that never got their charges, Windows-1252 text, CRLF or LF, the
// user's decimal sign ("," or "."). A line that is not such a record is skipped and
// counted.
ProtokollLesung AnrufprotokollLesen(QIODevice& quelle, const std::function<void(const Protokollsatz&)>& empfaenger);
// As above, but the text before each line is first offered to vorweg, which may take whole
// lines from its start, each with its LF, as records of its own, and returns how many bytes
// it took; only the lines it leaves are read here.
ProtokollLesung AnrufprotokollLesen(QIODevice& quelle, const std::function<qsizetype(QByteArrayView)>& vorweg,
                                    const std::function<void(const Protokollsatz&)>& empfaenger);
