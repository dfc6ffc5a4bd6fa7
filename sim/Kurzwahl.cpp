/*
 * Converts speed dials between their stored form and the messages that carry them. Both directions
 * use the same layout: five leading bytes ending in entry number and digit count, the packed
 * digits, then four attribute bytes. Writes are checked step by step before the entry is filled.
 */
#include "Kurzwahl.h"

std::vector<std::uint8_t> kurzwahlZiffernPacken(const std::string& ziffern)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < ziffern.size(); i += 2) {
        const auto hoch = static_cast<std::uint8_t>(ziffern[i] - '0');
        // "089" becomes 0x08, 0x9F.
        const auto tief = static_cast<std::uint8_t>(i + 1 < ziffern.size() ? ziffern[i + 1] - '0' : 0x0F);
        bytes.push_back(static_cast<std::uint8_t>(hoch << 4 | tief));
    }
    return bytes;
}

std::string kurzwahlZiffernEntpacken(std::span<const std::uint8_t> bytes, std::size_t anzahl)
{
    std::string ziffern;
    // The count keeps the padding nibble of an odd number out of the result. Too few bytes end the
    // loop early with fewer digits.
    for (std::size_t i = 0; i < anzahl && i / 2 < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i / 2];
        const int nibble = i % 2 == 0 ? b >> 4 : b & 0x0F;
        ziffern += static_cast<char>('0' + nibble);
    }
    return ziffern;
}

std::vector<std::uint8_t> kurzwahlAntwort(int nummer, const Kurzwahl& eintrag)
{
    std::vector<std::uint8_t> antwort{0xCC, 0x06, 0x03, static_cast<std::uint8_t>(nummer),
                                      static_cast<std::uint8_t>(eintrag.ziffern.size())};
    const auto ziffern = kurzwahlZiffernPacken(eintrag.ziffern);
    antwort.insert(antwort.end(), ziffern.begin(), ziffern.end());
    antwort.insert(antwort.end(), {eintrag.babyruf, eintrag.kurzwahl, eintrag.rhythmus, eintrag.sperre});
    return antwort;
}

// fehler is set on failure but not cleared on success, so it must be empty on entry. After a
// failure the result may be partly filled and must not be used.
KurzwahlSchreiben kurzwahlSchreibenLesen(std::span<const std::uint8_t> n, std::string& fehler)
{
    KurzwahlSchreiben s;
    if (n.size() < 5) {
        fehler = "speed-dial write too short";
        return s;
    }
    s.nummer = n[3];
    const std::size_t laenge = n[4];
    const std::size_t ziffernBytes = (laenge + 1) / 2;
    if (s.nummer < 1 || s.nummer > 60) {
        fehler = "speed-dial write with entry number " + std::to_string(s.nummer);
        return s;
    }
    if (laenge > 20) {
        fehler = "speed-dial write with " + std::to_string(laenge) + " digits";
        return s;
    }
    // Three digits need 5 + 2 + 4 = 11 bytes. This check has to precede the subspan calls, which
    // do no checking of their own.
    if (n.size() < 5 + ziffernBytes + 4) {
        fehler = "speed-dial write too short for " + std::to_string(laenge) + " digits";
        return s;
    }
    s.eintrag.ziffern = kurzwahlZiffernEntpacken(n.subspan(5, ziffernBytes), laenge);
    for (char c : s.eintrag.ziffern) {
        // Unpacking turns nibbles 10 to 15 into the characters after '9', which are caught here.
        if (c < '0' || c > '9') {
            fehler = "speed-dial write with a non-digit nibble";
            return s;
        }
    }
    const auto attribute = n.subspan(5 + ziffernBytes, 4);
    s.eintrag.babyruf = attribute[0];
    s.eintrag.kurzwahl = attribute[1];
    s.eintrag.rhythmus = attribute[2];
    s.eintrag.sperre = attribute[3];
    return s;
}
