#include "Zeilenmitten.h"

#include <cstring>

namespace {

constexpr int kAnfangsbits = 10;

} // namespace

Zeilenmitten::Zeilenmitten()
    : schluessel_(std::size_t(1) << kAnfangsbits)
    , werte_(schluessel_.size())
    , bits_(kAnfangsbits)
{
}

std::size_t Zeilenmitten::FreierPlatz(const char* mitte) const
{
    const std::size_t maske = schluessel_.size() - 1;
    std::size_t i = Anfangsplatz(mitte);
    while (!Frei(i))
        i = (i + 1) & maske;
    return i;
}

Zeilenmitten::Werte& Zeilenmitten::Aufnehmen(const char* zeile, const Werte& werte)
{
    if (2 * (belegt_ + 1) > schluessel_.size())
        Vergroessern();
    const char* mitte = zeile + Satzzeile::kNummer;
    const std::size_t i = FreierPlatz(mitte);
    std::memcpy(schluessel_[i].bytes.data(), mitte, kBytes);
    werte_[i] = werte;
    ++belegt_;
    return werte_[i];
}

void Zeilenmitten::Vergroessern()
{
    std::vector<Schluessel> alteSchluessel(schluessel_.size() * 2);
    std::vector<Werte> alteWerte(alteSchluessel.size());
    alteSchluessel.swap(schluessel_);
    alteWerte.swap(werte_);
    ++bits_;
    for (std::size_t alt = 0; alt < alteSchluessel.size(); ++alt) {
        const char* mitte = alteSchluessel[alt].bytes.data();
        if (*mitte == 0)
            continue;
        const std::size_t i = FreierPlatz(mitte);
        schluessel_[i] = alteSchluessel[alt];
        werte_[i] = alteWerte[alt];
    }
}
