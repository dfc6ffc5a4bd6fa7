#pragma once

#include "DiagnoseSatz.h"
#include "KurzwahlNamen.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

struct Anschlusswerte;

// What one diagnostic block changed, in the order it happened, for the window to show.
// Extensions are indexes 0 to 7 (21 to 28).
namespace Diagnose {

// A cell of DiagnoseMatrix was lit or cleared.
struct LampeGeaendert
{
    int zeile = 0;  // extension index
    int spalte = 0; // 0 own lamp, 1..8 resources Amt1..TFE, 9 "Ruf"
    bool an = false;
    friend bool operator==(const LampeGeaendert&, const LampeGeaendert&) = default;
};

// The number text of an extension (LabelNummer21..28) is now `text`.
struct NummerGeaendert
{
    int nebenstelle = 0;
    QString text;
    friend bool operator==(const NummerGeaendert&, const NummerGeaendert&) = default;
};

// A connection record was made: the window appends its call-log start and list row.
struct VerbindungBegonnen
{
    int nebenstelle = 0;
    QDateTime beginn;
    QString nummer;
    QString name;    // at most 20 characters
    // The exchange line the extension held when the record was made: 0 Amt1, 1 Amt2,
    // DiagnoseZustand::kKeineAmtsleitung for an internal call.
    int amtsleitung = 0;
    friend bool operator==(const VerbindungBegonnen&, const VerbindungBegonnen&) = default;
};

// An exchange line with an open connection was released: the charges of that call are to
// be read.
struct GespraechBeendet
{
    int amtsleitung = 0; // 0 Amt1, 1 Amt2
    friend bool operator==(const GespraechBeendet&, const GespraechBeendet&) = default;
};

} // namespace Diagnose

using DiagnoseEreignis =
    std::variant<Diagnose::LampeGeaendert, Diagnose::NummerGeaendert, Diagnose::VerbindungBegonnen, Diagnose::GespraechBeendet>;

// The line states of diagnostic mode as the device reported them: the lamp matrix, the
// number each extension is dialling, who holds the internal links, and which exchange line
// carries a recorded call. Widget-free; the window paints from the events.
class DiagnoseZustand
{
public:
    static constexpr int kZeilen = 8;
    static constexpr int kSpalten = 10;
    static constexpr int kSpalteRuf = 9;
    // The longest number anyone can dial: a 20-digit speed dial behind "0-". A device
    // that keeps sending digits cannot grow the text beyond it.
    static constexpr int kNummerHoechstlaenge = 22;
    static constexpr int kNameLaenge = 20;
    static constexpr int kAmtsleitungen = 2;
    static constexpr int kKeineAmtsleitung = -1;

    // spontaneAmtsholung: werte.SpontaneAmtsholung[1..8] as last read from the device.
    // kurzwahlen: the speed dials that names are looked up in, as their owner keeps them.
    DiagnoseZustand(const Anschlusswerte& werte, const Kurzwahlverzeichnis& kurzwahlen,
                    std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); });

    // Handles one block received in diagnostic mode and says what changed. Records that
    // name no existing extension, link or resource are skipped and change nothing.
    std::vector<DiagnoseEreignis> BlockVerarbeiten(QByteArrayView block);

    bool Lampe(int zeile, int spalte) const { return lampen_[zeile][spalte]; }
    // The device reported nothing for a while (diagnostic mode was off): every lit lamp
    // may be out by now. They stay lit here, but are not known until the next report for
    // them, which is then passed on even when it says what the lamp showed. Returns the
    // cells that became unknown.
    std::vector<std::pair<int, int>> LampenUngewissMachen();
    bool Unbekannt(int zeile, int spalte) const { return unbekannt_[zeile][spalte]; }
    // No lamp of the extension (index 0..7) is lit.
    bool ZeileDunkel(int zeile) const;
    const QString& Nummer(int nebenstelle) const { return nummern_[nebenstelle]; }
    // Extension 1 to 8 that holds Int1 (link 0) or Int2 (link 1), 0 = none.
    int IntBelegung(int link) const { return intBelegung_[link]; }
    // The extension (index 0..7) has dialled since its last connection record.
    bool ZiffernGewaehlt(int nebenstelle) const { return ziffernGewaehlt_[static_cast<std::size_t>(nebenstelle)]; }
    // Extension 1 to 8 whose call on exchange line 0 (Amt1) or 1 (Amt2) has a connection
    // record and goes on, 0 = none.
    int OffeneVerbindung(int amtsleitung) const { return offeneVerbindung_[static_cast<std::size_t>(amtsleitung)]; }

private:
    using Ereignisse = std::vector<DiagnoseEreignis>;

    void SatzVerarbeiten(const Diagnosesatz& satz, Ereignisse& ereignisse);
    void Belegung(const Diagnosesatz& satz, Ereignisse& ereignisse);
    void Ziffer(int nebenstelle, std::uint8_t code, Ereignisse& ereignisse);
    void VerbindungBeginnen(int nebenstelle, Ereignisse& ereignisse);
    void LampeSetzen(int zeile, int spalte, bool an, Ereignisse& ereignisse);
    void NummerSetzen(int nebenstelle, const QString& text, Ereignisse& ereignisse);
    bool SpontaneAmtsholungAn(int nebenstelle) const;

    const Anschlusswerte& werte_;
    const Kurzwahlverzeichnis& kurzwahlen_;
    std::function<QDateTime()> jetzt_;

    std::array<std::array<bool, kSpalten>, kZeilen> lampen_{};
    std::array<std::array<bool, kSpalten>, kZeilen> unbekannt_{};
    std::array<QString, kZeilen> nummern_;
    std::array<int, 2> intBelegung_{};
    // Per extension: two calls can be dialled at once, one on each exchange line.
    std::array<bool, kZeilen> ziffernGewaehlt_{};
    std::array<int, kAmtsleitungen> offeneVerbindung_{};
};
