/*
 * Writes one event either as a JSON line for scripts or as a German line for reading. Both forms
 * branch on the event's kind: calls take their values from the Anrufereignis, the other kinds only
 * from the text. JsonObjekt gathers the JSON pairs in the order they are added, while the German
 * call line is built up from the columns of VerbindungsZeile.
 */
#include "Ereignis.h"

#include "charges/Verbindungstexte.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const char* ArtName(Ereignis::Art art)
{
    switch (art) {
    case Ereignis::Art::AnrufBeginn:
        return "anruf_beginn";
    case Ereignis::Art::AnrufEnde:
        return "anruf_ende";
    case Ereignis::Art::Alarm:
        return "alarm";
    case Ereignis::Art::Zeitsteuerung:
        return "zeitsteuerung";
    case Ereignis::Art::Fehler:
        return "fehler";
    case Ereignis::Art::Bereit:
        return "bereit";
    }
    // Reached only by a value outside the enumeration; without a default in the switch, a compiler
    // can still warn about a new kind that has no name here.
    return "fehler";
}

// A JSON string with its quotes; QJsonDocument escapes it, the array around it is cut off.
QByteArray JsonText(const QString& text)
{
    const QByteArray feld = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return feld.mid(1, feld.size() - 2);
}

class JsonObjekt
{
public:
    JsonObjekt& Text(const char* schluessel, const QString& wert) { return Roh(schluessel, JsonText(wert)); }
    JsonObjekt& Zahl(const char* schluessel, int wert) { return Roh(schluessel, QByteArray::number(wert)); }
    // Cents: a script adds them up without the float noise of a full double.
    JsonObjekt& Betrag(const char* schluessel, double wert) { return Roh(schluessel, QByteArray::number(wert, 'f', 2)); }
    QByteArray Zeile() const { return '{' + inhalt_ + "}\n"; }

private:
    // The value must already be valid JSON and the key plain text, since neither is escaped here.
    // The comma goes before every pair but the first, so no trailing one has to be removed: two
    // pairs give {"a": 1, "b": 2}.
    JsonObjekt& Roh(const char* schluessel, const QByteArray& wert)
    {
        if (!inhalt_.isEmpty())
            inhalt_ += ", ";
        inhalt_ += '"' + QByteArray(schluessel) + "\": " + wert;
        return *this;
    }

    QByteArray inhalt_;
};

bool IstAnruf(Ereignis::Art art)
{
    return art == Ereignis::Art::AnrufBeginn || art == Ereignis::Art::AnrufEnde;
}

} // namespace

QByteArray EreignisJson(const Ereignis& e)
{
    JsonObjekt o;
    o.Text("ereignis", QString::fromLatin1(ArtName(e.art)))
        .Text("zeit", e.zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    if (!IstAnruf(e.art))
        return o.Text("text", e.text).Zeile();
    const Anrufereignis& a = e.anruf;
    o.Zahl("nebenstelle", a.nebenstelle)
        .Text("rufnummer", a.rufnummer)
        .Text("name", a.name)
        .Text("zielart", a.zielart)
        .Text("warnung", a.warnung);
    // A call's beginning leaves these three keys out instead of writing zeros, so a script can
    // tell a call still running from one that cost nothing.
    if (e.art == Ereignis::Art::AnrufEnde)
        o.Zahl("einheiten", a.einheiten).Betrag("kosten", a.kosten).Zahl("dauer_s", a.dauerSekunden);
    return o.Zeile();
}

QByteArray EreignisZeile(const Ereignis& e, const QLocale& locale)
{
    const QString zeit = Zeitstempel(e.zeit);
    QString zeile;
    switch (e.art) {
    case Ereignis::Art::AnrufBeginn:
    case Ereignis::Art::AnrufEnde: {
        const Anrufereignis& a = e.anruf;
        const bool ende = e.art == Ereignis::Art::AnrufEnde;
        // The beginning passes no charges, so columns 4 to 6 (units, costs, duration) are used
        // below only when the call has ended. The locale matters only in this call; the other
        // kinds ignore it.
        const auto spalten = VerbindungsZeile(a.beginn, a.nebenstelle, a.rufnummer, a.name,
                                              ende ? std::optional(Verbindungsgebuehren{a.einheiten, a.kosten,
                                                                                        a.dauerSekunden})
                                                   : std::nullopt,
                                              locale);
        // All five values go into one arg() call, which replaces the markers in a single pass.
        // With chained calls, a "%2" inside a dialled number would be taken for a marker.
        zeile = QStringLiteral("%1 %2 %3 %4 %5").arg(zeit, ende ? QStringLiteral("Ende:") : QStringLiteral("Anruf:"),
                                                       spalten[1], ende ? QStringLiteral("wählte") : QStringLiteral("wählt"),
                                                       spalten[2]);
        // The test is on the event's own name, not on the column, and an empty one leaves out the
        // brackets altogether.
        if (!a.name.isEmpty())
            zeile += QStringLiteral(" (%1)").arg(spalten[3]);
        zeile += QStringLiteral(", %1").arg(a.zielart);
        if (ende)
            zeile += QStringLiteral(": %1 Einheiten, Kosten %2, Dauer %3")
                         .arg(spalten[4], spalten[5].trimmed(), spalten[6]);
        if (!a.warnung.isEmpty())
            zeile += QStringLiteral(" – auffällig: %1").arg(a.warnung);
        break;
    }
    case Ereignis::Art::Alarm:
        zeile = QStringLiteral("%1 Wecker: %2").arg(zeit, e.text);
        break;
    case Ereignis::Art::Zeitsteuerung:
        zeile = QStringLiteral("%1 Zeitsteuerung: %2").arg(zeit, e.text);
        break;
    case Ereignis::Art::Fehler:
        zeile = QStringLiteral("%1 Fehler: %2").arg(zeit, e.text);
        break;
    case Ereignis::Art::Bereit:
        zeile = QStringLiteral("%1 Bereit: %2").arg(zeit, e.text);
        break;
    }
    // UTF-8 whatever the locale, as the line holds umlauts and a dash.
    return zeile.toUtf8() + '\n';
}
