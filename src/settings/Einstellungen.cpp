/*
 * Maps the program's settings to sections and keys of one INI file, reached through datei_. Many
 * getters pass a default along and, where a range or length matters, force the result into it,
 * because the file can be edited by hand. Setters do no range check, so a limit takes effect only
 * when the value is read again. Values that belong together are collected as entries and go out in
 * a single Schreibe call. Write errors are not caught here: callers have to handle
 * IniSchreibFehler.
 */
#include "Einstellungen.h"

#include "ProgrammPfade.h"
#include "model/Nebenstellen.h"


#include <algorithm>

namespace {

// Section and key names are the file format: after a change here, values already stored under the
// old name are no longer found.
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kAnschluss = QStringLiteral("Anschluß");
// Serves both as the default for a missing entry and as the mark for "no connection chosen", which
// IniDateinameBestimmen tests for.
const QString kKeinAnschluss = QStringLiteral("COMx");

// The minimum is also the default when the key is missing; the same holds for TimeOut and
// Wartezeit.
constexpr int kStartWartezeitMin = 1;
constexpr int kStartWartezeitMax = 30;
constexpr int kTimeOutMin = 10;
// Minutes between cyclic reads; the caller turns them into seconds, which a hand-edited
// value of any size must not overflow.
constexpr int kWartezeitMin = 1;
constexpr int kWartezeitMax = 60;
constexpr double kKostenMax = 9.99;
constexpr qsizetype kNameLaengeMax = 40;
constexpr qsizetype kRufnummerLaengeMax = 20;

QString Nummer(int zahl) { return QString::number(zahl); }
QString ZeitpunktAbschnitt(int zeile) { return QStringLiteral("Zeitpunkt") + Nummer(zeile); }
// The two keys of an extension share one section and differ only in the suffix: for 11 they are
// "Nebenstelle 11" and "Nebenstelle 11, Zeit".
QString WeckenSchluessel(int nebenstelle) { return QStringLiteral("Nebenstelle %1").arg(nebenstelle); }
QString WeckzeitSchluessel(int nebenstelle) { return QStringLiteral("Nebenstelle %1, Zeit").arg(nebenstelle); }

// Appends the four entries of one row without clearing the list, so that several rows can be
// gathered for one write. Both the single-row and the all-rows setter use it, which keeps their
// keys the same.
void ZeitpunktEintraege(int zeile, const Zeitpunkt& zeitpunkt, std::vector<IniEintrag>& eintraege)
{
    const QString abschnitt = ZeitpunktAbschnitt(zeile);
    eintraege.push_back({abschnitt, QStringLiteral("Zeit"), zeitpunkt.Zeit});
    eintraege.push_back({abschnitt, QStringLiteral("Datei"), zeitpunkt.Datei});
    eintraege.push_back({abschnitt, QStringLiteral("Mo-Fr"), JaNein(zeitpunkt.MoFr)});
    eintraege.push_back({abschnitt, QStringLiteral("Sa-So"), JaNein(zeitpunkt.SaSo)});
}

// Older versions stored the retry pause in milliseconds; any value above the largest
// number of seconds comes from them.
int StartWartezeitInSekunden(int gespeichert)
{
    // Rounds up to whole seconds: 1500 gives 1 + 1 = 2, and 31 gives 0 + 1 = 1. The clamp below
    // then cuts 45000, which is 45 seconds, to 30 and lifts zero or a negative value to 1.
    if (gespeichert > kStartWartezeitMax)
        gespeichert = gespeichert / 1000 + (gespeichert % 1000 != 0 ? 1 : 0);
    return std::clamp(gespeichert, kStartWartezeitMin, kStartWartezeitMax);
}

// Also true for an empty text, so the caller has to check the length itself.
bool IstHexText(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
}

} // namespace

// The first file wins as soon as it names a connection. Otherwise the second is taken without
// looking into it, so the result may be a file that names no connection either.
QString Einstellungen::IniDateinameBestimmen()
{
    const QString erste = ProgrammPfade::ErsteIniDatei();
    if (Einstellungen(erste).Anschluss() != kKeinAnschluss)
        return erste;
    return ProgrammPfade::ZweiteIniDatei();
}

Einstellungen::Einstellungen(QString iniDateiname) : datei_(std::move(iniDateiname)) {}

QString Einstellungen::Anschluss() const
{
    return datei_.LiesText(kAllgemein, kAnschluss, kKeinAnschluss);
}

void Einstellungen::AnschlussSchreiben(const QString& anschluss)
{
    datei_.SchreibeText(kAllgemein, kAnschluss, anschluss);
}

int Einstellungen::StartWartezeit() const
{
    return StartWartezeitInSekunden(datei_.LiesZahl(kAllgemein, u"Startwartezeit", kStartWartezeitMin));
}

void Einstellungen::StartWartezeitSchreiben(int sekunden)
{
    datei_.SchreibeZahl(kAllgemein, QStringLiteral("StartWartezeit"), sekunden);
}

