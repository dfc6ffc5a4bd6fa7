#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

// The client side of a Telnet connection with the COM port control option (RFC 2217), as
// pure logic on bytes: what comes from the server is split into the line's data and the
// answers to send back; what goes to the line is wrapped with IAC doubled. It asks for
// the option, sets the line to 9600 baud, 8 data bits, no parity, one stop bit and no
// flow control, and is ready once the server has confirmed all five.
class Rfc2217Sitzung
{
public:
    enum class Stand { Aushandeln, Bereit, Gescheitert };
    enum class Fehler {
        Keiner,
        // The server will not take the COM port control option.
        OptionAbgelehnt,
        // A subnegotiation that is cut off, too long, or ended by something else than SE.
        Unterverhandlung,
        // The server answered a setting with another value than asked for.
        EinstellungAbgelehnt,
    };

    struct Ergebnis
    {
        QByteArray daten;   // bytes of the line, IAC undoubled
        QByteArray antwort; // to be sent to the server
        // How many of the bytes in daten came before the negotiation was done: they
        // are no answer to anything the program asked.
        qsizetype vorBereitschaft = 0;
    };

    static constexpr std::uint8_t kIac = 255;
    static constexpr std::uint32_t kBaud = 9600;

    // What the client says first: it will do the COM port option and binary both ways.
    QByteArray Beginnen();
    Ergebnis Empfangen(QByteArrayView bytes);
    // The line's bytes for the server: every IAC doubled.
    static QByteArray Verpacken(QByteArrayView daten);

    Stand Zustand() const { return stand_; }
    Fehler Grund() const { return fehler_; }
    // German, for the traffic log and the status line: what went wrong in the negotiation.
    QString FehlerText() const { return fehlerText_; }

private:
    enum class Lage { Daten, Iac, Option, Unter, UnterIac };
    struct Option
    {
        bool ein = false;
        bool angefragt = false;
    };

    void Befehl(std::uint8_t befehl, std::uint8_t option, QByteArray& antwort);
    void UnterverhandlungAuswerten(QByteArray& antwort);
    void EinstellungenSenden(QByteArray& antwort);
    void Scheitern(Fehler fehler, const QString& text);

    Lage lage_ = Lage::Daten;
    std::uint8_t befehl_ = 0;
    QByteArray unter_;
    Stand stand_ = Stand::Aushandeln;
    Fehler fehler_ = Fehler::Keiner;
    QString fehlerText_;
    // Per option: what we do (WILL/WONT) and what the server does (DO/DONT).
    std::array<Option, 256> wir_{};
    std::array<Option, 256> er_{};
    // The five settings, each confirmed by the server's answer.
    std::array<bool, 5> bestaetigt_{};
    bool einstellungenGesendet_ = false;
};
