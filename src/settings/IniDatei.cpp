#include "IniDatei.h"

#include "model/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <optional>

#include <unistd.h>

namespace {

constexpr qsizetype kTextLaengeMax = 1023;
constexpr qsizetype kBetragLaengeMax = 10;
const QByteArray kZeilenende = QByteArrayLiteral("\r\n");

// A line keeps its own bytes and terminator so that lines nobody changes are written
// back exactly as read; Text is what the bytes say.
struct Zeile
{
    QByteArray Inhalt;
    QByteArray Ende;
    QString Text;
};
using Zeilen = std::vector<Zeile>;

// The file is Windows-1252. One that a Linux editor has saved as UTF-8 is read and
// extended as UTF-8 instead; a Windows-1252 file with umlauts is practically never
// valid UTF-8 (an "ß" before "=" already is not).
enum class Kodierung { Windows1252, Utf8 };

Kodierung KodierungErkennen(const QByteArray& bytes)
{
    const bool nurAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (nurAscii)
        return Kodierung::Windows1252;
    // Stateless, so that a file ending inside a UTF-8 sequence (a Windows-1252 "ß" or "ü" as
    // its last byte) counts as an error instead of being held back as the start of one.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() || text.isEmpty() ? Kodierung::Windows1252 : Kodierung::Utf8;
}

// A byte order mark counts only at the very start of the file; further on it belongs to a
// name or a value (which then could not be found again).
QString Dekodieren(const QByteArray& bytes, Kodierung kodierung, bool dateianfang)
{
    if (kodierung == Kodierung::Windows1252)
        return Windows1252::Dekodieren(bytes);
    // fromUtf8 would drop a mark at the start of every line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (dateianfang && text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

QByteArray Kodieren(const QString& text, Kodierung kodierung)
{
    return kodierung == Kodierung::Windows1252 ? Windows1252::Kodieren(text) : text.toUtf8();
}

struct IniText
{
    Zeilen Liste;
    Kodierung Art = Kodierung::Windows1252;
};

IniText Teilen(const QByteArray& bytes)
{
    IniText ini{{}, KodierungErkennen(bytes)};
    Zeilen& zeilen = ini.Liste;
    qsizetype anfang = 0;
    while (anfang < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', anfang);
        if (lf < 0) {
            zeilen.push_back({bytes.mid(anfang), {}, {}});
            break;
        }
        const bool mitCr = lf > anfang && bytes[lf - 1] == '\r';
        const qsizetype inhaltEnde = mitCr ? lf - 1 : lf;
        zeilen.push_back({bytes.mid(anfang, inhaltEnde - anfang), bytes.mid(inhaltEnde, lf + 1 - inhaltEnde), {}});
        anfang = lf + 1;
    }
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i].Text = Dekodieren(zeilen[i].Inhalt, ini.Art, i == 0);
    return ini;
}

QByteArray Verbinden(const Zeilen& zeilen)
{
    QByteArray bytes;
    for (const Zeile& zeile : zeilen)
        bytes += zeile.Inhalt + zeile.Ende;
    return bytes;
}

std::optional<QString> AbschnittsName(const Zeile& zeile)
{
    const QString text = zeile.Text.trimmed();
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype schluss = text.indexOf(u']');
    return text.mid(1, schluss < 0 ? -1 : schluss - 1).trimmed();
}

struct Eintragszeile
{
    QString Schluessel;
    QString Wert;
};

std::optional<Eintragszeile> AlsEintrag(const Zeile& zeile)
{
    const QString& text = zeile.Text;
    const QString ohneRand = text.trimmed();
    if (ohneRand.startsWith(u';') || ohneRand.startsWith(u'['))
        return std::nullopt;
    const qsizetype gleich = text.indexOf(u'=');
    if (gleich < 0)
        return std::nullopt;
    return Eintragszeile{text.left(gleich).trimmed(), text.mid(gleich + 1).trimmed()};
}

bool GleicherName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Like the profile functions, only the first section of a name and the first key of a
// name within it count.
struct Fundstelle
{
    std::optional<std::size_t> Abschnitt;
    std::optional<std::size_t> Schluessel;
    std::size_t NeuerSchluessel = 0; // where a missing key of the section goes
};

Fundstelle Suchen(const Zeilen& zeilen, QStringView abschnitt, QStringView schluessel)
{
    Fundstelle fund;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (const auto name = AbschnittsName(zeilen[i])) {
            if (fund.Abschnitt)
                break;
            if (GleicherName(*name, abschnitt)) {
                fund.Abschnitt = i;
                fund.NeuerSchluessel = i + 1;
            }
            continue;
        }
        if (!fund.Abschnitt)
            continue;
        if (const auto eintrag = AlsEintrag(zeilen[i])) {
            fund.NeuerSchluessel = i + 1;
            if (GleicherName(eintrag->Schluessel, schluessel)) {
                fund.Schluessel = i;
                break;
            }
        }
    }
    return fund;
}

