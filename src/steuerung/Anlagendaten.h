#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Einstellungen;
class KonfigurationsAbbild;
struct GebuehrenErgebnis;

// What the requests of the command line and of D-Bus hand back: plain values, so that the
// formatting for people and scripts and the D-Bus marshalling need neither line nor image.

struct AnlagenStatus
{
    QString anschluss; // "COM1"
    QString geraet;    // "/dev/ttyUSB0"
    QString firmware;  // "2.00"; empty before the first read
    int nebenstellen = 0;
    bool diagnose = false;
    bool auftragLaeuft = false;
    // A password guards the transfer; einspielen asks for it then.
    bool passwort = false;
    QDateTime letztesLesen; // invalid when no complete read has been made
};

struct MsnEintrag
{
    int nr = 0; // 1..10
    QString rufnummer;
    QString rhythmus;
    QList<int> nebenstellen; // the extensions that ring for it
};

struct NebenstellenEintrag
{
    int nebenstelle = 0; // 21..28
    QString bezeichnung;
    QList<int> msn; // the MSNs (1..10) it rings for
    QString umleitung; // target and condition as the page "Zuordnung" shows them, or empty
    QString berechtigung;
    QString dienst;
    QList<int> anklopfenNebenstellen;
    QList<int> anklopfenMsn;
};

struct AnlagenUebersicht
{
    QString protokoll;
    QString anschlussart;
    QString firmware;
    QList<MsnEintrag> msns; // only MSNs with a number
    QList<NebenstellenEintrag> nebenstellen;
};

struct GebuehrenEintrag
{
    int nebenstelle = 0;
    QString bezeichnung;
    int einheiten = 0;
    double kosten = 0.0;
};

struct GebuehrenStand
{
    QList<GebuehrenEintrag> nebenstellen; // the present extensions only
    int summeEinheiten = 0;
    double summeKosten = 0.0;
};

struct KurzwahlZeile
{
    int nr = 0; // 301..360
    QString bezeichnung;
    QString rufnummer;   // as the device holds it
    QString gespeichert; // the number stored with the designation in the settings file
    QList<int> kurzwahl; // the extensions that may use it
    QList<int> babyruf;
    bool wahlsperre = false;
};

// The overview of a complete image; designations from the settings file.
AnlagenUebersicht UebersichtErmitteln(const KonfigurationsAbbild& abbild, const Einstellungen& einstellungen);
// The present extensions of one charge pass.
GebuehrenStand GebuehrenStandErmitteln(const GebuehrenErgebnis& ergebnis, const Einstellungen& einstellungen);
// Extensions 21.. whose bit is set in maske (bit i = extension 21 + i).
QList<int> NebenstellenAusMaske(unsigned maske);
