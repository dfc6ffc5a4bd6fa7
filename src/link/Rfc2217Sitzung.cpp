/*
 * Negotiates the COM port option over Telnet and separates commands from the data of the line. It
 * touches no socket: Beginnen and Empfangen hand back the bytes to send, and Verpacken escapes
 * outgoing data. Empfangen keeps its position in lage_ between calls, so a command may be split
 * over several packets. When the server accepts the option, the settings go out; once they are all
 * confirmed, stand_ becomes Bereit. A refusal or a broken answer leads to Gescheitert, which is
 * not left again.
 */
#include "Rfc2217Sitzung.h"

#include <algorithm>
#include <utility>

namespace {

// Telnet (RFC 854, 855) and its options.
constexpr std::uint8_t kSe = 240;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kIac = Rfc2217Sitzung::kIac;

constexpr std::uint8_t kBinaer = 0;
constexpr std::uint8_t kOhneGoAhead = 3;
constexpr std::uint8_t kComPort = 44;

// COM port control commands (RFC 2217): the client's; the server answers each with 100 more.
constexpr std::uint8_t kSignatur = 0;
constexpr std::uint8_t kBaudrate = 1;
constexpr std::uint8_t kDatenbits = 2;
constexpr std::uint8_t kParitaet = 3;
constexpr std::uint8_t kStoppbits = 4;
constexpr std::uint8_t kSteuerung = 5;
constexpr std::uint8_t kServerVersatz = 100;

constexpr std::uint8_t kParitaetKeine = 1;
constexpr std::uint8_t kEinStoppbit = 1;
constexpr std::uint8_t kOhneFlusssteuerung = 1;

// Longer than any answer of the option: a server that sends more has lost its way.
constexpr qsizetype kMaxUnterverhandlung = 64;

bool WirWollen(std::uint8_t option)
{
    return option == kComPort || option == kBinaer || option == kOhneGoAhead;
}

// The COM port option is missing here because the client is the side that offers it; a server
// offering it as well is answered with DONT.
bool ErSoll(std::uint8_t option)
{
    return option == kBinaer || option == kOhneGoAhead;
}

void Senden(QByteArray& ziel, std::uint8_t befehl, std::uint8_t option)
{
    ziel.append(char(kIac)).append(char(befehl)).append(char(option));
}

QByteArray Unterverhandlung(std::uint8_t befehl, QByteArrayView wert)
{
    QByteArray b;
    b.append(char(kIac)).append(char(kSb)).append(char(kComPort)).append(char(befehl));
    // The value is escaped too, since a bare 0xFF in it would read as a command. Eight data bits
    // give FF FA 2C 02 08 FF F0.
    b.append(Rfc2217Sitzung::Verpacken(wert));
    b.append(char(kIac)).append(char(kSe));
    return b;
}

QByteArray Byte(std::uint8_t wert)
{
    return QByteArray(1, char(wert));
}

QByteArray Wort(std::uint32_t wert)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((wert >> (24 - 8 * i)) & 0xFF);
    return b;
}

} // namespace

QByteArray Rfc2217Sitzung::Beginnen()
{
    QByteArray b;
    for (const std::uint8_t option : {kComPort, kBinaer}) {
        // Marked as asked, so that Befehl takes the server's reply for an answer and does not
        // reply in turn.
        wir_[option].angefragt = true;
        Senden(b, kWill, option);
    }
    // Binary mode is agreed separately for each direction: WILL above for what we send, DO here
    // for what the server sends.
    er_[kBinaer].angefragt = true;
    Senden(b, kDo, kBinaer);
    return b;
}

QByteArray Rfc2217Sitzung::Verpacken(QByteArrayView daten)
{
    QByteArray b;
    b.reserve(daten.size() + daten.count(char(kIac)));
    for (const char c : daten) {
        b.append(c);
        if (std::uint8_t(c) == kIac)
            b.append(c);
    }
    return b;
}

Rfc2217Sitzung::Ergebnis Rfc2217Sitzung::Empfangen(QByteArrayView bytes)
{
    Ergebnis e;
    // Moves the mark along with the data until the session is ready. With 2 data bytes, the last
    // confirmation and 3 more data bytes, it stays at 2 while daten grows to 5. The call after the
    // loop covers a packet that ends in data.
    const auto vermerken = [this, &e] {
        if (stand_ != Stand::Bereit)
            e.vorBereitschaft = e.daten.size();
    };
    for (const char zeichen : bytes) {
        vermerken();
        if (stand_ == Stand::Gescheitert)
            break;
        const auto c = std::uint8_t(zeichen);
        switch (lage_) {
        case Lage::Daten:
            if (c == kIac)
                lage_ = Lage::Iac;
            else
                e.daten.append(zeichen);
            break;
        case Lage::Iac:
            // A doubled 0xFF is one data byte of that value.
            if (c == kIac) {
                e.daten.append(zeichen);
                lage_ = Lage::Daten;
            } else if (c == kSb) {
                unter_.clear();
                lage_ = Lage::Unter;
            } else if (c >= kWill && c <= kDont) {
                befehl_ = c;
                lage_ = Lage::Option;
            } else {
                // NOP, GA, a stray SE and the like carry nothing for a data line.
                lage_ = Lage::Daten;
            }
            break;
        case Lage::Option:
            Befehl(befehl_, c, e.antwort);
            lage_ = Lage::Daten;
            break;
        case Lage::Unter:
            if (c == kIac)
                lage_ = Lage::UnterIac;
            else if (unter_.size() < kMaxUnterverhandlung)
                unter_.append(zeichen);
            else
                Scheitern(Fehler::Unterverhandlung, QStringLiteral("Unterverhandlung ohne Ende"));
            break;
        case Lage::UnterIac:
            if (c == kIac) {
                unter_.append(zeichen);
                lage_ = Lage::Unter;
            } else if (c == kSe) {
                lage_ = Lage::Daten;
                UnterverhandlungAuswerten(e.antwort);
            } else {
                Scheitern(Fehler::Unterverhandlung, QStringLiteral("abgebrochene Unterverhandlung"));
            }
            break;
        }
    }
    vermerken();
    return e;
}

