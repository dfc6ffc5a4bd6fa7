#pragma once

#include "Anrufsatz.h"

#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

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

    // 20261103 for 3 November 2026: days compare as numbers.
    int Datumszahl() const { return jahr * 10000 + monat * 100 + tag; }
    QDate Datum() const { return QDate(jahr, monat, tag); }
    // The number and the blanks after it, at least n columns of them when n <= 20: a record
    // line fills 20 columns with a shorter number and blanks before its name. Never beyond
    // the line.
    QByteArrayView Nummernspalten(qsizetype n) const
    {
        const qsizetype bisZeilenende = zeile.data() + zeile.size() - rufnummer.data();
        return QByteArrayView(rufnummer.data(), std::max(rufnummer.size(), std::min(n, bisZeilenende)));
    }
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
// The same, handing over the records of each piece together, in the order of the log: a
// receiver can then look ahead. The texts are valid while the receiver runs.
ProtokollLesung AnrufprotokollStueckweiseLesen(QIODevice& quelle,
                                               const std::function<void(std::span<const Protokollsatz>)>& empfaenger);
