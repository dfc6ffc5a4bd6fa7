/*
 * Translates speed-dial entries between the line's byte layout and the values the list shows. An
 * answer is copied into a zeroed area, stripped of its count bytes and read at fixed offsets up to
 * the digits, whose number then fixes where the attributes start. Writing goes the other way, from
 * filtered digits to packed nibbles followed by attributes and a closing byte. The functions keep
 * no state between calls.
 */
#include "KurzwahlEintrag.h"

#include "Gruppen.h"
#include "Nachrichten.h"
#include "resources/Meldungen.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kCodeBasis = 300;
// Fills the low half of the last digit byte when the number of digits is odd.
constexpr std::uint8_t kLeererNibble = 0x0F;
constexpr std::uint8_t kSchlussbyte = 0xFF;
constexpr int kFuellbytes = 3;

// Payload offsets of an entry after unpacking.
constexpr std::size_t kOffsetNummer = 3;
constexpr std::size_t kOffsetLaenge = 4;
constexpr std::size_t kOffsetZiffern = 5;

// Rounds up, since an odd last digit still takes a whole byte: 5 digits need 3 bytes, 0 digits
// none.
constexpr int ZiffernBytes(int laenge)
{
    return (laenge + 1) / 2;
}

// Even positions read the high nibble, odd ones the low: 0x12 0x3F with anzahl 3 gives "123". The
// caller must supply at least ZiffernBytes(anzahl) bytes.
QString ZiffernAusBytes(std::span<const std::uint8_t> bytes, int anzahl)
{
    QString text;
    for (int i = 0; i < anzahl; ++i) {
        const std::uint8_t b = bytes[static_cast<std::size_t>(i / 2)];
        const int nibble = i % 2 == 0 ? b >> 4 : b & 0x0F;
        text += QChar(u'0' + nibble);
    }
    return text;
}

QString NurZiffern(const QString& text)
{
    QString ziffern;
    for (const QChar c : text) {
        // The limit counts accepted digits only, so separators do not use up any of the 20 places.
        if (c >= u'0' && c <= u'9' && ziffern.size() < kKurzwahlMaxZiffern)
            ziffern += c;
    }
    return ziffern;
}

} // namespace

QString KurzwahlCode(int n)
{
    return QStringLiteral("%1").arg(kCodeBasis + n, 3, 10, QLatin1Char('0'));
}

std::uint32_t KurzwahlAttribute::Wort() const
{
    // Each byte is widened before its shift; as a plain int, a Babyruf of 0x80 or more would run
    // into the sign bit. Values 1, 2, 3, 4 give 0x01020304, which AusWort splits again in the same
    // order.
    return std::uint32_t{Babyruf} << 24 | std::uint32_t{Kurzwahl} << 16 | std::uint32_t{Rhythmus} << 8
         | std::uint32_t{Wahlsperre};
}

KurzwahlAttribute KurzwahlAttribute::AusWort(std::uint32_t wort)
{
    return {static_cast<std::uint8_t>(wort >> 24), static_cast<std::uint8_t>(wort >> 16),
            static_cast<std::uint8_t>(wort >> 8), static_cast<std::uint8_t>(wort)};
}

KurzwahlEintrag KurzwahlEintragDekodieren(const QByteArray& block)
{
    // Zeroed so that a short block reads as zeros; an empty one yields number 0 and is therefore
    // not Gueltig.
    std::array<std::uint8_t, Rohlaenge::Kurzwahleintrag> bereich{};
    BlockKopieren(bereich, block);
    GruppenEntpacken(bereich, Rohlaenge::Kurzwahleintrag);

    KurzwahlEintrag e;
    e.Nummer = bereich[kOffsetNummer];
    e.Gueltig = e.Nummer >= 1 && e.Nummer <= kKurzwahlAnzahl;
    // The length byte comes from the line, and the subspans below check no bounds. Capped at 20
    // digits, the attributes end at payload byte 18 at the latest.
    const int laenge = std::min<int>(bereich[kOffsetLaenge], kKurzwahlMaxZiffern);
    const auto ziffern = std::span<const std::uint8_t>(bereich).subspan(kOffsetZiffern);
    e.Rufnummer = ZiffernAusBytes(ziffern, laenge);
    const auto attribute = ziffern.subspan(static_cast<std::size_t>(ZiffernBytes(laenge)), 4);
    e.Attribute = {attribute[0], attribute[1], attribute[2], attribute[3]};
    return e;
}

QString KurzwahlAttributText(const KurzwahlAttribute& attribute, int ziffernAnzahl)
{
    if (ziffernAnzahl == 0)
        return {};
    if (attribute.Wahlsperre != 0)
        return Meldung(MeldungWahlsperre);
    QString text;
    if (attribute.Kurzwahl != 0)
        text = Meldung(MeldungKurzwahl);
    if (attribute.Babyruf != 0) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += Meldung(MeldungBabyruf);
    }
    return text;
}

// Not cut to 20 characters: a cut mark would drop the last digit, and a click on the
// row would then carry the shortened number into the edit field and onto the device.
QString KurzwahlRufnummerAnzeige(const QString& geraet, const QString& gespeichert)
{
    if (geraet == gespeichert)
        return geraet;
    // A device holding nothing against a stored "123" shows "<123>"; a device holding "45" against
    // nothing stored shows "<45>".
    return u'<' + (geraet.isEmpty() ? gespeichert : geraet) + u'>';
}

KurzwahlSchreibnachricht KurzwahlNachrichtBauen(int n, const QString& rufnummer,
                                                const KurzwahlAttribute& attribute)
{
    const QString ziffern = NurZiffern(rufnummer);
    const int laenge = static_cast<int>(ziffern.size());

    KurzwahlSchreibnachricht s;
    s.Bytes.assign(kKurzwahlSchreibenKopf.begin(), kKurzwahlSchreibenKopf.end());
    s.Bytes.push_back(static_cast<std::uint8_t>(n));
    s.Bytes.push_back(static_cast<std::uint8_t>(laenge));
    for (int i = 0; i < laenge; i += 2) {
        const auto hoch = static_cast<std::uint8_t>(ziffern[i].unicode() - u'0');
        const auto tief = i + 1 < laenge ? static_cast<std::uint8_t>(ziffern[i + 1].unicode() - u'0')
                                         : kLeererNibble;
        // "12345" is packed as 0x12 0x34 0x5F.
        s.Bytes.push_back(static_cast<std::uint8_t>(hoch << 4 | tief));
    }
    s.Bytes.insert(s.Bytes.end(), {attribute.Babyruf, attribute.Kurzwahl, attribute.Rhythmus,
                                   attribute.Wahlsperre, kSchlussbyte});
    // Taken before the filler is appended, so those zeros stay outside the payload count: 5 digits
    // give 3 + 10 = 13.
    s.Anzahl = static_cast<int>(s.Bytes.size());
    s.Bytes.insert(s.Bytes.end(), kFuellbytes, std::uint8_t{0});
    // Multiplying first loses only the final remainder: 5 digits give 12 * 4 / 3 = 16, 4 digits 44
    // / 3 = 14.
    s.FortschrittMaximum = (ZiffernBytes(laenge) + 9) * 4 / 3;
    return s;
}