// Answers as RFC 854 and 1143 have it: a request is agreed to or refused once, and an
// answer to our own request is not answered again, so that no two ends ever loop.
void Rfc2217Sitzung::Befehl(std::uint8_t befehl, std::uint8_t option, QByteArray& antwort)
{
    // DO and DONT speak of our side, WILL and WONT of the server's, and each side has its own
    // table of options.
    const bool fuerUns = befehl == kDo || befehl == kDont;
    const bool bejaht = befehl == kDo || befehl == kWill;
    Option& o = fuerUns ? wir_[option] : er_[option];
    const bool gewollt = fuerUns ? WirWollen(option) : ErSoll(option);
    // The pending mark is used up by the first reply; whatever follows for this option counts as
    // the server's own request.
    const bool antwortAufUns = std::exchange(o.angefragt, false);
    if (bejaht && !gewollt) {
        if (!antwortAufUns || o.ein)
            Senden(antwort, fuerUns ? kWont : kDont, option);
        o.ein = false;
    } else if (bejaht) {
        // An unasked WILL 3 is answered with DO 3, a repeated one with nothing because the option
        // is already on.
        if (!o.ein && !antwortAufUns)
            Senden(antwort, fuerUns ? kWill : kDo, option);
        o.ein = true;
    } else {
        if (o.ein && !antwortAufUns)
            Senden(antwort, fuerUns ? kWont : kDont, option);
        o.ein = false;
    }
    // The session cannot work without this option, so a refusal ends it, even one that comes after
    // it was ready. A refusal of binary mode is merely noted.
    if (fuerUns && option == kComPort) {
        if (!o.ein)
            Scheitern(Fehler::OptionAbgelehnt, QStringLiteral("der Server lehnt die Schnittstellensteuerung (RFC 2217) ab"));
        else
            EinstellungenSenden(antwort);
    }
}

void Rfc2217Sitzung::EinstellungenSenden(QByteArray& antwort)
{
    // A repeated DO from the server must not send the settings again.
    if (std::exchange(einstellungenGesendet_, true))
        return;
    antwort.append(Unterverhandlung(kBaudrate, Wort(kBaud)));
    antwort.append(Unterverhandlung(kDatenbits, Byte(8)));
    antwort.append(Unterverhandlung(kParitaet, Byte(kParitaetKeine)));
    antwort.append(Unterverhandlung(kStoppbits, Byte(kEinStoppbit)));
    antwort.append(Unterverhandlung(kSteuerung, Byte(kOhneFlusssteuerung)));
}

void Rfc2217Sitzung::UnterverhandlungAuswerten(QByteArray& antwort)
{
    if (unter_.isEmpty() || std::uint8_t(unter_[0]) != kComPort)
        return;
    if (unter_.size() < 2)
        return Scheitern(Fehler::Unterverhandlung, QStringLiteral("abgebrochene Unterverhandlung"));
    const auto befehl = std::uint8_t(unter_[1]);
    const QByteArrayView wert = QByteArrayView(unter_).sliced(2);
    if (befehl == kServerVersatz + kSignatur) {
        // An empty signature asks for ours.
        if (wert.isEmpty())
            antwort.append(Unterverhandlung(kSignatur, "WinQuarn"));
        return;
    }
    if (befehl < kServerVersatz + kBaudrate || befehl > kServerVersatz + kSteuerung)
        return; // line and modem state, flow control: nothing the program needs
    const int einstellung = befehl - kServerVersatz;
    // The baud rate comes as four bytes, the other settings as one; any other length ends the
    // session.
    const qsizetype laenge = einstellung == kBaudrate ? 4 : 1;
    if (wert.size() != laenge)
        return Scheitern(Fehler::Unterverhandlung, QStringLiteral("abgebrochene Unterverhandlung"));
    std::uint32_t zahl = 0;
    for (const char c : wert)
        zahl = (zahl << 8) | std::uint8_t(c);
    // The answers to flow control only confirm the outbound setting; the inbound ones a
    // server may send on its own are no answer to our request.
    if (einstellung == kSteuerung && zahl != kOhneFlusssteuerung)
        return;
    // In the order of the commands 1 to 5, as is bestaetigt_: answer 102 gives setting 2 and is
    // compared with the 8 at index 1.
    static constexpr std::array<std::uint32_t, 5> soll{kBaud, 8, kParitaetKeine, kEinStoppbit, kOhneFlusssteuerung};
    if (zahl != soll[std::size_t(einstellung - 1)])
        return Scheitern(Fehler::EinstellungAbgelehnt,
                         QStringLiteral("der Server stellt die Schnittstelle nicht auf 9600 8N1 ein"));
    bestaetigt_[std::size_t(einstellung - 1)] = true;
    // The answers may come in any order or twice; only the full set counts, and only while still
    // negotiating.
    if (stand_ == Stand::Aushandeln && std::all_of(bestaetigt_.begin(), bestaetigt_.end(), [](bool b) { return b; }))
        stand_ = Stand::Bereit;
}

void Rfc2217Sitzung::Scheitern(Fehler fehler, const QString& text)
{
    // The first cause is kept; later ones do not overwrite it.
    if (stand_ == Stand::Gescheitert)
        return;
    stand_ = Stand::Gescheitert;
    fehler_ = fehler;
    fehlerText_ = text;
}
