#pragma once

#include "IniDatei.h"

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

// The longest configuration file name a time-control row keeps, wherever it comes from.
inline constexpr qsizetype kDateinameLaengeMax = 128;

// One row of the time control (sections "Zeitpunkt1" .. "Zeitpunkt6").
struct Zeitpunkt
{
    QString Zeit = QStringLiteral("9999"); // "HHmm"; "9999" is no time
    QString Datei;                         // read: at most kDateinameLaengeMax characters
    bool MoFr = true;
    bool SaSo = true;
};

// The alarm of one extension (section "Wecken").
struct Weckauftrag
{
    bool Wecken = false;
    QString Zeit = QStringLiteral("9999");
};

// Every key of "WinQuarn.INI" with its section, default and reading rule. Readers return
// the value the program works with; writers throw IniSchreibFehler when the file cannot
// be replaced. Extensions are given as 21..28, speed dials as 301..360, time-control
// rows as 1..6, ports as "COM1".."COM4".
class Einstellungen
{
public:
    // $XDG_CONFIG_HOME/WinQuarn.INI when "Anschluß" is set there, else the file of
    // that name in the program directory (also when it does not exist yet).
    static QString IniDateinameBestimmen();

    explicit Einstellungen(QString iniDateiname);

    // "Allgemein"
    QString Anschluss() const; // as stored, blanks around removed; "COMx" when absent
    void AnschlussSchreiben(const QString& anschluss);
    int StartWartezeit() const; // seconds 1..30; old millisecond values are converted
    void StartWartezeitSchreiben(int sekunden);
    int TimeOut() const; // seconds, at least 10
    QString AktionDiagnose() const; // as stored, "Akustisch" when absent
    void AktionDiagnoseSchreiben(const QString& aktion);
    bool DruckenMitRand() const;
    void DruckenMitRandSchreiben(bool mitRand);
    double Kosten() const; // price of one unit; 0 unless 0 <= price <= 9.99
    void KostenSchreiben(double preis); // "0,12": two decimals, a comma as older installations read it
    int Wartezeit() const; // minutes between cyclic reads, 1..60 (default 1)
    void WartezeitSchreiben(int minuten);
    QString Schriftart() const; // at most 40 characters, "MS Sans Serif" when absent
    void SchriftartSchreiben(const QString& schriftart);
    std::array<std::uint8_t, 4> Freischaltcode() const; // 8 hex digits, else all 0

    // "Schnittstellen": the device behind "COM1".."COM4" (default /dev/ttyS0..3);
    // empty for any other port name.
    QString Geraetepfad(const QString& anschluss) const;
    // The device behind the port, and the port as "Anschluß", in one replacement.
    void ZuordnungSchreiben(const QString& anschluss, const QString& geraetePfad);

    // "Fenster"
    QPoint FensterPosition(QPoint vorgabe) const;
    QSize FensterGroesse(QSize vorgabe) const;
    void FensterPlatzSchreiben(QPoint position, QSize groesse);

    // "Bezeichnungen", "AlteEinheiten", "AlteKosten"
    QString Bezeichnung(int nebenstelle) const; // at most 40 characters
    int AlteEinheiten(int nebenstelle) const;
    double AlteKosten(int nebenstelle) const;

    // "Zielarten" (key = prefix, value = kind) and "Warnungen", each as a whole.
    QMap<QString, QString> ZielartenAbschnitt() const;
    QMap<QString, QString> WarnungenAbschnitt() const;

    // "Zeitpunkt1" .. "Zeitpunkt6"
    Zeitpunkt ZeitpunktLesen(int zeile) const;
    void ZeitpunktSchreiben(int zeile, const Zeitpunkt& zeitpunkt); // one replacement
    // All six rows (1..6 at index 0..5) in one replacement.
    void ZeitpunkteSchreiben(const std::array<Zeitpunkt, 6>& zeitpunkte);
    void ZeitpunktDateiSchreiben(int zeile, const QString& datei);

    // "Kurzwahlen", "Kurzwahlen-Rufnummer"
    QString KurzwahlName(int nummer) const;      // at most 40 characters
    QString KurzwahlRufnummer(int nummer) const; // at most 20 characters
    void KurzwahlSchreiben(int nummer, const QString& name, const QString& rufnummer);

    // "Wecken"
    Weckauftrag Wecken(int nebenstelle) const;
    // All eight extensions (21..28 at index 0..7) in one replacement.
    void WeckenSchreiben(const std::array<Weckauftrag, 8>& auftraege);

private:
    IniDatei datei_;
};
