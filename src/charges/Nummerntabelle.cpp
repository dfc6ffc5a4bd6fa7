/*
 * Fills the hash table and grows it. Entries and texts are only ever appended, so an index once
 * returned stays valid while the slots are rebuilt.
 */
#include "Nummerntabelle.h"

namespace {

constexpr std::size_t kAnfangsplaetze = 1024;

} // namespace

Nummerntabelle::Nummerntabelle()
    : plaetze_(kAnfangsplaetze)
{
}

void Nummerntabelle::Reservieren(std::size_t nummern)
{
    nummern_.reserve(nummern);
    text_.reserve(nummern * std::size_t(kSpalten));
}

void Nummerntabelle::Einordnen(std::uint32_t streuwert, std::uint32_t nummer)
{
    std::size_t i = Anfangsplatz(streuwert);
    while (plaetze_[i].nummer != kKeine)
        i = (i + 1) & (plaetze_.size() - 1);
    plaetze_[i] = Platz{streuwert, nummer};
}

std::uint32_t Nummerntabelle::Aufnehmen(QByteArrayView spalten, std::uint32_t streuwert, qsizetype laenge, Zielart zielart,
                                        bool vorwahlgrund)
{
    // Counts the new number too: with 1024 slots the 513th doubles them to 2048. Rehashing takes
    // the stored hashes and reads no text.
    if (2 * (nummern_.size() + 1) > plaetze_.size()) {
        std::vector<Platz> alt(plaetze_.size() * 2);
        alt.swap(plaetze_);
        for (const Platz& p : alt) {
            if (p.nummer != kKeine)
                Einordnen(p.streuwert, p.nummer);
        }
    }
    const auto nummer = std::uint32_t(nummern_.size());
    // The start offset is the text's length before the append below, so the two must stay in this
    // order.
    nummern_.push_back(Nummer{{}, text_.size(), std::uint32_t(laenge), zielart, vorwahlgrund});
    text_.append(spalten.data(), std::size_t(spalten.size()));
    Einordnen(streuwert, nummer);
    return nummer;
}
