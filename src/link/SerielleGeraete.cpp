/*
 * Collects the serial ports the system reports and finds one again from a path. Both paths of an
 * entry start as the system location; StabileNamenEinsetzen then replaces only pfad with a
 * matching link, and systemPfad remains the key for comparison.
 */
#include "SerielleGeraete.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

QString SeriellesGeraet::Beschreibung() const
{
    QStringList teile;
    for (const QString& teil : {hersteller, produkt})
        if (!teil.isEmpty() && !teile.contains(teil))
            teile << teil;
    QString text = teile.join(u' ');
    if (!seriennummer.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Seriennummer ") + seriennummer;
    return text;
}

QList<SeriellesGeraet> SerielleGeraeteSuchen()
{
    QList<SeriellesGeraet> geraete;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SeriellesGeraet g;
        g.systemPfad = info.systemLocation();
        g.pfad = g.systemPfad;
        g.hersteller = info.manufacturer();
        g.produkt = info.description();
        g.seriennummer = info.serialNumber();
        g.usb = info.hasVendorIdentifier();
        geraete << g;
    }
    return StabileNamenEinsetzen(std::move(geraete), QStringLiteral("/dev/serial/by-id"));
}

QList<SeriellesGeraet> StabileNamenEinsetzen(QList<SeriellesGeraet> geraete, const QString& byIdVerzeichnis)
{
    // QDir::System is needed because the links lead to device nodes. A missing directory yields an
    // empty list and leaves the paths unchanged; with several links to one device, the first by
    // name wins.
    const QFileInfoList links = QDir(byIdVerzeichnis).entryInfoList(QDir::System | QDir::Files, QDir::Name);
    for (SeriellesGeraet& g : geraete) {
        const QString ziel = QFileInfo(g.systemPfad).canonicalFilePath();
        const auto link = std::find_if(links.begin(), links.end(), [&ziel](const QFileInfo& l) {
            // An unresolvable path gives an empty string, so without the empty check a vanished
            // port would match a dangling link.
            return l.isSymLink() && !ziel.isEmpty() && l.canonicalFilePath() == ziel;
        });
        if (link != links.end())
            g.pfad = link->absoluteFilePath();
    }
    return geraete;
}

const SeriellesGeraet* GeraetZuPfad(const QList<SeriellesGeraet>& geraete, const QString& pfad)
{
    // Resolving lets a link that differs from the stored pfad still find its device through
    // systemPfad. The returned pointer refers into the caller's list and is valid only while that
    // list lives unchanged.
    const QString ziel = QFileInfo(pfad).canonicalFilePath();
    for (const SeriellesGeraet& g : geraete)
        if (g.pfad == pfad || g.systemPfad == pfad || (!ziel.isEmpty() && g.systemPfad == ziel))
            return &g;
    return nullptr;
}
