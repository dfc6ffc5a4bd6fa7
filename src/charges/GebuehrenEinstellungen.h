#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

// The settings of the charge accounting, read once when the window is created; changes
// made by hand in the settings file take effect at the next start. Per-extension arrays
// are indexed 1..8 (extension 20 + k), index 0 unused.
struct GebuehrenEinstellungen
{
    double Einheitenpreis = 0.0;
    std::array<int, 9> AlteEinheiten{};
    std::array<double, 9> AlteKosten{};

    static constexpr double PreisMax = 9.99;

    // Settings-file access: (section, key, default) -> value.
    using TextLeser = std::function<QString(const QString&, const QString&, const QString&)>;
    using ZahlLeser = std::function<int(const QString&, const QString&, int)>;

    // "Allgemein"/"Kosten", "AlteEinheiten"/"21".."28" and "AlteKosten"/"21".."28".
    static GebuehrenEinstellungen Lesen(const TextLeser& text, const ZahlLeser& zahl);

    // A decimal amount such as "0,12": cut to 10 characters, the first comma taken as
    // the decimal point; 0 for anything that is not a finite number.
    static double DezimaltextLesen(QStringView text);
    // The price of one unit: a decimal amount, 0 unless it lies in 0..9.99.
    static double PreisLesen(QStringView text);
};
