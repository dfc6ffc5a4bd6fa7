#pragma once

#include "DiagnoseSatz.h"
#include "KurzwahlNamen.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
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
    int eintrag = 0; // row in VerbindungsListView, counted from 0 in the order rows are added
    friend bool operator==(const VerbindungBegonnen&, const VerbindungBegonnen&) = default;
};

// The exchange line of the open connection was released: its charges are to be read.
struct GespraechBeendet
{
    friend bool operator==(const GespraechBeendet&, const GespraechBeendet&) = default;
};

} // namespace Diagnose

using DiagnoseEreignis =
    std::variant<Diagnose::LampeGeaendert, Diagnose::NummerGeaendert, Diagnose::VerbindungBegonnen, Diagnose::GespraechBeendet>;

// The line states of diagnostic mode as the device reported them: the lamp matrix, the
// number each extension is dialling, who holds the internal links, and the connection
// record that waits for its charges. Widget-free; the window paints from the events.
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

    // spontaneAmtsholung: werte.SpontaneAmtsholung[1..8] as last read from the device.
    explicit DiagnoseZustand(const Anschlusswerte& werte,
                             std::function<QDateTime()> jetzt = [] { return QDateTime::currentDateTime(); });

    // The speed dials that names are looked up in; set at start and whenever one is saved.
    void KurzwahlenSetzen(const Kurzwahlverzeichnis& kurzwahlen) { kurzwahlen_ = kurzwahlen; }
    const Kurzwahlverzeichnis& Kurzwahlen() const { return kurzwahlen_; }

    // Handles one block received in diagnostic mode and says what changed. Records that
    // name no existing extension, link or resource are skipped and change nothing.
    std::vector<DiagnoseEreignis> BlockVerarbeiten(QByteArrayView block);

    // The charges of the open connection have been attached (or it is given up).
    void OffeneVerbindungSchliessen() { offeneVerbindung_ = 0; }

    bool Lampe(int zeile, int spalte) const { return lampen_[zeile][spalte]; }
    const QString& Nummer(int nebenstelle) const { return nummern_[nebenstelle]; }
    // Extension 1 to 8 that holds Int1 (link 0) or Int2 (link 1), 0 = none.
    int IntBelegung(int link) const { return intBelegung_[link]; }
    bool ZiffernGewaehlt() const { return ziffernGewaehlt_; }
    // Extension 1 to 8 whose connection record waits for its charges, 0 = none.
    int OffeneVerbindung() const { return offeneVerbindung_; }
    // Row of that record in VerbindungsListView; meaningful while OffeneVerbindung > 0.
    int OffenerEintrag() const { return offenerEintrag_; }
    const QDateTime& VerbindungsBeginn() const { return verbindungsBeginn_; }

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
    std::function<QDateTime()> jetzt_;
    Kurzwahlverzeichnis kurzwahlen_;

    std::array<std::array<bool, kSpalten>, kZeilen> lampen_{};
    std::array<QString, kZeilen> nummern_;
    std::array<int, 2> intBelegung_{};
    bool ziffernGewaehlt_ = false;
    int offeneVerbindung_ = 0;
    int offenerEintrag_ = 0;
    int verbindungen_ = 0;
    QDateTime verbindungsBeginn_;
};
