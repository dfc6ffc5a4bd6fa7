#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Publishes the charge units and costs to other programs on the D-Bus session bus:
// service "de.mervold." + the program file's name, object "/WinQuarn", interface
// "de.mervold.WinQuarn" with the read-only texts DDEEinheiten and DDEKosten. Clients
// read them or follow org.freedesktop.DBus.Properties.PropertiesChanged, which comes
// once per charge pass with both finished texts.
class GebuehrenVeroeffentlichung : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.mervold.WinQuarn")
    Q_PROPERTY(QString DDEEinheiten READ DDEEinheiten)
    Q_PROPERTY(QString DDEKosten READ DDEKosten)

public:
    static const QString Objektpfad;    // "/WinQuarn"
    static const QString Schnittstelle; // "de.mervold.WinQuarn"

    // programmDatei: path or name of the program file. Without a bus, or when the name
    // is taken, nothing is published and Fehlertext() says why; the texts are still kept.
    explicit GebuehrenVeroeffentlichung(const QString& programmDatei,
                                        QDBusConnection bus = QDBusConnection::sessionBus(),
                                        QObject* parent = nullptr);
    ~GebuehrenVeroeffentlichung() override;
    GebuehrenVeroeffentlichung(const GebuehrenVeroeffentlichung&) = delete;
    GebuehrenVeroeffentlichung& operator=(const GebuehrenVeroeffentlichung&) = delete;

    // "de.mervold." + the file name up to its first point, with characters that a bus
    // name cannot hold replaced by "_".
    static QString DienstnameFuer(const QString& programmDatei);

    const QString& Dienstname() const { return dienstname_; }
    bool Angemeldet() const { return angemeldet_; }
    // Empty when publishing works; otherwise a German text for the status line.
    const QString& Fehlertext() const { return fehlertext_; }

    QString DDEEinheiten() const { return einheiten_; }
    QString DDEKosten() const { return kosten_; }

    // Takes both texts of one pass and announces them together.
    void Veroeffentlichen(const QString& einheiten, const QString& kosten);

private:
    QDBusConnection bus_;
    QString dienstname_;
    QString einheiten_;
    QString kosten_;
    QString fehlertext_;
    bool objektAngemeldet_ = false;
    bool angemeldet_ = false;
};
