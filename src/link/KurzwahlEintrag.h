#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// One of the device's 60 speed dials (codes 301 to 360) as it travels on the line:
// decoding an answer and building the message that writes an entry. The digits are
// packed with the FIRST digit in the HIGH nibble, the opposite of the MSN digits.

inline constexpr int kKurzwahlAnzahl = 60;
inline constexpr int kKurzwahlMaxZiffern = 20;

// The code the user dials for entry n: "301" to "360".
QString KurzwahlCode(int n);

struct KurzwahlAttribute
{
    std::uint8_t Babyruf = 0;    // bit i = extension 21 + i
    std::uint8_t Kurzwahl = 0;   // bit i = extension 21 + i may use it
    std::uint8_t Rhythmus = 0;   // 0 Standard, 1 Rhythmus 1, 2 Rhythmus 2, 3 none, 4 Rhythmus 3
    std::uint8_t Wahlsperre = 0; // any non-zero value: barred number

    // Babyruf in bits 24..31, Kurzwahl 16..23, cadence 8..15, Wahlsperre 0..7: the
    // value each list row keeps.
    std::uint32_t Wort() const;
    static KurzwahlAttribute AusWort(std::uint32_t wort);

    friend bool operator==(const KurzwahlAttribute&, const KurzwahlAttribute&) = default;
};

struct KurzwahlEintrag
{
    // False when the entry number is outside 1..60: such an answer has no row.
    bool Gueltig = false;
    int Nummer = 0;
    QString Rufnummer; // the digits as the device holds them, at most 20
    KurzwahlAttribute Attribute;
};

// Decodes one answer block (count bytes included; only its first 41 bytes count).
// Every answer is decoded on its own: a short block never shows bytes of the one before.
KurzwahlEintrag KurzwahlEintragDekodieren(const QByteArray& block);

// The attribute column of the list: empty without digits, "Wahlsperre" for a barred
// number (whatever else is set), else "Kurzwahl" and "Babyruf" joined by ", ".
QString KurzwahlAttributText(const KurzwahlAttribute& attribute, int ziffernAnzahl);

// The number column: the device's number, or marked "<...>" when it differs from the
// number stored with the designation (the stored one when the device holds none).
QString KurzwahlRufnummerAnzeige(const QString& geraet, const QString& gespeichert);

// The message writing entry n, ready for Uebertragung::BlockSenden(Bytes, Anzahl).
struct KurzwahlSchreibnachricht
{
    std::vector<std::uint8_t> Bytes; // CC 05 09 n L digits attributes FF, then filler
    int Anzahl = 0;                  // payload bytes: (L + 1) / 2 + 10
    int FortschrittMaximum = 0;      // bytes BlockSenden will count on the progress bar
};

// rufnummer: the digits to store; anything but 0..9 is left out and at most 20 are
// taken, so that no nibble the device cannot dial goes out.
KurzwahlSchreibnachricht KurzwahlNachrichtBauen(int n, const QString& rufnummer,
                                                const KurzwahlAttribute& attribute);
