/*
 * Looks up the program's texts by number and fills in their placeholders. All access goes through
 * one constant hash table, built at the first use; the overloads of Meldung work on a copy of the
 * entry and put a text or a number in place of the marker. For the status panel StatusText packs
 * the kind and the message into one string, and StatusTextZerlegen takes such a string apart
 * again, so the two have to keep the same form: one digit, a colon, the text.
 */
#include "resources/Meldungen.h"

#include <QHash>

namespace {

const QHash<int, QString>& Tabelle()
{
    // The order of the entries does not matter, the numbers do. An entry with %s belongs to the
    // overload that takes a text, one with %d to the overload that takes a number; a marker that
    // does not fit the call stays visible in the result. Numbers left out, such as 6 or 23, give
    // an empty text.
    static const QHash<int, QString> tabelle{
        {1, QStringLiteral("Gebühreninformationen werden gelesen")},
        {2, QStringLiteral("Grundkonfiguration wird gelesen")},
        {3, QStringLiteral("Endgerätekonfiguration wird gelesen")},
        {4, QStringLiteral("Kommunikationsfehler auf Schnittstelle %s")},
        {5, QStringLiteral("Schnittstelle %s kann nicht geöffnet werden")},
        {7, QStringLiteral("1TR6")},
        {8, QStringLiteral("DSS1")},
        {9, QStringLiteral("Mehrgeräteanschluß")},
        {10, QStringLiteral("Anlagenanschluß")},
        {11, QStringLiteral("Vollamt")},
        {12, QStringLiteral("Inland")},
        {13, QStringLiteral("Ortsgespräch")},
        {14, QStringLiteral("Ankommend")},
        {15, QStringLiteral("Keine")},
        {16, QStringLiteral("Telefon")},
        {17, QStringLiteral("Fax G3")},
        {18, QStringLiteral("Daten")},
        {19, QStringLiteral("T-Online")},
        {20, QStringLiteral("Anrufbeantworter")},
        {21, QStringLiteral("Kombidienst")},
        {22, QStringLiteral("Portadresse '%s' ist ungültig")},
        {24, QStringLiteral("Schnittstelle %s wird geöffnet")},
        {26, QStringLiteral("Grundkonfiguration wird übertragen")},
        {27, QStringLiteral("Anschluß %s wird konfiguriert")},
        {28, QStringLiteral("Nein")},
        {29, QStringLiteral("Ja")},
        {31, QStringLiteral("WinQuarn ist nur für Firmware-Versionen ab 1.93 geeignet")},
        {32, QStringLiteral("Datei %s konnte nicht geöffnet werden")},
        {33, QStringLiteral("Nein")},
        {34, QStringLiteral("Anschluß %d")},
        {35, QStringLiteral("Gebühreneinheiten werden übertragen")},
        {36, QStringLiteral("Schnittstelle %s kann nicht beschrieben werden")},
        {37, QStringLiteral("Jede Minute neu lesen")},
        {38, QStringLiteral("Alle %d Minuten neu lesen")},
        {39, QStringLiteral("Falsches Paßwort")},
        {40, QStringLiteral("Paßwort-Wiederholung stimmt nicht")},
        {41, QStringLiteral("Standard")},
        {42, QStringLiteral("Rhythmus 1")},
        {43, QStringLiteral("Rhythmus 2")},
        {44, QStringLiteral("Keiner")},
        {45, QStringLiteral("Rhythmus 3")},
        {46, QStringLiteral("n.v.")},
        {47, QStringLiteral("(besetzt)")},
        {48, QStringLiteral("(sofort)")},
        {49, QStringLiteral("(%d Rufe)")},
        {50, QStringLiteral("Kurzwahl %s wird gelesen")},
        {51, QStringLiteral("Kurzwahlen bei dieser Firmware-Version nicht verfügbar")},
        {52, QStringLiteral("Wahlsperre")},
        {53, QStringLiteral("Kurzwahl")},
        {54, QStringLiteral("Babyruf")},
        {55, QStringLiteral("Anklopfen bei dieser Firmware-Version nicht verfügbar")},
        {56, QStringLiteral("Ungültige Wartezeit")},
        {57, QStringLiteral("Drucken nicht möglich: %s")},
        {58, QStringLiteral("Kann nicht nach %s schreiben")},
        {59, QStringLiteral("Gebühren werden nicht veröffentlicht: %s")},
        {60, QStringLiteral("Keine Berechtigung für %s: Benutzer in die Gruppe dialout aufnehmen "
                            "(sudo usermod -aG dialout $USER) und neu anmelden")},
        {61, QStringLiteral("Schnittstelle %s wird von einem anderen Programm benutzt")},
        {62, QStringLiteral("Portadresse '%s' ist ungültig: Schnittstelle unter \"Programm-Parameter\" "
                            "mit \"Zuordnen...\" wählen")},
        {63, QStringLiteral("Zeitsteuerung: %s nicht übertragen, die Anlage war 15 Minuten lang belegt")},
        {64, QStringLiteral("Programm wird beendet…")},
        {65, QStringLiteral("Auffälliger Anruf: %s")},
        {66, QStringLiteral("Datenträger voll: %s kann nicht geschrieben werden")},
        {67, QStringLiteral("Konfiguration nicht übernommen: %s")},
        {68, QStringLiteral("Zeitsteuerung: %s nicht übertragen, das Paßwort wurde nicht eingegeben")},
        {71, QStringLiteral("Verbindung zur Anlage an %s verloren: neuer Versuch alle 10 Sekunden")},
        {72, QStringLiteral("Verbindung zur Anlage an %s wieder aufgenommen")},
        {70, QStringLiteral("Kein Browser für die Hilfe gefunden; sie steht in %s")},
        {80, QStringLiteral("Netzwerkadresse '%s' ist ungültig: tcp://Rechner:Port oder rfc2217://Rechner:Port")},
        {81, QStringLiteral("Verbindung zu %s abgewiesen: dort nimmt kein Server Verbindungen an")},
        {82, QStringLiteral("Verbindung zu %s nicht möglich: keine Antwort innerhalb von 5 Sekunden")},
        {83, QStringLiteral("Rechner %s ist unbekannt: der Name lässt sich nicht auflösen")},
        {84, QStringLiteral("Server %s lehnt die Schnittstellensteuerung (RFC 2217) ab")},
        {85, QStringLiteral("Server %s antwortet fehlerhaft auf die Schnittstellensteuerung (RFC 2217)")},
        {86, QStringLiteral("Server %s stellt die Schnittstelle nicht auf 9600 Baud, 8N1 ein")},
        {87, QStringLiteral("Schnittstelle am Server %s wird von einem anderen Programm benutzt")},
        {88, QStringLiteral("Server %s beendet die Verbindung sofort wieder")},
        {89, QStringLiteral("Verbindung zu %s unterbrochen: sie wird beim nächsten Auftrag neu aufgebaut")},
    };
    return tabelle;
}

} // namespace

