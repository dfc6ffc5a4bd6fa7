/*
 * Translates between the program's own data and what travels over D-Bus: status and overview as
 * maps, calls as argument lists, failures as error names, and list entries as structures. The
 * writing and the reading direction stand side by side and must agree on keys, field order and
 * time format. The stream operators at the end do the work for the entries; Qt finds them through
 * TypenAnmelden, which has to run before such a value is sent or read.
 */
#include "DBusWerte.h"

#include <QDBusMetaType>

#include <array>

namespace {

// Ties an outcome to its error name on the bus; both directions search the same table, so they
// cannot drift apart.
struct FehlerArt
{
    Ausgang ausgang;
    const char* name;
};

// The first entry is also the fallback of FehlerName, so its place matters. Erledigt has no entry
// because success is not sent as an error.
constexpr std::array FehlerArten{
    FehlerArt{Ausgang::KeineAntwort, "de.mervold.WinQuarn.Anlage.Fehler.KeineAntwort"},
    FehlerArt{Ausgang::FalscherAufruf, "de.mervold.WinQuarn.Anlage.Fehler.FalscherAufruf"},
    FehlerArt{Ausgang::PasswortAbgelehnt, "de.mervold.WinQuarn.Anlage.Fehler.PasswortAbgelehnt"},
    FehlerArt{Ausgang::Schnittstelle, "de.mervold.WinQuarn.Anlage.Fehler.Schnittstelle"},
};

// A list of structures inside a received map arrives as an undecoded QDBusArgument and has to be
// cast; one that never crossed the bus still holds the list itself. A missing key gives an empty
// list.
template <typename T>
QList<T> Liste(const QVariant& wert)
{
    if (wert.canConvert<QDBusArgument>())
        return qdbus_cast<QList<T>>(wert.value<QDBusArgument>());
    return wert.value<QList<T>>();
}

} // namespace

