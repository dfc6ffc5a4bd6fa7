/*
 * Turns the records of a diagnostic block into the state of eight extensions and a list of events
 * for what changed. Each record is first checked for valid indexes and then dispatched by kind to
 * the lamps, dialled numbers, link holders or call records. The lamp and number setters compare
 * with the stored state and leave out what is already known. A call record is made when an
 * internal link is freed after dialling; freeing the exchange line it went out on later ends that
 * call.
 */
#include "DiagnoseZustand.h"

#include "model/Anschlusswerte.h"

#include <algorithm>
#include <utility>

namespace {

namespace Betriebsmittel {
constexpr int Amt2 = 1;
constexpr int Int1 = 2;
constexpr int Int2 = 3;
constexpr int Hoechstes = 7; // TFE
} // namespace Betriebsmittel

constexpr std::uint8_t kBelegt = 1;
constexpr std::uint8_t kZifferNull = 10;

bool IstNebenstelle(std::uint8_t index)
{
    return index < DiagnoseZustand::kZeilen;
}

// Whether the record names only things that exist; anything else would index past the
// matrix, the number texts or the links.
bool Gueltig(const Diagnosesatz& s)
{
    // The extension is in p2 for an occupancy record but in p1 for ringing, lifting and digits.
    // ZifferInt names a link instead, whose holder is looked up later.
    switch (s.art) {
    case Diagnoseart::Belegung:
        return s.p1 <= Betriebsmittel::Hoechstes && IstNebenstelle(s.p2);
    case Diagnoseart::Klingeln:
    case Diagnoseart::Abheben:
    case Diagnoseart::Ziffer:
        return IstNebenstelle(s.p1);
    case Diagnoseart::ZifferInt:
        return s.p1 <= 1;
    default:
        return false;
    }
}

} // namespace

// Both tables are kept by reference: they must outlive this object, and changes to them count from
// the next record on.
DiagnoseZustand::DiagnoseZustand(const Anschlusswerte& werte, const Kurzwahlverzeichnis& kurzwahlen,
                                 std::function<QDateTime()> jetzt)
    : werte_(werte)
    , kurzwahlen_(kurzwahlen)
    , jetzt_(std::move(jetzt))
{
}

std::vector<DiagnoseEreignis> DiagnoseZustand::BlockVerarbeiten(QByteArrayView block)
{
    Ereignisse ereignisse;
    for (const Diagnosesatz& satz : DiagnosesaetzeLesen(block)) {
        if (Gueltig(satz))
            SatzVerarbeiten(satz, ereignisse);
    }
    return ereignisse;
}

void DiagnoseZustand::SatzVerarbeiten(const Diagnosesatz& s, Ereignisse& ereignisse)
{
    switch (s.art) {
    case Diagnoseart::Belegung:
        Belegung(s, ereignisse);
        break;
    case Diagnoseart::Klingeln:
        LampeSetzen(s.p1, kSpalteRuf, s.p3 == kBelegt, ereignisse);
        break;
    case Diagnoseart::Abheben:
        if (s.p3 == kBelegt) {
            LampeSetzen(s.p1, 0, true, ereignisse);
        } else {
            // Any value but 1 clears the whole row, the ringing and resource lamps included.
            for (int spalte = 0; spalte < kSpalten; ++spalte)
                LampeSetzen(s.p1, spalte, false, ereignisse);
        }
        NummerSetzen(s.p1, {}, ereignisse);
        break;
    case Diagnoseart::Ziffer:
        Ziffer(s.p1, s.p3, ereignisse);
        break;
    case Diagnoseart::ZifferInt:
        // Holders are stored from 1 so that 0 can mean nobody; digits on a link without a holder
        // are dropped.
        if (const int halter = intBelegung_[s.p1]; halter >= 1 && halter <= kZeilen)
            Ziffer(halter - 1, s.p3, ereignisse);
        break;
    default:
        break;
    }
}

