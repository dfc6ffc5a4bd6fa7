#pragma once

#include <QDateTime>
#include <QString>

// A recorded call as scripts and desktop widgets see it live: when it begins, and again
// with its charges once the charge read after it has priced it.
struct Anrufereignis
{
    QDateTime beginn;   // identifies the call, as the time stamp of its log line does
    int nebenstelle = 0; // 21..28
    QString rufnummer;
    QString name;
    QString zielart; // "Ort", "Fern", "Mobil", "Ausland", "Sonder", "Notruf"
    // Why the call looks wrong; empty when it does not.
    QString warnung;
    // Known once the call has ended.
    int einheiten = 0;
    double kosten = 0.0;
    int dauerSekunden = 0;
};
