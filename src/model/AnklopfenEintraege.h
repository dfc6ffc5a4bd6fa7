#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct Anschlusswerte;

// Entries of the call-waiting list and what a click on one changes, without widgets.
// An entry is a state flag ("1" ticked, "0" not) followed by the text the user sees.

inline constexpr int AnklopfenEintragLaenge = 30;

QString MSNEintrag(int m, const QString& nummer); // "MSN 1  (0301234)"
QString AnschlussEintrag(int nummer);             // "Nebenstelle 22"

// The entries for extension 20 + s: the MSNs that ring at it, then the other present
// extensions with a voice service; none when its own service takes no calls waiting.
// msnNummer(m) gives the number of MSN m as the page "Konfiguration" shows it.
QStringList AnklopfenEintraege(const Anschlusswerte& werte, int s, int anzahlAnschluesse,
                               const std::function<QString(int m)>& msnNummer);

// The entry with its flag flipped.
QString EintragUmschalten(const QString& eintrag);

// Flips the mask bits of extension 20 + s that the visible text stands for and reports
// each flipped bit: (true, m, set) for MSN m, (false, k, set) for extension 20 + k.
void AnklopfenUmschalten(Anschlusswerte& werte, int s, int anzahlAnschluesse, const QString& text,
                         const std::function<void(bool msn, int spalte, bool gesetzt)>& gemeldet);