// Has a lower bound only: 3 becomes 10, while a large value passes unchanged.
int Einstellungen::TimeOut() const
{
    return std::max(datei_.LiesZahl(kAllgemein, u"TimeOut", kTimeOutMin), kTimeOutMin);
}

QString Einstellungen::AktionDiagnose() const
{
    return datei_.LiesText(kAllgemein, u"AktionDiagnose", QStringLiteral("Akustisch"));
}

void Einstellungen::AktionDiagnoseSchreiben(const QString& aktion)
{
    datei_.SchreibeText(kAllgemein, QStringLiteral("AktionDiagnose"), aktion);
}

bool Einstellungen::DruckenMitRand() const
{
    return datei_.LiesJaNein(kAllgemein, u"DruckenMitRand", true);
}

void Einstellungen::DruckenMitRandSchreiben(bool mitRand)
{
    datei_.SchreibeJaNein(kAllgemein, QStringLiteral("DruckenMitRand"), mitRand);
}

double Einstellungen::Kosten() const
{
    const double preis = datei_.LiesBetrag(kAllgemein, u"Kosten");
    // A price outside 0 to 9.99 counts as not set instead of being moved to the nearest limit:
    // 12.50 gives 0.0, not 9.99.
    return preis >= 0.0 && preis <= kKostenMax ? preis : 0.0;
}

void Einstellungen::KostenSchreiben(double preis)
{
    // Stored with two decimals and a decimal comma whatever the system locale: 0.5 is written as
    // "0,50".
    datei_.SchreibeText(kAllgemein, QStringLiteral("Kosten"), QString::number(preis, 'f', 2).replace(u'.', u','));
}

int Einstellungen::Wartezeit() const
{
    return std::clamp(datei_.LiesZahl(kAllgemein, u"Wartezeit", kWartezeitMin), kWartezeitMin, kWartezeitMax);
}

void Einstellungen::WartezeitSchreiben(int minuten)
{
    datei_.SchreibeZahl(kAllgemein, QStringLiteral("Wartezeit"), minuten);
}

QString Einstellungen::Schriftart() const
{
    return datei_.LiesText(kAllgemein, u"Schriftart", QStringLiteral("MS Sans Serif")).left(kNameLaengeMax);
}

void Einstellungen::SchriftartSchreiben(const QString& schriftart)
{
    datei_.SchreibeText(kAllgemein, QStringLiteral("Schriftart"), schriftart);
}

std::array<std::uint8_t, 4> Einstellungen::Freischaltcode() const
{
    const QString text = datei_.LiesText(kAllgemein, u"Freischaltcode", QString());
    std::array<std::uint8_t, 4> code{};
    // The text must have exactly two characters for each of the four bytes, eight in all. Anything
    // else returns the zero-initialised array, with no error for the caller to see.
    if (text.size() != 2 * static_cast<qsizetype>(code.size()) || !IstHexText(text))
        return code;
    // Byte by byte into the fixed array: nothing of unknown length is ever copied into it.
    for (std::size_t i = 0; i < code.size(); ++i)
        code[i] = static_cast<std::uint8_t>(QStringView(text).mid(2 * static_cast<qsizetype>(i), 2).toUInt(nullptr, 16));
    return code;
}

QString Einstellungen::Geraetepfad(const QString& anschluss) const
{
    // Only COM1 to COM4 are known, and the default device counts from zero: COM1 gives /dev/ttyS0,
    // COM4 gives /dev/ttyS3. An entry under "Schnittstellen" replaces that default. Other names,
    // the placeholder COMx among them, give an empty path.
    for (int nummer = 1; nummer <= 4; ++nummer) {
        const QString name = QStringLiteral("COM") + Nummer(nummer);
        if (anschluss == name)
            return datei_.LiesText(u"Schnittstellen", name, QStringLiteral("/dev/ttyS") + Nummer(nummer - 1));
    }
    return {};
}

void Einstellungen::ZuordnungSchreiben(const QString& anschluss, const QString& geraetePfad)
{
    // Connection and device path go out together, so that the file does not name a connection
    // whose path is still the old one. Geraetepfad looks the path up under the same key.
    datei_.Schreibe({{kAllgemein, kAnschluss, anschluss}, {QStringLiteral("Schnittstellen"), anschluss, geraetePfad}});
}

QPoint Einstellungen::FensterPosition(QPoint vorgabe) const
{
    // Each coordinate falls back to the caller's default on its own, so a file with only one of
    // them still gives a usable point.
    return {datei_.LiesZahl(u"Fenster", u"X-Position", vorgabe.x()),
            datei_.LiesZahl(u"Fenster", u"Y-Position", vorgabe.y())};
}

QSize Einstellungen::FensterGroesse(QSize vorgabe) const
{
    return {datei_.LiesZahl(u"Fenster", u"Breite", vorgabe.width()),
            datei_.LiesZahl(u"Fenster", u"Hoehe", vorgabe.height())};
}

void Einstellungen::FensterPlatzSchreiben(QPoint position, QSize groesse)
{
    const QString fenster = QStringLiteral("Fenster");
    datei_.Schreibe({{fenster, QStringLiteral("X-Position"), Nummer(position.x())},
                     {fenster, QStringLiteral("Y-Position"), Nummer(position.y())},
                     {fenster, QStringLiteral("Breite"), Nummer(groesse.width())},
                     {fenster, QStringLiteral("Hoehe"), Nummer(groesse.height())}});
}