namespace DBusWerte {

QString AufzeichnungsName(const QString& fensterName)
{
    return fensterName + QStringLiteral(".Aufzeichnung");
}

// Carries neither time zone nor milliseconds. AnrufAusDBus parses exactly this pattern, so the two
// change together.
QString Zeitpunkt(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Accepts two shapes: six arguments, or nine when units, cost and duration follow. Anything else
// gives nullopt.
std::optional<Anrufereignis> AnrufAusDBus(const QVariantList& argumente)
{
    const auto typ = [&argumente](int i) { return argumente.value(i).metaType().id(); };
    if (argumente.size() != 6 && argumente.size() != 9)
        return std::nullopt;
    // The types are checked before converting, since toInt or toString would quietly turn a wrong
    // type into 0 or an empty text.
    for (int i : {0, 2, 3, 4, 5})
        if (typ(i) != QMetaType::QString)
            return std::nullopt;
    if (typ(1) != QMetaType::Int)
        return std::nullopt;
    if (argumente.size() == 9 && (typ(6) != QMetaType::Int || typ(7) != QMetaType::Double || typ(8) != QMetaType::Int))
        return std::nullopt;
    Anrufereignis a;
    // A text that is no valid time does not reject the call; beginn is then invalid.
    a.beginn = QDateTime::fromString(argumente[0].toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    a.nebenstelle = argumente[1].toInt();
    a.rufnummer = argumente[2].toString();
    a.name = argumente[3].toString();
    a.zielart = argumente[4].toString();
    a.warnung = argumente[5].toString();
    if (argumente.size() == 9) {
        a.einheiten = argumente[6].toInt();
        a.kosten = argumente[7].toDouble();
        a.dauerSekunden = argumente[8].toInt();
    }
    return a;
}

// Each entry type is registered alone and as a list, because the overview carries whole lists.
void TypenAnmelden()
{
    qDBusRegisterMetaType<MsnEintrag>();
    qDBusRegisterMetaType<QList<MsnEintrag>>();
    qDBusRegisterMetaType<NebenstellenEintrag>();
    qDBusRegisterMetaType<QList<NebenstellenEintrag>>();
    qDBusRegisterMetaType<GebuehrenEintrag>();
    qDBusRegisterMetaType<QList<GebuehrenEintrag>>();
    qDBusRegisterMetaType<KurzwahlZeile>();
    qDBusRegisterMetaType<QList<KurzwahlZeile>>();
}

// D-Bus has no null value, so a read that has not happened yet travels as an empty text, unlike in
// the JSON.
QVariantMap StatusNachDBus(const AnlagenStatus& s)
{
    return {{QStringLiteral("anschluss"), s.anschluss},
            {QStringLiteral("geraet"), s.geraet},
            {QStringLiteral("firmware"), s.firmware},
            {QStringLiteral("nebenstellen"), s.nebenstellen},
            {QStringLiteral("diagnose"), s.diagnose},
            {QStringLiteral("auftrag"), s.auftragLaeuft},
            {QStringLiteral("passwort"), s.passwort},
            // ISO 8601, empty before the first complete read.
            {QStringLiteral("letztes_lesen"), s.letztesLesen.isValid() ? s.letztesLesen.toString(Qt::ISODate) : QString()}};
}

// A missing key gives 0, false or an empty text instead of an error. An empty letztes_lesen parses
// to an invalid time, which the output shows as not yet read.
AnlagenStatus StatusAusDBus(const QVariantMap& w)
{
    AnlagenStatus s;
    s.anschluss = w.value(QStringLiteral("anschluss")).toString();
    s.geraet = w.value(QStringLiteral("geraet")).toString();
    s.firmware = w.value(QStringLiteral("firmware")).toString();
    s.nebenstellen = w.value(QStringLiteral("nebenstellen")).toInt();
    s.diagnose = w.value(QStringLiteral("diagnose")).toBool();
    s.auftragLaeuft = w.value(QStringLiteral("auftrag")).toBool();
    s.passwort = w.value(QStringLiteral("passwort")).toBool();
    s.letztesLesen = QDateTime::fromString(w.value(QStringLiteral("letztes_lesen")).toString(), Qt::ISODate);
    return s;
}

QVariantMap UebersichtNachDBus(const AnlagenUebersicht& u)
{
    return {{QStringLiteral("protokoll"), u.protokoll},
            {QStringLiteral("anschlussart"), u.anschlussart},
            {QStringLiteral("firmware"), u.firmware},
            {QStringLiteral("msn"), QVariant::fromValue(u.msns)},
            {QStringLiteral("nebenstellen"), QVariant::fromValue(u.nebenstellen)}};
}

AnlagenUebersicht UebersichtAusDBus(const QVariantMap& w)
{
    AnlagenUebersicht u;
    u.protokoll = w.value(QStringLiteral("protokoll")).toString();
    u.anschlussart = w.value(QStringLiteral("anschlussart")).toString();
    u.firmware = w.value(QStringLiteral("firmware")).toString();
    u.msns = Liste<MsnEintrag>(w.value(QStringLiteral("msn")));
    u.nebenstellen = Liste<NebenstellenEintrag>(w.value(QStringLiteral("nebenstellen")));
    return u;
}

QString FehlerName(Ausgang ausgang)
{
    for (const FehlerArt& f : FehlerArten)
        if (f.ausgang == ausgang)
            return QString::fromLatin1(f.name);
    // Reached for an outcome without an entry, such as Erledigt.
    return QString::fromLatin1(FehlerArten[0].name);
}

// The inverse of FehlerName; the message is passed on unchanged whether or not the name is known.
Auftragsende EndeAusFehler(const QDBusError& fehler)
{
    for (const FehlerArt& f : FehlerArten)
        if (fehler.name() == QLatin1String(f.name))
            return {f.ausgang, fehler.message()};
    // A window that went away in the middle, or a bus that failed: the device's answer
    // is unknown.
    return {Ausgang::KeineAntwort, fehler.message()};
}

} // namespace DBusWerte

// The order of the fields is the format on the bus: the reading operator below must take them in
// the same order, and both ends must change together.
QDBusArgument& operator<<(QDBusArgument& a, const MsnEintrag& e)
{
    a.beginStructure();
    a << e.nr << e.rufnummer << e.rhythmus << e.nebenstellen;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, MsnEintrag& e)
{
    a.beginStructure();
    a >> e.nr >> e.rufnummer >> e.rhythmus >> e.nebenstellen;
    a.endStructure();
    return a;
}

// The last two fields are both lists of numbers, so swapping them on one side would raise no type
// error and only mix up extensions and MSNs.
QDBusArgument& operator<<(QDBusArgument& a, const NebenstellenEintrag& e)
{
    a.beginStructure();
    a << e.nebenstelle << e.bezeichnung << e.msn << e.umleitung << e.berechtigung << e.dienst
      << e.anklopfenNebenstellen << e.anklopfenMsn;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, NebenstellenEintrag& e)
{
    a.beginStructure();
    a >> e.nebenstelle >> e.bezeichnung >> e.msn >> e.umleitung >> e.berechtigung >> e.dienst
        >> e.anklopfenNebenstellen >> e.anklopfenMsn;
    a.endStructure();
    return a;
}

// The cost travels unrounded; rounding to cents is left to the output.
QDBusArgument& operator<<(QDBusArgument& a, const GebuehrenEintrag& e)
{
    a.beginStructure();
    a << e.nebenstelle << e.bezeichnung << e.einheiten << e.kosten;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, GebuehrenEintrag& e)
{
    a.beginStructure();
    a >> e.nebenstelle >> e.bezeichnung >> e.einheiten >> e.kosten;
    a.endStructure();
    return a;
}

// Three texts and then two lists of numbers follow each other, so here too a wrong order would go
// unnoticed by the types.
QDBusArgument& operator<<(QDBusArgument& a, const KurzwahlZeile& e)
{
    a.beginStructure();
    a << e.nr << e.bezeichnung << e.rufnummer << e.gespeichert << e.kurzwahl << e.babyruf << e.wahlsperre;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, KurzwahlZeile& e)
{
    a.beginStructure();
    a >> e.nr >> e.bezeichnung >> e.rufnummer >> e.gespeichert >> e.kurzwahl >> e.babyruf >> e.wahlsperre;
    a.endStructure();
    return a;
}
