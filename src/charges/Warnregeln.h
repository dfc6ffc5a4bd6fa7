#pragma once

#include "Anrufsatz.h"
#include "Zielarten.h"

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>

#include <optional>

// When a call looks wrong: a number with one of the listed prefixes, a start inside the
// night range, costs from a limit on. The first two are known as soon as the record starts,
// so that someone can react while the call lasts; the costs only when its charges arrive.
// The reasons are German texts for the user, several joined by ", ".
class Warnregeln
{
public:
    // The settings section "Warnungen", keys without regard to case: "Vorwahlen" (prefixes
    // separated by ";", default "0900;0137;118;00"; empty for none), "Nachts" ("22:00-06:00",
    // may reach over midnight; default off), "Kosten ab" (an amount such as "5,00"; default
    // off). A value that cannot be read leaves its rule off.
    explicit Warnregeln(const QMap<QString, QString>& abschnitt = {});

    QString BeimBeginn(QStringView rufnummer, QTime beginn, Zielart art) const;
    QString BeiGebuehren(qint64 kostenCent) const;

    // The reason a number gives by its prefix alone, the same for every call to it, and all
    // reasons of a call given that of its number: a report over many calls to few numbers
    // looks at the prefixes once per number.
    QString Vorwahlgrund(QStringView rufnummer, Zielart art) const;
    QString Vorwahlgrund(QByteArrayView rufnummer, Zielart art) const; // the log's bytes
    QString Warnung(const QString& vorwahlgrund, QTime beginn, const std::optional<Anrufgebuehren>& gebuehren) const;
    // Whether a call can be marked by more than its prefix: by its start or its costs.
    bool NachZeitOderKosten() const { return nachts_ || kostenAbCent_; }

private:
    struct Nachtbereich
    {
        QTime von;
        QTime bis; // exclusive; before von when the range reaches over midnight
    };

    bool Nachts(QTime zeit) const;
    template <typename Text>
    QString Grund(const Text& rufnummer, Zielart art) const;

    QStringList vorwahlen_;
    std::optional<Nachtbereich> nachts_;
    std::optional<qint64> kostenAbCent_;
    QString kostenGrund_;
};
