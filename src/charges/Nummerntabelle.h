#pragma once

#include "Summen.h"
#include "Zielarten.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The numbers a report has met, each with the sums of its calls: a table of its own, so
// that a log where every call goes to another number costs no allocation per number.
//
// A number is known by its columns: the number and the blanks after it, at least kSpalten
// of them, as a record line holds them before a name. Numbers shorter than their columns,
// nearly all, are then hashed and compared over the same width, which costs no jump on
// their length. The table keeps them in the log's bytes, one after the other in one text.
class Nummerntabelle
{
public:
    static constexpr qsizetype kSpalten = 20;

    struct Nummer
    {
        Summen summen;
        std::size_t anfang = 0;   // of its columns in the text of all numbers
        std::uint32_t laenge = 0; // of the number, without the blanks after it
        Zielart zielart = Zielart::Ort;
        bool vorwahlgrund = false; // whether its prefix alone marks every call to it
    };
    static constexpr std::uint32_t kKeine = ~std::uint32_t(0);

    Nummerntabelle();

    // The hash the table knows the columns by.
    static std::uint32_t Streuwert(QByteArrayView spalten);
    // The index of the number given by its columns; kKeine when it is not in the table.
    std::uint32_t Finden(QByteArrayView spalten) const { return Finden(spalten, Streuwert(spalten)); }
    std::uint32_t Finden(QByteArrayView spalten, std::uint32_t streuwert) const;
    // Asks the processor for the place of a number with this hash, to be searched soon:
    // with many numbers the table outgrows the caches, and the search then need not wait
    // for the memory.
    void Vormerken(std::uint32_t streuwert) const { __builtin_prefetch(&plaetze_[Anfangsplatz(streuwert)]); }
    // Room for so many numbers, taken from the system only as they come: the table then
    // never copies what it holds to grow.
    void Reservieren(std::size_t nummern);
    // Takes in a number that Finden() does not know; returns its index.
    std::uint32_t Aufnehmen(QByteArrayView spalten, qsizetype laenge, Zielart zielart, bool vorwahlgrund)
    {
        return Aufnehmen(spalten, Streuwert(spalten), laenge, zielart, vorwahlgrund);
    }
    std::uint32_t Aufnehmen(QByteArrayView spalten, std::uint32_t streuwert, qsizetype laenge, Zielart zielart,
                            bool vorwahlgrund);

    std::size_t Anzahl() const { return nummern_.size(); }
    Nummer& operator[](std::uint32_t i) { return nummern_[i]; }
    const Nummer& operator[](std::uint32_t i) const { return nummern_[i]; }
    QByteArrayView Text(const Nummer& n) const { return QByteArrayView(text_.data() + n.anfang, n.laenge); }

private:
    // Open addressing, at most half full, so that a search ends at a free place soon. The
    // hash in the place spares a look at the text of every other number on the way.
    struct Platz
    {
        std::uint32_t streuwert = 0;
        std::uint32_t nummer = kKeine;
    };

    static bool Gleich(QByteArrayView a, QByteArrayView b);
    QByteArrayView Spalten(const Nummer& n) const
    {
        return QByteArrayView(text_.data() + n.anfang, std::max(qsizetype(n.laenge), kSpalten));
    }
    std::size_t Anfangsplatz(std::uint32_t streuwert) const { return streuwert & (plaetze_.size() - 1); }
    void Einordnen(std::uint32_t streuwert, std::uint32_t nummer);

    std::vector<Platz> plaetze_; // size a power of two
    std::vector<Nummer> nummern_;
    std::string text_;
};

// The standard library's hash of the columns, which takes them a word at a time.
inline std::uint32_t Nummerntabelle::Streuwert(QByteArrayView spalten)
{
    const std::size_t h = std::hash<std::string_view>{}(std::string_view(spalten.data(), std::size_t(spalten.size())));
    return std::uint32_t(h ^ (h >> 32));
}

inline bool Nummerntabelle::Gleich(QByteArrayView a, QByteArrayView b)
{
    if (a.size() == kSpalten && b.size() == kSpalten)
        return std::memcmp(a.data(), b.data(), kSpalten) == 0;
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size())) == 0;
}

inline std::uint32_t Nummerntabelle::Finden(QByteArrayView spalten, std::uint32_t streuwert) const
{
    for (std::size_t i = Anfangsplatz(streuwert);; i = (i + 1) & (plaetze_.size() - 1)) {
        const Platz& p = plaetze_[i];
        if (p.nummer == kKeine)
            return kKeine;
        if (p.streuwert == streuwert && Gleich(Spalten(nummern_[p.nummer]), spalten))
            return p.nummer;
    }
}
