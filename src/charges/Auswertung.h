#pragma once

#include "AnrufprotokollLeser.h"
#include "Anrufsatz.h"
#include "Satzzeile.h"
#include "Summen.h"
#include "Warnregeln.h"
#include "Zeilenmitten.h"
#include "Zielarten.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A call as the lists, the exports and the statement show it.
struct Anruf
{
    Anrufsatz satz;
    Zielart zielart = Zielart::Ort;
    QString warnung; // empty when the call is not marked
};

struct Nummernsumme
{
    QString rufnummer; // without the dash of the "0-" form, so that both forms add up
    Zielart zielart = Zielart::Ort;
    Summen summen;
};

struct Berichtsfilter
{
    QDate von; // whole days, both included; an invalid date leaves its side open
    QDate bis;
    std::vector<int> nebenstellen; // empty: all
    bool mitAnrufen = false;       // keep every call, for the statement of each extension
};

struct Bericht
{
    static constexpr std::size_t kTeuerste = 10;

    QDate von;
    QDate bis;
    // Ascending; the chosen extensions, or without a choice those that called.
    std::vector<std::pair<int, Summen>> nebenstellen;
    std::array<Summen, kAnzahlZielarten> zielarten;
    std::vector<Nummernsumme> teuerste; // highest costs first
    std::vector<Anruf> warnungen;       // in the order of the log
    std::vector<Anruf> anrufe;          // only with Berichtsfilter::mitAnrufen
    qint64 uebersprungen = 0;

    Summen Gesamt() const;
};

// Sums the records of the log one by one; keeps only the totals, the numbers called and
// the marked calls (every call only when the filter asks for them). A record costs no
// allocation unless it is kept or its number is new.
class Auswertung
{
public:
    // zielarten and regeln must outlive the object.
    Auswertung(Berichtsfilter filter, const Zielarten& zielarten, const Warnregeln& regeln);

    void Hinzufuegen(const Protokollsatz& satz);
    // Takes the lines from the start of the text, each with its LF, as long as they are the
    // common record line (Satzzeile); returns how many bytes it took. The other lines take
    // the general way.
    qsizetype Satzzeilen(QByteArrayView text);
    Bericht Abschliessen(qint64 uebersprungen) &&;

private:
    // The bytes of a number without its dashes, up to 24, filled up with zeros (which no
    // number holds); all zeros = an empty place.
    struct Schluessel
    {
        std::array<std::uint64_t, 3> worte{};
        friend bool operator==(const Schluessel& a, const Schluessel& b)
        {
            // Word by word rather than a call to memcmp: it is compared for every record.
            return ((a.worte[0] ^ b.worte[0]) | (a.worte[1] ^ b.worte[1]) | (a.worte[2] ^ b.worte[2])) == 0;
        }
    };
    // Sums and kind live in the place, one cache line, so that a known number costs one
    // look into memory.
    struct alignas(64) Platz
    {
        Schluessel schluessel;
        Summen summen;
        std::uint32_t index = 0; // of its number in nummern_
        Zielart zielart = Zielart::Ort;
        bool vorwahlgrund = false; // whether its prefix alone marks the number
    };

    struct Nummernwerte
    {
        Summen& summen;
        Zielart zielart;
        std::uint32_t index;
        bool vorwahlgrund;
    };

    bool Satzzeile(const char* zeile);
    // Checks the day of the line, which differs from the last one read; false for a damaged one.
    bool TagWechseln(const char* zeile);
    // A middle Satzzeile() meets for the first time: its number is looked up, or taken in,
    // as for a record read the general way.
    std::uint32_t MitteAufnehmen(const char* zeile, const Zeilenmitte& mitte);
    // Takes the line's values by value: in the loop over the lines they then stay in registers.
    void SatzzeileVermerken(const char* zeile, ::Satzzeile z, const Zeilenmitten::Mitte& mitte);
    // Where the search for the key starts in plaetze_.
    std::size_t Anfangsplatz(const Schluessel& s) const;
    // What belongs to the record's number: its sums, its kind, whether its prefix marks it.
    // Numbers with dashes or too long for a key, and new ones, take the ways after it.
    Nummernwerte Nummer(const Protokollsatz& satz);
    Nummernwerte SelteneNummer(const Protokollsatz& satz);
    Nummernwerte Suchen(const Protokollsatz& satz, const Schluessel& s);
    Nummernwerte NeueNummer(const Protokollsatz& satz, const Schluessel& s, std::size_t platz);
    void Vergroessern();
    // Keeps the call when it is marked or every call is kept.
    void Vermerken(const Protokollsatz& satz, Zielart art, std::uint32_t index);

    Berichtsfilter filter_;
    std::array<std::uint64_t, 2> tagWorte_{}; // columns 0 to 7 and 3 to 10 of the last day Satzzeile() read
    int tag_ = 0;                             // that day, as Protokollsatz::Datumszahl
    bool tagGewaehlt_ = false;                // whether that day lies within the filter's days
    int von_ = 0; // as Protokollsatz::Datumszahl
    int bis_ = 0;
    std::uint32_t nebenstellenMaske_ = 0;
    bool nurVorwahlen_ = false; // no call is marked but by the prefix of its number
    const Zielarten& zielarten_;
    const Warnregeln& regeln_;
    std::array<Summen, 8> nebenstellen_;
    Bericht bericht_;
    std::vector<Nummernsumme> nummern_; // the sums of most numbers are in their place
    std::vector<Platz> plaetze_;        // open addressing over the numbers
    int platzbits_ = 0;                 // plaetze_.size() == 2^platzbits_
    QHash<QString, std::uint32_t> andereNummern_; // numbers too long for a Schluessel
    Zeilenmitten mitten_;                          // of the lines Satzzeile() took
    std::vector<QString> vorwahlgruende_;         // of each number, by its index
};

// The report over the log file; empty when the file cannot be read.
std::optional<Bericht> BerichtLesen(const QString& pfad, const Berichtsfilter& filter, const Zielarten& zielarten,
                                    const Warnregeln& regeln);
