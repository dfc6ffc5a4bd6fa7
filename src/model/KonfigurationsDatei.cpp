#include "model/KonfigurationsDatei.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <span>

using A = KonfigurationsAbbild;

bool KonfigurationsDateiLaden(const QString& datei, KonfigurationsAbbild& abbild)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(qint64(A::AbbildGroesse));
    if (bytes.size() != qsizetype(A::AbbildGroesse))
        return false;

    // The charge counters belong to the attached device, not to the stored configuration.
    const auto bewahrt = abbild.Bereich(A::GebuehrenBewahrtBeginn, A::GebuehrenBewahrtEnde - A::GebuehrenBewahrtBeginn);
    A::Bytes neu;
    std::copy(bytes.cbegin(), bytes.cend(), neu.begin());
    std::copy(bewahrt.begin(), bewahrt.end(), neu.begin() + A::GebuehrenBewahrtBeginn);
    abbild.Daten() = neu;
    abbild.AbgeleiteteWerteSetzen();
    abbild.VollstaendigSetzen(true);
    return true;
}

SpeicherErgebnis KonfigurationsDateiSpeichern(const QString& datei, const KonfigurationsAbbild& abbild)
{
    QSaveFile f(datei);
    // Qt's error strings are English and say nothing more than the errno of the call that
    // failed, which is still set when Qt returns; the user gets its German reason.
    errno = 0;
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A write may stop short without an error (file size limit, full disk); writing
        // the rest again brings out the error instead of committing a truncated file.
        const auto& daten = abbild.Daten();
        std::span<const std::uint8_t> rest(daten);
        for (qint64 n; !rest.empty() && (n = f.write(reinterpret_cast<const char*>(rest.data()), qint64(rest.size()))) > 0;)
            rest = rest.subspan(std::size_t(n));
        if (rest.empty() && f.commit())
            return {true, {}, {}};
    }
    const int fehlerNummer = errno;
    return {false,
            QStringLiteral("Die Konfiguration konnte nicht in %1 gespeichert werden: %2.")
                .arg(QDir::toNativeSeparators(datei), SpeicherFehlerGrund(fehlerNummer)),
            f.errorString()};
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
    return QStringLiteral("WinQuarn_") + datum.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".QRN");
}

QString KonfigurationsDateiFilter() { return QStringLiteral("Quarn-Parametrierung (*.qrn)"); }
QString KonfigurationsDateiEndung() { return QStringLiteral("qrn"); }
QString KonfigurationSichernTitel() { return QStringLiteral("Konfiguration sichern"); }
QString KonfigurationLadenTitel() { return QStringLiteral("Konfiguration laden"); }