std::optional<QByteArray> DateiLesen(const QString& dateiname)
{
    QFile datei(dateiname);
    if (!datei.exists())
        return QByteArray();
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return datei.readAll();
}

std::optional<QString> WertLesen(const QString& dateiname, QStringView abschnitt, QStringView schluessel)
{
    const auto bytes = DateiLesen(dateiname);
    if (!bytes)
        return std::nullopt;
    const Zeilen zeilen = Teilen(*bytes).Liste;
    const Fundstelle fund = Suchen(zeilen, abschnitt, schluessel);
    if (!fund.Schluessel)
        return std::nullopt;
    return AlsEintrag(zeilen[*fund.Schluessel])->Wert.left(kTextLaengeMax);
}

void MitZeilenende(Zeilen& zeilen, std::size_t index)
{
    if (index < zeilen.size() && zeilen[index].Ende.isEmpty())
        zeilen[index].Ende = kZeilenende;
}

Zeile NeueZeile(const QString& text, Kodierung kodierung)
{
    return {Kodieren(text, kodierung), kZeilenende, text};
}

// A value the code page cannot hold (a name in Greek or Cyrillic, a symbol) would lose
// characters; the whole file is rewritten as UTF-8 instead, which the reader recognises.
// Every other line is taken over from its decoded text, so it says what it said before.
void AufUtf8Umstellen(IniText& ini)
{
    for (Zeile& zeile : ini.Liste)
        zeile.Inhalt = zeile.Text.toUtf8();
    ini.Art = Kodierung::Utf8;
}

void Eintragen(IniText& ini, const IniEintrag& eintrag)
{
    Zeilen& zeilen = ini.Liste;
    QString wert = eintrag.Wert;
    wert.replace(u'\r', u' ').replace(u'\n', u' ');
    if (ini.Art == Kodierung::Windows1252
        && !(Windows1252::Darstellbar(eintrag.Abschnitt) && Windows1252::Darstellbar(eintrag.Schluessel)
             && Windows1252::Darstellbar(wert)))
        AufUtf8Umstellen(ini);
    const Zeile neu = NeueZeile(eintrag.Schluessel + u'=' + wert, ini.Art);

    const Fundstelle fund = Suchen(zeilen, eintrag.Abschnitt, eintrag.Schluessel);
    if (fund.Schluessel) {
        zeilen[*fund.Schluessel].Inhalt = neu.Inhalt;
        zeilen[*fund.Schluessel].Text = neu.Text;
    } else if (fund.Abschnitt) {
        MitZeilenende(zeilen, fund.NeuerSchluessel - 1);
        zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(fund.NeuerSchluessel), neu);
    } else {
        if (!zeilen.empty()) {
            MitZeilenende(zeilen, zeilen.size() - 1);
            if (!zeilen.back().Inhalt.trimmed().isEmpty())
                zeilen.push_back({{}, kZeilenende, {}});
        }
        zeilen.push_back(NeueZeile(u'[' + eintrag.Abschnitt + u']', ini.Art));
        zeilen.push_back(neu);
    }
}

// The new content goes to a temporary file beside the old one, reaches the disk and only
// then takes the old file's place, so a failure at any point leaves the old file whole.
bool Ersetzen(const QString& dateiname, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(dateiname).absolutePath());
    QSaveFile datei(dateiname);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    if (datei.write(bytes) != bytes.size() || !datei.flush() || ::fsync(datei.handle()) != 0) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

} // namespace

IniSchreibFehler::IniSchreibFehler(const QString& dateiname)
    : std::runtime_error(QStringLiteral("Kann nicht nach %1 schreiben").arg(dateiname).toStdString()),
      dateiname_(dateiname)
{
}

