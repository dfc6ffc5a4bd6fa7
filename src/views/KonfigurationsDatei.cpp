#include "views/KonfigurationsDatei.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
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
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A write may stop short without an error (file size limit, full disk); writing
        // the rest again brings out the error instead of committing a truncated file.
        const auto& daten = abbild.Daten();
        std::span<const std::uint8_t> rest(daten);
        for (qint64 n; !rest.empty() && (n = f.write(reinterpret_cast<const char*>(rest.data()), qint64(rest.size()))) > 0;)
            rest = rest.subspan(std::size_t(n));
        if (rest.empty() && f.commit())
            return {true, {}};
    }
    return {false, f.errorString()};
}

QString VorgeschlagenerDateiname(const QDate& datum)
{
    return QStringLiteral("WinQuarn_") + datum.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".QRN");
}

QString KonfigurationsDateiFilter() { return QStringLiteral("Quarn-Parametrierung (*.qrn)"); }
QString KonfigurationsDateiEndung() { return QStringLiteral("qrn"); }
QString KonfigurationSichernTitel() { return QStringLiteral("Konfiguration sichern"); }
QString KonfigurationLadenTitel() { return QStringLiteral("Konfiguration laden"); }
