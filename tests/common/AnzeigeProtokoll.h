#pragma once

#include "link/SequenzAnzeige.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <vector>

// Stands in for the window a sequence reports to, and remembers everything it was asked
// to show: each message, the state of the controls, the scale and the steps of the bar,
// and the order of it all as readable events.
class AnzeigeProtokoll : public SequenzAnzeige
{
public:
    struct Meldung
    {
        int nummer;
        int art;
        QString text;
    };

    void StatusMeldung(int nummer, int art, const QString& text) override
    {
        meldungen.push_back({nummer, art, text});
        ereignisse.push_back(QStringLiteral("meldung %1 %2 %3").arg(nummer).arg(art).arg(text).trimmed());
    }
    void SteuerelementeFreigeben(bool an) override
    {
        freigabe = an ? 1 : 0;
        ereignisse.push_back(an ? QStringLiteral("frei") : QStringLiteral("gesperrt"));
    }
    void FortschrittMaximumSetzen(int wert) override
    {
        maximum = wert;
        ereignisse.push_back(QStringLiteral("maximum %1").arg(wert));
    }
    // Only the reset of the bar is an event: its single steps would bury the order.
    void FortschrittSetzen(int wert) override
    {
        fortschritte.push_back(wert);
        if (wert == 0)
            ereignisse.push_back(QStringLiteral("fortschritt 0"));
    }

    // The controls are free unless a sequence took them.
    bool Frei() const { return freigabe != 0; }
    // The last message as number, kind and text; empty before the first.
    QList<QVariant> LetzteMeldung() const
    {
        if (meldungen.empty())
            return {};
        return {meldungen.back().nummer, meldungen.back().art, meldungen.back().text};
    }
    int Position() const { return fortschritte.empty() ? 0 : fortschritte.back(); }
    int HoechsterFortschritt() const
    {
        return fortschritte.empty() ? 0 : *std::max_element(fortschritte.begin(), fortschritte.end());
    }

    std::vector<Meldung> meldungen;
    int freigabe = -1; // -1 never asked, 0 all off, 1 all on
    int maximum = 100; // the bar's own scale until a sequence sets another
    std::vector<int> fortschritte;
    std::vector<QString> ereignisse;
};