QString IniSchreibFehler::Meldung() const
{
    return QString::fromStdString(what());
}

IniDatei::IniDatei(QString dateiname) : dateiname_(std::move(dateiname)) {}

QString IniDatei::LiesText(QStringView abschnitt, QStringView schluessel, const QString& vorgabe) const
{
    return WertLesen(dateiname_, abschnitt, schluessel).value_or(vorgabe);
}

QMap<QString, QString> IniDatei::LiesAbschnitt(QStringView abschnitt) const
{
    QMap<QString, QString> werte;
    const auto bytes = DateiLesen(dateiname_);
    if (!bytes)
        return werte;
    const Zeilen zeilen = Teilen(*bytes).Liste;
    const Fundstelle fund = Suchen(zeilen, abschnitt, {});
    if (!fund.Abschnitt)
        return werte;
    QStringList gesehen; // in lower case
    for (std::size_t i = *fund.Abschnitt + 1; i < zeilen.size() && !AbschnittsName(zeilen[i]); ++i) {
        const auto eintrag = AlsEintrag(zeilen[i]);
        if (!eintrag || eintrag->Schluessel.isEmpty())
            continue;
        const QString klein = eintrag->Schluessel.toLower();
        if (gesehen.contains(klein))
            continue;
        gesehen << klein;
        werte.insert(eintrag->Schluessel, eintrag->Wert.left(kTextLaengeMax));
    }
    return werte;
}

int IniDatei::LiesZahl(QStringView abschnitt, QStringView schluessel, int vorgabe) const
{
    const auto text = WertLesen(dateiname_, abschnitt, schluessel);
    if (!text)
        return vorgabe;
    bool ok = false;
    int zahl = 0;
    if (text->size() > 2 && text->startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        zahl = QStringView(*text).mid(2).toInt(&ok, 16);
    else
        zahl = text->toInt(&ok, 10);
    return ok ? zahl : vorgabe;
}

QString JaNein(bool ja)
{
    return ja ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

bool IniDatei::LiesJaNein(QStringView abschnitt, QStringView schluessel, bool vorgabe) const
{
    const auto text = WertLesen(dateiname_, abschnitt, schluessel);
    return text ? text->toUpper() == QStringLiteral("JA") : vorgabe;
}

double IniDatei::LiesBetrag(QStringView abschnitt, QStringView schluessel) const
{
    QString text = LiesText(abschnitt, schluessel, QStringLiteral("0,00")).left(kBetragLaengeMax);
    const qsizetype komma = text.indexOf(u',');
    if (komma >= 0)
        text[komma] = u'.';
    bool ok = false;
    const double betrag = text.toDouble(&ok);
    return ok && std::isfinite(betrag) ? betrag : 0.0;
}

void IniDatei::SchreibeText(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    Schreibe({{abschnitt, schluessel, wert}});
}

void IniDatei::SchreibeZahl(const QString& abschnitt, const QString& schluessel, int wert)
{
    SchreibeText(abschnitt, schluessel, QString::number(wert));
}

void IniDatei::SchreibeJaNein(const QString& abschnitt, const QString& schluessel, bool wert)
{
    SchreibeText(abschnitt, schluessel, JaNein(wert));
}

void IniDatei::Schreibe(const std::vector<IniEintrag>& eintraege)
{
    // A file that exists but cannot be read must not be replaced by the new keys alone.
    const auto bytes = DateiLesen(dateiname_);
    if (!bytes)
        throw IniSchreibFehler(dateiname_);
    IniText ini = Teilen(*bytes);
    for (const IniEintrag& eintrag : eintraege)
        Eintragen(ini, eintrag);
    QByteArray neu = Verbinden(ini.Liste);
    // Windows-1252 text can happen to be valid UTF-8 as well (an "Í" before a C1 control
    // character, an "Ã" before "©"), and the reader would then take the file for UTF-8 and
    // read other values than were written. Such a file is written as UTF-8 instead.
    if (ini.Art == Kodierung::Windows1252 && KodierungErkennen(neu) == Kodierung::Utf8) {
        AufUtf8Umstellen(ini);
        neu = Verbinden(ini.Liste);
    }
    if (!Ersetzen(dateiname_, neu))
        throw IniSchreibFehler(dateiname_);
}
