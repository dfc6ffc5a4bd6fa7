#pragma once

#include "AuswahlListe.h"
#include "Bezugswerte.h"
#include "GebuehrenEinstellungen.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>

class KonfigurationsAbbild;

// Per-extension arrays are indexed 1..8 (extension 20 + k), index 0 unused.
using Zaehlerstaende = std::array<int, 9>;

// What one charge pass puts on the page "Gebühren" and publishes. Only the extensions
// 21 .. 20 + AnzahlAnschluesse have texts; the labels of the others stay as they are.
struct GebuehrenErgebnis
{
    int AnzahlAnschluesse = 0;
    std::array<QString, 9> EinheitenTexte; // Einheiten21..28: "%d"
    std::array<QString, 9> KostenTexte;    // Kosten21..28: "%4.2f"
    std::array<double, 9> Anschlusskosten{};
    int GesamtEinheiten = 0;
    double GesamtKosten = 0.0;
    QString EinheitenSumme;                // "%d"
    QString KostenSumme;                   // "%6.2f"
    QString Uebersichtszeile;
    bool UebersichtAngehaengt = false;     // "Gesamtübersicht" is new in the list
    QString DDEEinheiten;                  // all eight counters, ";" between
    QString DDEKosten;                     // costs of 21 .. 20 + n, ";" between
};

// Increases since the last statistics row: "(+%d)", or empty when there is none.
struct Zuwaechse
{
    std::array<QString, 9> DiffTexte; // Diff21..28, extensions 21 .. 20 + n
    QString DiffSumme;
};

// What a call that waited for its charges is charged; the list and the call log write it
// with Verbindungstexte.
struct VerbindungsAbschluss
{
    int Einheiten = 0;      // may be 0 or negative
    double Kosten = 0.0;
    int DauerSekunden = 0;
};

// Turns the unit counters of the charge block into costs and texts. Holds nothing but
// the settings of the run and the regional settings the texts are written for.
class GebuehrenAuswertung
{
public:
    explicit GebuehrenAuswertung(GebuehrenEinstellungen einstellungen,
                                 QLocale locale = QLocale::system());

    // Takes the counters of extensions 21 .. 20 + n out of the charge block into
    // einheiten, enters the overview line into the chart list and prices the counters.
    GebuehrenErgebnis Auswerten(const KonfigurationsAbbild& abbild, Zaehlerstaende& einheiten,
                                AuswahlListe& auswahl) const;

    // After the statistics file has given the reference of this pass.
    Zuwaechse ZuwaechseBerechnen(const Zaehlerstaende& einheiten, int anzahlAnschluesse,
                                 const Bezugswerte& bezug) const;

    // The units of the call are the rise of its extension's counter over the reference,
    // never negative: a counter below the reference wrapped past 65535 (when the reference
    // stood within 1000 of it) or was reset, and the call gets the units since. They are
    // priced plainly, without the old units and costs. The duration counts only
    // when units were charged; it follows the calendar (never negative, also across
    // midnight or over several days); milliseconds are dropped from both moments before
    // they are compared.
    VerbindungsAbschluss VerbindungAbschliessen(int einheiten, int bezugsstand, const QDateTime& beginn,
                                                const QDateTime& jetzt) const;

    double Einheitenpreis() const { return einstellungen_.Einheitenpreis; }
    // A price outside 0..9.99 is taken as 0, as from the settings file.
    void EinheitenpreisSetzen(double preis);

    // The units between a reference and a counter, across a wrap or a reset.
    static int Anrufeinheiten(int bezugsstand, int zaehler);

    // 18 blanks and the eight counters, each "%8d": the last digit of extension 20 + k
    // stands at position 26 + 8(k-1), as in a statistics row.
    static QString Uebersichtszeile(const Zaehlerstaende& einheiten);

private:
    double Kosten(int k, int einheiten) const;
    // The texts of a call of einheiten units that lasted dauerSekunden (0 unless charged).
    VerbindungsAbschluss Abschluss(int einheiten, qint64 dauerSekunden) const;

    GebuehrenEinstellungen einstellungen_;
    QLocale locale_;
};
