#pragma once

#include "Ablauf.h"
#include "KurzwahlEintrag.h"
#include "ProtokollZustand.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class AntwortUeberwachung;
class Leitungsfuehrung;
class SequenzAnzeige;
class Uebertragung;

// Reads the 60 speed dials one by one and writes single entries back. It registers its
// handler for the states pzKurzwahlBeginn and pzKurzwahlEintrag with the owner of the line
// and holds the line from its first request until the read has ended or given up.
class KurzwahlSequenz : public QObject
{
    Q_OBJECT

public:
    // The number stored with the designation of entry n (1..60), to mark differences.
    using GespeicherteRufnummer = std::function<QString(int n)>;

    KurzwahlSequenz(Leitungsfuehrung& fuehrung, Uebertragung& uebertragung, SequenzAnzeige& anzeige,
                    AntwortUeberwachung& antwort, GespeicherteRufnummer gespeichert, QObject* parent = nullptr);

    // 0 starts the read, 1..60 requests entry n. False when the line is held by another
    // sequence (nothing is sent then) or, for n > 0, when no read of this sequence runs.
    bool KurzwahlAnfordern(int n);
    // Sends entry n; the device gives no answer, so none is awaited. Nothing is sent while
    // another sequence holds the line or a read of this one runs.
    Ablauf KurzwahlSchreiben(int n, QString rufnummer, KurzwahlAttribute attribute);

    bool Laeuft() const;

signals:
    // Row nummer - 1 of the list gets this number text, attribute word and attribute text.
    void eintragGelesen(int nummer, const QString& rufnummer, quint32 attribute, const QString& attributText);
    // The read is over: after entry 60 (true), or cut short by an answer that names no
    // entry or by a missing answer (false).
    void fertig(bool vollstaendig);

private:
    Ablauf EintragAnfragen(int n);
    void Empfangen(const QByteArray& block);
    void EintragEmpfangen(const QByteArray& block);
    void AntwortAusgeblieben();
    void Abbrechen();
    void Beenden();

    Leitungsfuehrung& fuehrung_;
    Uebertragung& uebertragung_;
    SequenzAnzeige& anzeige_;
    AntwortUeberwachung& antwort_;
    GespeicherteRufnummer gespeichert_;
    // The request waiting for its answer: 0 the opening, 1..60 an entry.
    int angefordert_ = 0;
    // The two frames of an entry's request, with their pause.
    Ablauf anfrage_;
};