QString Einstellungen::Bezeichnung(int nebenstelle) const
{
    // Cut to 40 characters on reading, since a longer name may have been entered in the file by
    // hand.
    return datei_.LiesText(u"Bezeichnungen", Nummer(nebenstelle), QString()).left(kNameLaengeMax);
}

QMap<QString, QString> Einstellungen::ZielartenAbschnitt() const
{
    return datei_.LiesAbschnitt(u"Zielarten");
}

QMap<QString, QString> Einstellungen::WarnungenAbschnitt() const
{
    return datei_.LiesAbschnitt(u"Warnungen");
}

int Einstellungen::AlteEinheiten(int nebenstelle) const
{
    return datei_.LiesZahl(u"AlteEinheiten", Nummer(nebenstelle), 0);
}

double Einstellungen::AlteKosten(int nebenstelle) const
{
    return datei_.LiesBetrag(u"AlteKosten", Nummer(nebenstelle));
}

Zeitpunkt Einstellungen::ZeitpunktLesen(int zeile) const
{
    const QString abschnitt = ZeitpunktAbschnitt(zeile);
    // A default-constructed row supplies the defaults, so they are kept in one place, the struct
    // itself.
    const Zeitpunkt vorgabe;
    return {datei_.LiesText(abschnitt, u"Zeit", vorgabe.Zeit),
            datei_.LiesText(abschnitt, u"Datei", vorgabe.Datei).left(kDateinameLaengeMax),
            datei_.LiesJaNein(abschnitt, u"Mo-Fr", vorgabe.MoFr),
            datei_.LiesJaNein(abschnitt, u"Sa-So", vorgabe.SaSo)};
}

void Einstellungen::ZeitpunktSchreiben(int zeile, const Zeitpunkt& zeitpunkt)
{
    std::vector<IniEintrag> eintraege;
    ZeitpunktEintraege(zeile, zeitpunkt, eintraege);
    datei_.Schreibe(eintraege);
}

void Einstellungen::ZeitpunkteSchreiben(const std::array<Zeitpunkt, 6>& zeitpunkte)
{
    std::vector<IniEintrag> eintraege;
    // Rows count from 1 in the file but from 0 in the array: element 0 goes to section
    // "Zeitpunkt1", element 5 to "Zeitpunkt6".
    for (std::size_t i = 0; i < zeitpunkte.size(); ++i)
        ZeitpunktEintraege(1 + static_cast<int>(i), zeitpunkte[i], eintraege);
    datei_.Schreibe(eintraege);
}

void Einstellungen::ZeitpunktDateiSchreiben(int zeile, const QString& datei)
{
    // Touches the file name alone, so a time or weekday changed on the page but not yet saved
    // stays out of the file.
    datei_.SchreibeText(ZeitpunktAbschnitt(zeile), QStringLiteral("Datei"), datei);
}

QString Einstellungen::KurzwahlName(int nummer) const
{
    return datei_.LiesText(u"Kurzwahlen", Nummer(nummer), QString()).left(kNameLaengeMax);
}

QString Einstellungen::KurzwahlRufnummer(int nummer) const
{
    return datei_.LiesText(u"Kurzwahlen-Rufnummer", Nummer(nummer), QString()).left(kRufnummerLaengeMax);
}

void Einstellungen::KurzwahlSchreiben(int nummer, const QString& name, const QString& rufnummer)
{
    // Name and number lie in two sections under the same key, the speed-dial number. One write
    // keeps the pair together.
    datei_.Schreibe({{QStringLiteral("Kurzwahlen"), Nummer(nummer), name},
                     {QStringLiteral("Kurzwahlen-Rufnummer"), Nummer(nummer), rufnummer}});
}

Weckauftrag Einstellungen::Wecken(int nebenstelle) const
{
    const Weckauftrag vorgabe;
    return {datei_.LiesJaNein(u"Wecken", WeckenSchluessel(nebenstelle), vorgabe.Wecken),
            datei_.LiesText(u"Wecken", WeckzeitSchluessel(nebenstelle), vorgabe.Zeit)};
}

void Einstellungen::WeckenSchreiben(const std::array<Weckauftrag, 8>& auftraege)
{
    const QString wecken = QStringLiteral("Wecken");
    std::vector<IniEintrag> eintraege;
    for (std::size_t i = 0; i < auftraege.size(); ++i) {
        // Must match the numbering Wecker::Lesen uses, or the rows would come back shifted at the
        // next start.
        const int nebenstelle = ErsteNebenstelle + static_cast<int>(i);
        eintraege.push_back({wecken, WeckenSchluessel(nebenstelle), JaNein(auftraege[i].Wecken)});
        eintraege.push_back({wecken, WeckzeitSchluessel(nebenstelle), auftraege[i].Zeit});
    }
    // All sixteen entries in one call, two for each of the eight extensions.
    datei_.Schreibe(eintraege);
}
