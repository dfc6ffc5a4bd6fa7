#pragma once

#include "charges/Anrufsatz.h"
#include "charges/Verbindungstexte.h"

#include <QFile>
#include <QLocale>

#include <vector>

// A month of calls, worked out by hand in the tests: records just outside November on
// both sides, the "0-" form of a number called in its plain form too, a special-rate and
// a foreign number, a record without charges, a name that a CSV file must quote, and a
// damaged line (after the fifth record).
inline std::vector<Anrufsatz> BeispielSaetze()
{
    const auto g = [](int e, qint64 c, int s) { return std::optional<Anrufgebuehren>(Anrufgebuehren{e, c, s}); };
    return {
        {QDate(2026, 10, 31), QTime(23, 59, 59), 23, QStringLiteral("0891"), {}, g(2, 24, 100)},
        {QDate(2026, 11, 1), QTime(0, 0, 0), 23, QStringLiteral("0891"), {}, g(3, 36, 183)},
        {QDate(2026, 11, 3), QTime(9, 15, 2), 23, QStringLiteral("0-891"), QStringLiteral("Büro"), g(1, 12, 20)},
        {QDate(2026, 11, 3), QTime(10, 0, 0), 21, QStringLiteral("0900123456"), QStringLiteral("Hot;line \"24\""), g(10, 120, 600)},
        {QDate(2026, 11, 5), QTime(22, 30, 0), 21, QStringLiteral("01701234567"), {}, g(4, 48, 240)},
        {QDate(2026, 11, 10), QTime(8, 0, 0), 25, QStringLiteral("0049301234"), {}, std::nullopt},
        {QDate(2026, 11, 30), QTime(23, 59, 59), 25, QStringLiteral("112"), {}, g(0, 0, 30)},
        {QDate(2026, 12, 1), QTime(0, 0, 0), 21, QStringLiteral("0891"), {}, g(5, 60, 300)},
    };
}

// The records as the program's writer writes them, with the user's decimal comma.
inline bool BeispielProtokollSchreiben(const QString& pfad)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QByteArray log = "   Datum     Zeit     Nebenstelle   Rufnummer             Name                       "
                     "Einheiten  Kosten  Dauer\r\n"
                     + QByteArray(110, '=') + "\r\n\r\n";
    int nummer = 0;
    for (const Anrufsatz& s : BeispielSaetze()) {
        log += "\r\n" + ProtokollBeginn(QDateTime(s.datum, s.zeit), s.nebenstelle, s.rufnummer, s.name).toLatin1();
        if (s.gebuehren)
            log += ProtokollAbschluss({s.gebuehren->einheiten, double(s.gebuehren->kostenCent) / 100.0,
                                       s.gebuehren->sekunden},
                                      deutsch)
                       .toLatin1();
        if (++nummer == 5)
            log += "\r\n05.11.2026 23:00:00        2";
    }
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(log) == log.size();
}

// A statistics file beside the month: in November 21's counter rose by 16 where its calls
// carry 14, and 23's by the 4 its calls carry; 2 units of 21 belong to no call. Written out
// as the file format fixes its rows.
inline bool BeispielStatistikSchreiben(const QString& pfad)
{
    const auto zeile = [](const char* zeitpunkt, int z21, int z23) {
        QByteArray z = QByteArray("| ") + zeitpunkt + " |";
        for (const int wert : {z21, 0, z23, 0, 0, 0, 0, 0, z21 + z23})
            z += QByteArray::number(wert).rightJustified(6, ' ') + " |";
        return z + "\r\n";
    };
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly)
           && datei.write(QByteArray(92, '=') + "\r\n|       Datum      |   21  |   22  |   23  |   24  |   25  |   26  |"
                          "   27  |   28  | Summe |\r\n" + QByteArray(92, '=') + "\r\n" + zeile("31.10.2026 18:00", 100, 50)
                          + zeile("10.11.2026 09:30", 110, 52) + zeile("20.11.2026 12:00", 116, 54)
                          + zeile("01.12.2026 08:00", 130, 60))
                  > 0;
}