QString Meldung(int nummer)
{
    // value() returns a default QString for a number that is not in the table, so that no caller
    // has to check for it first.
    return Tabelle().value(nummer);
}

QString Meldung(int nummer, const QString& text)
{
    // Replaces every %s in the message; a message without one comes back unchanged and the text is
    // dropped. The entry in the table keeps its marker.
    return Meldung(nummer).replace(QStringLiteral("%s"), text);
}

QString Meldung(int nummer, int zahl)
{
    // The digits are written without grouping: 38 with 5 gives "Alle 5 Minuten neu lesen".
    return Meldung(nummer).replace(QStringLiteral("%d"), QString::number(zahl));
}

QString StatusText(int nummer, int art, const QString& text)
{
    // The kind has to be a single digit, because StatusTextZerlegen cuts off exactly two
    // characters. 24 with kind 1 and "ttyS0" gives "1:Schnittstelle ttyS0 wird geöffnet"; message
    // 0 with kind 0 gives "0:", which is taken apart into an empty text.
    QString panelText = QString::number(art) + u':' + Meldung(nummer);
    return panelText.replace(QStringLiteral("%s"), text);
}

StatusAnzeige StatusTextZerlegen(const QString& panelText)
{
    StatusAnzeige anzeige;
    // front() must not be called on an empty string; an empty panel text keeps the kind -1.
    if (!panelText.isEmpty()) {
        const QChar kennung = panelText.front();
        // Only 0 to 2 are known kinds; with another character art stays -1.
        if (kennung >= u'0' && kennung <= u'2')
            anzeige.art = kennung.unicode() - u'0';
    }
    // Cut by position, without looking at the colon. A string of two characters or fewer gives an
    // empty text.
    anzeige.text = panelText.mid(2);
    return anzeige;
}