void DiagnoseZustand::Belegung(const Diagnosesatz& s, Ereignisse& ereignisse)
{
    const bool belegt = s.p3 == kBelegt;
    // A value such as 2 is neither occupied nor free: the lamp goes out, but no call is ended or
    // recorded.
    const bool frei = s.p3 == 0;
    // The tests on the left keep the index within the two exchange lines. The exchange clears the
    // entry, so a repeated release does not end the same call twice.
    if (s.p1 <= Betriebsmittel::Amt2 && frei && std::exchange(offeneVerbindung_[s.p1], 0) > 0)
        ereignisse.emplace_back(Diagnose::GespraechBeendet{s.p1});
    // Only 1 means occupied; any other value frees the link rather than naming a
    // multiple of the extension as its holder.
    if (s.p1 == Betriebsmittel::Int1 || s.p1 == Betriebsmittel::Int2)
        intBelegung_[s.p1 - Betriebsmittel::Int1] = belegt ? s.p2 + 1 : 0;
    LampeSetzen(s.p2, s.p1 + 1, belegt, ereignisse);
    if ((s.p1 == Betriebsmittel::Int1 || s.p1 == Betriebsmittel::Int2) && frei && ziffernGewaehlt_[s.p2]
        && nummern_[s.p2].size() >= 2)
        VerbindungBeginnen(s.p2, ereignisse);
}

void DiagnoseZustand::Ziffer(int nebenstelle, std::uint8_t code, Ereignisse& ereignisse)
{
    if (code < 1 || code > kZifferNull)
        return;
    QString text = nummern_[nebenstelle];
    if (text.size() >= kNummerHoechstlaenge)
        return;
    // Code 10 is the digit 0, as 10 % 10 is 0; codes 1 to 9 stand for themselves.
    text += QChar(static_cast<char16_t>(u'0' + code % kZifferNull));
    // Without spontaneous line seizure the leading 0 takes the outside line.
    if (!SpontaneAmtsholungAn(nebenstelle) && text == u"0")
        text = QStringLiteral("0-");
    NummerSetzen(nebenstelle, text, ereignisse);
    ziffernGewaehlt_[nebenstelle] = true;
}

void DiagnoseZustand::VerbindungBeginnen(int e, Ereignisse& ereignisse)
{
    // A dialled 305 becomes the stored number of speed dial 5 if there is one, and the number
    // column is changed to it before the record goes out.
    const BenannteNummer benannt = NummerBenennen(nummern_[e], SpontaneAmtsholungAn(e), kurzwahlen_);
    NummerSetzen(e, benannt.nummer, ereignisse);
    // The exchange line is taken before the link is released, so its lamp says which line
    // the call goes out on; a call without one is internal.
    int amtsleitung = kKeineAmtsleitung;
    // Counting down lets the lower line win when both lamps are lit. Column 0 is the extension's
    // own lamp, hence the offset.
    for (int linie = kAmtsleitungen - 1; linie >= 0; --linie) {
        if (lampen_[e][linie + 1])
            amtsleitung = linie;
    }
    if (amtsleitung != kKeineAmtsleitung)
        offeneVerbindung_[amtsleitung] = e + 1;
    ereignisse.emplace_back(
        Diagnose::VerbindungBegonnen{e, jetzt_(), benannt.nummer, benannt.name.left(kNameLaenge), amtsleitung});
    // Until another digit is dialled, freeing an internal link again makes no second record of
    // this number.
    ziffernGewaehlt_[e] = false;
}

std::vector<std::pair<int, int>> DiagnoseZustand::LampenUngewissMachen()
{
    std::vector<std::pair<int, int>> zellen;
    for (int zeile = 0; zeile < kZeilen; ++zeile) {
        for (int spalte = 0; spalte < kSpalten; ++spalte) {
            // A dark lamp is left alone, and a cell already unknown is not returned a second time.
            if (lampen_[zeile][spalte] && !std::exchange(unbekannt_[zeile][spalte], true))
                zellen.emplace_back(zeile, spalte);
        }
    }
    return zellen;
}

bool DiagnoseZustand::ZeileDunkel(int zeile) const
{
    // A lamp that is lit but unknown still counts as lit here.
    return std::ranges::none_of(lampen_[zeile], [](bool an) { return an; });
}

void DiagnoseZustand::LampeSetzen(int zeile, int spalte, bool an, Ereignisse& ereignisse)
{
    bool& lampe = lampen_[zeile][spalte];
    if (lampe == an && !std::exchange(unbekannt_[zeile][spalte], false))
        return;
    lampe = an;
    ereignisse.emplace_back(Diagnose::LampeGeaendert{zeile, spalte, an});
}

void DiagnoseZustand::NummerSetzen(int nebenstelle, const QString& text, Ereignisse& ereignisse)
{
    QString& nummer = nummern_[nebenstelle];
    if (nummer == text)
        return;
    nummer = text;
    ereignisse.emplace_back(Diagnose::NummerGeaendert{nebenstelle, text});
}

bool DiagnoseZustand::SpontaneAmtsholungAn(int nebenstelle) const
{
    return werte_.SpontaneAmtsholung[static_cast<std::size_t>(nebenstelle + 1)];
}
