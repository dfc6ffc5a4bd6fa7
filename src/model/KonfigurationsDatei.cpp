/*
 * Reads, checks, adopts and saves configuration images as raw 1024-byte files.
 * KonfigurationsDateiLesen() yields either checked bytes or a message and touches no image;
 * KonfigurationsDateiLaden() adopts the bytes only after that succeeded, so a refused file leaves
 * the image in memory as it was. Saving goes through ErsetzendeDatei, which keeps the old file
 * until the new one is complete. It writes the image as it stands, so Vollstaendig() has to be
 * asked beforehand.
 */
#include "model/KonfigurationsDatei.h"

#include "model/Deskriptor.h"
#include "model/ErsetzendeDatei.h"
#include "model/KonfigurationsPruefung.h"
#include "resources/Meldungen.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using A = KonfigurationsAbbild;

namespace {

KonfigurationsDateiInhalt Abgelehnt(int meldung, QString text)
{
    KonfigurationsDateiInhalt inhalt;
    inhalt.meldung = meldung;
    inhalt.text = std::move(text);
    return inhalt;
}

} // namespace

QString KonfigurationsDateiInhalt::Fehler() const
{
    return Gelesen() ? QString() : Meldung(meldung, text);
}

KonfigurationsDateiInhalt KonfigurationsDateiLesen(const QString& datei)
{
    const auto nichtGeoeffnet = [&datei] { return Abgelehnt(MeldungDateiOeffnenFehler, datei); };
    const auto keineDatei = [&datei] {
        return Abgelehnt(MeldungKonfigurationAbgelehnt,
                         QStringLiteral("%1 ist keine gewöhnliche Datei").arg(QDir::toNativeSeparators(datei)));
    };
    const QByteArray name = QFile::encodeName(datei);
    // Looked at before it is opened, as opening a device can already act on it; and again
    // on what was opened, which may have been put in its place meanwhile.
    struct stat vorher {};
    if (name.isEmpty() || ::stat(name.constData(), &vorher) != 0)
        return nichtGeoeffnet();
    if (!S_ISREG(vorher.st_mode))
        return keineDatei();
    // O_NONBLOCK keeps the call from hanging on a pipe put in the file's place after the first
    // look, and O_NOCTTY keeps a terminal from becoming the controlling one; the fstat() below
    // then turns both away.
    const Deskriptor f(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (f.fd() < 0)
        return nichtGeoeffnet();
    struct stat geoeffnet {};
    if (::fstat(f.fd(), &geoeffnet) != 0)
        return nichtGeoeffnet();
    if (!S_ISREG(geoeffnet.st_mode))
        return keineDatei();

    KonfigurationsDateiInhalt inhalt;
    std::size_t gelesen = 0;
    // read() may deliver less than asked or be interrupted by a signal, so it is repeated until
    // 1024 bytes are there. End of file or an error ends the loop early, and the short count is
    // refused below; bytes after the first 1024 are not looked at.
    while (gelesen < inhalt.bytes.size()) {
        const ssize_t n = ::read(f.fd(), inhalt.bytes.data() + gelesen, inhalt.bytes.size() - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen += std::size_t(n);
    }
    if (gelesen != inhalt.bytes.size())
        return nichtGeoeffnet();
    if (const std::optional<Pruefbefund> befund = KonfigurationPruefen(inhalt.bytes))
        return Abgelehnt(MeldungKonfigurationAbgelehnt,
                         QStringLiteral("%1 ist keine Konfiguration, die die Anlage annimmt: %2")
                             .arg(QDir::toNativeSeparators(datei), befund->Text()));
    return inhalt;
}

void KonfigurationUebernehmen(const KonfigurationsAbbild::Bytes& konfiguration, KonfigurationsAbbild& abbild)
{
    // The charge counters belong to the attached device, not to the stored configuration.
    const auto bewahrt = abbild.Bereich(A::GebuehrenBewahrtBeginn, A::GebuehrenBewahrtEnde - A::GebuehrenBewahrtBeginn);
    // bewahrt points into the image itself, so the new content is put together in a copy;
    // assigning to the image first would overwrite the counters. Bytes 800 to 975 stay from
    // memory, 976 to 1023 come from the configuration.
    A::Bytes neu = konfiguration;
    std::copy(bewahrt.begin(), bewahrt.end(), neu.begin() + A::GebuehrenBewahrtBeginn);
    abbild.Daten() = neu;
    // Needs the new bytes in place: firmware, number of extensions and record length are derived
    // from the base block just copied.
    abbild.AbgeleiteteWerteSetzen();
    abbild.VollstaendigSetzen(true);
}

QString KonfigurationsDateiLaden(const QString& datei, KonfigurationsAbbild& abbild)
{
    const KonfigurationsDateiInhalt inhalt = KonfigurationsDateiLesen(datei);
    if (!inhalt.Gelesen())
        return inhalt.Fehler();
    KonfigurationUebernehmen(inhalt.bytes, abbild);
    return {};
}

SpeicherErgebnis KonfigurationsDateiSpeichern(const QString& datei, const KonfigurationsAbbild& abbild)
{
    ErsetzendeDatei f(datei);
    // Qt's error strings are English and say nothing more than the errno of the call that
    // failed, which is still set when Qt returns; the user gets its German reason.
    errno = 0;
    if (f.Oeffnen()) {
        // A write may stop short without an error (file size limit, full disk); writing
        // the rest again brings out the error instead of committing a truncated file.
        const auto& daten = abbild.Daten();
        std::span<const std::uint8_t> rest(daten);
        for (qint64 n; !rest.empty() && (n = f.write(reinterpret_cast<const char*>(rest.data()), qint64(rest.size()))) > 0;)
            rest = rest.subspan(std::size_t(n));
        // With bytes left over the rename is not tried, and the destructor of f removes the
        // temporary file.
        if (rest.empty() && f.Uebernehmen())
            return {true, {}, {}};
    } else if (!f.Ablehnung().isEmpty()) {
        return {false, f.Ablehnung() + QLatin1Char('.'), {}};
    }
    // Copied before the texts are built, since the calls that build them may change errno.
    const int fehlerNummer = errno;
    return {false,
            QStringLiteral("Die Konfiguration konnte nicht in %1 gespeichert werden: %2.")
                .arg(QDir::toNativeSeparators(datei), SpeicherFehlerGrund(fehlerNummer)),
            QString::fromLocal8Bit(std::strerror(fehlerNummer))};
}

QString SpeicherFehlerGrund(int fehlerNummer)
{
    switch (fehlerNummer) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Dateizugriff verweigert");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der Datenträger ist voll");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Das Verzeichnis ist nicht vorhanden");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    default:
        return QStringLiteral("Die Datei konnte nicht geschrieben werden");
    }
}

QString VorgeschlagenerDateiname(const QDate& datum)
{
    // Year, month and day take two digits each in this order, so the names sort by date within a
    // century.
    return QStringLiteral("WinQuarn_") + datum.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".QRN");
}

QString KonfigurationsDateiFilter() { return QStringLiteral("Quarn-Parametrierung (*.qrn)"); }
QString KonfigurationsDateiEndung() { return QStringLiteral("qrn"); }
QString KonfigurationSichernTitel() { return QStringLiteral("Konfiguration sichern"); }
QString KonfigurationLadenTitel() { return QStringLiteral("Konfiguration laden"); }
