#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// What the charge read after a call attached to its record, exactly as the log holds it.
struct Anrufgebuehren
{
    int einheiten = 0;
    qint64 kostenCent = 0; // the log's two decimals, kept exact
    int sekunden = 0;      // older logs may hold a negative duration for a call over midnight

    friend bool operator==(const Anrufgebuehren&, const Anrufgebuehren&) = default;
};

// One record of the call log. Date and time stay apart: a QDateTime in local time costs a
// time-zone lookup for every record of a log that may hold a million of them.
struct Anrufsatz
{
    QDate datum;
    QTime zeit;
    int nebenstelle = 0;  // 21 to 28
    QString rufnummer;    // as the log holds it, "0-" form included
    QString name;         // empty when the record has none
    std::optional<Anrufgebuehren> gebuehren; // empty while the record waits for its charges

    friend bool operator==(const Anrufsatz&, const Anrufsatz&) = default;
};
